#include "shell/base/XmlLimits.h"

#include <QHash>
#include <algorithm>
#include <QStringDecoder>

namespace wb {

QString xmlTooDeepText(int maxDepth)
{
    return QStringLiteral("Die Elemente sind tiefer als %1 Ebenen verschachtelt.").arg(maxDepth);
}

QString readElementTextBounded(QXmlStreamReader& x, int maxDepth)
{
    QString text;
    if (!x.isStartElement())
        return text;
    int depth = 1;
    while (depth > 0 && !x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxDepth + 1) {
                x.raiseError(xmlTooDeepText(maxDepth));
                return text;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            text += x.text();
            break;
        default:
            break;
        }
    }
    return text;
}

namespace {

// Entities inside entities deeper than this are refused (the parser stops far earlier).
constexpr int kMaxEntityNesting = 16;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One pass over an ASCII-compatible document. Only what drives the parser's cost is looked at:
// start tags, the document type's attribute and entity declarations and entity references.
// Anything malformed is passed over; the parser refuses it.
class BoundsScan {
public:
    BoundsScan(int maxAttributes, qint64 maxEntityChars)
        : m_maxAtts(maxAttributes), m_maxChars(maxEntityChars), m_budget(maxEntityChars)
    {
    }

    QString run(QByteArrayView doc)
    {
        content(doc, 0, true);
        return m_error;
    }

private:
    int m_maxAtts;
    qint64 m_maxChars;
    qint64 m_budget;
    qint64 m_declared = 0; // attributes the document type declares, counted for every element
    qint64 m_line = 1;     // line of the document (not of an entity's text) where the scan is
    QHash<QByteArray, QByteArrayView> m_general, m_param;
    QString m_error;

    bool failed() const { return !m_error.isEmpty(); }

