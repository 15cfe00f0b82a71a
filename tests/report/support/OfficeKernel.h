/*
 * Builds office buildings object by object in the calculation kernel and has each one calculated
 * together with an EnEV reference building. Zone and plant figures come in as plain specs, and
 * static builders turn them into kernel objects with fixed names, through which the plant and the
 * inner walls refer to zones. Constructing the fixture readies the engine; after that either
 * calculation fills the same pair of building and reference. Zones and their components go in
 * before the plant, and the EnEV calculation runs last, on the finished building.
 */
#pragma once
// A small office calculated by the kernel with its EnEV reference building: "Büro" (z_5) heated,
// cooled and mechanically ventilated with lighting and hot water, a floor on the ground after
// DIN EN ISO 13370 and a wall to "Lager" (z_6), a zone neither heated nor cooled. Gas boiler,
// chiller and one air-handling unit. Also a building of six zones from the same builders.
#include "kernel18599/calc/KernelEnEV.h"
#include "kernel18599/calc/KernelPlant.h"
#include "kernel18599/model/KernelNavigator.h"
#include "shell/base/ResourcePaths.h"
#include "shell/datamodule/InitDatabase.h"

#include <cmath>
#include <iterator>
#include <memory>

namespace wbtest::report {

// A zone of the fixtures' buildings.
struct ZoneSpec {
    // The strings are borrowed, not copied, so they must outlive the spec, as literals do. The id
    // becomes the object name that zone shares and BoundaryZone use.
    const char* id;
    const char* name;
    const char* profile;
    float area, volume, netVolume;
    bool heated, cooled;
    // Zero leaves the matching kernel values unset instead of writing a zero.
    float airFlow = 0, dhwDemand = 0; // mechanical ventilation, hot water per day
};

// The plant of the fixtures' buildings: gas boiler for the heated zones, electric hot water, a
// chiller for the cooled ones and one air-handling unit.
struct PlantSpec {
    // Zone ids exactly as given to addZone; an id that differs would not name the zone meant.
    QStringList heated, dhw, cooled;
    // 8760 hours is the full year, 24 x 365, for a unit that runs without a break.
    float airFlow = 600, hours = 8760;
};

// The six zones of a larger office (zone table IDs 5..10): the office's "Büro" and "Lager",
// a meeting room and a single office, both cooled, a corridor and sanitary rooms, on one
// plant; each zone with its own wall, window, roof and floor, the zones next to each other.
inline constexpr ZoneSpec kSixZones[] = {
    {"z_5", "Büro", "n02_GroupOffice", 200, 800, 600, true, true, 600, 30},
    {"z_6", "Lager", "n20_StorageTechnical", 50, 150, 120, false, false},
    {"z_7", "Besprechung", "n04_Meeting", 60, 210, 170, true, true, 300},
    {"z_8", "Flur", "n19_Circulation", 80, 240, 200, true, false},
    {"z_9", "Sanitär", "n16_Sanitary", 30, 90, 75, true, false, 0, 20},
    {"z_10", "Einzelbüro", "n01_SingleOffice", 40, 120, 100, true, true},
};

struct OfficeKernel {
    wb::kernel::KernelNavigator nav;
    wb::kernel::KernelEnEV13 enev;
    // Both are null until a calculation has run. A caller may move them out, as Office does, which
    // leaves them null again. Declared after nav and enev, they are destroyed before these if
    // still held here.
    std::unique_ptr<wb::kernel::KernelBuilding> building, reference;

    // The calculations are installed before the engine is initialised from the resource folder,
    // and enev is attached to the navigator last. Buildings are created only through this engine,
    // so nothing can be built earlier.
    OfficeKernel()
    {
        wb::kernel::calc::installKernelCalculation();
        wb::kernel::calc::installEnEVCalculation();
        const QString dir = wb::resourceDir();
        nav.InitCalculationEngine(dir, 0, wb::shell::kernelDatabasePassword(nullptr, dir));
        enev.Attach(nav);
    }
    wb::kernel::ICalculationEngine& engine() { return nav.GetCalculationEngine(); }

