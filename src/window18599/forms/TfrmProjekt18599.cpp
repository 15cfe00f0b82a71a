/*
 * Runs the project window for DIN V 18599 buildings, kind 3 residential and kind 2
 * non-residential, from loading or creating a project to saving, exporting and closing it. The
 * constructor makes the calculation, the table rules, the view state and the variant handling as
 * separate objects that reach back into the window, then builds the pages and lets FormCreate fill
 * them. Pages start without tables; BindDataSources points the named data sources at a variant's
 * tables and builds the input forms on its first run. Edits end in posted tables, a
 * CalculateVariant and the live panels of the main window. The flags Creating, BulkUpdate and
 * EventsBlocked hold these reactions back while tables are being filled, so code that sets one has
 * to put it back on failure too.
 */
#include "window18599/forms/TfrmProjekt18599.h"
#include "window18599/model/TechnikWizard18599.h"

#include "cad/rooms/RoomComponents.h"
#include "kernel18599/model/KernelXml.h"
#include "window4108/model/ControlCaptions.h"
#include "window18599/forms/StateApplier.h"
#include "window18599/forms/Tabs18599.h"
#include "window18599/file/ProjectFile18599.h"
#include "window18599/forms/Catalogue18599.h"
#include "project/forms/WindowHelpers.h"
#include "window18599/model/Technik18599.h"
#include "window18599/technik/TechnikPage18599.h"
#include "window18599/calcnwg/KernelIniExport.h"
#include "project/dialogs/DialogOwner.h"
#include "project/dialogsui/EnergyDialogs.h"
#include "project/dialogsui/SmallDialogs.h"
#include "kernel18599/coupling/KernelComponentResults.h"

#include "project/composition/Composition.h"
#include "project/dialogs/Variablen.h"
#include "project/dialogs/DialogOwner.h"
#include "project/dialogsui/CertificateDialogs.h"
#include "project/dialogsui/InfoDialogs.h"
#include "project/dialogsui/VariantChoiceDialogs.h"
#include "project/persist/ProjectFile.h"
#include "project/persist/ProjectRecords.h"
#include "project/services/SommerNachweis.h"
#include "shell/dataui/DBNavigator.h"
#include "shell/app/TfrmEinstellungen.h"
#include "project/forms/ProjectHost.h"
#include "project/forms/WindowVariants.h"
#include "project/open/ProjectOpener.h"
#include "shell/app/MessageBoxes.h"
#include "shell/app/TfrmMain.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "shell/dataui/DescriptorForm.h"
#include "shell/dataui/FieldBinder.h"
#include "shell/dataui/TableModel.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "window4108/model/FieldRules.h"
#include "shell/mainwin/StartupWindows.h"

#ifdef WB_HAVE_DATAMODULE
#include "shell/app/DatabaseHooks.h"
#include "shell/datamodule/TData.h"
#include "shell/base/SafeFile.h"
#endif

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDateTime>
#include <QFileInfo>
#include <QFileDialog>
#include <QFontMetrics>
#include <QListWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QApplication>
#include <QVBoxLayout>

