#include "report/engine/TextBlocks.h"

#include "report/engine/TfrmAusgabe.h"
#include "shell/util/Helpers.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace wb::report {

using wb::shell::MemTable;

namespace {

// Where a search for something that begins with needle can start: the first place the needle
// stands in the document (no match lies before it), -1 when it stands nowhere. One pass over the
// document's raw text instead of a regular expression over every paragraph; the report searches
// the whole document after each text block, which made long reports quadratic. A place that does
// not read back as the needle starts the search at the top.
int searchStart(const QTextDocument* doc, QStringView needle, Qt::CaseSensitivity cs)
{
    // a mark without letters is found alike either way (the case-sensitive search is the fast one)
    if (std::none_of(needle.begin(), needle.end(), [](QChar c) { return c.isLetter(); }))
        cs = Qt::CaseSensitive;
    const QString raw = doc->toRawText();
    const qsizetype at = raw.indexOf(needle, 0, cs);
    if (at < 0)
        return -1;
    for (qsizetype i = 0; i < needle.size(); ++i) {
        const QChar c = doc->characterAt(int(at + i));
        if (cs == Qt::CaseSensitive ? c != needle[i] : c.toCaseFolded() != needle[i].toCaseFolded())
            return 0;
    }
    return int(at);
}


const QString kFehlerFormel = QStringLiteral("[Fehler Formel]");
const QString kFehlerVariable = QStringLiteral("[Fehler Variable]");

void hint(TfrmAusgabe& frm, const QString& text)
{
    if (frm.Env().Log)
        frm.Env().Log(1, text);
}

QString quoted(const QString& s) { return u'"' + s + u'"'; }

// A user's number format: one float conversion with literal text and "%%" around it.
bool validFormat(const QString& fmt)
{
    static const QRegularExpression re(QStringLiteral("^(?:[^%]|%%)*(?:%-?\\d{0,2}(?:\\.\\d{1,2})?[nfeg](?:[^%]|%%)*)?$"));
    return re.match(fmt).hasMatch();
}

// The reference variant of the run's variant (0 when it has none).
int refVariant(TfrmAusgabe& frm)
{
    MemTable* vt = frm.VariantenTabelle();
    if (!vt || !vt->active() || !frm.FProjekt)
        return 0;
    const int f = vt->fieldIndex(QStringLiteral("VReferenz"));
    if (f < 0)
        return 0;
    const int nr = frm.FProjekt->VNrOf(vt->value(f).toString());
    return nr > 0 ? nr : 0;
}

// Variant of a selector: -2 when the name is no variant's.
int selectorVariant(TfrmAusgabe& frm, const QString& sel, int caller)
{
    if (sel.compare(QStringLiteral("VARIANTE"), Qt::CaseInsensitive) == 0)
        return caller;
    if (sel.compare(QStringLiteral("REFVAR"), Qt::CaseInsensitive) == 0)
        return refVariant(frm);
    const int nr = frm.FProjekt ? frm.FProjekt->VNrOf(sel) : -1;
    return nr < 0 ? -2 : nr;
}

const TVarKatalog& katalogOf(TfrmAusgabe& frm, TVarKatalog& storage)
{
    if (frm.Env().VarTabelle)
        storage = TVarKatalog::FromTable(*frm.Env().VarTabelle);
    return storage;
}

} // namespace

TVarSources VariableSources(TfrmAusgabe& frm)
{
    TVarSources s;
    s.Projekt = frm.FProjekt;
    s.VariantenTabelle = frm.VariantenTabelle();
    s.Kopfzeilen = frm.Env().Kopfzeilen;
    s.ProgramVersion = frm.Env().ProgramVersion;
    s.KernelVersion = frm.Env().KernelVersion;
    return s;
}

