/*
 * Checks how values calculated by the program are protected when a user types over them, and how
 * they are recalculated. Typing fires a field's change handler, which asks a question if the row's
 * flag marks the value as computed: No brings a computed value back, Yes keeps the typed one and
 * clears the flag and the data behind it. The fixture holds one filled row per table, THost
 * records questions and errors, and the hooks replace the dialogs, the calculators and the
 * planner. Hooks have to be set before make(), which builds and attaches the object under test.
 */
#include "InputsFixture.h"
#include "project/inputs/ComputedValues.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace wb::project;
using namespace wbtest::inputs;
using wb::shell::Field;

namespace {

// Holds the host, the hooks and the object under test. Unless a test fills h.answers, questions
// are answered with No.
struct Computed : ::testing::Test {
    THost h;
    TComputedHooks hooks;
    std::unique_ptr<TComputedValues> cv;
    int spreadCalls = 0;
    MemTable& w() { return *h.tables().FensterTabelle; }
    MemTable& fa() { return *h.tables().FAufbauTabelle; }
    // This name equals the namespace wb, yet wb::shell still works inside the tests, because
    // lookup before :: ignores functions.
    MemTable& wb() { return *h.tables().WbrueckenTabelle; }
    MemTable& au() { return *h.tables().AufbauTabelle; }
    MemTable& p() { return *h.model.Tables().ProjektTabelle; }

    void SetUp() override
    {
        auto& s = h.tables();
        // the standard window "3,23" of DIN EN ISO 10077-1
        addCompleteRow(*s.FAufbauTabelle, {{"ID", 70}, {"Bauteilname", "2-fach"}, {"G", 0.6}, {"Ug", 1.1}, {"Uf", 1.4}, {"Psig", 0.04},
                                           {"Flaeche", 3.23}, {"Rahmenanteil", 27.4}, {"lg", 6.28}, {"Uw", 1.3},
                                           {"UwMemoUsed", true}, {"gtot", 0.3}, {"gMemoUsed", true}, {"rhov", 0.2}});
        // The flags UwMemoUsed and lgMemoUsed mark Uw and lg as computed. Without UwMemoUsed,
        // typing into Uw would ask nothing.
        addCompleteRow(*s.FensterTabelle, {{"ID", 20}, {"Bauteilname", "F1"}, {"AufbauID", 70}, {"Flaeche", 3.23},
                                           {"Rahmenanteil", 27.4}, {"lg", 6.28}, {"lp", 1.0}, {"Paneelanteil", 0.0},
                                           {"PAFlaeche", 0.5}, {"lgMemo", "6,28"}, {"lgMemoUsed", true}, {"Uw", 1.3},
                                           {"UwMemoUsed", true}});
        // WBDataUsed marks Psi as coming from the planner, and WBData is the drawing it came from.
        addCompleteRow(*s.WbrueckenTabelle, {{"ID", 30}, {"Bezeichnung", "Attika"}, {"WBVFaktor", 0.05}, {"Psi2", 0.05},
                                             {"WBDataUsed", true}, {"Typ1", "Attika gedämmt"}, {"Typ2", "AW-D"},
                                             {"WBData", QByteArray("drawing")}});
        addCompleteRow(*s.AufbauTabelle, {{"ID", 40}, {"Bauteilname", "Wand"}, {"UWert", 0.28}, {"UMemoUsed", true}});
        addCompleteRow(*s.AufbauTabelle, {{"ID", 41}, {"Bauteilname", "Dach"}, {"UWert", 0.2}, {"UMemoUsed", true}});
        hooks.SpreadFlaecheChange = [this](Field) { ++spreadCalls; };
        // Returns a different value for each row, 0.31 for ID 40 and 0.17 otherwise, and neither
        // equals a stored value. A result therefore shows which row was calculated and that it was
        // calculated at all.
        hooks.ConstructionCalc = [](MemTable& c, double& u, double& k) {
            u = c.fieldByName("ID").asInteger() == 40 ? 0.31 : 0.17;
            k = 0;
            return true;
        };
        make();
    }
    // Called again by tests that change a hook, so that a new object receives it. The new object
    // is constructed before the assignment destroys the old one, and Attach runs after that, so
    // only the new object's handlers are in place.
    void make()
    {
        cv = std::make_unique<TComputedValues>(h, hooks);
        // The counting handlers are installed before Attach, so a test can tell whether they were
        // silent during an internal write and whether they are back afterwards.
        for (const char* f : {"lg", "lp", "Paneelanteil", "Rahmenanteil"})
            w().fieldByName(f).onChange() = hooks.SpreadFlaecheChange;
        cv->Attach(h.tables());
        cv->AttachProject(p());
    }
    // Imitates a user's keystroke: the row goes into edit mode and the assignment fires the change
    // handler. It does not post, so the caller does that unless the handler has already posted the
    // row.
    void type(MemTable& t, const char* field, const QVariant& v)
    {
        TProjectModel::EnsureEditMode(t);
        t.fieldByName(field).setValue(v);
    }
};

} // namespace

