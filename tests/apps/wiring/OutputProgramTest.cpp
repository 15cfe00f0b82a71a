// The evaluation commands of the residential window in the program: the fixture house
// calculated, its short results and its report in the editor, the certificate window with the
// house's draft; commands without their writer stay disabled.
#include "apps/wiring/Wiring.h"
#include "exchange/forms/EAW14.h"
#include "project/composition/Composition.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/support/HouseProject.h"
#include "report/certificate/ProjectFields.h"
#include "shell/app/MessageBoxes.h"
#include "shell/base/ResourcePaths.h"
#include "shell/richtext/RtfWriter.h"
#include "shell/core/FormRegistry.h"
#include "shell/editor/EditMDIForm.h"
#include "window18599/forms/TfrmProjekt18599.h"
#include "window18599/forms/HouseInWindow.h"
#include "kernel18599/calc/KernelPlant.h"
#include "support/EditorText.h"
#include "support/KeyTyping.h"
#include "support/WindowFrame.h"
#include <QLabel>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {


// A postcode table of one place, where the certificate checks look the address up.
std::unique_ptr<wb::shell::MemTable> postcodes(const char* code, const char* town)
{
    // Both columns are strings, so a postcode with a leading zero such as "01067" would keep it.
    wb::shell::Schema schema;
    for (const char* name : {"Postleitzahl", "Ortsname"}) {
        wb::shell::FieldDef d;
        d.name = name;
        d.type = wb::shell::FieldType::String;
        d.size = 80;
        schema.addField(d);
    }
    auto codes = std::make_unique<wb::shell::MemTable>(schema);
    codes->open();
    // The row is appended, filled and then posted; the post ends the edit, so a lookup finds a
    // finished row.
    codes->append();
    codes->fieldByName(QStringLiteral("Postleitzahl")).setValue(QString::fromLatin1(code));
    codes->fieldByName(QStringLiteral("Ortsname")).setValue(QString::fromUtf8(town));
    codes->post();
    // The caller owns the table. The tests hand its raw pointer to plzSource(), so it has to live
    // until that source is reset.
    return codes;
}

// Visits the fragments of each text block and counts those whose character format is an image. A
// fragment is a run of equal formatting, so text next to a picture is a fragment of its own and
// adds nothing. An empty document gives 0.
int imageCount(QTextDocument* doc)
{
    int n = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                ++n;
    return n;
}

// Runs `open` and looks at the certificate window once it runs modally (its draft is built
// before): a provisional draft of five pages with "PDF" offered; `more` looks further, then the
// window is closed. False when the window never ran.
bool lookAtDraft(const std::function<void()>& open, const QStringList& boxes,
                 const std::function<void(wb::exchange::TfrmEAW14&)>& more = {})
{
    bool seen = false;
    // The window blocks inside open(), so the checks have to come from a timer that the window's
    // own event loop keeps firing.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* d = qobject_cast<wb::exchange::TfrmEAW14*>(QApplication::activeModalWidget());
        // No modal window yet, or one of another class: the timer stays on and looks again at its
        // next tick.
        if (!d)
            return;
        // Stopped before the checks, because anything in them that runs events would otherwise
        // enter this handler again for the same window.
        poll.stop();
        seen = true;
        EXPECT_TRUE(d->provisional());
        EXPECT_TRUE(d->btnPdf->isEnabled()) << boxes.join("\n").toStdString();
        // Each page of the draft sits in the document as one picture, so five pages give a count
        // of 5.
        EXPECT_EQ(imageCount(d->document().body()), 5);
        // The default is an empty function, which must not be called.
        if (more)
            more(*d);
        // Ends the modal loop; without it open() would not return and the test would hang.
        d->accept();
    });
    // Started before open(), which does not return while the window is up. If open() returns
    // without showing one, the timer dies with this function and seen is still false.
    poll.start(5);
    open();
    return seen;
}

} // namespace

