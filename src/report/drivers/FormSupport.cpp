#include "report/drivers/FormSupport.h"

#include "project/model/ChoiceLists18599.h"

#include "report/engine/Fragment.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/SectionTables.h"
#include "shell/richtext/RichDocument.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"
#include "shell/richtext/RtfReader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <memory>

#include <QMutex>
#include <QTextDocumentFragment>
#include <optional>
#include <cmath>
#include <map>

namespace wb::report::drivers {

using wb::shell::MemTable;
using wb::shell::richtext::RichDocument;

QString TableName(const QString& stem, qint64 blockId, const QString& key)
{
    QString n = stem + QLatin1Char('_') + QString::number(blockId);
    if (!key.isEmpty())
        n += QLatin1Char('_') + key;
    return n;
}

namespace {

// Built fragments read once: the parsed document by path, kept while the file is unchanged; one
// without pictures also as a prepared text fragment (no copy of the document per insertion).
struct TCachedFragment {
    QDateTime modified;
    qint64 size = -1;
    std::shared_ptr<const RichDocument> doc;
    std::optional<QTextDocumentFragment> prepared;
};

std::shared_ptr<const RichDocument> cachedFragment(const QString& path, std::optional<QTextDocumentFragment>* prepared = nullptr)
{
    static QMutex mutex;
    static QHash<QString, TCachedFragment> cache;
    const QFileInfo info(path);
    QMutexLocker lock(&mutex);
    TCachedFragment& c = cache[path];
    if (c.doc && info.exists() && c.modified == info.lastModified() && c.size == info.size()) {
        if (prepared)
            *prepared = c.prepared;
        return c.doc;
    }
    auto doc = std::make_shared<RichDocument>();
    wb::shell::richtext::RtfReader reader;
    if (!reader.readFile(path, *doc)) {
        cache.remove(path);
        return nullptr;
    }
    c = {info.lastModified(), info.size(), doc, std::nullopt};
    DropDefaultCellProperties(doc->body());
    if (doc->pictures.isEmpty())
        c.prepared = QTextDocumentFragment(doc->body());
    if (prepared)
        *prepared = c.prepared;
    return doc;
}

} // namespace

void InsertFragmentTable(TfrmAusgabe& frm, const QString& fragment, const QString& stem, const QString& newName)
{
    InsertFragmentAs(frm, fragment, stem + QLatin1Char('x'), newName);
}

void InsertFragmentAs(TfrmAusgabe& frm, const QString& fragment, const QString& table, const QString& newName)
{
    InsertFragmentOnly(frm, fragment);
    SelectFragmentTable(frm, table, newName);
}

void InsertFragmentOnly(TfrmAusgabe& frm, const QString& fragment)
{
    const QString path = frm.fragmentFolder + (frm.fragmentFolder.endsWith(u'/') ? QString() : QStringLiteral("/")) + fragment
                         + QStringLiteral(".adb");
    if (frm.active()) {
        std::optional<QTextDocumentFragment> prepared;
        if (const auto doc = cachedFragment(path, &prepared)) {
            if (prepared)
                frm.InsertTextFragment(*prepared);
            else
                frm.InsertFragmentDocument(*doc);
        }
        else
            frm.InsertFragment(frm.FFragmentFolder + fragment); // raises the back-end's error
    }
}

std::optional<double> Quotient(double a, double b)
{
    if (b == 0)
        return std::nullopt;
    const double q = a / b;
    if (!std::isfinite(q))
        return std::nullopt;
    return q;
}

QVariant Value(std::optional<double> v)
{
    return v ? QVariant(*v) : QVariant();
}

namespace {

bool missing(const QVariant& v)
{
    if (!v.isValid())
        return true;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return !std::isfinite(v.toDouble());
    return false;
}

} // namespace

QString FormatValues(const TfrmAusgabe& frm, const QString& fmt, const QVariantList& args)
{
    bool anyMissing = false;
    for (const QVariant& a : args)
        anyMissing = anyMissing || missing(a);
    const bool thousands = frm.settings().UseThousandSeparator;
    if (!anyMissing)
        return FormatText(fmt, args, thousands);
    // the directive of a missing argument becomes "%s" with "-"
    QString f;
    QVariantList a;
    int k = 0;
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt.at(i);
        if (c != u'%') {
            f += c;
            continue;
        }
        if (i + 1 < fmt.size() && fmt.at(i + 1) == u'%') {
            f += QStringLiteral("%%");
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < fmt.size() && !fmt.at(j).isLetter())
            ++j;
        const QString directive = fmt.mid(i, j - i + 1);
        const QVariant arg = args.value(k++);
        if (missing(arg)) {
            f += QStringLiteral("%s");
            a << QStringLiteral("-");
        } else {
            f += directive;
            a << arg;
        }
        i = j;
    }
    return FormatText(f, a, thousands);
}

