// The program's log: line format, levels, sinks, and Qt's messages kept out of the capture.

#include "roadmap/log/Logger.h"
#include "roadmap/model/Fixture.h"
#include "roadmap/model/ProjektFile.h"
#include "roadmap/validator/ValidFixture.h"
#include "support/TempDir.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace stufenweg;

namespace {

// A file that can't be opened gives "<missing>", which keeps it apart from an empty one. Reading
// without text mode leaves line ends as they are on disk, so the comparisons cover them too.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

TEST(RoadmapLog, LevelNamesAndLineFormat)
{
    // The line break is part of the formatted line; sinks get it ready-made.
    EXPECT_EQ(formatLogLine(LogLevel::Debug, QStringLiteral("d")), QStringLiteral("DEBUG - d\n"));
    EXPECT_EQ(formatLogLine(LogLevel::Info, QStringLiteral("i")), QStringLiteral("INFO - i\n"));
    EXPECT_EQ(formatLogLine(LogLevel::Warn, QStringLiteral("w")), QStringLiteral("WARN - w\n"));
    EXPECT_EQ(formatLogLine(LogLevel::Error, QStringLiteral("Größe")), QStringLiteral("ERROR - Größe\n"));
    EXPECT_EQ(formatLogLine(LogLevel::Fatal, QStringLiteral("f")), QStringLiteral("FATAL - f\n"));
    EXPECT_EQ(levelOfQtMessage(QtDebugMsg), LogLevel::Debug);
    // Qt's enum isn't ordered by severity, QtInfoMsg having the highest value, so the levels can't
    // be derived from its numbers and each one is checked.
    EXPECT_EQ(levelOfQtMessage(QtInfoMsg), LogLevel::Info);
    EXPECT_EQ(levelOfQtMessage(QtWarningMsg), LogLevel::Warn);
    EXPECT_EQ(levelOfQtMessage(QtCriticalMsg), LogLevel::Error);
    EXPECT_EQ(levelOfQtMessage(QtFatalMsg), LogLevel::Fatal);
}

TEST(RoadmapLog, LevelThresholdDropsLowerEvents)
{
    // Declared before the logger, so it outlives the sink that writes into it through the pointer.
    QString text;
    Logger l;
    l.addSink(std::make_shared<CaptureSink>(&text));
    // The threshold itself still passes: at Info, debug is dropped and info kept. It acts when a
    // message is logged, so raising it later leaves the lines already captured.
    l.setLevel(LogLevel::Info);
    l.debug(QStringLiteral("weg"));
    l.info(QStringLiteral("a"));
    l.warn(QStringLiteral("b"));
    l.setLevel(LogLevel::Error);
    l.warn(QStringLiteral("weg"));
    l.fatal(QStringLiteral("c"));
    EXPECT_EQ(text, QStringLiteral("INFO - a\nWARN - b\nFATAL - c\n"));
    // The capture is found by the address of its string, the same one the sink was made with.
    l.removeCapture(&text);
    l.error(QStringLiteral("nach dem Entfernen"));
    EXPECT_EQ(text, QStringLiteral("INFO - a\nWARN - b\nFATAL - c\n"));
}

TEST(RoadmapLog, CaptureGetsTheLoggersLinesAndFileGetsQtMessagesToo)
{
    wbtest::TempDir dir;
    const QString path = dir.path() + QStringLiteral("/run.log");
    {
        // An earlier run's line, which must survive the set-up. The inner block closes the file,
        // and so writes it out, before the logger opens it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("INFO - alt\n");
    }
    QString capture;
    Logger* log = setupLogging(&capture, path);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->name(), QStringLiteral("Standard-Logger"));
    // The set-up hands out the one shared logger. That is why log can still be used after the
    // later set-ups, which change its sinks.
    EXPECT_EQ(log, standardLogger());
    log->error(QStringLiteral("Befund"));
    qWarning("Qt-Warnung");
    qCritical("Qt-Fehler");
    qInfo("Qt-Info");
    log->warn(QStringLiteral("Hinweis"));

    // Qt's three messages are absent here but stand in the file, in the order of the calls.
    EXPECT_EQ(capture, QStringLiteral("ERROR - Befund\nWARN - Hinweis\n"));
    EXPECT_EQ(readAll(path), QStringLiteral("INFO - alt\nERROR - Befund\nWARN - Qt-Warnung\nERROR - Qt-Fehler\n"
                                            "INFO - Qt-Info\nWARN - Hinweis\n"));

    // A new set-up replaces the sinks: the old capture and file hear nothing more.
    QString second;
    const QString other = dir.path() + QStringLiteral("/zwei.log");
    setupLogging(&second, other);
    log->info(QStringLiteral("neu"));
    qWarning("auch neu");
    // This message is replaced by a German sentence on its way to the file, while "auch neu"
    // before it passes unchanged.
    qWarning("Not a JPEG file: starts with 0x89 0x50"); // the picture decoder's English
    EXPECT_EQ(capture, QStringLiteral("ERROR - Befund\nWARN - Hinweis\n"));
    EXPECT_EQ(second, QStringLiteral("INFO - neu\n"));
    EXPECT_EQ(readAll(other), QStringLiteral("INFO - neu\nWARN - auch neu\nWARN - Ein Bild ist keine fehlerfreie JPEG-Datei und wird nur so weit gezeigt, wie es sich lesen lässt.\n"));
    EXPECT_FALSE(readAll(path).contains(QStringLiteral("neu")));

