// The construction database window offscreen: grid, header and layer rows, the preview, editing
// through the editor (also right after an insert), copying, searching; the conversion's dialog
// answers and the registry entries.
#include "components/construction/BuildUpFixture.h"
#include "components/constructionui/BauteilDB.h"
#include "components/constructionui/MaterialDecider.h"
#include "components/constructionui/Registration.h"
#include "components/physics/LayerMemo.h"
#include "shell/app/MessageBoxes.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/dataext/DataSource.h"
#include "shell/dataui/TableModel.h"
#include "support/RecordedBoxes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace wbtest::construction;

namespace {

using Boxes = wbtest::RecordedBoxes;

// The catalogue: two constructions, the second with a material that is not in the table.
struct DBFixture : Fixture {
    // Collects message boxes as pairs of title and text in shown, so a test can check a notice
    // after the fact.
    Boxes boxes;
    // The fixture owns the table and lends it to the window as a raw pointer, so a window has to
    // be gone before its fixture. Declaring the fixture first in a test gives that order.
    std::unique_ptr<MemTable> database = MemTable::create(QStringLiteral("BauteilTabelle"));
    // Shared by all windows of one fixture: the layout that one window writes on closing is what
    // the next one reads.
    QTemporaryDir config;
    // Counts calls of the after-insert handler that was installed before a window existed, which
    // shows whether the window takes it over and gives it back.
    int afterInsertBefore = 0;

    // The handler is set only after both add calls, so their appends do not count and the counter
    // starts at 0.
    DBFixture()
    {
        database->open();
        add("Wand", 1, 0, kWall);
        // The memo begins with layer number, layer type, material GUID, rib GUID and thickness in
        // mm, so this is one plain layer of 240 mm without a rib.
        add("Dach", 4, 3, "1;0;{ZZ};;240,0;0;0;0;");
        database->locate(QStringLiteral("Name"), QStringLiteral("Wand")); // rows in name order: Dach, Wand
        database->events().afterInsert = [this](MemTable&) { ++afterInsertBefore; };
    }
    // Appends and posts one record. The GUID is the name in braces, "Wand" giving {Wand}, so names
    // have to differ where a test relies on distinct GUIDs. The numeric values other than type and
    // category are the same for each record.
    void add(const char* name, int type, int category, const char* memo)
    {
        database->append();
        database->fieldByName(QStringLiteral("GUID")).setAsString(QStringLiteral("{") + QString::fromUtf8(name) + QLatin1Char('}'));
        database->fieldByName(QStringLiteral("Name")).setAsString(QString::fromUtf8(name));
        database->fieldByName(QStringLiteral("Bauteiltyp")).setAsInteger(type);
        database->fieldByName(QStringLiteral("Kategorie")).setAsInteger(category);
        database->fieldByName(QStringLiteral("UWert")).setAsFloat(0.25);
        database->fieldByName(QStringLiteral("Ai")).setAsFloat(0.13);
        database->fieldByName(QStringLiteral("Aa")).setAsFloat(0.04);
        database->fieldByName(QStringLiteral("BSTMemo")).setAsString(QString::fromUtf8(memo));
        database->post();
    }
    // Opens the window on the fixture's tables; cm switches the displayed unit from mm to cm. Each
    // call makes a new window, but on the same table and the same configuration directory.
    std::unique_ptr<TfrmBauteilDB> window(bool cm = false)
    {
        TBauteilDBContext c;
        c.Tables = {materials.get(), materials.get(), materials.get(), nullptr, types.get(), database.get()};
        c.Settings = {cm, false, config.path()};
        auto w = std::make_unique<TfrmBauteilDB>(nullptr, std::move(c));
        w->show();
        return w;
    }
};

// Returns the displayed texts of the visible cells in model order, not in screen order, so a moved
// column does not change the result. Compare with header captions only after mapping the order.
QStringList gridRow(QTableView* view, int row)
{
    QStringList cells;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            cells << view->model()->index(row, c).data().toString();
    return cells;
}

// Counts the pixels that are not opaque white. An image without any size gives 0 as well, so 0
// means "nothing drawn" and not "a white picture exists".
int nonWhite(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return n;
}

} // namespace