namespace wb::window18599 {

using namespace wb::project;
using wb::shell::DataSource;
using wb::shell::MemTable;

namespace {

// The recommendation combos and the project field behind each ("VTipp" + the name's end).
const char* const kTipCombos[] = {"dbcbTipp1", "dbcbTipp2", "dbcbTippA", "dbcbTippB", "dbcbTippC", "dbcbTippD", "dbcbTippE"};

// The window's data sources and the table each shows of a variant's set.
struct SourceBinding {
    // The object name of the data source. The member next to it is a pointer to member, so one
    // list of bindings serves whichever variant's table set BindDataSources is given.
    const char* source;
    MemTable* TPrjTables2::*table;
};
// BindDataSources walks this list at each change of variant. The data source objects stay the same
// and get another table, so grids and bound fields that hang on a source need no new connection.
const SourceBinding kMainSources[] = {
    {"ZonenDataSource", &TPrjTables2::ZonenTabelle},         {"FlaechenDataSource", &TPrjTables2::FlaechenTabelle},
    {"FensterDataSource", &TPrjTables2::FensterTabelle},     {"EnergieDataSource", &TPrjTables2::EnergieTabelle},
    {"WBrueckenDataSource", &TPrjTables2::WbrueckenTabelle}, {"RaumDataSource", &TPrjTables2::RaumTabelle},
    {"AufbauDataSource", &TPrjTables2::AufbauTabelle},       {"FAufbauDataSource", &TPrjTables2::FAufbauTabelle},
    {"RoomDataSource", &TPrjTables2::RoomTabelle},           {"BeleuchtungDataSource", &TPrjTables2::BeleuchtungTabelle},
};

// Makes one small control of a page's option strip from its kind letter: button, check box, plain
// panel, combo box, read-only edit; another letter gives a label without text. The parent owns the
// control.
QWidget* extra(QWidget* parent, const char* name, char kind)
{
    const QString n = QString::fromLatin1(name);
    QWidget* w = nullptr;
    switch (kind) {
    case 'b':
    case 'B': {
        auto* b = new QPushButton(n, parent);
        if (const wb::window4108::TButtonCaption* c = wb::window4108::buttonCaption(n)) {
            b->setText(QString::fromUtf8(c->caption));
            if (*c->hint)
                b->setToolTip(QString::fromUtf8(c->hint));
        }
        w = b;
        break;
    }
    case 'c': w = new QCheckBox(wb::window4108::controlCaption(n, true), parent); break;
    case 'p': w = new QWidget(parent); break;
    case 'o': w = new QComboBox(parent); break;
    case 'e': {
        auto* e = new QLineEdit(parent);
        e->setReadOnly(true);
        w = e;
        break;
    }
    default: w = new QLabel(parent); break;
    }
    // The object name is how the rest of the window finds the control again: control() and the
    // findChild calls in buildPages search for names such as btnEAWInfo or dbcbTipp1.
    w->setObjectName(n);
    return w;
}

// The digits of the default compositions ("bervor" + digit + ".sel") of the master data and of
// a variant: residential 5/4, non-residential 3/2.
int masterSelectionLevel(int kind)
{
    return kind == 2 ? 3 : 5;
}
int variantSelectionLevel(int kind)
{
    return kind == 2 ? 2 : 4;
}

} // namespace


// ------------------------------------------------------------------ surroundings

std::function<wb::kernel::TKernelObjects*()>& TfrmProjekt18599::kernelSource()
{
    // The function-local static is shared by the windows of the process and returned by reference,
    // so callers assign to it. The constructor reads it once per window; a source set later does
    // not reach a window that already stands.
    static std::function<wb::kernel::TKernelObjects*()> f;
    return f;
}

std::function<MemTable*()>& TfrmProjekt18599::windowCatalogueSource()
{
    static std::function<MemTable*()> f;
    return f;
}

std::function<MemTable*()>& TfrmProjekt18599::bridgeCatalogueSource()
{
    static std::function<MemTable*()> f;
    return f;
}

// When set, its table takes the place of the data module's component types in the constructor,
// both for the calculation and for the list the type is chosen from.
std::function<MemTable*()>& TfrmProjekt18599::bauteilTypSource()
{
    static std::function<MemTable*()> f;
    return f;
}

// When set, its table is used twice: as the catalogue of the calculation and as the plant
// catalogue of the building-services page, where it replaces the data module's table.
std::function<MemTable*()>& TfrmProjekt18599::catalogueSource()
{
    static std::function<MemTable*()> f;
    return f;
}

std::function<MemTable*()>& TfrmProjekt18599::inputRowsSource()
{
    static std::function<MemTable*()> f;
    return f;
}

// When set, it answers the yes/no questions of ask() and Ask() and no message box appears.
std::function<bool(const QString&)>& TfrmProjekt18599::questionAnswer()
{
    static std::function<bool(const QString&)> f;
    return f;
}

std::function<TSimulationOutcome(MemTable&)>& TfrmProjekt18599::simulationAnswer()
{
    static std::function<TSimulationOutcome(MemTable&)> f;
    return f;
}

// Runs the thermal simulation for the variant's current room and returns the existing and the
// maximum figure. Without a room table the result is 0 and 0; after a failure or a run that did
// not take place it is the pair already stored in the room.
std::pair<double, double> TfrmProjekt18599::RunSummerSimulation(int variant)
{
    TPrjTables2* s = VariantTables(variant);
    if (!s || !s->RaumTabelle)
        return {0.0, 0.0};
    MemTable& room = *s->RaumTabelle;
    // Read before the simulation starts, so that the failing paths below can hand back the old
    // figures and the caller does not overwrite them with zeros.
    const std::pair<double, double> kept{room.fieldByName(QStringLiteral("OverTempExist")).asFloat(),
                                         room.fieldByName(QStringLiteral("OverTempMax")).asFloat()};
    TSimulationOutcome outcome;
    try {
        // With an answer set, neither the input preparation nor the external program runs; its
        // outcome goes through the same checks as a real one.
        if (simulationAnswer()) {
            outcome = simulationAnswer()(room);
        } else {
            PrepareSoWSSimulation(room);
            outcome = RunThermalSimulation({});
        }
    } catch (const EGUIException& e) {
        box(QStringLiteral("Fehler"), e.message());
        return kept;
    }
    if (!outcome.Ran)
        return kept; // the program is missing or did not start: the results stay
    return {outcome.Existing, outcome.Maximum};
}

// When set, it is called in place of exec() and its return value counts as the dialog's result; 1
// is the value of QDialog::Accepted, which the callers compare with.
std::function<int(QDialog&)>& TfrmProjekt18599::dialogAnswer()
{
    static std::function<int(QDialog&)> f;
    return f;
}

// Edits the short texts of what is shown: variant 0 is the master data in ProjektTabelle2, a
// higher number is the row of VariantenTabelle with that Nr. The dialog works on the table's
// current record, and the record is posted or cancelled here afterwards.
void TfrmProjekt18599::tbVarKurztextClick()
{
    const int v = CurrentVariant();
    MemTable& t = v == 0 ? *Tables().ProjektTabelle2 : *Tables().VariantenTabelle;
    // For a variant, locate also places the cursor, which decides the record the dialog edits. A
    // closed table or a missing row ends the command without a message.
    if (!t.active() || (v > 0 && !t.locate(QStringLiteral("Nr"), v)))
        return;
    // An edit already open is posted first. Otherwise the cancel further down would throw away the
    // earlier input along with what was typed in the dialog.
    if (t.editing()) {
        t.post();
        SetModified(true);
    }
    TModelDialogOwner owner(model());
    std::unique_ptr<TRecordDialog> dlg;
    if (v == 0)
        dlg = std::make_unique<TfrmStammKurz>(owner, t, this);
    else
        dlg = std::make_unique<TfrmVarKurz>(owner, t, this);
    TProjectModel::EnsureEditMode(t);
    const int result = dialogAnswer() ? dialogAnswer()(*dlg) : dlg->exec();
    // A table that is no longer editing has been settled by the dialog. Posting or cancelling
    // again would act on a record that is already finished, and no recalculation is started here.
    if (t.state() != shell::DataSetState::Edit && t.state() != shell::DataSetState::Insert)
        return; // the dialog posted or cancelled itself
    if (result != 1) {
        t.cancel();
        return;
    }
    t.post();
    SetModified(true);
    // New texts of the master data are stored without a calculation; those of a variant start one
    // for that variant.
    if (v > 0)
        CalculateVariant(v, 0);
}

// Loads the variables of the project row into the dialog and writes them back only when it ends
// with 1, so leaving it any other way keeps the row as it was.
void TfrmProjekt18599::btnBVariablenClick()
{
    TModelDialogOwner owner(model());
    TfrmBVariablen d(owner, this);
    MemTable& p = *Tables().ProjektTabelle;
    LoadVariablen(d, p);
    if ((dialogAnswer() ? dialogAnswer()(d) : d.exec()) == 1)
        ApplyVariablen(d, owner, p);
}

// Collects what the certificate dialogs need from three places: the project row, the settings in
// FileState.Config and the last calculated results of the shown variant. It changes nothing, so it
// can be called again whenever fresh values are wanted.
wb::project::TCertificateInput TfrmProjekt18599::CertificateInput()
{
    wb::project::TCertificateInput in;
    MemTable& p = *Tables().ProjektTabelle;
    // A column the table lacks and a null value both give an invalid QVariant. The readers below
    // then get an empty text, 0 or false and need no check of their own.
    const auto value = [&p](const char* f) {
        const QString n = QString::fromUtf8(f);
        return p.findField(n).isValid() && !p.fieldByName(n).isNull() ? p.fieldByName(n).value() : QVariant();
    };
    const auto text = [&value](const char* f) { return value(f).toString(); };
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
    const int m = modus();
    // Residential mode 2 is passed on as 1, while a non-residential 2 stays 2. The other modes go
    // through unchanged.
    in.Modus = m == 2 && m_kind == 3 ? 1 : m;
    in.ProjectKind = m_kind;
    const TConfig18599& c = FileState.Config;
    in.Bedarfsausweis = c.flag(TConfig18599::oBedarfsAusweis);
    in.Verbrauchsausweis = c.flag(TConfig18599::oVerbrauchsAusweis);
    in.Umbau = c.flag(TConfig18599::oSanierung);
    // The two kinds keep this in different places: residential projects in the mode, where 6 means
    // it, non-residential ones in a settings flag.
    in.KfWEffizienzhaus = m_kind == 3 ? m == 6 : c.flag(TConfig18599::oKfW);
    in.CurrentVariant = CurrentVariant();
    in.VariantName = model().VBezeichnungOf(CurrentVariant());
    const TVarErgebnis& e = Economy().VarErgebnis[std::size_t(CurrentVariant())];
    in.Qe = e.Qe;
    in.EEWaermeGErfuellung = e.EEWaermeGErfuellung;
    in.VerbrauchGesamt = e.VerbrauchGesamt;
    in.EnEVErfuellt = e.EnEVErfuellt;
    // Looks the table up at each call instead of keeping a pointer, so the input object can
    // outlive a change of the source. A negative code, no table, a closed table or a missing
    // column counts as an unknown postcode.
    in.PostcodeKnown = [](int code) {
        MemTable* plz = plzSource() ? plzSource()() : nullptr;
#ifdef WB_HAVE_DATAMODULE
        if (!plz)
            if (wb::shell::TData* d = wb::shell::dataModuleInstance())
                plz = &d->PLZTabelle();
#endif
        if (code < 0 || !plz || !plz->active() || plz->fieldIndex(QStringLiteral("Postleitzahl")) < 0)
            return false;
        // The table holds the postcodes as text of five digits, so the number is padded on the
        // left: 1067 is looked up as "01067". Searched and returned column are the same, so a
        // valid answer just says that the row exists.
        const QVariant town = plz->lookup(QStringLiteral("Postleitzahl"),
                                          {QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0'))},
                                          QStringLiteral("Postleitzahl"));
        return town.isValid() && !town.isNull();
    };
    return in;
}

void TfrmProjekt18599::BuildRoomComponents(int roomId, int variant)
{
    // the rooms of the non-residential kind stand for components and windows of their drawing
    if (m_kind == 2)
        wb::cad::CreateRaumBauteile(model(), roomId, variant);
}

// Lets the user edit the certificate data in the project row itself. The row is posted after the
// dialog is gone, and the shown variant is calculated with the new data.
void TfrmProjekt18599::btnEAWInfoClick()
{
    MemTable& p = *Tables().ProjektTabelle;
    TModelDialogOwner owner(model());
    // the dates first, so that the dialog shows them
    FillEmptyCertificateDates(owner, p, QDateTime::currentDateTime());
    {
        TfrmEAWInfo d(owner, p, this);
        if (m_kind == 3)
            d.HideNonResidential();
        if (dialogAnswer())
            dialogAnswer()(d);
        else
            d.exec();
        // The dialog's result is not asked for, since it writes into the row directly and the
        // dates were filled in beforehand. The project therefore counts as changed whichever way
        // the dialog was closed.
        SetModified(true);
    }
    if (p.editing())
        p.post();
    CalculateVariant(CurrentVariant(), 0);
}

// When set, its table is searched for postcodes; the data module's table is used only when this
// gives none.
std::function<MemTable*()>& TfrmProjekt18599::plzSource()
{
    static std::function<MemTable*()> f;
    return f;
}

std::function<int(TfrmModusChange&)>& TfrmProjekt18599::modusChangeAnswer()
{
    static std::function<int(TfrmModusChange&)> f;
    return f;
}

// Anything but Yes is a no, so closing the box without a choice also declines.
bool TfrmProjekt18599::ask(const QString& text)
{
    if (questionAnswer())
        return questionAnswer()(text);
    return wb::shell::messageBox(this, QMessageBox::Question, QStringLiteral("Bestätigung"), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// The title picks the icon: exactly "Fehler" gives the error icon, another title the information
// icon. A caller that words the title differently changes the look of the box.
void TfrmProjekt18599::box(const QString& title, const QString& text)
{
    wb::shell::messageBox(this, title == QLatin1String("Fehler") ? QMessageBox::Critical : QMessageBox::Information,
                          title, text);
}

bool TfrmProjekt18599::Ask(const QString& text, const QString& title)
{
    if (questionAnswer())
        return questionAnswer()(text);
    return wb::shell::messageBox(this, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void TfrmProjekt18599::Message(const QString& text, const QString& title)
{
    box(title, text);
}

// Ticks the whole array of 30 places, including numbers no variant has at the moment, and returns
// 1 as an accepted dialog would.
int TfrmProjekt18599::SyncDialog(bool, std::array<bool, 30>& ticked)
{
    // without the dialog of the variant choice: into every variant
    ticked.fill(true);
    return 1;
}

void TfrmProjekt18599::AddMessage(const QString& text, int level)
{
    m_log->AddMessage(text, level);
}

QString TfrmProjekt18599::VisibleTab()
{
    return ProjektNotebook && ProjektNotebook->currentIndex() >= 0
        ? ProjektNotebook->tabText(ProjektNotebook->currentIndex())
        : QString();
}

// The middle of the path is replaced by dots, so its beginning and the file name stay readable.
// The width is measured with this window's font; drawn in another font the text may come out wider
// than the pixels asked for.
QString TfrmProjekt18599::ShortenPath(const QString& path, int pixels)
{
    return QFontMetrics(font()).elidedText(path, Qt::ElideMiddle, pixels);
}

// Reads the mode from the project row at each call. CalcModus is a separate copy that loading and
// CalculateVariant set, and the two can differ until the next calculation.
int TfrmProjekt18599::modus() const
{
    return Tables().ProjektTabelle->fieldByName(QStringLiteral("Modus")).asInteger();
}

// ------------------------------------------------------------------ creation

namespace {

// The residential zone's usage list, shared by the windows (it outlives their data sources).
MemTable& residentialProfiles()
{
    // Filled on the first call and kept until the program ends. The columns carry the same names
    // as those of the usage profile table, strObjectID and strName, so a lookup can be described
    // in the same way for both.
    static const std::unique_ptr<MemTable> t = [] {
        wb::shell::Schema s(QStringLiteral("ResidentialProfiles"));
        for (const char* f : {"strObjectID", "strName"}) {
            wb::shell::FieldDef d;
            d.name = QString::fromLatin1(f);
            d.type = wb::shell::FieldType::String;
            s.addField(d);
        }
        auto m = std::make_unique<MemTable>(s);
        m->open();
        for (const TResidentialProfile& p : kResidentialProfiles) {
            m->append();
            m->fieldByName(QStringLiteral("strObjectID")).setValue(QString::fromLatin1(p.Id));
            m->fieldByName(QStringLiteral("strName")).setValue(QString::fromUtf8(p.Name));
            m->post();
        }
        return m;
    }();
    return *t;
}

} // namespace

// The order matters: the surroundings of the calculation are complete before m_calc is made, the
// rules exist before the variant handling that uses them, and the pages stand before the tabs are
// installed on them. FormCreate comes last because it needs the lot. A kind other than 2 is kept
// as 3.
TfrmProjekt18599::TfrmProjekt18599(QWidget* owner, const QString& fileName, const QString& tempDir, bool startCadImport,
                                   int kind)
    : TProjektWindow(owner, fileName, tempDir, startCadImport), ConfigTree(configTreeRows18599(kind)),
      m_kind(kind == 2 ? 2 : 3)
{
    setObjectName(m_kind == 2 ? QStringLiteral("frmProjekt2") : QStringLiteral("frmProjekt3"));
    setWindowTitle(TProjectOpener::kindCaption(m_kind));
    setMinimumSize(890, 684);
    model().ProjectKind = m_kind;
    m_log = std::make_unique<wb::project::TWindowCalcLog>(Messages);
    TCalcEnv18599 env;
    env.model = &model();
    env.economy = &Economy();
    // The explicit return type makes the lambda hand out the window's own element. Left to
    // deduction it would return a copy.
    env.btRechnung = [this](int n) -> const TBTRechnung& { return BTRechnung()[std::size_t(n)]; };
    env.kernel = &m_kernel;
    env.objects = kernelSource() ? kernelSource()() : nullptr;
    env.log = m_log.get();
    env.klima = &ProjektKlima(); // the user-defined climate as the climate selection loaded it
#ifdef WB_HAVE_DATAMODULE
    if (wb::shell::TData* d = wb::shell::dataModuleInstance())
        env.bauteilTypen = &d->BauteilTypTabelle();
#endif
    // Asked after the data module, so a source that is set wins over the database table.
    if (bauteilTypSource())
        env.bauteilTypen = bauteilTypSource()();
    if (catalogueSource())
        env.catalogue = catalogueSource()();
    // the component types the constructions' type is chosen from (none: a number box)
    auto* types = new wb::shell::DataSource(env.bauteilTypen, this);
    types->setObjectName(QStringLiteral("BauteilTypDataSource"));
    // the usage and hot-water profiles the zones choose from (none: the ids are typed)
    MemTable* profiles[2] = {nullptr, nullptr};
#ifdef WB_HAVE_DATAMODULE
    if (wb::shell::TData* d = wb::shell::dataModuleInstance()) {
        profiles[0] = &d->ADOTableUserProfiles2011();
        profiles[1] = &d->ADOTableDHWProfiles2011();
    }
#endif
    // Both sources are made even when there is no table behind them. buildForms then finds a list
    // without a table and turns a text key into a plain text field instead of a list.
    for (int i = 0; i < 2; ++i)
        (new wb::shell::DataSource(profiles[i], this))
            ->setObjectName(i == 0 ? QStringLiteral("UserProfilesDataSource") : QStringLiteral("DHWProfilesDataSource"));
    (new wb::shell::DataSource(&residentialProfiles(), this))->setObjectName(QStringLiteral("ResidentialProfilesDataSource"));
    m_calc = std::make_unique<TCalc18599WG>(env);
    m_rules = std::make_unique<TTableRules18599>(model(), static_cast<IRulesWindow&>(*this), &Services());
    m_stateHost = std::make_unique<StateHost>(*this);
    m_state = std::make_unique<TWindowState18599>(model(), *m_stateHost);
    // Takes the rules as well as the window in two roles, so m_rules has to be made before it.
    m_variant = std::make_unique<TVariantWindow18599>(model(), *m_rules, static_cast<IRulesWindow&>(*this),
                                                      static_cast<IVariantWindow&>(*this), FileState);
    buildPages();
    m_tabs = new TTabs18599(*this);
    m_tabs->Install();
    // a page higher than the window scrolls instead of squeezing its fields
    for (int i = 0; ProjektNotebook && i < ProjektNotebook->count(); ++i)
        wb::shell::makeScrollable(ProjektNotebook->widget(i));
    // Leaves by EAbort when the project cannot be opened. The construction then fails as a whole
    // and Create returns null.
    FormCreate(startCadImport);
}

// The members of this class go before the base class frees the tables, so whatever the tables or
// their sources could still call here is unhooked first. A new connection from a longer-lived
// object to this window needs its counterpart in this destructor.
TfrmProjekt18599::~TfrmProjekt18599()
{
    // the base frees the tables later: their sources must not reach this part of the window
    for (DataSource* ds : findChildren<DataSource*>(QString(), Qt::FindDirectChildrenOnly))
        disconnect(ds, nullptr, this, nullptr);
    // m_klima belongs to this class, the services to the base. Without the reset they would keep a
    // pointer to a combo wrapper that is already destroyed.
    Services().KlimaComboBox = nullptr;
    // the building-services page is a child widget and outlives the tables: its own source lets go now
    if (m_technik)
        m_technik->BindVariant(nullptr);
    // The event handlers lie in m_rules, which is destroyed before the tables. They are taken off
    // the main tables of each variant that has a set, not just of the shown one.
    for (int n = 0; n < kVariantCount; ++n)
        if (TPrjTables2* s = VariantTables(n))
            for (MemTable* t : s->mainTables())
                if (t)
                    m_rules->SetTableEvents(*t, false);
}

// EAbort means that FormCreate has given up and told the user, so the caller gets null and need
// not show another box. Other exceptions pass through.
TProjektClass* TfrmProjekt3::Create(QWidget* owner, const QString& fileName, const QString& tempDir, bool cad)
{
    try {
        return new TfrmProjekt3(owner, fileName, tempDir, cad);
    } catch (const wb::shell::EAbort&) {
        return nullptr; // reported
    }
}

TProjektClass* TfrmProjekt2::Create(QWidget* owner, const QString& fileName, const QString& tempDir, bool cad)
{
    try {
        return new TfrmProjekt2(owner, fileName, tempDir, cad);
    } catch (const wb::shell::EAbort&) {
        return nullptr;
    }
}

// Makes both kinds known to the project opener. An empty kernel argument leaves the kernel source
// as it was; the source has to be set before a window is made, because the constructor reads it.
void installDin18599Kinds(std::function<wb::kernel::TKernelObjects*()> kernel)
{
    if (kernel)
        TfrmProjekt18599::kernelSource() = std::move(kernel);
    TProjectOpener::registerKind(3, [](QWidget* owner, const QString& file, const QString& temp, bool cad) {
        return TfrmProjekt3::Create(owner, file, temp, cad);
    });
    TProjectOpener::registerKind(2, [](QWidget* owner, const QString& file, const QString& temp, bool cad) {
        return TfrmProjekt2::Create(owner, file, temp, cad);
    });
}

// Fills the finished window: climate list, tables, then either the file or a new project, then
// settings, stored climate and the first variant. Throws EAbort when a step before the end of the
// opening fails.
void TfrmProjekt18599::FormCreate(bool /*startCadImport*/)
{
    // Runs on each way out, the throw at the end included, so the window cannot be left marked as
    // creating or in bulk update, which would silence its handlers.
    const auto guard = qScopeGuard([this] {
        EndOpening();
        Creating = false;
        BulkUpdate = false;
    });
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The opening counts as failed until the steps that matter are through. An exception in
        // between thus needs no handling of its own for the flag.
        OpenFailed = true;
        Creating = true;
        BulkUpdate = true;
        OpenErrorShown = false;
        CalcModus = 1;
        FileState.Config.setByte(TConfig18599::oEnEVFassung, 2);
        // The text ends in "and " because a further condition is to follow it; on its own it is
        // not a complete filter.
        PlantFilterPrefix = m_kind == 2 ? QStringLiteral("bForNWG=1 and ") : QStringLiteral("bForWG=1 and ");
        {
            const QSignalBlocker b(KlimaDBComboBox);
            KlimaDBComboBox->clear();
            QStringList names;
            if (wb::shell::TfrmMain* m = wb::shell::frmMain())
                names = m->ClimateList;
            // ApplyConfigItems and applyEffects take entry 0 for the reference climate, so it is
            // put in front when the list lacks it. Without a main window it is the only entry.
            if (!names.contains(QString::fromUtf8(kReferenzKlima)))
                names.prepend(QString::fromUtf8(kReferenzKlima));
            KlimaDBComboBox->addItems(names);
        }
        OpenProjectTables();
        if (!model().FileName.isEmpty()) {
            // The database has to be ready before the file is read and calculated.
            if (wb::shell::TfrmMain* m = wb::shell::frmMain())
                m->WaitForDatabase();
            LoadProjektFile();
            // The state of the flag is kept across the calculation of the variants and put back to
            // what it was before, whatever the run leaves behind.
            const bool blocked = model().EventsBlocked;
            CalculateAllVariants();
            model().EventsBlocked = blocked;
        } else {
            newProject();
        }
        ApplyConfigItems();
        LoadProjectParameters();
        StampProjectRow(true);
        selectStoredClimate();
        // CalculateVariant does nothing during a bulk update unless the run over the variants is
        // on, so the flag has to go before the first variant is activated.
        BulkUpdate = false;
        model().SwitchVariant(0);
        try {
            ActivateVariant(0);
        } catch (const std::exception&) {
            // the window opens anyway
        }
        // From here on the project counts as open. An exception in the steps below is still
        // caught, but it leaves the window standing instead of ending the opening.
        OpenFailed = false;
        TippDropDown();
        CalkOeko();
        ApplyProjectLock();
        ProjektNotebook->setCurrentIndex(0);
        SetGridDataSources();
    } catch (const wb::shell::EAbort&) {
    } catch (const wb::LoadCancelled&) {
        box(QStringLiteral("Projekt öffnen"), QStringLiteral("Das Öffnen des Projektes wurde abgebrochen."));
        OpenErrorShown = true;
    } catch (const std::exception& e) {
        if (!OpenErrorShown)
            qWarning("Projekt: %s", e.what());
    }
    // Reached after the exceptions above were swallowed. The general box is left out when a more
    // precise one was shown, and the modified mark is cleared so that the failed window has
    // nothing to save.
    if (OpenFailed) {
        if (!OpenErrorShown)
            box(QStringLiteral("Fehler"), QStringLiteral("Beim Öffnen des Projektes ist ein Fehler aufgetreten.\r\nBitte "
                                                         "überprüfen Sie die Projekt-Dateien und die Installation."));
        SetModified(false);
        throw wb::shell::EAbort();
    }
}

// Gives an empty project the rows the rest of the window relies on: the project row with its
// creation date, one row per variant number, a first zone in the master data and, when there is
// one, the default report composition.
void TfrmProjekt18599::newProject()
{
    model().NewProject();
    MemTable& p = *Tables().ProjektTabelle;
    p.first();
    TProjectModel::EnsureEditMode(p);
    p.fieldByName(QStringLiteral("Ers_Datum")).setValue(QDateTime::currentDateTime());
    QString configDir;
    if (wb::shell::TfrmMain* m = wb::shell::frmMain()) {
        m->WaitForDatabase();
        configDir = m->ConfigDir();
    }
    const wb::project::ProjectKind kind =
        m_kind == 2 ? wb::project::ProjectKind::NonResidential18599 : wb::project::ProjectKind::Residential18599;
    // The defaults lie in the main window's configuration folder. Without a main window the path
    // is empty and the field keeps the value NewProject gave it.
    if (!configDir.isEmpty()) {
        const QString variablen = LoadVariablenDefaults(configDir + VariablenDefaultsFileName(kind));
        if (!variablen.isEmpty())
            if (shell::Field f = p.findField(QStringLiteral("Variablen")); f.isValid())
                f.setAsString(variablen);
    }
    p.post();
    MemTable& v = *Tables().VariantenTabelle;
    // Rows that exist are left alone and the missing numbers from 0 to kVariantCount - 1 are
    // appended, so a number does not come up twice. Other code finds the rows by Nr with locate.
    for (int nr = 0; nr < kVariantCount; ++nr)
        if (!v.locate(QStringLiteral("Nr"), QVariant(nr))) {
            v.append();
            v.fieldByName(QStringLiteral("Nr")).setAsInteger(nr);
            v.post();
        }
    // The loop leaves the cursor wherever it last stopped; the master data are to be the current
    // row of a new project.
    v.locate(QStringLiteral("Nr"), QVariant(0));
    TPrjTables2& s = *VariantTables(0);
    MemTable& z = *s.ZonenTabelle;
    const bool blocked = model().EventsBlocked;
    // The zone is filled in by program, so the handlers of the table events are kept out. The
    // guard restores the earlier state, which need not be unblocked, also when a step throws.
    model().EventsBlocked = true;
    const auto unblock = qScopeGuard([this, blocked] { model().EventsBlocked = blocked; });
    z.append();
    z.fieldByName(QStringLiteral("ID")).setAsInteger(5);
    z.fieldByName(QStringLiteral("Bezeichnung")).setAsString(m_kind == 2 ? QStringLiteral("Zone 1") : QStringLiteral("Wohnbereich"));
    if (shell::Field f = z.findField(QStringLiteral("NAMode")); f.isValid())
        f.setAsBoolean(true);
    z.post();
    s.changeLog(z).checkPoint();
    // the default composition: the user's copy, then the shipped one
    const QString sel = defaultSelectionFile(configDir, wb::resourceDir(), masterSelectionLevel(m_kind));
    // A default composition is a convenience: if there is no file the report just starts empty,
    // and the new project opens all the same.
    if (!sel.isEmpty() && QFileInfo::exists(sel)) {
        try {
            LoadReportComposition(model(), sel, 0);
        } catch (const EWarmbauException&) {
            // an unreadable default composition leaves the report empty
        }
    }
}

// Brings the climate combo in line with the project row and loads the climate's data. A name the
// list does not know selects entry 0.
void TfrmProjekt18599::selectStoredClimate()
{
    MemTable& p = *Tables().ProjektTabelle;
    const QString klima = p.fieldByName(QStringLiteral("Klima")).asString();
    const bool was = model().Modified();
    {
        // With its signal on, the combo would write the name into the project row and calculate.
        // The signal is blocked and the loading is called by hand below.
        const QSignalBlocker b(KlimaDBComboBox);
        int i = KlimaDBComboBox->findText(klima);
        if (i < 0)
            i = 0;
        KlimaDBComboBox->setCurrentIndex(i);
    }
    KlimaComboBoxChange(KlimaDBComboBox);
    LoadKlimaFeuchte();
    // Showing the stored climate is no change by the user, so the modified mark goes back to what
    // it was.
    SetModified(was);
}

// ------------------------------------------------------------------ pages

namespace {
// The main tables whose grids carry a record navigator, with the navigator's tag.
const std::pair<const char*, int> kNavigators18599[] = {
    {"ZonenDataSource", 1},     {"FlaechenDataSource", 2}, {"FensterDataSource", 3},     {"WBrueckenDataSource", 5},
    {"RaumDataSource", 6},      {"BeleuchtungDataSource", 7}, {"AufbauDataSource", 8}, {"RoomDataSource", 9},
    {"FAufbauDataSource", 10},
};
// Returns 0 for a source without a navigator, which buildPages takes as "none". The
// building-services source is such a case: it is not in the list. The names are compared by
// content, not by address.
int navigatorTag18599(const char* source)
{
    for (const auto& [name, tag] : kNavigators18599)
        if (qstrcmp(name, source) == 0)
            return tag;
    return 0;
}
// The fixed lists a grid column shows its codes by: the orientations by their short names, the
// building-services types and functions by the names their selectors give.
QList<std::pair<QString, QVariant>> fixedList(const char* list, int kind)
{
    // An unknown list name gives an empty result, and buildPages takes that as the sign to look
    // for a data source of that name instead.
    QList<std::pair<QString, QVariant>> items;
    if (qstrcmp(list, "Ausrichtung") == 0)
        for (int c = 0; c <= 9; ++c)
            items.push_back({AusrichtungKuerzel(c), c});
    const QStringList names = qstrcmp(list, "Anlagentyp") == 0 ? TechnikTypItems(kind)
                              : qstrcmp(list, "Funktion") == 0 ? TechnikFunktionItems()
                                                               : QStringList();
    // The codes of these lists start at 1, so the first name stands for 1 and the second for 2.
    // The orientations above start at 0.
    for (int i = 0; i < names.size(); ++i)
        items.push_back({names[i], i + 1});
    return items;
}

// The head of a grid's column edited by control: the kind's own caption where the two kinds
// caption it differently, else the caption table's text, else the page's own label of it (its
// field row, or the label the control is the buddy of); none when the kind's window lacks it.
QString gridHead(int kind, const QWidget& page, const TPageRow18599& row, const QString& control)
{
    // Three answers are possible: no value means the kind has no caption of its own, a null text
    // means the column does not exist for this kind, and another text is the caption. An empty but
    // not null text still lets the searches below fill it.
    const std::optional<QString> own = kindCaption18599(kind, control);
    if (own && own->isNull())
        return {};
    QString caption = own ? *own : wb::window4108::controlCaption(control, false);
    for (const wb::shell::FieldDescriptor& d : row.Fields)
        if (caption.isEmpty() && d.name == control)
            caption = d.caption;
    for (const QLabel* l : page.findChildren<QLabel*>())
        if (caption.isEmpty() && l->buddy() && l->buddy()->objectName() == control)
            caption = l->text();
    return caption;
}

} // namespace

// Builds the notebook from the page descriptions of this kind. At this point the sources of the
// variant's tables are empty, so grids get their models but the input fields are just noted for
// buildForms. The order inside a page is the order on screen, apart from the climate choice, which
// is put on top.
void TfrmProjekt18599::buildPages()
{
    m_pages = new QWidget;
    m_pages->setObjectName(QStringLiteral("pnlProjekt"));
    auto* outer = new QVBoxLayout(m_pages);
    outer->setContentsMargins(0, 0, 0, 0);
    ProjektNotebook = new QTabWidget(m_pages);
    ProjektNotebook->setObjectName(QStringLiteral("ProjektNotebook"));
    outer->addWidget(ProjektNotebook);
    for (const TPageRow18599& row : pageRows18599(m_kind)) {
        std::vector<QTableView*> views; // the page's grids, headed once the page stands
        auto* page = new QWidget(ProjektNotebook);
        page->setObjectName(QString::fromLatin1(row.Name));
        // PageSelectPMClick looks for this number, not for the position of the tab, so pages can
        // be missing or reordered without breaking the menu commands.
        page->setProperty("Tag", row.Tag);
        auto* layout = new QVBoxLayout(page);
        if (*row.Source && !row.Fields.empty()) {
            auto* box = new QWidget(page);
            box->setObjectName(QString::fromLatin1(row.Name) + QStringLiteral("Felder"));
            layout->addWidget(box);
            // Keeps a pointer to the row's fields until buildForms runs and, inside the change
            // handler made there, beyond that. The rows of pageRows18599 therefore have to live as
            // long as the window.
            m_pendingForms.push_back({box, QString::fromLatin1(row.Source), &row.Fields});
        }
        for (const auto& [name, source] : row.Grids) {
            if (const int tag = navigatorTag18599(source)) {
                // the records of the page's table are added, deleted, posted and cancelled here
                auto* nav = new wb::shell::TDBNavigator(dataSource(QString::fromLatin1(source)), page);
                nav->setObjectName(QStringLiteral("cxDBNavigator%1").arg(tag));
                nav->setProperty("Tag", tag);
                nav->onError = [this](const QString& text) { box(QStringLiteral("Fehler"), text); };
                layout->addWidget(nav);
            }
            auto* view = new QTableView(page);
            view->setObjectName(QString::fromLatin1(name));
            auto* model = new wb::shell::TableModel(dataSource(QString::fromLatin1(source)), view);
            // names in place of stored keys; the variant's lists get their tables later, the component
            // types have theirs now or never (then the numbers stay)
            for (const TGridLookup18599& l : gridLookups18599())
                if (qstrcmp(l.Source, source) != 0)
                    continue;
                else if (const QList<std::pair<QString, QVariant>> items = fixedList(l.List, m_kind); !items.isEmpty())
                    model->setChoices(QString::fromUtf8(l.Field), items);
                else if (DataSource* list = dataSource(QString::fromLatin1(l.List));
                        list && (list->dataSet() || qstrcmp(l.List, "BauteilTypDataSource") != 0))
                        model->setLookup(QString::fromUtf8(l.Field), list, QString::fromLatin1(l.KeyField),
                                         QString::fromUtf8(l.ListField));
            view->setModel(model);
            view->setItemDelegate(new wb::shell::TableDelegate(view));
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            wb::shell::followCursor(*view);
            wb::shell::hideInternalColumns(*view);
            layout->addWidget(view, 1);
            views.push_back(view);
        }
        if (!row.Extras.empty()) {
            auto* strip = new QWidget(page);
            strip->setObjectName(QString::fromLatin1(row.Name) + QStringLiteral("Optionen"));
            auto* sl = new QHBoxLayout(strip);
            for (const auto& [name, kind] : row.Extras)
                sl->addWidget(extra(strip, name, kind));
            layout->addWidget(strip);
        }
        buildCatalogue(page, layout, QString::fromLatin1(row.Source));
        ProjektNotebook->addTab(page, QString::fromUtf8(row.Caption));
        if (QLatin1String(row.Name) == QLatin1String("TPBericht"))
            makeReportPage(page, layout);
        if (row.Tag == 1) { // the settings tree
            // The tree widget and the model ConfigTree are tied by m_tree: a click reaches
            // ConfigItemChange with the item's position, while changes made in the model show
            // after a refresh.
            Config = new QTreeWidget(page);
            Config->setObjectName(QStringLiteral("Config"));
            Config->setToolTip(QStringLiteral("Projekt-Einstellungen zum Berechnungsverfahren"));
            layout->addWidget(Config, 1);
            m_tree = new TCheckTree(Config, ConfigTree, this);
            m_tree->onItemChange = [this](int pos) { ConfigItemChange(pos); };
        }
        // The trees get columns and heads here and no rows. BuildZonenTree and BuildETreeB fill
        // them later, and their cells follow the same column list.
        if (row.Tag == 3 || row.Tag == 7) { // the zone tree, the lighting tree
            auto* tree = new QTreeWidget(page);
            tree->setObjectName(row.Tag == 3 ? QStringLiteral("cxTreeListZonen") : QStringLiteral("eltreeBeleuchtung"));
            QStringList heads;
            for (const TTreeColumn18599& c : treeColumns18599(m_kind, row.Tag == 3 ? "cxTreeListZonen" : "eltreeBeleuchtung"))
                heads << QString::fromUtf8(c.Caption);
            tree->setColumnCount(int(heads.size()));
            tree->setHeaderLabels(heads);
            layout->addWidget(tree, 1);
        }
        if (row.Tag == 8) { // the building-services page
            TTechnikSources src;
#ifdef WB_HAVE_DATAMODULE
            if (wb::shell::TData* d = wb::shell::dataModuleInstance()) {
                src.Catalogue = &d->Anlagen2Tabelle();
                src.InputRows = &d->EnergieInputTabelle2();
            }
#endif
            // Read after the data module, so tables that are set explicitly replace those of the
            // database.
            if (catalogueSource())
                src.Catalogue = catalogueSource()();
            if (inputRowsSource())
                src.InputRows = inputRowsSource()();
            // Variant, kernel and mode are read when the page asks, not when it is built. The page
            // thus follows a change of variant without new callbacks.
            src.Results = [this](const wb::kernel::KernelComponentRow& r) {
                return wb::kernel::GetKernelComponentResults(m_kernel, CurrentVariant(), r, m_kind);
            };
            src.NextId = [this] { return model().GetNextID(); };
            src.Modus = [this] { return modus(); };
            // Item 10 of the settings tree is read in this sense for the non-residential kind
            // only; the residential tree is not asked.
            src.OneZone = [this] { return m_kind == 2 && ConfigTree.checked(10); };
            // Brackets a batch of changes. EndUpdate has to match BeginUpdate on failure as well,
            // hence the rethrow; the calculation runs once after a batch that went through and not
            // after one that threw.
            src.Bulk = [this](const std::function<void()>& f) {
                model().BeginUpdate();
                try {
                    f();
                } catch (...) {
                    model().EndUpdate();
                    throw;
                }
                model().EndUpdate();
                CalculateVariant(CurrentVariant(), 0);
            };
            src.Undo = [this](const QString& text) { CreateUndoStream(text); };
            src.Message = [this](const QString& text) { box(QStringLiteral("Assistent für Anlagentechnik"), text); };
            src.Verbrauch = [this] { btnVerbrauchClick(); };
            src.RegEnergy = [this] { btnRegEnergyClick(); };
            src.Sync = [this] { VarSyncClick(4); };
            src.Project = [this] { return Tables().ProjektTabelle; };
            m_technik = new TTechnikPage18599(m_kind, std::move(src), page);
            layout->addWidget(m_technik, 1);
        }
        if (row.Tag == 2) { // the climate and the synchronisation choice
            auto* l = new QLabel(QStringLiteral("Klimatabelle"), page);
            l->setObjectName(QStringLiteral("lblKlimatabelle"));
            KlimaDBComboBox = new QComboBox(page);
            KlimaDBComboBox->setObjectName(QStringLiteral("KlimaDBComboBox"));
            // Both are inserted at position 0, the combo first and the label second, so the label
            // ends up above the combo and both above the rest of the page.
            layout->insertWidget(0, KlimaDBComboBox);
            layout->insertWidget(0, l);
            m_klima = std::make_unique<wb::project::TKlimaComboBox>(KlimaDBComboBox);
            Services().KlimaComboBox = m_klima.get();
            // The order is needed: the name is stored and posted, then the climate data are
            // loaded, and only then is the variant calculated, as the calculation works with the
            // loaded climate.
            connect(KlimaDBComboBox, &QComboBox::currentIndexChanged, this, [this] {
                if (Creating)
                    return;
                MemTable& p = *Tables().ProjektTabelle;
                TProjectModel::EnsureEditMode(p);
                p.fieldByName(QStringLiteral("Klima")).setAsString(KlimaDBComboBox->currentText());
                p.post();
                KlimaComboBoxChange(KlimaDBComboBox);
                CalculateVariant(CurrentVariant(), 0);
            });
            auto* sync = new QGroupBox(page);
            sync->setObjectName(QStringLiteral("rgSync"));
            auto* sv = new QVBoxLayout(sync);
            rbSync1 = new QRadioButton(QStringLiteral("nicht in die Varianten übertragen"), sync);
            rbSync2 = new QRadioButton(QStringLiteral("jedesmal Nachfragen"), sync);
            rbSync3 = new QRadioButton(QStringLiteral("immer in die Varianten übertragen"), sync);
            rbSync1->setObjectName(QStringLiteral("rbSync1"));
            rbSync2->setObjectName(QStringLiteral("rbSync2"));
            rbSync3->setObjectName(QStringLiteral("rbSync3"));
            // Checked before the handlers are connected, so that the preset does not count as a
            // choice by the user.
            rbSync2->setChecked(true);
            for (QRadioButton* rb : {rbSync1, rbSync2, rbSync3}) {
                sv->addWidget(rb);
                // A change of choice fires for two buttons, the one going off and the one coming
                // on. Acting on the second alone runs the handler once.
                connect(rb, &QRadioButton::toggled, this, [this](bool on) {
                    if (on)
                        rgSyncClick();
                });
            }
            layout->addWidget(sync);
        }
        // Comes after the strip and the other controls because gridHead also searches the page's
        // labels. The labels of the input forms do not exist yet; their captions are taken from
        // row.Fields.
        for (QTableView* view : views)
            for (const wb::shell::TGridColumns& g : gridColumns18599())
                if (view->objectName() == QLatin1String(g.grid))
                    wb::shell::showColumns(*view, g, [this, page, &row](const QString& control) {
                        return gridHead(m_kind, *page, row, control);
                    });
        if (row.Tag == 8) // a building-services row is edited beside its tree, where its kind and place stay fixed
            for (QTableView* view : views) {
                view->setEditTriggers(QAbstractItemView::NoEditTriggers);
                wb::shell::keepRowsInSight(*view, 6); // above the editor
            }
    }
    if (auto* b = m_pages->findChild<QPushButton*>(QStringLiteral("btnBVariablen"))) {
        connect(b, &QPushButton::clicked, this, [this] { btnBVariablenClick(); });
        AttachDescriptionButton(b);
    }
    if (auto* b = m_pages->findChild<QPushButton*>(QStringLiteral("btnEAWInfo")))
        connect(b, &QPushButton::clicked, this, [this] { btnEAWInfoClick(); });
    // The signal activated comes from a choice by the user, not from setting the index in code, so
    // filling the lists in TippDropDown does not land here. The position i tells which of the
    // seven was used.
    for (int i = 0; i < 7; ++i)
        if (auto* c = m_pages->findChild<QComboBox*>(QString::fromLatin1(kTipCombos[i])))
            connect(c, &QComboBox::activated, this, [this, i] { VarTippChange(i); });
    // Keeps the summer proof's figures in step with the current room. The destructor cuts this
    // connection before the tables go.
    if (DataSource* ds = dataSource(QStringLiteral("RaumDataSource")))
        connect(ds, &DataSource::dataChange, this, [this] { RaumDataSourceDataChange(); });
    // Starting a running timer again begins the 40 ms anew, so several starts in quick succession
    // end in one call of ModifiedTimerTimer.
    ModifiedTimer = new QTimer(this);
    ModifiedTimer->setSingleShot(true);
    ModifiedTimer->setInterval(40);
    connect(ModifiedTimer, &QTimer::timeout, this, [this] { ModifiedTimerTimer(); });
    // The signal comes when the new page is already in front, so a refused change has to be undone
    // by going back to m_lastPage. During creation the position is just noted, without posting or
    // rebuilding anything.
    connect(ProjektNotebook, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_pageGuard || Creating) {
            m_lastPage = index;
            return;
        }
        if (!ProjektNotebookChanging()) { // the page stays
            // Going back fires the same signal once more. The guard makes that second call return
            // early instead of checking the records and being refused again.
            m_pageGuard = true;
            ProjektNotebook->setCurrentIndex(m_lastPage);
            m_pageGuard = false;
            return;
        }
        // Must follow the check above. While the check runs, the report page still reads
        // m_lastPage as the page being left and decides by it whether its settings are saved.
        m_lastPage = index;
        ProjektNotebookChange();
    });
    setContent(m_pages);
    // Other changes of the window state, such as maximising, arrive here too. Only a change of the
    // active flag is passed on.
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates old, Qt::WindowStates now) {
        const bool was = old.testFlag(Qt::WindowActive), is = now.testFlag(Qt::WindowActive);
        if (was != is)
            WMMDIActivate(is);
    });
}

// Creates the bound input fields, once per window. It waits for the first BindDataSources because
// the columns and their types are known only from a table.
void TfrmProjekt18599::buildForms()
{
    if (m_formsBuilt)
        return;
    m_formsBuilt = true;
    m_controlsStale = true;
    for (const PendingForm& p : m_pendingForms) {
        DataSource* ds = dataSource(p.source);
        // A form whose source has no table now is passed over, and since the list is cleared below
        // it is not tried again later. BindDataSources therefore sets the tables first.
        if (!ds || !ds->dataSet())
            continue;
        auto* binder = new wb::shell::FieldBinder(ds, p.box, this);
        wb::shell::FormContext context;
        const auto* rows = p.rows;
        // Translates a changed column into the handler of the control that shows it: the first
        // description with that field and a hook number is used. The lambda keeps the pointer to
        // the lasting rows, because the adapted copy made below ends with the loop.
        context.changed = [this, rows](const QString& field) {
            for (const wb::shell::FieldDescriptor& d : *rows)
                if (d.field == field && d.tag != kNoHook18599) {
                    ModifiedEvent(d.tag, d.name);
                    return;
                }
        };
        context.lookupSource = [this](const QString& name) { return dataSource(name); };
        wb::shell::DescriptorForm form(*binder, p.box, context);
        // a field the table lacks leaves its control unbound; a list without its table a number
        std::vector<wb::shell::FieldDescriptor> shown = *p.rows;
        // Works on a copy, as the descriptions are shared and have to stay as they are for the
        // change handler.
        for (wb::shell::FieldDescriptor& d : shown) {
            if (!d.field.isEmpty() && !ds->dataSet()->findField(d.field).isValid()) {
                UnboundControls << d.name + QStringLiteral(": ") + d.field;
                d.field.clear();
            }
            if (d.kind == wb::shell::DescriptorKind::Lookup) {
                DataSource* list = dataSource(d.listSource);
                MemTable* lt = list ? list->dataSet() : nullptr;
                // A list can be shown only if its source, its table, the key column and the text
                // column are there and the field itself is bound. If one of these is missing, the
                // field falls back to direct input of the key.
                if (!lt || lt->fieldIndex(d.keyField) < 0 || lt->fieldIndex(d.listField) < 0 || d.field.isEmpty()) {
                    const wb::shell::Field key = d.field.isEmpty() ? wb::shell::Field() : ds->dataSet()->findField(d.field);
                    if (key.isValid() && ds->dataSet()->fieldDef(key.index()).type == wb::shell::FieldType::String) {
                        d.kind = wb::shell::DescriptorKind::Text; // a text key is typed
                        continue;
                    }
                    // Reached for a numeric key and also for a field unbound just above, which has
                    // no type to ask for. The limits run from -1000000 to 1000000000.
                    d.kind = wb::shell::DescriptorKind::Spin;
                    d.minimum = -1000000;
                    d.maximum = 1000000000;
                }
            }
        }
        form.build(shown);
        m_binders.push_back(binder);
    }
    m_pendingForms.clear();
    // The forms have just added controls, and the name list may have been built in between. It has
    // to be read again before connectCatalogue and the code below ask for names.
    m_controlsStale = true;
    connectCatalogue();
    if (m_tabs)
        m_tabs->FormsBuilt();
    const bool debug = TProjektWindow::settings().debugMode;
    // The record ids and two export buttons show only in debug mode. Each name is tried a second
    // time with "Caption" added, so a field's label goes with it.
    for (const char* n : {"dbedtID", "dbedtID2", "dbedtID3", "dbedtID5", "dbedtID6", "dbedtID8", "dbedtID9",
                          "btnKontrollXML", "btnGeDaTransExport"})
        for (const QString& name : {QString::fromLatin1(n), QString::fromLatin1(n) + QStringLiteral("Caption")})
            if (QWidget* w = control(name))
                w->setVisible(debug);
}

// Finds a control of the pages by object name, or null when there is none. The list holds plain
// pointers, so code that adds or removes named controls has to set m_controlsStale.
QWidget* TfrmProjekt18599::control(const QString& name) const
{
    if (!m_pages)
        return nullptr;
    if (m_controlsStale) { // the names once, after the forms were built
        m_controls.clear();
        // Of several controls with the same name the first one found stays in the list; controls
        // without a name are left out.
        for (QWidget* w : m_pages->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && !m_controls.contains(w->objectName()))
                m_controls.insert(w->objectName(), w);
        m_controlsStale = false;
    }
    return m_controls.value(name);
}

// Posts the open records before a page is left. On false the notebook's handler returns to the old
// page, where the refused record can be corrected.
bool TfrmProjekt18599::ProjektNotebookChanging()
{
    try {
        model().PostAllTables();
    } catch (const wb::shell::EAbort&) {
        return false; // a check refused the record (its box is shown)
    }
    // a post refused by its checks leaves its table editing (the box is shown)
    std::vector<MemTable*> tables{Tables().ProjektTabelle, Tables().VariantenTabelle};
    if (TPrjTables2* s = VariantTables(CurrentVariant()))
        for (MemTable* t : s->mainTables())
            tables.push_back(t);
    for (MemTable* t : tables)
        if (t && t->editing())
            return false;
    if (ReportTab)
        ReportTab->SaveBerichtVorgabe(); // only when the page left is the report's
    return true;
}

// Connects the report page with the window through callbacks, which are evaluated at the time of
// use. The page's grid is searched by name, so it has to be built before this is called.
void TfrmProjekt18599::makeReportPage(QWidget* page, QVBoxLayout* layout)
{
    wb::project::TReportTabHost h;
    h.Owner = this;
    h.Catalogues = [this] { return ReportCatalogues(); };
    h.Context = [this] { return ReportContext(); };
    h.Folders = [] {
        wb::project::TReportFolders f;
        if (wb::shell::TfrmMain* m = wb::shell::frmMain()) {
            f.BerichtDir = m->BerichtDir();
            f.ConfigDir = m->ConfigDir();
        }
        f.ResourceDir = wb::resourceDir();
        // Completes the folders so that a file name can be appended directly. An empty folder
        // stays empty; with a slash it would turn into the root of the file system.
        for (QString* d : {&f.BerichtDir, &f.ConfigDir, &f.ResourceDir})
            if (!d->isEmpty() && !d->endsWith(QLatin1Char('/')))
                *d += QLatin1Char('/');
        return f;
    };
    h.Message = [this](const QString& caption, const QString& text) { box(caption, text); };
    h.Confirm = [this](const QString& text) { return ask(text); };
    h.Shown = [this] {
        // Uses m_lastPage rather than the notebook's current page: during a page change the
        // notebook already shows the new page, while the report still has to save for the one
        // being left.
        QWidget* shown = ProjektNotebook ? ProjektNotebook->widget(m_lastPage) : nullptr;
        return shown && shown->objectName() == QLatin1String("TPBericht");
    };
    h.MasterLevel = masterSelectionLevel(m_kind);
    h.VariantLevel = variantSelectionLevel(m_kind);
    h.TreePreviewShownVariant = true;
    ReportTab = new wb::project::TReportTab(model(), page, layout,
                                            page->findChild<QTableView*>(QStringLiteral("GridBerichtDBTableView1")), std::move(h));
}

void TfrmProjekt18599::FillBerichtBausteine()
{
    if (ReportTab)
        ReportTab->FillBerichtBausteine();
}

// The grids keep their models here. They are marked as not attached and stop painting, which
// spares the hidden pages the work while tables change.
void TfrmProjekt18599::ClearGridDataSources()
{
    if (!m_pages)
        return;
    for (QTableView* v : m_pages->findChildren<QTableView*>()) {
        v->setProperty("wbAttached", false);
        v->setUpdatesEnabled(false);
    }
}

// Switches off the grids of all pages first, then those of the visible page on again, so no page
// left earlier stays active. Allowing updates again also makes Qt repaint the grid.
void TfrmProjekt18599::SetGridDataSources()
{
    ClearGridDataSources();
    QWidget* page = ProjektNotebook ? ProjektNotebook->currentWidget() : nullptr;
    if (!page)
        return;
    // only the grids of the visible page follow their data
    for (QTableView* v : page->findChildren<QTableView*>()) {
        v->setProperty("wbAttached", true);
        v->setUpdatesEnabled(true);
    }
}

// Rebuilds what the visible page shows from the tables. showVariant calls it too, without a page
// change, because a new variant needs the same work.
void TfrmProjekt18599::ProjektNotebookChange()
{
    SetGridDataSources();
    // A failed backup is reported, but it does not keep the new page from being filled.
    try {
        if (TProjektWindow::settings().backup != QLatin1String("keine Sicherung"))
            SaveBackup(); // writes when one is due
    } catch (const std::exception& e) {
        box(QStringLiteral("Fehler"), QString::fromLocal8Bit(e.what()));
    }
    QWidget* page = ProjektNotebook->currentWidget();
    if (page && page->objectName() == QLatin1String("TPZonen"))
        BuildZonenTree();
    if (page && page->objectName() == QLatin1String("TPTechnik")) {
        BuildETree();
        KomponentenChange();
    }
    if (page && page->objectName() == QLatin1String("TPBeleuchtung"))
        fillZoneFilter();
    if (page && page->objectName() == QLatin1String("TPEinstellungen") && Config && Config->isEnabled())
        Config->setFocus();
    if (page && page->objectName() == QLatin1String("TPSommer"))
        RaumDataSourceDataChange();
    if (page && page->objectName() == QLatin1String("TPBericht") && ReportTab) {
        try {
            ReportTab->Enter();
        } catch (const EWarmbauException& e) {
            box(QStringLiteral("Fehler"), QString::fromLocal8Bit(e.what()));
        }
    }
}

// Shows the summer proof of the current room. It is called on each data change of the room source,
// so it returns early while tables are filled, on other pages and for a variant without rooms.
void TfrmProjekt18599::RaumDataSourceDataChange()
{
    QWidget* page = ProjektNotebook ? ProjektNotebook->currentWidget() : nullptr;
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (BulkUpdate || !page || page->objectName() != QLatin1String("TPSommer") || !s || !s->RaumTabelle
        || !s->RaumTabelle->active() || s->RaumTabelle->isEmpty())
        return;
    // A project table without this column is treated as region 2.
    const shell::Field region = Tables().ProjektTabelle->findField(QStringLiteral("Klimaregion"));
    ShowSummerProofOfRoom([this](const QString& n) { return control(n); }, *s, m_kind,
                          region.isValid() ? region.asInteger() : 2);
}

// Posts and calculates after the short wait that follows a change. If a calculation is running,
// this call does neither and does not start the timer again.
void TfrmProjekt18599::ModifiedTimerTimer()
{
    ModifiedTimer->stop();
    if (model().CalculationRunning)
        return;
    try {
        // Open records have to be posted first, as the calculation would otherwise not see the
        // latest input. If a table refuses, the calculation is left out.
        model().PostAllTables();
    } catch (const std::exception&) {
        return; // the refusal has shown its box
    }
    CalculateVariant(CurrentVariant(), 0);
}

// Finds the page by its Tag property. A number without a page in this kind of project leaves the
// visible page as it is.
void TfrmProjekt18599::PageSelectPMClick(int tag)
{
    for (int i = 0; i < ProjektNotebook->count(); ++i)
        if (ProjektNotebook->widget(i)->property("Tag").toInt() == tag) {
            ProjektNotebook->setCurrentIndex(i);
            return;
        }
}

void TfrmProjekt18599::ShowPage(const QString& page, const QString&)
{
    if (QWidget* w = ProjektNotebook->findChild<QWidget*>(page))
        ProjektNotebook->setCurrentWidget(w);
}

// Refills the lists that name variants, which is needed whenever variants are added, deleted or
// renamed, and selects what the project row stores.
void TfrmProjekt18599::TippDropDown()
{
    const QStringList items = TippItems();
    MemTable& p = *Tables().ProjektTabelle;
    for (const char* name : kTipCombos) {
        auto* c = qobject_cast<QComboBox*>(control(QString::fromLatin1(name)));
        if (!c)
            continue;
        const QSignalBlocker b(c);
        c->clear();
        c->addItems(items);
        // The first eight letters, "dbcbTipp", are cut off: dbcbTippA belongs to the field VTippA.
        // A missing field or a name that is no longer a variant selects "(keine)" at position 0.
        const shell::Field f = p.findField(QStringLiteral("VTipp") + QString::fromLatin1(name + 8));
        const int i = f.isValid() ? c->findText(f.asString()) : -1;
        c->setCurrentIndex(i < 0 ? 0 : i);
    }
    // the reference variant: the master data and the variants by name
    if (auto* r = qobject_cast<QComboBox*>(control(QStringLiteral("dbcbReferenz")))) {
        {
            const QSignalBlocker b(r);
            r->clear();
            r->addItems(model().VariantNames);
        }
        // Emptying the list also dropped its selection. The refresh makes the bound controls show
        // the stored value again.
        for (wb::shell::FieldBinder* fb : m_binders)
            fb->refresh();
    }
}

void TfrmProjekt18599::VarTippChange(int sender)
{
    std::array<QString, 7> texts;
    for (int i = 0; i < 7; ++i) {
        auto* c = qobject_cast<QComboBox*>(control(QString::fromLatin1(kTipCombos[i])));
        // The rule needs seven texts, so for a combo this kind lacks the stored one is used.
        // Passing an empty text there would look like a changed recommendation.
        texts[std::size_t(i)] =
            c ? c->currentText()
              : Tables().ProjektTabelle->fieldByName(QStringLiteral("VTipp") + QString::fromLatin1(kTipCombos[i] + 8)).asString();
    }
    try {
        ApplyVariantTipps(model(), texts, sender);
        SetModified(true);
    } catch (const std::exception& e) {
        box(QStringLiteral("Fehler"), QString::fromUtf8(e.what()));
    }
}

QStringList TfrmProjekt18599::TippItems() const
{
    QStringList items{QStringLiteral("(keine)")};
    // Starts at 1 because entry 0 is the master data, which cannot be recommended as a variant;
    // "(keine)" takes that place. The positions thus match those of VariantNames.
    for (int i = 1; i < model().VariantNames.size(); ++i)
        items << model().VariantNames.at(i);
    return items;
}

// Points the window's sources at the tables of variant n. Nothing happens for a number without a
// table set, so the earlier variant then stays connected.
void TfrmProjekt18599::BindDataSources(int n)
{
    TPrjTables2* s = VariantTables(n);
    if (!s)
        return;
    for (const SourceBinding& b : kMainSources)
        if (DataSource* ds = dataSource(QString::fromLatin1(b.source)))
            ds->setDataSet(s->*(b.table));
    // The project and the variant list are common to the variants, so their sources are set once
    // and left alone at later calls.
    if (DataSource* ds = dataSource(QStringLiteral("ProjektDataSource")); ds && !ds->dataSet())
        ds->setDataSet(Tables().ProjektTabelle);
    if (DataSource* ds = dataSource(QStringLiteral("VariantenDataSource")); ds && !ds->dataSet())
        ds->setDataSet(Tables().VariantenTabelle);
    // After the tables are set, since a form without a table is not built. Later calls return at
    // once.
    buildForms();
    if (m_technik)
        m_technik->BindVariant(s);
}

// Stands in for exec() in the dialogs for consumption and for renewable energy. It is separate
// from dialogAnswer, and its result is not used.
std::function<int(QDialog&)>& TfrmProjekt18599::dialogRun()
{
    static std::function<int(QDialog&)> f;
    return f;
}

void TfrmProjekt18599::btnVerbrauchClick()
{
    // no measured consumption in the component procedures
    const int m = modus();
    if ((m_kind == 3 && (m == 5 || m == 7)) || (m_kind == 2 && m == 5)) {
        box(QStringLiteral("Verbrauchswerte"), QStringLiteral("Im Bauteilverfahren können keine Verbrauchswerte eingegeben werden."));
        return;
    }
    MemTable& p = *Tables().ProjektTabelle;
    wb::project::TModelDialogOwner owner(model());
    {
        wb::project::TfrmVerbrauch d(owner, p, this);
        d.HideForKind(m_kind == 2 ? wb::project::ProjectKind::NonResidential18599 : wb::project::ProjectKind::Residential18599);
        // Taken from the last result of the shown variant, so it is as old as that calculation.
        d.Wohnflaeche = Economy().VarErgebnis[std::size_t(CurrentVariant())].Wohnflaeche;
        if (dialogRun())
            dialogRun()(d);
        else
            d.exec();
    }
    SetModified(true);
    // The undo snapshot is taken after the dialog has closed and before the variant is calculated.
    CreateUndoStream(QStringLiteral("Verbrauchswerte: Änderung;0"));
    CalculateVariant(CurrentVariant(), 0);
}

// The dialog edits the row of the variants table on which the cursor stands, and for that the
// table has to be in edit mode before it opens. The calculation afterwards runs whichever way the
// dialog ended.
void TfrmProjekt18599::btnRegEnergyClick()
{
    MemTable& v = *Tables().VariantenTabelle;
    TProjectModel::EnsureEditMode(v);
    {
        wb::project::TfrmRegEnergy2 d(v, this);
        if (dialogRun())
            dialogRun()(d);
        else
            d.exec();
    }
    CalculateVariant(CurrentVariant(), 0);
    SetModified(true);
}

// What the window state reads of the window: its page handlers and settings.
class TfrmProjekt18599::StateHost : public IStateWindow {
public:
    // Holds a reference to the window that owns it through m_stateHost, so it must not be kept
    // longer than the window.
    explicit StateHost(TfrmProjekt18599& w) : m_w(w) {}
    void ZoneConditionChange() override { m_w.ZoneConditionChange(); }
    void KomponentenChange() override { m_w.KomponentenChange(); }
    void SonnenschutzChange(int selector) override { m_w.rxdbcbSonnenschutzChange(selector); }
    // Left empty: the window is told of room changes by the data source's own signal, connected in
    // buildPages.
    void RaumDataSourceDataChange() override {}
    void ArtificialLightingModeChange() override { m_w.dbcbArtificialLightingModeChange(); }
    void VerglasungChange() override {}
    bool ConfigItemChecked(int index) override { return m_w.ConfigTree.checked(index); }
    int LuftvolumenModus() override { return m_w.FileState.Config.int32(TConfig18599::oLuftvolumenModus); }
    // Gives the name for a profile id, or an empty text when the id is unknown or there is no data
    // module.
    QString UsageProfileName(const QString& id) override
    {
#ifdef WB_HAVE_DATAMODULE
        if (wb::shell::TData* d = wb::shell::dataModuleInstance()) {
            const QVariant v = d->ADOTableUserProfiles2011().lookup(QStringLiteral("strObjectID"), {id}, QStringLiteral("strName"));
            return v.isValid() ? v.toString() : QString();
        }
#endif
        return {};
    }
    bool DebugSwitch() override { return TProjektWindow::settings().debugMode; }
    void AddMessage(const QString& text, int level) override { m_w.AddMessage(text, level); }

private:
    TfrmProjekt18599& m_w;
};

// Lets the view state work out what the new current record means for the controls and applies it.
// During creation and bulk updates the cursor moves for other reasons, so those moves are passed
// over.
void TfrmProjekt18599::TabelleAfterScroll(MemTable& table)
{
    if (Creating || BulkUpdate || !m_pages || !m_state)
        return;
    try {
        ApplyViewState(*m_pages, m_state->TabelleAfterScroll(table));
    } catch (const std::exception& e) {
        // Moving through a table should not stop at a box, so a failure here goes to the message
        // list.
        AddMessage(QString::fromUtf8(e.what()), 3);
    }
}

namespace {
// The node cells a tree's columns after the first show.
QStringList treeCells(int kind, const char* tree)
{
    QStringList cells;
    // A column with an empty key adds no cell, so this list can be shorter than the list of heads.
    // Its order has to stay that of the columns.
    for (const TTreeColumn18599& c : treeColumns18599(kind, tree))
        if (*c.Key)
            cells << QString::fromLatin1(c.Key);
    return cells;
}
} // namespace

void TfrmProjekt18599::BuildZonenTree()
{
    if (auto* t = m_pages ? m_pages->findChild<QTreeWidget*>(QStringLiteral("cxTreeListZonen")) : nullptr) {
        // The nodes are kept in a variable because they are used twice: for the tree and for the
        // footer made from the same state.
        const std::vector<TTreeNode> nodes = m_state->BuildZonenTree();
        FillTree(*t, nodes, treeCells(m_kind, "cxTreeListZonen"));
        if (m_tabs)
            m_tabs->ZoneTreeBuilt(nodes);
    }
}

void TfrmProjekt18599::BuildETreeB()
{
    if (auto* t = m_pages ? m_pages->findChild<QTreeWidget*>(QStringLiteral("eltreeBeleuchtung")) : nullptr)
        FillTree(*t, m_state->BuildETreeB(), treeCells(m_kind, "eltreeBeleuchtung"));
}

void TfrmProjekt18599::BuildETree()
{
    if (m_technik)
        m_technik->BuildETree();
}

void TfrmProjekt18599::SetTypSelectorsEnabled(bool on)
{
    if (!m_technik)
        return;
    if (on)
        m_technik->NewRecord();
    else
        m_technik->CloseSelectors();
}

void TfrmProjekt18599::ShowTypPage(const QString&)
{
    // the page follows the row's system and function
    if (m_technik)
        m_technik->cbKomponentenChange(nullptr);
}

void TfrmProjekt18599::ResetEnergieFilter()
{
    if (!m_technik)
        return;
    // Setting the index does not report a change when 0 is already chosen, so the filter is
    // applied by the explicit call that follows.
    m_technik->cbEFilter->setCurrentIndex(0);
    m_technik->eFilterChange();
}

void TfrmProjekt18599::KomponentenChange()
{
    if (m_technik)
        m_technik->cbKomponentenChange(nullptr);
}

void TfrmProjekt18599::EnableStammdatenControls(bool isMaster)
{
    if (m_tabs)
        m_tabs->EnableStammdatenControls(isMaster);
}

// ------------------------------------------------------------------ variants and tables

void TfrmProjekt18599::InitVariantTables(int variant)
{
    m_rules->InitVariantTables(variant);
}

void TfrmProjekt18599::SetTableEvents(MemTable& table, bool attach)
{
    m_rules->SetTableEvents(table, attach);
}

void TfrmProjekt18599::TabelleAfterPost(MemTable& table)
{
    m_rules->TabelleAfterPost(table);
}

void TfrmProjekt18599::ActivateVariant(int variant)
{
    // The rules work with a copy of the settings. It is renewed before the variant is activated,
    // so that its handlers follow the current configuration.
    m_rules->Settings = rulesSettingsOf(FileState.Config, m_kind);
    m_variant->DebugMode = TProjektWindow::settings().debugMode;
    m_variant->ActivateVariant(variant);
}

std::vector<TVariantStream> TfrmProjekt18599::VariantStreamKinds() const
{
    return variantStreams18599(m_kind);
}

// ------------------------------------------------------------------ files and snapshots

void TfrmProjekt18599::LoadProjektFile()
{
    // Checked before the container is touched. OpenErrorShown stays as it is here, so during the
    // opening FormCreate still shows its own message.
    if (!QFileInfo::exists(model().FileName))
        throw EGUIException(QStringLiteral("Die Datei \"%1\" ist nicht vorhanden.").arg(model().FileName));
    PakS->setCompressed(true);
    PakS->setEncrypted(false);
    // The container serves as a carrier between file and model. It is emptied on the way out,
    // after an error too, so that the next load or save does not find old streams in it.
    const auto empty = qScopeGuard([this] { PakS->ClearStreams(); });
    try {
        PakS->LoadFromFile(model().FileName);
    } catch (...) {
        // Tells FormCreate that the user has seen a message, so that the general one does not
        // follow.
        OpenErrorShown = true; // the container's box
        throw;
    }
    const bool blocked = model().EventsBlocked;
    // Filling the tables is no input, so the table events stay off while the streams are read. The
    // guard puts back the former state, as the caller may have blocked them already.
    model().EventsBlocked = true;
    const auto unblock = qScopeGuard([this, blocked] { model().EventsBlocked = blocked; });
    TLoadUi18599 ui;
    ui.debugMode = TProjektWindow::settings().debugMode;
    ui.blankPicture = TProjektWindow::settings().blankPicture;
    ui.box = [this](const QString& title, const QString& text) { box(title, text); };
    ui.askOpenOlder = [this](const QString& text) { return ask(text); };
    ui.log = [this](const QString& text, int level) { m_log->AddMessage(text, level); };
    // the main window's progress window follows the reading
    QPointer<wb::shell::TfrmPrjOpen> progress;
    // The progress window belongs to the main window and may be deleted while the file is read.
    // The QPointer then turns null, and the callbacks below check it before use.
    if (wb::shell::TfrmMain* m = wb::shell::frmMain(); m && m->prjOpenForm) {
        progress = m->prjOpenForm;
        progress->ProgressBar->setMaximum(100);
        progress->show();
    }
    const auto closeProgress = qScopeGuard([progress] {
        if (progress)
            progress->close();
    });
    // The share is a fraction, while the bar counts to 100: 0.25 moves it by 25. Each step is also
    // the chance to cancel, which ends the load by an exception.
    ui.advance = [progress](double share) {
        if (progress) {
            progress->AddProgress(share * 100);
            progress->throwIfCancelled(); // nothing of the window is shown yet
        }
    };
    ui.labels = [progress](const QString& first, const QString& second) {
        if (progress) {
            progress->Label1->setText(first);
            progress->setStep(second);
        }
    };
    // Reads the streams into the model and into FileState. OpenErrorShown is passed along so that
    // the loader can take part in the rule that one failure gives one message.
    LastLoad = loadProjectStreams18599(model(), *PakS, FileState, m_kind, &Pictures, ui, OpenErrorShown);
    // a reference plant an earlier wizard stored without hand-overs serves every zone
    for (int v = 0; v < wb::project::kVariantCount; ++v)
        if (TPrjTables2* t = VariantTables(v); t && t->EnergieTabelle && t->ZonenTabelle
            && CompleteReferencePlant(m_kind, *t->EnergieTabelle,
                                      PrepareTechnikWizard(m_kind, *t->EnergieTabelle, *t->ZonenTabelle, 1, false).zones,
                                      [this] { return model().GetNextID(); }) > 0)
            t->changeLog(*t->EnergieTabelle).checkPoint();
    // Needs the layouts that the loader has just put into FileState.
    restoreLayouts();
    // A mode number from the file is used when it is above 0, otherwise the one of the project
    // row. It has to be set before ShowConfigItems, whose update of the controls reads it.
    CalcModus = LastLoad.CalcModus > 0 ? LastLoad.CalcModus : modus();
    ShowConfigItems();
    // Showing the settings may have posted a corrected mode. A project just read is to count as
    // unchanged, so the mark is cleared after that.
    SetModified(false);
    if (LastLoad.AskSaveAs
        && ask(QStringLiteral("Diese Datei kann nach dem Speichern von der früheren Version nicht mehr geöffnet werden. "
                              "Soll diese Datei jetzt unter einem neuen Namen gespeichert werden?")))
        SaveProjectAs();
}

// Takes the present column layouts into FileState before saving. A grid that has no columns yet is
// passed over, so the layout loaded for it is not replaced by an empty one.
void TfrmProjekt18599::storeLayouts()
{
    for (const QString& stream : layoutStreams18599(m_kind)) {
        QWidget* w = m_pages ? m_pages->findChild<QWidget*>(QString::fromLatin1(layoutView18599(stream))) : nullptr;
        if (auto* tree = qobject_cast<QTreeWidget*>(w))
            FileState.Layouts[stream] = wb::shell::saveHeaderLayout(*tree->header());
        else if (auto* view = qobject_cast<QTableView*>(w); view && view->model() && view->model()->columnCount() > 0)
            FileState.Layouts[stream] = wb::shell::saveColumnLayout(*view);
    }
}

// Applies the loaded layouts to the trees and grids. Names without a matching view and empty
// layouts are passed over.
void TfrmProjekt18599::restoreLayouts()
{
    for (auto it = FileState.Layouts.cbegin(); it != FileState.Layouts.cend(); ++it) {
        QWidget* w = m_pages && !it.value().isEmpty() ? m_pages->findChild<QWidget*>(QString::fromLatin1(layoutView18599(it.key())))
                                                      : nullptr;
        if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            wb::shell::restoreHeaderLayout(*tree->header(), it.value()); // one it cannot read leaves the tree as it is
        } else if (auto* view = qobject_cast<QTableView*>(w); view && view->model()) {
            if (view->model()->columnCount() > 0) {
                wb::shell::restoreColumnLayout(*view, it.value()); // one it cannot read leaves the grid as it is
                continue;
            }
            // the grid gets its table later: the layout applies to its first columns
            auto* once = new QObject(view);
            // Waits for the first reset that brings columns. Deleting the helper object also ends
            // the connection, so later resets do not undo the user's own changes. The layout is
            // captured as a copy because FileState can be replaced in the meantime.
            connect(view->model(), &QAbstractItemModel::modelReset, once, [view, once, layout = it.value()] {
                if (view->model()->columnCount() == 0)
                    return;
                wb::shell::restoreColumnLayout(*view, layout);
                once->deleteLater();
            });
        }
    }
}