TEST(OutputProgram, ResidentialHouseReportShortResultsAndCertificate)
{
    // Installed before the fixture is built and removed after the inner block has destroyed it, so
    // the window does not outlive the wiring its commands rely on.
    wb::apps::installWiring();
    {
        wbtest::report::HouseProject h;
        QStringList& boxes = h.env.boxes;
        ASSERT_TRUE(h.calculate());
        auto& w = *h.w;
        w.model().ProjectTempDir = h.out.TempDir;
        // the component and summer outputs follow their writers
        const bool component = bool(wb::report::OutputRegistry::Writer(1));
        // Writers are registered by output number, 1 for the component output and 2 for the summer
        // output. An empty writer converts to false, and the command is then expected to be
        // disabled.
        const bool summer = bool(wb::report::OutputRegistry::Writer(2));
        // Each command is paired with its expected state. "mmAusDetail" is the one expected to be
        // off in any case, while the component and summer entries take the two values just read.
        for (const auto& [command, on] : std::vector<std::pair<const char*, bool>>{
                 {"mmAusBericht", true}, {"mmAusKurz", true}, {"mmAusSonder", true}, {"mmAusEAW", true},
                 {"mmPrjArchivEAW", true}, {"mmAusBauteil", component}, {"mmAusSommer", summer}, {"mmAusDetail", false}})
            EXPECT_EQ(w.HandlesCommand(QString::fromLatin1(command)), on) << command;

        // The results of the first variant. The expected texts below are formatted from these
        // values, so the test compares the output with the calculation and not with fixed numbers.
        const wb::project::TVarErgebnis& e = w.VarErgebnis()[0];
        w.RunCommand(QStringLiteral("mmAusKurz"), 0);
        const QString shortResults = wbtest::takeEditorText();
        EXPECT_TRUE(shortResults.contains("Ergebnisse für das Referenzgebäude:")) << shortResults.toStdString();
        EXPECT_TRUE(shortResults.contains("\tPrimärenergiebedarf Qp\t" + wb::report::certificate::fmt("%.0n", double(e.Qp), false) + " kWh/a"))
            << shortResults.toStdString();

        // Two blocks make up the composition, 26 for the short results and 17 for the proof. Their
        // order matters to the preview further down, which takes the first row.
        h.compose({{26, "Kurzergebnisse"}, {17, "Nachweis nach EnEV 2014"}});
        w.RunCommand(QStringLiteral("mmAusBericht"), 0);
        const QString report = wbtest::takeEditorText();
        EXPECT_TRUE(report.contains("Nachweis nach EnEV 2014 für Wohngebäude")) << report.toStdString();
        EXPECT_TRUE(report.contains("\tNutzwärmebedarf Heizung Qh\t" + wb::report::certificate::fmt("%.0n", double(e.Qh), false) + " kWh/a"))
            << report.toStdString();

        // the preview of one block of the composition, for the row's variant
        std::vector<qint64> rows = wb::project::CompositionIds(w.model(), 0);
        // front() on an empty vector is undefined, so the test stops here if the composition has
        // no rows.
        ASSERT_FALSE(rows.empty());
        // Stands for the row marked in the composition list. The first row is block 26, so the
        // preview must show the short results and leave out the heading of block 17.
        h.env.selection[wb::project::tagBericht] = {int(rows.front())};
        w.ReportTab->DstVorschauClick();
        const QString preview = wbtest::takeEditorText();
        EXPECT_TRUE(preview.contains("Ergebnisse für das Referenzgebäude:")) << preview.toStdString();
        EXPECT_FALSE(preview.contains("Nachweis nach EnEV 2014 für Wohngebäude")) << preview.toStdString();
        // Cleared so that the marked row has no effect on the commands that follow.
        h.env.selection.clear();

        // the component calculation: nothing off the components tab; on "Flächen" the construction of
        // the shown component is calculated
        ASSERT_TRUE(component);
        {
            // The components page is not shown yet, so the command has no component to work on and
            // the editor stays empty.
            w.RunCommand(QStringLiteral("mmAusBauteil"), 0);
            EXPECT_TRUE(wbtest::takeEditorText().isEmpty());
            w.RunCommand(QStringLiteral("mmPrjBauteile"), 5);
            auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("PageControlBauteil"));
            ASSERT_TRUE(tabs);
            tabs->setCurrentIndex(1);
            wb::project::TPrjTables2& set = *w.VariantTables(0);
            set.FlaechenTabelle->last();
            // The construction belonging to the last area is remembered by its ID, to be looked up
            // again after the command has run.
            const QVariant aufbau = set.FlaechenTabelle->fieldByName(QStringLiteral("AufbauID")).value();
            // Puts the construction table on its first row on purpose. The command has to reach
            // the right construction through the shown area and not through wherever this table
            // happens to stand.
            set.AufbauTabelle->first();
            w.RunCommand(QStringLiteral("mmAusBauteil"), 0);
            // Moves to the remembered construction so that its name can be read and searched for
            // in the output.
            ASSERT_TRUE(set.AufbauTabelle->locate(QStringLiteral("ID"), aufbau));
            const QString physics = wbtest::takeEditorText();
            EXPECT_TRUE(physics.contains(QStringLiteral("Bauphysikalische Berechnungen"))) << physics.toStdString();
            EXPECT_TRUE(physics.contains(set.AufbauTabelle->fieldByName(QStringLiteral("Bauteilname")).asString()))
                << physics.toStdString();
            // Back to the project data page, so the summer part starts from a page without
            // components.
            w.RunCommand(QStringLiteral("mmPrjDaten"), 0);
        }
        // the summer proof of the room shown on its tab
        ASSERT_TRUE(summer);
        {
            wb::project::TPrjTables2& set = *w.VariantTables(0);
            w.RunCommand(QStringLiteral("mmPrjSommer"), 11);
            w.RunCommand(QStringLiteral("mmAusSommer"), 0); // no room yet: nothing
            EXPECT_TRUE(wbtest::takeEditorText().isEmpty());
            // Sets the window table on a row whose ID the new room can refer to.
            set.FensterTabelle->first();
            // The room points to its window through "FID1", which takes the ID of the current
            // window row. With a room present, the command that gave nothing above now has
            // something to prove.
            w4test::appendRow(*set.RaumTabelle, {{"ID", 900}, {"Bauteilname", "Wohnen"}, {"Flaeche", 20.0},
                                                 {"FID1", set.FensterTabelle->fieldByName(QStringLiteral("ID")).value()},
                                                 {"Aw1", 2.0}});
            w.RunCommand(QStringLiteral("mmAusSommer"), 0);
            const QString proof = wbtest::takeEditorText();
            EXPECT_TRUE(proof.contains(QStringLiteral("Nachweis des sommerlichen Wärmeschutzes"))) << proof.toStdString();
            EXPECT_TRUE(proof.contains(QStringLiteral("Raum: Wohnen"))) << proof.toStdString();
            w.RunCommand(QStringLiteral("mmPrjDaten"), 0);
        }

        // the certificate checks refuse a house without address, then the window opens with its draft
        boxes.clear();
        // Comparing the whole list shows that this message came exactly once and that no other box
        // came with it.
        w.RunCommand(QStringLiteral("mmAusEAW"), 0);
        EXPECT_EQ(boxes, QStringList{"Fehler: Für den Energieausweis muss die Gebäudeadresse und die Baujahre für "
                                     "Gebäude und Technik eingegeben werden."});
        const auto codes = postcodes("79098", "Freiburg");
        // The lambda captures the table by reference and returns a raw pointer. It therefore has
        // to be replaced before codes goes out of scope, which happens at the end of this block.
        wb::window4108::TfrmProjekt::plzSource() = [&codes] { return codes.get(); };
        wb::shell::MemTable& p = *w.Tables().ProjektTabelle;
        p.edit();
        for (const auto& [field, value] : std::vector<std::pair<const char*, QVariant>>{
                 {"Straße", "Am Bach 1"}, {"PLZ", "79098"}, {"Ort", "Freiburg"}, {"Baujahr", 2015}, {"BjAnlage", 2015},
                 {"Anlass", 3}})
            p.fieldByName(QString::fromUtf8(field)).setValue(value);
        p.post();
        // the demand certificate of an existing building (the house misses the new-building proof)
        w.ConfigTree.setChecked(12, true);
        // The tick is set in the tree first and then reported by this call. The check on CalcMode
        // confirms that the window has taken it over as mode 4.
        w.ConfigItemChange(12);
        ASSERT_EQ(w.CalcMode, 4);
        // The earlier results were calculated under the former mode, so the house is calculated
        // again before its certificate is drawn.
        ASSERT_TRUE(h.calculate());
        boxes.clear();
        // The command opens the modal window and blocks, so it is passed as a function and run
        // once the polling is on. The address, the years and the reason entered above let it get
        // past the checks that refused it before.
        EXPECT_TRUE(lookAtDraft([&] { w.RunCommand(QStringLiteral("mmAusEAW"), 0); }, boxes)) << boxes.join("\n").toStdString();
        // Looking at a provisional draft and closing it must not mark the project's certificate as
        // valid.
        EXPECT_FALSE(w.Tables().ProjektTabelle->fieldByName("EAWValid").asBoolean());
        // The host property is gone once the command is over, so nothing can reach the finished
        // certificate run through the window.
        EXPECT_FALSE(w.property(wb::exchange::kCertificateHostProperty).isValid());
        wb::window4108::TfrmProjekt::plzSource() = nullptr;
    }
    wb::apps::uninstallWiring();
    // The certificate command depends on this hook, and uninstalling has to take it away again.
    EXPECT_FALSE(wb::shell::formRegistry().hook<bool(QWidget*)>(QStringLiteral("ProjectCertificate")));
}