void WriteValues(TfrmAusgabe& frm, const QString& fmt, const QVariantList& args)
{
    frm.WriteMarkedText(FormatValues(frm, fmt, args));
}

void CellValues(TfrmAusgabe& frm, int col, int row, const QString& fmt, const QVariantList& args)
{
    frm.SelectCell(col, row);
    WriteValues(frm, fmt, args);
}

void CellValues8(TfrmAusgabe& frm, int col, int row, const QString& fmt, const QVariantList& args)
{
    frm.SelectCell(col, row);
    frm.WriteFmtStyled(8, 0, QStringLiteral("%s"), {FormatValues(frm, fmt, args)});
}

QVariant FieldValue(MemTable* t, const char* name)
{
    if (!t || !t->active() || t->isEmpty())
        return {};
    const wb::shell::Field f = t->findField(QString::fromUtf8(name));
    if (!f.isValid() || f.isNull())
        return {};
    return f.value();
}

QString FieldText(MemTable* t, const char* name)
{
    return FieldValue(t, name).toString();
}

double FieldFloat(MemTable* t, const char* name)
{
    return FieldValue(t, name).toDouble();
}

int FieldInt(MemTable* t, const char* name, int fallback)
{
    const QVariant v = FieldValue(t, name);
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok ? i : fallback;
}

bool FieldBool(MemTable* t, const char* name)
{
    return FieldValue(t, name).toBool();
}

bool FieldIsNull(MemTable* t, const char* name)
{
    return !FieldValue(t, name).isValid();
}

void ZoneEnd(TfrmAusgabe& frm)
{
    if (frm.Env().ZoneNewPage) {
        frm.NewPage();
        frm.FFirstBlock = true;
    } else {
        frm.NewParagraph();
        frm.NewParagraph();
    }
}

namespace {
bool g_piecesCopied = false;
}

void SetSidePiecesCopied(bool copied) { g_piecesCopied = copied; }

TSidePieces::TSidePieces(TfrmAusgabe& frm)
    : m_frm(frm), m_copied(g_piecesCopied), m_tabs(frm.cursor().blockFormat().tabPositions())
{
}

TSidePieces::~TSidePieces()
{
    if (m_block) // left without Join (an error on the way out)
        m_frm.EndPiece();
}

void TSidePieces::Next()
{
    if (!m_copied) {
        if (!m_block)
            m_block = std::make_unique<TSectionEditBlock>(m_frm);
        m_frm.EndPiece();
        m_frm.BeginPiece();
    } else {
        if (!m_parts.empty())
            m_frm.EndSideDocument();
        m_parts.push_back(std::make_unique<RichDocument>());
        m_frm.BeginSideDocument(m_parts.back().get());
    }
    // the piece's first paragraph is a fresh one: the form's tab stops go on in it
    if (!m_tabs.isEmpty()) {
        QTextBlockFormat bf = m_frm.cursor().blockFormat();
        bf.setTabPositions(m_tabs);
        m_frm.cursor().setBlockFormat(bf);
    }
}

void TSidePieces::Join()
{
    if (!m_copied) {
        m_frm.EndPiece();
        m_block.reset();
        return;
    }
    if (m_parts.empty())
        return;
    m_frm.EndSideDocument();
    TSectionEditBlock edit(m_frm);
    for (const auto& p : m_parts)
        m_frm.InsertFragmentDocument(*p);
    m_parts.clear();
}