TEST_F(Computed, StandardWindowsGiveTheNormsUwValues)
{
    struct Case {
        const char* area;
        double ug, uf, frame, lg, uw;
    };
    // DIN EN ISO 10077-1 by hand: (0.726*3.23*1.1 + 0.274*3.23*1.4 + 6.28*0.04)/3.23 = 1.2600 -> 1.3;
    // (0.65*1.82*0.7 + 0.35*1.82*1.0 + 4.38*0.04)/1.82 = 0.9013 -> 0.90
    const Case cases[] = {{"3,23", 1.1, 1.4, 27.4, 6.28, 1.3}, {"1,82", 0.7, 1.0, 35, 4.38, 0.9}};
    // Both results are rounded to two significant figures: 1.2600 becomes 1.3 and 0.9013 becomes
    // 0.90.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        MemTable& t = at(fa(), 70);
        TProjectModel::EnsureEditMode(t);
        t.fieldByName("Ug").setAsFloat(c.ug);
        t.fieldByName("Uf").setAsFloat(c.uf);
        t.fieldByName("Flaeche").setAsFloat(QString(c.area).replace(',', '.').toDouble());
        // The standard window is picked by its area as text and supplies frame share and lg.
        // RecalcStandardUw needs both, so it comes afterwards.
        ASSERT_TRUE(ApplyStandardWindow(t, c.area));
        EXPECT_NEAR(t.fieldByName("Rahmenanteil").asFloat(), c.frame, 1e-9);
        EXPECT_NEAR(t.fieldByName("lg").asFloat(), c.lg, 1e-9);
        RecalcStandardUw(t);
        EXPECT_NEAR(t.fieldByName("Uw").asFloat(), c.uw, 1e-6);
        EXPECT_TRUE(t.fieldByName("UwMemoUsed").asBoolean());
        t.post();
    }
    // A size that is not in the table is reported by the return value.
    EXPECT_FALSE(ApplyStandardWindow(fa(), "2,00"));
}

// With no area there is nothing to divide by, so Uw becomes 0 and its flag is cleared. A later
// entry by hand then raises no question.
TEST_F(Computed, AComputedUwOfAtMostPointOneIsStoredAsNone)
{
    MemTable& t = at(fa(), 70);
    TProjectModel::EnsureEditMode(t);
    t.fieldByName("Flaeche").setAsFloat(0); // no area: no computed Uw
    RecalcStandardUw(t);
    EXPECT_EQ(t.fieldByName("Uw").asFloat(), 0.0);
    EXPECT_FALSE(t.fieldByName("UwMemoUsed").asBoolean());
    t.post();
    // the window's recalculation follows the same rule and never fires Uw's handler
    TProjectModel::EnsureEditMode(at(w(), 20));
    w().fieldByName("Flaeche").setAsFloat(0);
    RecalcWindowUw(w(), fa());
    EXPECT_EQ(w().fieldByName("Uw").asFloat(), 0.0);
    EXPECT_FALSE(w().fieldByName("UwMemoUsed").asBoolean());
    EXPECT_TRUE(h.questions.isEmpty());
}

