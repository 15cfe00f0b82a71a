// The building-services page offscreen over the shipped kind catalogue and input rows: a new
// boiler entered through the selectors, the kind list and its generated input rows; a circuit with
// its coverage and a pipe with its zones; the kernel's values beside the positions; the trees and
// the type filter.
#include "window18599/technik/TechnikPage18599.h"

#include "cad/forms/CalcGeo.h"
#include "cad/forms/Registration.h"
#include "kernel18599/transfer/TransferFixture.h"

#include "project/model/PrjTables.h"
#include "project/model/ProjectModel.h"
#include "shell/base/ResourcePaths.h"
#include "shell/data/CsvStream.h"
#include "shell/data/MemTable.h"
#include "shell/data/Schema.h"
#include "support/ShippedTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace wb::window18599;
using wb::shell::MemTable;

namespace {


// Owns what a test page needs: the two shipped tables, a model with one zone, and the page bound
// to variant 0. The page is declared after the tables and the model and so is destroyed before
// them, while the pointers it was given are still good.
struct Fixture {
    std::unique_ptr<MemTable> catalogue = wbtest::shippedTable("Anlagen2Tabelle", "Anlagen2.adb");
    std::unique_ptr<MemTable> inputs = wbtest::shippedTable("EnergieInputTabelle2", "anlagen2input.adb");
    wb::project::TProjectModel m{QString(), QString(), false};
    std::unique_ptr<TTechnikPage18599> page;
    wb::kernel::KernelComponentResults results;

