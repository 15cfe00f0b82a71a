/*
 * Turns RTF bytes into a RichDocument in one pass. Parser::run splits the bytes into groups,
 * control words and characters and keeps a stack of states, one per open group; the destination in
 * the top state decides what a word or character means. Body text gathers in m_text and goes in
 * when its format changes, a group starts or ends, or a paragraph or cell closes. Table rows wait
 * in a scratch document until the table ends, because the column grid depends on all of them. The
 * reader functions at the end parse into a document of their own and swap it in on success.
 */
#include "shell/richtext/RtfReader.h"

#include "shell/base/Cp1252.h"
#include "shell/base/LoadProgress.h"

#include <QBuffer>
#include <QColor>
#include <QImageReader>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QMap>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace wb::shell::richtext {
namespace {

// Limit of the state stack, checked in push. The entry outside the outer group counts too, so 1999
// groups can be open at once.
constexpr int kMaxDepth = 2000;

// Thrown anywhere in the parser with the message for the user; RtfReader::read catches it and
// keeps the text as its error.
struct RtfError {
    QString text;
};

// The index must lie in 0..255: callers pass a byte cast to uchar or the value of two hex digits.
const std::array<QChar, 256>& cp1252Table()
{
    // Filled on the first call and shared afterwards, so a character costs one lookup instead of a
    // byte array and a decoding.
    static const std::array<QChar, 256> table = [] {
        std::array<QChar, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = fromCp1252(QByteArray(1, char(i))).at(0);
        return t;
    }();
    return table;
}

// What the text and words of a group are for. Nested groups inherit the value through push, so
// everything inside a Skip group is skipped as well.
enum class Dest {
    Normal, Skip, FontTable, ColorTable, StyleSheet, StyleEntry, Pict, PictSvg, FieldInst, DocVar, DocVarPart,
    BookmarkStart, BookmarkEnd, TableName, ListTable, List, ListLevel, LevelText, ListOverrideTable, ListOverride,
    Shape
};

// Compared as a whole: a difference ends the current text run in appendChar and misses the cached
// format in charFormat. A new character property therefore has to be a member here to take effect.
struct CharState {
    // -1 is the key under which the constructor registers Arial, for text before any font is
    // chosen.
    int font = -1;
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false, strike = false, protect = false, hidden = false;
    int vert = 0;   // 1 super, -1 sub
    // Indexes into the colour table; 0 is the automatic colour, which leaves the format's brush
    // unset.
    int fg = 0, bg = 0;
    FieldKind field = FieldKind::None;
    QString fieldArg;
    bool operator==(const CharState&) const = default;
};

// Paragraph properties, lengths in twips. They are read when the paragraph ends, so a word in the
// middle of a paragraph still counts for all of it.
struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0;
    bool slmult = false;
    QList<QTextOption::Tab> tabs;
    // Holds for the next tab stop and then falls back to left.
    int pendingTabKind = 0;  // 0 left, 1 right, 2 centre, 3 decimal
    int style = 0;
    // Decides in beginContent whether content goes to a table or to the running text.
    bool intbl = false;
    // ls 0 means no list; ilvl is the nesting level counted from 0.
    int ls = 0, ilvl = 0;
    bool pagebb = false;
};

struct Border {
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    int width = 0;   // twips
    int color = 0;
    // Tells a side that was mentioned from one that was not; without it the side is drawn with
    // width 0.
    bool set = false;
};

// A cell is described by its right edge alone; its left edge is the right edge of the cell before
// it, or the row's left for the first one.
struct CellDef {
    int right = 0;
    Border b[4];      // top, left, bottom, right
    int shading = 0;  // colour index
    // In hundredths of a percent, -1 for none; a valid shading colour takes precedence.
    int shadingPct = -1;
    // A first cell is placed like an ordinary one; the continued cells are what finishTable joins
    // to a neighbour.
    int hmerge = 0, vmerge = 0;  // 1 first, 2 continued
    int valign = 0;
};

// The row definition being read. It stays on the target until the next \trowd, so a row without a
// definition of its own takes over the one before.
struct RowDef {
    QList<CellDef> cells;
    // Collects borders, shading and merge flags until \cellx gives the right edge and closes the
    // cell.
    CellDef pending;
    int gap = 108;
    int left = 0;
    bool header = false;
    bool keep = false;
    QString name;
};

// An insertion point: a document with a cursor, either a part of the target document or the
// scratch document of an open table.
struct Flow {
    QTextDocument* doc = nullptr;
    QTextCursor cur;
    // The paragraph has ended, but its successor is inserted when content arrives. Otherwise the
    // last \par of a document or cell would leave an empty paragraph behind.
    bool pendingPar = false;
    // Consumed by the next paragraph that gets its format, which then starts on a new page.
    bool breakBefore = false;
};

struct BufferedRow {
    RowDef def;
    QList<std::pair<int, int>> cells;  // first and last block in the scratch document
};

// A table while it is read. The texts of all cells stand one after the other in scratch, and each
// row remembers which blocks belong to which cell.
struct TableBuild {
    std::unique_ptr<QTextDocument> scratch;
    Flow flow;
    QList<BufferedRow> rows;
    BufferedRow current;
    // First block of the cell being read, -1 between a cell mark and the next content.
    int cellStart = 0;
};

// One per part of the document, in the order of RichDocument::Part. While table is set, content
// goes there and not to main; bookmark marks all text inserted while it is not empty.
struct Target {
    Flow main;
    std::unique_ptr<TableBuild> table;
    RowDef rowDef;
    QString bookmark;
};

// The settings of one group. A group starts with a copy of its parent's and loses its changes when
// it closes, which is how RTF scopes formatting.
struct State {
    Dest dest = Dest::Normal;
    CharState c;
    ParaState p;
    int uc = 1;
    int target = 0;
    bool star = false;
    // Set on the state of the \field group itself and cleared for nested groups, so exactly one
    // closing brace finishes the field.
    bool fieldGroup = false;
    int borderSide = -1;   // 0..3 cell sides
};

struct ListLevelDef {
    int nfc = 0;
    QString text;
};
struct ListDef {
    int id = 0;
    QList<ListLevelDef> levels;
};

// A field being read. gotResult becomes true once result text is in the document; a known field
// without it gets a text from insertFieldPlaceholder.
struct FieldRec {
    QString instr;
    FieldKind kind = FieldKind::None;
    bool gotResult = false;
};

// The first word decides, in any case: " page \* MERGEFORMAT " gives Page. An unknown field such
// as HYPERLINK gives None, and its result remains plain text.
FieldKind fieldKindOf(const QString& instr)
{
    const QString w = instr.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    if (w == QLatin1String("PAGE")) return FieldKind::Page;
    if (w == QLatin1String("NUMPAGES") || w == QLatin1String("SECTIONPAGES")) return FieldKind::NumPages;
    if (w == QLatin1String("DATE")) return FieldKind::Date;
    if (w == QLatin1String("TIME")) return FieldKind::Time;
    if (w == QLatin1String("WBNEXTPAGE")) return FieldKind::NextPage;
    if (w == QLatin1String("WBPRIORPAGE")) return FieldKind::PriorPage;
    if (w == QLatin1String("PAGEREF")) return FieldKind::PageRef;
    return FieldKind::None;
}

// The argument of a field instruction: the word after the field's name (PAGEREF's bookmark).
QString fieldArgOf(const QString& instr)
{
    // simplified() folds runs of blanks, so the argument is word 1 even after two blanks: PAGEREF
    // "intro" \h gives intro.
    QString a = instr.simplified().section(QLatin1Char(' '), 1, 1);
    if (a.size() >= 2 && a.startsWith(QLatin1Char('"')) && a.endsWith(QLatin1Char('"')))
        a = a.mid(1, a.size() - 2);
    return a;
}

// Formats 0 to 4 are numberings; anything else is a bullet, whose shape follows from the first
// character of the level text that is recognised, with a disc as the fallback.
QTextListFormat::Style listStyleOf(const ListLevelDef& l)
{
    switch (l.nfc) {
    case 0: return QTextListFormat::ListDecimal;
    case 1: return QTextListFormat::ListUpperRoman;
    case 2: return QTextListFormat::ListLowerRoman;
    case 3: return QTextListFormat::ListUpperAlpha;
    case 4: return QTextListFormat::ListLowerAlpha;
    default: break;
    }
    for (QChar ch : l.text) {
        const ushort u = ch.unicode();
        if (u == 'o' || u == 0x25CB || u == 0x25E6) return QTextListFormat::ListCircle;
        if (u == 0xF0A7 || u == 0x25AA || u == 0x25A0 || u == 0xA7) return QTextListFormat::ListSquare;
    }
    return QTextListFormat::ListDisc;
}

