/*
 * Turns a catalogue number (0 to 999) and a variant number (0 to 29) into the value a report
 * prints for that variable. buildEntries registers number ranges with evaluators, Table indexes
 * them by number once per process, and EvaluateVariable looks a number up and runs its evaluator
 * on a Ctx that reaches the project, its results and its tables. Evaluators signal a missing value
 * by throwing, and EvaluateVariable turns that into the text "--". GetVariableValue adds the
 * precision and unit of a TVarKatalog row, which FromTable loads from a table, and
 * FormatVariableValue joins the three into the printed text.
 */
#include "report/engine/ReportVariables.h"

#include "project/composition/ReportProject.h"
#include "report/engine/ReportDocument.h"
#include "report/values/Sources.h"
#include "shell/data/MemTable.h"

#include <QDate>
#include <cmath>
#include <functional>
#include <deque>
#include <string>
#include <stdexcept>

namespace wb::report {

using wb::project::TVarErgebnis;
using wb::project::TVarOeko;
using wb::shell::MemTable;

namespace {

// The answer for a variable without a value. It is a text, so FormatVariableValue prints it
// through its text branch and no precision is applied.
const QString kNone = QStringLiteral("--");

// An entry that cannot be evaluated throws this; GetVariableValue keeps "--".
struct NoValue {};

// What an evaluator sees of one request. It holds src by reference, so a Ctx must not outlive the
// call it was made for. EvaluateVariable has tested src.Projekt for null before it builds one,
// which is why kind() and the accessors below use the pointer without a test; code that builds a
// Ctx elsewhere must test it as well.
struct Ctx {
    const TVarSources& src;
    int number;
    int variant;
    int kind() const { return src.Projekt->ProjectKind(); }
    // Results of variant v as a reference. A variant without results ends the evaluator by the
    // throw, so the evaluators can read fields without testing for null. r0() and o0() read
    // variant 0, the master data, whatever variant was asked for.
    const TVarErgebnis& r(int v) const
    {
        const TVarErgebnis* e = src.Projekt->CommonResults(v);
        if (!e)
            throw NoValue{};
        return *e;
    }
    const TVarOeko& o(int v) const
    {
        const TVarOeko* e = src.Projekt->Economics(v);
        if (!e)
            throw NoValue{};
        return *e;
    }
    const TVarErgebnis& r() const { return r(variant); }
    const TVarErgebnis& r0() const { return r(0); }
    const TVarOeko& o() const { return o(variant); }
    const TVarOeko& o0() const { return o(0); }
    // The project table, refused while it is missing or closed. The field helpers below go through
    // pt() and vt(), so a closed table gives "--" instead of an access to its fields.
    MemTable& pt() const
    {
        MemTable* t = src.Projekt->ProjektTabelle();
        if (!t || !t->active())
            throw NoValue{};
        return *t;
    }
    MemTable& vt() const
    {
        if (!src.VariantenTabelle || !src.VariantenTabelle->active())
            throw NoValue{};
        return *src.VariantenTabelle;
    }
    QString ptText(const char* f) const { return pt().fieldByName(QString::fromUtf8(f)).asString(); }
    double ptNum(const char* f) const { return pt().fieldByName(QString::fromUtf8(f)).asFloat(); }
    // Takes no variant: the value comes from the record the variant table stands on when the
    // variable is evaluated. Nothing here moves that table, so it has to stand on the wanted
    // variant beforehand.
    double vtNum(const char* f) const { return vt().fieldByName(QString::fromUtf8(f)).asFloat(); }
};

// Division for the ratio entries. A zero divisor throws, so the variable shows "--". Only an exact
// zero is refused here; a result that overflows to infinity is caught later by the finite test in
// EvaluateVariable.
double quot(double a, double b)
{
    if (b == 0)
        throw NoValue{};
    return a / b;
}

// The four wrappers fix the type of the result, and FormatVariableValue goes by that type: f and d
// give a double, which is printed with the catalogue's precision, i gives an int and t a text,
// both printed as they are. Wrapping a whole number in d instead of i would therefore put it
// through the number format, with grouping and decimals.
QVariant f(float v) { return QVariant(double(v)); }
QVariant d(double v) { return QVariant(v); }
QVariant i(qint64 v) { return QVariant(int(v)); }
QVariant t(const QString& v) { return QVariant(v); }

// The user variable of a memo line: value between "=" and ";", unit behind ";" (no ";": all unit).
void memoLine(const QStringList& memo, int line, QString* value, QString* unit)
{
    // Lines count from 1, so memo[line - 1] is valid after this test. The throw comes before unit
    // or value is written, so a caller's strings keep what they held.
    if (line < 1 || line > memo.size())
        throw NoValue{};
    // With "Miete=450;EUR" the "=" is at 5 and the ";" at 9: the value is mid(6, 3), "450", and
    // the unit is what follows the ";", "EUR". Either pointer may be null when the caller wants
    // only the other part.
    const QString& s = memo[line - 1];
    const qsizetype semi = s.indexOf(u';');
    if (semi < 0) {
        if (unit)
            *unit = s;
        if (value)
            *value = QString();
        return;
    }
    if (unit)
        *unit = s.mid(semi + 1, 10000);
    if (value) {
        // Only a "=" in front of the ";" counts, so "a;b=c" has an empty value and the unit "b=c".
        // The first "=" separates: "x=a=b;m" gives the value "a=b".
        const qsizetype eq = s.indexOf(u'=');
        *value = eq >= 0 && eq < semi ? s.mid(eq + 1, semi - eq - 1) : QString();
    }
}

int memoLineOf(int number) { return number <= 110 ? number - 100 : number - 120; }

// A stamp counts days from 30 December 1899, with the time of day as the fraction. floor drops the
// time: 45000.75 gives "15.03.2023". Zero stands for no date and throws, where it would otherwise
// print as 30.12.1899.
QString dateText(double stamp)
{
    if (stamp == 0)
        throw NoValue{};
    return QDate(1899, 12, 30).addDays(qint64(std::floor(stamp))).toString(QStringLiteral("dd.MM.yyyy"));
}

using Fn = std::function<QVariant(const Ctx&)>;
// One registered range of numbers. Info is what VariableEntries hands out; Eval computes the
// value. The unit and precision in Info do not reach GetVariableValue, which takes both from the
// loaded catalogue, so changing them here does not change the text it leads to.
struct Entry {
    TVarEntryInfo Info;
    Fn Eval;
};

// The 4108 balance entries are only for residential DIN V 4108 projects.
const TVarErgebnis& r4108(const Ctx& c)
{
    if (c.kind() != 1)
        throw NoValue{};
    return c.r();
}

// Field order of the tariff entries.
constexpr const char* kTarif[] = {"HGas", "HFGas", "HOel", "HHolz", "HPellets", "HKoks", "HBraunkohle", "HOelS",
                                  "HGasL", "HSchnitzel", "TGas", "TFGas", "TOel", "THolz", "TPellets", "TKoks",
                                  "TBraunkohle", "TOelS", "TGasL", "TSchnitzel", "GGrundpreis", "FGGrundpreis",
                                  "GLGrundpreis"};
// In this array and the ones after it the position decides the catalogue number: kStrom starts at
// 531, kPreis at 539, kMWCarrier at 550 and kClient at 910. PStrom at position 8 is thus variable
// 547. Reordering renumbers variables, and the loops in buildEntries repeat the array lengths as
// literals. The ranges also touch: a twelfth name in kPreis would land on 550, the first number of
// kMWCarrier.
constexpr const char* kStrom[] = {"SGrundpNT", "SLeistungspNT", "SArbeitspNT", "SGrundpHT", "SLeistungspHT", "SArbeitspHT"};
constexpr const char* kPreis[] = {"PGasL", "PGas", "PFGas", "POel", "PHolz", "PPellets", "PKoks", "PBraunkohle", "PStrom",
                                  "PFern", "PSchnitzel"};
constexpr int kMWCarrier[] = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 15, 16};
constexpr const char* kClient[] = {"BHName", "BHVorname", "BHAnrede", "BHBüro", "BHStraße", "BHPLZ", "BHOrt", "BHTelefon", "BHFax"};

// Builds the table of evaluators; Table calls it once. The order of registration matters only when
// two entries cover the same number, because the later one then takes it over in the index.
// Numbers have to lie between 0 and 999.
std::vector<Entry> buildEntries()
{
    std::vector<Entry> e;
    // Registers one evaluator for the numbers first to last. An evaluator of a real range tells
    // its numbers apart by c.number, as the user variables do; one() is the case of a single
    // number.
    auto add = [&](int first, int last, const char* unit, int prec, const char* name, Fn fn) {
        e.push_back({{first, last, unit, prec, name}, std::move(fn)});
    };
    auto one = [&](int n, const char* unit, int prec, const char* name, Fn fn) { add(n, n, unit, prec, name, std::move(fn)); };

    // user variables: the value text of the memo line
    add(101, 110, "", 0, "Benutzervariable", [](const Ctx& c) {
        QString v;
        // Only the value is asked for here. The unit of a user variable is read from the same memo
        // line by GetVariableValue, because an evaluator returns nothing but the value.
        memoLine(c.src.Projekt->UserVariables(), memoLineOf(c.number), &v, nullptr);
        return t(v);
    });
    add(131, 140, "", 0, "Benutzervariable", [](const Ctx& c) {
        QString v;
        memoLine(c.src.Projekt->UserVariables(), memoLineOf(c.number), &v, nullptr);
        return t(v);
    });

    // ---- geometry, balance and demands; the master-data twins read variant 0
    struct Q {
        // n reads the variant asked for and master reads the same field from variant 0. A master
        // of 0 means that there is no such twin, so variable 0 cannot be registered through this
        // column.
        int n, master;
        const char* unit;
        int prec;
        const char* name;
        float (*get)(const TVarErgebnis&);
    };
    static const Q quantities[] = {
        {200, 129, "m²", 2, "Fläche Außentüren", [](const TVarErgebnis& r) { return r.ATuer; }},
        {201, 111, "m³", 2, "Luftvolumen V", [](const TVarErgebnis& r) { return r.V; }},
        {202, 112, "m³", 2, "Beheiztes Bruttovolumen Ve", [](const TVarErgebnis& r) { return r.Ve; }},
        {203, 113, "m²", 2, "Bezugsfläche AN", [](const TVarErgebnis& r) { return r.AN; }},
        {204, 114, "m²", 2, "Wärmeübertragende Umfassungsfläche A", [](const TVarErgebnis& r) { return r.A; }},
        {205, 115, "kWh/a", 0, "Heizwärmebedarf inkl. Warmwasser Qges", [](const TVarErgebnis& r) { return r.QhQtw; }},
        {206, 116, "kWh/a", 0, "Heizwärmebedarf Qh", [](const TVarErgebnis& r) { return r.Qh; }},
        {207, 117, "kWh/a", 0, "Transmissionswärmeverluste QT", [](const TVarErgebnis& r) { return r.Qt; }},
        {208, 118, "kWh/a", 0, "Lüftungswärmeverluste QV", [](const TVarErgebnis& r) { return r.Qv; }},
        {209, 119, "kWh/a", 0, "Solare Wärmegewinne QS", [](const TVarErgebnis& r) { return r.Qs; }},
        {210, 120, "kWh/a", 0, "Interne Wärmegewinne QI", [](const TVarErgebnis& r) { return r.Qi; }},
        {212, 122, "m²", 2, "Fensterfläche AF", [](const TVarErgebnis& r) { return r.AF; }},
        {213, 123, "W/K", 2, "Transmissionswärmeverlust HT", [](const TVarErgebnis& r) { return r.Ht; }},
        {238, 124, "kW", 2, "Gebäudeheizlast nach DIN EN 12831", [](const TVarErgebnis& r) { return r.Heizlast; }},
        {247, 125, "kWh/a", 0, "Endenergiebedarf QE", [](const TVarErgebnis& r) { return r.Qe; }},
        {250, 126, "kWh/a", 0, "Primärenergiebedarf QP", [](const TVarErgebnis& r) { return r.Qp; }},
        {279, 127, "m²", 2, "Fläche Außenwände AAW", [](const TVarErgebnis& r) { return r.AAW; }},
        {229, 0, "kWh/(m²a)", 2, "Spezifischer Warmwasserwärmebedarf qtw", [](const TVarErgebnis& r) { return r.qtw; }},
        {256, 0, "", 2, "Anlagenaufwandszahl eP", [](const TVarErgebnis& r) { return r.Anlagenaufwandszahl; }},
        {257, 0, "d/a", 0, "Länge der Heizperiode", [](const TVarErgebnis& r) { return r.Heiztage; }},
        {259, 0, "m²", 2, "Beheizte Wohnfläche", [](const TVarErgebnis& r) { return r.BeheizteWohnflaeche; }},
        {960, 0, "m²", 2, "Beheizte Wohnfläche (ADIN276)", [](const TVarErgebnis& r) { return r.BeheizteWohnflaeche; }},
        {961, 0, "m", 2, "Geschosshöhe hG", [](const TVarErgebnis& r) { return r.hG; }},
        {260, 0, "kWh/a", 0, "Endenergie Heizung Wärme QH,WE,E", [](const TVarErgebnis& r) { return r.QHE; }},
        {261, 0, "kWh/a", 0, "Endenergie Heizung Hilfsenergie QH,HE,E", [](const TVarErgebnis& r) { return r.QHHE; }},
        {262, 0, "kWh/a", 0, "Primärenergie Heizung QH,P", [](const TVarErgebnis& r) { return r.QHP; }},
        {263, 0, "kWh/a", 0, "Endenergie Warmwasser Wärme QTW,WE,E", [](const TVarErgebnis& r) { return r.QTWE; }},
        {264, 0, "kWh/a", 0, "Endenergie Warmwasser Hilfsenergie QTW,HE,E", [](const TVarErgebnis& r) { return r.QTWHE; }},
        {265, 0, "kWh/a", 0, "Primärenergie Warmwasser QTW,P", [](const TVarErgebnis& r) { return r.QTWP; }},
        {268, 0, "kWh/(m²a)", 1, "Energieverbrauchskennwert", [](const TVarErgebnis& r) { return r.Verbrauchskennwert; }},
        {280, 0, "kWh/a", 0, "Anlagenverluste Qa", [](const TVarErgebnis& r) { return r.Qa; }},
        {281, 0, "kWh/a", 0, "Anlagenverluste Heizung", [](const TVarErgebnis& r) { return r.QaHeizung; }},
        {282, 0, "kWh/a", 0, "Anlagenverluste Warmwasser", [](const TVarErgebnis& r) { return r.QaWarmwasser; }},
        {283, 0, "kWh/a", 0, "Erneuerbare Energien gesamt", [](const TVarErgebnis& r) { return r.Erneuerbar[0]; }},
        {284, 0, "kWh/a", 0, "Erneuerbare Energien Heizung", [](const TVarErgebnis& r) { return r.Erneuerbar[1]; }},
        {285, 0, "kWh/a", 0, "Erneuerbare Energien Warmwasser", [](const TVarErgebnis& r) { return r.Erneuerbar[2]; }},
        {286, 0, "kWh/a", 0, "Umweltenergie gesamt", [](const TVarErgebnis& r) { return r.Umwelt[0]; }},
        {287, 0, "kWh/a", 0, "Umweltenergie Heizung", [](const TVarErgebnis& r) { return r.Umwelt[1]; }},
        {288, 0, "kWh/a", 0, "Umweltenergie Warmwasser", [](const TVarErgebnis& r) { return r.Umwelt[2]; }},
        {289, 0, "kWh/a", 0, "Umwandlungs- und Transportverluste gesamt", [](const TVarErgebnis& r) { return r.Umwandlung[0]; }},
        {290, 0, "kWh/a", 0, "Umwandlungs- und Transportverluste Heizung", [](const TVarErgebnis& r) { return r.Umwandlung[1]; }},
        {291, 0, "kWh/a", 0, "Umwandlungs- und Transportverluste Warmwasser", [](const TVarErgebnis& r) { return r.Umwandlung[2]; }},
        {295, 0, "W/K", 2, "Transmissionswärmeverlust Dach", [](const TVarErgebnis& r) { return r.HTDach; }},
        {296, 0, "W/K", 2, "Transmissionswärmeverlust Wände", [](const TVarErgebnis& r) { return r.HTWand; }},
        {297, 0, "W/K", 2, "Transmissionswärmeverlust Fenster", [](const TVarErgebnis& r) { return r.HTFenster; }},
        {298, 0, "W/K", 2, "Transmissionswärmeverlust untere Begrenzung", [](const TVarErgebnis& r) { return r.HTUnten; }},
        {299, 0, "W/K", 2, "Transmissionswärmeverlust Wärmebrücken", [](const TVarErgebnis& r) { return r.HTWB; }},
        {450, 0, "m²", 2, "Fläche Dach", [](const TVarErgebnis& r) { return r.ADachGruppe; }},
        {451, 0, "m²", 2, "Fläche Wände", [](const TVarErgebnis& r) { return r.AWandGruppe; }},
        {453, 0, "m²", 2, "Fläche untere Begrenzung", [](const TVarErgebnis& r) { return r.AUntenGruppe; }},
        {400, 0, "kWh/a", 0, "Wärmeabgabe der Heizungserzeuger", [](const TVarErgebnis& r) { return r.ErzeugerHeizung; }},
        {401, 0, "kWh/a", 0, "Wärmeabgabe der Warmwassererzeuger", [](const TVarErgebnis& r) { return r.ErzeugerWarmwasser; }},
        {402, 0, "kWh/a", 0, "Energieabgabe der Kälteerzeuger", [](const TVarErgebnis& r) { return r.ErzeugerKaelte; }},
        {403, 0, "kWh/a", 0, "Solarwärme Heizung", [](const TVarErgebnis& r) { return r.SolarHeizung; }},
        {404, 0, "kWh/a", 0, "Solarwärme Warmwasser", [](const TVarErgebnis& r) { return r.SolarWarmwasser; }},
        {410, 0, "kWh/a", 0, "Strombedarf gedeckt durch erneuerbare Erzeugung", [](const TVarErgebnis& r) { return r.StromErneuerbar; }},
        {411, 0, "kWh/a", 0, "Strombedarf gesamt", [](const TVarErgebnis& r) { return r.StromGesamt; }},
        {270, 0, "kWh/(m²a)", 2, "Zulässiger Primärenergiebedarf qP,max", [](const TVarErgebnis& r) { return r.qpZul; }},
        {271, 0, "kWh/(m³a)", 2, "Zulässiger Primärenergiebedarf je Volumen", [](const TVarErgebnis& r) { return r.QpVolumenZul; }},
        {272, 0, "W/(m²K)", 3, "Zulässiger HT'", [](const TVarErgebnis& r) { return r.HtZul; }},
        {751, 0, "kWh/(m²a)", 2, "Anforderungswert qP Neubau", [](const TVarErgebnis& r) { return r.qpNeubau; }},
        {752, 0, "W/(m²K)", 3, "Zulässiger HT' Neubau", [](const TVarErgebnis& r) { return r.HTStrichZulNeubau; }},
        {753, 0, "kWh/(m²a)", 2, "Anforderungswert qP Bestand", [](const TVarErgebnis& r) { return r.qpBestand; }},
        {754, 0, "kWh/a", 0, "Primärenergiebedarf Referenzgebäude", [](const TVarErgebnis& r) { return r.QpRef; }},
    };
    for (const Q& q : quantities) {
        // The evaluator runs long after this loop has ended, so it captures its own copy of the
        // function pointer. The getters capture nothing, which is what lets them be stored as
        // plain function pointers.
        auto get = q.get;
        one(q.n, q.unit, q.prec, q.name, [get](const Ctx& c) { return f(get(c.r())); });
        // The twin ignores the variant of the request. Asked with variant 3, number 201 reads V of
        // variant 3, while 111 reads V of variant 0.
        if (q.master)
            one(q.master, q.unit, q.prec, q.name, [get](const Ctx& c) { return f(get(c.r0())); });
    }
    // the hot-water heat demand q_tw × A_N
    auto qtwAN = [](const TVarErgebnis& r) { return double(r.qtw) * double(r.AN); };
    one(211, "kWh/a", 0, "Warmwasserwärmebedarf", [qtwAN](const Ctx& c) { return d(qtwAN(c.r())); });
    one(121, "kWh/a", 0, "Warmwasserwärmebedarf", [qtwAN](const Ctx& c) { return d(qtwAN(c.r0())); });
    one(128, "EUR/a", 2, "Jährliche Energiekosten (aktuelle Preise)", [](const Ctx& c) { return f(c.o0().EnergiekostenBasis); });

    // 4108 balance
    one(198, "°C", 1, "Innentemperatur der Bilanzzone", [](const Ctx& c) { return f(r4108(c).ThetaIBilanzzone); });
    one(199, "1/h", 2, "Luftwechselrate der Bilanzzone", [](const Ctx& c) { return f(r4108(c).nBilanzzone); });
    // the effective heat capacity of the balanced zones (Wh/K) and January's weighted heating days
    one(236, "", 2, "Summe der Bilanzzonen", [](const Ctx& c) { return f(r4108(c).CwirkBilanzzonen); });
    one(258, "", 2, "Monatswert Januar der Bilanz", [](const Ctx& c) { return f(r4108(c).HeiztageGewichtet[0]); });
    // Tests the project kind itself, because the count comes from the project and not from the
    // results record that r4108 would check. The two 4108 entries that read c.src.Projekt or c.r()
    // directly, this one and 950, both need that test.
    one(932, "", 0, "Anzahl Versorgungsbereiche", [](const Ctx& c) {
        if (c.kind() != 1)
            throw NoValue{};
        return i(c.src.Projekt->SupplyAreaCount(c.variant));
    });

    // quotients
    struct R {
        int n;
        const char* unit;
        int prec;
        const char* name;
        double (*get)(const TVarErgebnis&);
    };
    // A zero divisor at any level of a nested quot gives "--" for the whole variable. With Ht 450,
    // A 900 and HtZul 0.4, number 254 is 0.5, 273 is 0.5 / 0.4 = 1.25 and 276 is (1.25 - 1) × 100
    // = 25 %. A value below the limit makes 276 to 278 negative. Sums widen their first term to
    // double, so the addition is not done in float.
    static const R ratios[] = {
        {224, "kWh/(m³a)", 2, "Qges / Ve", [](const TVarErgebnis& r) { return quot(r.QhQtw, r.Ve); }},
        {225, "kWh/(m²a)", 2, "Qges / AN", [](const TVarErgebnis& r) { return quot(r.QhQtw, r.AN); }},
        {226, "kWh/(m³a)", 2, "Qh / Ve", [](const TVarErgebnis& r) { return quot(r.Qh, r.Ve); }},
        {227, "kWh/(m²a)", 2, "qh = Qh / AN", [](const TVarErgebnis& r) { return quot(r.Qh, r.AN); }},
        {228, "kWh/(m³a)", 2, "qtw × AN / Ve", [](const TVarErgebnis& r) { return quot(double(r.qtw) * r.AN, r.Ve); }},
        {240, "kWh/a", 0, "Wärmeverluste QT + QV", [](const TVarErgebnis& r) { return double(r.Qt) + r.Qv; }},
        {241, "kWh/a", 0, "Wärmegewinne QI + QS", [](const TVarErgebnis& r) { return double(r.Qi) + r.Qs; }},
        {248, "kWh/a", 0, "Hilfsenergie Heizung, Warmwasser, Lüftung", [](const TVarErgebnis& r) { return double(r.QHHE) + r.QTWHE + r.QLHE; }},
        {249, "kWh/a", 0, "Endenergie Wärme Heizung, Warmwasser, Lüftung", [](const TVarErgebnis& r) { return double(r.QHE) + r.QTWE + r.QLE; }},
        {251, "kWh/(m³a)", 2, "QP / Ve", [](const TVarErgebnis& r) { return quot(r.Qp, r.Ve); }},
        {252, "kWh/(m²a)", 2, "qP = QP / AN", [](const TVarErgebnis& r) { return quot(r.Qp, r.AN); }},
        {253, "W/(m³K)", 3, "HT / Ve", [](const TVarErgebnis& r) { return quot(r.Ht, r.Ve); }},
        {254, "W/(m²K)", 3, "HT' = HT / A", [](const TVarErgebnis& r) { return quot(r.Ht, r.A); }},
        {273, "", 2, "HT' / zulässiger HT'", [](const TVarErgebnis& r) { return quot(quot(r.Ht, r.A), r.HtZul); }},
        {274, "", 2, "qP / qP,max", [](const TVarErgebnis& r) { return quot(quot(r.Qp, r.AN), r.qpZul); }},
        {275, "", 2, "QP/Ve / zulässig", [](const TVarErgebnis& r) { return quot(quot(r.Qp, r.Ve), r.QpVolumenZul); }},
        {276, "%", 1, "Überschreitung HT'", [](const TVarErgebnis& r) { return (quot(quot(r.Ht, r.A), r.HtZul) - 1) * 100; }},
        {277, "%", 1, "Überschreitung qP", [](const TVarErgebnis& r) { return (quot(quot(r.Qp, r.AN), r.qpZul) - 1) * 100; }},
        {278, "%", 1, "Überschreitung QP/Ve", [](const TVarErgebnis& r) { return (quot(quot(r.Qp, r.Ve), r.QpVolumenZul) - 1) * 100; }},
        {292, "W/(m²K)", 3, "HT' des Referenzgebäudes", [](const TVarErgebnis& r) { return quot(r.HtRef, r.A); }},
        {452, "m²", 2, "Fläche Fenster und Türen", [](const TVarErgebnis& r) { return double(r.AF) + r.ATuer; }},
        {405, "", 3, "Solarer Deckungsanteil", [](const TVarErgebnis& r) {
             // The 0.01 stands in the divisor instead of a quot: with no heat from any generator
             // the share is 0 and not "--". In normal amounts it does not show: (2000 + 1000) /
             // (8000 + 2000 + 0 + 0.01) is 0.300 at three decimals.
             return (double(r.SolarHeizung) + r.SolarWarmwasser) /
                    (double(r.ErzeugerHeizung) + r.ErzeugerWarmwasser + r.ErzeugerKaelte + 0.01);
         }},
        {412, "%", 1, "Anteil erneuerbarer Strom", [](const TVarErgebnis& r) { return 100.0 * quot(r.StromErneuerbar, r.StromGesamt); }},
    };
    for (const R& q : ratios) {
        auto get = q.get;
        one(q.n, q.unit, q.prec, q.name, [get](const Ctx& c) { return d(get(c.r())); });
    }
    // highest U-values per group
    for (int g = 0; g < 8; ++g)
        one(970 + g, "W/(m²K)", 3, g == 4 ? "Höchster U-Wert Fenster" : "Höchster U-Wert der Bauteilgruppe",
            [g](const Ctx& c) { return f(c.r().UMax[std::size_t(g)]); });

    // savings against the master data
    one(242, "%", 1, "Einsparung Primärenergie", [](const Ctx& c) { return d((1 - quot(c.r().Qp, c.r0().Qp)) * 100); });
    // The saving is measured against variant 0: a Qe of 20000 against 25000 gives (1 - 0.8) × 100
    // = 20 %. Variant 0 itself gives 0 and a higher demand gives a negative saving. A zero in
    // variant 0 gives "--", since there is nothing to compare with.
    one(243, "%", 1, "Einsparung Endenergie", [](const Ctx& c) { return d((1 - quot(c.r().Qe, c.r0().Qe)) * 100); });
    one(244, "%", 1, "Einsparung Heizwärme", [](const Ctx& c) { return d((1 - quot(c.r().Qh, c.r0().Qh)) * 100); });
    one(245, "%", 1, "Einsparung CO2", [](const Ctx& c) { return d((1 - quot(c.o().CO2, c.o0().CO2)) * 100); });
    // The absolute savings subtract the variant from variant 0, so a reduction is positive here
    // too. There is no division, so a zero in variant 0 is a valid operand, unlike in the
    // percentage above.
    one(246, "kg/a", 0, "Einsparung CO2", [](const Ctx& c) { return d(double(c.o0().CO2) - c.o().CO2); });
    one(293, "kg/a", 1, "Einsparung NOx", [](const Ctx& c) { return d(double(c.o0().NOx) - c.o().NOx); });
    one(294, "kg/a", 1, "Einsparung SO2", [](const Ctx& c) { return d(double(c.o0().SO2) - c.o().SO2); });
    one(750, "kg/a", 0, "CO2-Emission Referenzgebäude", [](const Ctx& c) { return f(c.o().CO2Ref); });
    one(964, "", 0, "Anforderungen eingehalten", [](const Ctx& c) {
        return t(c.r().AnforderungenErfuellt ? QStringLiteral("eingehalten") : QStringLiteral("nicht eingehalten"));
    });

    // economy and emissions (plant record)
    struct O {
        int n;
        const char* unit;
        int prec;
        const char* name;
        double (*get)(const TVarOeko&);
    };
    // These read the economics record of the variant; without one the whole group shows "--".
    // Investition is the amount after the subsidy, so 214 adds Zuschuss back: 20000 + 5000 gives
    // 25000, while 215 stays at 20000.
    static const O oeko[] = {
        {214, "EUR", 2, "Investition ohne Abzug der Zuschüsse", [](const TVarOeko& o) { return double(o.Investition) + o.Zuschuss; }},
        {215, "EUR", 2, "Investition nach Abzug der Zuschüsse", [](const TVarOeko& o) { return double(o.Investition); }},
        {216, "EUR/a", 2, "Annuität", [](const TVarOeko& o) { return double(o.Kapitalkosten); }},
        {217, "EUR", 2, "Wartungskosten", [](const TVarOeko& o) { return double(o.Wartung); }},
        {219, "EUR/a", 2, "Energiekosten (Mittelwertfaktoren)", [](const TVarOeko& o) { return double(o.Energiekosten); }},
        {220, "kg/a", 0, "CO2-Emission", [](const TVarOeko& o) { return double(o.CO2); }},
        {222, "kg/a", 1, "SO2-Emission", [](const TVarOeko& o) { return double(o.SO2); }},
        {230, "kWh/a", 0, "Energieeinsparung", [](const TVarOeko& o) { return double(o.Endenergieeinsparung); }},
        {231, "EUR/a", 2, "Energiekosteneinsparung", [](const TVarOeko& o) { return double(o.Kosteneinsparung); }},
        {232, "EUR/kWh", 4, "Annuität je eingesparter kWh", [](const TVarOeko& o) { return double(o.KostenProKWh); }},
        {233, "a", 1, "Amortisationszeit", [](const TVarOeko& o) { return double(o.Amortisation); }},
        {235, "", 4, "Reinvestitionsfaktor Technik", [](const TVarOeko& o) { return double(o.FaktorReinvest); }},
        {239, "EUR/a", 2, "Energiekosten (aktuelle Preise)", [](const TVarOeko& o) { return double(o.EnergiekostenBasis); }},
        {266, "kg/a", 1, "NOx-Emission", [](const TVarOeko& o) { return double(o.NOx); }},
        {308, "EUR", 2, "Berücksichtigter Zuschuss", [](const TVarOeko& o) { return double(o.Zuschuss); }},
        {330, "EUR", 2, "Investitionsanteil Gebäudehülle", [](const TVarOeko& o) { return double(o.InvestAnlage); }},
        {331, "EUR", 2, "Investition ohne Gebäudehülle", [](const TVarOeko& o) { return double(o.Investition) - o.InvestAnlage; }},
        {922, "", 4, "Mittelwertfaktor Energie", [](const TVarOeko& o) { return double(o.FaktorEnergie); }},
        {923, "", 4, "Mittelwertfaktor Wartung", [](const TVarOeko& o) { return double(o.FaktorWartung); }},
        {925, "%", 2, "Preissteigerung Energie", [](const TVarOeko& o) { return double(o.MWEnergie); }},
        {926, "%", 2, "Preissteigerung Wartung", [](const TVarOeko& o) { return double(o.MWWartung); }},
        {927, "%", 2, "Preissteigerung Technik", [](const TVarOeko& o) { return double(o.MWTechnik); }},
    };
    for (const O& q : oeko) {
        auto get = q.get;
        one(q.n, q.unit, q.prec, q.name, [get](const Ctx& c) { return d(get(c.o())); });
    }
    one(218, "a", 0, "Nutzungsdauer Baumaßnahmen", [](const Ctx& c) { return i(c.o().NDBau); });
    one(234, "a", 0, "Nutzungsdauer Anlagentechnik", [](const Ctx& c) { return i(c.o().NDTechnik); });
    one(929, "a", 0, "Kreditlaufzeit", [](const Ctx& c) { return i(c.o().Kreditlaufzeit); });
    // The values per square metre need two records, the economics for the amount and the results
    // for AN. If either is missing, or AN is 0, the variable shows "--".
    one(221, "kg/(m²a)", 2, "CO2-Emission je m²", [](const Ctx& c) { return d(quot(c.o().CO2, c.r().AN)); });
    one(223, "kg/(m²a)", 3, "SO2-Emission je m²", [](const Ctx& c) { return d(quot(c.o().SO2, c.r().AN)); });
    one(267, "kg/(m²a)", 3, "NOx-Emission je m²", [](const Ctx& c) { return d(quot(c.o().NOx, c.r().AN)); });
    one(237, "EUR/a", 2, "Energiekosten mit Mittelwertfaktoren der Stammdaten", [](const Ctx& c) { return f(c.o0().Energiekosten); });
    one(310, "EUR/a", 2, "Energiekosten des gemessenen Verbrauchs", [](const Ctx& c) { return f(c.o0().VerbrauchsKosten); });
    // Combines two sources: the amount from the variant table and the investment from the
    // economics record. An amount of 300 on an investment of 20000 gives 1.5 %. Without an
    // investment there is no percentage and quot throws.
    one(300, "%", 2, "Zusätzliche Wartung in % der Investition",
        [](const Ctx& c) { return d(quot(c.vtNum("Wartungsanteil"), c.o().Investition) * 100); });
    one(301, "EUR", 2, "Zuschuss einmalig", [](const Ctx& c) { return d(c.vtNum("Zuschuss einmalig")); });
    one(302, "EUR/a", 2, "Zuschuss jährlich", [](const Ctx& c) { return d(c.vtNum("Zuschuss jaehrlich")); });
    one(303, "a", 0, "Zuschuss Laufzeit", [](const Ctx& c) { return d(c.vtNum("Zuschuss Laufzeit")); });
    one(332, "EUR", 2, "Investition Sanierung Gebäudehülle", [](const Ctx& c) { return d(c.vtNum("SanBWInvest")); });
    one(962, "m²", 2, "Gekühlte Nutzfläche", [](const Ctx& c) { return d(c.vtNum("Anc")); });
    one(924, "EUR", 2, "Eigenkapital", [](const Ctx& c) { return d(c.ptNum("Eigenkapital")); });
    one(963, "", 0, "Wirtschaftlichkeit der Maßnahme", [](const Ctx& c) {
        const TVarOeko& o = c.o();
        // Both bounds matter. An Amortisation of 0 or less does not count as a payback time and
        // gives "nicht ", as does one longer than NDBau: with NDBau 30, 18.5 is economical and 35
        // is not. Exactly 30 still counts.
        const bool ok = o.Amortisation > 0 && o.Amortisation <= float(o.NDBau);
        // Both texts go into one arg call, which replaces the two markers in a single pass. With
        // two chained calls a variant name containing "%2" would take the second text.
        return t(QStringLiteral("Die Maßnahme \"%1\" ist unter den angegebenen Randbedingungen %2wirtschaftlich.")
                     .arg(c.src.Projekt->VBezeichnungOf(c.variant), ok ? QString() : QStringLiteral("nicht ")));
    });

    // tariffs
    for (int k = 0; k < 23; ++k) {
        // The number is 500 plus the position in kTarif, so 512 reads the field TOel. The field
        // name serves as the entry's name as well. The unit changes with the position: the first
        // ten fields, the next ten, and the three basic prices from 520 on.
        const char* field = kTarif[k];
        one(500 + k, k < 10 ? "kWh/Einh." : k < 20 ? "EUR/Einh." : "EUR/a", 4, field,
            [field](const Ctx& c) { return d(c.ptNum(field)); });
    }
    one(529, "%", 2, "POelS", [](const Ctx& c) { return d(c.ptNum("POelS")); });
    one(530, "", 0, "SGewichtung", [](const Ctx& c) { return t(c.ptText("SGewichtung")); });
    for (int k = 0; k < 6; ++k) {
        const char* field = kStrom[k];
        one(531 + k, "", 4, field, [field](const Ctx& c) { return d(c.ptNum(field)); });
    }
    one(537, "EUR/a", 2, "FGrundpreis", [](const Ctx& c) { return d(c.ptNum("FGrundpreis")); });
    one(538, "EUR/kWh", 4, "FArbeitspreis", [](const Ctx& c) { return d(c.ptNum("FArbeitspreis")); });
    for (int k = 0; k < 11; ++k) {
        const char* field = kPreis[k];
        one(539 + k, "%", 2, field, [field](const Ctx& c) { return d(c.ptNum(field)); });
    }
    for (int k = 0; k < 12; ++k) {
        // Here the number and the index into Preisfaktor differ, because the carriers have gaps:
        // 555 reads factor 6, but 556 reads factor 10 and 561 reads factor 16. Preisfaktor must
        // therefore hold at least 17 values.
        const int carrier = kMWCarrier[k];
        one(550 + k, "", 4, "Preisdynamischer Mittelwertfaktor",
            [carrier](const Ctx& c) { return f(c.o().Preisfaktor[std::size_t(carrier)]); });
    }
    one(413, "°C", 0, "Außentemperatur Heizlast", [](const Ctx& c) { return i(c.pt().fieldByName("OutsideTemp").asInteger()); });
    // A value of the project as a whole, so it is the same for each variant asked for.
    one(269, "", 3, "Korrekturfaktor Verbrauch/Bedarf", [](const Ctx& c) { return f(c.src.Projekt->KorrekturfaktorVerbrauchBedarf()); });

    // kernel results of the building and of its reference (DIN V 18599 only): useful (600–608),
    // final (610–619, 630–637) and primary energy (620–629, 640–647); + 100 the reference
    using KS = wb::kernel::KernelEnergySummary;
    using namespace wb::report::detail;
    struct K {
        int n;
        const char* name;
        char kind; // 'U' useful, 'F' final, 'P' primary
        double (*get)(const KS&);
    };
    // These helpers are static so that the getters in the arrays below can call them without
    // capturing them. A captured helper would make the getter a closure that no longer converts to
    // the function pointer in K.
    static const auto humid = [](const KS& s) { return double(named(s, kCooling, "Humidification")); };
    static const auto ventAux = [](const KS& s) { return double(part(s, kVentilation, 3)); }; // systems and residential units alike
    // Adds part 4 to part 1. The useful energy entry 602 reads part 1 alone, so the static cooling
    // of the final and primary energy (612, 622) covers one part more than the useful one.
    static const auto staticCool = [](const KS& s) { return double(part(s, kCooling, 1)) + part(s, kCooling, 4); };
    static const auto airHeat = [](const KS& s) { return double(part(s, kHeating, 2)) + named(s, kHeating, "WlaHeating"); };
    static const auto heatAux = [](const KS& s) { return double(part(s, kHeating, 3)) + named(s, kHeating, "AirHandlingAux"); };
    // The totals repeat the terms of their single entries: 601 is 602 + 603 + 604 and 607 is 605 +
    // 606. A change to one of the single entries has to be made in the total too, or a report that
    // prints both no longer adds up.
    static const K kernelUseful[] = {
        {600, "Nutzenergie Beleuchtung", 'U', [](const KS& s) { return double(part(s, kLighting, 1)); }},
        {601, "Nutzenergie Kühlung gesamt", 'U', [](const KS& s) { return double(part(s, kCooling, 1)) + part(s, kCooling, 2) + humid(s); }},
        {602, "Nutzenergie statische Kühlung", 'U', [](const KS& s) { return double(part(s, kCooling, 1)); }},
        {603, "Nutzenergie Kühlung RLT", 'U', [](const KS& s) { return double(part(s, kCooling, 2)); }},
        {604, "Nutzenergie Befeuchtung", 'U', humid},
        {605, "Nutzenergie statische Heizung", 'U', [](const KS& s) { return double(part(s, kHeating, 1)); }},
        {606, "Nutzenergie Heizung RLT und Wohnungslüftung", 'U', airHeat},
        {607, "Nutzenergie Heizung gesamt", 'U', [](const KS& s) { return double(part(s, kHeating, 1)) + airHeat(s); }},
    };
    // final and primary energy: the same order for both letters
    static const K kernelFinal[] = {
        {10, "Beleuchtung", 'F', [](const KS& s) { return double(part(s, kLighting, 1)); }},
        {11, "Kühlung gesamt", 'F', [](const KS& s) { return staticCool(s) + part(s, kCooling, 2) + humid(s); }},
        {12, "statische Kühlung", 'F', staticCool},
        {13, "Kühlung RLT", 'F', [](const KS& s) { return double(part(s, kCooling, 2)); }},
        {14, "Befeuchtung", 'F', humid},
        {15, "statische Heizung", 'F', [](const KS& s) { return double(part(s, kHeating, 1)); }},
        {16, "Heizung RLT und Wohnungslüftung", 'F', airHeat},
        {17, "Heizung gesamt", 'F', [](const KS& s) { return double(part(s, kHeating, 1)) + airHeat(s); }},
        {18, "Warmwasser", 'F', [](const KS& s) { return double(part(s, kDHW, 1)); }},
        {19, "Hilfsenergie Lüftung", 'F', ventAux},
        {30, "Hilfsenergie Heizung", 'F', heatAux},
        {31, "Hilfsenergie Kühlung 1", 'F', [](const KS& s) { return double(part(s, kCooling, 3)); }},
        {32, "Hilfsenergie Kühlung 2", 'F', [](const KS& s) { return double(named(s, kCooling, "Aux2")); }},
        {33, "Hilfsenergie Kühlung 3", 'F', [](const KS& s) { return double(named(s, kCooling, "Aux3")); }},
        {34, "Hilfsenergie Kühlung 4", 'F', [](const KS& s) { return double(named(s, kCooling, "Aux4")); }},
        {35, "Hilfsenergie Warmwasser", 'F', [](const KS& s) { return double(part(s, kDHW, 3)); }},
        {36, "Hilfsenergie Beleuchtung", 'F', [](const KS& s) { return double(part(s, kLighting, 3)); }},
        {37, "Hilfsenergie Lüftung (Hilfsenergien)", 'F', ventAux},
    };
    // A deque, because push_back leaves its existing elements where they are. In a vector a
    // reallocation would move the strings, and the c_str() pointers already handed to one() could
    // dangle. It is complete before the static Table that is being built, so it is also destroyed
    // after it.
    static std::deque<std::string> names; // the entries' names live as long as the table
    // Registers a kernel value twice, for the building and, 100 higher, for its reference: 600 and
    // 700. kind picks the summary and get the figure in it. With dhwUseful set, get is not called
    // and may be null.
    const auto kernelEntry = [&](int n, const std::string& label, char kind, double (*get)(const KS&), bool dhwUseful) {
        for (const bool ref : {false, true}) {
            names.push_back(label + (ref ? " Referenzgebäude" : " Gebäude"));
            one(n + (ref ? 100 : 0), "kWh/a", 0, names.back().c_str(), [kind, get, ref, dhwUseful](const Ctx& c) -> QVariant {
                // The reverse of r4108: projects of kind 1 have no value here, and the others pass
                // on to the test for a kernel building.
                if (c.kind() == 1)
                    throw NoValue{};
                const wb::kernel::KernelBuilding* b = building(*c.src.Projekt, c.variant, ref);
                if (!b)
                    throw NoValue{};
                // Has to come before the call of get, which is null for number 608. This value is
                // taken from the building by annualOf and not from a summary.
                if (dhwUseful)
                    return d(annualOf(*b, 'U', kDHW));
                return d(get(summaryOf(*b, kind)));
            });
        }
    };
    for (const K& k : kernelUseful)
        kernelEntry(k.n, k.name, k.kind, k.get, false);
    kernelEntry(608, "Nutzenergie Warmwasser", 'U', nullptr, true);
    for (const K& k : kernelFinal) {
        // Each row yields four variables. With n 10 the final energy is 610 and the primary energy
        // 620, and their references are 710 and 720; n 30 gives 630, 640, 730 and 740. The letter
        // passed here decides between the two summaries. An n from 20 to 29 would run into numbers
        // that the primary energy already has.
        kernelEntry(600 + k.n, std::string("Endenergie ") + k.name, 'F', k.get, false);
        kernelEntry(610 + k.n, std::string("Primärenergie ") + k.name, 'P', k.get, false);
    }

    // texts of the project, the client, the variant
    one(320, "", 0, "Bezeichnung der Variante", [](const Ctx& c) { return t(c.src.Projekt->VBezeichnungOf(c.variant)); });
    // Searches backwards from the number to the name: it asks the project for the number of each
    // variant name and returns the first match. A variant without a name in the list shows "--".
    one(321, "", 0, "Name der Variante", [](const Ctx& c) {
        const QStringList names = c.src.Projekt->VariantNames();
        for (const QString& n : names)
            if (c.src.Projekt->VNrOf(n) == c.variant)
                return t(n);
        throw NoValue{};
    });
    struct P {
        int n;
        const char* field;
    };
    static const P texts[] = {{900, "Baujahr"},      {901, "ID"},        {902, "Projektbezeichnung"}, {903, "Straße"},
                              {904, "PLZ"},          {905, "Ort"},       {906, "Bearbeiter"},         {907, "Gemarkung"},
                              {908, "Flurnummer"},   {919, "Aktenzeichen"}, {920, "Kapitalzins"},     {921, "KalkZins"},
                              {928, "BjAnlage"},     {933, "Gebaeudeteil"}, {934, "BHEMail"}};
    // The fields are read as text, numeric ones such as Kapitalzins included. They are printed as
    // the table gives them, without the catalogue's precision.
    for (const P& p : texts) {
        const char* field = p.field;
        one(p.n, "", 0, field, [field](const Ctx& c) { return t(c.ptText(field)); });
    }
    for (int k = 0; k < 9; ++k) {
        const char* field = kClient[k];
        one(910 + k, "", 0, field, [field](const Ctx& c) { return t(c.ptText(field)); });
    }
    one(909, "", 0, "Erstellungsdatum", [](const Ctx& c) {
        // This date is a date field of the project table, unlike the one of 930, which is a day
        // count and goes through dateText. An empty or invalid date gives "--" in place of an
        // empty text.
        const QDate date = c.pt().fieldByName("Ers_Datum").asDate();
        if (!date.isValid())
            throw NoValue{};
        return t(date.toString(QStringLiteral("dd.MM.yyyy")));
    });
    one(930, "", 0, "Datum der Berechnung", [](const Ctx& c) { return t(dateText(c.r().Berechnet)); });
    one(931, "", 0, "Anzahl Varianten bei der Berechnung", [](const Ctx& c) { return i(c.r().AnzahlVarianten); });
    for (int k = 0; k < 6; ++k)
        one(940 + k, "", 0, "Ausstellerdaten Zeile", [k](const Ctx& c) {
            // There may be fewer header lines than the six registered numbers. The missing ones
            // show "--", and the access below stays within the list.
            if (k >= c.src.Kopfzeilen.size())
                throw NoValue{};
            return t(c.src.Kopfzeilen[k]);
        });
    one(950, "", 0, "Anzahl Wohneinheiten", [](const Ctx& c) {
        if (c.kind() != 1)
            throw NoValue{};
        return i(c.r().AnzWE);
    });
    for (int k = 0; k < 8; ++k)
        one(951 + k, "", 0, "Kurzbeschreibung", [k](const Ctx& c) { return t(c.r().KBesch[std::size_t(k)]); });
    one(959, "", 0, "Langtext", [](const Ctx& c) { return t(c.r().LText); });
    one(965, "", 0, "EnEV-Fassung", [](const Ctx&) { return t(QStringLiteral("EnEV 2014")); });
    one(966, "", 0, "EnEV-Datum", [](const Ctx&) { return t(QStringLiteral("1. Mai 2014")); });
    one(967, "", 0, "Berechnungsverfahren", [](const Ctx& c) { return t(c.src.Projekt->VerfahrenText()); });
    // Only kind 2 is named a non-residential building; any other kind counts as residential. The
    // kernel entries draw their line differently, since they refuse kind 1 alone.
    one(968, "", 0, "Gebäudeart", [](const Ctx& c) {
        return t(c.kind() == 2 ? QStringLiteral("Nichtwohngebäude") : QStringLiteral("Wohngebäude"));
    });
    one(980, "", 0, "Projektdatei", [](const Ctx& c) { return t(c.src.Projekt->FileName()); });
    one(990, "", 0, "Programmversion", [](const Ctx& c) { return t(c.src.ProgramVersion); });
    one(991, "", 0, "Version der Berechnungsbibliothek", [](const Ctx& c) { return t(c.src.KernelVersion); });
    return e;
}

// The evaluators and the way from a number to them. index gives the position in entries, with -1
// for a number nobody registered. infos has the same order as entries. The members are initialised
// in the order they stand, before the constructor body reads them.
struct Table {
    std::vector<Entry> entries = buildEntries();
    std::vector<int> index = std::vector<int>(1000, -1); // number -> entry
    std::vector<TVarEntryInfo> infos;
    Table()
    {
        for (std::size_t k = 0; k < entries.size(); ++k) {
            infos.push_back(entries[k].Info);
            // A range fills one slot per number: the first entry puts 0 into the slots 101 to 110.
            // The slot is written without a bounds check, so Last must stay below 1000. Where
            // ranges overlap, the later entry replaces the earlier one.
            for (int n = entries[k].Info.First; n <= entries[k].Info.Last; ++n)
                index[std::size_t(n)] = int(k);
        }
    }
};

// The table is built at the first request and then only read. The language guarantees that a
// static local is initialised once, even when several threads ask first at the same time.
const Table& table()
{
    static const Table t;
    return t;
}

} // namespace

