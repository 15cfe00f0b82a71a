/*
 * Builds and runs the window of a residential project. Construction ends in FormCreate, which
 * loads a file or fills a new project and then activates variant 0; that binds the variant's
 * tables to the pages through bindVariant and SetTableEvents. From then on an edit passes through
 * the Tabelle handlers: check before the post, then recalculate, carry the change into the
 * variants and record an undo entry. Opening, EventsBlocked, m_inTableEvent and CalcLock decide
 * whether handlers and calculations run, so the order in which they are set and released matters.
 */
#include "window4108/forms/TfrmProjekt.h"

#include "project/composition/Composition.h"
#include "project/dialogs/Variablen.h"
#include "project/dialogs/DialogOwner.h"
#include "project/dialogsui/InfoDialogs.h"
#include "project/dialogsui/VariantChoiceDialogs.h"
#include "project/forms/ProjectHost.h"
#include "project/forms/WindowVariants.h"
#include "project/open/ProjectOpener.h"
#include "shell/app/MessageBoxes.h"
#include "shell/app/TfrmEinstellungen.h"
#include "shell/app/TfrmMain.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/data/DatabaseError.h"
#include "shell/dataui/DescriptorForm.h"
#include "shell/dataui/FieldBinder.h"
#include "shell/dataui/TableModel.h"
#include "shell/mainwin/StartupWindows.h"
#include "window4108/forms/PageRows.h"
#include "window4108/model/ResidentialTables.h"
#include "window4108/model/TableRules.h"
#include "window4108/model/Comparison.h"
#include "window4108/model/FieldRules.h"
#include "project/model/VariantCommands.h"
#include "project/persist/ProjectFile.h"
#include "project/persist/VariantAsProject.h"

#ifdef WB_HAVE_DATAMODULE
#include "shell/app/DatabaseHooks.h"
#include "shell/datamodule/TData.h"
#endif

#include <QCheckBox>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QSignalBlocker>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QScopeGuard>