// Good for one run. It keeps references to the data and the document, so both must outlive it.
class Parser {
public:
    Parser(const QByteArray& data, RichDocument& doc, LoadProgress* progress)
        : m_data(data), m_doc(doc), m_progress(progress)
    {
        // The index has to match RichDocument::Part, since a header or footer group stores
        // int(part) as its target.
        m_targets.resize(5);
        for (int i = 0; i < 5; ++i) {
            m_targets[i].main.doc = doc.part(RichDocument::Part(i));
            m_targets[i].main.cur = QTextCursor(m_targets[i].main.doc);
        }
        m_fonts.insert(-1, QStringLiteral("Arial"));
    }

    void run();

private:
    // --- state
    State& st() { return m_stack.back(); }
    Target& target() { return m_targets[st().target]; }
    // The reference can go stale: beginContent may open or finish a table. Call beginContent first
    // and fetch the flow afterwards.
    Flow& flow()
    {
        Target& t = target();
        return t.table ? t.table->flow : t.main;
    }

    // Opens a group with a copy of the current state. Some destinations give the new group a role
    // of its own, such as an entry of the style sheet or a part of a document variable.
    void push()
    {
        if (int(m_stack.size()) >= kMaxDepth)
            throw RtfError{QStringLiteral("Die RTF-Datei ist beschädigt (zu tief geschachtelt).")};
        State s = st();
        s.star = false;
        s.fieldGroup = false;
        switch (s.dest) {
        // Each group directly in the style sheet is one style and starts from the defaults, not
        // from what the style before it had set.
        case Dest::StyleSheet:
            s.dest = Dest::StyleEntry;
            s.c = CharState{};
            s.c.font = m_defaultFont;
            s.p = ParaState{};
            m_text.clear();
            break;
        // The groups inside \docvar are, in order, the name and the value; pop reads them from
        // this list.
        case Dest::DocVar:
            s.dest = Dest::DocVarPart;
            m_docVarParts.append(QString());
            break;
        case Dest::ListTable:
        case Dest::ListOverrideTable:
        case Dest::List:
        case Dest::ListOverride:
        case Dest::ListLevel:
        case Dest::FontTable:
        case Dest::ColorTable:
        case Dest::Pict:
            break;
        default:
            break;
        }
        m_stack.push_back(s);
    }

    void pop();
    void flushText();
    void appendChar(QChar ch);
    void appendHex(char ch);
    void controlWord(const QByteArray& w, bool hasParam, int param);
    void controlSymbol(char ch);
    bool destination(const QByteArray& w);

    // --- content
    void beginContent();
    void applyBlockFormat(Flow& f) { applyBlockFormat(f, st().p); }
    void applyBlockFormat(Flow& f, const ParaState& p);
    void endParagraph();
    void endCell();
    void endRow();
    void finishTable(Target& t);
    void finishTarget(Target& t);
    void insertPicture();
    void insertFieldPlaceholder(const FieldRec& rec);
    QTextCharFormat charFormat(const CharState& c);
    QTextBlockFormat blockFormat(const ParaState& p, const QTextDocument* doc) const;
    // Gives an invalid colour for 0, for negative indexes and for those past the table; callers
    // test isValid() and leave the property unset.
    QColor color(int index) const { return index > 0 && index < m_colors.size() ? m_colors[index] : QColor(); }
    QTextList* listFor(QTextDocument* doc, const ParaState& p, QTextCursor& cur);

    const QByteArray& m_data;
    RichDocument& m_doc;
    // The bottom entry stands for what is outside the outer group, so size 1 means that no group
    // is open.
    std::vector<State> m_stack;
    std::vector<Target> m_targets;
    QString m_text;          // pending text of the current destination
    CharState m_textState;   // state the pending body text was collected under
    int m_skipChars = 0;

    QHash<int, QString> m_fonts;
    int m_fontNum = 0;
    int m_defaultFont = 0;
    QList<QColor> m_colors;
    // -1 means not given. An entry with none of the three is the automatic colour.
    int m_r = -1, m_g = -1, m_b = -1;
    QList<QString> m_docVarParts;
    QList<ListDef> m_lists;
    // Key -1 holds the list id of the override being read until its \ls arrives.
    QHash<int, int> m_overrides;  // ls -> listid
    // Keyed by document address, \ls and level. A scratch document may get the address of a
    // deleted one; its lists died with it, so the QPointer is null then and no stale list is used.
    QHash<QString, QPointer<QTextList>> m_docLists;
    // A stack, since a field may stand inside another; the innermost is last.
    std::vector<FieldRec> m_fields;
    // Picture data as hex digits, blanks and line breaks included; fromHex skips those.
    QByteArray m_hex, m_svgHex;
    Picture m_pict;
    int m_pictScaleX = 100, m_pictScaleY = 100, m_pictGoalW = 0, m_pictGoalH = 0;
    LoadProgress* m_progress;
    bool m_haveCharCache = false;
    // The last format built and the state it came from; runs that alternate with plain words need
    // not rebuild it.
    CharState m_cacheKey;
    QTextCharFormat m_cacheFormat;
};

// The main loop. It works on bytes, hands characters to appendChar and words to controlWord, and
// stops when the outer group closes; what follows that is ignored. Throws RtfError for damaged
// input.
void Parser::run()
{
    const char* d = m_data.constData();
    const qsizetype n = m_data.size();
    qsizetype pos = 0;
    // Leading bytes such as a byte order mark or blanks are passed over.
    while (pos < n && d[pos] != '{')
        ++pos;
    m_stack.push_back(State{});
    m_stack.back().dest = Dest::Skip;  // outside the outer group
    bool started = false;
    // Reading takes the first nine tenths of the progress range, finishing the parts the rest.
    LoadTicker ticker(m_progress, n, 0, 0.9, 4096);
    while (pos < n) {
        ticker.at(pos);
        const char ch = d[pos];
        if (ch == '{') {
            // Pending text must go in before the state changes, or it would land in the new
            // group's destination or part.
            flushText();
            m_skipChars = 0;
            push();
            // The first group is the document itself; it inherited Skip from the bottom entry and
            // is switched to content here.
            if (!started) {
                started = true;
                st().dest = Dest::Normal;
            }
            ++pos;
        } else if (ch == '}') {
            flushText();
            m_skipChars = 0;
            if (m_stack.size() <= 1)
                throw RtfError{QStringLiteral("Die RTF-Datei ist beschädigt (eine Gruppe wird zu oft geschlossen).")};
            pop();
            ++pos;
            if (m_stack.size() == 1)
                break;
        } else if (ch == '\\') {
            ++pos;
            if (pos >= n)
                break;
            const char c2 = d[pos];
            if ((c2 >= 'a' && c2 <= 'z') || (c2 >= 'A' && c2 <= 'Z')) {
                qsizetype s = pos;
                // A word ends after 32 letters at the latest; further letters are read as text.
                while (pos < n && ((d[pos] >= 'a' && d[pos] <= 'z') || (d[pos] >= 'A' && d[pos] <= 'Z')) && pos - s < 32)
                    ++pos;
                const QByteArray word(d + s, pos - s);
                bool hasParam = false;
                bool neg = false;
                qint64 param = 0;
                if (pos < n && d[pos] == '-') {
                    neg = true;
                    ++pos;
                }
                int digits = 0;
                // Digits after the tenth are consumed but not counted, so the sum fits into 64
                // bits: 99999999999 is read as 9999999999 and then cut to 2147483647.
                while (pos < n && d[pos] >= '0' && d[pos] <= '9') {
                    if (digits < 10)
                        param = param * 10 + (d[pos] - '0');
                    ++digits;
                    ++pos;
                    hasParam = true;
                }
                // One blank after a word is its delimiter and no text; a second one is text.
                if (pos < n && d[pos] == ' ')
                    ++pos;
                // The bounds are symmetric, so a parameter can change its sign without leaving
                // int.
                param = std::clamp<qint64>(neg ? -param : param, -2147483647, 2147483647);
                // The bytes after \bin may contain braces and backslashes, so they are passed over
                // by length, cut to what is left of the data.
                if (word == "bin" && hasParam) {
                    // raw bytes follow
                    const qsizetype len = std::min<qsizetype>(param < 0 ? 0 : param, n - pos);
                    // Turned into hex, because insertPicture decodes the whole buffer from hex.
                    if (st().dest == Dest::Pict)
                        m_hex.append(QByteArray(d + pos, len).toHex());
                    pos += len;
                    continue;
                }
                if (m_skipChars > 0 && word != "u") {
                    --m_skipChars;
                    continue;
                }
                controlWord(word, hasParam, int(param));
            } else if (c2 == '\'') {
                ++pos;
                int v = -1;
                // Both hex digits must be there; otherwise v stays -1 and nothing is added.
                if (pos + 1 < n + 1 && pos + 2 <= n) {
                    bool ok = false;
                    v = QByteArray(d + pos, 2).toInt(&ok, 16);
                    if (!ok)
                        v = -1;
                }
                // May go past the end for a cut file; the loops test pos < n, so reading ends
                // there.
                pos += 2;
                if (m_skipChars > 0) {
                    --m_skipChars;
                    continue;
                }
                if (v >= 0)
                    appendChar(cp1252Table()[v]);
            } else {
                ++pos;
                if (m_skipChars > 0 && c2 != '\\' && c2 != '{' && c2 != '}') {
                    --m_skipChars;
                    continue;
                }
                controlSymbol(c2);
            }
        } else if (ch == '\r' || ch == '\n') {
            // Raw line breaks are layout of the file and no text; paragraphs come from \par.
            ++pos;
        } else {
            // Picture data is taken in one stretch up to the next brace or backslash, which spares
            // the per-character path for what is often the bulk of a file.
            if (st().dest == Dest::Pict || st().dest == Dest::PictSvg) {
                QByteArray& buf = st().dest == Dest::Pict ? m_hex : m_svgHex;
                const qsizetype s = pos;
                while (pos < n && d[pos] != '\\' && d[pos] != '{' && d[pos] != '}')
                    ++pos;
                buf.append(d + s, pos - s);
                continue;
            }
            if (m_skipChars > 0) {
                --m_skipChars;
                ++pos;
                continue;
            }
            // The cast matters where char is signed: byte 0xE4 would otherwise be a negative
            // index.
            appendChar(cp1252Table()[uchar(ch)]);
            ++pos;
        }
    }
    if (!started)
        throw RtfError{QStringLiteral("Die Datei ist keine RTF-Datei.")};
    // The file ended inside a group. The bottom entry is not counted: a stack of 3 means 2 missing
    // braces.
    if (m_stack.size() > 1)
        throw RtfError{QStringLiteral("Die RTF-Datei ist beschädigt (unvollständig, es fehlen %1 schließende Klammern).")
                           .arg(m_stack.size() - 1)};
    LoadTicker finishing(m_progress, qsizetype(m_targets.size()), 0.9, 1, 1);
    // Finishes tables still open in any part; for a part that pop has finished already this does
    // nothing.
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        finishing.at(qint64(i));
        finishTarget(m_targets[i]);
    }
    if (m_progress)
        m_progress->step(1); // the last chance to cancel: the target is not touched yet
}