const std::vector<TVarEntryInfo>& VariableEntries() { return table().infos; }

// Loads the catalogue from an open table. A closed table or one without the column INum gives an
// empty catalogue, with which GetVariableValue answers "--" for every number. The other columns
// may be missing; the row then keeps the defaults of TVarRow.
TVarKatalog TVarKatalog::FromTable(MemTable& tab)
{
    TVarKatalog k;
    if (!tab.active())
        return k;
    const int fNum = tab.fieldIndex(QStringLiteral("INum"));
    const int fName = tab.fieldIndex(QStringLiteral("Name"));
    const int fUnit = tab.fieldIndex(QStringLiteral("Einheit"));
    const int fPrec = tab.fieldIndex(QStringLiteral("Precision"));
    if (fNum < 0)
        return k;
    // Moves the table's own position and leaves it at the end, so a caller that needs the record
    // it was on has to go back to it.
    for (tab.first(); !tab.eof(); tab.next()) {
        TVarRow r;
        if (fName >= 0)
            r.Name = tab.value(fName).toString();
        if (fUnit >= 0)
            r.Einheit = tab.value(fUnit).toString();
        // A null is left out because toInt would turn it into 0, which would look like a precision
        // that had been set.
        if (fPrec >= 0 && !tab.value(fPrec).isNull())
            r.Precision = tab.value(fPrec).toInt();
        const int n = tab.value(fNum).toInt();
        // The first row of a number wins. insert alone would replace it by a later duplicate.
        if (!k.Rows.contains(n))
            k.Rows.insert(n, r);
    }
    return k;
}

