// The DIN V 18599 windows' page controls and hooks offscreen: every control of the catalogue on
// its page and bound to its field, the captions of the formula marks, the help, value and ground
// buttons, the modified hook's tags (air tightness, correction factor, economy), sun protection
// and the lock.
#include "window18599/forms/Catalogue18599.h"
#include "window18599/forms/TfrmProjekt18599.h"
#include "window18599/model/WindowState.h"

#include "components/forms/CatalogueTables.h"

#include "project/open/ProjektWindow.h"
#include "shell/app/MessageBoxes.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "project/takeoff/TakeoffSheet.h"
#include "project/takeoffui/TakeoffForms.h"
#include "support/TempDir.h"
#include "support/WindowFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>

#include <tuple>

#include <gtest/gtest.h>

using namespace wb::window18599;
using wb::shell::MemTable;

namespace {

// Sets the window's static hooks for one test and clears them afterwards. They outlive the window,
// and the lambdas of the tests capture local variables, so a hook left behind would reach into a
// test that has ended.
struct Env : wbtest::WindowFrame {
    Env()
    {
        settings.backup = QStringLiteral("keine Sicherung");
        // Questions are answered yes without a box; a test that wants to see the text puts in its
        // own lambda.
        TfrmProjekt18599::questionAnswer() = [](const QString&) { return true; };
    }
    ~Env()
    {
        TfrmProjekt18599::questionAnswer() = nullptr;
        TfrmProjekt18599::dialogRun() = nullptr;
        TfrmProjekt18599::helpBase().clear();
        TfrmProjekt18599::openUrl() = nullptr;
    }
};

// Creates an unnamed project window of kind 2, or of kind 3 for any other number. The caller owns
// it. A null pointer passes through, so the tests check the result before they use it.
std::unique_ptr<TfrmProjekt18599> window(int kind)
{
    wb::project::TProjektClass* w = kind == 2 ? TfrmProjekt2::Create(nullptr, QString(), QString(), false)
                                              : TfrmProjekt3::Create(nullptr, QString(), QString(), false);
    return std::unique_ptr<TfrmProjekt18599>(static_cast<TfrmProjekt18599*>(w));
}

// Pages are found by their object name, not by their caption or position.
void showPage(TfrmProjekt18599& w, const char* page)
{
    w.ProjektNotebook->setCurrentWidget(w.ProjektNotebook->findChild<QWidget*>(QString::fromLatin1(page)));
}

// A registry dialog that records its table and runs a step while "shown".
struct FakeDialog {
    const char* name;
    MemTable* table = nullptr;
    int shown = 0;
    explicit FakeDialog(const char* n) : name(n)
    {
        // The factory notes the table handed over and returns an empty dialog, which then goes to
        // the dialogRun hook. It captures this, so the object has to live as long as its name is
        // registered; the destructor removes it.
        wb::shell::formRegistry().add(QString::fromLatin1(name), [this](QObject* parent, const wb::shell::FormArgs& a) {
            table = wb::shell::formArg<MemTable>(a, wb::shell::forms::kArgTable);
            return new QDialog(qobject_cast<QWidget*>(parent));
        });
    }
    ~FakeDialog() { wb::shell::formRegistry().remove(QString::fromLatin1(name)); }
};

} // namespace

