// The tab pages of the DIN V 18599 windows offscreen: a variant's changed cell drawn in the
// marking colour, the detail panels at their fixed width, launchers opening their dialogs (or
// standing disabled without them), a list printed to a file, the output commands.
#include "window18599/forms/Tabs18599.h"
#include "window18599/forms/TfrmProjekt18599.h"

#include "window18599/calcwg/CalcFixture.h"

#include "project/dialogsui/EnergyDialogs.h"
#include "project/dialogsui/ThermalBridgeDialogs.h"
#include "shell/app/MessageBoxes.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/datamodule/TData.h"
#include "shell/dataui/TableModel.h"
#include "support/TempDir.h"

#include <QAbstractItemDelegate>
#include <deque>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

using namespace wb::window18599;
using wb::shell::MemTable;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

struct TabsEnv {
    QStringList boxes, questions;
    std::deque<bool> answers; // the questions' answers in turn (Yes when empty)
    wb::project::TPersistSettings settings;
    wbtest::TempDir dir;
    wbtest::calcwg::KernelRig rig;
    wb::shell::TData data;
    std::unique_ptr<TfrmProjekt18599> w;

    TabsEnv()
    {
        wb::shell::setInteractive(false);
        wb::shell::setBoxRecorder([this](const QString& title, const QString& text) { boxes << title + ": " + text; });
        const QString white = dir.file("white.jpg");
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.save(white, "JPG");
        wb::project::TProjektClass::setDefaultPicturePath(white);
        settings.blankPicture = white;
        settings.backupDir = dir.path() + "/Backup/";
        wb::project::TProjektWindow::setSettingsProvider([this] { return settings; });
        TfrmProjekt18599::questionAnswer() = [this](const QString& q) {
            questions << q;
            if (answers.empty())
                return true;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        };
        TfrmProjekt18599::kernelSource() = [this] { return &rig.objects; };
        w.reset(static_cast<TfrmProjekt18599*>(TfrmProjekt3::Create(nullptr, QString(), QString(), false)));
    }
    ~TabsEnv()
    {
        w.reset();
        TfrmProjekt18599::questionAnswer() = nullptr;
        TfrmProjekt18599::kernelSource() = nullptr;
        TfrmProjekt18599::dialogRun() = nullptr;
        TfrmProjekt18599::bridgeCatalogueSource() = nullptr;
        TTabs18599::printAnswer() = nullptr;
        wb::shell::setBoxRecorder({});
        wb::project::TProjektWindow::setSettingsProvider({});
    }
    // Rows entered as stored (the table rules stay out).
    void quietly(MemTable& t, const std::function<void()>& f)
    {
        wb::project::TProjectModel& m = w->model();
        const bool blocked = m.EventsBlocked;
        m.EventsBlocked = true;
        w->SetTableEvents(t, false);
        f();
        w->SetTableEvents(t, true);
        m.EventsBlocked = blocked;
    }
    void add(MemTable& t, const QList<std::pair<const char*, QVariant>>& values)
    {
        quietly(t, [&] {
            t.append();
            for (const auto& [name, v] : values)
                t.fieldByName(S(name)).setValue(v);
            t.post();
        });
    }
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
        wb::project::TPrjTables2& s = *w->VariantTables(0);
        add(*s.AufbauTabelle, {{"ID", 40}, {"Bauteilname", S("AW 1")}, {"UWert", 0.28}, {"Bauteiltyp", 1}});
        for (int i = 0; i < count; ++i)
            add(*s.FlaechenTabelle, {{"ID", 10 + i}, {"Bauteilname", QStringLiteral("AW %1").arg(i)}, {"Flaeche", 2.5},
                                     {"AufbauID", 40}, {"Zone innen", 5}, {"Zone aussen", 1}});
    }
    int newVariant()
    {
        TfrmProjekt18599::newVariantAnswer() = [] {
            return std::optional<wb::project::TNewVariantAnswer>({QStringLiteral("V1"), 0, QStringLiteral("V1"), {}, {}});
        };
        w->RunCommand("mmVarNeu", 0);
        TfrmProjekt18599::newVariantAnswer() = nullptr;
        return w->CurrentVariant();
    }
    template <class T = QWidget>
    T* find(const char* name)
    {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
};

