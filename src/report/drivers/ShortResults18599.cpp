// The short results of the residential DIN V 18599 driver (form 26): identity, building physics,
// primary, final, auxiliary and useful energy from the kernel's result sets, the heating balance,
// the reference building and the economy lines, as tab-aligned value lines.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/Forms18599.h"
#include "report/drivers/FormSupport.h"
#include "report/drivers/KernelRead.h"

#include "kernel18599/model/KernelObject.h"
#include "report/engine/TfrmAusgabe.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace wb::report::drivers {

using wb::kernel::KernelBuilding;
using wb::kernel::KernelEnergySummary;

namespace {

using Q = TResultQuantity;

// One kernel term: a service's total (part 0) or one of its parts 1..4.
struct TTerm {
    // Null stands for the total of the whole result set; part is then ignored.
    const char* service;
    int part;
    // 1 adds the term and -1 takes it away, so a quantity can be written as a sum or a difference
    // of services.
    double sign;
};

// The mapping of a quantity onto kernel terms, by result set (0 primary, 1 final, 2 useful). The
// useful energy holds no parts for hot water; its heating generation is the heating service with
// the warm-air circuits (Q_h,b + Q_rv,b).
std::vector<TTerm> termsOf(Q q, int set)
{
    // The terms are signed and summed by ResultSetValue, so a new quantity needs a case here and
    // no change to the summing loop.
    switch (q) {
    case Q::Total: return {{nullptr, 0, 1}};
    case Q::HeatingTotal: return {{"Heating", 0, 1}, {"Ventilation", 0, 1}};
    // The two ventilation terms cancel: with heating 9000 and ventilation 400 the sum is 9000 +
    // 400 - 400 = 9000, the heating service alone.
    case Q::HeatingWithoutVent: return {{"Heating", 0, 1}, {"Ventilation", 0, 1}, {"Ventilation", 0, -1}};
    // Part 1 is the generation share in the primary and final sets. Set 2 takes part 0, the whole
    // service, and the hot water and cooling generation cases switch in the same way.
    case Q::HeatingGeneration: return {{"Heating", set == 2 ? 0 : 1, 1}};
    case Q::WarmAir: return {{"Heating", 2, 1}};
    case Q::HeatingAux: return {{"Heating", 3, 1}};
    // Ventilation is read as a whole service, not as its part 3 like the other auxiliary
    // quantities.
    case Q::VentilationAux: return {{"Ventilation", 0, 1}};
    case Q::DHWTotal: return {{"DHW", 0, 1}};
    case Q::DHWGeneration: return {{"DHW", set == 2 ? 0 : 1, 1}};
    case Q::DHWAux: return {{"DHW", 3, 1}};
    case Q::CoolingTotal: return {{"Cooling", 0, 1}};
    case Q::CoolingGeneration: return {{"Cooling", set == 2 ? 0 : 1, 1}};
    case Q::CoolingAux: return {{"Cooling", 3, 1}};
    }
    // A quantity without a case has no terms, so it sums to 0 in a computed set.
    return {};
}

// Indexed by the set number, so the order has to match the 0, 1, 2 used in termsOf and the P, F, U
// constants of the form.
constexpr const char* kSetRoles[3] = {"PrimaryEnergy", "FinalEnergy", "UsefulEnergy"};

} // namespace

// Sums the signed terms of a quantity over one result set's annual values. The set has to be 0, 1
// or 2, because it indexes kSetRoles without a check. NaN means that the set was not computed,
// while 0 can also mean that the building has no such service, so callers must not treat the two
// alike.
double ResultSetValue(const KernelBuilding& b, int set, TResultQuantity q)
{
    const KernelEnergySummary& s = b.summary(QString::fromLatin1(kSetRoles[set]));
    // a set not computed is NaN (written "--"); a computed set holds nothing of a service or part
    // it lacks (a house without cooling or ventilation)
    if (!s.Total().isComputed())
        return std::numeric_limits<double>::quiet_NaN();
    // Read after the check above, so the annual total exists from here on.
    const double total = s.Total().Annual();
    double v = 0;
    for (const TTerm& t : termsOf(q, set)) {
        const wb::kernel::KernelSeries& series = !t.service ? s.Total()
                                                 : t.part == 0 ? s.Service(QString::fromLatin1(t.service))
                                                               : s.Part(QString::fromLatin1(t.service), t.part);
        // A series that was not computed adds 0 instead of spoiling the sum. With heating 9000 and
        // no ventilation, HeatingTotal gives 9000 + 0 = 9000.
        v += t.sign * (!t.service ? total : series.isComputed() ? double(series.Annual()) : 0.0);
    }
    return v;
}

