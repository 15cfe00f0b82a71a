// The plant wizard and the plant database commands of the "Technik" tab, and the thermal-bridge
// take-over of the thermal-bridge tab.
#include "window4108/forms/PlantDbDialogs.h"
#include "window4108/forms/PlantWizardDialog.h"
#include "window4108/forms/TfrmProjekt.h"
#include "window4108/model/PlantBuild.h"
#include "window4108/model/PlantDatabase.h"
#include "window4108/model/PlantEditor.h"

#include "calc4108/plant/Catalogue.h"
#include "project/dialogsui/ThermalBridgeDialogs.h"
#include "project/model/PrjTables.h"
#include "project/open/ProjectOpener.h"
#include "shell/app/TfrmMain.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <QScopeGuard>

#include <memory>

namespace wb::window4108 {

using shell::MemTable;
using wb::project::TPrjTables2;
using wb::project::TProjectModel;

namespace {

// A project table that has no EAWLocked field counts as unlocked; only a field that exists and
// reads true blocks the commands.
bool locked(MemTable& p)
{
    const shell::Field f = p.findField(QStringLiteral("EAWLocked"));
    return f.isValid() && f.asBoolean();
}

} // namespace

std::function<void()>& TfrmProjekt::openPlantDatabase()
{
    // One hook shared by all project windows. While it is empty, btnAnlagenKopieClick goes through
    // the main window's opener instead.
    static std::function<void()> f;
    return f;
}

int TfrmProjekt::runDialog(QDialog& d)
{
    // With a dialogAnswer hook set, the hook supplies the result and no modal loop runs. Callers
    // treat 1, the value of QDialog::Accepted, as the only consent.
    return dialogAnswer() ? dialogAnswer()(d) : d.exec();
}

// ------------------------------------------------------------------ wizard

void TfrmProjekt::btnTechAssClick()
{
    MemTable& projekt = *Tables().ProjektTabelle;
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (locked(projekt) || !s || !s->EnergieTabelle)
        return;
    MemTable& e = *s->EnergieTabelle;
    // The scan must see every row, so a filter left on the table is lifted first.
    e.setFiltered(false);
    bool own = false;
    QList<QPair<int, QString>> areas;
    for (e.first(); !e.eof(); e.next()) {
        // One row with an ID of 10 or more is enough to set own. With IDs 1 to 9 only, own stays
        // false and the wizard skips its entry page further down.
        if (e.fieldByName(QStringLiteral("ID")).asInteger() >= 10)
            own = true;
        // Rows with Funktion 1 are the areas the wizard offers, as pairs of ID and name.
        if (e.fieldByName(QStringLiteral("Funktion")).asInteger() == 1)
            areas << qMakePair(e.fieldByName(QStringLiteral("ID")).asInteger(), e.fieldByName(QStringLiteral("Bezeichnung")).asString());
    }
    MemTable& v = *Tables().VariantenTabelle;
    // Puts the cursor on the current variant. AnlagenCode is read from this row now and written
    // back to the same row after the dialog, so the cursor must not move in between.
    v.locate(QStringLiteral("Nr"), CurrentVariant());
    auto dlg = std::make_unique<TfrmAnlagenAssistent>(this, areas);
    dlg->AnlagenCode = v.fieldByName(QStringLiteral("AnlagenCode")).asString().left(30);
    if (auto* m = dlg->findChild<QLabel*>(QStringLiteral("lblModus")))
        m->setText(QStringLiteral("Berechnung nach DIN V 4701-10/12"));
    dlg->setPage(wpEintrag);
    // the plant table shows its areas while the dialog is open
    e.setFilter(QStringLiteral("Funktion = 1"));
    e.setFiltered(true);
    e.first();
    // Without rows of its own the variant starts on a page chosen from the project's Modus. This
    // has to be settled before FormShow.
    if (!own) {
        dlg->EntryPage = false;
        dlg->setPage(wizardStartPage(false, projekt.fieldByName(QStringLiteral("Modus")).asInteger()));
    }
    dlg->FormShow();
    // Both flags record how far the work got, and the guard below reads them to undo just what was
    // started.
    bool updating = false, built = false;
    // Kept because the handler is taken off the table during the build and has to come back on
    // every way out.
    const shell::DataSetEvent afterPost = e.events().afterPost;
    if (ETV)
        ETV->setUpdatesEnabled(false);
    // Runs on cancel, refusal, failure and success alike. The dialog goes first, as it works with
    // the filtered table. EndUpdate comes before cbKomponentenChange because that method returns
    // at once while the model is updating, which would leave the editor showing the old row.
    const auto closing = qScopeGuard([&] {
        dlg.reset();
        e.setFiltered(false);
        if (updating)
            model().EndUpdate();
        e.events().afterPost = afterPost;
        if (ETV)
            ETV->setUpdatesEnabled(true);
        BuildEnergieTree(ETV);
        cbKomponentenChange(nullptr);
        CalculateVariant(CurrentVariant(), 3);
        if (built) // the posted rows end with one undo entry
            CreateUndoStream(QStringLiteral("Anlagen-Assistent;"));
    });
    // Cancelling writes nothing, yet the guard still lifts the filter, rebuilds the tree and
    // recalculates.
    if (runDialog(*dlg) != 1)
        return;
    try {
        const TWizardAnswers a = dlg->answers();
        TWizardBuildInput in{a, own, dlg->chosenArea(), dlg->year()};
        // The filter still shows areas only; the refusal check and the build need the complete
        // plant table.
        e.setFiltered(false);
        // A refusal leaves here, before the first write, so variant, project and plant rows stay
        // as they were.
        if (const QString r = wizardBuildRefusal(e, in); !r.isEmpty())
            throw wb::EGUIException(r);
        TProjectModel::EnsureEditMode(v);
        v.fieldByName(QStringLiteral("AnlagenCode")).setAsString(dlg->AnlagenCode);
        v.post();
        // The project's year is filled in only where it is null; a year already entered is kept
        // even if the wizard names another.
        if (a.bestand == 2 && projekt.fieldByName(QStringLiteral("BjAnlage")).isNull()) {
            TProjectModel::EnsureEditMode(projekt);
            projekt.fieldByName(QStringLiteral("BjAnlage")).setAsString(in.year.trimmed());
            projekt.post();
        }
        // Pending edits are posted before the update begins, while the normal afterPost handler is
        // still in place.
        model().PostAllTables();
        model().BeginUpdate();
        updating = true;
        // The build posts many rows; without this the handler would run for each of them on a
        // half-built plant.
        e.events().afterPost = nullptr;
        BuildWizardPlant(e, in, [this] { return model().GetNextID(); });
        // Set only once the build has returned. If it throws, built stays false and no undo entry
        // is made.
        built = true;
        SetModified(true);
    } catch (const wb::EWarmbauException& x) {
        box(QStringLiteral("Fehler"), x.message());
    }
}

// ------------------------------------------------------------------ plant database

void TfrmProjekt::btnHoleWerteHeizungClick()
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    const TPlantTables tables = plantTables();
    // Tested before CalcLock is set, so leaving here cannot keep the calculation locked.
    if (locked(*Tables().ProjektTabelle) || !s || !s->CalcEnergieTabelle || !s->EnergieLookup || !tables.HeizDB || !tables.HeizDBDetail)
        return;
    MemTable& db = *tables.HeizDB;
    CalcLock = true;
    auto dlg = std::make_unique<TfrmAnlagenDBHolen>(this, db, *s->EnergieLookup);
    bool updating = false, taken = false;
    // The lock is released first because CalculateVariant follows at the end. The database filter
    // is removed after the dialog that sets it is gone, so the shared table is left unfiltered for
    // its other users.
    const auto closing = qScopeGuard([&] {
        CalcLock = false;
        dlg.reset();
        db.setFiltered(false);
        if (updating)
            model().EndUpdate();
        if (ETV)
            ETV->setUpdatesEnabled(true);
        BuildEnergieTree(ETV);
        cbKomponentenChange(nullptr);
        CalculateVariant(CurrentVariant(), 3);
        if (taken)
            CreateUndoStream(QStringLiteral("Anlagendaten aus Datenbank;"));
    });
    // The chosen plant is simply the database table's current row, so an empty list ends here even
    // after OK.
    if (runDialog(*dlg) != 1 || !db.currentRow())
        return;
    try {
        model().BeginUpdate();
        updating = true;
        if (ETV)
            ETV->setUpdatesEnabled(false);
        MemTable& e = *s->CalcEnergieTabelle;
        e.setFiltered(false);
        // The dialog must still exist at this point: its radio button, check box and scratch
        // choices are read directly. An area or strand of 0 means none was chosen.
        TPlantTarget target;
        target.newArea = dlg->RadioButton2->isChecked();
        target.area = dlg->Ber;
        target.strand = dlg->Str;
        target.deleteEntries = dlg->cbDeleteEntrys->isChecked();
        const shell::Field hk = db.findField(QStringLiteral("HKTemp"));
        // A missing or null temperature is passed as -1, which keeps it apart from a stored 0.
        target.hkTemp = hk.isValid() && !hk.isNull() ? hk.asInteger() : -1;
        const auto nextId = [this] { return model().GetNextID(); };
        int area = 0;
        // Has to run before the components are copied: it yields the area ID and the strand slots
        // that HeizungUebernehmen attaches them to.
        TStrandSlots st = PreparePlantTarget(e, target, nextId, &area);
        // the stored plant's components in the detail table's order
        MemTable& all = *tables.HeizDBDetail;
        // A separate cursor over the detail rows, so the index and range set here do not disturb
        // the shared detail table.
        MemTable detail(all, all.store().schema());
        detail.open();
        detail.addIndex(QStringLiteral("PlantOrder"), QStringLiteral("ID;Nr"));
        detail.setIndexName(QStringLiteral("PlantOrder"));
        const int plant = db.fieldByName(QStringLiteral("ID")).asInteger();
        // The index is ID;Nr but the range names the ID alone, so it selects all components of one
        // plant sorted by Nr. Plant 7 gives 7/1, 7/2, 7/3 and so on.
        detail.setRange({plant}, {plant});
        const calc4108::plant::TAnlagenKatalog& katalog = calc4108::plant::TAnlagenKatalog::shipped();
        // The loaded catalogue table takes precedence; the shipped catalogue answers only while
        // that table is absent or not open.
        MemTable* catalogue = tables.Anlagen && tables.Anlagen->active() ? tables.Anlagen : nullptr;
        const KindIsExisting existing = [&](int t, int f, int k) {
            if (catalogue) {
                const QVariant b = catalogue->lookup(QStringLiteral("Typ;Funktion;SubTyp"), {t, f, k}, QStringLiteral("Bestand"));
                // A kind the catalogue does not know counts as not existing stock. Mind the
                // argument order: the lookup takes service, function, kind, whereas nameOf below
                // takes function first.
                return b.isValid() && b.toBool();
            }
            const calc4108::plant::TKatalogRow* r = katalog.find(calc4108::plant::TAnlagenKatalog::nameOf(f, t, k));
            return r && r->Bestand;
        };
        HeizungUebernehmen(e, detail, area, st, existing, nextId);
        taken = true;
        SetModified(true);
    } catch (const wb::EWarmbauException& x) {
        box(QStringLiteral("Fehler"), x.message());
    }
}

