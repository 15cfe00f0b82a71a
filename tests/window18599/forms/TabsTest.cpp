// The tab pages of the DIN V 18599 windows offscreen: a variant's changed cell drawn in the
// marking colour, the detail panels at their fixed width, launchers opening their dialogs (or
// standing disabled without them), a list printed to a file, the output commands.
#include "window18599/forms/Catalogue18599.h"
#include "window18599/forms/Pages18599.h"
#include "window18599/forms/Tabs18599.h"
#include "window18599/forms/TfrmProjekt18599.h"
#include "window18599/technik/TechnikPage18599.h"

#include "cad/forms/RoomCAD.h"
#include "cad/model/RecordingCadUi.h"
#include "cad/widgets/VekCadBox.h"

#include "window18599/calcwg/CalcFixture.h"

#include "project/composition/Composition.h"
#include "project/dialogsui/EnergyDialogs.h"
#include "project/dialogsui/ThermalBridgeDialogs.h"
#include "shell/app/MessageBoxes.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/datamodule/TData.h"
#include "shell/dataui/DBNavigator.h"
#include "shell/dataui/TableModel.h"
#include "support/KeyTyping.h"
#include "support/GridHeads.h"
#include "support/PageFit.h"
#include "support/WindowFrame.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>
#include <deque>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace wb::window18599;
using wb::shell::MemTable;

namespace {

// Decodes UTF-8, which field names and captions with umlauts, ² or Ψ need. The plain ASCII object
// names go through fromLatin1 elsewhere.
QString S(const char* t) { return QString::fromUtf8(t); }

// Runs a whole window offscreen. Questions, dialogs, catalogues and the printer are reached
// through static hooks of the window classes, which the tests replace and the destructor empties
// again. Rows are entered past the table rules with add and change.
struct TabsEnv : wbtest::WindowFrame {
    QStringList questions;
    std::deque<bool> answers; // the questions' answers in turn (Yes when empty)
    wbtest::calcwg::KernelRig rig;
    wb::shell::TData data;
    std::unique_ptr<TfrmProjekt18599> w;
    QStringList registered;

    // before: what the program registers before the window is made (dialogs of the registry)
    explicit TabsEnv(const std::function<void()>& before = {}, int kind = 3)
    {
        // Installed before the window is made, so questions asked during its construction are
        // recorded and answered too.
        TfrmProjekt18599::questionAnswer() = [this](const QString& q) {
            questions << q;
            // With answers = {false}, the first question gets No and a second one gets Yes,
            // because the list is empty by then.
            if (answers.empty())
                return true;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        };
        TfrmProjekt18599::kernelSource() = [this] { return &rig.objects; };
        if (before)
            before();
        // Kind 2 makes the non-residential window TfrmProjekt2, and other values the residential
        // TfrmProjekt3. By now the caller's dialogs are registered and the hooks are in place.
        w.reset(static_cast<TfrmProjekt18599*>(kind == 2 ? TfrmProjekt2::Create(nullptr, QString(), QString(), false)
                                                         : TfrmProjekt3::Create(nullptr, QString(), QString(), false)));
    }
    ~TabsEnv()
    {
        // The window goes before the hooks it may still call. The hooks are static and often
        // capture locals or this environment, so one left set would be called with dangling
        // references in the next test.
        w.reset();
        TfrmProjekt18599::questionAnswer() = nullptr;
        TfrmProjekt18599::kernelSource() = nullptr;
        TfrmProjekt18599::dialogRun() = nullptr;
        TfrmProjekt18599::bridgeCatalogueSource() = nullptr;
        TfrmProjekt18599::windowCatalogueSource() = nullptr;
        // The form registry is shared by the whole process. Taking out the names a test added
        // keeps its dialogs from showing up in the windows of later tests.
        for (const QString& f : registered)
            wb::shell::formRegistry().remove(f);
        TTabs18599::printAnswer() = nullptr;
    }
    // Rows entered as stored (the table rules stay out).
    void quietly(MemTable& t, const std::function<void()>& f)
    {
        // Two switches are needed: the model's block and the events of this table. The model's
        // earlier state is restored, so a caller that had it blocked keeps it so, whereas the
        // table's events are on afterwards in either case.
        wb::project::TProjectModel& m = w->model();
        const bool blocked = m.EventsBlocked;
        m.EventsBlocked = true;
        w->SetTableEvents(t, false);
        f();
        w->SetTableEvents(t, true);
        m.EventsBlocked = blocked;
    }
    // Appends and posts one row. The fields are set in the order of the list.
    void add(MemTable& t, const QList<std::pair<const char*, QVariant>>& values)
    {
        quietly(t, [&] {
            t.append();
            for (const auto& [name, v] : values)
                t.fieldByName(S(name)).setValue(v);
            t.post();
        });
    }
    // Edits and posts the row with this ID. A failed ASSERT leaves just the inner function, so
    // quietly still switches the events back on after a missing row.
    void change(MemTable& t, int id, const QList<std::pair<const char*, QVariant>>& values)
    {
        quietly(t, [&] {
            ASSERT_TRUE(t.locate(QStringLiteral("ID"), id));
            t.edit();
            for (const auto& [name, v] : values)
                t.fieldByName(S(name)).setValue(v);
            t.post();
        });
    }
    // Constructions 40/41 and components from ID 10 in the master data.
    void components(int count)
    {
        // Variant 0 is the master data. A count of 2 gives components 10 and 11, named \"AW 0\"
        // and \"AW 1\", each of 2.5 m² and with construction 40. The IDs are fixed, so a second
        // call on the same window would enter them again.
        wb::project::TPrjTables2& s = *w->VariantTables(0);
        add(*s.AufbauTabelle, {{"ID", 40}, {"Bauteilname", S("AW 1")}, {"UWert", 0.28}, {"Bauteiltyp", 1}});
        for (int i = 0; i < count; ++i)
            add(*s.FlaechenTabelle, {{"ID", 10 + i}, {"Bauteilname", QStringLiteral("AW %1").arg(i)}, {"Flaeche", 2.5},
                                     {"AufbauID", 40}, {"Zone innen", 5}, {"Zone aussen", 1}});
    }
    // Runs the menu command with the dialog's answer prepared, and returns the variant shown
    // afterwards. The answer is cleared at once, so a later command does not reuse it. Callers
    // check for a number above 0, because 0 is the master data.
    int newVariant()
    {
        TfrmProjekt18599::newVariantAnswer() = [] {
            return std::optional<wb::project::TNewVariantAnswer>({QStringLiteral("V1"), 0, QStringLiteral("V1"), {}, {}});
        };
        w->RunCommand("mmVarNeu", 0);
        TfrmProjekt18599::newVariantAnswer() = nullptr;
        return w->CurrentVariant();
    }
    // Looks up a child by objectName and type. The result is null when the name is unknown or the
    // widget has another class, so callers assert it before use.
    template <class T = QWidget>
    T* find(const char* name)
    {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
};

// Whether the grid's cell (row of the ID, column of the field) is drawn in the marking colour.
bool drawnMarked(TfrmProjekt18599& w, QTableView& view, int id, const char* field)
{
    // Has the view's own delegate paint one cell into an image and searches that image for the
    // marking colour. False also results when the view has no TableModel, or when the ID or the
    // field is not in it.
    auto* m = qobject_cast<wb::shell::TableModel*>(view.model());
    if (!m)
        return false;
    const int idCol = m->columnOfField(QStringLiteral("ID")), col = m->columnOfField(S(field));
    int row = -1;
    // The ID is read through EditRole, which gives the stored value and not the text a cell may
    // display in its place.
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->data(m->index(r, idCol), Qt::EditRole).toInt() == id)
            row = r;
    if (row < 0 || col < 0)
        return false;
    // White cannot be taken for the marking colour, since its green value of 255 is far above the
    // limit tested below.
    QImage img(240, 30, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        QStyleOptionViewItem opt;
        opt.rect = img.rect();
        opt.palette = view.palette();
        opt.font = view.font();
        // The cell is painted as enabled and neither selected nor focused, so highlight colours do
        // not get into the image.
        opt.state = QStyle::State_Enabled;
        opt.widget = &view;
        w.Tabs()->Marks().Reset(); // as at the start of a paint pass
        view.itemDelegate()->paint(&p, opt, m->index(row, col));
    }
    // The inner block has ended the painter, so the image is complete. One matching pixel is
    // enough, because antialiasing blends most of a glyph's edge with the background.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // A range and not one exact value, to allow for blended pixels. Black text fails on
            // red, white on green, and a pure red on the lower limit for green.
            if (c.red() > 200 && c.green() > 40 && c.green() < 130 && c.blue() < 60)
                return true;
        }
    return false;
}

} // namespace

