#pragma once
// A small office calculated by the kernel with its EnEV reference building: "Büro" (z_5) heated,
// cooled and mechanically ventilated with lighting and hot water, a floor on the ground after
// DIN EN ISO 13370 and a wall to "Lager" (z_6), a zone neither heated nor cooled. Gas boiler,
// chiller and one air-handling unit.
#include "kernel18599/calc/KernelEnEV.h"
#include "kernel18599/calc/KernelPlant.h"
#include "kernel18599/model/KernelNavigator.h"
#include "shell/base/ResourcePaths.h"
#include "shell/datamodule/InitDatabase.h"

#include <memory>

namespace wbtest::report {

struct OfficeKernel {
    wb::kernel::KernelNavigator nav;
    wb::kernel::KernelEnEV13 enev;
    std::unique_ptr<wb::kernel::KernelBuilding> building, reference;

    OfficeKernel()
    {
        wb::kernel::calc::installKernelCalculation();
        wb::kernel::calc::installEnEVCalculation();
        const QString dir = wb::resourceDir();
        nav.InitCalculationEngine(dir, 0, wb::shell::kernelDatabasePassword(nullptr, dir));
        enev.Attach(nav);
    }
    wb::kernel::ICalculationEngine& engine() { return nav.GetCalculationEngine(); }

