// Project windows and editor windows inside a real main window: the commands, the variant combo,
// the window list, the editor's current variant and the message log follow the active window.
#include "apps/wiring/MainProjectHost.h"
#include "apps/wiring/ProgramStart.h"
#include "apps/wiring/ProgramEditorHost.h"
#include "apps/wiring/Wiring.h"
#include "project/forms/ProjectCommands.h"
#include "project/forms/ProjektClass.h"
#include "shell/app/MessageBoxes.h"
#include "shell/app/TfrmMain.h"
#include "shell/data/MemTable.h"
#ifdef WB_HAVE_DATAMODULE
#include "shell/datamodule/TData.h"
#endif
#include "shell/editor/EditMDIForm.h"
#include "shell/mainwin/LivePanels.h"
#include "shell/mainwin/MainCommands.h"
#include "project/compositionui/LiveChartUi.h"
#include "project/compositionui/PrepareOutput.h"
#include "shell/core/FormRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace wb::shell;
using wb::apps::programEditorHost;
using wb::apps::programProjectHost;
using wb::project::TProjektClass;

namespace {

// A project kind that records what the base asks of it and reports its calculation to the log.
class TestKind : public TProjektClass {
public:
    TestKind(QWidget* owner, const QString& temp) : TProjektClass(owner, QString(), temp, false)
    {
        model().ProjectKind = 3;
        model().EventsBlocked = true;
        model().NewProject();
        model().EventsBlocked = false;
        model().SwitchVariant(0);
        UpdateCaption();
    }
    QStringList calls;
    QString saveAnswer;
    int savedFiles = 0;
    void SetTableEvents(MemTable&, bool) override {}
    void ActivateVariant(int n) override { calls << QStringLiteral("activate %1").arg(n); }
    void CalculateVariant(int n, int) override
    {
        frmMain()->AddMessage(mkWarning, QStringLiteral("Variante %1 berechnet").arg(n));
    }
    int addVariant(const QString& name)
    {
        const int n = model().AddVariantEntry(name, name);
        model().NewVariantRecord(0, n);
        return n;
    }

protected:
    void SaveProjectFile() override { ++savedFiles; }
    QString AskSaveFileName(const QString&) override
    {
        calls << QStringLiteral("ask");
        return saveAnswer;
    }
};

struct Program : wbtest::ProgramStart {
    MainCommands* cmds = nullptr;

    Program()
    {
        start();
        main->resize(1000, 700);
        main->show();
        cmds = main->commands();
    }
    TestKind* open()
    {
        auto* w = new TestKind(main->mdiArea(), main->TempDir());
        main->mdiArea()->addSubWindow(w);
        w->show();
        main->mdiArea()->setActiveSubWindow(w);
        return w;
    }
    bool enabled(const char* id) const { return cmds->action(QString::fromLatin1(id))->isEnabled(); }
    bool menuEnabled(const char* id) const { return cmds->menu(QString::fromLatin1(id))->menuAction()->isEnabled(); }
    QStringList comboItems() const
    {
        QStringList out;
        for (int i = 0; i < cmds->variantList()->count(); ++i)
            out << cmds->variantList()->itemText(i);
        return out;
    }
    QStringList windowList() const
    {
        QMenu* list = cmds->menu(QStringLiteral("dxBarListWindows"));
        emit list->aboutToShow();
        QStringList out;
        for (QAction* a : list->actions())
            out << a->text();
        return out;
    }
};

} // namespace