TEST(Tabs18599, AVariantsChangedCellIsDrawnInTheMarkingColour)
{
    TabsEnv e;
    ASSERT_TRUE(e.w);
    // The components are entered before the variant is made, so the variant starts with the same
    // rows 10 and 11 and there is something to compare with.
    e.components(2);
    auto* grid = e.find<QTableView>("gridFlaechenDBTableView1");
    ASSERT_TRUE(grid);
    e.w->PageSelectPMClick(5);
    EXPECT_FALSE(drawnMarked(*e.w, *grid, 10, "Flaeche")) << "nothing is marked in the master data";
    const int v = e.newVariant();
    ASSERT_GT(v, 0) << e.boxes.join('\n').toStdString();
    wb::project::TPrjTables2& s = *e.w->VariantTables(v);
    // Off by 0.000004, which must still count as equal. The next change is off by 0.0001 and must
    // be marked, so the tolerance has to lie between the two.
    e.change(*s.FlaechenTabelle, 10, {{"Flaeche", 2.500004}});
    e.change(*s.FlaechenTabelle, 11, {{"Flaeche", 2.5001}});
    // ID 30 does not exist in the master data. With nothing to compare against, even its name cell
    // must be marked.
    e.add(*s.FlaechenTabelle, {{"ID", 30}, {"Bauteilname", S("Anbau")}, {"Flaeche", 4.0}, {"AufbauID", 40}, {"Zone innen", 5}, {"Zone aussen", 1}});
    EXPECT_FALSE(drawnMarked(*e.w, *grid, 10, "Flaeche")) << "2,500004 against 2,5";
    EXPECT_TRUE(drawnMarked(*e.w, *grid, 11, "Flaeche")) << "2,5001 against 2,5";
    EXPECT_FALSE(drawnMarked(*e.w, *grid, 11, "Bauteilname"));
    EXPECT_TRUE(drawnMarked(*e.w, *grid, 30, "Bauteilname")) << "a component of the variant only";
    // Checked while both sets still agree on construction 40, as the counterpart to the check
    // after the change below.
    EXPECT_FALSE(drawnMarked(*e.w, *grid, 10, "AufbauID"));
    // The component keeps AufbauID 40 and only the U value behind it goes from 0.28 to 0.24. The
    // comparison therefore has to follow the key to the construction's row.
    e.change(*s.AufbauTabelle, 40, {{"UWert", 0.24}});
    EXPECT_TRUE(drawnMarked(*e.w, *grid, 10, "AufbauID")) << "the construction's U under the same AufbauID";
}

