// A residential project as a consultant enters it in the program, with mouse and keys from "Neu":
// constructions and components on their pages (a slab on the ground among them), a window
// construction from the window catalogue and a window of it, then the calculation.
#include "apps/wiring/ProgramStart.h"
#include "project/open/ProjectOpener.h"
#include "shell/app/TfrmMain.h"
#include "shell/base/GermanLocale.h"
#include "shell/datamodule/TData.h"
#include "shell/dataui/DBNavigator.h"
#include "shell/dataui/TableModel.h"
#include "shell/editor/LexSuch.h"
#include "shell/mainwin/MainCommands.h"
#include "support/KeyTyping.h"
#include "window4108/forms/PlantWizardDialog.h"
#include "window4108/forms/TfrmProjekt.h"

#include <algorithm>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTreeWidget>
#include <QPushButton>
#include <QToolButton>
#include <QScopeGuard>
#include <QTest>
#include <QDebug>
#include <gtest/gtest.h>

using namespace wb::shell;
using wb::window4108::TfrmProjekt;

namespace {

// The residential window opened by "Neu" in the started program, driven by keys and clicks.
struct Consultant {
    wbtest::ProgramStart prog;
    TfrmMain* main = nullptr;
    TfrmProjekt* w = nullptr;
    QStringList refusals;

    ~Consultant()
    {
        FieldBinder::setRefusalNotice(nullptr);
        TfrmProjekt::modalAnswer() = nullptr;
        TfrmProjekt::dialogAnswer() = nullptr;
    }
    // The fields' refusals collected instead of shown.
    QStringList& collectRefusals()
    {
        FieldBinder::setRefusalNotice([this](QWidget*, const QString& m) { refusals << m; });
        return refusals;
    }

