// The report tab of the residential window: the tree of blocks, adding, removing and clearing
// the shown variant's composition, the selection files, the default composition and the preview.
#include "WindowFixture.h"

#include "project/composition/Composition.h"
#include "project/compositionui/ReportPage.h"
#include "shell/dataui/TableModel.h"
#include "support/GridHeads.h"
#include "shell/data/MemTable.h"
#include "shell/datamodule/TData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace w4test;
using wb::shell::MemTable;
using wb::window4108::TfrmProjekt;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// A window with a small block catalogue and its own report, configuration and resource folders.
struct ReportWindow {
    Env env;
    wb::shell::TData data;
    wb::window4108::TReportFolders folders;
    std::vector<std::pair<int, QString>> previews;
    std::unique_ptr<TfrmProjekt> w;

    ReportWindow()
    {
        for (MemTable* t : {&data.BausteinTabelle(), &data.GrafikTabelle(), &data.TabellenTabelle(), &data.FormTabelle()})
            if (!t->active())
                t->open();
        appendRow(data.BausteinTabelle(), {{"Baustein", "Vorwort"}, {"Filename", "vorwort.rtf"}, {"4108Valid", true},
                                           {"SValid", true}, {"VValid", true}});
        appendRow(data.GrafikTabelle(), {{"Bezeichnung", "Energiebilanz"}, {"4108Valid", true}, {"SValid", true},
                                         {"VValid", true}});
        appendRow(data.FormTabelle(), {{"Typ", 3}, {"Name", "Nachweis"}, {"4108Valid", true}, {"SValid", true}, {"VValid", true}});
        appendRow(data.FormTabelle(), {{"Typ", 3}, {"Name", "Inhaltsverzeichnis"}, {"4108Valid", true}, {"SValid", true},
                                       {"VValid", true}});
        for (const char* d : {"Bericht", "Config", "Resource"})
            QDir(env.dir.path()).mkpath(QString::fromLatin1(d));
        folders = {env.dir.path() + "/Bericht/", env.dir.path() + "/Config/", env.dir.path() + "/Resource/"};
        TfrmProjekt::reportCatalogueSource() = [this] {
            return wb::project::TBlockCatalogues{&data.BausteinTabelle(), &data.GrafikTabelle(), &data.TabellenTabelle(),
                                                 &data.FormTabelle(), env.dir.path() + "/"};
        };
        TfrmProjekt::reportFolders() = [this] { return folders; };
        TfrmProjekt::previewAnswer() = [this](int variant, const QString& block) {
            previews.emplace_back(variant, block);
            return true;
        };
        w = newWindow();
    }
    ~ReportWindow()
    {
        w.reset();
        TfrmProjekt::reportCatalogueSource() = nullptr;
        TfrmProjekt::reportFolders() = nullptr;
        TfrmProjekt::reportFileAnswer() = nullptr;
        TfrmProjekt::previewAnswer() = nullptr;
    }
    void showTab(const char* name)
    {
        QWidget* page = w->ProjektNotebook->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(page);
        w->ProjektNotebook->setCurrentWidget(page);
    }
    bool pick(const QString& text)
    {
        const auto found = w->SrcList->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty())
            return false;
        w->SrcList->setCurrentItem(found.front());
        return true;
    }
    QStringList names()
    {
        QStringList out;
        for (qint64 id : wb::project::CompositionIds(w->model(), w->CurrentVariant()))
            out << w->Tables().BerichtTabelle->lookup("ID", {id}, "Bezeichnung").toString();
        return out;
    }
    QList<int> ids()
    {
        QList<int> out;
        for (qint64 id : wb::project::CompositionIds(w->model(), w->CurrentVariant()))
            out << int(id);
        return out;
    }
    bool enabled(const char* button) { return w->control(QString::fromLatin1(button))->isEnabled(); }
    QStringList groups()
    {
        QStringList out;
        for (int i = 0; i < w->SrcList->topLevelItemCount(); ++i)
            out << w->SrcList->topLevelItem(i)->text(0);
        return out;
    }
};

} // namespace