namespace {

double quantity(const KernelBuilding& b, int set, Q q)
{
    return ResultSetValue(b, set, q);
}

// a ÷ b, or a missing value ("-") for a zero divisor.
QVariant ratio(double a, double b)
{
    // The zero test keeps an empty result record from printing infinity: an area of 400 over a
    // volume of 800 gives 0.5, while any area over a volume of 0 gives the missing value. A NaN
    // operand passes through as NaN.
    return b == 0 ? QVariant() : QVariant(a / b);
}

// One printed row whose value comes from the kernel: the label with its number format, the result
// set and the quantity. The non-residential form has a different TLine; both sit in unnamed
// namespaces, so they do not clash.
struct TLine {
    const char* fmt;
    int set;
    Q q;
};

// Writes the form from top to bottom in print order. Values come from two sources: the common
// results record e of the variant, and the kernel building through quantity(). Which source feeds
// a row is decided row by row, so moving a row to the other source can change its number as well
// as how a missing value looks.
void formShortResults18599(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const int mode = CalcMode(frm);
    const wb::project::TReportFlags flags = frm.FProjekt->ReportFlags();
    // Leaves before the heading is written, so a consumption-based certificate gets a log entry
    // and no part of the form.
    if (mode == 4 && !flags.DemandCertificate) {
        c.log(1, QStringLiteral("Kurzergebnisse können bei Berechnungsmodus \"Energieausweis verbrauchsorientiert\" nicht verwendet werden."));
        return;
    }
    // These defaults stand in when the project holds no record for the variant. Being static they
    // outlive the call, and the references e and o below can bind to them without a copy.
    static const wb::project::TVarErgebnis noResults;
    static const wb::project::TVarOeko noEconomy;
    const wb::project::TVarErgebnis& e = frm.FProjekt->CommonResults(c.variant) ? *frm.FProjekt->CommonResults(c.variant) : noResults;
    const wb::project::TVarOeko& o = frm.FProjekt->Economics(c.variant) ? *frm.FProjekt->Economics(c.variant) : noEconomy;
    const KernelBuilding& b = KernelBuildingOf(frm, c.variant);
    // The labels are narrow literals with umlauts and superscripts, hence the UTF-8 conversion
    // before formatting.
    const auto line = [&](const char* fmt, const QVariant& v) { WriteValues(frm, QString::fromUtf8(fmt), {v}); };
    // Prints a run of kernel rows in list order. The building is a parameter so that the same
    // helper serves the variant and, further down, the reference building.
    const auto lines = [&](const KernelBuilding& building, std::initializer_list<TLine> list) {
        for (const TLine& l : list)
            line(l.fmt, quantity(building, l.set, l.q));
    };
    constexpr int P = 0, F = 1, U = 2;

    c.writeHeading();
    // Text before the first tab falls in the left margin column, the label follows at the first
    // stop and the value at the second. A row that starts with a tab leaves the margin empty;
    // others put a remark such as "(incl. Hilfsenergie)" there.
    frm.SetTabStops({4.0, 14.0}, 0);
    frm.WriteMarkedText(QStringLiteral("Berechnung vom ") + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                        + QStringLiteral("\r"));
    const auto& ver = frm.Env().ProgramFileVersion;
    WriteValues(frm, QStringLiteral("ZAM Warmbau Version %d.%d.%d\r"), {int(ver[0]), int(ver[1]), int(ver[2])});
    // Modes without a case print no mode line, and the form carries on.
    switch (mode) {
    case 1: frm.WriteMarkedText(QStringLiteral("Berechnungsmodus: Energieausweis und EnEV-Nachweis nach EnEV §16 Abs. 1 (Neubau, Umbau)\r")); break;
    case 3: frm.WriteMarkedText(QStringLiteral("Berechnungsmodus: freie Berechnung DIN V 18599\r")); break;
    case 4: frm.WriteMarkedText(QStringLiteral("Berechnungsmodus: Energieausweis nach EnEV §16 Abs. 2 (Bestandsgebäude)\r")); break;
    case 6: frm.WriteMarkedText(QStringLiteral("Berechnungsmodus: Referenzgebäude mit Randbedingungen des KfW-Effizienzhaus\r")); break;
    default: break;
    }
    WriteClimateAndRegulation(frm);

    frm.WriteBold(QStringLiteral("Bauphysik:\tGesamtgebäude\r"));
    // Free calculation changes the wording of this label; the value is the same in each mode.
    line(mode == 3 ? "\tkonditioniertes Volumen V|De\t%.0n m³\r" : "\tthermisch konditioniertes Volumen V|De\t%.0n m³\r", double(e.Ve));
    line("\tNettogrundfläche A|DN\t%.0n m²\r", double(e.AN));
    line("\tVerhältnis A/V|De\t%.2n 1/m\r", ratio(e.A, e.Ve));
    line("\tLuftvolumen V\t%.0n m³\r", double(e.V));
    line("\tFläche Gebäudehülle A\t%.1n m²\r", double(e.A));
    line("\tFläche Außenwände A|DA|DW\t%.1n m²\r", double(e.AAW));
    line("\tFläche Außentüren A|DT|Dü|Dr\t%.1n m²\r", double(e.ATuer));
    line("\tFläche Fenster A|DF\t%.1n m²\r", double(e.AF));
    // Doors count in the divisor as well. Windows of 30, walls of 115 and doors of 5 give 30 / 150
    // * 100 = 20 percent. The tiny addend keeps the divisor above zero, so a building with no
    // areas prints 0 instead of dividing by zero.
    line("\tFensteranteil A|DW/(A|DA|DW + A|DW)\t%.2f %%\r", double(e.AF) / (double(e.AAW) + e.AF + e.ATuer + 0.000001) * 100);

    // The yearly photovoltaic yield, summed from the months in double. It is printed as it stands
    // under final energy and weighted under primary energy.
    double ren = 0;
    for (float m : e.PVErtragMonat)
        ren += double(m);
    // Element 10 of the project's factors is used as the electricity factor. A yield of 3000 with
    // a factor of 1.8 would print 5400 in the primary energy block.
    const double fpElectricity = double(frm.FProjekt->PrimaryEnergyFactors()[10]);

    frm.NewParagraph();
    // The caption carries no line end, so the first row, which starts with a tab, continues on the
    // caption's line.
    frm.WriteBold(QStringLiteral("Primärenergie:"));
    // Free calculation takes the total from the kernel, the other modes from the common results.
    // The cooling row below reads the common results in each mode, while heating, hot water and
    // ventilation come from the kernel.
    line("\tPrimärenergiebedarf gesamt Q|Dp\t%.0n kWh/a\r", mode == 3 ? quantity(b, P, Q::Total) : double(e.Qp));
    line("\tPrimärenergiebedarf Heizung Q|Dh|D,|Dp\t%.0n kWh/a\r", quantity(b, P, Q::HeatingWithoutVent));
    line("\tPrimärenergiebedarf Kälte Q|Dc|D,|Dp\t%.0n kWh/a\r", double(e.Qcp));
    lines(b, {{"\tPrimärenergiebedarf Trinkwarmwasser Q|Dw|D,|Dp\t%.0n kWh/a\r", P, Q::DHWTotal},
              {"\tPrimärenergiebedarf Lüftung (Hilfsenergie) W|Dr|Dv|D,|Dp\t%.0n kWh/a\r", P, Q::VentilationAux}});
    line("\tPrimärenergieanteil regenerativer Strom EnEV §5\t%.0n kWh/a\r", ren * fpElectricity);

    frm.NewParagraph();
    frm.WriteBold(QStringLiteral("Endenergie:"));
    line("\tEndenergiebedarf gesamt Q|Df\t%.0n kWh/a\r", double(e.Qe));
    line("(incl. Hilfsenergie)\tEndenergiebedarf Heizung Q|Dh|D,|De\t%.0n kWh/a\r", quantity(b, F, Q::HeatingWithoutVent));
    line("\tEndenergiebedarf Kälte Q|Dc|D,|De\t%.0n kWh/a\r", double(e.Qce));
    lines(b, {{"\tEndenergiebedarf Trinkwarmwasser Q|Dw|D,|De\t%.0n kWh/a\r", F, Q::DHWTotal},
              {"\tEndenergiebedarf Lüftung (Hilfsenergie) W|Dr|Dv\t%.0n kWh/a\r", F, Q::VentilationAux}});

    frm.NewParagraph();
    frm.WriteBold(QStringLiteral("Endenergie:"));
    // Heating, cooling and hot water show their generation part here, not the whole service as in
    // the block above, so auxiliary energy does not appear in those rows.
    lines(b, {{"\tWärmeerzeugung Raumwärme Q|Dh|D,|Df\t%.0n kWh/a\r", F, Q::HeatingGeneration},
              {"(nach Bedarfsdeckung)\tWärmeerzeugung WLA-Heizfunktion Q|Dh|U*|D,|Df\t%.0n kWh/a\r", F, Q::WarmAir},
              {"\tKälteerzeugung Raumkühlung Q|Dc|D,|Df\t%.0n kWh/a\r", F, Q::CoolingGeneration},
              {"\tWarmwasserbereitung Q|Dw|D,|Df\t%.0n kWh/a\r", F, Q::DHWGeneration},
              {"\tHilfsenergie Lufttransport Q|Dv|D,|Df\t%.0n kWh/a\r", F, Q::VentilationAux}});
    line("\tEndenergieanteil regenerativer Strom EnEV §5\t%.0n kWh/a\r", ren);

    // the total leaves the cooling auxiliary energy out, though it is printed beneath
    frm.NewParagraph();
    frm.WriteBold(QStringLiteral("Hilfsenergie:"));
    // With heating 300, hot water 100 and ventilation 250 this prints 650, whatever the cooling
    // row shows. The three terms read the same result set, so they are NaN together or numbers
    // together.
    line("\tHilfsenergiebedarf gesamt W|Df\t%.0n kWh/a\r",
         quantity(b, F, Q::HeatingAux) + quantity(b, F, Q::DHWAux) + quantity(b, F, Q::VentilationAux));
    lines(b, {{"\tHilfsenergiebedarf Heizung W|Dh\t%.0n kWh/a\r", F, Q::HeatingAux},
              {"\tHilfsenergiebedarf Kühlsystem W|Dc\t%.0n kWh/a\r", F, Q::CoolingAux},
              {"\tHilfsenergiebedarf Trinkwarmwasser W|Dw\t%.0n kWh/a\r", F, Q::DHWAux},
              {"\tHilfsenergiebedarf Lüftung W|Dr|Dv\t%.0n kWh/a\r", F, Q::VentilationAux}});

    frm.NewParagraph();
    frm.WriteBold(QStringLiteral("Nutzenergie:"));
    // Mixes both sources: heating and hot water come from the kernel, cooling from the common
    // results. If the useful energy set is not computed the sum is NaN, even when the cooling
    // value exists.
    line("\tNutzenergiebedarf Summe Bedarf Q|Db\t%.0n kWh/a\r",
         quantity(b, U, Q::HeatingGeneration) + double(e.Qc) + quantity(b, U, Q::DHWGeneration));
    line("\tNutzenergiebedarf Heizung Q|Dh|D,|Db + Q|Dr|Dv|D,|Db\t%.0n kWh/a\r", quantity(b, U, Q::HeatingGeneration));
    line("\tNutzenergiebedarf Kälte Q|Dc|D,|Db\t%.0n kWh/a\r", double(e.Qc));
    line("\tNutzenergiebedarf Trinkwarmwasser Q|Dw|D,|Db\t%.0n kWh/a\r", quantity(b, U, Q::DHWGeneration));

    frm.NewParagraph();
    frm.WriteBold(QStringLiteral("Wärmebilanz Heizung:"));
    // Losses are related to the envelope area and the heat demand below to the floor area. A loss
    // of 200 W/K over 400 m² gives 0.500.
    line("\tspezifischer Transmissionswärmeverlust H|DT':\t%.3n W/(m²K)\r", ratio(e.Ht, e.A));
    line("\tspezifischer Wärmebrückenverlust H|DT|D,|DW|DB':\t%.3n W/(m²K)\r", ratio(e.HTWB, e.A));
    line("\tspezifischer Heizwärmebedarf q|Dh\t%.0n kWh/(m²a)\r", ratio(e.Qh, e.AN));
    line("\tTransmissionswärmeverluste Q|Dt\t%.0n kWh/a\r", double(e.Qt));
    line("\tLüftungswärmeverluste Q|Dv\t%.0n kWh/a\r", double(e.Qv));
    line("\tsolare Wärmegewinne Q|Ds\t%.0n kWh/a\r", double(e.Qs));
    line("\tinterne Wärmegewinne Q|Di\t%.0n kWh/a\r", double(e.Qi));

    // Free calculation has no reference section. Mode 4 reaches this point just with a demand
    // certificate, since the check at the top has already turned the other case away.
    if (mode == 1 || mode == 6 || (mode == 4 && flags.DemandCertificate)) {
        const KernelBuilding& r = KernelBuildingOf(frm, c.variant, true);
        frm.NewParagraph();
        frm.WriteBold(QStringLiteral("Ergebnisse für das Referenzgebäude:\r"));
        if (mode == 6)
            frm.WriteMarkedText(QStringLiteral("(Randbedingungen für das KfW-Effizienzhaus)"));
        frm.NewParagraph();
        frm.NewParagraph();
        frm.WriteBold(QStringLiteral("Primärenergie:"));
        lines(r, {{"\tPrimärenergiebedarf gesamt Q|Dp\t%.0n kWh/a\r", P, Q::Total},
                  {"(Referenzgebäude)\tPrimärenergiebedarf Heizung Q|Dh|D,|Dp\t%.0n kWh/a\r", P, Q::HeatingWithoutVent},
                  {"\tPrimärenergiebedarf Kälte Q|Dc|D,|Dp\t%.0n kWh/a\r", P, Q::CoolingTotal},
                  {"\tPrimärenergiebedarf Trinkwarmwasser Q|Dw|D,|Dp\t%.0n kWh/a\r", P, Q::DHWTotal},
                  {"\tPrimärenergiebedarf Lüftung (Hilfsenergie) W|Dr|Dv|D,|Dp\t%.0n kWh/a\r", P, Q::VentilationAux}});
        // the proof's primary energy of the reference, held by the variant's building
        if (b.result(QStringLiteral("QpReference")).computed) {
            // Read inside the computed check, so a building without this result skips the row.
            const double proof = double(b.single(QStringLiteral("QpReference")));
            // The row appears when the proof value differs from the reference total printed above:
            // 12000.0005 against 12000 stays hidden, 12050 is shown. If the reference total is NaN
            // the comparison is false and the row is left out.
            if (std::abs(proof - quantity(r, P, Q::Total)) > 0.001)
                line("\tPrimärenergiebedarf für EnEV-Nachweis Q|Dp\t%.0n kWh/a\r", proof);
        }
        frm.NewParagraph();
        frm.WriteBold(QStringLiteral("Endenergie:"));
        // For the reference building the total and the cooling row come from the kernel too,
        // unlike the variant's rows, which read them from the common results.
        lines(r, {{"\tEndenergiebedarf gesamt Q|Df\t%.0n kWh/a\r", F, Q::Total},
                  {"(Referenzgebäude)\tEndenergiebedarf Heizung Q|Dh|D,|De\t%.0n kWh/a\r", F, Q::HeatingWithoutVent},
                  {"(incl. Hilfsenergie)\tEndenergiebedarf Kälte Q|Dc|D,|De\t%.0n kWh/a\r", F, Q::CoolingTotal},
                  {"\tEndenergiebedarf Trinkwarmwasser Q|Dw|D,|De\t%.0n kWh/a\r", F, Q::DHWTotal},
                  {"\tEndenergiebedarf Lüftung (Hilfsenergie) W|Dr|Dv\t%.0n kWh/a\r", F, Q::VentilationAux}});
        frm.NewParagraph();
        frm.WriteBold(QStringLiteral("Endenergie:"));
        lines(r, {{"\tWärmeerzeugung Raumwärme Q|Dh|D,|Df\t%.0n kWh/a\r", F, Q::HeatingGeneration},
                  {"(Referenzgebäude)\tWärmeerzeugung RLT-Heizfunktion Q|Dh|U*|D,|Df\t%.0n kWh/a\r", F, Q::WarmAir},
                  {"(nach Bedarfsdeckung)\tWarmwasserbereitung Q|Dw|D,|Df\t%.0n kWh/a\r", F, Q::DHWGeneration},
                  {"\tHilfsenergie Lufttransport Q|Dv|D,|Df\t%.0n kWh/a\r", F, Q::VentilationAux}});
        frm.NewParagraph();
        frm.WriteBold(QStringLiteral("Hilfsenergie:"));
        line("\tHilfsenergiebedarf gesamt W|Df\t%.0n kWh/a\r",
             quantity(r, F, Q::HeatingAux) + quantity(r, F, Q::VentilationAux) + quantity(r, F, Q::DHWAux));
        lines(r, {{"(Referenzgebäude)\tHilfsenergiebedarf Heizung W|Dh\t%.0n kWh/a\r", F, Q::HeatingAux},
                  {"\tHilfsenergiebedarf Trinkwarmwasser W|Dw\t%.0n kWh/a\r", F, Q::DHWAux},
                  {"\tHilfsenergiebedarf Lüftung W|Dr|Dv\t%.0n kWh/a\r", F, Q::VentilationAux}});
        frm.NewParagraph();
        frm.WriteBold(QStringLiteral("Nutzenergie:"));
        // Heating and hot water make up this sum; cooling is neither added nor listed for the
        // reference building.
        line("\tNutzenergiebedarf Summe Bedarf Q|Db\t%.0n kWh/a\r", quantity(r, U, Q::HeatingGeneration) + quantity(r, U, Q::DHWGeneration));
        lines(r, {{"(Referenzgebäude)\tNutzenergiebedarf Heizung Q|Dh|D,|Db\t%.0n kWh/a\r", U, Q::HeatingGeneration},
                  {"\tNutzenergiebedarf Warmwasser Q|Dw|D,|Db\t%.0n kWh/a\r", U, Q::DHWGeneration}});
        frm.NewParagraph();
        // The reference loss is divided by the variant's own envelope area, and both values come
        // from the common results record instead of the reference kernel building.
        line("\tspezifischer Transmissionswärmeverlust Ref. H|DT':\t%.3n W/(m²K)\r", ratio(e.HtRef, e.A));
    }
    WriteEconomyLines(frm, o);
    frm.NewParagraph();
}

} // namespace

void RegisterShortResults18599()
{
    // The handler is found by driver and form number together; the non-residential form registers
    // the same number 26 under its own driver.
    RegisterFormHandler(TDriver::WG, 26, &formShortResults18599);
}

} // namespace wb::report::drivers
