// The catalogue windows driven offscreen over the data module's tables.
#include "components/forms/CatalogueForms.h"
#include "components/forms/CatalogueTables.h"
#include "components/forms/Registration.h"
#include "shell/dataext/DataSource.h"
#include "shell/datamodule/TData.h"
#include "shell/dataui/TableModel.h"
#include "support/ReadableWidgets.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QTimeEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace wb::components;
using namespace wb::shell;

namespace {

struct Env {
    wbtest::TempDir tmp;
    TData data;
    QStringList boxes;
    QStringList edited;
    QString chosenFile;
    bool answer = true;
    // windows closed with delete-on-close go before the data module
    ~Env() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    CatalogueContext context()
    {
        CatalogueContext c;
        c.data = &data;
        c.configDir = tmp.path();
        c.textDir = tmp.path() + QStringLiteral("/Text/");
        QDir().mkpath(c.textDir);
        c.striped = [] { return true; };
        c.message = [this](const QString& title, const QString& text) { boxes << title + u'|' + text; };
        c.confirm = [this](const QString& title, const QString& text) {
            boxes << title + u'|' + text;
            return answer;
        };
        c.runDialog = [](QDialog&) { return true; };
        c.openFile = [this](const QString&, const QString&, const QString&, const QString&) { return chosenFile; };
        c.editFile = [this](const QString& file, const QString& caption) { edited << file + u'|' + caption; };
        return c;
    }
    void add(MemTable& t, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        if (!t.active())
            t.open();
        t.append();
        for (const auto& [f, v] : values)
            t.fieldByName(QString::fromUtf8(f)).setValue(v);
        t.post();
    }
};

template <class W>
W* find(QWidget* w, const char* name)
{
    return w->findChild<W*>(QString::fromLatin1(name));
}

} // namespace

TEST(CatalogueWindows, EveryWindowOpensBrowsesAndCloses)
{
    Env env;
    for (const auto& spec : wb::catalogue::catalogueWindows())
        env.data.table(spec.table)->open();
    env.add(env.data.HeizDBTabelle(), {{"Bezeichnung", QStringLiteral("Anlage")}});
    for (const auto& spec : wb::catalogue::catalogueWindows()) {
        SCOPED_TRACE(spec.className.toStdString());
        TCatalogueWindow* w = createCatalogueWindow(spec.className, env.context());
        ASSERT_NE(w, nullptr);
        w->show();
        EXPECT_EQ(w->windowTitle(), spec.caption);
        ASSERT_NE(find<QWidget>(w, "DBNavigator"), nullptr);
        for (const char* b : {"nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert", "nbDelete", "nbPost", "nbCancel"})
            EXPECT_NE(find<QWidget>(w, b), nullptr) << b;
        // the navigator follows the table: on an empty one (or its empty tab) nothing to delete,
        // move, post or cancel; while adding, post and cancel
        if (w->table().isEmpty()) {
            for (const char* b : {"nbFirst", "nbNext", "nbDelete", "nbPost", "nbCancel"})
                EXPECT_FALSE(find<QWidget>(w, b)->isEnabled()) << b;
            find<QAbstractButton>(w, "nbInsert")->click();
            EXPECT_TRUE(find<QWidget>(w, "nbCancel")->isEnabled());
            EXPECT_FALSE(find<QWidget>(w, "nbDelete")->isEnabled());
            find<QAbstractButton>(w, "nbCancel")->click();
            EXPECT_FALSE(find<QWidget>(w, "nbCancel")->isEnabled());
        }
        EXPECT_EQ(find<QPushButton>(w, "btnDrucken") != nullptr, spec.printMessage);
        EXPECT_EQ(find<QPushButton>(w, "btnKopieren") != nullptr, spec.copy != wb::catalogue::CopyMode::None);
        EXPECT_EQ(find<QCheckBox>(w, "dbcbUpdate") != nullptr, spec.updateLock);
        if (spec.printMessage) {
            find<QPushButton>(w, "btnDrucken")->click();
            EXPECT_EQ(env.boxes.takeLast(), QStringLiteral("Warmbau 18|Diese Funktion steht derzeit leider nicht zur Verfügung..."));
        }
        w->close();
    }
    EXPECT_EQ(createCatalogueWindow(QStringLiteral("TfrmUnbekannt"), env.context()), nullptr);
}

