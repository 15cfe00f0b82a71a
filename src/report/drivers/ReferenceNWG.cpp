// The two sections that close form 41 of the non-residential driver: the reference building's
// plant, component by component over its eleven lists, and the summary of its results.
#include "report/drivers/ZoneReportNWG.h"

#include "report/drivers/FormSupport.h"
#include "report/drivers/KernelRead.h"

#include "kernel18599/model/KernelObject.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/PlantParagraphs.h"
#include "shell/base/Exceptions.h"

namespace wb::report::drivers {

using wb::kernel::KernelBuilding;
using wb::kernel::KernelObject;

namespace {

// Turns a braced list of literals into the QStringList that KernelItems takes. The names are
// decoded as Latin-1, so they should stay plain ASCII kind names; German text goes through
// fromUtf8 instead, as in title().
QStringList kinds(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << QString::fromLatin1(n);
    return out;
}

// Writes into frm while it walks the building. Nothing is collected first, so the order of the
// loops is the order of the printed form. It holds two references and owns neither object, so it
// must not outlive them. The kind names in the loops decide what appears: an item of a kind that
// no loop asks for is left out without a message.
struct TPlantWalk {
    TfrmAusgabe& frm;
    const KernelBuilding& ref;

    // Falls back to the kernel name only if the description is empty; a description made of blanks
    // counts as present. The text brings its own \r, so the caller can go straight on with the
    // body.
    void heading(const KernelObject& o)
    {
        frm.WriteMarkedText(QStringLiteral("#F") + (o.description().isEmpty() ? o.name() : o.description()) + QStringLiteral("\r"));
    }
    // The related object an item names by its key: its type record.
    const KernelObject& related(const KernelObject& o)
    {
        // A directly linked type record wins; the search by typeName() through the building runs
        // only when type() is null. The result refers to the kernel's object, not to a copy made
        // here, so callers can pass its address on as a context.
        if (const KernelObject* t = o.type())
            return *t;
        return KernelLookup(ref, o.typeName());
    }
    // Writes a body without its heading, for callers that must print the heading themselves, such
    // as the generators whose body depends on their kind. The member name is a plain string that
    // selects the paragraph, so a misspelling is not caught at compile time. The closing
    // NewParagraph belongs to the body: a heading with no write() after it gets none.
    void write(const char* member, const KernelObject& component, const KernelObject* context = nullptr)
    {
        // The call record lives on the stack and only points to building, component and context,
        // so all of these must stay alive until WritePlantParagraph returns.
        wb::report::TPlantCall c;
        c.building = &ref;
        c.component = &component;
        c.context = context;
        c.officeMode = frm.FBackend;
        c.tabFarbe = frm.Env().TabFarbe;
        c.reference = true;
        WritePlantParagraph(QString::fromLatin1(member), frm, c);
        frm.NewParagraph();
    }
    void paragraph(const char* member, const KernelObject& component, const KernelObject* context = nullptr)
    {
        heading(component);
        write(member, component, context);
    }
    // The text is decoded as UTF-8 because titles such as "Lüftung" contain umlauts, and it has to
    // bring its own \r.
    void title(const char* text)
    {
        frm.WriteFmtStyled(11, 1, QString::fromUtf8(text));
        frm.NewParagraph();
    }
    // Each EtaCe and FanFactor in this walk is read through here, so the object passed in decides
    // the source: the emission itself or its type record.
    double value(const KernelObject& o, const char* key)
    {
        return KernelSingle(o, QStringLiteral("Value"), QString::fromLatin1(key));
    }
    // Reads the factor from the emission itself, even where the efficiency printed just before
    // came from the type record. It does not close the paragraph; the callers do so afterwards,
    // which keeps efficiency and fan factor together.
    void fanFactor(const KernelObject& emission)
    {
        WriteValues(frm, QStringLiteral("Faktor für spez. Energiebedarf der Übergabe (Ventilatoren) f|Dc|D,|Dc|De|D,|Da|Du|Dx:\t%.3f kWh/kWh\r"),
                    {value(emission, "FanFactor")});
    }

