// Both DIN V 18599 project kinds in the program as a consultant meets them: "Neu", a zone, its
// construction and components, a plant through the building-services wizard, all typed and clicked;
// the window calculates, the live panel and "Kurzergebnisse" show the figures of that run, and
// "Bericht" opens the report in the editor.
#include "apps/wiring/ProgramStart.h"
#include "shell/app/TfrmMain.h"
#include "shell/dataui/DBNavigator.h"
#include "shell/editor/EditMDIForm.h"
#include "shell/mainwin/LivePanels.h"
#include "shell/mainwin/MainCommands.h"
#include "project/services/ProjectServices.h"
#include "support/EditorText.h"
#include "support/KeyTyping.h"
#include "support/QStringPrinter.h"
#include "window18599/forms/TfrmProjekt18599.h"

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using wb::window18599::TfrmProjekt18599;

namespace {

void grab(QWidget* w, const QString& name)
{
    if (const QString dir = qEnvironmentVariable("WB_GRAB_DIR"); !dir.isEmpty())
        w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}


// Types text into the named field as the user does: a click into it, all selected, the keys, Tab.
void typeInto(QWidget* root, const char* name, const QString& text)
{
    auto* w = root->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_TRUE(w) << name;
    ASSERT_TRUE(w->isEnabled()) << name;
    QWidget* target = w;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        target = spin->findChild<QLineEdit*>();
    QTest::mouseClick(target, Qt::LeftButton);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    wbtest::typeText(target, text);
    QTest::keyClick(target, Qt::Key_Tab);
}

// Chooses an item of the named combo box with the keys: focused, the item's first letters typed.
void chooseIn(QWidget* root, const char* name, const QString& item)
{
    auto* c = root->findChild<QComboBox*>(QString::fromLatin1(name));
    ASSERT_TRUE(c) << name;
    ASSERT_TRUE(c->isEnabled()) << name;
    QTest::mouseClick(c, Qt::LeftButton); // opens the list (a lookup fills it now)
    QWidget* list = c->view();
    const int index = c->findText(item);
    if (index < 0) {
        QTest::keyClick(list, Qt::Key_Escape);
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        FAIL() << name << ": " << item.toStdString() << " not in " << items.join(u'|').toStdString();
    }
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(c->currentText(), item) << name;
}

void click(QWidget* root, const char* name)
{
    auto* w = root->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_TRUE(w) << name;
    ASSERT_TRUE(w->isEnabled()) << name;
    // a check or radio box takes the click on its mark
    const bool mark = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, mark ? QPoint(6, w->height() / 2) : w->rect().center());
}

void navigate(QWidget* root, int tag, wb::shell::TDBNavigator::Button b)
{
    auto* nav = root->findChild<wb::shell::TDBNavigator*>(QStringLiteral("cxDBNavigator%1").arg(tag));
    ASSERT_TRUE(nav) << tag;
    ASSERT_TRUE(nav->button(b)->isEnabled()) << tag;
    QTest::mouseClick(nav->button(b), Qt::LeftButton);
}

// Clicks the tab of the named tab widget.
void tab(QWidget* root, const char* name, int index)
{
    auto* t = root->findChild<QTabWidget*>(QString::fromLatin1(name));
    ASSERT_TRUE(t) << name;
    QTest::mouseClick(t->tabBar(), Qt::LeftButton, Qt::NoModifier, t->tabBar()->tabRect(index).center());
    ASSERT_EQ(t->currentIndex(), index) << name;
}

// A detail panel at the window's default size: no sideways scrolling, every caption left of its
// field on the field's row.
void fieldsBesideLabels(QWidget* w, const char* name)
{
    auto* panel = w->findChild<QScrollArea*>(QString::fromLatin1(name));
    ASSERT_TRUE(panel && panel->widget()) << name;
    EXPECT_EQ(panel->horizontalScrollBar()->maximum(), 0) << name;
    for (QLabel* l : panel->widget()->findChildren<QLabel*>())
        if (QWidget* f = l->buddy(); f && l->isVisible()) {
            const QRect lr(l->mapTo(panel->widget(), QPoint()), l->size()), fr(f->mapTo(panel->widget(), QPoint()), f->size());
            EXPECT_LE(lr.right(), fr.left()) << l->objectName().toStdString();
            EXPECT_TRUE(lr.top() < fr.bottom() && fr.top() < lr.bottom()) << l->objectName().toStdString(); // one row
            EXPECT_LE(fr.right(), panel->viewport()->width()) << f->objectName().toStdString();
        }
}

