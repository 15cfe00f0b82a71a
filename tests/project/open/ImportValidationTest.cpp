// The residential import into the other procedure and the validation run, with test kinds.
#include "TestKind.h"

#include "project/open/ProjectOpener.h"
#include "project/persist/ProjectFile.h"
#include "project/open/ValidationRun.h"
#include "shell/app/ShellHooks.h"
#include "shell/app/TfrmMain.h"
#include "shell/data/CsvStream.h"
#include "shell/data/Schema.h"
#include "support/MainWindowStart.h"

#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace wbtest;
using namespace wb::project;
using wb::shell::MemTable;
using wb::shell::TfrmMain;

namespace {

// A kind that records one row per project into the validation table, asking before it
// overwrites the rows of the same project.
class ValidationKind : public TestKind {
public:
    using TestKind::TestKind;
    static inline bool answer = true;
    static inline QStringList questions;
    void LoadValidierung(const QString& fileName) override
    {
        wb::shell::TPakStreams pak;
        if (readProjectKind(pak, fileName) != model().ProjectKind)
            throw wb::EGUIException(QStringLiteral("falsche Projektart"));
        loaded = QFileInfo(fileName).completeBaseName();
    }
    bool SaveValidierung(MemTable& t) override
    {
        if (t.locate(QStringLiteral("Version;ProjektID"), {QStringLiteral("T"), loaded})) {
            questions << loaded;
            if (!answer)
                return false;
            t.deleteRecord();
        }
        t.append();
        t.fieldByName(QStringLiteral("Version")).setAsString(QStringLiteral("T"));
        t.fieldByName(QStringLiteral("ProjektID")).setAsString(loaded);
        t.post();
        return true;
    }
    QString loaded;
};

struct Env {
    TempDir tmp;
    Boxes boxes;
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<TProjectOpener> opener;
    Env()
    {
        main = startMainWindow(homeStartOptions(tmp));
        for (int kind : {1, 3})
            TProjectOpener::registerKind(kind, [kind](QWidget* owner, const QString& f, const QString& t, bool cad) {
                return new ValidationKind(owner, f, t, kind, cad);
            });
        opener = std::make_unique<TProjectOpener>(*main);
        boxes.seen.clear();
    }
    ~Env()
    {
        opener.reset();
        TProjectOpener::unregisterKind(1);
        TProjectOpener::unregisterKind(3);
        wb::shell::shellHooks() = wb::shell::ShellHooks{};
    }
    QString project(const QString& name, int kind)
    {
        const QString file = tmp.file(name);
        QDir().mkpath(QFileInfo(file).path());
        TestKind w(nullptr, QString(), tmp.path(), kind);
        w.model().SetFileName(file);
        w.SaveProject();
        return file;
    }
};

} // namespace

TEST(ResidentialImport, TheChosenProcedureOpensTheFileAndOnlyItsOwnKindKeepsTheName)
{
    Env env;
    const QString one = env.project("eins.prj", 1);
    const QString three = env.project("drei.prj", 3);
    const struct {
        QString file;
        bool rb1;
        int kind;
        QString text;
        bool keepsName;
    } cases[] = {
        {one, true, 1, TfrmWGImport::defaultText(), true},
        {one, false, 3, TfrmWGImport::defaultText(), false},
        {three, true, 1, TfrmWGImport::kind3Text(), false},
        {three, false, 3, TfrmWGImport::kind3Text(), true},
    };
    for (const auto& c : cases) {
        QString title;
        env.opener->askImportFile = [&](const QString&) { return c.file; };
        QString shown;
        env.opener->runWGImport = [&](TfrmWGImport& d) {
            shown = d.lblCaption->text();
            title = d.windowTitle();
            EXPECT_TRUE(d.rb1->isChecked());
            (c.rb1 ? d.rb1 : d.rb2)->setChecked(true);
            return int(QDialog::Accepted);
        };
        TProjektClass* w = env.opener->MMImportWGClick();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(shown, c.text);
        EXPECT_EQ(title, QStringLiteral("Projekt öffnen"));
        EXPECT_EQ(w->ProjectKind(), c.kind);
        EXPECT_EQ(w->FileName().isEmpty(), !c.keepsName) << c.file.toStdString() << " " << c.kind;
        w->SetModified(false);
        w->close();
        delete w;
    }
    EXPECT_TRUE(env.boxes.seen.isEmpty());
}