// Puts one character where the current destination collects its text. Nothing reaches the document
// here; that is up to flushText for content and pop for the other destinations.
void Parser::appendChar(QChar ch)
{
    switch (st().dest) {
    case Dest::Skip:
    case Dest::ListTable:
    case Dest::ListOverrideTable:
    case Dest::List:
    case Dest::ListLevel:
    case Dest::ListOverride:
    case Dest::Shape:
        return;
    case Dest::Normal:
        if (st().c.hidden)
            return;
        // A run has one format. In "ab\b cd" the c finds the buffer collected without bold, so
        // "ab" is inserted first and a new run begins.
        if (!m_text.isEmpty() && !(m_textState == st().c))
            flushText();
        m_textState = st().c;
        m_text.append(ch);
        return;
    case Dest::ColorTable:
        // The semicolon ends an entry, also an empty one. ";\red255\green0\blue0;" gives the
        // automatic colour as index 0 and red as index 1, so the indexes of the file fit.
        if (ch == QLatin1Char(';')) {
            m_colors.append(m_r < 0 && m_g < 0 && m_b < 0 ? QColor() : QColor(std::max(0, m_r), std::max(0, m_g), std::max(0, m_b)));
            m_r = m_g = m_b = -1;
        }
        return;
    case Dest::FontTable:
        // An entry normally ends with a semicolon; a name without one is stored by pop when the
        // group closes.
        if (ch == QLatin1Char(';')) {
            m_fonts.insert(m_fontNum, m_text.trimmed());
            m_text.clear();
        } else {
            m_text.append(ch);
        }
        return;
    case Dest::DocVarPart:
        if (!m_docVarParts.isEmpty())
            m_docVarParts.last().append(ch);
        return;
    default:
        m_text.append(ch);
        return;
    }
}

// Inserts the pending run at the current flow. Other destinations keep their m_text, which pop
// needs when their group closes.
void Parser::flushText()
{
    if (st().dest != Dest::Normal || m_text.isEmpty())
        return;
    // Comes before flow(), because it may open or finish a table or start the pending paragraph.
    beginContent();
    Flow& f = flow();
    // Uses the state the run was collected under; the current one may have changed since.
    f.cur.insertText(m_text, charFormat(m_textState));
    if (!m_fields.empty() && m_textState.field != FieldKind::None)
        m_fields.back().gotResult = true;
    m_text.clear();
}

// Builds the Qt format of a run. Unset properties are left out, so they follow the document's
// defaults. The bookmark belongs to the target and not to CharState, so the cache test compares it
// separately.
QTextCharFormat Parser::charFormat(const CharState& c)
{
    if (m_haveCharCache && m_cacheKey == c && target().bookmark == m_cacheFormat.property(prop::Bookmark).toString())
        return m_cacheFormat;
    QTextCharFormat f;
    // An unknown font number falls back to the document's default font, then to Arial.
    const QString family = m_fonts.value(c.font, m_fonts.value(m_defaultFont, QStringLiteral("Arial")));
    f.setFontFamilies({family.isEmpty() ? QStringLiteral("Arial") : family});
    f.setFontPointSize(c.halfPoints > 0 ? c.halfPoints / 2.0 : 12);
    if (c.bold)
        f.setFontWeight(QFont::Bold);
    if (c.italic)
        f.setFontItalic(true);
    if (c.underline)
        f.setFontUnderline(true);
    if (c.strike)
        f.setFontStrikeOut(true);
    if (c.vert > 0)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (c.vert < 0)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (color(c.fg).isValid())
        f.setForeground(color(c.fg));
    if (color(c.bg).isValid())
        f.setBackground(color(c.bg));
    if (c.protect)
        f.setProperty(prop::Protected, true);
    if (c.field != FieldKind::None)
        f.setProperty(prop::Field, int(c.field));
    if (!c.fieldArg.isEmpty())
        f.setProperty(prop::FieldArg, c.fieldArg);
    if (!target().bookmark.isEmpty())
        f.setProperty(prop::Bookmark, target().bookmark);
    m_cacheKey = c;
    m_cacheFormat = f;
    m_haveCharCache = true;
    return f;
}

// Converts twips to pixels at 15 to 1, so an indent of 720 becomes 48 px.
QTextBlockFormat Parser::blockFormat(const ParaState& p, const QTextDocument* doc) const
{
    QTextBlockFormat f;
    f.setAlignment(p.align);
    int li = p.li;
    // Qt adds the list's indent to the margin, so it is taken off here. With Qt's default indent
    // of 40 px, level 0 takes 600 twips: an \li of 720 leaves 120, that is 8 px, and the sum is 48
    // px again.
    if (p.ls > 0)
        li -= pxToTwips(doc->indentWidth() * (p.ilvl + 1));
    f.setLeftMargin(twipsToPx(li));
    f.setRightMargin(twipsToPx(p.ri));
    f.setTextIndent(twipsToPx(p.fi));
    f.setTopMargin(twipsToPx(p.sb));
    f.setBottomMargin(twipsToPx(p.sa));
    // With \slmult the value counts in 240ths of a line: 360 is 150 percent. Without it a positive
    // value is a minimum, 300 being 20 px, and a negative one an exact height. 0 keeps the natural
    // height.
    if (p.sl != 0) {
        if (p.slmult && p.sl > 0)
            f.setLineHeight(p.sl * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.sl > 0)
            f.setLineHeight(twipsToPx(p.sl), QTextBlockFormat::MinimumHeight);
        else
            f.setLineHeight(twipsToPx(-p.sl), QTextBlockFormat::FixedHeight);
    }
    if (!p.tabs.isEmpty())
        f.setTabPositions(p.tabs);
    if (p.style != 0)
        f.setProperty(prop::StyleIndex, p.style);
    if (p.pagebb)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return f;
}

// Puts the cursor's paragraph into the Qt list for its \ls and level. Paragraphs that share both
// within one document share one list, so numbering goes on across text in between.
QTextList* Parser::listFor(QTextDocument* doc, const ParaState& p, QTextCursor& cur)
{
    const QString key = QStringLiteral("%1/%2/%3").arg(quintptr(doc)).arg(p.ls).arg(p.ilvl);
    if (QTextList* l = m_docLists.value(key).data()) {
        if (l->document() == doc) {
            if (cur.block().textList() != l)
                l->add(cur.block());
            return l;
        }
    }
    // Format 23 is not among the numberings of listStyleOf, so a level that is not defined shows
    // as a bullet.
    ListLevelDef level;
    level.nfc = 23;
    // The way to the definition goes from \ls through the override table to the list id and from
    // there to the level.
    const int id = m_overrides.value(p.ls, -1);
    for (const auto& l : m_lists)
        if (l.id == id && p.ilvl < l.levels.size())
            level = l.levels[p.ilvl];
    QTextListFormat lf;
    lf.setStyle(listStyleOf(level));
    lf.setIndent(p.ilvl + 1);
    QTextList* l = cur.createList(lf);
    m_docLists.insert(key, l);
    return l;
}