void TfrmProjekt18599::StoreProjectStreams()
{
    // First, so that the streams written below carry the layout as it is now. A backup, unlike a
    // normal save, is written without the pictures.
    storeLayouts();
    TStoreContext c;
    c.kind = m_kind;
    c.pictures = WritingBackup ? nullptr : &Pictures;
    c.backup = WritingBackup;
    c.now = QDateTime::currentDateTime();
    c.collectMaterials = [this] { CollectProjektBaustoffe(); };
    storeProjectStreams18599(model(), *PakS, FileState, c);
}

void TfrmProjekt18599::StoreUndoState()
{
    storeUndoState18599(model(), *PakS, FileState, m_kind, nullptr);
}

// Unpacks the chosen snapshot into the container and lets the variant handling restore it. The
// guard empties the container afterwards, also on failure.
void TfrmProjekt18599::RestoreUndoState(int index)
{
    const QString description = UndoList.description(index);
    const auto empty = qScopeGuard([this] { PakS->ClearStreams(); });
    UndoList.snapshot(index).toPak(*PakS);
    // This is the flag of the variant object, not the window's own BulkUpdate.
    m_variant->BulkUpdate = true;
    const auto bulk = qScopeGuard([this] { m_variant->BulkUpdate = false; });
    m_variant->RestoreUndoState(description, *PakS);
}

