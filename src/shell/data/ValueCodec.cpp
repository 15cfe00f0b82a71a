#include "shell/data/ValueCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace wb::shell {

Cell cellFromVariant(FieldType type, const QVariant& v)
{
    Cell c;
    if (!v.isValid() || v.isNull())
        return c;
    c.null = false;
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        c.b = v.toString().toUtf8();
        if (c.b.isEmpty())
            c.null = true;
        break;
    case FieldType::Blob:
        c.b = v.toByteArray();
        if (c.b.isEmpty())
            c.null = true;
        break;
    case FieldType::Float: c.d = v.toDouble(); break;
    case FieldType::Bool: c.i = v.toBool() ? 1 : 0; break;
    case FieldType::Date: c.i = v.toDate().toJulianDay(); break;
    case FieldType::Time: c.i = v.toTime().msecsSinceStartOfDay(); break;
    case FieldType::DateTime: c.i = encodeDateTime(v.toDateTime()); break;
    default: c.i = v.toLongLong(); break;
    }
    return c;
}

QVariant variantFromCell(FieldType type, const Cell& c)
{
    if (c.null)
        return QVariant();
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: return QVariant(QString::fromUtf8(c.b));
    case FieldType::Blob: return QVariant(c.b);
    case FieldType::Float: return QVariant(c.d);
    case FieldType::Bool: return QVariant(c.i != 0);
    case FieldType::Date: return QVariant(QDate::fromJulianDay(c.i));
    case FieldType::Time: return QVariant(QTime::fromMSecsSinceStartOfDay(int(c.i)));
    case FieldType::DateTime: return QVariant(decodeDateTime(c.i));
    case FieldType::Int64: return QVariant(qlonglong(c.i));
    default: return QVariant(int(c.i));
    }
}

double asTypedDecimal(double d)
{
    const float f = float(d);
    if (!std::isfinite(d) || double(f) != d)
        return d;
    // a short decimal that happens to fit a float (2.5, 1234567.125) is kept; a widened float
    // needs 15 or more digits as a double
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific).ptr;
    const auto digits = std::count_if(buf, std::find(buf, end, 'e'), [](char c) { return c >= '0' && c <= '9'; });
    if (digits < 15)
        return d;
    end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    std::from_chars(buf, end, d);
    return d;
}

} // namespace wb::shell