TEST(CatalogueWindows, MaterialTabsHooksCopyAndSwitches)
{
    Env env;
    MemTable& t = env.data.BSTTabelle();
    env.add(t, {{"Baustoff", QStringLiteral("Beton DIN")}, {"Typ", 1}, {"Sd verwenden", false}});
    env.add(t, {{"Baustoff", QStringLiteral("Eigener Putz")}, {"Typ", 0}, {"Sd verwenden", true}, {"LAM verwenden", true}});
    // an unreadable layout file is ignored
    QFile bad(env.tmp.path() + QStringLiteral("/dbbaustoff.ini"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("kein Layout");
    bad.close();

    auto* w = new TfrmBaustoffDB(env.context());
    w->show();
    EXPECT_EQ(t.filter(), QStringLiteral("Typ = 0"));
    EXPECT_TRUE(t.filtered());
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_TRUE(w->grid()->alternatingRowColors());
    EXPECT_EQ(w->grid()->palette().color(QPalette::AlternateBase), QColor(240, 251, 255));

    // switches follow the record: own plaster uses Sd and R
    EXPECT_TRUE(find<QWidget>(w, "dbedtSd")->isEnabled());
    EXPECT_FALSE(find<QWidget>(w, "dbedtMueMin")->isEnabled());
    EXPECT_FALSE(find<QWidget>(w, "dbedtMueMinCaption")->isEnabled());
    EXPECT_TRUE(find<QWidget>(w, "dbedtR")->isEnabled());
    EXPECT_FALSE(find<QWidget>(w, "dbedtLambda")->isEnabled());
    EXPECT_FALSE(find<QWidget>(w, "dbedtGTWD")->isEnabled());
    find<QCheckBox>(w, "dbcbTWD")->click();
    EXPECT_TRUE(find<QWidget>(w, "dbedtGTWD")->isEnabled());
    w->navigate(NavButton::Post);

    w->selectTab(1);
    EXPECT_EQ(t.filter(), QStringLiteral("Typ = 1"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Baustoff")).asString(), QStringLiteral("Beton DIN"));
    EXPECT_FALSE(find<QWidget>(w, "dbedtSd")->isEnabled()) << "after scrolling to the DIN material";
    EXPECT_TRUE(find<QWidget>(w, "dbedtMueMin")->isEnabled());

    // copying a DIN material gives an own one, shown in the own tab
    find<QPushButton>(w, "btnKopieren")->click();
    EXPECT_EQ(w->currentTab(), 0);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Baustoff")).asString(), QStringLiteral("Beton DIN (Kopie)"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Typ")).asInteger(), 0);
    t.setFiltered(false);
    EXPECT_TRUE(t.locate(QStringLiteral("Baustoff"), QStringLiteral("Beton DIN")));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Typ")).asInteger(), 1);
    w->activated();

    // inserting from the DIN tab switches to the own tab
    w->selectTab(1);
    w->navigate(NavButton::Insert);
    EXPECT_EQ(w->currentTab(), 0);
    EXPECT_EQ(t.filter(), QStringLiteral("Typ = 0"));
    t.fieldByName(QStringLiteral("Baustoff")).setAsString(QStringLiteral("Neu"));
    w->navigate(NavButton::Post);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Typ")).asInteger(), 0);

    w->close();
    EXPECT_FALSE(t.filtered()) << "closing switches the filter off";
    EXPECT_FALSE(bool(t.events().beforeInsert)) << "hooks removed";
    QFile layout(env.tmp.path() + QStringLiteral("/dbbaustoff.ini"));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    EXPECT_NE(layout.readAll(), QByteArray("kein Layout"));
}

TEST(CatalogueWindows, TextModuleFilesKeysAndEditor)
{
    Env env;
    MemTable& t = env.data.BausteinTabelle();
    env.add(t, {{"Baustein", QStringLiteral("Anschreiben")}, {"Filename", QStringLiteral("../fremd.rtf")}});
    auto* w = new TfrmBausteinDB(env.context());
    w->show();
    const QString textDir = env.tmp.path() + QStringLiteral("/Text/");

    // an imported name with a folder part opens nothing outside the text folder
    w->editText();
    EXPECT_EQ(env.boxes.takeLast(), QStringLiteral("Fehler|Textbausteine können NUR im TEXT-Verzeichniss gültig sein!"));
    EXPECT_TRUE(env.edited.isEmpty());
    EXPECT_FALSE(QFile::exists(env.tmp.path() + QStringLiteral("/fremd.rtf")));

    // browsing outside the text folder stores nothing
    env.chosenFile = env.tmp.path() + QStringLiteral("/anders.rtf");
    w->browse();
    EXPECT_EQ(env.boxes.takeLast(), QStringLiteral("Fehler|Textbausteine können NUR im TEXT-Verzeichniss gültig sein!"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Filename")).asString(), QStringLiteral("../fremd.rtf"));
    // inside: the name without path, the file created empty
    env.chosenFile = textDir + QStringLiteral("brief.rtf");
    w->browse();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Filename")).asString(), QStringLiteral("brief.rtf"));
    EXPECT_TRUE(QFile::exists(textDir + QStringLiteral("brief.rtf")));

    w->editText();
    EXPECT_EQ(t.state(), DataSetState::Browse) << "pending edits posted before editing";
    ASSERT_EQ(env.edited.size(), 1);
    EXPECT_EQ(env.edited[0], textDir + QStringLiteral("brief.rtf|Editor - ") + textDir + QStringLiteral("brief.rtf"));

    // the file-name field takes only the allowed keys
    auto* file = find<QLineEdit>(w, "dbedtFilename");
    file->setFocus();
    file->clear();
    QTest::keyClicks(file, QStringLiteral("a b)c.rtf"));
    EXPECT_EQ(file->text(), QStringLiteral("abc.rtf"));
    // leaving it with a new name announces and creates the file
    emit file->editingFinished();
    EXPECT_EQ(env.boxes.takeLast(), QStringLiteral("Hinweis|Die Datei existiert nicht und wird nun neu erstellt."));
    EXPECT_TRUE(QFile::exists(textDir + QStringLiteral("abc.rtf")));

    // "Update sperren": the chosen value is stored unchanged once
    w->navigate(NavButton::Post);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Update")).asInteger(), 1);
    auto* lock = find<QCheckBox>(w, "dbcbUpdate");
    ASSERT_TRUE(lock->isChecked());
    lock->click();
    w->navigate(NavButton::Post);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Update")).asInteger(), 0);
    t.edit();
    t.fieldByName(QStringLiteral("Content")).setAsString(QStringLiteral("Inhalt"));
    t.post();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Update")).asInteger(), 1) << "the rule is back for the next post";

    // deactivation posts
    t.edit();
    t.fieldByName(QStringLiteral("Content")).setAsString(QStringLiteral("neu"));
    w->deactivated();
    EXPECT_EQ(t.state(), DataSetState::Browse);
    w->close();
}

TEST(CatalogueWindows, ProfileHoursFollowTimesDaysAndLatitude)
{
    Env env;
    MemTable& t = env.data.NutzungTabelle();
    env.add(t, {{"Bezeichnung", QStringLiteral("Büro")}, {"Typ", 0}, {"UPBeginNutz", QTime(8, 0)},
                {"UPEndNutz", QTime(8, 0)}, {"UPAnnualOpDays", 250}, {"UPBreite", 50.0}});
    auto* w = new TfrmUserProfilesDB(env.context());
    w->show();
    find<QTimeEdit>(w, "dbteUPBeginNutz")->setTime(QTime(2, 0));
    find<QTimeEdit>(w, "dbteUPEndNutz")->setTime(QTime(4, 0));
    EXPECT_EQ(t.fieldByName(QStringLiteral("UPAnnualOpHoursDay")).asInteger(), 1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("UPAnnualOpHoursNight")).asInteger(), 499);
    find<QSpinBox>(w, "dbseUPAnnualOpDays")->setValue(365);
    EXPECT_EQ(t.fieldByName(QStringLiteral("UPAnnualOpHoursDay")).asInteger(), 2);
    auto* lat = w->findChild<QDoubleSpinBox*>(QStringLiteral("dbseUPBreite"));
    ASSERT_NE(lat, nullptr);
    lat->setValue(80);
    EXPECT_EQ(t.fieldByName(QStringLiteral("UPAnnualOpHoursDay")).asInteger(), 2) << "no sunrise: the hours stay";
    w->close();
    EXPECT_EQ(t.state(), DataSetState::Browse) << "posted on close";
}

TEST(CatalogueWindows, ReportTablePreviewFixStandardAndCopy)
{
    Env env;
    env.add(env.data.TabellenWerteTabelle(), {{"Bezeichnung", QStringLiteral("Heizwärme")}, {"Wert", 5}, {"Vari", true},
                                             {"Head1", QStringLiteral("Qh")}, {"Einheit", QStringLiteral("kWh/a")}, {"Precision", 1}});
    env.add(env.data.StandardTabellenTabelle(), {{"Bezeichnung", QStringLiteral("Bilanz")}, {"Column1", 0}, {"Column2", 5},
                                                {"Ueberschrift", QStringLiteral("Standard-Bilanz")}, {"Fix", true}});
    MemTable& t = env.data.TabellenTabelle();
    env.add(t, {{"Bezeichnung", QStringLiteral("Bilanz")}, {"Column1", 0}, {"Column4", 5}, {"Fix", true},
                {"Ueberschrift", QStringLiteral("geändert")}});
    env.add(t, {{"Bezeichnung", QStringLiteral("Frei")}, {"Column1", 3}});
    t.first();
    auto* w = new TfrmTabellenDB(env.context());
    w->show();
    auto preview = [&] {
        for (QTextFrame* f : w->reVorschau->document()->rootFrame()->childFrames())
            if (auto* tt = qobject_cast<QTextTable*>(f))
                return tt;
        return static_cast<QTextTable*>(nullptr);
    };
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(preview()->columns(), 4) << "only Column4";
    EXPECT_FALSE(find<QWidget>(w, "dbedtBezeichnung")->isEnabled()) << "a standard table's name is locked";
    EXPECT_TRUE(w->btnStandard->isEnabled());
    EXPECT_EQ(env.data.TabellenWerteTabelle().filter(), QStringLiteral("Vari = 1"));

    w->btnStandardClick();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Ueberschrift")).asString(), QStringLiteral("Standard-Bilanz"));
    EXPECT_EQ(preview()->columns(), 2);

    // scrolling rebuilds once, after the scroll
    const int before = w->previewBuilds();
    w->navigate(NavButton::Next);
    EXPECT_FALSE(w->PreviewSuspended);
    EXPECT_GT(w->previewBuilds(), before);
    EXPECT_TRUE(find<QWidget>(w, "dbedtBezeichnung")->isEnabled());
    EXPECT_FALSE(w->btnStandard->isEnabled());

    // a copy of a standard table is free
    w->navigate(NavButton::First);
    w->copyRecord();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("Bilanz (Kopie)"));
    EXPECT_FALSE(t.fieldByName(QStringLiteral("Fix")).asBoolean());
    EXPECT_TRUE(find<QWidget>(w, "dbedtBezeichnung")->isEnabled());
    w->close();
    EXPECT_FALSE(bool(t.events().afterScroll));
}

TEST(CatalogueWindows, PlantTreePanelAndDescription)
{
    Env env;
    MemTable& kinds = env.data.AnlagenTabelle();
    env.add(kinds, {{"Name", QStringLiteral("TWE8")}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 8}, {"OrderNr", 2},
                    {"Beschreibung", QStringLiteral("Solaranlage")}, {"DataPage", QStringLiteral("ETWS")},
                    {"GlobalHint", QStringLiteral("Solar")}, {"Pos1", 3}, {"Label1", QStringLiteral("A|DK")},
                    {"W1Einh", QStringLiteral("m²")}, {"Hint1", QStringLiteral("Kollektorfläche")}, {"UseE", false}});
    env.add(kinds, {{"Name", QStringLiteral("TWE3")}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 3}, {"OrderNr", 1},
                    {"Beschreibung", QStringLiteral("Brennwertkessel")}, {"DataPage", QStringLiteral("ETWB")},
                    {"GlobalHint", QStringLiteral("Kessel")}, {"UseE", true}, {"ETR", QStringLiteral("0100000000")}});
    env.data.AnlagenLookup2().open();
    MemTable& inputs = env.data.EnergieInputTabelle();
    env.add(inputs, {{"DataPage", QStringLiteral("ETWB")}, {"Typ", 3}, {"Row", 1}, {"Col", 0}, {"Size", 2},
                     {"Label", QStringLiteral("Heizung")}, {"Field", QStringLiteral("I1")}, {"TabStop", 1}});
    MemTable& plants = env.data.HeizDBTabelle();
    MemTable& comps = env.data.HeizDBDetailTabelle();
    env.add(plants, {{"Bezeichnung", QStringLiteral("Haus")}, {"HKTemp", 2}});
    comps.open();
    env.add(comps, {{"Typ", 1}, {"Funktion", 6}, {"SubTyp", 3}, {"Bezeichnung", QStringLiteral("Kessel")}, {"I1", 1},
                    {"Energie", 2}});
    env.add(comps, {{"Typ", 1}, {"Funktion", 2}, {"Bezeichnung", QStringLiteral("Strang")}});

    auto* w = new TfrmAnlagenDB(env.context());
    w->show();
    ASSERT_EQ(w->ETV->topLevelItemCount(), 4);
    EXPECT_EQ(w->ETV->topLevelItem(0)->text(0), QStringLiteral("Trinkwasser"));
    ASSERT_EQ(w->ETV->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(w->ETV->topLevelItem(0)->child(0)->text(1), QStringLiteral("Erzeugung"));
    QTreeWidgetItem* bad = w->ETV->topLevelItem(3);
    EXPECT_EQ(bad->text(1), QStringLiteral("Fehlerhafter Eintrag!"));
    EXPECT_EQ(bad->foreground(1).color(), QColor(Qt::red));

    w->selectNode(w->ETV->topLevelItem(0)->child(0));
    EXPECT_EQ(w->currentPage(), QStringLiteral("ETW"));
    EXPECT_TRUE(w->dblcbEH->isVisibleTo(w));
    ASSERT_EQ(w->dblcbEH->count(), 2);
    EXPECT_EQ(w->dblcbEH->itemText(0), QStringLiteral("Brennwertkessel")) << "sorted by OrderNr";
    EXPECT_EQ(w->dblcbEH->currentText(), QStringLiteral("Brennwertkessel"));
    EXPECT_EQ(w->lblInfoText->text(), QStringLiteral("Kessel"));
    ASSERT_NE(w->ParameterPanel, nullptr);
    EXPECT_EQ(w->ParameterPanel->geometry(), QRect(1, 172, 434, 213));
    auto* carrier = find<QComboBox>(w->ParameterPanel, "dbcbEnergie");
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->count(), 1);
    EXPECT_EQ(carrier->currentText(), QStringLiteral("Erdgas H"));

    // choosing the solar kind clears "Deckung", green label, its value at position 3
    w->dblcbEH->setCurrentIndex(1);
    EXPECT_TRUE(comps.fieldByName(QStringLiteral("Deckung")).isNull());
    EXPECT_TRUE(find<QLabel>(w, "lblTWDeckung")->text().contains(QStringLiteral("#008000")));
    EXPECT_TRUE(find<QWidget>(w, "pnlPos3")->isVisibleTo(w));
    EXPECT_FALSE(find<QWidget>(w, "pnlPos1")->isVisibleTo(w));
    EXPECT_EQ(find<QWidget>(w, "dbedtPos3")->toolTip(), QStringLiteral("Kollektorfläche\nEinheit: m²"));
    w->dblcbEH->setCurrentIndex(0);
    EXPECT_EQ(comps.fieldByName(QStringLiteral("Deckung")).asInteger(), 100);
    // a new function resets the kind
    w->cbFunktion->setCurrentIndex(2);
    EXPECT_EQ(comps.fieldByName(QStringLiteral("SubTyp")).asInteger(), 0);
    comps.cancel();

    w->btnAutonameClick();
    const QString d = plants.fieldByName(QStringLiteral("Beschreibung")).asString();
    EXPECT_EQ(d, QStringLiteral("Trinkwasser-Bereitung\r\n  Brennwert-Kessel\r\n  - Kessel wird auch zur Heizung verwendet\r\n"
                                "  - Energieträger: Erdgas H\r\nLüftung\r\n  Eine Lüftungsanlage ist nicht eingetragen.\r\n"
                                "Heizung\r\n  Eine Heizungsanlage ist nicht eingetragen."));
    env.answer = false;
    w->btnAutonameClick();
    EXPECT_EQ(env.boxes.takeLast(), QStringLiteral("Warnung|Soll die bestehende Beschreibung der Anlage gelöscht werden?"));
    EXPECT_EQ(plants.fieldByName(QStringLiteral("Beschreibung")).asString(), d);
    w->close();
    EXPECT_FALSE(bool(comps.events().afterDelete));
}

