// The report page's widgets: the block tree, dropping into the composition, formatting and
// editing a block, clearing, and the certificate archive.
#include "project/compositionui/ReportPage.h"
#include "project/compositionui/TFormatForm.h"
#include "project/compositionui/TfrmProjektArchiv.h"
#include "project/compositionui/TReportPageWidget.h"

#include "project/model/ProjectFixture.h"
#include "shell/datamodule/TData.h"
#include "shell/editor/EditMDIForm.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QComboBox>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace wb::project;
using wb::shell::MemTable;
using wbtest::addRow;

namespace {

struct Page : wbtest::Project {
    wb::shell::TData data;
    wbtest::TempDir dir;
    TReportPageHost host;
    QStringList messages;
    std::vector<int> catalogues;

    Page()
    {
        for (MemTable* t : {&data.BausteinTabelle(), &data.GrafikTabelle(), &data.TabellenTabelle(), &data.FormTabelle()})
            if (!t->active())
                t->open();
        QDir(dir.path()).mkpath("Text");
        QFile f(dir.path() + "/Text/vorwort.rtf");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi Sehr geehrte Damen und Herren}");
        f.close();
        host.Catalogues = {&data.BausteinTabelle(), &data.GrafikTabelle(), &data.TabellenTabelle(), &data.FormTabelle(),
                           dir.path() + "/Text/"};
        host.Context.ProjectKind = 1;
        host.Context.Modus = 1;
        host.Context.ProjectPath = dir.path() + "/";
        host.Message = [this](const QString& caption, const QString& t) { messages << caption + ":" + t; };
        host.OpenCatalogue = [this](int tag) { catalogues.push_back(tag); };
        addRow(data.BausteinTabelle(), {{"Baustein", "Vorwort"}, {"Filename", "vorwort.rtf"}, {"Content", "Vorwort"},
                                        {"Pagenum", true}, {"Headline", true}});
        addRow(data.BausteinTabelle(), {{"Baustein", "Nur Variante"}, {"Filename", "vorwort.rtf"}, {"SValid", false}});
        addRow(data.GrafikTabelle(), {{"Bezeichnung", "Energiebilanz"}, {"Ueberschrift", "Bilanz"}});
        addRow(data.TabellenTabelle(), {{"Bezeichnung", "Kennwerte"}, {"Ueberschrift", "Werte"}});
        addRow(data.FormTabelle(), {{"Typ", 3}, {"Name", "Nachweis"}, {"Inhalt", "Nachweis"}, {"SValid", true},
                                    {"VValid", true}, {"Newafter", true}});
        addRow(data.FormTabelle(), {{"Typ", 3}, {"Name", "Inhaltsverzeichnis"}, {"Inhalt", "Inhalt"}, {"SValid", true},
                                    {"VValid", true}});
    }
    QStringList names()
    {
        QStringList out;
        for (qint64 id : CompositionIds(m, m.CurrentVariant()))
            out << m.Tables().BerichtTabelle->lookup("ID", {id}, "Bezeichnung").toString();
        return out;
    }
    QVariant field(qint64 id, const char* name) { return m.Tables().BerichtTabelle->lookup("ID", {id}, name); }
    QTreeWidgetItem* entry(QTreeWidget& tree, const QString& text)
    {
        const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
};

QIcon solid(QColor c)
{
    QPixmap pm(16, 16);
    pm.fill(c);
    return QIcon(pm);
}

} // namespace

