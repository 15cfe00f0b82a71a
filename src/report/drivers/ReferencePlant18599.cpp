// The two building-level sections of the residential reference-building form: the walk over the
// reference building's plant lists (hot water, heating, ventilation) with one paragraph per
// component, and the summary of its result sets with the reference H_T'.
#include "report/drivers/Forms18599.h"
#include "report/drivers/FormSupport.h"
#include "report/drivers/KernelRead.h"

#include "kernel18599/model/KernelObject.h"
#include "project/economy/TProjectEconomy.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/PlantParagraphs.h"

namespace wb::report::drivers {

using wb::kernel::KernelBuilding;
using wb::kernel::KernelObject;
using Q = TResultQuantity;

namespace {

// The pipes are named in full rather than found by their stem, so exactly these three kinds are
// asked for.
const QStringList kDHWPipes{QStringLiteral("DHWPipeV"), QStringLiteral("DHWPipeS"), QStringLiteral("DHWPipeA")};
const QStringList kHeatingPipes{QStringLiteral("HeatingPipeV"), QStringLiteral("HeatingPipeS"), QStringLiteral("HeatingPipeA")};
// the boilers of a heating unit (the kinds the plant calculation writes as boilers)
const QStringList kBoilers{QStringLiteral("HeatGenerator1"), QStringLiteral("HeatGenerator2"), QStringLiteral("HeatGenerator3"),
                           QStringLiteral("HeatGenerator4"), QStringLiteral("HeatGenerator17"), QStringLiteral("HeatGenerator18")};

// Asks the owner which kinds it has, so a new number needs no change here. Kinds with "Type" in
// their name are dropped because they share the stem: "DHWGenerator2" passes, while a name like
// "DHWGeneratorType2" does not. The result is empty if nothing matches.
QStringList kindsStartingWith(const KernelObject& owner, const QString& stem)
{
    QStringList out;
    for (const QString& k : owner.listKinds())
        if (k.startsWith(stem) && !k.contains(QLatin1String("Type")))
            out << k;
    return out;
}

// The heading of an object without a display name (or with its kernel id as one), by the stem of
// its kind: never its kernel id.
const std::pair<const char*, const char*> kKindTitles[] = {
    {"DHWCircuit", "Trinkwasserkreis"},       {"DHWDistribution", "Verteilung Trinkwarmwasser"},
    {"DHWPipe", "Leitungen Trinkwarmwasser"}, {"DHWPump", "Zirkulationspumpe"},
    {"DHWEmission", "Übergabe Trinkwarmwasser"}, {"DHWUnit", "Erzeugung Trinkwarmwasser"},
    {"DHWGenerator", "Trinkwassererzeuger"},  {"DHWStorage", "Trinkwasserspeicher"},
    {"HeatingCircuit", "Heizkreis"},          {"HeatingDistribution", "Verteilung Heizung"},
    {"HeatingPipe", "Leitungen Heizung"},     {"HeatingPump", "Heizungspumpe"},
    {"HeatEmission", "Übergabe Heizung"},     {"HeatingUnit", "Wärmeerzeugung"},
    {"HeatGenerator", "Wärmeerzeuger"},       {"HeatingStorage", "Pufferspeicher"},
    {"AirHeatingCircuitRes", "Luftheizung"},  {"AirHeatingEmission", "Übergabe Luftheizung"},
    {"AirHandlingUnitRes", "Lüftungsanlage"},
};

// Takes the description if it says more than the kernel name, then the title for the kind, then a
// general word, so the heading is not left empty.
QString titleOf(const KernelObject& o)
{
    const QString d = o.description().trimmed();
    if (!d.isEmpty() && d != o.name())
        return d;
    // The first matching stem wins. No stem in the table is the start of another, so their order
    // does not matter now; a shorter stem added later must stand after the longer ones it covers.
    // "HeatGenerator17" matches "HeatGenerator" and becomes "Wärmeerzeuger".
    for (const auto& [stem, title] : kKindTitles)
        if (o.kind().kind.startsWith(QLatin1String(stem)))
            return QString::fromUtf8(title);
    return QStringLiteral("Anlagenkomponente");
}

// Prints while it walks, so loop order is print order. It owns neither frm nor ref and must not
// outlive them. The variant is not used in the walk itself but handed on with each call.
struct Walk {
    TfrmAusgabe& frm;
    const KernelBuilding& ref;
    int variant;

