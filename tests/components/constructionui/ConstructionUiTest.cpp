// The build-up editor's windows offscreen: a layer row, the wedge, correction and gtot dialogs,
// the editor in both modes with its commands, and the registry entries.
#include "components/construction/BuildUpFixture.h"
#include "components/constructionui/BuildUpDialogs.h"
#include "components/constructionui/BuildUpWindow.h"
#include "components/constructionui/LayerFrame.h"
#include "components/constructionui/Registration.h"
#include "shell/app/MessageBoxes.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "support/RecordedBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace wbtest::construction;

namespace {

using Boxes = wbtest::RecordedBoxes;

// The editor's tables: the fixture's catalogue plus a separate material list and categories.
struct WindowFixture : Fixture {
    // Material list for the editor's grid, kept apart from the catalogue so that category and kind
    // can be filled in without touching the fixture's materials.
    std::unique_ptr<MemTable> list = MemTable::create(QStringLiteral("BSTTabelle"));
    std::unique_ptr<MemTable> categories = MemTable::create(QStringLiteral("BSTTypTabelle"));
    // Stays empty unless a test adds a construction for the "Datenbank" command to take over.
    std::unique_ptr<MemTable> database = MemTable::create(QStringLiteral("BauteilTabelle"));
    QTemporaryDir config;
    // Copies each material of the catalogue into the list. Only {KS} also gets a category and a
    // kind, both 1, so the grid has one row where numbers must appear as words.
    explicit WindowFixture(bool project = false) : Fixture(project)
    {
        list->open();
        materials->first();
        while (!materials->eof()) {
            list->append();
            // Two of these field names contain umlauts, so they are converted from UTF-8 and not
            // from Latin-1.
            for (const char* f : {"GUID", "Baustoff", "Abkürzung", "Wärmeleitfähigkeit"})
                list->fieldByName(QString::fromUtf8(f)).setValue(materials->fieldByName(QString::fromUtf8(f)).value());
            if (materials->fieldByName(QStringLiteral("GUID")).asString() == QLatin1String("{KS}")) {
                list->fieldByName(QStringLiteral("Kategorie")).setAsInteger(1);
                list->fieldByName(QStringLiteral("Typ")).setAsInteger(1);
            }
            list->post();
            materials->next();
        }
        categories->open();
        // Gives number 1 its name, which turns the category of {KS} into "Mauerwerk" in the grid.
        categories->append();
        categories->fieldByName(QStringLiteral("Nr")).setAsInteger(1);
        categories->fieldByName(QStringLiteral("Typ")).setAsString(QStringLiteral("Mauerwerk"));
        categories->post();
        database->open();
    }
    // The order of the slots matters: the catalogue is in the first and third, the separate list
    // in the second. All are raw pointers into the fixture, which has to outlive the window.
    TBuildUpTables tables()
    {
        return {materials.get(), list.get(), materials.get(), categories.get(), types.get(), database.get()};
    }
    // Mode 0 edits a record of the construction database, mode 1 one of the project. The window
    // works on the fixture's current row in rows and is handed owner, whose handler count is
    // checked after closing.
    std::unique_ptr<TfrmBauteilBearbeiten> window(int mode, bool cm = false, bool autoname = false)
    {
        auto w = std::make_unique<TfrmBauteilBearbeiten>(nullptr, rows.get(), mode, tables(),
                                                         TBuildUpSettings{cm, autoname, config.path()}, &owner);
        w->show();
        return w;
    }
};

// Searches the displayed text of every model column, hidden ones included, and returns the first
// matching row or -1. It therefore finds a row by its GUID as well as by its name.
int rowOf(QTableView* view, const QString& guid)
{
    auto* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString() == guid)
                return r;
    return -1;
}

} // namespace