TEST(BauteilDB, GridHeaderAndLayerRowsShowTheCurrentConstruction)
{
    DBFixture f;
    auto w = f.window();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Datenbank Bauteile"));
    QTableView* grid = w->gridBaustoffDBTableView1;
    QStringList captions;
    // Here v is the position on screen and logicalIndex turns it into the model column, so the
    // captions come out in the order the user sees.
    for (int v = 0; v < grid->model()->columnCount(); ++v) {
        const int c = grid->horizontalHeader()->logicalIndex(v);
        if (!grid->isColumnHidden(c))
            captions << grid->model()->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Bauteil"), QStringLiteral("U [W/(m²/K)]"),
                                     QStringLiteral("Bauteiltyp"), QStringLiteral("Kategorie")}));
    // In model order the cells are name, type, U-value and category. The first "Dach" is therefore
    // the construction's name and the second the word for type 4; 0.25 appears with a decimal
    // comma and category 3 as its text.
    EXPECT_EQ(gridRow(grid, 0), (QStringList{QStringLiteral("Dach"), QStringLiteral("Dach"), QStringLiteral("0,25"),
                                             QStringLiteral("Pauschalwerte Altbau")}));
    EXPECT_TRUE(gridRow(grid, 1).contains(QStringLiteral("Außenwand")));
    // The window opens on the record the table already stands on: the fixture located "Wand",
    // which is the second row in name order.
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("2 Bauteile"));
    EXPECT_EQ(w->DBText1->text(), QStringLiteral("Außenwand"));
    EXPECT_EQ(w->DBText2->text(), QStringLiteral("Wand"));
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    // the wall's three layers: numbers, names, sizes, heights, stripes
    ASSERT_EQ(w->Frames().size(), 3);
    // The third layer is the one with a rib, so it alone fills the rib name, width and spacing
    // labels, and its row is 44 high instead of 26.
    const TShowLayerFrame* rib = w->Frames()[2];
    EXPECT_EQ(rib->objectName(), QStringLiteral("Layer3"));
    EXPECT_EQ(rib->lblLayerNr->text(), QStringLiteral("3."));
    EXPECT_EQ(rib->lblBaustoff->text(), QStringLiteral("Mineralwolle"));
    EXPECT_EQ(rib->lblRippe->text(), QStringLiteral("Nadelholz"));
    EXPECT_EQ(rib->lblD->text(), QStringLiteral("100,0"));
    EXPECT_EQ(rib->lblB->text(), QStringLiteral("60"));
    EXPECT_EQ(rib->lblA->text(), QStringLiteral("625"));
    EXPECT_EQ(rib->height(), 44);
    EXPECT_EQ(w->Frames()[1]->height(), 26);
    EXPECT_EQ(w->Frames()[0]->palette().color(QPalette::Window), QColor(240, 251, 255));
    EXPECT_EQ(w->Frames()[1]->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_GT(nonWhite(w->Picture()), 0);

    // a row change: the roof's material is unknown, its name empty
    grid->setCurrentIndex(grid->model()->index(0, 1));
    EXPECT_EQ(f.database->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Dach"));
    EXPECT_EQ(w->DBText1->text(), QStringLiteral("Dach"));
    ASSERT_EQ(w->Frames().size(), 1);
    EXPECT_EQ(w->Frames()[0]->lblBaustoff->text(), QString());
    // The thickness comes from the memo and not from the material table, so it shows even though
    // {ZZ} finds no material.
    EXPECT_EQ(w->Frames()[0]->lblD->text(), QStringLiteral("240,0"));
    // the table moved elsewhere: the grid follows
    f.database->last();
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(w->Frames().size(), 3);
}

// Runs the same wall in both units, then opens the window on a table without records.
TEST(BauteilDB, CentimetresAndAnEmptyCatalogue)
{
    struct Case {
        bool cm;
        const char *unit, *d, *a;
    };
    // In cm the thickness gets two decimals and the spacing one: 175 mm becomes "17,50" and 625 mm
    // becomes "62,5". In mm the thickness has one decimal and the spacing none.
    for (const Case& c : {Case{false, "[mm]", "175,0", "625"}, Case{true, "[cm]", "17,50", "62,5"}}) {
        DBFixture f;
        auto w = f.window(c.cm);
        EXPECT_EQ(w->lblEinheit->text(), QString::fromLatin1(c.unit));
        ASSERT_EQ(w->Frames().size(), 3);
        EXPECT_EQ(w->Frames()[1]->lblD->text(), QString::fromLatin1(c.d));
        EXPECT_EQ(w->Frames()[2]->lblA->text(), QString::fromLatin1(c.a));
    }
    DBFixture f;
    // Emptied before the window opens, so the constructor itself has to cope with having no
    // current record.
    f.database->emptyTable();
    auto w = f.window();
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("<Keine Bauteile vorhanden>"));
    EXPECT_TRUE(w->Frames().isEmpty());
    EXPECT_EQ(nonWhite(w->Picture()), 0);
}

