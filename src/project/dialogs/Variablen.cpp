#include "project/dialogs/Variablen.h"
#include "shell/base/SafeFile.h"

#include "shell/base/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace wb::project {

TUserVariable SplitVariableLine(const QString& line)
{
    TUserVariable v;
    const int eq = line.indexOf(u'=');
    if (eq < 0) {
        const int semi = line.indexOf(u';');
        v.Name = semi < 0 ? line : line.left(semi);
        if (semi >= 0)
            v.Unit = line.mid(semi + 1);
        return v;
    }
    v.Name = line.left(eq);
    const int semi = line.indexOf(u';', eq + 1);
    if (semi < 0) {
        v.Value = line.mid(eq + 1);
    } else {
        v.Value = line.mid(eq + 1, semi - eq - 1);
        v.Unit = line.mid(semi + 1);
    }
    return v;
}

QString JoinVariableLine(const TUserVariable& v)
{
    return v.Name + u'=' + v.Value + u';' + v.Unit;
}

QStringList MemoLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(breaks);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the break after the last line
    return lines;
}

TUserVariables SplitVariablen(const QString& text)
{
    TUserVariables rows;
    const QStringList lines = MemoLines(text);
    for (int i = 0; i < kUserVariableCount && i < lines.size(); ++i)
        rows[std::size_t(i)] = SplitVariableLine(lines.at(i));
    return rows;
}

QString JoinVariablen(const TUserVariables& rows)
{
    QStringList lines;
    for (const TUserVariable& v : rows)
        lines << JoinVariableLine(v);
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString VariablenDefaultsText(const TUserVariables& rows)
{
    QStringList lines;
    for (const TUserVariable& v : rows)
        lines << v.Name + QStringLiteral("=;") + v.Unit;
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QChar FilterVariableChar(QChar c)
{
    switch (c.unicode()) {
    case u'.':
        return u',';
    case u'#': case u';': case u'=':
        return QChar();
    default:
        return c;
    }
}

QString FilterVariableText(const QString& text)
{
    QString out;
    for (QChar c : text) {
        const QChar f = FilterVariableChar(c);
        if (!f.isNull())
            out.append(f);
    }
    return out;
}

QString VariablenDefaultsFileName(ProjectKind kind)
{
    switch (kind) {
    case ProjectKind::NonResidential18599:
        return QStringLiteral("bvvor2.adb");
    case ProjectKind::Residential18599:
        return QStringLiteral("bvvor3.adb");
    case ProjectKind::Din4108:
        break;
    }
    return QStringLiteral("bvvor.adb");
}

bool SaveVariablenDefaults(const QString& dir, ProjectKind kind, const TUserVariables& rows, QString* error)
{
    const QString path = QDir(dir).filePath(VariablenDefaultsFileName(kind));
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return fail(QStringLiteral("Der Ordner ist nicht vorhanden."));
    wb::SafeSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return fail(wb::failureReason(f));
    f.write(VariablenDefaultsText(rows).toUtf8());
    if (QFileInfo::exists(path)) {
        wb::placeCopy(path, path + QStringLiteral(".bak")); // replaces the old ".bak" only by a complete copy
    }
    if (!f.commitChecked())
        return fail(wb::failureReason(f));
    return true;
}

QString VariablenFromDefaults(const QByteArray& bytes)
{
    TUserVariables rows = SplitVariablen(wb::decodeUtf8OrCp1252(bytes));
    for (TUserVariable& v : rows)
        v.Value.clear();
    return JoinVariablen(rows);
}

QString LoadVariablenDefaults(const QString& path, QString* error)
{
    if (!QFileInfo::exists(path))
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return {};
    }
    // a defaults file is 20 short lines; more than 1 MiB is no defaults file
    const QByteArray bytes = f.read(1 << 20);
    if (!f.atEnd()) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" ist zu groß für eine Vorgabe der Variablen.").arg(QDir::toNativeSeparators(path));
        return {};
    }
    return VariablenFromDefaults(bytes);
}

} // namespace wb::project