// Whether the grid's cell (row of the ID, column of the field) is drawn in the marking colour.
bool drawnMarked(TfrmProjekt18599& w, QTableView& view, int id, const char* field)
{
    auto* m = qobject_cast<wb::shell::TableModel*>(view.model());
    if (!m)
        return false;
    const int idCol = m->columnOfField(QStringLiteral("ID")), col = m->columnOfField(S(field));
    int row = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->data(m->index(r, idCol), Qt::EditRole).toInt() == id)
            row = r;
    if (row < 0 || col < 0)
        return false;
    QImage img(240, 30, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        QStyleOptionViewItem opt;
        opt.rect = img.rect();
        opt.palette = view.palette();
        opt.font = view.font();
        opt.state = QStyle::State_Enabled;
        opt.widget = &view;
        w.Tabs()->Marks().Reset(); // as at the start of a paint pass
        view.itemDelegate()->paint(&p, opt, m->index(row, col));
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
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
    e.components(2);
    auto* grid = e.find<QTableView>("gridFlaechenDBTableView1");
    ASSERT_TRUE(grid);
    e.w->PageSelectPMClick(5);
    EXPECT_FALSE(drawnMarked(*e.w, *grid, 10, "Flaeche")) << "nothing is marked in the master data";
    const int v = e.newVariant();
    ASSERT_GT(v, 0) << e.boxes.join('\n').toStdString();
    wb::project::TPrjTables2& s = *e.w->VariantTables(v);
    e.change(*s.FlaechenTabelle, 10, {{"Flaeche", 2.500004}});
    e.change(*s.FlaechenTabelle, 11, {{"Flaeche", 2.5001}});
    e.add(*s.FlaechenTabelle, {{"ID", 30}, {"Bauteilname", S("Anbau")}, {"Flaeche", 4.0}, {"AufbauID", 40}, {"Zone innen", 5}, {"Zone aussen", 1}});
    EXPECT_FALSE(drawnMarked(*e.w, *grid, 10, "Flaeche")) << "2,500004 against 2,5";
    EXPECT_TRUE(drawnMarked(*e.w, *grid, 11, "Flaeche")) << "2,5001 against 2,5";
    EXPECT_FALSE(drawnMarked(*e.w, *grid, 11, "Bauteilname"));
    EXPECT_TRUE(drawnMarked(*e.w, *grid, 30, "Bauteilname")) << "a component of the variant only";
    EXPECT_FALSE(drawnMarked(*e.w, *grid, 10, "AufbauID"));
    e.change(*s.AufbauTabelle, 40, {{"UWert", 0.24}});
    EXPECT_TRUE(drawnMarked(*e.w, *grid, 10, "AufbauID")) << "the construction's U under the same AufbauID";
}

TEST(Tabs18599, DetailPanelsOpenAtTheirWidthOrCollapse)
{
    TabsEnv e;
    ASSERT_TRUE(e.w);
    e.w->resize(1600, 1000);
    e.w->show();
    e.w->PageSelectPMClick(5);
    auto* tabs = e.find<QTabWidget>("PageControlBauteil");
    ASSERT_TRUE(tabs);
    tabs->setCurrentWidget(e.find("BTTabFlaechen"));
    auto* s = dynamic_cast<TDetailSplitter*>(e.find("cxSplitter2"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->PanelWidth(), 441);
    EXPECT_FALSE(s->MoveTo(300));
    EXPECT_EQ(s->PanelWidth(), 441) << "a drag to 300 pixels is refused";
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
    float psi = 0.05f;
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
    e.w->SetModified(false);
    p.edit();
    const int before = e.w->CalculationCount;
    auto* tariffs = e.find<QPushButton>("btnEnergie");
    ASSERT_TRUE(tariffs && tariffs->isEnabled());
    tariffs->click();
    EXPECT_EQ(shown.value(0), S("wb::project::TfrmTarife"));
    EXPECT_TRUE(modifiedWhenShown);
    EXPECT_GT(e.w->CalculationCount, before);
    // a launcher whose dialog the program lacks stands there disabled
    for (const char* name : {"btnDiffKlima", "btnSondernachweise", "btnFensterZuord", "btnBTBearbeiten"}) {
        const TLauncher18599* l = launcher18599(S(name));
        ASSERT_TRUE(l && e.find(name)) << name;
        EXPECT_EQ(e.find(name)->isEnabled(), e.w->Tabs()->LauncherAvailable(*l)) << name;
    }
    // a thermal bridge imported from the planner: No keeps it, Yes and a pick replace it
    MemTable& cat = e.data.WBTabelle();
    if (!cat.active())
        cat.open();
    cat.append();
    cat.fieldByName(QStringLiteral("Bezeichnung")).setValue(S("Attika"));
    cat.fieldByName(QStringLiteral("Bezeichnung2")).setValue(S("gedämmt"));
    cat.fieldByName(QStringLiteral("Beschreibung")).setValue(S("aus dem Katalog"));
    cat.post();
    TfrmProjekt18599::bridgeCatalogueSource() = [&cat] { return &cat; };
    e.components(1);
    MemTable& b = *e.w->VariantTables(0)->WbrueckenTabelle;
    e.add(b, {{"ID", 70}, {"Bezeichnung", S("Importiert")}, {"WBVFaktor", 0.2}, {"Länge", 3.0}, {"Verlust", 0.6}, {"Anzahl", 1}, {"Zone", 10}, {"GUID", S("{abc}")},
              {"Typ1", S("Planer")}});
    shown.clear();
    e.answers = {false};
    e.w->Tabs()->Launch(QStringLiteral("cxButton17"));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(b.fieldByName(QStringLiteral("GUID")).asString(), S("{abc}"));
    e.answers = {true};
    e.w->Tabs()->Launch(QStringLiteral("cxButton17"));
    ASSERT_EQ(shown.value(0), S("wb::project::TfrmWBDB"));
    if (b.state() != wb::shell::DataSetState::Browse)
        b.post();
    EXPECT_DOUBLE_EQ(b.fieldByName(QStringLiteral("WBVFaktor")).asFloat(), double(psi));
    EXPECT_EQ(b.fieldByName(QStringLiteral("Typ1")).asString(), S("Attika"));
    EXPECT_EQ(b.fieldByName(QStringLiteral("Typ2")).asString(), S("gedämmt"));
    EXPECT_EQ(b.fieldByName(QStringLiteral("Beschreibung")).asString(), S("aus dem Katalog"));
    EXPECT_TRUE(b.fieldByName(QStringLiteral("GUID")).isNull());
    // in a variant the tariffs and emissions belong to the master data
    ASSERT_GT(e.newVariant(), 0);
    EXPECT_FALSE(e.find("btnEnergie")->isEnabled());
    EXPECT_FALSE(e.find("btnSchadstoffe")->isEnabled());
}

TEST(Tabs18599, AListPrintsToAFileOnLandscapePages)
{
    TabsEnv e;
    ASSERT_TRUE(e.w);
    e.components(80);
    e.w->PageSelectPMClick(5);
    const QString pdf = e.dir.file("flaechen.pdf");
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
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(bytes));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_NEAR(m.captured(1).toDouble(), 842, 1);
    EXPECT_NEAR(m.captured(2).toDouble(), 595, 1);
    EXPECT_GE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
}

