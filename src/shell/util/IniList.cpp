#include "shell/util/IniList.h"
#include "shell/base/SafeFile.h"

#include "shell/base/Cp1252.h"
#include "shell/base/Exceptions.h"
#include "shell/util/Helpers.h"

#include <QFile>
#include <QIODevice>

namespace wb::util {
namespace {

const QString kNoTitle = QStringLiteral("; NoTitle");

// Trim as the INI rules mean it: every character up to the blank counts as blank.
QStringView trimmed(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a].unicode() <= 0x20)
        ++a;
    while (b > a && s[b - 1].unicode() <= 0x20)
        --b;
    return s.sliced(a, b - a);
}

// The body of KeyCount, ReadSectionValues and ReadSection ends at a blank line or a header, both after trimming.
bool endsTrimmedBody(QStringView t) { return t.isEmpty() || t.front() == u'['; }


} // namespace

TIniList::TIniList() : Lines{kNoTitle} {}

void TIniList::Clear()
{
    Lines.clear();
}

bool TIniList::sameName(QStringView a, QStringView b) const
{
    if (a.size() != b.size())
        return false;
    if (CaseSensitive)
        return a == b;
    // upper-case per character, never changing the length ("ß" stays "ß")
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QChar x = a[i], y = b[i];
        if (x != y && x.toUpper() != y.toUpper())
            return false;
    }
    return true;
}

QStringView TIniList::headerName(const QString& line)
{
    return line.size() < 2 ? QStringView() : QStringView(line).sliced(1, line.size() - 2);
}

QStringView TIniList::keyOf(const QString& line) const
{
    const qsizetype p = line.indexOf(Separator);
    return p <= 0 ? QStringView() : QStringView(line).first(p);
}

int TIniList::IndexOfSection(const QString& section) const
{
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        const QString& l = Lines.at(i);
        if (!l.isEmpty() && l.front() == u'[' && sameName(headerName(l), section))
            return int(i);
    }
    return -1;
}

int TIniList::AddSection(const QString& section)
{
    const int i = IndexOfSection(section);
    if (i >= 0)
        return i;
    Lines.append(QString());
    Lines.append(u'[' + section + u']');
    return int(Lines.size()) - 1;
}

int TIniList::FindKeyFrom(int& start, const QString& key) const
{
    if (Lines.isEmpty() || start < 0)
        return -1;
    const int count = int(Lines.size());
    int i = start + 1;
    for (; i < count; ++i) {
        const QString& l = Lines.at(i);
        if (l.isEmpty() || l.front() == u'[')
            break;
        if (sameName(keyOf(l), key)) {
            start = i;
            return i;
        }
    }
    start = qMin(i, count);
    return -1;
}

int TIniList::IndexOfKey(const QString& section, const QString& key) const
{
    int start = IndexOfSection(section);
    if (start < 0)
        return -1;
    return FindKeyFrom(start, key);
}

QString TIniList::LineKey(const QString& line) const
{
    return keyOf(line).toString();
}

QString TIniList::LineValue(const QString& line) const
{
    const qsizetype p = line.indexOf(Separator);
    return p < 0 ? QString() : line.mid(p + 1);
}

QString TIniList::GetValue(const QString& section, const QString& key) const
{
    const int i = IndexOfKey(section, key);
    return i < 0 ? QString() : LineValue(Lines.at(i));
}

QString TIniList::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const QString v = GetValue(section, key);
    return v.isEmpty() ? def : v;
}

int TIniList::ReadInteger(const QString& section, const QString& key, int def) const
{
    int v = 0;
    return ParseInt32(GetValue(section, key), v) ? v : def;
}

double TIniList::ReadFloat(const QString& section, const QString& key, double def) const
{
    bool ok = false;
    const double v = ProgramTextToFloat(GetValue(section, key), &ok);
    return ok ? v : def;
}

int TIniList::WriteKeyAt(int headerIndex, const QString& key, const QString& value)
{
    const QString line = key + Separator + value;
    int at = headerIndex;
    if (FindKeyFrom(at, key) >= 0) {
        Lines[at] = line;
        return at;
    }
    if (at < 0 || Lines.isEmpty()) { // no scan took place
        Lines.append(line);
        return int(Lines.size()) - 1;
    }
    if (at < Lines.size()) {
        Lines.insert(at, line);
        return at;
    }
    Lines.append(line);
    return int(Lines.size()) - 1;
}

void TIniList::WriteValue(const QString& section, const QString& key, const QString& value)
{
    WriteKeyAt(AddSection(section), key, value);
}

