#include "project/forms/ProjektClass.h"

#include "project/forms/ProjectCommands.h"
#include "project/forms/ProjectHost.h"
#include "project/forms/VariantDialogs.h"
#include "project/compositionui/Descriptions.h"
#include "project/compositionui/LiveChartUi.h"
#include "shell/core/ProcessFormats.h"
#include "project/inputsui/InputsWindows.h"
#include "project/inputsui/MaterialDialogs.h"
#include "project/inputsui/FensterAssistent.h"
#include "components/physics/BtCalc.h"
#include "project/services/PhysicsRows.h"
#include "project/simulation/SoWSWriter.h"
#include "project/simulationui/TfrmNKTChart.h"
#include "project/takeoffui/CostForms.h"
#include "project/takeoffui/TakeoffForms.h"
#include "shell/app/DatabaseHooks.h"
#include "shell/app/MessageBoxes.h"
#include "shell/app/TfrmEinstellungen.h"
#include "shell/app/TfrmMain.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/core/SettingsStore.h"
#include "shell/datamodule/TData.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"

#include <QApplication>
#include <QDialog>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace wb::project {

using namespace wb::shell;

namespace {

QString g_defaultPicture;

struct SourceDef {
    const char* name;
    int tag;
};
// The data sources of the form with their tags.
const SourceDef kDataSources[] = {
    {"ProjektDataSource", 0},        {"VariantenDataSource", 5},      {"BauteiltypDataSource", 0},
    {"HeizDBDataSource", 0},         {"FenstDBDataSource", 0},        {"FlaechenDataSource", 0},
    {"FlaechenDataSource2", 2},      {"FlaechenMemoDataSource", 0},   {"AufbauDataSource", 0},
    {"AufbauLookupDataSource", 0},   {"EnergieDataSource", 0},        {"EnergieLookupDataSource", 4},
    {"ZonenDataSource", 0},          {"ZonenDataSource2", 0},         {"ZonenDataSource3", 0},
    {"ZonenLookupDataSource", 1},    {"FensterDataSource", 0},        {"FensterDataSource2", 3},
    {"FAufbauDataSource", 0},        {"FAufbauLookupDataSource", 0},  {"WBrueckenDataSource", 5},
    {"RaumDataSource", 6},           {"RoomDataSource", 0},           {"RoomLookupDataSource", 0},
    {"BerichtDataSource", 0},        {"BeleuchtungDataSource", 7},    {"BeleuchtungLookupDataSource", 0},
};

} // namespace

void TProjektClass::setDefaultPicturePath(const QString& path)
{
    g_defaultPicture = path;
}

namespace {

// What the services of a project window use of the program: the main window's message log,
// climate file and switches, the climate table form of the registry and the material catalogue.
class TWindowServicesHost final : public IServicesHost, public ICalcLog {
public:
    TWindowServicesHost(TProjektClass& window) : m_window(window) {}

    ICalcLog& Log() override { return *this; }
    void AddMessage(const QString& text, int level) override
    {
        if (wb::shell::TfrmMain* m = wb::shell::frmMain())
            m->AddMessage(level, text);
    }
    bool ClimateSection(const QString& name, QStringList& lines) override
    {
        if (wb::shell::TfrmMain* m = wb::shell::frmMain())
            return ClimateSectionOf(m->DataIni, name, lines);
        return ClimateSectionOf(shippedClimateFile(), name, lines);
    }
    QStringList ClimateList() override
    {
        if (wb::shell::TfrmMain* m = wb::shell::frmMain())
            return m->ClimateList;
        QStringList names;
        shippedClimateFile().ReadSection(QStringLiteral("KLIMADATEN"), &names);
        return names;
    }
    // Without a main window (a window on its own, in tests): the shipped climate file.
    static const wb::util::TIniList& shippedClimateFile()
    {
        static const wb::util::TIniList file = [] {
            wb::util::TIniList f;
            const QString path = wb::resourceFile(QStringLiteral("Daten2.adb"));
            try {
                if (QFileInfo::exists(path))
                    f.LoadFromFile(path);
            } catch (const EWarmbauException&) {
            }
            return f;
        }();
        return file;
    }
    bool ExperimentalMode() override
    {
        wb::shell::TfrmMain* m = wb::shell::frmMain();
        return m && m->ExperimentalMode();
    }
    void CalculateVariant(int variant, int stage) override { m_window.CalculateVariant(variant, stage); }
    bool ShowKlimaTabelle(const QString& caption, TKlimaGrid& grid) override
    {
        namespace f = wb::shell::forms;
        const wb::shell::FormArgs args{{QLatin1String(f::kArgGrid), QVariant::fromValue(&grid)},
                                       {QLatin1String(f::kArgCaption), caption},
                                       {QLatin1String(f::kArgEditable), grid.Editable}};
        QObject* form = wb::shell::formRegistry().create(QLatin1String(f::kSonnenDaten), &m_window, args);
        if (!form)
            return false;
        if (auto* dialog = qobject_cast<QDialog*>(form)) {
            dialog->setWindowTitle(caption);
            dialog->exec();
        }
        wb::shell::disposeForm(form);
        return true;
    }
    QStringList ParameterList() override { return m_window.model().ParameterList; }
    const wb::components::IMaterialSource* Materials() override
    {
        wb::shell::TData* data = wb::shell::dataModuleInstance();
        if (!data)
            return nullptr;
        // a fresh source per run: a catalogue edit between runs is seen
        m_materials = std::make_unique<TTableMaterialSource>(data->BSTLookup());
        return m_materials.get();
    }

private:
    TProjektClass& m_window;
    std::unique_ptr<TTableMaterialSource> m_materials;
};

} // namespace

