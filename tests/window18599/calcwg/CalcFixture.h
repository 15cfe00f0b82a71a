/*
 * Builds a small house project in memory and connects the residential calculation to it, so a test
 * can run a variant and inspect what came out. Constructing a Project fills the project, variant,
 * zone, envelope and services tables from the JSON, then hands pointers to these members to the
 * calculation. Kernel calls pass through a logging double to the real kernel, messages land in
 * Log, and results are read back through building() and result(). Tests change tables after
 * construction and before CalculateVariant. Nearly everything is shared by pointer or reference,
 * so a Project has to stay at its address while its calculation is in use.
 */
#pragma once
// The detached house of the residential fixture (tests/calc4108/core/data/house.json) as a
// residential DIN V 18599 project: project model tables, construction results, and the kernel
// with its components over a scripted double that passes the calls on to the shipped kernel.
#include "kernel18599/calc/KernelCalculation.h"
#include "kernel18599/calc/KernelEnEV.h"
#include "kernel18599/coupling/KernelMessages.h"
#include "kernel18599/model/KernelNavigator.h"
#include "kernel18599/support/KernelDouble.h"
#include "project/economy/TProjectEconomy.h"
#include "project/model/PrjTables.h"
#include "project/model/ProjectModel.h"
#include "shell/base/ResourcePaths.h"
#include "shell/data/MemTable.h"
#include "shell/data/Schema.h"
#include "shell/datamodule/InitDatabase.h"
#include "window18599/calcwg/Calc18599WG.h"
#include "support/TableRows.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace wbtest::calcwg {

using Values = std::vector<std::pair<const char*, QVariant>>;

// The zone's own hot-water demand, Wh/(m²·d) (12.5 kWh/(m²a)).
constexpr double kDHWDemand = 12500.0 / 365;

inline void appendRow(wb::shell::MemTable& t, const Values& values)
{
    wbtest::addRow(t, values);
}

// A file that can't be opened or parsed gives an empty object, not an error. Every number then
// reads as 0 and the arrays are empty, so a wrong data path first shows up as a house without
// components.
inline QJsonObject house()
{
    QFile f(QStringLiteral(WB_CALC_DATA_DIR "/house.json"));
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject{};
}

// The shipped kernel behind the scripted double; the double logs every call.
struct KernelRig {
    // Declared before the double, which forwards to it, so it is built first and destroyed last.
    wb::kernel::KernelNavigator real;
    wb::kernel::testing::KernelDouble dbl;
    wb::kernel::TKernelObjects objects;
    KernelRig()
    {
        wb::kernel::calc::installKernelCalculation();
        wb::kernel::calc::installEnEVCalculation();
        const QString dir = wb::resourceDir();
        dbl.passThrough(&real);
        // A failed start throws out of the constructor of the enclosing Project, with the text
        // taken from the real kernel, to which the double forwarded the call.
        if (dbl.InitCalculationEngine(dir, 0, wb::shell::kernelDatabasePassword(nullptr, dir)) != 0)
            throw std::runtime_error(real.LastError().toStdString());
        // The handlers below work on the real engine, not on the double, so what a calculator does
        // inside adds nothing to the log: a test sees one CalculateEnEV, not its inner steps.
        wb::kernel::ICalculationEngine* engine = &real.GetCalculationEngine();
        // Dereferences both buildings, so this call needs a reference building as well. A test can
        // register its own handler under the same name afterwards, as the convergence test does to
        // set the kernel's flags.
        dbl.on(QStringLiteral("CalculateEnEV"), [engine](wb::kernel::KernelBuilding* b, wb::kernel::KernelBuilding* r) {
            wb::kernel::kernelCalculators().enev(*engine, *b, *r);
        });
        dbl.on(QStringLiteral("Supplement2.Calculate"), [engine](wb::kernel::KernelBuilding* b, wb::kernel::KernelBuilding*) {
            wb::kernel::kernelCalculators().supplement(*engine, *b);
        });
        dbl.on(QStringLiteral("CalculateHeatTransferToGroundDIN13370"),
               [engine](wb::kernel::KernelBuilding* b, wb::kernel::KernelBuilding*) { wb::kernel::kernelCalculators().ground(*engine, *b); });
        // Shares ownership with an empty pointer, so the result points at p but deletes nothing.
        // The targets are members of dbl, and an owning shared_ptr would try to free them.
        const auto alias = [this](auto* p) { return std::shared_ptr<std::remove_pointer_t<decltype(p)>>(std::shared_ptr<void>(), p); };
        objects.KernelNavigator2011 = alias(&dbl.navigator2011);
        objects.KernelEnEV13 = alias(&dbl.enev13);
        objects.KernelSupplement2 = alias(&dbl.supplement2);
        objects.KernelDIN13370 = alias(&dbl.din13370);
        dbl.navigator2011.Attach(dbl);
        dbl.enev13.Attach(dbl);
        // Attached to enev13 rather than to the engine, hence after enev13's own Attach.
        dbl.supplement2.Attach(dbl.enev13);
        dbl.din13370.Attach(dbl);
        // The calculation gets the double as its engine; with the real one its calls would bypass
        // the log.
        objects.CalculationEngine = &dbl;
        // Drops the start-up and Attach calls made above, so that the first logged call is the
        // calculation's own.
        dbl.clearCalls();
    }
    // The current building is a global that outlives this rig. In Project the rig is declared
    // after the kernel variants and so is destroyed before them, which clears the pointer before
    // their buildings go.
    ~KernelRig() { wb::kernel::CurrentKernelBuilding() = nullptr; }
    // The calls of the last run, without the engine look-ups.
    QStringList calls() const
    {
        QStringList out;
        // Cuts the arguments off, so "CreateBuilding(x)" becomes "CreateBuilding". An entry
        // without a bracket stays whole, because indexOf gives -1 and left(-1) returns the full
        // string.
        for (const QString& c : dbl.calls())
            if (!c.startsWith(QLatin1String("GetCalculationEngine")))
                out << c.left(c.indexOf(QLatin1Char('(')));
        return out;
    }
};