// Goes through No, Yes and an unprotected entry on the same row; the order matters, because Yes
// clears the flag the last part relies on.
TEST_F(Computed, TypingOverAComputedWindowUw)
{
    // No: the computed value comes back
    at(w(), 20);
    type(w(), "Uw", 2.0);
    ASSERT_EQ(h.questions, QStringList{QString::fromUtf8(kAskUw)});
    EXPECT_TRUE(h.taskModal.back());
    EXPECT_NEAR(w().fieldByName("Uw").asFloat(), 1.3, 1e-6);
    EXPECT_TRUE(w().fieldByName("UwMemoUsed").asBoolean());
    // The row is still being edited after the answer, so the test posts it itself.
    w().post();

    // Yes: the typed value stays, the panel and edge-seal data go, area and frame share stay
    h.answers = {true};
    type(at(w(), 20), "Uw", 2.0);
    EXPECT_DOUBLE_EQ(w().fieldByName("Uw").asFloat(), 2.0);
    EXPECT_FALSE(w().fieldByName("UwMemoUsed").asBoolean());
    // Cleared means null, not 0, while the flags belonging to the memos become false.
    for (const char* f : {"lp", "lg", "Paneelanteil", "PAFlaeche", "lpMemo", "lgMemo", "PAMemo"})
        EXPECT_TRUE(w().fieldByName(f).isNull()) << f;
    for (const char* f : {"lpMemoUsed", "lgMemoUsed", "PAMemoUsed"})
        EXPECT_FALSE(w().fieldByName(f).asBoolean()) << f;
    EXPECT_DOUBLE_EQ(w().fieldByName("Flaeche").asFloat(), 3.23);
    EXPECT_DOUBLE_EQ(w().fieldByName("Rahmenanteil").asFloat(), 27.4);
    EXPECT_EQ(h.ooChanges, 1);
    EXPECT_EQ(spreadCalls, 0); // the clearing did not reach the spreadsheet handler
    w().post();

    // without a computed value nothing is asked
    type(at(w(), 20), "Uw", 1.6);
    // Still the two questions from the No and the Yes above; the third entry added none.
    EXPECT_EQ(h.questions.size(), 2);
    // the handlers are back where they were
    type(w(), "lg", 1.0);
    // The count goes from 0 to 1, so the handler was only taken off while the fields were cleared.
    EXPECT_EQ(spreadCalls, 1);
    w().post();
}

// The same rule for the window construction, except that Yes also clears its area, which a window
// keeps. The frame share stays in both.
TEST_F(Computed, TypingOverAComputedConstructionUw)
{
    type(at(fa(), 70), "Uw", 2.0);
    EXPECT_NEAR(fa().fieldByName("Uw").asFloat(), 1.3, 1e-6);
    fa().post();
    h.answers = {true};
    type(at(fa(), 70), "Uw", 2.0);
    EXPECT_DOUBLE_EQ(fa().fieldByName("Uw").asFloat(), 2.0);
    EXPECT_FALSE(fa().fieldByName("UwMemoUsed").asBoolean());
    for (const char* f : {"Flaeche", "lp", "lg", "Paneelanteil"})
        EXPECT_TRUE(fa().fieldByName(f).isNull()) << f;
    EXPECT_DOUBLE_EQ(fa().fieldByName("Rahmenanteil").asFloat(), 27.4);
    fa().post();
}

// No restores 0.05 and keeps the planner flag; Yes accepts 0.2 and drops the flag, so the
// following 0.3 goes through without a question.
TEST_F(Computed, PsiFromThePlannerIsProtected)
{
    type(at(wb(), 30), "WBVFaktor", 0.2);
    EXPECT_EQ(h.questions.last(), QString::fromUtf8(kAskPsi));
    EXPECT_DOUBLE_EQ(wb().fieldByName("WBVFaktor").asFloat(), 0.05);
    EXPECT_TRUE(wb().fieldByName("WBDataUsed").asBoolean());
    wb().post();
    h.answers = {true};
    type(at(wb(), 30), "WBVFaktor", 0.2);
    EXPECT_DOUBLE_EQ(wb().fieldByName("WBVFaktor").asFloat(), 0.2);
    EXPECT_FALSE(wb().fieldByName("WBDataUsed").asBoolean());
    EXPECT_EQ(h.ooChanges, 1);
    wb().post();
    type(at(wb(), 30), "WBVFaktor", 0.3);
    EXPECT_EQ(h.questions.size(), 2);
    wb().post();
}

// The new construction is looked up by its ID and its Ug, Uf and Psig are used with the window's
// own area, frame share and lg. The program's write to Uw must not look like typing, so no
// question may appear.
TEST_F(Computed, ChangingTheWindowsConstructionRecomputesUw)
{
    addCompleteRow(fa(), {{"ID", 71}, {"Bauteilname", "3-fach"}, {"G", 0.5}, {"Ug", 0.7}, {"Uf", 1.0}, {"Psig", 0.04}});
    at(w(), 20);
    type(w(), "AufbauID", 71);
    EXPECT_TRUE(h.questions.isEmpty());
    // (0.726*3.23*0.7 + 0.274*3.23*1.0 + 6.28*0.04)/3.23 = 0.8599 -> 0.86
    EXPECT_NEAR(w().fieldByName("Uw").asFloat(), 0.86, 1e-6);
    w().post();
}