TEST(LayerFrame, TypeSetsHeightTabbingAndWedgeButton)
{
    TLayerFrame f(nullptr, 1, {{QStringLiteral("Kalksandstein"), QStringLiteral("{KS}")}});
    f.SetLayerNr(3);
    EXPECT_EQ(f.lblLayerNr->text(), QStringLiteral("3."));
    EXPECT_EQ(f.objectName(), QStringLiteral("Layer3"));
    struct Case {
        int type, height;
        bool ribsTab, wedge;
    };
    // The order makes the row shrink and grow again: 59 with ribs, 32 for types 0 and 1, then back
    // to 59. Types 2 and 3 have rib fields, and only type 1 enables the wedge button.
    for (const Case& c : {Case{2, 59, true, false}, Case{0, 32, false, false}, Case{1, 32, false, true},
                          Case{3, 59, true, false}}) {
        f.SetLayerType(c.type);
        EXPECT_EQ(f.height(), c.height) << c.type;
        // The rib fields must not take the focus when the type has no rib, otherwise tabbing would
        // stop at fields that do not apply.
        for (QWidget* w : {static_cast<QWidget*>(f.lbBST2), static_cast<QWidget*>(f.edtB),
                           static_cast<QWidget*>(f.edtA), static_cast<QWidget*>(f.edtV)})
            EXPECT_EQ(w->focusPolicy() != Qt::NoFocus, c.ribsTab) << c.type;
        EXPECT_EQ(f.btnVariable->isEnabled(), c.wedge) << c.type;
    }
    // the highlighted material box and the row's values
    f.SelectLookup(TActiveLookup::Rib);
    EXPECT_EQ(f.lbBST2->palette().color(QPalette::Base), f.palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(f.lbBST1->palette().color(QPalette::Base), f.palette().color(QPalette::Base));
    TLayerRow r;
    r.Typ = 2;
    r.GUID = QStringLiteral("{KS}");
    r.RippeGUID = QStringLiteral("{fremd}"); // kept although the list lacks it
    r.Dicke = 175;
    r.Breite = 60;
    r.Abstand = 625;
    // Writing a row and reading it back must lose nothing, or merely displaying a layer would
    // change it.
    f.SetRow(r);
    const TLayerRow back = f.Row();
    EXPECT_EQ(back.GUID, r.GUID);
    EXPECT_EQ(back.RippeGUID, r.RippeGUID);
    EXPECT_DOUBLE_EQ(back.Dicke, 175);
    EXPECT_DOUBLE_EQ(back.Abstand, 625);
}

TEST(WedgeDialog, CentimetresRowsAndTheOkRule)
{
    Boxes boxes;
    // The 10 is the number of mm per displayed unit. The text holds one wedge row with its parts
    // split by "|", the second being d2 in mm and the third the area, so 25 appears as 25 / 10 =
    // "2,5".
    TfrmVariableIsolation d(nullptr, 2.0, 0.04, 4.0, 10, QStringLiteral("0|25|1,50"));
    EXPECT_EQ(d.GridV->horizontalHeaderItem(1)->text(), QStringLiteral("d2 [cm]"));
    EXPECT_EQ(d.lblD0->text(), QStringLiteral("d0 [cm]"));
    EXPECT_EQ(d.edtR0->text(), QStringLiteral("2,000"));
    EXPECT_EQ(d.edtD0->text(), QStringLiteral("4,0"));
    ASSERT_EQ(d.GridV->rowCount(), 1);
    EXPECT_EQ(d.GridV->item(0, 1)->text(), QStringLiteral("2,5")); // 25 mm shown in cm
    EXPECT_FALSE(d.GridV->item(0, 3)->text().isEmpty());
    // With a single row the total in the footer has to equal that row's own value.
    EXPECT_EQ(d.lblFooter->text(), d.GridV->item(0, 3)->text());

    d.btnNew->click(); // a second row without area
    d.GridV->item(1, 1)->setText(QStringLiteral("8"));
    // The row has a thickness but no area, so OK is refused with one message and the dialog can go
    // on being used, which the next steps do.
    d.btnOK->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].first, QStringLiteral("Fehler"));
    EXPECT_EQ(boxes.shown[0].second, QString::fromUtf8(kWedgeAreaMissing));
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.GridV->item(1, 2)->setText(QStringLiteral("0,5"));
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The entries are converted back to mm and rows are joined by CR LF: 8 cm becomes 80, and the
    // area 0,5 is written as "0,50".
    EXPECT_EQ(d.KeilText(), QStringLiteral("0|25|1,50\r\n0|80|0,50"));
}