TEST(Wiring, ProjectCommandsFollowTheActiveProjectWindow)
{
    Program p;
    const char* base[] = {"btnSave", "btnSaveAs", "mmVarUmbenennen", "mmVarReihenfolge", "mmVarAktivieren",
                          "mmVarInvestLoeschen", "btnStammEin", "mmVarAus"};
    for (const char* id : base)
        EXPECT_FALSE(p.enabled(id)) << id;
    EXPECT_FALSE(p.menuEnabled("mmVarianten"));

    TestKind* w = p.open();
    ASSERT_EQ(MainCommands::targetOf(w), w->commandPage());
    for (const char* id : base)
        EXPECT_TRUE(p.enabled(id)) << id;
    for (const char* m : {"mmProjekt", "mmVarianten", "mmAuswertung"})
        EXPECT_TRUE(p.menuEnabled(m)) << m;
    EXPECT_TRUE(p.cmds->toolBar("tbVarianten")->isEnabled());
    // what the base does not handle stays off until a kind handles it
    for (const char* id : {"mmVarNeu", "mmPrjDaten", "mmAusBericht", "btnUndo"})
        EXPECT_FALSE(p.enabled(id)) << id;
    EXPECT_TRUE(p.enabled("btnPClose"));

    // the entries run the window's operations
    w->saveAnswer = p.tmp.file("Haus.prj");
    p.cmds->action("btnSave")->trigger();
    EXPECT_EQ(w->calls.filter("ask").size(), 1);
    EXPECT_EQ(w->savedFiles, 1);
    p.cmds->action("mmVarUmbenennen")->trigger();
    EXPECT_TRUE(p.boxes.contains("Fehler: Die Stammdaten können nicht umbenannt werden."));
    const int a = w->addVariant("A");
    w->SwitchVariant(a);
    p.cmds->action("btnStammEin")->trigger();
    EXPECT_EQ(w->CurrentVariant(), 0);

    // an editor window is no project: the project entries go off while it is active
    TEditMDIForm* ed = TEditMDIForm::CreateEditor(p.main->mdiArea(), "Dokument", nullptr, 0, false, &programEditorHost());
    p.main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(ed->parentWidget()));
    EXPECT_FALSE(p.enabled("btnSave"));
    EXPECT_FALSE(p.menuEnabled("mmVarianten"));
    p.main->mdiArea()->setActiveSubWindow(w);
    EXPECT_TRUE(p.enabled("btnSave"));
    ed->parentWidget()->close();
    delete ed->parentWidget();
    EXPECT_TRUE(p.enabled("btnSave"));

    // "Projekt schließen" closes it; its commands go with it
    p.cmds->action("btnPClose")->trigger();
    EXPECT_TRUE(w->isClosed());
    EXPECT_FALSE(w->commandPage()->handlesCommand("btnSave"));
    for (const char* id : base)
        EXPECT_FALSE(p.enabled(id)) << id;
    EXPECT_FALSE(p.menuEnabled("mmVarianten"));
    EXPECT_FALSE(p.cmds->variantList()->isEnabled());
    EXPECT_EQ(p.cmds->variantList()->count(), 0);
    delete w;
}