// Unlike Uw, this No path recalculates through the ConstructionCalc hook and posts the row.
TEST_F(Computed, UValueNoRecomputesTheEditedConstructionItself)
{
    // the component calculation's current row is elsewhere: the edited row is computed
    at(au(), 41);
    type(at(au(), 40), "UWert", 0.5);
    EXPECT_EQ(h.questions.last(), QString::fromUtf8(kAskUWert));
    EXPECT_EQ(au().state(), wb::shell::DataSetState::Browse);
    // 0.31 comes from the hook; the stored value was 0.28, so the number was calculated anew and
    // not just put back.
    EXPECT_DOUBLE_EQ(at(au(), 40).fieldByName("UWert").asFloat(), 0.31);
    EXPECT_TRUE(au().fieldByName("UMemoUsed").asBoolean());
    // Calculating the wrong row would have left 0.17 here.
    EXPECT_DOUBLE_EQ(at(au(), 41).fieldByName("UWert").asFloat(), 0.2);
    h.answers = {true};
    type(at(au(), 40), "UWert", 0.5);
    EXPECT_DOUBLE_EQ(au().fieldByName("UWert").asFloat(), 0.5);
    EXPECT_FALSE(au().fieldByName("UMemoUsed").asBoolean());
    au().post();
}

// A protection question makes sense only if the window that can recalculate the value exists. Here
// gMemoUsed and GeoMemoUsed are both true, so only the absent hooks explain the silence.
TEST_F(Computed, HandlersOfMissingWindowsStayUnattached)
{
    // no gtot dialog, no L/B calculator: typing asks nothing
    type(at(fa(), 70), "gtot", 0.5);
    fa().post();
    TProjectModel::EnsureEditMode(p());
    p().fieldByName("GeoMemoUsed").setAsBoolean(true);
    p().fieldByName("LK").setAsFloat(12);
    p().post();
    EXPECT_TRUE(h.questions.isEmpty());
    EXPECT_FALSE(cv->GtotAvailable());
    EXPECT_FALSE(cv->GeoAvailable());
    EXPECT_FALSE(cv->PlannerAvailable());
    EXPECT_FALSE(cv->DescriptionAvailable());
}

TEST_F(Computed, GtotAndLengthWidthThroughTheirWindows)
{
    int closes = 0;
    // The hooks capture locals by reference, so they may only be called while this test body is
    // running.
    hooks.GtotClose = [&](MemTable& c) {
        ++closes;
        c.fieldByName("gtot").setAsFloat(0.42); // its own write does not ask again
    };
    QStringList parts;
    hooks.CalcGeo = [&](const QStringList& lines, double& L, double& B) {
        parts = lines;
        L = 14.5;
        B = 9.25;
        return true;
    };
    make();
    type(at(fa(), 70), "gtot", 0.5);
    EXPECT_EQ(h.questions, QStringList{QString::fromUtf8(kAskGtot)});
    EXPECT_EQ(closes, 1);
    // No opened the hook's window, and its 0.42 replaced the typed 0.5.
    EXPECT_DOUBLE_EQ(fa().fieldByName("gtot").asFloat(), 0.42);
    fa().post();
    h.answers = {true};
    type(at(fa(), 70), "gtot", 0.5);
    EXPECT_FALSE(fa().fieldByName("gMemoUsed").asBoolean());
    // Yes removes the flag and the data behind the computed gtot but leaves the typed value.
    EXPECT_TRUE(fa().fieldByName("rhov").isNull());
    EXPECT_DOUBLE_EQ(fa().fieldByName("gtot").asFloat(), 0.5);
    fa().post();

    TProjectModel::EnsureEditMode(p());
    // Semicolons separate the parts of a line and commas are decimal signs, so "4,5;4,25" holds
    // two numbers. The final line break must not produce an empty third part.
    p().fieldByName("GeoMemo").setAsString("Teil A;10;5\r\nTeil B;4,5;4,25\r\n");
    p().fieldByName("GeoMemoUsed").setAsBoolean(true);
    p().post();
    type(p(), "LK", 20.0);
    EXPECT_EQ(h.questions.last(), QString::fromUtf8(kAskGeo));
    EXPECT_EQ(parts, (QStringList{"Teil A;10;5", "Teil B;4,5;4,25"}));
    EXPECT_EQ(p().state(), wb::shell::DataSetState::Browse);
    // Typing only LK still replaces both numbers, since the calculator returns length and width
    // together.
    EXPECT_DOUBLE_EQ(p().fieldByName("LK").asFloat(), 14.5);
    EXPECT_DOUBLE_EQ(p().fieldByName("Bk").asFloat(), 9.25);
    EXPECT_TRUE(p().fieldByName("GeoMemoUsed").asBoolean());
}