TEST(DeltaUDialog, CorrectionsFollowTheirBoxes)
{
    Fixture f(true);
    // The 3.0 is the insulation layer's resistance R1, the 4.0 the total resistance and the 10.0
    // the thickness d0. The expected corrections below follow from the first two.
    TfrmDeltaU d(nullptr, f.rows.get(), 3.0, 4.0, 10.0);
    EXPECT_EQ(d.edtR1->text(), QStringLiteral("3,000 m²K/W"));
    EXPECT_EQ(d.edtD0->text(), QStringLiteral("10,0 cm"));
    for (QLineEdit* e : {d.edtUg, d.edtUf, d.edtUr})
        EXPECT_EQ(e->text(), QStringLiteral("0,000 W/(m²K)"));
    EXPECT_FALSE(d.dbedtLamdaf->isEnabled());

    // The share of resistance outside the insulation is (4 - 3) / 4 = 0.25, and for this the
    // correction is 0.030.
    d.cbUmkehrdach->click();
    EXPECT_EQ(d.edtUr->text(), QStringLiteral("0,030 W/(m²K)"));
    // Chosen before the box is ticked, so the click has to pick up a level that is already set.
    d.dbcbLuft->setCurrentIndex(2);
    d.cbLuft->click();
    EXPECT_TRUE(d.dbcbLuft->isEnabled());
    // The ratio of the resistances squared, (3 / 4)² = 0.5625, scales the 0.04 that belongs to the
    // selected level.
    EXPECT_NEAR(d.DeltaUg, 0.5625 * 0.04, 1e-9);

    // fasteners of λf 0.5 give no correction even with the box ticked
    f.rows->fieldByName(QStringLiteral("LamdaF")).setAsFloat(0.5);
    f.rows->fieldByName(QStringLiteral("Nf")).setAsInteger(4);
    f.rows->fieldByName(QStringLiteral("Af")).setAsFloat(0.5);
    f.rows->fieldByName(QStringLiteral("d1")).setAsFloat(8);
    d.cbBefestigung->click();
    EXPECT_TRUE(d.dbedtLamdaf->isEnabled());
    EXPECT_EQ(d.edtUf->text(), QStringLiteral("0,000 W/(m²K)"));
    d.dbedtLamdaf->setText(QStringLiteral("50"));
    // Setting the text alone emits no editingFinished in Qt, so the signal is raised here to pass
    // the 50 on to the record and the calculation.
    emit d.dbedtLamdaf->editingFinished();
    EXPECT_GT(d.DeltaUf, 0.0);
    EXPECT_TRUE(f.rows->fieldByName(QStringLiteral("UseDeltaUf")).asBoolean());
}

TEST(GtotDialog, ClosingWritesGtot)
{
    auto row = MemTable::create(QStringLiteral("FAufbauTabelle"));
    row->open();
    row->append();
    // One value lies above the 0.001 limit and one below. Both passes use the same record, so the
    // second also proves that an earlier 0.45 and its flag are reset to 0 and false.
    for (float g : {0.45f, 0.0005f}) {
        // The calculation is passed in as a function, so the dialog's storing can be tested
        // without glazing data.
        Tfrmgtot d(nullptr, row.get(), [g](MemTable*) { return g; });
        d.btnOK->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FLOAT_EQ(float(row->fieldByName(QStringLiteral("gtot")).asFloat()), g > 0.001f ? g : 0.0f);
        EXPECT_EQ(row->fieldByName(QStringLiteral("gMemoUsed")).asBoolean(), g > 0.001f);
    }
}