// Every control of the comparison catalogue, the captions of the formula marks, the buttons and
// the tag table's fields stand on the window's pages; the bound ones show their field's value.
TEST(PageControls18599, CatalogueWalkOfBothKinds)
{
    // Walks through the catalogue tables for both kinds and looks up each name in a real window. A
    // row added to a table without its control, or a control without its field, fails here by
    // name.
    Env env;
    for (int kind : {3, 2}) {
        SCOPED_TRACE(kind);
        auto w = window(kind);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->UnboundControls.isEmpty()) << w->UnboundControls.join(u',').toStdString();
        // The catalogue rows carry their kinds as a bit mask: kind 2 is the value 4 and kind 3 the
        // value 8, so a row for both has 12.
        const int bit = 1 << kind;
        for (const TCompareRow& r : compareCatalogue()) {
            if (!(r.Kinds & bit))
                continue;
            // One row may name several controls, separated by semicolons.
            for (const QString& c : QString::fromUtf8(r.Controls).split(u';', Qt::SkipEmptyParts))
                EXPECT_TRUE(w->control(c)) << c.toStdString();
        }
        for (const TLabelRow& r : labelTable()) {
            if (!(r.Kinds & bit))
                continue;
            for (const QString& l : QString::fromUtf8(r.Labels).split(u';'))
                EXPECT_TRUE(qobject_cast<QLabel*>(w->control(l))) << l.toStdString();
        }
        for (const THelpRow18599& h : helpRows18599()) {
            auto* b = qobject_cast<QPushButton*>(w->control(QString::fromLatin1(h.Button)));
            ASSERT_TRUE(b) << h.Button;
            // The help context sits in the button's tag property.
            EXPECT_EQ(b->property("tag").toInt(), h.Context);
        }
        // the captions as the windows give them
        const auto caption = [&w](const char* label) {
            auto* l = qobject_cast<QLabel*>(w->control(QString::fromLatin1(label)));
            // A missing label gives this text, so the comparison fails readably instead of using a
            // null pointer.
            return l ? l->text() : QStringLiteral("<fehlt>");
        };
        EXPECT_EQ(caption("lblZoneAn"), kind == 3 ? QStringLiteral("&Awohn [m²]") : QStringLiteral("&A NGF [m²]"));
        EXPECT_EQ(caption("lblInvestBau"),
                  kind == 3 ? QStringLiteral("energetische Mehrkosten Bau [€]") : QStringLiteral("&Investitionswert Bau [€]"));
        EXPECT_EQ(caption("lblPsi2"), QStringLiteral("     [&W/(mK)]"));
        EXPECT_EQ(caption("lblRA"), QStringLiteral("&R.-Ant. [%]"));
        EXPECT_EQ(caption("lblEnergieInvest"), kind == 3 ? QStringLiteral("energetische &Kosten Technik [€]")
                                                         : QStringLiteral("In&vestitionspreis Bau [€]"));
        // every name of the catalogue stands once in the window
        QStringList names;
        for (const TCatalogueBox18599& b : catalogueBoxes18599(kind)) {
            // A field stands for two names: its own and that of its caption, which is the field's
            // name with "Caption" appended unless the descriptor gives another.
            for (const wb::shell::FieldDescriptor& f : b.Fields)
                names << f.name << (f.captionName.isEmpty() ? f.name + QStringLiteral("Caption") : f.captionName);
            for (const TButtonRow18599& r : b.Buttons)
                names << QString::fromLatin1(r.Name);
            for (const auto& l : b.Labels)
                names << l.first;
        }
        for (const TCompareRow& r : compareCatalogue())
            if (r.Kinds & bit)
                names << QString::fromUtf8(r.Controls).split(u';', Qt::SkipEmptyParts);
        for (const QString& n : names)
            EXPECT_LE(w->findChildren<QWidget*>(n).size(), 1) << n.toStdString();
        // These two controls belong to one kind each and must be missing in the other.
        EXPECT_EQ(kind == 2, w->control(QStringLiteral("dbceRoomANGF")) != nullptr);
        EXPECT_EQ(kind == 3, w->control(QStringLiteral("lblSanBWInvest")) != nullptr);

        // the bound controls of the records every new project has show their fields
        struct Probe {
            const char* control;
            MemTable* table;
            const char* field;
            QVariant value;
            QString shown;
        };
        MemTable& p = *w->Tables().ProjektTabelle;
        MemTable& v = *w->Tables().VariantenTabelle;
        MemTable& z = *w->VariantTables(0)->ZonenTabelle;
        // Each row writes a value into a field and expects the text of the bound control. Numbers
        // show a decimal comma and the field's own number of places, so 0.4 becomes "0,400". Combo
        // boxes show the entry that belongs to the stored number, such as "Klimaregion C" for 3.
        const std::vector<Probe> probes = {
            {"dbedtGemarkung", &p, "Gemarkung", QStringLiteral("Flur 7"), QStringLiteral("Flur 7")},
            {"dbedtBHEMail", &p, "BHEMail", QStringLiteral("a@b.de"), QStringLiteral("a@b.de")},
            {"dbedtAnzWE", &p, "AnzWE", 4, QStringLiteral("4")},
            {"dbedtWBKfW", &v, "WBKfW", 0.035, QStringLiteral("0,035")},
            {"dbedtZuschussLaufzeit", &v, "Zuschuss Laufzeit", 12, QStringLiteral("12")},
            {"dbedtnmechzul", &z, "nmechzul", 0.4, QStringLiteral("0,400")},
            {"rxdbcbOpTimeModus", &z, "ModeOpTime", 2, QStringLiteral("Nachtabschaltung")},
            {"dbcbCWirk", &z, "CWMode", 3, QStringLiteral("mittel 90 Wh/(m²K)")},
            {"rxdbcbKlimaregion", &p, "Klimaregion", 3, QStringLiteral("Klimaregion C")},
        };
        for (const Probe& pr : probes) {
            SCOPED_TRACE(pr.control);
            if (pr.table == &v)
                v.locate(QStringLiteral("Nr"), 0);
            wb::project::TProjectModel::EnsureEditMode(*pr.table);
            pr.table->fieldByName(QString::fromLatin1(pr.field)).setValue(pr.value);
            pr.table->post();
            QWidget* c = w->control(QString::fromLatin1(pr.control));
            ASSERT_TRUE(c);
            // The type of the control decides where its text comes from. A control of another type
            // leaves the text empty and fails the comparison.
            QString text;
            if (auto* e = qobject_cast<QLineEdit*>(c))
                text = e->text();
            else if (auto* s = qobject_cast<QAbstractSpinBox*>(c))
                text = s->text();
            else if (auto* cb = qobject_cast<QComboBox*>(c))
                text = cb->currentText();
            EXPECT_EQ(text, pr.shown);
        }
    }
}

// The help buttons open the page of their context; a missing page is reported.
TEST(PageControls18599, HelpButtons)
{
    Env env;
    auto w = window(3);
    ASSERT_TRUE(w);
    // The page's file name is the button's help context with ".htm"; 3014 is the context of the
    // zone page. The test makes this one page and no other.
    QFile page(env.dir.file("3014.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html></html>");
    page.close();
    TfrmProjekt18599::helpBase() = QUrl::fromLocalFile(env.dir.path()).toString();
    QList<QUrl> opened;
    // Collects the address instead of starting a browser and reports success, so an error box can
    // come only from the check for the page.
    TfrmProjekt18599::openUrl() = [&opened](const QUrl& u) {
        opened << u;
        return true;
    };
    qobject_cast<QPushButton*>(w->control(QStringLiteral("btnHelpZonen")))->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().toLocalFile(), env.dir.file("3014.htm"));
    EXPECT_TRUE(env.boxes.isEmpty());
    qobject_cast<QPushButton*>(w->control(QStringLiteral("btnHelpBericht")))->click(); // no 1001.htm
    // The count stays at 1: the missing page is noticed before anything is opened.
    EXPECT_EQ(opened.size(), 1);
    ASSERT_EQ(env.boxes.size(), 1);
    EXPECT_TRUE(env.boxes.front().startsWith(QStringLiteral("Fehler: Die Hilfe ist nicht verfügbar: ")));
}