    void heading(const KernelObject& o) { frm.WriteMarkedText(QStringLiteral("#F") + titleOf(o) + QStringLiteral("\r")); }
    // Fills the record that paragraph() and values() share, so both pass the same settings. The
    // record holds addresses only; the component and any context must live until the writer
    // returns.
    wb::report::TPlantCall call(const KernelObject& component, const KernelObject* context) const
    {
        wb::report::TPlantCall c;
        c.building = &ref;
        c.component = &component;
        c.context = context;
        c.variant = variant;
        c.officeMode = frm.FBackend;
        c.tabFarbe = frm.Env().TabFarbe;
        c.reference = true;
        return c;
    }
    // The object that gives the heading is separate from the component that gives the values,
    // though the callers below pass the same one for both. Heading, body and closing paragraph
    // always come in this order.
    void paragraph(const KernelObject& heads, const char* member, const KernelObject& component, const KernelObject* context = nullptr)
    {
        heading(heads);
        WritePlantParagraph(QString::fromLatin1(member), frm, call(component, context));
        frm.NewParagraph();
    }
    // Takes its lines from the PlantValueLines18599 table by group name, where paragraph() selects
    // a writer by member name. Heading and closing paragraph are the same in both.
    void values(const KernelObject& o, const char* group, const KernelObject* context = nullptr)
    {
        heading(o);
        WritePlantLines(PlantValueLines18599(), QString::fromLatin1(group), frm, call(o, context));
        frm.NewParagraph();
    }
    void title(const char* text)
    {
        frm.WriteFmtStyled(11, 1, QString::fromUtf8(text));
        frm.NewParagraph();
    }

    // The circuit body takes a distribution as context and is therefore repeated for each one: two
    // distributions give two circuit paragraphs, none gives none. The circuit's emissions follow
    // once in either case.
    void hotWater()
    {
        title("Trinkwasser-Bereitung\r");
        for (const KernelObject* s : KernelItems(ref, {QStringLiteral("DHWCircuit")})) {
            for (const KernelObject* c : KernelItems(*s, {QStringLiteral("DHWDistribution")})) {
                paragraph(*s, "WriteDHWCircuit", *s, c);
                for (const KernelObject* p : KernelItems(*c, kDHWPipes))
                    paragraph(*p, "WriteDHWPipes", *p, c);
                for (const KernelObject* p : KernelItems(*c, {QStringLiteral("DHWPump")}))
                    paragraph(*p, "WriteDHWCirculationPump", *p);
            }
            for (const KernelObject* e : KernelItems(*s, {QStringLiteral("DHWEmission")}))
                paragraph(*e, "WriteDHWEmission", *e);
        }
        for (const KernelObject* u : KernelItems(ref, {QStringLiteral("DHWUnit")})) {
            paragraph(*u, "WriteDHWUnit", *u);
            // The generator kinds come from the unit itself, so kinds without a branch are found
            // too. They get a heading only, with no body and no closing paragraph.
            for (const KernelObject* g : KernelItems(*u, kindsStartingWith(*u, QStringLiteral("DHWGenerator")))) {
                const QString kind = g->kind().kind;
                if (kind == QLatin1String("DHWGenerator4"))
                    paragraph(*g, "WriteDHWSolar", *g);
                else if (kind == QLatin1String("DHWGenerator1"))
                    paragraph(*g, "WriteDHWFromHeatingGenerator", *g);
                else
                    heading(*g);
            }
            // the store's type record under the transfer's key ("wstorType_" + its number)
            for (const KernelObject* t : KernelItems(*u, {QStringLiteral("DHWStorage")})) {
                // The key is derived from a copy, so the store keeps its name: "wstor_3" becomes
                // "wstorType_3". A name without "wstor_" stays as it is and is looked up
                // unchanged.
                QString key = t->name();
                key.replace(QStringLiteral("wstor_"), QStringLiteral("wstorType_"));
                paragraph(*t, "WriteDHWStorage", *t, KernelTryLookup(ref, key));
            }
        }
    }

