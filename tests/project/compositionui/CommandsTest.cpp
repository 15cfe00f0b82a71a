// The project window's commands around the report page: description editors, certificate
// checks and window, control file, deleting certificates, selection files, live docks.
#include "project/compositionui/CertificateUi.h"
#include "project/compositionui/Descriptions.h"
#include "project/compositionui/LiveChartUi.h"
#include "project/compositionui/ReportSelection.h"
#include "project/compositionui/TfrmProjektArchiv.h"

#include "project/composition/CertificateFixture.h"
#include "project/model/ProjectFixture.h"
#include "shell/core/FormRegistry.h"
#include "shell/editor/EditMDIForm.h"
#include "shell/mainwin/LivePanels.h"
#include "support/TempDir.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace wb::project;
using wb::shell::MemTable;
using wbtest::addRow;

namespace {

QString field(MemTable& t, const char* name) { return t.fieldByName(name).asString(); }

} // namespace

TEST(Descriptions, MenuAndTheThreeBoundEditors)
{
    wbtest::Project p;
    const int v = p.addVariant("Neubau");
    std::vector<int> picked;
    std::unique_ptr<QMenu> menu(BuildDescriptionMenu(nullptr, [&](int tag) { picked.push_back(tag); }));
    QStringList texts;
    for (QAction* a : menu->actions()) {
        texts << a->text();
        a->trigger();
    }
    EXPECT_EQ(texts, (QStringList{"Projekt-Bescheibung", "Varianten-Beschreibung", "Bericht-Beschreibung"}));
    EXPECT_EQ(picked, (std::vector<int>{1, 2, 3}));

    p.m.SwitchVariant(v);
    const struct {
        int tag;
        MemTable* table;
        const char* field;
        const char* name;
    } cases[] = {
        {1, p.m.Tables().ProjektTabelle, "Projektbeschreibung", "Projekt-Beschreibung"},
        {2, p.m.Tables().VariantenTabelle, "Beschreibung", "Varianten-Beschreibung"},
        {3, p.m.Tables().ProjektTabelle, "Bericht", "Bericht-Beschreibung"},
    };
    for (const auto& c : cases) {
        p.m.SetModified(false);
        QString name, title;
        ASSERT_TRUE(PrBeschrBitBtnClick(p.m, nullptr, "/daten/Haus.prj", c.tag, [&](wb::shell::TEditMDIForm& ed) {
            name = ed.fileName();
            title = ed.title();
            QTextCursor(ed.document().body()).insertText(QString("Text %1 mit Ümlaut").arg(c.tag));
            ed.save();
        })) << c.tag;
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(title, "/daten/Haus");
        if (c.table->state() == wb::shell::DataSetState::Edit)
            c.table->post();
        if (c.tag == 2) {
            ASSERT_TRUE(c.table->locate("Nr", v));
        }
        EXPECT_TRUE(field(*c.table, c.field).startsWith("{\\rtf")) << c.tag;
        EXPECT_TRUE(p.m.Modified());
    }
    // the variant's own row got its text, the master data's not
    ASSERT_TRUE(p.m.Tables().VariantenTabelle->locate("Nr", 0));
    EXPECT_TRUE(field(*p.m.Tables().VariantenTabelle, "Beschreibung").isEmpty());
    EXPECT_FALSE(PrBeschrBitBtnClick(p.m, nullptr, "x.prj", 4));
}

namespace {

// Stands in for the certificate window.
class FakeCertificate : public QDialog {
    Q_OBJECT
public:
    static inline QStringList calls;
    Q_INVOKABLE void CreateEAWClick() { calls << QString("vorab:%1").arg(property("Provisional").toBool()); }
    Q_INVOKABLE void CreateRegisteredEAW() { calls << "registriert"; }
};

TCertificateInput passing() { return wbtest::passingCertificate(); }

struct Cert : wbtest::Project {
    wbtest::TempDir dir;
    TCertificateHost host;
    QStringList boxes, log;
    std::vector<bool> answers;
    int archives = 0, windows = 0;
    Cert()
    {
        FakeCertificate::calls.clear();
        host.Model = &m;
        host.TempDir = dir.path() + "/";
        host.Message = [this](const QString& c, const QString& t) { boxes << c + ":" + t; };
        host.Confirm = [this](const QString& t) {
            boxes << "?" + t;
            const bool a = answers.empty() ? true : answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            return a;
        };
        host.Log = [this](const QString& t) { log << t; };
        host.ExecArchive = [this](TfrmProjektArchiv&) { ++archives; return 0; };
        host.ExecCertificate = [this](QDialog&) { ++windows; };
        auto& t = *m.Tables().ProjektTabelle;
        t.edit();
        t.fieldByName("RegNr").setAsString("noch nicht beantragt");
        t.fieldByName("EAWValid").setAsBoolean(true);
        t.post();
    }
    bool eawValid() { return m.Tables().ProjektTabelle->fieldByName("EAWValid").asBoolean(); }
};

} // namespace