// The value buttons of windows and window constructions with their refusals; the ground buttons.
TEST(PageControls18599, ValueAndGroundButtons)
{
    Env env;
    auto w = window(3);
    ASSERT_TRUE(w);
    wb::project::TPrjTables2& s = *w->VariantTables(0);
    w->model().EventsBlocked = true; // the fixture goes in without the checks
    MemTable& win = *s.FensterTabelle;
    // With no field required, a row can be posted with just the values that the test needs. The
    // other tables below are prepared the same way.
    for (int i = 0; i < win.fieldCount(); ++i)
        win.field(i).setRequired(false);
    MemTable& auf = *s.AufbauTabelle;
    for (int i = 0; i < auf.fieldCount(); ++i)
        auf.field(i).setRequired(false);
    auf.append();
    auf.fieldByName("ID").setAsInteger(100);
    auf.fieldByName("Bauteilname").setAsString(QStringLiteral("Außenwand"));
    auf.post();
    MemTable& comp = *s.FlaechenTabelle;
    for (int i = 0; i < comp.fieldCount(); ++i)
        comp.field(i).setRequired(false);
    comp.append();
    comp.fieldByName("ID").setAsInteger(200);
    comp.fieldByName("Bauteilname").setAsString(QStringLiteral("Wand Süd"));
    comp.fieldByName("AufbauID").setAsInteger(100);
    comp.post();
    MemTable& fa = *s.FAufbauTabelle;
    for (int i = 0; i < fa.fieldCount(); ++i)
        fa.field(i).setRequired(false);
    fa.append();
    fa.fieldByName("ID").setAsInteger(300);
    fa.fieldByName("Bauteilname").setAsString(QStringLiteral("Isolierglas"));
    fa.post();
    // The window refers to component 200 and window construction 300, and the component to
    // construction 100, so those rows go in before it.
    win.append();
    win.fieldByName("ID").setAsInteger(400);
    win.fieldByName("Bauteilname").setAsString(QStringLiteral("Fenster Süd"));
    win.fieldByName("BauteilNr").setAsInteger(200);
    win.fieldByName("AufbauID").setAsInteger(300);
    win.post();
    const auto click = [&w](const char* name) {
        auto* b = qobject_cast<QPushButton*>(w->control(QString::fromLatin1(name)));
        // In a lambda ASSERT_TRUE leaves just the lambda. A missing button is reported and the
        // test goes on.
        ASSERT_TRUE(b) << name;
        b->click();
    };
    int dialogs = 0;
    // Counts the dialogs and closes them as accepted without showing them.
    TfrmProjekt18599::dialogRun() = [&dialogs](QDialog&) {
        ++dialogs;
        return 1;
    };
    // frame share without an area, Uw without a frame share: the messages, nothing opens
    click("dbceRahmenanteilBtn");
    win.edit();
    win.fieldByName("Flaeche").setAsFloat(2.5);
    // The area is there now but the frame share is 0, so the Uw button must refuse with its own
    // message.
    win.fieldByName("Rahmenanteil").setAsFloat(0);
    win.post();
    int uwShown = 0;
    // The Uw dialog is reached through a hook of the computed values and not through dialogRun, so
    // it has its own counter.
    w->ComputedValues().hooks().ShowWindowUw = [&uwShown](MemTable&, MemTable&) { ++uwShown; };
    w->model().EventsBlocked = false;
    click("cxDBButtonUwBtn");
    // One message for each of the two clicks; the boxes are collected by the test frame and do not
    // stop the run.
    ASSERT_EQ(env.boxes.size(), 2);
    EXPECT_EQ(env.boxes.at(0), QStringLiteral("Fehler: Bitte zuerst die Fensterfläche eintragen!"));
    EXPECT_EQ(env.boxes.at(1), QStringLiteral("Fehler: Bitte zuerst die Fensterfläche und den Rahmenanteil eintragen!"));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(uwShown, 0);
    // with a frame share the Uw dialog opens
    win.edit();
    win.fieldByName("Rahmenanteil").setAsFloat(30);
    win.post();
    click("cxDBButtonUwBtn");
    EXPECT_EQ(uwShown, 1);
    EXPECT_EQ(env.boxes.size(), 2);
    win.post();

    // gtot: the dialog on the window constructions, nothing in a locked project
    {
        // The registration ends with this block, so the dialog names are known only inside their
        // blocks.
        FakeDialog gtot(wb::shell::forms::kGtot);
        click("cxDBButtonEditgtotBtn");
        EXPECT_EQ(dialogs, 1);
        // The dialog has to work on the window constructions, although the button stands with the
        // windows' data.
        EXPECT_EQ(gtot.table, &fa);
        MemTable& p = *w->Tables().ProjektTabelle;
        auto* lock = qobject_cast<QCheckBox*>(w->control(QStringLiteral("dbcbProjektLock")));
        ASSERT_TRUE(lock);
        lock->click(); // the user locks the project
        p.post();
        EXPECT_TRUE(p.fieldByName("EAWLocked").asBoolean());
        // Cleared so that a dialog opened in spite of the lock would leave its table here.
        gtot.table = nullptr;
        click("cxDBButtonEditgtotBtn");
        EXPECT_EQ(dialogs, 1);
        EXPECT_FALSE(gtot.table);
        // the project page's inputs are off, the lock itself stays on; the tables read-only
        EXPECT_FALSE(w->control(QStringLiteral("dbedtGemarkung"))->isEnabled());
        // The lock box has to stay usable, otherwise nobody could unlock the project again.
        EXPECT_TRUE(lock->isEnabled());
        EXPECT_TRUE(s.ZonenTabelle->readOnly());
        lock->click();
        p.post();
        EXPECT_TRUE(w->control(QStringLiteral("dbedtGemarkung"))->isEnabled());
        EXPECT_FALSE(s.ZonenTabelle->readOnly());
    }
    // shading factors on the windows; the ground data of the project recalculate, the zone's not
    {
        FakeDialog fs(wb::shell::forms::kObstruction);
        FakeDialog ground(wb::shell::forms::kGroundProperties);
        FakeDialog zone(wb::shell::forms::kGroundPropertiesZone);
        click("btnFsSommer");
        EXPECT_EQ(fs.table, &win);
        // The calculation counter is read around each click: the project's ground data must raise
        // it at once, the zone's must leave it as it is.
        const int before = w->CalculationCount;
        click("btnGroundData");
        EXPECT_EQ(ground.table, w->Tables().ProjektTabelle);
        EXPECT_GT(w->CalculationCount, before);
        const int after = w->CalculationCount;
        click("btnGroundZone");
        EXPECT_EQ(zone.table, s.ZonenTabelle);
        EXPECT_EQ(w->CalculationCount, after);
        // Four in all: gtot, the shading factors and the two ground dialogs.
        EXPECT_EQ(dialogs, 4);
    }
    // an unregistered dialog: the notice in the message log
    env.boxes.clear();
    w->Messages.clear();
    // The three names were removed at the end of the block above, so the button finds no dialog.
    // That must give an entry in the message list and no error box.
    click("btnGroundZone");
    EXPECT_TRUE(env.boxes.isEmpty()) << env.boxes.join('\n').toStdString();
    EXPECT_EQ(w->Messages.value(0), QStringLiteral("3 ") + wb::shell::notAvailableText(QString::fromLatin1(wb::shell::forms::kGroundPropertiesZone)));
}