// Must run before anything is inserted: it puts the flow in the right place for the paragraph's
// \intbl and starts the paragraph that endParagraph or endCell left pending.
void Parser::beginContent()
{
    Target& t = target();
    if (st().p.intbl && !t.table && st().target >= 0) {
        t.table = std::make_unique<TableBuild>();
        t.table->scratch = std::make_unique<QTextDocument>();
        t.table->flow.doc = t.table->scratch.get();
        t.table->flow.cur = QTextCursor(t.table->scratch.get());
        // A new document already has one empty block, which becomes the start of the first cell.
        t.table->cellStart = 0;
    } else if (!st().p.intbl && t.table) {
        // The first content outside ends the table, so rows that follow each other directly end up
        // in one table.
        finishTable(t);
    }
    Flow& f = flow();
    if (f.pendingPar) {
        f.cur.insertBlock();
        f.pendingPar = false;
        // The block just inserted is the first one after a cell mark, so the next cell begins
        // here.
        if (t.table && t.table->cellStart < 0)
            t.table->cellStart = f.cur.blockNumber();
    }
}

// Formats the paragraph at the cursor and joins it to its list. It also uses up breakBefore, so a
// break applies to one paragraph.
void Parser::applyBlockFormat(Flow& f, const ParaState& p)
{
    QTextBlockFormat bf = blockFormat(p, f.doc);
    if (f.breakBefore) {
        bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        f.breakBefore = false;
    }
    f.cur.setBlockFormat(bf);
    if (p.ls > 0)
        listFor(f.doc, p, f.cur);
}

// beginContent is called even without text, which keeps empty paragraphs: "a\par\par b" gives the
// blocks "a", empty and "b".
void Parser::endParagraph()
{
    flushText();
    beginContent();
    Flow& f = flow();
    applyBlockFormat(f);
    f.pendingPar = true;
}

// Closes a cell and records its blocks. An empty cell still has one block: after the cell before
// it, beginContent inserts the pending one.
void Parser::endCell()
{
    flushText();
    Target& t = target();
    // a cell mark always belongs to a table, even when \intbl is missing
    const bool in = st().p.intbl;
    st().p.intbl = true;
    beginContent();
    st().p.intbl = in;
    Flow& f = flow();
    applyBlockFormat(f);
    t.table->current.cells.append({t.table->cellStart, f.cur.blockNumber()});
    // From here to the next content no cell is open.
    t.table->cellStart = -1;
    f.pendingPar = true;
}

// The definition is copied at the end of the row, so it may stand before the cells or after them.
// A \row without a table is ignored.
void Parser::endRow()
{
    flushText();
    Target& t = target();
    if (!t.table)
        return;
    t.table->current.def = t.rowDef;
    t.table->rows.append(t.table->current);
    t.table->current = BufferedRow{};
}

// Copies the blocks first to last of a scratch document to the cursor. Lists belong to their
// document, so each is created anew at its first paragraph; the map is shared by the cells of a
// table, so a list running through several of them stays one.
static void copyBlocks(QTextDocument* src, int first, int last, QTextCursor& dst, QHash<QTextList*, QPointer<QTextList>>& lists)
{
    for (int b = first; b <= last; ++b) {
        const QTextBlock block = src->findBlockByNumber(b);
        if (!block.isValid())
            break;
        if (b == first) {
            // the block char format of a cell's first block holds the cell format: keep it
            dst.setBlockFormat(block.blockFormat());
        } else {
            dst.insertBlock(block.blockFormat(), block.charFormat());
        }
        if (QTextList* l = block.textList()) {
            QTextList* m = lists.value(l).data();
            if (m && m->document() == dst.document())
                m->add(dst.block());
            else
                lists.insert(l, dst.createList(l->format()));
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.charFormat().isImageFormat()) {
                // Equal pictures side by side form one fragment with one character each, so its
                // length is the number of pictures.
                for (int k = 0; k < frag.length(); ++k)
                    dst.insertImage(frag.charFormat().toImageFormat());
            } else {
                dst.insertText(frag.text(), frag.charFormat());
            }
        }
    }
}

