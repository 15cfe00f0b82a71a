#include "project/inputs/WindowAssistant.h"

#include "project/inputs/Scope.h"
#include "project/services/WindowValues.h"
#include "shell/base/Exceptions.h"
#include "shell/data/CsvStream.h"
#include "shell/util/MathParser.h"

#include <QLocale>
#include <cmath>

namespace wb::project {

using shell::FieldDef;
using shell::FieldEvent;
using shell::FieldType;
using shell::MemTable;
using shell::ScopedDetach;

namespace {

const char* const kUseFields[8] = {"b", "h1", "h2", "h3", "d1", "d2", "d3", "d4"};

shell::Schema windowTypeSchema()
{
    shell::Schema s(QStringLiteral("FTypTable"));
    auto add = [&s](const QString& name, FieldType type, int size = 0, QVariant def = {}) {
        FieldDef d;
        d.name = name;
        d.type = type;
        d.size = size;
        d.defaultValue = def;
        s.addField(d);
    };
    add(QStringLiteral("Nr"), FieldType::Int32);
    add(QStringLiteral("Name"), FieldType::String, 60);
    add(QStringLiteral("Bild"), FieldType::Blob);
    add(QStringLiteral("Memo"), FieldType::Memo);
    const bool defaults[8] = {true, true, false, false, true, true, true, true};
    for (int i = 0; i < 8; ++i)
        add(QString::fromLatin1(kUseFields[i]), FieldType::Bool, 0, defaults[i]);
    for (int k = 1; k <= 16; ++k)
        add(QStringLiteral("F%1").arg(k), FieldType::String, k == 3 || k == 11 ? 60 : 80);
    add(QStringLiteral("aa"), FieldType::Bool, 0, false);
    return s;
}

// German number text ("%.3f" with a decimal comma).
QString fixed(double v, int decimals)
{
    return QString::number(v, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool readFloat(QString text, float& v)
{
    text = text.trimmed().replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    const double d = QLocale(QLocale::German).toDouble(text, &ok);
    if (!ok || !std::isfinite(d))
        return false;
    v = float(d);
    return true;
}

struct TFormulaGroup {
    int first, last;
    const char* sumField;
    const char* memoField;
    const char* flagField;
    const char* label;
};
const TFormulaGroup kFormulaGroups[] = {
    {1, 4, "RAFlaeche", "RAMemo", "RAMemoUsed", "Rahmenfläche"},
    {5, 6, "Flaeche", "FMemo", "MemoUsed", "Fensterfläche"},
    {7, 10, "lg", "lgMemo", "lgMemoUsed", "Länge"},
    {11, 14, "lp", "lpMemo", "lpMemoUsed", "Länge"},
    {15, 16, "PAFlaeche", "PAMemo", "PAMemoUsed", "Paneelfläche"},
};

} // namespace

std::vector<TWindowType> ReadWindowTypes(const QByteArray& bytes)
{
    MemTable t(windowTypeSchema());
    t.open();
    shell::CsvStreamReader reader(shell::CsvStreamFormat::kbmCSVStreamFormat());
    if (!reader.read(bytes, t))
        throw EGUIException(QStringLiteral("Die Fenstertypen-Datei \"ftyp.adb\" ist fehlerhaft (Zeile %1): %2")
                                .arg(reader.errorLine())
                                .arg(reader.errorString()));
    t.addIndex(QStringLiteral("Nr"), QStringLiteral("Nr"));
    t.setIndexName(QStringLiteral("Nr"));
    std::vector<TWindowType> out;
    for (t.first(); !t.eof(); t.next()) {
        TWindowType w;
        w.Nr = t.fieldByName(QStringLiteral("Nr")).asInteger();
        w.Name = t.fieldByName(QStringLiteral("Name")).asString();
        w.Memo = t.fieldByName(QStringLiteral("Memo")).asString();
        w.Bild = t.fieldByName(QStringLiteral("Bild")).asBytes();
        for (int i = 0; i < 8; ++i)
            w.Uses[std::size_t(i)] = t.fieldByName(QString::fromLatin1(kUseFields[i])).asBoolean();
        for (int k = 0; k < 16; ++k)
            w.F[std::size_t(k)] = t.fieldByName(QStringLiteral("F%1").arg(k + 1)).asString();
        w.aa = t.fieldByName(QStringLiteral("aa")).asBoolean();
        out.push_back(std::move(w));
    }
    return out;
}

float SlopedFrameWidth(float b, float h1, float h2, float d1)
{
    if (b == 0)
        return 0;
    const double c = std::cos(std::atan((double(h2) - double(h1)) / double(b)));
    const double r = double(d1) / c;
    return std::isfinite(r) && c != 0 ? float(r) : 0.0f;
}

double EvaluateAssistantFormula(const QString& formula, const TAssistantDims& dims, const QString& label, int m,
                                QString* memo)
{
    std::array<int, 6> bind{};
    for (int i = 0; i < 6; ++i) {
        const QChar c = i < formula.size() ? formula[i] : QChar();
        if (!c.isDigit() || c.unicode() > '9')
            throw EGUIException(QStringLiteral("\"%1\" ist keine gültige Zuordnung der Variablen einer Formel.")
                                    .arg(formula.left(6)));
        bind[std::size_t(i)] = c.unicode() - '0';
    }
    const QString expr = formula.mid(7);
    static const char* const names[6] = {"X", "Y", "Z", "T", "U", "V"};
    util::TMathParser parser;
    parser.OnGetVar = [&](util::TMathParser&, const QString& name, util::TMathParser::Float& value, bool& found) {
        const QString n = name.toUpper();
        if (n == QLatin1String("PI")) {
            value = 3.14159265358979323846L;
            found = true;
            return;
        }
        for (int i = 0; i < 6; ++i)
            if (n == QLatin1String(names[i]) && bind[std::size_t(i)] != 0) {
                value = dims[std::size_t(bind[std::size_t(i)])];
                found = true;
                return;
            }
    };
    parser.ParseString = expr;
    parser.Parse();
    double v = parser.ParseError ? 0.0 : double(parser.ParseValue);
    if (!std::isfinite(v))
        v = 0;
    if (memo) {
        auto column = [&](int i) {
            const int d = bind[std::size_t(i)];
            const float x = d ? dims[std::size_t(d)] : 0.0f;
            return (d && std::fabs(x) > 0.00001f ? fixed(x, 3) : QString()) + u';';
        };
        QString line;
        for (int i = 0; i < 4; ++i)
            line += column(i);
        line += fixed(v, 3) + u';' + label + u' ' + QString::number(m) + u';' + expr + u';';
        line += column(4) + column(5) + QStringLiteral("\r\n");
        *memo += line;
    }
    return v;
}

bool AssistantKeyAllowed(int tag, QChar& key)
{
    if (tag >= 0)
        return true;
    if (key == QLatin1Char('.'))
        key = QLatin1Char(',');
    if (key == QLatin1Char('\b') || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return true;
    return key == QLatin1Char(',') && tag != -1;
}

QString SpinCount(const QString& text, bool up)
{
    bool ok = false;
    int n = text.trimmed().toInt(&ok);
    if (!ok)
        n = 0;
    n = up ? n + 1 : std::max(0, n - 1);
    return QString::number(n);
}

bool CheckAssistantDimensions(const TWindowType& type, std::array<QString, 8>& texts, TAssistantDims& dims,
                              QString& error)
{
    dims.fill(0);
    for (std::size_t i = 0; i < 8; ++i) {
        if (!type.Uses[i]) {
            texts[i].clear();
            continue;
        }
        if (!readFloat(texts[i], dims[i + 1])) {
            error = QString::fromUtf8(kAssistantBadInput);
            return false;
        }
    }
    dims[9] = type.aa ? SlopedFrameWidth(dims[1], dims[2], dims[3], dims[5]) : 0.0f;
    return true;
}

bool CheckAssistantPhysics(std::array<QString, 8>& texts, TAssistantPhysics& p, QString& error)
{
    for (std::size_t i = 5; i < 8; ++i)
        if (texts[i].trimmed().isEmpty())
            texts[i] = QStringLiteral("0");
    float* targets[8] = {&p.Ug, &p.Uf, &p.G, &p.tD65, &p.Psig, &p.Up, &p.Psip, &p.dU};
    for (std::size_t i = 0; i < 8; ++i)
        if (!readFloat(texts[i], *targets[i])) {
            error = QString::fromUtf8(kAssistantBadInput);
            return false;
        }
    if (!p.NewConstruction && p.AufbauID < 3) {
        error = QString::fromUtf8(kAssistantNeedsConstruction);
        return false;
    }
    return true;
}

void AssistantPhysicsFromCatalogue(MemTable& catalogue, std::array<QString, 8>& texts, QString& glazing)
{
    const auto text = [&](const char* field, const char* format) {
        const shell::Field f = catalogue.findField(QString::fromLatin1(field));
        const double v = f.isValid() && !f.isNull() ? f.asFloat() : 0.0;
        return QString::asprintf(format, v).replace(QLatin1Char('.'), QLatin1Char(','));
    };
    static const std::array<std::pair<const char*, const char*>, 8> fields{{{"Ug", "%.2f"}, {"Uf", "%.2f"},
                                                                            {"g", "%.2f"}, {"tD65", "%.2f"},
                                                                            {"Psig", "%.3f"}, {"Up", "%.2f"},
                                                                            {"Psip", "%.3f"}, {"dU", "%.2f"}}};
    for (std::size_t i = 0; i < 8; ++i)
        texts[i] = text(fields[i].first, fields[i].second);
    glazing = catalogue.findField(QStringLiteral("Fenster")).isValid()
                  ? catalogue.findField(QStringLiteral("Fenster")).asString()
                  : QString();
}

QString WindowConstructionName(const QString& name, int size, QString* notice)
{
    if (notice)
        notice->clear();
    if (size <= 0 || name.size() <= size)
        return name;
    const QString taken = name.left(size).trimmed();
    if (notice)
        *notice = QStringLiteral("Der Name \"%1\" hat %2 Zeichen; der Name eines Fensteraufbaus hat höchstens %3. "
                                 "Übernommen wird \"%4\".")
                      .arg(name)
                      .arg(name.size())
                      .arg(size)
                      .arg(taken);
    return taken;
}

QStringList AssistantPhysicsChoices(int index)
{
    const QStringList u{QStringLiteral("0,6"), QStringLiteral("0,7"), QStringLiteral("0,8"), QStringLiteral("0,9"),
                        QStringLiteral("1,0"), QStringLiteral("1,1"), QStringLiteral("1,2"), QStringLiteral("1,3"),
                        QStringLiteral("2,8"), QStringLiteral("5,6")};
    const QStringList psi{QStringLiteral("0,02"), QStringLiteral("0,04"), QStringLiteral("0,06"), QStringLiteral("0,08")};
    switch (index) {
    case 0: // Ug
    case 5: // Up
        return u;
    case 1: { // Uf: 1,2 to 2,2
        QStringList f;
        for (int k = 12; k <= 22; ++k)
            f << QStringLiteral("%1,%2").arg(k / 10).arg(k % 10);
        return f;
    }
    case 4: // Psig
    case 6: // Psip
        return psi;
    default:
        return {};
    }
}

bool CheckAssistantCounts(const std::array<TAssistantRow, 4>& rows, const QString& name, QString& error)
{
    if (name.isEmpty()) {
        error = QString::fromUtf8(kAssistantNeedsName);
        return false;
    }
    for (const TAssistantRow& r : rows) {
        if (r.ComponentID <= 3)
            continue;
        bool ok = false;
        const int n = r.Count.trimmed().toInt(&ok);
        if (!ok || n <= 0) {
            error = QString::fromUtf8(kAssistantNeedsCount);
            return false;
        }
    }
    return true;
}

const std::array<const char*, 10>& AusrichtungKurz()
{
    static const std::array<const char*, 10> a{"-", "N", "NO", "O", "SO", "S", "SW", "W", "NW", "horizontal"};
    return a;
}

const std::array<const char*, 10>& AusrichtungKurz18599()
{
    static const std::array<const char*, 10> a{"hori.", "S", "SO", "SW", "O", "W", "NW", "NO", "N", "keine"};
    return a;
}

int InsertAssistantWindows(IInputsHost& host, MemTable& W, MemTable& C, MemTable& A, const TAssistantInput& in)
{
    TProjectModel& model = host.Model();
    const bool din18599 = model.ProjectKind == 2 || model.ProjectKind == 3;
    int n = 0;
    QVariant placeholder;
    {
        Finally cleanUp{[&] {
            if (placeholder.isValid() && A.locate(QStringLiteral("ID"), placeholder))
                A.deleteRecord();
            model.UndoBlocked = false;
        }};
        try {
            for (const TAssistantRow& row : in.Rows) {
                if (row.ComponentID <= 3)
                    continue;
                if (A.isEmpty()) {
                    A.append();
                    const int id = model.GetNextID();
                    A.fieldByName(QStringLiteral("ID")).setAsInteger(id);
                    A.fieldByName(QStringLiteral("Bauteilname")).setAsString(QStringLiteral("Standardaufbau"));
                    A.fieldByName(QStringLiteral("G")).setAsFloat(0.6);
                    A.fieldByName(QStringLiteral("Ug")).setAsFloat(1.1);
                    A.fieldByName(QStringLiteral("Uf")).setAsFloat(1.1);
                    A.fieldByName(QStringLiteral("Psig")).setAsFloat(0.04);
                    for (const char* f : {"Up", "Psip", "dU"})
                        A.fieldByName(QString::fromLatin1(f)).setAsFloat(0);
                    A.fieldByName(QStringLiteral("tD65")).setAsFloat(0.78);
                    A.fieldByName(QStringLiteral("ENEVGlazingType")).setAsInteger(0);
                    A.post();
                    placeholder = id;
                }
                if (!C.locate(QStringLiteral("ID"), row.ComponentID))
                    throw EGUIException(QStringLiteral("Das Bauteil %1 wurde nicht gefunden.").arg(row.ComponentID));
                const int orientation = C.fieldByName(QStringLiteral("Ausrichtung")).asInteger();
                const QString component = C.fieldByName(QStringLiteral("Bauteilname")).asString();
                if (orientation < 0 || orientation > 9)
                    throw EGUIException(QStringLiteral("Das Bauteil \"%1\" hat die ungültige Ausrichtung %2.")
                                            .arg(component)
                                            .arg(orientation));
                // the formulas are checked before anything of this window is written
                for (const QString& f : in.Type.F)
                    if (!f.isEmpty())
                        for (int i = 0; i < 6; ++i)
                            if (i >= f.size() || f[i] < QLatin1Char('0') || f[i] > QLatin1Char('9'))
                                throw EGUIException(
                                    QStringLiteral("Der Fenstertyp \"%1\" hat eine fehlerhafte Formel: %2")
                                        .arg(in.Type.Name, f));

                std::vector<std::unique_ptr<ScopedDetach<FieldEvent>>> off;
                for (const char* f : {"Flaeche", "Uw", "Rahmenanteil", "Paneelanteil", "lg", "lp", "AufbauID"})
                    off.push_back(std::make_unique<ScopedDetach<FieldEvent>>(
                        W.fieldByName(QString::fromLatin1(f)).onChange()));
                int aufbau = in.Physics.AufbauID;
                if (in.Physics.NewConstruction) {
                    aufbau = model.GetNextID();
                    A.append();
                    A.fieldByName(QStringLiteral("ID")).setAsInteger(aufbau);
                    A.fieldByName(QStringLiteral("Bauteilname")).setAsString(in.Physics.Glazing);
                    const std::pair<const char*, float> values[] = {
                        {"G", in.Physics.G},     {"Ug", in.Physics.Ug},     {"Uf", in.Physics.Uf},
                        {"Psig", in.Physics.Psig}, {"Up", in.Physics.Up},   {"Psip", in.Physics.Psip},
                        {"dU", in.Physics.dU},   {"tD65", in.Physics.tD65}};
                    for (const auto& [f, v] : values)
                        A.fieldByName(QString::fromLatin1(f)).setAsFloat(double(v));
                    A.fieldByName(QStringLiteral("ENEVGlazingType")).setAsInteger(0);
                    A.post();
                }
                W.insert();
                ++n;
                const QString shortName = QString::fromUtf8(
                    (din18599 ? AusrichtungKurz18599() : AusrichtungKurz())[std::size_t(orientation)]);
                W.fieldByName(QStringLiteral("Bauteilname"))
                    .setAsString(in.WithOrientation ? in.Name + u' ' + shortName + QStringLiteral(" (%1)").arg(n)
                                                    : in.Name + QStringLiteral(" (%1)").arg(n));
                W.fieldByName(QStringLiteral("Ausrichtung")).setAsInteger(orientation);
                W.fieldByName(QStringLiteral("Faktor")).setAsFloat(row.Count.trimmed().toInt());
                W.fieldByName(QStringLiteral("BauteilNr")).setAsInteger(row.ComponentID);
                W.fieldByName(QStringLiteral("AufbauID")).setAsInteger(aufbau);
                for (const TFormulaGroup& g : kFormulaGroups) {
                    for (int k = g.first; k <= g.last; ++k) {
                        const QString& f = in.Type.F[std::size_t(k - 1)];
                        if (f.isEmpty())
                            continue;
                        shell::Field memo = W.fieldByName(QString::fromLatin1(g.memoField));
                        QString text = memo.asString();
                        const double v = EvaluateAssistantFormula(f, in.Dims, QString::fromUtf8(g.label),
                                                                  k - g.first + 1, &text);
                        W.fieldByName(QString::fromLatin1(g.flagField)).setAsBoolean(true);
                        shell::Field sum = W.fieldByName(QString::fromLatin1(g.sumField));
                        sum.setAsFloat((sum.isNull() ? 0.0 : sum.asFloat()) + v);
                        memo.setAsString(text);
                    }
                }
                // the window values read posted rows: the new row is posted before they run
                W.post();
                W.edit();
                W.fieldByName(QStringLiteral("Paneelanteil")).setAsFloat(double(GetPaneelanteil(&W)));
                W.fieldByName(QStringLiteral("Rahmenanteil")).setAsFloat(double(GetRahmenanteil(&W)));
                W.fieldByName(QStringLiteral("UwMemoUsed")).setAsBoolean(true);
                W.fieldByName(QStringLiteral("Uw")).setAsFloat(double(CalcFensterUw(&W, &A, nullptr)));
                W.fieldByName(QStringLiteral("HFe")).setAsFloat(double(in.Dims[2]));
                W.post();
            }
        } catch (const EGUIException& e) {
            if (W.state() == shell::DataSetState::Insert || W.state() == shell::DataSetState::Edit)
                W.cancel();
            host.ShowError(e.message());
        }
    }
    host.CreateUndoStream(QString::fromUtf8(kAssistantUndo));
    return n;
}

} // namespace wb::project