    // Without a path no file is written; an unwritable path loses only its lines.
    setupLogging(nullptr, dir.path() + QStringLiteral("/kein/ordner/x.log"));
    // The logger stays usable although its file could not be opened, and the missing folders
    // aren't created.
    log->error(QStringLiteral("ins Leere"));
    // Also leaves the shared logger without any tie to this test's strings and files.
    setupLogging(nullptr, QString());
    log->error(QStringLiteral("nur Konsole"));
    EXPECT_EQ(readAll(other), QStringLiteral("INFO - neu\nWARN - auch neu\nWARN - Ein Bild ist keine fehlerfreie JPEG-Datei und wird nur so weit gezeigt, wie es sich lesen lässt.\n"));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/kein/ordner/x.log")));
}

// A picture the decoder complains about is named in the log by its page and field, or by the
// subject of the scope around the decoding; without one it is "Ein Bild".
TEST(RoadmapLog, ABrokenPictureIsNamedByItsPageAndField)
{
    wbtest::TempDir dir;
    const QString path = dir.path() + QStringLiteral("/bilder.log");
    setupLogging(nullptr, path);
    // JPEGs cut off before their end: readable in part, the decoder complains
    auto cutOff = [](int w, int h) {
        const QByteArray whole = QByteArray::fromBase64(wbtest::jpegBase64(w, h));
        // The cut is made in the decoded bytes and the rest encoded again, so the Base64 stays
        // valid and only the picture is damaged. Multiplying before dividing matters in whole
        // numbers: 900 * 2 / 3 is 600, but 2 / 3 alone is 0.
        return whole.left(whole.size() * 2 / 3).toBase64();
    };
    std::unique_ptr<iSFP::TiSFPProjekt> p(wbtest::makeValidProjekt(2, 2));
    p->fotos()->fotoHeute3()->setstream(new QByteArray(cutOff(1300, 90))); // shrunk when prepared
    // Package index 1 and component and sketch index 0 appear in the log as 2, 1 and 1, the name
    // expected below.
    iSFP::TSFPImageBeschreibung* sketch = p->massnahmenpakete()->at(1)->sanierungskomponenten()->at(0)->prinzipskizzen()->at(0);
    sketch->setstream(new QByteArray(cutOff(120, 90)));
    // Comes after both streams are set, so that it meets the damaged pictures.
    iSFP::prepareProjekt(p.get());
    sketch->setvisibleArea(QRect(10, 10, 60, 40));
    // A damaged picture still yields a cut-out; the complaint goes to the log and does not stop
    // the work.
    EXPECT_FALSE(sketch->streamRectedWC().isEmpty()); // cut for the printed page
    {
        // The subject holds as long as the object lives, so it needs a named variable. The inner
        // one hides the outer, and after the block neither applies.
        const MessageSubject outer(QStringLiteral("außen"));
        const MessageSubject inner(QStringLiteral("foto.jpg"));
        qWarning("Premature end of JPEG file");
    }
    qWarning("Not a JPEG file: starts with 0x89 0x50");

    const QString text = readAll(path);
    const QString tail = QStringLiteral(" ist keine fehlerfreie JPEG-Datei und wird nur so weit gezeigt, wie es sich lesen lässt.");
    for (const char* name : {"Ihr Haus Heute, Foto 3", "Maßnahmenpaket 2, Sanierungskomponente 1, Prinzipskizze 1", "foto.jpg"})
        EXPECT_TRUE(text.contains(QStringLiteral("WARN - Das Bild \"%1\"").arg(QString::fromUtf8(name)) + tail)) << name << "\n" << text.toStdString();
    // The message logged after the block has no subject and must be the last line.
    EXPECT_TRUE(text.endsWith(QStringLiteral("WARN - Ein Bild") + tail + QLatin1Char('\n'))) << text.toStdString();
    // Exactly one nameless line means that the complaints about the project's own pictures all
    // carried a name.
    EXPECT_EQ(text.count(QStringLiteral("Ein Bild")), 1) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("außen")));
    EXPECT_EQ(MessageSubject::current(), QString());
    // Detaches the shared logger from this file, so messages of later tests don't land in it.
    setupLogging(nullptr, QString());
}

TEST(RoadmapLog, FileSinkCreatesItsFileAndAppends)
{
    wbtest::TempDir dir;
    const QString path = dir.path() + QStringLiteral("/neu.log");
    FileSink a(path);
    EXPECT_TRUE(QFile::exists(path));
    // Creating the sink is enough to create the file, still empty before the first write.
    EXPECT_EQ(readAll(path), QString());
    a.write(QStringLiteral("eins\n"));
    // Opened while the first sink is still alive: it must neither fail nor cut off "eins".
    FileSink b(path);
    b.write(QStringLiteral("zwei\n"));
    // Both sinks still exist here, so each write must have reached the file without waiting for a
    // sink to close.
    EXPECT_EQ(readAll(path), QStringLiteral("eins\nzwei\n"));
}

} // namespace
