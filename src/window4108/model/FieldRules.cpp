#include "window4108/model/FieldRules.h"

#include "shell/base/GermanLocale.h"

#include "shell/core/FormNames.h"

#include <cmath>

namespace wb::window4108 {

namespace {
using T = TakeoffTable;
constexpr const char* kInvest = "Ermittlung der flächenbezogenen Kosten von ";
constexpr const char* kInvest6 = "Ermittlung der Investitionskosten von ";
} // namespace

const std::vector<TTakeoffField>& takeoffFields()
{
    static const std::vector<TTakeoffField> rows = {
        {1, "dbceFlaechenFlaeche", "FlaechenLabel", T::Flaechen, "Flaeche", "MemoUsed", "FMemo", 1,
         "Flächenberechnung Bauteil ", "Bauteilname"},
        {2, "dbceFensterFlaeche", "lblFensterFlaeche", T::Fenster, "Flaeche", "MemoUsed", "FMemo", 1,
         "Flächenberechnung Fenster ", "Bauteilname"},
        {3, "dbceWBLaenge", "WBrueckenLabel", T::Wbruecken, "Länge", "MemoUsed", "LMemo", 4,
         "Längenberechnung Wärmebrücke ", "Bezeichnung"},
        {4, "dbceZoneFlaeche", "lblZoneAn", T::Zonen, "Wohnfläche", "FMemoUsed", "FMemo", 3, "Gebäudenutzfläche Zone ",
         "Bezeichnung"},
        {5, "dbceZoneVolumen", "ZVolLabel", T::Zonen, "Volumen", "VMemoUsed", "VMemo", 2, "beh. Volumen Zone ",
         "Bezeichnung"},
        {6, "dbceGlasflaeche", "lblGlasflaeche", T::Zonen, "Glasflaeche", "WGFMemoUsed", "WGFMemo", 1,
         "Glasfläche WiGa Zone ", "Bezeichnung"},
        {7, "dbceZoneLVolumen", "lblZoneVl", T::Zonen, "LVolumen", "LMemoUsed", "LMemo", 2, "Luftvolumen Zone ",
         "Bezeichnung"},
        {8, "dbceRahmenanteil", "lblRA", T::Fenster, "RAFlaeche", "RAMemoUsed", "RAMemo", 1, "Rahmenfläche für Fenster ",
         "Bauteilname"},
        {9, "dbceFensterInvest", "lblFensterInvest", T::Fenster, "Investition", "InvestMemoUsed", "InvestMemo", 5, kInvest,
         "Bauteilname"},
        {10, "dbceLg", "lblLg", T::Fenster, "lg", "LgMemoUsed", "LgMemo", 4, "Länge der Wärmebrücke Glasabstandshalter von ",
         "Bauteilname"},
        {11, "dbceLp", "lblLp", T::Fenster, "lp", "LpMemoUsed", "LpMemo", 4, "Länge der Wärmebrücke Randleiste Paneele von ",
         "Bauteilname"},
        {12, "dbcePaneele", "lblPaneele", T::Fenster, "PAFlaeche", "PAMemoUsed", "PAMemo", 1, "Paneelfläche für Fenster ",
         "Bauteilname"},
        {13, "dbceFlaechenInvest", "lblFlaechenInvest", T::Flaechen, "Investition", "InvestMemoUsed", "InvestMemo", 5,
         kInvest, "Bauteilname"},
        {14, "dbceEnergieInvest", "lblEnergieInvest", T::Energie, "Investition", "InvestMemoUsed", "InvestMemo", 6, kInvest6,
         "Bezeichnung"},
        {15, "dbceWBInvest", "lblWBInvest", T::Wbruecken, "Investition", "InvestMemoUsed", "InvestMemo", 6, kInvest6,
         "Bezeichnung"},
        {16, "dbceRaumFlaeche", "RFlaechenLabel", T::Raum, "Flaeche", "FMemoUsed", "FMemo", 3, "Raumfläche ", "Bauteilname"},
        {17, "dbcbWiGaFlaeche", "lblWohnflaeche", T::Zonen, "Wohnfläche", "FMemoUsed", "FMemo", 3, "Grundfläche ",
         "Bezeichnung"},
        {18, "dbceInvestBau", "lblInvestBau", T::Varianten, "Investition", "InvestBauMemoUsed", "InvestBauMemo", 6,
         "Ermittlung der Investitionskosten Bau", ""},
        {19, "dbceInvestTechnik", "lblInvestTechnik", T::Varianten, "Investition Technik", "InvestTechnikMemoUsed",
         "InvestTechnikMemo", 6, "Ermittlung der Investitionskosten Technik", ""},
        {21, "dbceSanBWInvest", "lblSanBWInvest", T::Varianten, "SanBWInvest", "SanBWInvestMemoUsed", "SanBWInvestMemo", 6,
         "Ermittlung der Gesamtkosten", ""},
    };
    return rows;
}

const TTakeoffField* takeoffFieldOfTag(int tag)
{
    for (const TTakeoffField& f : takeoffFields())
        if (f.Tag == tag)
            return &f;
    return nullptr;
}

bool isWindowTakeoffTag(int tag)
{
    return (tag >= 1 && tag <= 5) || tag == 7 || tag == 9 || (tag >= 13 && tag <= 16) || tag == 18 || tag == 19 ||
           tag == 21;
}

const TTakeoffField* takeoffFieldOfValue(TakeoffTable table, const QString& field, bool sunspaceOpen, bool uwDialogOpen)
{
    if (table == T::Fenster && field.compare(QLatin1String("Rahmenanteil"), Qt::CaseInsensitive) == 0)
        return takeoffFieldOfTag(8);
    if (table == T::Fenster && uwDialogOpen) {
        if (field.compare(QLatin1String("Paneelanteil"), Qt::CaseInsensitive) == 0)
            return takeoffFieldOfTag(12);
        for (int tag : {10, 11})
            if (field.compare(QString::fromUtf8(takeoffFieldOfTag(tag)->Value), Qt::CaseInsensitive) == 0)
                return takeoffFieldOfTag(tag);
    }
    if (table == T::Zonen && sunspaceOpen && field.compare(QLatin1String("Glasflaeche"), Qt::CaseInsensitive) == 0)
        return takeoffFieldOfTag(6);
    for (const TTakeoffField& f : takeoffFields())
        if (isWindowTakeoffTag(f.Tag) && f.Table == table &&
            field.compare(QString::fromUtf8(f.Value), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

double takeoffValueBefore(int tag, const QString& editText, double windowArea)
{
    bool ok = false;
    QString t = editText.trimmed();
    t.replace(u',', u'.');
    double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        v = 0;
    return tag == 8 ? windowArea * v / 100.0 : v;
}

QString takeoffCaption(const TTakeoffField& f, const QString& recordName)
{
    QString c = QString::fromUtf8(f.Title);
    if (*f.NameField)
        c += recordName;
    return c;
}

// ---- labels

const std::vector<TLabelFlag>& labelFlags()
{
    static const std::vector<TLabelFlag> rows = {
        {"FlaechenLabel", T::Flaechen, "MemoUsed", false, ""},
        {"lblFlaechenInvest", T::Flaechen, "InvestMemoUsed", false, ""},
        {"lblUWert", T::Flaechen, "UMemoUsed", false, "AufbauTabelle"},
        {"lblFensterFlaeche", T::Fenster, "MemoUsed", false, ""},
        {"lblUw", T::Fenster, "UwMemoUsed", true, ""},
        {"lblRA", T::Fenster, "RAMemoUsed", false, ""},
        {"lblFensterInvest", T::Fenster, "InvestMemoUsed", false, ""},
        {"lblStandardUw", T::Fenster, "UwMemoUsed", false, "FAufbauTabelle"},
        {"lblEnergieInvest", T::Energie, "InvestMemoUsed", false, ""},
        {"WBrueckenLabel", T::Wbruecken, "MemoUsed", false, ""},
        {"lblWBInvest", T::Wbruecken, "InvestMemoUsed", false, ""},
        {"lblPsi1", T::Wbruecken, "WBDataUsed", false, ""},
        {"lblPsi2", T::Wbruecken, "WBDataUsed", false, ""},
        {"lblZoneAn", T::Zonen, "FMemoUsed", false, ""},
        {"ZVolLabel", T::Zonen, "VMemoUsed", false, ""},
        {"lblZoneVl", T::Zonen, "LMemoUsed", false, ""},
        {"RFlaechenLabel", T::Raum, "FMemoUsed", false, ""},
        {"lblInvestBau", T::Varianten, "InvestBauMemoUsed", false, ""},
        {"lblInvestTechnik", T::Varianten, "InvestTechnikMemoUsed", false, ""},
        {"lblSanBWInvest", T::Varianten, "SanBWInvestMemoUsed", false, ""},
    };
    return rows;
}

namespace {
QString oneDecimal(double v)
{
    QLocale de = wb::germanLocale();
    de.setNumberOptions(QLocale::OmitGroupSeparator);
    return de.toString(v, 'f', 1); // German whatever the system's locale
}
} // namespace

TZoneHints zoneHints(const QString& volumeText, int airVolumeRule, double hg)
{
    TZoneHints h;
    QString t = volumeText.trimmed();
    if (t.isEmpty())
        return h;
    t.replace(u',', u'.');
    bool ok = false;
    const double ve = t.toDouble(&ok);
    if (!ok || !std::isfinite(ve))
        return h;
    if (airVolumeRule == 1)
        h.V = oneDecimal(0.76 * ve);
    else if (airVolumeRule == 2)
        h.V = oneDecimal(0.80 * ve);
    if (hg >= 2.5 && hg <= 3)
        h.An = oneDecimal(0.32 * ve);
    else if (hg > 2 && hg <= 5)
        h.An = oneDecimal((1 / hg - 0.04) * ve);
    else
        h.An = oneDecimal(0.32 * ve);
    return h;
}

// ---- field exits

ExitReaction exitReactionOfTag(int tag)
{
    switch (std::abs(tag)) {
    case 1:
        return ExitReaction::Economy;
    case 2:
        return ExitReaction::PlzOrt;
    case 3:
        return ExitReaction::PlzBHOrt;
    case 7:
        return ExitReaction::DenaMode;
    case 8:
        return ExitReaction::LivingArea;
    case 0:
        return ExitReaction::None;
    default:
        return ExitReaction::Recalc;
    }
}

bool exitStartsTimer(int tag)
{
    return tag != 0 && tag != 2 && tag != 3;
}

bool denaLWhochEnabled(bool leakTest, int modus, bool renovation)
{
    if (leakTest)
        return false;
    return modus == 3 || modus == 4 || ((modus == 1 || modus == 6) && renovation);
}

bool plzKeyPasses(QChar c)
{
    const char16_t u = c.unicode();
    return u == 8 || u == 9 || u == 13 || (u >= '0' && u <= '9');
}

// ---- zones

TZoneControls dinClick(bool din, bool wiga, bool anPerZone, bool editing, bool wintergartenField, const TZoneControls& now)
{
    TZoneControls c = now;
    c.setDIN.reset();
    c.setWintergarten.reset();
    c.btnMonat = !din;
    if (anPerZone) {
        c.lblZoneAn = c.dbceZoneFlaeche = !din;
        c.cbedtAnVisible = din;
    } else {
        c.lblZoneAn = c.dbceZoneFlaeche = false;
        c.cbedtAnVisible = true;
    }
    c.zTemp = !din;
    if (editing && wintergartenField && !din)
        c.setWintergarten = false;
    if (!wiga)
        c.lblZLW = true;
    return c;
}

TZoneControls wigaClick(bool wiga, bool din, bool editing, bool dinField, const TZoneControls& now)
{
    TZoneControls c = now;
    c.setDIN.reset();
    c.setWintergarten.reset();
    c.WiGaBitBtn = wiga;
    if (editing && wiga && !dinField)
        c.setDIN = true;
    if (wiga) {
        c.lblZoneAn = c.dbceZoneFlaeche = false;
        c.cbedtAnVisible = false;
        c.lblZLW = false;
    } else {
        if (din) {
            c.lblZoneAn = c.dbceZoneFlaeche = false;
            c.cbedtAnVisible = true;
        }
        c.lblZLW = true;
    }
    return c;
}

// ---- sun protection

const std::array<TFcItem, 12>& fcItems()
{
    static const std::array<TFcItem, 12> items = {{
        {"ohne Sonnenschutz", 1.0},
        {"freie Eingabe Fc", -1},
        {"innen, weiß o. Reflekt.>=60%, Tr.<=10%", 0.7},
        {"innen, hell oder Tr.<15%", 0.8},
        {"innen, dunkel oder Tr.>=15%", 0.9},
        {"außen, drehbare Lamellen 45°", 0.25},
        {"außen, Markise paralell, Tr.<15%", 0.25},
        {"außen, Jalousien", 0.25},
        {"außen, Rolläden/Fensterläden 3/4 geschl.", 0.3},
        {"außen, Vordächer", 0.5},
        {"außen, Markise paralell, Tr.<15%", 0.25},
        {"außen, freistehende Lamelle", 0.5},
    }};
    return items;
}

std::optional<double> fcOfItem(int item, bool found, double g, int glazingType)
{
    if (item < 0 || item >= 12 || item == 1)
        return std::nullopt;
    double d = 0;
    if (found) {
        if (item >= 5 && g <= 0.4001)
            d = 0.05;
        else if (item >= 2 && item <= 4 && (g <= 0.4001 || glazingType == 0))
            d = -0.05;
    }
    return fcItems()[std::size_t(item)].Fc + d;
}

// ---- lock

const std::vector<TLockItem>& lockItems()
{
    static const std::vector<TLockItem> rows = {
        {"pnlProjekt", 'c'},      {"pnlProjektBtns", 'c'},  {"TPEinstellungen", 'c'},  {"gbProjekt", 'c'},
        {"gbVariante", 'c'},      {"gbEAW", 'c'},           {"ZonenTabelle", 't'},     {"AufbauTabelle", 't'},
        {"FlaechenTabelle", 't'}, {"FAufbauTabelle", 't'},  {"FensterTabelle", 't'},   {"WbrueckenTabelle", 't'},
        {"EnergieTabelle", 't'},
    };
    return rows;
}

QString lockNote(bool storedLocked)
{
    return storedLocked ? QString::fromUtf8("Das Projekt ist derzeit gegen Änderungen gesperrt.\r\nWenn die Sperre "
                                            "aufgehoben wird, können die Daten wieder geändert werden.")
                        : QString::fromUtf8("Das Projekt ist nun gegen Änderungen gesperrt.");
}

// ---- commands

std::array<int, 12> pvGains(const std::array<double, 12>& irradiance, double count, double loss, double degradation)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::array<int, 12> out{};
    for (int m = 0; m < 12; ++m) {
        const double v = days[m] * irradiance[std::size_t(m)] * 24 / 1000 * count * loss * degradation / 1000;
        const double r = std::nearbyint(v); // the default rounding mode: halves to the even neighbour
        out[std::size_t(m)] = std::isfinite(r) && std::abs(r) < 2e9 ? int(r) : 0;
    }
    return out;
}

QString fensterAssistentRefusal(bool masterShown, int variantNames)
{
    if (masterShown && variantNames <= 1)
        return {};
    return QStringLiteral("Es existieren Varianten in diesem Projekt.\r\nDer Assistent kann deshalb nicht mehr angewendet "
                          "werden.");
}

QString gedatransRefusal(bool variantShown, double qp, double qe, double an)
{
    if (variantShown)
        return QStringLiteral("Der Praxisnachweis GeDaTrans kann nur aus den Stammdaten erstellt werden.");
    if (qp < 0.001 || qe < 0.001 || an < 0.001)
        return QString::fromUtf8("Es sind noch keine sinnvollen Ergebnisse für den Praxisnachweis GeDaTrans vorhanden.");
    return {};
}

QString verbrauchRefusal(int modus)
{
    if (modus == 5 || modus == 7)
        return QString::fromUtf8("Im Bauteilverfahren können keine Verbrauchswerte eingegeben werden.");
    return {};
}

QString importRefusal(ImportKind kind, int variantNames)
{
    if (variantNames <= 1)
        return {};
    switch (kind) {
    case ImportKind::IsbCad:
        return QString::fromUtf8("Das Importieren von -isb cad- bei existierenden Varianten ist nicht mehr möglich.");
    case ImportKind::Lumeta:
        return QString::fromUtf8("Das Importieren von ZAM Lumeta bei existierenden Varianten ist nicht mehr möglich.");
    case ImportKind::Gebaeudemodell:
        return QString::fromUtf8("Das Importieren von Planora-Dateien bei existierenden Varianten ist nicht mehr möglich.");
    case ImportKind::Tessaro:
        return QString::fromUtf8(
            "Das Importieren von Wärmebrücken-Dateien bei existierenden Varianten ist nicht mehr möglich.");
    }
    return {};
}

namespace {
const TExchangeCommand kExchangeCommands[] = {
    {"mmGedatrans", 0, "ExportGeDaTransWG", true, true},
    {"mmImpISB", int(ImportKind::IsbCad) + 1, "ImportIsbFile", true, false},
    {"mmImpLumeta", int(ImportKind::Lumeta) + 1, "ImportLumetaXml", true, true},
    {"mmImpPlanora", int(ImportKind::Gebaeudemodell) + 1, "ImportCadProject", true, true},
    {"mmImpTessaro", int(ImportKind::Tessaro) + 1, "ImportTessaroXml", true, true},
    {"mmExpKfW", 0, "ExportKfWOnlineConfirmation", true, true},
    {"mmExpSFPBW", 0, "StartSfpBwExport", true, true},
    {"mmExpISFP", 0, wb::shell::forms::kProjectIsfpExport, true, true},
    {"mmELCA", 0, "ExportELCAFile", true, true},
    {"mmExpNKT", 0, "", false, true}, // the building-data exports have no format here
    {"mmKernelXML", 0, "", false, true},
};
} // namespace

const TExchangeCommand* exchangeCommand(const QString& command, bool zones)
{
    for (const TExchangeCommand& c : kExchangeCommands)
        if ((zones ? c.Zones : c.Residential) && command == QLatin1String(c.Name))
            return &c;
    return nullptr;
}

QString exchangeRefusal(const TExchangeCommand& command, int variantNames)
{
    return command.Import > 0 ? importRefusal(ImportKind(command.Import - 1), variantNames) : QString();
}

QString closeQuestion(const QString& fileName)
{
    QString base = fileName;
    const int slash = int(std::max(base.lastIndexOf(u'/'), base.lastIndexOf(u'\\')));
    base = base.mid(slash + 1);
    const int dot = int(base.lastIndexOf(u'.'));
    if (dot > 0)
        base.truncate(dot);
    return QString::fromUtf8("Änderungen im Projekt ") + base + QStringLiteral(" speichern?");
}

QStringList tipItems(const QStringList& variantNames)
{
    QStringList items = variantNames;
    if (items.isEmpty())
        items << QString();
    items[0] = QStringLiteral("(keine)");
    return items;
}

QString strandFilter(int tag, int funktion, int typ)
{
    if (tag < 0)
        return {};
    if (tag > 0)
        return QStringLiteral("Typ ='") + QString::number(tag / 10) + QStringLiteral("' and Funktion ='") +
               QString::number(tag % 10) + QStringLiteral("'");
    if (funktion == 2)
        return QStringLiteral("Funktion ='1'");
    return QStringLiteral("Typ ='") + QString::number(typ) + QStringLiteral("' and Funktion ='2'");
}

QString proofFilter(int modus, int btNachweisTyp)
{
    return (modus == 5 ? QStringLiteral("ID < 100 and ") : QStringLiteral("ID > 100 and ")) + QStringLiteral("Typ = ") +
           QString::number(btNachweisTyp);
}

QString proofFilterWindows(int modus)
{
    return (modus == 5 ? QStringLiteral("ID < 100 and ") : QStringLiteral("ID > 100 and ")) + QStringLiteral("Typ = 7");
}

const std::vector<THelpContext>& helpContexts()
{
    static const std::vector<THelpContext> rows = {
        {1001, "Bericht"},      {1006, "Technik"},       {1009, "Bauteile"},   {1010, "Projekt"},
        {1011, "Fenster"},      {1013, "Wärmebrücken"},  {1014, "Zonen"},      {1048, "Einstellungen"},
        {1070, "Grundlagen"},   {1079, "Ökonomie"},      {1080, "sommerlicher WS"},
    };
    return rows;
}

QString helpUrl(const QString& base, int context)
{
    for (const THelpContext& h : helpContexts())
        if (h.Context == context) {
            QString b = base;
            if (!b.isEmpty() && !b.endsWith(u'/'))
                b += u'/';
            return b + QString::number(context) + QStringLiteral(".htm");
        }
    return {};
}

namespace {
const TButtonCaption kButtonCaptions[] = {
    {"btnSingleValidation", "Validierung", ""},
    {"btnKontrollXML", "Konrtoll-XML", ""},
    {"btnGeDaTransExport", "Test GeDaTrans", ""},
    {"btnDiffKlima", "Klima-Daten für Diffusionsberechnung", ""},
    {"btnMonat", "monatliche Daten", ""},
    {"btnEAWInfo", "Angaben zum Energieausweis...", ""},
    {"btnShowEAW", "Energieausweis ausstellen...", ""},
    {"btnDENAKurz", "Angaben zur Datenerhebung...", ""},
    {"btnSchadstoffe", "Schadstoff-Emissionen der Energieträger", ""},
    {"btnEnergie", "Energietarife", ""},
    {"cxDBButtonEditBBoden", "B' ...", "Berechnung B'"},
    {"cxDBButtonEdit2", "B' ...", "Berechnung B'"},
    {"btnBTKopieren", "Bauteil kopieren", ""},
    {"btnFensterKopieren", "Fenster kopieren", ""},
    {"btnFensterZuord", "Fenster zuordnen", ""},
    {"btnRaumKopieren", "Raum kopieren", ""},
    {"btnBVariablen", "Benutzervariablen", ""},
};
} // namespace

const TButtonCaption* buttonCaption(const QString& name)
{
    for (const TButtonCaption& b : kButtonCaptions)
        if (name == QLatin1String(b.name))
            return &b;
    return nullptr;
}

} // namespace wb::window4108