    // The circuit body needs a distribution as context, so it is written once per distribution
    // rather than once per circuit. A circuit with two distributions appears twice, each time
    // followed by that distribution's pipes and pumps. One without a distribution gets no circuit
    // paragraph, but its emissions still follow.
    void hotWater()
    {
        title("Trinkwasser-Bereitung\r");
        for (const KernelObject* k : KernelItems(ref, kinds({"DHWCircuit"}))) {
            for (const KernelObject* d : KernelItems(*k, kinds({"DHWDistribution"}))) {
                heading(*k);
                write("WriteDHWCircuit", *k, d);
                for (const KernelObject* p : KernelItems(*d, kinds({"DHWPipeV", "DHWPipeS", "DHWPipeA"})))
                    paragraph("WriteDHWPipes", *p, d);
                for (const KernelObject* u : KernelItems(*d, kinds({"DHWPump"})))
                    paragraph("WriteDHWCirculationPump", *u);
            }
            for (const KernelObject* e : KernelItems(*k, kinds({"DHWEmission"})))
                paragraph("WriteDHWEmission", *e);
        }
        for (const KernelObject* g : KernelItems(ref, kinds({"DHWUnit"}))) {
            paragraph("WriteDHWUnit", *g);
            // The kinds are spelled out because the numbers have a gap at 7. A further kind has to
            // be added here and, if it has a body of its own, to the chain below as well.
            for (const KernelObject* r : KernelItems(*g, kinds({"DHWGenerator1", "DHWGenerator2", "DHWGenerator3", "DHWGenerator4",
                                                                 "DHWGenerator5", "DHWGenerator6", "DHWGenerator8", "DHWGenerator9"}))) {
                heading(*r);
                // The heading is already written when the kind is tested, so kinds 5, 6, 8 and 9,
                // which match no branch, still appear by name but without values.
                const QString kind = r->kind().kind;
                if (kind == QLatin1String("DHWGenerator4"))
                    write("WriteDHWSolar", *r);
                else if (kind == QLatin1String("DHWGenerator1"))
                    write("WriteDHWFromHeatingGenerator", *r);
                else if (kind == QLatin1String("DHWGenerator2") || kind == QLatin1String("DHWGenerator3"))
                    write("WriteDHWElectric", *r);
            }
            for (const KernelObject* s : KernelItems(*g, kinds({"DHWStorage"}))) {
                // The store is the component and its type record the context; the heading still
                // names the store.
                const KernelObject& t = related(*s);
                paragraph("WriteDHWStorage", *s, &t);
            }
        }
    }

    // Serves the plain heating circuits and those of the air handling units, which differ in list,
    // body, distribution kinds and pump context. Pipes get their distribution as context. Pumps
    // get their type record only if pumpContext is set; otherwise the context stays null and
    // related() is not called, so no type is looked up.
    void heatingCircuits(const char* list, const char* member, const QStringList& distributions, bool pumpContext)
    {
        for (const KernelObject* k : KernelItems(ref, kinds({list}))) {
            paragraph(member, *k);
            for (const KernelObject* d : KernelItems(*k, distributions)) {
                for (const KernelObject* p : KernelItems(*d, kinds({"HeatingPipeV", "HeatingPipeS", "HeatingPipeA"})))
                    paragraph("WriteHeatingPipes", *p, d);
                for (const KernelObject* u : KernelItems(*d, kinds({"HeatingPump"}))) {
                    const KernelObject* t = pumpContext ? &related(*u) : nullptr;
                    paragraph("WriteHeatingPump", *u, t);
                }
            }
            QStringList emissions;
            // Gives HeatEmission1 to HeatEmission14 without a gap; a higher number is printed only
            // if the bound is raised.
            for (int i = 1; i <= 14; ++i)
                emissions << QStringLiteral("HeatEmission%1").arg(i);
            for (const KernelObject* e : KernelItems(*k, emissions))
                paragraph("WriteHeatingEmission", *e);
        }
    }