// Runs `open`, which shows the building-services wizard modally, and `answer` on it once it runs
// (its own event loop polls); false when it never came up.
bool inWizard(const std::function<void()>& open, const std::function<void(QDialog&)>& answer)
{
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != QLatin1String("TfrmAnlagenAssistent2"))
            return;
        poll.stop();
        seen = true;
        answer(*d);
        if (d->isVisible()) {
            ADD_FAILURE() << "the wizard is still open";
            d->reject();
        }
    });
    poll.start(1);
    open();
    return seen;
}

void showPage(wb::shell::TfrmMain* main, const char* command)
{
    main->commands()->action(QString::fromLatin1(command))->trigger();
    QCoreApplication::processEvents();
}

QString live(wb::shell::TfrmMain* main, const char* field)
{
    QLineEdit* f = main->livePanels()->field(QString::fromLatin1(field));
    return f ? f->text() : QStringLiteral("(kein Feld)");
}


// The program with its data module and kernel; "Neu" of the kind; the new window.
TfrmProjekt18599* newProject(wbtest::ProgramStart& prog, const char* command)
{
    wb::shell::TfrmMain* main = prog.start();
    if (!prog.startDatabase())
        return nullptr;
    main->StartKernelThread();
    if (!main->WaitForKernel().ready)
        return nullptr;
    main->resize(1400, 950);
    main->show();
    main->commands()->action(QString::fromLatin1(command))->trigger();
    QCoreApplication::processEvents();
    return qobject_cast<TfrmProjekt18599*>(main->mdiArea()->activeSubWindow());
}

// The zone typed on "Zonen" field by field, its usage chosen by name, and posted.
void enterZone(wb::shell::TfrmMain* main, TfrmProjekt18599* w, std::initializer_list<std::pair<const char*, QString>> fields,
               const QString& usage)
{
    showPage(main, "mmPrjZonen");
    for (const auto& [name, text] : fields)
        typeInto(w, name, text);
    chooseIn(w, "dblcbNutzung", usage);
    navigate(w, 1, wb::shell::TDBNavigator::Post);
}

// Its constructions and the components of a 20 x 10 x 3 m box towards outside air, typed on
// "Bauteile".
void enterEnvelope(wb::shell::TfrmMain* main, TfrmProjekt18599* w, const QString& zone)
{
    showPage(main, "mmPrjBauteile");
    const struct {
        const char *name, *type, *u;
    } constructions[] = {{"Außenwand", "Außenwand", "0,28"}, {"Dach", "Dach gegen Außenluft", "0,2"},
                         {"Bodenplatte", "Bodenplatte ohne Keller", "0,35"}};
    for (const auto& c : constructions) {
        navigate(w, 8, wb::shell::TDBNavigator::Append);
        typeInto(w, "dbedtAufbau", QString::fromUtf8(c.name));
        chooseIn(w, "dblcbBauteiltyp", QString::fromUtf8(c.type));
        typeInto(w, "dbceUWert", QString::fromUtf8(c.u));
        navigate(w, 8, wb::shell::TDBNavigator::Post);
    }
    tab(w, "PageControlBauteil", 1);
    const struct {
        const char *name, *construction, *area, *orientation, *tilt;
    } components[] = {{"Wand Süd", "Außenwand", "60", "S", "90"}, {"Wand Nord", "Außenwand", "60", "N", "90"},
                      {"Wand Ost", "Außenwand", "30", "O", "90"},  {"Wand West", "Außenwand", "30", "W", "90"},
                      {"Dach", "Dach", "200", "hori.", "0"},        {"Boden", "Bodenplatte", "200", "hori.", "0"}};
    for (const auto& c : components) {
        navigate(w, 2, wb::shell::TDBNavigator::Append);
        typeInto(w, "dbedtBauteil", QString::fromUtf8(c.name));
        chooseIn(w, "dblcbBauteilaufbau", QString::fromUtf8(c.construction));
        typeInto(w, "dbceFlaechenFlaeche", QString::fromUtf8(c.area));
        chooseIn(w, "dbcbAusrichtung", QString::fromUtf8(c.orientation));
        typeInto(w, "dbedtFlaechenNeigung", QString::fromUtf8(c.tilt));
        chooseIn(w, "dblcbFlaechenZoneVon", zone);
        navigate(w, 2, wb::shell::TDBNavigator::Post);
    }
    EXPECT_EQ(w->VariantTables(0)->FlaechenTabelle->recordCount(), 6);
}