TEST(ResidentialImport, RefusesOpenFilesOtherKindsAndProceduresWithoutAWindow)
{
    Env env;
    const QString one = env.project("eins.prj", 1);
    const QString two = env.project("zwei.prj", 2);
    bool dialog = false;
    env.opener->runWGImport = [&](TfrmWGImport& d) {
        dialog = true;
        d.rb2->setChecked(true);
        return int(QDialog::Accepted);
    };
    env.opener->askImportFile = [&](const QString&) { return two; };
    EXPECT_EQ(env.opener->MMImportWGClick(), nullptr);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(env.boxes.seen, QStringList{QStringLiteral("Fehler: Das Projekt ist kein Wohngebäude. Ein Import ist nur für Wohngebäude möglich.")});

    env.boxes.seen.clear();
    env.opener->askImportFile = [&](const QString&) { return one; };
    TProjectOpener::unregisterKind(3);
    EXPECT_EQ(env.opener->MMImportWGClick(), nullptr);
    EXPECT_EQ(env.boxes.seen, QStringList{QStringLiteral("Fehler: ") + kindNotBuiltText(3)});

    env.boxes.seen.clear();
    env.opener->runWGImport = [&](TfrmWGImport&) { return int(QDialog::Accepted); };
    ASSERT_NE(env.opener->MMImportWGClick(), nullptr);
    EXPECT_EQ(env.opener->MMImportWGClick(), nullptr);
    EXPECT_EQ(env.boxes.seen, QStringList{QStringLiteral("Fehler: Das Projekt ist bereits geöffnet.")});

    // Cancel, a missing file and another extension end the command silently.
    env.boxes.seen.clear();
    const QString txt = env.tmp.file("eins.txt");
    QFile::copy(one, txt);
    for (const QString& f : {QString(), env.tmp.file("fehlt.prj"), txt}) {
        env.opener->askImportFile = [&](const QString&) { return f; };
        EXPECT_EQ(env.opener->MMImportWGClick(), nullptr);
    }
    EXPECT_TRUE(env.boxes.seen.isEmpty());
}

TEST(ValidationRun, ProjectsOfEverySectionAppendRowsInOrderAndAskBeforeOverwriting)
{
    Env env;
    const QString folder = env.tmp.file("Validierung/");
    env.project("Validierung/a.prj", 1);
    env.project("Validierung/sub/b.prj", 3);
    env.project("Validierung/c.prj", 3);
    {
        QFile bad(folder + "kaputt.prj");
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("kein Projekt");
    }
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(folder + "validation.ini", "[WG4108]\na.prj=\nfehlt.prj=\n../ausbruch.prj=\n[NWG18599]\n[WG18599]\nsub/b.prj=\nkaputt.prj=\nc.prj=1\n");
    MemTable table(wb::shell::SchemaCatalog::shipped().schema(QStringLiteral("tblValidation")));
    table.open();
    write(folder + "validation.csv", saveTableStream(table, wb::shell::CsvStreamFormat::kbmCSVStreamFormat()));
    const QString out = env.tmp.file("data/Validierung/validation.csv");
    QStringList messages;
    int windows = 0;
    TValidationRun run;
    run.folder = folder;
    run.output = out;
    run.makeWindow = [&](int kind) -> TProjektClass* {
        ++windows;
        return new ValidationKind(nullptr, QString(), env.tmp.path(), kind);
    };
    run.message = [&](const QString& m) { messages << m; };
    auto ids = [&] {
        MemTable t(wb::shell::SchemaCatalog::shipped().schema(QStringLiteral("tblValidation")));
        t.open();
        QFile f(out);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        wb::shell::loadTableStream(t, f.readAll(), wb::shell::CsvStreamFormat::kbmCSVStreamFormat());
        QStringList l;
        for (t.first(); !t.eof(); t.next())
            l << t.fieldByName(QStringLiteral("ProjektID")).asString();
        return l;
    };
    ValidationKind::questions.clear();
    runValidation(run, table);
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Fehler bei Projekt ") + QDir::cleanPath(env.tmp.file("ausbruch.prj")),
                                     QStringLiteral("Fehler bei Projekt ") + QDir::cleanPath(folder + "kaputt.prj")}));
    EXPECT_EQ(ids(), (QStringList{"a", "b", "c"}));

    // Again, from the table just written, answering no: the rows stay, one question each.
    QFile::remove(folder + "validation.csv");
    QFile::copy(out, folder + "validation.csv");
    ValidationKind::answer = false;
    runValidation(run, table);
    ValidationKind::answer = true;
    EXPECT_EQ(ValidationKind::questions, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(ids(), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(QFileInfo::exists(out + ".bak"));
}

TEST(ValidationRun, MissingIniOrTableStopsBeforeAnyProject)
{
    Env env;
    const QString folder = env.tmp.file("Validierung/");
    QDir().mkpath(folder);
    MemTable table(wb::shell::SchemaCatalog::shipped().schema(QStringLiteral("tblValidation")));
    int windows = 0;
    TValidationRun run;
    run.folder = folder;
    run.output = env.tmp.file("out/validation.csv");
    run.makeWindow = [&](int) -> TProjektClass* {
        ++windows;
        return nullptr;
    };
    EXPECT_THROW(runValidation(run, table), wb::EWarmbauException);
    QFile ini(folder + "validation.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[WG4108]\na.prj=\n");
    ini.close();
    EXPECT_THROW(runValidation(run, table), wb::EWarmbauException);
    EXPECT_EQ(windows, 0);
    EXPECT_FALSE(QFileInfo::exists(run.output));
    // The data folder's copy is read first.
    QDir().mkpath(env.tmp.file("data/Validierung"));
    EXPECT_EQ(validationFolder(env.tmp.file("data"), env.tmp.path()), folder);
    QFile::copy(folder + "validation.ini", env.tmp.file("data/Validierung/validation.ini"));
    EXPECT_EQ(validationFolder(env.tmp.file("data"), env.tmp.path()), env.tmp.file("data/Validierung/"));
}