TEST_F(Computed, UwButtonsNeedAreaAndFrameAndRespectTheLock)
{
    int shown = 0;
    bool uwHandlerOffWhileShown = false;
    // The hook looks at Uw's handler while the window is open and then throws, which shows that
    // the handlers are restored on the error path too.
    hooks.ShowWindowUw = [&](MemTable& window, MemTable&) {
        ++shown;
        uwHandlerOffWhileShown = !window.fieldByName("Uw").onChange();
        throw std::runtime_error("injected");
    };
    make();
    at(w(), 20);
    EXPECT_THROW(cv->cxDBButtonUwPropertiesButtonClick(), std::runtime_error);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(uwHandlerOffWhileShown);
    EXPECT_TRUE(bool(w().fieldByName("Uw").onChange()));
    EXPECT_TRUE(bool(w().fieldByName("Rahmenanteil").onChange()));
    EXPECT_NEAR(w().fieldByName("Uw").asFloat(), 1.3, 1e-6); // the first computation ran
    w().post();

    // A frame share of 0 counts as missing: the button reports the error and does not open the
    // window.
    type(at(w(), 20), "Rahmenanteil", 0.0);
    w().post();
    cv->cxDBButtonUwPropertiesButtonClick();
    EXPECT_EQ(h.errors, QStringList{QString::fromUtf8(kNeedAreaAndFrame)});

    TProjectModel::EnsureEditMode(p());
    p().fieldByName("EAWLocked").setAsBoolean(true);
    p().post();
    cv->cxDBButtonUwPropertiesButtonClick();
    cv->cxDBButtonEditStandardUwPropertiesButtonClick();
    // The frame share is still 0, so without the lock check the click would have reported a second
    // error.
    EXPECT_EQ(h.errors.size(), 1);
    EXPECT_EQ(shown, 1);
}

namespace {

// A planner that writes its answer files like the real one.
struct FakePlanner : IThermalBridgePlanner {
    bool started = true;
    // The tests use 1 for accepted, 2 for cancelled and 3 for delete.
    int result = 1;
    QByteArray seen;
    bool sawFile = false;
    bool writesPicture = true;
    bool Started() override { return started; }
    // Reads the hand-over file first, because an accepted run writes its answer to the same path.
    int Exec(const QString& folder) override
    {
        QFile in(QDir(folder).filePath("wb.wbc"));
        sawFile = in.exists();
        if (in.open(QIODevice::ReadOnly))
            seen = in.readAll();
        in.close();
        if (result == 1) {
            QFile out(QDir(folder).filePath("wb.wbc"));
            // EXPECT and not ASSERT, as ASSERT needs a function that returns void.
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("new drawing");
            out.close();
            if (writesPicture) {
                QFile png(QDir(folder).filePath("wb.png"));
                EXPECT_TRUE(png.open(QIODevice::WriteOnly));
                png.write("PNG");
            }
        }
        return result;
    }
    double Psi() const override { return 0.123; }
    QString TypeText() const override { return "Sockel"; }
    QString Description() const override { return "Sockel mit Perimeterdämmung"; }
};

} // namespace

