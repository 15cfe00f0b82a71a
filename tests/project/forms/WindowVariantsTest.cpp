// The shared variant commands' refusals and failures: each boxed once, no variant left behind,
// the window's busy flag down again, and a failure that is no refusal shown as the window chose.
#include "TestKind.h"

#include "project/forms/WindowVariants.h"

#include <gtest/gtest.h>

using namespace wbtest;
using namespace wb::project;

namespace {

// Records the window's busy flag while the model sets up a variant's tables.
class BusyKind : public TestKind {
public:
    using TestKind::TestKind;
    const bool* busy = nullptr;
    QList<bool> busyAtInit;
    void InitVariantTables(int n) override
    {
        TestKind::InitVariantTables(n);
        if (busy)
            busyAtInit << *busy;
    }
};

struct Host {
    Boxes boxes;
    TempDir temp;
    BusyKind w{QString(), temp.path()};
    bool locked = false;
    bool busy = false;
    QStringList errors;
    QList<int> shown;
    Host()
    {
        const int nr = w.model().AddVariantEntry(QStringLiteral("A"), QStringLiteral("A Bericht"));
        w.model().NewVariantRecord(0, nr);
        w.model().SetModified(false);
        w.busy = &busy;
    }
    TVariantCommandWindow view(const QString& newFailure = {})
    {
        return {w,
                [this](const QString& text) { errors << text; },
                [](const QString&) { return true; },
                [this] { return locked; },
                [this](int nr) {
                    shown << nr;
                    w.SwitchVariant(nr);
                },
                busy,
                newFailure};
    }
};

std::function<std::optional<TNewVariantAnswer>()> answer(const QString& name, int basis = 0)
{
    return [=] { return std::optional<TNewVariantAnswer>({name, basis, name, {}, {}}); };
}

} // namespace

TEST(WindowVariants, NewVariantRefusalsAndFailures)
{
    const QString internal = QStringLiteral("Interner Fehler!\r\n(ProjektIni)");
    struct Case {
        const char* what;
        bool locked;
        std::function<std::optional<TNewVariantAnswer>()> answer;
        QString newFailure;
        QStringList errors;
    } cases[] = {
        {"locked", true, answer("B"), {}, {}},
        {"cancelled", false, [] { return std::optional<TNewVariantAnswer>(); }, {}, {}},
        {"no name", false, answer(QString()), {}, {}},
        {"name taken", false, answer("A"), {}, {"Diese Variante existiert schon!"}},
        {"failure, own text", false, answer("B", -1), {}, {internal}},
        {"failure, window's text", false, answer("B", -1), "Fehler beim Erstellen der Variante.",
         {"Fehler beim Erstellen der Variante."}},
    };
    for (const Case& c : cases) {
        Host h;
        h.locked = c.locked;
        h.w.SwitchVariant(1);
        EXPECT_EQ(RunNewVariant(h.view(c.newFailure), c.answer), -1) << c.what;
        EXPECT_EQ(h.errors, c.errors) << c.what;
        EXPECT_FALSE(h.busy) << c.what;
        EXPECT_TRUE(h.shown.isEmpty()) << c.what;
        EXPECT_EQ(h.w.model().VariantNames, (QStringList{"Stammdaten", "A"})) << c.what;
        EXPECT_EQ(h.w.CurrentVariant(), 1) << c.what;
        EXPECT_FALSE(h.w.model().Modified()) << c.what;
    }
}

// New and combined variants are built while the window is busy, then shown; combining wants two
// variants at least.
TEST(WindowVariants, BuiltWhileBusyThenShown)
{
    Host h;
    const QString tooFew = QStringLiteral("Es sind noch keine Varianten zum Kombinieren vorhanden.");
    EXPECT_EQ(RunCombineVariants(h.view(), [] { return std::optional<TCombineAnswer>(TCombineAnswer{{1}, 0, 0, "K", "K"}); }),
              -1);
    EXPECT_EQ(h.errors, QStringList{tooFew});

    EXPECT_EQ(RunNewVariant(h.view(), answer("B")), 2);
    EXPECT_EQ(h.shown, QList<int>{2});
    EXPECT_EQ(h.w.CurrentVariant(), 2);
    EXPECT_TRUE(h.w.model().Modified());
    ASSERT_FALSE(h.w.busyAtInit.isEmpty());
    EXPECT_TRUE(h.w.busyAtInit.last());
    EXPECT_FALSE(h.busy);

    h.w.busyAtInit.clear();
    EXPECT_EQ(RunCombineVariants(h.view(), [] { return std::optional<TCombineAnswer>(TCombineAnswer{{1, 2}, 0, 0, "K", "K"}); }),
              3);
    EXPECT_EQ(h.shown, (QList<int>{2, 3}));
    ASSERT_FALSE(h.w.busyAtInit.isEmpty());
    EXPECT_TRUE(h.w.busyAtInit.last());
    EXPECT_FALSE(h.busy);
    EXPECT_EQ(h.errors, QStringList{tooFew});
}
