#pragma once
// The office of OfficeKernel.h behind a report run of the non-residential driver: the zone table
// with its four boundary rows, the calculated building and reference building of variant 0, the
// variant's records for form 41, a form run into a fresh rich-text report.
#include "report/drivers/DriverFrame.h"

#include "kernel18599/coupling/KernelVariants.h"
#include "project/economy/TProjectEconomy.h"
#include "report/engine/FakeProject.h"
#include "report/support/FormsProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/support/OfficeKernel.h"
#include "report/support/ReportReader.h"
#include "shell/base/ResourcePaths.h"
#include "support/TempDir.h"

#include <QDir>
#include <QRegularExpression>
#include <functional>

namespace wbtest::report {

using wb::kernel::KernelObject;
using wb::report::TAusgabeEnv;
using wb::report::TfrmAusgabe;

class OfficeProject : public FormsProject<2> {
public:
    wb::project::TVarErgebnis results;
    wb::project::TVarOeko economy;
    const wb::project::TVarErgebnis* CommonResults(int) const override { return &results; }
    const wb::project::TVarOeko* Economics(int) const override { return &economy; }
};

// Runs write until it passes, setting each kernel value it names as not computed to 1 (the
// plant paragraphs' values the kernel's plant does not give yet); the values set.
inline QStringList completeKernelValues(wb::kernel::KernelBuilding& b, const std::function<void()>& write)
{
    QStringList filled;
    static const QRegularExpression missing("Das Ergebnis (\\w+)\\|?([^ ]*) des Objekts (\\w+) ist nicht berechnet");
    for (int i = 0; i < 200; ++i) {
        try {
            write();
            return filled;
        } catch (const std::exception& e) {
            const auto m = missing.match(QString::fromUtf8(e.what()));
            if (!m.hasMatch())
                throw;
            KernelObject& o = b.object(m.captured(3));
            const QString role = m.captured(1), key = m.captured(2);
            if (o.kind().result(role)->type == wb::kernel::ResultType::Series)
                o.series(role, key).setMonths({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
            else
                o.setSingle(role, 1.0F, key);
            filled << m.captured(3) + "." + role + "|" + key;
        }
    }
    return filled;
}

struct Office {
    wbtest::TempDir dir;
    OfficeProject prj;
    TAusgabeEnv env;
    std::unique_ptr<TfrmAusgabe> frm;
    wbtest::report::OfficeKernel kernel;

    explicit Office(bool switchedOff = false)
    {
        wb::report::drivers::InstallReportDrivers();
        QDir(dir.path()).mkpath("Temp");
        env.TempDir = dir.path() + "/Temp/";
        env.ResourceDir = wb::resourceDir();
        prj.file = dir.path() + "/Buero.prj";
        auto* t = prj.p.m.VariantTables(0);
        t->ZonenTabelle->emptyTable();
        for (int id = 1; id <= 4; ++id)
            wbtest::addRow(*t->ZonenTabelle, {{"ID", id}, {"Bezeichnung", QString("Außen %1").arg(id)}});
        wbtest::addRow(*t->ZonenTabelle, {{"ID", 5}, {"Bezeichnung", "Büro"}});
        wbtest::addRow(*t->ZonenTabelle, {{"ID", 6}, {"Bezeichnung", "Lager"}});
        kernel.calculate(switchedOff);
        prj.part.kernel[0].Building = std::move(kernel.building);
        prj.part.kernel[0].ReferenceBuilding = std::move(kernel.reference);
        prj.results.Ve = 950;
        prj.results.AN = 304;
        prj.results.V = 720;
        prj.results.A = 640;
        prj.results.HtRef = 192;
        prj.economy.CO2Ref = 4321;
    }
    KernelObject& zone(const char* name, bool reference = false)
    {
        auto& v = prj.part.kernel[0];
        return (reference ? v.ReferenceBuilding : v.Building)->object(QString::fromLatin1(name));
    }
    QStringList run(int form)
    {
        frm = std::make_unique<TfrmAusgabe>(0, &prj, QString(), "B_", 0, 0, env);
        frm->OpenDocument(frm->OutputName());
        frm->SelectVariantTables(0);
        frm->FFirstBlock = true;
        wb::report::drivers::RunDriverBlock(*frm, wb::report::drivers::TDriver::NWG, QString::number(form), 0, 0, 7);
        return wbtest::report::BodyText(frm->TextMemo).split(QLatin1Char('\n'));
    }
    // The forms written one after the other into a fresh report; the body's paragraphs.
    QStringList run(std::initializer_list<int> forms)
    {
        frm = std::make_unique<TfrmAusgabe>(0, &prj, QString(), "B_", 0, 0, env);
        frm->OpenDocument(frm->OutputName());
        frm->SelectVariantTables(0);
        frm->FFirstBlock = true;
        for (int form : forms)
            wb::report::drivers::RunDriverBlock(*frm, wb::report::drivers::TDriver::NWG, QString::number(form), 0, 0, 7);
        return wbtest::report::BodyText(frm->TextMemo).split(QLatin1Char('\n'));
    }
    QTextTable* table(const QString& name) { return wbtest::report::Table(frm->TextMemo, name); }
    // The reference plant's paragraph values the kernel's plant does not give yet.
    QStringList completePlantValues()
    {
        return completeKernelValues(*prj.part.kernel[0].ReferenceBuilding, [&] { run(41); });
    }
};

} // namespace wbtest::report