TEST(CatalogueWindows, ProjectProofsToAndFromTheCatalogue)
{
    Env env;
    MemTable& cat = env.data.SondernachweisTabelle();
    cat.open();
    Schema s(QStringLiteral("ProjektTabelle"));
    for (int page = 1; page <= 2; ++page) {
        for (const auto& [c, p] : wb::catalogue::proofFieldMap(page)) {
            FieldDef f;
            f.name = p;
            f.type = cat.fieldDef(cat.fieldIndex(c)).type;
            f.size = f.type == FieldType::String ? 120 : 0;
            s.addField(f);
        }
        FieldDef k;
        k.name = wb::catalogue::proofKfwField(page);
        k.type = FieldType::Bool;
        s.addField(k);
    }
    MemTable project(s);
    env.add(project, {});
    TfrmSondernachweise dlg(project, env.context());
    dlg.pcNachweise->setCurrentIndex(1);
    dlg.btnKopierenClick();
    EXPECT_EQ(env.boxes.takeLast(), QStringLiteral("Fehler|Der Sondernachweis muss einen Namen haben!"));
    EXPECT_EQ(cat.recordCount(), 0);

    project.edit();
    project.fieldByName(QStringLiteral("SonderBezeichnung2")).setAsString(QStringLiteral("KfW 40"));
    project.fieldByName(QStringLiteral("SonderKfW2")).setAsBoolean(true);
    project.fieldByName(QStringLiteral("SonderU25")).setAsFloat(0.28);
    project.post();
    dlg.btnKopierenClick();
    ASSERT_EQ(cat.recordCount(), 1);
    EXPECT_EQ(cat.fieldByName(QStringLiteral("Typ")).asInteger(), 1);
    EXPECT_DOUBLE_EQ(cat.fieldByName(QStringLiteral("SonderU5")).asFloat(), 0.28);

    dlg.pcNachweise->setCurrentIndex(0);
    dlg.btnDatenbankClick();
    EXPECT_EQ(project.fieldByName(QStringLiteral("SonderBezeichnung")).asString(), QStringLiteral("KfW 40"));
    EXPECT_TRUE(project.fieldByName(QStringLiteral("SonderKfW")).asBoolean());
    EXPECT_DOUBLE_EQ(project.fieldByName(QStringLiteral("SonderU15")).asFloat(), 0.28);
    EXPECT_TRUE(find<QCheckBox>(&dlg, "dbcbTyp1")->isChecked());
}