TEST(CertificateWindow, ChecksThenTheRegisteredWindow)
{
    auto& reg = wb::shell::formRegistry();
    reg.remove(kCertificateForm);
    {   // a refusal: box, nothing opened
        Cert c;
        auto in = passing();
        in.PLZ = "1234";
        EXPECT_EQ(ShowCertificate(c.host, in).Number, 1);
        EXPECT_EQ(c.boxes.size(), 1);
        EXPECT_TRUE(c.boxes[0].startsWith("Fehler:Für den Energieausweis muss die Gebäudeadresse"));
        EXPECT_EQ(c.windows, 0);
    }
    {   // a variant: Cancel stops
        Cert c;
        auto in = passing();
        in.CurrentVariant = 2;
        in.VariantName = "Neubau";
        c.answers = {false};
        EXPECT_EQ(ShowCertificate(c.host, in).Step, TCertificateStep::ConfirmVariant);
        EXPECT_EQ(c.boxes, QStringList{"?Der Energieausweis wird für die Variante \"Neubau\" erstellt."});
        // OK goes on to check 16: the valid certificate is shown from the archive
        c.boxes.clear();
        in.EAWValid = in.EAWCreated = true;
        EXPECT_EQ(ShowCertificate(c.host, in).Step, TCertificateStep::ShowArchive);
        EXPECT_EQ(c.boxes.last(), "Hinweis:Der bereits erstellte Energieausweis ist noch gültig und wird angezeigt.");
        EXPECT_EQ(c.archives, 1);
    }
    {   // not registered: a notice, the record unchanged
        Cert c;
        ShowCertificate(c.host, passing());
        EXPECT_EQ(c.boxes, QStringList{"Hinweis:Der Energieausweis ist nicht verfügbar."});
        EXPECT_TRUE(c.eawValid());
    }
    reg.add(kCertificateForm, [](QObject* parent, const wb::shell::FormArgs&) -> QObject* {
        auto* d = new FakeCertificate;
        d->setParent(qobject_cast<QWidget*>(parent));
        return d;
    });
    {   // provisional: the flags cleared and posted, the copy built, the window shown
        Cert c;
        EXPECT_EQ(ShowCertificate(c.host, passing()).Step, TCertificateStep::Open);
        EXPECT_FALSE(c.eawValid());
        EXPECT_EQ(c.m.Tables().ProjektTabelle->state(), wb::shell::DataSetState::Browse);
        EXPECT_EQ(FakeCertificate::calls, QStringList{"vorab:1"});
        EXPECT_EQ(c.windows, 1);
    }
    {   // a stored number: rebuilt with it
        Cert c;
        auto& t = *c.m.Tables().ProjektTabelle;
        t.edit();
        t.fieldByName("RegNr").setAsString("BY-2014-000000123");
        t.post();
        auto in = passing();
        in.EAWValid = true;
        ShowCertificate(c.host, in);
        EXPECT_EQ(c.boxes, QStringList{"Hinweis:Der Energieausweis wird mit der vorhandenen Registriernummer neu erstellt."});
        EXPECT_EQ(FakeCertificate::calls, QStringList{"registriert"});
        EXPECT_TRUE(c.eawValid());
    }
    reg.remove(kCertificateForm);
}