// Null for a number the catalogue does not hold. The pointer leads into Rows, so it must not be
// kept across a change of the catalogue.
const TVarRow* TVarKatalog::row(int number) const
{
    const auto it = Rows.constFind(number);
    return it == Rows.cend() ? nullptr : &*it;
}

QVariant EvaluateVariable(const TVarSources& src, int number, int variant)
{
    // The bounds keep the unchecked access to index within its 1000 slots, and the null test
    // covers what Ctx takes for granted. Whether the variant exists is not decided here: one
    // within 0 to 29 but without results fails in the evaluator.
    if (!src.Projekt || number < 0 || number >= 1000 || variant < 0 || variant > 29)
        return kNone;
    const int k = table().index[std::size_t(number)];
    if (k < 0)
        return kNone;
    // Catches more than NoValue: whatever error a table or the project raises during the
    // evaluation also ends as "--". One variable that fails therefore does not stop the report,
    // but its error is not passed on either.
    try {
        const QVariant v = table().entries[std::size_t(k)].Eval(Ctx{src, number, variant});
        // A result that is not a number or is infinite would otherwise reach the number format.
        // Only doubles need the test, since f and d both deliver that type.
        if (v.typeId() == QMetaType::Double && !std::isfinite(v.toDouble()))
            return kNone;
        return v;
    } catch (...) {
        return kNone;
    }
}

