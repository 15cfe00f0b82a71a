// The evaluation commands of the residential window: the outputs, the certificate window, the
// certificate archive and the deletion of the stored certificates, each through the program's
// registry (the output libraries sit above this window).
#include "window4108/forms/TfrmProjekt.h"

#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "window4108/model/Settings.h"

#include <QTabWidget>

namespace wb::window4108 {

using wb::shell::MemTable;

namespace {

// The kind decides which hook is called and with what signature: an Output hook takes the window
// and a handler name, the other three take the window alone.
enum class THookKind { Output, Certificate, Archive, DeleteCertificates };
// What must be shown before an output runs; when it is not, the command does nothing.
enum class TShown { Any, ComponentPage, SummerPage };

// One menu command and how it is served. Handler and Needs are read for Output rows only, so the
// other kinds leave them empty and at Any.
struct TOutputCommand {
    const char* Command;
    THookKind Kind;
    const char* Handler; // the caller of the output table
    TShown Needs;
};

const TOutputCommand kOutputCommands[] = {
    {"mmAusBericht", THookKind::Output, "AuswBerichtClick", TShown::Any},
    {"mmAusKurz", THookKind::Output, "AuswKurzergebnisClick", TShown::Any},
    {"mmAusBauteil", THookKind::Output, "AuswBauteilClick", TShown::ComponentPage},
    {"mmAusSommer", THookKind::Output, "AuswSommerClick", TShown::SummerPage},
    {"mmAusSonder", THookKind::Output, "AuswSondernachweisClick", TShown::Any},
    {"mmAusEAW", THookKind::Certificate, "", TShown::Any},
    {"mmPrjArchivEAW", THookKind::Archive, "", TShown::Any},
    {"mmPrjEAWLoeschen", THookKind::DeleteCertificates, "", TShown::Any},
};

// Finds the table row of a command by an exact, case-sensitive comparison. The result points into
// the constant table, so nobody frees it; null means that the command belongs to another part of
// the window.
const TOutputCommand* outputCommand(const QString& command)
{
    for (const TOutputCommand& c : kOutputCommands)
        if (command == QLatin1String(c.Command))
            return &c;
    return nullptr;
}

// Registry name of the hook for a kind. Two callers look hooks up through it, handlesOutputCommand
// to test and runOutputCommand to call, so both must keep using the same name and signature for a
// kind.
const char* hookName(THookKind k)
{
    namespace names = wb::shell::forms;
    switch (k) {
    case THookKind::Output: return names::kProjectOutput;
    case THookKind::Certificate: return names::kProjectCertificate;
    case THookKind::Archive: return names::kProjectCertificateArchive;
    case THookKind::DeleteCertificates: return names::kProjectDeleteCertificates;
    }
    return "";
}

// A missing, a closed and an empty table all count as not filled, so callers may pass a table
// pointer without testing it first.
bool filled(MemTable* t) { return t && t->active() && !t->isEmpty(); }

} // namespace

// Tells whether a command can run now, which needs its hook to be registered. What is shown on the
// page is not asked here; outputShown checks that when the command runs.
bool TfrmProjekt::handlesOutputCommand(const QString& command) const
{
    const TOutputCommand* c = outputCommand(command);
    if (!c)
        return false;
    auto& reg = wb::shell::formRegistry();
    const QString hook = QString::fromLatin1(hookName(c->Kind));
    switch (c->Kind) {
    case THookKind::Output: {
        const auto available =
            reg.hook<bool(const QString&)>(QString::fromLatin1(wb::shell::forms::kProjectOutputAvailable));
        // The availability hook is optional. Without it an output counts as available as soon as
        // its own hook exists; with it, the handler name must be accepted too.
        return reg.hook<bool(QWidget*, const QString&)>(hook)
            && (!available || available(QString::fromLatin1(c->Handler)));
    }
    case THookKind::Certificate:
        if (!reg.hook<bool(QWidget*)>(hook))
            return false;
        // the mode rules switch the certificate off (free calculation)
        for (const TModusRule& r : modusEffects(CalcMode, TModusFacts{}))
            if (r.target == QLatin1String("mmAuswertungEnergieausweis") && r.action == TModusAction::Disable)
                return false;
        // Reached when the hook exists and no rule for the current CalcMode disables the target
        // mmAuswertungEnergieausweis. The rules are asked with default facts, so only the mode
        // itself decides.
        return true;
    case THookKind::Archive:
    case THookKind::DeleteCertificates:
        return bool(reg.hook<bool(QWidget*)>(hook));
    }
    return false;
}

// Checks that the page an output reads from is in front, and sets the construction cursor where
// the output needs it. The requirement arrives as an int because TShown is local to this source
// file and the class declaration cannot name it.
bool TfrmProjekt::outputShown(int needs)
{
    QWidget* page = ProjektNotebook ? ProjektNotebook->currentWidget() : nullptr;
    wb::project::TPrjTables2* s = VariantTables(CurrentVariant());
    // Even an output with the requirement Any needs a current page and the tables of the current
    // variant.
    if (!page || !s)
        return false;
    switch (TShown(needs)) {
    case TShown::Any:
        return true;
    case TShown::ComponentPage: {
        if (page->objectName() != QLatin1String("TPBauteile"))
            return false;
        auto* tabs = m_pages->findChild<QTabWidget*>(QStringLiteral("PageControlBauteil"));
        const bool constructions = tabs && tabs->currentWidget()
            && tabs->currentWidget()->objectName() == QLatin1String("BTTabAufbau");
        // On the construction tab the selected construction itself is the subject, so the
        // component table is not consulted and its cursor does not matter.
        if (constructions)
            return filled(s->AufbauTabelle);
        // On the other component tabs a component row must exist, because its AufbauID is read
        // below. The construction table only has to be open here; the result of the locate is not
        // examined.
        if (!filled(s->FlaechenTabelle) || !s->AufbauTabelle || !s->AufbauTabelle->active())
            return false;
        // the output calculates the construction of the shown component
        s->AufbauTabelle->locate(QStringLiteral("ID"), s->FlaechenTabelle->fieldByName(QStringLiteral("AufbauID")).value());
        return true;
    }
    case TShown::SummerPage:
        return page->objectName() == QLatin1String("TPSoWS") && filled(s->RaumTabelle);
    }
    return false;
}

// The result says whether the command belongs to this table, not whether it succeeded. True is
// also returned when the hook is unavailable or the wanted page is not shown, so the caller does
// not pass the command on.
bool TfrmProjekt::runOutputCommand(const QString& command)
{
    const TOutputCommand* c = outputCommand(command);
    if (!c)
        return false;
    if (!handlesOutputCommand(command))
        return true;
    auto& reg = wb::shell::formRegistry();
    const QString hook = QString::fromLatin1(hookName(c->Kind));
    if (c->Kind == THookKind::Output) {
        if (outputShown(int(c->Needs)))
            reg.hook<bool(QWidget*, const QString&)>(hook)(this, QString::fromLatin1(c->Handler));
        return true;
    }
    // handlesOutputCommand has just found this hook registered, so it is called without another
    // test. Its result reports a change, and only the deletion turns that into a modified project.
    const bool changed = reg.hook<bool(QWidget*)>(hook)(this);
    if (changed && c->Kind == THookKind::DeleteCertificates)
        SetModified(true);
    return true;
}

// Collects the certificate's input from the current project row, the configuration flags and the
// results of the current variant. Fields are read by name and may be absent from the table.
wb::project::TCertificateInput TfrmProjekt::CertificateInput()
{
    wb::project::TCertificateInput in;
    MemTable& p = *Tables().ProjektTabelle;
    const auto text = [&p](const char* f) {
        const QString n = QString::fromUtf8(f);
        return p.findField(n).isValid() ? p.fieldByName(n).asString() : QString();
    };
    // A missing or null field gives an invalid QVariant, which the conversions below turn into 0
    // or false. The date is therefore tested for validity before it is taken.
    const auto value = [&p](const char* f) {
        const QString n = QString::fromUtf8(f);
        return p.findField(n).isValid() && !p.fieldByName(n).isNull() ? p.fieldByName(n).value() : QVariant();
    };
    in.Strasse = text("Straße");
    in.PLZ = text("PLZ");
    in.Ort = text("Ort");
    in.BJGebaeude = text("BJGebaeude");
    in.BjWaermeerzeuger = text("BjWaermeerzeuger");
    in.Baujahr = value("Baujahr");
    in.BjAnlage = value("BjAnlage");
    in.Anlass = value("Anlass").toInt();
    if (const QVariant d = value("EAW_Date"); d.isValid())
        in.EAWDate = d.toDateTime().date();
    in.NoEEG = value("NoEEG").toBool();
    in.EAWValid = value("EAWValid").toBool();
    in.EAWCreated = value("EAWCreated").toBool();
    // Mode 2 is handed on as 1, every other value unchanged: 0 stays 0, 2 becomes 1 and 3 stays 3.
    in.Modus = value("Modus").toInt() == 2 ? 1 : value("Modus").toInt();
    in.ProjectKind = 1;
    in.Bedarfsausweis = State.Config.flag(TConfigBlock::oDemand);
    in.Verbrauchsausweis = State.Config.flag(TConfigBlock::oConsumption);
    in.Umbau = State.Config.flag(TConfigBlock::oRefurbished);
    in.CurrentVariant = CurrentVariant();
    in.VariantName = model().VBezeichnungOf(CurrentVariant());
    // Without results for the variant these four members keep the defaults of TCertificateInput.
    if (const wb::project::TVarErgebnis* e = CommonResults(CurrentVariant())) {
        in.Qe = e->Qe;
        in.EEWaermeGErfuellung = e->EEWaermeGErfuellung;
        in.VerbrauchGesamt = e->VerbrauchGesamt;
        in.EnEVErfuellt = e->EnEVErfuellt;
    }
    // the postal-code catalogue, looked up by value
    in.PostcodeKnown = [this](int code) {
        MemTable* plz = plzTable();
        // A negative code would not give a usable five-digit text, and a closed catalogue or one
        // without the column cannot answer; all of them count as unknown.
        if (code < 0 || !plz || !plz->active() || plz->fieldIndex(QStringLiteral("Postleitzahl")) < 0)
            return false;
        plz->cancelRange(); // a town popup bounds it to one code
        const quint64 bm = plz->bookmark();
        // The catalogue is searched by text, so the number is padded with zeros to five places:
        // 1067 is looked up as "01067".
        const bool found = plz->locate(QStringLiteral("Postleitzahl"), QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0')));
        // After a miss the catalogue's cursor returns to its former row. After a hit it stays on
        // the row found, and the cancelled range is not set again in either case.
        if (bm && !found)
            plz->gotoBookmark(bm);
        return found;
    };
    // The PostcodeKnown callback holds a pointer to this window, so the returned input must not be
    // asked for postal codes after the window is gone.
    return in;
}

} // namespace wb::window4108
