#pragma once
// The 50-zone non-residential building of the zone-form benchmark: each zone heated, cooled and
// mechanically ventilated with 12 elements (4 walls with one window each, 6 further walls, roof
// and a floor after DIN EN ISO 13370) and a lighting area, calculated once by the kernel with its
// reference building.
#include "ReportStart.h"
#include "report/drivers/DriverFrame.h"

#include "kernel18599/calc/KernelEnEV.h"
#include "kernel18599/calc/KernelPlant.h"
#include "kernel18599/coupling/KernelVariants.h"
#include "kernel18599/model/KernelNavigator.h"
#include "project/model/ProjectFixture.h"
#include "report/engine/FakeProject.h"
#include "report/support/FormsProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "shell/base/ResourcePaths.h"
#include "shell/datamodule/InitDatabase.h"
#include "support/TempDir.h"

namespace wbbench::zonesnwg {

using wb::kernel::KernelObject;
using wb::report::TAusgabeEnv;

constexpr int kZones = 50;

struct Fixture {
    wbtest::TempDir dir;
    OfficeProject prj;
    TAusgabeEnv env;
    wb::kernel::KernelNavigator nav;
    wb::kernel::KernelEnEV13 enev;

    Fixture()
    {
        wb::report::drivers::InstallReportDrivers();
        wb::kernel::calc::installKernelCalculation();
        wb::kernel::calc::installEnEVCalculation();
        const QString res = wb::resourceDir();
        nav.InitCalculationEngine(res, 0, wb::shell::kernelDatabasePassword(nullptr, res));
        enev.Attach(nav);
        env.TempDir = dir.path() + "/";
        env.ResourceDir = res;
        auto* t = prj.p.m.VariantTables(0);
        t->ZonenTabelle->emptyTable();
        addOutdoorZones(*t->ZonenTabelle);
        auto b = nav.GetCalculationEngine().CreateBuilding(QStringLiteral("Bürohaus"));
        b->set(QStringLiteral("Residential"), false);
        b->set(QStringLiteral("CalculateHeatTransferToGroundDIN13370"), true);
        KernelObject& c = b->create(QStringLiteral("HeatingCircuit"), QStringLiteral("circH_1"));
        KernelObject& e = c.create(QStringLiteral("HeatEmission1"), QStringLiteral("emisH1_2"));
        KernelObject& cc = b->create(QStringLiteral("CoolingCircuit"), QStringLiteral("circC_3"));
        KernelObject& ce = cc.create(QStringLiteral("CoolingEmission"), QStringLiteral("emisC_4"));
        int next = 1000;
        for (int z = 0; z < kZones; ++z) {
            const int id = 5 + z;
            wbtest::addRow(*t->ZonenTabelle, {{"ID", id}, {"Bezeichnung", QString("Büro %1").arg(z + 1)}});
            KernelObject& zone = b->create(QStringLiteral("Zone"), QStringLiteral("z_%1").arg(id), QStringLiteral("Büro %1").arg(z + 1));
            zone.set(QStringLiteral("UsageProfile"), QStringLiteral("n02_GroupOffice"));
            zone.set(QStringLiteral("NetFloorArea"), 200.0F);
            zone.set(QStringLiteral("Volume"), 800.0F);
            zone.set(QStringLiteral("NetVolume"), 600.0F);
            zone.set(QStringLiteral("Heated"), true);
            zone.set(QStringLiteral("Cooled"), true);
            zone.set(QStringLiteral("MechanicalAirFlow"), 600.0F);
            zone.set(QStringLiteral("DHWDemand"), 30.0F);
            for (int k = 0; k < 12; ++k) {
                KernelObject& el = zone.create(QStringLiteral("Component"), QStringLiteral("b_%1").arg(next++), QStringLiteral("Bauteil %1").arg(k + 1));
                const bool roof = k == 10, floor = k == 11;
                el.set(QStringLiteral("Area"), roof || floor ? 200.0F : 30.0F);
                el.set(QStringLiteral("U"), 0.3F);
                el.set(QStringLiteral("Tilt"), roof || floor ? 0.0F : 90.0F);
                el.set(QStringLiteral("Orientation"), roof || floor ? 0 : 1 + k % 4);
                if (floor) {
                    el.set(QStringLiteral("BoundaryKind"), 1);
                    el.set(QStringLiteral("GroundB"), 6.0F);
                    el.set(QStringLiteral("GroundPerimeter"), 60.0F);
                }
                if (k < 4) {
                    KernelObject& w = el.create(QStringLiteral("Window"), QStringLiteral("f_%1").arg(next++), QStringLiteral("Fenster %1").arg(k + 1));
                    w.set(QStringLiteral("Area"), 6.0F);
                    w.set(QStringLiteral("U"), 1.1F);
                    w.set(QStringLiteral("Orientation"), 1 + k % 4);
                }
            }
            KernelObject& ld = zone.create(QStringLiteral("LightingDomain"), QStringLiteral("ld_%1").arg(id), QStringLiteral("Bereich"));
            ld.set(QStringLiteral("Area"), 200.0F);
            ld.set(QStringLiteral("PExtern"), 8.0F);
            e.setZoneShare(zone.name(), 1.0F / kZones);
            ce.setZoneShare(zone.name(), 1.0F / kZones);
        }
        for (const char* a : {"EtaL", "EtaC", "EtaB", "Fhydr"})
            e.set(QString::fromLatin1(a), 1.0F);
        KernelObject& u = b->create(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_5"));
        KernelObject& g = u.create(QStringLiteral("HeatGenerator1"), QStringLiteral("hgen1_6"));
        g.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
        g.set(QStringLiteral("Efficiency"), 0.9F);
        KernelObject& cu = b->create(QStringLiteral("CoolingUnit"), QStringLiteral("unitC_7"));
        KernelObject& ch = cu.create(QStringLiteral("Chiller1"), QStringLiteral("cgen1_8"));
        ch.set(QStringLiteral("Carrier"), QStringLiteral("id_Electrical"));
        ch.set(QStringLiteral("EER"), 3.0F);
        KernelObject& ahu = b->create(QStringLiteral("AirHandlingUnitNonRes"), QStringLiteral("unitAC_9"));
        ahu.set(QStringLiteral("AirFlow"), 600.0F * kZones);
        ahu.set(QStringLiteral("SpecificFanPower"), 0.5F);
        auto ref = nav.GetCalculationEngine().CreateBuilding(QStringLiteral("Referenz"));
        enev.CalculateEnEV(*b, *ref);
        prj.part.kernel[0].Building = std::move(b);
        prj.part.kernel[0].ReferenceBuilding = std::move(ref);
        prj.results.Ve = 40000;
        prj.results.A = 20000;
    }
};

} // namespace wbbench::zonesnwg