void SelectFragmentTable(TfrmAusgabe& frm, const QString& table, const QString& newName)
{
    if (!frm.SelectFragmentTable(table, newName))
        frm.SelectTable(table, newName);
}

void SelectFragmentTable(TfrmAusgabe& frm, const QString& table, const QString& newName, TSectionEditBlock& block)
{
    if (frm.SelectFragmentTable(table, newName))
        return;
    block.suspend();
    frm.SelectTable(table, newName);
    block.resume();
}

const wb::project::TChoiceList18599& ChoiceListNWG(const char* field)
{
    if (const wb::project::TChoiceList18599* l = wb::project::choiceList18599(2, field))
        return *l;
    throw EInternException(QStringLiteral("Keine Auswahlliste für das Feld \"%1\"").arg(QString::fromLatin1(field)));
}

QString ChoiceItem(const wb::project::TChoiceList18599& list, int value)
{
    if (const std::optional<QString> item = list.textOf(value))
        return *item;
    throw EInternException(QStringLiteral("Listenindex außerhalb des gültigen Bereichs: %1 = %2").arg(QString::fromLatin1(list.Field)).arg(value));
}

QString ChoiceItem(MemTable* t, const wb::project::TChoiceList18599& list)
{
    return ChoiceItem(list, FieldInt(t, list.Field));
}

const wb::project::TVarErgebnis& CommonResultsOf(const TFormCall& c)
{
    static const wb::project::TVarErgebnis none;
    const wb::project::TVarErgebnis* e = c.frm.FProjekt->CommonResults(c.variant);
    return e ? *e : none;
}

QString ClimateRegionText(TfrmAusgabe& frm)
{
    QString region;
    if (const wb::project::TKlimaDaten* k = frm.FProjekt->KlimaDaten())
        region = k->Referenzort.isEmpty() ? k->Region : k->Referenzort;
    // without climate data of its own: the climate the project names ("Klima", the window's box)
    if (region.isEmpty())
        region = FieldValue(frm.FProjekt->ProjektTabelle(), "Klima").toString().trimmed();
    return region;
}

void WriteClimateAndRegulation(TfrmAusgabe& frm)
{
    const QString region = ClimateRegionText(frm);
    frm.WriteMarkedText(QStringLiteral("Klimaregion: ") + region + QStringLiteral("\r"));
    frm.WriteMarkedText(QStringLiteral("Berechnungsvorschrift: ") + QString::fromLatin1(kRegulationName) + QStringLiteral(" mit DIN V 18599\r\r"));
}

int CalcMode(const TfrmAusgabe& frm)
{
    if (!frm.FProjekt)
        return 1;
    MemTable* p = frm.FProjekt->ProjektTabelle();
    if (p && p->active() && !p->isEmpty()) {
        const wb::shell::Field f = p->findField(QStringLiteral("Modus"));
        if (f.isValid() && !f.isNull())
            return f.asInteger();
    }
    return frm.FProjekt->CalcMode();
}

namespace {
QMutex g_mutex;
std::map<QString, TSectionRoutine>& routines()
{
    static std::map<QString, TSectionRoutine> r;
    return r;
}
TSpecialProofWriter& proofWriter()
{
    static TSpecialProofWriter w;
    return w;
}
} // namespace

void RegisterSectionRoutine(const QString& name, TSectionRoutine routine)
{
    QMutexLocker lock(&g_mutex);
    routines()[name] = std::move(routine);
}

TSectionRoutine SectionRoutine(const QString& name)
{
    QMutexLocker lock(&g_mutex);
    const auto it = routines().find(name);
    return it == routines().end() ? TSectionRoutine() : it->second;
}

void SetSpecialProofWriter(TSpecialProofWriter writer)
{
    QMutexLocker lock(&g_mutex);
    proofWriter() = std::move(writer);
}

TSpecialProofWriter SpecialProofWriter()
{
    QMutexLocker lock(&g_mutex);
    return proofWriter();
}

void rangeError()
{
    throw EInternException(QStringLiteral("Fehler bei Bereichsprüfung"));
}

} // namespace wb::report::drivers