void TfrmProjekt::btnAnlagenKopieClick()
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    const TPlantTables tables = plantTables();
    if (!s || !s->EnergieLookup || !tables.HeizDB || !tables.HeizDBDetail)
        return;
    TfrmHeizDBKopie dlg(this);
    BuildEnergieTree(dlg.ETV);
    // Preselects the first entry, so OK works without a click; an empty tree has no current item
    // and ends the command below.
    if (dlg.ETV->topLevelItemCount() > 0)
        dlg.ETV->setCurrentItem(dlg.ETV->topLevelItem(0));
    if (runDialog(dlg) != 1 || !dlg.ETV->currentItem())
        return;
    // Tree items carry the ID of their plant row in the user role of column 0.
    const int id = dlg.ETV->currentItem()->data(0, Qt::UserRole).toInt();
    if (s->EnergieTabelle)
        s->EnergieTabelle->locate(QStringLiteral("ID"), id);
    try {
        const int plant = StorePlantInDatabase(*s->EnergieLookup, *tables.HeizDB, *tables.HeizDBDetail, id,
                                               dlg.edtBezeichnung->text(), dlg.Memo->toPlainText());
        // 0 means that the selection held nothing to store; the user gets a hint and the database
        // is not opened.
        if (plant == 0) {
            box(QStringLiteral("Hinweis"), QString::fromUtf8(kNothingToStoreText));
            return;
        }
    } catch (const wb::EWarmbauException& x) {
        box(QStringLiteral("Fehler"), x.message());
        return;
    }
    // The hook has priority. Without it, the page is opened only if a main window and its project
    // opener exist; otherwise the stored plant is kept and nothing opens.
    if (openPlantDatabase())
        openPlantDatabase()();
    else if (wb::shell::TfrmMain* m = wb::shell::frmMain())
        if (wb::project::TProjectOpener* o = wb::project::TProjectOpener::of(*m))
            o->OpenDBClick(4); // the plant database
}