// Keeps messages with their level in the order they arrive. The tests expect errors that end a run
// at level 3 and convergence reports at level 2.
struct Log final : wb::project::ICalcLog {
    std::vector<std::pair<QString, int>> lines;
    void AddMessage(const QString& t, int l) override { lines.emplace_back(t, l); }
    // Counts messages, not occurrences: a line that contains the part twice counts once. A
    // negative level matches any level.
    int count(const QString& part, int level = -1) const
    {
        int n = 0;
        for (const auto& [t, l] : lines)
            if (t.contains(part) && (level < 0 || l == level))
                ++n;
        return n;
    }
    QString all() const
    {
        QString s;
        for (const auto& [t, l] : lines)
            s += QString::number(l) + QStringLiteral(": ") + t + QLatin1Char('\n');
        return s;
    }
};

// The house as a residential DIN V 18599 project (kind 3) with its building services (11 rows;
// extraPipes more heating pipes in unheated space); overrides: the type factors used by both
// calculations (ground floor F_x 0.5 at B' 6 m and R > 1, ceiling to the unheated attic 0.5).
struct Project {
    QJsonObject h = house();
    wb::project::TProjectModel model{QString(), QString(), false};
    // Built from model, so it has to be declared after it.
    wb::project::TProjectEconomy economy{model};
    // Construction results by variant number. Just entry 0 is filled; the others stay without
    // components.
    std::array<wb::project::TBTRechnung, 30> bt;
    wb::kernel::TKernelVariants kernel;
    std::unique_ptr<wb::shell::MemTable> types;
    KernelRig rig;
    Log log;
    wb::project::TProjektKlima ownClimate; // the project's user-defined climate
    std::unique_ptr<wb::window18599::TCalc18599WG> calc;