// Builds the real table from the buffered rows in steps: complete the row definitions, derive a
// common grid, place the cells on it, insert and merge the table, then fill it from the scratch
// document.
void Parser::finishTable(Target& t)
{
    // Taken off the target first, so flow() means the running text again and a second call finds
    // nothing to do.
    std::unique_ptr<TableBuild> tb = std::move(t.table);
    if (!tb)
        return;
    if (!tb->current.cells.isEmpty()) {  // a row without \row
        tb->current.def = t.rowDef;
        tb->rows.append(tb->current);
    }
    if (tb->rows.isEmpty())
        return;
    const int bodyTw = m_doc.page.paperWidth - m_doc.page.marginLeft - m_doc.page.marginRight;
    // grid from the union of the cell boundaries of all rows
    QList<int> bounds;
    // A cell on the grid. A negative span marks one that continues the cell above and gets no
    // content; def points into tb->rows, which must not change from here on.
    struct Placed {
        int row, col, span;
        const CellDef* def;
        std::pair<int, int> blocks;
    };
    QList<QList<std::pair<int, int>>> rowCols;  // per row: (startCol boundary, endCol boundary) in twips
    for (auto& r : tb->rows) {
        const int n = r.cells.size();
        // Cells without a definition share what is left of the body width. On the default page
        // that is 11906 - 720 - 720 = 10466, so two such cells from 0 end at 5233 and 10466.
        if (r.def.cells.size() < n) {
            int x = r.def.cells.isEmpty() ? r.def.left : r.def.cells.last().right;
            const int w = std::max(1, (bodyTw - x) / std::max(1, n - int(r.def.cells.size())));
            while (r.def.cells.size() < n) {
                x += w;
                CellDef c;
                c.right = x;
                r.def.cells.append(c);
            }
        }
        int left = r.def.left;
        bounds.append(left);
        for (const CellDef& c : r.def.cells) {
            // Each edge lies at least 1 twip right of the one before, so no column has width 0.
            // The placing loop below applies the same rule and thus finds the same edges.
            const int right = std::max(c.right, left + 1);
            bounds.append(right);
            left = right;
        }
    }
    // Sorted and without duplicates, as lower_bound needs it. Rows with the edges 0, 3000, 6000
    // and 0, 2000, 6000 give 0, 2000, 3000, 6000: three columns, of which the first cell of the
    // first row spans two.
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    // Rows whose edges differ by a few twips would otherwise multiply the columns.
    constexpr int kMaxColumns = 64;
    if (bounds.size() > kMaxColumns + 1) {
        // rows that share no grid: fall back to the widest row's cells
        const BufferedRow* widest = &tb->rows.first();
        for (const auto& r : tb->rows)
            if (r.def.cells.size() > widest->def.cells.size())
                widest = &r;
        bounds = {widest->def.left};
        for (const CellDef& c : widest->def.cells)
            if (bounds.size() <= kMaxColumns)
                bounds.append(std::max(c.right, bounds.last() + 1));
    }
    const int cols = std::max<int>(1, int(bounds.size()) - 1);
    const int rows = int(tb->rows.size());
    // The first grid edge at or right of x. After the fallback to one row's cells, edges of other
    // rows snap to the next one this way.
    auto colOf = [&](int x) { return int(std::lower_bound(bounds.begin(), bounds.end(), x) - bounds.begin()); };

    QList<Placed> placed;
    QList<int> lastInCol(cols, -1);  // index in placed of the cell that began at that grid column
    for (int r = 0; r < rows; ++r) {
        const BufferedRow& br = tb->rows[r];
        int left = br.def.left;
        int prev = -1;
        for (int k = 0; k < br.def.cells.size(); ++k) {
            const CellDef& cd = br.def.cells[k];
            const int right = std::max(cd.right, left + 1);
            // Both ends are kept inside the grid, and each cell gets at least one column.
            const int c0 = std::min(colOf(left), cols - 1);
            const int c1 = std::max(c0 + 1, std::min(colOf(right), cols));
            left = right;
            // Widens the cell to its left instead of becoming one of its own; without such a cell
            // it is placed as usual.
            if (cd.hmerge == 2 && prev >= 0) {
                placed[prev].span = c1 - placed[prev].col;
                continue;
            }
            // Needs a cell above that begins at the same grid column; otherwise it is placed as an
            // ordinary cell.
            if (cd.vmerge == 2 && lastInCol[c0] >= 0) {
                placed.append({r, c0, -(c1 - c0), &cd, {-1, -1}});  // continues the cell above
                prev = -1;
                continue;
            }
            // A cell that is defined but has no cell mark gets -1 and stays empty.
            const std::pair<int, int> blocks = k < br.cells.size() ? br.cells[k] : std::pair<int, int>{-1, -1};
            placed.append({r, c0, c1 - c0, &cd, blocks});
            lastInCol[c0] = int(placed.size()) - 1;
            prev = int(placed.size()) - 1;
        }
    }

    QTextTableFormat tf;
    tf.setBorderCollapse(true);
    tf.setBorder(0);
    tf.setCellSpacing(0);
    // One padding serves the whole table and comes from the first row: the default gap of 108
    // twips is 7.2 px.
    tf.setCellPadding(twipsToPx(tb->rows.first().def.gap));
    QList<QTextLength> widths;
    for (int c = 0; c < cols; ++c)
        widths.append(QTextLength(QTextLength::FixedLength, twipsToPx(bounds[c + 1] - bounds[c])));
    tf.setColumnWidthConstraints(widths);
    tf.setAlignment(Qt::AlignLeft);
    if (bounds.first() > 0)
        tf.setLeftMargin(twipsToPx(bounds.first()));
    int headerRows = 0;
    // Qt repeats leading rows on each page, so counting stops at the first row that is not a
    // header.
    while (headerRows < rows && tb->rows[headerRows].def.header)
        ++headerRows;
    if (headerRows > 0)
        tf.setHeaderRowCount(headerRows);
    if (tb->rows.first().def.keep)
        tf.setProperty(prop::KeepTogether, true);
    for (const auto& r : tb->rows)
        if (!r.def.name.isEmpty()) {
            tf.setProperty(prop::TableName, r.def.name);
            break;
        }

    Flow& f = t.main;
    // The table itself starts behind the finished paragraph; the pending block would put an empty
    // one before it.
    f.pendingPar = false;
    QTextTable* table = f.cur.insertTable(rows, cols, tf);

    // row spans: a sentinel (negative span) extends the cell above it
    QList<int> rowSpan(placed.size(), 1);
    {
        // For each grid column the placed cell that its continuations extend. Cells come row by
        // row, so the last continuation sets the final height: begun in row 1 and continued in
        // rows 2 and 3 gives 3 - 1 + 1 = 3.
        QList<int> owner(cols, -1);
        for (int i = 0; i < placed.size(); ++i) {
            const Placed& p = placed[i];
            if (p.span < 0) {
                if (owner[p.col] >= 0)
                    rowSpan[owner[p.col]] = p.row - placed[owner[p.col]].row + 1;
            } else {
                owner[p.col] = i;
            }
        }
    }
    // Merged while the cells are still empty, so that cellAt below yields the merged cell and its
    // text goes in once.
    for (int i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        if (p.span > 1 || rowSpan[i] > 1)
            table->mergeCells(p.row, p.col, rowSpan[i], std::max(1, p.span));
    }
    QHash<QTextList*, QPointer<QTextList>> lists;
    for (int i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        if (p.span < 0)
            continue;
        QTextTableCell cell = table->cellAt(p.row, p.col);
        // Starts from the cell's present format, so that properties such as the spans of a merged
        // cell are kept.
        QTextTableCellFormat cf = cell.format().toTableCellFormat();
        const CellDef& d = *p.def;
        const int sides[4] = {0, 1, 2, 3};
        for (int s : sides) {
            const Border& b = d.b[s];
            // A visible border is at least 1 px wide and 15 twips, that is 1 px, when no width is
            // given.
            const qreal w = b.set && b.style != QTextFrameFormat::BorderStyle_None ? std::max(1.0, twipsToPx(b.width > 0 ? b.width : 15)) : 0;
            const QBrush brush(color(b.color).isValid() ? color(b.color) : QColor(Qt::black));
            const auto style = b.set ? b.style : QTextFrameFormat::BorderStyle_None;
            switch (s) {
            case 0: cf.setTopBorder(w); cf.setTopBorderStyle(style); cf.setTopBorderBrush(brush); break;
            case 1: cf.setLeftBorder(w); cf.setLeftBorderStyle(style); cf.setLeftBorderBrush(brush); break;
            case 2: cf.setBottomBorder(w); cf.setBottomBorderStyle(style); cf.setBottomBorderBrush(brush); break;
            case 3: cf.setRightBorder(w); cf.setRightBorderStyle(style); cf.setRightBorderBrush(brush); break;
            }
        }
        if (color(d.shading).isValid()) {
            cf.setBackground(color(d.shading));
        } else if (d.shadingPct > 0) {
            // Percentage to grey: 2500 is 25 percent, 2500 * 255 / 10000 = 63, so the grey value
            // is 192. 10000 gives black.
            const int g = 255 - std::clamp(d.shadingPct, 0, 10000) * 255 / 10000;
            cf.setBackground(QColor(g, g, g));
        }
        if (d.valign == 1)
            cf.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        else if (d.valign == 2)
            cf.setVerticalAlignment(QTextCharFormat::AlignBottom);
        cell.setFormat(cf);
        if (p.blocks.first >= 0) {
            QTextCursor cc = cell.firstCursorPosition();
            copyBlocks(tb->scratch.get(), p.blocks.first, p.blocks.second, cc, lists);
        }
    }
    // Moves the cursor out of the last cell to the block behind the table. That block is there
    // already, so no paragraph is pending.
    f.cur = table->lastCursorPosition();
    f.cur.movePosition(QTextCursor::NextBlock);
    f.pendingPar = false;
}

void Parser::finishTarget(Target& t)
{
    finishTable(t);
}

// Gives a field a text at the current position, since its kind and argument are properties of
// characters and need at least one to sit on.
void Parser::insertFieldPlaceholder(const FieldRec& rec)
{
    CharState c = st().c;
    c.field = rec.kind;
    c.fieldArg = rec.kind == FieldKind::PageRef ? fieldArgOf(rec.instr) : QString();
    beginContent();
    const QString text = rec.kind == FieldKind::Date ? QStringLiteral("01.01.2000")
                         : rec.kind == FieldKind::Time ? QStringLiteral("00:00") : QStringLiteral("1");
    flow().cur.insertText(text, charFormat(c));
}

// Builds a picture from the collected words and hex data and inserts it. The state on top of the
// stack must be content, which pop arranges.
void Parser::insertPicture()
{
    Picture pic = m_pict;
    pic.data = QByteArray::fromHex(m_hex);
    if (!m_svgHex.isEmpty())
        pic.svg = QByteArray::fromHex(m_svgHex);
    m_hex.clear();
    m_svgHex.clear();
    if (pic.kind == Picture::Kind::Png || pic.kind == Picture::Kind::Jpeg) {
        // the header tells format and size; decoding waits until the picture is shown
        QBuffer buf(&pic.data);
        buf.open(QIODevice::ReadOnly);
        // The format is named, so data that does not fit the blip word fails here and is kept as
        // Other.
        QImageReader probe(&buf, pic.kind == Picture::Kind::Png ? "png" : "jpeg");
        if (!probe.canRead() || !probe.size().isValid()) {
            pic.kind = Picture::Kind::Other;  // kept as read, shown as a placeholder
        } else {
            pic.blipWords.clear();
            // The size in the data steps in where \picw or \pich is missing or not positive.
            if (!pic.pixels.isValid() || pic.pixels.isEmpty())
                pic.pixels = probe.size();
        }
    }
    // Without a goal size the pixel size is taken at 15 twips per pixel; the scale in percent is
    // applied to either.
    int gw = m_pictGoalW > 0 ? m_pictGoalW : pxToTwips(pic.pixels.width());
    int gh = m_pictGoalH > 0 ? m_pictGoalH : pxToTwips(pic.pixels.height());
    // Up to 4194304 * 10000 is more than int holds; after the division by 100 it fits again.
    gw = int(qint64(gw) * m_pictScaleX / 100);
    gh = int(qint64(gh) * m_pictScaleY / 100);
    pic.goalTwips = QSize(gw, gh);
    beginContent();
    QSizeF size(twipsToPx(gw), twipsToPx(gh));
    // A picture without any size is shown at 96 x 96 px.
    if (size.isEmpty())
        size = QSizeF(96, 96);
    m_doc.insertPicture(flow().cur, pic, size);
    // the format that insertPicture used carries no char properties of ours; fine for pictures
}