// Blocks are added from the tree (groups give nothing, the table of contents once over all
// variants, a variant node names its variant), removed by the selection or by dropping grid rows
// on the tree, and cleared after the question; the buttons follow.
TEST(ResidentialReportTab, ComposesTheShownVariant)
{
    ReportWindow r;
    ASSERT_TRUE(r.w);
    TfrmProjekt& w = *r.w;
    const int dach = w.model().AddVariantEntry(QStringLiteral("Dach"), QStringLiteral("Dach"));
    w.model().NewVariantRecord(0, dach);
    w.model().SwitchVariant(0);
    r.showTab("TPBericht");
    EXPECT_EQ(r.groups(), (QStringList{"Formulare", "Grafiken", "Tabellen", "Textbausteine", "Varianten"}));
    EXPECT_TRUE(r.enabled("btnInclude"));
    EXPECT_FALSE(r.enabled("btnExclude"));
    EXPECT_FALSE(r.enabled("btnExcludeAll"));

    ASSERT_TRUE(r.pick("Grafiken"));
    w.ReportTab->IncludeBtnClick();
    EXPECT_TRUE(r.names().isEmpty());
    EXPECT_FALSE(r.enabled("btnExclude"));
    for (const char* block : {"Inhaltsverzeichnis", "Vorwort", "Energiebilanz", "Nachweis", "Dach"}) {
        ASSERT_TRUE(r.pick(S(block))) << block;
        w.ReportTab->IncludeBtnClick();
    }
    EXPECT_EQ(r.names(), (QStringList{"Inhaltsverzeichnis", "Vorwort", "Energiebilanz", "Nachweis", "Dach"}));
    EXPECT_TRUE(r.enabled("btnExclude"));
    EXPECT_TRUE(r.enabled("btnExcludeAll"));
    EXPECT_TRUE(w.model().Modified());
    MemTable& b = *w.Tables().BerichtTabelle;
    const int variantRow = r.ids().last();
    EXPECT_EQ(b.lookup("ID", {variantRow}, "Typ").toInt(), 4);
    EXPECT_EQ(b.lookup("ID", {variantRow}, "Variante").toInt(), dach);
    EXPECT_EQ(b.lookup("ID", {variantRow}, "VarFilter").toInt(), 0);

    // in the variant: no variant group, the table of contents of the master data counts
    w.model().SwitchVariant(dach);
    w.FillBerichtBausteine();
    EXPECT_FALSE(r.groups().contains("Varianten"));
    ASSERT_TRUE(r.pick("Inhaltsverzeichnis"));
    w.ReportTab->IncludeBtnClick();
    EXPECT_TRUE(r.names().isEmpty());
    ASSERT_TRUE(r.pick("Vorwort"));
    w.ReportTab->IncludeBtnClick();
    EXPECT_EQ(r.names(), QStringList{"Vorwort"});
    EXPECT_EQ(b.lookup("ID", {r.ids().front()}, "Variante").toInt(), dach);

    // three selected rows go, whatever their order; the rest stays
    w.model().SwitchVariant(0);
    const QList<int> all = r.ids();
    r.env.selection[wb::project::tagBericht] = {all[3], all[0], all[2]};
    w.ReportTab->ExcludeBtnClick();
    EXPECT_EQ(r.names(), (QStringList{"Vorwort", "Dach"}));
    // grid rows dropped on the tree are removed; drags of the tree itself are not taken
    QTableView* grid = w.findChild<QTableView*>(QStringLiteral("cxGridBerichtDBTableView1"));
    ASSERT_TRUE(grid);
    EXPECT_FALSE(w.ReportTab->SrcListDragOver(w.SrcList));
    EXPECT_TRUE(w.ReportTab->SrcListDragOver(grid->viewport()));
    r.env.selection[wb::project::tagBericht] = {r.ids().front()};
    w.ReportTab->SrcListDragDrop(grid->viewport());
    EXPECT_EQ(r.names(), QStringList{"Dach"});

    r.env.answerYes = false;
    w.ReportTab->ExclAllBtnClick();
    EXPECT_EQ(r.env.questions.last(), S("Soll die ganze Berichtauswahl wirklich gelöscht werden?"));
    EXPECT_EQ(r.names(), QStringList{"Dach"});
    r.env.answerYes = true;
    w.ReportTab->ExclAllBtnClick();
    EXPECT_TRUE(r.names().isEmpty());
    EXPECT_FALSE(r.enabled("btnExclude"));
    EXPECT_FALSE(r.enabled("btnExcludeAll"));
    w.model().SwitchVariant(dach);
    EXPECT_EQ(r.names(), QStringList{"Vorwort"}); // the variant's composition is its own

    // a tree of empty catalogues holds only its groups: nothing to add
    for (MemTable* t : {&r.data.BausteinTabelle(), &r.data.GrafikTabelle(), &r.data.FormTabelle()})
        t->emptyTable();
    w.FillBerichtBausteine();
    w.UpdateReportButtons();
    EXPECT_FALSE(r.enabled("btnInclude"));
}