TEST(Tabs18599, DetailPanelsOpenAtTheirWidthOrCollapse)
{
    TabsEnv e;
    ASSERT_TRUE(e.w);
    // Given a size and shown, so that the splitter works on a real layout wide enough for the
    // panel.
    e.w->resize(1600, 1000);
    e.w->show();
    e.w->PageSelectPMClick(5);
    auto* tabs = e.find<QTabWidget>("PageControlBauteil");
    ASSERT_TRUE(tabs);
    // The components' tab is brought to the front, since its panel is the one measured.
    tabs->setCurrentWidget(e.find("BTTabFlaechen"));
    auto* s = dynamic_cast<TDetailSplitter*>(e.find("cxSplitter2"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->PanelWidth(), 441);
    // A refused move must both return false and leave the width alone, hence the second check.
    EXPECT_FALSE(s->MoveTo(300));
    EXPECT_EQ(s->PanelWidth(), 441) << "a drag to 300 pixels is refused";
    // Collapsing sets the width to 0. The double-click below must bring back the full 441 and not
    // some width in between.
    s->Toggle();
    EXPECT_EQ(s->PanelWidth(), 0);
    e.w->Tabs()->CellDblClick(QStringLiteral("gridFlaechenDBTableView1"));
    EXPECT_EQ(s->PanelWidth(), 441) << "the grid's double-click opens the collapsed panel";
    // the construction list is a tab of the same page, with its own panel
    EXPECT_TRUE(e.find("BTTabAufbau"));
    EXPECT_TRUE(e.find("cxSplitter4"));
    EXPECT_TRUE(e.find("FTabAufbau") && e.find("FTabFlaechen"));
}

TEST(Tabs18599, LaunchersOpenTheirDialogsOrStandDisabled)
{
    TabsEnv e;
    ASSERT_TRUE(e.w);
    QStringList shown;
    bool modifiedWhenShown = false;
    // Kept as float, the type the dialog's PsiWert is filled from. The check further down compares
    // with this value widened to double.
    float psi = 0.05f;
    // Takes the place of running a dialog. It notes the class and whether the project was modified
    // at that moment. The thermal bridge catalogue gets a value and is closed with 1 (accepted),
    // and other dialogs are closed with 0 (rejected).
    TfrmProjekt18599::dialogRun() = [&](QDialog& d) {
        shown << QString::fromLatin1(d.metaObject()->className());
        modifiedWhenShown = e.w->model().Modified();
        if (auto* pick = qobject_cast<wb::project::TfrmWBDB*>(&d)) {
            pick->PsiWert = psi;
            return 1;
        }
        return 0;
    };
    // "Energietarife" with an unposted project record: modified before the dialog, recalculated after
    MemTable& p = *e.w->Tables().ProjektTabelle;
    // Cleared first, so the modified flag seen inside the dialog must come from the launcher,
    // which meets a project record still being edited.
    e.w->SetModified(false);
    p.edit();
    // Compared after the click. The dialog was rejected, and the project must be recalculated all
    // the same.
    const int before = e.w->CalculationCount;
    auto* tariffs = e.find<QPushButton>("btnEnergie");
    ASSERT_TRUE(tariffs && tariffs->isEnabled());
    tariffs->click();
    EXPECT_EQ(shown.value(0), S("wb::project::TfrmTarife"));
    EXPECT_TRUE(modifiedWhenShown);
    EXPECT_GT(e.w->CalculationCount, before);
    // a launcher whose dialog the program lacks stands there disabled
    for (const char* name : {"btnDiffKlima", "btnSondernachweise", "btnFensterZuord", "btnBTBearbeiten"}) {
        // The button's state is compared with LauncherAvailable and not with a fixed value, so the
        // test holds whether or not a dialog is registered.
        const TLauncher18599* l = launcher18599(S(name));
        ASSERT_TRUE(l && e.find(name)) << name;
        EXPECT_EQ(e.find(name)->isEnabled(), e.w->Tabs()->LauncherAvailable(*l)) << name;
    }
    // a thermal bridge imported from the planner: No keeps it, Yes and a pick replace it
    MemTable& cat = e.data.WBTabelle();
    if (!cat.active())
        cat.open();
    // One catalogue entry with three distinct texts, so that each can be recognised later in the
    // field of the bridge it was copied to.
    cat.append();
    cat.fieldByName(QStringLiteral("Bezeichnung")).setValue(S("Attika"));
    cat.fieldByName(QStringLiteral("Bezeichnung2")).setValue(S("gedämmt"));
    cat.fieldByName(QStringLiteral("Beschreibung")).setValue(S("aus dem Katalog"));
    cat.post();
    TfrmProjekt18599::bridgeCatalogueSource() = [&cat] { return &cat; };
    e.components(1);
    MemTable& b = *e.w->VariantTables(0)->WbrueckenTabelle;
    // A bridge with a GUID and Typ1 \"Planer\", as the planner import leaves it. The figures agree
    // with each other: 0.2 W/(mK) x 3.0 m x 1 = a loss of 0.6.
    e.add(b, {{"ID", 70}, {"Bezeichnung", S("Importiert")}, {"WBVFaktor", 0.2}, {"Länge", 3.0}, {"Verlust", 0.6}, {"Anzahl", 1}, {"Zone", 10}, {"GUID", S("{abc}")},
              {"Typ1", S("Planer")}});
    shown.clear();
    // Answered with No, the launcher must stop before the catalogue opens. The empty list and the
    // kept GUID show both.
    e.answers = {false};
    e.w->Tabs()->Launch(QStringLiteral("cxButton17"));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(b.fieldByName(QStringLiteral("GUID")).asString(), S("{abc}"));
    // The same launch with Yes has to reach the catalogue, where the hook picks psi and accepts.
    e.answers = {true};
    e.w->Tabs()->Launch(QStringLiteral("cxButton17"));
    ASSERT_EQ(shown.value(0), S("wb::project::TfrmWBDB"));
    // The launch may leave the bridge being edited. Posting is done just in that case, as there is
    // nothing to post in browse state.
    if (b.state() != wb::shell::DataSetState::Browse)
        b.post();
    // 0.05f widened to double is not the double 0.05, so comparing with the literal would fail.
    // The cast repeats the conversion the value went through.
    EXPECT_DOUBLE_EQ(b.fieldByName(QStringLiteral("WBVFaktor")).asFloat(), double(psi));
    EXPECT_EQ(b.fieldByName(QStringLiteral("Typ1")).asString(), S("Attika"));
    EXPECT_EQ(b.fieldByName(QStringLiteral("Typ2")).asString(), S("gedämmt"));
    EXPECT_EQ(b.fieldByName(QStringLiteral("Beschreibung")).asString(), S("aus dem Katalog"));
    EXPECT_TRUE(b.fieldByName(QStringLiteral("GUID")).isNull());
    // in a variant the tariffs and emissions belong to the master data
    ASSERT_GT(e.newVariant(), 0);
    // newVariant has switched the window to the variant. The same button was enabled and used in
    // the master data above.
    EXPECT_FALSE(e.find("btnEnergie")->isEnabled());
    EXPECT_FALSE(e.find("btnSchadstoffe")->isEnabled());
}

TEST(Tabs18599, AListPrintsToAFileOnLandscapePages)
{
    TabsEnv e;
    ASSERT_TRUE(e.w);
    // Eighty rows, so that the list has to run over more than one page.
    e.components(80);
    e.w->PageSelectPMClick(5);
    const QString pdf = e.dir.file("flaechen.pdf");
    // Replaces the print dialog. It directs the printer to a PDF file, and returning true lets the
    // printing go on.
    TTabs18599::printAnswer() = [&pdf](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    auto* print = e.find<QPushButton>("cxButton11");
    ASSERT_TRUE(print);
    EXPECT_EQ(print->text(), S("Liste drucken"));
    print->click();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // A4 landscape: 842 x 595 points; 80 rows do not fit one page
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    // The first page's box is enough for the format. 297 mm / 25.4 x 72 gives 842 points for the
    // width and 210 mm gives 595, where portrait would have them swapped.
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(bytes));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_NEAR(m.captured(1).toDouble(), 842, 1);
    EXPECT_NEAR(m.captured(2).toDouble(), 595, 1);
    // Page objects are counted by the character after the word. A plain search for \"/Type /Page\"
    // would also count the \"/Type /Pages\" node.
    EXPECT_GE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
    // the zone tree prints as a list too
    QFile::remove(pdf);
    // The first PDF has just been removed, so a file with content can only come from printing the
    // zone tree.
    e.w->PageSelectPMClick(3);
    e.find<QPushButton>("cxButton7")->click();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST(Tabs18599, OutputCommandsReachTheOutputWithTheirConditions)
{
    TabsEnv e;
    ASSERT_TRUE(e.w);
    QStringList outputs;
    auto& reg = wb::shell::formRegistry();
    const QString hook = QString::fromLatin1(wb::shell::forms::kProjectOutput);
    // Stands where the program's output is attached. It notes the handler name it is called with
    // and reports success, so the list shows which commands got through.
    reg.addHook<bool(QWidget*, const QString&)>(hook, std::function<bool(QWidget*, const QString&)>([&](QWidget*, const QString& h) {
                                                    outputs << h;
                                                    return true;
                                                }));
    // The hook captures the local list by reference. This guard is declared after the list and so
    // removes the hook first, including when an ASSERT leaves the test early.
    struct Remove {
        QString name;
        ~Remove() { wb::shell::formRegistry().removeHook(name); }
    } remove{hook};
    ASSERT_TRUE(e.w->HandlesCommand(QStringLiteral("mmAusBericht")));
    // a variant whose run failed (here: no kernel) shows the error, not its zero results
    e.w->model().CalcDue.fill(true);
    // Earlier messages are dropped, because the check below compares the whole list with a single
    // error text.
    e.boxes.clear();
    e.w->RunCommand(QStringLiteral("mmAusKurz"), 0);
    EXPECT_TRUE(outputs.isEmpty());
    EXPECT_EQ(e.boxes, QStringList{S("Fehler: ") + e.w->LastOutcome.Error});
    // With the flags cleared the next commands find nothing due, so they no longer end at the
    // failing calculation and their own conditions can be tested.
    e.w->model().CalcDue.fill(false); // calculated
    // no composition: the message and no output
    wb::project::TPrjTables& t = e.w->Tables();
    // Goes back to the first record before each deletion and runs until the table is empty, so it
    // does not depend on where a deletion leaves the cursor.
    while (!t.BerichtTabelle->isEmpty()) {
        t.BerichtTabelle->first();
        t.BerichtTabelle->deleteRecord();
    }
    e.w->RunCommand(QStringLiteral("mmAusBericht"), 0);
    EXPECT_TRUE(outputs.isEmpty());
    EXPECT_TRUE(e.boxes.contains(S("Fehler: Es sind noch keine Berichtbausteine zum Erstellen des Berichtes ausgewählt.")))
        << e.boxes.join('\n').toStdString();
    // The short result needs no composition, so it passes with the same empty report table that
    // has just stopped the report.
    e.w->RunCommand(QStringLiteral("mmAusKurz"), 0);
    EXPECT_EQ(outputs, QStringList{S("AuswKurzergebnisClick")});
    // a composed report reaches the output
    wb::project::AddDroppedBlock(e.w->model(), S("Nachweis"), 3, 0);
    e.w->RunCommand(QStringLiteral("mmAusBericht"), 0);
    EXPECT_EQ(outputs.value(1), S("AuswBerichtClick"));
    // Takes the report's entry off again, which leaves one. The counts below build on that: 1
    // while the command is refused, 2 once it has passed.
    outputs.removeLast();
    // the component calculation only on "Bauteile" with components
    e.components(1);
    // A component exists now, but the wrong page is shown. The count must stay at 1.
    e.w->PageSelectPMClick(0);
    e.w->RunCommand(QStringLiteral("mmAusBauteil"), 0);
    EXPECT_EQ(outputs.size(), 1);
    e.w->PageSelectPMClick(5);
    // The page alone is not relied on. The tab with the components is brought to the front too
    // before the command is repeated.
    e.find<QTabWidget>("PageControlBauteil")->setCurrentWidget(e.find("BTTabFlaechen"));
    e.w->RunCommand(QStringLiteral("mmAusBauteil"), 0);
    EXPECT_EQ(outputs.value(1), S("AuswBauteilClick"));
    // the summer output needs its page and a room
    e.w->RunCommand(QStringLiteral("mmAusSommer"), 0);
    // Neither the summer page is shown nor a room entered, so the count stays at 2.
    EXPECT_EQ(outputs.size(), 2);
    // detail results before the first calculation do nothing
    bool detail = false;
    // From here on a dialog that opens sets the flag. The detail command must return before it
    // gets that far.
    TfrmProjekt18599::dialogRun() = [&](QDialog&) {
        detail = true;
        return 0;
    };
    e.w->RunCommand(QStringLiteral("mmAusDetail"), 0);
    EXPECT_FALSE(detail);
}

namespace {

// A dialog of the program's registry as a test stands it in: its named children and a record of
// what it was given.
QDialog* fakeDialog(QObject* parent, const QList<std::pair<const char*, QRect>>& children)
{
    // The prefix of a name decides the class: \"dbcb\" gives a check box, \"btn\" a push button
    // and the rest a plain widget. The launchers look the children up by these names. A parent
    // that is not a widget leaves the dialog without one.
    auto* d = new QDialog(qobject_cast<QWidget*>(parent));
    d->resize(500, 400);
    for (const auto& [name, geometry] : children) {
        QWidget* c = QString::fromLatin1(name).startsWith(QLatin1String("dbcb")) ? new QCheckBox(d)
                   : QString::fromLatin1(name).startsWith(QLatin1String("btn"))  ? static_cast<QWidget*>(new QPushButton(d))
                                                                                  : new QWidget(d);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(geometry);
    }
    return d;
}

} // namespace

TEST(Tabs18599, PlantTreesFollowEachOther)
{
    TabsEnv e;
    ASSERT_TRUE(e.w);
    MemTable& en = *e.w->VariantTables(0)->EnergieTabelle;
    // The unit is entered before the circuit, whose EEH1ID of 20 with a share of 100 names it as
    // the one covering the circuit.
    e.add(en, {{"ID", 20}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", S("Erzeugung")}});
    e.add(en, {{"ID", 10}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", S("Heizkreis")}, {"EEH1ID", 20}, {"EEH1D", 100.0}});
    e.w->PageSelectPMClick(8);
    TTechnikPage18599* page = e.w->TechnikPage();
    ASSERT_TRUE(page);
    // Builds both trees from the rows just entered with the table events switched off. The lookups
    // below need their items.
    page->BuildETree();
    QTreeWidget *circuits = page->cxTreeListKreis, *units = page->cxTreeListErzeuger;
    // Finds an item by its record ID, which both trees carry as text in column 5. The search goes
    // through all levels, since a unit hangs below its circuit in one tree and a circuit below its
    // unit in the other.
    const auto item = [](QTreeWidget* t, int id) {
        const auto found = t->findItems(QString::number(id), Qt::MatchExactly | Qt::MatchRecursive, 5);
        return found.isEmpty() ? nullptr : found.front();
    };
    // the unit chosen in its tree: the circuit tree shows the same entry (under its circuit)
    ASSERT_TRUE(item(units, 20));
    // Choosing in one tree has to move two things: the current item of the other tree and the
    // record of the energy table. Both are checked.
    units->setCurrentItem(item(units, 20));
    ASSERT_TRUE(circuits->currentItem());
    EXPECT_EQ(circuits->currentItem()->text(5), S("20"));
    EXPECT_EQ(en.fieldByName(QStringLiteral("ID")).asInteger(), 20);
    // and back: the circuit chosen shows in the unit tree under the unit covering it
    circuits->setCurrentItem(circuits->topLevelItem(0));
    ASSERT_TRUE(units->currentItem());
    // The item found in the unit tree carries the circuit's ID 10 and not the unit's 20, so the
    // selection goes to the nested entry.
    EXPECT_EQ(units->currentItem()->text(5), S("10"));
    EXPECT_EQ(en.fieldByName(QStringLiteral("ID")).asInteger(), 10);
}

TEST(Tabs18599, FieldButtonsOfTheTabs)
{
    TabsEnv e([] {
        wb::shell::formRegistry().add(QString::fromLatin1(wb::shell::forms::kBBer), [](QObject* parent, const wb::shell::FormArgs&) {
            // The factory hands out the same dialog as long as it lives. QPointer turns null once
            // the dialog has been deleted, so a later call makes a new one and does not return a
            // dangling pointer.
            static QPointer<QDialog> once;
            if (!once) {
                once = fakeDialog(parent, {});
                // Marks the dialog as one to be kept after use, which fits a factory that returns
                // the same object again.
                once->setProperty(wb::shell::kKeepFormProperty, true);
            }
            return static_cast<QObject*>(once.data());
        });
    });
    // Noted for the destructor, which takes the factory out of the shared registry.
    e.registered << QString::fromLatin1(wb::shell::forms::kBBer);
    ASSERT_TRUE(e.w);
    QStringList shown;
    // Accepts every dialog and notes its class, so the first entry tells which one the COP button
    // chose.
    TfrmProjekt18599::dialogRun() = [&](QDialog& d) {
        shown << QString::fromLatin1(d.metaObject()->className());
        return 1;
    };
    // COP of a sorption heat pump: the sorption dialog; its list written back
    MemTable& en = *e.w->VariantTables(0)->EnergieTabelle;
    // The row's SubTyp 23 is what must lead to the sorption dialog. WPData already holds a small
    // section, as a list that was stored before.
    e.add(en, {{"ID", 30}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 23}, {"Bezeichnung", S("Sorption")},
               {"WPData", S("[Sorption]\r\nStufen=1\r\n")}});
    ASSERT_TRUE(en.locate(QStringLiteral("ID"), 30));
    auto* cop = e.find<QPushButton>("cxbtnCOP");
    ASSERT_TRUE(cop);
    cop->click();
    EXPECT_EQ(shown.value(0), S("wb::project::TfrmWPDataSorption"));
    EXPECT_EQ(en.state(), wb::shell::DataSetState::Edit) << "written back whatever the dialog answered";
    EXPECT_FALSE(en.fieldByName(QStringLiteral("WPData")).isNull());
    // Throws the written-back list away, so the open edit does not reach into the following steps.
    en.cancel();

    // B' of a component: 100 / (0,5 x 40) = 5; a perimeter of 1 writes nothing
    e.components(1);
    MemTable& c = *e.w->VariantTables(0)->FlaechenTabelle;
    // Entered with the events off, so B' is not yet computed and its value must come from the
    // click below.
    e.change(c, 10, {{"ABoden", 100.0}, {"PBoden", 40.0}});
    e.w->Tabs()->BStrichClick(false);
    EXPECT_DOUBLE_EQ(c.fieldByName(QStringLiteral("BStrich")).asFloat(), 5.0);
    // The click leaves the component being edited. It is posted before change opens the row again.
    c.post();
    // With this perimeter the formula would give 100 / (0.5 x 1) = 200. The stored 2.0 must
    // survive, which shows that the click wrote nothing.
    e.change(c, 10, {{"PBoden", 1.0}, {"BStrich", 2.0}});
    e.w->Tabs()->BStrichClick(false);
    EXPECT_DOUBLE_EQ(c.fieldByName(QStringLiteral("BStrich")).asFloat(), 2.0);
    // The button may carry the field's own name or that name with \"Button\" added, so both are
    // tried.
    auto* bButton = e.find<QPushButton>("cxDBButtonEditBStrich");
    if (!bButton)
        bButton = e.find<QPushButton>("cxDBButtonEditBStrichButton");
    ASSERT_TRUE(bButton);
    EXPECT_EQ(bButton->toolTip(), S("Berechnung B'"));

    // the glazing copy: a name is needed; then the values go into the window catalogue
    MemTable& cat = e.data.FenstDBTabelle();
    if (!cat.active())
        cat.open();
    // The catalogue may already contain rows, so the checks compare with this number and not with
    // fixed counts.
    const int rows = cat.recordCount();
    TfrmProjekt18599::windowCatalogueSource() = [&cat] { return &cat; };
    MemTable& fa = *e.w->VariantTables(0)->FAufbauTabelle;
    e.add(fa, {{"ID", 50}, {"Bauteilname", S("Dreifach")}, {"Ug", 0.6}, {"Uf", 1.0}, {"g", 0.5}, {"Psig", 0.04}, {"Uw", 0.8}});
    // The name is emptied without posting. The copy has to look at the record as it stands in the
    // editor.
    fa.edit();
    fa.fieldByName(QStringLiteral("Bauteilname")).setValue(QString());
    e.boxes.clear();
    e.find<QPushButton>("btnFAufbauAblegen")->click();
    EXPECT_TRUE(e.boxes.contains(S("Fehler: Die Verglasung muss einen Namen haben!"))) << e.boxes.join('\n').toStdString();
    EXPECT_EQ(cat.recordCount(), rows);
    // Still the same open edit. The browse state expected after the click shows that the launcher
    // itself posted the record.
    fa.fieldByName(QStringLiteral("Bauteilname")).setValue(S("Dreifach"));
    e.questions.clear();
    e.find<QPushButton>("btnFAufbauAblegen")->click();
    EXPECT_EQ(e.questions.value(0), S("Soll die angegebene Verglasung\r\nin die Fenster-Datenbank übernommen werden?"));
    EXPECT_EQ(fa.state(), wb::shell::DataSetState::Browse) << "posted before the copy";
    // Exactly one row more. The refused attempt above must have left nothing behind.
    ASSERT_EQ(cat.recordCount(), rows + 1);
    ASSERT_TRUE(cat.locate(QStringLiteral("Fenster"), S("Dreifach")));
    EXPECT_DOUBLE_EQ(cat.fieldByName(QStringLiteral("Ug")).asFloat(), 0.6);
    EXPECT_DOUBLE_EQ(cat.fieldByName(QStringLiteral("Psig")).asFloat(), 0.04);

    // the zone's ventilation: demand-controlled shows 0,35, else 0,40
    e.w->PageSelectPMClick(3);
    auto* demand = e.find<QCheckBox>("cxDBCheckBoxRVDemandDependent");
    auto* nmech = e.find<QLineEdit>("edtnmech");
    ASSERT_TRUE(demand && nmech);
    // Both directions are switched by hand, so the field has to follow the box and cannot pass on
    // its initial text.
    demand->setChecked(true);
    EXPECT_EQ(nmech->text(), S("0,35"));
    demand->setChecked(false);
    EXPECT_EQ(nmech->text(), S("0,40"));
}

TEST(Tabs18599, RegisteredDialogLaunchers)
{
    using wb::shell::FormArgs;
    namespace f = wb::shell::forms;
    TabsEnv e([] {
        auto& reg = wb::shell::formRegistry();
        // The sizes matter here, because the launcher rearranges this dialog. The pages are 300
        // high, the buttons lie at 320, and fakeDialog makes the whole 400 high.
        reg.add(QString::fromLatin1(f::kSondernachweise), [](QObject* parent, const FormArgs&) -> QObject* {
            return fakeDialog(parent, {{"PageControl1", QRect(0, 0, 500, 300)}, {"btnDatenbank", QRect(10, 320, 80, 24)},
                                       {"btnKopieren", QRect(100, 320, 80, 24)}, {"btnOK", QRect(400, 320, 80, 24)}});
        });
        // Empty rectangles are enough, since for this dialog the test reads the caption,
        // visibility and enabled state but no positions.
        reg.add(QString::fromLatin1(f::kZoneGeometry), [](QObject* parent, const FormArgs&) -> QObject* {
            return fakeDialog(parent, {{"dbcbUseGeometry", QRect()}, {"lblHRoom", QRect()}, {"dbedtHRoom", QRect()}});
        });
        reg.add(QString::fromLatin1(f::kBauteilBearbeiten), [](QObject* parent, const FormArgs&) -> QObject* { return fakeDialog(parent, {}); });
    });
    // All three names go to the destructor, which removes them from the shared registry.
    e.registered << QString::fromLatin1(f::kSondernachweise) << QString::fromLatin1(f::kZoneGeometry)
                 << QString::fromLatin1(f::kBauteilBearbeiten);
    ASSERT_TRUE(e.w);
    e.w->resize(1600, 1000);
    e.w->show(); // the detail panels at their size
    QList<QDialog*> shown;
    // What the dialogs looked like while they were open, copied because a dialog may be gone once
    // its launcher returns. The two flags start opposite to what is expected, so they cannot pass
    // unless they were read.
    struct Seen {
        int pageHeight = 0, okY = 0, height = 0;
        QString useCaption;
        bool hRoomHidden = false, hRoomEnabled = true;
    } seen;
    TfrmProjekt18599::dialogRun() = [&](QDialog& d) {
        // The pointers are only counted later and not followed.
        shown << &d;
        // The children tell the dialogs apart: PageControl1 is in the special proofs,
        // dbcbUseGeometry in the zone geometry, and the construction editor has neither.
        if (QWidget* pc = d.findChild<QWidget*>(QStringLiteral("PageControl1"))) {
            seen.pageHeight = pc->height();
            seen.okY = d.findChild<QWidget*>(QStringLiteral("btnOK"))->y();
            seen.height = d.height();
        }
        if (auto* use = d.findChild<QCheckBox*>(QStringLiteral("dbcbUseGeometry"))) {
            seen.useCaption = use->text();
            seen.hRoomHidden = d.findChild<QWidget*>(QStringLiteral("dbedtHRoom"))->isHidden();
            seen.hRoomEnabled = d.findChild<QWidget*>(QStringLiteral("dbedtHRoom"))->isEnabled();
        }
        return 1;
    };
    // special proofs: 160 pixels lower, the three buttons moved up
    auto* special = e.find<QPushButton>("btnSondernachweise");
    ASSERT_TRUE(special && special->isEnabled());
    special->click();
    ASSERT_EQ(shown.size(), 1);
    // The 160 pixels come off in three places: 300 - 160 = 140 for the pages, 320 - 160 = 160 for
    // the buttons and 400 - 160 = 240 for the dialog.
    EXPECT_EQ(seen.pageHeight, 140);
    EXPECT_EQ(seen.okY, 160);
    EXPECT_EQ(seen.height, 240);
    EXPECT_TRUE(e.w->model().Modified());

    // the circuit's geometry on a variant without building-services entries: an entry first
    ASSERT_GT(e.newVariant(), 0);
    MemTable& en = *e.w->VariantTables(e.w->CurrentVariant())->EnergieTabelle;
    // The starting point of this case. With a record present, the insert state checked below would
    // prove nothing.
    ASSERT_EQ(en.recordCount(), 0);
    e.w->Tabs()->Launch(QStringLiteral("btnEnergieGeometrie"));
    ASSERT_EQ(shown.size(), 2);
    // The dialog belongs to the zone as well, so the launcher has to put in the caption for the
    // circuit and hide the room height, which is also disabled.
    EXPECT_EQ(seen.useCaption, S("für Kreis eigene Geometriedaten verwenden"));
    EXPECT_TRUE(seen.hRoomHidden);
    EXPECT_FALSE(seen.hRoomEnabled);
    // The new entry is still unposted after the dialog. The cancel that follows removes it again.
    EXPECT_EQ(en.state(), wb::shell::DataSetState::Insert);
    en.cancel();
    // Back to the master data, where the construction and the lock are entered next.
    e.w->RunCommand(QStringLiteral("btnStammEin"), 0);
    ASSERT_EQ(e.w->CurrentVariant(), 0);

    // the construction editor: not on a project locked by its certificate
    e.components(1);
    e.w->PageSelectPMClick(5);
    e.find<QTabWidget>("PageControlBauteil")->setCurrentWidget(e.find("BTTabAufbau"));
    // A precondition, not the subject: with a collapsed panel the double-click would open the
    // panel, and the checks below would say nothing about the editor.
    ASSERT_EQ(dynamic_cast<TDetailSplitter*>(e.find("cxSplitter4"))->PanelWidth(), 441);
    MemTable& p = *e.w->Tables().ProjektTabelle;
    // The project record may or may not be in edit mode already, so this makes sure of it before
    // the lock is set.
    wb::project::TProjectModel::EnsureEditMode(p);
    p.fieldByName(QStringLiteral("EAWLocked")).setValue(true);
    p.post();
    e.w->Tabs()->Launch(QStringLiteral("btnBTBearbeiten"));
    // The count stays at 2, so the locked project kept the launcher from opening a third dialog.
    EXPECT_EQ(shown.size(), 2);
    // Puts the table on construction 40, so the double-click has a row to work on and a refusal
    // can only be due to the lock.
    ASSERT_TRUE(e.w->VariantTables(0)->AufbauTabelle->locate(QStringLiteral("ID"), 40));
    e.w->Tabs()->CellDblClick(QStringLiteral("cxGridAufbauDBBandedTableView1")); // the panel is open
    EXPECT_EQ(shown.size(), 2);
    wb::project::TProjectModel::EnsureEditMode(p);
    p.fieldByName(QStringLiteral("EAWLocked")).setValue(false);
    p.post();
    // The same double-click as before, now without the lock. The third dialog proves that the lock
    // alone had held it back.
    e.w->Tabs()->CellDblClick(QStringLiteral("cxGridAufbauDBBandedTableView1"));
    EXPECT_EQ(shown.size(), 3);
    // The accepted editor may leave the construction open. An edit is discarded so the window does
    // not close in the middle of it.
    if (e.w->VariantTables(0)->AufbauTabelle->state() != wb::shell::DataSetState::Browse)
        e.w->VariantTables(0)->AufbauTabelle->cancel();
}

TEST(Tabs18599, SimulationClosedWithOkWithoutSimulationKeepsTheRoomEditing)
{
    TabsEnv e;
    ASSERT_TRUE(e.w);
    e.components(1);
    MemTable& r = *e.w->VariantTables(0)->RaumTabelle;
    // A room with bUseSimulation false, the case in which the dialog is accepted although no
    // simulation is switched on.
    e.add(r, {{"ID", 60}, {"Bauteilname", S("Kind")}, {"Flaeche", 12.0}, {"bUseSimulation", false}});
    bool shown = false;
    // The class is compared as well, so the flag shows that the simulation dialog opened and not
    // just some dialog. It is closed as accepted.
    TfrmProjekt18599::dialogRun() = [&](QDialog& d) {
        shown = QLatin1String(d.metaObject()->className()) == QLatin1String("wb::project::TfrmSoWSSimulation");
        return 1;
    };
    // Cleared, so that the modified state at the end must come from this launch.
    e.w->SetModified(false);
    e.w->Tabs()->Launch(QStringLiteral("btnsoWSSimulation"));
    EXPECT_TRUE(shown);
    // The record stays open for further editing and is not posted by the launcher. The test
    // cancels it itself.
    EXPECT_EQ(r.state(), wb::shell::DataSetState::Edit);
    EXPECT_TRUE(e.w->model().Modified());
    r.cancel();
}

TEST(Tabs18599, EconomyAndMasterDataControlsByMasterDataOrVariant)
{
    TabsEnv e;
    ASSERT_TRUE(e.w);
    e.w->PageSelectPMClick(10);
    // Four controls with different owners: the interest rate belongs to the master data, the
    // one-off grant to a variant, and the roadmap box has to stay usable when it disables the
    // rest.
    QWidget *interest = e.find("KapitalzinsDBEdit"), *grant = e.find("dbedtZuschussEinmalig"), *isfp = e.find("dbcbUseiSFP"),
            *correction = e.find("dbcbKorrektur");
    ASSERT_TRUE(interest && grant && isfp && correction);
    EXPECT_TRUE(interest->isEnabled());
    EXPECT_FALSE(grant->isEnabled()) << "the variant's economy in the master data";
    // the individual renovation roadmap: only its own box stays
    MemTable& p = *e.w->Tables().ProjektTabelle;
    wb::project::TProjectModel::EnsureEditMode(p);
    p.fieldByName(QStringLiteral("UseISFP")).setValue(true);
    p.post();
    // Called directly, as the field was changed past the controls. Even with true passed in, the
    // roadmap flag must win and disable the two controls.
    e.w->Tabs()->EnableOekonomieControls(true);
    EXPECT_FALSE(interest->isEnabled());
    EXPECT_FALSE(correction->isEnabled());
    EXPECT_TRUE(isfp->isEnabled());
    wb::project::TProjectModel::EnsureEditMode(p);
    // Taken back before the variants are made, since otherwise the roadmap and not the kind of
    // variant would decide the states checked below.
    p.fieldByName(QStringLiteral("UseISFP")).setValue(false);
    p.post();
    // three variant names: the master data's grids take one row at a time
    for (const char* n : {"V1", "V2"}) {
        // The name is captured by value and the answer set anew in each round, because the command
        // asks for it while it runs.
        TfrmProjekt18599::newVariantAnswer() = [n] {
            return std::optional<wb::project::TNewVariantAnswer>({S(n), 0, S(n), {}, {}});
        };
        e.w->RunCommand("mmVarNeu", 0);
    }
    TfrmProjekt18599::newVariantAnswer() = nullptr;
    // The master data counts as a name too: one at the start plus V1 and V2 makes three.
    ASSERT_EQ(e.w->model().VariantNames.size(), 3);
    EXPECT_TRUE(interest->isEnabled() == false && grant->isEnabled()) << "a variant's economy";
    // The step back must turn the interest rate on again, so the states follow the shown variant
    // in both directions.
    e.w->RunCommand(QStringLiteral("btnStammEin"), 0);
    ASSERT_EQ(e.w->CurrentVariant(), 0);
    EXPECT_TRUE(interest->isEnabled());
    // Three names are present at this point, the case in which the three grids of the master data
    // allow a single selected row.
    for (const char* g : {"gridFlaechenDBTableView1", "GridFensterDBTableView1", "GridWBDBTableView1"})
        EXPECT_EQ(e.find<QTableView>(g)->selectionMode(), QAbstractItemView::SingleSelection) << g;
}

TEST(Tabs18599, PageCommandsByTag)
{
    TabsEnv e;
    ASSERT_TRUE(e.w);
    // tags 4 (rooms) and 7 (lighting) have no page in the residential window; 13 and 14 are tabs
    const struct {
        int tag;
        const char* page; // "" keeps the page shown before
    } cases[] = {{0, "TPProjekt"},  {1, "TPEinstellungen"}, {2, "TPGrundlagen"}, {3, "TPZonen"}, {4, ""},
                 {5, "TPBauteile"}, {6, "TPFenster"},       {7, ""},             {8, "TPTechnik"}, {9, "TPWB"},
                 {10, "TPOekonomie"}, {11, "TPSommer"},     {12, "TPBericht"},   {13, ""},         {14, ""}};
    for (const auto& c : cases) {
        // Each case starts on page 2. A tag without a page must leave TPGrundlagen in front,
        // whatever the case before it had opened.
        e.w->PageSelectPMClick(2);
        e.w->PageSelectPMClick(c.tag);
        // An empty page name in the table stands for TPGrundlagen, the page set just before.
        EXPECT_EQ(e.w->ProjektNotebook->currentWidget()->objectName(), *c.page ? S(c.page) : S("TPGrundlagen")) << c.tag;
    }
}

// "Geometrie bearbeiten" on the room page of the non-residential window: the room drawn in the
// room CAD with the mouse becomes the room's walls, ceiling and floor in the component table
// once the room is posted.
// The user adds a room on "Räume" with its record navigator (append, the name typed, post) and
// opens the room CAD on it with "Geometrie bearbeiten"; every main page has its navigator.
TEST(Tabs18599, RoomAddedWithTheNavigatorOpensTheRoomCad)
{
    TabsEnv e({}, 2);
    ASSERT_TRUE(e.w);
    e.w->resize(1400, 900);
    e.w->show();
    // The numbers are part of the navigators' names and not page tags. The room page, opened with
    // tag 4 below, has cxDBNavigator9.
    for (int tag : {1, 2, 3, 5, 7, 8, 9, 10})
        EXPECT_TRUE(e.w->findChild<wb::shell::TDBNavigator*>(QStringLiteral("cxDBNavigator%1").arg(tag))) << tag;
    e.w->PageSelectPMClick(4);
    MemTable& rooms = *e.w->VariantTables(0)->RoomTabelle;
    // Compared after posting, so rooms the new project may already contain do not matter.
    const int before = rooms.recordCount();
    auto* nav = e.find<wb::shell::TDBNavigator>("cxDBNavigator9");
    ASSERT_TRUE(nav && nav->isVisible());
    // A real mouse click on the navigator's button. The insert state after it shows that the
    // button is connected to the room table.
    QTest::mouseClick(nav->button(wb::shell::TDBNavigator::Append), Qt::LeftButton);
    EXPECT_EQ(rooms.state(), wb::shell::DataSetState::Insert);
    auto* name = e.find<QLineEdit>("dbedtRoomBezeichnung");
    ASSERT_TRUE(name && name->isEnabled());
    // The text goes in key by key, so the field needs the focus first.
    name->setFocus();
    wbtest::typeText(name, S("Büro Süd"));
    // Leaving the field hands the typed text to the record. This comes before Post, as a user
    // would do it.
    QTest::keyClick(name, Qt::Key_Tab);
    QTest::mouseClick(nav->button(wb::shell::TDBNavigator::Post), Qt::LeftButton);
    ASSERT_EQ(rooms.recordCount(), before + 1) << e.w->Messages.join('\n').toStdString();
    ASSERT_TRUE(rooms.locate(QStringLiteral("Bauteilname"), S("Büro Süd")));
    // the room grid (after the new row reset it) shows the page's fields under their captions
    if (auto* grid = e.find<QTableView>("GridRoomsDBTableView1")) {
        QStringList heads;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                heads << grid->model()->headerData(c, Qt::Horizontal).toString();
        // Both lists are in sorted order, so the check covers which columns are shown but not
        // their sequence.
        heads.sort();
        EXPECT_EQ(heads, (QStringList{S("A NGF [m²]"), S("Anzahl"), S("Bezeichnung"), S("Raumhöhe [m]"), S("V [m³]"),
                                      S("Ve [m³]"), S("Zone")}));
    } else {
        ADD_FAILURE() << "no room grid";
    }
    auto* geometry = e.find<QPushButton>("btnRoomGeometry");
    ASSERT_TRUE(geometry && geometry->isEnabled());
    QString opened;
    // Notes the dialog's name if it is the room CAD and a different text if not. It returns 0, so
    // nothing is taken over into the room.
    TfrmProjekt18599::dialogRun() = [&](QDialog& d) {
        opened = dynamic_cast<wb::cad::TfrmRoomCAD*>(&d) ? d.objectName() : QStringLiteral("anderer Dialog");
        return 0;
    };
    QTest::mouseClick(geometry, Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("frmRoomCAD"));
    e.w->SetModified(false);
}

TEST(Tabs18599, RoomDrawnInTheCadBecomesTheRoomsComponents)
{
    TabsEnv e({}, 2);
    ASSERT_TRUE(e.w);
    e.w->resize(1400, 900);
    e.w->show();
    e.w->PageSelectPMClick(4);
    wb::project::TPrjTables2& s = *e.w->VariantTables(0);
    MemTable& rooms = *s.RoomTabelle;
    // The height of 3 m and zone 5 come back in the checks at the end: the height in the wall
    // area, the zone in each component. UseConstructions turns on the making of components from
    // the geometry.
    e.add(rooms, {{"ID", 900}, {"Bauteilname", S("Labor")}, {"Zone", 5}, {"Height", 3.0}, {"UseConstructions", true}});
    ASSERT_TRUE(rooms.locate(QStringLiteral("ID"), 900));
    auto* use = e.find<QCheckBox>("dbcbUseConstructions");
    ASSERT_TRUE(use);
    EXPECT_EQ(use->text(), S("Bauteile und Fenster werden aus Geometrie erzeugt"));
    auto* geometry = e.find<QPushButton>("btnRoomGeometry");
    ASSERT_TRUE(geometry && geometry->isEnabled());
    EXPECT_EQ(geometry->text(), S("Geometrie bearbeiten"));

    wb::cad::RecordingCadUi ui;
    bool drawn = false;
    // Plays the user inside the open dialog: sets the scale, draws the outline, and accepts.
    // Dialogs that are not the room CAD are rejected.
    TfrmProjekt18599::dialogRun() = [&](QDialog& d) {
        auto* cad = dynamic_cast<wb::cad::TfrmRoomCAD*>(&d);
        if (!cad)
            return 0;
        wb::cad::TVekCadBox* box = cad->CadBox();
        // The recording object takes over what the drawing box would ask or tell the user. It is
        // declared outside the hook, so it outlives the dialog's run.
        box->SetUi(&ui);
        wb::cad::TBCadSettings set = box->GetSettings();
        // At 20 mm per pixel the outline of 250 x 200 pixels is 5000 x 4000 mm.
        set.ScalePX2MM = 20;
        box->SetSettings(set);
        cad->resize(1100, 800);
        cad->show();
        // The clicks need a window that is really on the screen, so the test waits until it is
        // exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(cad));
        // a 5 x 4 m room, corner by corner, closed on its first corner
        for (const QPoint& c : {QPoint(100, 100), QPoint(350, 100), QPoint(350, 300), QPoint(100, 300), QPoint(101, 101)}) {
            // The pointer is moved to the corner before the click, so the box knows the position
            // as it would with a real mouse. The last point is one pixel off the first corner,
            // which is near enough to close the outline.
            QMouseEvent move(QEvent::MouseMove, QPointF(c), box->Canvas()->mapToGlobal(QPointF(c)), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(box->Canvas(), &move);
            QTest::mouseClick(box->Canvas(), Qt::LeftButton, Qt::NoModifier, c);
        }
        // Exactly one polygon means that the fifth click closed the outline. Read here, while the
        // dialog still exists.
        drawn = box->Surface().Polygons.size() == 1;
        // A picture for looking at is saved just when the environment variable is set. The test's
        // result does not depend on it.
        if (const QByteArray keep = qgetenv("WB_SCREENSHOT_DIR"); !keep.isEmpty())
            cad->grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("/room_cad.png"));
        return 1;
    };
    QTest::mouseClick(geometry, Qt::LeftButton);
    ASSERT_TRUE(drawn);
    // Accepting the dialog writes the geometry into the room but does not post it. The components
    // come with the post below.
    ASSERT_EQ(rooms.state(), wb::shell::DataSetState::Edit);
    EXPECT_TRUE(rooms.fieldByName(QStringLiteral("Geometrie")).asString().startsWith(QStringLiteral("[Room]")));
    rooms.post(); // the window's rules make the room's rows

    MemTable& c = *s.FlaechenTabelle;
    QStringList names;
    double walls = 0;
    // The project may contain other components, so just those that belong to room 900 and are
    // owned by it are counted. Component type 1 marks the walls, whose areas are added up.
    for (c.first(); !c.eof(); c.next())
        if (c.fieldByName(QStringLiteral("RoomID")).asInteger() == 900 && c.fieldByName(QStringLiteral("IsOwnedByRoom")).asBoolean()) {
            names << c.fieldByName(QStringLiteral("Bauteilname")).asString();
            if (c.fieldByName(QStringLiteral("Bauteiltyp")).asInteger() == 1)
                walls += c.fieldByName(QStringLiteral("Flaeche")).asFloat();
            EXPECT_EQ(c.fieldByName(QStringLiteral("Zone innen")).asInteger(), 5);
        }
    EXPECT_EQ(names.size(), 6) << names.join(u',').toStdString(); // four walls, ceiling, floor
    EXPECT_DOUBLE_EQ(walls, 54.0);                                  // 2 x (5 + 4) m x 3 m
    EXPECT_TRUE(names.contains(S("Raum Labor Decke")) && names.contains(S("Raum Labor Boden"))) << names.join(u',').toStdString();
}

// The construction's component type: chosen by name from the component types with the keyboard,
// stored by number; the choice runs the type's change handler (the type's surface resistances).
// The grids show their page's fields under the page controls' captions, not under field names.
TEST(Tabs18599, GridsHeadTheirColumnsWithThePageCaptions)
{
    // Expected heads per window kind and grid. Their order here is free, because both sides are
    // sorted before they are compared.
    const struct {
        int kind;
        const char* grid;
        QStringList heads; // the shown columns' heads
    } cases[] = {
        // the non-residential zone's area is its A NGF ("Wohnfläche"); the field "ANGF" is the residential window's
        {2, "GridZonenDBTableView1", {S("Bezeichnung"), S("V [m³]"), S("Ve [m³]"), S("A NGF [m²]"), S("Nutzungsprofil")}},
        {3, "GridZonenDBTableView1", {S("Bezeichnung"), S("V [m³]"), S("Ve [m³]"), S("Awohn [m²]"), S("A NGF [m²]"), S("Nutzungsprofil")}},
        {2, "gridFlaechenDBTableView1", {S("Bezeichnung"), S("Fläche [m²]"), S("Ausrichtung"), S("Neigung [°]"), S("Zone innen"),
                                         S("angrenzende Zone"), S("Bauteilaufbau"), S("Raum"), S("Beleuchtung")}},
        {2, "GridFensterDBTableView1", {S("Bezeichnung"), S("Fläche [m²]"), S("Anzahl"), S("Uw [W/(m²K)]"), S("Ausrichtung"),
                                        S("Bauteil"), S("Fensteraufbau")}},
        {2, "cxGridAufbauDBBandedTableView1", {S("Bezeichnung"), S("Bauteiltyp"), S("U [W/(m²K)]")}},
        {2, "GridWBDBTableView1", {S("Bezeichnung"), S("Anzahl"), S("Länge [m]"), S("Ψ [W/(mK)]"), S("Zone")}},
        {2, "GridBeleuchtungDBTableView1", {S("Bezeichnung"), S("Fläche [m²]"), S("Anzahl"), S("Zone / Raum")}},
        {3, "gridFlaechenDBTableView1", {S("Bezeichnung"), S("Fläche [m²]"), S("Ausrichtung"), S("Neigung [°]"), S("Zone innen"),
                                         S("angrenzende Zone"), S("Bauteilaufbau"), S("Raum"), S("Beleuchtung")}},
        {2, "GridEnergieDBTableView1", {S("Bezeichnung"), S("Anlagentyp"), S("Funktion"), S("zugeordnet zu")}},
        {3, "GridEnergieDBTableView1", {S("Bezeichnung"), S("Anlagentyp"), S("Funktion"), S("zugeordnet zu")}},
        {2, "GridBerichtDBTableView1", {S("Typ"), S("Baustein"), S("Variante")}},
        {3, "GridBerichtDBTableView1", {S("Typ"), S("Baustein"), S("Variante")}},
    };
    // Each kind gets its own window. It is destroyed at the end of the round, so the static hooks
    // are free for the next one.
    for (int kind : {2, 3}) {
        TabsEnv e({}, kind);
        ASSERT_TRUE(e.w);
        for (const auto& c : cases) {
            if (c.kind != kind)
                continue;
            SCOPED_TRACE(std::to_string(kind) + " " + c.grid);
            auto* view = e.find<QTableView>(c.grid);
            ASSERT_TRUE(view);
            EXPECT_EQ(wbtest::shownHeads(*view), wbtest::sortedHeads(c.heads));
        }
        // every field a grid's column list names is a column of the grid, shown under a caption
        for (const wb::shell::TGridColumns& g : wb::window18599::gridColumns18599()) {
            // The column lists cover the grids of both kinds, so a grid may be missing in this
            // window.
            auto* view = e.w->findChild<QTableView*>(QLatin1String(g.grid));
            if (!view)
                continue; // a page of the other kind
            auto* m = qobject_cast<wb::shell::TableModel*>(view->model());
            ASSERT_TRUE(m) << g.grid;
            for (const wb::shell::TGridColumn& c : g.columns) {
                // A caption that is present but null says that this kind's window lacks the
                // control, so its column is not checked.
                if (const auto own = wb::window18599::kindCaption18599(kind, S(c.control)); own && own->isNull())
                    continue; // not in this kind's window
                const int col = m->columnOfField(QString::fromUtf8(c.field));
                ASSERT_GE(col, 0) << kind << " " << g.grid << " " << c.field;
                // Columns marked as not shown must exist too, but hidden. The caption is required
                // for them just as for the visible ones.
                EXPECT_EQ(view->isColumnHidden(col), !c.shown) << g.grid << " " << c.field;
                EXPECT_TRUE(m->hasCaption(col)) << g.grid << " " << c.field;
            }
        }
        // the building services by the names of their type, function and parent, not by codes
        MemTable& en = *e.w->VariantTables(0)->EnergieTabelle;
        // Record 600 is the parent that 601 names through SBNr, so the parent column has a name to
        // show in place of the number.
        e.add(en, {{"ID", 600}, {"Typ", 3}, {"Funktion", 1}, {"Bezeichnung", S("Heizkreis Süd")}});
        e.add(en, {{"ID", 601}, {"Typ", 3}, {"Funktion", 6}, {"SBNr", 600}, {"Bezeichnung", S("Brennwertkessel")}});
        auto* grid = e.find<QTableView>("GridEnergieDBTableView1");
        ASSERT_TRUE(grid);
        auto* m = qobject_cast<wb::shell::TableModel*>(grid->model());
        ASSERT_TRUE(m);
        const auto cell = [&](int row, const char* field) {
            return m->index(row, m->columnOfField(S(field))).data().toString();
        };
        // The row is found by its shown name, since the model's row order is not known here.
        // Without a match the counter ends at rowCount and the ASSERT below fails.
        int row = 0;
        while (row < m->rowCount() && cell(row, "Bezeichnung") != S("Brennwertkessel"))
            ++row;
        ASSERT_LT(row, m->rowCount());
        // Record 601 stores Typ 3, Funktion 6 and SBNr 600. The cells must show \"H\",
        // \"Erzeugung\" and the name of record 600.
        EXPECT_EQ(cell(row, "Typ"), S("H"));
        EXPECT_EQ(cell(row, "Funktion"), S("Erzeugung"));
        EXPECT_EQ(cell(row, "SBNr"), S("Heizkreis Süd"));
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers) << "type and function stay fixed once posted";
        // in the window at its smallest, the grid above the editor keeps a few rows in sight
        e.w->resize(890, 684);
        e.w->show();
        e.w->PageSelectPMClick(8);
        QApplication::processEvents();
        ASSERT_TRUE(grid->isVisible());
        // Five rows of the default height must fit into the viewport, that is the area without the
        // header.
        EXPECT_GE(grid->viewport()->height(), 5 * grid->verticalHeader()->defaultSectionSize());
    }
}

// The zone tree heads its columns as the zone page does and shows each zone's figures in them.
TEST(Tabs18599, ZoneTreeShowsTheZonesFiguresUnderItsHeads)
{
    for (int kind : {2, 3}) {
        SCOPED_TRACE(kind);
        TabsEnv e({}, kind);
        ASSERT_TRUE(e.w);
        auto* tree = e.find<QTreeWidget>("cxTreeListZonen");
        ASSERT_TRUE(tree);
        QStringList heads;
        for (int c = 0; c < tree->columnCount(); ++c)
            heads << tree->headerItem()->text(c);
        // The second head is empty, as that column serves the sub-nodes with their own texts. The
        // fifth depends on the kind of window.
        EXPECT_EQ(heads, (QStringList{S("Bezeichnung"), QString(), S("Ve [m³]"), S("V [m³]"),
                                      kind == 2 ? S("Angf [m²]") : S("Awohn [m²]"), S("Nutzungsprofil")}));
        MemTable& z = *e.w->VariantTables(0)->ZonenTabelle;
        z.first();
        ASSERT_FALSE(z.eof());
        // Uses the zone the new project already has. The three figures differ, so a value in the
        // wrong column would be noticed.
        e.change(z, z.fieldByName(S("ID")).asInteger(),
                 {{"Bezeichnung", S("Büro")}, {"Volumen", 300.0}, {"LVolumen", 240.0}, {"Wohnfläche", 100.0}});
        e.w->PageSelectPMClick(3); // the page rebuilds its tree when it is shown
        ASSERT_GE(tree->topLevelItemCount(), 1);
        const QTreeWidgetItem* node = tree->topLevelItem(0);
        EXPECT_EQ(node->text(0), S("Büro"));
        // Volumen is expected in column 2, LVolumen in column 3 and Wohnfläche in column 4,
        // written with a decimal comma and one digit.
        EXPECT_EQ(node->text(2), S("300,0"));
        EXPECT_EQ(node->text(4), S("100,0"));
        if (kind == 2) {
            EXPECT_EQ(node->text(3), S("240,0"));
        }
        ASSERT_GE(node->childCount(), 1);
        // In the non-residential window the components' node is the second child of the zone, in
        // the residential one the first.
        const QTreeWidgetItem* components = node->child(kind == 2 ? 1 : 0);
        EXPECT_EQ(components->text(0), S("Bauteile und Fenster"));
        EXPECT_EQ(components->text(1), S("A [m²]"));
        // The lighting tree is looked up without an assertion, as one of the windows has none. If
        // it is found, the kind must be 2.
        if (auto* light = e.w->findChild<QTreeWidget*>(QStringLiteral("eltreeBeleuchtung"))) {
            EXPECT_EQ(kind, 2);
            EXPECT_EQ(light->headerItem()->text(0), S("Bezeichnung"));
            EXPECT_EQ(light->headerItem()->text(1), S("Fläche [m²] / Ausrichtung"));
        }
    }
}

TEST(Tabs18599, ConstructionTypeChosenByName)
{
    // Declared before the window, so the type table is destroyed after it. The hook and the combo
    // box keep using it until then.
    auto types = MemTable::create(QStringLiteral("BauteilTypTabelle"));
    types->setReadOnly(false);
    types->open();
    // Number, name, inner and outer surface resistance. Types 1 and 8 differ in the outer value,
    // 0.04 against 0.13, which makes the change of type visible at the end.
    for (const auto& [nr, name, inner, outer] : {std::tuple{1, "Außenwand", 0.13, 0.04}, std::tuple{8, "Wand zu unbeheizt", 0.13, 0.13},
                                                 std::tuple{10, "Dach", 0.10, 0.04}}) {
        types->append();
        types->fieldByName(S("Nr.")).setAsInteger(nr);
        types->fieldByName(S("Bauteiltyp")).setAsString(S(name));
        types->fieldByName(S("Innen")).setAsFloat(inner);
        types->fieldByName(S("Aussen")).setAsFloat(outer);
        types->post();
    }
    // The source is set in the step before the window is made, so the window already finds the
    // types during its construction.
    TabsEnv e([&] { TfrmProjekt18599::bauteilTypSource() = [&types] { return types.get(); }; });
    // Empties the static hook even when an ASSERT ends the test early. TabsEnv's destructor does
    // not clear this one.
    const auto reset = qScopeGuard([] { TfrmProjekt18599::bauteilTypSource() = nullptr; });
    ASSERT_TRUE(e.w);
    e.w->resize(1280, 800);
    e.w->show();
    MemTable& a = *e.w->VariantTables(0)->AufbauTabelle;
    e.add(a, {{"ID", 40}, {"Bauteilname", S("Außenwand Ziegel")}, {"Bauteiltyp", 1}, {"UWert", 0.244}});
    ASSERT_TRUE(a.locate(QStringLiteral("ID"), 40));
    auto* combo = e.find<QComboBox>("dblcbBauteiltyp");
    ASSERT_TRUE(combo) << "a list, not a number box";
    // Climbs from the box to the window. A tab page's parent is the internal stack and that one's
    // parent the QTabWidget, hence the two steps up. Nested tab controls are all brought to the
    // page that holds the box.
    for (QWidget* p = combo; p; p = p->parentWidget()) // its page in front
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (tabs->indexOf(p) >= 0)
                tabs->setCurrentWidget(p);
    combo->setFocus();
    EXPECT_EQ(combo->currentText(), S("Außenwand")) << "the name, not the number";
    EXPECT_EQ(combo->count(), 3);
    // Home goes to the first entry, and then Down is pressed as often as the wanted entry's index
    // says. The test thus does not depend on the order of the list.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0, n = combo->findText(S("Wand zu unbeheizt")); i < n; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    // Leaving the box with Tab completes the choice, which is then read from the table.
    QTest::keyClick(combo, Qt::Key_Tab);
    EXPECT_EQ(a.fieldByName(S("Bauteiltyp")).asInteger(), 8);
    // 0.13 is the outer resistance of type 8. The row was entered without a value for Aa, and type
    // 1 would give 0.04.
    EXPECT_DOUBLE_EQ(a.fieldByName(S("Aa")).asFloat(), 0.13) << "the type's change handler ran";
}

// The component page chooses its construction by name and stores the construction's ID; the
// assigned-component list beside it holds components, not constructions.
TEST(Tabs18599, ComponentConstructionChosenByName)
{
    TabsEnv e;
    ASSERT_TRUE(e.w);
    e.w->resize(1280, 800);
    e.w->show();
    e.components(2);
    wb::project::TPrjTables2& s = *e.w->VariantTables(0);
    // A second construction beside 40, so there is one to change to. Its name does not occur among
    // the components, which the parent list check below relies on.
    e.add(*s.AufbauTabelle, {{"ID", 41}, {"Bauteilname", S("Flachdach")}, {"UWert", 0.2}, {"Bauteiltyp", 1}});
    e.w->PageSelectPMClick(5);
    // Brought to the front, because keys sent to the box need it visible and with the focus.
    e.find<QTabWidget>("PageControlBauteil")->setCurrentWidget(e.find("BTTabFlaechen"));
    MemTable& c = *s.FlaechenTabelle;
    ASSERT_TRUE(c.locate(QStringLiteral("ID"), 10));
    EXPECT_FALSE(e.find("dbedtAufbauID")) << "no number box for the construction's key";
    auto* combo = e.find<QComboBox>("dblcbBauteilaufbau");
    ASSERT_TRUE(combo);
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->currentText(), S("AW 1")) << "construction 40 by its name";
    combo->setFocus();
    // The same way through the list as for the construction type: to the top, then down to the
    // index of the wanted name.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0, n = combo->findText(S("Flachdach")); i < n; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Tab);
    // Posts the component through the model with its rules active. The row is then located again,
    // as the cursor may have moved.
    e.w->model().PostAllTables();
    ASSERT_TRUE(c.locate(QStringLiteral("ID"), 10));
    EXPECT_EQ(c.fieldByName(S("AufbauID")).asInteger(), 41);
    // The new construction must end up in AufbauID alone. The neighbouring list writes BauteilNr,
    // which stays unset.
    EXPECT_TRUE(c.fieldByName(S("BauteilNr")).asInteger() <= 0) << "the parent component stays unset";
    // Holds component names such as \"AW 0\" but no construction, so the two lists are not fed
    // from the same table.
    auto* parent = e.find<QComboBox>("dblcbFlaechenzugBauteil");
    ASSERT_TRUE(parent);
    EXPECT_GE(parent->findText(S("AW 0")), 0) << "a component's name";
    EXPECT_LT(parent->findText(S("Flachdach")), 0) << "a construction's name";
    if (const QString dir = qEnvironmentVariable("WB_GRAB_DIR"); !dir.isEmpty())
        e.w->grab().save(dir + QStringLiteral("/w18599_3_BTTabFlaechen.png"));
}

// The grids show names where their rows store keys: a component's construction, zones and
// orientation, a window's component, construction and orientation, a construction's component type.
TEST(Tabs18599, GridsShowNamesInPlaceOfKeys)
{
    // One type is enough here: number 1, which components() gives to construction 40. The table is
    // declared before the window so that it outlives it.
    auto types = MemTable::create(QStringLiteral("BauteilTypTabelle"));
    types->setReadOnly(false);
    types->open();
    types->append();
    types->fieldByName(S("Nr.")).setAsInteger(1);
    types->fieldByName(S("Bauteiltyp")).setAsString(S("Außenwand"));
    types->post();
    TabsEnv e([&] { TfrmProjekt18599::bauteilTypSource() = [&types] { return types.get(); }; });
    // Clears the hook that TabsEnv leaves alone. Being declared after the window, it runs before
    // the window is destroyed.
    const auto reset = qScopeGuard([] { TfrmProjekt18599::bauteilTypSource() = nullptr; });
    ASSERT_TRUE(e.w);
    e.components(1);
    wb::project::TPrjTables2& s = *e.w->VariantTables(0);
    e.add(*s.FAufbauTabelle, {{"ID", 50}, {"Bauteilname", S("Dreifach")}, {"Ug", 0.6}, {"g", 0.5}, {"tD65", 0.7}});
    // The window record refers to component 10 and construction 50 by number. Both names differ
    // from each other, so mixing up the two lookups would show.
    e.add(*s.FensterTabelle, {{"ID", 60}, {"Bauteilname", S("F 1")}, {"Flaeche", 1.5}, {"BauteilNr", 10}, {"AufbauID", 50}, {"Ausrichtung", 5}});
    // Orientation 3 must be shown as \"SW\", while the window's 5 is \"W\".
    e.change(*s.FlaechenTabelle, 10, {{"Ausrichtung", 3}});
    // The name of zone 5 comes from the new project, so it is read from the table and not written
    // into the test.
    QString zone;
    for (s.ZonenTabelle->first(); !s.ZonenTabelle->eof(); s.ZonenTabelle->next())
        if (s.ZonenTabelle->fieldByName(S("ID")).asInteger() == 5)
            zone = s.ZonenTabelle->fieldByName(S("Bezeichnung")).asString();
    ASSERT_FALSE(zone.isEmpty()) << "the new project's zone 5";
    const struct {
        const char* grid;
        int id;
        const char* field;
        QString shown;
    } cases[] = {
        {"gridFlaechenDBTableView1", 10, "AufbauID", S("AW 1")},
        {"gridFlaechenDBTableView1", 10, "Zone innen", zone},
        {"GridFensterDBTableView1", 60, "BauteilNr", S("AW 0")},
        {"GridFensterDBTableView1", 60, "AufbauID", S("Dreifach")},
        {"gridFlaechenDBTableView1", 10, "Ausrichtung", S("SW")},
        {"GridFensterDBTableView1", 60, "Ausrichtung", S("W")},
        {"cxGridAufbauDBBandedTableView1", 40, "Bauteiltyp", S("Außenwand")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.grid) + " " + c.field);
        auto* view = e.find<QTableView>(c.grid);
        ASSERT_TRUE(view);
        auto* m = qobject_cast<wb::shell::TableModel*>(view->model());
        ASSERT_TRUE(m);
        // Here the role decides: EditRole gives the stored key, with which the row is found, and
        // the default role at the end gives the name shown in the grid.
        const int idCol = m->columnOfField(S("ID")), col = m->columnOfField(S(c.field));
        ASSERT_GE(col, 0);
        int row = -1;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, idCol), Qt::EditRole).toInt() == c.id)
                row = r;
        ASSERT_GE(row, 0);
        EXPECT_EQ(m->data(m->index(row, col)).toString(), c.shown);
    }
}