// The modified hook by tags: the leak-test category switches the n50 input, the correction
// factor's climate box follows its two check boxes, the economic results follow their inputs.
TEST(PageControls18599, ModifiedHookTags)
{
    Env env;
    auto w = window(3);
    ASSERT_TRUE(w);
    auto* cat = qobject_cast<QComboBox*>(w->control(QStringLiteral("rxdbcbDKategorie")));
    ASSERT_TRUE(cat);
    ASSERT_EQ(cat->count(), 5);
    EXPECT_EQ(cat->itemText(4), QStringLiteral("Dichtheitsprüfung wurde durchgeführt"));
    MemTable& v = *w->Tables().VariantenTabelle;
    // The stored category is the index plus one. Only the last one, stored as 5, stands for a test
    // that was carried out and opens the n50 input.
    struct Case {
        int index;
        int stored;
        bool n50;
    };
    // Index 4 comes twice, so the input is switched on, off, on and off again.
    for (const Case c : {Case{4, 5, true}, Case{3, 4, false}, Case{4, 5, true}, Case{0, 1, false}}) {
        SCOPED_TRACE(c.index);
        cat->setCurrentIndex(c.index); // as the user picks it
        EXPECT_EQ(v.fieldByName("DKategorie").asInteger(), c.stored);
        EXPECT_EQ(w->control(QStringLiteral("dbedtN50"))->isEnabled(), c.n50);
        // The caption, where the window has one, stays enabled whether or not the input is.
        EXPECT_EQ(w->control(QStringLiteral("lbln501")) == nullptr || w->control(QStringLiteral("lbln501"))->isEnabled(), true);
    }
    // The change just starts the timer; the calculation follows when it runs out. It is stopped
    // here so that it does not fire during the next steps.
    EXPECT_TRUE(w->ModifiedTimer->isActive()); // tag 8 recalculates
    w->ModifiedTimer->stop();

    auto* korr = qobject_cast<QCheckBox*>(w->control(QStringLiteral("dbcbKorrektur")));
    auto* isfp = qobject_cast<QCheckBox*>(w->control(QStringLiteral("dbcbUseiSFP")));
    QWidget* klima = w->control(QStringLiteral("dbcbKorrekturKlima"));
    ASSERT_TRUE(korr && isfp && klima);
    // The climate box is open while the correction is ticked and the iSFP box is not. Ticking iSFP
    // closes it, and clearing iSFP opens it again.
    korr->click();
    EXPECT_TRUE(klima->isEnabled());
    isfp->click();
    EXPECT_FALSE(klima->isEnabled());
    isfp->click();
    EXPECT_TRUE(klima->isEnabled());

    // an economic input changes the results shown
    auto* mwe = qobject_cast<QLineEdit*>(w->control(QStringLiteral("edtMWE")));
    auto* zins = qobject_cast<QDoubleSpinBox*>(w->control(QStringLiteral("KapitalzinsDBEdit")));
    auto* energie = qobject_cast<QDoubleSpinBox*>(w->control(QStringLiteral("dbedtMWEnergie")));
    auto* years = qobject_cast<QSpinBox*>(w->control(QStringLiteral("dbedtNutzung")));
    ASSERT_TRUE(mwe && zins && energie && years);
    EXPECT_FALSE(mwe->text().isEmpty()); // shown at creation
    // Lifetime, interest and energy price get fixed values first, so that the result compared
    // afterwards differs through the energy price alone.
    years->setValue(20);
    zins->setValue(3);
    energie->setValue(2);
    const QString first = mwe->text();
    energie->setValue(6);
    EXPECT_NE(mwe->text(), first);
    EXPECT_TRUE(w->model().Modified());
}

// The sun protection of a summer room: a tabulated item writes its factor and locks the edit,
// "freie Eingabe Fc" opens it.
TEST(PageControls18599, SunProtectionOfARoom)
{
    Env env;
    auto w = window(3);
    ASSERT_TRUE(w);
    MemTable& r = *w->VariantTables(0)->RaumTabelle;
    for (int i = 0; i < r.fieldCount(); ++i)
        r.field(i).setRequired(false);
    // The sun protection fields belong to a room record, so one has to exist before the page can
    // be used.
    r.append();
    r.fieldByName("ID").setAsInteger(700);
    r.fieldByName("Bauteilname").setAsString(QStringLiteral("Kind"));
    r.post();
    showPage(*w, "TPSommer");
    auto* combo = qobject_cast<QComboBox*>(w->control(QStringLiteral("rxdbcbSonnenschutz1")));
    auto* fc = qobject_cast<QAbstractSpinBox*>(w->control(QStringLiteral("dbedtFc1")));
    ASSERT_TRUE(combo && fc);
    ASSERT_EQ(combo->count(), 12);
    r.edit();
    combo->setCurrentIndex(5); // "außen, drehbare Lamellen 45°"
    // setCurrentIndex does not send activated(), which Qt reserves for a choice by the user, so
    // the test sends it itself.
    emit combo->activated(5);
    // The chosen entry writes its factor 0.25 into Fc1, and the edit becomes read-only so that
    // entry and factor cannot drift apart.
    EXPECT_NEAR(r.fieldByName("Fc1").asFloat(), 0.25, 1e-9);
    EXPECT_TRUE(fc->isReadOnly());
    combo->setCurrentIndex(1); // "freie Eingabe Fc"
    emit combo->activated(1);
    EXPECT_FALSE(fc->isReadOnly());
    // Changing to free input keeps the 0.25 as a starting value instead of clearing it.
    EXPECT_NEAR(r.fieldByName("Fc1").asFloat(), 0.25, 1e-9);
    r.post();
    // The stored type is the index plus one: entry 1 is stored as 2.
    EXPECT_EQ(r.fieldByName("FcTyp1").asInteger(), 2);
}

namespace {

// Adds the fields to the caller's schema and returns a new, open table that the caller owns. Field
// names are read as UTF-8.
MemTable* table(wb::shell::Schema& schema, const std::vector<std::pair<const char*, wb::shell::FieldType>>& fields)
{
    for (const auto& [n, t] : fields) {
        wb::shell::FieldDef d;
        d.name = QString::fromUtf8(n);
        d.type = t;
        d.size = 80;
        schema.addField(d);
    }
    auto* m = new MemTable(schema);
    m->open();
    return m;
}

} // namespace

