#pragma once
// A project with one room for the simulation: its tables, construction records made by hand
// (layers per area, as the component calculation gives them) and the files of a folder.
#include "components/physics/PhysicsTypes.h"
#include "project/model/ProjectModel.h"
#include "project/simulation/SoWSWriter.h"
#include "support/QStringPrinter.h"
#include "support/TableRows.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <initializer_list>
#include <map>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace wbtest::simulation {

using wb::shell::MemTable;
using Values = std::initializer_list<std::pair<const char*, QVariant>>;

using wbtest::addCompleteRow;

inline void setRow(MemTable& t, Values values)
{
    t.edit();
    for (const auto& [f, v] : values)
        t.fieldByName(QString::fromUtf8(f)).setValue(v);
    t.post();
}

struct TLayer {
    const char* name;
    double mm, lambda, rho, c, my;
    bool capillary = false;
};

// A construction record: per area its layers (inside first) and the area sizes (c = areas - 1).
inline wb::components::TBTDaten record(std::initializer_list<std::initializer_list<TLayer>> areas,
                                       std::initializer_list<double> sizes = {})
{
    wb::components::TBTDaten d;
    std::size_t a = 0;
    for (const auto& layers : areas) {
        int j = 0;
        for (const TLayer& l : layers) {
            ++j;
            d.SName[a][std::size_t(j)] = QString::fromUtf8(l.name);
            d.SDicke[a][std::size_t(j)] = float(l.mm / 1000.0);
            d.SLambda[a][std::size_t(j)] = float(l.lambda);
            d.SRho[a][std::size_t(j)] = float(l.rho);
            d.SC[a][std::size_t(j)] = float(l.c);
            d.SMyMin[a][std::size_t(j)] = float(l.my);
            d.SKapillar[a][std::size_t(j)] = l.capillary;
        }
        d.Schichtanzahl[a] = static_cast<unsigned short>(j);
        ++a;
    }
    d.FallHigh = static_cast<short>(a - 1);
    std::size_t k = 0;
    for (double s : sizes)
        d.Anteil[k++] = s;
    if (sizes.size() == 0)
        d.Anteil[0] = 1;
    return d;
}

inline const TLayer kPutz{"Kalkputz", 15, 0.7, 1600, 1.0, 10, true};
inline const TLayer kMauer{"Mauerwerk", 240, 0.5, 1200, 1.0, 5};
inline const TLayer kDaemm{"Dämmung", 100, 0.04, 30, 1.5, 1};
inline const TLayer kHolz{"Holz", 100, 0.13, 500, 1.6, 40};
inline const TLayer kBeton{"Beton", 180, 2.3, 2400, 1.0, 80};
inline const TLayer kEstrich{"Estrich", 50, 1.4, 2000, 1.0, 15};
inline const TLayer kFolie{"PE-Folie", 0.2, 0.2, 1000, 1.0, 100000};

// The hand-written room: two walls (the west wall with two areas), two windows, ceiling, floor.
class TRoomProject {
public:
    wb::project::TProjectModel model{QString(), QString(), false};
    std::map<int, wb::components::TBTDaten> records; // by construction ID
    wb::project::TSoWSContext ctx;

