// The output file, back-end, recalculation and showing rules.
#include "project/composition/OutputPlan.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

using namespace wb::project;

namespace {

TOutputInput input(quint8 kind)
{
    TOutputInput in;
    in.Prefix = QStringLiteral("Warmbau Ausgabe von ");
    in.Kind = kind;
    in.ProjectName = QStringLiteral("/p/Haus"); // as the window holds it: the file without its extension
    in.ProjectFolder = QStringLiteral("/p/");
    in.ProjektDir = QStringLiteral("/projekte/");
    in.TempDir = QStringLiteral("/tmp/t/");
    in.VariantNumbers = {0, 3, 1};
    return in;
}

bool exists(const QString& d) { return d == QLatin1String("/aus"); }
bool missing(const QString&) { return false; }

} // namespace

TEST(OutputPlan, FolderNameAndBackend)
{
    const struct {
        quint8 kind;
        bool save, usePath;
        int processor;
        bool (*dirs)(const QString&);
        const char* file;
        int backend;
        const char* verb;
    } cases[] = {
        {okBericht, true, false, 0, missing, "/p/Warmbau Ausgabe von Haus.rtf", 0, ""},
        {okBericht, true, true, 0, exists, "/aus/Warmbau Ausgabe von Haus.rtf", 0, ""},
        {okBericht, true, true, 0, missing, "/p/Warmbau Ausgabe von Haus.rtf", 0, ""},
        {okBericht, false, true, 0, exists, "/tmp/t/Warmbau Ausgabe von Haus.rtf", 0, ""},
        {okBericht, true, false, 1, missing, "/p/Warmbau Ausgabe von Haus.odt", 1, "open"},
        {okBericht, false, false, 1, missing, "/tmp/t/Warmbau Ausgabe von Haus.ott", 1, "new"},
        {okBericht, true, false, 2, missing, "/p/Warmbau Ausgabe von Haus.doc", 2, "open"},
        {okBericht, false, false, 2, missing, "/tmp/t/Warmbau Ausgabe von Haus.dot", 2, "new"},
        {okBauteil, true, false, 1, missing, "/p/Warmbau Ausgabe von Haus.rtf", 0, ""},
        {okEnergieausweis, true, true, 2, exists, "/tmp/t/Warmbau Ausgabe von Haus.rtf", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TOutputInput in = input(c.kind);
        in.Settings = {c.save, c.usePath, QStringLiteral("/aus"), c.processor, false};
        const TOutputPlan p = planOutput(in, c.dirs);
        EXPECT_EQ(p.FileName, QString::fromUtf8(c.file));
        EXPECT_EQ(p.Backend, c.backend);
        EXPECT_EQ(p.ShellVerb, QString::fromUtf8(c.verb));
        EXPECT_EQ(p.AskOpenFile, c.kind != okEnergieausweis && c.backend == 0);
        EXPECT_EQ(p.ShowResult, c.kind != okEnergieausweis);
        EXPECT_EQ(p.KeepDocumentName, c.save);
    }
    TOutputInput in = input(okBericht);
    in.ProjectFolder.clear();
    in.Settings.SaveOutput = true;
    EXPECT_EQ(planOutput(in, missing).Folder, "/projekte/");
}

TEST(OutputPlan, RecalculationPreviewAndOffset)
{
    TOutputInput in = input(okBericht);
    in.CalcDue[3] = true;
    TOutputPlan p = planOutput(in, missing);
    EXPECT_TRUE(p.MarkAllDue); // master data: every variant of the list
    EXPECT_EQ(p.Recalculate, (std::vector<int>{0, 3, 1}));
    in.CurrentVariant = 3;
    p = planOutput(in, missing);
    EXPECT_EQ(p.Recalculate, std::vector<int>{3});
    EXPECT_EQ(p.Variant, 3);
    in.Kind = okSommer;
    EXPECT_TRUE(planOutput(in, missing).Recalculate.empty());

    in.Kind = okVorschau;
    in.Settings.WriteProtect = true;
    in.Firstpage = 1;
    p = planOutput(in, missing);
    EXPECT_TRUE(p.ReadOnly);
    EXPECT_EQ(p.PageOffset, 0);
    in.Kind = okBericht;
    in.Firstpage = 3;
    p = planOutput(in, missing);
    EXPECT_FALSE(p.ReadOnly);
    EXPECT_EQ(p.PageOffset, 2);
}

TEST(OutputPlan, CallersAndPreviewRefusals)
{
    ASSERT_NE(outputCaller("AuswBerichtClick"), nullptr);
    EXPECT_STREQ(outputCaller("AuswBerichtClick")->prefix, "Warmbau Ausgabe von ");
    EXPECT_EQ(outputCaller("CreateEAWClick")->kind, okEnergieausweis);
    EXPECT_EQ(outputCaller("Unbekannt"), nullptr);
    EXPECT_EQ(checkGridPreview({"A", "B"})->Caption, "Fehler");
    EXPECT_EQ(checkGridPreview({"Inhaltsverzeichnis"})->Text, "Dieser Baustein kann nicht als Vorschau angezeigt werden.");
    EXPECT_FALSE(checkGridPreview({"Vorwort"}));
    EXPECT_TRUE(checkTreePreview("Formulare", true));
    EXPECT_FALSE(checkTreePreview("Vorwort", false));
}

namespace {

// A run that records what happens.
struct Recorder {
    QStringList log;
    TOutputRun run;
    explicit Recorder(bool failCalc = false)
    {
        run.PostAllTables = [this] { log << "post"; };
        run.ReplaceOpenOutput = [this](const QString&) { log << "ask"; return answer; };
        run.CreateForm = [this](const TOutputPlan&) { log << "form"; return true; };
        run.BeginUpdate = [this] { log << "begin"; };
        run.EndUpdate = [this] { log << "end"; };
        run.MarkAllDue = [this] { log << "due"; };
        run.CalcBauteile = [this, failCalc](int v) {
            if (failCalc)
                throw std::runtime_error("kaputt");
            log << QString("bauteile %1").arg(v);
        };
        run.CalculateVariant = [this](int v) { log << QString("calc %1").arg(v); };
        run.RunForm = [this] { log << "run"; run.OutputFailed = fail; };
        run.CloseForm = [this] { log << "close"; };
        run.ShowInEditor = [this](const TOutputPlan&) { log << "editor"; };
        run.OpenInShell = [this](const QString&, const QString& verb) { log << "shell " + verb; };
        run.LogError = [this](const QString& e) { log << "error " + e; };
        run.Notice = [this](const QString& e) { log << "notice " + e; };
    }
    bool answer = true;
    bool fail = false;
};

} // namespace

TEST(OutputRun, StepsInOrderAndTheirOutcomes)
{
    TOutputInput in = input(okBericht);
    in.CalcDue[3] = true;
    in.CurrentVariant = 3;
    const TOutputPlan plan = planOutput(in, missing);
    {
        Recorder r;
        EXPECT_TRUE(runOutput(plan, r.run));
        EXPECT_EQ(r.log, (QStringList{"post", "ask", "form", "begin", "bauteile 3", "calc 3", "run", "end", "close", "editor"}));
    }
    {
        Recorder r; // No to the open-file question cancels everything
        r.answer = false;
        EXPECT_FALSE(runOutput(plan, r.run));
        EXPECT_EQ(r.log, (QStringList{"post", "ask"}));
    }
    {
        Recorder r(true); // a failing calculation is a log line; the form stays open on failure
        r.fail = true;
        EXPECT_TRUE(runOutput(plan, r.run));
        EXPECT_EQ(r.log, (QStringList{"post", "ask", "form", "begin", "error kaputt", "calc 3", "run", "end"}));
    }
    {
        Recorder r; // no output form registered
        r.run.CreateForm = nullptr;
        EXPECT_FALSE(runOutput(plan, r.run));
        EXPECT_EQ(r.log, (QStringList{"post", "ask", "notice Die Ausgabe ist nicht verfügbar."}));
    }
    {
        Recorder r; // out of memory while making the form
        r.run.CreateForm = [](const TOutputPlan&) -> bool { throw std::bad_alloc(); };
        EXPECT_FALSE(runOutput(plan, r.run));
        EXPECT_EQ(r.log.back(), "notice " + QString::fromUtf8(kOutOfMemoryText));
    }
    {
        Recorder r; // office suite: no question, the shell opens the template as new
        TOutputInput o = input(okBericht);
        o.Settings.OutputProcessor = 1;
        EXPECT_TRUE(runOutput(planOutput(o, missing), r.run));
        EXPECT_EQ(r.log.front(), "post");
        EXPECT_EQ(r.log[1], "form");
        EXPECT_EQ(r.log.back(), "shell new");
        EXPECT_TRUE(r.log.contains("due"));
    }
    {
        Recorder r; // the certificate shows nothing itself
        EXPECT_TRUE(runOutput(planOutput(input(okEnergieausweis), missing), r.run));
        EXPECT_EQ(r.log, (QStringList{"post", "form", "begin", "run", "end", "close"}));
    }
}