namespace wb::window4108 {

using namespace wb::project;
using wb::shell::DataSource;
using wb::shell::MemTable;

// ------------------------------------------------------------------ helpers

std::function<int(TfrmModusChange&)>& TfrmProjekt::modusChangeAnswer()
{
    // The function object lives once per process and is handed out by reference, so an assignment
    // reaches every open window and stays until it is replaced. While it is empty,
    // ConfigItemChange runs the real dialog. The other static accessors here follow the same
    // pattern.
    static std::function<int(TfrmModusChange&)> f;
    return f;
}

std::function<MemTable*()>& TfrmProjekt::bauteilTypSource()
{
    // The constructor reads this and passes the resulting table to m_calc and to
    // BauteilTypDataSource. It has to be set before the window is made; a later assignment does
    // not change a window that already exists.
    static std::function<MemTable*()> f;
    return f;
}

std::function<int(QDialog&)>& TfrmProjekt::dialogAnswer()
{
    // Takes the place of exec() on a dialog that is already built, and its result is read like
    // that of exec(): bStrich compares it with QDialog::Accepted, tbVarKurztextClick treats 2 as
    // cancel, and syncRequest ignores it and reads the dialog's own fields.
    static std::function<int(QDialog&)> f;
    return f;
}

std::function<MemTable*()>& TfrmProjekt::plzSource()
{
    static std::function<MemTable*()> f;
    return f;
}

std::function<MemTable*()>& TfrmProjekt::windowCatalogueSource()
{
    static std::function<MemTable*()> f;
    return f;
}

std::function<TCarryRequest(bool)>& TfrmProjekt::syncAnswer()
{
    // The argument is true for a delete and false for a change. syncRequest asks this function
    // only when neither rbSync1 nor rbSync3 is checked, because those two settle the answer by
    // themselves.
    static std::function<TCarryRequest(bool)> f;
    return f;
}

std::function<QList<int>(int)>& TfrmProjekt::selectionSource()
{
    // When set, it replaces the grid selection completely in selectedIds, including for tags that
    // have no entry in kGrids.
    static std::function<QList<int>(int)> f;
    return f;
}

std::function<bool(const QString&)>& TfrmProjekt::questionAnswer()
{
    static std::function<bool(const QString&)> f;
    return f;
}

bool TfrmProjekt::ask(const QString& text)
{
    if (questionAnswer())
        return questionAnswer()(text);
    return wb::shell::messageBox(this, QMessageBox::Question, QStringLiteral("Bestätigung"), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TfrmProjekt::box(const QString& title, const QString& text)
{
    // The icon hangs on the exact title: "Fehler" gives the critical icon, any other title the
    // information icon. Changing a caller's title can therefore change the look of its box.
    wb::shell::messageBox(this, title == QLatin1String("Fehler") ? QMessageBox::Critical : QMessageBox::Information,
                          title, text);
}

namespace {

// The window's data sources and the table each shows of a variant's set.
struct SourceBinding {
    const char* source;
    // A pointer to member, so one constant list serves all variants: s->*(b.table) picks the table
    // out of whichever set s points to.
    MemTable* TPrjTables2::*table;
};
// These sources carry the editing. bindVariant moves the event handlers along with them, off the
// table shown before and onto the new one.
const SourceBinding kMainSources[] = {
    {"ZonenDataSource", &TPrjTables2::ZonenTabelle},       {"FlaechenDataSource", &TPrjTables2::FlaechenTabelle},
    {"FensterDataSource", &TPrjTables2::FensterTabelle},   {"EnergieDataSource", &TPrjTables2::EnergieTabelle},
    {"WBrueckenDataSource", &TPrjTables2::WbrueckenTabelle}, {"RaumDataSource", &TPrjTables2::RaumTabelle},
    {"AufbauDataSource", &TPrjTables2::AufbauTabelle},     {"FAufbauDataSource", &TPrjTables2::FAufbauTabelle},
};
// Lookup views that only have to follow the shown variant. They are rebound without event
// handlers, so moving their cursor starts no check or calculation.
const SourceBinding kCompanions[] = {
    {"ZonenDataSource2", &TPrjTables2::ZonenLookup1},       {"ZonenLookupDataSource", &TPrjTables2::ZonenLookup2},
    {"FlaechenDataSource2", &TPrjTables2::FlaechenLookup},  {"FensterDataSource2", &TPrjTables2::FensterLookup},
    {"EnergieLookupDataSource", &TPrjTables2::EnergieLookup}, {"AufbauLookupDataSource", &TPrjTables2::AufbauLookupTabelle},
    {"FAufbauLookupDataSource", &TPrjTables2::FAufbauLookupTabelle},
};

// Kind word and name field of the undo texts by table tag.
struct KindWord {
    int tag;
    const char* word;
    const char* name;
};
// The name field differs by kind, so a new table kind needs its own row here. A tag without a row
// still works, but its undo text shrinks to the bare verb and TabelleBeforeDelete remembers no
// name for it.
const KindWord kKindWords[] = {{tagZonen, "Zone", "Bezeichnung"},        {tagFlaechen, "Bauteil", "Bauteilname"},
                               {tagFenster, "Fenster", "Bauteilname"},     {tagEnergie, "Technik", "Bezeichnung"},
                               {tagWbruecken, "Wärmebrücke", "Bezeichnung"}, {tagRaum, "sommerlicher WS Raum", "Bauteilname"},
                               {tagAufbau, "Bauteilaufbau", "Bauteilname"}, {tagFAufbau, "Fensteraufbau", "Bauteilname"}};

// The page commands of the main window's "Projekt" menu.
const char* const kPageCommands[] = {"mmPrjDaten",    "mmPrjEinstellungen", "mmPrjGrundlagen", "mmPrjZonen",
                                     "mmPrjRaeume",   "mmPrjBauteile",      "mmPrjFenster",    "mmPrjBeleuchtung",
                                     "mmPrjTechnik",  "mmPrjWB",            "mmPrjOekonomie",  "mmPrjSommer",
                                     "mmPrjBericht"};

} // namespace

// ------------------------------------------------------------------ creation

TfrmProjekt::TfrmProjekt(QWidget* owner, const QString& fileName, const QString& tempDir, bool startCadImport)
    : TProjektWindow(owner, fileName, tempDir, startCadImport), ConfigTree(configTreeRows())
{
    setObjectName(QStringLiteral("frmProjekt"));
    setWindowTitle(TProjectOpener::kindCaption(1));
    setMinimumSize(890, 684);
    // The log has to exist before the calculation, which is constructed with a reference to it.
    m_log = std::make_unique<wb::project::TWindowCalcLog>(Messages);
    m_calc = std::make_unique<TResidentialCalc>(model(), Services(), Economy(), *m_log);
#ifdef WB_HAVE_DATAMODULE
    if (wb::shell::TData* d = wb::shell::dataModuleInstance())
        m_calc->setBauteilTypTabelle(&d->BauteilTypTabelle());
#endif
    // Comes after the data module's table has been set, so a source given from outside wins over
    // it. Both have to be settled before the data source below takes the table from m_calc.
    if (bauteilTypSource())
        m_calc->setBauteilTypTabelle(bauteilTypSource()());
    // the component types the constructions' type is chosen from
    auto* types = new wb::shell::DataSource(&m_calc->BauteilTypTabelle(), this);
    // The destructor finds the source again by this name to detach it, so the two strings have to
    // stay equal.
    types->setObjectName(QStringLiteral("BauteilTypDataSource"));
    // The pages come first because FormCreate fills controls, binds tables and selects tabs. When
    // opening fails, FormCreate throws EAbort; the object then counts as never constructed, its
    // destructor does not run, and Create turns the exception into a null pointer.
    buildPages();
    buildCompareControls();
    FormCreate();
}

TfrmProjekt::~TfrmProjekt()
{
    // the page controls, binders and filters go after this part of the window: nothing of theirs
    // may reach it any more (a focused edit's exit, a tab change while the pages are deleted)
    releasePlantEditor();
    detachWindowReactions();
    unbindFieldControls();
    // the component types are the calculation's table, which goes before the window's data sources
    if (DataSource* types = dataSource(QStringLiteral("BauteilTypDataSource")))
        types->setDataSet(nullptr);
    // The services hold a plain pointer to the object owned by m_klima. It is cleared here, before
    // the members go, so that it does not outlive its target.
    Services().KlimaComboBox = nullptr;
    // The handlers are lambdas that capture this window. They are taken off the tables of every
    // variant, not just the shown one, so that no table can call into a window being destroyed.
    for (int n = 0; n < kVariantCount; ++n)
        if (TPrjTables2* s = VariantTables(n))
            for (MemTable* t : s->mainTables())
                SetTableEvents(*t, false);
}

wb::calc4108::TCalcChain* TfrmProjekt::CalcChain() const
{
    return &m_calc->Chain();
}

const wb::calc4108::TCalcSettings* TfrmProjekt::CalcSettings() const
{
    const int modus = Tables().ProjektTabelle->fieldByName(QStringLiteral("Modus")).asInteger();
    // The result is kept in a member so that a pointer to it can be returned. Each call rebuilds
    // it from the current configuration, and an earlier pointer then sees the new values. A stored
    // mode below 1 counts as mode 1.
    m_reportSettings = calcSettingsOf(State.Config, modus < 1 ? 1 : modus);
    return &m_reportSettings;
}

wb::project::TReportFlags TfrmProjekt::ReportFlags() const
{
    // Binding a reference is enough, as CalcSettings returns the address of a member and not of a
    // temporary.
    const wb::calc4108::TCalcSettings& s = *CalcSettings();
    wb::project::TReportFlags f;
    f.ExistingBuilding = s.Renovation40;
    f.EnEV2016 = s.Requirements2016 != 0;
    f.ExtensionPar9Abs5 = s.Extension95;
    f.DemandCertificate = s.DemandCertificate;
    return f;
}

QStringList TfrmProjekt::SunProtectionTexts() const
{
    QStringList texts;
    for (const auto& item : fcItems())
        texts << QString::fromUtf8(item.Text);
    return texts;
}

const wb::project::TPBerechnungsDaten4108* TfrmProjekt::BerechnungsDaten(int variant) const
{
    // Valid numbers run from 0, the master data, to kVariantCount - 1. Anything else gives null
    // instead of an access beyond the array.
    if (variant < 0 || variant >= kVariantCount)
        return nullptr;
    return &m_calc->BerechnungsDaten[std::size_t(variant)];
}

void TfrmProjekt::makeKlimaCombo()
{
    m_klima = std::make_unique<wb::project::TKlimaComboBox>(KlimaDBComboBox);
    Services().KlimaComboBox = m_klima.get();
}

TProjektClass* TfrmProjekt::Create(QWidget* owner, const QString& fileName, const QString& tempDir, bool cad)
{
    // Only EAbort becomes a null pointer, since by then the user has been told. Other exceptions
    // pass on to the caller.
    try {
        return new TfrmProjekt(owner, fileName, tempDir, cad);
    } catch (const wb::shell::EAbort&) {
        return nullptr; // reported
    }
}

QStringList TfrmProjekt::climateNames() const
{
    // The main window's list wins if it has entries. Without it the section of the shipped file is
    // used.
    if (wb::shell::TfrmMain* m = wb::shell::frmMain(); m && !m->ClimateList.isEmpty())
        return m->ClimateList;
    // The initialiser runs once per process. A file that is missing or cannot be read leaves an
    // empty list, and that empty list is kept as well; the file is not tried again on the next
    // call.
    static const QStringList shipped = [] {
        wb::util::TIniList f;
        QStringList names;
        const QString path = wb::resourceFile(QStringLiteral("Daten2.adb"));
        try {
            if (QFileInfo::exists(path)) {
                f.LoadFromFile(path);
                f.ReadSection(QStringLiteral("KLIMADATEN"), &names);
            }
        } catch (const EWarmbauException&) {
        }
        return names;
    }();
    return shipped;
}

void TfrmProjekt::FormCreate()
{
    const TPersistSettings settings = TProjektWindow::settings();
    // Runs on every way out, including the EAbort thrown at the end, so the opening state and the
    // calculation lock are not left behind after a failure.
    const auto guard = qScopeGuard([this] {
        EndOpening();
        CalcLock = false;
    });
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // 3: state
        Opening = true;
        ErrorReported = false;
        // With the lock set, CalculateVariant returns at once for single calculations. The
        // settings and table steps below can therefore call it freely before the data is complete;
        // CalculateAllVariants gets through because AllVariantsRunning is set meanwhile.
        CalcLock = true;
        model().ProjectKind = 1;
        CalcMode = 1;
        {
            // Clearing and filling the combo would otherwise announce index changes as if the user
            // had picked a climate.
            const QSignalBlocker b(KlimaDBComboBox);
            KlimaDBComboBox->clear();
            KlimaDBComboBox->addItems(climateNames());
        }
        // 4, 5: calculation flags; project tables
        OpenProjectTables();
        // 6
        if (!model().FileName.isEmpty()) {
            if (wb::shell::TfrmMain* m = wb::shell::frmMain())
                m->WaitForDatabase();
            LoadProjektFile();
            // For this stored kind the file's identity is dropped after reading. The data stays,
            // but with an empty FileName the window goes on as a new project, and ActivateVariant
            // gives it the caption of one.
            if (StoredKind == 3) {
                model().FileName.clear();
                model().ProjectName.clear();
                model().ProjectPath.clear();
            }
            // CalculateAllVariants leaves the events blocked, so the earlier state is put back.
            // Otherwise eventsQuiet would stay true and later edits would be neither checked nor
            // calculated.
            const bool blocked = model().EventsBlocked;
            CalculateAllVariants(); // leaves the events blocked
            model().EventsBlocked = blocked;
        } else {
            model().NewProject();
            QString variablen;
            QString configDir;
            if (wb::shell::TfrmMain* m = wb::shell::frmMain()) {
                m->WaitForDatabase();
                configDir = m->ConfigDir();
            }
            if (!configDir.isEmpty())
                variablen = LoadVariablenDefaults(configDir + VariablenDefaultsFileName(wb::project::ProjectKind::Din4108));
            addNewProjectDefaults(model(), variablen, QDateTime::currentDateTime());
            const TReportFolders folders = reportFolderSet();
            const QString sel = defaultSelectionFile(folders.ConfigDir, folders.ResourceDir, 1);
            // No default file, or one that does not exist, simply means a new project without a
            // report composition.
            if (!sel.isEmpty() && QFileInfo::exists(sel)) {
                // the default composition is part of the new project, no change of it
                const bool modified = model().Modified();
                try {
                    LoadReportComposition(model(), sel, 0);
                } catch (const EWarmbauException&) {
                    // an unreadable default composition leaves the report empty
                }
                model().SetModified(modified);
            }
        }
        // 7
        ApplyConfigItems();
        LoadProjectParameters();
        StampProjectRow(false);
        // Follows ApplyConfigItems, because the mode can force the reference climate into the
        // project row, and the row is what the selection is read from.
        selectStoredClimate();
        CalkOeko(); // the economy factors shown once
        // The lock has to fall before variant 0 is activated, or the window would open without
        // calculated values.
        CalcLock = false;
        model().SwitchVariant(0);
        // A failure while showing the variant does not undo the opening. The project data is
        // loaded at this point, and the user can still reach it.
        try {
            ActivateVariant(0);
        } catch (const std::exception&) {
            // the window opens anyway
        }
        // Has to follow ActivateVariant: binding the tables is what gives the grids their columns,
        // and a layout can only be applied to columns that exist.
        restoreLayouts(); // the grids show their columns now
        // This marks success. The code after the try block looks at this flag, so an exception
        // before this line ends in EAbort, while one thrown after it, for example by the import,
        // leaves the window open.
        Opening = false;
        ProjektNotebook->setCurrentIndex(0);
        // made for a building-model import: that import runs now
        if (model().StartCadImport)
            runFieldCommand(QStringLiteral("mmImpPlanora"));
    } catch (const wb::shell::EAbort&) {
    } catch (const wb::LoadCancelled&) {
        box(QStringLiteral("Projekt öffnen"), QStringLiteral("Das Öffnen des Projektes wurde abgebrochen."));
        // Keeps the general error box below from appearing on top of the message about the
        // cancelled opening.
        ErrorReported = true;
    } catch (const std::exception& e) {
        if (!ErrorReported)
            qWarning("Projekt: %s", e.what());
    }
    // Still set means that one of the catch blocks was reached before the end of the opening. The
    // general box appears only if nobody has reported the cause yet; the EAbort then reaches
    // Create, which returns null.
    if (Opening) {
        if (!ErrorReported)
            box(QStringLiteral("Fehler"), QStringLiteral("Beim Öffnen des Projektes ist ein Fehler aufgetreten.\r\nBitte "
                                                         "überprüfen Sie die Projekt-Dateien und die Installation."));
        SetModified(false);
        throw wb::shell::EAbort();
    }
}

void TfrmProjekt::selectStoredClimate()
{
    MemTable& p = *Tables().ProjektTabelle;
    const QString klima = p.fieldByName(QStringLiteral("Klima")).asString();
    const bool was = model().Modified();
    {
        const QSignalBlocker b(KlimaDBComboBox);
        // The stored name is tried first, then the reference climate. If the list holds neither,
        // the index is -1 and the combo shows no selection.
        int i = KlimaDBComboBox->findText(klima);
        if (i < 0)
            i = KlimaDBComboBox->findText(QString::fromUtf8(kReferenzKlima));
        KlimaDBComboBox->setCurrentIndex(i);
    }
    // Called by hand because the blocked signals did not report the new index. Its effects on the
    // project count as restoring and not as editing, hence the modified flag is put back at the
    // end.
    KlimaComboBoxChange(KlimaDBComboBox);
    LoadKlimaFeuchte();
    SetModified(was);
}

// ------------------------------------------------------------------ file

void TfrmProjekt::LoadProjektFile()
{
    if (!QFileInfo::exists(model().FileName))
        return;
    PakS->setCompressed(true);
    PakS->setEncrypted(false);
    // The streams are only a transport buffer. They are emptied on every exit, so neither a failed
    // nor a finished load leaves its data in PakS for a later write.
    const auto empty = qScopeGuard([this] { PakS->ClearStreams(); });
    try {
        PakS->LoadFromFile(model().FileName); // a garbled file: the corruption box
    } catch (...) {
        // The reader has shown its own box for this failure. The flag stops FormCreate from
        // showing a second one when the exception arrives there.
        ErrorReported = true;
        throw;
    }
    const bool blocked = model().EventsBlocked;
    // Filling the tables would otherwise run the edit handlers for each record, with checks,
    // calculations and undo entries. The former state returns through the guard, also after an
    // exception.
    model().EventsBlocked = true;
    const auto unblock = qScopeGuard([this, blocked] { model().EventsBlocked = blocked; });
    // the main window's progress window follows the reading
    QPointer<wb::shell::TfrmPrjOpen> progress;
    if (wb::shell::TfrmMain* m = wb::shell::frmMain(); m && m->prjOpenForm) {
        progress = m->prjOpenForm;
        progress->ProgressBar->setMaximum(100);
        connect(this, &TfrmProjekt::loadProgress, progress.data(), &wb::shell::TfrmPrjOpen::AddProgress);
        // The lambda holds a QPointer and not a raw pointer, because the progress window belongs
        // to the main window and can be deleted while the reading still sends steps.
        connect(this, &TfrmProjekt::loadStep, progress.data(), [p = progress](const QString& first, const QString& second) {
            if (p) {
                p->Label1->setText(first);
                p->setStep(second);
            }
        });
        progress->show();
    }
    const auto closeProgress = qScopeGuard([this, progress] {
        if (progress) {
            // The connections are cut before closing, so later signals of this window no longer
            // reach a progress window that is done.
            disconnect(this, nullptr, progress.data(), nullptr);
            progress->close();
        }
    });
    TLoadUi ui;
    ui.advance = [this, progress](double amount) {
        // The steps arrive as fractions of the whole and the bar runs to 100: a step of 0.25 is
        // sent as 25.
        emit loadProgress(amount * 100);
        if (progress)
            progress->throwIfCancelled(); // nothing of the window is shown yet
    };
    ui.labels = [this](const QString& first, const QString& second) { emit loadStep(first, second); };
    ui.debugMode = TProjektWindow::settings().debugMode;
    ui.box = [this](const QString& title, const QString& text) { box(title, text); };
    ui.askOpenOlder = [this](const QString& text) { return ask(text); };
    // The material hook is optional. Without a registered one takeMaterials stays empty.
    if (auto take = wb::shell::formRegistry().hook<wb::shell::TakeProjectMaterialsHook>(
            QString::fromLatin1(wb::shell::forms::kTakeProjectMaterials)))
        ui.takeMaterials = [take](MemTable& src, MemTable& dst, bool locked, QStringList& repl) { take(src, dst, locked, repl); };
    TLoadResult r;
    try {
        r = loadResidentialStreams(model(), *PakS, State, &Pictures, ui, ErrorReported);
    } catch (const wb::shell::EAbort&) {
        throw;
    } catch (const std::exception&) {
        // A bare throw keeps the exact type, so FormCreate can still tell a cancelled load from
        // other errors.
        throw; // the creation's box
    }
    StoredKind = r.StoredKind;
    CompareProjektBaustoffe();
    CalcMode = Tables().ProjektTabelle->fieldByName(QStringLiteral("Modus")).asInteger();
    // Modes run from 1 to 7. A stored 0 or 9 is calculated as mode 1; the field in the project
    // table is left as it was read.
    if (CalcMode < 1 || CalcMode > 7)
        CalcMode = 1;
    ShowConfigItems();
    // Reading and adapting the data may have raised the flag. A freshly opened project counts as
    // unchanged.
    SetModified(false);
    LoadProjectParameters();
    // Asked after everything is in place, because saving under a new name writes the state of the
    // loaded project.
    if (r.AskSaveAs
        && ask(QStringLiteral("Diese Datei kann nach dem Speichern von der früheren Version nicht mehr geöffnet werden. "
                              "Soll diese Datei jetzt unter einem neuen Namen gespeichert werden?")))
        SaveProjectAs();
}

std::vector<TVariantStream> TfrmProjekt::VariantStreamKinds() const
{
    return residentialVariantStreams();
}

namespace {
// The grids behind the layout streams, in the streams' order (the zone tree first).
const char* const kLayoutViews[] = {"cxTreeListZonen",       "gridFlaechenDBTableView1",       "cxGridAufbauDBBandedTableView1",
                                    "GridFensterDBTableView1", "cxGridFAufbauDBBandedTableView1", "GridWBDBTableView1",
                                    "GridRaumDBTableView1"};
} // namespace

void TfrmProjekt::storeLayouts()
{
    const QStringList& names = layoutStreamNames();
    // Stream name i belongs to view i of kLayoutViews. Both lists need the same order and length;
    // a name added to one alone would store a layout under the wrong stream or read past the
    // array.
    for (int i = 0; i < names.size(); ++i) {
        QWidget* w = control(QString::fromLatin1(kLayoutViews[i]));
        if (auto* tree = qobject_cast<QTreeWidget*>(w))
            State.Layouts[names[i]] = wb::shell::saveHeaderLayout(*tree->header());
        else if (auto* view = qobject_cast<QTableView*>(w))
            State.Layouts[names[i]] = wb::shell::saveColumnLayout(*view);
    }
}

void TfrmProjekt::restoreLayouts()
{
    // The default holds when there is no settings window to ask.
    bool restore = true; // "Anordnung der Datentabellen im Projekt speichern"
    if (wb::shell::TfrmEinstellungen* e = wb::shell::frmEinstellungen())
        restore = e->model().eixSaveGridLayout();
    if (!restore)
        return;
    const QStringList& names = layoutStreamNames();
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray layout = State.Layouts.value(names[i]);
        // Projects without a stored layout for this view keep the columns the grid has now.
        if (layout.isEmpty())
            continue;
        QWidget* w = control(QString::fromLatin1(kLayoutViews[i]));
        if (auto* tree = qobject_cast<QTreeWidget*>(w))
            wb::shell::restoreHeaderLayout(*tree->header(), layout); // an unreadable one leaves the tree as it is
        else if (auto* view = qobject_cast<QTableView*>(w))
            wb::shell::restoreColumnLayout(*view, layout);
    }
}

void TfrmProjekt::WriteKindStreams(wb::shell::TPakStreams& pak, bool undo)
{
    // Undo snapshots leave the layouts out, so undoing an edit does not move the user's columns
    // around.
    if (!undo)
        storeLayouts();
    if (!undo && !WritingBackup)
        CollectProjektBaustoffe();
    // Pictures are passed only for a real save. An undo snapshot and a backup get a null pointer
    // instead and are written without them.
    storeKindStreams(model(), pak, State, (undo || WritingBackup) ? nullptr : &Pictures, undo,
                     QDateTime::currentDateTime());
    // A backup skips CollectProjektBaustoffe, so the material table is stored as it stands,
    // provided it is open and the stream has not been written already.
    if (!undo && WritingBackup)
        if (MemTable* b = Tables().ProjektBST; b && b->active() && !pak.HasStream(QStringLiteral("BST")))
            pak.AddStream(QStringLiteral("BST"), shell::saveTableStream(*b, projectStreamFormat()));
}

void TfrmProjekt::ReadKindStreams(const wb::shell::TPakStreams& pak, bool undo)
{
    // When a file is opened, LoadProjektFile does this work through loadResidentialStreams. Only
    // the return to an undo snapshot has to read the configuration and the boundary zones here.
    if (!undo)
        return;
    State.Config = TConfigBlock::fromBytes(pak.GetStream(QStringLiteral("CONFIG")));
    restoreBoundaryZones(model());
}

void TfrmProjekt::ShowUndoPlace(const TUndoDescription& place)
{
    // The settings and bindings below call back into the calculation. The lock holds that off
    // until the block ends; the calculation then runs once on the complete restored state.
    CalcLock = true;
    {
        const auto unlock = qScopeGuard([this] { CalcLock = false; });
        CalcMode = Tables().ProjektTabelle->fieldByName(QStringLiteral("Modus")).asInteger();
        ShowConfigItems();
        bindVariant(CurrentVariant());
    }
    if (ProjektNotebook->currentWidget() && ProjektNotebook->currentWidget()->objectName() == QLatin1String("TPZonen"))
        BuildZonenTree();
    if (ProjektNotebook->currentWidget() && ProjektNotebook->currentWidget()->objectName() == QLatin1String("TPTechnik"))
        BuildEnergieTree(ETV);
    CalcBauteile(CurrentVariant());
    CalculateVariant(CurrentVariant(), 0);
    // Without a known place for the kind the data is restored and recalculated, but the shown page
    // stays.
    if (const TUndoPlace* p = undoPlaceOf(place.kind)) {
        // Places without a table have no positive tag, and entries without a record have ID 0. In
        // both cases the page is opened without moving a cursor.
        if (p->tag > 0 && place.recordId > 0)
            if (TPrjTables2* s = VariantTables(CurrentVariant()))
                if (MemTable* t = s->mainTable(p->tag))
                    t->locate(QStringLiteral("ID"), QVariant(place.recordId));
        if (QWidget* page = ProjektNotebook->findChild<QWidget*>(QString::fromLatin1(p->page)))
            ProjektNotebook->setCurrentWidget(page);
        // A page of a QTabWidget sits in an inner stacked widget, so the tab widget itself is the
        // parent of the page's parent.
        if (*p->subPage)
            if (QWidget* sub = findChild<QWidget*>(QString::fromLatin1(p->subPage)))
                if (auto* tabs = qobject_cast<QTabWidget*>(sub->parentWidget() ? sub->parentWidget()->parentWidget() : nullptr))
                    tabs->setCurrentWidget(sub);
    }
}

// ------------------------------------------------------------------ variants

void TfrmProjekt::InitVariantTables(int n)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // The base class has to create the tables first; the boundary zones are records added to them.
    TProjektClass::InitVariantTables(n);
    addBoundaryZones(*VariantTables(n));
}