TProjektClass::TProjektClass(QWidget* owner, const QString& fileName, const QString& tempDir, bool startCadImport)
    : QMdiSubWindow(owner)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;

    m_ownTemp = TProjectModel::CreateProjectTempDir(tempDir);
    m_model = std::make_unique<TProjectModel>(fileName, m_ownTemp.isEmpty() ? tempDir : m_ownTemp, startCadImport);
    TProjectHooks& h = m_model->hooks;
    h.SetTableEvents = [this](MemTable& t, bool attach) { SetTableEvents(t, attach); };
    h.InitVariantTables = [this](int n) { InitVariantTables(n); };
    h.ActivateVariant = [this](int n) { ActivateVariant(n); };
    h.CalculateVariant = [this](int n, int stage) { CalculateVariant(n, stage); };
    h.CalcBauteile = [this](int n) { CalcBauteile(n); };
    h.ModifiedChanged = [](bool on) { projectHost().SetStatusModified(on ? QStringLiteral("M") : QString()); };
    h.UpdateVariantCombo = [this] { UpdateVariantCombo(); };
    h.WaitCursor = [](bool on) {
        if (on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    };
    h.ShowError = [this](const QString& text) { showError(text); };
    h.RefreshTable = [this](MemTable& t) {
        for (DataSource* ds : findChildren<DataSource*>(QString(), Qt::FindDirectChildrenOnly))
            if (ds->dataSet() == &t)
                ds->refresh();
    };
    h.VariantRemoved = [this](int n) {
        // Data sources still on the variant's tables let go before the tables are freed.
        if (TPrjTables2* set = VariantTables(n)) {
            const std::vector<MemTable*> tables = set->all();
            for (DataSource* ds : findChildren<DataSource*>(QString(), Qt::FindDirectChildrenOnly))
                if (std::find(tables.begin(), tables.end(), ds->dataSet()) != tables.end())
                    ds->setDataSet(nullptr);
        }
        fillVariantCombo(false);
        RefillReportVariantColumn();
    };
    m_servicesHost = std::make_unique<TWindowServicesHost>(*this);
    m_services = std::make_unique<TProjectServices>(*m_model, *m_servicesHost);
    m_economy = std::make_unique<TProjectEconomy>(*m_model);
    m_economy->Message = [this](const QString& text, int level) { serviceLog().AddMessage(text, level); };
    if (wb::shell::TData* data = wb::shell::dataModuleInstance()) {
        m_economy->SetKlimaTabelle(&data->KlimaTabelle());
        m_economy->SetNWGTypTabelle(&data->NWGTypTabelle());
    }
    m_variables.RowVariables = &m_model->RowVariables;
    m_variables.ParameterList = &m_model->ParameterList;
    m_variables.AreaA = [this] { return ProjectKind() == 1 ? ParserAreaA : 0.0; };
    m_variables.Log = [this](const QString& text, int level) { serviceLog().AddMessage(text, level); };
    ProjektParser.OnGetVar = [this](wb::util::TMathParser& sender, const QString& name,
                                    wb::util::TMathParser::Float& value, bool& found) {
        ProjektParserGetVar(sender, name, value, found);
    };
    ProjektParser.OnParseError = [this](wb::util::TMathParser& sender, int code) { ProjektParserParseError(sender, code); };
    m_model->SetModified(false);

    PakS = new TPakStreams(this);
    PakS->setCompressed(true);
    PakS->setEncrypted(false);
    PakS->setOnCorrupt([this](TPakStreams&) {
        messageBox(this, QMessageBox::Critical, QStringLiteral("Fehler"),
                   QStringLiteral("Schwerer Fehler! Die Datei kann nicht gelesen werden."));
    });

    const QString picture =
        g_defaultPicture.isEmpty() ? wb::resourceFile(QStringLiteral("Default/white.jpg")) : g_defaultPicture;
    for (QImage& img : Pictures) {
        if (!img.load(picture))
            throw EWarmbauException(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(picture));
    }

    for (const SourceDef& d : kDataSources) {
        auto* ds = new DataSource(nullptr, this);
        ds->setObjectName(QString::fromUtf8(d.name));
        ds->setProperty("Tag", d.tag);
    }
    dataSource(QStringLiteral("ProjektDataSource"))->setDataSet(Tables().ProjektTabelle);
    dataSource(QStringLiteral("VariantenDataSource"))->setDataSet(Tables().VariantenTabelle);

    pmBeschreibungen = new QMenu(this);
    pmBeschreibungen->setObjectName(QStringLiteral("pmBeschreibungen"));
    int descriptionTag = 0;
    for (const char* text : {"Projekt-Bescheibung", "Varianten-Beschreibung", "Bericht-Beschreibung"}) {
        QAction* a = pmBeschreibungen->addAction(QString::fromUtf8(text));
        a->setData(++descriptionTag);
        connect(a, &QAction::triggered, this, [this, a] { PrBeschrBitBtnClick(a); });
    }
    hookProjectTable();
    m_page = new TProjectCommandPage(*this);
    setWidget(m_page);

    const QString listText =
        m_model->ProjectName.trimmed().isEmpty() ? QStringLiteral("neues Projekt") : m_model->ProjectName;
    projectHost().AddWindowListEntry(listText, this);
    setAttribute(Qt::WA_DeleteOnClose, false);
    qApp->installEventFilter(this);
    LoadProjectParameters();
}

TProjektClass::~TProjektClass()
{
    qApp->removeEventFilter(this);
    // The data sources let go of the tables before the tables go.
    for (DataSource* ds : findChildren<DataSource*>(QString(), Qt::FindDirectChildrenOnly))
        ds->setDataSet(nullptr);
    m_model.reset();
    projectHost().RemoveWindowListEntry(this);
    if (!m_ownTemp.isEmpty())
        QDir(m_ownTemp).removeRecursively();
}

DataSource* TProjektClass::dataSource(const QString& name) const
{
    return findChild<DataSource*>(name, Qt::FindDirectChildrenOnly);
}

void TProjektClass::hookProjectTable()
{
    MemTable& p = *Tables().ProjektTabelle;
    for (const char* f : {"GrafikName", "TabelleName"})
        p.fieldByName(QString::fromUtf8(f)).onChange() = [this](Field&) {
            if (!m_model->EventsBlocked)
                UpdateLiveChart(m_model->CurrentVariant());
        };
}

void TProjektClass::showError(const QString& text)
{
    messageBox(this, QMessageBox::Critical, QStringLiteral("Fehler"), text);
}

void TProjektClass::UpdateCaption()
{
    const QString name = m_model->ProjectName.trimmed().isEmpty() ? QStringLiteral("neues Projekt") : m_model->ProjectName;
    setWindowTitle(name + QStringLiteral(" (") + m_model->CurrentVariantName + u')');
}

// ------------------------------------------------------------------ closing

