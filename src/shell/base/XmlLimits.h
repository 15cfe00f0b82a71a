#pragma once
// Bounds for the XML readers: nesting depth without recursion, attributes per element and the
// characters a document's own entities expand to.
#include <QByteArrayView>
#include <QString>
#include <QXmlStreamReader>

namespace wb {

// Deeper nesting than any of our formats uses; beyond it a document is refused.
constexpr int kMaxXmlDepth = 64;

// More attributes on one element than any of our formats uses (a table's row holds one per field);
// the parser's cost grows with the square of this count.
constexpr int kMaxXmlAttributes = 256;
// Characters the references to a document's own entities may expand to, all together.
constexpr qint64 kMaxXmlEntityChars = 4 * 1024 * 1024;

// "Die Elemente sind tiefer als n Ebenen verschachtelt."
QString xmlTooDeepText(int maxDepth = kMaxXmlDepth);

// The text of the current start element and of all elements inside it, like
// readElementText(IncludeChildElements) but iterative. Nesting deeper than maxDepth below the
// element raises the reader's error (xmlTooDeepText), so hasError() tells; text so far is returned.
QString readElementTextBounded(QXmlStreamReader& x, int maxDepth = kMaxXmlDepth);

// Counts the depth of a reader read token by token: call with each token; false (and the
// reader's error raised) once the depth exceeds the limit.
// Looks over the raw document before it is parsed, in one linear pass: the attributes of every
// element (its own and all the document type declares, also of elements inside entities) and the
// characters its entity references expand to. Empty when within the bounds, else the German
// refusal ("Das Element in Zeile n hat mehr als m Attribute.").
QString xmlBoundsError(QByteArrayView doc, int maxAttributes = kMaxXmlAttributes,
                       qint64 maxEntityChars = kMaxXmlEntityChars);
// Raises x's error with that refusal when doc is beyond the bounds, so that x reads nothing and
// the reader refuses the document its own way. Call before the first token; false when raised.
bool checkXmlBounds(QXmlStreamReader& x, QByteArrayView doc);

class XmlDepthGuard {
public:
    explicit XmlDepthGuard(int maxDepth = kMaxXmlDepth) : m_max(maxDepth) {}
    bool step(QXmlStreamReader& x);
    int depth() const { return m_depth; }

private:
    int m_max;
    int m_depth = 0;
};

} // namespace wb