    void heating()
    {
        title("Heizung\r");
        heatingCircuits("HeatingCircuit", "WriteHeatingCircuit", kinds({"HeatingDistribution"}), false);
        // A circuit here may hold either of two distribution kinds. Both go in as one list, so
        // they share the same pipe and pump loops.
        heatingCircuits("HeatingCircuitAirNonRes", "WriteHeatingCircuitAHU", kinds({"HeatingDistribution", "HeatingDistributionAir"}), true);
        QStringList generators;
        // The numbers leave out 9, 10, 16 and 19 to 22, hence the explicit list in place of a
        // counting loop like the one for the emissions.
        for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 17, 18, 23})
            generators << QStringLiteral("HeatGenerator%1").arg(i);
        // All six also occur in generators, and they must, because the boiler test only sees items
        // found through that list. HeatGenerator17 gets a heading and the boiler body,
        // HeatGenerator5 the heading alone.
        static const QStringList boilers = kinds({"HeatGenerator1", "HeatGenerator2", "HeatGenerator3", "HeatGenerator4", "HeatGenerator17",
                                                  "HeatGenerator18"});
        for (const KernelObject* g : KernelItems(ref, kinds({"HeatingUnit"}))) {
            paragraph("WriteHeatingUnit", *g);
            for (const KernelObject* r : KernelItems(*g, generators)) {
                heading(*r);
                if (boilers.contains(r->kind().kind))
                    write("WriteBoiler", *r);
            }
            for (const KernelObject* s : KernelItems(*g, kinds({"HeatingStorage"})))
                paragraph("WriteHeatingBufferStorage", *s);
        }
    }

    // The warm air and cold air loops look alike but differ in their heading: warm air names the
    // type record, cold air the emission. In both, EtaCe comes from the type record and the fan
    // factor from the emission, so the two objects must not be swapped.
    void ventilation()
    {
        title("Lüftung\r");
        for (const KernelObject* k : KernelItems(ref, kinds({"AirHeatingCircuitNonRes"}))) {
            paragraph("WriteWarmAirCircuit", *k);
            for (const KernelObject* e : KernelItems(*k, kinds({"AirHeatingEmission"}))) {
                const KernelObject& t = related(*e);
                heading(t);
                WriteValues(frm, QStringLiteral("Nutzungsgrad Übergabe Wärme an den Raum - Luftführung Heizen |Sh|Dv|Dh|D,|Dc|De:\t%.2f\r"),
                            {value(t, "EtaCe")});
                fanFactor(*e);
                frm.NewParagraph();
            }
        }
        for (const KernelObject* k : KernelItems(ref, kinds({"AirCoolingCircuit"}))) {
            paragraph("WriteColdAirCircuit", *k);
            for (const KernelObject* e : KernelItems(*k, kinds({"AirCoolingEmission"}))) {
                const KernelObject& t = related(*e);
                heading(*e);
                WriteValues(frm, QStringLiteral("Nutzungsgrad Übergabe Kälte an den Raum - Luftführung Kühlen |Sh|Dv|Dh|D,|Dc|De:\t%.2f\r"),
                            {value(t, "EtaCe")});
                fanFactor(*e);
                frm.NewParagraph();
            }
        }
        for (const KernelObject* a : KernelItems(ref, kinds({"AirHandlingUnitNonRes"}))) {
            heading(*a);
            // A fixed note stands in place of values, so apart from the heading nothing is read
            // from the unit.
            frm.WriteMarkedText(QStringLiteral("(keine weitere Berechnungen)\r"));
            frm.NewParagraph();
        }
    }

