#pragma once
// Field definitions of the table layer: type, size, default on append, required, range, tag,
// read-only, visibility and kind (stored data, calculated on demand, or calculated by the table
// and kept with the row). A FieldDef is plain data; tables copy it, so a view may override it.
#include <QString>
#include <QVariant>
#include <optional>

namespace wb::shell {

enum class FieldType { String, Int16, Int32, Int64, AutoInc, Float, Bool, Date, Time, DateTime, Memo, Blob };

enum class FieldKind {
    Data,         // stored and streamed
    Calculated,   // computed on demand by OnCalcFields, never stored or streamed
    InternalCalc  // computed by OnCalcFields when a row is posted, kept with the row
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Int32;
    int size = 0;              // characters of a String field
    QVariant defaultValue;     // typed (see normaliseValue); invalid = no default
    bool required = false;
    std::optional<double> minValue;
    std::optional<double> maxValue;
    int tag = 0;
    bool readOnly = false;
    bool visible = true;
    FieldKind kind = FieldKind::Data;
    bool defaultToday = false; // a new row gets the current date (or date and time)
    QString label;             // the caption a window shows the field under (messages name it so)

    bool isStored() const { return kind != FieldKind::Calculated; }
    bool isNumeric() const;
    bool isText() const { return type == FieldType::String || type == FieldType::Memo; }
    // How messages name the field: its caption where a window gave one, else its name.
    const QString& displayName() const { return label.isEmpty() ? name : label; }
};

// "string", "int32", ... (the names used by the schema files); throws EDatabaseError when unknown.
FieldType fieldTypeFromName(const QString& name);
QString fieldTypeName(FieldType type);

// Converts a value to the canonical QVariant of a field type: QString, int (Int16/Int32/AutoInc),
// qlonglong, double, bool, QDate, QTime, QDateTime or QByteArray; an invalid QVariant is null.
// Text is read without regard to the locale: "7,0" and "0.44" are numbers, "01.08.2013" and
// "2013-08-01" dates, "7:00" a time, "TRUE"/"False" Booleans; blank text is null in any field but
// text. Returns nullopt when the value does not convert.
std::optional<QVariant> normaliseValue(FieldType type, const QVariant& value);

} // namespace wb::shell