// Handles the words that change the destination of their group and returns true for them; with
// false the caller goes on. Destinations that use m_text clear it here, so leftovers of an earlier
// group do not mix in.
bool Parser::destination(const QByteArray& w)
{
    State& s = st();
    if (w == "fonttbl") { s.dest = Dest::FontTable; m_text.clear(); return true; }
    if (w == "colortbl") { s.dest = Dest::ColorTable; m_r = m_g = m_b = -1; return true; }
    if (w == "stylesheet") { s.dest = Dest::StyleSheet; return true; }
    if (w == "listtable") { s.dest = Dest::ListTable; return true; }
    if (w == "listoverridetable") { s.dest = Dest::ListOverrideTable; return true; }
    if (w == "docvar") { s.dest = Dest::DocVar; m_docVarParts.clear(); return true; }
    if (w == "bkmkstart") { s.dest = Dest::BookmarkStart; m_text.clear(); return true; }
    if (w == "bkmkend") { s.dest = Dest::BookmarkEnd; m_text.clear(); return true; }
    if (w == "wbtblname") { s.dest = Dest::TableName; m_text.clear(); return true; }
    if (w == "wbsvg") { if (s.dest == Dest::Pict) { s.dest = Dest::PictSvg; m_svgHex.clear(); } else s.dest = Dest::Skip; return true; }
    if (w == "fldinst") { s.dest = Dest::FieldInst; return true; }
    if (w == "fldrslt") {
        s.dest = Dest::Normal;
        if (!m_fields.empty())
        {
            // The instruction group has closed by now, so the kind is known. Setting it on the
            // state marks the whole result text as the field.
            s.c.field = m_fields.back().kind = fieldKindOf(m_fields.back().instr);
            s.c.fieldArg = s.c.field == FieldKind::PageRef ? fieldArgOf(m_fields.back().instr) : QString();
        }
        return true;
    }
    // The group keeps its destination and its \pict is read; the alternative in \nonshppict is
    // skipped, so the picture does not appear twice.
    if (w == "shppict") { return true; }
    // Text of a shape is dropped, while a picture inside it is still inserted.
    if (w == "shp" || w == "shpinst") { if (s.dest == Dest::Normal || s.dest == Dest::Shape) s.dest = Dest::Shape; return true; }
    if (w == "pict") {
        if (s.dest != Dest::Normal && s.dest != Dest::Shape) { s.dest = Dest::Skip; return true; }
        flushText();
        s.dest = Dest::Pict;
        m_pict = Picture{};
        // Stays Other unless a blip word names the format.
        m_pict.kind = Picture::Kind::Other;
        m_hex.clear();
        m_svgHex.clear();
        m_pictScaleX = m_pictScaleY = 100;
        m_pictGoalW = m_pictGoalH = 0;
        return true;
    }
    if (w == "header" || w == "headerl" || w == "headerr" || w == "headerf" || w == "footer" || w == "footerl"
        || w == "footerr" || w == "footerf") {
        flushText();
        RichDocument::Part part = RichDocument::Part::Header;
        if (w.startsWith("header"))
            part = w == "headerf" ? RichDocument::Part::FirstHeader : RichDocument::Part::Header;
        else
            part = w == "footerf" ? RichDocument::Part::FirstFooter : RichDocument::Part::Footer;
        // left/right variants only fill an empty all-pages part
        if ((w.endsWith('l') || w.endsWith('r')) && !m_doc.part(part)->isEmpty()) {
            s.dest = Dest::Skip;
            return true;
        }
        // From here on the group's content goes to the part. Its formatting starts from the
        // defaults, not from that of the body text around it.
        s.target = int(part);
        s.dest = Dest::Normal;
        s.p = ParaState{};
        s.c = CharState{};
        s.c.font = m_defaultFont;
        return true;
    }
    // Groups whose text is not content. \listtext and \pntext hold the written-out number of a
    // list paragraph, which would show twice beside the Qt list.
    static const char* const skipped[] = {"info", "footnote", "pntext", "listtext", "pn", "xe", "tc", "nonshppict",
                                          "shprslt", "object", "objdata", "themedata", "colorschememapping",
                                          "latentstyles", "datastore", "xmlnstbl", "rsidtbl", "generator", "filetbl",
                                          "revtbl", "userprops", "mmathPr", "pgdsctbl", "author", "operator",
                                          "title", "subject", "keywords", "comment", "doccomm", "company",
                                          "nesttableprops", "atnid", "atnauthor", "annotation", "template",
                                          "fldtype", "ftnsep", "ftnsepc", "aftncn", "aftnsep", "aftnsepc", "ftncn",
                                          "falt", "panose", "listpicture", "background", "private", "formfield",
                                          "datafield", "sp", "sn", "sv", "bkmkcolf", "bkmkcoll"};
    for (const char* k : skipped)
        if (w == k) {
            if (w == "object")
                return true;  // its \result is shown
            s.dest = Dest::Skip;
            return true;
        }
    return false;
}