void TfrmProjekt::SetTableEvents(MemTable& table, bool attach)
{
    // Handlers are assigned and not appended, so attaching twice does not make a handler run
    // twice. Detaching has to clear each event that attaching sets; a new handler needs its line
    // in both halves.
    auto& e = table.events();
    // field hooks by kind (the bridges' loss follows its three factors)
    const int tag = table.tag();
    if (tag == tagWbruecken)
        for (const char* f : {"Anzahl", "Länge", "WBVFaktor"})
            if (shell::Field field = table.findField(QString::fromUtf8(f)); field.isValid())
                field.onChange() = attach ? shell::FieldEvent([this](shell::Field& x) { WbrueckenTabelleChange(x.table()); })
                                          : shell::FieldEvent();
    hookTakeoffFields(table, attach);
    if (!attach) {
        e.afterCancel = e.afterPost = e.afterDelete = e.beforeDelete = e.beforeEdit = e.beforeInsert = e.beforePost =
            e.onNewRecord = e.afterScroll = nullptr;
        return;
    }
    e.afterScroll = [this](MemTable& t) { TabelleAfterScroll(t); };
    e.afterCancel = [this](MemTable& t) { TabelleAfterCancel(t); };
    e.afterPost = [this](MemTable& t) { TabelleAfterPost(t); };
    e.afterDelete = [this](MemTable& t) { TabelleAfterDelete(t); };
    e.beforeDelete = [this](MemTable& t) { TabelleBeforeDelete(t); };
    e.beforeEdit = [this](MemTable& t) { TabelleBeforeChange(t); };
    e.beforeInsert = [this](MemTable& t) { TabelleBeforeInsert(t); };
    e.beforePost = [this](MemTable& t) { TabelleBeforePost(t); };
    e.onNewRecord = [this](MemTable& t) { TabelleNewRecord(t); };
}

bool TfrmProjekt::eventsQuiet() const
{
    // Covers the times when a table changes without the user editing it: while the window opens,
    // while events are blocked, while a handler's own work posts records, and while the model is
    // updating. A handler that writes to tables sets m_inTableEvent first, or its posts would
    // start the whole chain again.
    return Opening || model().EventsBlocked || m_inTableEvent || model().Updating();
}

// Does not return: the EAbort stops the insert, post or delete that raised the event. With cancel
// true the pending record is discarded first; with false it stays in editing, so the user can
// correct the value and post again.
void TfrmProjekt::refuse(MemTable& t, const QString& text, bool cancel)
{
    box(QStringLiteral("Fehler"), text);
    if (cancel && t.editing())
        t.cancel();
    throw wb::shell::EAbort();
}

void TfrmProjekt::TabelleBeforeInsert(MemTable& t)
{
    if (eventsQuiet())
        return;
    if (TPrjTables2* s = VariantTables(CurrentVariant())) {
        // The refusal is decided on the counts of the whole variant, and an empty text means
        // allowed. As this runs before the new record exists, nothing has to be removed
        // afterwards.
        const QString r = insertRefusal(t.tag(), insertCounts(*s, CurrentVariant()));
        if (!r.isEmpty())
            refuse(t, r, true);
    }
    TabelleBeforeChange(t);
}

void TfrmProjekt::TabelleBeforeChange(MemTable& t)
{
    if (t.tag() == tagFlaechen || t.tag() == tagFenster) {
        // Remembers which component the record belonged to before the edit. TabelleAfterPost
        // compares: a window moved from component 3 to 5 has 3 here and 5 after the post, and the
        // components are recalculated. The state must still be Browse, since in an edit the field
        // could already hold the new value.
        const shell::Field f = t.findField(QStringLiteral("BauteilNr"));
        m_oldParent = f.isValid() && t.state() == shell::DataSetState::Browse && !t.isEmpty() ? f.asInteger() : 0;
    }
}

void TfrmProjekt::TabelleNewRecord(MemTable& t)
{
    if (eventsQuiet())
        return;
    const int modus = Tables().ProjektTabelle->fieldByName(QStringLiteral("Modus")).asInteger();
    const bool existing = calcSettingsOf(State.Config, modus < 1 ? 1 : modus).Renovation40;
    // The ID comes from the model's counter and not from the table. Variants find the twin of a
    // record by this ID, so it must not be given twice.
    applyNewRecordDefaults(t, model().GetNextID(), t.recordCount(), existing, modus);
    // Tells TabelleAfterPost that the record is new, which it can no longer see from the table
    // state once the post is done.
    m_newRecord = true;
}

void TfrmProjekt::TabelleBeforePost(MemTable& t)
{
    if (eventsQuiet())
        return;
    SetModified(true);
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s)
        return;
    TPostContext c;
    c.inserting = t.state() == shell::DataSetState::Insert;
    c.hint = [this](const QString& text) { m_log->AddMessage(text, 1); };
    c.componentTypeGroup = [this](int nr) {
        MemTable& types = m_calc->BauteilTypTabelle();
        // An unknown type number or a closed type table gives -1. The lookup moves the cursor of
        // the calculation's type table.
        if (!types.active() || !types.locate(QStringLiteral("Nr."), nr))
            return -1;
        return types.fieldByName(QStringLiteral("Typ")).asInteger();
    };
    const QString r = checkBeforePost(*s, t, c);
    // An empty text lets the post go on. The refusal keeps the record in editing, so the user's
    // other entries are not lost.
    if (!r.isEmpty())
        refuse(t, r, false);
    // The pointer comparison limits this to the table the pages edit. Another view with the same
    // tag does not drive the selectors or start a simulation.
    if (t.tag() == tagRaum && &t == s->RaumTabelle)
        roomBeforePost(t);
}

void TfrmProjekt::roomBeforePost(MemTable& room)
{
    // Fc of the four window lines by their sun protection, then the simulation when it is chosen;
    // each line's selector first shows the protection the row holds (one chosen in the grid is not
    // on the selector yet)
    for (int line = 1; line <= 4; ++line) {
        const QString n = QString::number(line);
        const wb::shell::Field typ = room.findField(QStringLiteral("FcTyp") + n);
        auto* combo = qobject_cast<QComboBox*>(control(QStringLiteral("rxdbcbSonnenschutz") + n));
        // The field counts from 1 and the combo from 0: a stored 3 selects index 2. An empty
        // field, or a number beyond the list, leaves the selector where it is.
        if (combo && typ.isValid() && !typ.isNull() && typ.asInteger() >= 1 && typ.asInteger() <= combo->count()) {
            const QSignalBlocker quiet(combo);
            combo->setCurrentIndex(typ.asInteger() - 1);
        }
        // Works from the selector, which is why the selector is brought in line with the row just
        // before.
        rxdbcbSonnenschutzChange(line);
    }
    if (!room.fieldByName(QStringLiteral("bUseSimulation")).asBoolean())
        return;
    TSimulationOutcome outcome;
    try {
        if (simulationAnswer()) {
            outcome = simulationAnswer()(room);
        } else {
            PrepareSoWSSimulation(room);
            outcome = RunThermalSimulation({});
        }
    } catch (const wb::EGUIException& e) {
        // Turns the simulation's failure into a shown message and an EAbort, so the room is not
        // posted and stays open for correction.
        refuse(room, e.message(), false);
    }
    if (!outcome.Ran)
        return; // the program is missing or did not start (shown): the results stay
    // Written while the record is still being edited, so both results go into the table with the
    // same post.
    room.fieldByName(QStringLiteral("OverTempExist")).setAsFloat(outcome.Existing);
    room.fieldByName(QStringLiteral("OverTempMax")).setAsFloat(outcome.Maximum);
}

std::function<wb::project::TSimulationOutcome(MemTable&)>& TfrmProjekt::simulationAnswer()
{
    static std::function<wb::project::TSimulationOutcome(MemTable&)> f;
    return f;
}