TEST(ReportPage, TreeFilledAndEntriesDroppedIntoTheComposition)
{
    Page p;
    const int v = p.addVariant("Neubau");
    QList<QIcon> images;
    for (int i = 0; i < 6; ++i)
        images << solid(QColor(40 * i, 0, 0));
    QPixmap mark(16, 16);
    mark.fill(Qt::transparent);
    { QPainter(&mark).fillRect(0, 8, 8, 8, Qt::blue); }
    images << QIcon(mark);
    QTreeWidget tree;
    FillReportTree(tree, BuildReportTree(p.host.Catalogues, 1, 0, p.m.VariantNames), images);
    QStringList top;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        top << tree.topLevelItem(i)->text(0);
    EXPECT_EQ(top, (QStringList{"Formulare", "Grafiken", "Tabellen", "Textbausteine", "Varianten"}));
    QTreeWidgetItem* only = p.entry(tree, "Nur Variante");
    ASSERT_TRUE(only);
    EXPECT_TRUE(only->data(0, kTreeOverlayRole).toBool());
    const QImage marked = only->icon(0).pixmap(16, 16).toImage();
    EXPECT_EQ(marked.pixelColor(2, 12), QColor(Qt::blue));   // the overlay
    EXPECT_EQ(marked.pixelColor(12, 2), QColor(0, 0, 0));    // the text image below
    EXPECT_FALSE(p.entry(tree, "Vorwort")->data(0, kTreeOverlayRole).toBool());

    for (const char* e : {"Vorwort", "Inhaltsverzeichnis", "Neubau", "Energiebilanz"})
        ASSERT_TRUE(p.entry(tree, e)) << e;
    // a category is no block; a second table of contents is refused
    EXPECT_EQ(DropTreeItem(p.m, *tree.topLevelItem(0)), 0);
    ASSERT_NE(DropTreeItem(p.m, *p.entry(tree, "Vorwort")), 0);
    ASSERT_NE(DropTreeItem(p.m, *p.entry(tree, "Inhaltsverzeichnis")), 0);
    EXPECT_EQ(DropTreeItem(p.m, *p.entry(tree, "Inhaltsverzeichnis")), 0);
    // dropped at the top; the variant entry names its variant
    const qint64 nv = DropTreeItem(p.m, *p.entry(tree, "Neubau"), 0);
    ASSERT_NE(nv, 0);
    const qint64 g = DropTreeItem(p.m, *p.entry(tree, "Energiebilanz"), 2);
    EXPECT_EQ(p.names(), (QStringList{"Neubau", "Vorwort", "Energiebilanz", "Inhaltsverzeichnis"}));
    EXPECT_EQ(p.field(nv, "Variante").toInt(), v);
    EXPECT_EQ(p.field(nv, "Typ").toInt(), int(bkVariante));
    EXPECT_EQ(p.field(g, "Typ").toInt(), int(bkGrafik));
    EXPECT_TRUE(p.m.Modified());

    // a variant's tree has no variant category and no master-only marks
    FillReportTree(tree, BuildReportTree(p.host.Catalogues, 1, v, p.m.VariantNames));
    EXPECT_EQ(tree.topLevelItemCount(), 4);
    EXPECT_TRUE(tree.topLevelItem(0)->icon(0).isNull()); // no image list given
}

TEST(ReportPage, FormatDialogRefusalsAndTheNewWord)
{
    Page p;
    const qint64 text = AddDroppedBlock(p.m, "Vorwort", bkText, 0);
    const qint64 graphic = AddDroppedBlock(p.m, "Energiebilanz", bkGrafik, 0);
    const qint64 gone = AddDroppedBlock(p.m, "Gibt es nicht", bkText, 0);
    const qint64 variant = AddDroppedBlock(p.m, "Neubau", bkVariante, 1);
    const struct {
        std::vector<qint64> selected;
        const char* message;
    } refusals[] = {
        {{text, graphic}, "Fehler:Es muss genau ein Baustein\r\nzum Bearbeiten selektiert sein!"},
        {{}, "Fehler:Es muss genau ein Baustein\r\nzum Bearbeiten selektiert sein!"},
        {{gone}, "Fehler:Zum Formatieren des Varianten-Berichtes bitte die Variante öffnen."},
        {{variant}, "Fehler:Zum Formatieren des Varianten-Berichtes bitte die Variante öffnen."},
    };
    for (const auto& r : refusals) {
        p.messages.clear();
        EXPECT_FALSE(FormatReportBlock(p.m, p.host, r.selected));
        EXPECT_EQ(p.messages, QStringList{QString::fromUtf8(r.message)});
    }

    // text module: the catalogue's word (Pagenum, Headline) shown, the dialog's word stored
    int seenHeadlineEnabled = -1;
    p.host.ExecFormat = [&](TFormatForm& d) {
        d.show();
        seenHeadlineEnabled = d.HeadlineCheckBox->isEnabled();
        EXPECT_TRUE(d.HeadlineCheckBox->isChecked());
        d.NewBeforeCheckBox->setChecked(true);
        d.findChild<QPushButton*>("BitBtn1")->click();
        return d.result();
    };
    p.messages.clear();
    p.m.SetModified(false);
    ASSERT_TRUE(FormatReportBlock(p.m, p.host, {text}));
    EXPECT_TRUE(p.messages.isEmpty());
    EXPECT_EQ(seenHeadlineEnabled, 1);
    EXPECT_EQ(p.field(text, "Format").toInt(), fbHeadline | fbNewbefore); // the page bit goes
    EXPECT_TRUE(p.m.Modified());

    // a graphic: headline box disabled; Cancel keeps the row's word
    p.host.ExecFormat = [&](TFormatForm& d) {
        d.show();
        seenHeadlineEnabled = d.HeadlineCheckBox->isEnabled();
        d.LinecontCheckBox->setChecked(true);
        d.findChild<QPushButton*>("BitBtn2")->click();
        return d.result();
    };
    EXPECT_FALSE(FormatReportBlock(p.m, p.host, {graphic}));
    EXPECT_EQ(seenHeadlineEnabled, 0);
    EXPECT_TRUE(p.field(graphic, "Format").isNull());
}