TEST(Wiring, VariantComboModifiedMarkAndWindowListFollowTheWindow)
{
    Program p;
    TestKind* one = p.open();
    one->addVariant("Altbau");
    one->addVariant("Neubau");
    one->UpdateVariantCombo();
    one->saveAnswer = p.tmp.file("Villa.prj");
    one->SaveProjectAs();
    const QString villa = one->model().ProjectName;
    one->SetModified(true);
    EXPECT_EQ(p.cmds->statusText(1), "M");

    TestKind* two = p.open();
    EXPECT_EQ(p.comboItems(), QStringList{"Stammdaten"});
    EXPECT_EQ(p.cmds->statusText(1), "");
    EXPECT_TRUE(p.cmds->variantList()->isEnabled());

    p.main->mdiArea()->setActiveSubWindow(one);
    EXPECT_EQ(p.comboItems(), (QStringList{"Stammdaten", "Altbau", "Neubau"}));
    EXPECT_EQ(p.cmds->variantList()->currentIndex(), 0);
    EXPECT_EQ(p.cmds->variantList()->itemData(1, wb::apps::kVariantImageRole).toInt(), 1);
    EXPECT_EQ(p.cmds->statusText(1), "M");

    // choosing in the combo switches the active window, not the other one
    one->calls.clear();
    emit p.cmds->variantList()->textActivated("Neubau");
    EXPECT_EQ(one->model().CurrentVariantName, "Neubau");
    EXPECT_EQ(one->calls, QStringList{"activate 2"});
    EXPECT_EQ(two->CurrentVariant(), 0);
    EXPECT_EQ(p.cmds->variantList()->currentText(), "Neubau");

    // the list of all windows shows each window's entry
    EXPECT_EQ(p.windowList(), (QStringList{villa, "neues Projekt"}));
    EXPECT_TRUE(programProjectHost().HasWindowListEntry(two));
    // a closed project window goes: out of the list, the MDI area and memory
    QPointer<TestKind> closed(two);
    two->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(p.main->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(p.windowList(), QStringList{villa});
    one->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(programProjectHost().windowList().texts().isEmpty());
    EXPECT_TRUE(p.main->mdiArea()->subWindowList().isEmpty());
}

namespace {
// Answers the editor's search dialog with the table's current row.
struct AnsweringHost : wb::apps::TProgramEditorHost {
    bool runSearch(TfrmLexSuch*) override { return true; }
};
} // namespace

TEST(Wiring, EditorOfAProjectSeesItsCurrentVariant)
{
    Program p;
    TestKind* w = p.open();
    const int a = w->addVariant("Sanierung");
    AnsweringHost host;
    std::unique_ptr<MemTable> grafik = MemTable::create("GrafikTabelle");
    ASSERT_TRUE(grafik);
    grafik->open();
    grafik->append();
    grafik->fieldByName("Bezeichnung").setAsString("Energiebilanz");
    ASSERT_TRUE(grafik->post());
    host.setTableSource([&](const QString& name) { return name == "GrafikTabelle" ? grafik.get() : nullptr; });

    TEditMDIForm* ed = TEditMDIForm::CreateEditor(w, "Bericht", nullptr, 0, false, &host);
    // it lives in the main window's MDI area, still owned by its project
    ASSERT_TRUE(p.main->mdiArea()->subWindowList().contains(qobject_cast<QMdiSubWindow*>(ed->parentWidget())));
    EXPECT_EQ(host.currentVariant(ed), std::optional<QString>("Stammdaten"));
    w->SwitchVariant(a);
    EXPECT_EQ(host.currentVariant(ed), std::optional<QString>("Sanierung"));
    ed->insertGraphicReference();
    EXPECT_TRUE(ed->WPRichText->toPlainText().contains("{{#G\"Energiebilanz\";Sanierung}}"))
        << ed->WPRichText->toPlainText().toStdString();
    // a table the program does not have
    ed->insertTableReference();
    EXPECT_TRUE(p.boxes.last().endsWith(": Die Tabelle \"TabellenTabelle\" ist nicht verfügbar.")) << p.boxes.join('\n').toStdString();

    // an editor of the main window belongs to no project
    TEditMDIForm* doc = TEditMDIForm::CreateEditor(p.main->mdiArea(), "Dokument", nullptr, 0, false, &programEditorHost());
    EXPECT_EQ(programEditorHost().currentVariant(doc), std::nullopt);
    EXPECT_EQ(p.windowList().last(), "neues Dokument");
    doc->SetFileName(p.tmp.file("Brief.rtf"));
    EXPECT_EQ(p.windowList().last(), p.tmp.file("Brief.rtf"));

    // without a started database the program's own tables are not there (and nothing waits)
    EXPECT_EQ(programEditorHost().table("VarTabelle"), nullptr);

    // the program's settings and folders
    frmEinstellungen()->model().setValue(Setting::eixKeepTables, true);
    frmEinstellungen()->model().setValue(Setting::eixPDFAuthor, QStringLiteral("Planungsbüro"));
    EXPECT_TRUE(host.settings().keepTables);
    EXPECT_EQ(host.settings().pdfAuthor, "Planungsbüro");
    EXPECT_EQ(host.textDir(), p.main->TextDir());
    EXPECT_EQ(host.configDir(), p.main->ConfigDir());
    EXPECT_EQ(host.databaseDir(), p.main->DBDir());
    EXPECT_EQ(host.mdiParent(), p.main->mdiArea());

    // the owner went first: the editor falls back to the master data
    ed->setModified(false);
    delete w;
    EXPECT_EQ(host.currentVariant(ed), std::nullopt);
    ed->setModified(false);
    doc->setModified(false);
    delete ed;
    delete doc;
}

TEST(Wiring, OutputEditorIsAnMdiChildAndClosingItKeepsTheProject)
{
    Program p;
    TestKind* w = p.open();
    QPointer<TestKind> project(w);
    const QString file = p.tmp.file("Kurzergebnisse.rtf");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi Ergebnisse\\par}");
    }
    wb::project::TOutputPlan plan;
    plan.FileName = file;
    plan.KeepDocumentName = true;
    QPointer<TEditMDIForm> ed = wb::project::OpenOutputEditor(w, "Haus", plan);
    ASSERT_TRUE(ed);
    auto* frame = qobject_cast<QMdiSubWindow*>(ed->parentWidget());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->widget(), ed.data());
    EXPECT_EQ(frame->mdiArea(), p.main->mdiArea());
    EXPECT_EQ(p.main->mdiArea()->subWindowList().size(), 2);
    // the window's close box, as the user closes it
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ed.isNull());
    ASSERT_FALSE(project.isNull());
    EXPECT_FALSE(w->isClosed());
    EXPECT_EQ(p.main->mdiArea()->subWindowList(), QList<QMdiSubWindow*>{w});
    // a file that cannot be read leaves no empty frame behind
    plan.FileName = p.tmp.file("fehlt.rtf");
    EXPECT_EQ(wb::project::OpenOutputEditor(w, "Haus", plan), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p.main->mdiArea()->subWindowList().size(), 1);
    p.main->mdiArea()->removeSubWindow(w);
    delete w;
}