TEST(OutputProgram, CertificateChecksOfTheDin18599Windows)
{
    wb::apps::installWiring();
    {
        QStringList boxes;
        // Message boxes go to the recorder instead of waiting for a click, which would stop the
        // test.
        wb::shell::setInteractive(false);
        wb::shell::setBoxRecorder([&boxes](const QString& title, const QString& text) { boxes << title + ": " + text; });
        // A small white picture serves as the default picture and as the blank one, so the windows
        // need no picture files of their own.
        const QString white = QDir::temp().filePath(QStringLiteral("wb_output18599_white.jpg"));
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.save(white, "JPG");
        wb::project::TProjektClass::setDefaultPicturePath(white);
        wb::project::TPersistSettings s;
        s.blankPicture = white;
        // The settings are captured by value, so the provider does not depend on the local
        // variable.
        wb::project::TProjektWindow::setSettingsProvider([s] { return s; });
        // Both window kinds run through the same checks: 3 creates TfrmProjekt3 and is expected to
        // have PartWG, 2 creates TfrmProjekt2 and is expected to have PartNWG.
        for (int kind : {3, 2}) {
            std::unique_ptr<wb::project::TProjektClass> w(
                kind == 3 ? wb::window18599::TfrmProjekt3::Create(nullptr, QString(), QString(), false)
                          : wb::window18599::TfrmProjekt2::Create(nullptr, QString(), QString(), false));
            ASSERT_TRUE(w) << boxes.join('\n').toStdString();
            // Boxes shown while the window was created are dropped, so that the comparison below
            // sees just those of the command.
            boxes.clear();
            // the program's certificate checks read the window: a project without address is refused
            ASSERT_TRUE(w->HandlesCommand(QStringLiteral("mmAusEAW")));
            w->RunCommand(QStringLiteral("mmAusEAW"), 0);
            EXPECT_EQ(boxes, QStringList{"Fehler: Für den Energieausweis muss die Gebäudeadresse und die Baujahre für "
                                         "Gebäude und Technik eingegeben werden."})
                << kind;
            EXPECT_FALSE(w->property(wb::exchange::kCertificateHostProperty).isValid());
            // the program's certificate writer serves both kinds: the window's kernel part and its pages
            EXPECT_TRUE(kind == 2 ? w->PartNWG() && !w->PartWG() : w->PartWG() && !w->PartNWG()) << kind;
            EXPECT_EQ(w->SunProtectionTexts().value(1), QStringLiteral("freie Eingabe Fc")) << kind;
            // the report flags follow the window's settings and the project's public-building field
            auto& w18599 = static_cast<wb::window18599::TfrmProjekt18599&>(*w);
            wb::window18599::TConfig18599& config = w18599.FileState.Config;
            using O = wb::window18599::TConfig18599;
            // A copy of the settings, put back after the flag checks so that the certificate below
            // is written with the window's own configuration.
            const O saved = config;
            // Four flags are switched on and one off, so a report flag that ignores its setting
            // shows up in either direction.
            for (const auto& [offset, on] : std::vector<std::pair<int, bool>>{
                     {O::oSanierung, true}, {O::oAnforderungsStand, true}, {O::oErweiterung, true}, {O::oBedarfsAusweis, false}, {O::oKfW, true}})
                config.setFlag(offset, on);
            {
                wb::shell::MemTable& pt = *w->Tables().ProjektTabelle;
                pt.edit();
                pt.fieldByName(QStringLiteral("PublicBuilding")).setAsBoolean(true);
                pt.post();
            }
            // Read after both the settings and the posted project field have changed, because the
            // result draws on the two together.
            const wb::project::TReportFlags flags = w->ReportFlags();
            EXPECT_TRUE(flags.ExistingBuilding && flags.EnEV2016 && flags.ExtensionPar9Abs5 && flags.PublicBuilding) << kind;
            EXPECT_FALSE(flags.DemandCertificate) << kind;
            // The setting is on for both kinds, yet just kind 2 may report it. For kind 3 the
            // expected value is false.
            EXPECT_EQ(flags.KfWNonResidential, kind == 2);
            const wb::project::IReportPart18599& part = kind == 2 ? *w->PartNWG() : *w->PartWG();
            // The kernel part reads the same settings: the existing building is on, and neither
            // the demand nor the consumption certificate is chosen.
            EXPECT_TRUE(part.BestandUmbau() && !part.BedarfsorientierterAusweis() && !part.VerbrauchsorientierterAusweis()) << kind;
            config.setFlag(O::oOneZone, true);
            // As with the KfW flag, the option is switched on for both windows but counts just for
            // kind 2.
            EXPECT_EQ(part.OneZoneModelOption(), kind == 2);
            config = saved;
            QStringList log;
            wb::report::TAusgabeEnv env;
            env.ResourceDir = wb::resourceDir();
            // The log lines are collected so that a failed output can show its reason in the test
            // message.
            env.Log = [&log](int, const QString& t) { log << t; };
            // The output form is driven directly, without the certificate window. It holds a
            // pointer to the project window and is destroyed first, at the end of this round of
            // the loop.
            wb::report::TfrmAusgabe frm(5, w.get(), QString(), QString(), 0, 0, env, nullptr);
            // The writer needs a text target, so the memo is attached before the writer runs.
            frm.attach(&frm.TextMemo, wb::report::Flavour::RichText);
            const wb::report::TOutputWriter writer = wb::report::OutputRegistry::Writer(5);
            ASSERT_TRUE(writer);
            writer(frm, 0);
            EXPECT_FALSE(frm.FFailed) << kind << log.join('\n').toStdString();
            // In RTF each embedded PNG picture carries the control word \pngblip, so counting it
            // gives the number of pages written.
            EXPECT_EQ(int(wb::shell::richtext::RtfWriter::write(frm.TextMemo).count("\\pngblip")), 5) << kind;
            w->SetModified(false);
        }
        // The recorder holds a reference to the local boxes list and has to go before that list
        // does.
        wb::shell::setBoxRecorder({});
        wb::project::TProjektWindow::setSettingsProvider({});
    }
    wb::apps::uninstallWiring();
}