QString& lastShortResults()
{
    static QString text;
    return text;
}

// The calculated run as the user reads it: the live panel shows the run's figures and its
// requirement, "Kurzergebnisse" the same, "Bericht" opens the report in the editor.
void readResults(wbtest::ProgramStart& prog, TfrmProjekt18599* w, const char* kind, const QStringList& reportHas)
{
    wb::shell::TfrmMain* main = prog.main.get();
    ASSERT_TRUE(w->LastOutcome.Ok) << kind << ": " << w->LastOutcome.Error.toStdString() << "\n"
                                   << main->messagePane()->toPlainText().toStdString();
    const wb::project::TVarErgebnis& e = w->VarErgebnis()[0];
    EXPECT_GT(e.Qh, 0) << kind;
    EXPECT_GT(e.Qe, 0) << kind;
    EXPECT_GT(e.Qp, 0) << kind;
    EXPECT_GT(e.qpZul, 0) << kind;
    const struct {
        const char* field;
        float value;
    } shown[] = {{"tooledtQh", e.Qh}, {"tooledtQe", e.Qe}, {"tooledtQp", e.Qp}};
    for (const auto& f : shown)
        EXPECT_EQ(live(main, f.field), wb::project::FormatN(f.value, 0)) << kind << " " << f.field;
    // the lighting and the ventilation's auxiliary energy stand in their own fields
    for (const char* f : {"tooledtQxl", "tooledtQvent"})
        EXPECT_FALSE(live(main, f).isEmpty()) << kind << " " << f;
    EXPECT_FLOAT_EQ(main->livePanels()->toolZulQp(), e.qpZul) << kind;
    EXPECT_GT(main->livePanels()->toolQp(), 0) << kind;
    grab(main, QString::fromLatin1(kind) + QStringLiteral("_calculated"));
    grab(main->livePanels()->resultsPanel(), QString::fromLatin1(kind) + QStringLiteral("_live"));
    grab(main->livePanels()->enevPanel(), QString::fromLatin1(kind) + QStringLiteral("_enev"));

    main->commands()->updateEnabled();
    main->commands()->action(QStringLiteral("mmAusKurz"))->trigger();
    grab(main, QString::fromLatin1(kind) + QStringLiteral("_kurz"));
    const QString shortResults = wbtest::takeEditorText();
    lastShortResults() = shortResults;
    if (const QString dir = qEnvironmentVariable("WB_GRAB_DIR"); !dir.isEmpty()) {
        QFile f(QDir(dir).filePath(QString::fromLatin1(kind) + QStringLiteral("_kurz.txt")));
        if (f.open(QIODevice::WriteOnly))
            f.write(shortResults.toUtf8());
    }
    for (const QString& line : {QStringLiteral("Primärenergiebedarf gesamt Qp\t%1 kWh/a").arg(wb::project::FormatN(e.Qp, 0).remove(u'.')),
                                QStringLiteral("Endenergiebedarf gesamt Qf\t%1 kWh/a").arg(wb::project::FormatN(e.Qe, 0).remove(u'.'))})
        EXPECT_TRUE(shortResults.contains(line)) << kind << ": " << line.toStdString() << "\n" << shortResults.toStdString();

    main->commands()->updateEnabled();
    ASSERT_TRUE(main->commands()->action(QStringLiteral("mmAusBericht"))->isEnabled()) << kind;
    main->commands()->action(QStringLiteral("mmAusBericht"))->trigger();
    grab(main, QString::fromLatin1(kind) + QStringLiteral("_bericht"));
    const QString report = wbtest::takeEditorText();
    if (const QString dir = qEnvironmentVariable("WB_GRAB_DIR"); !dir.isEmpty()) {
        QFile f(QDir(dir).filePath(QString::fromLatin1(kind) + QStringLiteral("_bericht.txt")));
        if (f.open(QIODevice::WriteOnly))
            f.write(report.toUtf8());
    }
    EXPECT_FALSE(report.isEmpty()) << kind << ": " << main->messagePane()->toPlainText().toStdString() << prog.boxText();
    // the proof against the requirement the live panel shows
    EXPECT_TRUE(report.contains(QStringLiteral("zul. qP = %1 kWh/(m²a)").arg(wb::project::FormatN(e.qpZul, 1)))) << kind;
    for (const QString& s : reportHas)
        EXPECT_TRUE(report.contains(s)) << kind << ": " << s.toStdString();
    EXPECT_FALSE(main->messagePane()->toPlainText().contains(QStringLiteral("FEHLER"))) << main->messagePane()->toPlainText().toStdString();
    // every message of the run names the user's objects, none an internal fault
    const QString messages = main->messagePane()->toPlainText();
    EXPECT_FALSE(messages.contains(QStringLiteral("Interner Fehler"))) << kind << ": " << messages.toStdString();
    static const QRegularExpression kernelId(QStringLiteral("\\b[A-Za-z][A-Za-z0-9]*_(\\d+|ref)\\b"));
    EXPECT_FALSE(messages.contains(kernelId)) << kind << ": " << kernelId.match(messages).captured().toStdString();
    if (const QString dir = qEnvironmentVariable("WB_GRAB_DIR"); !dir.isEmpty()) {
        QFile f(QDir(dir).filePath(QString::fromLatin1(kind) + QStringLiteral("_meldungen.txt")));
        if (f.open(QIODevice::WriteOnly))
            f.write(messages.toUtf8());
    }
    // the outputs posted the components' results: they stand in the order they were entered
    QStringList order;
    wb::shell::MemTable& fl = *w->VariantTables(0)->FlaechenTabelle;
    for (fl.first(); !fl.eof(); fl.next())
        order << fl.fieldByName(QStringLiteral("Bauteilname")).asString();
    EXPECT_EQ(order, (QStringList{QStringLiteral("Wand Süd"), QStringLiteral("Wand Nord"), QStringLiteral("Wand Ost"),
                                  QStringLiteral("Wand West"), QStringLiteral("Dach"), QStringLiteral("Boden")}))
        << kind;
}

} // namespace