TEST(Tabs18599, OutputCommandsReachTheOutputWithTheirConditions)
{
    TabsEnv e;
    ASSERT_TRUE(e.w);
    QStringList outputs;
    auto& reg = wb::shell::formRegistry();
    const QString hook = QString::fromLatin1(wb::shell::forms::kProjectOutput);
    reg.addHook<bool(QWidget*, const QString&)>(hook, std::function<bool(QWidget*, const QString&)>([&](QWidget*, const QString& h) {
                                                    outputs << h;
                                                    return true;
                                                }));
    struct Remove {
        QString name;
        ~Remove() { wb::shell::formRegistry().removeHook(name); }
    } remove{hook};
    ASSERT_TRUE(e.w->HandlesCommand(QStringLiteral("mmAusBericht")));
    // no composition: the message and no output
    wb::project::TPrjTables& t = e.w->Tables();
    while (!t.BerichtTabelle->isEmpty()) {
        t.BerichtTabelle->first();
        t.BerichtTabelle->deleteRecord();
    }
    e.w->RunCommand(QStringLiteral("mmAusBericht"), 0);
    EXPECT_TRUE(outputs.isEmpty());
    EXPECT_TRUE(e.boxes.contains(S("Fehler: Es sind noch keine Berichtbausteine zum Erstellen des Berichtes ausgewählt.")))
        << e.boxes.join('\n').toStdString();
    e.w->RunCommand(QStringLiteral("mmAusKurz"), 0);
    EXPECT_EQ(outputs, QStringList{S("AuswKurzergebnisClick")});
    // the component calculation only on "Bauteile" with components
    e.components(1);
    e.w->PageSelectPMClick(0);
    e.w->RunCommand(QStringLiteral("mmAusBauteil"), 0);
    EXPECT_EQ(outputs.size(), 1);
    e.w->PageSelectPMClick(5);
    e.find<QTabWidget>("PageControlBauteil")->setCurrentWidget(e.find("BTTabFlaechen"));
    e.w->RunCommand(QStringLiteral("mmAusBauteil"), 0);
    EXPECT_EQ(outputs.value(1), S("AuswBauteilClick"));
    // the summer output needs its page and a room
    e.w->RunCommand(QStringLiteral("mmAusSommer"), 0);
    EXPECT_EQ(outputs.size(), 2);
    // detail results before the first calculation do nothing
    bool detail = false;
    TfrmProjekt18599::dialogRun() = [&](QDialog&) {
        detail = true;
        return 0;
    };
    e.w->RunCommand(QStringLiteral("mmAusDetail"), 0);
    EXPECT_FALSE(detail);
}