TEST(Wiring, CatalogueTableReadsRowsWithoutMovingItsCursor)
{
    std::unique_ptr<MemTable> vars = MemTable::create("VarTabelle");
    ASSERT_TRUE(vars);
    wb::apps::TMemLexTable lex(*vars);
    EXPECT_EQ(lex.recordCount(), 0); // closed
    EXPECT_FALSE(lex.locate("Name", "Ht"));
    vars->open();
    const struct {
        const char* name;
        int num;
    } rows[] = {{"Ht", 11}, {"Qh", 13}, {"Qp", 12}}; // in the table's order
    for (const auto& r : rows) {
        vars->append();
        vars->fieldByName("Name").setAsString(r.name);
        vars->fieldByName("INum").setAsInteger(r.num);
        ASSERT_TRUE(vars->post());
    }
    vars->setRecNo(2);
    ASSERT_EQ(lex.recordCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lex.value(i, "Name").toString(), rows[i].name);
        EXPECT_EQ(lex.value(i, "INum").toInt(), rows[i].num);
    }
    EXPECT_EQ(lex.currentRow(), 1);
    EXPECT_FALSE(lex.value(0, "KeinFeld").isValid());
    EXPECT_FALSE(lex.value(3, "Name").isValid());
    EXPECT_TRUE(lex.locate("Name", "Qp"));
    EXPECT_EQ(lex.current("INum").toInt(), 12);
    EXPECT_FALSE(lex.locate("Name", "Hx"));
    EXPECT_EQ(lex.currentRow(), 2);
    EXPECT_FALSE(lex.locate("KeinFeld", "Ht"));
}