// ------------------------------------------------------------------ calculation

TCalcSettings18599 TfrmProjekt18599::calcSettings() const
{
    // Puts the settings together from the configuration for each calculation, so a change in the
    // settings tree takes effect with the next one. The simplified one-zone setting is passed on
    // for non-residential projects only.
    TCalcSettings18599 s;
    const TConfig18599& c = FileState.Config;
    s.ShownVariant = CurrentVariant();
    s.Debug = TProjektWindow::settings().debugMode;
    s.AnforderungsStand = c.byte(TConfig18599::oAnforderungsStand);
    s.KfW = c.flag(TConfig18599::oKfW);
    s.Sanierung = c.flag(TConfig18599::oSanierung);
    s.Erweiterung = c.flag(TConfig18599::oErweiterung);
    s.GebaeudeTyp = c.int32(TConfig18599::oGebaeudeTyp);
    s.Vereinfacht = m_kind == 2 && c.flag(TConfig18599::oOneZone);
    return s;
}

// The central calculation: refreshes settings and mode, fills missing component results, runs the
// calculation and, for the shown variant, updates the live panels. Most commands of this window
// end here after they have posted their tables.
void TfrmProjekt18599::CalculateVariant(int variant, int stage)
{
    // A bulk update suppresses single calculations. The run over all variants sets its own flag
    // and is let through, which FormCreate relies on when it calculates during the opening.
    if (BulkUpdate && !model().AllVariantsRunning)
        return;
    m_calc->Settings = calcSettings();
    // The calculation mode starts at 1, so an unset 0 in the project row counts as 1.
    CalcModus = modus() < 1 ? 1 : modus();
    ++CalculationCount;
    // The component results feed the variant's calculation, so they have to be there before it
    // starts.
    if (ComponentResultsMissing(variant))
        CalcBauteile(variant);
    // ModifiedTimerTimer looks at this flag and keeps out of a running calculation. The guard
    // clears it after an exception as well; otherwise the timer would stay without effect.
    model().CalculationRunning = true;
    const auto running = qScopeGuard([this] { model().CalculationRunning = false; });
    LastOutcome = m_calc->CalculateVariant(variant, stage);
    // A calculation that did not succeed leaves the variant marked as due. The range check
    // protects the array from a number outside the variants.
    if (variant >= 0 && variant < kVariantCount)
        model().CalcDue[std::size_t(variant)] = !LastOutcome.Ok;
    if (variant == CurrentVariant())
        showLive();
}