TEST(ReportPage, EditOpensTheEditorTheCatalogueOrTheFormat)
{
    Page p;
    const qint64 text = AddDroppedBlock(p.m, "Vorwort", bkText, 0);
    const qint64 graphic = AddDroppedBlock(p.m, "Energiebilanz", bkGrafik, 0);
    const qint64 table = AddDroppedBlock(p.m, "Kennwerte", bkTabelle, 0);
    const qint64 form = AddDroppedBlock(p.m, "Nachweis", bkFormular, 0);
    const qint64 gone = AddDroppedBlock(p.m, "Gibt es nicht", bkText, 0);
    QString edited, title;
    bool modified = true, modal = false;
    p.host.ExecEditor = [&](wb::shell::TEditMDIForm& ed) {
        edited = ed.document().body()->toPlainText();
        title = ed.fileName();
        modified = ed.isModified();
        modal = ed.isModal() || ed.windowModality() != Qt::NonModal;
    };
    EditReportBlock(p.m, p.host, text);
    EXPECT_EQ(edited, "Sehr geehrte Damen und Herren");
    EXPECT_EQ(title, p.dir.path() + "/Text/vorwort.rtf");
    EXPECT_FALSE(modified);
    EXPECT_TRUE(modal);

    EditReportBlock(p.m, p.host, graphic);
    EditReportBlock(p.m, p.host, table);
    EXPECT_EQ(p.catalogues, (std::vector<int>{8, 9}));
    EXPECT_EQ(p.data.TabellenTabelle().fieldByName("Bezeichnung").asString(), "Kennwerte"); // positioned

    int formats = 0;
    p.host.ExecFormat = [&](TFormatForm&) { ++formats; return int(QDialog::Rejected); };
    EditReportBlock(p.m, p.host, form);
    EXPECT_EQ(formats, 1);
    edited.clear();
    EditReportBlock(p.m, p.host, gone); // nothing happens
    EXPECT_TRUE(edited.isEmpty());
    EXPECT_TRUE(p.messages.isEmpty());
    EXPECT_EQ(formats, 1);
}

TEST(ReportPage, ClearAsksFirstAndKeepsOtherVariants)
{
    Page p;
    const int v = p.addVariant("Neubau");
    AddDroppedBlock(p.m, "Vorwort", bkText, 0);
    p.m.SwitchVariant(v);
    AddDroppedBlock(p.m, "Vorwort", bkText, v);
    QStringList asked;
    bool answer = false;
    p.host.Confirm = [&](const QString& q) { asked << q; return answer; };
    EXPECT_FALSE(ClearCompositionAsked(p.m, p.host));
    EXPECT_EQ(p.names(), QStringList{"Vorwort"});
    EXPECT_EQ(asked, QStringList{QString::fromUtf8("Soll die ganze Berichtauswahl wirklich gelöscht werden?")});
    answer = true;
    EXPECT_TRUE(ClearCompositionAsked(p.m, p.host));
    EXPECT_TRUE(p.names().isEmpty());
    EXPECT_EQ(CompositionIds(p.m, 0).size(), 1u);
}

TEST(ProjektArchiv, ShowsTheArchiveRowsWithoutTheStoredDocuments)
{
    wbtest::Project p;
    MemTable& a = *p.m.Tables().EAWArchivTabelle;
    if (!a.active())
        a.open();
    addRow(a, {{"Time", QDateTime(QDate(2014, 6, 2), QTime(10, 0))}, {"Variante", 0}, {"RegNr", "BY-2014-000000001"},
               {"KontrollXML", "<xml/>"}});
    addRow(a, {{"Time", QDateTime(QDate(2015, 1, 7), QTime(9, 30))}, {"Variante", 2}, {"RegNr", "BY-2015-000000002"}});
    int rows = -1;
    QStringList shownHeaders, first;
    QString caption;
    ShowEAWArchiv(nullptr, &a, [&](TfrmProjektArchiv& d) {
        d.show();
        caption = d.windowTitle();
        rows = d.grdArchiv->model()->rowCount();
        for (int c = 0; c < d.grdArchiv->model()->columnCount(); ++c)
            if (!d.grdArchiv->isColumnHidden(c)) {
                shownHeaders << d.grdArchiv->model()->headerData(c, Qt::Horizontal).toString();
                first << d.grdArchiv->model()->index(0, c).data().toString();
            }
        d.btnClose->click();
        return d.result();
    });
    EXPECT_EQ(caption, "Archiv Energieausweise im Projekt");
    EXPECT_EQ(rows, 2);
    // when, for which variant, under which number, headed in German; the documents stay hidden
    EXPECT_EQ(shownHeaders, (QStringList{"Ausgestellt am", "Variante", "Registriernummer"}));
    EXPECT_EQ(first, (QStringList{"02.06.2014 10:00", "0", "BY-2014-000000001"}));
}