// Selection files: listed by name, loaded by the combo's choice only from the report folder,
// saved and loaded through the file dialogs; the default composition written to the user's
// configuration when the tab is left with "als Vorgabe speichern" ticked, and loaded into an
// empty composition when the tab is entered.
TEST(ResidentialReportTab, SelectionFilesAndDefault)
{
    ReportWindow r;
    ASSERT_TRUE(r.w);
    TfrmProjekt& w = *r.w;
    r.showTab("TPBericht");
    for (const char* block : {"Vorwort", "Nachweis"}) {
        ASSERT_TRUE(r.pick(S(block)));
        w.ReportTab->IncludeBtnClick();
    }
    QStringList titles;
    TfrmProjekt::reportFileAnswer() = [&](bool save, const QString& title, const QString& folder, const QString& filter) {
        titles << title;
        EXPECT_EQ(folder, r.folders.BerichtDir);
        EXPECT_EQ(filter, S("Berichtauswahl (*.sel)"));
        return r.folders.BerichtDir + (save ? "Standard.sel" : "Standard.sel");
    };
    w.ReportTab->btnBerichtSpeichernClick();
    ASSERT_TRUE(QFile::exists(r.folders.BerichtDir + "Standard.sel"));
    w.FillBerichtBausteine();
    ASSERT_EQ(w.cbBericht->count(), 1);
    EXPECT_EQ(w.cbBericht->itemText(0), S("Standard"));

    // an empty text or one of no file: nothing, silently
    r.env.questions.clear();
    r.env.boxes.clear();
    for (const char* text : {"", "Fehlt"}) {
        w.cbBericht->setEditText(S(text));
        w.ReportTab->btnHoleBerichtClick();
    }
    EXPECT_TRUE(r.env.questions.isEmpty());
    EXPECT_TRUE(r.env.boxes.isEmpty());

    // a path in the text: only its name, in the report folder (not the empty file beside it)
    QFile outside(r.env.dir.path() + "/Standard.sel");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    r.env.answerYes = true;
    w.ReportTab->ExclAllBtnClick();
    EXPECT_TRUE(r.names().isEmpty());
    w.cbBericht->setEditText(S("../Standard"));
    w.ReportTab->btnHoleBerichtClick();
    EXPECT_EQ(r.env.questions.last(), S("Berichtauswahl \"Standard\" laden?"));
    EXPECT_EQ(r.names(), (QStringList{"Vorwort", "Nachweis"}));
    w.ReportTab->ExclAllBtnClick();
    w.ReportTab->btnBerichtLadenClick();
    EXPECT_EQ(titles.last(), S("Bericht-Auswahl laden"));
    EXPECT_EQ(r.names(), (QStringList{"Vorwort", "Nachweis"}));

    // leaving the tab with the box ticked writes the master data's default and unticks it
    w.cbVorgabe->setChecked(true);
    r.showTab("TPProjekt");
    EXPECT_TRUE(QFile::exists(r.folders.ConfigDir + "bervor1.sel"));
    EXPECT_FALSE(QFile::exists(r.folders.ResourceDir + "bervor1.sel"));
    EXPECT_FALSE(w.cbVorgabe->isChecked());
    // ticked while another tab is shown: nothing
    w.cbVorgabe->setChecked(true);
    QFile::remove(r.folders.ConfigDir + "bervor1.sel");
    w.SaveBerichtVorgabe();
    EXPECT_FALSE(QFile::exists(r.folders.ConfigDir + "bervor1.sel"));
    w.cbVorgabe->setChecked(false);
    r.showTab("TPBericht");
    w.cbVorgabe->setChecked(true);
    r.showTab("TPProjekt");

    // a new variant's empty composition takes the variant default; the user's copy first
    const int v = w.model().AddVariantEntry(QStringLiteral("V1"), QStringLiteral("V1"));
    w.model().NewVariantRecord(0, v);
    w.model().SwitchVariant(v);
    ASSERT_TRUE(QFile::copy(r.folders.ConfigDir + "bervor1.sel", r.folders.ResourceDir + "bervor0.sel"));
    r.showTab("TPBericht");
    EXPECT_EQ(r.names(), (QStringList{"Vorwort", "Nachweis"}));
    // a composition that has rows is left as it is
    r.env.selection[wb::project::tagBericht] = {r.ids().front()};
    w.ReportTab->ExcludeBtnClick();
    r.showTab("TPProjekt");
    r.showTab("TPBericht");
    EXPECT_EQ(r.names(), QStringList{"Nachweis"});
}