TEST(CatalogueWindows, ZoneProfileTakeOverStoreNoticeAndClosingChecks)
{
    Env env;
    MemTable& cat = env.data.NutzungTabelle();
    env.add(cat, {{"Bezeichnung", QStringLiteral("Einzelbüro")}, {"Typ", 1}, {"UPBeginNutz", QTime(7, 0)},
                  {"UPEndNutz", QTime(18, 0)}, {"UPAnnualOpDays", 250}, {"UPTempHSoll", 21}, {"UPQifac", 42.0},
                  {"UPBreite", 10.0}});
    Schema s(QStringLiteral("ZonenTabelle"));
    auto addField = [&](const QString& name) {
        FieldDef f = cat.fieldDef(cat.fieldIndex(name));
        s.addField(f);
    };
    for (const QString& f : wb::catalogue::profileTakeOverFields())
        addField(f);
    addField(QStringLiteral("UPBreite"));
    FieldDef name;
    name.name = QStringLiteral("UPUserProfile");
    name.type = FieldType::String;
    name.size = 80;
    s.addField(name);
    FieldDef use;
    use.name = QStringLiteral("UseUserProfile");
    use.type = FieldType::Bool;
    s.addField(use);
    MemTable zone(s);
    env.add(zone, {{"UPUserProfile", QStringLiteral("Zone A")}, {"UPBreite", 50.0}});
    TfrmUserProfile dlg(zone, env.context());

    dlg.btnDatenbankClick();
    EXPECT_EQ(zone.fieldByName(QStringLiteral("UPTempHSoll")).asInteger(), 21);
    EXPECT_DOUBLE_EQ(zone.fieldByName(QStringLiteral("UPQifac")).asFloat(), 42.0);
    EXPECT_EQ(zone.fieldByName(QStringLiteral("UPUserProfile")).asString(), QStringLiteral("Zone A")) << "name stays";
    EXPECT_DOUBLE_EQ(zone.fieldByName(QStringLiteral("UPBreite")).asFloat(), 50.0) << "latitude stays";
    zone.post();

    dlg.btnKopierenClick();
    EXPECT_EQ(env.boxes.takeLast(), QStringLiteral("Bestätigung|Soll das angegebene Nutzungsprofil\r\nin die Datenbank übernommen werden?"));
    ASSERT_EQ(cat.recordCount(), 2);
    EXPECT_EQ(cat.fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("Zone A"));
    EXPECT_EQ(cat.fieldByName(QStringLiteral("Typ")).asInteger(), 0);
    zone.edit();
    zone.fieldByName(QStringLiteral("UPUserProfile")).setAsString(QString());
    dlg.btnKopierenClick();
    EXPECT_EQ(env.boxes.takeLast(), QStringLiteral("Fehler|Das Nutzungsprofil muss einen Namen haben!"));
    EXPECT_EQ(cat.recordCount(), 2);

    find<QCheckBox>(&dlg, "dbcbUseUserProfile")->click();
    EXPECT_TRUE(env.boxes.takeLast().startsWith(QStringLiteral("Hinweis|Eigene Nutzungsprofile können nur verwendet werden")));
    EXPECT_TRUE(zone.fieldByName(QStringLiteral("UseUserProfile")).asBoolean()) << "the tick stays";

    // the hours follow days and latitude; at 80° the zone dialog reports
    find<QSpinBox>(&dlg, "dbseUPAnnualOpDays")->setValue(365);
    const int day = zone.fieldByName(QStringLiteral("UPAnnualOpHoursDay")).asInteger();
    EXPECT_GT(day, 3000);
    dlg.findChild<QDoubleSpinBox*>(QStringLiteral("dbseUPBreite"))->setValue(80);
    EXPECT_TRUE(env.boxes.takeLast().startsWith(QStringLiteral("Fehler|")));
    EXPECT_EQ(zone.fieldByName(QStringLiteral("UPAnnualOpHoursDay")).asInteger(), day);

    // closing refused while an operating time ends before it begins
    struct Case {
        const char* begin;
        const char* end;
        QTime b, e;
        const char* text;
    } cases[] = {
        {"UPBeginV", "UPEndV", QTime(18, 0), QTime(6, 0), "Fehler|Das Ende der eingetragenen Betriebszeit RLT liegt vor dem Anfang.\r\nBitte korrigieren..."},
        {"UPBeginH", "UPEndH", QTime(18, 0), QTime(6, 0), "Fehler|Das Ende der eingetragenen Betriebszeit Heizung liegt vor dem Anfang.\r\nBitte korrigieren..."},
    };
    dlg.show();
    for (const Case& c : cases) {
        zone.fieldByName(QString::fromLatin1(c.begin)).setAsTime(c.b);
        zone.fieldByName(QString::fromLatin1(c.end)).setAsTime(c.e);
        dlg.accept();
        EXPECT_TRUE(dlg.isVisible()) << c.begin;
        EXPECT_EQ(env.boxes.takeLast(), QString::fromUtf8(c.text));
        zone.fieldByName(QString::fromLatin1(c.end)).setAsTime(QTime(0, 0)); // midnight is the day's end
    }
    dlg.accept();
    EXPECT_FALSE(dlg.isVisible());
}