TEST(BauteilDB, EditingRebuildsOnceAfterTheEditorAndAnInsertedRowOpensIt)
{
    DBFixture f;
    auto w = f.window();
    // Starting at -1 makes the later check for 0 fail if the dialog callback never ran.
    int editors = 0, buildsWhileOpen = -1;
    // Takes the place of the modal exec, so the editor can be operated from code and the click
    // returns when this function does. It serves both the edit button and the navigator's insert.
    w->ExecDialog = [&](QDialog& d) {
        auto* editor = qobject_cast<TfrmBauteilBearbeiten*>(&d);
        EXPECT_NE(editor, nullptr);
        // EXPECT_NE does not leave the function, so this return prevents a null dereference
        // further down.
        if (!editor)
            return int(QDialog::Rejected);
        ++editors;
        EXPECT_FALSE(editor->btnDatenbank->isVisibleTo(editor)); // database mode
        const int before = w->LayerListBuilds();
        editor->show(); // what exec() does first
        editor->btnNewLayerClick();
        // Puts the material of list row 0 into the new layer. A layer left without material is
        // dropped when the editor closes, and the expected layer counts would be one short.
        editor->MaterialDoubleClick(0);
        editor->dbedtName->setText(QStringLiteral("Neue Wand"));
        // QLineEdit emits editingFinished on Return or loss of focus but not on setText, so the
        // signal is raised by hand to get the name into the record.
        emit editor->dbedtName->editingFinished();
        buildsWhileOpen = w->LayerListBuilds() - before;
        editor->btnOKClick();
        return int(QDialog::Accepted);
    };
    // Taken before the click: the edit changes layers, material and name, yet the list may be
    // built only once more, after the editor has closed.
    const int builds = w->LayerListBuilds();
    w->btnBearbeiten->click();
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(buildsWhileOpen, 0);
    EXPECT_EQ(w->LayerListBuilds(), builds + 1);
    EXPECT_EQ(w->Frames().size(), 4);
    EXPECT_EQ(f.database->state(), wb::shell::DataSetState::Browse);
    EXPECT_EQ(w->DBText2->text(), QStringLiteral("Neue Wand"));
    EXPECT_EQ(ReadLayerMemo(f.database->fieldByName(QStringLiteral("BSTMemo")).asString()).size(), 4u);

    // the navigator's insert opens the editor at once
    w->navInsert->click();
    EXPECT_EQ(editors, 2);
    EXPECT_EQ(f.database->recordCount(), 3);
    EXPECT_EQ(f.database->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Neue Wand"));
    EXPECT_EQ(w->Frames().size(), 1);

    // a copy does not
    f.database->locate(QStringLiteral("Name"), QStringLiteral("Neue Wand"));
    const QString guid = f.database->fieldByName(QStringLiteral("GUID")).asString();
    const QString memo = f.database->fieldByName(QStringLiteral("BSTMemo")).asString();
    w->btnKopieren->click();
    EXPECT_EQ(editors, 2);
    EXPECT_EQ(f.database->recordCount(), 4);
    EXPECT_EQ(f.database->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Neue Wand (Kopie)"));
    EXPECT_NE(f.database->fieldByName(QStringLiteral("GUID")).asString(), guid);
    EXPECT_EQ(f.database->fieldByName(QStringLiteral("BSTMemo")).asString(), memo);
    // Two inserts have happened, but while the window is open its own handler is in place and the
    // fixture's stays silent.
    EXPECT_EQ(f.afterInsertBefore, 0);

    // closing: layout written, the former after-insert handler back
    w->close();
    EXPECT_TRUE(QFile::exists(QDir(f.config.path()).filePath(QStringLiteral("dbbauteil.dat"))));
    // Ownership is given up before the pending deletion is carried out; otherwise the unique_ptr
    // would delete the window a second time.
    w.release(); // deleted on close
    // Without a running event loop a deferred deletion is not carried out by itself, so it is
    // delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.database->append();
    EXPECT_EQ(f.afterInsertBefore, 1);
    // Discards the half-made record that served only to fire the handler.
    f.database->cancel();
}

TEST(BauteilDB, SearchUsesTheRegistrysSearchWindowWithoutPrepositioning)
{
    DBFixture f;
    auto w = f.window();
    // This registry is shared by the whole program, so the entry added here has to be removed
    // again before other tests run.
    wb::shell::FormRegistry& reg = wb::shell::formRegistry();
    // The registered dialog copies its arguments into dynamic properties, from which the
    // ExecDialog callback reads them back.
    reg.add(QString::fromLatin1(wb::shell::forms::kLexTree), [](QObject* parent, const wb::shell::FormArgs& a) -> QObject* {
        auto* d = new QDialog(qobject_cast<QWidget*>(parent));
        for (auto it = a.begin(); it != a.end(); ++it)
            d->setProperty(it.key().toLatin1().constData(), it.value());
        return d;
    });
    QVariantMap seen;
    int recNoAtOpen = 0;
    w->ExecDialog = [&](QDialog& d) {
        for (const QByteArray& p : d.dynamicPropertyNames())
            seen[QString::fromLatin1(p)] = d.property(p.constData());
        // Record numbers count from 1, so "Wand" in grid row 1 is record 2. Reading it before
        // locate shows that the window did not move the table first.
        recNoAtOpen = f.database->recNo();
        f.database->locate(QStringLiteral("Name"), QStringLiteral("Dach")); // what the search window does on OK
        return int(QDialog::Accepted);
    };
    w->btnSuchen->click();
    // Removed directly after the click, because the second click further down needs the registry
    // without a search window.
    reg.remove(QString::fromLatin1(wb::shell::forms::kLexTree));
    using namespace wb::shell::forms;
    EXPECT_EQ(recNoAtOpen, 2); // still on "Wand"
    EXPECT_EQ(seen.value(QLatin1String(kArgLabel)).toString(), QStringLiteral("Bauteil"));
    EXPECT_EQ(seen.value(QLatin1String(kArgSearchField)).toString(), QStringLiteral("Name"));
    EXPECT_EQ(seen.value(QLatin1String(kArgInfoCaption)).toString(), QStringLiteral("U-Wert"));
    EXPECT_EQ(seen.value(QLatin1String(kArgFilterField)).toString(), QStringLiteral("Kategorie"));
    // "(kein)" stands in front, so the entries are one off from the stored numbers: category 3,
    // "Pauschalwerte Altbau", is at index 4.
    EXPECT_EQ(seen.value(QLatin1String(kArgFilterNames)).toStringList(),
              (QStringList{QStringLiteral("(kein)"), QStringLiteral("Neubau"), QStringLiteral("Altbau"),
                           QStringLiteral("Sanierung"), QStringLiteral("Pauschalwerte Altbau")}));
    const QStringList typeNames = seen.value(QLatin1String(kArgCategoryNames)).toStringList();
    // The list is indexed by type number, so the wall's type 1 gives its name and number 2 gives
    // "Unbekannt". An index past the end would give an empty string and fail the check without a
    // crash.
    EXPECT_EQ(typeNames.value(1), QStringLiteral("Außenwand"));
    EXPECT_EQ(typeNames.value(2), QStringLiteral("Unbekannt"));
    EXPECT_EQ(w->DBText2->text(), QStringLiteral("Dach"));
    EXPECT_EQ(w->gridBaustoffDBTableView1->currentIndex().row(), 0);

    // without the search window: a notice
    w->btnSuchen->click();
    // Has to be an ASSERT, since back() on an empty container is undefined.
    ASSERT_FALSE(f.boxes.shown.empty());
    EXPECT_EQ(f.boxes.shown.back().first, QStringLiteral("Hinweis"));
}

TEST(ConversionDialog, AnswersOfTheRegistrysReplaceDialog)
{
    Boxes boxes;
    Fixture f;
    wb::shell::FormRegistry& reg = wb::shell::formRegistry();
    TReplaceDialogDecider decider(nullptr, f.materials.get());
    QString chosen;
    // without the dialog the material is taken over
    EXPECT_EQ(decider.AskMaterial(QStringLiteral("Lehm"), QStringLiteral("{KP}"), chosen), 1);

    // Registers a dialog with a combo box named lbBST whose items carry the material GUIDs as
    // data, so text and key stay apart.
    reg.add(QStringLiteral("TfrmBSTReplace"), [](QObject* parent, const wb::shell::FormArgs& a) -> QObject* {
        auto* d = new QDialog(qobject_cast<QWidget*>(parent));
        auto* lookup = new QComboBox(d);
        lookup->setObjectName(QStringLiteral("lbBST"));
        lookup->addItem(QStringLiteral("Kalkputz"), QStringLiteral("{KP}"));
        lookup->addItem(QStringLiteral("Kalksandstein"), QStringLiteral("{KS}"));
        // Preselects the proposed material: {KS} is found at index 1. An unknown GUID gives -1,
        // which leaves the box without a selection.
        lookup->setCurrentIndex(lookup->findData(a.value(QStringLiteral("guid"))));
        d->setProperty("name", a.value(QLatin1String(wb::shell::forms::kArgLabel)));
        return d;
    });
    QString name;
    // The returned code comes back unchanged as the answer of AskMaterial, here 6.
    decider.ExecDialog = [&](QDialog& d) {
        name = d.property("name").toString();
        return 6;
    };
    EXPECT_EQ(decider.AskMaterial(QStringLiteral("Beton"), QStringLiteral("{KS}"), chosen), 6);
    reg.remove(QStringLiteral("TfrmBSTReplace"));
    EXPECT_EQ(name, QStringLiteral("Beton"));
    EXPECT_EQ(chosen, QStringLiteral("{KS}"));
    decider.Message(QStringLiteral("Hallo"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].second, QStringLiteral("Hallo"));
}

TEST(ConversionDialog, RegistryHasTheConversionHook)
{
    // A local registry keeps the registrations out of the shared one, so nothing has to be removed
    // afterwards.
    wb::shell::FormRegistry reg;
    registerConstructionForms(reg);
    EXPECT_TRUE(reg.hook<wb::shell::TakeProjectMaterialsHook>(QString::fromLatin1(wb::shell::forms::kTakeProjectMaterials)));
}

// A stored layout comes back as the user left it, but even one that showed every column (an
// old file) shows none of the list's internal fields ("GUID", "BSTMemo", "Ai" …).
TEST(BauteilDB, StoredGridLayoutRestoresWithoutInternalColumns)
{
    DBFixture f;
    // Lists the visible captions in screen order, so it detects hidden columns as well as moved
    // ones.
    const auto heads = [](QTableView* grid) {
        QStringList shown;
        for (int v = 0; v < grid->model()->columnCount(); ++v) {
            const int c = grid->horizontalHeader()->logicalIndex(v);
            if (!grid->isColumnHidden(c))
                shown << grid->model()->headerData(c, Qt::Horizontal).toString();
        }
        return shown;
    };
    {
        auto w = f.window();
        QTableView* grid = w->gridBaustoffDBTableView1;
        grid->setColumnHidden(grid->horizontalHeader()->logicalIndex(1), true); // "U [W/(m²/K)]"
        // Closing writes the layout. The unique_ptr keeps ownership this time and deletes the
        // window at the end of the block, and Qt then drops any deferred deletion still queued for
        // it.
        w->close();
    }
    // The temporary window lives until the end of the full expression, so its grid is still valid
    // while heads reads it.
    EXPECT_EQ(heads(f.window()->gridBaustoffDBTableView1),
              (QStringList{QStringLiteral("Bauteil"), QStringLiteral("Bauteiltyp"), QStringLiteral("Kategorie")}));
    {
        // Builds a plain view on the same table with no column hidden and saves its layout, which
        // gives a file that marks even the internal columns as visible.
        wb::shell::DataSource src(f.database.get());
        wb::shell::TableModel all(&src);
        QTableView plain;
        plain.setModel(&all);
        // Opening for writing truncates the layout saved above. The block closes the file at its
        // end, so the content is on disk before the next window reads it.
        QFile layout(QDir(f.config.path()).filePath(QStringLiteral("dbbauteil.dat")));
        ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
        layout.write(wb::shell::saveColumnLayout(plain));
    }
    // in the old file's order
    EXPECT_EQ(heads(f.window()->gridBaustoffDBTableView1),
              (QStringList{QStringLiteral("Bauteil"), QStringLiteral("Bauteiltyp"), QStringLiteral("U [W/(m²/K)]"),
                           QStringLiteral("Kategorie")}));
}
