#pragma once
// Name and place of the per-user single-instance socket of a program, derived from its canonical path.
#include <QString>

namespace wb {

// "wb18-" + hex digest of (canonical path without separators + user id); fits a socket path.
QString singleInstanceName(const QString& programPath);

// The user's runtime folder, which only the user can enter: XDG_RUNTIME_DIR as Qt finds it (when
// unset, "runtime-<user>" in the temp folder). When there is none, because another user made that
// folder first, a private folder of our own in the user's cache folder ("wb18-runtime", made with
// mode 0700). Empty, with the German cause in *why, when no private folder can be had.
QString userRuntimeFolder(QString* why = nullptr);

// The socket's full path: the name inside the user's runtime folder (userRuntimeFolder). Empty,
// with the cause in *why, when there is no such folder or the path is too long for a socket.
QString singleInstancePath(const QString& programPath, QString* why = nullptr);

} // namespace wb
