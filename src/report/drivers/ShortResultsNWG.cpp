// The short results of the non-residential driver (form 26): identity, building physics of the
// variant, and the primary and final energy of the kernel building by service, the final energy
// by generation (lighting included).
#include "report/drivers/DriverFrame.h"
#include "report/drivers/FormSupport.h"
#include "report/drivers/KernelRead.h"

#include "kernel18599/model/KernelObject.h"
#include "report/engine/TfrmAusgabe.h"

#include <QDateTime>

namespace wb::report::drivers {

using wb::kernel::KernelBuilding;
using wb::kernel::KernelEnergySummary;

namespace {

// One value line: format, result set (0 primary, 1 final), service ("" the total) and part
// (0 the service's total, 1 generation, 2 air handling, 3 auxiliary), or a process part of the
// building's final energy by its key; a value the kernel has not computed prints "-". The kernel
// balances no steam humidification (no outdoor humidity): that line prints "-".
struct TLine {
    // Holds the margin text, tabs, label and number format in one string, as the form's two tab
    // stops expect.
    const char* fmt;
    int set;
    // A null pointer differs from an empty name: null yields no value, the empty name selects the
    // set's total.
    const char* service;
    int part;
    // Takes precedence over set, service and part when given. The default lets ordinary rows stop
    // after four values.
    const char* processPart = nullptr;
};

// Two roles suffice because the tables below use sets 0 and 1; a row with another set would index
// past the end.
constexpr const char* kSetRoles[2] = {"PrimaryEnergy", "FinalEnergy"};

// Turns a table row into a printable value. Kernel reads run inside Guarded, so a result that was
// not computed comes back as a missing value. The residential form differs here: in a computed set
// it counts a missing service as 0.
QVariant valueOf(const KernelBuilding& b, const TLine& l)
{
    // Has to come before the service check: the row with a process part also has a null service
    // and would otherwise return no value.
    if (l.processPart)
        return Guarded([&] { return double(b.single(QStringLiteral("FinalEnergyPart"), QString::fromLatin1(l.processPart))); });
    if (!l.service)
        return {};
    return Guarded([&] {
        const KernelEnergySummary& s = b.summary(QString::fromLatin1(kSetRoles[l.set]));
        const QString service = QString::fromLatin1(l.service);
        // The total is not a service, so it is read from the summary directly and the part is
        // ignored.
        if (service.isEmpty())
            return double(s.Total().Annual());
        // Part 0 and the numbered parts have separate accessors. A row with "Heating" and part 2,
        // for instance, reads the air handling share of heating.
        return double((l.part == 0 ? s.Service(service) : s.Part(service, l.part)).Annual());
    });
}

// Rows print in this order. The set number is repeated in each row, so a row copied to another
// table needs it changed as well.
const TLine kPrimary[] = {
    {"\tPrimärenergiebedarf gesamt Q|Dp\t%.0n kWh/a\r", 0, "", 0},
    {"\tPrimärenergiebedarf Heizung Q|Dh|D,|Dp\t%.0n kWh/a\r", 0, "Heating", 0},
    {"\tPrimärenergiebedarf Kälte Q|Dc|D,|Dp\t%.0n kWh/a\r", 0, "Cooling", 0},
    {"\tPrimärenergiebedarf Trinkwarmwasser Q|Dw|D,|Dp\t%.0n kWh/a\r", 0, "DHW", 0},
    {"\tPrimärenergiebedarf Beleuchtung Q|Dl|D,|Dp\t%.0n kWh/a\r", 0, "Lighting", 0},
    {"\tPrimärenergiebedarf Lüftung (Hilfsenergie) W|Dv|D,|Dp\t%.0n kWh/a\r", 0, "Ventilation", 0},
};
// The same six services as in kPrimary, read from set 1. The remark in the second row lands in the
// margin beneath the block's caption.
const TLine kFinal[] = {
    {"\tEndenergiebedarf gesamt Q|Df\t%.0n kWh/a\r", 1, "", 0},
    {"(incl. Hilfsenergie)\tEndenergiebedarf Heizung Q|Dh|D,|De\t%.0n kWh/a\r", 1, "Heating", 0},
    {"\tEndenergiebedarf Kälte Q|Dc|D,|De\t%.0n kWh/a\r", 1, "Cooling", 0},
    {"\tEndenergiebedarf Trinkwarmwasser Q|Dw|D,|De\t%.0n kWh/a\r", 1, "DHW", 0},
    {"\tEndenergiebedarf Beleuchtung Q|Dl|D,|De\t%.0n kWh/a\r", 1, "Lighting", 0},
    {"\tEndenergiebedarf Lüftung (Hilfsenergie) W|Dv\t%.0n kWh/a\r", 1, "Ventilation", 0},
};
// Part 1 is generation and part 2 air handling; ventilation and lighting are taken whole with part
// 0. The auxiliary part 3 of heating, cooling and hot water has no row, so these rows are not a
// breakdown of the final energy total.
const TLine kGeneration[] = {
    {"\tWärmeerzeugung Raumwärme Q|Dh|D,|Df\t%.0n kWh/a\r", 1, "Heating", 1},
    {"(nach Bedarfsdeckung)\tWärmeerzeugung RLT-Heizfunktion Q|Dh|U*|D,|Df\t%.0n kWh/a\r", 1, "Heating", 2},
    {"\tWärmeerzeugung Absorptionskältemaschine Q|Dh|D,|DA|DK|DM|D,|Df\t%.0n kWh/a\r", 1, nullptr, 0, "QhAKM"},
    {"\tKälteerzeugung Raumkühlung Q|Dc|D,|Df\t%.0n kWh/a\r", 1, "Cooling", 1},
    {"\tWärmeerzeugung RLT-Kühlfunktion Q|Dc|U*|D,|Df\t%.0n kWh/a\r", 1, "Cooling", 2},
    {"\tDampferzeugung/Befeuchtung (nur Dampf) Q|Dm|U*|D,|Df\t%.0n kWh/a\r", 1, nullptr, 0},
    {"\tWarmwasserbereitung Q|Dw|D,|Df\t%.0n kWh/a\r", 1, "DHW", 1},
    {"\tHilfsenergie Lufttransport Q|Dv|D,|Df\t%.0n kWh/a\r", 1, "Ventilation", 0},
    {"\tBeleuchtung Q|Dl|D,|Df\t%.0n kWh/a\r", 1, "Lighting", 0},
};

// The mode lines; mode 2's text is ours.
QString modeLine(int mode)
{
    // Other modes give an empty string, and the caller then writes no mode text.
    switch (mode) {
    case 1: return QStringLiteral("Berechnungsmodus: Energieausweis und EnEV-Nachweis nach EnEV §16 Abs. 1 (Neubau, Umbau)\r");
    case 2: return QStringLiteral("Berechnungsmodus: EnEV-Nachweis im vereinfachten Verfahren (1-Zonen-Modell)\r");
    case 3: return QStringLiteral("Berechnungsmodus: freie Berechnung DIN V 18599\r");
    case 4: return QStringLiteral("Berechnungsmodus: Energieausweis nach EnEV §16 Abs. 2 (Bestandsgebäude)\r");
    default: return {};
    }
}

// The zero test gives a missing value instead of infinity when the volume is 0; an area of 900
// over a volume of 3000 gives 0.3.
QVariant ratio(double a, double b)
{
    return b == 0 ? QVariant() : QVariant(a / b);
}

// Writes heading, building physics and then the three energy tables. The physics values come from
// the variant's common results, the energies from the kernel building through valueOf.
void formShortResultsNWG(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const int mode = CalcMode(frm);
    // Checked before the heading, so a consumption-based certificate leaves a log entry and no
    // half-written form.
    if (mode == 4 && !frm.FProjekt->ReportFlags().DemandCertificate) {
        c.log(1, QStringLiteral("Kurzergebnisse können bei Berechnungsmodus \"Energieausweis verbrauchsorientiert\" nicht verwendet werden."));
        return;
    }
    // Stands in when the variant has no record; static, so that the reference e can refer to it
    // for the whole call.
    static const wb::project::TVarErgebnis noResults;
    const wb::project::TVarErgebnis& e = frm.FProjekt->CommonResults(c.variant) ? *frm.FProjekt->CommonResults(c.variant) : noResults;
    const KernelBuilding& b = KernelBuildingOf(frm, c.variant);
    const auto line = [&](const char* fmt, const QVariant& v) { WriteValues(frm, QString::fromUtf8(fmt), {v}); };
    // Generic in its second parameter so that tables of different length bind by reference and
    // keep their size for the loop. The caption has no line end, so the table's first row
    // continues on its line.
    const auto block = [&](const char* caption, const auto& lines) {
        frm.NewParagraph();
        frm.WriteBold(QString::fromUtf8(caption));
        for (const TLine& l : lines)
            line(l.fmt, valueOf(b, l));
    };

    c.writeHeading();
    frm.SetTabStops({4.0, 14.0}, 0);
    frm.WriteMarkedText(QStringLiteral("Berechnung vom ") + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                        + QStringLiteral("\r"));
    const auto& ver = frm.Env().ProgramFileVersion;
    WriteValues(frm, QStringLiteral("ZAM Warmbau Version %d.%d.%d\r"), {int(ver[0]), int(ver[1]), int(ver[2])});
    frm.WriteMarkedText(modeLine(mode));
    WriteClimateAndRegulation(frm);

    frm.WriteBold(QStringLiteral("Bauphysik:\tGesamtgebäude\r"));
    line(mode == 3 ? "\tkonditioniertes Volumen V|De\t%.0n m³\r" : "\tthermisch konditioniertes Volumen V|De\t%.0n m³\r", double(e.Ve));
    line("\tNettogrundfläche A|DN|DG|DF\t%.0n m²\r", double(e.AN));
    line("\tVerhältnis A/V|De\t%.2n 1/m\r", ratio(e.A, e.Ve));
    line("\tFläche Gebäudehülle A\t%.1n m²\r", double(e.A));
    line("\tFläche Fenster A|DF\t%.1n m²\r", double(e.AF));

    // The order of the blocks is the order on the page. Final energy appears twice under the same
    // caption, first by service and then by generation.
    block("Primärenergie:", kPrimary);
    block("Endenergie:", kFinal);
    block("Endenergie:", kGeneration);
    frm.NewParagraph();
}

} // namespace

void RegisterShortResultsNWG()
{
    // Shares form number 26 with the residential short results; the driver tells them apart.
    RegisterFormHandler(TDriver::NWG, 26, &formShortResultsNWG);
}

} // namespace wb::report::drivers