// The preview of one block: exactly one grid row (its variant and name), no table of contents,
// no group of the tree; "Vorschau" follows the focused control.
TEST(ResidentialReportTab, Preview)
{
    ReportWindow r;
    ASSERT_TRUE(r.w);
    TfrmProjekt& w = *r.w;
    r.showTab("TPBericht");
    for (const char* block : {"Inhaltsverzeichnis", "Vorwort", "Nachweis"}) {
        ASSERT_TRUE(r.pick(S(block)));
        w.ReportTab->IncludeBtnClick();
    }
    const QList<int> ids = r.ids();
    r.env.boxes.clear();
    r.env.selection[wb::project::tagBericht] = {ids[1], ids[2]};
    w.ReportTab->DstVorschauClick();
    r.env.selection[wb::project::tagBericht] = {ids[0]};
    w.ReportTab->DstVorschauClick();
    EXPECT_EQ(r.env.boxes, (QStringList{S("Fehler: Es muss genau ein Baustein\r\nfür die Vorschau selektiert sein!"),
                                        S("Hinweis: Dieser Baustein kann nicht als Vorschau angezeigt werden.")}));
    r.env.selection[wb::project::tagBericht] = {ids[2]};
    w.ReportTab->DstVorschauClick();
    ASSERT_TRUE(r.pick("Vorwort"));
    w.ReportTab->SrcVorschauClick();
    ASSERT_TRUE(r.pick("Formulare"));
    w.ReportTab->SrcVorschauClick();
    ASSERT_TRUE(r.pick("Inhaltsverzeichnis"));
    w.ReportTab->SrcVorschauClick();
    EXPECT_EQ(r.previews, (std::vector<std::pair<int, QString>>{{0, S("Nachweis")}, {-1, S("Vorwort")}}));
    EXPECT_EQ(r.env.boxes.size(), 3);
}

// Leaving a tab posts the pending edits; a refused post keeps the tab.
TEST(ResidentialReportTab, RefusedPostKeepsTheTab)
{
    ReportWindow r;
    ASSERT_TRUE(r.w);
    TfrmProjekt& w = *r.w;
    r.showTab("TPZonen");
    MemTable& z = *w.VariantTables(0)->ZonenTabelle;
    ASSERT_TRUE(z.append());
    z.fieldByName("Bezeichnung").setValue(QStringLiteral("Wohnbereich")); // a name in use
    r.showTab("TPBericht");
    EXPECT_EQ(w.ProjektNotebook->currentWidget()->objectName(), QStringLiteral("TPZonen"));
    EXPECT_EQ(z.state(), wb::shell::DataSetState::Insert);
    z.fieldByName("Bezeichnung").setValue(QStringLiteral("Keller"));
    r.showTab("TPBericht");
    EXPECT_EQ(w.ProjektNotebook->currentWidget()->objectName(), QStringLiteral("TPBericht"));
    EXPECT_EQ(z.state(), wb::shell::DataSetState::Browse);
}