// The order of the tests counts: skipped groups first, then destinations, unknown starred words,
// words of special destinations, and at last character, paragraph, row and document words for
// content.
void Parser::controlWord(const QByteArray& w, bool hasParam, int param)
{
    State& s = st();
    const bool starred = s.star;
    s.star = false;
    if (s.dest == Dest::Skip)
        return;
    if (destination(w))
        return;
    // \* marks a group that a reader may ignore; as the word is no known destination, the whole
    // group is skipped.
    if (starred) {
        s.dest = Dest::Skip;
        return;
    }
    // For switches: \b without a number turns bold on, \b0 turns it off.
    const int on = hasParam ? param : 1;
    // lengths in twips end far beyond any page, so sums of a few of them stay within int
    const int tw = std::clamp(param, -kMaxTwips, kMaxTwips);
    CharState& c = s.c;
    ParaState& p = s.p;
    switch (s.dest) {
    case Dest::FontTable:
        if (w == "f") m_fontNum = param;
        return;
    case Dest::ColorTable:
        if (w == "red") m_r = std::clamp(param, 0, 255);
        else if (w == "green") m_g = std::clamp(param, 0, 255);
        else if (w == "blue") m_b = std::clamp(param, 0, 255);
        return;
    case Dest::ListTable:
    case Dest::List:
    case Dest::ListLevel:
    case Dest::LevelText:
        // These groups are nested, and each word refines the destination of its own group;
        // properties go to the list or level added last.
        if (w == "list") { s.dest = Dest::List; m_lists.append(ListDef{}); }
        else if (w == "listlevel") { s.dest = Dest::ListLevel; if (!m_lists.isEmpty()) m_lists.last().levels.append(ListLevelDef{}); }
        else if ((w == "levelnfc" || w == "levelnfcn") && !m_lists.isEmpty() && !m_lists.last().levels.isEmpty()) m_lists.last().levels.last().nfc = param;
        else if (w == "leveltext") { s.dest = Dest::LevelText; m_text.clear(); }
        else if (w == "listid" && !m_lists.isEmpty() && s.dest == Dest::List) m_lists.last().id = param;
        else if (w == "u" && s.dest == Dest::LevelText) { m_text.append(QChar(ushort(param < 0 ? param + 65536 : param))); m_skipChars = s.uc; }
        return;
    case Dest::ListOverrideTable:
    case Dest::ListOverride:
        // \listid has to come before \ls: with \listid77 and then \ls3, 77 is kept under -1 and
        // copied to key 3.
        if (w == "listoverride") { s.dest = Dest::ListOverride; m_overrides.insert(-1, 0); }
        else if (w == "listid") m_overrides.insert(-1, param);
        else if (w == "ls") m_overrides.insert(param, m_overrides.value(-1));
        return;
    case Dest::Pict:
        if (w == "pngblip") m_pict.kind = Picture::Kind::Png;
        else if (w == "jpegblip") m_pict.kind = Picture::Kind::Jpeg;
        else if (w == "wmetafile") m_pict.kind = Picture::Kind::Wmf;
        else if (w == "emfblip") m_pict.kind = Picture::Kind::Emf;
        else if (w == "picw") m_pict.pixels.setWidth(tw);
        else if (w == "pich") m_pict.pixels.setHeight(tw);
        else if (w == "picwgoal") m_pictGoalW = tw;
        else if (w == "pichgoal") m_pictGoalH = tw;
        else if (w == "picscalex") m_pictScaleX = param > 0 ? std::min(param, 10000) : 100;
        else if (w == "picscaley") m_pictScaleY = param > 0 ? std::min(param, 10000) : 100;
        // Words other than the sizes are kept as read, for pictures that cannot be rendered;
        // insertPicture clears them for valid PNG and JPEG data.
        if (w != "picwgoal" && w != "pichgoal" && w != "picscalex" && w != "picscaley" && w != "picw" && w != "pich") {
            m_pict.blipWords += "\\" + w;
            if (hasParam)
                m_pict.blipWords += QByteArray::number(param);
        }
        return;
    case Dest::StyleEntry:
        if (w == "s") { p.style = param; return; }
        // Other kinds of style become negative, \cs0 giving -1, and pop leaves negative ones out.
        if (w == "cs" || w == "ds" || w == "ts") { p.style = -1 - param; return; }
        break;
    case Dest::Normal:
    case Dest::Shape:
        break;
    default:
        // The remaining destinations collect plain text, so of all words only a Unicode character
        // matters to them.
        if (w == "u" && hasParam) { appendChar(QChar(ushort(param < 0 ? param + 65536 : param))); m_skipChars = s.uc; }
        return;
    }
    // character properties
    if (w == "plain") { c = CharState{}; c.font = m_defaultFont; return; }
    if (w == "f") { c.font = param; return; }
    // 0 and negative sizes give the default of 24 half-points, that is 12 pt; the upper end is
    // 1638 pt.
    if (w == "fs") { c.halfPoints = param > 0 ? std::min(param, 3276) : 24; return; }
    if (w == "b") { c.bold = on != 0; return; }
    if (w == "i") { c.italic = on != 0; return; }
    if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulth" || w == "uldash" || w == "ulwave" || w == "uldashd") { c.underline = on != 0; return; }
    if (w == "ulnone") { c.underline = false; return; }
    if (w == "strike" || w == "striked") { c.strike = on != 0; return; }
    if (w == "super") { c.vert = 1; return; }
    if (w == "sub") { c.vert = -1; return; }
    if (w == "nosupersub") { c.vert = 0; return; }
    if (w == "cf") { c.fg = param; return; }
    if (w == "cb" || w == "highlight" || w == "chcbpat") { c.bg = param; return; }
    if (w == "protect") { c.protect = on != 0; return; }
    if (w == "v") { c.hidden = on != 0; return; }
    // Character properties are tracked in a shape, but paragraph, table and document words must
    // not reach the text around it.
    if (s.dest == Dest::Shape) {
        return;
    }
    // paragraph properties
    if (w == "pard") { p = ParaState{}; return; }
    if (w == "ql") { p.align = Qt::AlignLeft; return; }
    if (w == "qc") { p.align = Qt::AlignHCenter; return; }
    if (w == "qr") { p.align = Qt::AlignRight; return; }
    if (w == "qj") { p.align = Qt::AlignJustify; return; }
    if (w == "li" || w == "lin") { p.li = tw; return; }
    if (w == "ri" || w == "rin") { p.ri = tw; return; }
    if (w == "fi") { p.fi = tw; return; }
    if (w == "sb") { p.sb = tw; return; }
    if (w == "sa") { p.sa = tw; return; }
    if (w == "sl") { p.sl = tw; return; }
    if (w == "slmult") { p.slmult = on != 0; return; }
    if (w == "tqr") { p.pendingTabKind = 1; return; }
    if (w == "tqc") { p.pendingTabKind = 2; return; }
    if (w == "tqdec") { p.pendingTabKind = 3; return; }
    if (w == "tx" || w == "tb") {
        QTextOption::Tab tab;
        tab.position = twipsToPx(tw);
        tab.type = p.pendingTabKind == 1 ? QTextOption::RightTab
                   : p.pendingTabKind == 2 ? QTextOption::CenterTab
                   : p.pendingTabKind == 3 ? QTextOption::DelimiterTab : QTextOption::LeftTab;
        // Decimal tabs align at a comma, the decimal sign of German numbers.
        if (p.pendingTabKind == 3)
            tab.delimiter = QLatin1Char(',');
        p.tabs.append(tab);
        p.pendingTabKind = 0;
        return;
    }
    if (w == "s") { p.style = param; return; }
    if (w == "intbl") { p.intbl = true; return; }
    if (w == "itap") { p.intbl = param > 0; return; }
    if (w == "ls") { p.ls = param; return; }
    if (w == "ilvl") { p.ilvl = std::clamp(param, 0, 8); return; }
    if (w == "pagebb") { p.pagebb = on != 0; return; }
    if (s.dest == Dest::StyleEntry)
        return;
    // row and cell definitions
    Target& t = target();
    RowDef& row = t.rowDef;
    if (w == "trowd") { row = RowDef{}; return; }
    if (w == "trgaph") { row.gap = std::max(0, tw); return; }
    if (w == "trleft") { row.left = tw; return; }
    if (w == "trhdr") { row.header = true; return; }
    if (w == "trkeep") { row.keep = true; return; }
    // Completes the pending cell and starts the next one with defaults; later border words need a
    // new side word first.
    if (w == "cellx") { row.pending.right = tw; row.cells.append(row.pending); row.pending = CellDef{}; s.borderSide = -1; return; }
    if (w == "clbrdrt") { s.borderSide = 0; return; }
    if (w == "clbrdrl") { s.borderSide = 1; return; }
    if (w == "clbrdrb") { s.borderSide = 2; return; }
    if (w == "clbrdrr") { s.borderSide = 3; return; }
    // Border words apply to the side named last. Kinds not listed here count as solid.
    if (w.startsWith("brdr") && s.borderSide >= 0) {
        Border& b = row.pending.b[s.borderSide];
        b.set = true;
        if (w == "brdrw") b.width = tw;
        else if (w == "brdrcf") b.color = param;
        else if (w == "brdrnone" || w == "brdrnil") b.style = QTextFrameFormat::BorderStyle_None;
        else if (w == "brdrdb") b.style = QTextFrameFormat::BorderStyle_Double;
        else if (w == "brdrdot") b.style = QTextFrameFormat::BorderStyle_Dotted;
        else if (w == "brdrdash" || w == "brdrdashsm") b.style = QTextFrameFormat::BorderStyle_Dashed;
        else b.style = QTextFrameFormat::BorderStyle_Solid;
        return;
    }
    // Paragraph and row borders are not kept. A \trbrdr word also ends the cell side, or the words
    // after it would change a cell's border.
    if (w.startsWith("brdr") || w.startsWith("trbrdr")) { if (w.startsWith("trbrdr")) s.borderSide = -1; return; }
    if (w == "clcbpat") { row.pending.shading = param; return; }
    if (w == "clshdng") { row.pending.shadingPct = param; return; }
    if (w == "clmgf") { row.pending.hmerge = 1; return; }
    if (w == "clmrg") { row.pending.hmerge = 2; return; }
    if (w == "clvmgf") { row.pending.vmerge = 1; return; }
    if (w == "clvmrg") { row.pending.vmerge = 2; return; }
    if (w == "clvertalc") { row.pending.valign = 1; return; }
    if (w == "clvertalb") { row.pending.valign = 2; return; }
    if (w == "clvertalt") { row.pending.valign = 0; return; }
    if (w == "cell") { endCell(); return; }
    if (w == "row") { endRow(); return; }
    // Cells of a nested table run together in the outer cell, with a blank between them.
    if (w == "nestcell") { appendChar(QLatin1Char(' ')); return; }
    // document and section
    if (w == "deff") { m_defaultFont = param; c.font = param; return; }
    if (w == "paperw") { if (tw > 1000) m_doc.page.paperWidth = tw; return; }
    if (w == "paperh") { if (tw > 1000) m_doc.page.paperHeight = tw; return; }
    if (w == "margl") { m_doc.page.marginLeft = std::max(0, tw); return; }
    if (w == "margr") { m_doc.page.marginRight = std::max(0, tw); return; }
    if (w == "margt") { m_doc.page.marginTop = std::max(0, tw); return; }
    if (w == "margb") { m_doc.page.marginBottom = std::max(0, tw); return; }
    if (w == "headery") { m_doc.page.headerY = std::max(0, tw); return; }
    if (w == "footery") { m_doc.page.footerY = std::max(0, tw); return; }
    if (w == "titlepg") { m_doc.page.titlePage = true; return; }
    if (w == "uc") { s.uc = std::clamp(param, 0, 10); return; }
    // special characters
    if (w == "par") { endParagraph(); return; }
    // A section break becomes a paragraph end with a page break before the next paragraph.
    if (w == "sect") { endParagraph(); flow().breakBefore = true; return; }
    if (w == "page") {
        flushText();
        Flow& f = flow();
        // A paragraph that has text ends here, so the break goes to the next one; an empty one
        // takes the break itself.
        if (!f.pendingPar && !f.cur.block().text().isEmpty())
            endParagraph();
        flow().breakBefore = true;
        return;
    }
    if (w == "line") { appendChar(QChar::LineSeparator); return; }
    if (w == "tab") { appendChar(QLatin1Char('\t')); return; }
    if (w == "emdash") { appendChar(QChar(0x2014)); return; }
    if (w == "endash") { appendChar(QChar(0x2013)); return; }
    if (w == "bullet") { appendChar(QChar(0x2022)); return; }
    if (w == "lquote") { appendChar(QChar(0x2018)); return; }
    if (w == "rquote") { appendChar(QChar(0x2019)); return; }
    if (w == "ldblquote") { appendChar(QChar(0x201C)); return; }
    if (w == "rdblquote") { appendChar(QChar(0x201D)); return; }
    // The parameter is a signed 16-bit number: -3913 means -3913 + 65536 = 61623, which is U+F0B7.
    // The fallback characters for older readers are dropped next.
    if (w == "u" && hasParam) { appendChar(QChar(ushort(param < 0 ? param + 65536 : param))); m_skipChars = s.uc; return; }
    // page fields written as control words (a footer's \chpgn) are fields as PAGE, DATE and TIME
    if (w == "chpgn" || w == "chdate" || w == "chdpl" || w == "chdpa" || w == "chtime") {
        if (s.dest != Dest::Normal)
            return;
        // The state already carries the field, so one character of text is enough, and no second
        // field is made.
        if (c.field != FieldKind::None) {  // the shown result of a field
            appendChar(QLatin1Char('1'));
            return;
        }
        flushText();
        FieldRec rec;
        rec.kind = w == "chpgn" ? FieldKind::Page : w == "chtime" ? FieldKind::Time : FieldKind::Date;
        insertFieldPlaceholder(rec);
        return;
    }
    if (w == "field") {
        flushText();
        // On the \field group's own state, so that pop finishes the field when this very group
        // closes.
        s.fieldGroup = true;
        m_fields.push_back({});
        return;
    }
    // everything else is skipped
}