    // Pipes are not walked here, unlike in heatingCircuits, and each pump gets its type record as
    // context, so no switch is needed for that.
    void coolingCircuits(const char* list, const char* member, const QStringList& distributions, const QStringList& pumps)
    {
        for (const KernelObject* k : KernelItems(ref, kinds({list}))) {
            paragraph(member, *k);
            for (const KernelObject* d : KernelItems(*k, distributions))
                for (const KernelObject* u : KernelItems(*d, pumps)) {
                    const KernelObject& t = related(*u);
                    paragraph("WriteCoolingPump", *u, &t);
                }
            for (const KernelObject* e : KernelItems(*k, kinds({"CoolingEmission"}))) {
                heading(*e);
                // EtaCe is taken from the emission itself here, not through related() as for the
                // air emissions in ventilation().
                WriteValues(frm, QStringLiteral("Nutzungsgrad Übergabe Kälte an den Raum |Sh|Dz|D,|Dc|De:\t%.2f\r"), {value(*e, "EtaCe")});
                fanFactor(*e);
                frm.NewParagraph();
            }
        }
    }

    void cooling()
    {
        title("Kühlung\r");
        coolingCircuits("CoolingCircuit", "WriteCoolingCircuit", kinds({"CoolingDistribution"}), kinds({"CoolingPump"}));
        // Air circuits have their own distribution and pump kinds, so the two lists have to change
        // together with the circuit list.
        coolingCircuits("CoolingCircuitAir", "WriteCoolingCircuitAHU", kinds({"CoolingDistributionAir"}), kinds({"CoolingPumpAir"}));
        QStringList chillers;
        for (int i = 1; i <= 7; ++i)
            chillers << QStringLiteral("Chiller%1").arg(i);
        for (const KernelObject* g : KernelItems(ref, kinds({"CoolingUnit"}))) {
            paragraph("WriteCoolingUnit", *g);
            for (const KernelObject* h : KernelItems(*g, chillers)) {
                // Each of the seven chiller kinds gets the same body with its type record as
                // context, so none is left with a heading alone as some heat generators are.
                const KernelObject& t = related(*h);
                paragraph("WriteChiller", *h, &t);
            }
        }
    }
};

// ---- results summary

// A term of a line: the service's total (part 0) or a part 1..4 of a result set of the building,
// or a further process part of the kernel by key.
enum class TSet { Primary, Final, Useful, FinalPart, UsefulPart };
// An aggregate, so the table can say {F, "Heating", 3}. Leaving out the number gives part 0, the
// whole service. A null key is meant for the first three sets only, where it asks for the total
// over the services; FinalPart and UsefulPart ignore part.
struct TTerm {
    TSet set;
    const char* key; // the service, or the process part's key
    int part = 0;
};
// All terms are added and printed as one number, so fmt holds one conversion however many terms
// there are. A text line must hold none, because it is written without formatting.
struct TLine {
    const char* fmt;
    std::vector<TTerm> terms; // none: a text line
};
struct TBlock {
    const char* caption; // nullptr: the closing lines
    std::vector<TLine> lines;
};

// Traced for the final energy set: {F, nullptr} reads the building's total, {F, "Heating"} the
// whole service, {F, "Heating", 3} part 3 of it. {FP, "Wm"} goes past the services and reads the
// single value "Wm" from the FinalEnergyPart group.
double termValue(const KernelBuilding& ref, const TTerm& t)
{
    const QString key = QString::fromLatin1(t.key);
    switch (t.set) {
    case TSet::Primary:
    case TSet::Final:
    case TSet::Useful: {
        const QString role = t.set == TSet::Primary ? QStringLiteral("PrimaryEnergy")
                             : t.set == TSet::Final ? QStringLiteral("FinalEnergy")
                                                    : QStringLiteral("UsefulEnergy");
        // Has to come before the service calls, which would otherwise be asked for a service with
        // an empty name.
        if (!t.key)
            return KernelSummaryTotal(ref, role);
        return t.part == 0 ? KernelSummaryService(ref, role, key) : KernelSummaryPart(ref, role, key, t.part);
    }
    case TSet::FinalPart: return KernelSingle(ref, QStringLiteral("FinalEnergyPart"), key);
    case TSet::UsefulPart: return KernelSingle(ref, QStringLiteral("UsefulEnergyPart"), key);
    }
    // None of the five sets gets here; the line gives the function a result on the path after the
    // switch. A new set needs its own case, or its lines would print 0.
    return 0;
}