TEST(CertificateWindow, ControlFileAndDeletingStoredCertificates)
{
    auto& reg = wb::shell::formRegistry();
    reg.removeHook(kControlFileHook);
    Cert c;
    EXPECT_FALSE(ControlXmlClick(c.host, 3, false, 1, 1, 1, 1));
    EXPECT_FALSE(ControlXmlClick(c.host, 1, false, 1, 0, 1, 1));
    EXPECT_EQ(c.log, (QStringList{"Intern: Kontroll-XML abgebrochen: falscher Modus!",
                                  "Intern: Kontroll-XML abgebrochen: fehlende Daten!"}));
    EXPECT_TRUE(ControlXmlClick(c.host, 4, false, 0, 0, 0, 0) == false); // consumption: data fine, no writer
    EXPECT_EQ(c.boxes, QStringList{"Hinweis:Die Kontrolldatei ist nicht verfügbar."});
    QStringList written;
    reg.addHook<TControlFileWriter>(kControlFileHook,
                                    [&](const QString& nr, bool placeholder, const QString& file, bool validate) {
                                        written << QString("%1|%2|%3|%4").arg(nr).arg(placeholder).arg(file).arg(validate);
                                        return true;
                                    });
    EXPECT_TRUE(ControlXmlClick(c.host, 1, false, 1, 1, 1, 1));
    EXPECT_EQ(written, QStringList{"BY-2014-999999999|1|" + c.dir.path() + "/EAW.xml|1"});
    reg.removeHook(kControlFileHook);

    auto& a = *c.m.Tables().EAWArchivTabelle;
    if (!a.active())
        a.open();
    addRow(a, {{"Variante", 0}, {"RegNr", "BY-2014-000000001"}});
    c.answers = {false, true};
    EXPECT_FALSE(DeleteEAWClick(c.host));
    EXPECT_EQ(a.recordCount(), 1);
    c.m.SetModified(false);
    EXPECT_TRUE(DeleteEAWClick(c.host));
    EXPECT_EQ(a.recordCount(), 0);
    EXPECT_FALSE(c.eawValid());
    EXPECT_TRUE(c.m.Modified());
    EXPECT_EQ(c.boxes.last(), "?Sollen die im Projekt gespeicherten Energieausweise und die Registrienummer wirklich gelöscht werden?");
}

namespace {

struct Sel : wbtest::Project {
    wbtest::TempDir dir;
    TSelectionHost host;
    QStringList errors, asked;
    bool answer = true;
    Sel()
    {
        QDir(dir.path()).mkpath("Bericht");
        QDir(dir.path()).mkpath("Config");
        QDir(dir.path()).mkpath("Resource");
        host.BerichtDir = dir.path() + "/Bericht/";
        host.ConfigDir = dir.path() + "/Config/";
        host.ResourceDir = dir.path() + "/Resource/";
        host.Error = [this](const QString& t) { errors << t; };
        host.Confirm = [this](const QString& t) { asked << t; return answer; };
    }
    void add(const char* name, int variant = 0)
    {
        addRow(*m.Tables().BerichtTabelle, {{"ID", m.GetNextID()}, {"Typ", 0}, {"Bezeichnung", name}, {"Variante", variant},
                                             {"VarFilter", variant}, {"SortOrder", int(CompositionIds(m, variant).size())}});
    }
    QStringList names(int variant)
    {
        QStringList out;
        for (qint64 id : CompositionIds(m, variant))
            out << m.Tables().BerichtTabelle->lookup("ID", {id}, "Bezeichnung").toString();
        return out;
    }
};

} // namespace