    // The builders of the buildings' objects.
    static wb::kernel::KernelObject& addZone(wb::kernel::KernelBuilding& b, const ZoneSpec& s, bool switchedOff = false)
    {
        // Names hold umlauts and are read as UTF-8; Latin-1 would turn the "ü" of "Büro" into two
        // characters. Ids and profiles are plain ASCII.
        wb::kernel::KernelObject& z = b.create(QStringLiteral("Zone"), QString::fromLatin1(s.id), QString::fromUtf8(s.name));
        z.set(QStringLiteral("UsageProfile"), QString::fromLatin1(s.profile));
        z.set(QStringLiteral("NetFloorArea"), s.area);
        z.set(QStringLiteral("Volume"), s.volume);
        z.set(QStringLiteral("NetVolume"), s.netVolume);
        z.set(QStringLiteral("Heated"), s.heated);
        z.set(QStringLiteral("Cooled"), s.cooled);
        if (s.airFlow > 0) {
            z.set(QStringLiteral("MechanicalAirFlow"), s.airFlow);
            z.set(QStringLiteral("HeatRecovery"), 0.6F);
        }
        if (s.dhwDemand > 0)
            z.set(QStringLiteral("DHWDemand"), s.dhwDemand);
        // Written for a zone with air flow or hot water: in the six-zone building z_9 (hot water
        // only) gets it, while z_6 and z_8, with neither, do not.
        if (s.airFlow > 0 || s.dhwDemand > 0)
            z.set(QStringLiteral("AirExchange"), switchedOff);
        return z;
    }
    static wb::kernel::KernelObject& addComponent(wb::kernel::KernelObject& zone, const QString& name, const char* text, float A,
                                                  float U, float tilt, int boundary)
    {
        wb::kernel::KernelObject& c = zone.create(QStringLiteral("Component"), name, QString::fromUtf8(text));
        c.set(QStringLiteral("Area"), A);
        c.set(QStringLiteral("U"), U);
        c.set(QStringLiteral("Tilt"), tilt);
        // Derived from the tilt: walls at 90 get 1, roofs and floors at 0 get 0.
        c.set(QStringLiteral("Orientation"), tilt > 45 ? 1 : 0);
        // The callers pass 0 for outside, 1 for the ground and 3 for another zone. With 3 the
        // caller must also set BoundaryZone, since this builder does not know the neighbour.
        c.set(QStringLiteral("BoundaryKind"), boundary);
        return c;
    }
    static wb::kernel::KernelObject& addWindow(wb::kernel::KernelObject& wall, const QString& name, const char* text, float A, float U)
    {
        wb::kernel::KernelObject& w = wall.create(QStringLiteral("Window"), name, QString::fromUtf8(text));
        w.set(QStringLiteral("Area"), A);
        w.set(QStringLiteral("U"), U);
        // Fixed at 1, the value addComponent gives an upright wall, so window and wall agree.
        w.set(QStringLiteral("Orientation"), 1);
        return w;
    }
    static wb::kernel::KernelObject& addFloor(wb::kernel::KernelObject& zone, const QString& name, float A, float B, float P)
    {
        wb::kernel::KernelObject& floor = addComponent(zone, name, "Bodenplatte", A, 0.3F, 0, 1);
        floor.set(QStringLiteral("GroundB"), B);
        floor.set(QStringLiteral("GroundPerimeter"), P);
        return floor;
    }
    // Circuits carry the emission objects and units the generators; only the emissions name zones,
    // each with a full share of 1. An empty list still creates its circuit, just without shares.
    // The object names are fixed, so call this once per building.
    static void addPlant(wb::kernel::KernelBuilding& b, const PlantSpec& s)
    {
        using wb::kernel::KernelObject;
        KernelObject& c = b.create(QStringLiteral("HeatingCircuit"), QStringLiteral("circH_10"));
        KernelObject& e = c.create(QStringLiteral("HeatEmission1"), QStringLiteral("emisH1_11"));
        for (const QString& z : s.heated)
            e.setZoneShare(z, 1.0F);
        for (const char* a : {"EtaL", "EtaC", "EtaB", "Fhydr"})
            e.set(QString::fromLatin1(a), 1.0F);
        KernelObject& u = b.create(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_20"));
        KernelObject& g = u.create(QStringLiteral("HeatGenerator1"), QStringLiteral("hgen1_21"));
        g.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
        g.set(QStringLiteral("Efficiency"), 0.9F);
        KernelObject& wc = b.create(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_30"));
        KernelObject& we = wc.create(QStringLiteral("DHWEmission"), QStringLiteral("emisDHW_31"));
        for (const QString& z : s.dhw)
            we.setZoneShare(z, 1.0F);
        KernelObject& wu = b.create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_40"));
        KernelObject& wg = wu.create(QStringLiteral("DHWGenerator5"), QStringLiteral("wgen5_42"));
        wg.set(QStringLiteral("Carrier"), QStringLiteral("id_Electrical"));
        KernelObject& cc = b.create(QStringLiteral("CoolingCircuit"), QStringLiteral("circC_50"));
        KernelObject& ce = cc.create(QStringLiteral("CoolingEmission"), QStringLiteral("emisC_51"));
        for (const QString& z : s.cooled)
            ce.setZoneShare(z, 1.0F);
        KernelObject& cu = b.create(QStringLiteral("CoolingUnit"), QStringLiteral("unitC_52"));
        KernelObject& ch = cu.create(QStringLiteral("Chiller1"), QStringLiteral("cgen1_53"));
        ch.set(QStringLiteral("Carrier"), QStringLiteral("id_Electrical"));
        ch.set(QStringLiteral("EER"), 3.0F);
        KernelObject& ahu = b.create(QStringLiteral("AirHandlingUnitNonRes"), QStringLiteral("unitAC_60"));
        ahu.set(QStringLiteral("AirFlow"), s.airFlow);
        ahu.set(QStringLiteral("SpecificFanPower"), 0.5F);
        ahu.set(QStringLiteral("OperatingHours"), s.hours);
    }
    // The two settings apply to the real building only; the reference is created directly from the
    // engine without them.
    std::unique_ptr<wb::kernel::KernelBuilding> newBuilding(const QString& name)
    {
        std::unique_ptr<wb::kernel::KernelBuilding> b = engine().CreateBuilding(name);
        b->set(QStringLiteral("Residential"), false);
        b->set(QStringLiteral("CalculateHeatTransferToGroundDIN13370"), true);
        return b;
    }

    // Builds and calculates both buildings; switchedOff: the air handling stops outside the use time.
    void calculate(bool switchedOff = false)
    {
        using wb::kernel::KernelObject;
        // Replacing the pointer destroys the building of an earlier run, so references into that
        // one must not be kept.
        building = newBuilding(QStringLiteral("Bürohaus"));
        auto& b = *building;
        KernelObject& z = addZone(b, {"z_5", "Büro", "n02_GroupOffice", 200, 800, 600, true, true, 600, 30}, switchedOff);
        KernelObject& store = addZone(b, {"z_6", "Lager", "n02_GroupOffice", 50, 150, 120, false, false});
        KernelObject& wall = addComponent(z, "b_1", "Außenwand Süd", 120, 0.28F, 90, 0);
        addWindow(wall, "f_2", "Fenster Süd", 30, 1.3F).set(QStringLiteral("Fc"), 0.7F);
        addWindow(wall, "f_3", "Fenster Tür", 4, 1.6F);
        addComponent(z, "b_4", "Dach", 200, 0.2F, 0, 0);
        addFloor(z, "b_5", 200, 6, 60);
        KernelObject& inner = addComponent(z, "b_7", "Wand zum Lager", 20, 0.5F, 90, 3);
        // Names the neighbour by id; z_6 has already been added above.
        inner.set(QStringLiteral("BoundaryZone"), QStringLiteral("z_6"));
        addComponent(store, "b_8", "Außenwand Lager", 40, 0.5F, 90, 0);
        KernelObject& ld = z.create(QStringLiteral("LightingDomain"), QStringLiteral("ld_1"), QStringLiteral("Büroraum"));
        ld.set(QStringLiteral("Area"), 200.0F);
        ld.set(QStringLiteral("PExtern"), 8.0F);
        addPlant(b, {{QStringLiteral("z_5")}, {QStringLiteral("z_5")}, {QStringLiteral("z_5")}, 600, switchedOff ? 2750.0F : 8760.0F});
        reference = engine().CreateBuilding(QStringLiteral("Referenz"));
        enev.CalculateEnEV(b, *reference);
    }

    // Derives each zone's geometry from its floor area and collects the plant's zone lists on the
    // way, so the zone table alone decides what is heated, cooled or supplied with hot water.
    // Fills the same two pointers as calculate.
    void calculateSixZones()
    {
        using wb::kernel::KernelObject;
        building = newBuilding(QStringLiteral("Bürohaus mit sechs Zonen"));
        auto& b = *building;
        PlantSpec plant;
        // The sum of the table's air flows, 600 for z_5 and 300 for z_7. It is entered by hand, so
        // change it along with the table.
        plant.airFlow = 900;
        int n = 1, lighting = 0; // lighting areas ld_1.. in the order of the heated zones
        // One counter serves both stems: the first zone gets b_1, f_2, b_3 and b_4, the second
        // b_5, f_6, b_7, b_8 and b_9. Reordering the calls renames the components.
        const auto name = [&n](const char* stem) { return QString::fromLatin1(stem) + QString::number(n++); };
        for (std::size_t i = 0; i < std::size(kSixZones); ++i) {
            const ZoneSpec& s = kSixZones[i];
            KernelObject& z = addZone(b, s);
            const QString id = QString::fromLatin1(s.id);
            if (s.heated)
                plant.heated << id;
            if (s.cooled)
                plant.cooled << id;
            if (s.dhwDemand > 0)
                plant.dhw << id;
            // The floor is taken as a square: 200 gives a side of about 14.14, hence a wall of
            // 42.4, a window of 11.3 and a ground perimeter of 28.3, two sides.
            const float side = std::sqrt(s.area);
            KernelObject& wall = addComponent(z, name("b_"), "Außenwand", side * 3, 0.28F, 90, 0);
            addWindow(wall, name("f_"), "Fenster", side * 0.8F, 1.3F);
            addComponent(z, name("b_"), "Dach", s.area, 0.2F, 0, 0);
            addFloor(z, name("b_"), s.area, side, 2 * side);
            // Each zone after the first gets one wall to its predecessor, which already exists;
            // the predecessor gets no matching wall back.
            if (i > 0) {
                KernelObject& inner = addComponent(z, name("b_"), "Innenwand", side * 3, 0.5F, 90, 3);
                inner.set(QStringLiteral("BoundaryZone"), QString::fromLatin1(kSixZones[i - 1].id));
            }
            // z_6 is unheated and skipped without using up a number, so z_7 gets ld_2 and z_10
            // ld_5.
            if (s.heated) {
                KernelObject& ld = z.create(QStringLiteral("LightingDomain"), QStringLiteral("ld_%1").arg(++lighting),
                                            QString::fromUtf8(s.name));
                ld.set(QStringLiteral("Area"), s.area);
                ld.set(QStringLiteral("PExtern"), 8.0F);
            }
        }
        // Must follow the loop, since the zone lists are complete only then.
        addPlant(b, plant);
        reference = engine().CreateBuilding(QStringLiteral("Referenz"));
        enev.CalculateEnEV(b, *reference);
    }
};

} // namespace wbtest::report
