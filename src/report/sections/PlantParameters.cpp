#include "report/sections/PlantParameters.h"

#include "calc4108/plant/Engine.h"
#include "calc4108/plant/Plant.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

#include <cmath>

namespace wb::report {

using wb::calc4108::plant::PlantResult;
using wb::calc4108::plant::TechRow;
using wb::shell::MemTable;

namespace {

// report area code → catalogue kind code of the DIN V 18599 definitions
struct AreaMap {
    const char* report;
    const char* catalogue;
};
constexpr AreaMap kAreaMap[] = {{"TW", "TW"}, {"L", "RLT"}, {"H", "H"}, {"K", "K"}, {"Reg", "Reg"}};

QString field(MemTable& t, const QString& name)
{
    const auto f = t.findField(name);
    return f.isValid() ? f.asString() : QString();
}

int precision(MemTable& t, int n)
{
    const auto f = t.findField(QStringLiteral("Prec%1").arg(n));
    return f.isValid() && !f.isNull() ? std::clamp(f.asInteger(), 0, 15) : 2;
}

bool flag(MemTable& t, const char* name)
{
    const auto f = t.findField(QString::fromLatin1(name));
    return f.isValid() && f.asBoolean();
}

// exact, case-sensitive
bool locateName(MemTable& t, const QString& name)
{
    if (!t.active())
        return false;
    for (t.first(); !t.eof(); t.next())
        if (t.fieldByName(QStringLiteral("Name")).asString() == name)
            return true;
    return false;
}

[[noreturn]] void rowError(const TechRow& row, const QString& what)
{
    throw wb::EGUIException(QStringLiteral("Anlagenkomponente \"%1\": %2").arg(row.Bezeichnung, what));
}

} // namespace

int AreaCodeIndex(const QString& code)
{
    if (code == QLatin1String("TW"))
        return 1;
    if (code == QLatin1String("L"))
        return 2;
    if (code == QLatin1String("H"))
        return 3;
    return 0;
}

int FunctionCodeIndex(const QString& code)
{
    static const char* codes[] = {"U", "V", "S", "E"};
    for (int i = 0; i < 4; ++i)
        if (code == QLatin1String(codes[i]))
            return i + 3;
    return 0;
}

TAreaStrands AreaStrands(const PlantResult& p, int area, const QString& areaCode)
{
    TAreaStrands out;
    if (area < 1 || area > 3)
        return out;
    const auto a = std::size_t(area);
    for (std::size_t s = 1; s <= 3; ++s) {
        const wb::calc4108::plant::TStrangHead* h = nullptr;
        switch (AreaCodeIndex(areaCode)) {
        case 1: h = &p.TW[a][s]; break;
        case 2: h = &p.L[a][s]; break;
        case 3: h = &p.H[a][s]; break;
        default: return out;
        }
        out[s - 1] = {h->ID, h->StrangName, h->AN};
    }
    return out;
}

int FindAnlageGroupOfRow(int sbnr, const TAreaStrands& strands)
{
    if (sbnr == 0)
        return 0;
    int found = 0;
    for (int s = 1; s <= 3; ++s)
        if (strands[std::size_t(s - 1)].Nr == sbnr)
            found = s; // the later strand wins
    return found;
}

QString PlantLocationText(int ort)
{
    switch (ort) {
    case 1: return QStringLiteral("innerhalb der thermischen Hülle");
    case 2: return QStringLiteral("außerhalb der thermischen Hülle - Keller");
    case 3: return QStringLiteral("außerhalb der thermischen Hülle - Dach");
    default: return {};
    }
}

QString PlantCarrierText(int energie)
{
    return energie >= 0 && energie <= 20 ? QString::fromUtf8(wb::calc4108::plant::kCarrierNames[energie]) : QString();
}

QStringList ParameterLines(MemTable& def, int count, const std::array<double, 12>& values,
                           const std::array<bool, 12>& entered, bool skipSmall)
{
    QStringList out;
    for (int n = 1; n <= count && n <= 12; ++n) {
        const QString text = field(def, n <= 9 ? QStringLiteral("W%1text").arg(n) : QStringLiteral("W%1Text").arg(n));
        if (text.isEmpty())
            continue;
        const double v = values[std::size_t(n - 1)];
        if (skipSmall && std::abs(v) < 0.0000001)
            continue;
        QString line = text + u' ' + field(def, QStringLiteral("Label%1").arg(n)) + QStringLiteral(":\t")
                       + FormatText(QStringLiteral("%.%1f").arg(precision(def, n)), {v}, false) + u' '
                       + field(def, QStringLiteral("W%1Einh").arg(n));
        if (!entered[std::size_t(n - 1)])
            line += QStringLiteral("|U*");
        out << line + u'\r';
    }
    return out;
}

QStringList PlantParameterLines4701(MemTable& anlagen, const TechRow& row, const std::vector<TechRow>& rows,
                                    const PlantResult& plant, const wb::calc4108::plant::TAnlagenKatalog& katalog,
                                    const QString& variantName, int area, const QString& areaCode,
                                    const QString& functionCode, const QString& typeText)
{
    if (!locateName(anlagen, functionCode + areaCode + typeText))
        throw wb::EGUIException(QString::fromUtf8(kAnlagenMissingText));
    bool ok = false;
    const int type = typeText.toInt(&ok);
    if (!ok || type < 0 || type > 50)
        rowError(row, QStringLiteral("Die Typnummer \"%1\" liegt außerhalb von 0 bis 50.").arg(typeText));
    if (area < 1 || area > 3)
        rowError(row, QStringLiteral("Der Bereich %1 liegt außerhalb von 1 bis 3.").arg(area));
    const TAreaStrands strands = AreaStrands(plant, area, areaCode);
    const int s = FindAnlageGroupOfRow(row.SBNr, strands);
    if (s == 0)
        rowError(row, QStringLiteral("Die Strangnummer %1 gehört zu keinem Strang des Bereichs.").arg(row.SBNr));
    const TPlantStrand& strand = strands[std::size_t(s - 1)];
    const std::array<double, 9> nine =
        wb::calc4108::plant::PlantParameterDefaults(rows, row, katalog, variantName, strand.Name, strand.AN);
    QStringList out;
    if (flag(anlagen, "UseO")) {
        if (row.Ort < 1 || row.Ort > 3)
            rowError(row, QStringLiteral("Der Ort %1 liegt außerhalb von 1 bis 3.").arg(row.Ort));
        out << QStringLiteral("Ort: ") + PlantLocationText(row.Ort) + u'\r';
    }
    if (flag(anlagen, "UseE")) {
        if (row.Energie < 0 || row.Energie > 20)
            rowError(row, QStringLiteral("Der Energieträger %1 liegt außerhalb von 0 bis 20.").arg(row.Energie));
        out << QStringLiteral("Energieträger: \t") + PlantCarrierText(row.Energie) + u'\r';
    }
    if (flag(anlagen, "Bestand"))
        out << QStringLiteral("Baujahr: \t") + QString::number(row.Baujahr) + u'\r';
    std::array<double, 12> values{};
    std::array<bool, 12> entered{};
    for (std::size_t i = 0; i < 9; ++i) {
        values[i] = double(float(nine[i])); // the values are single precision
        entered[i] = row.W[i].has_value();
    }
    out << ParameterLines(anlagen, 9, values, entered, false);
    return out;
}

void WritePlantParameters4701(ReportDocument& doc, MemTable& anlagen, const TechRow& row, const std::vector<TechRow>& rows,
                              const PlantResult& plant, const wb::calc4108::plant::TAnlagenKatalog& katalog,
                              const QString& variantName, int area, const QString& areaCode,
                              const QString& functionCode, const QString& typeText)
{
    // every check first: nothing of the list is written when one fails
    const QStringList lines =
        PlantParameterLines4701(anlagen, row, rows, plant, katalog, variantName, area, areaCode, functionCode, typeText);
    for (const QString& l : lines)
        doc.WriteMarkedText(l);
}

QString Anlagen2Key(const QString& functionCode, const QString& areaCode, const QString& typeText)
{
    QString kind = areaCode;
    for (const AreaMap& m : kAreaMap)
        if (areaCode == QLatin1String(m.report))
            kind = QString::fromLatin1(m.catalogue);
    return kind + functionCode + typeText;
}

QStringList PlantParameterLines18599(MemTable& anlagen2, const wb::kernel::KernelComponentResults& results,
                                     const std::array<bool, 12>& entered, const QString& functionCode,
                                     const QString& areaCode, const QString& typeText)
{
    if (!locateName(anlagen2, Anlagen2Key(functionCode, areaCode, typeText)))
        return {};
    std::array<double, 12> values{};
    for (std::size_t i = 0; i < 12; ++i)
        values[i] = double(results.values[i]);
    return ParameterLines(anlagen2, 12, values, entered, true);
}

void WritePlantParameters18599(ReportDocument& doc, MemTable& anlagen2, const wb::kernel::KernelComponentResults& results,
                               const std::array<bool, 12>& entered, const QString& functionCode, const QString& areaCode,
                               const QString& typeText)
{
    for (const QString& l : PlantParameterLines18599(anlagen2, results, entered, functionCode, areaCode, typeText))
        doc.WriteMarkedText(l);
}

} // namespace wb::report