TEST(SelectionFiles, SavedListedLoadedAndDefaults)
{
    Sel a;
    a.add("Vorwort");
    a.add("Nachweis");
    a.host.ChooseSaveFile = [&](const QString&, const QString& folder, const QString& filter) {
        EXPECT_EQ(filter, "Berichtauswahl (*.sel)");
        return folder + "Standard";
    };
    ASSERT_TRUE(SaveSelectionDialog(a.m, a.host));
    QFile bad(a.host.BerichtDir + "Kaputt.sel");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\x01\x02 kein CSV\n\"");
    bad.close();
    QComboBox combo;
    FillSelectionCombo(combo, a.host.BerichtDir);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "Kaputt");
    EXPECT_EQ(combo.itemText(1), "Standard");

    Sel b;
    b.host.BerichtDir = a.host.BerichtDir;
    b.add("Alt");
    b.answer = false;
    EXPECT_FALSE(LoadSelectionByName(b.m, b.host, "Standard", 0));
    EXPECT_EQ(b.asked, QStringList{"Berichtauswahl \"Standard\" laden?"});
    EXPECT_EQ(b.names(0), QStringList{"Alt"});
    b.answer = true;
    ASSERT_TRUE(LoadSelectionByName(b.m, b.host, "Standard", 0));
    EXPECT_EQ(b.names(0), (QStringList{"Vorwort", "Nachweis"}));
    // a damaged file: the error box, the composition as it was
    EXPECT_FALSE(LoadSelectionByName(b.m, b.host, "Kaputt", 0));
    ASSERT_EQ(b.errors.size(), 1);
    EXPECT_TRUE(b.errors[0].contains("Kaputt")) << b.errors[0].toStdString();
    EXPECT_EQ(b.names(0), (QStringList{"Vorwort", "Nachweis"}));
    // "Laden" with its dialog; cancelled does nothing
    b.host.ChooseOpenFile = [](const QString& title, const QString&, const QString&) {
        EXPECT_EQ(title, "Bericht-Auswahl laden");
        return QString();
    };
    EXPECT_FALSE(LoadSelectionDialog(b.m, b.host, 0));

    // the default of level 5: saved as the configuration copy, then filling an empty composition
    ASSERT_TRUE(SaveSelectionAsDefault(a.m, a.host, 5));
    EXPECT_TRUE(QFile::exists(a.host.ConfigDir + "bervor5.sel"));
    Sel c;
    c.host.ConfigDir = a.host.ConfigDir;
    ASSERT_TRUE(FillEmptyComposition(c.m, c.host, 0, 5));
    EXPECT_EQ(c.names(0), (QStringList{"Vorwort", "Nachweis"}));
    EXPECT_FALSE(FillEmptyComposition(c.m, c.host, 0, 5)); // not empty any more
    Sel d;                                                  // no default at all
    EXPECT_FALSE(FillEmptyComposition(d.m, d.host, 0, 4));
}

TEST(LiveDocks, BuiltFromTheRegisteredBuildersOrWhite)
{
    wbtest::TempDir dir;
    QDir(dir.path()).mkpath("BMP");
    QImage white(8, 8, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(dir.path() + "/BMP/white.bmp"));
    QMainWindow window;
    auto* panels = new wb::shell::TLivePanels(&window);
    window.show();
    for (const char* d : {"dxDockPanelLiveChart", "dxDockPanelLiveTab"}) {
        ASSERT_TRUE(panels->dock(d)) << d;
        panels->dock(d)->show();
    }
    panels->grafikLookup()->addItem("Energiebilanz ");
    panels->grafikLookup()->setCurrentIndex(panels->grafikLookup()->findText("Energiebilanz "));
    panels->tabelleLookup()->addItem("Kennwerte");
    panels->tabelleLookup()->setCurrentIndex(panels->tabelleLookup()->findText("Kennwerte"));
    panels->liveTable()->setPlainText("alt");
    TLiveState s;
    s.Modus = 1;
    s.TempDir = dir.path() + "/";
    s.ResourceDir = dir.path() + "/";
    auto& reg = wb::shell::formRegistry();
    reg.removeHook(kLiveChartHook);
    reg.removeHook(kLiveTableHook);
    UpdateLiveChart(*panels, s, 0);
    ASSERT_FALSE(panels->chartImage()->pixmap().isNull());
    EXPECT_EQ(panels->chartImage()->pixmap().toImage().pixelColor(1, 1), QColor(Qt::white));
    EXPECT_TRUE(panels->liveTable()->toPlainText().isEmpty());

    QStringList built;
    reg.addHook<TLiveChartBuilder>(kLiveChartHook, [&](const QString& name, int v, const QString& png) {
        built << QString("%1/%2").arg(name).arg(v);
        QImage img(10, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        return img.save(png);
    });
    reg.addHook<TLiveTableBuilder>(kLiveTableHook, [&](const QString& name, int, QTextDocument* doc) {
        doc->setPlainText("Tabelle " + name);
        return true;
    });
    UpdateLiveChart(*panels, s, 0);
    EXPECT_EQ(built, QStringList{"Energiebilanz/0"}); // the name trimmed
    EXPECT_EQ(panels->chartImage()->pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(panels->liveTable()->toPlainText(), "Tabelle Kennwerte");
    UpdateLiveChart(*panels, s, 3); // not the current variant: nothing
    EXPECT_EQ(built.size(), 1);
    reg.removeHook(kLiveChartHook);
    reg.removeHook(kLiveTableHook);
}

#include "CommandsTest.moc"