// A non-residential office: the zone typed on "Zonen" with its usage chosen by name, the envelope,
// the reference plant of the wizard (its first page, then straight to its end).
TEST(Din18599Program, NonResidentialFromNewToItsReport)
{
    wbtest::ProgramStart prog;
    TfrmProjekt18599* w = newProject(prog, "mmNeuNWG18599");
    ASSERT_TRUE(w) << prog.boxText();
    wb::shell::TfrmMain* main = prog.main.get();
    enterZone(main, w,
              {{"dbedtZonen", QStringLiteral("Büro")},
               {"dbceZoneVolumen", QStringLiteral("600")},
               {"dbceZoneLVolumen", QStringLiteral("480")},
               {"dbceZoneFlaeche", QStringLiteral("192")}},
              QStringLiteral("Einzelbüro"));
    grab(main, QStringLiteral("nwg_zones"));
    fieldsBesideLabels(w, "Panel3");
    wb::shell::MemTable& zones = *w->VariantTables(0)->ZonenTabelle;
    ASSERT_TRUE(zones.locate(QStringLiteral("Bezeichnung"), QStringLiteral("Büro")));
    EXPECT_EQ(zones.fieldByName(QStringLiteral("UserProfile")).asString(), QStringLiteral("n01_SingleOffice")); // stored by id
    EXPECT_EQ(zones.fieldByName(QStringLiteral("Volumen")).asFloat(), 600);
    enterEnvelope(main, w, QStringLiteral("Büro"));
    grab(main, QStringLiteral("nwg_components"));
    // without a plant the run fails: "Kurzergebnisse" shows its error, not a page of zeros
    ASSERT_FALSE(w->LastOutcome.Ok);
    prog.boxes.clear();
    main->commands()->updateEnabled();
    main->commands()->action(QStringLiteral("mmAusKurz"))->trigger();
    EXPECT_EQ(wbtest::takeEditorText(), QString());
    EXPECT_EQ(prog.boxes, QStringList{QStringLiteral("Fehler: ") + w->LastOutcome.Error});

    showPage(main, "mmPrjTechnik");
    const bool wizard = inWizard([&] { click(w, "btnTechAss"); }, [&](QDialog& d) {
        click(&d, "rbModeReferenz");
        click(&d, "btnNext");
        grab(&d, QStringLiteral("nwg_wizard_end"));
        click(&d, "btnEnd");
    });
    ASSERT_TRUE(wizard) << prog.boxText();
    grab(main, QStringLiteral("nwg_technik"));
    readResults(prog, w, "nwg", {QStringLiteral("Büro")});
    w->SetModified(false);
    // another project made active shows its own results: none yet, nothing of the office
    main->commands()->action(QStringLiteral("mmNeuWG18599"))->trigger();
    QCoreApplication::processEvents();
    auto* other = qobject_cast<TfrmProjekt18599*>(main->mdiArea()->activeSubWindow());
    ASSERT_TRUE(other && other != w);
    for (const char* f : {"tooledtQh", "tooledtQe", "tooledtQp", "tooledtAn", "tooledtVe"})
        EXPECT_TRUE(live(main, f).isEmpty()) << f << ": " << live(main, f).toStdString();
    EXPECT_EQ(main->livePanels()->toolQp(), 0);
    other->SetModified(false);
}