    static qsizetype find(QByteArrayView s, qsizetype from, QByteArrayView what)
    {
        const qsizetype at = from < s.size() ? s.indexOf(what, from) : -1;
        return at < 0 ? s.size() : at + what.size();
    }
    // Position of the next of the stop characters outside quotes (the end when there is none).
    static qsizetype nextOutsideQuotes(QByteArrayView s, qsizetype i, QByteArrayView stops)
    {
        char quote = 0;
        for (; i < s.size(); ++i) {
            const char c = s[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (std::find(stops.begin(), stops.end(), c) != stops.end()) {
                return i;
            }
        }
        return i;
    }
    // Position after the next '>' outside quotes.
    static qsizetype declEnd(QByteArrayView s, qsizetype i)
    {
        const qsizetype at = nextOutsideQuotes(s, i, ">");
        return at < s.size() ? at + 1 : at;
    }
    // The name of a reference starting after '&' or '%', and the position after its ';'.
    static QByteArrayView refName(QByteArrayView s, qsizetype& i)
    {
        const qsizetype start = i;
        while (i < s.size() && s[i] != ';' && !isSpace(s[i]) && s[i] != '<' && s[i] != '&' && s[i] != '"'
               && s[i] != '\'')
            ++i;
        if (i >= s.size() || s[i] != ';')
            return {};
        return s.sliced(start, i++ - start);
    }

    void countLines(QByteArrayView s, qsizetype from, qsizetype to, bool top)
    {
        if (top)
            m_line += s.sliced(from, std::min(to, s.size()) - from).count('\n');
    }

    bool spend(qsizetype chars, int nesting)
    {
        if (nesting >= kMaxEntityNesting) {
            m_error = QStringLiteral("Die Entitäten sind tiefer als %1 Ebenen verschachtelt.").arg(kMaxEntityNesting);
            return false;
        }
        m_budget -= chars;
        if (m_budget < 0) {
            m_error = QStringLiteral("Die Entitäten des Dokuments ergeben zusammen mehr als %1 Zeichen.")
                          .arg(m_maxChars);
            return false;
        }
        return true;
    }

    void generalRef(QByteArrayView name, int nesting)
    {
        const auto it = m_general.constFind(name.toByteArray());
        if (it != m_general.constEnd() && spend(it->size(), nesting))
            content(*it, nesting + 1, false);
    }

    // Content (also the prolog and the text of a general entity).
    void content(QByteArrayView s, int nesting, bool top)
    {
        qsizetype i = 0;
        while (i < s.size() && !failed()) {
            const char c = s[i];
            if (c == '\n') {
                if (top)
                    ++m_line;
                ++i;
            } else if (c == '&') {
                ++i;
                const QByteArrayView name = refName(s, i);
                if (!name.isEmpty() && name[0] != '#')
                    generalRef(name, nesting);
            } else if (c != '<') {
                ++i;
            } else {
                const QByteArrayView rest = s.sliced(i);
                qsizetype end;
                if (rest.startsWith("<!--"))
                    end = find(s, i + 4, "-->");
                else if (rest.startsWith("<![CDATA["))
                    end = find(s, i + 9, "]]>");
                else if (rest.startsWith("<?"))
                    end = find(s, i + 2, "?>");
                else if (rest.startsWith("<!DOCTYPE") && top)
                    end = doctype(s, i + 9);
                else if (rest.startsWith("<!") || rest.startsWith("</"))
                    end = declEnd(s, i + 2);
                else
                    end = startTag(s, i + 1, nesting, top);
                countLines(s, i, end, top);
                i = end;
            }
        }
    }

    qsizetype startTag(QByteArrayView s, qsizetype i, int nesting, bool top)
    {
        const qint64 line = m_line;
        qint64 atts = m_declared;
        char quote = 0;
        for (; i < s.size() && !failed(); ++i) {
            const char c = s[i];
            if (quote) {
                if (c == quote) {
                    quote = 0;
                } else if (c == '&') {
                    qsizetype j = i + 1;
                    const QByteArrayView name = refName(s, j);
                    if (!name.isEmpty() && name[0] != '#')
                        generalRef(name, nesting);
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=') {
                ++atts;
            } else if (c == '>') {
                break;
            }
        }
        if (atts > m_maxAtts && !failed()) {
            m_error = top ? QStringLiteral("Das Element in Zeile %1 hat mehr als %2 Attribute.").arg(line).arg(m_maxAtts)
                          : QStringLiteral("Ein Element einer Entität in Zeile %1 hat mehr als %2 Attribute.")
                                .arg(line)
                                .arg(m_maxAtts);
        }
        return i + 1;
    }

    // After "<!DOCTYPE": the name, the external id, the internal subset.
    qsizetype doctype(QByteArrayView s, qsizetype i)
    {
        const qsizetype at = nextOutsideQuotes(s, i, ">[");
        if (at >= s.size())
            return at;
        if (s[at] == '>')
            return at + 1;
        i = subset(s, at + 1, 0);
        return failed() ? s.size() : declEnd(s, i);
    }

    // The internal subset (also the text of a parameter entity); returns the position after ']'.
    qsizetype subset(QByteArrayView s, qsizetype i, int nesting)
    {
        while (i < s.size() && !failed()) {
            const QByteArrayView rest = s.sliced(i);
            if (rest[0] == ']' && nesting == 0)
                return i + 1;
            qsizetype end;
            if (rest.startsWith("<!--")) {
                end = find(s, i + 4, "-->");
            } else if (rest.startsWith("<?")) {
                end = find(s, i + 2, "?>");
            } else if (rest.startsWith("<!ENTITY")) {
                end = entityDecl(s, i + 8);
            } else if (rest.startsWith("<!ATTLIST")) {
                end = declEnd(s, i + 9);
                m_declared += attributeDefinitions(s.sliced(i, end - i));
                if (m_declared > m_maxAtts)
                    m_error = QStringLiteral("Die Dokumenttyp-Deklaration legt mehr als %1 Attribute fest.").arg(m_maxAtts);
            } else if (rest[0] == '<') {
                end = declEnd(s, i + 1);
            } else if (rest[0] == '%') {
                end = i + 1;
                const QByteArrayView name = refName(s, end);
                const auto it = m_param.constFind(name.toByteArray());
                if (!name.isEmpty() && it != m_param.constEnd() && spend(it->size(), nesting))
                    subset(*it, 0, nesting + 1);
            } else {
                end = i + 1;
            }
            i = end;
        }
        return i;
    }

    // One attribute definition has one default: #REQUIRED, #IMPLIED or a literal (after #FIXED).
    static qint64 attributeDefinitions(QByteArrayView decl)
    {
        qint64 n = 0;
        char quote = 0;
        for (qsizetype i = 0; i < decl.size(); ++i) {
            const char c = decl[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
                ++n;
            } else if (c == '#' && (decl.sliced(i).startsWith("#REQUIRED") || decl.sliced(i).startsWith("#IMPLIED"))) {
                ++n;
            }
        }
        return n;
    }

    // After "<!ENTITY": "% name" or "name", then a literal value or an external id. The first
    // declaration of a name holds.
    qsizetype entityDecl(QByteArrayView s, qsizetype i)
    {
        const qsizetype end = declEnd(s, i);
        auto skipSpace = [&] {
            while (i < end && isSpace(s[i]))
                ++i;
        };
        skipSpace();
        bool param = false;
        if (i < end && s[i] == '%') {
            param = true;
            ++i;
            skipSpace();
        }
        const qsizetype nameStart = i;
        while (i < end && !isSpace(s[i]) && s[i] != '"' && s[i] != '\'' && s[i] != '>')
            ++i;
        const QByteArray name = s.sliced(nameStart, i - nameStart).toByteArray();
        skipSpace();
        if (i < end && (s[i] == '"' || s[i] == '\'')) {
            const char quote = s[i];
            const qsizetype close = s.indexOf(quote, i + 1);
            if (close > i && close < end) {
                auto& table = param ? m_param : m_general;
                if (!name.isEmpty() && !table.contains(name))
                    table.insert(name, s.sliced(i + 1, close - i - 1));
            }
        }
        return end;
    }
};

} // namespace

QString xmlBoundsError(QByteArrayView doc, int maxAttributes, qint64 maxEntityChars)
{
    // UTF-16 and UTF-32 are looked at as UTF-8; the other encodings read keep ASCII as it is.
    const std::optional<QStringConverter::Encoding> enc = QStringConverter::encodingForData(doc, u'<');
    if (enc && *enc != QStringConverter::Utf8 && *enc != QStringConverter::Latin1 && *enc != QStringConverter::System) {
        QStringDecoder decode(*enc);
        const QByteArray utf8 = QString(decode(doc)).toUtf8();
        return BoundsScan(maxAttributes, maxEntityChars).run(utf8);
    }
    return BoundsScan(maxAttributes, maxEntityChars).run(doc);
}

bool checkXmlBounds(QXmlStreamReader& x, QByteArrayView doc)
{
    const QString error = xmlBoundsError(doc);
    if (error.isEmpty())
        return true;
    x.raiseError(error);
    return false;
}

bool XmlDepthGuard::step(QXmlStreamReader& x)
{
    if (x.isStartElement()) {
        if (++m_depth > m_max) {
            x.raiseError(xmlTooDeepText(m_max));
            return false;
        }
    } else if (x.isEndElement()) {
        --m_depth;
    }
    return true;
}

} // namespace wb