    // The kind goes into the model before NewProject() and also into the page, so both agree. The
    // tests use 3 for a residential project and 2 for a non-residential one. Zone 5, "Wohnen", is
    // posted before the page is bound; the pipe test later finds it third in the zone list.
    explicit Fixture(int kind = 3)
    {
        m.ProjectKind = kind;
        m.NewProject();
        MemTable& z = *set().ZonenTabelle;
        z.append();
        z.fieldByName(QStringLiteral("ID")).setValue(5);
        z.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Wohnen"));
        z.post();
        TTechnikSources src;
        src.Catalogue = catalogue.get();
        src.InputRows = inputs.get();
        // Captures the fixture and copies results on each call. A test can therefore change
        // fx.results long after the page was built and see the new values at its next refresh. The
        // fixture must stay at the address where it was built.
        src.Results = [this](const wb::kernel::KernelComponentRow&) { return results; };
        page = std::make_unique<TTechnikPage18599>(kind, src);
        page->resize(1200, 800);
        page->show();
        page->BindVariant(&set());
    }
    wb::project::TPrjTables2& set() { return *m.VariantTables(0); }
    MemTable& energie() { return *set().EnergieTabelle; }
    template <class W>
    W* get(const char* name)
    {
        W* w = page->findChild<W*>(QString::fromLatin1(name));
        // EXPECT, because a fatal assertion can only leave a function returning void. A wrong name
        // is reported here and the caller gets null.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void pick(QComboBox* c, int index)
    {
        c->setCurrentIndex(index);
        // Qt emits activated() for a choice by the user only, not for setCurrentIndex(), so the
        // signal is sent by hand to reach handlers connected to it.
        emit c->activated(index);
    }
    void pickText(QComboBox* c, const QString& text)
    {
        const int i = c->findText(text);
        // findText() gives -1 for a text that is not in the list. The fatal assertion leaves only
        // this helper; the calling test runs on with the old choice.
        ASSERT_GE(i, 0) << text.toStdString();
        pick(c, i);
    }
    // a new row through the selectors, as the window's insert hook opens them
    void newRow(int typ, int funktion, const QString& kindText, int id)
    {
        MemTable& e = energie();
        e.append();
        // The ID is set by hand so that a test can refer to the row by a known number. The row is
        // left unposted: the caller goes on editing it and ends with post() or cancel().
        e.fieldByName(QStringLiteral("ID")).setValue(id);
        page->NewRecord();
        // Type and function count from 1 while the selectors count from 0, so newRow(3, 6, ...)
        // picks the indices 2 and 5.
        pick(page->cbTyp, typ - 1);
        pick(page->cbFunktion, funktion - 1);
        pickText(page->dblcbEH, kindText);
        type(page->dbedtBezeichnung, kindText);
    }
    void type(QLineEdit* e, const QString& text)
    {
        e->setText(text);
        // setText() does not emit editingFinished(), which a user causes by Enter or by leaving
        // the field, so it is sent here.
        emit e->editingFinished();
    }
};

// Reads one field of the row with this ID through lookup(), so the caller need not locate the row
// first.
QVariant value(MemTable& t, int id, const char* f)
{
    return t.lookup(QStringLiteral("ID"), {id}, QString::fromLatin1(f));
}

} // namespace

TEST(TechnikPage18599, ABoilerThroughSelectorsKindListAndItsInputRows)
{
    Fixture fx;
    // The energy table has no row yet: the page stands at "00" and the type selector is locked
    // until newRow() calls NewRecord().
    EXPECT_EQ(fx.page->CurrentPage(), QStringLiteral("00"));
    EXPECT_FALSE(fx.page->cbTyp->isEnabled());

    fx.newRow(3, 6, QStringLiteral("Brennwertkessel"), 20);
    EXPECT_TRUE(fx.page->cbTyp->isEnabled());
    EXPECT_EQ(fx.page->CurrentPage(), QStringLiteral("HE"));
    MemTable& e = fx.energie();
    EXPECT_EQ(e.fieldByName(QStringLiteral("SubTyp")).asInteger(), 3);
    // the kind list holds the heat generators offered for residential projects only
    EXPECT_GE(fx.page->dblcbEH->findText(QStringLiteral("Elektrowärmepumpe Luft-Wasser")), 0);
    EXPECT_LT(fx.page->dblcbEH->findText(QStringLiteral("Kompressionskältemaschine wassergekühlt")), 0);

    // the positions of the kind, bound to its W fields
    int shown = 0;
    for (const auto& p : fx.page->pos)
        if (!p.pnl->isHidden()) {
            // Counted because the checks in this loop sit behind a condition. With every panel
            // hidden none of them would run, and the test would pass without having looked at
            // anything.
            ++shown;
            EXPECT_FALSE(p.lbl->text().isEmpty());
            EXPECT_TRUE(p.kernel->text().isEmpty()); // not calculated
        }
    EXPECT_GT(shown, 0);
    const auto& first = fx.page->pos[0];
    fx.type(first.edt, QStringLiteral("12,5"));
    // The field name comes from the position's own param, not from its index in pos. The decimal
    // comma of the typed "12,5" has to arrive as 12.5.
    EXPECT_DOUBLE_EQ(e.fieldByName(QStringLiteral("W%1").arg(first.param)).asFloat(), 12.5);

    // the generated rows: kind of boiler, burner and the carrier choice of a fuel-fired kind
    ASSERT_NE(fx.page->inputPanel, nullptr);
    // The generated controls are named by page, SubTyp and field: "HE", 3 and "I1" give HE3I1.
    // After the change to "Standardkessel" below, the same field is called HE1I1.
    auto* kesseltyp = fx.page->inputPanel->findChild<QComboBox*>(QStringLiteral("HE3I1"));
    auto* brenner = fx.page->inputPanel->findChild<QComboBox*>(QStringLiteral("HE3I3"));
    auto* carrier = fx.page->inputPanel->findChild<QComboBox*>(QStringLiteral("dbcbEnergie"));
    ASSERT_TRUE(kesseltyp && brenner && carrier);
    fx.pickText(kesseltyp, QStringLiteral("Brennwertkessel Öl, verbessert"));
    fx.pickText(brenner, QStringLiteral("atmosphärischer Brenner"));
    fx.pickText(carrier, QStringLiteral("Erdgas H"));
    // the fixed controls of a generator: location and year, no coverage
    EXPECT_FALSE(fx.get<QComboBox>("dblcbZone")->isHidden());
    EXPECT_FALSE(fx.get<QLineEdit>("dbedtBaujahr")->isHidden());
    EXPECT_TRUE(fx.get<QComboBox>("dblcbEEH1")->isHidden());
    fx.pickText(fx.get<QComboBox>("dblcbZone"), QStringLiteral("Beheizt (extern)"));
    fx.type(fx.page->dbedtBezeichnung, QStringLiteral("Kessel Keller"));
    // The checks further down read the row by its ID, so it is posted first; a refused post ends
    // the test here.
    ASSERT_TRUE(e.post());
    fx.page->CloseSelectors();
    EXPECT_FALSE(fx.page->cbFunktion->isEnabled());

    // The selectors store keys, not the texts picked: "Brennwertkessel Öl, verbessert" becomes 3,
    // the atmospheric burner 1, "Erdgas H" 2 and the location "Beheizt (extern)" 3.
    EXPECT_EQ(value(e, 20, "I1").toInt(), 3);
    EXPECT_EQ(value(e, 20, "I3").toInt(), 1);
    EXPECT_EQ(value(e, 20, "Energie").toInt(), 2);
    EXPECT_EQ(value(e, 20, "Zone").toInt(), 3);
    EXPECT_EQ(value(e, 20, "Bezeichnung").toString(), QStringLiteral("Kessel Keller"));

    // choosing another kind clears the W values and takes the kind's defaults
    ASSERT_TRUE(e.locate(QStringLiteral("ID"), 20));
    fx.pickText(fx.page->dblcbEH, QStringLiteral("Standardkessel"));
    EXPECT_TRUE(e.fieldByName(QStringLiteral("W%1").arg(first.param)).isNull());
    EXPECT_NE(fx.page->inputPanel->findChild<QComboBox*>(QStringLiteral("HE1I1")), nullptr);
    // findChild() also finds hidden controls, so null means that the rows generated for the
    // earlier kind have left the panel.
    EXPECT_EQ(fx.page->inputPanel->findChild<QComboBox*>(QStringLiteral("HE3I3")), nullptr);
    // The second kind was only tried out; the unposted change is dropped.
    e.cancel();
}

TEST(TechnikPage18599, CircuitCoveragePipeZonesTreesAndFilter)
{
    Fixture fx;
    MemTable& e = fx.energie();
    // The rows are entered in the order they refer to each other: the unit first, then the circuit
    // that names it as its coverage, then the pipe that names the circuit. Each reference is
    // picked by its text, so its target must already be there.
    fx.newRow(3, 2, QStringLiteral("Heizung Erzeugungseinheit"), 20);
    fx.type(fx.page->dbedtBezeichnung, QStringLiteral("Erzeugung"));
    ASSERT_TRUE(e.post());
    fx.page->BuildETree();

    fx.newRow(3, 1, QStringLiteral("Heizkreis für Raumheizung"), 10);
    fx.type(fx.page->dbedtBezeichnung, QStringLiteral("Heizkreis"));
    EXPECT_FALSE(fx.get<QComboBox>("dblcbEEH1")->isHidden());
    fx.pickText(fx.get<QComboBox>("dblcbEEH1"), QStringLiteral("Erzeugung"));
    // dbedtEEHD counts from 0 and the fields from 1: entry 0 writes EEH1D, the share belonging to
    // the unit in EEH1ID.
    fx.type(fx.page->dbedtEEHD[0], QStringLiteral("100"));
    // own geometry opens its fields
    EXPECT_FALSE(fx.get<QLineEdit>("dbedtL")->isEnabled());
    fx.get<QCheckBox>("dbcbUseGeometry")->click();
    // Called directly to bring the controls in line with the current row; the length edit then
    // follows the ticked UseGeometry.
    fx.page->cbKomponentenChange(nullptr);
    EXPECT_TRUE(fx.get<QLineEdit>("dbedtL")->isEnabled());
    ASSERT_TRUE(e.post());
    EXPECT_EQ(value(e, 10, "EEH1ID").toInt(), 20);
    EXPECT_DOUBLE_EQ(value(e, 10, "EEH1D").toDouble(), 100.0);
    EXPECT_TRUE(value(e, 10, "UseGeometry").toBool());

    fx.newRow(3, 4, QStringLiteral("H-Verteilerleitung"), 11);
    fx.pickText(fx.page->dblcbStrKreis, QStringLiteral("Heizkreis"));
    QListWidget* zones = fx.page->cxDBCheckListBoxZones;
    ASSERT_FALSE(zones->isHidden());
    // One real zone gives three entries. "Beheizt (extern)" comes first and the project's own zone
    // is at index 2.
    ASSERT_EQ(zones->count(), 3);
    EXPECT_EQ(zones->item(0)->text(), QStringLiteral("Beheizt (extern)"));
    zones->item(2)->setCheckState(Qt::Checked); // "Wohnen"
    ASSERT_TRUE(e.post());
    // SBNr holds the ID of the circuit picked by its name, which is what later hangs the pipe
    // under it in the tree.
    EXPECT_EQ(value(e, 11, "SBNr").toInt(), 10);
    // The zone is stored by its ID 5 between semicolons, not by its place 2 in the list.
    EXPECT_EQ(value(e, 11, "ZoneList").toString(), QStringLiteral(";5;"));
    // the ticks follow the row shown
    ASSERT_TRUE(e.locate(QStringLiteral("ID"), 20));
    // Showing the unit in between makes the page load the ticks again from ZoneList. Without this
    // step the check could pass on the tick left over from the click.
    fx.page->cbKomponentenChange(nullptr);
    ASSERT_TRUE(e.locate(QStringLiteral("ID"), 11));
    fx.page->cbKomponentenChange(nullptr);
    EXPECT_EQ(zones->item(2)->checkState(), Qt::Checked);

    fx.page->BuildETree();
    QTreeWidget* circuits = fx.page->cxTreeListKreis;
    // Three rows make a single top-level item: pipe 11 hangs under circuit 10 through its SBNr,
    // and unit 20 through the circuit's EEH1ID.
    ASSERT_EQ(circuits->topLevelItemCount(), 1);
    QTreeWidgetItem* hk = circuits->topLevelItem(0);
    EXPECT_EQ(hk->text(0), QStringLiteral("Heizkreis"));
    ASSERT_EQ(hk->childCount(), 2); // the pipe, the unit covering it
    // The unit's third column shows the share stored in the circuit's EEH1D, not a value of the
    // unit itself.
    EXPECT_EQ(hk->child(1)->text(2), QStringLiteral("100 %"));
    EXPECT_TRUE(circuits->isColumnHidden(5));
    // selecting an item moves the table to its row
    circuits->setCurrentItem(hk->child(1));
    EXPECT_EQ(e.fieldByName(QStringLiteral("ID")).asInteger(), 20);
    EXPECT_EQ(fx.page->CurrentPage(), QStringLiteral("Hg"));

    // the type filter: hot water hides the heating rows
    fx.pick(fx.page->cbEFilter, 1);
    EXPECT_EQ(e.filter(), QStringLiteral("Typ=1"));
    EXPECT_EQ(e.recordCount(), 0);
    fx.pick(fx.page->cbEFilter, 0);
    EXPECT_FALSE(e.filtered());
    EXPECT_EQ(e.recordCount(), 3);
}

TEST(TechnikPage18599, KernelValuesBesideThePositionsAndNonResidentialKinds)
{
    Fixture fx(2);
    MemTable& e = fx.energie();
    fx.newRow(1, 1, QStringLiteral("Kreis für zentrale TW-Verteilung"), 30);
    // Posted without a calculated result; the values are supplied only afterwards, which shows
    // that the page fetches them at the refresh.
    ASSERT_TRUE(e.post());
    fx.results.calculated = true;
    fx.results.values[0] = 18.0f;
    fx.page->cbKomponentenChange(nullptr);
    // values[0] belongs to pos[0] and is shown with one decimal and a comma: 18.0 becomes "18,0".
    EXPECT_EQ(fx.page->pos[0].kernel->text(), QStringLiteral("18,0"));
    // the non-residential circuit offers the usage groups of non-residential buildings
    auto* group = fx.page->inputPanel->findChild<QComboBox*>(QStringLiteral("TWk1I3"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->count(), 4);
    // cooling kinds are offered to non-residential projects
    fx.newRow(4, 6, QStringLiteral("Kompressionskältemaschine wassergekühlt"), 31);
    EXPECT_EQ(e.fieldByName(QStringLiteral("SubTyp")).asInteger(), 1);
    // Index 1 of the selector is type 2, because the selector counts from 0.
    EXPECT_EQ(fx.page->cbTyp->itemText(1), QStringLiteral("RLT"));
    e.cancel();
}

TEST(TechnikPage18599, TheWizardEntersAHeatingAreaInOneUndoStep)
{
    Fixture fx;
    QStringList undo, messages;
    // rebuild the page with the window's hooks
    TTechnikSources src;
    src.Catalogue = fx.catalogue.get();
    src.InputRows = fx.inputs.get();
    int bulk = 0;
    // The hook has to run the function it is given, as the rows are written inside it. The counter
    // shows that the whole assistant uses one bulk step.
    src.Bulk = [&](const std::function<void()>& f) { ++bulk; f(); };
    src.Undo = [&](const QString& t) { undo << t; };
    src.Message = [&](const QString& t) { messages << t; };
    // The page takes its hooks at construction, so the fixture's page is replaced. The new page
    // starts unbound and must be bound to the variant again. Results stays empty here, as no
    // kernel values are looked at.
    fx.page = std::make_unique<TTechnikPage18599>(3, src);
    fx.page->BindVariant(&fx.set());

    bool asked = false;
    // Stands in for running the dialog: it sets the controls and returns the code of the button
    // pressed, 1 to enter the rows and 3 for "Abbruch".
    TTechnikPage18599::wizardRun() = [&](QDialog& d) {
        asked = true;
        // the presets with the unit and circuit boxes and the one real zone ticked
        for (const char* box : {"cbErzeugungseinheit", "cbKreis"})
            d.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(true);
        QListWidget* zones = d.findChild<QListWidget*>(QStringLiteral("cxCheckListBoxH"));
        EXPECT_EQ(zones->count(), 1);
        zones->item(0)->setCheckState(Qt::Checked);
        return 1;
    };
    fx.page->btnTechAssClick();
    // The hook is static and refers to locals of this test, so it is emptied before they go out of
    // scope.
    TTechnikPage18599::wizardRun() = {};
    EXPECT_TRUE(asked);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(bulk, 1);
    // Six new rows, but one undo entry: a single undo step covers the assistant's whole work.
    ASSERT_EQ(undo.size(), 1);
    EXPECT_TRUE(undo[0].startsWith(QStringLiteral("Technik: Anlagenassistent;")));
    EXPECT_EQ(fx.energie().recordCount(), 6);
    // the circuit covered by the new unit, with the zone's transfer under it
    ASSERT_EQ(fx.page->cxTreeListKreis->topLevelItemCount(), 1);
    EXPECT_EQ(fx.page->cxTreeListKreis->topLevelItem(0)->text(0), QStringLiteral("neuer Kreis H"));
    EXPECT_EQ(fx.page->cxTreeListKreis->topLevelItem(0)->childCount(), 4);

    // "Abbruch" writes nothing
    TTechnikPage18599::wizardRun() = [](QDialog&) { return 3; };
    fx.page->btnTechAssClick();
    TTechnikPage18599::wizardRun() = {};
    // Both counts are the same as after the first run, so the cancelled assistant wrote no row and
    // left no undo entry.
    EXPECT_EQ(fx.energie().recordCount(), 6);
    EXPECT_EQ(undo.size(), 1);
}

TEST(TechnikPage18599, SolarPumpHoursAsMonthlyValues)
{
    Fixture fx;
    MemTable& e = fx.energie();
    fx.newRow(1, 6, QStringLiteral("TW-Solaranlage"), 40);
    // the operating hours' position shows the value button in place of the edit
    const auto it = std::find_if(fx.page->pos.begin(), fx.page->pos.end(), [](const auto& p) { return p.param == 4; });
    ASSERT_NE(it, fx.page->pos.end());
    const int i = int(it - fx.page->pos.begin());
    EXPECT_TRUE(it->edt->isHidden());
    EXPECT_FALSE(it->values->isHidden());
    EXPECT_EQ(it->values->text(), QString());
    int shown = 0;
    TTechnikPage18599::monthlyRun() = [&](QDialog& d) {
        ++shown;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Betriebsstunden der Solarpumpe"));
        return 1; // "OK"
    };
    fx.page->MonthlyValuesClick(i);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(it->values->text(), QStringLiteral("Werte..."));
    // After "OK" W4 holds 1 and the button gets its caption. The return code 3 of "Löschen" clears
    // both: W4 is null again and the caption empty.
    EXPECT_EQ(e.fieldByName(QStringLiteral("W4")).asInteger(), 1);
    TTechnikPage18599::monthlyRun() = [](QDialog&) { return 3; }; // "Löschen"
    fx.page->MonthlyValuesClick(i);
    TTechnikPage18599::monthlyRun() = {};
    EXPECT_EQ(it->values->text(), QString());
    EXPECT_TRUE(e.fieldByName(QStringLiteral("W4")).isNull());
    EXPECT_FALSE(TTechnikPage18599::MonthlyParameter(1, 6, 4, 3));
    EXPECT_TRUE(TTechnikPage18599::MonthlyParameter(3, 6, 5, 4));
    e.cancel();
}

TEST(TechnikPage18599, ValuesTypedOnThePageReachTheTransfersProtocol)
{
    // The transfer's own test variant takes the place of the fixture, so that the row typed on the
    // page lies in the same tables from which the transfer writes its protocol.
    wb::kernel::transfer::test::Variant v;
    v.add({{"ID", 20}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", QStringLiteral("TW-Zentrale")}});
    // The storage tank names the unit 20 as its parent through SBNr, just as the collector row
    // does when "TW-Zentrale" is picked below.
    v.add({{"ID", 21}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 2}, {"SBNr", 20}, {"Bezeichnung", QStringLiteral("Solarspeicher")},
           {"Zone", 3}});
    auto catalogue = wbtest::shippedTable("Anlagen2Tabelle", "Anlagen2.adb");
    auto inputs = wbtest::shippedTable("EnergieInputTabelle2", "anlagen2input.adb");
    // The sources are given in order: catalogue, input rows and an empty Results hook. The page is
    // declared after the variant and the tables and so is destroyed before them.
    TTechnikPage18599 page(3, {catalogue.get(), inputs.get(), {}});
    page.BindVariant(v.model.VariantTables(0));
    MemTable& e = *v.model.VariantTables(0)->EnergieTabelle;
    e.append();
    e.fieldByName(QStringLiteral("ID")).setValue(22);
    page.NewRecord();
    const auto pick = [](QComboBox* c, int i) {
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    pick(page.cbTyp, 0);
    pick(page.cbFunktion, 5);
    pick(page.dblcbEH, page.dblcbEH->findText(QStringLiteral("TW-Solaranlage")));
    const auto type = [](QLineEdit* l, const QString& t) {
        // Leaves this lambda only. It reports a missing control instead of writing through a null
        // pointer, which matters for the generated edits found by name below.
        ASSERT_NE(l, nullptr);
        l->setText(t);
        emit l->editingFinished();
    };
    type(page.dbedtBezeichnung, QStringLiteral("Kollektoren"));
    pick(page.dblcbStrKreis, page.dblcbStrKreis->findText(QStringLiteral("TW-Zentrale")));
    ASSERT_NE(page.inputPanel, nullptr);
    // Tilt 45° and orientation -30°. With south at 0° and east at -90°, the field faces south,
    // turned 30° towards the east; the sign has to survive into the protocol.
    type(page.inputPanel->findChild<QLineEdit*>(QStringLiteral("TWE4I1")), QStringLiteral("45"));
    type(page.inputPanel->findChild<QLineEdit*>(QStringLiteral("TWE4I2")), QStringLiteral("-30"));
    const auto area = std::find_if(page.pos.begin(), page.pos.end(), [](const auto& p) { return p.param == 1; });
    ASSERT_NE(area, page.pos.end());
    type(area->edt, QStringLiteral("6,5"));
    ASSERT_TRUE(e.post());
    // Checked before the protocol is read: a failed transfer then shows its own text and not just
    // a missing line.
    EXPECT_EQ(v.failure(), QString());
    const QStringList& tw = v.protocols().ProtokollTW;
    // contains() compares whole entries, so caption, tab, number and unit must all match exactly.
    // On a miss the full protocol is printed.
    EXPECT_TRUE(tw.contains(QStringLiteral("Neigung des Kollektorfeldes (horizontal = 0°)\t45 °"))) << tw.join(u'\n').toStdString();
    EXPECT_TRUE(tw.contains(QStringLiteral("Ausrichtung des Kollektorfeldes (Süden = 0°, Osten = -90°)\t-30 °")))
        << tw.join(u'\n').toStdString();
}

TEST(TechnikPage18599, ACircuitsOwnLengthAndWidthFromItsPartList)
{
    // The geometry button opens a registered form, so the registration has to come before the
    // click.
    wb::cad::registerCadForms();
    Fixture fx;
    MemTable& e = fx.energie();
    fx.newRow(3, 1, QStringLiteral("Heizkreis für Raumheizung"), 10);
    TTechnikPage18599::geometryRun() = [](QDialog& d) {
        // The cast is unchecked and relies on the geometry button opening nothing but this form.
        auto& g = static_cast<wb::cad::TfrmCalcGeo&>(d);
        EXPECT_TRUE(g.FGeoLines.isEmpty());
        // A part line holds name, length and width separated by bars: "Haus|12|8" ends up as L =
        // 12 and B = 8 in the row. LoadGrid() has to bring the line into the grid before CalcLB()
        // works out the two sizes.
        g.FGeoLines = {QStringLiteral("Haus|12|8")};
        g.LoadGrid();
        g.CalcLB();
        d.done(QDialog::Accepted);
        return int(QDialog::Accepted);
    };
    fx.page->findChild<QPushButton*>(QStringLiteral("btnEnergieGeometrie"))->click();
    TTechnikPage18599::geometryRun() = {};
    // Neither flag was set by hand: accepting the form switches the row to its own geometry and
    // marks that a part list stands behind it.
    EXPECT_TRUE(e.fieldByName(QStringLiteral("UseGeometry")).asBoolean());
    EXPECT_TRUE(e.fieldByName(QStringLiteral("GeoMemoUsed")).asBoolean());
    EXPECT_DOUBLE_EQ(e.fieldByName(QStringLiteral("L")).asFloat(), 12.0);
    EXPECT_DOUBLE_EQ(e.fieldByName(QStringLiteral("B")).asFloat(), 8.0);
    EXPECT_TRUE(fx.get<QLineEdit>("dbedtL")->isEnabled()); // own geometry opens the fields
    // a generator has no own geometry: the button does nothing
    ASSERT_TRUE(e.post());
    fx.newRow(3, 6, QStringLiteral("Brennwertkessel"), 11);
    bool opened = false;
    // Only notes that a dialog was opened and returns 0; the comma expression does both in one
    // statement.
    TTechnikPage18599::geometryRun() = [&](QDialog&) { return opened = true, 0; };
    fx.page->btnEnergieGeometrieClick();
    TTechnikPage18599::geometryRun() = {};
    EXPECT_FALSE(opened);
    e.cancel();
}

// The editor at 1280×800 (the page below the window's list, in the page's scroll area) for kinds
// with few and many fields: every shown field and caption is at least its text high, wide enough
// for a few digits, clear of its neighbours, and what does not fit scrolls down, never sideways.
TEST(TechnikPage18599, EditorFieldsReadableAndScrolledNotSqueezed)
{
    const struct {
        int kind, typ, funktion;
        const char* text;
    } cases[] = {
        {3, 3, 6, "Brennwertkessel"},
        {3, 3, 6, "Elektrowärmepumpe Luft-Wasser"},
        {3, 3, 1, "Heizkreis für Raumheizung"},
        {3, 3, 4, "H-Verteilerleitung"},
        {3, 1, 6, "TW-Solaranlage"},
        {2, 4, 6, "Kompressionskältemaschine wassergekühlt"},
    };
    const QString grabDir = qEnvironmentVariable("WB_GRAB_DIR");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Fixture fx(c.kind);
        QScrollArea area;
        // The area may stretch the page but does not shrink it below its minimum size hint; from
        // there on the scroll bars take over.
        area.setWidgetResizable(true);
        TTechnikPage18599* page = fx.page.get();
        area.setWidget(page);
        // setWidget() makes the area the owner of a page that the fixture owns too. The guard is
        // declared after the area, so it takes the page back before the area is destroyed, also
        // when an ASSERT ends the test early.
        const auto giveBack = qScopeGuard([&] { area.takeWidget(); }); // the fixture deletes the page
        area.resize(1280, 480); // what the window leaves the page at 1280×800
        area.show();
        fx.newRow(c.typ, c.funktion, QString::fromUtf8(c.text), 20);
        // Layout changes are posted as events, not carried out at once. Without delivering them
        // here the sizes measured below would be those from before the new row.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Pictures are saved only when WB_GRAB_DIR is set; the checks do not depend on them.
        if (!grabDir.isEmpty())
            area.grab().save(QStringLiteral("%1/technik_%2.png").arg(grabDir, QString::fromUtf8(c.text)));
        QWidget* editor = page->findChild<QWidget*>(QStringLiteral("DataEnergiePanel"));
        ASSERT_TRUE(editor);
        QStringList faults;
        std::vector<std::pair<QString, QRect>> placed;
        for (QWidget* w : editor->findChildren<QWidget*>()) {
            // Visibility is judged relative to the editor, so a field that is merely scrolled out
            // of sight is still measured. Controls without a name are left out.
            if (!w->isVisibleTo(editor) || w->objectName().isEmpty())
                continue;
            const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w);
            auto* label = qobject_cast<QLabel*>(w);
            if (!field && !(label && !label->text().isEmpty()))
                continue;
            // The line edit inside an editable combo box lies within that box and would be
            // reported as overlapping it.
            if (qobject_cast<QLineEdit*>(w) && w->parentWidget()->inherits("QComboBox"))
                continue;
            if (w->height() < w->fontMetrics().height())
                faults << QStringLiteral("%1 %2 px high").arg(w->objectName()).arg(w->height());
            if (qobject_cast<QLineEdit*>(w) && w->width() < w->fontMetrics().horizontalAdvance(QStringLiteral("0000")))
                faults << QStringLiteral("%1 %2 px wide").arg(w->objectName()).arg(w->width());
            // All rectangles are taken in the editor's coordinates; positions relative to
            // different parents could not be compared.
            const QRect r(w->mapTo(editor, QPoint(0, 0)), w->size());
            for (const auto& [other, rect] : placed)
                if (rect.adjusted(1, 1, -1, -1).intersects(r.adjusted(1, 1, -1, -1))) // touching is no overlap
                    faults << other + QStringLiteral(" overlaps ") + w->objectName();
            // Each control is compared with those placed before it, so every pair is checked once.
            placed.emplace_back(w->objectName(), r);
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral(", ")).toStdString();
        EXPECT_FALSE(area.horizontalScrollBar()->isVisible()) << "nothing sideways at 1280";
        // The vertical bar is demanded only for kinds whose fields need more height than the view
        // has; a kind with few fields may fit without one.
        if (page->minimumSizeHint().height() > area.viewport()->height()) {
            EXPECT_TRUE(area.verticalScrollBar()->isVisible()) << "scrolled, not squeezed";
        }
        EXPECT_GE(page->height(), page->minimumSizeHint().height());
    }
}