    bool start()
    {
        main = prog.start();
        if (!prog.startDatabase())
            return false;
        main->resize(1280, 800);
        main->show();
        QApplication::setActiveWindow(main);
        main->commands()->action(QStringLiteral("mmNeuWG4108"))->trigger();
        QCoreApplication::processEvents();
        w = qobject_cast<TfrmProjekt*>(main->mdiArea()->activeSubWindow());
        return w != nullptr;
    }
    template <class W = QWidget> W* get(const char* name)
    {
        auto* c = qobject_cast<W*>(w->control(QString::fromLatin1(name)));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void type(const char* name, const QString& text)
    {
        if (QWidget* c = get(name))
            wbtest::typeInto(c, text);
    }
    // A click on a button of the navigator over the table of tag.
    void navigate(int tag, TDBNavigator::Button b)
    {
        auto* nav = w->findChild<TDBNavigator*>(QStringLiteral("cxDBNavigator%1").arg(tag));
        ASSERT_TRUE(nav) << tag;
        wbtest::revealAndFocus(nav);
        QToolButton* button = nav->button(b);
        ASSERT_TRUE(button && button->isEnabled()) << tag << " " << b;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void click(const char* name)
    {
        if (auto* b = get<QAbstractButton>(name)) {
            wbtest::revealAndFocus(b);
            QTest::mouseClick(b, Qt::LeftButton);
        }
    }
    wb::project::TPrjTables2& tables() { return *w->VariantTables(0); }
    // A construction typed on its page and posted: name, U with a decimal comma, type by its name.
    void addConstruction(const QString& name, const QString& u, const QString& type)
    {
        navigate(8, TDBNavigator::Append);
        this->type("dbedtAufbau", name);
        this->type("dbedtUWert", u);
        this->type("dblcbBauteiltyp", type);
        navigate(8, TDBNavigator::Post);
    }
    // A window typed on its page and posted: in wall, of a construction found by its first letters.
    void addWindow(const QString& name, const QString& area, const QString& wall, const QString& construction)
    {
        navigate(3, TDBNavigator::Append);
        type("dbedtFenster", name);
        type("dbceFensterFlaeche", area);
        type("dblcbFensterZugBauteil", wall);
        type("dblcbFensterZugAufbau", construction.left(5));
        navigate(3, TDBNavigator::Post);
    }
    // The plant assistant's default plant, walked to its end with the mouse.
    void takeDefaultPlant()
    {
        TfrmProjekt::dialogAnswer() = [](QDialog& d) {
            auto* a = dynamic_cast<wb::window4108::TfrmAnlagenAssistent*>(&d);
            if (!a)
                return int(QDialog::Rejected);
            a->show();
            for (int i = 0; i < 8 && a->btnNext->isEnabled(); ++i)
                QTest::mouseClick(a->btnNext, Qt::LeftButton);
            QTest::mouseClick(a->btnEnd, Qt::LeftButton);
            return a->result();
        };
        click("btnTechAss");
        TfrmProjekt::dialogAnswer() = nullptr;
    }
    // A new window construction taken from the window catalogue, its first entry found by typing
    // the name's first letters in the search dialog; that entry's name (empty: no catalogue).
    QString takeWindowConstructionFromCatalogue()
    {
        MemTable& catalogue = dataModuleInstance()->FenstDBTabelle();
        if (catalogue.isEmpty())
            return {};
        catalogue.first();
        const QString chosen = catalogue.fieldByName("Fenster").asString();
        TfrmProjekt::modalAnswer() = [&](QDialog& d) {
            auto* search = qobject_cast<TfrmLexSuch*>(&d);
            if (!search)
                return int(QDialog::Rejected);
            search->show();
            QTest::keyClicks(search->LexikonSucheingabe, chosen.left(6));
            QTest::mouseClick(search->btnOK, Qt::LeftButton);
            return search->result();
        };
        navigate(10, TDBNavigator::Append);
        click("btnFAufbauDBHolen");
        TfrmProjekt::modalAnswer() = nullptr;
        return chosen;
    }
};

// The entries of a combo box's list.
QStringList entries(QComboBox* c)
{
    QStringList out;
    for (int i = 0; c && i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

TEST(ConsultantProgram, SlabOnTheGroundAndACatalogueWindowAreEnteredAndCalculated)
{
    Consultant c;
    ASSERT_TRUE(c.start()) << c.prog.boxText();
    QStringList& refusals = c.collectRefusals();
    auto& s = c.tables();

    // the storey height and the zone's volume
    c.type("dbedtHG", QStringLiteral("2,75"));
    c.type("dbceZoneVolumen", QStringLiteral("412,5"));
    EXPECT_DOUBLE_EQ(s.ZonenTabelle->fieldByName("Volumen").asFloat(), 412.5);

    // two constructions: a slab on the ground and an outer wall, their types chosen by name
    const struct {
        const char* name;
        const char* u;
        const char* type;
    } constructions[] = {{"Bodenplatte", "0,35", "Bodenplatte ohne Keller"}, {"Außenwand", "0,24", "Außenwand"}};
    for (const auto& k : constructions) {
        SCOPED_TRACE(k.name);
        c.addConstruction(QString::fromUtf8(k.name), QString::fromUtf8(k.u), QString::fromUtf8(k.type));
        EXPECT_FALSE(s.AufbauTabelle->editing()) << c.prog.boxText();
    }

    // the outer side offers the boundaries next to the zones
    auto* outer = c.get<QComboBox>("dblcbFlaechenZoneZu");
    ASSERT_TRUE(outer);
    for (const char* zone : {"Außenluft", "Erdreich", "Unbeheizt (extern)", "Beheizt (extern)", "Wohnbereich"})
        EXPECT_TRUE(entries(outer).contains(QString::fromUtf8(zone))) << zone << ": " << entries(outer).join(", ").toStdString();
    const struct {
        const char* name;
        const char* area;
        const char* aufbau;
        const char* outside;
        int outsideId;
    } components[] = {{"Bodenplatte", "80,5", "Bodenplatte", "Erdreich", 1}, {"Wand Süd", "30", "Außenwand", "Außenluft", 0}};
    for (const auto& k : components) {
        SCOPED_TRACE(k.name);
        c.navigate(2, TDBNavigator::Append);
        c.type("dbedtBauteil", QString::fromUtf8(k.name));
        c.type("dbceFlaechenFlaeche", QString::fromUtf8(k.area));
        c.type("dblcbFlaechenAufbau", QString::fromUtf8(k.aufbau));
        c.type("dblcbFlaechenZoneVon", QStringLiteral("Wohnbereich"));
        c.type("dblcbFlaechenZoneZu", QString::fromUtf8(k.outside));
        EXPECT_EQ(c.get<QComboBox>("dblcbFlaechenAufbau")->currentText(), QString::fromUtf8(k.aufbau));
        auto* b = c.get("cxDBButtonEditBStrich");
        ASSERT_TRUE(b);
        EXPECT_EQ(b->isVisible(), k.outsideId == 1) << "B' for the slab on the ground only";
        if (k.outsideId == 1)
            c.type("cxDBButtonEditBStrich", QStringLiteral("6,25"));
        c.navigate(2, TDBNavigator::Post);
        EXPECT_FALSE(s.FlaechenTabelle->editing()) << c.prog.boxText();
        EXPECT_EQ(s.FlaechenTabelle->fieldByName("Zone aussen").asInteger(), k.outsideId);
    }

    // a window construction from the catalogue, found by typing its name
    ASSERT_FALSE(c.takeWindowConstructionFromCatalogue().isEmpty());
    EXPECT_EQ(c.get<QLineEdit>("dbedtFAufbau")->text(), s.FAufbauTabelle->fieldByName("Bauteilname").asString())
        << "the form shows the taken construction before it is posted";
    c.navigate(10, TDBNavigator::Post);
    EXPECT_FALSE(s.FAufbauTabelle->editing()) << c.prog.boxText();
    const QString construction = s.FAufbauTabelle->fieldByName("Bauteilname").asString();
    ASSERT_FALSE(construction.isEmpty());

    // a window of it in the south wall; its Uw comes from the construction on its first post
    c.addWindow(QStringLiteral("Fenster Süd"), QStringLiteral("2,5"), QStringLiteral("Wand Süd"), construction);
    EXPECT_FALSE(s.FensterTabelle->editing()) << c.prog.boxText();
    const double uw = s.FensterTabelle->fieldByName("Uw").asFloat();
    EXPECT_GT(uw, 0.2);
    auto* uwEdit = c.get("cxDBButtonUw");
    ASSERT_TRUE(uwEdit);
    // a Uw of one's own, typed with a decimal comma, stays as typed
    c.type("cxDBButtonUw", QStringLiteral("1,3"));
    c.navigate(3, TDBNavigator::Post);
    EXPECT_DOUBLE_EQ(s.FensterTabelle->fieldByName("Uw").asFloat(), 1.3);

    // "Fenster zuordnen" beside the components, the wall chosen in their grid: the wall's window
    // on the right
    {
        auto* grid = c.get<QTableView>("gridFlaechenDBTableView1");
        ASSERT_TRUE(grid);
        wbtest::revealAndFocus(grid);
        auto* m = qobject_cast<TableModel*>(grid->model());
        ASSERT_TRUE(m);
        const int col = m->columnOfField(QStringLiteral("Bauteilname"));
        int row = -1;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, col).data().toString() == QStringLiteral("Wand Süd"))
                row = r;
        ASSERT_GE(row, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(m->index(row, col)).center());
        EXPECT_EQ(s.FlaechenTabelle->fieldByName("Bauteilname").asString(), QStringLiteral("Wand Süd"));
        QStringList left, right;
        TfrmProjekt::modalAnswer() = [&](QDialog& d) {
            for (const char* name : {"lstLeft", "lstRight"})
                if (auto* l = d.findChild<QListWidget*>(QString::fromLatin1(name)))
                    for (int i = 0; i < l->count(); ++i)
                        (name[3] == 'L' ? left : right) << l->item(i)->text();
            return int(QDialog::Accepted);
        };
        auto* zuord = c.get<QAbstractButton>("btnFensterZuord");
        ASSERT_TRUE(zuord);
        auto* page = c.w->findChild<QWidget*>(QStringLiteral("TPBauteile"));
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->isAncestorOf(zuord)) << "on the components' page";
        c.click("btnFensterZuord");
        TfrmProjekt::modalAnswer() = nullptr;
        EXPECT_EQ(right, QStringList{QStringLiteral("Fenster Süd")}) << c.prog.boxText();
        EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
    }

    // the default plant of the plant assistant, walked to its end with the mouse
    c.takeDefaultPlant();

    c.w->CalculateVariant(0, 0);
    EXPECT_TRUE(c.w->LastOutcome.Ok) << c.w->LastOutcome.Error.toStdString();
    // WB_GRAB_DIR: the pages entered and the catalogue windows as PNGs
    const QString dir = qEnvironmentVariable("WB_GRAB_DIR");
    if (!dir.isEmpty())
        for (const char* page : {"dbceZoneVolumen", "dbedtBauteil", "cxDBButtonUw"}) {
            wbtest::revealAndFocus(c.get(page));
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            c.main->grab().save(QStringLiteral("%1/consultant_%2.png").arg(dir, QString::fromLatin1(page)));
        }
    // each catalogue opens whole within the main window's area, its "Schließen" in reach
    const QRect area(QPoint(0, 0), c.main->mdiArea()->viewport()->size());
    for (const char* command : {"mmDBFenster", "mmDBWB", "mmDBBauteile"}) {
        c.main->commands()->action(QString::fromLatin1(command))->trigger();
        QCoreApplication::processEvents();
        if (!dir.isEmpty())
            c.main->grab().save(QStringLiteral("%1/catalogue_%2.png").arg(dir, QString::fromLatin1(command)));
        for (QMdiSubWindow* sub : c.main->mdiArea()->subWindowList())
            if (sub != c.w) {
                // as wide and high as the area allows; no lower than the window's own minimum
                const QRect g = sub->geometry();
                const bool within = g.left() >= 0 && g.top() >= 0 && g.right() <= area.right()
                                    && g.height() <= std::max(area.height(), sub->minimumSizeHint().height())
                                    && (g.bottom() <= area.bottom() || g.top() == 0);
                EXPECT_TRUE(within) << command << " " << sub->geometry().x() << ","
                                                            << sub->geometry().y() << " " << sub->width() << "x"
                                                            << sub->height() << " in " << area.width() << "x" << area.height();
                sub->close();
            }
        QCoreApplication::processEvents();
    }
    EXPECT_GT(c.w->Calculation().Calc().VariantData(0).Qp, 0);
    EXPECT_TRUE(refusals.isEmpty()) << refusals.join("\n").toStdString();
}

// A project saved, closed and opened again: the zone tree's columns in their order, the values as
// typed, nothing modified (no question on closing); the main window's title names no closed
// project.
TEST(ConsultantProgram, ReopenedProjectIsAsSaved)
{
    Consultant c;
    ASSERT_TRUE(c.start()) << c.prog.boxText();
    int asked = 0;
    TfrmProjekt::closeAnswer() = [&](const QString&) {
        ++asked;
        return int(QMessageBox::No);
    };
    const auto reset = qScopeGuard([] { TfrmProjekt::closeAnswer() = nullptr; });
    // typed, and shown in their fields' places
    const struct {
        const char* name;
        const char* text;
        const char* shown;
    } typed[] = {{"dbedtHG", "2,75", "2,75"}, {"dbceZoneVolumen", "412,5", "412,50"}, {"dbedZTemp", "19,5", "19,5"}};
    for (const auto& t : typed)
        c.type(t.name, QString::fromUtf8(t.text));
    c.w->model().PostAllTables();
    // the tree's columns in their shown order
    const auto heads = [](TfrmProjekt& w) {
        QList<int> out;
        QHeaderView* h = w.cxTreeListZonen->header();
        for (int v = 0; v < h->count(); ++v)
            out << h->logicalIndex(v);
        return out;
    };
    c.w->RunCommand(QStringLiteral("mmPrjZonen"), 0);
    c.w->cxTreeListZonen->header()->moveSection(4, 1); // "Info" moved beside the names
    const QList<int> saved = heads(*c.w);
    ASSERT_EQ(saved, (QList<int>{0, 4, 1, 2, 3}));
    const QString file = c.prog.tmp.file("Haus Müller.prj");
    c.w->model().SetFileName(file);
    c.main->commands()->action(QStringLiteral("btnSave"))->trigger();
    ASSERT_FALSE(c.w->model().Modified()) << c.prog.boxText();
    c.w->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(c.main->windowTitle(), QStringLiteral("ZAM Warmbau 18"));

    auto* opener = wb::project::TProjectOpener::of(*c.main);
    ASSERT_TRUE(opener);
    c.w = qobject_cast<TfrmProjekt*>(opener->OpenProjectFile(file));
    ASSERT_TRUE(c.w) << c.prog.boxText();
    QCoreApplication::processEvents();
    EXPECT_FALSE(c.w->model().Modified());
    c.w->RunCommand(QStringLiteral("mmPrjZonen"), 0);
    EXPECT_EQ(heads(*c.w), saved);
    for (const auto& t : typed) {
        QWidget* e = c.get(t.name);
        ASSERT_TRUE(e) << t.name;
        auto* line = qobject_cast<QLineEdit*>(e);
        if (!line)
            line = e->findChild<QLineEdit*>();
        ASSERT_TRUE(line) << t.name;
        EXPECT_EQ(line->text(), QString::fromUtf8(t.shown)) << t.name;
    }
    for (int i = 0; i < c.w->ProjektNotebook->count(); ++i) { // every page looked at
        c.w->ProjektNotebook->setCurrentIndex(i);
        QCoreApplication::processEvents();
        for (auto* sub : c.w->ProjektNotebook->widget(i)->findChildren<QTabWidget*>())
            for (int k = 0; k < sub->count(); ++k)
                sub->setCurrentIndex(k);
    }
    EXPECT_FALSE(c.w->model().Modified()) << "only looked at";
    c.w->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 0) << "a project only opened is not saved on closing";
    EXPECT_EQ(c.main->windowTitle(), QStringLiteral("ZAM Warmbau 18"));

