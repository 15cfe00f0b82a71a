#include "window18599/calcnwg/NwgChecks.h"

#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace wb::window18599::nwg {

namespace {

// Typ
constexpr int kTW = 1, kRLT = 2, kH = 3, kK = 4;
// Funktion
constexpr int kKreis = 1, kEinheit = 2, kUebergabe = 3, kErzeuger = 6;

bool isHeatPump(int subTyp)
{
    return (subTyp >= 8 && subTyp <= 10) || subTyp == 15 || subTyp == 16 || (subTyp >= 19 && subTyp <= 23);
}

// Heating generators that can serve a unit through "UID".
bool servesThroughUID(int subTyp)
{
    return subTyp == 5 || subTyp == 7 || isHeatPump(subTyp);
}

const QString kKombiSolar = QStringLiteral(" (Die Kombi-Solaranlage ist für die Erzeugung nicht ausreichend.)");
const QString kTWSolar = QStringLiteral(" (Die TW-Solaranlage ist für die Erzeugung nicht ausreichend.)");

[[noreturn]] void fail(const QString& text)
{
    throw EGUIException(text);
}

QString rlt(const TServiceRow& r, const char* text, int coverage)
{
    return QStringLiteral("RLT-Erzeugungseinheit \"") + r.Bezeichnung + QString::fromUtf8(text) + QString::number(coverage) +
           QStringLiteral("%)");
}

// Row indexes by a key, in table order.
using TIndex = QHash<int, std::vector<std::size_t>>;

} // namespace

std::vector<TServiceRow> serviceRowsOf(wb::shell::MemTable& t)
{
    std::vector<TServiceRow> rows;
    if (!t.active())
        return rows;
    const auto field = [&](const char* name) { return t.findField(QString::fromLatin1(name)); };
    const wb::shell::Field fID = field("ID"), fTyp = field("Typ"), fFunktion = field("Funktion"), fSubTyp = field("SubTyp"),
                           fSBNr = field("SBNr"), fUID = field("UID"), fE1 = field("EEH1ID"), fE2 = field("EEH2ID"),
                           fE3 = field("EEH3ID"), fDeckung = field("UDeckung"), fName = field("Bezeichnung");
    const auto integer = [](const wb::shell::Field& f) { return f.isValid() && !f.isNull() ? f.asInteger() : 0; };
    const quint64 mark = t.bookmark();
    rows.reserve(std::size_t(std::max(0, t.recordCount())));
    for (t.first(); !t.eof(); t.next()) {
        TServiceRow r;
        r.ID = integer(fID);
        r.Typ = integer(fTyp);
        r.Funktion = integer(fFunktion);
        r.SubTyp = integer(fSubTyp);
        r.SBNr = integer(fSBNr);
        r.UID = integer(fUID);
        r.EEH1ID = integer(fE1);
        r.EEH2ID = integer(fE2);
        r.EEH3ID = integer(fE3);
        r.UDeckung = integer(fDeckung);
        r.Bezeichnung = fName.isValid() ? fName.asString() : QString();
        rows.push_back(std::move(r));
    }
    if (mark)
        t.gotoBookmark(mark);
    return rows;
}

void checkServiceRows(const std::vector<TServiceRow>& rows, const TWarn& warn)
{
    const auto warning = [&](const QString& text) {
        if (warn)
            warn(text, 2);
    };
    // the searches of the lookup cursor, once for all rows
    QHash<int, std::array<bool, 2>> airCircuits; // unit ID → drawn on by a heating / cooling circuit
    QHash<int, std::array<int, 2>> airCoverage;  // unit ID → heating / cooling transfer coverage
    QHash<int, bool> withTransfer;               // SBNr of a transfer
    TIndex generatorsBySBNr, generatorsByUID;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TServiceRow& g = rows[i];
        if (g.Funktion == kKreis && g.Typ == kRLT && (g.SubTyp == 1 || g.SubTyp == 2))
            for (int unit : {g.EEH1ID, g.EEH2ID, g.EEH3ID})
                airCircuits[unit][std::size_t(g.SubTyp - 1)] = true;
        if (g.Funktion == kUebergabe) {
            withTransfer.insert(g.SBNr, true);
            if (g.Typ == kH && g.SubTyp == 8)
                airCoverage[g.UID][0] += g.UDeckung;
            else if (g.Typ == kK && g.SubTyp == 1)
                airCoverage[g.UID][1] += g.UDeckung;
        }
        if (g.Funktion == kErzeuger) {
            generatorsBySBNr[g.SBNr].push_back(i);
            if (g.Typ == kH && servesThroughUID(g.SubTyp))
                generatorsByUID[g.UID].push_back(i);
        }
    }
    const std::vector<std::size_t> none;
    const auto linked = [&](const TIndex& index, int id) -> const std::vector<std::size_t>& {
        const auto it = index.constFind(id);
        return it == index.constEnd() ? none : *it;
    };

    for (const TServiceRow& r : rows) {
        if (r.Funktion == kEinheit && r.Typ == kRLT) {
            const std::array<bool, 2> has = airCircuits.value(r.ID, {false, false});
            const std::array<int, 2> coverage = airCoverage.value(r.ID, {0, 0});
            if (has[0] && coverage[0] != 100)
                fail(rlt(r, "\": Der Heizwärmebedarf aus Heizkreisen wird nicht zu 100% gedeckt! (Deckung derzeit ", coverage[0]));
            if (has[1] && coverage[1] != 100)
                fail(rlt(r, "\": Der Kältebedarf aus Kältekreisen wird nicht zu 100% gedeckt! (Deckung derzeit ", coverage[1]));
            if (!has[0] && coverage[0] >= 1)
                warning(rlt(r, "\": Es besteht kein Bedarf an Heizwärme, es wurden aber H-Übergaben eingegeben. (Deckung derzeit ",
                            coverage[0]));
            if (!has[1] && coverage[1] >= 1)
                warning(rlt(r, "\": Es besteht kein Bedarf an Kälte, es wurden aber K-Übergaben eingegeben. (Deckung derzeit ",
                            coverage[1]));
        }
        if (r.Funktion == kKreis && !withTransfer.contains(r.ID))
            fail(QStringLiteral("Kreis \"") + r.Bezeichnung + QStringLiteral("\": Es wurde im Kreis keine Übergabe eingegeben!"));
        if (r.Funktion == kEinheit && (r.Typ == kTW || r.Typ == kH || r.Typ == kK)) {
            // the generators of the unit in table order, each once
            const std::vector<std::size_t>& a = linked(generatorsBySBNr, r.ID);
            const std::vector<std::size_t>& b = linked(generatorsByUID, r.ID);
            std::vector<std::size_t> found;
            found.reserve(a.size() + b.size());
            std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(found));
            int count = 0;
            bool heatPump = false;
            QString note;
            for (std::size_t i : found) {
                const TServiceRow& g = rows[i];
                if (g.SBNr == r.ID) {
                    ++count;
                    if (g.Typ == kH && g.SubTyp == 5) {
                        --count;
                        note = kKombiSolar;
                    } else if (g.Typ == kTW && g.SubTyp == 4) {
                        --count;
                        note = kTWSolar;
                    } else if (g.Typ == kH && isHeatPump(g.SubTyp)) {
                        if (heatPump)
                            fail(QStringLiteral("Erzeugungseinheit \"") + r.Bezeichnung +
                                 QStringLiteral("\": Es wurden in der Erzeugungseinheit zwei Wärmepumpen eingegeben, dies ist "
                                                "nicht zulässig!"));
                        heatPump = true;
                    }
                }
                if (g.Typ == kH && g.UID == r.ID && servesThroughUID(g.SubTyp)) {
                    ++count;
                    if (g.SubTyp == 5) {
                        --count;
                        note = kKombiSolar;
                    }
                }
            }
            if (count == 0)
                fail(QStringLiteral("Erzeugungseinheit \"") + r.Bezeichnung +
                     QStringLiteral("\": Es wurde in der Erzeugungseinheit kein Erzeuger eingegeben!") + note);
        }
    }
}