// The town combos list the towns of the record's postcode, by value, and take free text.
TEST(PageControls18599, TownsOfThePostcode)
{
    Env env;
    wb::shell::Schema schema;
    std::unique_ptr<MemTable> codes(table(schema, {{"Postleitzahl", wb::shell::FieldType::String}, {"Ortsname", wb::shell::FieldType::String}}));
    // Oberdorf stands twice under 01234, as it may in a postcode list; the box must offer it once.
    for (const auto& [code, town] : {std::pair{"01234", "Oberdorf"}, std::pair{"01234", "Unterdorf"}, std::pair{"56789", "Neustadt"},
                                     std::pair{"01234", "Oberdorf"}}) {
        codes->append();
        codes->fieldByName("Postleitzahl").setAsString(QString::fromLatin1(code));
        codes->fieldByName("Ortsname").setAsString(QString::fromUtf8(town));
        codes->post();
    }
    // The cursor is put on the first row so that the test can see whether filling the box has
    // moved it.
    codes->first();
    // The source is set before the window is made, and the window reads the postcodes through it.
    TfrmProjekt18599::plzSource() = [&codes] { return codes.get(); };
    auto w = window(3);
    ASSERT_TRUE(w);
    MemTable& p = *w->Tables().ProjektTabelle;
    auto* site = qobject_cast<QComboBox*>(w->control(QStringLiteral("cxdbcbOrtBV")));
    auto* client = qobject_cast<QComboBox*>(w->control(QStringLiteral("cxdbcbKundeOrt")));
    ASSERT_TRUE(site && client);
    p.edit();
    p.fieldByName("PLZ").setAsString(QStringLiteral("01234"));
    // This code holds quotes and an "or". Built into a filter expression it would change the
    // condition; compared as a value it matches no row.
    p.fieldByName("BHPLZ").setAsString(QStringLiteral("' or '1"));
    p.post();
    // The list is filled when it opens, so it is opened and closed once before the entries are
    // read.
    site->showPopup();
    site->hidePopup();
    EXPECT_EQ(QStringList({site->itemText(0), site->itemText(1)}), QStringList({"Oberdorf", "Unterdorf"}));
    EXPECT_EQ(site->count(), 2);
    EXPECT_EQ(codes->recNo(), 1); // the postcodes' cursor stays
    client->showPopup();
    client->hidePopup();
    EXPECT_EQ(client->count(), 0) << "a code is a value, never filter text";
    // a town picked from the list, free text, and the record shown again
    emit site->textActivated(QStringLiteral("Unterdorf"));
    EXPECT_EQ(p.fieldByName("Ort").asString(), QStringLiteral("Unterdorf"));
    EXPECT_TRUE(w->model().Modified());
    client->setEditText(QStringLiteral("Weiler am Berg"));
    // Free text is taken when the user leaves the line edit. setEditText alone does not send that
    // signal.
    emit client->lineEdit()->editingFinished();
    EXPECT_EQ(p.fieldByName("BHOrt").asString(), QStringLiteral("Weiler am Berg"));
    p.post();
    p.edit();
    // The other direction: a town written into the record has to appear in the box, even though it
    // does not belong to the record's postcode.
    p.fieldByName("Ort").setAsString(QStringLiteral("Neustadt"));
    p.post();
    EXPECT_EQ(site->currentText(), QStringLiteral("Neustadt"));
    // Env does not clear this source, and the lambda refers to the local table, so the test takes
    // it back itself.
    TfrmProjekt18599::plzSource() = nullptr;
}

// A construction's new component type takes the type's surface resistances and clears a proof
// case of another kind.
TEST(PageControls18599, ComponentTypeOfAConstruction)
{
    Env env;
    using FT = wb::shell::FieldType;
    wb::shell::Schema schema;
    std::unique_ptr<MemTable> types(table(schema, {{"Nr.", FT::Int32}, {"BTNachweisTyp", FT::Int32}, {"Innen", FT::Float},
                                                   {"Aussen", FT::Float}, {"RDIN", FT::Float}, {"Typ", FT::Int32},
                                                   {"Faktor", FT::Float}, {"RefUWert", FT::Float}}));
    // Two component types that differ in proof case and surface resistances: 1 with proof case 1,
    // and 7 with proof case 3.
    for (const auto& [nr, proof, ri, re] : {std::tuple{1, 1, 0.13, 0.04}, std::tuple{7, 3, 0.17, 0.0}}) {
        types->append();
        types->fieldByName("Nr.").setAsInteger(nr);
        types->fieldByName("BTNachweisTyp").setAsInteger(proof);
        types->fieldByName("Innen").setAsFloat(ri);
        types->fieldByName("Aussen").setAsFloat(re);
        types->fieldByName("RDIN").setAsFloat(1.2);
        types->post();
    }
    TfrmProjekt18599::bauteilTypSource() = [&types] { return types.get(); };
    auto w = window(3);
    ASSERT_TRUE(w);
    MemTable& a = *w->VariantTables(0)->AufbauTabelle;
    for (int i = 0; i < a.fieldCount(); ++i)
        a.field(i).setRequired(false);
    // The construction goes in with the events blocked, so that the checks stay out and just the
    // later change of type counts.
    w->model().EventsBlocked = true;
    a.append();
    a.fieldByName("ID").setAsInteger(100);
    a.fieldByName("Bauteilname").setAsString(QStringLiteral("Decke"));
    a.fieldByName("Bauteiltyp").setAsInteger(1);
    a.fieldByName("BTNachweisTyp").setAsInteger(1);
    a.post();
    w->model().EventsBlocked = false;
    auto* typ = qobject_cast<QSpinBox*>(w->control(QStringLiteral("dblcbBauteiltyp")));
    ASSERT_TRUE(typ);
    typ->setValue(7); // as the user picks the type
    // setValue changes the number; editingFinished is what the user sends by leaving the field.
    emit typ->editingFinished();
    EXPECT_EQ(a.fieldByName("Bauteiltyp").asInteger(), 7);
    EXPECT_NEAR(a.fieldByName("Ai").asFloat(), 0.17, 1e-9);
    EXPECT_NEAR(a.fieldByName("Aa").asFloat(), 0.0, 1e-9);
    EXPECT_NEAR(a.fieldByName("RDIN").asFloat(), 1.2, 1e-9);
    // The proof case 1 of the old type does not fit type 7. The field is emptied and not set to
    // the new type's 3, so the user has to choose again.
    EXPECT_TRUE(a.fieldByName("BTNachweisTyp").isNull());
    // The change has left the table in edit state; cancel drops it.
    a.cancel();
    TfrmProjekt18599::bauteilTypSource() = nullptr;
}