TEST(ReportPage, TextFileChosenAndChecked)
{
    Page p;
    QFile f(p.dir.path() + "/Anlage.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Anlage");
    f.close();
    QString chosen;
    const auto choose = [&](const QString& title, const QString& folder, const QString&) {
        EXPECT_EQ(title, QString::fromUtf8("Textfile in Bericht einfügen"));
        EXPECT_EQ(folder, p.dir.path());
        return chosen;
    };
    EXPECT_FALSE(AddTextFileDialog(p.m, p.host, p.dir.path(), choose)); // cancelled
    chosen = p.dir.path() + "/Bild.png";
    EXPECT_FALSE(AddTextFileDialog(p.m, p.host, p.dir.path(), choose));
    chosen = p.dir.path() + "/Fehlt.rtf";
    EXPECT_FALSE(AddTextFileDialog(p.m, p.host, p.dir.path(), choose));
    EXPECT_EQ(p.messages, (QStringList{"Fehler:Nur Textfiles (*.txt) oder RTF-Dateien (*.rtf) sind zugelassen!",
                                       "Fehler:Textdatei existiert nicht!"}));
    chosen = p.dir.path() + "/Anlage.txt";
    ASSERT_TRUE(AddTextFileDialog(p.m, p.host, p.dir.path(), choose));
    MemTable& b = *p.m.Tables().BerichtTabelle;
    EXPECT_EQ(b.state(), wb::shell::DataSetState::Insert);
    EXPECT_EQ(b.fieldByName("Bezeichnung").asString(), "Anlage.txt");
    EXPECT_EQ(b.fieldByName("Typ").asInteger(), int(bkTextfile));
}

TEST(ReportPage, TheUserComposesSavesClearsAndReloads)
{
    Page p;
    wbtest::TempDir reports;
    TSelectionHost sel;
    sel.BerichtDir = reports.path() + "/";
    QStringList asked;
    sel.Confirm = [&](const QString& q) { asked << q; return true; };
    sel.Error = [&](const QString& t) { p.messages << t; };
    sel.ChooseSaveFile = [&](const QString&, const QString& folder, const QString&) { return folder + "Meine"; };
    p.host.Confirm = [&](const QString& q) { asked << q; return true; };
    p.host.ExecFormat = [](TFormatForm& d) {
        d.show();
        d.NewAfterCheckBox->setChecked(true);
        d.findChild<QPushButton*>("BitBtn1")->click();
        return d.result();
    };
    TReportPageWidget page(p.m, p.host, sel);
    page.show();
    ASSERT_EQ(page.BausteinTree->topLevelItemCount(), 5);
    ASSERT_NE(page.DropEntry(p.entry(*page.BausteinTree, "Vorwort")), 0);
    ASSERT_NE(page.DropEntry(p.entry(*page.BausteinTree, "Nachweis"), 0), 0);
    EXPECT_EQ(page.DropEntry(page.BausteinTree->topLevelItem(0)), 0);
    ASSERT_EQ(page.BerichtGrid->rowCount(), 2);
    EXPECT_EQ(page.BerichtGrid->item(0, 0)->text(), "Nachweis");

    page.BerichtGrid->selectRow(1);
    page.btnFormat->click();
    const qint64 vorwort = page.RowIds()[1];
    EXPECT_EQ(p.field(vorwort, "Format").toInt(), fbHeadline | fbNewafter);

    page.btnSpeichern->click();
    ASSERT_EQ(page.cbBericht->count(), 1);
    EXPECT_EQ(page.cbBericht->itemText(0), "Meine");
    page.btnLoeschen->click();
    EXPECT_EQ(page.BerichtGrid->rowCount(), 0);
    page.cbBericht->activated(0);
    EXPECT_EQ(asked.last(), "Berichtauswahl \"Meine\" laden?");
    ASSERT_EQ(page.BerichtGrid->rowCount(), 2);
    EXPECT_EQ(page.BerichtGrid->item(1, 0)->text(), "Vorwort");
    EXPECT_NE(page.RowIds()[1], vorwort); // new IDs
    EXPECT_TRUE(p.messages.isEmpty()) << p.messages.join("|").toStdString();
}