TEST(BuildUpWindow, EditsCalculatesAndStoresInDatabaseMode)
{
    Boxes boxes;
    WindowFixture f;
    f.memo(kWall);
    auto w = f.window(0);
    ASSERT_EQ(w->Frames().size(), 3);
    EXPECT_FALSE(w->btnDatenbank->isVisibleTo(w.get()));
    EXPECT_TRUE(w->dbcbKategorie->isVisibleTo(w.get()));
    EXPECT_TRUE(w->edtUWert->text().endsWith(QStringLiteral("W/(m²K)")));
    EXPECT_EQ(w->lblBSTCount->text(), QStringLiteral("5 Baustoffe"));
    // category and kind of entry in words
    const int ks = rowOf(w->dbgridBSTLookup, QStringLiteral("Kalksandstein"));
    QStringList shown;
    for (int c = 0; c < w->dbgridBSTLookup->model()->columnCount(); ++c)
        shown << w->dbgridBSTLookup->model()->index(ks, c).data().toString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Mauerwerk")));
    EXPECT_TRUE(shown.contains(QStringLiteral("DIN-Baustoffe")));
    EXPECT_EQ(w->Frames()[2]->height(), 59);
    // the picture shows the layers
    int dark = 0;
    // Scans a single pixel line across the picture and counts dark pixels, so it proves that
    // something is drawn there but not what.
    for (int x = 0; x < w->Picture().width(); ++x)
        dark += qGray(w->Picture().pixel(x, 51)) < 80 ? 1 : 0;
    EXPECT_GT(dark, 0);

    // a new layer, its material by double-click into the active box
    w->btnNewLayer->click();
    ASSERT_EQ(w->Frames().size(), 4);
    EXPECT_EQ(w->State().ActiveLookup(), TActiveLookup::Material);
    const QString before = w->edtUWert->text();
    w->MaterialDoubleClick(rowOf(w->dbgridBSTLookup, QStringLiteral("{MW}")));
    EXPECT_EQ(w->State().Layers()[3].GUID, QStringLiteral("{MW}"));
    EXPECT_NE(w->edtUWert->text(), before); // 10 mm more insulation
    // Changing the spin box has to reach the state at once, without leaving the field.
    w->Frames()[3]->edtD->setValue(50);
    EXPECT_DOUBLE_EQ(w->State().Layers()[3].Dicke, 50);

    // the selected row's background
    EXPECT_EQ(w->Frames()[3]->pnlLayerBackground->palette().color(QPalette::Window), QColor(238, 206, 206));
    EXPECT_NE(w->Frames()[0]->pnlLayerBackground->palette().color(QPalette::Window), QColor(238, 206, 206));

    // the automatic name asks for a missing abbreviation
    w->State().SetLayer(0, [&] {
        TLayerRow r = w->State().Layers()[0];
        r.GUID = QStringLiteral("{XX}");
        return r;
    }());
    w->ExecDialog = [](QDialog& d) {
        // The cast is unchecked and holds only because the abbreviation dialog is the one dialog
        // opened while this callback is set.
        auto& a = static_cast<TAbkuerzungDialog&>(d);
        EXPECT_EQ(a.BaustoffLabel->text(), QStringLiteral("Ohne Kürzel"));
        a.EingabeEdit->setText(QStringLiteral("OK"));
        return int(QDialog::Accepted);
    };
    w->btnAutoname->click();
    // Thicknesses appear in cm in the name although the window shows mm: 15 mm gives "1,5" and 175
    // mm gives "17,5". The abbreviation just entered is used straight away.
    EXPECT_TRUE(f.rows->fieldByName(QStringLiteral("Name")).asString().startsWith(QStringLiteral("AW 1,5 OK; 17,5 KS; ")));
    w->State().SetLayer(0, [&] {
        TLayerRow r = w->State().Layers()[0];
        r.GUID = QStringLiteral("{KP}");
        return r;
    }());
    // Brings the row's own boxes in line with the restored layer before the following commands and
    // the storing.
    w->Frames()[0]->SetRow(w->State().Layers()[0]);

    // move it inward, delete a row, insert and leave it empty: "Schließen" drops it
    w->btnUpClick();
    EXPECT_EQ(w->State().Layers()[2].GUID, QStringLiteral("{MW}"));
    w->btnInsertFrameClick();
    EXPECT_EQ(w->State().Count(), 5);
    w->btnOK->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // Five layers went in and four are stored, numbered anew from 1 to 4. The moved layer is of
    // type 0 but still carries the width 60 and spacing 625.
    EXPECT_EQ(f.memo(), QStringLiteral("1;0;{KP};;15,0;0;0;0;\r\n2;0;{KS};;175,0;0;0;0;\r\n3;0;{MW};;50,0;60;625;0;\r\n"
                                       "4;2;{MW};{NH};100,0;60;625;0;"));
    EXPECT_EQ(f.rows->state(), wb::shell::DataSetState::Browse);
    // Only the lowest bit is tested, so other bits in the field do not matter.
    EXPECT_EQ(f.rows->fieldByName(QStringLiteral("Update")).asInteger() & 1, 1);
    EXPECT_TRUE(QFile::exists(f.config.filePath(QStringLiteral("BauteilBst.dat"))));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(BuildUpWindow, CentimetresAndTheCloseBoxStoreTheLayers)
{
    // Here the window works in cm while the memo stays in mm, so each value is converted on the
    // way in and out.
    WindowFixture f;
    f.memo("1;1;{MW};;175,0;60;625;0;");
    auto w = f.window(0, true);
    EXPECT_EQ(w->lblEinheit->text(), QStringLiteral("[cm]"));
    ASSERT_EQ(w->Frames().size(), 1);
    EXPECT_EQ(w->Frames()[0]->edtD->text(), QStringLiteral("17,50"));
    EXPECT_EQ(w->Frames()[0]->edtA->text(), QStringLiteral("62,5"));

    // the wedge button with a d2 of 2.5 cm: stored as 25 mm
    w->ExecDialog = [](QDialog& d) {
        auto& wedge = static_cast<TfrmVariableIsolation&>(d);
        wedge.btnNew->click();
        wedge.GridV->item(0, 1)->setText(QStringLiteral("2,5"));
        wedge.GridV->item(0, 2)->setText(QStringLiteral("3"));
        // The callback reports acceptance without pressing OK in the dialog, so the window has to
        // read the rows from the dialog after it returns.
        return int(QDialog::Accepted);
    };
    w->Frames()[0]->btnVariable->click();
    EXPECT_EQ(w->State().Layers()[0].KeilText, QStringLiteral("0|25|3,00"));
    w->Frames()[0]->edtD->setValue(20);
    w->close(); // the close box, like "Schließen"
    // The 20 entered in cm is stored as 200,0 mm, and the wedge rows follow as the last part of
    // the memo line.
    EXPECT_EQ(f.memo(), QStringLiteral("1;1;{MW};;200,0;60;625;0;0|25|3,00"));
}

TEST(BuildUpWindow, EditingARowKeepsItsHiddenRibValues)
{
    WindowFixture f;
    f.memo("1;0;{KS};;175,0;0;0;0;");
    auto w = f.window(0);
    ASSERT_EQ(w->Frames().size(), 1);
    // Tells whether the wedge dialog was opened. It has to be reset before the second click, or
    // the first one would hide a failure.
    bool asked = false;
    w->ExecDialog = [&](QDialog&) {
        asked = true;
        return int(QDialog::Rejected);
    };
    w->Frames()[0]->edtD->setValue(240);
    // The wedge button is enabled for type 1 only, so the type is changed before the click.
    w->Frames()[0]->SetLayerType(1);
    w->Frames()[0]->btnVariable->click(); // with the thickness the dialog opens
    EXPECT_TRUE(asked);
    w->Frames()[0]->edtD->setValue(0);
    asked = false;
    w->Frames()[0]->btnVariable->click(); // without a thickness nothing happens
    EXPECT_FALSE(asked);
    // Gives the layer a thickness again before storing, so the comparison covers the changed type
    // and thickness with the rib fields untouched.
    w->Frames()[0]->edtD->setValue(240);
    w->btnOK->click();
    EXPECT_EQ(f.memo(), QStringLiteral("1;1;{KS};;240,0;0;0;0;")); // the rib fields stay 0
}

TEST(BuildUpWindow, ProjectModeCommands)
{
    Boxes boxes;
    WindowFixture f(true);
    f.memo(kWall);
    // A construction in the database that differs from the wall in name, type and layers, so that
    // taking it over shows in each of them.
    f.database->append();
    f.database->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Dach aus DB"));
    f.database->fieldByName(QStringLiteral("Bauteiltyp")).setAsInteger(4);
    f.database->fieldByName(QStringLiteral("Ai")).setAsFloat(0.10);
    f.database->fieldByName(QStringLiteral("Aa")).setAsFloat(0.04);
    f.database->fieldByName(QStringLiteral("BSTMemo")).setAsString(QStringLiteral("1;0;{KS};;240,0;0;0;0;"));
    f.database->post();
    auto w = f.window(1);
    EXPECT_TRUE(w->btnDatenbank->isVisibleTo(w.get()));
    EXPECT_FALSE(w->dbcbKategorie->isVisibleTo(w.get()));

    // "Datenbank" through the registry's search window
    wb::shell::FormRegistry& reg = wb::shell::formRegistry();
    // The entry goes into the shared registry and is removed right after the click. The dialog
    // keeps two of its arguments as properties for the callback to read.
    reg.add(QString::fromLatin1(wb::shell::forms::kLexTree), [](QObject* parent, const wb::shell::FormArgs& a) -> QObject* {
        auto* d = new QDialog(qobject_cast<QWidget*>(parent));
        d->setProperty("label", a.value(QLatin1String(wb::shell::forms::kArgLabel)));
        d->setProperty("names", a.value(QLatin1String(wb::shell::forms::kArgCategoryNames)));
        return d;
    });
    QString label;
    QStringList names;
    w->ExecDialog = [&](QDialog& d) {
        label = d.property("label").toString();
        names = d.property("names").toStringList();
        // The search window's choice is passed on as the table's current record, so moving the
        // cursor here selects the construction to take over.
        f.database->first();
        return int(QDialog::Accepted);
    };
    w->btnDatenbankClick();
    reg.remove(QString::fromLatin1(wb::shell::forms::kLexTree));
    EXPECT_EQ(label, QStringLiteral("Bauteil"));
    // The names are indexed by type number, so types 0 to 4 need five entries.
    EXPECT_EQ(names.size(), 5);
    EXPECT_EQ(f.rows->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Dach aus DB"));
    ASSERT_EQ(w->Frames().size(), 1);
    EXPECT_DOUBLE_EQ(w->State().Layers()[0].Dicke, 240);

    // the correction button refuses an outermost layer that is no homogeneous insulation
    w->dbbeDeltaUButtonClick();
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().first, QStringLiteral("Fehler"));
    EXPECT_EQ(boxes.shown.back().second,
              QStringLiteral("Die äußerste Schicht ist keine homogene Dämmung, ein Korrekturwert kann nicht berechnet werden."));

    // description and a new material
    w->ExecDialog = [](QDialog& d) {
        if (auto* desc = qobject_cast<TfrmDescription*>(&d)) {
            desc->memo->setPlainText(QStringLiteral("Sparrendach"));
            desc->accept();
            return int(QDialog::Accepted);
        }
        auto& neu = static_cast<TfrmBaustoffNeu&>(d);
        // The field accepts input only while its box is ticked, so it is checked before and after
        // the click.
        EXPECT_FALSE(d.findChild<QLineEdit*>(QStringLiteral("dbedtSd (const.)"))->isEnabled());
        neu.cbSd->click();
        EXPECT_TRUE(d.findChild<QLineEdit*>(QStringLiteral("dbedtSd (const.)"))->isEnabled());
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("dbedtBaustoff"));
        name->setText(QStringLiteral("Holzfaser"));
        emit name->editingFinished();
        return int(QDialog::Accepted);
    };
    w->btnBeschreibungClick();
    EXPECT_EQ(f.rows->fieldByName(QStringLiteral("Description")).asString(), QStringLiteral("Sparrendach"));
    // The list grows from 5 to 6 records, and the new name also has to reach the combo boxes of
    // layer rows that already exist.
    w->btnBaustoffNeuClick();
    EXPECT_EQ(f.list->recordCount(), 6);
    EXPECT_GE(w->Frames()[0]->lbBST1->findText(QStringLiteral("Holzfaser")), 0);

    // the project window's handlers go back on closing
    w->btnOK->click();
    EXPECT_EQ(f.owner.tableHandlers, 1);
}