// The panels are shared by the open project windows, so an inactive one stays silent;
// WMMDIActivate calls this again when its turn comes. Without a main window the values go to the
// host in either case.
void TfrmProjekt18599::showLive()
{
    // the shown variant's figures in the main window's live panels (an empty record after a failure)
    if (m_active || !wb::shell::frmMain()) {
        const wb::calc4108::TLiveResults& L = m_calc->Live;
        projectHost().ShowLiveValues(wb::project::LiveValuesOf(L));
        projectHost().SetSonderPanels(L.Sonder[0].Caption, L.Sonder[1].Caption);
    }
}

// ------------------------------------------------------------------ settings tree

void TfrmProjekt18599::ConfigItemChange(int item)
{
    SetModified(true);
    MemTable& p = *Tables().ProjektTabelle;
    const int m = modus();
    // The click has already changed the tree, while the project row still holds the old mode m. If
    // the two no longer agree, the user is shown the consequences and asked before the mode is
    // changed.
    if (modeChangePending18599(m_kind, ConfigTree, item, m)) {
        TfrmModusChange dlg(this);
        TModeChangeFacts18599 facts;
        facts.anModus = FileState.Config.int32(TConfig18599::oAnModus);
        facts.climateOnFirst = KlimaDBComboBox->currentIndex() == 0;
        dlg.Memo->setPlainText(modeChangeLines18599(item, facts).join(QStringLiteral("\r\n")));
        const int result = modusChangeAnswer() ? modusChangeAnswer()(dlg) : dlg.exec();
        if (result == 1) {
            TProjectModel::EnsureEditMode(p);
            p.fieldByName(QStringLiteral("Modus")).setAsInteger(modeFromItems18599(m_kind, ConfigTree, m));
            p.post();
        } else {
            // Declined: the items that belong to the old mode are ticked again, so that the tree
            // agrees with the project row before the settings are read from it below.
            for (int i : modeItems18599(m_kind, m))
                ConfigTree.setChecked(i, true);
        }
    }
    ApplyConfigItems();
    CalculateVariant(CurrentVariant(), 0);
}

