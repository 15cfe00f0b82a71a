#pragma once
// Conversions between the storage form (Cell) and typed values.
#include "shell/data/RowStore.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

namespace wb::shell {

constexpr qint64 kMsPerDay = 86400000;

inline qint64 encodeDateTime(const QDateTime& dt)
{
    return dt.date().toJulianDay() * kMsPerDay + dt.time().msecsSinceStartOfDay();
}
inline QDateTime decodeDateTime(qint64 v)
{
    qint64 day = v / kMsPerDay;
    qint64 ms = v % kMsPerDay;
    if (ms < 0) { ms += kMsPerDay; --day; }
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// value must already be normalised for the type (see normaliseValue); invalid gives null.
Cell cellFromVariant(FieldType type, const QVariant& value);
QVariant variantFromCell(FieldType type, const Cell& cell);

// A value stored in single precision as the decimal it was typed as (0.2099999934 -> 0.21);
// any other value unchanged. For display only.
double asTypedDecimal(double d);

} // namespace wb::shell