// The storeys recalculate L and B from the stored part list; the data-collection mode is written
// from its radio buttons and switches the short-data button.
TEST(PageControls18599, StoreysAndDataCollectionMode)
{
    Env env;
    auto w = window(3);
    ASSERT_TRUE(w);
    MemTable& p = *w->Tables().ProjektTabelle;
    p.edit();
    p.fieldByName("GeoMemoUsed").setAsBoolean(true);
    // The stored part list: a part with its name and two lengths, 12 and 8.
    p.fieldByName("GeoMemo").setAsString(QStringLiteral("Haus|12|8"));
    p.post();
    QStringList seen;
    double storeys = 0;
    // Takes the place of the geometry calculation. It notes the parts and the storeys it was given
    // and returns 12 / storeys and 8, so the results show that the new number had already reached
    // the record when the hook was called.
    w->ComputedValues().hooks().CalcGeoProject = [&](MemTable& t, const QStringList& parts, double& l, double& b) {
        seen = parts;
        storeys = t.fieldByName("NG").asFloat();
        l = 12 / storeys;
        b = 8;
        return true;
    };
    auto* ng = qobject_cast<QSpinBox*>(w->control(QStringLiteral("dbedtNG")));
    ASSERT_TRUE(ng);
    ng->setValue(2);
    EXPECT_EQ(seen, QStringList{QStringLiteral("Haus|12|8")});
    EXPECT_EQ(storeys, 2);
    // With two storeys, 12 / 2 gives 6 for LK, while Bk takes the 8.
    EXPECT_NEAR(p.fieldByName("LK").asFloat(), 6, 1e-9);
    EXPECT_NEAR(p.fieldByName("Bk").asFloat(), 8, 1e-9);
    EXPECT_TRUE(w->ModifiedTimer->isActive());
    w->ModifiedTimer->stop();
    // without the part list in use the storeys leave L and B alone
    p.post();
    p.edit();
    p.fieldByName("GeoMemoUsed").setAsBoolean(false);
    p.post();
    // Emptied so that a call of the hook would show.
    seen.clear();
    ng->setValue(3);
    EXPECT_TRUE(seen.isEmpty());
    // Three storeys would give 12 / 3 = 4 if the part list were still used; the 6 has to stay.
    EXPECT_NEAR(p.fieldByName("LK").asFloat(), 6, 1e-9);
    p.post();

    auto* exact = qobject_cast<QRadioButton*>(w->control(QStringLiteral("dbrgDENAMode1")));
    auto* simple = qobject_cast<QRadioButton*>(w->control(QStringLiteral("dbrgDENAMode2")));
    QWidget* group = w->control(QStringLiteral("dbrgDENAMode"));
    QWidget* kurz = w->control(QStringLiteral("btnDENAKurz"));
    ASSERT_TRUE(exact && simple && group && kurz);
    // A button in a disabled group ignores click(), so the group is opened by hand to try the
    // buttons themselves.
    group->setEnabled(true);
    simple->click();
    // The mode is stored as text, "1" or "2", and not as a number. The short-data button is open
    // in mode 2 only.
    EXPECT_EQ(p.fieldByName("DENAMode").asString(), QStringLiteral("2"));
    EXPECT_TRUE(kurz->isEnabled());
    exact->click();
    EXPECT_EQ(p.fieldByName("DENAMode").asString(), QStringLiteral("1"));
    EXPECT_FALSE(kurz->isEnabled());
    p.post();
    // the record's mode is shown on the buttons
    p.edit();
    p.fieldByName("DENAMode").setAsString(QStringLiteral("2"));
    // The other direction: posting a record with mode 2 moves the check mark without a click.
    p.post();
    EXPECT_TRUE(simple->isChecked());
    EXPECT_FALSE(exact->isChecked());
}

// The non-residential lighting page: the method of the rating power shows its fields, the zone
// filter narrows the lighting areas and lists them anew.
TEST(PageControls18599, LightingMethodAndZoneFilter)
{
    Env env;
    auto w = window(2);
    ASSERT_TRUE(w);
    wb::project::TPrjTables2& s = *w->VariantTables(0);
    MemTable& z = *s.ZonenTabelle;
    MemTable& l = *s.BeleuchtungTabelle;
    for (MemTable* t : {&z, &l})
        for (int i = 0; i < t->fieldCount(); ++i)
            t->field(i).setRequired(false);
    w->model().EventsBlocked = true;
    z.append();
    z.fieldByName("ID").setAsInteger(6);
    z.fieldByName("Bezeichnung").setAsString(QStringLiteral("Lager"));
    z.post();
    // One area in zone 5, which the new window already has, and two in the added zone 6, so each
    // filter setting gives a different number of rows.
    for (const auto& [id, zone] : {std::pair{50, 5}, std::pair{51, 6}, std::pair{52, 6}}) {
        l.append();
        l.fieldByName("ID").setAsInteger(id);
        l.fieldByName("Bezeichnung").setAsString(QStringLiteral("Bereich %1").arg(id));
        l.fieldByName("Zone").setAsInteger(zone);
        l.post();
    }
    w->model().EventsBlocked = false;
    showPage(*w, "TPBeleuchtung");
    auto* filter = qobject_cast<QComboBox*>(w->control(QStringLiteral("cbFilterBeleuchtung")));
    ASSERT_TRUE(filter);
    // Three entries: none, the existing zone and "Lager". The zone added with blocked events has
    // to be in the list as well.
    ASSERT_EQ(filter->count(), 3);
    EXPECT_EQ(filter->itemText(0), QStringLiteral("(kein)"));
    EXPECT_EQ(filter->itemText(2), QStringLiteral("Lager"));
    filter->setCurrentIndex(2);
    // The filter acts on a choice by the user, so the signal is sent by hand here too.
    emit filter->activated(2);
    EXPECT_EQ(l.recordCount(), 2);
    filter->setCurrentIndex(0);
    emit filter->activated(0);
    EXPECT_EQ(l.recordCount(), 3);
    // an area moved out of the filter's zone: the rules reset the filter after its post
    filter->setCurrentIndex(1);
    emit filter->activated(1);
    ASSERT_EQ(l.recordCount(), 1);
    l.edit();
    // The area now belongs to zone 6 and would drop out of the list of zone 5 on posting. With the
    // filter back at "(kein)", all three areas are visible again.
    l.fieldByName("Zone").setAsInteger(6);
    l.post();
    EXPECT_EQ(filter->currentIndex(), 0);
    EXPECT_EQ(l.recordCount(), 3);

    auto* mode = qobject_cast<QComboBox*>(w->control(QStringLiteral("dbcbArtificialLightingMode")));
    ASSERT_TRUE(mode);
    ASSERT_EQ(mode->count(), 3);
    struct Case {
        const char* item;
        bool lamps, power, reading;
    };
    // The table method needs lamp and lighting type. The other two methods take a given power
    // instead, and existing luminaires need the reading as well.
    for (const Case c : {Case{"Bestandsleuchten", false, true, true}, Case{"Tabellenverfahren", true, false, false},
                         Case{"externe Fachplanung", false, true, false}}) {
        SCOPED_TRACE(c.item);
        const int i = mode->findText(QString::fromUtf8(c.item));
        ASSERT_GE(i, 0);
        mode->setCurrentIndex(i);
        emit mode->activated(i);
        // The window is never shown in this test, so isVisible() would be false for every control.
        // isHidden() tells whether the control itself was hidden.
        EXPECT_EQ(!w->control(QStringLiteral("dbcbLampType"))->isHidden(), c.lamps);
        EXPECT_EQ(!w->control(QStringLiteral("dbcbLightingType"))->isHidden(), c.lamps);
        EXPECT_EQ(!w->control(QStringLiteral("dbedtPExtern"))->isHidden(), c.power);
        EXPECT_EQ(!w->control(QStringLiteral("dbcbLampReading"))->isHidden(), c.reading);
    }
    EXPECT_EQ(l.fieldByName("ArtificialLightingMode").asInteger(), 0); // "externe Fachplanung" is stored as 0
    auto* lamp = qobject_cast<QComboBox*>(w->control(QStringLiteral("dbcbLampType")));
    ASSERT_TRUE(lamp);
    // A spot check of one entry of the lamp list, whose order decides what a position means.
    EXPECT_EQ(lamp->itemText(14), QStringLiteral("LED-Lampen in LED-Leuchten"));
}

