#pragma once
// Helpers for writing user files so that their name always holds a complete file.
#include <QFileDevice>
#include <QSaveFile>
#include <QString>
#include <functional>

namespace wb {

// The file every save of ours writes through: a QSaveFile that is renamed over its name only
// when every write and the final flush went through. QSaveFile::commit renames even after the
// flush of its buffer failed (a nearly full disk), and a short write sets no error at all.
class SafeSaveFile : public QSaveFile {
public:
    using QSaveFile::QSaveFile;

    bool open(OpenMode mode) override;
    // Flushes and checks, then renames the new file over the name. False when anything failed
    // since open: the new file is dropped, the old one untouched, failureReason() tells why.
    bool commitChecked();
    // The German reason of the first failure (open, write, flush or rename); errorString() gives
    // it too once a failure is known, so no English text of Qt's reaches a message.
    QString failureReason() const;
    bool hasFailed() const { return m_failed; }

protected:
    qint64 writeData(const char* data, qint64 len) override;

private:
    void noteFailure();

    bool m_failed = false;
    int m_errno = 0;
    QFileDevice::FileError m_error = QFileDevice::NoError;
    QString m_errorText;
};

// Writes bytes atomically under fileName. False with the German text (writeFailureText) when
// it could not be done; the old file is then unchanged.
bool writeFileSafely(const QString& fileName, const QByteArray& bytes, QString* error = nullptr);

// Saves a user file keeping its previous content as the ".bak" (bak, by default bakNameOf): the old file gets
// that name as a second name first, then write (which must write fileName atomically, throwing
// on failure) puts the new one under the name, so the name holds a complete file at every
// instant. The ".bak" of before is held as "<bak>.old" until write succeeded and is put back
// when it fails. Throws EWarmbauException when the ".bak" cannot be made (nothing written).
void saveKeepingBak(const QString& fileName, const std::function<void(const QString&)>& write, const QString& bak = {});
// Removes the spare "<bak>.old" a killed save of fileName left behind (and nothing else).
void removeStaleSpare(const QString& fileName, const QString& bak = {});

// The ".bak" name of a project file: extension replaced ("Haus.prj" -> "Haus.bak").
QString bakNameOf(const QString& fileName);

// Gives from the second name to in one rename (a hard link, else a copy under a temporary name);
// to is replaced only by a complete file. False when it could not be done; to is then unchanged.
bool placeCopy(const QString& from, const QString& to);

// A file that is missing while its ".bak" (bakNameOf) exists: it can be restored from there.
bool hasRestorableBak(const QString& fileName);
// Copies the ".bak" back under fileName (only when fileName does not exist). False with a text.
bool restoreFromBak(const QString& fileName, QString* error = nullptr);

// The German reason of a failed write or open of a file: disk full, no permission, file in use,
// folder missing, file too large; otherwise an unknown cause with its number (the device's own
// text is English and not shown).
QString writeFailureReason(QFileDevice::FileError error, int errnoValue, const QString& deviceText);
// "Die Datei "<name>" kann nicht gespeichert werden: <reason>." and, when a file of that name
// existed, " Die bisherige Datei bleibt erhalten."
QString writeFailureText(const QString& fileName, const QString& reason, bool oldKept);

// The German reason of the failure of f's last open, write or commit (read errno at once).
QString failureReason(const QFileDevice& f);
inline QString failureReason(const SafeSaveFile& f) { return f.failureReason(); }
// The German reason of a failed open or read of a file, from its errno (read it at once).
QString readFailureReason(int errnoValue);
// " Die bisherige Datei bleibt erhalten." when path exists (a failed atomic save leaves it).
QString keptNote(const QString& path);

} // namespace wb
