#pragma once
// Drives an UpdateRun through check, download and install, waiting on its signals.
#include "updater/core/UpdateRun.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTimer>
#include <functional>
#include <ostream>

namespace wbtest {

enum class Stage { Check, Download, Install };

struct RunOutcome {
    wb::updater::UpdateError error = wb::updater::UpdateError::None;
    Stage stage = Stage::Check; // where it ended
    bool timedOut = false;
    QStringList invalid;
    QStringList due;
    qint64 total = 0;
    qint64 received = 0;
    bool installerCame = false;
};

inline bool waitError(QObject* obj, void (wb::updater::UpdateRun::*signal)(wb::updater::UpdateError),
                      const std::function<void()>& start, wb::updater::UpdateError* out, int ms = 15000)
{
    QEventLoop loop;
    bool done = false;
    auto c = QObject::connect(static_cast<wb::updater::UpdateRun*>(obj), signal, &loop, [&](wb::updater::UpdateError e) {
        *out = e;
        done = true;
        loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    start();
    if (!done)
        loop.exec();
    QObject::disconnect(c);
    return done;
}

// Runs as far as it goes; install only when asked and the download succeeded.
inline RunOutcome runUpdate(wb::updater::UpdateRun& run, bool install, bool connectionKnown = false)
{
    using wb::updater::UpdateError;
    RunOutcome o;
    QObject::connect(&run, &wb::updater::UpdateRun::invalidEntry, &run, [&o](const QString& l) { o.invalid << l; });
    auto finish = [&] {
        for (const auto& d : run.dueList())
            o.due << d.dueLine();
        o.total = run.totalBytes();
        o.received = run.receivedBytes();
        o.installerCame = run.installerCame();
        return o;
    };
    if (!waitError(&run, &wb::updater::UpdateRun::checkFinished, [&] { run.startCheck(connectionKnown); }, &o.error)) {
        o.timedOut = true;
        return finish();
    }
    if (o.error != UpdateError::None || run.dueList().isEmpty())
        return finish();
    o.stage = Stage::Download;
    if (!waitError(&run, &wb::updater::UpdateRun::downloadFinished, [&] { run.startDownload(); }, &o.error)) {
        o.timedOut = true;
        return finish();
    }
    if (o.error != UpdateError::None || !install)
        return finish();
    o.stage = Stage::Install;
    o.error = run.install();
    return finish();
}

// Every file of a folder with its bytes and permissions, to prove "untouched".
inline QMap<QString, QString> snapshot(const QString& dir)
{
    QMap<QString, QString> m;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo fi(p);
        QString v = QString::number(int(fi.permissions()), 16);
        if (fi.isFile()) {
            QFile f(p);
            f.open(QIODevice::ReadOnly);
            v += u':' + QString::fromLatin1(f.readAll().toBase64());
        }
        m.insert(QDir(dir).relativeFilePath(p), v);
    }
    return m;
}

} // namespace wbtest