    // Here the circuit body needs no distribution, so it is written once per circuit, before the
    // loop over the distributions. Pipes get their distribution as context, pumps get none. Units
    // follow after all circuits, each with its generators and then its stores.
    void heating()
    {
        title("Heizung\r");
        for (const KernelObject* s : KernelItems(ref, {QStringLiteral("HeatingCircuit")})) {
            paragraph(*s, "WriteHeatingCircuit", *s);
            for (const KernelObject* c : KernelItems(*s, {QStringLiteral("HeatingDistribution")})) {
                for (const KernelObject* p : KernelItems(*c, kHeatingPipes))
                    paragraph(*p, "WriteHeatingPipes", *p, c);
                for (const KernelObject* p : KernelItems(*c, {QStringLiteral("HeatingPump")}))
                    paragraph(*p, "WriteHeatingPump", *p);
            }
            for (const KernelObject* e : KernelItems(*s, kindsStartingWith(*s, QStringLiteral("HeatEmission"))))
                paragraph(*e, "WriteHeatingEmission", *e);
        }
        for (const KernelObject* u : KernelItems(ref, {QStringLiteral("HeatingUnit")})) {
            paragraph(*u, "WriteHeatingUnit", *u);
            for (const KernelObject* g : KernelItems(*u, kindsStartingWith(*u, QStringLiteral("HeatGenerator")))) {
                // The list is an exact match on the kind, not on a stem; "HeatGenerator1"
                // therefore does not let "HeatGenerator11" through as a boiler.
                if (kBoilers.contains(g->kind().kind))
                    paragraph(*g, "WriteBoiler", *g);
                else
                    heading(*g);
            }
            for (const KernelObject* t : KernelItems(*u, {QStringLiteral("HeatingStorage")}))
                paragraph(*t, "WriteHeatingBufferStorage", *t);
        }
    }