namespace {

// The wizard's page shown now.
QString wizardPage(QDialog& d)
{
    auto* pages = d.findChild<QStackedWidget*>(QStringLiteral("PageControl"));
    return pages && pages->currentWidget() ? pages->currentWidget()->objectName() : QString();
}

// Ticks the zone of the named check list with the keys: the item clicked, Space.
void tickZone(QDialog& d, const char* list, const QString& zone)
{
    auto* l = d.findChild<QListWidget*>(QString::fromLatin1(list));
    ASSERT_TRUE(l) << list;
    const QList<QListWidgetItem*> items = l->findItems(zone, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << list;
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(items.front()).center());
    QTest::keyClick(l->viewport(), Qt::Key_Space);
    EXPECT_EQ(items.front()->checkState(), Qt::Checked) << list;
}

// One area through the wizard: its radio on the first page, unit and circuit (their components in
// the zone `at`), then `onPage` on each further page before "Weiter >>", "Fertig" on the last.
void wizardArea(QWidget* w, const char* area, const QString& at, const std::function<void(QDialog&, const QString&)>& onPage)
{
    const bool seen = inWizard([&] { click(w, "btnTechAss"); }, [&](QDialog& d) {
        click(&d, area);
        click(&d, "btnNext");
        ASSERT_EQ(wizardPage(d), QStringLiteral("Lüftung"));
        click(&d, "cbErzeugungseinheit");
        click(&d, "cbKreis");
        chooseIn(&d, "dblcbFlaechenZoneVon", at);
        for (int guard = 0; guard < 12 && wizardPage(d) != QLatin1String("Exit"); ++guard) {
            click(&d, "btnNext");
            if (wizardPage(d) != QLatin1String("Exit"))
                onPage(d, wizardPage(d));
        }
        ASSERT_EQ(wizardPage(d), QStringLiteral("Exit"));
        grab(&d, QStringLiteral("wg_wizard_") + QString::fromLatin1(area));
        click(&d, "btnEnd");
    });
    ASSERT_TRUE(seen) << area;
}

} // namespace

