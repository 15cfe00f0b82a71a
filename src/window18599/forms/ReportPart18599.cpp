// What the reports read of a DIN V 18599 window.
#include "window18599/forms/TfrmProjekt18599.h"

#include "window4108/model/FieldRules.h"

namespace wb::window18599 {

// Answers what the reports ask about a window by reading its kernel variants, configuration and
// project table at the moment of the call, so no answer is kept here. TReportPart18599 forwards
// single questions to m_window, while ReportFlags gathers several configuration values and the
// public-building mark into one result.
const wb::kernel::TKernelVariants& TReportPart18599::KernelVariants() const { return m_window.m_kernel; }

bool TReportPart18599::BedarfsorientierterAusweis() const
{
    return m_window.FileState.Config.flag(TConfig18599::oBedarfsAusweis);
}

bool TReportPart18599::VerbrauchsorientierterAusweis() const
{
    return m_window.FileState.Config.flag(TConfig18599::oVerbrauchsAusweis);
}

bool TReportPart18599::OneZoneModelOption() const
{
    return m_window.m_kind == 2 && m_window.FileState.Config.OneZoneModel();
}

bool TReportPart18599::BestandUmbau() const { return m_window.FileState.Config.Sanierung(); }

QStringList TfrmProjekt18599::SunProtectionTexts() const
{
    // the rooms' sun-protection items are those of the residential window
    QStringList texts;
    for (const auto& item : wb::window4108::fcItems())
        texts << QString::fromUtf8(item.Text);
    return texts;
}

wb::project::TReportFlags TfrmProjekt18599::ReportFlags() const
{
    const TConfig18599& c = FileState.Config;
    wb::project::TReportFlags f;
    f.ExistingBuilding = c.Sanierung();
    // Compared with exactly 1: another stored value leaves the flag false.
    f.EnEV2016 = c.byte(TConfig18599::oAnforderungsStand) == 1;
    f.ExtensionPar9Abs5 = c.flag(TConfig18599::oErweiterung);
    f.DemandCertificate = c.flag(TConfig18599::oBedarfsAusweis);
    f.KfWNonResidential = m_kind == 2 && c.flag(TConfig18599::oKfW);
    // A missing, closed or empty table leaves the flag at its default in TReportFlags; an absent
    // or null field sets it to false.
    if (wb::shell::MemTable* p = Tables().ProjektTabelle; p && p->active() && !p->isEmpty()) {
        const wb::shell::Field b = p->findField(QStringLiteral("PublicBuilding"));
        f.PublicBuilding = b.isValid() && !b.isNull() && b.asBoolean();
    }
    return f;
}

} // namespace wb::window18599
