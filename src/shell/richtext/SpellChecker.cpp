#include "shell/richtext/SpellChecker.h"
#include "shell/base/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCharFormat>
#include <algorithm>

#include <hunspell/hunspell.hxx>

namespace wb::shell::richtext {

QString SpellChecker::defaultDictionaryBase() { return QStringLiteral("/usr/share/hunspell/de_DE"); }

SpellChecker::SpellChecker(const QString& userDictionaryFolder, const QString& dictionaryBase)
{
    const QString base = dictionaryBase.isEmpty() ? defaultDictionaryBase() : dictionaryBase;
    const QString aff = base + QStringLiteral(".aff");
    const QString dic = base + QStringLiteral(".dic");
    if (!QFileInfo::exists(aff) || !QFileInfo::exists(dic)) {
        m_error = QStringLiteral("Das Wörterbuch \"%1\" ist nicht vorhanden.").arg(dic);
        return;
    }
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    const QString enc = QString::fromLatin1(m_hunspell->get_dic_encoding()).toUpper();
    m_utf8 = enc.contains(QLatin1String("UTF"));
    m_userDic = QDir(userDictionaryFolder).filePath(QStringLiteral("userdic.dic"));
    QFile f(m_userDic);
    if (f.open(QIODevice::ReadOnly)) {
        for (const QString& w : userWordsOf(f.read(kMaxUserDictionaryBytes))) {
            m_userWords.append(w);
            m_hunspell->add(encode(w).toStdString());
        }
    }
}

QStringList SpellChecker::userWordsOf(const QByteArray& bytes)
{
    QStringList words;
    for (QStringView line : QString::fromUtf8(bytes.left(kMaxUserDictionaryBytes)).split(QLatin1Char('\n'))) {
        const QStringView w = line.trimmed();
        if (w.isEmpty() || w.size() > kMaxUserWordLength)
            continue; // no word, or none a dictionary can hold
        if (std::any_of(w.begin(), w.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
            continue;
        words.append(w.toString());
        if (words.size() >= kMaxUserWords)
            break;
    }
    return words;
}

SpellChecker::~SpellChecker() = default;

QByteArray SpellChecker::encode(const QString& s) const { return m_utf8 ? s.toUtf8() : s.toLatin1(); }
QString SpellChecker::decode(const std::string& s) const
{
    return m_utf8 ? QString::fromStdString(s) : QString::fromLatin1(s.data(), qsizetype(s.size()));
}

bool SpellChecker::isCorrect(const QString& word) const
{
    if (!m_hunspell || word.isEmpty() || m_ignored.contains(word))
        return true;
    bool digits = false;
    for (QChar c : word)
        digits = digits || c.isDigit();
    if (digits)
        return true;
    if (!m_utf8) {
        for (QChar c : word)
            if (c.unicode() > 0xFF)
                return true;  // the dictionary cannot hold it
    }
    return m_hunspell->spell(encode(word).toStdString());
}

QStringList SpellChecker::suggestions(const QString& word) const
{
    QStringList out;
    if (!m_hunspell)
        return out;
    for (const std::string& s : m_hunspell->suggest(encode(word).toStdString()))
        out.append(decode(s));
    return out;
}

bool SpellChecker::addToUserDictionary(const QString& word, QString* error)
{
    const QString w = word.trimmed();
    if (w.isEmpty() || m_userWords.contains(w))
        return true;
    wb::SafeSaveFile f(m_userDic);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Das Benutzerwörterbuch \"%1\" kann nicht geschrieben werden: %2").arg(m_userDic, f.errorString());
        return false;
    }
    QStringList all = m_userWords;
    all.append(w);
    f.write((all.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!f.commitChecked()) {
        if (error)
            *error = QStringLiteral("Das Benutzerwörterbuch \"%1\" kann nicht geschrieben werden: %2").arg(m_userDic, f.errorString());
        return false;
    }
    m_userWords = all;
    if (m_hunspell)
        m_hunspell->add(encode(w).toStdString());
    return true;
}

QList<SpellChecker::Word> SpellChecker::words(const QString& text)
{
    QList<Word> out;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        while (i < n && !text[i].isLetterOrNumber())
            ++i;
        const int s = i;
        while (i < n && (text[i].isLetterOrNumber()
                         || ((text[i] == QLatin1Char('-') || text[i] == QLatin1Char('\'')) && i + 1 < n && text[i + 1].isLetter() && i > s)))
            ++i;
        if (i > s)
            out.append({s, text.mid(s, i - s)});
    }
    return out;
}

SpellHighlighter::SpellHighlighter(QTextDocument* doc, const SpellChecker* checker)
    : QSyntaxHighlighter(doc), m_checker(checker)
{
}

SpellHighlighter::SpellHighlighter(QObject* parent, const SpellChecker* checker)
    : QSyntaxHighlighter(parent), m_checker(checker)
{
}

void SpellHighlighter::setActive(bool on)
{
    if (m_active == on)
        return;
    m_active = on;
    rehighlight();
}

void SpellHighlighter::highlightBlock(const QString& text)
{
    if (!m_active || !m_checker || !m_checker->isValid())
        return;
    for (const SpellChecker::Word& w : SpellChecker::words(text)) {
        if (m_checker->isCorrect(w.text))
            continue;
        QTextCharFormat f = format(w.start);
        f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        f.setUnderlineColor(Qt::red);
        setFormat(w.start, int(w.text.size()), f);
    }
}

} // namespace wb::shell::richtext