// A residential house: the zone typed on "Zonen", the envelope, heating and then hot water with
// circulation through the wizard (the hot water heated by the new boiler).
TEST(Din18599Program, ResidentialFromNewToItsReport)
{
    wbtest::ProgramStart prog;
    TfrmProjekt18599* w = newProject(prog, "mmNeuWG18599");
    ASSERT_TRUE(w) << prog.boxText();
    wb::shell::TfrmMain* main = prog.main.get();
    enterZone(main, w,
              {{"dbedtZonen", QStringLiteral("Wohnhaus")},
               {"dbceZoneVolumen", QStringLiteral("600")},
               {"dbceZoneLVolumen", QStringLiteral("456")},
               {"dbceZoneFlaeche", QStringLiteral("150")},
               {"dbceZoneANGF", QStringLiteral("160,5")}},
              QStringLiteral("Einfamilienhaus"));
    grab(main, QStringLiteral("wg_zones"));
    fieldsBesideLabels(w, "Panel3");
    wb::shell::MemTable& zones = *w->VariantTables(0)->ZonenTabelle;
    ASSERT_TRUE(zones.locate(QStringLiteral("Bezeichnung"), QStringLiteral("Wohnhaus")));
    EXPECT_EQ(zones.fieldByName(QStringLiteral("UserProfile")).asString(), QStringLiteral("w01_ResidentialBuilding_EFH")); // stored by id
    if (auto* panel = w->findChild<QScrollArea*>(QStringLiteral("Panel3"))) {
        panel->ensureWidgetVisible(w->findChild<QWidget*>(QStringLiteral("dblcbNutzung")));
        grab(panel, QStringLiteral("wg_zone_usage"));
    }
    enterEnvelope(main, w, QStringLiteral("Wohnhaus"));

    showPage(main, "mmPrjTechnik");
    wizardArea(w, "rbModeH", QStringLiteral("Wohnhaus"), [](QDialog& d, const QString& page) {
        if (page == QLatin1String("H Kreis"))
            tickZone(d, "cxCheckListBoxH", QStringLiteral("Wohnhaus"));
    });
    wizardArea(w, "rbModeTW", QStringLiteral("Wohnhaus"), [](QDialog& d, const QString& page) {
        if (page == QLatin1String("TW Kreis")) {
            click(&d, "cbVTW2"); // with circulation: the wizard adds its pump
            tickZone(d, "cxCheckListBoxTW", QStringLiteral("Wohnhaus"));
        } else if (page == QLatin1String("TW EEH")) {
            chooseIn(&d, "cblcbTWErzeuger", QStringLiteral("Brennwertkessel verbessert"));
        }
    });
    grab(main, QStringLiteral("wg_technik"));
    // the hot water is heated with the boiler's carrier, and its pump passes (no power typed)
    wb::shell::MemTable& e = *w->VariantTables(0)->EnergieTabelle;
    ASSERT_TRUE(e.locate(QStringLiteral("Bezeichnung"), QStringLiteral("TW-Erzeugung durch Heizungs-Erzeuger")));
    EXPECT_EQ(e.fieldByName(QStringLiteral("Energie")).asInteger(), 2); // Erdgas H, the boiler's
    EXPECT_TRUE(e.locate(QStringLiteral("Bezeichnung"), QStringLiteral("TW-Zirkulationspumpe")));
    readResults(prog, w, "wg", {QStringLiteral("Wohnhaus")});
    // the residential short results also give the useful energy (the non-residential form has none)
    EXPECT_TRUE(lastShortResults().contains(QStringLiteral("Nutzenergiebedarf Heizung Qh,b + Qrv,b\t%1 kWh/a")
                                                .arg(wb::project::FormatN(w->VarErgebnis()[0].Qh, 0).remove(u'.'))))
        << lastShortResults().toStdString();
    EXPECT_GT(w->VarErgebnis()[0].qtw, 0) << main->messagePane()->toPlainText().toStdString(); // the house's hot water
    // the requirement's base, the reference building's primary energy
    EXPECT_TRUE(lastShortResults().contains(QStringLiteral("Primärenergiebedarf gesamt Qp\t%1 kWh/a\n(Referenzgebäude)")
                                                .arg(wb::project::FormatN(w->VarErgebnis()[0].QpRef, 0).remove(u'.'))))
        << lastShortResults().toStdString();

    // a run that fails after this one leaves nothing of it in the docks
    showPage(main, "mmPrjZonen");
    typeInto(w, "dbceZoneVolumen", QStringLiteral("0"));
    navigate(w, 1, wb::shell::TDBNavigator::Post);
    ASSERT_FALSE(w->LastOutcome.Ok);
    for (const char* f : {"tooledtQh", "tooledtQe", "tooledtQp", "tooledtAn", "tooledtVe"})
        EXPECT_TRUE(live(main, f).isEmpty()) << f << ": " << live(main, f).toStdString();
    EXPECT_EQ(main->livePanels()->toolQp(), 0);
    EXPECT_EQ(main->livePanels()->toolZulQp(), 0);
    grab(main->livePanels()->resultsPanel(), QStringLiteral("wg_live_failed"));
    w->SetModified(false);
}
