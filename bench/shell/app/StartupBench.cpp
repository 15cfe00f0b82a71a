// Start-up figures of Warmbau18, measured on the real program (offscreen, splash switched off):
// time from process start to the main window being shown, and the time a second start needs
// until the running copy has received its file.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kProgram = QStringLiteral(WB_BIN_DIR "/Warmbau18");

QProcessEnvironment sandbox(const QString& home, int autoquitMs)
{
    QDir().mkpath(home + "/run");
    QDir().mkpath(home + "/tmp");
    QFile::setPermissions(home + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("HOME", home);
    e.insert("XDG_CONFIG_HOME", home + "/.config");
    e.insert("XDG_DATA_HOME", home + "/.local/share");
    e.insert("XDG_CACHE_HOME", home + "/.cache");
    e.insert("XDG_RUNTIME_DIR", home + "/run");
    e.insert("TMPDIR", home + "/tmp");
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("WARMBAU_SPLASH_MS", "0");
    e.insert("WARMBAU_TRACE", "1");
    e.insert("WARMBAU_AUTOQUIT_MS", QString::number(autoquitMs));
    return e;
}

bool waitForLine(QProcess& p, const char* prefix, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        while (p.canReadLine())
            if (p.readLine().startsWith(prefix))
                return true;
        if (p.state() == QProcess::NotRunning)
            return false;
        p.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
    return false;
}

// One iteration = one whole start of the program up to "window shown"; then the program closes
// itself. first:1 is the very first start of a user: a fresh home folder (no settings, folders or
// catalogues; the program copies the 15 catalogue seeds and makes the certificate archive).
// first:0 is a second start: a fresh home folder where a first start (not timed) made the folders
// and settings. Both interleaved in one run, so that the ratio shows in one output.
void BM_MainWindowShown(benchmark::State& state)
{
    const bool first = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir home;
        const QProcessEnvironment env = sandbox(home.path(), 0);
        if (!first) {
            QProcess warm;
            warm.setProcessEnvironment(env);
            warm.start(kProgram, {});
            warm.waitForFinished(30000);
        }
        state.ResumeTiming();
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(kProgram, {});
        if (!waitForLine(p, "wb18: shown")) {
            state.SkipWithError("window not shown");
            break;
        }
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        p.waitForFinished(30000);
    }
}
BENCHMARK(BM_MainWindowShown)->Arg(1)->Arg(0)->Arg(1)->Arg(0)->ArgName("first")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(10);

// One iteration = a second start with a file parameter, until the running copy reports it.
void BM_HandOver(benchmark::State& state)
{
    QTemporaryDir home;
    const QProcessEnvironment env = sandbox(home.path(), 600000);
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(kProgram, {});
    if (!waitForLine(first, "wb18: shown")) {
        state.SkipWithError("first copy did not start");
        return;
    }
    for (auto _ : state) {
        QProcess second;
        second.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        second.start(kProgram, {home.filePath("Haus.prj")});
        if (!waitForLine(first, "wb18: received")) {
            state.SkipWithError("no hand-over");
            break;
        }
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        second.waitForFinished(30000);
    }
    first.terminate();
    first.waitForFinished(10000);
}
BENCHMARK(BM_HandOver)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