void checkZoneCoverage(wb::kernel::TZDaten& zones, bool simplified, int nutzungSimple, const TWarn& warn)
{
    struct Service {
        bool wb::kernel::TZDatenEintrag::*demand;
        qint32 wb::kernel::TZDatenEintrag::*coverage;
        const char* error;
        const char* warning;
    };
    using Z = wb::kernel::TZDatenEintrag;
    static const Service kServices[] = {
        {&Z::BedarfTW, &Z::DeckungTW, "\": Der TW-Bedarf wird nicht zu 100% gedeckt! (Deckung derzeit ",
         "\": Die Zone hat keinen Bedarf für TW, es wurde aber eine Übergabe eingegeben. (Deckung derzeit "},
        {&Z::BedarfH, &Z::DeckungH, "\": Die statische Beheizung wird nicht zu 100% gedeckt! (Deckung derzeit ",
         "\": Die Zone hat keinen Bedarf für statische Beheizung, es wurde aber eine Übergabe eingegeben. (Deckung derzeit "},
        {&Z::BedarfK, &Z::DeckungK, "\": Die statische Kühlung wird nicht zu 100% gedeckt! (Deckung derzeit ",
         "\": Die Zone hat keinen Bedarf für statische Kühlung, es wurde aber eine Übergabe eingegeben. (Deckung derzeit "},
        {&Z::BedarfWarmluft, &Z::DeckungWarmluft, "\": Die Beheizung mit RLT wird nicht zu 100% gedeckt! (Deckung derzeit ",
         "\": Die Zone hat keinen Bedarf für Beheizung über RLT, es wurde aber eine Übergabe eingegeben. (Deckung derzeit "},
        {&Z::BedarfKaltluft, &Z::DeckungKaltluft, "\": Die Kühlung mit RLT wird nicht zu 100% gedeckt! (Deckung derzeit ",
         "\": Die Zone hat keinen Bedarf für Kühlung über RLT, es wurde aber eine Übergabe eingegeben. (Deckung derzeit "},
    };
    const bool noHotWater = simplified && (nutzungSimple == 0 || nutzungSimple == 1 || nutzungSimple == 5);
    const int n = std::min<int>(zones.Anzahl, wb::kernel::kMaxZDaten);
    for (int i = 0; i < n; ++i) {
        Z& z = zones.Zonen[std::size_t(i)];
        if (noHotWater)
            z.BedarfTW = false;
        const QString head = QStringLiteral("Zone \"") + z.Name.left(86);
        for (const Service& s : kServices) {
            const qint32 coverage = z.*s.coverage;
            if (z.*s.demand && coverage != 100)
                throw EGUIException(head + QString::fromUtf8(s.error) + QString::number(coverage) + QStringLiteral("%)"));
            if (!(z.*s.demand) && coverage >= 1 && warn)
                warn(head + QString::fromUtf8(s.warning) + QString::number(coverage) + QStringLiteral("%)"), 2);
        }
        if (double(z.Beleuchtungsflaeche) > double(z.NGF) + 0.001)
            throw EGUIException(head + QStringLiteral("\": Die Fläche der Beleuchtungsbereiche ist größer als die Nettogrundfläche."));
    }
}

} // namespace wb::window18599::nwg