TEST(CatalogueWindows, TariffSelectionIsReadOnlyAndHidesOnClose)
{
    Env env;
    MemTable& t = env.data.TarifTabelle();
    env.add(t, {{"Bezeichnung", QStringLiteral("Stadtwerke")}, {"TGas", 0.08}});
    env.add(t, {{"Bezeichnung", QStringLiteral("Grundversorgung")}, {"TGas", 0.11}});
    {
        TfrmTarifeAuswahl dlg(env.context());
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Energietarife übernehmen"));
        EXPECT_EQ(dlg.btnOK->text(), QStringLiteral("Übernehmen"));
        EXPECT_FALSE(dlg.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(t.readOnly());
        dlg.window->navigate(NavButton::Last); // sorted by name
        find<QPushButton>(dlg.window, "btnSchliessen")->click();
        EXPECT_FALSE(dlg.isVisible()) << "closing only hides";
        dlg.show();
        dlg.btnOK->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(t.fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("Stadtwerke"));
    }
    EXPECT_FALSE(t.readOnly());
    auto* db = createCatalogueWindow(QStringLiteral("TfrmTarifeDB"), env.context());
    EXPECT_EQ(db->windowTitle(), QStringLiteral("Datenbank Energietarife"));
    EXPECT_FALSE(t.readOnly());
    db->close();
}

TEST(CatalogueWindows, GridShowsCategoryTextsAndTakesDecimalPoints)
{
    Env env;
    env.add(env.data.FensterTypTabelle(), {{"Nr", 2}, {"Typ", QStringLiteral("Holzfenster")}});
    MemTable& t = env.data.FenstDBTabelle();
    env.add(t, {{"Fenster", QStringLiteral("Holz 1")}, {"Typ", 2}, {"Ug", 1.1}});
    env.add(t, {{"Fenster", QStringLiteral("Exot")}, {"Typ", 9}});
    TCatalogueWindow* w = createCatalogueWindow(QStringLiteral("TfrmFensterDB"), env.context());
    w->show();
    QAbstractItemModel* m = w->grid()->model();
    int typCol = -1, ugCol = -1;
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString f = m->headerData(c, Qt::Horizontal, Qt::UserRole).toString();
        typCol = f == QLatin1String("Typ") ? c : typCol;
        ugCol = f == QLatin1String("Ug") ? c : ugCol;
    }
    ASSERT_GE(typCol, 0);
    t.locate(QStringLiteral("Fenster"), QStringLiteral("Holz 1"));
    const int row = static_cast<wb::shell::TableModel*>(m)->currentRow();
    EXPECT_EQ(m->data(m->index(row, typCol)).toString(), QStringLiteral("Holzfenster"));
    EXPECT_EQ(m->data(m->index(1 - row, typCol)).toString(), QString()) << "no such category";

    // typing "1.3" in a float cell stores 1,3
    const QModelIndex ug = m->index(row, ugCol);
    w->grid()->setCurrentIndex(ug);
    w->grid()->edit(ug);
    auto* editor = w->grid()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("1,1"));
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("1.3"));
    EXPECT_EQ(editor->text(), QStringLiteral("1,3"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits queued
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Ug")).asFloat(), 1.3);
    w->close();
}

// Every catalogue window at 1280×800 on a row: no caption is a control's name, no field shows an
// internal null, every shown field is at least its text high (WB_GRAB_DIR: each as a PNG).
TEST(CatalogueWindows, EveryWindowReadableAt1280)
{
    Env env;
    for (const auto& spec : wb::catalogue::catalogueWindows())
        env.data.table(spec.table)->open();
    env.add(env.data.HeizDBTabelle(), {{"Bezeichnung", QStringLiteral("Anlage")}});
    const QString grabDir = qEnvironmentVariable("WB_GRAB_DIR");
    QStringList faults;
    for (const auto& spec : wb::catalogue::catalogueWindows()) {
        TCatalogueWindow* w = createCatalogueWindow(spec.className, env.context());
        ASSERT_NE(w, nullptr) << spec.className.toStdString();
        w->resize(1280, 800);
        w->show();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (!grabDir.isEmpty())
            w->grab().save(QStringLiteral("%1/catalogue_%2.png").arg(grabDir, spec.className));
        for (const QString& f : wbtest::unreadableControls(w))
            faults << spec.className + QStringLiteral(": ") + f;
        // the grid keeps rows in sight above a long list of inputs (the materials window had 1½)
        if (auto* grid = w->findChild<QTableView*>(QStringLiteral("dbgGrid")); grid && grid->isVisible()) {
            const int rows = (grid->viewport()->height()) / grid->verticalHeader()->defaultSectionSize();
            if (rows < 6)
                faults << spec.className + QStringLiteral(": grid shows %1 rows").arg(rows);
        }
        w->close();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral(", ")).toStdString();
}

namespace {

// The grid's shown heads, left to right.
QStringList shownHeads(const QTableView& grid)
{
    QStringList heads;
    const QHeaderView* h = grid.horizontalHeader();
    for (int v = 0; v < h->count(); ++v)
        if (!h->isSectionHidden(h->logicalIndex(v)))
            heads << grid.model()->headerData(h->logicalIndex(v), Qt::Horizontal).toString();
    return heads;
}

} // namespace

// Each catalogue grid shows the columns of its table under German heads, in that order, and none
// of the internal fields; a code column shows its item's text. A stored layout restores what the
// user chose, and even a layout showing every column leaves the internal ones hidden.
TEST(CatalogueWindows, GridsHeadTheirColumnsAndKeepStoredLayouts)
{
    Env env;
    for (const auto& spec : wb::catalogue::catalogueWindows())
        env.data.table(spec.table)->open();
    env.add(env.data.HeizDBTabelle(), {{"Bezeichnung", QStringLiteral("Anlage")}, {"HKTemp", 2}, {"KatH", 4}});
    env.add(env.data.TabellenTabelle(), {{"Bezeichnung", QStringLiteral("Bilanz")}, {"Column1", 3}});
    env.add(env.data.BSTTabelle(), {{"Baustoff", QStringLiteral("Putz")}, {"Typ", 0}, {"Dichte", 1800.0}});
    const struct {
        const char* window;
        QStringList firstHeads;
    } cases[] = {
        {"TfrmBaustoffDB", {"Baustoff", "Abkürzung", "λ [W/m*K]", "Dichte [kg/m³]", "c [kJ/kg*K]", "µ min", "µ max"}},
        {"TfrmFensterDB", {"Bezeichnung", "Kategorie", "Ug [W/m²K]", "Uf [W/m²K]", "Up [W/m²K]"}},
        {"TfrmTarifeDB", {"Bezeichnung", "Datum", "Erdgas H Heizwert [kWh/m³]", "Erdgas H Preis [€/m³]", "Erdgas H Preissteigerung [%/a]",
                          "Erdgas L Heizwert [kWh/m³]"}},
        {"TfrmAnlagenDB", {"Bezeichnung", "n [1/h]", "HK-Temperatur", "Kategorie Trinkwasserbereitung"}},
        {"TfrmTabellenDB", {"Bezeichnung", "Überschrift", "Datenart"}},
        {"TfrmBausteinDB", {"Textbaustein Name", "Eintrag im Inhaltsverzeichnis", "Dateiname"}},
        {"TfrmUserProfilesDB", {"Bezeichnung", "Solltemp. H", "Solltemp. C"}},
        {"TfrmSondernachweisDB", {"Sondernachweis", "KfW", "keine EnEV"}},
    };
    const QStringList internal = {"ID", "GUID", "Color", "Schraffur", "Update", "Typ", "Column2", "Ori1", "Comment"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        TCatalogueWindow* w = createCatalogueWindow(QString::fromLatin1(c.window), env.context());
        ASSERT_NE(w, nullptr);
        w->show();
        const QStringList heads = shownHeads(*w->grid());
        EXPECT_EQ(heads.mid(0, c.firstHeads.size()), c.firstHeads) << heads.join(u',').toStdString();
        EXPECT_TRUE(wbtest::rawGridHeads(w).isEmpty()) << wbtest::rawGridHeads(w).join(u',').toStdString();
        for (const QString& f : internal)
            EXPECT_FALSE(heads.contains(f)) << f.toStdString();
        w->close();
    }

    // code columns show their texts
    const auto cell = [&](const char* window, const char* field) {
        TCatalogueWindow* w = createCatalogueWindow(QString::fromLatin1(window), env.context());
        auto* m = static_cast<TableModel*>(w->grid()->model());
        const QString text = m->data(m->index(0, m->columnOfField(QString::fromLatin1(field)))).toString();
        w->close();
        return text;
    };
    EXPECT_EQ(cell("TfrmAnlagenDB", "HKTemp"), QStringLiteral("55°/45°C"));
    EXPECT_EQ(cell("TfrmAnlagenDB", "KatH"), QStringLiteral("Brennwerttechnik"));
    EXPECT_FALSE(cell("TfrmTabellenDB", "Column1").isEmpty());
    EXPECT_NE(cell("TfrmTabellenDB", "Column1"), QStringLiteral("3"));

    // the user's layout comes back: "Dichte" hidden, "Abkürzung" moved to the end
    {
        auto* w = new TfrmBaustoffDB(env.context());
        w->show();
        QTableView* g = w->grid();
        auto* m = static_cast<TableModel*>(g->model());
        g->setColumnHidden(m->columnOfField(QStringLiteral("Dichte")), true);
        g->horizontalHeader()->moveSection(g->horizontalHeader()->visualIndex(m->columnOfField(QStringLiteral("Abkürzung"))),
                                           g->horizontalHeader()->count() - 1);
        w->close(); // writes dbbaustoff.ini
    }
    {
        auto* w = new TfrmBaustoffDB(env.context());
        w->show();
        const QStringList heads = shownHeads(*w->grid());
        EXPECT_FALSE(heads.contains(QStringLiteral("Dichte [kg/m³]"))) << heads.join(u',').toStdString();
        EXPECT_EQ(heads.value(0), QStringLiteral("Baustoff"));
        EXPECT_EQ(heads.last(), QStringLiteral("Abkürzung"));
        w->close();
    }
    // a layout of a grid that showed every column
    {
        DataSource src(&env.data.BSTTabelle());
        TableModel all(&src);
        QTableView plain;
        plain.setModel(&all);
        QFile f(env.tmp.path() + QStringLiteral("/dbbaustoff.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(saveColumnLayout(plain));
    }
    auto* w = new TfrmBaustoffDB(env.context());
    w->show();
    const QStringList heads = shownHeads(*w->grid());
    EXPECT_TRUE(heads.contains(QStringLiteral("Dichte [kg/m³]"))) << heads.join(u',').toStdString();
    for (const char* f : {"Color", "GUID", "Typ", "Update", "Schraffur"})
        EXPECT_FALSE(heads.contains(QString::fromLatin1(f))) << f;
    EXPECT_TRUE(wbtest::rawGridHeads(w).isEmpty());
    w->close();
}