const std::vector<TBlock>& summaryBlocks()
{
    constexpr TSet P = TSet::Primary, F = TSet::Final, U = TSet::Useful, FP = TSet::FinalPart, UP = TSet::UsefulPart;
    // Naming the terms lets a sum and its single lines share one source, so a change reaches both.
    // Part 3 of a service's final energy feeds the auxiliary block, while the generation lines use
    // parts 1 and 2. Ventilation goes in whole, as part 0. The lighting term wl enters the
    // auxiliary total without a line of its own.
    const TTerm wh{F, "Heating", 3}, whs{FP, "Wh*"}, wc{F, "Cooling", 3}, wcs{FP, "Wc*"}, wm{FP, "Wm"}, wakm{FP, "WAKM"},
        ww{F, "DHW", 3}, wl{F, "Lighting", 3}, wv{F, "Ventilation"};
    // With 100, 20, 30, 10, 5, 40 and 15 in this order, the sum line gives 220 and the four lines
    // after it 120, 45, 40 and 15, which add up to 220 again. The lines below them split the same
    // amounts further; the two coil values Qh*b and Qc*b are not in the sum.
    const TTerm qhb{U, "Heating", 1}, qvhb{U, "Heating", 2}, qcb{U, "Cooling", 1}, qvcb{U, "Cooling", 2}, qmb{UP, "Qm*b"},
        qwb{U, "DHW"}, qlb{U, "Lighting"};
    // Built at the first call and kept. It holds formats, keys and part numbers but no results, so
    // one table serves each building passed to the summary.
    static const std::vector<TBlock> blocks = {
        {"Primärenergie:",
         {{"\tPrimärenergiebedarf gesamt Q|Dp\t%.0n kWh/a\r", {{P, nullptr}}},
          {"(Referenzgebäude)\tPrimärenergiebedarf Heizung Q|Dh|D,|Dp\t%.0n kWh/a\r", {{P, "Heating"}}},
          {"\tPrimärenergiebedarf Kälte Q|Dc|D,|Dp\t%.0n kWh/a\r", {{P, "Cooling"}}},
          {"\tPrimärenergiebedarf Trinkwarmwasser Q|Dw|D,|Dp\t%.0n kWh/a\r", {{P, "DHW"}}},
          {"\tPrimärenergiebedarf Beleuchtung Q|Dl|D,|Dp\t%.0n kWh/a\r", {{P, "Lighting"}}},
          {"\tPrimärenergiebedarf Lüftung (Hilfsenergie) W|Dv|D,|Dp\t%.0n kWh/a\r", {{P, "Ventilation"}}}}},
        {"Endenergie:",
         {{"\tEndenergiebedarf gesamt Q|Df\t%.0n kWh/a\r", {{F, nullptr}}},
          {"(Referenzgebäude)\tEndenergiebedarf Heizung Q|Dh|D,|De\t%.0n kWh/a\r", {{F, "Heating"}}},
          {"(incl. Hilfsenergie)\tEndenergiebedarf Kälte Q|Dc|D,|De\t%.0n kWh/a\r", {{F, "Cooling"}}},
          {"\tEndenergiebedarf Trinkwarmwasser Q|Dw|D,|De\t%.0n kWh/a\r", {{F, "DHW"}}},
          {"\tEndenergiebedarf Beleuchtung Q|Dl|D,|De\t%.0n kWh/a\r", {{F, "Lighting"}}},
          {"\tEndenergiebedarf Lüftung (Hilfsenergie) W|Dv\t%.0n kWh/a\r", {wv}}}},
        {"Endenergie:",
         {{"\tWärmeerzeugung Raumwärme Q|Dh|D,|Df\t%.0n kWh/a\r", {{F, "Heating", 1}}},
          {"(Referenzgebäude)\tWärmeerzeugung RLT-Heizfunktion Q|Dh|U*|D,|Df\t%.0n kWh/a\r", {{F, "Heating", 2}}},
          {"(nach Bedarfsdeckung)\tWärmeerzeugung Absorptionskältemaschine Q|Dh|D,|DA|DK|DM|D,|Df\t%.0n kWh/a\r", {{FP, "QhAKM"}}},
          {"\tKälteerzeugung Raumkühlung Q|Dc|D,|Df\t%.0n kWh/a\r", {{F, "Cooling", 1}}},
          {"\tWärmeerzeugung RLT-Kühlfunktion Q|Dc|U*|D,|Df\t%.0n kWh/a\r", {{F, "Cooling", 2}}},
          {"\tDampferzeugung/Befeuchtung (nur Dampf) Q|Dm|U*|D,|Df\t%.0n kWh/a\r", {{FP, "Qm*f"}}},
          {"\tWarmwasserbereitung Q|Dw|D,|Df\t%.0n kWh/a\r", {{F, "DHW", 1}}},
          {"\tHilfsenergie Lufttransport Q|Dv|D,|Df\t%.0n kWh/a\r", {wv}},
          {"\tBeleuchtung Q|Dl|D,|Df\t%.0n kWh/a\r", {{F, "Lighting"}}}}},
        {"Hilfsenergie:",
         {{"\tHilfsenergiebedarf gesamt W|Df\t%.0n kWh/a\r", {wh, whs, wc, wcs, wm, wakm, ww, wl, wv}},
          {"(Referenzgebäude)\tHilfsenergiebedarf Heizung und Wärme RLT-Anlage\r", {}},
          {"\tW|Dh + W|Dh*\t%.0n kWh/a\r", {wh, whs}},
          {"\tHilfsenergiebedarf Kühlsystem W|Dc\t%.0n kWh/a\r", {wc}},
          {"\tHilfsenergiebedarf Kälte RLT-Anlage W|Dc*\t%.0n kWh/a\r", {wcs}},
          {"\tHilfsenergiebedarf Befeuchtung W|Dm\t%.0n kWh/a\r", {wm}},
          {"\tHilfsenergiebedarf Absorptionskältemaschine W|Dc|D,|Df|D,|Dt|Dh|De|Dr|Dm\t%.0n kWh/a\r", {wakm}},
          {"\tHilfsenergiebedarf Trinkwarmwasser W|Dw\t%.0n kWh/a\r", {ww}},
          {"\tHilfsenergiebedarf Lüftung W|Dv\t%.0n kWh/a\r", {wv}}}},
        {"Nutzenergie:",
         {{"\tNutzenergiebedarf Summe Bedarf Q|Db\t%.0n kWh/a\r", {qhb, qvhb, qcb, qvcb, qmb, qwb, qlb}},
          {"(Referenzgebäude)\tNutzenergiebedarf Heizung Q|Dh|D,|Db + Q|Dv|Dh|D,|Db\t%.0n kWh/a\r", {qhb, qvhb}},
          {"\tNutzenergiebedarf Kühlung Q|Dc|D,|Db + Q|Dv|Dc|D,|Db + Q|Dm|U*|D,|Db\t%.0n kWh/a\r", {qcb, qvcb, qmb}},
          {"\tNutzenergiebedarf Warmwasser Q|Dw|D,|Db\t%.0n kWh/a\r", {qwb}},
          {"\tNutzenergiebedarf Beleuchtung Q|Dl|D,|Db\t%.0n kWh/a\r\r", {qlb}},
          {"\tNutzenergiebedarf Heizung statisch Q|Dh|D,|Db\t%.0n kWh/a\r", {qhb}},
          {"\tNutzenergiebedarf Heizung Luftaufbereitung Q|Dv|Dh|D,|Db\t%.0n kWh/a\r", {qvhb}},
          {"\tNutzenergiebedarf Kühlung statisch Q|Dc|D,|Db\t%.0n kWh/a\r", {qcb}},
          {"\tNutzenergiebedarf Kühlung Luftaufbereitung Q|Dv|Dc|D,|Db\t%.0n kWh/a\r", {qvcb}},
          {"\tNutzenergiebedarf Befeuchtung Q|Dm|U*|D,|Db\t%.0n kWh/a\r\r", {qmb}},
          {"\tNutzenergiebedarf für RLT-Heizregister Q|Dh|U*|D,|Db\t%.0n kWh/a\r", {{UP, "Qh*b"}}},
          {"\tNutzenergiebedarf für RLT-Kühlregister Q|Dc|U*|D,|Db\t%.0n kWh/a\r", {{UP, "Qc*b"}}}}},
    };
    return blocks;
}

} // namespace

