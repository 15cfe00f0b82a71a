// The progress windows of long loads, driven as a user does: "Abbrechen" clicked while the load runs.
#include "shell/loadui/LoadProgressDialog.h"
#include "shell/mainwin/StartupWindows.h"
#include "shell/richtext/RtfReader.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <gtest/gtest.h>

using namespace wb::shell;

namespace {

QPushButton* buttonWithText(QWidget* w, const QString& text)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

TEST(LoadProgressDialog, AbbrechenStopsAReadAndKeepsTheDocument)
{
    QMainWindow main;
    main.resize(800, 600);
    main.show();
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
                           + QByteArray("{\\b Absatz} mit etwas Text\\par\n").repeated(400000) + "}";
    richtext::RichDocument doc;
    QTextCursor(doc.body()).insertText("alt");
    LoadProgressDialog progress(&main, QStringLiteral("Die Datei \"lang.rtf\" wird geladen ..."), 0);
    QString title, label;
    bool clicked = false;
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        QProgressDialog* d = progress.dialog();
        if (clicked || !d || !d->isVisible())
            return;
        title = d->windowTitle();
        label = d->labelText();
        if (qEnvironmentVariableIsSet("WB_SHOW_DIR"))
            d->grab().save(qEnvironmentVariable("WB_SHOW_DIR") + "/load-progress.png");
        QPushButton* cancel = buttonWithText(d, QStringLiteral("Abbrechen"));
        ASSERT_NE(cancel, nullptr);
        clicked = true;
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    clicker.start(5);
    richtext::RtfReader reader;
    reader.setProgress(&progress);
    EXPECT_FALSE(reader.read(rtf, doc));
    EXPECT_TRUE(clicked);
    EXPECT_EQ(reader.errorString(), "Das Laden wurde abgebrochen. Es bleibt alles, wie es vorher war.");
    EXPECT_EQ(doc.body()->toPlainText(), "alt");
    EXPECT_EQ(title, "Bitte warten");
    EXPECT_EQ(label, "Die Datei \"lang.rtf\" wird geladen ...");
}

TEST(LoadProgressDialog, ProjectOpenWindowTakesAbbrechenAndEscapeAndStartsAfreshWhenShown)
{
    QMainWindow main;
    main.show();
    TfrmPrjOpen w(&main);
    QPushButton* cancel = w.findChild<QPushButton*>(QStringLiteral("btnAbbrechen"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Abbrechen");
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "Abbrechen");
        w.show();
        EXPECT_FALSE(w.cancelRequested());
        if (qEnvironmentVariableIsSet("WB_SHOW_DIR"))
            w.grab().save(qEnvironmentVariable("WB_SHOW_DIR") + "/project-open.png");
        QTimer::singleShot(20, &w, [&] {
            if (byKey)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        // a load stepping the bar until it sees the cancel, as the project loaders do
        QElapsedTimer clock;
        clock.start();
        bool stopped = false;
        while (!stopped && clock.elapsed() < 20000) {
            w.AddProgress(0.001);
            try {
                w.throwIfCancelled();
            } catch (const wb::LoadCancelled&) {
                stopped = true;
            }
        }
        EXPECT_TRUE(stopped);
        EXPECT_TRUE(w.isVisible()); // the loader closes it
        w.close();
        EXPECT_FALSE(w.isVisible());
    }
    w.show();
    EXPECT_FALSE(w.cancelRequested());
    EXPECT_EQ(w.ProgressBar->value(), 0);
    w.close();
}