// A zone's own usage profile: the box on the zone page switches the button, the button opens the
// profile dialog over the zone record, and what the user types there lands in the record.
TEST(PageControls18599, OwnUsageProfileOfAZone)
{
    Env env;
    auto w = window(2);
    ASSERT_TRUE(w);
    MemTable& z = *w->VariantTables(0)->ZonenTabelle;
    for (int i = 0; i < z.fieldCount(); ++i)
        z.field(i).setRequired(false);
    w->model().EventsBlocked = true;
    z.append();
    z.fieldByName("ID").setAsInteger(7);
    z.fieldByName("Bezeichnung").setAsString(QStringLiteral("Büro Nord"));
    z.fieldByName("UPUserProfile").setAsString(QStringLiteral("Großraumbüro eigen"));
    // Set to false explicitly, so that the button starts disabled and the click below makes the
    // difference.
    z.fieldByName("UseUserProfile").setAsBoolean(false);
    z.post();
    w->model().EventsBlocked = false;
    showPage(*w, "TPZonen");
    auto* use = qobject_cast<QCheckBox*>(w->control(QStringLiteral("dbcbUseUserProfile")));
    auto* edit = qobject_cast<QPushButton*>(w->control(QStringLiteral("btnUserProfile")));
    ASSERT_TRUE(use);
    ASSERT_TRUE(edit);
    EXPECT_EQ(use->text(), QStringLiteral("Nutzungsprofil verwenden"));
    EXPECT_EQ(edit->text(), QStringLiteral("Nutzungsprofil bearbeiten …"));
    EXPECT_FALSE(edit->isEnabled()) << "no own profile in use";

    int opened = 0;
    // The real profile dialog is registered here, on the zone table that the button hands over.
    // Without a table the factory returns null.
    wb::shell::formRegistry().add(QString::fromLatin1(wb::shell::forms::kUserProfile),
                                  [](QObject* parent, const wb::shell::FormArgs& a) -> QObject* {
                                      MemTable* zone = wb::shell::formArg<MemTable>(a, wb::shell::forms::kArgTable);
                                      return zone ? new wb::components::TfrmUserProfile(*zone, {}, qobject_cast<QWidget*>(parent))
                                                  : nullptr;
                                  });
    // Works the dialog in place of a user. The lambda returns a number, so it can use EXPECT but
    // not ASSERT, which needs a void function; the pointers are therefore tested before use.
    TfrmProjekt18599::dialogRun() = [&](QDialog& d) {
        ++opened;
        EXPECT_EQ(d.objectName(), QStringLiteral("TfrmUserProfile"));
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("dbedtUPUserProfile"));
        EXPECT_TRUE(name && name->text() == QStringLiteral("Großraumbüro eigen"));
        QDoubleSpinBox* height = nullptr;
        // The name is matched by its end, because a prefix may stand in front of it.
        for (auto* sb : d.findChildren<QDoubleSpinBox*>())
            if (sb->objectName().endsWith(QLatin1String("dbseUPHNe")))
                height = sb;
        EXPECT_TRUE(height);
        d.resize(900, 560);
        d.show();
        // The height stands on the lighting page. That page is brought to the front so that the
        // spin box can take the focus and the keys.
        if (auto* pages = d.findChild<QTabWidget*>(QStringLiteral("pcPages"))) // the lighting page
            for (int i = 0; i < pages->count(); ++i)
                if (pages->tabText(i) == QStringLiteral("Beleuchtung"))
                    pages->setCurrentIndex(i);
        if (height) {
            height->setFocus();
            height->selectAll();
            // Typed with a decimal comma as the user would; Tab leaves the field, which hands the
            // value on to the record as 2.75.
            QTest::keyClicks(height, QStringLiteral("2,75"));
            QTest::keyClick(height, Qt::Key_Tab);
        }
        const QImage shot = d.grab().toImage();
        EXPECT_FALSE(shot.isNull());
        // Pictures are saved only when this environment variable names a folder, so a normal run
        // writes none.
        if (const QString dir = qEnvironmentVariable("WB_GRAB_DIR"); !dir.isEmpty())
            shot.save(dir + QStringLiteral("/TfrmUserProfile.png"));
        if (auto* close = d.findChild<QPushButton*>(QStringLiteral("btnSchliessen")))
            close->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    };
    use->click(); // the user ticks the own profile
    EXPECT_TRUE(z.fieldByName("UseUserProfile").asBoolean());
    EXPECT_TRUE(edit->isEnabled());
    if (const QString dir = qEnvironmentVariable("WB_GRAB_DIR"); !dir.isEmpty()) {
        w->resize(1280, 800);
        w->grab().save(dir + QStringLiteral("/TPZonen_Nutzungsprofil.png"));
    }
    edit->click();
    EXPECT_EQ(opened, 1);
    EXPECT_DOUBLE_EQ(z.fieldByName("UPHNe").asFloat(), 2.75);
    // The profile's name was shown but not edited, so it has to come back unchanged.
    EXPECT_EQ(z.fieldByName("UPUserProfile").asString(), QStringLiteral("Großraumbüro eigen"));

    use->click(); // off again: the button goes off with it
    EXPECT_FALSE(z.fieldByName("UseUserProfile").asBoolean());
    EXPECT_FALSE(edit->isEnabled());
    // The registry is shared between the tests, so the dialog is taken out again.
    wb::shell::formRegistry().remove(QString::fromLatin1(wb::shell::forms::kUserProfile));
}