void TIniList::WriteString(const QString& section, const QString& key, const QString& text)
{
    WriteValue(section, key, text);
}

void TIniList::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteValue(section, key, QString::number(value));
}

void TIniList::WriteFloat(const QString& section, const QString& key, double value)
{
    WriteValue(section, key, ProgramFloatToText(value));
}

void TIniList::DeleteKey(const QString& section, const QString& key)
{
    const int i = IndexOfKey(section, key);
    if (i < 0)
        return;
    Lines.removeAt(i);
    if (KeyCount(section) == 0)
        EraseSection(section);
}

void TIniList::EraseSection(const QString& section)
{
    int i = IndexOfSection(section);
    if (i < 0)
        return;
    if (i > 0 && trimmed(Lines.at(i - 1)).isEmpty()) {
        Lines.removeAt(i - 1);
        --i;
    }
    int end = i + 1;
    while (end < Lines.size() && !Lines.at(end).isEmpty() && Lines.at(end).front() != u'[')
        ++end;
    Lines.remove(i, end - i);
}

int TIniList::KeyCount(const QString& section) const
{
    const int h = IndexOfSection(section);
    if (h < 0)
        return 0;
    int n = 0;
    for (qsizetype i = h + 1; i < Lines.size(); ++i) {
        const QStringView t = trimmed(Lines.at(i));
        if (endsTrimmedBody(t))
            break;
        if (t.front() != u';')
            ++n;
    }
    return n;
}

void TIniList::ReadSectionValues(const QString& section, QStringList* strings) const
{
    if (!strings || Lines.isEmpty())
        return;
    const int h = IndexOfSection(section);
    if (h < 0)
        return;
    strings->clear();
    for (qsizetype i = h + 1; i < Lines.size(); ++i) {
        const QStringView t = trimmed(Lines.at(i));
        if (endsTrimmedBody(t))
            break;
        if (t.front() != u';')
            strings->append(t.toString());
    }
}

void TIniList::ReadSection(const QString& section, QStringList* strings) const
{
    if (!strings || Lines.isEmpty())
        return;
    const int h = IndexOfSection(section);
    if (h < 0)
        return;
    strings->clear();
    for (qsizetype i = h + 1; i < Lines.size(); ++i) {
        const QStringView t = trimmed(Lines.at(i));
        if (endsTrimmedBody(t))
            break;
        if (t.front() != u';')
            strings->append(LineKey(t.toString()));
    }
}

void TIniList::SetText(const QByteArray& bytes)
{
    const QString text = decodeUtf8OrCp1252(bytes);
    QStringList lines;
    qsizetype from = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(from, i - from));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        from = i + 1;
    }
    if (from < n)
        lines.append(text.mid(from));
    Lines = std::move(lines);
}

QByteArray TIniList::Text() const
{
    QByteArray out;
    qsizetype size = 0;
    for (const QString& l : Lines)
        size += l.size() + 2;
    out.reserve(size + 3);
    // a reader drops one leading byte-order mark, so a text that itself starts with one gets another
    if (!Lines.isEmpty() && Lines.first().startsWith(QChar(0xFEFF)))
        out += "\xEF\xBB\xBF";
    for (const QString& l : Lines) {
        out += l.toUtf8();
        out += "\r\n";
    }
    return out;
}

bool TIniList::LoadFromStream(QIODevice* stream)
{
    if (!stream)
        return false;
    if (!stream->isReadable())
        throw EWarmbauException(QStringLiteral("Der Datenstrom kann nicht gelesen werden."));
    SetText(stream->readAll());
    return true;
}

bool TIniList::LoadFromFile(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EWarmbauException(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2")
                                    .arg(fileName, f.errorString()));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EWarmbauException(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
                                    .arg(fileName, f.errorString()));
    SetText(bytes);
    return true;
}

bool TIniList::SaveToStream(QIODevice* stream) const
{
    if (!stream)
        return false;
    const QByteArray bytes = Text();
    if (stream->write(bytes) != bytes.size())
        throw EWarmbauException(QStringLiteral("Der Datenstrom kann nicht geschrieben werden: %1")
                                    .arg(stream->errorString()));
    return true;
}

bool TIniList::SaveToFile(const QString& fileName) const
{
    if (fileName.isEmpty())
        return false;
    wb::SafeSaveFile f(fileName);
    const QByteArray bytes = Text();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commitChecked())
        throw EWarmbauException(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2.")
                                    .arg(fileName, wb::failureReason(f))
                                + wb::keptNote(fileName));
    return true;
}

} // namespace wb::util