// Carries the state of the settings tree into the configuration, the mode, the controls and the
// rules. ShowConfigItems is the way back, from the configuration to the tree.
void TfrmProjekt18599::ApplyConfigItems()
{
    int m = modus();
    // the reference climate in the modes that prescribe it
    if (m_kind == 3 && (m == 1 || m == 4 || m == 6) && KlimaDBComboBox->currentIndex() != 0) {
        const bool was = model().Modified();
        {
            // The combo's own handler would store the name and start a calculation; here only the
            // climate data are to be loaded. The modified mark is put back because the program,
            // not the user, made the choice.
            const QSignalBlocker b(KlimaDBComboBox);
            KlimaDBComboBox->setCurrentIndex(0);
        }
        KlimaComboBoxChange(KlimaDBComboBox);
        if (model().Modified() != was)
            SetModified(was);
    }
    // 1, 2 or 3 by the button that is on, 0 when none is. The same numbers come back in
    // ShowConfigItems.
    const int sync = rbSync1->isChecked() ? 1 : rbSync2->isChecked() ? 2 : rbSync3->isChecked() ? 3 : 0;
    const int before = m;
    // Writes into the configuration and may also change m, which is why the value before is kept.
    readTree18599(m_kind, ConfigTree, FileState.Config, m, sync);
    if (m != before) { // the non-residential tree sets the mode itself
        MemTable& p = *Tables().ProjektTabelle;
        TProjectModel::EnsureEditMode(p);
        p.fieldByName(QStringLiteral("Modus")).setAsInteger(m);
        p.post();
    }
    if (m_kind == 3) {
        const int lv = FileState.Config.int32(TConfig18599::oLuftvolumenModus);
        // Modes 1 and 2 work with an approximate volume: the zone's own volume field is switched
        // off and cbedtV is shown instead. Other values turn this round.
        const bool approx = lv == 1 || lv == 2;
        wb::shell::setControlOn(control(QStringLiteral("lblZoneVl")), !approx);
        wb::shell::setControlOn(control(QStringLiteral("dbceZoneLVolumen")), !approx);
        if (QWidget* w = control(QStringLiteral("cbedtV")))
            w->setVisible(approx);
    }
    // After the configuration has been read, as the rules copy their settings from it.
    m_rules->Settings = rulesSettingsOf(FileState.Config, m_kind);
    UpdateModusControls();
}

