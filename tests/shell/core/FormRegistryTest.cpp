#include "shell/core/FormRegistry.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace wb::shell;

namespace {

class Named : public QObject {
public:
    explicit Named(QObject* parent, QString text) : QObject(parent), text(std::move(text)) {}
    QString text;
};

} // namespace

TEST(FormRegistry, UnregisteredNameGivesNoneAndFactoriesGetTheirArguments)
{
    FormRegistry reg;
    EXPECT_FALSE(reg.contains("TfrmBBer"));
    EXPECT_EQ(reg.create("TfrmBBer"), nullptr);
    EXPECT_FALSE(reg.factory("TfrmBBer"));

    QObject owner;
    reg.add("TfrmBBer", [](QObject* parent, const FormArgs& args) -> QObject* {
        return new Named(parent, args.value("text").toString());
    });
    // Names compare without regard to case; the registered spelling is listed.
    ASSERT_TRUE(reg.contains("tfrmbber"));
    EXPECT_EQ(reg.names(), QStringList{"TfrmBBer"});
    auto* made = reg.create("TFRMBBER", &owner, {{"text", "B'"}});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), &owner);
    EXPECT_EQ(static_cast<Named*>(made)->text, "B'");

    // Adding again replaces; an empty factory removes.
    reg.add("TfrmBBer", [](QObject* parent, const FormArgs&) -> QObject* { return new Named(parent, "neu"); });
    EXPECT_EQ(static_cast<Named*>(reg.create("TfrmBBer", &owner))->text, "neu");
    reg.add("TfrmBBer", {});
    EXPECT_FALSE(reg.contains("TfrmBBer"));
    reg.add("X", [](QObject*, const FormArgs&) -> QObject* { return nullptr; });
    reg.remove("x");
    EXPECT_TRUE(reg.names().isEmpty());
}

TEST(FormRegistry, CreateAsRefusesAnotherTypeAndFreesWhatItMade)
{
    FormRegistry reg;
    QPointer<QObject> made;
    reg.add("Plain", [&made](QObject*, const FormArgs&) -> QObject* { return made = new QObject; });
    EXPECT_EQ(reg.createAs<QTimer>("Plain"), nullptr);
    EXPECT_TRUE(made.isNull());
    QObject owner;
    reg.add("Timer", [](QObject* p, const FormArgs&) -> QObject* { return new QTimer(p); });
    EXPECT_NE(reg.createAs<QTimer>("Timer", &owner), nullptr);
}

TEST(FormRegistry, HooksAreFoundOnlyWithTheirSignature)
{
    FormRegistry reg;
    reg.addHook<int(int)>("Doppelt", [](int v) { return 2 * v; });
    ASSERT_TRUE(reg.hook<int(int)>("doppelt"));
    EXPECT_EQ(reg.hook<int(int)>("Doppelt")(21), 42);
    EXPECT_FALSE(reg.hook<double(int)>("Doppelt"));
    EXPECT_FALSE(reg.hook<int(int)>("Fehlt"));
    // Hooks and forms are separate name spaces.
    EXPECT_FALSE(reg.contains("Doppelt"));
    reg.removeHook("Doppelt");
    EXPECT_FALSE(reg.containsHook("Doppelt"));
}

// A command's entry point runs whether it gives a result or not; an empty or unknown name runs
// nothing.
TEST(FormRegistry, CommandHooksRunWithOrWithoutResult)
{
    auto& reg = formRegistry();
    QStringList ran;
    reg.addHook<void(QWidget*)>("PruefOhne", [&](QWidget* w) { ran << QString("ohne %1").arg(w == nullptr); });
    reg.addHook<bool(QWidget*)>("PruefMit", [&](QWidget*) {
        ran << "mit";
        return false;
    });
    EXPECT_TRUE(runCommandHook("PruefOhne", nullptr));
    EXPECT_TRUE(runCommandHook("PruefMit", nullptr)); // its result is the command's business
    EXPECT_FALSE(runCommandHook("PruefFehlt", nullptr));
    EXPECT_FALSE(runCommandHook("", nullptr));
    reg.removeHook("PruefOhne");
    reg.removeHook("PruefMit");
    EXPECT_EQ(ran, (QStringList{"ohne 1", "mit"}));
}

TEST(FormRegistry, DisposeKeepsFormsTheirEntryKeeps)
{
    QPointer<QObject> kept = new QObject;
    kept->setProperty(kKeepFormProperty, true);
    QPointer<QObject> once = new QObject;
    disposeForm(kept);
    disposeForm(once);
    disposeForm(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(kept.isNull());
    EXPECT_TRUE(once.isNull());
    delete kept;
    EXPECT_EQ(notAvailableText("Klimadaten"), QString::fromUtf8("Klimadaten ist nicht verfügbar."));
}