#ifdef WB_HAVE_DATAMODULE
TEST(Wiring, EditorInsertsComeFromTheDataModule)
{
    Program p;
    ASSERT_TRUE(p.startDatabase()) << p.boxText();
    ASSERT_NE(dataModuleInstance(), nullptr);
    for (const char* name : {"VarTabelle", "GrafikTabelle", "TabellenTabelle", "BausteinTabelle"}) {
        wb::shell::LexTable* t = programEditorHost().table(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(&static_cast<wb::apps::TMemLexTable*>(t)->memTable(), dataModuleInstance()->table(name)) << name;
    }
    EXPECT_EQ(programEditorHost().table("KeineTabelle"), nullptr);
}
#endif

TEST(Wiring, EditorCommandsOfTheMainWindowMakeEditorsOfTheProgram)
{
    Program p;
    ASSERT_TRUE(p.enabled("mmEditorNeu"));
    p.cmds->action("mmEditorNeu")->trigger();
    ASSERT_EQ(p.main->mdiArea()->subWindowList().size(), 1);
    auto* ed = qobject_cast<TEditMDIForm*>(p.main->mdiArea()->subWindowList().first()->widget());
    ASSERT_NE(ed, nullptr);
    // the program's host: its window-list entry and its "Neu" makes the next one the same way
    EXPECT_EQ(p.windowList(), QStringList{"(unbenannt)"});
    ed->action("actNew")->trigger();
    EXPECT_EQ(p.main->mdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(p.windowList(), (QStringList{"(unbenannt)", "(unbenannt)"}));
}

TEST(Wiring, ProjectMessagesReachTheMainWindowsLogAndGoWithTheWindow)
{
    Program p;
    TestKind* w = p.open();
    w->addVariant("A");
    w->CalculateAllVariants();
    EXPECT_TRUE(p.main->messagePane()->toPlainText().contains("Variante 1 berechnet"));
    EXPECT_TRUE(p.main->messagePane()->toPlainText().contains("Variante 0 berechnet"));
    w->close();
    EXPECT_TRUE(p.main->messagePane()->toPlainText().isEmpty());
    delete w;
}

#ifdef WB_HAVE_DATAMODULE
TEST(Wiring, LiveTableShowsTheReportTableOfTheActiveProject)
{
    Program p;
    const auto hook = formRegistry().hook<wb::project::TLiveTableBuilder>(QString::fromLatin1(wb::project::kLiveTableHook));
    ASSERT_TRUE(hook);
    QTextDocument doc;
    EXPECT_FALSE(hook("Monate", 0, &doc)); // no project window
    ASSERT_TRUE(p.startDatabase()) << p.boxText();
    MemTable& defs = dataModuleInstance()->TabellenTabelle();
    defs.append();
    defs.fieldByName("Bezeichnung").setAsString("Monate");
    defs.fieldByName("Ueberschrift").setAsString("Je Monat");
    defs.fieldByName("SValid").setAsBoolean(true);
    defs.fieldByName("Column1").setAsInteger(3);
    defs.fieldByName("Column2").setAsInteger(9999);
    ASSERT_TRUE(defs.post());
    TestKind* w = p.open();
    ASSERT_TRUE(hook("Monate", 0, &doc));
    EXPECT_TRUE(doc.toPlainText().contains("Je Monat"));
    EXPECT_TRUE(doc.toPlainText().contains("Dezember"));
    p.main->mdiArea()->removeSubWindow(w);
    delete w;
}
#endif

// The docks show one result: what another project or an earlier run wrote goes when a result
// without those keys is shown (a failed run's empty record shows nothing).
TEST(Wiring, LiveValuesOfOneResultReplaceEveryEarlierValue)
{
    Program p;
    TLivePanels* panels = p.main->livePanels();
    ASSERT_TRUE(panels);
    wb::project::TLiveValues other;
    other.Text.insert(QStringLiteral("tooledtAn"), QStringLiteral("153,8"));
    other.Text.insert(QStringLiteral("tooledtQh"), QStringLiteral("9614"));
    programProjectHost().ShowLiveValues(other);
    ASSERT_EQ(panels->field(QStringLiteral("tooledtAn"))->text(), QStringLiteral("153,8"));
    const struct {
        const char* what;
        wb::project::TLiveValues values;
    } cases[] = {{"empty result", {}}, {"result with other keys", [] {
                      wb::project::TLiveValues v;
                      v.Text.insert(QStringLiteral("tooledtQp"), QStringLiteral("12"));
                      return v;
                  }()}};
    for (const auto& c : cases) {
        programProjectHost().ShowLiveValues(other);
        programProjectHost().ShowLiveValues(c.values);
        EXPECT_EQ(panels->field(QStringLiteral("tooledtAn"))->text(), QString()) << c.what;
        EXPECT_EQ(panels->field(QStringLiteral("tooledtQh"))->text(), QString()) << c.what;
        EXPECT_EQ(panels->field(QStringLiteral("tooledtQp"))->text(), c.values.Text.value(QStringLiteral("tooledtQp"))) << c.what;
    }
}