// ------------------------------------------------------------------ thermal bridges

void TfrmProjekt::btnHoleWerteWBClick()
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    const TPlantTables tables = plantTables();
    // A current thermal bridge is required because the database values are taken into that row.
    if (locked(*Tables().ProjektTabelle) || !s || !s->WbrueckenTabelle || !tables.WB || !s->WbrueckenTabelle->currentRow())
        return;
    MemTable& b = *s->WbrueckenTabelle;
    // A filled GUID marks an imported bridge. Declining the question ends the command before the
    // database dialog is made.
    if (!b.fieldByName(QStringLiteral("GUID")).isNull()
        && !ask(QStringLiteral("Diese Wärmebrücke wurde aus dem ZAM Tessaro importiert.\r\nSoll die Wärmebrücke überschrieben werden?")))
        return;
    wb::project::TfrmWBDB::Context ctx;
    ctx.wb = tables.WB;
    ctx.typ = tables.WBTyp;
    std::unique_ptr<wb::project::TfrmWBDB> dlg(wb::project::TfrmWBDB::CreateWBDB(this, 1, ctx));
    // A dialog that could not be created is treated like a cancelled one.
    if (!dlg || runDialog(*dlg) != 1)
        return;
    try {
        TakeThermalBridge(b, *tables.WB, dlg->PsiWert);
    } catch (const wb::EWarmbauException& x) {
        box(QStringLiteral("Fehler"), x.message());
        return;
    }
    // Reached only after a successful take-over, so the user can go straight on to the count.
    if (QWidget* count = control(QStringLiteral("dbedtWBAnz")))
        count->setFocus();
}

} // namespace wb::window4108