    // Everything here is written through values(). The emission is passed as its own context as
    // well as the component, while circuit and unit go without a context.
    void ventilation()
    {
        title("Lüftung\r");
        for (const KernelObject* v : KernelItems(ref, {QStringLiteral("AirHeatingCircuitRes")})) {
            values(*v, "H");
            // a room transfer's own values
            for (const KernelObject* r : KernelItems(*v, {QStringLiteral("AirHeatingEmission")}))
                values(*r, "K", r);
        }
        for (const KernelObject* w : KernelItems(ref, {QStringLiteral("AirHandlingUnitRes")}))
            values(*w, "JR");
    }
};

// One line with one quantity. The set number is one of the constants P, F and U in
// WriteReferenceSummaryWG and goes to ResultSetValue unchanged. A line that adds several
// quantities does not fit in here and is written by hand.
struct TSummaryLine {
    const char* fmt;
    int set;
    Q q;
};

} // namespace

void WriteReferencePlantWG(TfrmAusgabe& frm, const KernelBuilding& ref, int variant)
{
    frm.WriteFmtStyled(11, 1, QStringLiteral("Berechnungen Anlage Referenzgebäude:\r"));
    frm.NewParagraph();
    // Set before the walk, because the walk itself sets no tab stops.
    frm.SetTabStops({14.0}, 0);
    Walk w{frm, ref, variant};
    w.hotWater();
    w.heating();
    w.ventilation();
}

void WriteReferenceSummaryWG(TfrmAusgabe& frm, const KernelBuilding& ref, const wb::project::TVarErgebnis& e)
{
    constexpr int P = 0, F = 1, U = 2;
    frm.WriteFmtStyled(11, 1, QStringLiteral("Zusammenfassung der Ergebnisse des Referenzgebäudes\r"));
    frm.NewParagraph();
    frm.SetTabStops({4.0, 14.0}, 0);
    // Writes a caption and its lines at once. The initializer list is valid only during the call,
    // so it must not be stored for later.
    const auto block = [&](const char* title, std::initializer_list<TSummaryLine> lines) {
        frm.NewParagraph();
        frm.WriteBold(QString::fromUtf8(title));
        for (const TSummaryLine& l : lines)
            WriteValues(frm, QString::fromUtf8(l.fmt), {ResultSetValue(ref, l.set, l.q)});
    };
    block("Primärenergie:", {{"\tPrimärenergiebedarf gesamt Q|Dp\t%.0n kWh/a\r", P, Q::Total},
                             {"(Referenzgebäude)\tPrimärenergiebedarf Heizung Q|Dh|D,|Dp\t%.0n kWh/a\r", P, Q::HeatingWithoutVent},
                             {"\tPrimärenergiebedarf Kälte Q|Dc|D,|Dp\t%.0n kWh/a\r", P, Q::CoolingTotal},
                             {"\tPrimärenergiebedarf Trinkwarmwasser Q|Dw|D,|Dp\t%.0n kWh/a\r", P, Q::DHWTotal},
                             {"\tPrimärenergiebedarf Lüftung (Hilfsenergie) W|Dr|Dv|D,|Dp\t%.0n kWh/a\r", P, Q::VentilationAux}});
    block("Endenergie:", {{"\tEndenergiebedarf gesamt Q|Df\t%.0n kWh/a\r", F, Q::Total},
                          {"(Referenzgebäude)\tEndenergiebedarf Heizung Q|Dh|D,|Df\t%.0n kWh/a\r", F, Q::HeatingWithoutVent},
                          {"(incl. Hilfsenergie)\tEndenergiebedarf Kälte Q|Dc|D,|Df\t%.0n kWh/a\r", F, Q::CoolingTotal},
                          {"\tEndenergiebedarf Trinkwarmwasser Q|Dw|D,|Df\t%.0n kWh/a\r", F, Q::DHWTotal},
                          {"\tEndenergiebedarf Lüftung (Hilfsenergie) W|Dr|Dv|D,|Df\t%.0n kWh/a\r", F, Q::VentilationAux}});
    // A second view of the same final energy set, split by generation instead of by service. It is
    // not a further amount to add to the block above; the ventilation value stands in both.
    block("Endenergie:", {{"\tWärmeerzeugung Raumwärme Q|Dh|D,|Df\t%.0n kWh/a\r", F, Q::HeatingGeneration},
                          {"(Referenzgebäude)\tWärmeerzeugung RLT-Heizfunktion Q|Dh|U*|D,|Df\t%.0n kWh/a\r", F, Q::WarmAir},
                          {"(nach Bedarfsdeckung)\tWarmwasserbereitung Q|Dw|D,|Df\t%.0n kWh/a\r", F, Q::DHWGeneration},
                          {"\tHilfsenergie Lufttransport W|Dr|Dv\t%.0n kWh/a\r", F, Q::VentilationAux}});
    frm.NewParagraph();
    frm.WriteBold(QStringLiteral("Hilfsenergie:"));
    // The sum is taken from the unrounded values. With 120.4, 80.4 and 30.4 it is 231.2 and prints
    // as 231, while the single lines show 120, 80 and 30, so the printed lines can differ from the
    // total by a unit or so.
    WriteValues(frm, QStringLiteral("\tHilfsenergiebedarf gesamt W|Df\t%.0n kWh/a\r"),
                {ResultSetValue(ref, F, Q::HeatingAux) + ResultSetValue(ref, F, Q::VentilationAux) + ResultSetValue(ref, F, Q::DHWAux)});
    // The type is spelled out for each element because a range-for cannot deduce one from nested
    // braces alone.
    for (const TSummaryLine& l : {TSummaryLine{"(Referenzgebäude)\tHilfsenergiebedarf Heizung W|Dh\t%.0n kWh/a\r", F, Q::HeatingAux},
                                  TSummaryLine{"\tHilfsenergiebedarf Trinkwarmwasser W|Dw\t%.0n kWh/a\r", F, Q::DHWAux},
                                  TSummaryLine{"\tHilfsenergiebedarf Lüftung W|Dr|Dv\t%.0n kWh/a\r", F, Q::VentilationAux}})
        WriteValues(frm, QString::fromUtf8(l.fmt), {ResultSetValue(ref, l.set, l.q)});
    frm.NewParagraph();
    frm.WriteBold(QStringLiteral("Nutzenergie:"));
    // The total consists of the two quantities printed on the next lines, heating and hot water,
    // both from the useful energy set.
    WriteValues(frm, QStringLiteral("\tNutzenergiebedarf Summe Bedarf Q|Db\t%.0n kWh/a\r"),
                {ResultSetValue(ref, U, Q::HeatingGeneration) + ResultSetValue(ref, U, Q::DHWGeneration)});
    WriteValues(frm, QStringLiteral("(Referenzgebäude)\tNutzenergiebedarf Heizung Q|Dh|D,|Db\t%.0n kWh/a\r"),
                {ResultSetValue(ref, U, Q::HeatingGeneration)});
    WriteValues(frm, QStringLiteral("\tNutzenergiebedarf Warmwasser Q|Dw|D,|Db\t%.0n kWh/a\r"), {ResultSetValue(ref, U, Q::DHWGeneration)});
    // Both figures come from e, not from the kernel building, and are divided in double: 210 over
    // 420 gives 0.500. The area is tested first, so a zero never reaches the division.
    frm.NewParagraph();
    // a zero envelope area prints "-"
    WriteValues(frm, QStringLiteral("\tspezifischer Transmissionswärmeverlust Ref. H|DT':\t%.3n W/(m²K)\r"),
                {e.A == 0 ? QVariant() : QVariant(double(e.HtRef) / double(e.A))});
}

} // namespace wb::report::drivers