// The DIN V 18599 road to the certificate window: the fixture house calculated in the residential
// window through the shipped kernel, address and years entered, "Energieausweis ausstellen" — the
// window opens with its draft and lists above the pages what the kernel counted without losses, line
// by line as the kernel keeps it for the window's variant.
TEST(OutputProgram, Din18599CertificateWindowListsWhatTheKernelCountedWithoutLosses)
{
    wb::apps::installWiring();
    {
        // Declared before the house, so it is destroyed after it and its folder and boxes stay
        // available as long as the window lives.
        wbtest::WindowFrame frame;
        wbtest::window18599::HouseWindow18599 h;
        auto& w = h.w;
        ASSERT_TRUE(w) << frame.boxes.join('\n').toStdString();
        // The window's temporary path points into this folder, so the folder is created first.
        QDir(frame.dir.path()).mkpath(QStringLiteral("Temp"));
        w->model().ProjectTempDir = frame.dir.path() + QStringLiteral("/Temp/");
        const auto codes = postcodes("14467", "Potsdam");
        wb::window18599::TfrmProjekt18599::plzSource() = [&codes] { return codes.get(); };
        wb::shell::MemTable& p = *w->Tables().ProjektTabelle;
        p.edit();
        for (const auto& [field, value] : std::vector<std::pair<const char*, QVariant>>{
                 {"Straße", "Am Kanal 4"}, {"PLZ", "14467"}, {"Ort", "Potsdam"}, {"Baujahr", 2016}, {"BjAnlage", 2016}, {"Anlass", 3},
                 {"Modus", 4}})
            p.fieldByName(QString::fromUtf8(field)).setValue(value);
        p.post();
        // the demand certificate of an existing building
        w->FileState.Config.setFlag(wb::window18599::TConfig18599::oBedarfsAusweis, true);
        // The components are calculated before the variant that builds on them.
        w->CalcBauteile(0);
        w->CalculateVariant(0, 0);
        ASSERT_TRUE(w->LastOutcome.Ok) << w->LastOutcome.Error.toStdString() << w->Messages.join('\n').toStdString();
        // Points into the building that the calculation has just left in the kernel part. It is
        // not owned here.
        const wb::kernel::KernelBuilding* b = w->PartWG()->KernelVariants()[w->CurrentVariant()].Building.get();
        ASSERT_TRUE(b);
        // The expected lines are taken from the kernel before the window opens, so the label is
        // compared with the source and not with itself.
        const QStringList items = wb::kernel::calc::lossFreeItems(*b);
        // An empty list would leave nothing to compare, so the test insists on at least one entry.
        ASSERT_FALSE(items.isEmpty()); // the house's plant has fallbacks
        frame.boxes.clear();
        const bool seen = lookAtDraft([&] { w->RunCommand(QStringLiteral("mmAusEAW"), 0); }, frame.boxes,
                                      [&](wb::exchange::TfrmEAW14& d) {
            auto* list = d.findChild<QLabel*>(QStringLiteral("lblLossFree"));
            EXPECT_TRUE(list && list->isVisible());
            if (list) {
                // The label is one text with line breaks: the heading first, then one line per
                // item. Three items would give four lines, of which mid(1) leaves the three to
                // compare.
                const QStringList lines = list->text().split(QLatin1Char('\n'));
                EXPECT_EQ(lines.value(0), QString::fromUtf8(wb::kernel::calc::kLossFreeHeading));
                EXPECT_EQ(lines.mid(1), items);
            }
            // The picture is saved just when the variable names a folder; a normal run writes
            // none.
            if (const QString dir = qEnvironmentVariable("WB_GRAB_DIR"); !dir.isEmpty())
                d.grab().save(QDir(dir).filePath(QStringLiteral("certificate18599_lossfree.png")));
        });
        EXPECT_TRUE(seen) << frame.boxes.join('\n').toStdString();
        // These sources are static and would outlast the test, so they are emptied while the table
        // behind the postcode source still exists.
        wb::window18599::TfrmProjekt18599::plzSource() = nullptr;
        wb::window18599::TfrmProjekt18599::kernelSource() = nullptr;
        wb::window18599::TfrmProjekt18599::questionAnswer() = nullptr;
        w->SetModified(false);
    }
    wb::apps::uninstallWiring();
}