// Shows the configuration in the tree and the sync buttons. The tree may correct the mode, which
// is then stored in the project row.
void TfrmProjekt18599::ShowConfigItems()
{
    int m = modus();
    const int before = m;
    showTree18599(m_kind, ConfigTree, FileState.Config, m);
    if (m != before) {
        MemTable& p = *Tables().ProjektTabelle;
        TProjectModel::EnsureEditMode(p);
        p.fieldByName(QStringLiteral("Modus")).setAsInteger(m);
        p.post();
    }
    UpdateModusControls();
    // Ticking a button would run rgSyncClick, which marks the project as changed and reads the
    // tree back into the configuration. The signals stay off until the stored choice is shown.
    for (QRadioButton* rb : {rbSync1, rbSync2, rbSync3})
        rb->blockSignals(true);
    const int sync = FileState.Config.SyncModus();
    QRadioButton* buttons[] = {rbSync1, rbSync2, rbSync3};
    // A stored number outside 1 to 3 leaves the buttons as they are.
    if (sync >= 1 && sync <= 3)
        buttons[sync - 1]->setChecked(true);
    for (QRadioButton* rb : {rbSync1, rbSync2, rbSync3})
        rb->blockSignals(false);
}

void TfrmProjekt18599::rgSyncClick()
{
    // The settings may not be complete while the window is being made, so a change of button then
    // has no effect.
    if (Creating)
        return;
    SetModified(true);
    ApplyConfigItems();
}

// Works out which controls the present mode allows. The effects apply to the residential kind; for
// the other one just the tree is refreshed.
void TfrmProjekt18599::UpdateModusControls()
{
    // As a guard it runs on both ways out, and after the effects have been applied to the tree's
    // model, so the widget shows the final state.
    const auto shown = qScopeGuard([this] {
        if (m_tree)
            m_tree->refresh();
    });
    if (m_kind != 3)
        return;
    TModusFacts18599 f;
    f.item22 = ConfigTree.checked(22);
    f.item23 = ConfigTree.checked(23);
    f.calcModus = CalcModus;
    f.enevVersion = EnEVVersion;
    if (wb::shell::TfrmMain* m = wb::shell::frmMain())
        f.experimental = m->ExperimentalMode();
    MemTable& v = *Tables().VariantenTabelle;
    if (shell::Field d = v.findField(QStringLiteral("DENAMode")); d.isValid())
        f.denaMode = d.asInteger();
    LastModusEffects = modusEffects18599(modus(), f);
    applyEffects(LastModusEffects);
}

// Applies the effects of a mode to the tree, the controls, the main window's commands and the
// climate. Without a change nothing is touched, the status panel included.
void TfrmProjekt18599::applyEffects(const TModusEffects& e)
{
    if (!e.changed)
        return;
    applyTreeEffects18599(ConfigTree, e);
    for (auto it = e.Enabled.cbegin(); it != e.Enabled.cend(); ++it) {
        // Keys beginning with "item:" stand for entries of the settings tree and are dealt with by
        // the call above.
        if (it.key().startsWith(QLatin1String("item:")))
            continue;
        // A name that is no control of the pages is taken for a command of the main window. Its
        // state, E for on and D for off, is stored and read by HandlesCommand.
        if (QWidget* w = control(it.key()))
            wb::shell::setControlOn(w, it.value());
        else
            m_itemStates.insert(it.key(), it.value() ? 'E' : 'D'); // the main window's items
    }
    for (auto it = e.Visible.cbegin(); it != e.Visible.cend(); ++it)
        if (QWidget* w = control(it.key()))
            w->setVisible(it.value());
    for (auto it = e.Texts.cbegin(); it != e.Texts.cend(); ++it)
        if (auto* l = qobject_cast<QLabel*>(control(it.key())))
            l->setText(it.value());
    for (auto it = e.Hints.cbegin(); it != e.Hints.cend(); ++it)
        if (QWidget* w = control(it.key()))
            w->setToolTip(it.value());
    // The mode may force the reference climate, which posts the project row. The mark is put back
    // afterwards, since this follows from the mode and is not an edit.
    const bool was = model().Modified();
    if (e.climate == TModusClimate::Reference && KlimaDBComboBox->currentIndex() != 0) {
        MemTable& p = *Tables().ProjektTabelle;
        TProjectModel::EnsureEditMode(p);
        p.fieldByName(QStringLiteral("Klima")).setAsString(QString::fromUtf8(kReferenzKlima));
        p.post();
        {
            const QSignalBlocker b(KlimaDBComboBox);
            KlimaDBComboBox->setCurrentIndex(0);
        }
        KlimaComboBoxChange(KlimaDBComboBox);
    }
    SetModified(was);
    // Status panel and dock are common to the open projects, so only the active window writes to
    // them.
    if (m_active) {
        projectHost().SetStatusPanel(5, e.StatusText);
        projectHost().SetEnEVDock(e.DockCaption, true);
    }
}

// ------------------------------------------------------------------ main window

bool TfrmProjekt18599::HandlesCommand(const QString& command) const
{
    // A window whose project did not open offers no commands at all, not even those of the base
    // class.
    if (OpenFailed)
        return false;
    // an item switched off (by activation or the calculation mode) disables the main window's command
    for (const TCommandRow18599& r : commandRows18599(m_kind))
        if (command == QLatin1String(r.Command) && m_itemStates.value(QString::fromLatin1(r.Item), '-') == 'D')
            return false;
    // The tabs are asked after the check for commands switched off, so a D in m_itemStates also
    // holds for their commands.
    if (m_tabs && m_tabs->HandlesCommand(command))
        return true;
    for (const TCommandRow18599& r : commandRows18599(m_kind))
        if (command == QLatin1String(r.Command)) {
            if (r.OnActivation == 'D')
                return false;
            // The commands beginning with mmPrj choose a page, except for the three named here,
            // which do something else and have to be recognised further down.
            if (command.startsWith(QLatin1String("mmPrj")) && command != QLatin1String("mmPrjBaustoffErsetzen")
                && command != QLatin1String("mmPrjArchivEAW") && command != QLatin1String("mmPrjEAWLoeschen"))
                return true; // the pages
            if (wb::window4108::exchangeCommand(command, true))
                return true;
            for (const char* c : {"btnSave", "btnSaveAs", "mmAusEAW", "mmVarNeu", "mmVarLoeschen", "mmVarKombination",
                                  "mmVarEin", "btnVarEin", "mmVarAus", "btnStammEin", "mmVarAlsProjekt", "mmKernelINI",
                                  "mmKernelXML"})
                if (command == QLatin1String(c))
                    return true;
        }
    // What no table row settled is left to the base class, including a row whose command matches
    // none of the cases above.
    return TProjektWindow::HandlesCommand(command);
}

// Tries the receivers in a fixed order: the tabs, the pages, the variant commands, the exports and
// the certificate, the exchange commands, saving, and at last the base class. The first that knows
// the command ends the search.
void TfrmProjekt18599::RunCommand(const QString& command, int tag)
{
    if (m_tabs && m_tabs->RunCommand(command))
        return;
    if (command.startsWith(QLatin1String("mmPrj"))) {
        static const std::pair<const char*, int> pages[] = {
            {"mmPrjDaten", 0},    {"mmPrjEinstellungen", 1}, {"mmPrjGrundlagen", 2}, {"mmPrjZonen", 3},
            {"mmPrjRaeume", 4},   {"mmPrjBauteile", 5},      {"mmPrjFenster", 6},    {"mmPrjBeleuchtung", 7},
            {"mmPrjTechnik", 8},  {"mmPrjWB", 9},            {"mmPrjOekonomie", 10}, {"mmPrjSommer", 11},
            {"mmPrjBericht", 12}};
        for (const auto& [name, page] : pages)
            if (command == QLatin1String(name)) {
                // A tag above 0 given by the caller wins; otherwise the number in the list is
                // used. mmPrjZonen with tag 0 thus opens the page with Tag 3.
                PageSelectPMClick(tag > 0 ? tag : page);
                return;
            }
    }
    // Menu item and toolbar button share a method: mmVarEin and btnVarEin open a variant, mmVarAus
    // and btnStammEin both go back to the master data.
    static const std::pair<const char*, void (TfrmProjekt18599::*)()> variantCommands[] = {
        {"mmVarNeu", &TfrmProjekt18599::NeueVarClick},        {"mmVarLoeschen", &TfrmProjekt18599::VarLoeschenClick},
        {"mmVarKombination", &TfrmProjekt18599::VarKombiClick}, {"mmVarEin", &TfrmProjekt18599::EinschaltenVarClick},
        {"btnVarEin", &TfrmProjekt18599::EinschaltenVarClick}, {"mmVarAus", &TfrmProjekt18599::AusschaltenVarClick},
        {"btnStammEin", &TfrmProjekt18599::AusschaltenVarClick}};
    for (const auto& [name, run] : variantCommands)
        if (command == QLatin1String(name)) {
            (this->*run)();
            return;
        }
    if (command == QLatin1String("mmVarAlsProjekt"))
        return VarSaveAsClick();
    if (command == QLatin1String("mmKernelINI"))
        return ExportKernelIniClick();
    if (command == QLatin1String("mmKernelXML"))
        return ExportKernelXmlClick();
    if (command == QLatin1String("mmAusEAW")) { // the certificate checks and window of the program
        if (!wb::shell::runCommandHook(wb::shell::forms::kProjectCertificate, this))
            box(QStringLiteral("Hinweis"), wb::shell::notAvailableText(QStringLiteral("Der Energieausweis")));
        return;
    }
    // Three outcomes: a refusal with its reason, the hook that carries the command out, or a note
    // that it is not available when no hook took it.
    if (const wb::window4108::TExchangeCommand* c = wb::window4108::exchangeCommand(command, true)) {
        const QString refusal = wb::window4108::exchangeRefusal(*c, int(model().VariantNames.size()));
        if (!refusal.isEmpty())
            box(QStringLiteral("Fehler"), refusal);
        else if (!wb::shell::runCommandHook(c->Hook, this))
            box(QStringLiteral("Hinweis"), wb::shell::notAvailableText(QStringLiteral("Dieser Import oder Export")));
        return;
    }
    if (command == QLatin1String("btnSave"))
        return SaveProject();
    if (command == QLatin1String("btnSaveAs"))
        return SaveProjectAs();
    TProjektWindow::RunCommand(command, tag);
}