QString EvaluatePlaceholderBody(TfrmAusgabe& frm, const TVarKatalog& katalog, const QString& bodyIn, int variant,
                                const QString& blockName)
{
    QString body = bodyIn;
    QString format = QStringLiteral("%.2n");
    int v = -1;
    QString formula = body;
    const qsizetype semi = body.indexOf(u';');
    if (semi >= 0) {
        formula = body.left(semi);
        QString rest = body.mid(semi + 1).trimmed();
        const qsizetype semi2 = rest.indexOf(u';');
        if (semi2 >= 0) {
            format = rest.mid(semi2 + 1).trimmed();
            rest = rest.left(semi2).trimmed();
        }
        v = rest.isEmpty() ? -2 : selectorVariant(frm, rest, variant);
        if (v == -2) {
            hint(frm, QStringLiteral("Ausgabe: Textbaustein %1 Referenz %2 in Formel %3 ist ungültig. Variante existiert nicht.")
                          .arg(quoted(blockName), quoted(rest), quoted(bodyIn)));
            body = kFehlerFormel;
            formula.clear();
        }
    }
    const int varVariant = v < 0 ? variant : v;
    const TVarSources src = VariableSources(frm);
    QString result;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype at = formula.indexOf(QStringLiteral("#V"), pos);
        if (at < 0)
            break;
        result += formula.mid(pos, at - pos);
        const QString digits = formula.mid(at + 2, 3);
        bool ok = false;
        const int n = digits.toInt(&ok);
        QString text;
        if (ok && digits.size() == 3) {
            int prec = 0;
            QString unit;
            try {
                text = FormatVariableValue(GetVariableValue(katalog, src, n, varVariant, prec, unit), 5, QString());
            } catch (...) {
                text = kFehlerVariable;
            }
        } else {
            text = kFehlerVariable;
        }
        result += text;
        pos = at + 2 + digits.size();
    }
    result += formula.mid(pos);

    const bool plainFormat = format == QStringLiteral("%s") || format.isEmpty();
    if (!plainFormat && !validFormat(format))
        return kFehlerFormel;
    bool isNumber = false;
    const double number = wb::util::ProgramTextToFloat(result, &isNumber);
    try {
        if (isNumber && std::isfinite(number))
            return plainFormat ? result : FormatText(format, {number}, true);
        QString expr = result;
        expr.remove(u'.');
        expr.replace(u',', u'.');
        if (format == QStringLiteral("%s"))
            return expr;
        if (body == kFehlerFormel)
            return kFehlerFormel;
        frm.CalcParser.ParseString = expr;
        bool failed = false;
        try {
            frm.CalcParser.Parse();
            failed = frm.CalcParser.ParseError || !std::isfinite(double(frm.CalcParser.ParseValue));
        } catch (...) {
            failed = true;
        }
        if (failed || expr.trimmed().isEmpty()) {
            hint(frm, QStringLiteral("Ausgabe: Textbaustein %1 Formel %2 erzeugt Fehler bei der Auswertung. (%3)")
                          .arg(quoted(blockName), quoted(bodyIn), expr));
            return kFehlerFormel;
        }
        return format.isEmpty() ? result : FormatText(format, {double(frm.CalcParser.ParseValue)}, true);
    } catch (...) {
        return kFehlerFormel;
    }
}

void EvaluatePlaceholders(TfrmAusgabe& frm, int variant, const QString& blockName, QTextDocument* doc)
{
    if (!doc)
        doc = frm.TextMemo.body();
    if (!doc)
        return;
    TVarKatalog storage;
    const TVarKatalog& katalog = katalogOf(frm, storage);

    static const QRegularExpression placeholder(QStringLiteral("\\[\\[.+?\\]\\]"));
    const int placeholderFrom = searchStart(doc, u"[[", Qt::CaseInsensitive);
    QTextCursor hit = placeholderFrom < 0 ? QTextCursor() : doc->find(placeholder, placeholderFrom);
    while (!hit.isNull()) {
        const QString h = hit.selectedText();
        const QString text = EvaluatePlaceholderBody(frm, katalog, h.mid(2, h.size() - 4), variant, blockName);
        hit.insertText(text);
        hit = doc->find(placeholder, hit.position());
    }

    // bare variables: "#V" + three digits and the rest of the word; the search goes on after the
    // replacement, so a value holding "#Vnnn" is not expanded again
    static const QRegularExpression bare(QStringLiteral("#V\\d{3}\\w*"));
    const TVarSources src = VariableSources(frm);
    int prec = 0;
    QString unit;
    const int bareFrom = searchStart(doc, u"#V", Qt::CaseSensitive);
    hit = bareFrom < 0 ? QTextCursor() : doc->find(bare, bareFrom, QTextDocument::FindCaseSensitively);
    while (!hit.isNull()) {
        const QString h = hit.selectedText();
        const int n = h.mid(2, 3).toInt();
        QString text;
        try {
            const QVariant value = GetVariableValue(katalog, src, n, variant, prec, unit);
            text = FormatVariableValue(value, prec, unit);
        } catch (...) {
            text = kFehlerVariable;
        }
        hit.insertText(text + h.mid(5));
        hit = doc->find(bare, hit.position(), QTextDocument::FindCaseSensitively);
    }
}