    explicit Project(int modus = 1, int extraPipes = 0)
    {
        model.NewProject();
        model.ProjectKind = 3;
        wb::shell::MemTable& p = *model.Tables().ProjektTabelle;
        // Edits the record that NewProject left; none is appended here.
        p.first();
        p.edit();
        p.fieldByName(QStringLiteral("ID")).setValue(QStringLiteral("P18599"));
        p.fieldByName(QStringLiteral("Modus")).setValue(modus);
        // Because this is the reference climate, a free calculation (Modus 3) applies the
        // reference climate twice, which the expected call list of the modes test relies on.
        p.fieldByName(QStringLiteral("Klima")).setValue(QStringLiteral("Referenzklima EnEV 2014"));
        p.post();
        wb::shell::MemTable& v = *model.Tables().VariantenTabelle;
        v.first();
        v.edit();
        v.fieldByName(QStringLiteral("WBMode")).setValue(h["settings"].toObject()["WBMode"].toString());
        v.post();
        // Loaded once per process and shared by the Projects that follow, as the tests build many
        // of them.
        static const wb::shell::SchemaCatalog catalog = wb::shell::SchemaCatalog::load(QStringLiteral(WB_SCHEMA_DIR));
        types = std::make_unique<wb::shell::MemTable>(catalog.schema(QStringLiteral("BauteilTypTabelle")));
        types->setReadOnly(false);
        types->open();
        // The rows below set six fields, so none of the remaining ones may be required.
        for (int i = 0; i < types->fieldCount(); ++i)
            types->field(i).setRequired(false);
        for (const QJsonValue& tv : h["types"].toArray()) {
            const QJsonObject t = tv.toObject();
            double fx = t["Faktor"].toDouble();
            // These two types take 0.5 whatever the JSON holds. The tests' expected zone and hand
            // figures use the same 0.5 for components not facing outside air (0.8 for type 8), so
            // a change here has to be made there too.
            if (t["Nr"].toInt() == 4 || t["Nr"].toInt() == 15)
                fx = 0.5;
            appendRow(*types, {{"Nr.", t["Nr"].toInt()}, {"Bauteiltyp", t["name"].toString()}, {"Typ", t["category"].toInt()},
                               {"Faktor", fx}, {"RefUWert", t["RefU"].toDouble()}, {"AW", t["AW"].toInt()}});
        }
        wb::project::TPrjTables2& t = *model.VariantTables(0);
        // the fixture fills only what the calculation reads
        for (wb::shell::MemTable* m : t.mainTables())
            if (m)
                for (int i = 0; i < m->fieldCount(); ++i)
                    m->field(i).setRequired(false);
        const double Ve = h["zone"].toObject()["Volumen"].toDouble();
        // With the house's 470 m³ this gives 357.2 m³ of air volume and 150.4 m² of A_NGF, hence
        // 12.5 · 150.4 = 1880 kWh of hot water a year. The tests repeat the factors 0.76 and 0.32
        // in their own figures. ID 4 is the zone number the components and services refer to, and
        // names the kernel's zone "z_4". WBZuschlag 2 leads to the flat surcharge of 0.05 W/(m²K)
        // the tests expect.
        appendRow(*t.ZonenTabelle, {{"ID", 4}, {"Bezeichnung", h["zone"].toObject()["Bezeichnung"].toString()},
                                    {"Volumen", Ve}, {"LVolumen", 0.76 * Ve}, {"ANGF", 0.32 * Ve},
                                    {"UseDHWProfile", true}, {"UPDHWValueArea", kDHWDemand}, {"WBZuschlag", 2}, {"CWMode", 2}});
        // constructions with the U-value of their components (no layers)
        QHash<int, double> uOf;
        // Where several components share a construction the last U-value wins, so they have to
        // agree. A construction no component uses gets 0.
        for (const QJsonValue& cv : h["components"].toArray())
            uOf[cv.toObject()["aufbau"].toInt()] = cv.toObject()["U"].toDouble();
        for (const QJsonValue& cv : h["constructions"].toArray()) {
            const QJsonObject c = cv.toObject();
            appendRow(*t.AufbauTabelle, {{"ID", c["ID"].toInt()}, {"Bauteilname", QStringLiteral("Aufbau %1").arg(c["ID"].toInt())},
                                         {"Bauteiltyp", c["type"].toInt()}, {"UWert", uOf.value(c["ID"].toInt())},
                                         {"Absorption", c["alpha"].toDouble()}, {"Abstrahlung", c["eps"].toDouble()}});
        }
        const QJsonObject wc = h["window_construction"].toObject();
        appendRow(*t.FAufbauTabelle, {{"ID", wc["ID"].toInt()}, {"Bauteilname", QStringLiteral("Fensteraufbau")}, {"G", wc["g"].toDouble()}, {"gtot", wc["g"].toDouble()},
                                      {"Uw", wc["Uw"].toDouble()}});
        // component IDs 1..10, windows 101..112 (the project's IDs are unique across tables); the
        // house gives net areas, the component table holds the gross area with the hosted windows
        QHash<int, double> hosted;
        // A window entry stands for count equal windows and gives the area of one: two windows of
        // 1.5 m² add 3 m² to their host. The window table keeps the single area and puts the count
        // in "Faktor".
        for (const QJsonValue& wv : h["windows"].toArray())
            hosted[wv.toObject()["host"].toInt()] += wv.toObject()["area"].toDouble() * wv.toObject()["count"].toInt();
        for (const QJsonValue& cv : h["components"].toArray()) {
            const QJsonObject c = cv.toObject();
            Values row{{"ID", c["ID"].toInt()},           {"Bauteilname", c["name"].toString()},
                       {"Flaeche", c["area"].toDouble() + hosted.value(c["ID"].toInt())},  {"Zone innen", 4},
                       {"Zone aussen", c["out"].toInt()},  {"Neigung", c["inclination"].toDouble()},
                       {"Ausrichtung", c["orientation"].toInt()}, {"AufbauID", c["aufbau"].toInt()},
                       {"Z", c["Fs"].toDouble()}};
            // Left unset, not 0, for components without the value; the expected zone in the tests
            // makes the same distinction.
            if (c.contains("BStrich"))
                row.emplace_back("BStrich", c["BStrich"].toDouble());
            appendRow(*t.FlaechenTabelle, row);
            // The same component as a construction result, under the same ID as its table row.
            // Windows get no entry here.
            wb::components::TBTDaten d;
            d.ID = c["ID"].toInt();
            d.AufbauID = c["aufbau"].toInt();
            d.Flaeche = float(c["area"].toDouble()); // net of its windows
            d.UWert = float(c["U"].toDouble());
            d.RWert = float(c["R"].toDouble());
            d.Rse = float(c["Rse"].toDouble());
            bt[0].Daten.push_back(d);
        }
        for (const QJsonValue& wv : h["windows"].toArray()) {
            const QJsonObject w = wv.toObject();
            appendRow(*t.FensterTabelle, {{"ID", 100 + w["ID"].toInt()}, {"Bauteilname", w["name"].toString()},
                                          {"Uw", w["Uw"].toDouble()}, {"Rahmenanteil", w["frame"].toDouble()},
                                          {"Flaeche", w["area"].toDouble()}, {"Faktor", w["count"].toInt()},
                                          {"BauteilNr", w["host"].toInt()}, {"AufbauID", wc["ID"].toInt()},
                                          {"Z", w["Fs"].toDouble()}});
        }
        // building services: a condensing gas boiler for a room-heating circuit with free heating
        // surfaces, and central hot water by a condensing boiler with storage
        const std::vector<Values> services = {
            {{"ID", 200}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", QStringLiteral("Einheit")}, {"W1", 55.0}, {"W2", 45.0}},
            {{"ID", 100}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", QStringLiteral("HK")}, {"I1", 1},
             {"EEH1ID", 200}, {"EEH1D", 100.0}},
            {{"ID", 117}, {"Typ", 3}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", 100}, {"Bezeichnung", QStringLiteral("Heizkörper")},
             {"Zone", 4}, {"UDeckung", 100}},
            {{"ID", 140}, {"Typ", 3}, {"Funktion", 4}, {"SubTyp", 1}, {"SBNr", 100}, {"Bezeichnung", QStringLiteral("V")},
             {"ZoneList", QStringLiteral(";2;")}, {"I1", 1}, {"W1", 12.5}, {"W2", 0.2}},
            {{"ID", 141}, {"Typ", 3}, {"Funktion", 4}, {"SubTyp", 1}, {"SBNr", 100}, {"Bezeichnung", QStringLiteral("V2")},
             {"ZoneList", QStringLiteral(";2;")}, {"I1", 1}, {"W1", 7.5}, {"W2", 0.2}},
            {{"ID", 301}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 3}, {"SBNr", 200}, {"Bezeichnung", QStringLiteral("Brennwertkessel")},
             {"Zone", 4}, {"Energie", 2}, {"Baujahr", 2015}, {"I1", 1}, {"I3", 1}},
            {{"ID", 170}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 7}, {"SBNr", 220}, {"Bezeichnung", QStringLiteral("BW-Kessel")},
             {"Zone", 4}, {"Energie", 2}, {"Baujahr", 2015}, {"I1", 1}, {"I3", 0}, {"B2", true}, {"W8", 24.0}},
            {{"ID", 130}, {"Typ", 1}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", 210}, {"Bezeichnung", QStringLiteral("Bad")}, {"Zone", 4},
             {"UDeckung", 100}},
            {{"ID", 210}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", QStringLiteral("Kreis")}, {"I1", 0}, {"I2", 1},
             {"I3", 2}, {"EEH1ID", 220}, {"EEH1D", 100.0}, {"W1", 24.0}},
            {{"ID", 220}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", QStringLiteral("Zentrale")}},
            {{"ID", 160}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 1}, {"SBNr", 220}, {"Bezeichnung", QStringLiteral("Speicher")},
             {"Zone", 4}, {"W1", 300.0}},
        };
        // The rows are linked by ID: EEH1ID names the central unit that feeds a circuit (100 to
        // 200, 210 to 220), SBNr the circuit or unit a part belongs to. Pipes 140 and 141 add up
        // to 12.5 + 7.5 = 20 m, the quantity the tests expect, and the 300 l storage and the 24 kW
        // boiler enter their hand calculation. The numbers stay clear of components 1..10 and
        // windows 101..112.
        for (const Values& row : services)
            appendRow(*t.EnergieTabelle, row);
        // Adds 5 m per pipe to circuit 100, with SubTyp running 1, 2, 3, 1 and so on. The hand
        // figures for pipe length and losses hold for the default of none.
        for (int i = 0; i < extraPipes; ++i)
            appendRow(*t.EnergieTabelle, {{"ID", 600 + i}, {"Typ", 3}, {"Funktion", 4}, {"SubTyp", 1 + i % 3}, {"SBNr", 100},
                                          {"Bezeichnung", QStringLiteral("L%1").arg(i)}, {"ZoneList", QStringLiteral(";2;")},
                                          {"I1", 1}, {"W1", 5.0}, {"W2", 0.2}});
        wb::window18599::TCalcEnv18599 env;
        env.model = &model;
        env.economy = &economy;
        // Returns a reference into this Project, without a range check: n has to lie in 0..29.
        env.btRechnung = [this](int n) -> const wb::project::TBTRechnung& { return bt[std::size_t(n)]; };
        env.kernel = &kernel;
        env.objects = &rig.objects;
        env.log = &log;
        env.klima = &ownClimate;
        env.bauteilTypen = types.get();
        // Comes last because env points at members filled above. As the last member declared, calc
        // is also destroyed before the tables, log and rig it works on.
        calc = std::make_unique<wb::window18599::TCalc18599WG>(env);
    }
    void setModus(int modus)
    {
        wb::shell::MemTable& p = *model.Tables().ProjektTabelle;
        p.first();
        p.edit();
        p.fieldByName(QStringLiteral("Modus")).setValue(modus);
        p.post();
    }
    // The zone's thermal-bridge surcharge (1..5 as the variant's mode).
    void setZoneWB(int mode)
    {
        // The constructor's mode is 2. With 3 the calculation takes the rows of the thermal-bridge
        // table: two bridges of 20 m at 0.1 W/(mK) make 4 W/K, spread over the envelope area.
        wb::shell::MemTable& z = *model.VariantTables(0)->ZonenTabelle;
        z.first();
        z.edit();
        z.fieldByName(QStringLiteral("WBZuschlag")).setValue(mode);
        z.post();
    }
    // Values into the project's record.
    void setProject(const Values& values)
    {
        // The values go into a single edit, so the record is posted once with its fields changed
        // together.
        wb::shell::MemTable& p = *model.Tables().ProjektTabelle;
        p.first();
        p.edit();
        for (const auto& [name, value] : values)
            p.fieldByName(QString::fromUtf8(name)).setValue(value);
        p.post();
    }
    // The house as a one-zone group office (kind 2) with one lighting area.
    void makeOffice()
    {
        // Call it before the transfers. The residential services stay in place, so the hot-water
        // tap row remains although the simplified procedure leaves the zone without that demand;
        // the office test expects the resulting message.
        model.ProjectKind = 2;
        wb::shell::MemTable& z = *model.VariantTables(0)->ZonenTabelle;
        z.first();
        z.edit();
        // Under the simplified procedure (Modus 2) this profile does not reach the kernel: the
        // office test finds n01_SingleOffice in the zone.
        z.fieldByName(QStringLiteral("UserProfile")).setValue(QStringLiteral("n02_GroupOffice"));
        z.fieldByName(QStringLiteral("StaticSystem")).setValue(1);
        z.post();
        appendRow(*model.VariantTables(0)->BeleuchtungTabelle,
                  {{"ID", 700}, {"Bezeichnung", QStringLiteral("Büro")}, {"Zone", 4}, {"Flaeche", 120.0}, {"PExtern", 8.0}});
    }
    // Needs a run that has created the building. A run from stage 0 creates one again, so fetch
    // the reference anew instead of keeping it.
    wb::kernel::KernelBuilding& building() { return *kernel[0].Building; }
    // Refers to the live record of variant 0, which the next run writes to; copy a value first to
    // compare two runs.
    const wb::project::TVarErgebnis& result() const { return economy.VarErgebnis[0]; }
};

} // namespace wbtest::calcwg