void TfrmProjekt::TabelleBeforeDelete(MemTable& t)
{
    if (eventsQuiet())
        return;
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s)
        return;
    // several selected rows: one question, one undo entry; the single delete ends here
    if (multiRowDelete(t))
        throw wb::shell::EAbort();
    // The checks run before anything is remembered or marked as changed, so a refused delete
    // leaves no trace.
    if (const QString r = deleteRefusal(*s, t, CurrentVariant()); !r.isEmpty())
        refuse(t, r, false);
    SetModified(true);
    // Name, ID and parent are copied now because the record is gone when TabelleAfterDelete needs
    // them for the recalculation and the undo text.
    for (const KindWord& k : kKindWords)
        if (k.tag == t.tag()) {
            const shell::Field name = t.findField(QString::fromUtf8(k.name));
            m_lastDeletedName = name.isValid() ? name.asString() : QString();
        }
    const shell::Field id = t.findField(QStringLiteral("ID"));
    m_lastDeletedId = id.isValid() ? id.asInteger() : 0;
    const shell::Field parent = t.findField(QStringLiteral("BauteilNr"));
    m_lastDeletedParent = parent.isValid() ? parent.asInteger() : 0;
    // the same record in the variants
    if (CurrentVariant() != 0 || !model().HasVariants() || !id.isValid())
        return;
    TCarryRequest r;
    // Zones are deleted in all variants or not at all, so there is no choice of variants here. A
    // "No" aborts the delete in the master data too.
    if (t.tag() == tagZonen) {
        if (!ask(QStringLiteral("Zonen werden immer in allen Varianten gelöscht.\r\nSollen die Zonen wirklich gelöscht werden?")))
            throw wb::shell::EAbort();
        r.Choice = CarryAllWhole;
    } else {
        r = syncRequest(true);
    }
    if (r.Choice == CarryNone)
        return;
    const bool selectedOnly = r.Choice == CarryTickedWhole || r.Choice == CarryTickedUnchanged;
    // Position 0 is the master record, whose own delete follows after this handler. Ticked is
    // indexed by the same positions; a position beyond its end counts as not ticked.
    for (int pos = 1; pos < model().VariantNames.size(); ++pos) {
        if (selectedOnly && (pos >= int(r.Ticked.size()) || !r.Ticked[std::size_t(pos)]))
            continue;
        // Position and variant number are different things: the number comes from the entry's name
        // and picks the table set. Variants without tables or without a record of this ID are
        // passed over.
        const int nr = VNrOf(model().VariantNames[pos]);
        TPrjTables2* vs = nr > 0 ? VariantTables(nr) : nullptr;
        MemTable* twin = vs ? vs->calcView(t.tag()) : nullptr;
        if (twin && twin->active() && twin->locate(QStringLiteral("ID"), m_lastDeletedId))
            twin->deleteRecord();
    }
}

void TfrmProjekt::TabelleAfterCancel(MemTable& t)
{
    // Changes typed and then cancelled must not turn up in the delta of the next post.
    if (TPrjTables2* s = VariantTables(CurrentVariant()))
        if (MemTable* main = s->mainTable(t.tag()))
            s->changeLog(*main).checkPoint();
}

void TfrmProjekt::WbrueckenTabelleChange(MemTable& t)
{
    updateBridgeLoss(t);
}

QString TfrmProjekt::undoText(MemTable& t, const char* verb) const
{
    for (const KindWord& k : kKindWords)
        if (k.tag == t.tag()) {
            const shell::Field name = t.findField(QString::fromUtf8(k.name));
            const shell::Field id = t.findField(QStringLiteral("ID"));
            // The part after the semicolon is the record's ID, the part before it the visible
            // text: a zone "EG" with ID 4 gives: Zone "EG" geändert;4. Without an ID field the
            // number is 0.
            return QString::fromUtf8(k.word) + QStringLiteral(" \"") + (name.isValid() ? name.asString() : QString()) +
                   QStringLiteral("\" ") + QString::fromUtf8(verb) + u';' +
                   QString::number(id.isValid() ? id.asInteger() : 0);
        }
    return QString::fromUtf8(verb) + u';';
}

namespace {

// The grids whose selected rows count for multi-row edits and deletes, by table tag.
struct GridOfTag {
    int tag;
    const char* grid;
};
const GridOfTag kGrids[] = {{tagFlaechen, "gridFlaechenDBTableView1"}, {tagFenster, "GridFensterDBTableView1"},
                            {tagWbruecken, "GridWBDBTableView1"},      {tagRaum, "GridRaumDBTableView1"},
                            {tagAufbau, "cxGridAufbauDBBandedTableView1"}, {tagFAufbau, "cxGridFAufbauDBBandedTableView1"}};

bool isTab(QTabWidget* notebook, const char* name)
{
    return notebook && notebook->currentWidget() && notebook->currentWidget()->objectName() == QLatin1String(name);
}

} // namespace

QTableView* TfrmProjekt::gridOf(int tag) const
{
    // Zones and plants have no entry, as they are shown in trees. The null result makes their
    // selection empty, so they are handled one record at a time.
    for (const GridOfTag& g : kGrids)
        if (g.tag == tag)
            return findChild<QTableView*>(QString::fromLatin1(g.grid));
    return nullptr;
}

QList<int> TfrmProjekt::selectedIds(int tag) const
{
    if (selectionSource())
        return selectionSource()(tag);
    QList<int> ids;
    QTableView* view = gridOf(tag);
    auto* m = view ? qobject_cast<wb::shell::TableModel*>(view->model()) : nullptr;
    if (!m || !view->selectionModel())
        return ids;
    // The IDs are read through the grid's model. If the model has no ID column the selection
    // counts as empty, and the edit applies to the current record alone.
    const int col = m->columnOfField(QStringLiteral("ID"));
    if (col < 0)
        return ids;
    for (const QModelIndex& r : view->selectionModel()->selectedRows())
        ids << m->data(m->index(r.row(), col), Qt::EditRole).toInt();
    return ids;
}

void TfrmProjekt::resetSelection(int tag)
{
    QTableView* view = gridOf(tag);
    if (!view || !view->selectionModel())
        return;
    // Taken before the selection is cleared; afterwards just the current row is marked. Without
    // this the rows of the last operation would be part of the next one.
    const QModelIndex current = view->selectionModel()->currentIndex();
    view->clearSelection();
    if (current.isValid())
        view->selectRow(current.row());
}

TCarryRequest TfrmProjekt::syncRequest(bool forDelete)
{
    TCarryRequest r;
    // The radio buttons answer first: rbSync1 carries nothing and rbSync3 carries to all variants.
    // Anything else leads to the question.
    if (rbSync1->isChecked()) {
        r.Choice = CarryNone;
    } else if (rbSync3->isChecked()) {
        const bool noChange = Tables().ProjektTabelle->fieldByName(QStringLiteral("NoChange")).asBoolean();
        // NoChange spares values that a variant has altered itself. It has no meaning for a
        // delete, so a delete always uses the whole choice here.
        r.Choice = noChange && !forDelete ? CarryAllUnchanged : CarryAllWhole;
    } else if (syncAnswer()) {
        r = syncAnswer()(forDelete);
    } else {
        TModelDialogOwner owner(model());
        // Runs when the user makes the dialog's answer the default. The radio button and, if
        // given, the NoChange field are stored, and ApplyConfigItems then writes the choice into
        // the configuration.
        owner.onSyncDefault = [this](int modus, std::optional<bool> noChange) {
            (modus == 1 ? rbSync1 : rbSync3)->setChecked(true);
            if (noChange) {
                MemTable& p = *Tables().ProjektTabelle;
                TProjectModel::EnsureEditMode(p);
                p.fieldByName(QStringLiteral("NoChange")).setAsBoolean(*noChange);
                p.post();
            }
            ApplyConfigItems();
        };
        TSynchronWarnungForm dlg(owner, this);
        if (forDelete)
            dlg.CheckBox2->hide();
        if (dialogAnswer())
            dialogAnswer()(dlg);
        else
            dlg.exec();
        r.Choice = dlg.SyncErgebnis;
        r.Ticked = owner.SyncVarianten();
    }
    return r;
}

void TfrmProjekt::calculateAfterChange()
{
    // The record is already posted when this runs. An error in the calculation is therefore logged
    // and not passed on, as it could no longer stop the edit.
    try {
        CalculateVariant(CurrentVariant(), 0);
    } catch (const wb::shell::EAbort&) {
    } catch (const std::exception& e) {
        m_log->AddMessage(QString::fromUtf8(e.what()), 2);
    }
}

void TfrmProjekt::TabelleAfterPost(MemTable& t)
{
    if (eventsQuiet())
        return;
    // The steps below post and move tables themselves. The flag keeps those events quiet until
    // this handler is finished, also when it ends in an exception.
    m_inTableEvent = true;
    const auto done = qScopeGuard([this] { m_inTableEvent = false; });
    // Read and reset in one step and ahead of the early return, so the mark cannot stick to a
    // later record.
    const bool isNew = std::exchange(m_newRecord, false);
    const int v = CurrentVariant();
    TPrjTables2* s = VariantTables(v);
    MemTable* main = s ? s->mainTable(t.tag()) : nullptr;
    if (!s || !main)
        return;
    SetModified(true);
    const int tag = t.tag();
    // Built now, while the cursor is certain to stand on the posted record; the text is used at
    // the very end.
    const QString text = undoText(t, "geändert");
    const shell::Field idField = t.findField(QStringLiteral("ID"));
    const QVariant id = idField.isValid() ? idField.value() : QVariant();
    const int parent = t.findField(QStringLiteral("BauteilNr")).isValid() ? t.fieldByName(QStringLiteral("BauteilNr")).asInteger() : 0;
    // Carrying, refreshing and calculating can move the cursor. Each step that reads the record
    // again needs this first, or it would work on a neighbouring row.
    auto relocate = [&] {
        if (id.isValid() && t.fieldByName(QStringLiteral("ID")).value() != id)
            t.locate(QStringLiteral("ID"), id);
    };
    // 1: the changed fields
    model().ResolveDelta(t, v);

    // 2: several selected rows take the change
    if ((v > 0 || !model().HasVariants()) && multiRowKind(tag)) {
        const QList<int> ids = selectedIds(tag);
        // One selected row is the posted record itself. The change goes to other rows only in a
        // variant or in a project without variants; master data with variants uses the carrying
        // further down.
        if (ids.size() > 1) {
            TPostContext c;
            c.componentTypeGroup = [this](int nr) { return componentTypeGroup(nr); };
            // Each further row passes the same check as the edited one. The first refusal discards
            // that row's edit and leaves the whole handler through EAbort.
            model().CarryToRows(t, v, ids, [&](MemTable& twin) {
                const QString r = checkBeforePost(*s, twin, c);
                if (!r.isEmpty())
                    refuse(twin, r, true);
            });
            relocate();
            if (model().hooks.RefreshTable)
                model().hooks.RefreshTable(*main);
        }
    }

    // 3: by kind
    switch (tag) {
    case tagAufbau:
        // The components are calculated first, then the second pass for the changed construction.
        CalcBauteile(v);
        CalcBauteile2(v, id.toInt());
        break;
    case tagEnergie:
        if (isTab(ProjektNotebook, "TPTechnik"))
            BuildEnergieTree(ETV);
        break;
    case tagFlaechen:
        CalcBauteile(v);
        windowsFollowComponent(*s, id.toInt());
        break;
    case tagFenster:
        // Windows affect the component they sit in. The components are recalculated here only if
        // the window is new or has moved to another one.
        if (parent != m_oldParent || isNew)
            CalcBauteile(v);
        break;
    case tagFAufbau:
        CalcFenster(v, id.toInt());
        break;
    default:
        break;
    }
    relocate();

    // 5: into the variants
    if (v == 0 && model().HasVariants()) {
        TCarryRequest r;
        // A new zone goes into all variants without a question, so that every variant knows the
        // zone its records refer to.
        if (tag == tagZonen && isNew) {
            box(QStringLiteral("Hinweis"), QStringLiteral("Neue Zonen werden immer in alle Variante übertragen."));
            r.Choice = CarryAllWhole;
        } else {
            r = syncRequest(false);
        }
        r.Traits = carryTraits(tag);
        QStringList problems;
        // The messages are collected during the carrying and shown afterwards, so no box
        // interrupts it halfway through the variants.
        r.Report = [&problems](const QString& text) { problems << text; };
        model().CarryChange(t, 0, r);
        for (const QString& m : problems)
            box(QStringLiteral("Fehler"), m);
    }
    // 6: the next delta lists only later changes
    s->changeLog(*main).checkPoint();
    // 7, 8
    if (tag == tagZonen && isTab(ProjektNotebook, "TPZonen"))
        BuildZonenTree();
    // A room takes no part in this calculation; its results were set before the post.
    if (tag != tagRaum)
        calculateAfterChange();
    // 9 (the comparison follows the posted record)
    relocate();
    TabelleAfterScroll(t);
    // Last of all, so the snapshot holds the record together with its carried copies and the
    // values derived from them.
    CreateUndoStream(text);
}

void TfrmProjekt::dropBTRechnung(int v, int id)
{
    // a component never calculated has no result to drop
    for (const auto& d : BTRechnung()[std::size_t(v)].Daten)
        if (d.ID == id) {
            DeleteBTRechnung(v, id);
            // Leaves the loop right after the deletion, which may have changed the list being
            // walked.
            return;
        }
}

int TfrmProjekt::componentTypeGroup(int nr)
{
    MemTable& types = m_calc->BauteilTypTabelle();
    if (!types.active() || !types.locate(QStringLiteral("Nr."), nr))
        return -1;
    return types.fieldByName(QStringLiteral("Typ")).asInteger();
}