    TRoomProject()
    {
        model.NewProject();
        auto& t = *model.VariantTables(0);
        MemTable& cons = *t.table(QStringLiteral("AufbauTabelle"));
        addCompleteRow(cons, {{"ID", 101}, {"Bauteilname", "AW Mauerwerk"}, {"Bauteiltyp", 1}});
        addCompleteRow(cons, {{"ID", 102}, {"Bauteilname", "AW Holzständer"}, {"Bauteiltyp", 2}});
        addCompleteRow(cons, {{"ID", 103}, {"Bauteilname", "Geschossdecke"}, {"Bauteiltyp", 23}});
        addCompleteRow(cons, {{"ID", 104}, {"Bauteilname", "Bodenplatte"}, {"Bauteiltyp", 19}});
        records[101] = record({{kPutz, kMauer}});
        records[102] = record({{kDaemm}, {kHolz}}, {0.8, 0.2});
        records[103] = record({{kBeton, kEstrich}});
        records[104] = record({{kEstrich, kFolie, kDaemm}});
        MemTable& comps = *t.table(QStringLiteral("FlaechenTabelle"));
        addCompleteRow(comps, {{"ID", 11}, {"Bauteilname", "Außenwand Süd"}, {"AufbauID", 101}, {"Ausrichtung", 5}, {"Neigung", 90}});
        addCompleteRow(comps, {{"ID", 12}, {"Bauteilname", "Außenwand West"}, {"AufbauID", 102}, {"Ausrichtung", 7}, {"Neigung", 90}});
        MemTable& fa = *t.table(QStringLiteral("FAufbauTabelle"));
        addCompleteRow(fa, {{"ID", 201}, {"Bauteilname", "Fenster 3fach"}, {"Ug", 1.1}, {"Uf", 1.3}, {"G", 0.6}});
        MemTable& win = *t.table(QStringLiteral("FensterTabelle"));
        addCompleteRow(win, {{"ID", 21}, {"Bauteilname", "Fenster Süd"}, {"AufbauID", 201}, {"BauteilNr", 11}, {"Rahmenanteil", 30}});
        addCompleteRow(win, {{"ID", 22}, {"Bauteilname", "Fenster West"}, {"AufbauID", 201}, {"BauteilNr", 12}, {"Rahmenanteil", 25}});
        MemTable& room = raum();
        addCompleteRow(room, {{"ID", 1},        {"Bauteilname", "Wohnen"}, {"Height", 2.75},  {"ABrutto", 20},
                              {"Flaeche", 18},  {"VNet", 45},              {"FID1", 21},      {"Fc1", 0.75},
                              {"Aw1", 3.0},     {"FID2", 22},              {"Aw2", 2.0},      {"BID1", 11},
                              {"A1", 10.0},     {"BID2", 12},              {"A2", 8.0},       {"CeilingID", 103},
                              {"FloorID", 104}, {"NLuft", true},           {"UseShadows1", true}, {"AziStart1", -30},
                              {"AziEnd1", 30},  {"HoriStart1", 0},         {"HoriEnd1", 20}});
        ctx.Raum = &room;
        ctx.Fenster = t.table(QStringLiteral("CalcFensterTabelle"));
        ctx.FAufbau = t.table(QStringLiteral("CalcFAufbauTabelle"));
        ctx.Flaechen = t.table(QStringLiteral("CalcFlaechenTabelle"));
        ctx.Aufbau = t.table(QStringLiteral("CalcAufbauTabelle"));
        ctx.ProjectKind = 1;
        ctx.Klimaregion = 2;
        ctx.CalcConstruction = [this](MemTable& c, wb::components::TBTDaten& d) {
            const auto it = records.find(c.fieldByName(QStringLiteral("ID")).asInteger());
            if (it == records.end())
                throw std::runtime_error("no record");
            d = it->second;
        };
    }
    MemTable& raum() { return *model.VariantTables(0)->table(QStringLiteral("RaumTabelle")); }
    MemTable& table(const char* name) { return *model.VariantTables(0)->table(QString::fromLatin1(name)); }
    void room(Values v) { setRow(raum(), v); }
};

inline QMap<QString, QByteArray> filesOf(const wb::project::TSoWSFileList& list)
{
    QMap<QString, QByteArray> m;
    for (const auto& [n, b] : list)
        m.insert(n, b);
    return m;
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace wbtest::simulation

#include "components/physics/LayerMemo.h"
#include "components/physics/Material.h"

namespace wbtest::simulation {

// Catalogue materials and constructions with layer memos, for the real component calculation.
struct TPhysicsCatalogue {
    wb::components::TMemoryMaterialSource materials;
    void material(const char* guid, const char* name, double lambda, double rho, double c, int my)
    {
        wb::components::TMaterialRow r;
        r.GUID = QString::fromLatin1(guid);
        r.Baustoff = QString::fromUtf8(name);
        r.Waermeleitfaehigkeit = lambda;
        r.Dichte = rho;
        r.Waermekapazitaet = c;
        r.DiffusionMin = my;
        r.DiffusionMax = my;
        materials.Add(r);
    }
    // layers: GUID and thickness (mm); a rib GUID with width and spacing makes the layer inhomogeneous
    struct L {
        const char* guid;
        float mm;
        const char* rib = nullptr;
        int width = 0, spacing = 0;
    };
    static QString memo(std::initializer_list<L> layers)
    {
        std::vector<wb::components::TLayerData> v;
        for (const L& l : layers) {
            wb::components::TLayerData d;
            d.GUID = QString::fromLatin1(l.guid);
            d.Dicke = l.mm;
            if (l.rib) {
                d.Typ = wb::components::ltInhomogenSenkrecht;
                d.RippeGUID = QString::fromLatin1(l.rib);
                d.Breite = l.width;
                d.Abstand = l.spacing;
            }
            v.push_back(d);
        }
        return wb::components::WriteLayerMemo(v);
    }
};

} // namespace wbtest::simulation