void WriteReferencePlantNWG(TfrmAusgabe& frm, const KernelBuilding& ref)
{
    frm.WriteFmtStyled(11, 1, QStringLiteral("Berechnungen Anlage Referenzgebäude:\r"));
    frm.NewParagraph();
    // The value lines written by this walk have one tab between label and number, so one stop is
    // enough. It is set before the walk starts.
    frm.SetTabStops({14.0}, 0);
    TPlantWalk w{frm, ref};
    w.hotWater();
    w.heating();
    w.ventilation();
    w.cooling();
}

void WriteReferenceSummaryNWG(TfrmAusgabe& frm, const KernelBuilding& ref, double envelopeArea, double htReference, double co2Reference)
{
    frm.WriteFmtStyled(11, 1, QStringLiteral("Zusammenfassung der Ergebnisse des Referenzgebäudes\r"));
    frm.NewParagraph();
    // Two stops make three columns: a side note such as "(Referenzgebäude)", the label and the
    // value. Lines without a note start with a tab, which keeps their label in the second column.
    frm.SetTabStops({4.0, 14.0}, 0);
    for (const TBlock& b : summaryBlocks()) {
        frm.NewParagraph();
        frm.WriteBold(QString::fromUtf8(b.caption));
        for (const TLine& l : b.lines) {
            if (l.terms.empty()) {
                // A text line has no value to format. The one in the table is a label whose number
                // follows on the next line.
                frm.WriteMarkedText(QString::fromUtf8(l.fmt));
                continue;
            }
            // the parts added in single precision before formatting
            float sum = 0;
            // Each term is narrowed before it is added, so the order of the terms can affect the
            // last digits. A float carries 24 significant bits: 16777216 + 1 stays 16777216.
            for (const TTerm& t : l.terms)
                sum += float(termValue(ref, t));
            WriteValues(frm, QString::fromUtf8(l.fmt), {double(sum)});
        }
    }
    // The figures from here on come from the caller, not from ref. Both operands are narrowed to
    // float before the division: 250 over 500 gives 0.500. The test for 0 comes first, so there is
    // no division by a zero area.
    frm.NewParagraph();
    // an envelope area of 0 prints "-"
    WriteValues(frm, QStringLiteral("\tspezifischer Transmissionswärmeverlust Ref. H|DT':\t%.3n W/(m²K)\r"),
                {envelopeArea == 0 ? QVariant() : QVariant(double(float(htReference) / float(envelopeArea)))});
    WriteValues(frm, QStringLiteral("\tCO|D2-Emission Referenzgebäude:\t%.0n kg/a\r"), {co2Reference});
}

} // namespace wb::report::drivers
