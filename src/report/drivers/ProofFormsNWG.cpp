// The proof forms of the non-residential driver: the EnEV proof (17) with the mean U-values of
// its groups and the primary energy in the fragment "enevnwg09", and the calculation parameters
// (20) in sentences.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/FormSupport.h"
#include "report/drivers/KernelRead.h"
#include "report/drivers/ProofLines.h"

#include "components/catalogue/DialogRules.h"
#include "kernel18599/model/KernelObject.h"
#include "project/composition/ReportProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "shell/data/MemTable.h"

namespace wb::report::drivers {

using wb::kernel::KernelBuilding;
using wb::project::TVarErgebnis;
using wb::shell::MemTable;

namespace {

const QString kReg = QString::fromLatin1(kRegulationName);


// Mode 2 is simplified by itself; mode 4 is so only when the project has a non-residential part
// with the one-zone option set. Without that part mode 4 yields false.
bool simplifiedCase(const TFormCall& c, int mode)
{
    const wb::project::IReportPart18599* part = c.frm.FProjekt->PartNWG();
    return mode == 2 || (mode == 4 && part && part->OneZoneModelOption());
}

// A single result of the kernel building; invalid when it has not computed it.
QVariant kernelSingle(const KernelBuilding& b, const char* role, const char* key = "")
{
    // Whatever the lookup throws ends here as an invalid value, so one uncomputed result affects
    // its own cell or verdict and does not break off the form.
    try {
        return QVariant(double(b.single(QString::fromLatin1(role), QString::fromLatin1(key))));
    } catch (...) {
        return {};
    }
}

// A plant row of the variant that heats a hall (hall heating or one of the hall transfers).
bool hasHallHeating(TfrmAusgabe& frm)
{
    // The search moves the table's own cursor: it stays on the matching row after a hit and at the
    // end after a miss, so callers must not rely on the former row.
    MemTable* t = frm.EnergieTabelle();
    if (!t || !t->active())
        return false;
    for (t->first(); !t->eof(); t->next()) {
        const int typ = FieldInt(t, "Typ"), fn = FieldInt(t, "Funktion"), sub = FieldInt(t, "SubTyp");
        // The three fields count together: Typ 3 with Funktion 3 and SubTyp 5 matches, SubTyp 14
        // matches with Funktion 6 but not with Funktion 3.
        if (typ == 3 && ((fn == 6 && sub == 14) || (fn == 3 && (sub == 4 || sub == 5 || sub == 6 || sub == 7 || sub == 12))))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- form 17

constexpr int kGroupRows = 7; // caption, headings, four categories, verdict
// Group g starts at row 2 + 7g. Group 1 thus has its caption in row 9, its categories in rows 11
// to 14 and its verdict in row 15; these numbers have to agree with the fragment's layout.
constexpr int kFirstGroupRow = 2;
// Five groups of seven rows end in row 36, so this is 2 + 35 = 37.
constexpr int kPrimaryRow = kFirstGroupRow + 5 * kGroupRows;

const QString kNoParts = QStringLiteral("Bauteile dieser Gruppe sind nicht vorhanden.\n");
const QString kNotComputed = QStringLiteral("Für diese Bauteilgruppe liefert die Berechnung keine mittleren U-Werte.\n");

void verdict(TfrmAusgabe& frm, int row, bool met)
{
    frm.SelectCell(0, row);
    frm.WriteBold(met ? QStringLiteral("Der Nachweis wurde erfüllt!\n") : QStringLiteral("Der Nachweis wurde nicht erfüllt!\n"));
}

// The groups of the kernel's mean U-values (0: set temperature ≥ 19 °C, 1: 12 to < 19 °C),
// categories opaque, windows, curtain walls, skylights.
void kernelGroup(TfrmAusgabe& frm, const KernelBuilding& b, int group)
{
    const int base = kFirstGroupRow + group * kGroupRows;
    bool any = false, met = true;
    for (int k = 0; k < 4; ++k) {
        // The kernel's keys count from 1 through both groups, four to a group: windows (k = 1) of
        // group 1 give 1 * 4 + 1 + 1 = 6, hence U6, A6 and Max6.
        const QString n = QString::number(group * 4 + k + 1);
        // The joined byte array is a temporary that lives to the end of the full expression, so
        // its pointer is valid during the call but must not be kept.
        const QVariant u = kernelSingle(b, "MeanU", ("U" + n.toLatin1()).constData());
        const QVariant area = kernelSingle(b, "MeanU", ("A" + n.toLatin1()).constData());
        const QVariant max = kernelSingle(b, "MeanU", ("Max" + n.toLatin1()).constData());
        const bool present = area.isValid() && area.toDouble() > 0;
        CellValues(frm, 1, base + 2 + k, QStringLiteral("%.2f W/(m²K)"), {present ? u : QVariant()});
        CellValues(frm, 2, base + 2 + k, QStringLiteral("%.2f W/(m²K)"), {max});
        // Parts without a U-value or a maximum fail the group. Unrounded values are compared:
        // 0.284 against a limit of 0.28 prints 0.28 on both sides and still fails, while equal
        // values pass.
        if (present) {
            any = true;
            // compared as the kernel holds them (single precision)
            if (!u.isValid() || !max.isValid() || float(u.toDouble()) > float(max.toDouble()))
                met = false;
        }
    }
    // met is still true when no category has an area, so any is asked first; otherwise a group
    // without parts would be reported as fulfilled.
    if (any) {
        verdict(frm, base + 6, met);
    } else {
        frm.SelectCell(0, base + 6);
        frm.WriteMarkedText(kNoParts);
    }
}

// A group the kernel does not evaluate: its sentence by whether such parts can be there.
void otherGroup(TfrmAusgabe& frm, int group, bool applies)
{
    const int base = kFirstGroupRow + group * kGroupRows;
    for (int k = 0; k < 4; ++k)
        for (int col : {1, 2})
            CellValues(frm, col, base + 2 + k, QStringLiteral("-"));
    frm.SelectCell(0, base + 6);
    // Neither sentence is a verdict; applies only chooses the reason why the group has no figures.
    frm.WriteMarkedText(applies ? kNotComputed : kNoParts);
}

// Form 17 writes its notes, then fills one table downwards: two groups from the kernel, three
// groups with a sentence, and the primary energy from kPrimaryRow on. The credited electricity
// comes from the variant's common results, the other figures from the kernel building.
void formEnEVProofNWG(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const int mode = CalcMode(frm);
    const wb::project::TReportFlags flags = frm.FProjekt->ReportFlags();
    const TVarErgebnis& e = CommonResultsOf(c);
    const KernelBuilding& b = KernelBuildingOf(frm, c.variant);
    c.writeHeading();
    if (flags.EnEV2016)
        frm.WriteFmtStyled(11, 1, QStringLiteral("%s"),
                           {QStringLiteral("Der Nachweis wird mit den ab 1. Januar 2016 geltenden Anforderungen der EnEV geführt.\r")});
    // The 40 % is stated as text and not applied to a figure here; the maxima in the table are
    // printed as the kernel returns them.
    if (flags.ExistingBuilding) {
        frm.WriteMarkedText(QStringLiteral("Die Bauteile des bestehenden Gebäudes werden in wesentlichen Teilen (siehe EnEV §9 Abs. 1 Nr. 2) "
                                           "geändert. Der Nachweis erfolgt daher gem. EnEV §9 Abs. 1 mit um 40% erhöhten zulässigen Werten.\r"));
        frm.NewParagraph();
    }
    // Must precede the first cell: the cell calls from here to LeaveTable address this table by
    // column and row.
    InsertFragmentTable(frm, QStringLiteral("enevnwg09"), QStringLiteral("ENEVNWG"), TableName(QStringLiteral("ENEVNWG"), c.blockId));
    kernelGroup(frm, b, 0);
    kernelGroup(frm, b, 1);
    otherGroup(frm, 2, flags.ExistingBuilding);
    otherGroup(frm, 3, flags.ExtensionPar9Abs5);
    otherGroup(frm, 4, hasHallHeating(frm));

    frm.SelectCell(0, kPrimaryRow);
    frm.WriteFmtStyled(11, 1, QStringLiteral("%s"), {QStringLiteral("Nachweis des Jahres-Primärenergiebedarfes nach der ") + kReg + QStringLiteral("\n")});
    frm.SelectCell(0, kPrimaryRow + 1);
    frm.WriteMarkedText(simplifiedCase(c, mode)
                            ? QStringLiteral("vereinfachtes Verfahren (1-Zonen-Modell) mit Reduzierung des Referenzwertes um 10 %\n")
                            : QStringLiteral("Mehrzonenmodell\n"));
    const QVariant ngf = kernelSingle(b, "AreaResult", "NGF");
    CellValues(frm, 0, kPrimaryRow + 2, QStringLiteral("A|DN|DG|DF = %.1n m²\n"), {ngf});
    // A missing area becomes 0 and is passed to Quotient as the divisor. Its result is optional,
    // so a quotient that cannot be formed reaches the cells and the verdict as an empty value.
    const double area = ngf.isValid() ? ngf.toDouble() : 0;
    const QVariant permitted = kernelSingle(b, "QpPermitted"), present = kernelSingle(b, "QpActual");
    const std::optional<double> qpZul = permitted.isValid() ? Quotient(permitted.toDouble(), area) : std::nullopt;
    const std::optional<double> qp = present.isValid() ? Quotient(present.toDouble(), area) : std::nullopt;
    const std::optional<double> percent = qp && qpZul ? Quotient(*qp * 100, *qpZul) : std::nullopt;
    CellValues(frm, 0, kPrimaryRow + 3, QStringLiteral("zul. q|DP = %.1n kWh/(m²a)"), {Value(qpZul)});
    CellValues(frm, 1, kPrimaryRow + 3, QStringLiteral("vorh. q|DP = %.1n kWh/(m²a) (%.1f %%)"), {Value(qp), Value(percent)});
    // The threshold applies to the amount before the division by the area. A credit of 5000 on
    // 1000 m² is printed as 5.0 kWh/(m²a).
    if (e.PVGutschrift > 0.01F)
        CellValues(frm, 0, kPrimaryRow + 4,
                   QStringLiteral("In vorh. q|DP wurde ein regenerativer Stromertrag nach EnEV §5 von %.1n kWh/(m²a) berücksichtigt."),
                   {Value(Quotient(e.PVGutschrift, area))});
    // Both figures must exist, so a missing one gives the sentence that the proof is not met.
    // Single precision is compared, as in the groups.
    verdict(frm, kPrimaryRow + 5, qp && qpZul && float(*qp) <= float(*qpZul));
    frm.LeaveTable(true);
}

// ---------------------------------------------------------------- form 20

void line(TfrmAusgabe& frm, const QString& text)
{
    frm.WriteMarkedText(text);
}

QString groundLocation(int value)
{
    // Searches by the stored value, not by position. An unknown value gives an empty text, and the
    // wind protection line then ends after its label.
    for (const wb::components::GroundLocation& l : wb::components::kGroundLocations)
        if (l.value == value)
            return QString::fromUtf8(l.text);
    return {};
}

// Form 20 goes from the method through geometry, airtightness, ground and zones to the conditions
// of the proof or certificate. Building data come from the kernel, settings from the current rows
// of the variant and project tables.
void formParametersNWG(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const int mode = CalcMode(frm);
    const wb::project::TReportFlags flags = frm.FProjekt->ReportFlags();
    const TVarErgebnis& e = CommonResultsOf(c);
    MemTable* v = frm.VariantenTabelle();
    MemTable* p = frm.FProjekt->ProjektTabelle();
    const QString norm = frm.FProjekt->NormText();
    const KernelBuilding& b = KernelBuildingOf(frm, c.variant);
    c.writeHeading();
    frm.WriteBold(QStringLiteral("Die Berechnungen des Nichtwohngebäudes nach DIN V 18599 werden unter der Annahme folgender Randbedingungen geführt:\r"));
    frm.NewParagraph();
    // simplifiedCase also holds for mode 4 with the one-zone option; the test for mode 2 leaves
    // that case to its own wording below.
    if (simplifiedCase(c, mode) && mode == 2)
        line(frm, QStringLiteral("- Berechnung im vereinfachten Verfahren (1-Zonen-Modell) nach ") + norm
                      + QStringLiteral(" mit Reduzierung des Referenzwertes um 10 % und Randbedingungen der ") + kReg + QStringLiteral("\r"));
    else if (mode == 1)
        line(frm, QStringLiteral("- Berechnung mit dem Mehrzonenmodell nach ") + norm + QStringLiteral(" und allgemeinen Randbedingungen der ") + kReg
                      + QStringLiteral("\r"));
    else if (mode == 3)
        line(frm, QStringLiteral("- Berechnung mit Monatsbilanzverfahren nach ") + norm + QStringLiteral(" und freien Parametern\r"));
    else if (mode == 4)
        line(frm, QStringLiteral("- Berechnung nach ") + norm + QStringLiteral(" und Randbedingungen ") + kReg + QStringLiteral(" für den Energieausweis")
                      + (simplifiedCase(c, mode) ? QStringLiteral(" im vereinfachten Verfahren (1-Zonen-Modell)\r") : QStringLiteral("\r")));
    frm.NewParagraph();

    // the geometry of the kernel building: read without a guard (a kernel error ends the block)
    frm.WriteBold(QStringLiteral("Geometriedaten des Gebäudes:\r"));
    WriteValues(frm, QStringLiteral("- charakteristische Länge: %.2n m\r"), {KernelFloat(b, QStringLiteral("BuildingLength"))});
    WriteValues(frm, QStringLiteral("- charakteristische Breite: %.2n m\r"), {KernelFloat(b, QStringLiteral("BuildingWidth"))});
    WriteValues(frm, QStringLiteral("- Geschosshöhe: %.2n m\r"), {KernelFloat(b, QStringLiteral("StoreyHeight"))});
    // Narrowed to 16 bits, then widened for %d: counts up to 32767 pass unchanged.
    WriteValues(frm, QStringLiteral("- Anzahl Geschosse: %d\r"), {int(qint16(KernelInt(b, QStringLiteral("StoreyCount"))))});
    frm.NewParagraph();

    // A value outside 1 to 5 prints no sentence, but the paragraph break after the switch still
    // follows.
    switch (FieldInt(v, "DKategorie")) {
    case 1: line(frm, QStringLiteral("- die Gebäudedichtheit entspricht Kategorie I (Dichtheit wird nachgewiesen!)\r")); break;
    case 2: line(frm, QStringLiteral("- die Gebäudedichtheit entspricht Kategorie II\r")); break;
    case 3: line(frm, QStringLiteral("- die Gebäudedichtheit entspricht Kategorie III\r")); break;
    case 4: line(frm, QStringLiteral("- die Gebäudedichtheit entspricht Kategorie IV\r")); break;
    case 5: WriteValues(frm, QStringLiteral("- die Gebäudedichtheit wurde nachgewiesen (n|D5|D0 <= %.2f h|U-|U1)\r"), {FieldFloat(v, "N50")}); break;
    default: break;
    }
    frm.NewParagraph();

    frm.WriteBold(QStringLiteral("Die Temperaturkorrekturfaktoren von Bauteilen des unteren Gebäudeabschlusses werden unter folgenden Randbedingungen ermittelt:\r"));
    frm.NewParagraph();
    WriteGroundConditionLines(c);
    // The kernel's flag decides whether these lines appear; their values come from the project
    // table.
    if (KernelBool(b, QStringLiteral("CalculateHeatTransferToGroundDIN13370"))) {
        // the soil of the project's ground dialog
        const int category = FieldInt(p, "GroundType");
        // The stored category is itself the list index, so both bounds are tested before the cast,
        // which would turn a negative number into a huge index. Outside the list the name stays
        // empty.
        line(frm, QStringLiteral("- Wärmeübertragung über das Erdreich nach DIN EN ISO 13370, Bodenkategorie: ")
                      + (category >= 0 && category < int(wb::components::kSoilCategories.size())
                             ? QString::fromUtf8(wb::components::kSoilCategories[std::size_t(category)].text)
                             : QString())
                      + QStringLiteral("\r"));
        WriteValues(frm, QStringLiteral("- Wärmeleitfähigkeit des Erdreichs |Sl: %.2f W/(mK)\r"), {FieldFloat(p, "GroundLamda")});
        WriteValues(frm, QStringLiteral("- volumenbezogene Wärmekapazität des Erdreichs |Src: %.0f kJ/(m³K)\r"), {FieldFloat(p, "GroundRho")});
        line(frm, QStringLiteral("- Windschutz: ") + groundLocation(FieldInt(p, "GroundLocation")) + QStringLiteral("\r"));
        WriteValues(frm, QStringLiteral("- Tiefe des Grundwasserspiegels z|Dw: %.2f m\r"), {FieldFloat(p, "GroundZw")});
        WriteValues(frm, QStringLiteral("- Fließgeschwindigkeit des Grundwassers q|Dw: %.2e m/s\r"), {FieldFloat(p, "GroundGw")});
    }
    frm.NewParagraph();

    // the set temperatures of the usage profiles hold for every zone, the cooling conditions for
    // the cooled zones only
    bool cooled = false;
    // One cooled zone is enough; after it, || skips the lookup for the remaining zones.
    for (const wb::kernel::KernelObject* z : KernelItems(b, {QStringLiteral("Zone")}))
        cooled = cooled || KernelBool(*z, QStringLiteral("Cooled"));
    frm.WriteBold(QStringLiteral("Für alle Zonen gilt:\r"));
    line(frm, QStringLiteral("- die Nutzungsrandbedingungen der Zonen entsprechen den Nutzungsprofilen der DIN V 18599-10\r"));
    if (cooled) {
        frm.WriteBold(QStringLiteral("Nur für gekühlte Zonen gilt:\r"));
        line(frm, QStringLiteral("- der Kühlbedarf wird mit den Raum-Solltemperaturen Kühlung der Nutzungsprofile berechnet\r"));
    }
    frm.NewParagraph();

    // Modes 1 and 2 get the conditions of the proof, mode 4 those of the certificate, and mode 3
    // gets neither.
    if (mode == 1 || mode == 2) {
        frm.WriteBold(QStringLiteral("Für die Nachweise nach der ") + kReg + QStringLiteral(" gelten folgende Bedingungen:\r"));
        frm.NewParagraph();
        line(frm, QStringLiteral("- das Gebäude ist ein Nichtwohngebäude\r"));
        if (flags.ExistingBuilding)
            line(frm, QStringLiteral("- wegen Änderung eines Gebäudes werden um 40% erhöhte zulässige Werte angesetzt\r"));
        WriteRenewableCreditLine(c, e);
    }
    if (mode == 4) {
        frm.WriteBold(QStringLiteral("Für den Energieausweis im Bestand gelten folgende Bedingungen:\r"));
        frm.NewParagraph();
        line(frm, QStringLiteral("- das Gebäude ist ein Nichtwohngebäude\r"));
        WriteCaptureSimplifications(frm);
    }
}

} // namespace

// The handlers have internal linkage and are reached through these pointers, so this must run
// before form 17 or 20 is requested for this driver.
void RegisterProofFormsNWG()
{
    RegisterFormHandler(TDriver::NWG, 17, &formEnEVProofNWG);
    RegisterFormHandler(TDriver::NWG, 20, &formParametersNWG);
}

} // namespace wb::report::drivers