TEST_F(Computed, PlannerHandOver)
{
    QTemporaryDir dir;
    FakePlanner* last = nullptr;
    bool started = false;
    int result = 1;
    // Started and result are read from the locals at each creation, so changing them between
    // clicks steers the next planner. The raw pointer last does not own the planner; it is only
    // valid while the object under test holds it.
    hooks.Planner = [&](const QString&) {
        auto p = std::make_unique<FakePlanner>();
        p->started = started;
        p->result = result;
        last = p.get();
        return std::unique_ptr<IThermalBridgePlanner>(std::move(p));
    };
    make();
    at(wb(), 30);
    cv->cxdbeditPsiPropertiesButtonClick(dir.path());
    EXPECT_EQ(h.errors, QStringList{QString::fromUtf8(kPlannerMissing)});
    // When the planner cannot start, the row must not even enter edit mode.
    EXPECT_EQ(wb().state(), wb::shell::DataSetState::Browse);

    started = true;
    result = 2; // cancelled: nothing changes
    cv->cxdbeditPsiPropertiesButtonClick(dir.path());
    EXPECT_EQ(last->seen, QByteArray("drawing"));
    EXPECT_EQ(wb().fieldByName("WBData").asBytes(), QByteArray("drawing"));
    EXPECT_EQ(h.ooChanges, 0);

    result = 1;
    cv->cxdbeditPsiPropertiesButtonClick(dir.path());
    EXPECT_TRUE(h.questions.isEmpty()); // Psi's own handler was off
    EXPECT_EQ(wb().fieldByName("WBData").asBytes(), QByteArray("new drawing"));
    EXPECT_DOUBLE_EQ(wb().fieldByName("WBVFaktor").asFloat(), 0.123);
    // The planner's single Psi goes into both WBVFaktor and Psi2.
    EXPECT_DOUBLE_EQ(wb().fieldByName("Psi2").asFloat(), 0.123);
    EXPECT_EQ(wb().fieldByName("Typ1").asString(), "Sockel");
    EXPECT_EQ(wb().fieldByName("Beschreibung").asString(), "Sockel mit Perimeterdämmung");
    EXPECT_TRUE(wb().fieldByName("WBDataUsed").asBoolean());
    EXPECT_EQ(wb().fieldByName("Bild").asBytes(), QByteArray("PNG"));
    // The picture is stored in the row and then removed from the folder, so a later run without a
    // picture cannot pick up an old one.
    EXPECT_FALSE(QFile::exists(dir.filePath("wb.png")));
    wb().post();

    result = 3; // "Löschen": drawing and flag go, Psi stays
    cv->cxdbeditPsiPropertiesButtonClick(dir.path());
    EXPECT_TRUE(wb().fieldByName("WBData").isNull());
    EXPECT_FALSE(wb().fieldByName("WBDataUsed").asBoolean());
    EXPECT_DOUBLE_EQ(wb().fieldByName("WBVFaktor").asFloat(), 0.123);
    wb().post();

    // an empty drawing removes the old hand-over file: the planner starts a new drawing
    result = 2;
    cv->cxdbeditPsiPropertiesButtonClick(dir.path());
    // The accepted run left a wb.wbc in this folder. With WBData now null that file has to go, or
    // the planner would load the deleted drawing.
    EXPECT_FALSE(last->sawFile);
}

// The catalogue row gets its title from Typ1, so a bridge without that text cannot be copied.
TEST_F(Computed, CopyingAThermalBridgeIntoTheCatalogue)
{
    auto cat = MemTable::create("WBTabelle");
    cat->open();
    at(wb(), 30);
    EXPECT_FALSE(cv->btnWBKopieDatenbankClick(*cat)); // No
    // This question is not task modal, unlike the one asked when typing over Uw.
    EXPECT_FALSE(h.taskModal.back());
    EXPECT_EQ(h.questions.last(), QString::fromUtf8(kAskWBCopy));
    h.answers = {true};
    ASSERT_TRUE(cv->btnWBKopieDatenbankClick(*cat));
    ASSERT_EQ(cat->recordCount(), 1);
    EXPECT_DOUBLE_EQ(cat->fieldByName("Psi22").asFloat(), 0.05);
    // "Attika gedämmt" is Typ1; the bridge's own Bezeichnung is only "Attika".
    EXPECT_EQ(cat->fieldByName("Bezeichnung").asString(), "Attika gedämmt");
    EXPECT_EQ(cat->fieldByName("Bezeichnung2").asString(), "AW-D");
    EXPECT_EQ(cat->fieldByName("WBData").asBytes(), QByteArray("drawing"));
    EXPECT_TRUE(cat->fieldByName("WBDataUsed").asBoolean());

    // Three blanks count as no description.
    type(wb(), "Typ1", "   ");
    h.answers = {true};
    EXPECT_FALSE(cv->btnWBKopieDatenbankClick(*cat));
    EXPECT_EQ(h.errors, QStringList{QString::fromUtf8(kWBNeedsDescription)});
    EXPECT_EQ(cat->recordCount(), 1);
    EXPECT_EQ(wb().state(), wb::shell::DataSetState::Browse); // posted before the check
}
