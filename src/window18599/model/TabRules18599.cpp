/*
 * Works out the tab page rules as plain values, such as texts, optionals and lists of control
 * states, and leaves it to the caller to put them on the widgets. Nothing here keeps state between
 * calls: the results depend on the arguments and on constant tables, so the functions can be
 * called in any order. ZoneListOfChecks and ZoneChecksOfList are a pair, one writing the text the
 * other reads. StammdatenStates18599 builds on OekonomieStates18599, and the lookups hand out
 * pointers into tables that live until the program ends.
 */
#include "window18599/model/TabRules18599.h"

#include <QLocale>

namespace wb::window18599 {

// Items (4, ticked), (5, not ticked) and (12, ticked) give ";4;12;". The leading semicolon puts a
// separator on both sides of each tag, and ZoneChecksOfList depends on that.
QString ZoneListOfChecks(bool listVisible, const std::vector<std::pair<int, bool>>& items)
{
    QString s = QStringLiteral(";");
    if (!listVisible)
        return s;
    for (const auto& [tag, ticked] : items)
        if (ticked)
            s += QString::number(tag) + u';';
    return s;
}

// The result runs parallel to tags, one bool for each in the same order. Searching with both
// separators keeps tag 1 from matching in ";12;", because ";1;" does not occur there.
std::optional<std::vector<bool>> ZoneChecksOfList(const QVariant& value, const QList<int>& tags)
{
    // nullopt is not the same as a vector of false: the text ";" yields false for every tag and so
    // unticks the items, while a null value asks the caller to leave them alone.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QString text = value.toString();
    std::vector<bool> out;
    out.reserve(std::size_t(tags.size()));
    for (int tag : tags)
        out.push_back(text.contains(u';' + QString::number(tag) + u';'));
    return out;
}

// Both limits are strict, so a value of exactly 1 yields nullopt. An area of 100 and a perimeter
// of 40 give 100 / (0.5 * 40) = 5. The test on pBoden also rules out a division by zero.
std::optional<double> BStrichOf(double aBoden, double pBoden)
{
    if (aBoden > 1 && pBoden > 1)
        return aBoden / (0.5 * pBoden);
    return std::nullopt;
}

// The text carries a decimal comma, so turning it back into a number needs a German locale, as in
// germanNumber below.
QString DefaultAirChangeText(bool demandDependent)
{
    return demandDependent ? QStringLiteral("0,35") : QStringLiteral("0,40");
}

namespace {

TControlState18599 en(const char* c, bool on) { return {QString::fromLatin1(c), TEnableWhat::Enabled, on}; }

} // namespace

std::vector<TControlState18599> OekonomieStates18599(const TEnableFacts18599& f)
{
    std::vector<TControlState18599> out;
    // The group goes off with either SimpleOeko or ISFP, but the single controls below ignore
    // SimpleOeko. With that option set in the master data, dbcbUseSimpleOeko therefore stays
    // enabled and can be switched back.
    out.push_back({QStringLiteral("grboxOekonomie"), TEnableWhat::ChildrenEnabled, f.Master && !f.SimpleOeko && !f.ISFP});
    out.push_back({QStringLiteral("VariOekonPanel"), TEnableWhat::ChildrenEnabled, !f.Master});
    for (const char* c : {"dbcbKorrektur", "dbcbKorrekturKlima", "dbcbUseSimpleOeko", "dbcbUseiSFP", "lblMWEnergie",
                          "dbedtMWEnergie", "lblNutzung", "dbedtNutzung"})
        out.push_back(en(c, f.Master && (!f.ISFP || QLatin1String(c) == QLatin1String("dbcbUseiSFP"))));
    // With ISFP set, dbcbUseiSFP is the one control of this list left enabled, and only in the
    // master data; otherwise the option could not be cleared again.
    return out;
}

std::vector<TControlState18599> StammdatenStates18599(const TEnableFacts18599& f)
{
    std::vector<TControlState18599> out;
    // Experimental opens the climate box in variants too; without it both the master data and mode
    // 3 are needed.
    out.push_back(en("KlimaDBComboBox", f.Experimental || (f.Master && f.Modus == 3)));
    for (const char* c : {"btnDiffKlima", "btnSchadstoffe", "btnEnergie"})
        out.push_back(en(c, f.Master));
    const std::vector<TControlState18599> oeko = OekonomieStates18599(f);
    out.insert(out.end(), oeko.begin(), oeko.end());
    for (const char* p : {"VariWBrueckenPanel", "VariFlaechenPanel", "VariAufbauPanel", "VariFensterPanel", "VariFAufbauPanel",
                          "VariZonenPanel", "VariEnergiePanel", "VariRaumPanel"})
        out.push_back({QString::fromLatin1(p), TEnableWhat::Visible, !f.Master});
    for (const char* c : {"btnBTKopieren", "btnFensterKopieren", "btnRaumKopieren"})
        out.push_back(en(c, f.CopyAlways || f.Master));
    for (const char* c : {"btnFensterZuord", "dbcbBTUTypisch", "dbcbFUTypisch"})
        out.push_back(en(c, f.Master));
    for (const char* c : {"lblReferenz", "dbcbReferenz"})
        out.push_back(en(c, !f.Master));
    // VariantNames counts the master data as an entry, so a value above 1 means that a variant
    // exists. Multi-selection is off just for the master data with variants: Master with 1 name
    // allows it, Master with 2 names does not, and a variant allows it.
    const bool single = f.Master && f.VariantNames > 1;
    for (const char* g : {"gridFlaechenDBTableView1", "GridFensterDBTableView1", "GridWBDBTableView1"})
        out.push_back({QString::fromLatin1(g), TEnableWhat::MultiSelect, !single});
    return out;
}

const std::vector<TOutputCommand18599>& outputCommands18599()
{
    static const std::vector<TOutputCommand18599> rows = {
        {"mmAusBericht", "AuswBerichtClick", TOutputNeed18599::Composition, true},
        {"mmAusBauteil", "AuswBauteilClick", TOutputNeed18599::ComponentPage},
        {"mmAusSommer", "AuswSommerClick", TOutputNeed18599::SummerPage},
        {"mmAusKurz", "AuswKurzergebnisClick", TOutputNeed18599::None, true},
        {"mmAusSonder", "AuswSondernachweisClick", TOutputNeed18599::None, true},
    };
    return rows;
}

// The comparison is exact and case-sensitive. An unknown command gives nullptr, which the caller
// has to test for.
const TOutputCommand18599* outputCommand18599(const QString& command)
{
    for (const TOutputCommand18599& c : outputCommands18599())
        if (command == QLatin1String(c.Command))
            return &c;
    return nullptr;
}

namespace {

// Reads German notation, so "1.234,5" becomes 1234.5. Empty or unreadable text counts as 0 and
// leaves the sum as it is.
double germanNumber(const QString& text)
{
    bool ok = false;
    const double v = QLocale(QLocale::German).toDouble(text.trimmed(), &ok);
    return ok ? v : 0;
}

// Adds to s across the whole recursion, so the caller passes in a fresh record.
void sumZones(const std::vector<TTreeNode>& nodes, const QString& area, TZoneTreeSums18599& s)
{
    for (const TTreeNode& n : nodes) {
        if (n.Cells.value(QStringLiteral("tlIsZone")) == QLatin1String("1")) {
            ++s.Zones;
            s.Ve += germanNumber(n.Cells.value(QStringLiteral("tlVe")));
            s.V += germanNumber(n.Cells.value(QStringLiteral("tlV")));
            s.A += germanNumber(n.Cells.value(area));
        }
        // Runs for every node, zone or not: zones below a plain grouping node are still found, and
        // the grouping node's own figures stay out of the sums.
        sumZones(n.Children, area, s);
    }
}

} // namespace

TZoneTreeSums18599 ZoneTreeSums18599(const std::vector<TTreeNode>& nodes, bool nonResidential)
{
    TZoneTreeSums18599 s;
    sumZones(nodes, nonResidential ? QStringLiteral("tlAngf") : QStringLiteral("tlAwohn"), s);
    return s;
}

// Five copy buttons share the handler BTKopierenBitBtnClick and differ by Tag, so a row is
// identified by its control and not by its handler. Rows without a last value keep Tag 0.
const std::vector<TLauncher18599>& launchers18599()
{
    // handler, control, caption, page, dialog, bound data, steps, tag
    static const std::vector<TLauncher18599> rows = {
        {"btnDIN1946Click", "btnDIN1946", "Lüftungskonzept", "TPProjekt", "TfrmDIN1946", "ProjektTabelle", 0},
        {"btnDiffKlimaClick", "btnDiffKlima", "Klima-Daten für Diffusionsberechnung", "TPGrundlagen", "TfrmKlimadaten",
         "ProjektTabelle", lsReloadHumidity | lsResourceMessage},
        {"btnSchadstoffeClick", "btnSchadstoffe", "Schadstoff-Emissionen der Energieträger", "TPGrundlagen", "TfrmSchadstoff",
         "ProjektTabelle", lsMarkIfUnposted | lsProjectEdit | lsRecalc4 | lsResourceMessage},
        {"btnShowEAWClick", "btnShowEAW", "Energieausweis ausstellen...", "TPGrundlagen", "", "", 0},
        {"btnKontrollXMLClick", "btnKontrollXML", "Konrtoll-XML", "TPProjekt", "", "", 0},
        {"btnDENAKurzClick", "btnDENAKurz", "Angaben zur Datenerhebung...", "TPGrundlagen", "TfrmDENAKurz2", "ProjektTabelle",
         lsMarkModified},
        {"btnSondernachweiseClick", "btnSondernachweise", "Sondernachweise (z. B. KfW)", "TPGrundlagen", "TfrmSondernachweise",
         "ProjektTabelle", lsMarkModified | lsShowResults},
        {"BTBearbeitenBitBtnClick", "btnBTBearbeiten", "Aufbau bearbeiten", "BTTabAufbau", "TfrmBauteilBearbeiten",
         "AufbauTabelle", lsResourceMessage},
        {"FenstZuordBitBtnClick", "btnFensterZuord", "Fenster zuordnen", "BTTabFlaechen", "TfrmZuordnungFenster", "", 0},
        {"BTKopierenBitBtnClick", "btnBTKopieren", "Bauteil kopieren", "BTTabFlaechen", "", "", 0, 1},
        {"BTKopierenBitBtnClick", "btnFensterKopieren", "Fenster kopieren", "FTabFlaechen", "", "", 0, 2},
        {"BTKopierenBitBtnClick", "btnRaumKopieren", "Raum kopieren", "TPSommer", "", "", 0, 3},
        {"BTKopierenBitBtnClick", "cxButton14", "Aufbau kopieren", "BTTabAufbau", "", "", 0, 5},
        {"BTKopierenBitBtnClick", "cxButton6", "Aufbau kopieren", "FTabAufbau", "", "", 0, 7},
        {"btnEnergieGeometrieClick", "btnEnergieGeometrie", "Geometrie", "TPTechnik", "TfrmZoneGeometry", "EnergieTabelle", 0},
        {"btnHoleWerteWBClick", "cxButton17", "Datenbank Wärmebrücken", "TPWB", "TfrmWBDB", "", 0},
        {"btnEnergieClick", "btnEnergie", "Energietarife", "TPOekonomie", "TfrmTarife", "ProjektTabelle",
         lsMarkIfUnposted | lsPostAll | lsProjectEdit | lsMarkAfterIfUnposted | lsRecalc4 | lsResourceMessage},
        {"btnsoWSSimulationClick", "btnsoWSSimulation", "thermische Simulation", "TPSommer", "TfrmSoWSSimulation",
         "RaumTabelle", lsMarkModified},
        {"btnRoomGeometryClick", "btnRoomGeometry", "Geometrie bearbeiten", "TPRaeume", "TfrmRoomCAD", "RoomTabelle", 0},
    };
    return rows;
}

const TLauncher18599* launcher18599(const QString& control)
{
    for (const TLauncher18599& l : launchers18599())
        if (control == QLatin1String(l.Control))
            return &l;
    return nullptr;
}

// The cases match the tags of the copy rows in launchers18599. Tags 4 and 6 have no button there
// and give an empty string, as does 0; a new copy button needs its tag in both places.
QString CopyFocusField18599(int tag)
{
    switch (tag) {
    case 1: return QStringLiteral("dbedtBauteil");
    case 2: return QStringLiteral("dbedtFenster");
    case 3: return QStringLiteral("dbeRaumBezeichnung");
    case 5: return QStringLiteral("dbedtAufbau");
    case 7: return QStringLiteral("dbedtFAufbau");
    }
    return {};
}

} // namespace wb::window18599