bool TProjektClass::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (w == this || isAncestorOf(w))) {
            const QString t = static_cast<QKeyEvent*>(e)->text();
            if (t == QStringLiteral("%") || t == QStringLiteral("\\"))
                return true; // FormKeyPress: discarded
        }
    }
    return QMdiSubWindow::eventFilter(watched, e);
}

void TProjektClass::closeEvent(QCloseEvent* e)
{
    if (!CloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    QMdiSubWindow::closeEvent(e);
}

void TProjektClass::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    m_model->EventsBlocked = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Only this window's own folder: other open projects keep their files.
    m_model->ClearProjectTemp();
    projectHost().ClearResultPanels();
    projectHost().ClearMessages();
    projectHost().ResetVariantCombo();
    QGuiApplication::restoreOverrideCursor();
}

// ------------------------------------------------------------------ saving

QString TProjektClass::AskSaveFileName(const QString& initialDir)
{
    QFileDialog dlg(this, QStringLiteral("Projekt speichern"), initialDir, QStringLiteral("Projekte (*.prj)"));
    dlg.setObjectName(QStringLiteral("SaveDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("prj"));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

void TProjektClass::SaveProject()
{
    if (m_model->FileName.isEmpty())
        SaveProjectAs();
    else
        SaveProjectFile();
}

void TProjektClass::SaveProjectAs()
{
    QString dir = m_model->FileName.isEmpty() ? QString() : QFileInfo(m_model->FileName).path();
    if (dir.isEmpty())
        dir = projectHost().ProjectDir();
    const QString chosen = AskSaveFileName(dir);
    if (chosen.isEmpty())
        return;
    m_model->SetFileName(QFileInfo(chosen).absoluteFilePath());
    SaveProject();
    UpdateCaption();
    if (projectHost().HasWindowListEntry(this))
        projectHost().SetWindowListText(this, m_model->ProjectName);
}

// ------------------------------------------------------------------ variant commands

void TProjektClass::UpdateVariantCombo()
{
    fillVariantCombo(true);
}

void TProjektClass::fillVariantCombo(bool strict)
{
    QList<int> images;
    for (const QString& name : m_model->VariantNames)
        images.append(m_model->VIsActive(name) ? 1 : 0);
    int selected = -1;
    if (strict || m_model->VExists(m_model->CurrentVariant()))
        selected = m_model->VIndexOf(m_model->CurrentVariant());
    projectHost().FillVariantCombo(m_model->VariantNames, images, selected);
}

void TProjektClass::SortVariants()
{
    if (!m_model->HasVariants()) {
        showError(QStringLiteral("Es sind noch keine Varianten vorhanden."));
        return;
    }
    TfrmVarSort dlg(this, *m_model);
    dlg.exec();
    m_model->ApplyVariantOrder();
}

void TProjektClass::SelectActiveVariants()
{
    if (!m_model->HasVariants()) {
        showError(QStringLiteral("Es sind noch keine Varianten vorhanden."));
        return;
    }
    TfrmVarAktiv dlg(this, *m_model);
    dlg.exec();
    try {
        UpdateVariantCombo();
    } catch (...) {
    }
}

void TProjektClass::RenameVariant()
{
    if (m_model->CurrentVariant() == 0) {
        showError(QStringLiteral("Die Stammdaten können nicht umbenannt werden."));
        return;
    }
    TfrmVarName dlg(this);
    dlg.setNames(m_model->CurrentVariantName, m_model->VBezeichnungOf(m_model->CurrentVariant()));
    if (dlg.exec() == QDialog::Accepted) {
        try {
            if (m_model->RenameVariant(dlg.newName(), dlg.newReportName())) {
                UpdateCaption();
                RefillReportVariantColumn();
            }
        } catch (const EGUIException& e) {
            showError(e.message());
        }
    }
    if (m_model->hooks.RefreshTable)
        m_model->hooks.RefreshTable(*Tables().BerichtTabelle);
}

void TProjektClass::DeleteVariantInvestments(QObject* sender)
{
    if (m_model->CurrentVariant() < 1)
        return;
    if (sender &&
        messageBox(this, QMessageBox::Question, QStringLiteral("Bestätigung"),
                   QStringLiteral("Sollen alle Investitionen in dieser Variante wirklich gelöscht werden?"),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    m_model->DeleteVariantInvestments();
}

// ------------------------------------------------------------------ main window commands

namespace {
enum class BaseCommand { Save, SaveAs, Rename, Order, Activate, DeleteInvestments, MasterData };
const std::pair<const char*, BaseCommand> kBaseCommands[] = {
    {"btnSave", BaseCommand::Save},
    {"btnSaveAs", BaseCommand::SaveAs},
    {"mmVarUmbenennen", BaseCommand::Rename},
    {"mmVarReihenfolge", BaseCommand::Order},
    {"mmVarAktivieren", BaseCommand::Activate},
    {"mmVarInvestLoeschen", BaseCommand::DeleteInvestments},
    {"btnStammEin", BaseCommand::MasterData},
    {"mmVarAus", BaseCommand::MasterData},
};
const BaseCommand* baseCommand(const QString& command)
{
    for (const auto& [name, c] : kBaseCommands)
        if (command == QLatin1String(name))
            return &c;
    return nullptr;
}
} // namespace

void TProjektClass::setContent(QWidget* content)
{
    QLayout* l = m_page->pageLayout();
    while (QLayoutItem* item = l->takeAt(0)) {
        if (QWidget* w = item->widget(); w && w != content)
            w->deleteLater();
        delete item;
    }
    if (content)
        l->addWidget(content);
}

bool TProjektClass::HandlesCommand(const QString& command) const
{
    return baseCommand(command) != nullptr;
}

void TProjektClass::RunCommand(const QString& command, int)
{
    const BaseCommand* c = baseCommand(command);
    if (!c)
        return;
    switch (*c) {
    case BaseCommand::Save: SaveProject(); break;
    case BaseCommand::SaveAs: SaveProjectAs(); break;
    case BaseCommand::Rename: RenameVariant(); break;
    case BaseCommand::Order: SortVariants(); break;
    case BaseCommand::Activate: SelectActiveVariants(); break;
    case BaseCommand::DeleteInvestments: DeleteVariantInvestments(this); break;
    case BaseCommand::MasterData:
        // "Stammdaten ein": pending edits are posted before the master data is shown
        if (CurrentVariant() != 0) {
            m_model->PostAllTables();
            SwitchVariant(0);
        }
        break;
    }
}

void TProjektClass::cbVarNameChange(const QString& name)
{
    const int n = m_model->VNrOf(name);
    if (n != CurrentVariant())
        SwitchVariant(n);
}

// ------------------------------------------------------------------ grid handlers

void TProjektClass::gridFlaechenDBTableView1ColumnHeaderClick(MemTable& table, const QString& field, bool sortable,
                                                              bool sortedAscending)
{
    if (!sortable)
        return;
    m_model->SetColumnSort(table.tag(), field, sortedAscending);
}

void TProjektClass::gridFlaechenDBTableView1StartDrag(MemTable& table)
{
    m_model->DraggedRowID = table.fieldByName(QStringLiteral("ID")).value();
}

bool TProjektClass::gridFlaechenDBTableView1DragOver(const TGridDragState& s)
{
    return !s.grouped && s.selectedRows == 1 && !s.filterHasConditions && s.overDataCell && !s.overFocusedRow;
}

// ------------------------------------------------------------------ virtual operations

void TProjektClass::abstractCall(const char* name) const
{
    throw EInternException(QStringLiteral("Interner Fehler! Abstrakte Operation %1 aufgerufen").arg(QLatin1String(name)));
}

void TProjektClass::ooChange(QObject*) { abstractCall("ooChange"); }
void TProjektClass::TabelleAfterPost(MemTable&) { abstractCall("TabelleAfterPost"); }
void TProjektClass::ModifiedEvent(QObject*) { abstractCall("ModifiedEvent"); }
void TProjektClass::SetTableEvents(MemTable&, bool) { abstractCall("SetTableEvents"); }
void TProjektClass::InitVariantTables(int variant)
{
    m_model->InitVariantTablesBase(variant);
    // A room row that becomes current refreshes the sun-protection inputs of the 18599 windows.
    VariantTables(variant)->onRoomScroll = [this](MemTable&) {
        if (ProjectKind() != 2 && ProjectKind() != 3)
            return;
        for (int i = 1; i <= 4; ++i)
            SonnenschutzChange(i);
    };
}
void TProjektClass::StoreUndoState() { abstractCall("StoreUndoState"); }
void TProjektClass::StoreProjectStreams() { abstractCall("StoreProjectStreams"); }
void TProjektClass::RestoreUndoState(int) { abstractCall("RestoreUndoState"); }
void TProjektClass::BuildRoomComponents(int, int) { abstractCall("BuildRoomComponents"); }
void TProjektClass::ActivateVariant(int) { abstractCall("ActivateVariant"); }
void TProjektClass::UpdateReportButtons() { abstractCall("UpdateReportButtons"); }
void TProjektClass::dblcbStrKreisDropDown(QObject*) { abstractCall("dblcbStrKreisDropDown"); }
void TProjektClass::dblcbStrKreisCloseUp(QObject*) { abstractCall("dblcbStrKreisCloseUp"); }
void TProjektClass::dblcbKeyDownForNoKey(QObject*, int&, Qt::KeyboardModifiers) { abstractCall("dblcbKeyDownForNoKey"); }
void TProjektClass::dblcbKeyPressForNoKey(QObject*, QChar&) { abstractCall("dblcbKeyPressForNoKey"); }
void TProjektClass::SpreadEditClick(QObject*) { abstractCall("SpreadEditClick"); }

// ------------------------------------------------------------------ opening

void TProjektClass::OpenProjectTables()
{
    MarkAllVariantsDue();
    TPrjTables& t = Tables();
    t.OpenTables();
    if (t.BerichtTabelle) {
        t.BerichtTabelle->setFilter(QStringLiteral("VarFilter=0"));
        t.BerichtTabelle->setFiltered(true);
    }
    dataSource(QStringLiteral("BerichtDataSource"))->setDataSet(t.BerichtTabelle);
}

void TProjektClass::StampProjectRow(bool emptyIsReference)
{
    MemTable& p = *Tables().ProjektTabelle;
    p.first();
    TProjectModel::EnsureEditMode(p);
    p.fieldByName(QStringLiteral("Aend_Datum")).setValue(QDateTime::currentDateTime());
    const QString climate = p.fieldByName(QStringLiteral("Klima")).asString();
    if (climate == QLatin1String("Referenzklima") || (emptyIsReference && climate.isEmpty()))
        p.fieldByName(QStringLiteral("Klima")).setAsString(QString::fromUtf8(kReferenzKlima));
    p.post();
}

void TProjektClass::EndOpening()
{
    QGuiApplication::restoreOverrideCursor();
    MemTable* p = Tables().ProjektTabelle;
    try {
        if (p && p->active() && p->editing())
            p->post();
    } catch (...) {
    }
    SetModified(false);
}

// ------------------------------------------------------------------ parameters and take-offs

bool TProjektClass::LoadProjectParameters()
{
    QStringList definitions;
    try {
        definitions = ReadParameterFile(wb::resourceFile(QString::fromLatin1(kParameterFile)));
    } catch (const wb::EGUIException& e) {
        showError(e.message());
        return false;
    }
    MemTable& project = *Tables().ProjektTabelle;
    const QString memo = project.active() ? project.fieldByName(QStringLiteral("Parameter")).asString() : QString();
    m_model->ParameterList = BuildParameterList(definitions, memo);
    return true;
}

void TProjektClass::ProjektParserGetVar(wb::util::TMathParser&, const QString& name,
                                        wb::util::TMathParser::Float& value, bool& found)
{
    ResolveProjectVariable(m_variables, name, value, found);
}

void TProjektClass::ProjektParserParseError(wb::util::TMathParser&, int code)
{
    serviceLog().AddMessage(QString::fromUtf8(kParseErrorLogText) + QString::number(code), 1);
}

bool TProjektClass::RecalcFormulaMemo(MemTable& table, const QString& memoField, const QString& numberField)
{
    return wb::project::RecalcFormulaMemo(table, memoField, numberField, ProjektParser, m_model->RowVariables);
}

namespace {

void storeParameters(TProjektClass& w, const QStringList& definitions, const QStringList& values)
{
    if (!StoreProjectParameters(w.model(), definitions, values))
        return;
    TRecalcHooks hooks;
    hooks.CalcBauteile = [&w](int v) { w.CalcBauteile(v); };
    hooks.CalculateVariant = [&w](int v, int stage) { w.CalculateVariant(v, stage); };
    RecalcProjectTakeoffs(w.model(), w.ProjektParser, hooks);
}

} // namespace

void TProjektClass::btnParameterClick(QObject*)
{
    QStringList definitions;
    try {
        definitions = ReadParameterFile(wb::resourceFile(QString::fromLatin1(kParameterFile)));
    } catch (const wb::EGUIException& e) {
        showError(e.message());
        return;
    }
    const QStringList values = SplitMemoLines(Tables().ProjektTabelle->fieldByName(QStringLiteral("Parameter")).asString());
    TfrmParameter dlg(this);
    dlg.setRows(definitions, values);
    if (dlg.exec() != QDialog::Accepted)
        return;
    storeParameters(*this, definitions, dlg.values());
}

void TProjektClass::btnParameterClick(QObject*, const TAssistantDimensions& assistant)
{
    QStringList definitions;
    try {
        definitions = ReadParameterFile(wb::resourceFile(QString::fromLatin1(kParameterFile)));
    } catch (const wb::EGUIException& e) {
        showError(e.message());
        return;
    }
    QStringList values = SplitMemoLines(Tables().ProjektTabelle->fieldByName(QStringLiteral("Parameter")).asString());
    while (values.size() > definitions.size())
        values.removeLast();
    ApplyAssistantDimensions(definitions, values, assistant);
    storeParameters(*this, definitions, values);
}

TSpreadEditSession::Outcome TProjektClass::SpreadEditTakeoff(MemTable& table, const QString& memoField,
                                                             const QString& numberField, const QString& flagField,
                                                             int sheetKind, const QString& caption, QWidget* label)
{
    TSpreadEditSession session(table, memoField, numberField, flagField);
    QStringList lines = session.MemoLines();
    TSheetContext ctx;
    ctx.Parser = &ProjektParser;
    ctx.RowVariables = &m_model->RowVariables;
    ctx.ProjectFileName = m_model->FileName;
    if (wb::shell::TData* data = wb::shell::dataModuleInstance())
        ctx.Formeln = &data->FormelTabelle();
    ctx.CostDialog = [](QWidget* owner, TTakeoffSheet::CostChoice& choice) { return RunCostDialog(owner, choice); };
    bool ok = false;
    {
        TfrmSpreadsheet sheet(this, ctx, sheetKind, session.NumberField(), &lines);
        if (!caption.isEmpty())
            sheet.setWindowTitle(caption);
        ok = sheet.exec() == QDialog::Accepted;
    }
    const TSpreadEditSession::Outcome outcome = session.Finish(ok, lines);
    if (label && outcome == TSpreadEditSession::Used) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        label->setPalette(p);
    }
    return outcome;
}
void TProjektClass::SpreadFlaecheChange(Field) { abstractCall("SpreadFlaecheChange"); }
void TProjektClass::CalculateVariant(int, int) { abstractCall("CalculateVariant"); }
void TProjektClass::cxDBCheckListBoxVH1EditValueToCheckStates(QObject*, const QVariant&, QList<bool>&)
{
    abstractCall("cxDBCheckListBoxVH1EditValueToCheckStates");
}
void TProjektClass::SaveProjectFile() { abstractCall("SaveProjectFile"); }
bool TProjektClass::ComponentResultsMissing(int v)
{
    TPrjTables2* s = v >= 0 && v < kVariants ? VariantTables(v) : nullptr;
    MemTable* comps = s ? s->CalcFlaechenTabelle : nullptr;
    if (!comps || !comps->active() || comps->isEmpty())
        return false;
    const QVariant current = comps->fieldByName(QStringLiteral("ID")).value();
    bool missing = false;
    for (comps->first(); !comps->eof() && !missing; comps->next())
        missing = !BTRechnung()[std::size_t(v)].Find(comps->fieldByName(QStringLiteral("ID")).asInteger());
    comps->locate(QStringLiteral("ID"), current);
    return missing;
}

void TProjektClass::CalcBauteile(int variant)
{
    m_services->CalcBauteile(variant);
}

ICalcLog& TProjektClass::serviceLog()
{
    return m_servicesHost->Log();
}
void TProjektClass::MoveGridRow(QObject*, const QVariant&) { abstractCall("MoveGridRow"); }
QString TProjektClass::TempDir() const
{
    QString d = m_model->ProjectTempDir;
    if (!d.isEmpty() && !d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

int TProjektClass::VNrOf(const QString& name) const
{
    try {
        return m_model->VNrOf(name);
    } catch (const std::exception&) {
        return -1;
    }
}

bool TProjektClass::NeedsCalc(int variant) const
{
    return variant >= 0 && variant < int(m_model->CalcDue.size()) && m_model->CalcDue[std::size_t(variant)];
}

TBlockCatalogues TProjektClass::ReportCatalogues() const
{
    TBlockCatalogues c;
    if (TData* data = dataModuleInstance()) {
        c.Bausteine = &data->BausteinTabelle();
        c.Grafiken = &data->GrafikTabelle();
        c.Tabellen = &data->TabellenTabelle();
        c.Formulare = &data->FormTabelle();
    }
    if (wb::shell::TfrmMain* m = wb::shell::frmMain()) {
        c.TextDir = m->TextDir();
        if (!c.TextDir.isEmpty() && !c.TextDir.endsWith(QLatin1Char('/')))
            c.TextDir += QLatin1Char('/');
    }
    return c;
}

const TVarErgebnis* TProjektClass::CommonResults(int variant) const
{
    return variant >= 0 && variant < kVariants ? &m_economy->VarErgebnis[std::size_t(variant)] : nullptr;
}

const TVarOeko* TProjektClass::Economics(int variant) const
{
    return variant >= 0 && variant < kVariants ? &m_economy->VarOeko[std::size_t(variant)] : nullptr;
}

float TProjektClass::KorrekturfaktorVerbrauchBedarf() const
{
    return m_economy->EVFaktor;
}

PerCarrier<float> TProjektClass::PrimaryEnergyFactors() const
{
    return m_economy->ETRfp;
}

const TLossRanking* TProjektClass::LossRanking() const
{
    return &m_services->Ranking;
}

const TVerbrauchsDaten* TProjektClass::Verbrauchsliste() const
{
    return &m_economy->VerbrauchsDaten;
}

const TStromVerbrauchsDaten* TProjektClass::Stromverbrauchsliste() const
{
    return ProjectKind() == 2 ? &m_economy->StromVerbrauchsDaten : nullptr;
}

bool TProjektClass::MoistureClimate(wb::components::TGlaserKlima& glaser, wb::components::TMonatsKlima& monat)
{
    m_services->LoadKlimaFeuchte();
    glaser = ToGlaserKlima(m_services->FeuchteKlima);
    monat = ToMonatsKlima(m_services->FeuchteKlima);
    return true;
}

const wb::components::IMaterialSource* TProjektClass::MaterialSource()
{
    return m_servicesHost->Materials();
}

wb::shell::MemTable* TProjektClass::BauteilTypTabelle()
{
    wb::shell::TData* data = wb::shell::dataModuleInstance();
    return data ? &data->BauteilTypTabelle() : nullptr;
}

wb::shell::MemTable* TProjektClass::BTNachweisLookup()
{
    wb::shell::TData* data = wb::shell::dataModuleInstance();
    return data ? &data->BTNachweisLookup() : nullptr;
}

int TProjektClass::CalcMode() const
{
    if (MemTable* p = m_model->Tables().ProjektTabelle; p && p->active() && !p->isEmpty()) {
        const wb::shell::Field modus = p->findField(QStringLiteral("Modus"));
        if (modus.isValid() && !modus.isNull())
            return modus.asInteger();
    }
    return 1;
}

const wb::components::TBTDaten* TProjektClass::BTDaten(int variant, int componentId) const
{
    if (variant < 0 || variant >= kVariants)
        return nullptr;
    return m_services->BTRechnung[std::size_t(variant)].Find(componentId);
}

TBlockContext TProjektClass::ReportContext() const
{
    TBlockContext c;
    c.ProjectKind = m_model->ProjectKind;
    c.ProjectPath = m_model->ProjectPath;
    if (!c.ProjectPath.isEmpty() && !c.ProjectPath.endsWith(QLatin1Char('/')))
        c.ProjectPath += QLatin1Char('/');
    if (MemTable* p = m_model->Tables().ProjektTabelle; p && p->active() && !p->isEmpty()) {
        const wb::shell::Field modus = p->findField(QStringLiteral("Modus"));
        if (modus.isValid() && !modus.isNull())
            c.Modus = modus.asInteger();
    }
    c.Hint = [](const QString& text) {
        if (wb::shell::TfrmMain* m = wb::shell::frmMain())
            m->AddMessage(1, text);
    };
    return c;
}

bool TProjektClass::GetBausteinInfo(const QString& name, int variant, TBausteinInfo& info)
{
    return wb::project::GetBausteinInfo(ReportCatalogues(), ReportContext(), name, info, variant, false);
}

bool TProjektClass::GetBausteinInfoLogged(const QString& name, int variant, TBausteinInfo& info)
{
    return wb::project::GetBausteinInfo(ReportCatalogues(), ReportContext(), name, info, variant, true);
}

const QImage* TProjektClass::Picture(int index) const
{
    if (index < 0 || index >= int(Pictures.size()) || Pictures[std::size_t(index)].isNull())
        return nullptr;
    return &Pictures[std::size_t(index)];
}

void TProjektClass::UpdateLiveChart(int variant)
{
    wb::shell::TLivePanels* panels = projectHost().LivePanels();
    if (!panels)
        return;
    const TBlockContext ctx = ReportContext();
    TLiveState state;
    state.CurrentVariant = CurrentVariant();
    state.Modus = ctx.Modus;
    state.Bedarfsausweis = ctx.Bedarfsausweis;
    state.UseThousandSeparator = !wb::shell::processFormats().thousandSeparator.isNull();
    state.TempDir = TempDir();
    state.ResourceDir = wb::resourceDir();
    wb::project::UpdateLiveChart(*panels, state, variant);
}
void TProjektClass::PrBeschrBitBtnClick(QObject* sender)
{
    auto* a = qobject_cast<QAction*>(sender);
    if (!a)
        return;
    m_model->PostAllTables();
    wb::project::PrBeschrBitBtnClick(*m_model, this, FileName(), a->data().toInt());
}

QPushButton* TProjektClass::AttachDescriptionButton(QWidget* beside)
{
    QWidget* strip = beside ? beside->parentWidget() : nullptr;
    if (!strip || !strip->layout())
        return nullptr;
    auto* b = new QPushButton(QStringLiteral("Beschreibungen"), strip);
    b->setObjectName(QStringLiteral("PrBeschrBitBtn"));
    b->setMenu(pmBeschreibungen);
    if (auto* box = qobject_cast<QBoxLayout*>(strip->layout()); box && box->indexOf(beside) >= 0)
        box->insertWidget(box->indexOf(beside) + 1, b);
    else
        strip->layout()->addWidget(b);
    return b;
}


// ------------------------------------------------------------------ computed values and copying

namespace {

class TProjektInputsHost : public IInputsHost {
public:
    explicit TProjektInputsHost(TProjektClass& w) : m_w(w) {}
    TProjectModel& Model() override { return m_w.model(); }
    TProjectServices* Services() override { return &m_w.Services(); }
    bool Ask(const QString& text, bool /*taskModal*/) override
    {
        return messageBox(&m_w, QMessageBox::Question, QStringLiteral("Bestätigung"), text,
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    }
    void ShowError(const QString& text) override
    {
        messageBox(&m_w, QMessageBox::Critical, QStringLiteral("Fehler"), text);
    }
    void ShowMessage(const QString& title, const QString& text) override
    {
        messageBox(&m_w, QMessageBox::Information, title, text);
    }
    void WaitCursor(bool on) override
    {
        if (on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    }
    void ooChange() override { m_w.ooChange(nullptr); }
    void TabelleAfterPost(MemTable& t) override { m_w.TabelleAfterPost(t); }
    void SetTableEvents(MemTable& t, bool attach) override { m_w.SetTableEvents(t, attach); }
    void BuildRoomComponents(int id, int variant) override { m_w.BuildRoomComponents(id, variant); }
    void CreateUndoStream(const QString& d) override { m_w.CreateUndoStream(d); }
    void CalculateVariant(int v, int stage) override { m_w.CalculateVariant(v, stage); }
    bool CopyInVariantsAllowed() override
    {
        TfrmEinstellungen* s = frmEinstellungen();
        return s && s->model().eixCopyBT();
    }

private:
    TProjektClass& m_w;
};

} // namespace

IInputsHost& TProjektClass::InputsHost()
{
    if (!m_inputsHost)
        m_inputsHost = std::make_unique<TProjektInputsHost>(*this);
    return *m_inputsHost;
}

TComputedValues& TProjektClass::ComputedValues()
{
    if (!m_computed) {
        TComputedHooks hooks = InputsWindowHooks(this, [this](int tag) {
            TPrjTables2* t = VariantTables(CurrentVariant());
            if (!t)
                return;
            // the memo fields of the window's spreadsheet tags
            if (tag == 10)
                SpreadEditTakeoff(*t->FensterTabelle, QStringLiteral("lgMemo"), QStringLiteral("lg"),
                                  QStringLiteral("lgMemoUsed"), 4, QStringLiteral("Längenberechnung"));
            else if (tag == 11)
                SpreadEditTakeoff(*t->FensterTabelle, QStringLiteral("lpMemo"), QStringLiteral("lp"),
                                  QStringLiteral("lpMemoUsed"), 4, QStringLiteral("Längenberechnung"));
            else if (tag == 12)
                SpreadEditTakeoff(*t->FensterTabelle, QStringLiteral("PAMemo"), QStringLiteral("PAFlaeche"),
                                  QStringLiteral("PAMemoUsed"), 3, QStringLiteral("Flächenberechnung"));
        });
        hooks.ConstructionCalc = ServicesConstructionCalc(Services(), m_servicesHost->Materials());
        hooks.SpreadFlaecheChange = [this](Field f) { SpreadFlaecheChange(f); };
        m_computed = std::make_unique<TComputedValues>(InputsHost(), std::move(hooks));
    }
    return *m_computed;
}

void TProjektClass::btnWBKopieDatenbankClick(QObject* /*sender*/)
{
    if (TData* data = dataModuleInstance())
        ComputedValues().btnWBKopieDatenbankClick(data->WBTabelle());
}

void TProjektClass::CollectProjektBaustoffe()
{
    if (TData* data = dataModuleInstance())
        wb::project::CollectProjektBaustoffe(*m_model, data->BSTTabelle());
}

void TProjektClass::FensterAssistent(MemTable& windows, MemTable& components, MemTable& constructions)
{
    if (components.isEmpty()) {
        showError(QString::fromUtf8(kAssistantNeedsComponent));
        return;
    }
    std::vector<TWindowType> types;
    {
        QFile f(wb::resourceFile(QStringLiteral("ftyp.adb")));
        if (!f.open(QIODevice::ReadOnly)) {
            showError(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(f.fileName()));
            return;
        }
        try {
            types = ReadWindowTypes(f.readAll());
        } catch (const EGUIException& e) {
            showError(e.message());
            return;
        }
    }
    m_model->UndoBlocked = true;
    TfrmFensterAssistent d(this, std::move(types), components, constructions,
                           m_model->ProjectKind == 2 || m_model->ProjectKind == 3);
    if (TData* data = dataModuleInstance())
        d.setWindowCatalogue(&data->FenstDBTabelle());
    if (d.exec() != QDialog::Accepted) {
        m_model->UndoBlocked = false;
        return;
    }
    InsertAssistantWindows(InputsHost(), windows, components, constructions, d.input());
}

void TProjektClass::btnFensterAssistentClick(QObject* /*sender*/)
{
    if (m_model->HasVariants() || CurrentVariant() != 0) {
        showError(QString::fromUtf8(kAssistantNeedsMasterData));
        return;
    }
    TPrjTables2* t = VariantTables(0);
    if (!t)
        return;
    m_model->PostAllTables();
    m_model->BeginUpdate();
    const bool blocked = m_model->EventsBlocked;
    m_model->EventsBlocked = true;
    {
        struct End {
            TProjektClass& w;
            bool blocked;
            ~End()
            {
                w.model().EndUpdate();
                w.model().EventsBlocked = blocked;
            }
        } end{*this, blocked};
        FensterAssistent(*t->FensterTabelle, *t->CalcFlaechenTabelle, *t->CalcFAufbauTabelle);
    }
    CalcBauteile(0);
    CalculateVariant(0, 0);
}

void TProjektClass::CompareProjektBaustoffe()
{
    if (TData* data = dataModuleInstance()) {
        TMaterialDialogs dialogs(this, *Tables().ProjektBST, data->BSTTabelle());
        wb::project::CompareProjektBaustoffe(InputsHost(), dialogs, data->BSTTabelle(),
                                             ServicesConstructionCalc(Services(), m_servicesHost->Materials()));
    }
}

int TProjektClass::ReplaceBaustoff(TReplaceScope scope)
{
    TData* data = dataModuleInstance();
    if (!data)
        return 0;
    TMaterialDialogs dialogs(this, *Tables().ProjektBST, data->BSTTabelle());
    return wb::project::ReplaceBaustoff(InputsHost(), dialogs, data->BSTTabelle(), scope,
                                        ServicesConstructionCalc(Services(), m_servicesHost->Materials()));
}

int TProjektClass::ReplaceBaustoffInAufbauten(int variant, const QString& oldGuid, const QString& newGuid)
{
    return wb::project::ReplaceBaustoffInAufbauten(*m_model, variant, oldGuid, newGuid,
                                                   ServicesConstructionCalc(Services(), m_servicesHost->Materials()));
}

// ---- summer thermal simulation and geometry assistant --------------------------------------

namespace {

// The run's window side: the chart window of the program and the error box of the project.
class TWindowSimulationHost final : public TNKTChartHost {
public:
    TWindowSimulationHost(TfrmNKTChart& chart, std::function<void(const QString&)> error)
        : TNKTChartHost(chart), m_error(std::move(error))
    {
    }
    void ShowError(const QString& text) override { m_error(text); }
    void WaitCursor(bool on) override
    {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }

private:
    std::function<void(const QString&)> m_error;
};

class TWindowGeoHost final : public IGeoAssistHost {
public:
    TWindowGeoHost(TProjektClass& w, const components::IMaterialSource* materials,
                   std::function<void(const QString&)> error)
        : m_w(w), m_materials(materials), m_error(std::move(error))
    {
    }
    void ShowError(const QString& text) override { m_error(text); }
    bool RunAssistant(TGeoAssistantState& state) override
    {
        const auto dialog = wb::shell::formRegistry().hook<TGeoAssistantHook>(QString::fromLatin1(kGeometrieAssistent));
        if (!dialog) {
            m_error(wb::shell::notAvailableText(QStringLiteral("Assistent für Geometrie")));
            return false;
        }
        return dialog(&m_w, state);
    }
    void StoreParameters(const TAssistantDimensions& dims) override { m_w.btnParameterClick(nullptr, dims); }
    void CalculateVariant(int variant, int stage) override { m_w.CalculateVariant(variant, stage); }
    void CreateUndoStream(const QString& d) override { m_w.CreateUndoStream(d); }
    void CalcComponent(wb::shell::MemTable& cons, float& u, float& kkorr, bool& noLayers) override
    {
        components::TConstructionRow row = ConstructionRowFrom(cons);
        components::TBTDaten d{};
        components::TPhysicsContext pc;
        pc.Materials = m_materials;
        const components::TCalcStatus st =
            components::CalcComponent(pc, row, d, components::TGlaserKlima{}, components::TMonatsKlima{}, false, false, false);
        u = float(st.UWert);
        kkorr = d.kkorr;
        noLayers = d.OhneSchichten;
    }
    bool RefUWert(int typ, double& value) override
    {
        wb::shell::TData* data = wb::shell::dataModuleInstance();
        if (!data)
            return false;
        wb::shell::MemTable& t = data->BauteilTypTabelle();
        if (!t.active() || !t.locate(QStringLiteral("Nr."), typ))
            return false;
        value = t.fieldByName(QStringLiteral("RefUWert")).asFloat();
        return true;
    }

private:
    TProjektClass& m_w;
    const components::IMaterialSource* m_materials;
    std::function<void(const QString&)> m_error;
};

} // namespace

QString TProjektClass::SimulationFolder() const
{
    return QDir(m_model->ProjectTempDir).filePath(QString::fromLatin1(sows::kSubFolder));
}

void TProjektClass::PrepareSoWSSimulation(wb::shell::MemTable& raum, const QString& folder)
{
    TPrjTables2& t = *VariantTables(CurrentVariant());
    TSoWSContext ctx;
    ctx.Raum = &raum;
    ctx.Fenster = t.table(QStringLiteral("CalcFensterTabelle"));
    ctx.FAufbau = t.table(QStringLiteral("CalcFAufbauTabelle"));
    ctx.Flaechen = t.table(QStringLiteral("CalcFlaechenTabelle"));
    ctx.Aufbau = t.table(QStringLiteral("CalcAufbauTabelle"));
    ctx.ProjectKind = ProjectKind();
    wb::shell::MemTable* p = Tables().ProjektTabelle;
    ctx.Klimaregion = p && p->active() ? p->fieldByName(QStringLiteral("Klimaregion")).asInteger() : 2;
    wb::shell::TfrmMain* m = wb::shell::frmMain();
    ctx.DebugMode = m && m->DebugMode();
    ctx.CalcConstruction = SoWSPhysicsCalc(m_servicesHost->Materials());
    wb::project::PrepareSoWSSimulation(ctx, folder.isEmpty() ? SimulationFolder() : folder);
}

TSimulationOutcome TProjektClass::RunThermalSimulation(const TSimulationRunFlags& flags, const QString& folder)
{
    TSimulationRun run;
    wb::shell::TfrmMain* m = wb::shell::frmMain();
    run.ExeDir = m ? m->ExeDir() : QCoreApplication::applicationDirPath() + QLatin1Char('/');
    run.Folder = folder.isEmpty() ? SimulationFolder() : folder;
    run.ProjectKind = ProjectKind();
    wb::shell::MemTable* p = Tables().ProjektTabelle;
    run.Klimaregion = p && p->active() ? p->fieldByName(QStringLiteral("Klimaregion")).asInteger() : 2;
    if (m && m->Settings())
        run.TimeoutMs = std::max(1, m->Settings()->readInt(QStringLiteral("Allgemein"), QStringLiteral("NKTTIMEOUT"), 300)) * 1000;
    TWindowSimulationHost host(NKTChart(), [this](const QString& t) { showError(t); });
    return wb::project::RunThermalSimulation(run, flags, host);
}

bool TProjektClass::SimulateRoom(int variant, int roomId, const QString& folder, double& existing, double& permitted)
{
    TPrjTables2* t = VariantTables(variant);
    wb::shell::MemTable* rooms = t ? t->CalcRaumTabelle : nullptr;
    if (!rooms || !rooms->active() || !rooms->locate(QStringLiteral("ID"), QVariant(roomId)))
        return false;
    PrepareSoWSSimulation(*rooms, folder);
    TSimulationRunFlags flags;
    flags.BuildCharts = true; // the report takes its two charts
    const TSimulationOutcome o = RunThermalSimulation(flags, folder);
    existing = o.Existing;
    permitted = o.Maximum;
    return true;
}

void TProjektClass::btnGeoAssiClick(QObject* /*sender*/)
{
    TWindowGeoHost host(*this, m_servicesHost->Materials(), [this](const QString& t) { showError(t); });
    TGeoHandOver handOver(*m_model, host, ProjektParser);
    TGeoAssistantState state;
    handOver.Run(state);
}

// ------------------------------------------------------------------ validation

void TProjektClass::LoadValidierung(const QString& fileName)
{
    throw EGUIException(QStringLiteral("Die Validierung ist für diese Projektart nicht verfügbar: ") + fileName);
}

bool TProjektClass::SaveValidierung(wb::shell::MemTable&)
{
    throw EGUIException(QStringLiteral("Die Validierung ist für diese Projektart nicht verfügbar."));
}

} // namespace wb::project
