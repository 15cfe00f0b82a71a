#pragma once
// One running copy per user and program file. The first start listens on a local socket in the
// user's own runtime folder; a second start hands its file (as an absolute path) over and ends.
// Both sides check that the other end belongs to the same user.
#include <QLocalServer>
#include <QObject>
#include <QString>

namespace wb::shell {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // path: the socket's full path, wb::singleInstancePath(QCoreApplication::applicationFilePath());
    // its folder must belong to this user alone. Its lock file is path + ".lock". noPathCause is
    // told when path is empty (why there is no runtime folder).
    explicit SingleInstance(QString path, QObject* parent = nullptr, QString noPathCause = {});

    // True when another copy of this user runs (this start must hand over and end). Otherwise
    // this process listens; a socket left by a crashed copy, or held by a process of another
    // user, is removed first. error is set when this start can neither hand over nor listen.
    // lockWaitMs: how long a lock held by another start is waited for.
    bool checkPreviousInstance(QString* error = nullptr, int lockWaitMs = 5000);

    // Second start: asks the running copy to come to the front and to open filePath when it is
    // not empty (made absolute against our working folder). True when the copy confirmed.
    // Nothing is sent to a socket of another user.
    bool handOver(const QString& filePath, int timeoutMs = 5000);

    bool isListening() const { return m_server.isListening(); }
    QString name() const { return m_name; }

signals:
    // In the running copy: a second start asked to come to the front; filePath may be empty.
    void activationRequested(const QString& filePath);

private:
    void onNewConnection();

    QString m_name;
    QString m_noPathCause;
    QLocalServer m_server;
};

// True when the process at the other end of the connected local socket fd runs as this user.
bool peerIsOwnUser(qintptr fd);

} // namespace wb::shell