namespace {

// A modal window of the class, once it runs (polled: the window's own event loop is running).
template <class W>
W* modal()
{
    // Gives null while no modal window runs or when it is of another class, which the polling
    // handlers take as "look again at the next tick".
    return qobject_cast<W*>(QApplication::activeModalWidget());
}

// Types into a named field the way a user does: focus, select the old text, type over it, press
// Return. A failed ASSERT leaves just this helper, and the calling test goes on with a failure
// recorded.
void typeInto(QWidget& window, const char* name, const QString& text)
{
    auto* e = window.findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_TRUE(e) << name;
    ASSERT_TRUE(e->isEnabled()) << name;
    e->setFocus();
    e->selectAll();
    wbtest::typeText(e, text);
    // Return finishes the entry, so the test can read the value from the project table straight
    // afterwards.
    QTest::keyClick(e, Qt::Key_Return);
}

// Returns what the program wrote to standard output, waiting up to 60 seconds. A program that
// cannot be started gives an empty text, so the caller's search in it fails.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The consultant's road to the certificate: address and years typed on the "Projekt" tab, the
// reason in "Angaben zum Energieausweis...", "Energieausweis ausstellen..." on the "Grundlagen"
// tab, the five pages in the certificate window and "PDF" into a file of real text.
TEST(OutputProgram, CertificateTypedInTheWindowEndsInATextPdf)
{
    // The PDF is checked by reading its text back with this tool, so without it the test is
    // skipped before anything is installed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    wb::apps::installWiring();
    {
        wbtest::report::HouseProject h;
        QStringList& boxes = h.env.boxes;
        auto& w = *h.w;
        w.model().ProjectTempDir = h.out.TempDir;
        // a saved project: its name carries its folder, which the certificate's file leaves out
        w.model().SetFileName(h.env.dir.path() + QStringLiteral("/Haus Mühlbach.prj"));
        const auto codes = postcodes("79098", "Freiburg");
        wb::window4108::TfrmProjekt::plzSource() = [&codes] { return codes.get(); };
        // the demand certificate of an existing building
        w.ConfigTree.setChecked(12, true);
        // Reports the tick to the window; the mode has to be 4 before the calculation starts.
        w.ConfigItemChange(12);
        ASSERT_EQ(w.CalcMode, 4);
        ASSERT_TRUE(h.calculate());
        w.resize(1200, 900);
        // Unlike the tests above, this one shows the window, because focus, typing and mouse
        // clicks need real visible widgets.
        w.show();

        w.RunCommand(QStringLiteral("mmPrjDaten"), 0);
        typeInto(w, "dbedtStrasse", QStringLiteral("Am Mühlbach 12"));
        // The town is not typed anywhere. It has to come from the postcode table set above, and
        // the check on "Ort" below relies on that.
        typeInto(w, "dbedtPLZBV", QStringLiteral("79098"));
        typeInto(w, "dbedtPrjBaujahr", QStringLiteral("1978"));
        // This field takes text, so two years separated by a comma are stored as they were typed.
        typeInto(w, "dbedtBjWaermeerzeuger", QStringLiteral("1998, 2012"));
        wb::shell::MemTable& p = *w.Tables().ProjektTabelle;
        // Read from the table and not from the controls, which shows that the typed values have
        // reached the project.
        EXPECT_EQ(p.fieldByName(QStringLiteral("Straße")).asString(), QStringLiteral("Am Mühlbach 12"));
        EXPECT_EQ(p.fieldByName(QStringLiteral("Ort")).asString(), QStringLiteral("Freiburg")); // from the postcode
        EXPECT_EQ(p.fieldByName(QStringLiteral("Baujahr")).asInteger(), 1978);
        EXPECT_EQ(p.fieldByName(QStringLiteral("BjWaermeerzeuger")).asString(), QStringLiteral("1998, 2012"));

        // "Angaben zum Energieausweis...": the issue date shows as today's, the reason is chosen
        w.RunCommand(QStringLiteral("mmPrjGrundlagen"), 0);
        bool infoSeen = false;
        QTimer infoPoll;
        // The dialog blocks the click that opens it, so this handler fills it in from inside its
        // event loop. It is recognised by its object name.
        QObject::connect(&infoPoll, &QTimer::timeout, [&] {
            auto* d = modal<QDialog>();
            if (!d || d->objectName() != QLatin1String("frmEAWInfo"))
                return;
            infoPoll.stop();
            infoSeen = true;
            // The date control may be a date editor or a plain line edit under the same name, and
            // either one has to show today's date.
            if (auto* date = d->findChild<QDateTimeEdit*>(QStringLiteral("dbdtEAW_Date")))
                EXPECT_EQ(date->date(), QDate::currentDate());
            else if (auto* typed = d->findChild<QLineEdit*>(QStringLiteral("dbdtEAW_Date"))) // a date typed "dd.MM.yyyy"
                EXPECT_EQ(typed->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
            else
                ADD_FAILURE() << "no issue date control";
            auto* reason = d->findChild<QComboBox*>(QStringLiteral("dbcbxAnlass"));
            // Without the control the dialog is rejected, because leaving it open would block the
            // test.
            if (!reason) {
                ADD_FAILURE() << "no reason control";
                d->reject();
                return;
            }
            reason->setFocus();
            const int i = reason->findText(QStringLiteral("Vermietung/Verkauf"));
            EXPECT_GE(i, 0);
            reason->setCurrentIndex(i);
            // In Qt setCurrentIndex() does not send activated(), which stands for a choice by the
            // user. It is sent by hand so that handlers connected to it run as they would after a
            // real selection.
            emit reason->activated(i);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        infoPoll.start(5);
        // the buttons' page, as the user goes there
        w.ProjektNotebook->setCurrentWidget(w.findChild<QWidget*>(QStringLiteral("TPGrundlagen")));
        auto* info = w.findChild<QPushButton*>(QStringLiteral("btnEAWInfo"));
        ASSERT_TRUE(info && info->isEnabled());
        // Returns after the dialog has been closed, so infoSeen can be checked right below.
        QTest::mouseClick(info, Qt::LeftButton);
        ASSERT_TRUE(infoSeen);
        // The chosen text "Vermietung/Verkauf" is stored as the number 3.
        EXPECT_EQ(p.fieldByName(QStringLiteral("Anlass")).asInteger(), 3);
        // Nobody typed a date in the dialog, yet confirming it has to store the one it showed.
        EXPECT_EQ(p.fieldByName(QStringLiteral("EAW_Date")).asDateTime().date(), QDate::currentDate());

        // "Energieausweis ausstellen...": the window with its five pages, "PDF" into a file
        const QString pdf = h.env.dir.path() + QStringLiteral("/Energieausweis Mühlbach.pdf");
        bool certificateSeen = false, fileAsked = false;
        QTimer filePoll;
        // A second timer is needed because the file dialog runs inside the certificate window,
        // while that window's own handler is still waiting for the "PDF" click to return.
        QObject::connect(&filePoll, &QTimer::timeout, [&] {
            auto* fd = modal<QFileDialog>();
            if (!fd)
                return;
            filePoll.stop();
            fileAsked = true;
            fd->selectFile(pdf);
            // Queued, so that the dialog closes from its own event loop after this handler has
            // returned.
            QMetaObject::invokeMethod(fd, "accept", Qt::QueuedConnection);
        });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* d = modal<wb::exchange::TfrmEAW14>();
            if (!d)
                return;
            poll.stop();
            certificateSeen = true;
            EXPECT_EQ(imageCount(d->document().body()), 5);
            d->resize(900, 1000);
            d->grab().save(h.env.dir.path() + QStringLiteral("/certificate_window.png"));
            if (const QByteArray keep = qgetenv("WB_SCREENSHOT_DIR"); !keep.isEmpty())
                d->grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("/certificate_window.png"));
            // Has to run before the click on "PDF", which does not return until the file dialog is
            // closed.
            filePoll.start(5);
            QTest::mouseClick(d->btnPdf, Qt::LeftButton);
            // Reached after the file dialog has closed; it ends the certificate window and with it
            // the click on "btnShowEAW".
            QTest::mouseClick(d->btnClose, Qt::LeftButton);
        });
        poll.start(5);
        auto* show = w.findChild<QPushButton*>(QStringLiteral("btnShowEAW"));
        ASSERT_TRUE(show && show->isEnabled());
        QTest::mouseClick(show, Qt::LeftButton);
        ASSERT_TRUE(certificateSeen) << boxes.join("\n").toStdString();
        ASSERT_TRUE(fileAsked);
        // The tools below need the file, so a missing one ends the test here together with the
        // recorded boxes.
        ASSERT_TRUE(QFile::exists(pdf)) << boxes.join("\n").toStdString();
        // The "-" makes pdftotext write to standard output, where run() picks the text up.
        const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        // These are the entries typed at the start, now read from the finished PDF. The town comes
        // from the postcode lookup, and case is ignored so that a heading in other letters still
        // counts.
        for (const QString& want : {QStringLiteral("ENERGIEAUSWEIS"), QStringLiteral("Am Mühlbach 12"), QStringLiteral("79098 Freiburg"),
                                    QStringLiteral("1978"), QStringLiteral("1998, 2012")})
            EXPECT_TRUE(text.contains(want, Qt::CaseInsensitive)) << want.toStdString() << "\n" << text.left(3000).toStdString();
        // page 2 carries the house's CO2 emission per m² (the chain's sum of the carriers' final
        // energy times their factors), as the report prints it
        const wb::calc4108::TVariantCalcData& d = w.Calculation().Calc().VariantData(0);
        // The area is the divisor below, so it must be above zero.
        ASSERT_GT(d.AN, 0);
        ASSERT_GT(d.EmCO, 1000.0);
        // The total emission is divided by the area: 3000 kg over 150 m² would print as 20
        // kg/(m²a) with one decimal. The same formatting function is used, so separators match the
        // printed page.
        const QString co2 = wb::report::certificate::fmt("%.1n kg/(m²a)", d.EmCO / d.AN);
        EXPECT_TRUE(text.contains(co2)) << co2.toStdString() << "\n" << text.left(3000).toStdString();
        // its pages are text in fonts, not pictures
        EXPECT_TRUE(run(QStringLiteral("pdffonts"), {pdf}).contains(QStringLiteral("Liberation"))) << run(QStringLiteral("pdffonts"), {pdf}).toStdString();
        // An upper limit of 1,536,000 bytes, which five pages stored as large pictures could
        // easily pass.
        EXPECT_LT(QFileInfo(pdf).size(), 1500 * 1024);
        if (const QByteArray keep = qgetenv("WB_SCREENSHOT_DIR"); !keep.isEmpty())
            QFile::copy(pdf, QString::fromLocal8Bit(keep) + QStringLiteral("/certificate.pdf"));
        // Emptied before the postcode table it refers to is destroyed at the end of the block.
        wb::window4108::TfrmProjekt::plzSource() = nullptr;
        w.SetModified(false);
    }
    wb::apps::uninstallWiring();
}