    // opened twice, maximized, the program quit: no question, no closed project in the title
    for (int i = 0; i < 2; ++i) {
        c.w = qobject_cast<TfrmProjekt*>(opener->OpenProjectFile(file));
        ASSERT_TRUE(c.w) << c.prog.boxText();
        c.w->showMaximized();
        QCoreApplication::processEvents();
        c.w->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(c.main->windowTitle(), QStringLiteral("ZAM Warmbau 18")) << i;
    }
    c.w = qobject_cast<TfrmProjekt*>(opener->OpenProjectFile(file));
    ASSERT_TRUE(c.w);
    QCoreApplication::processEvents();
    c.main->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 0) << "a project only opened is not saved on quitting";
}

namespace {

// Every field of every row of t, by the row's ID and the field's name.
QMap<QString, QVariant> snapshot(MemTable& t)
{
    QMap<QString, QVariant> out;
    const quint64 keep = t.bookmark();
    for (t.first(); !t.eof(); t.next())
        for (int f = 0; f < t.fieldCount(); ++f)
            out.insert(QStringLiteral("%1 %2").arg(t.fieldByName(QStringLiteral("ID")).asInteger()).arg(t.fieldDef(f).name),
                       t.field(f).value());
    t.gotoBookmark(keep);
    return out;
}

// The entries of a and b that differ.
QStringList differences(const QMap<QString, QVariant>& a, const QMap<QString, QVariant>& b)
{
    QStringList out;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (b.value(it.key()) != it.value())
            out << it.key() + QStringLiteral(": ") + it.value().toString() + QStringLiteral(" -> ") + b.value(it.key()).toString();
    return out;
}

} // namespace