    // Builds and calculates both buildings; switchedOff: the air handling stops outside the use time.
    void calculate(bool switchedOff = false)
    {
        using wb::kernel::KernelObject;
        building = engine().CreateBuilding(QStringLiteral("Bürohaus"));
        auto& b = *building;
        b.set(QStringLiteral("Residential"), false);
        b.set(QStringLiteral("CalculateHeatTransferToGroundDIN13370"), true);
        KernelObject& z = b.create(QStringLiteral("Zone"), QStringLiteral("z_5"), QStringLiteral("Büro"));
        z.set(QStringLiteral("UsageProfile"), QStringLiteral("n02_GroupOffice"));
        z.set(QStringLiteral("NetFloorArea"), 200.0F);
        z.set(QStringLiteral("Volume"), 800.0F);
        z.set(QStringLiteral("NetVolume"), 600.0F);
        z.set(QStringLiteral("Heated"), true);
        z.set(QStringLiteral("Cooled"), true);
        z.set(QStringLiteral("MechanicalAirFlow"), 600.0F);
        z.set(QStringLiteral("HeatRecovery"), 0.6F);
        z.set(QStringLiteral("DHWDemand"), 30.0F);
        z.set(QStringLiteral("AirExchange"), switchedOff);
        KernelObject& store = b.create(QStringLiteral("Zone"), QStringLiteral("z_6"), QStringLiteral("Lager"));
        store.set(QStringLiteral("UsageProfile"), QStringLiteral("n02_GroupOffice"));
        store.set(QStringLiteral("NetFloorArea"), 50.0F);
        store.set(QStringLiteral("Volume"), 150.0F);
        store.set(QStringLiteral("NetVolume"), 120.0F);
        store.set(QStringLiteral("Heated"), false);
        store.set(QStringLiteral("Cooled"), false);
        const auto component = [](KernelObject& zone, const char* name, const char* text, float A, float U, float tilt, int boundary) -> KernelObject& {
            KernelObject& c = zone.create(QStringLiteral("Component"), QString::fromLatin1(name), QString::fromUtf8(text));
            c.set(QStringLiteral("Area"), A);
            c.set(QStringLiteral("U"), U);
            c.set(QStringLiteral("Tilt"), tilt);
            c.set(QStringLiteral("Orientation"), tilt > 45 ? 1 : 0);
            c.set(QStringLiteral("BoundaryKind"), boundary);
            return c;
        };
        KernelObject& wall = component(z, "b_1", "Außenwand Süd", 120, 0.28F, 90, 0);
        KernelObject& w = wall.create(QStringLiteral("Window"), QStringLiteral("f_2"), QStringLiteral("Fenster Süd"));
        w.set(QStringLiteral("Area"), 30.0F);
        w.set(QStringLiteral("U"), 1.3F);
        w.set(QStringLiteral("Orientation"), 1);
        w.set(QStringLiteral("Fc"), 0.7F);
        KernelObject& w2 = wall.create(QStringLiteral("Window"), QStringLiteral("f_3"), QStringLiteral("Fenster Tür"));
        w2.set(QStringLiteral("Area"), 4.0F);
        w2.set(QStringLiteral("U"), 1.6F);
        w2.set(QStringLiteral("Orientation"), 1);
        component(z, "b_4", "Dach", 200, 0.2F, 0, 0);
        KernelObject& floor = component(z, "b_5", "Bodenplatte", 200, 0.3F, 0, 1);
        floor.set(QStringLiteral("GroundB"), 6.0F);
        floor.set(QStringLiteral("GroundPerimeter"), 60.0F);
        KernelObject& inner = component(z, "b_7", "Wand zum Lager", 20, 0.5F, 90, 3);
        inner.set(QStringLiteral("BoundaryZone"), QStringLiteral("z_6"));
        component(store, "b_8", "Außenwand Lager", 40, 0.5F, 90, 0);
        KernelObject& ld = z.create(QStringLiteral("LightingDomain"), QStringLiteral("ld_1"), QStringLiteral("Büroraum"));
        ld.set(QStringLiteral("Area"), 200.0F);
        ld.set(QStringLiteral("PExtern"), 8.0F);

        KernelObject& c = b.create(QStringLiteral("HeatingCircuit"), QStringLiteral("circH_10"));
        KernelObject& e = c.create(QStringLiteral("HeatEmission1"), QStringLiteral("emisH1_11"));
        e.setZoneShare(QStringLiteral("z_5"), 1.0F);
        for (const char* a : {"EtaL", "EtaC", "EtaB", "Fhydr"})
            e.set(QString::fromLatin1(a), 1.0F);
        KernelObject& u = b.create(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_20"));
        KernelObject& g = u.create(QStringLiteral("HeatGenerator1"), QStringLiteral("hgen1_21"));
        g.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
        g.set(QStringLiteral("Efficiency"), 0.9F);
        KernelObject& wc = b.create(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_30"));
        wc.create(QStringLiteral("DHWEmission"), QStringLiteral("emisDHW_31")).setZoneShare(QStringLiteral("z_5"), 1.0F);
        KernelObject& wu = b.create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_40"));
        KernelObject& wg = wu.create(QStringLiteral("DHWGenerator5"), QStringLiteral("wgen5_42"));
        wg.set(QStringLiteral("Carrier"), QStringLiteral("id_Electrical"));
        KernelObject& cc = b.create(QStringLiteral("CoolingCircuit"), QStringLiteral("circC_50"));
        cc.create(QStringLiteral("CoolingEmission"), QStringLiteral("emisC_51")).setZoneShare(QStringLiteral("z_5"), 1.0F);
        KernelObject& cu = b.create(QStringLiteral("CoolingUnit"), QStringLiteral("unitC_52"));
        KernelObject& ch = cu.create(QStringLiteral("Chiller1"), QStringLiteral("cgen1_53"));
        ch.set(QStringLiteral("Carrier"), QStringLiteral("id_Electrical"));
        ch.set(QStringLiteral("EER"), 3.0F);
        KernelObject& ahu = b.create(QStringLiteral("AirHandlingUnitNonRes"), QStringLiteral("unitAC_60"));
        ahu.set(QStringLiteral("AirFlow"), 600.0F);
        ahu.set(QStringLiteral("SpecificFanPower"), 0.5F);
        ahu.set(QStringLiteral("OperatingHours"), switchedOff ? 2750.0F : 8760.0F);
        reference = engine().CreateBuilding(QStringLiteral("Referenz"));
        enev.CalculateEnEV(b, *reference);
    }
};

} // namespace wbtest::report