void ResolveBlockReferences(TfrmAusgabe& frm, int variant, qint64 key)
{
    QTextDocument* doc = frm.TextMemo.body();
    if (!doc)
        return;
    frm.FInBlockReference = true;
    const auto reset = qScopeGuard([&] { frm.FInBlockReference = false; });
    int from = -1;
    bool changed = true; // the document since the place of the first mark was found
    for (const QChar kind : {u'G', u'T', u'F'}) {
        const QRegularExpression re(QStringLiteral("\\{\\{#%1.*?\\}\\}").arg(kind));
        if (changed)
            from = searchStart(doc, u"{{#", Qt::CaseInsensitive);
        changed = false;
        QTextCursor hit = from < 0 ? QTextCursor() : doc->find(re, from);
        while (!hit.isNull()) {
            changed = true;
            const QString h = hit.selectedText();
            hit.removeSelectedText();
            const int at = hit.position();
            const QString text = h.mid(4, h.size() - 6);
            // name between the first character and the one before the first ";" (or the last)
            const qsizetype semi = text.indexOf(u';');
            const QString name = (semi < 0 ? text.mid(1, text.size() - 2) : text.mid(1, semi - 2)).trimmed();
            QString sel;
            if (semi >= 0) {
                sel = text.mid(semi + 1);
                const qsizetype semi2 = sel.indexOf(u';');
                if (semi2 >= 0)
                    sel = sel.left(semi2);
                sel = sel.trimmed();
            }
            int v = sel.isEmpty() ? variant : selectorVariant(frm, sel, variant);
            if (v == -2) {
                hint(frm, QStringLiteral("Ausgabe: Referenz %1 in Formel %2 ist ungültig. Variante existiert nicht.")
                              .arg(quoted(sel), quoted(text)));
            } else if (!name.isEmpty()) {
                frm.cursor() = QTextCursor(doc);
                frm.cursor().setPosition(at);
                if (kind == u'G') {
                    if (frm.Env().BuildChart) {
                        const QString file = frm.Env().BuildChart(frm, v, name);
                        if (!file.isEmpty())
                            frm.InsertPicture(file, true, CmToTwips(17), 0);
                    }
                } else if (kind == u'T') {
                    if (frm.Env().BuildTable) {
                        frm.Env().BuildTable(frm, v, key, name);
                        frm.NewParagraph();
                    }
                } else {
                    MemTable* forms = frm.Env().FormTabelle;
                    const bool found = forms && forms->active() && forms->locate(QStringLiteral("Name"), name);
                    const TReportDriver driver = frm.FProjekt ? OutputRegistry::Driver(frm.FProjekt->ProjectKind()) : TReportDriver{};
                    if (!found) {
                        hint(frm, QStringLiteral("Ausgabe: Formular %1 in Formel %2 existiert nicht.").arg(quoted(name), quoted(text)));
                    } else if (driver) {
                        // unique, reproducible keys: the largest row ID of the composition plus a run-wide count
                        qint64 maxId = 0;
                        if (MemTable* b = frm.FProjekt->CalcBerichtTabelle(); b && b->active()) {
                            const int f = b->fieldIndex(QStringLiteral("ID"));
                            const quint64 bm = b->bookmark();
                            for (b->first(); f >= 0 && !b->eof(); b->next())
                                maxId = std::max<qint64>(maxId, b->value(f).toLongLong());
                            if (bm)
                                b->gotoBookmark(bm);
                        }
                        driver(frm, name, v, v, maxId + ++frm.FFormKeyCounter);
                    }
                }
                hit = QTextCursor(doc);
                hit.setPosition(frm.cursor().position());
            }
            hit = doc->find(re, hit.position());
        }
    }
    frm.GotoDocumentEnd();
}

} // namespace wb::report