TEST(BuildUpWindow, CorrectionDialogChangesTheUValue)
{
    Boxes boxes;
    WindowFixture f(true);
    // The outermost layer is homogeneous insulation this time, so the correction dialog opens.
    f.memo("1;0;{KS};;175,0;0;0;0;\r\n2;0;{MW};;100,0;0;0;0;");
    auto w = f.window(1);
    // Read after the window has opened, so the difference further down contains only the
    // correction.
    const double before = f.rows->fieldByName(QStringLiteral("UWert")).asFloat();
    double r1 = 0;
    w->ExecDialog = [&](QDialog& d) {
        auto& du = static_cast<TfrmDeltaU&>(d);
        r1 = du.R1;
        du.cbUmkehrdach->click(); // x = (RT - R1) / RT between 0.1 and 0.5
        EXPECT_EQ(du.edtUr->text(), QStringLiteral("0,030 W/(m²K)"));
        du.btnOK->click();
        return int(QDialog::Accepted);
    };
    w->dbbeDeltaUButtonClick();
    EXPECT_TRUE(boxes.shown.empty());
    // Thickness over conductivity of the outer layer: 0.1 m / 0.035 is about 2.857.
    EXPECT_NEAR(r1, 0.1 / 0.035, 1e-4);
    // The correction is added to the U-value and also kept by itself in kkorr, so it can be told
    // apart from the layers' share.
    EXPECT_NEAR(f.rows->fieldByName(QStringLiteral("UWert")).asFloat() - before, 0.03, 1e-5);
    EXPECT_NEAR(f.rows->fieldByName(QStringLiteral("kkorr")).asFloat(), 0.03, 1e-6);
    EXPECT_EQ(w->lblDeltaU->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

TEST(BuildUpWindow, RegistryEntries)
{
    wb::shell::FormRegistry reg;
    registerConstructionForms(reg);
    for (const char* n : {wb::shell::forms::kBauteilBearbeiten, wb::shell::forms::kGtot, wb::shell::forms::kDescription})
        EXPECT_TRUE(reg.contains(QString::fromLatin1(n))) << n;
    // Declared before the created window, so the window that refers to the record is destroyed
    // first.
    auto row = MemTable::create(QStringLiteral("FAufbauTabelle"));
    row->open();
    row->append();
    // Created without a parent, so the unique_ptr is the only owner. The record travels as a
    // pointer inside a QVariant.
    std::unique_ptr<QObject> g(reg.create(QString::fromLatin1(wb::shell::forms::kGtot), nullptr,
                                          {{QLatin1String(wb::shell::forms::kArgTable), QVariant::fromValue(row.get())}}));
    EXPECT_NE(qobject_cast<Tfrmgtot*>(g.get()), nullptr);
    // The factory returns null when the table argument is absent, so callers have to check the
    // result.
    EXPECT_EQ(reg.create(QString::fromLatin1(wb::shell::forms::kGtot)), nullptr); // no row, no window
}
