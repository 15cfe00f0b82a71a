#include "report/certificate/CertificateOutput.h"

#include "kernel18599/coupling/KernelVariants.h"
#include "project/composition/ReportProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "shell/base/Exceptions.h"

#include <algorithm>

namespace wb::report::certificate {

void RunCertificate(TfrmAusgabe& frm, int variant, const CertificateRun& base, const NonResidentialRun* nwg,
                    const std::function<void(const PagePicture&)>& drawn)
{
    // each page packs on a thread while the next is drawn; all go in once drawn
    PagePacker packer;
    const auto insert = [&packer, &drawn](const PagePicture& page) {
        packer.Add(page);
        if (drawn)
            drawn(page);
    };
    if (variant < 0 || variant > 29)
        throw EInternException(QStringLiteral("Variante %1 außerhalb des Bereichs 0..29").arg(variant));
    frm.SetLabel(1, QStringLiteral("Erzeuge Energieausweis für ") + frm.ProjectBaseName());
    frm.SetLabel(2, QString());
    frm.ProcessMessages();
    frm.SelectVariantTables(variant);
    frm.FFirstBlock = true;
    frm.RecalcVariant(variant);
    const auto label = [&frm](const QString& t) { frm.SetLabel(2, t); };
    if (frm.IsProjekt2()) {
        if (!nwg)
            throw EGUIException(QStringLiteral("Der Energieausweis für Nichtwohngebäude kann für dieses Projekt nicht erstellt werden."));
        NonResidentialRun run = *nwg;
        run.Project = frm.FProjekt;
        run.Variant = variant;
        run.Draft = frm.FDraft;
        // the figures of the variant as the kernel left them after the recalculation
        if (const wb::project::IReportPart18599* part = frm.FProjekt ? frm.FProjekt->PartNWG() : nullptr)
            ReadKernelFigures(part->KernelVariants()[variant], run);
        if (run.Hauptnutzung.isEmpty())
            run.Hauptnutzung = MainUseText(run);
        if (!run.SetLabel)
            run.SetLabel = label;
        DrawCertificateNWG(run, insert);
    } else {
        CertificateRun run = base;
        run.Project = frm.FProjekt;
        run.Variant = variant;
        run.Draft = frm.FDraft;
        if (!run.SetLabel)
            run.SetLabel = label;
        DrawCertificateWG(run, insert);
    }
    packer.InsertInto(frm);
    frm.StepProgress(10000 / std::max(1, frm.FTotalSteps));
}

} // namespace wb::report::certificate