// Saves and restores the states of the main window's commands when the window loses or gains the
// focus, and writes the status panels. m_active is set first because showLive and applyEffects,
// called further down, depend on it.
void TfrmProjekt18599::WMMDIActivate(bool active)
{
    if (OpenFailed)
        return;
    m_active = active;
    const std::vector<TCommandRow18599> rows = commandRows18599(m_kind);
    if (!active) {
        for (const TCommandRow18599& r : rows)
            if (r.OnDeactivation == 'D') {
                const QString item = QString::fromLatin1(r.Item);
                // Only the first deactivation notes the state. A second one without an activation
                // in between would otherwise note the D set here and the command would stay off.
                // The sign - means that there was no entry.
                if (!m_beforeDeactivation.contains(item))
                    m_beforeDeactivation.insert(item, m_itemStates.value(item, '-'));
                m_itemStates.insert(item, 'D');
            }
        projectHost().SetStatusPanel(5, QStringLiteral("EnEV"));
        projectHost().SetEnEVDock(QStringLiteral("EnEV"), true);
        return;
    }
    // what the deactivation switched off is the window's own state again
    for (auto it = m_beforeDeactivation.cbegin(); it != m_beforeDeactivation.cend(); ++it)
        if (it.value() == '-')
            m_itemStates.remove(it.key());
        else
            m_itemStates.insert(it.key(), it.value());
    // The notes are used up. The next deactivation has to take down the states as they are then.
    m_beforeDeactivation.clear();
    // After the restored states, so the values that the table prescribes for an activation win. An
    // item noted as E, switched to D and restored to E still becomes D if its row says so.
    for (const TCommandRow18599& r : rows)
        if (r.OnActivation != '-')
            m_itemStates.insert(QString::fromLatin1(r.Item), r.OnActivation);
    FormActivate();
    projectHost().SetStatusPanel(3, m_kind == 2 ? QStringLiteral("Nichtwohngebäude") : QStringLiteral("Wohngebäude"));
    projectHost().SetStatusPanel(4, QStringLiteral("DIN V 18599"));
    if (modus() == 6 && m_kind == 3) {
        projectHost().SetStatusPanel(5, QStringLiteral("KfW"));
        projectHost().SetEnEVDock(EnEVVersion + QStringLiteral("/KfW-Effizienzhaus"), true);
    } else {
        projectHost().SetStatusPanel(5, EnEVVersion);
        projectHost().SetEnEVDock(EnEVVersion, true);
    }
    // A combo that cannot be filled is no reason to break off the activation; the panels below
    // still have to be set.
    try {
        UpdateVariantCombo();
    } catch (const std::exception&) {
    }
    projectHost().SetStatusModified(model().Modified() ? QStringLiteral("M") : QString());
    // Comes after the default captions above, since the mode's effects may replace the fifth panel
    // and the dock text with their own.
    UpdateModusControls();
    showLive();
}

void TfrmProjekt18599::FormActivate()
{
    if (OpenFailed) {
        close();
        return;
    }
    applyStripes();
    UpdateLiveChart(CurrentVariant());
}

void TfrmProjekt18599::closeEvent(QCloseEvent* e)
{
    TProjektWindow::closeEvent(e);
    // The base class has asked about unsaved changes. If the user kept the window, it stays active
    // and the panels keep their values.
    if (!isClosed())
        return; // the close query kept the window
    m_active = false;
    ShowNoProject(QStringLiteral("Nutzenergiebedarf gesamt Qb [kWh/a]"));
}

// ------------------------------------------------------------------ variant commands

std::function<std::optional<TNewVariantAnswer>()>& TfrmProjekt18599::newVariantAnswer()
{
    static std::function<std::optional<TNewVariantAnswer>()> f;
    return f;
}

std::function<std::optional<TCombineAnswer>()>& TfrmProjekt18599::combineAnswer()
{
    static std::function<std::optional<TCombineAnswer>()> f;
    return f;
}

std::function<int()>& TfrmProjekt18599::openVariantAnswer()
{
    static std::function<int()> f;
    return f;
}

std::function<QString()>& TfrmProjekt18599::saveVariantFileAnswer()
{
    static std::function<QString()> f;
    return f;
}

// Replaces the dialog in VarSyncClick. An empty answer or one with Ok off ends the command as a
// cancelled dialog does.
std::function<std::optional<TVarSyncAnswer>()>& TfrmProjekt18599::varSyncAnswer()
{
    static std::function<std::optional<TVarSyncAnswer>()> f;
    return f;
}

std::function<int(const QString&)>& TfrmProjekt18599::closeAnswer()
{
    static std::function<int(const QString&)> f;
    return f;
}

// A project table without the column counts as not locked.
bool TfrmProjekt18599::projectLocked()
{
    shell::Field f = Tables().ProjektTabelle->findField(QStringLiteral("EAWLocked"));
    return f.isValid() && f.asBoolean();
}

bool TfrmProjekt18599::postPending()
{
    return PostPendingEdits(*this);
}

// Changes to variant nr. The report's settings are saved first, while the old variant is still the
// current one; the page is rebuilt last, from the tables of the new one.
void TfrmProjekt18599::showVariant(int nr)
{
    if (ReportTab)
        ReportTab->SaveBerichtVorgabe();
    UpdateVariantCombo();
    SwitchVariant(nr);
    TippDropDown();
    if (ProjektNotebook)
        ProjektNotebookChange();
}

// Bundles what the variant commands need of the window. The entries go by position, so their order
// has to match the members of the structure, and the callbacks refer to this window.
TVariantCommandWindow TfrmProjekt18599::variantCommands()
{
    return {*this,
            [this](const QString& text) { box(QStringLiteral("Fehler"), text); },
            [this](const QString& text) { return ask(text); },
            [this] { return projectLocked(); },
            [this](int nr) { showVariant(nr); },
            BulkUpdate,
            QStringLiteral("Fehler beim Erstellen der Variante.")};
}

// The number chosen is checked once more, so that the window does not switch to a variant that
// does not exist.
void TfrmProjekt18599::EinschaltenVarClick()
{
    if (const std::optional<int> nr = ChooseVariant(variantCommands(), openVariantAnswer()); nr && model().VExists(*nr))
        showVariant(*nr);
}

void TfrmProjekt18599::AusschaltenVarClick()
{
    // Nothing to do when the master data are already shown. If an open record is refused, the
    // variant stays, so that the input can be corrected.
    if (CurrentVariant() == 0 || !postPending())
        return;
    showVariant(0);
}

void TfrmProjekt18599::NeueVarClick()
{
    RunNewVariant(variantCommands(), newVariantAnswer());
}

void TfrmProjekt18599::VarLoeschenClick()
{
    if (!RunDeleteVariant(variantCommands()))
        return;
    TippDropDown(); // without it and with "(keine)" where it was recommended
    SetModified(true);
}

void TfrmProjekt18599::VarKombiClick()
{
    RunCombineVariants(variantCommands(), combineAnswer());
}

// Writes the shown variant as a project file of its own. An empty name means that the choice was
// cancelled.
void TfrmProjekt18599::VarSaveAsClick(const QString& chosen)
{
    const QString fileName = ChooseVariantFile(*this, chosen, saveVariantFileAnswer());
    if (fileName.isEmpty())
        return;
    // Collects the files of the other open project windows in canonical form, so that the same
    // file under two spellings of its path compares equal. Projects that were not saved yet have
    // no path and are left out.
    QStringList open;
    if (QMdiArea* mdi = mdiArea())
        for (QMdiSubWindow* w : mdi->subWindowList())
            if (auto* p = qobject_cast<TProjektClass*>(w); p && p != this && !p->model().FileName.isEmpty())
                open << canonicalProjectPath(p->model().FileName);
    try {
        saveVariantAs18599(model(), FileState, m_kind, &Pictures, fileName, open, QDateTime::currentDateTime());
    } catch (const std::exception& e) {
        // The program's own exceptions carry their text as a QString; for others the plain what()
        // text is shown.
        const auto* g = dynamic_cast<const EGUIException*>(&e);
        box(QStringLiteral("Fehler"), g ? g->message() : QString::fromUtf8(e.what()));
    }
}

// Transfers data into the ticked variants; tag says which command asked, for instance 4 from the
// building-services page. Open records are posted first, and a refused one ends the command.
void TfrmProjekt18599::VarSyncClick(int tag)
{
    if (!postPending())
        return;
    std::optional<TVarSyncAnswer> a;
    if (varSyncAnswer()) {
        a = varSyncAnswer()();
    } else {
        TModelDialogOwner owner(model());
        TfrmVarSync dlg(owner, this);
        if (dlg.exec() == QDialog::Accepted) {
            TVarSyncAnswer x;
            x.Ok = true;
            x.Reset = dlg.rbReset->isChecked();
            for (int i = 0; i < dlg.VarListBox->count(); ++i)
                if (dlg.VarListBox->item(i)->checkState() == Qt::Checked) {
                    // The list shows names, so the number is looked up from the text. The array
                    // has 30 places; a name that gives no number in 0 to 29 is passed over.
                    const int nr = model().VNrOf(dlg.VarListBox->item(i)->text());
                    if (nr >= 0 && nr < 30)
                        x.Ticked[std::size_t(nr)] = true;
                }
            a = x;
        }
    }
    if (!a || !a->Ok)
        return;
    TVarSyncContext c;
    if (wb::shell::TfrmEinstellungen* e = wb::shell::frmEinstellungen())
        c.eixTechnik = e->model().eixTechnik();
    // The full name is needed: inside the class, VarSyncClick alone would mean this method and
    // hide the free function.
    wb::window18599::VarSyncClick(model(), *m_rules, static_cast<IRulesWindow&>(*this), tag, *a, c);
}

// ------------------------------------------------------------------ closing and validation

bool TfrmProjekt18599::CloseQuery()
{
    // A window that never opened its project has nothing to save and closes without a question.
    if (OpenFailed)
        return true;
    // the file path without its extension
    QString path = model().FileName.isEmpty() ? QStringLiteral("neues Projekt") : model().FileName;
    // Cuts the extension for the question's text. The dot must lie behind the last slash and not
    // directly after it: "/p/haus.x" becomes "/p/haus", while "/p.q/haus" and "/p/.x" stay whole.
    if (const int dot = int(path.lastIndexOf(u'.')); dot > int(path.lastIndexOf(u'/')) + 1)
        path.truncate(dot);
    return AskToCloseProject(*this, QStringLiteral("Änderungen im Projekt ") + path + QStringLiteral(" speichern?"),
                             closeAnswer());
}

std::function<QString()>& TfrmProjekt18599::kernelIniFile()
{
    static std::function<QString()> f;
    return f;
}

// Gets the suggested path and returns the one to write; an empty text cancels the export.
std::function<QString(const QString&)>& TfrmProjekt18599::kernelXmlFile()
{
    static std::function<QString(const QString&)> f;
    return f;
}

// Writes the kernel's building of the shown variant, and the reference building if there is one,
// to an XML file chosen by the user.
void TfrmProjekt18599::ExportKernelXmlClick()
{
    const int v = CurrentVariant();
    const wb::kernel::TKernelVariant& k = m_kernel[v];
    // Without a calculation the kernel holds no building for this variant, and there is nothing to
    // write.
    if (!k.Building) {
        box(QStringLiteral("Kernel XML-Export"), QStringLiteral("Es liegen keine Berechnungsergebnisse vor."));
        return;
    }
    const QFileInfo project(FileName());
    // Suggests the project's folder and name with the new extension. A project without a file name
    // gets Projekt.xml.
    const QString suggested = QDir(project.absolutePath())
                                  .filePath((project.completeBaseName().isEmpty() ? QStringLiteral("Projekt") : project.completeBaseName())
                                            + QStringLiteral(".xml"));
    const QString file = kernelXmlFile() ? kernelXmlFile()(suggested)
                                         : QFileDialog::getSaveFileName(this, QStringLiteral("Kernel XML-Export"), suggested,
                                                                        QStringLiteral("XML-Dateien (*.xml)"));
    if (file.isEmpty())
        return;
    wb::SafeSaveFile out(file);
    // The chain stops at the first failing step, so commitChecked is not reached after a failed
    // open or write. One message covers the three cases.
    if (!out.open(QIODevice::WriteOnly) || out.write(wb::kernel::writeKernelXml(*k.Building, k.ReferenceBuilding.get())) < 0
        || !out.commitChecked())
        box(QStringLiteral("Fehler"), QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(file)));
}

void TfrmProjekt18599::ExportKernelIniClick()
{
    // the kernel's zone results of position 0 into "KernelExport.ini" of the data folder
    QString file;
    if (kernelIniFile())
        file = kernelIniFile()();
    else if (wb::shell::TfrmMain* main = wb::shell::frmMain())
        file = QDir(main->DataDir()).filePath(QStringLiteral("KernelExport.ini"));
    TPrjTables2* set = VariantTables(0);
    // The file name stays empty when there is neither an answer function nor a main window, and
    // this ends with the same message as missing results.
    if (file.isEmpty() || !set || !m_kernel[0].Building) {
        box(QStringLiteral("INI Export"), QStringLiteral("Es liegen keine Berechnungsergebnisse vor."));
        return;
    }
    // The structure takes plain pointers. Kernel and table set keep the ownership, and both
    // outlive the call.
    nwg::TKernelIniInput in;
    in.building = m_kernel[0].Building.get();
    in.zones = set->CalcZonenTabelle;
    in.lighting = set->CalcBeleuchtungTabelle;
    in.date = QDate::currentDate();
    try {
        nwg::ExportKernelIni(in, file);
    } catch (const std::exception& e) {
        box(QStringLiteral("Fehler"), QString::fromUtf8(e.what()));
    }
}

// Reads a validation file into this window while the project's own file state is kept aside. The
// order of the steps lies in ReloadForValidation; the callbacks use local variables by reference
// and so are valid only during this call.
void TfrmProjekt18599::LoadValidierung(const QString& fileName)
{
    TFileState18599 heldState;
    TReloadParts parts;
    parts.hold = [&] {
        // Holds back the single calculations while the tables are being replaced; release lifts it
        // again.
        BulkUpdate = true;
        heldState = FileState;
    };
    parts.load = [this] {
        LoadProjektFile();
        ApplyConfigItems();
    };
    // Loading overwrites FileState with that of the validation file, so the state held before is
    // put back.
    parts.putBack = [&] { FileState = heldState; };
    parts.loaded = [this] {
        selectStoredClimate();
        CalkOeko();
    };
    parts.release = [this] { BulkUpdate = false; };
    ReloadForValidation(fileName, parts);
}

bool TfrmProjekt18599::SaveValidierung(MemTable& validation)
{
    const bool written = m_calc->SaveValidierung(validation, 0, programVersionText(ownProgramVersionNumber()),
                                                 [this](const QString& q) { return ask(q); });
    // The mark is cleared only when the file was really written, so a declined or failed save
    // still leads to the question on closing.
    if (written)
        SetModified(false);
    return written;
}

} // namespace wb::window18599