TEST(Tabs18599, PagesScrollInASmallWindowInsteadOfSqueezing)
{
    for (int kind : {2, 3}) {
        SCOPED_TRACE(kind);
        TabsEnv e({}, kind);
        ASSERT_TRUE(e.w);
        // Far smaller than the pages need, so they must either scroll or squeeze their controls.
        e.w->resize(640, 360);
        e.w->show();
        QApplication::processEvents();
        for (int i = 0; i < e.w->ProjektNotebook->count(); ++i) {
            // Events are processed after each change of page, so its layout is settled before the
            // controls are measured.
            e.w->ProjektNotebook->setCurrentIndex(i);
            QApplication::processEvents();
            QWidget* page = e.w->ProjektNotebook->currentWidget();
            SCOPED_TRACE(page->objectName().toStdString());
            // Comparing with an empty list and not just its size makes a failure print what was
            // squeezed.
            EXPECT_EQ(wbtest::squeezedControls(*page), QStringList());
            wbtest::grabForLooking(*e.w, QStringLiteral("k%1_%2").arg(kind).arg(page->objectName()));
        }
    }
    // the room page's last button is reached by scrolling
    TabsEnv e({}, 2);
    // A new window after the loop, whose windows are gone by now. Two at a time would overwrite
    // each other's static hooks.
    ASSERT_TRUE(e.w);
    e.w->resize(640, 360);
    e.w->show();
    e.w->PageSelectPMClick(4);
    QApplication::processEvents();
    auto* geometry = e.find<QPushButton>("btnRoomGeometry");
    // Visible in Qt's sense also covers a button outside the scrolled area, so the check below has
    // to show that scrolling really reaches it.
    ASSERT_TRUE(geometry && geometry->isVisible());
    EXPECT_TRUE(wbtest::scrolledIntoView(*geometry));
}