// A construction's type chosen and changed by keys: the first construction of the project takes
// its type's surface resistances, a typed U stays as typed and shows in its field's places, and
// nothing else of the project moves.
TEST(ConsultantProgram, ATypeChangeMovesNothingElse)
{
    Consultant c;
    ASSERT_TRUE(c.start()) << c.prog.boxText();
    QStringList& refusals = c.collectRefusals();
    auto& s = c.tables();
    MemTable& a = *s.AufbauTabelle;
    const struct {
        const char* name;
        const char* u;
        const char* type;
    } constructions[] = {{"Bodenplatte", "0,35", "Bodenplatte ohne Keller"}, {"Außenwand", "0,24", "Außenwand"}};
    for (const auto& k : constructions) {
        c.addConstruction(QString::fromUtf8(k.name), QString::fromUtf8(k.u), QString::fromUtf8(k.type));
        ASSERT_FALSE(a.editing()) << k.name << c.prog.boxText();
    }
    c.navigate(2, TDBNavigator::Append);
    c.type("dbedtBauteil", QStringLiteral("Bodenplatte"));
    c.type("dbceFlaechenFlaeche", QStringLiteral("80,5"));
    c.type("dblcbFlaechenAufbau", QStringLiteral("Bodenplatte"));
    c.type("dblcbFlaechenZoneZu", QStringLiteral("Erdreich"));
    c.navigate(2, TDBNavigator::Post);

    // the first construction, inserted into an empty table, has its type's resistances (0,17 and 0)
    ASSERT_TRUE(a.locate(QStringLiteral("Bauteilname"), QStringLiteral("Bodenplatte")));
    EXPECT_DOUBLE_EQ(a.fieldByName(QStringLiteral("Ai")).asFloat(), 0.17);
    EXPECT_DOUBLE_EQ(a.fieldByName(QStringLiteral("Aa")).asFloat(), 0.0);

    // the slab's type changed by keys: to one of the same resistances, then to one of others
    const struct {
        const char* type;
        double ai, aa;
    } changes[] = {{"Keller-Bodenplatte", 0.17, 0.0}, {"Kellerdecke", 0.17, 0.17}};
    for (const auto& k : changes) {
        SCOPED_TRACE(k.type);
        ASSERT_TRUE(a.locate(QStringLiteral("Bauteilname"), QStringLiteral("Bodenplatte")));
        const auto before = std::make_tuple(snapshot(a), snapshot(*s.FlaechenTabelle), snapshot(*s.ZonenTabelle));
        const int slab = a.fieldByName(QStringLiteral("ID")).asInteger();
        c.type("dblcbBauteiltyp", QString::fromUtf8(k.type));
        c.navigate(8, TDBNavigator::Post);
        ASSERT_FALSE(a.editing()) << c.prog.boxText();
        EXPECT_DOUBLE_EQ(a.fieldByName(QStringLiteral("Ai")).asFloat(), k.ai);
        EXPECT_DOUBLE_EQ(a.fieldByName(QStringLiteral("Aa")).asFloat(), k.aa);
        // without layers the typed U stays (below: not among what moved), shown in its field's places
        EXPECT_EQ(c.get("dbedtUWert")->findChild<QLineEdit*>()->text(), QStringLiteral("0,350"));
        QStringList moved = differences(std::get<0>(before), snapshot(a));
        const QString own = QString::number(slab) + QLatin1Char(' ');
        moved.removeIf([&](const QString& d) {
            return d.startsWith(own + QStringLiteral("Bauteiltyp:")) || d.startsWith(own + QStringLiteral("Ai:"))
                || d.startsWith(own + QStringLiteral("Aa:")) || d.startsWith(own + QStringLiteral("RDIN:"));
        });
        // the slab's component keeps its copy of its construction's type, nothing else
        MemTable& f = *s.FlaechenTabelle;
        ASSERT_TRUE(f.locate(QStringLiteral("Bauteilname"), QStringLiteral("Bodenplatte")));
        EXPECT_EQ(f.fieldByName(QStringLiteral("Bauteiltyp")).asInteger(), a.fieldByName(QStringLiteral("Bauteiltyp")).asInteger());
        const QString component = QString::number(f.fieldByName(QStringLiteral("ID")).asInteger()) + QStringLiteral(" Bauteiltyp:");
        for (const QString& d : differences(std::get<1>(before), snapshot(f)))
            if (!d.startsWith(component))
                moved << QStringLiteral("Bauteile ") + d;
        for (const QString& d : differences(std::get<2>(before), snapshot(*s.ZonenTabelle)))
            moved << QStringLiteral("Zonen ") + d;
        EXPECT_TRUE(moved.isEmpty()) << moved.join(u'\n').toStdString();
    }
    EXPECT_TRUE(refusals.isEmpty()) << refusals.join(u'\n').toStdString();
}

