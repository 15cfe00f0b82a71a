#pragma once
// The detached house of the residential DIN V 18599 calculation fixture as a report project:
// the variant calculated through the kernel, its zone table led by the four boundary rows, and
// a report of several forms of the residential DIN V 18599 driver written into one rich-text
// document (saved as RTF).
#include "window18599/calcwg/CalcFixture.h"

#include "project/composition/Composition.h"
#include "project/composition/ReportProject.h"
#include "report/drivers/DriverFrame.h"
#include "report/engine/TfrmAusgabe.h"
#include "shell/base/ResourcePaths.h"
#include "support/ShippedTable.h"
#include "support/TempDir.h"

#include <QDir>
#include <memory>

namespace wbtest::report {

class House18599 : public wb::project::IReportProject, public wb::project::IReportPart18599 {
public:
    wbtest::calcwg::Project p;
    wbtest::TempDir dir;
    wb::report::TAusgabeEnv env;
    std::vector<std::pair<int, QString>> log;

    House18599()
    {
        // the zone table begins with the boundary pseudo-zones 0..3 (the calculation skips them)
        wb::shell::MemTable& z = *p.model.VariantTables(0)->ZonenTabelle;
        z.first();
        std::vector<std::pair<QString, QVariant>> zone;
        for (int i = 0; i < z.fieldCount(); ++i)
            if (!z.field(i).isNull())
                zone.emplace_back(z.fieldDef(i).name, z.field(i).value());
        z.emptyTable();
        const char* boundary[] = {"Außenluft", "Erdreich", "unbeheizt", "beheizt"};
        for (int id = 0; id < 4; ++id)
            wbtest::calcwg::appendRow(z, {{"ID", id}, {"Bezeichnung", QString::fromUtf8(boundary[id])}});
        z.append();
        for (const auto& [name, value] : zone)
            z.fieldByName(name).setValue(value);
        z.post();
        QDir(dir.path()).mkpath(QStringLiteral("Temp"));
        env.TempDir = dir.path() + QStringLiteral("/Temp/");
        env.ResourceDir = wb::resourceDir();
        env.Log = [this](int level, const QString& t) { log.emplace_back(level, t); };
    }
    // at the requirement level of a new project (from 01.01.2016), as the window passes it
    bool calculate()
    {
        p.calc->Settings.AnforderungsStand = 1;
        return p.calc->CalculateVariant(0, 0).Ok;
    }
    // The forms, each as a block named by its number, into one document saved as RTF; a block's
    // error is logged (level 3) and ends that block, as in the output run.
    std::unique_ptr<wb::report::TfrmAusgabe> write(const std::vector<int>& forms)
    {
        log.clear();
        wb::report::drivers::InstallReportDrivers();
        auto frm = std::make_unique<wb::report::TfrmAusgabe>(0, this, QString(), "B_", 0, 0, env);
        frm->OpenDocument(frm->OutputName());
        frm->SelectVariantTables(0);
        frm->FFirstBlock = true;
        for (int form : forms)
            wb::report::drivers::WriteReport18599WG(*frm, QString::number(form), 0, 0, form);
        frm->SaveDocument(dir.path() + QStringLiteral("/Haus18599"));
        return frm;
    }
    // The report of the project's composition as the output runs it, with its contents.
    std::unique_ptr<wb::report::TfrmAusgabe> report()
    {
        log.clear();
        wb::report::drivers::InstallReportDrivers();
        auto frm = std::make_unique<wb::report::TfrmAusgabe>(0, this, QString(), "B_", 0, 0, env);
        frm->OpenDocument(frm->OutputName());
        frm->RunReport();
        return frm;
    }

    // ---- the project's report services
    int ProjectKind() const override { return 3; }
    QString FileName() const override { return dir.path() + QStringLiteral("/Haus18599.prj"); }
    wb::shell::MemTable* BerichtTabelle() override { return p.model.Tables().BerichtTabelle; }
    wb::shell::MemTable* CalcBerichtTabelle() override { return p.model.Tables().CalcBerichtTabelle; }
    bool VExists(int nr) const override { return p.model.VExists(nr); }
    bool VNrIsActive(int nr) const override { return p.model.VNrIsActive(nr); }
    int VNrOf(const QString&) const override { return 0; }
    QString VBezeichnungOf(int nr) const override { return p.model.VBezeichnungOf(nr); }
    QStringList VariantNames() const override { return p.model.VariantNames; }
    // a block is a form by its number, or by its name in the shipped form table with its format
    // word (contents entry, page breaks)
    std::unique_ptr<wb::shell::MemTable> forms = wbtest::shippedTable("FormTabelle", "Form.adb");
    bool GetBausteinInfo(const QString& name, int, wb::project::TBausteinInfo& info) override
    {
        bool number = false;
        const int form = name.toInt(&number);
        if (number) {
            info = {3, name, quint8(form), 0, name, 1};
            return true;
        }
        wb::project::TBlockCatalogues cat;
        cat.Formulare = forms.get();
        wb::project::TBlockContext ctx;
        ctx.ProjectKind = 3;
        ctx.Modus = 1;
        return wb::project::GetBausteinInfo(cat, ctx, name, info, -1, false);
    }
    bool GetBausteinInfoLogged(const QString& name, int v, wb::project::TBausteinInfo& info) override
    {
        return GetBausteinInfo(name, v, info);
    }
    bool NeedsCalc(int) const override { return false; }
    void SetOutputCalc(bool) override {}
    void CalcBauteile(int) override {}
    void CalculateVariant(int, int) override {}
    wb::project::TPrjTables2* VariantTables(int v) override { return p.model.VariantTables(v); }
    wb::shell::MemTable* VariantenTabelle() override { return p.model.Tables().VariantenTabelle; }
    void ApplySortOrder(int v, wb::shell::MemTable& t) override { p.model.ApplySortOrder(v, t); }
    int SupplyAreaCount(int) override { return 0; }
    QStringList NamedValues() const override { return {}; }
    void SetOutputFailed(bool) override {}
    const wb::project::IReportPart18599* PartWG() const override { return this; }
    const wb::project::TVarErgebnis* CommonResults(int v) const override { return &p.economy.VarErgebnis[std::size_t(v)]; }
    const wb::project::TVarOeko* Economics(int v) const override { return &p.economy.VarOeko[std::size_t(v)]; }
    int CalcMode() const override { return 1; }
    wb::shell::MemTable* ProjektTabelle() override { return p.model.Tables().ProjektTabelle; }

    // ---- the DIN V 18599 part
    const wb::kernel::TKernelVariants& KernelVariants() const override { return p.kernel; }
    int AirVolumeMethod() const override { return 1; }
};

} // namespace wbtest::report