bool TfrmProjekt::multiRowDelete(MemTable& t)
{
    const int v = CurrentVariant();
    const int tag = t.tag();
    // False means that the single delete goes on as usual. Master data with variants falls under
    // it because its deletes have to be carried record by record.
    if (!(v > 0 || !model().HasVariants()) || !multiRowKind(tag))
        return false;
    const QList<int> ids = selectedIds(tag);
    if (ids.size() < 2)
        return false;
    // A "No" returns true as well: the question has been dealt with, and the caller then aborts
    // the pending single delete so that nothing is removed.
    if (!ask(QStringLiteral("Sollen die markierten Einträge gelöscht werden?")))
        return true;
    TPrjTables2* s = VariantTables(v);
    // The rows are deleted through the calculation view, because the visible table is in the
    // middle of its own delete, which the caller will abort.
    MemTable* twin = s ? s->calcView(tag) : nullptr;
    if (!twin)
        return true;
    int deleted = 0, lastId = 0;
    {
        m_inTableEvent = true;
        const auto done = qScopeGuard([this] { m_inTableEvent = false; });
        // Both handlers are off during the loop and come back at the end of the scope. Otherwise
        // each row would ask again, recalculate and add its own undo entry.
        wb::shell::ScopedDetach<wb::shell::DataSetEvent> d1(twin->events().beforeDelete);
        wb::shell::ScopedDetach<wb::shell::DataSetEvent> d2(twin->events().afterDelete);
        for (int id : ids) {
            if (!twin->locate(QStringLiteral("ID"), id))
                continue;
            for (const KindWord& k : kKindWords)
                if (k.tag == tag)
                    m_lastDeletedName = twin->fieldByName(QString::fromUtf8(k.name)).asString();
            twin->deleteRecord();
            ++deleted;
            lastId = id;
            SetModified(true);
            if (tag == tagFlaechen)
                dropBTRechnung(v, id);
        }
        // The visible table does not take part in the deletes, so it has to be told to show the
        // new state.
        if (MemTable* main = s->mainTable(tag); main && model().hooks.RefreshTable)
            model().hooks.RefreshTable(*main);
        resetSelection(tag);
        CalcBauteile(v);
        calculateAfterChange();
    }
    // One entry for all rows: three deleted windows are undone in one step. Name and ID of the
    // last one serve the text.
    CreateUndoStream(multiDeleteText(tag, deleted, lastId));
    return true;
}

void TfrmProjekt::TabelleAfterDelete(MemTable& t)
{
    if (eventsQuiet())
        return;
    m_inTableEvent = true;
    const auto done = qScopeGuard([this] { m_inTableEvent = false; });
    SetModified(true);
    const int v = CurrentVariant();
    switch (t.tag()) {
    case tagZonen:
        if (isTab(ProjektNotebook, "TPZonen"))
            BuildZonenTree();
        break;
    case tagEnergie:
        if (isTab(ProjektNotebook, "TPTechnik"))
            BuildEnergieTree(ETV);
        break;
    case tagFlaechen:
        // The stored result is removed under the remembered ID, as the table now stands on another
        // record. The remaining components change only if the deleted one was part of another.
        dropBTRechnung(v, m_lastDeletedId);
        if (m_lastDeletedParent > 0)
            CalcBauteile(v);
        break;
    case tagFenster:
        if (m_lastDeletedParent > 0)
            CalcBauteile(v);
        break;
    case tagAufbau:
        CalcBauteile(v);
        break;
    default:
        break;
    }
    resetSelection(t.tag());
    calculateAfterChange();
    QString text = QString::fromUtf8("gelöscht;");
    for (const KindWord& k : kKindWords)
        if (k.tag == t.tag())
            text = QString::fromUtf8(k.word) + QStringLiteral(" \"") + m_lastDeletedName + QString::fromUtf8("\" gelöscht;") +
                   QString::number(m_lastDeletedId);
    CreateUndoStream(text);
}