// Every shipped component type entered by keys as a consultant does: a construction of the type, a
// component of it at the boundary its type asks for (the outside air, the ground, an unheated or a
// heated zone outside), with B' where the type needs it; each is posted and the house calculates.
TEST(ConsultantProgram, EveryComponentTypeIsEnteredAtItsBoundary)
{
    Consultant c;
    ASSERT_TRUE(c.start()) << c.prog.boxText();
    QStringList& refusals = c.collectRefusals();
    auto& s = c.tables();
    c.type("dbedtHG", QStringLiteral("2,75"));
    c.type("dbceZoneVolumen", QStringLiteral("412,5"));
    MemTable* types = c.w->BauteilTypTabelle();
    ASSERT_TRUE(types && !types->isEmpty());
    struct Type {
        int nr, category;
        QString name;
    };
    QList<Type> all;
    for (types->first(); !types->eof(); types->next())
        all.append({types->fieldByName(QStringLiteral("Nr.")).asInteger(), types->fieldByName(QStringLiteral("Typ")).asInteger(),
                    types->fieldByName(QStringLiteral("Bauteiltyp")).asString()});
    const auto boundary = [](int category) -> std::pair<const char*, int> {
        switch (category) {
        case 3: case 4: case 7: case 10: return {"Erdreich", 1};
        case 2: case 6: case 8: case 9: return {"Unbeheizt (extern)", 2};
        case 5: return {"Beheizt (extern)", 3};
        default: return {"Außenluft", 0};
        }
    };
    for (const Type& t : all) {
        SCOPED_TRACE(t.name.toStdString());
        const QString key = QStringLiteral("K%1").arg(t.nr, 2, 10, QLatin1Char('0'));
        c.navigate(8, TDBNavigator::Append);
        c.type("dbedtAufbau", key);
        c.type("dbedtUWert", QStringLiteral("0,3"));
        // chosen in the open list with the mouse (a typed space opens the list)
        auto* list = c.get<QComboBox>("dblcbBauteiltyp");
        ASSERT_TRUE(list);
        const int item = list->findText(t.name);
        ASSERT_GE(item, 0) << entries(list).join(", ").toStdString();
        wbtest::revealAndFocus(list);
        list->showPopup();
        QAbstractItemView* view = list->view();
        const QModelIndex index = view->model()->index(item, list->modelColumn(), view->rootIndex());
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QTest::keyClick(list, Qt::Key_Tab);
        c.navigate(8, TDBNavigator::Post);
        ASSERT_FALSE(s.AufbauTabelle->editing()) << c.prog.boxText();
        EXPECT_EQ(s.AufbauTabelle->fieldByName(QStringLiteral("Bauteiltyp")).asInteger(), t.nr) << "chosen by its name";

        const auto [outside, outsideId] = boundary(t.category);
        c.navigate(2, TDBNavigator::Append);
        c.type("dbedtBauteil", QStringLiteral("B") + key.mid(1));
        c.type("dbceFlaechenFlaeche", QStringLiteral("10"));
        c.type("dblcbFlaechenAufbau", key);
        c.type("dblcbFlaechenZoneVon", QStringLiteral("Wohnbereich"));
        c.type("dblcbFlaechenZoneZu", QString::fromUtf8(outside));
        if (QWidget* b = c.get("cxDBButtonEditBStrich"); b && b->isVisible())
            c.type("cxDBButtonEditBStrich", QStringLiteral("6,25"));
        c.navigate(2, TDBNavigator::Post);
        ASSERT_FALSE(s.FlaechenTabelle->editing()) << c.prog.boxText();
        EXPECT_EQ(s.FlaechenTabelle->fieldByName(QStringLiteral("Zone aussen")).asInteger(), outsideId);
    }
    // a window of a catalogue construction in the first outer wall
    ASSERT_FALSE(c.takeWindowConstructionFromCatalogue().isEmpty());
    c.navigate(10, TDBNavigator::Post);
    const QString construction = s.FAufbauTabelle->fieldByName("Bauteilname").asString();
    c.addWindow(QStringLiteral("Fenster"), QStringLiteral("2,5"), QStringLiteral("B01"), construction);
    ASSERT_FALSE(s.FensterTabelle->editing()) << c.prog.boxText();

    c.takeDefaultPlant();
    c.w->CalculateVariant(0, 0);
    EXPECT_TRUE(c.w->LastOutcome.Ok) << c.w->LastOutcome.Error.toStdString();
    EXPECT_EQ(c.prog.boxText().find("grenzen"), std::string::npos) << c.prog.boxText();
    EXPECT_TRUE(refusals.isEmpty()) << refusals.join(u'\n').toStdString();
}