// The take-off of a formula-backed value: the sheet's sum goes into the field with its flag and a
// blue label; typing over it asks before the rows go. A thermal bridge's loss follows its inputs.
TEST(PageControls18599, TakeoffAndThermalBridgeLoss)
{
    Env env;
    QStringList questions;
    // Replaces the hook set by Env so that the questions can be counted and read. Env's destructor
    // clears it.
    TfrmProjekt18599::questionAnswer() = [&questions](const QString& q) {
        questions << q;
        return true;
    };
    auto w = window(3);
    ASSERT_TRUE(w);
    wb::project::TPrjTables2& s = *w->VariantTables(0);
    MemTable& auf = *s.AufbauTabelle;
    MemTable& c = *s.FlaechenTabelle;
    MemTable& wb = *s.WbrueckenTabelle;
    for (MemTable* t : {&auf, &c, &wb})
        for (int i = 0; i < t->fieldCount(); ++i)
            t->field(i).setRequired(false);
    w->model().EventsBlocked = true;
    auf.append();
    auf.fieldByName("ID").setAsInteger(100);
    auf.fieldByName("Bauteilname").setAsString(QStringLiteral("Außenwand"));
    auf.post();
    c.append();
    c.fieldByName("ID").setAsInteger(200);
    c.fieldByName("Bauteilname").setAsString(QStringLiteral("Wand Nord"));
    c.fieldByName("Flaeche").setAsFloat(7);
    c.fieldByName("AufbauID").setAsInteger(100);
    c.post();
    w->model().EventsBlocked = false;
    showPage(*w, "TPBauteile");
    // Fills the take-off sheet in place of a user: two rows with the formula X, for which X is 10
    // and 2,5, so the sum is 12.5. Any other dialog is closed with 0, as cancelled.
    TfrmProjekt18599::dialogRun() = [](QDialog& d) {
        auto* sheet = qobject_cast<wb::project::TfrmSpreadsheet*>(&d);
        if (!sheet)
            return 0;
        for (int i = 0; i < 2; ++i) {
            sheet->sheet().setCell(i, wb::project::TTakeoffSheet::colBezeichnung, QStringLiteral("Teil"));
            sheet->sheet().setCell(i, wb::project::TTakeoffSheet::colFormel, QStringLiteral("X"));
            sheet->sheet().setCell(i, wb::project::TTakeoffSheet::colX, i == 0 ? QStringLiteral("10") : QStringLiteral("2,5"));
        }
        // The rows were set from code, so the sum is worked out before OK takes it over.
        sheet->RecalcSheet();
        sheet->OKButtonClick();
        return sheet->result();
    };
    auto* btn = qobject_cast<QPushButton*>(w->control(QStringLiteral("dbceFlaechenFlaecheBtn")));
    ASSERT_TRUE(btn);
    // the edit's ellipsis button sits at the right end of the edit's row, not in a row of its own
    QWidget* edit = w->control(QStringLiteral("dbceFlaechenFlaeche"));
    ASSERT_TRUE(edit);
    w->resize(1280, 800);
    w->show();
    // Positions on the screen can be compared only once the window is shown and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // Climbs from the edit to the window. The page of a QTabWidget lies in an inner stack, so the
    // tab widget is the page's grandparent; the index check makes sure that p really is one of its
    // pages.
    for (QWidget* p = edit; p; p = p->parentWidget()) // its page and sub-page in front
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr); tabs && tabs->indexOf(p) >= 0)
            tabs->setCurrentWidget(p);
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit->isVisible() && btn->isVisible());
    EXPECT_EQ(btn->parentWidget(), edit->parentWidget());
    // Both rectangles are mapped to the window, so they share one coordinate system.
    const QRect e = QRect(edit->mapTo(w.get(), QPoint()), edit->size()), b = QRect(btn->mapTo(w.get(), QPoint()), btn->size());
    // The centres may lie three pixels apart in height. The button has to start right of the edit
    // and be narrower than a quarter of it.
    EXPECT_LE(std::abs(e.center().y() - b.center().y()), 3);
    EXPECT_GE(b.left(), e.right());
    EXPECT_LT(b.width(), e.width() / 4);
    btn->click();
    EXPECT_NEAR(c.fieldByName("Flaeche").asFloat(), 12.5, 1e-6);
    EXPECT_TRUE(c.fieldByName("MemoUsed").asBoolean());
    auto* label = w->control(QStringLiteral("FlaechenLabel"));
    ASSERT_TRUE(label);
    // Blue marks a value that comes from a take-off table.
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    c.post();
    // typing over the sum: the question, the rows dropped on Yes
    c.edit();
    c.fieldByName("Flaeche").setAsFloat(3);
    // last() must not be called on an empty list, so a missing question ends the test here.
    ASSERT_FALSE(questions.isEmpty());
    EXPECT_EQ(questions.last(), QStringLiteral("Es sind Daten in die Tabelle eingetragen.\r\nSoll die Tabelle wirklich gelöscht werden?"));
    // The yes drops the table: the flag and the stored rows go, and the label loses its blue.
    EXPECT_FALSE(c.fieldByName("MemoUsed").asBoolean());
    EXPECT_TRUE(c.fieldByName("FMemo").asString().isEmpty());
    EXPECT_NE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    c.post();

    // the bridge's loss: length × count × psi, anew on every change
    w->model().EventsBlocked = true;
    wb.append();
    wb.fieldByName("ID").setAsInteger(300);
    wb.fieldByName("Bezeichnung").setAsString(QStringLiteral("Attika"));
    wb.fieldByName("Zone").setAsInteger(200); // the component it belongs to
    wb.post();
    w->model().EventsBlocked = false;
    showPage(*w, "TPWB");
    // Noted so that a question asked during the next inputs would show.
    const int asked = int(questions.size());
    wb.edit();
    wb.fieldByName("Länge").setAsFloat(12.5);
    wb.fieldByName("Anzahl").setAsInteger(2);
    wb.fieldByName("WBVFaktor").setAsFloat(0.05);
    // 12.5 × 2 × 0.05 = 1.25. With a count of 4 it becomes 2.5, before the record is posted.
    EXPECT_NEAR(wb.fieldByName("Verlust").asFloat(), 1.25, 1e-9);
    wb.fieldByName("Anzahl").setAsInteger(4);
    EXPECT_NEAR(wb.fieldByName("Verlust").asFloat(), 2.5, 1e-9);
    EXPECT_EQ(questions.size(), asked) << "no question for values typed without a table";
    wb.post();
    // Posting must not change the loss again.
    EXPECT_NEAR(wb.fieldByName("Verlust").asFloat(), 2.5, 1e-9);
}