namespace {

// The highlight of a compared control (the palette the style gives it otherwise).
void highlight(QWidget* w, bool on)
{
    // The property remembers the present state, so repeated calls while scrolling do not set
    // palettes again. A control that was never marked reads as false.
    if (!w || w->property("wbCompare").toBool() == on)
        return;
    w->setProperty("wbCompare", on);
    if (!on) {
        w->setPalette(QPalette());
        return;
    }
    QPalette p = w->palette();
    p.setColor(QPalette::Base, kCompareHighlight);
    p.setColor(QPalette::Button, kCompareHighlight);
    p.setColor(QPalette::Window, kCompareHighlight);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

void TfrmProjekt::TabelleAfterScroll(MemTable& t)
{
    // nothing done here re-enters it; it comes back also after a failure
    wb::shell::ScopedDetach<wb::shell::DataSetEvent> quiet(t.events().afterScroll);
    const int tag = t.tag();
    if (tag == tagFenster)
        if (auto* e = qobject_cast<QLineEdit*>(control(QStringLiteral("edtBTAusrichtung")))) {
            QString text;
            TPrjTables2* s = VariantTables(CurrentVariant());
            const shell::Field parent = t.findField(QStringLiteral("BauteilNr"));
            // A window has no orientation of its own here; it is looked up from its parent
            // component. Without a parent, or in an empty table, the field is cleared, so the
            // previous row's text does not stay.
            if (s && s->FlaechenLookup && parent.isValid() && !parent.isNull() && !t.isEmpty()) {
                const QVariant a = s->FlaechenLookup->lookup(QStringLiteral("ID"), {parent.value()}, QStringLiteral("Ausrichtung"));
                if (a.isValid())
                    text = orientationName(a.toInt());
            }
            e->setText(text);
        }
    // (the plant editor follows its row through the data source's change)
    const TComparePage* page = comparePage(tag);
    if (!page)
        return;
    // An empty name in the page description means that the page has no such label; the null result
    // is checked at each use.
    auto label = [this](const char* name) { return *name ? findChild<QLabel*>(QString::fromLatin1(name)) : nullptr; };
    QLabel* info = label(page->infoLabel);
    QLabel* list = label(page->listLabel);
    auto* sync = findChild<QPushButton*>(QString::fromLatin1(page->syncButton));
    // Clears the marks of the previous row first. compareWithMaster reports only what differs now,
    // so an old highlight would otherwise remain.
    for (const TComparedField& f : comparedFields())
        if (f.tag == tag)
            highlight(control(QString::fromLatin1(f.control)), false);
    highlight(control(QStringLiteral("cxDBButtonUw")), false);
    if (list)
        list->clear();
    if (info)
        info->clear();
    const int v = CurrentVariant();
    TPrjTables2* own = VariantTables(v);
    if (!own)
        return;
    if (v > 0) {
        const TCompareResult r = compareWithMaster(t, *own, VariantTables(0));
        if (info)
            info->setText(r.info);
        // With state None the comparison has nothing to say about the button, and it keeps its
        // present state.
        if (sync && r.state != TCompareState::None)
            sync->setEnabled(r.syncEnabled);
        for (const QString& c : r.highlighted)
            highlight(control(c), true);
        if (QWidget* box = control(QStringLiteral("dbcbStandardUw"))) {
            QPalette p = box->palette();
            p.setColor(QPalette::WindowText, r.standardUwText ? kCompareHighlight : QPalette().color(QPalette::WindowText));
            box->setPalette(p);
        }
        // The list of variants that changed a record belongs to the master data. In a variant the
        // labels are hidden on all pages, not just the one of this table.
        for (const TComparePage& other : comparePages())
            for (const char* n : {other.headingLabel, other.listLabel})
                if (QLabel* l = label(n))
                    l->setVisible(false);
        return;
    }
    // Reached for the master data: here the labels list the variants' changes to the current
    // record.
    const TMasterList l = masterChangeList(model(), t);
    if (QLabel* heading = label(page->headingLabel))
        heading->setVisible(l.visible);
    if (list) {
        list->setVisible(l.visible);
        list->setText(l.text);
    }
}

void TfrmProjekt::bindVariant(int n)
{
    TPrjTables2* s = VariantTables(n);
    if (!s)
        return;
    for (const SourceBinding& b : kMainSources) {
        DataSource* ds = dataSource(QString::fromLatin1(b.source));
        if (!ds)
            continue;
        // The handlers work on CurrentVariant(), so a table that is no longer shown must not fire
        // them. It has to be done before the source loses its pointer to that table.
        if (MemTable* old = ds->dataSet())
            SetTableEvents(*old, false);
        MemTable* table = s->*(b.table);
        ds->setDataSet(table);
        if (table)
            SetTableEvents(*table, true);
    }
    for (const SourceBinding& b : kCompanions)
        if (DataSource* ds = dataSource(QString::fromLatin1(b.source)))
            ds->setDataSet(s->*(b.table));
    if (MemTable* e = s->EnergieLookup) {
        // A filter left from showing another plant would hide records of the newly bound variant.
        e->setFiltered(false);
        e->setFilter(QString());
    }
    buildForms();
    hookVarTipps();
    // Called by hand so that orientation, highlights and lists match the current row at once and
    // do not wait for the first scroll.
    for (const SourceBinding& b : kMainSources)
        if (MemTable* table = s->*(b.table); table && table->active())
            TabelleAfterScroll(*table);
}

void TfrmProjekt::ActivateVariant(int n)
{
    // Quiets the table handlers through eventsQuiet while sources and controls change. The
    // modified state is taken here too, since activating a variant is not an edit.
    model().BeginUpdate();
    const bool wasModified = model().Modified();
    const QString name = model().VExists(n) ? model().VariantNames.value(model().VIndexOf(n)) : QString();
    // Undo entries do not reach across a change of variant: the list is emptied and starts with
    // the state just activated. This also runs after an exception, so the update bracket is closed
    // in any case.
    const auto end = qScopeGuard([this, name] {
        model().EndUpdate();
        UndoList.clear();
        CreateUndoStream(QStringLiteral("Variante ") + name);
    });
    // 2: caption
    if (!model().FileName.isEmpty())
        setWindowTitle(QFontMetrics(font()).elidedText(model().FileName, Qt::ElideMiddle, 450) + QStringLiteral(" (") +
                       name + u')');
    else
        setWindowTitle(QStringLiteral("Neues Projekt DIN V 4108/DIN V 4701 (") + name + u')');
    // 3: the main window's variant combo
    UpdateVariantCombo();
    // 4: data sources and events (the pages' editors exist from the first one on)
    bindVariant(n);
    updateZoneInputs();
    UpdateModusControls();
    // 5
    EnableStammdatenControls(n < 1);
    // 6: the variant record
    MemTable& v = *Tables().VariantenTabelle;
    // A missing record is logged and the activation goes on, so the user can still reach the
    // commands to delete the variant.
    if (!v.locate(QStringLiteral("Nr"), QVariant(n)))
        m_log->AddMessage(QStringLiteral("Schwerer Fehler: Varianten-Tabelle ist fehlerhaft! Bitte die Variante ") + name +
                              QStringLiteral(" löschen und neu anlegen!"),
                          2);
    // 7: report rows of the variant
    if (MemTable* b = Tables().BerichtTabelle) {
        // The report table holds the rows of all variants. For variant 2 the filter is
        // "VarFilter=2".
        b->setFilter(QStringLiteral("VarFilter=") + QString::number(n));
        b->setFiltered(true);
    }
    // 8: trees of the shown tab
    if (ProjektNotebook->currentWidget() && ProjektNotebook->currentWidget()->objectName() == QLatin1String("TPZonen"))
        BuildZonenTree();
    if (ProjektNotebook->currentWidget() && ProjektNotebook->currentWidget()->objectName() == QLatin1String("TPTechnik"))
        BuildEnergieTree(ETV);
    // 10
    dbcbProjektLockPropertiesEditValueChanged();
    if (!wasModified)
        SetModified(false);
    // The lock may still be set by the command that switched the variant; with it the calculation
    // below would return without a result.
    CalcLock = false;
    CalcBauteile(n);
    CalculateVariant(n, 0);
}

void TfrmProjekt::EnableStammdatenControls(bool isMaster)
{
    const int modus = Tables().ProjektTabelle->fieldByName(QStringLiteral("Modus")).asInteger();
    // The climate is free only in mode 3 and is stored with the project, so it can be changed in
    // the master data alone.
    wb::shell::setControlOn(KlimaDBComboBox, isMaster && modus == 3);
    for (const char* n : {"btnDiffKlima", "btnSchadstoffe", "btnEnergie", "btnFensterZuord", "dbcbBTUTypisch", "dbcbFUTypisch"})
        wb::shell::setControlOn(control(QString::fromLatin1(n)), isMaster);
    for (const char* n : {"lblReferenz", "dbcbReferenz"})
        wb::shell::setControlOn(control(QString::fromLatin1(n)), !isMaster);
    for (const char* n : {"VariWBrueckenPanel", "VariFlaechenPanel", "VariAufbauPanel", "VariFensterPanel",
                          "VariFAufbauPanel", "VariZonenPanel", "VariEnergiePanel", "VariRaumPanel"})
        if (QWidget* w = control(QString::fromLatin1(n)))
            w->setVisible(!isMaster);
    bool copyInVariants = false;
    if (wb::shell::TfrmEinstellungen* e = wb::shell::frmEinstellungen())
        copyInVariants = e->model().eixCopyBT();
    // Copying is possible in the master data in any case, and in a variant only if the setting
    // allows it.
    for (const char* n : {"btnBTKopieren", "btnFensterKopieren", "btnRaumKopieren"})
        wb::shell::setControlOn(control(QString::fromLatin1(n)), copyInVariants || isMaster);
    // the master data's grids take one row at a time while variants exist
    const bool single = isMaster && model().HasVariants();
    // Fits the rule in TabelleAfterPost and multiRowDelete, which do not handle several rows in
    // master data that has variants. Single selection keeps the user from marking rows that would
    // be ignored.
    for (const char* n : {"gridFlaechenDBTableView1", "GridFensterDBTableView1", "GridWBDBTableView1"})
        if (auto* v = qobject_cast<QTableView*>(control(QString::fromLatin1(n))))
            v->setSelectionMode(single ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

// ------------------------------------------------------------------ calculation

void TfrmProjekt::CalculateVariant(int n, int stage)
{
    // the lock holds single calculations while the window is built; the run over all variants
    // of an opened file goes through
    if (CalcLock && !model().AllVariantsRunning)
        return;
    int modus = Tables().ProjektTabelle->fieldByName(QStringLiteral("Modus")).asInteger();
    wb::calc4108::TCalcSettings s = calcSettingsOf(State.Config, modus < 1 ? 1 : modus);
    s.ShownVariant = CurrentVariant();
    s.Debug = TProjektWindow::settings().debugMode;
    ++CalculationCount;
    // The variant's calculation builds on the component results, so missing ones are made first.
    if (ComponentResultsMissing(n))
        CalcBauteile(n);
    model().CalculationRunning = true;
    const auto running = qScopeGuard([this] { model().CalculationRunning = false; });
    LastOutcome = m_calc->CalculateVariant(n, stage, s);
    // A failed calculation leaves the variant marked as due. Numbers outside the array are not
    // recorded.
    if (n >= 0 && n < kVariantCount)
        model().CalcDue[std::size_t(n)] = !LastOutcome.Ok;
    if (n == CurrentVariant())
        showLive();
}

void TfrmProjekt::showLive()
{
    // The live panels belong to the main window and are shared by its project windows, so an
    // inactive window must not write to them. Without a main window there is nothing to share.
    if (m_active || !wb::shell::frmMain()) {
        const wb::calc4108::TLiveResults& L = m_calc->Calc().Live;
        projectHost().ShowLiveValues(wb::project::LiveValuesOf(L));
        projectHost().SetSonderPanels(L.Sonder[0].Caption, L.Sonder[1].Caption);
    }
}

// ------------------------------------------------------------------ settings

void TfrmProjekt::ConfigItemChange(int pos)
{
    SetModified(true);
    MemTable& p = *Tables().ProjektTabelle;
    const int stored = p.fieldByName(QStringLiteral("Modus")).asInteger();
    bool storedChecked = true;
    // All items of the stored mode have to be checked still. One missing item shows that the click
    // has left that mode.
    for (int i : modeItems(stored))
        storedChecked = storedChecked && ConfigTree.checked(i);
    // The question appears only for a mode item that breaks the stored mode. Other settings, or a
    // click that confirms the mode, are applied directly.
    if (isModeItem(pos) && !storedChecked) {
        TfrmModusChange dlg(this);
        TModeChangeFacts facts;
        facts.areaRule = State.Config.int32(TConfigBlock::oArea);
        facts.climateOnFirst = KlimaDBComboBox->currentIndex() == 0;
        facts.refurbished = State.Config.flag(TConfigBlock::oRefurbished);
        dlg.Memo->setPlainText(modeChangeLines(pos, facts).join(QStringLiteral("\r\n")));
        const int answer = modusChangeAnswer() ? modusChangeAnswer()(dlg) : dlg.exec();
        if (answer == 1) {
            TProjectModel::EnsureEditMode(p);
            const int m = modeFromItems(ConfigTree, stored);
            p.fieldByName(QStringLiteral("Modus")).setAsInteger(m);
            p.post();
            CalcMode = m;
        } else {
            // Refused: the items of the stored mode are checked again so the tree matches the
            // table. Mode 2 is shown through the items of mode 1, as ShowConfigItems also turns 2
            // into 1.
            for (int i : modeItems(stored == 2 ? 1 : stored))
                ConfigTree.setChecked(i, true);
        }
    }
    ApplyConfigItems();
    CalculateVariant(CurrentVariant(), 0);
    if (!Opening)
        CreateUndoStream(QStringLiteral("Einstellungen: Änderung;0"));
}

void TfrmProjekt::referenceClimate()
{
    // Index 0 is taken as the reference climate. With an empty list, or when it is already chosen,
    // nothing is recalculated.
    if (KlimaDBComboBox->count() == 0 || KlimaDBComboBox->currentIndex() == 0)
        return;
    const bool was = model().Modified();
    {
        const QSignalBlocker b(KlimaDBComboBox);
        KlimaDBComboBox->setCurrentIndex(0);
    }
    // The blocked signal has to be replaced by this call. A climate forced by the mode is no edit
    // of the user, so the modified flag keeps its former value.
    KlimaComboBoxChange(KlimaDBComboBox);
    SetModified(was);
}

void TfrmProjekt::ApplyConfigItems()
{
    MemTable& p = *Tables().ProjektTabelle;
    const int modus = p.fieldByName(QStringLiteral("Modus")).asInteger();
    // 1: the reference climate in the proof modes
    if (modus == 1 || modus == 2 || modus == 4 || modus == 6)
        referenceClimate();
    // 2: synchronisation
    int sync = 0;
    if (rbSync1->isChecked())
        sync = 1;
    else if (rbSync2->isChecked())
        sync = 2;
    else if (rbSync3->isChecked())
        sync = 3;
    // 3, 6, 7
    readTree(ConfigTree, State.Config, modus, sync);
    // Read after readTree has written the tree into the configuration; earlier it would be the
    // flag of the previous settings.
    Services().Umbau = State.Config.flag(TConfigBlock::oRefurbished);
    // 4, 5
    updateZoneInputs();
    // 8
    UpdateModusControls();
}

void TfrmProjekt::updateZoneInputs()
{
    // the zone inputs the air-volume and area rules leave to the user
    const int air = State.Config.int32(TConfigBlock::oAirVolume);
    // With rule 3 the user enters the air volume. For other rules the input is off and cbedtV is
    // shown instead.
    for (const char* n : {"lblZoneVl", "dbceZoneLVolumen"})
        wb::shell::setControlOn(control(QString::fromLatin1(n)), air == 3);
    if (QWidget* w = control(QStringLiteral("cbedtV")))
        w->setVisible(air != 3);
    const int area = State.Config.int32(TConfigBlock::oArea);
    bool unheated = false;
    // Looks at the current zone record, so the result can change with the row. An empty or closed
    // table counts as false.
    if (TPrjTables2* s = VariantTables(CurrentVariant()); s && s->ZonenTabelle->active() && !s->ZonenTabelle->isEmpty())
        unheated = s->ZonenTabelle->fieldByName(QStringLiteral("DIN")).asBoolean();
    // The area is open for input under rule 2 and only if the zone's field is not set; with the
    // field set, cbedtAn is shown whatever the rule says.
    for (const char* n : {"lblZoneAn", "dbceZoneFlaeche"})
        wb::shell::setControlOn(control(QString::fromLatin1(n)), area == 2 && !unheated);
    if (QWidget* w = control(QStringLiteral("cbedtAn")))
        w->setVisible(area == 1 || unheated);
}

void TfrmProjekt::ShowConfigItems()
{
    MemTable& p = *Tables().ProjektTabelle;
    int modus = p.fieldByName(QStringLiteral("Modus")).asInteger();
    // A project stored with mode 2 goes on as mode 1. Table, local value and CalcMode change
    // together, so tree and calculation work with the same mode.
    if (modus == 2) {
        TProjectModel::EnsureEditMode(p);
        p.fieldByName(QStringLiteral("Modus")).setAsInteger(1);
        p.post();
        modus = 1;
        CalcMode = 1;
    }
    ConfigTree.reset();
    showTree(ConfigTree, State.Config, modus);
    UpdateModusControls();
    if (modus == 1 || modus == 4 || modus == 6)
        referenceClimate();
    const int sync = State.Config.int32(TConfigBlock::oSync);
    for (auto [rb, n] : {std::pair{rbSync1, 1}, std::pair{rbSync2, 2}, std::pair{rbSync3, 3}}) {
        const QSignalBlocker b(rb);
        // An unset value of 0 is shown as choice 2, so one of the three buttons is checked in any
        // case. The blocker keeps this display from acting like a click.
        rb->setChecked(sync == n || (sync == 0 && n == 2));
    }
    if (m_tree)
        m_tree->refresh();
}

void TfrmProjekt::UpdateModusControls()
{
    applyModusEffects();
}

void TfrmProjekt::applyModusEffects()
{
    MemTable& p = *Tables().ProjektTabelle;
    TModusFacts facts;
    facts.refurbished = State.Config.flag(TConfigBlock::oRefurbished);
    facts.item22 = ConfigTree.checked(22);
    facts.item23 = ConfigTree.checked(23);
    if (QWidget* w = control(QStringLiteral("dbcbDichtheit")))
        facts.dichtheit = w->property("checked").toBool();
    // Older tables may lack this column; it then counts as 0.
    facts.denaMode = p.findField(QStringLiteral("DENAMode")).isValid() ? p.fieldByName(QStringLiteral("DENAMode")).asInteger() : 0;
    const std::vector<TModusRule> effects = modusEffects(CalcMode, facts);
    // The tree comes first, as some effects are conditions on its items. The loop below handles
    // the widgets and tables.
    applyTreeEffects(ConfigTree, State.Config, effects);
    for (const TModusRule& r : effects) {
        // Targets beginning with "item:" belong to the tree and have no widget. They and the empty
        // ones give null, which the branches that use the widget directly check for.
        QWidget* w = r.target.isEmpty() || r.target.startsWith(QLatin1String("item:")) ? nullptr : control(r.target);
        switch (r.action) {
        case TModusAction::Enable:
        case TModusAction::Disable:
            wb::shell::setControlOn(w, r.action == TModusAction::Enable);
            break;
        case TModusAction::Show:
        case TModusAction::Hide:
            if (w)
                w->setVisible(r.action == TModusAction::Show);
            break;
        case TModusAction::Uncheck:
            if (w)
                w->setProperty("checked", false);
            break;
        case TModusAction::SetHint:
            if (w)
                w->setToolTip(r.text);
            break;
        case TModusAction::SetText:
            if (auto* l = qobject_cast<QLabel*>(w))
                l->setText(r.text);
            break;
        case TModusAction::ReferenceClimate: {
            const bool was = model().Modified();
            // Compared before writing, so the row is put into editing only for a real change. Mode
            // effects run often, and the modified flag is put back afterwards.
            if (p.fieldByName(QStringLiteral("Klima")).asString() != QLatin1String(kReferenzKlima)) {
                TProjectModel::EnsureEditMode(p);
                p.fieldByName(QStringLiteral("Klima")).setAsString(QString::fromUtf8(kReferenzKlima));
                p.post();
            }
            referenceClimate();
            SetModified(was);
            break;
        }
        case TModusAction::FreeClimate: {
            const bool was = model().Modified();
            const int old = p.findField(QStringLiteral("OldKlima")).isValid() ? p.fieldByName(QStringLiteral("OldKlima")).asInteger() : -1;
            // OldKlima holds a position in the combo: 4 takes the fifth entry. A missing column, a
            // negative number or one beyond the list leads to the reference climate.
            const QString name = old >= 0 && old < KlimaDBComboBox->count() ? KlimaDBComboBox->itemText(old)
                                                                           : QString::fromUtf8(kReferenzKlima);
            if (p.fieldByName(QStringLiteral("Klima")).asString() != name) {
                TProjectModel::EnsureEditMode(p);
                p.fieldByName(QStringLiteral("Klima")).setAsString(name);
                p.post();
            }
            selectStoredClimate();
            SetModified(was);
            break;
        }
        case TModusAction::AreaRuleOne: break; // done on the tree
        case TModusAction::ClearUseEp: {
            MemTable& v = *Tables().VariantenTabelle;
            // Touches only the record of the shown variant and only if the flag is set, so
            // repeated calls do not post again.
            if (v.locate(QStringLiteral("Nr"), QVariant(CurrentVariant())) && v.findField(QStringLiteral("UseEp")).isValid()
                && v.fieldByName(QStringLiteral("UseEp")).asBoolean()) {
                v.edit();
                v.fieldByName(QStringLiteral("UseEp")).setAsBoolean(false);
                v.post();
            }
            break;
        }
        case TModusAction::FilterBauteilnachweis:
#ifdef WB_HAVE_DATAMODULE
            if (wb::shell::TData* d = wb::shell::dataModuleInstance()) {
                d->Bauteilnachweis13Tabelle().setFilter(r.text);
                d->Bauteilnachweis13Tabelle().setFiltered(true);
            }
#endif
            break;
        case TModusAction::StatusText: {
            // "%R" stands for the name of the regulation, which is known only at run time. Any
            // other text is shown as it is.
            const QString text = r.text == QLatin1String("%R") ? RegulationName : r.text;
            if (m_active) {
                projectHost().SetStatusPanel(5, text);
                projectHost().SetEnEVDock(CalcMode == 6 ? RegulationName + QStringLiteral("/KfW-Effizienzhaus")
                                                           : RegulationName, true);
            }
            break;
        }
        }
    }
    if (m_tree)
        m_tree->refresh();
}

// ------------------------------------------------------------------ zone tree

void TfrmProjekt::BuildZonenTree()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    cxTreeListZonen->setUpdatesEnabled(false);
    // Also covers the early return for a variant without tables; otherwise the tree would stay
    // frozen and the wait cursor would remain.
    const auto restore = qScopeGuard([this] {
        cxTreeListZonen->setUpdatesEnabled(true);
        QGuiApplication::restoreOverrideCursor();
    });
    cxTreeListZonen->clear();
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s)
        return;
    const QLocale de(QLocale::German);
    const double hg = Tables().ProjektTabelle->fieldByName(QStringLiteral("hg")).asFloat();
    const int rule = State.Config.int32(TConfigBlock::oAirVolume);
    // The loops run to the end of the calculation views. The tables bound to the grids are
    // separate members and keep their current row.
    MemTable& z = *s->CalcZonenTabelle;
    int zones = 0;
    double sumV = 0, sumAn = 0;
    const auto fieldText = [](MemTable& t, const char* f) {
        const shell::Field x = t.findField(QString::fromUtf8(f));
        return x.isValid() ? x.asString() : QString();
    };
    const auto number = [](MemTable& t, const char* f) {
        const shell::Field x = t.findField(QString::fromUtf8(f));
        return x.isValid() ? x.asFloat() : 0.0;
    };
    for (z.first(); !z.eof(); z.next()) {
        const int id = z.fieldByName(QStringLiteral("ID")).asInteger();
        const double Ve = number(z, "Volumen");
        // The shown air volume follows the rule in the settings and may differ from the stored
        // one; LVolumen is just one of its inputs.
        const double V = zoneAirVolume(rule, Ve, number(z, "LVolumen"));
        const double An = zoneUsableArea(hg, Ve);
        auto* node = new QTreeWidgetItem(cxTreeListZonen);
        node->setText(0, fieldText(z, "Bezeichnung"));
        node->setText(1, de.toString(Ve, 'f', 1));
        node->setText(2, de.toString(V, 'f', 1));
        node->setText(3, de.toString(An, 'f', 1));
        node->setData(0, Qt::UserRole, id);
        node->setData(1, Qt::UserRole, 1); // tlIsZone
        ++zones;
        sumV += Ve;
        sumAn += An;
        auto* parts = new QTreeWidgetItem(node);
        parts->setText(0, QStringLiteral("Bauteile und Fenster"));
        parts->setText(4, QStringLiteral("A [m²]"));
        MemTable& f = *s->CalcFlaechenTabelle;
        for (f.first(); !f.eof(); f.next()) {
            // Components are matched by the zone on their inner side, so a component between two
            // zones appears under one of them.
            if (f.fieldByName(QStringLiteral("Zone innen")).asInteger() != id)
                continue;
            auto* c = new QTreeWidgetItem(parts);
            c->setText(0, fieldText(f, "Bauteilname"));
            c->setText(4, de.toString(number(f, "Flaeche"), 'f', 2));
            const int cid = f.fieldByName(QStringLiteral("ID")).asInteger();
            MemTable& w = *s->CalcFensterTabelle;
            // The inner table is walked anew for every component, since its cursor stands at the
            // end after the previous one.
            for (w.first(); !w.eof(); w.next())
                if (w.fieldByName(QStringLiteral("BauteilNr")).asInteger() == cid) {
                    auto* wi = new QTreeWidgetItem(c);
                    wi->setText(0, fieldText(w, "Bauteilname"));
                    wi->setText(4, de.toString(number(w, "Flaeche"), 'f', 2));
                }
        }
    }
    // footers count zones only
    cxTreeListZonen->headerItem()->setText(0, QStringLiteral("%1 Zonen").arg(zones));
    cxTreeListZonen->headerItem()->setText(1, de.toString(sumV, 'f', 1) + QStringLiteral(" m³"));
    cxTreeListZonen->headerItem()->setText(3, de.toString(sumAn, 'f', 1) + QStringLiteral(" m²"));
    cxTreeListZonen->expandAll();
}

// ------------------------------------------------------------------ pages and commands

QWidget* TfrmProjekt::control(const QString& name) const
{
    // Returns null before the pages are built and for unknown names. A misspelt control name
    // therefore goes unnoticed and shows only as a missing effect.
    return m_pages ? m_pages->findChild<QWidget*>(name) : nullptr;
}

void TfrmProjekt::PageSelectPMClick(int tag)
{
    for (int i = 0; i < ProjektNotebook->count(); ++i)
        if (ProjektNotebook->widget(i)->property("Tag").toInt() == tag) {
            ProjektNotebook->setCurrentIndex(i);
            return;
        }
}

bool TfrmProjekt::HandlesCommand(const QString& command) const
{
    // No command is accepted while the tables are still being filled.
    if (Opening)
        return false;
    // These two are in kPageCommands but are refused ahead of that list, so their order before the
    // loop matters.
    if (command == QLatin1String("mmPrjRaeume") || command == QLatin1String("mmPrjBeleuchtung"))
        return false;
    for (const char* c : kPageCommands)
        if (command == QLatin1String(c))
            return true;
    if (command == QLatin1String("mmPrjBaustoffErsetzen") || command == QLatin1String("mmVarBaustoffErsetzen"))
        return true;
    for (const char* c : {"mmProjektNeueVar", "btnVarNeu", "mmProjektVarLoeschen", "btnVarLoeschen", "mmProjektVarKombi",
                          "btnVarKombi", "mmProjektVarEin", "btnVarEin", "mmVarSpeichernAls", "btnVarKurzText"})
        if (command == QLatin1String(c))
            return true;
    if (isFieldCommand(command))
        return true;
    if (handlesOutputCommand(command))
        return true;
    return TProjektWindow::HandlesCommand(command);
}

void TfrmProjekt::RunCommand(const QString& command, int tag)
{
    // Both return whether they took the command. The first match ends the dispatch, and what
    // nobody knows goes to the base class.
    if (runFieldCommand(command))
        return;
    if (runOutputCommand(command))
        return;
    for (const char* c : kPageCommands)
        if (command == QLatin1String(c)) {
            PageSelectPMClick(tag);
            return;
        }
    if (command == QLatin1String("mmPrjBaustoffErsetzen")) {
        ReplaceBaustoff(TReplaceScope::Project);
        return;
    }
    if (command == QLatin1String("mmVarBaustoffErsetzen")) {
        ReplaceBaustoff(TReplaceScope::Variant);
        return;
    }
    if (command == QLatin1String("mmProjektNeueVar") || command == QLatin1String("btnVarNeu"))
        return NeueVarClick();
    if (command == QLatin1String("mmProjektVarLoeschen") || command == QLatin1String("btnVarLoeschen"))
        return VarLoeschenClick();
    if (command == QLatin1String("mmProjektVarKombi") || command == QLatin1String("btnVarKombi"))
        return VarKombiClick();
    if (command == QLatin1String("mmProjektVarEin") || command == QLatin1String("btnVarEin"))
        return EinschaltenVarClick();
    if (command == QLatin1String("mmVarSpeichernAls"))
        return VarSaveAsClick();
    if (command == QLatin1String("btnVarKurzText"))
        return tbVarKurztextClick();
    TProjektWindow::RunCommand(command, tag);
}

void TfrmProjekt::WMMDIActivate(bool active)
{
    if (Opening)
        return;
    // showLive and the status texts of applyModusEffects look at this flag, so an inactive window
    // does not overwrite the panels of the active one.
    m_active = active;
    if (!active) {
        projectHost().SetStatusPanel(5, QStringLiteral("EnEV"));
        projectHost().SetEnEVDock(QStringLiteral("EnEV"), true);
        return;
    }
    FormActivate();
    projectHost().SetStatusPanel(3, QStringLiteral("Wohngebäude"));
    projectHost().SetStatusPanel(4, QStringLiteral("DIN V 4108/4701"));
    if (CalcMode == 6) {
        projectHost().SetStatusPanel(5, QStringLiteral("KfW"));
        projectHost().SetEnEVDock(RegulationName + QStringLiteral("/KfW-Effizienzhaus"), true);
    } else {
        projectHost().SetStatusPanel(5, RegulationName);
        projectHost().SetEnEVDock(RegulationName, true);
    }
    // A failure while refreshing the display must not keep the window from being activated.
    try {
        UpdateVariantCombo();
    } catch (const std::exception&) {
    }
    projectHost().SetStatusModified(model().Modified() ? QStringLiteral("M") : QString());
    try {
        showLive();
    } catch (const std::exception&) {
    }
}

// The main window as it is without a project: status panels, special proofs, neutral hints.
void TfrmProjekt::closeEvent(QCloseEvent* e)
{
    TProjektWindow::closeEvent(e);
    // The user may have cancelled the close, and then the panels still belong to this project.
    if (!isClosed())
        return; // the close query kept the window
    m_active = false;
    ShowNoProject(QStringLiteral("Anlagenaufwandszahl ep [-]"));
}

// ------------------------------------------------------------------ tab handlers

void TfrmProjekt::bStrich(MemTable& t, const char* target)
{
    if (!t.active() || t.isEmpty())
        return;
    namespace f = wb::shell::forms;
    // The form edits the record of the table passed here. It can be missing from the registry,
    // which then ends the action without a change.
    QObject* form = wb::shell::formRegistry().create(QLatin1String(f::kBBer), this,
                                                     {{QLatin1String(f::kArgTable), QVariant::fromValue(&t)}});
    auto* dialog = qobject_cast<QDialog*>(form);
    if (!dialog)
        return;
    const int result = dialogAnswer() ? dialogAnswer()(*dialog) : dialog->exec();
    if (result == QDialog::Accepted) {
        const double a = t.fieldByName(QStringLiteral("ABoden")).asFloat();
        const double p = t.fieldByName(QStringLiteral("PBoden")).asFloat();
        // Area divided by half the perimeter: 100 and 40 give 100 / (0.5 * 40) = 5. Values up to 1
        // count as not entered and leave the target field alone, which also excludes a division by
        // zero.
        if (a > 1 && p > 1) {
            TProjectModel::EnsureEditMode(t);
            t.fieldByName(QString::fromLatin1(target)).setAsFloat(a / (0.5 * p));
        }
    }
    wb::shell::formRegistry().create(QLatin1String(f::kBBer), this, {}); // the dialog lets go of the record
}

void TfrmProjekt::cxDBButtonEditBBodenPropertiesButtonClick()
{
    MemTable& p = *Tables().ProjektTabelle;
    // A locked project keeps its values, and the dialog is not even opened.
    if (p.findField(QStringLiteral("EAWLocked")).isValid() && p.fieldByName(QStringLiteral("EAWLocked")).asBoolean())
        return;
    if (TPrjTables2* s = VariantTables(CurrentVariant()))
        bStrich(*s->ZonenTabelle, "BBoden");
}

void TfrmProjekt::cxDBButtonEdit2PropertiesButtonClick()
{
    if (TPrjTables2* s = VariantTables(CurrentVariant()))
        bStrich(*s->FlaechenTabelle, "BStrich");
}

MemTable* TfrmProjekt::plzTable() const
{
    if (plzSource())
        return plzSource()();
#ifdef WB_HAVE_DATAMODULE
    if (wb::shell::TData* d = wb::shell::dataModuleInstance())
        return &d->PLZTabelle();
#endif
    return nullptr;
}

void TfrmProjekt::TownInitPopup(bool client)
{
    MemTable* plz = plzTable();
    if (!plz || !plz->active() || plz->fieldIndex(QStringLiteral("Postleitzahl")) < 0)
        return;
    const QString code =
        Tables().ProjektTabelle->fieldByName(client ? QStringLiteral("BHPLZ") : QStringLiteral("PLZ")).asString().trimmed();
    // the value bounds the rows: a postal code typed as "1' or '1" is a code like any other
    const QString index = QStringLiteral("POSTLEITZAHL");
    // The index is made on first use and found again later. The range below depends on it being
    // the active one.
    if (!plz->indexNames().contains(index, Qt::CaseInsensitive))
        plz->addIndex(index, QStringLiteral("Postleitzahl"));
    plz->setIndexName(index);
    // Both bounds are the same code, so only rows with exactly this postal code remain. The range
    // stays on the shared table until cxdbcbOrtBVPropertiesCloseUp lifts it.
    plz->setRange({code}, {code});
    auto* combo = qobject_cast<QComboBox*>(control(client ? QStringLiteral("cxdbcbKundeOrt") : QStringLiteral("cxDBLookupComboBox1")));
    if (!combo || plz->fieldIndex(QStringLiteral("Ortsname")) < 0)
        return;
    QStringList towns;
    // One town can have several rows under a code; each name is offered once, in the order found.
    for (plz->first(); !plz->eof(); plz->next())
        if (const QString t = plz->fieldByName(QStringLiteral("Ortsname")).asString(); !towns.contains(t))
            towns << t;
    const QSignalBlocker b(combo);
    // Clearing the list would also drop a town typed by hand, so the text is put back without
    // signals.
    const QString keep = combo->currentText();
    combo->clear();
    combo->addItems(towns);
    combo->setEditText(keep);
}

void TfrmProjekt::cxdbcbOrtBVPropertiesCloseUp()
{
    if (MemTable* plz = plzTable(); plz && plz->active())
        plz->cancelRange();
}

void TfrmProjekt::FormActivate()
{
    bool striped = false;
    if (wb::shell::TfrmEinstellungen* e = wb::shell::frmEinstellungen())
        striped = e->model().eixStriped();
    for (QTableView* v : m_pages->findChildren<QTableView*>())
        v->setAlternatingRowColors(striped);
}

// ------------------------------------------------------------------ registration

TfrmProjekt* ImportWohngebaeude(wb::shell::TfrmMain& main)
{
    QString file;
    TProjectOpener* opener = TProjectOpener::of(main);
    if (opener && opener->askProjectFile)
        file = opener->askProjectFile(main.ProjektDir());
    else
        file = QFileDialog::getOpenFileName(&main, QStringLiteral("Projekt öffnen"), main.ProjektDir(),
                                            QStringLiteral("Projekte (*.prj)"));
    if (file.isEmpty() || !QFileInfo::exists(file))
        return nullptr;
    // A file that already has a window is not opened a second time.
    if (opener && opener->AlreadyOpen(file))
        return nullptr;
    // The cast is valid because Create makes nothing but a TfrmProjekt. It also holds for the null
    // pointer of a failed opening, which is checked next.
    auto* w = static_cast<TfrmProjekt*>(TfrmProjekt::Create(main.mdiArea(), QFileInfo(file).absoluteFilePath(),
                                                           main.TempDir(), false));
    if (!w)
        return nullptr;
    // The window may have been added to the area during its creation; it must not be added twice.
    if (QMdiArea* mdi = main.mdiArea(); mdi && !mdi->subWindowList().contains(w))
        mdi->addSubWindow(w);
    w->show();
    return w;
}

void installResidentialKind()
{
    TProjectOpener::registerKind(1, [](QWidget* owner, const QString& file, const QString& temp, bool cad) {
        return TfrmProjekt::Create(owner, file, temp, cad);
    });
}

// ------------------------------------------------------------------ variant commands

std::function<std::optional<TNewVariantAnswer>()>& TfrmProjekt::newVariantAnswer()
{
    static std::function<std::optional<TNewVariantAnswer>()> f;
    return f;
}

std::function<std::optional<TCombineAnswer>()>& TfrmProjekt::combineAnswer()
{
    static std::function<std::optional<TCombineAnswer>()> f;
    return f;
}

std::function<int()>& TfrmProjekt::openVariantAnswer()
{
    static std::function<int()> f;
    return f;
}

bool TfrmProjekt::projectLocked()
{
    return Tables().ProjektTabelle->fieldByName(QStringLiteral("EAWLocked")).asBoolean();
}

bool TfrmProjekt::postPending()
{
    return PostPendingEdits(*this);
}

void TfrmProjekt::showVariant(int nr)
{
    // Runs before SwitchVariant, while the variant being left is still the current one.
    SaveBerichtVorgabe();
    UpdateVariantCombo();
    SwitchVariant(nr);
    enterTab();
}

TVariantCommandWindow TfrmProjekt::variantCommands()
{
    // The callbacks capture this window, so the object is meant for the length of one command and
    // not for keeping.
    return {*this,
            [this](const QString& text) { box(QStringLiteral("Fehler"), text); },
            [this](const QString& text) { return ask(text); },
            [this] { return projectLocked(); },
            [this](int nr) { showVariant(nr); },
            CalcLock,
            {}};
}

void TfrmProjekt::EinschaltenVarClick()
{
    // No value means that the user cancelled; a negative number is an error and is reported.
    const std::optional<int> nr = ChooseVariant(variantCommands(), openVariantAnswer());
    if (!nr)
        return;
    if (*nr < 0) {
        box(QStringLiteral("Fehler"), QStringLiteral("Interner Fehler!\r\n(ProjektIni)"));
        return;
    }
    showVariant(*nr);
}

void TfrmProjekt::NeueVarClick()
{
    RunNewVariant(variantCommands(), newVariantAnswer());
}

void TfrmProjekt::VarLoeschenClick()
{
    RunDeleteVariant(variantCommands());
}

void TfrmProjekt::VarKombiClick()
{
    RunCombineVariants(variantCommands(), combineAnswer());
}

std::function<std::optional<TSyncEntryRequest>()>& TfrmProjekt::varSyncAnswer()
{
    static std::function<std::optional<TSyncEntryRequest>()> f;
    return f;
}

void TfrmProjekt::VarSyncClick(int tag)
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    MemTable* t = s ? s->mainTable(tag) : nullptr;
    // Pending input is posted last in the chain, after the table has proved usable. If the post is
    // refused, the synchronisation does not start.
    if (!t || !t->active() || t->isEmpty() || !postPending())
        return;
    std::optional<TSyncEntryRequest> r;
    if (varSyncAnswer()) {
        r = varSyncAnswer()();
    } else {
        TModelDialogOwner owner(model());
        TfrmVarSync dlg(owner, this);
        if (dlg.exec() == QDialog::Accepted) {
            TSyncEntryRequest x;
            x.reset = dlg.rbReset->isChecked();
            for (int i = 0; i < dlg.VarListBox->count(); ++i)
                if (dlg.VarListBox->item(i)->checkState() == Qt::Checked)
                    x.targets << VNrOf(dlg.VarListBox->item(i)->text());
            r = x;
        }
    }
    if (!r)
        return;
    if (wb::shell::TfrmEinstellungen* e = wb::shell::frmEinstellungen())
        r->technikAll = e->model().eixTechnik();
    r->ask = [this](const QString& q) { return ask(q); };
    r->confirm = [this](const QString& q) {
        // Uses the same replaceable answer as ask, but the box offers OK and Cancel.
        if (questionAnswer())
            return questionAnswer()(q);
        return wb::shell::messageBox(this, QMessageBox::Question, QStringLiteral("Bestätigung"), q,
                                     QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    SetModified(true);
    // Taken before syncEntry, which can change or delete the record it describes.
    const QString description = syncDescription(*t);
    bool written = false;
    QString refusal;
    {
        // the writes of the reset go through the twin: no table events; a delete runs through them
        refusal = syncEntry(model(), CurrentVariant(), *t, *r, written);
    }
    if (!refusal.isEmpty()) {
        box(QStringLiteral("Fehler"), refusal);
        return;
    }
    // Nothing was written, so there is no recalculation and no undo entry.
    if (!written)
        return;
    // What the synchronisation wrote must not count as the user's own change in the next delta.
    s->changeLog(*t).checkPoint();
    if (tag == tagEnergie && isTab(ProjektNotebook, "TPTechnik"))
        BuildEnergieTree(ETV);
    if (tag == tagFlaechen)
        CalcBauteile(CurrentVariant());
    calculateAfterChange();
    if (t->active() && !t->isEmpty())
        TabelleAfterScroll(*t);
    CreateUndoStream(QStringLiteral("Rückgängig Synchronisieren: ") + description);
}

std::function<QString()>& TfrmProjekt::saveVariantFileAnswer()
{
    static std::function<QString()> f;
    return f;
}

void TfrmProjekt::VarSaveAsClick(const QString& chosen)
{
    const QString fileName = ChooseVariantFile(*this, chosen, saveVariantFileAnswer());
    if (fileName.isEmpty())
        return;
    WritingBackup = false; // the pictures go in
    // PakS is shared with normal saving. The reduced streams are removed on every exit so that
    // they cannot get into the next save of the whole project.
    const auto empty = qScopeGuard([p = PakS] { p->ClearStreams(); });
    try {
        StoreProjectStreams();
        // Needs the complete streams from the line before, which it turns into a project of this
        // one variant. The open model is saved from this because the work is done on the streams.
        makeVariantProject(model(), CurrentVariant(), *PakS, VariantStreamKinds());
        PakS->setCompressed(true);
        // atomic, the former file kept as ".bak"
        saveProjectFile(*PakS, fileName);
    } catch (const wb::EGUIException& e) {
        box(QStringLiteral("Fehler"), e.message());
    } catch (const std::exception& e) {
        box(QStringLiteral("Fehler"), QString::fromUtf8(e.what()));
    }
}

namespace {
const char* const kTipCombos[] = {"dbcbTipp1", "dbcbTipp2", "dbcbTippA", "dbcbTippB", "dbcbTippC", "dbcbTippD", "dbcbTippE"};
} // namespace

void TfrmProjekt::hookVarTipps()
{
    for (int i = 0; i < 7; ++i) {
        auto* c = qobject_cast<QComboBox*>(control(QString::fromLatin1(kTipCombos[i])));
        // bindVariant calls this at each change of variant. The property keeps a combo from being
        // connected again, which would run VarTippChange several times per choice.
        if (!c || c->property("wbTipHooked").toBool())
            continue;
        c->setProperty("wbTipHooked", true);
        connect(c, &QComboBox::activated, this, [this, i] { VarTippChange(i); });
    }
}

void TfrmProjekt::VarTippChange(int sender)
{
    std::array<QString, 7> texts;
    for (int i = 0; i < 7; ++i) {
        auto* c = qobject_cast<QComboBox*>(control(QString::fromLatin1(kTipCombos[i])));
        // The first 8 characters, "dbcbTipp", are skipped: "dbcbTippA" leads to the field
        // "VTippA". The stored value stands in when the combo does not exist.
        texts[std::size_t(i)] = c ? c->currentText()
                                  : Tables().ProjektTabelle->fieldByName(QStringLiteral("VTipp") + QString::fromLatin1(kTipCombos[i] + 8)).asString();
    }
    try {
        ApplyVariantTipps(model(), texts, sender);
        SetModified(true);
    } catch (const std::exception& e) {
        box(QStringLiteral("Fehler"), QString::fromUtf8(e.what()));
    }
}

void TfrmProjekt::tbVarKurztextClick()
{
    const int v = CurrentVariant();
    // The master data keeps its short texts in the project row, a variant in its own record, which
    // has to be located first.
    MemTable& t = v == 0 ? *Tables().ProjektTabelle2 : *Tables().VariantenTabelle;
    if (!t.active())
        return;
    if (v > 0 && !t.locate(QStringLiteral("Nr"), v))
        return;
    // Earlier input is posted before the dialog starts; otherwise a cancel in the dialog would
    // throw it away as well.
    if (t.editing()) {
        t.post();
        SetModified(true);
    }
    // A copy of all fields, so that an OK without a real change does not mark the project as
    // modified.
    QList<QVariant> old;
    for (int f = 0; f < t.fieldCount(); ++f)
        old << t.value(f);
    TModelDialogOwner owner(model());
    std::unique_ptr<TRecordDialog> dlg;
    if (v == 0)
        dlg = std::make_unique<TfrmStammKurz>(owner, t, this);
    else
        dlg = std::make_unique<TfrmVarKurz>(owner, t, this);
    TProjectModel::EnsureEditMode(t);
    const int result = dialogAnswer() ? dialogAnswer()(*dlg) : dlg->exec();
    // The dialog may have ended the edit itself; a second post or cancel would then have no open
    // record.
    if (t.state() != shell::DataSetState::Edit && t.state() != shell::DataSetState::Insert)
        return; // the dialog posted or cancelled itself
    // Result 2 discards the edit. Every other result, including closing with OK, posts it.
    if (result == 2) {
        t.cancel();
        return;
    }
    bool changed = false;
    for (int f = 0; f < t.fieldCount() && !changed; ++f)
        changed = t.value(f) != old.value(f);
    t.post();
    if (changed)
        SetModified(true);
    if (v > 0)
        calculateAfterChange();
}

} // namespace wb::window4108
