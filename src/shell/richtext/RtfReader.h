#pragma once
// Reads RTF into a RichDocument. Unknown control words are skipped; a damaged file (unbalanced
// groups, bad nesting, not RTF at all) fails with a readable text and leaves the target unchanged.
#include "shell/richtext/RichDocument.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace wb {
class LoadProgress;
}

namespace wb::shell::richtext {

class RtfReader {
public:
    bool read(const QByteArray& data, RichDocument& target);
    bool read(QIODevice* device, RichDocument& target);
    bool readFile(const QString& path, RichDocument& target);
    // Steps progress while reading; a cancel fails the read with the German cancel text and
    // leaves the target unchanged.
    void setProgress(LoadProgress* progress) { m_progress = progress; }
    bool hasError() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }

    static bool looksLikeRtf(const QByteArray& head);
    // Text: no NUL, at most 1 % other control characters (tab, line and page breaks aside).
    static bool looksLikeText(const QByteArray& bytes);
    // Loads a file into doc: RTF when it looks like RTF, else plain text (UTF-8 or CP1252); a
    // binary file and one beyond kMaxDocumentBytes are refused with a German text.
    static constexpr qint64 kMaxDocumentBytes = 64 * 1024 * 1024;
    static bool loadAny(const QString& path, RichDocument& doc, QString* error, LoadProgress* progress = nullptr);

private:
    QString m_error;
    LoadProgress* m_progress = nullptr;
};

} // namespace wb::shell::richtext