// Drags onto the composition grid: the one selected row moves onto another row, a tree block
// goes in at the row under the pointer (groups refused); the "Variante" column offers the
// variants the block may stand in.
TEST(ResidentialReportTab, GridDropsAndVariantChoices)
{
    ReportWindow r;
    ASSERT_TRUE(r.w);
    TfrmProjekt& w = *r.w;
    appendRow(r.data.GrafikTabelle(), {{"Bezeichnung", "Nur Variante"}, {"4108Valid", true}, {"SValid", false}, {"VValid", true}});
    appendRow(r.data.GrafikTabelle(), {{"Bezeichnung", "Nirgends"}, {"4108Valid", true}, {"SValid", false}, {"VValid", false}});
    const int v = w.model().AddVariantEntry(QStringLiteral("V1"), QStringLiteral("V1"));
    w.model().NewVariantRecord(0, v);
    w.model().SwitchVariant(0);
    r.showTab("TPBericht");
    for (const char* block : {"Vorwort", "Nachweis", "Energiebilanz"}) {
        ASSERT_TRUE(r.pick(S(block)));
        w.ReportTab->IncludeBtnClick();
    }
    QTableView* grid = w.findChild<QTableView*>(QStringLiteral("cxGridBerichtDBTableView1"));
    ASSERT_TRUE(grid && grid->model());
    grid->resize(600, 400);
    auto* m = qobject_cast<wb::shell::TableModel*>(grid->model());
    ASSERT_TRUE(m);
    const int nameColumn = m->columnOfField(S("Bezeichnung")); // a shown column
    const auto rowPoint = [&](int row) { return grid->visualRect(m->index(row, nameColumn)).center(); };
    ASSERT_EQ(grid->model()->rowCount(), 3);

    const QList<int> ids = r.ids();
    r.env.selection[wb::project::tagBericht] = {ids[0]};
    EXPECT_FALSE(w.ReportTab->BerichtGridDragOver(grid->viewport(), rowPoint(0))); // onto itself
    r.env.selection[wb::project::tagBericht] = {ids[0], ids[1]};
    EXPECT_FALSE(w.ReportTab->BerichtGridDragOver(grid->viewport(), rowPoint(2))); // two rows
    r.env.selection[wb::project::tagBericht] = {ids[0]};
    w.ReportTab->BerichtGridDragDrop(grid->viewport(), rowPoint(2));
    EXPECT_EQ(r.names(), (QStringList{"Nachweis", "Energiebilanz", "Vorwort"}));

    ASSERT_TRUE(r.pick("Grafiken"));
    EXPECT_FALSE(w.ReportTab->BerichtGridDragOver(w.SrcList->viewport(), rowPoint(1)));
    ASSERT_TRUE(r.pick("Dach") || r.pick("V1"));
    w.ReportTab->BerichtGridDragDrop(w.SrcList->viewport(), rowPoint(1));
    EXPECT_EQ(r.names(), (QStringList{"Nachweis", "V1", "Energiebilanz", "Vorwort"}));

    // the choices by the block's validity
    using Choices = std::vector<std::pair<QString, int>>;
    const QString master = w.model().VariantNames.value(0);
    EXPECT_EQ(w.ReportTab->VariantChoicesAt(0), (Choices{{master, 0}, {S("V1"), v}}));
    for (const char* block : {"Nur Variante", "Nirgends"}) {
        ASSERT_TRUE(r.pick(S(block)));
        w.ReportTab->IncludeBtnClick();
    }
    EXPECT_EQ(w.ReportTab->VariantChoicesAt(4), (Choices{{S("V1"), v}}));
    EXPECT_EQ(w.ReportTab->VariantChoicesAt(5), (Choices{{master, 0}}));

    // the grid: the kind by name, the block, the variant by name; only the variant is edited there
    EXPECT_EQ(wbtest::shownHeads(*grid), wbtest::sortedHeads({S("Typ"), S("Baustein"), S("Variante")}));
    const auto text = [&](int row, const char* field) { return m->index(row, m->columnOfField(S(field))).data().toString(); };
    const auto rowOf = [&](const char* block) {
        int row = 0;
        while (row < m->rowCount() && text(row, "Bezeichnung") != S(block))
            ++row;
        return row;
    };
    EXPECT_EQ(text(rowOf("Nachweis"), "Typ"), S("Formular"));
    EXPECT_EQ(text(rowOf("V1"), "Typ"), S("Variante"));
    EXPECT_EQ(text(rowOf("Vorwort"), "Typ"), S("Textbaustein"));
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(m->columnOfField(S("Bezeichnung"))), QHeaderView::Stretch)
        << "the block's name takes the free width";
    // the name the variant column's cells show for the stored number
    EXPECT_EQ(w.ReportTab->VariantCaption(0), S("Stammdaten"));
    EXPECT_EQ(w.ReportTab->VariantCaption(v), S("V1"));
    EXPECT_EQ(w.ReportTab->VariantCaption(QVariant()), S("<keine Variante>"));
    EXPECT_EQ(w.ReportTab->VariantCaption(v + 7), S("<keine Variante>"));
    grid->setCurrentIndex(m->index(0, m->columnOfField(S("Bezeichnung"))));
    grid->edit(grid->currentIndex());
    EXPECT_FALSE(grid->findChild<QLineEdit*>()) << "the block's name is not edited in the grid";
    grid->setCurrentIndex(m->index(0, m->columnOfField(S("Variante"))));
    grid->edit(grid->currentIndex());
    EXPECT_TRUE(grid->findChild<QComboBox*>(QStringLiteral("cbBerichtVariante")));
}