// precision and unit are outputs. They stay as the caller set them when the catalogue has no row
// for the number; otherwise they are set before the evaluation and so are filled in even when the
// value turns out to be "--".
QVariant GetVariableValue(const TVarKatalog& katalog, const TVarSources& src, int number, int variant, int& precision,
                          QString& unit)
{
    const TVarRow* row = katalog.row(number);
    if (!row)
        return kNone;
    precision = row->Precision;
    unit = row->Einheit;
    if ((number >= 101 && number <= 110) || (number >= 131 && number <= 140)) {
        if (!src.Projekt || variant > 29)
            return kNone;
        try {
            // The unit of a user variable comes from its memo line and replaces the one of the
            // catalogue row. If the line does not exist, memoLine throws before it writes and the
            // catalogue's unit remains. The value is then read from the same line by
            // EvaluateVariable.
            memoLine(src.Projekt->UserVariables(), memoLineOf(number), nullptr, &unit);
        } catch (...) {
            return kNone;
        }
    }
    return EvaluateVariable(src, number, variant);
}

// Doubles go through the report's number format with grouping on, whatever UseThousandSeparator
// says. With precision 2 the pattern becomes "%.2n", so 1234.5 with the unit "m²" gives "1.234,50
// m²". An int takes the text branch: 1234 stays "1234", without grouping or decimals.
QString FormatVariableValue(const QVariant& value, int precision, const QString& unit)
{
    QString text;
    const int id = value.typeId();
    if (id == QMetaType::Double || id == QMetaType::Float)
        text = FormatText(QStringLiteral("%.%1n").arg(precision), {value.toDouble()}, true);
    else
        text = value.toString();
    // The unit follows texts as well as numbers. An empty one adds nothing, so no trailing space
    // is left.
    if (!unit.isEmpty())
        text += u' ' + unit;
    return text;
}

} // namespace wb::report