void Parser::controlSymbol(char ch)
{
    switch (ch) {
    case '*': st().star = true; return;
    case '\\': appendChar(QLatin1Char('\\')); return;
    case '{': appendChar(QLatin1Char('{')); return;
    case '}': appendChar(QLatin1Char('}')); return;
    case '~': appendChar(QChar(0x00A0)); return;
    case '-': appendChar(QChar(0x00AD)); return;
    case '_': appendChar(QChar(0x2011)); return;
    // A backslash before a line break means \par. With CR LF the LF is then passed over as a raw
    // line break, so one paragraph ends and not two.
    case '\n':
    case '\r':
        if (st().dest == Dest::Normal)
            endParagraph();
        return;
    case '\t': appendChar(QLatin1Char('\t')); return;
    default: return;
    }
}

// Closes a group: evaluates what its destination collected, then finishes a field and finally a
// document part. The state is taken off first, so st() and target() mean the parent here.
void Parser::pop()
{
    State s = m_stack.back();
    m_stack.pop_back();
    State& parent = m_stack.back();
    switch (s.dest) {
    case Dest::FontTable:
        if (!m_text.trimmed().isEmpty())
            m_fonts.insert(m_fontNum, m_text.trimmed());
        m_text.clear();
        break;
    case Dest::StyleEntry:
        // A group nested in a style has a StyleEntry as parent and is not stored as a style.
        if (parent.dest == Dest::StyleSheet && s.p.style >= 0) {
            ParagraphStyle ps;
            ps.index = s.p.style;
            QString name = m_text.trimmed();
            if (name.endsWith(QLatin1Char(';')))
                name.chop(1);
            ps.name = name.trimmed();
            ps.charFormat = charFormat(s.c);
            ParaState p = s.p;
            // The number is kept in ps.index, so the format itself carries no style property.
            p.style = 0;
            ps.blockFormat = blockFormat(p, m_doc.body());
            if (!ps.name.isEmpty())
                m_doc.styles.append(ps);
        }
        m_text.clear();
        break;
    case Dest::DocVar:
        if (m_docVarParts.size() >= 2)
            m_doc.setVariable(m_docVarParts[0].trimmed(), m_docVarParts[1]);
        m_docVarParts.clear();
        break;
    case Dest::BookmarkStart:
        target().bookmark = m_text.trimmed();
        // The bookmark is not part of the cache key, so a change has to drop the cached format.
        m_haveCharCache = false;
        m_text.clear();
        break;
    case Dest::BookmarkEnd: {
        const QString name = m_text.trimmed();
        m_text.clear();
        // A target holds one bookmark at a time, and a later start replaces it; the end of the
        // replaced one must not clear the newer.
        if (target().bookmark == name) {
            target().bookmark.clear();
            m_haveCharCache = false;
        }
        break;
    }
    case Dest::TableName:
        // Belongs to the current row definition, so the group has to come after \trowd, which
        // resets the name.
        m_targets[s.target].rowDef.name = m_text.trimmed();
        m_text.clear();
        break;
    case Dest::LevelText:
        if (!m_lists.isEmpty() && !m_lists.last().levels.isEmpty())
            m_lists.last().levels.last().text = m_text;
        m_text.clear();
        break;
    case Dest::FieldInst:
        if (!m_fields.empty())
            m_fields.back().instr += m_text;
        m_text.clear();
        break;
    case Dest::Pict:
        if (parent.dest == Dest::Normal || parent.dest == Dest::Shape) {
            // The picture belongs to the surrounding paragraph, so the parent's state is put on
            // top for the call. It is set to content, because the parent may be a shape.
            m_stack.push_back(parent);  // insert with the parent's state
            m_stack.back().dest = Dest::Normal;
            insertPicture();
            m_stack.pop_back();
        }
        m_hex.clear();
        break;
    default:
        break;
    }
    if (s.fieldGroup && !m_fields.empty()) {
        FieldRec rec = m_fields.back();
        m_fields.pop_back();
        // Still None when no \fldrslt came, so the instruction is evaluated now.
        if (rec.kind == FieldKind::None)
            rec.kind = fieldKindOf(rec.instr);
        // A known field without result text still has to appear: {\field{\*\fldinst PAGE}} inserts
        // "1" marked as Page.
        if (rec.kind != FieldKind::None && !rec.gotResult && st().dest == Dest::Normal)
            insertFieldPlaceholder(rec);
    }
    // The group was a header or footer, or the outer one, so its part is complete.
    if (s.target != parent.target || m_stack.size() == 1) {
        // the last paragraph of a part may end without \par
        Target& t = m_targets[s.target];
        Flow& f = t.table ? t.table->flow : t.main;
        // Takes the properties of the closed group; the parent's belong to another part of the
        // document.
        if (!f.pendingPar && !t.table)
            applyBlockFormat(f, s.p);
        finishTarget(t);
    }
}

} // namespace

// A UTF-8 byte order mark and blanks before the signature are accepted. Callers pass the first 64
// bytes, so the signature has to end within these.
bool RtfReader::looksLikeRtf(const QByteArray& head)
{
    qsizetype i = 0;
    if (head.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < head.size() && (head[i] == ' ' || head[i] == '\r' || head[i] == '\n' || head[i] == '\t'))
        ++i;
    return head.mid(i, 5) == "{\\rtf";
}

// Returns false with the message in m_error for damaged input and when loading was cancelled;
// target is then as it was before.
bool RtfReader::read(const QByteArray& data, RichDocument& target)
{
    m_error.clear();
    if (!looksLikeRtf(data.left(64))) {
        m_error = QStringLiteral("Die Datei ist keine RTF-Datei.");
        return false;
    }
    // A separate document takes the result, so an error halfway leaves nothing half loaded.
    RichDocument doc;
    try {
        Parser parser(data, doc, m_progress);
        parser.run();
    } catch (const RtfError& e) {
        m_error = e.text;
        return false;
    } catch (const LoadCancelled& e) {
        m_error = e.message();
        return false;
    }
    target.swap(doc);
    return true;
}

// Reads from the present position to the end. A device that was closed is opened here and stays
// open.
bool RtfReader::read(QIODevice* device, RichDocument& target)
{
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly))) {
        m_error = QStringLiteral("Die RTF-Datei kann nicht gelesen werden.");
        return false;
    }
    return read(device->readAll(), target);
}

bool RtfReader::readFile(const QString& path, RichDocument& target)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2").arg(path, f.errorString());
        return false;
    }
    if (!read(f.readAll(), target)) {
        // Puts the file name in front of the message that read has just set.
        m_error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), m_error);
        return false;
    }
    return true;
}

bool RtfReader::looksLikeText(const QByteArray& bytes)
{
    // Text has no NUL and hardly any other control characters; a binary file has many.
    qsizetype controls = 0;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0)
            return false;
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f')
            ++controls;
    }
    // At most one control character in a hundred bytes: 200 bytes may have 2, 99 bytes none. An
    // empty file counts as text.
    return controls * 100 <= bytes.size();
}

// Loads RTF, or else plain text, judged by the content and not by the file extension. error may be
// null; doc changes only on success.
bool RtfReader::loadAny(const QString& path, RichDocument& doc, QString* error, LoadProgress* progress)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2").arg(path, f.errorString());
        return false;
    }
    if (f.size() > kMaxDocumentBytes) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" ist zu groß, um sie anzuzeigen (mehr als %2 MB).")
                         .arg(path)
                         .arg(kMaxDocumentBytes / (1024 * 1024));
        return false;
    }
    // The limit is applied to the reading too, in case the file has grown since the size was
    // asked.
    const QByteArray bytes = f.read(kMaxDocumentBytes);
    if (looksLikeRtf(bytes.left(64))) {
        RtfReader r;
        r.setProgress(progress);
        if (!r.read(bytes, doc)) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), r.errorString());
            return false;
        }
        return true;
    }
    if (!looksLikeText(bytes)) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" ist weder eine RTF- noch eine Textdatei.").arg(path);
        return false;
    }
    // Plain text gets a new document as well, so page setup, styles and variables of the former
    // one do not stay behind.
    RichDocument plain;
    QTextCursor cur(plain.body());
    QString text = decodeUtf8OrCp1252(bytes);
    // Otherwise each CR LF would not be the single line break that insertText turns into a new
    // paragraph.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    cur.insertText(text, defaultCharFormat());
    doc.swap(plain);
    return true;
}

} // namespace wb::shell::richtext
