#include "report/engine/TfrmAusgabe.h"
#include "report/engine/TextBlocks.h"
#include <QTextDocument>

#include "report/engine/Fragment.h"

#include "shell/base/Exceptions.h"
#include "shell/richtext/PdfExport.h"
#include "shell/richtext/RtfReader.h"
#include "shell/richtext/RtfWriter.h"
#include "shell/util/Helpers.h"
#include "shell/base/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QTextBlock>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <cstdio>
#include <map>

namespace wb::report {

using namespace wb::shell::richtext;
using wb::shell::MemTable;

// ---------------------------------------------------------------- registry

namespace {
QMutex g_registryMutex;
std::map<int, TReportDriver>& drivers()
{
    static std::map<int, TReportDriver> d;
    return d;
}
std::map<int, TOutputWriter>& writers()
{
    static std::map<int, TOutputWriter> w;
    return w;
}

QString withSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}
} // namespace

void OutputRegistry::SetDriver(int projectKind, TReportDriver driver)
{
    QMutexLocker lock(&g_registryMutex);
    drivers()[projectKind] = std::move(driver);
}

TReportDriver OutputRegistry::Driver(int projectKind)
{
    QMutexLocker lock(&g_registryMutex);
    const auto it = drivers().find(projectKind);
    return it == drivers().end() ? TReportDriver() : it->second;
}

void OutputRegistry::SetWriter(int outputKind, TOutputWriter writer)
{
    QMutexLocker lock(&g_registryMutex);
    writers()[outputKind] = std::move(writer);
}

TOutputWriter OutputRegistry::Writer(int outputKind)
{
    QMutexLocker lock(&g_registryMutex);
    const auto it = writers().find(outputKind);
    return it == writers().end() ? TOutputWriter() : it->second;
}

// ---------------------------------------------------------------- form

TfrmAusgabe::TfrmAusgabe(quint8 kind, wb::project::IReportProject* projekt, const QString& blockName, const QString& prefix,
                         quint8 backend, int variant, TAusgabeEnv env, IOutputProgress* progress, QObject* parent)
    : QObject(parent), FOutputKind(kind), FBackend(backend), FVariant(variant), FBlockName(blockName), FPrefix(prefix),
      FProjekt(projekt), m_env(std::move(env)), m_progress(progress)
{
    settings() = m_env.Report;
    variantReportName = [this](int v) { return FProjekt ? FProjekt->VBezeichnungOf(v) : QString(); };
    m_pictureDir = m_env.TempDir;
    if (!m_env.TempDir.isEmpty()) {
        m_pictureTemp = std::make_unique<QTemporaryDir>(withSlash(m_env.TempDir) + QStringLiteral("Bilder-XXXXXX"));
        if (m_pictureTemp->isValid())
            m_pictureDir = withSlash(m_pictureTemp->path());
    }
    pictureFolder = m_pictureDir;
    onLog = [this](int level, const QString& text) {
        if (m_env.Log)
            m_env.Log(level, text);
    };
    CalcParser.OnGetVar = [this](wb::util::TMathParser&, const QString& name, wb::util::TMathParser::Float& value, bool& found) {
        CalcParserGetVar(name, found, value);
    };
    SetLabel(1, QStringLiteral("Initialisierung..."));
    SetLabel(2, QStringLiteral("Ausgabe wird vorbereitet"));
    SetLabel(3, QString());
    m_pump.start();
}

TfrmAusgabe::~TfrmAusgabe()
{
    for (auto& v : m_views)
        v.reset();
}

void TfrmAusgabe::SetLabel(int index, const QString& text)
{
    if (m_progress)
        m_progress->SetLabel(index, text);
}

void TfrmAusgabe::processMessages()
{
    // throttled: the interface repaints at most every 40 ms
    if (m_progress && m_pump.elapsed() >= 40) {
        m_pump.restart();
        m_progress->ProcessEvents();
    }
}

void TfrmAusgabe::StepProgress(int steps)
{
    m_position = std::clamp(m_position + steps, 0, 10000);
    if (m_progress && m_pump.elapsed() >= 40) {
        m_progress->SetPosition(m_position);
        processMessages();
    }
}

QString TfrmAusgabe::projectBaseName() const
{
    return FProjekt ? QFileInfo(FProjekt->FileName()).completeBaseName() : QString();
}

QString TfrmAusgabe::OutputName() const
{
    QString folder;
    if (m_env.SaveOutput && FOutputKind != 5) {
        if (m_env.UseAusgabePath && !m_env.AusgabePath.isEmpty() && QFileInfo(m_env.AusgabePath).isDir())
            folder = withSlash(m_env.AusgabePath);
        else if (FProjekt && !FProjekt->FileName().isEmpty())
            folder = withSlash(QFileInfo(FProjekt->FileName()).absolutePath());
        if (folder.isEmpty())
            folder = withSlash(m_env.UserDir);
    } else {
        folder = withSlash(m_env.TempDir);
    }
    return folder + FPrefix + projectBaseName();
}

void TfrmAusgabe::RunOutput()
{
    FFailed = false;
    FTotalSteps = 1;
    FInBlockReference = false;
    try {
        MemTable* bt = FProjekt ? FProjekt->BerichtTabelle() : nullptr;
        if (bt && (bt->state() == wb::shell::DataSetState::Edit || bt->state() == wb::shell::DataSetState::Insert))
            bt->post();
        if (FOutputKind == 0) {
            FTocRequested = false;
            SetLabel(1, QStringLiteral("Vorbereitung der Ausgabe..."));
            SetLabel(2, QString());
            SetLabel(3, QString());
            processMessages();
            walkComposition([this](const QString& name, int v, qint64) { FTotalSteps += CountBlockSteps(name, v); });
        }
    } catch (const std::exception& e) {
        const auto* we = dynamic_cast<const wb::EWarmbauException*>(&e);
        if (m_env.Log)
            m_env.Log(3, we ? we->message() : QString::fromUtf8(e.what()));
        FFailed = true;
    }
    m_position = 0;
    if (m_progress)
        m_progress->SetPosition(0);
    processMessages();
    if (FFailed) {
        FormClose();
        return;
    }
    const QString name = OutputName();
    FOutputName = name;
    const TOutputWriter writer = OutputRegistry::Writer(FOutputKind);
    switch (FOutputKind) {
    case 0: OpenDocument(name); RunReport(); break;
    case 1: case 2:
        OpenDocument(name);
        if (writer) {
            BeginBatch();
            const auto endBatch = qScopeGuard([this] { EndBatch(); });
            writer(*this, FVariant);
        }
        break;
    case 3: OpenDocument(name); RunPreview(FBlockName, FVariant); break;
    case 5:
        OpenDocument(name);
        if (writer) writer(*this, FVariant);
        break;
    case 6: OpenDocument(name); RunSpecialProofs(FVariant); break;
    default: return;
    }
    m_position = 10000;
    if (m_progress)
        m_progress->SetPosition(10000);
    SaveDocument(name);
}

void TfrmAusgabe::walkComposition(const std::function<void(const QString&, int, qint64)>& visit)
{
    MemTable* t = FProjekt ? FProjekt->CalcBerichtTabelle() : nullptr;
    if (!t)
        return;
    const QStringList variantNames = FProjekt->VariantNames();
    auto isVariantName = [&](const QString& n) {
        for (const QString& v : variantNames)
            if (v.compare(n, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    auto setFilter = [&](int v) {
        if (!t->indexNames().contains(QStringLiteral("SortOrder")))
            t->addIndex(QStringLiteral("SortOrder"), QStringLiteral("SortOrder"));
        t->setIndexName(QStringLiteral("SortOrder"));
        t->setFilter(QStringLiteral("VarFilter=") + QString::number(v));
        t->setFiltered(true);
    };
    const int fName = t->fieldIndex(QStringLiteral("Bezeichnung"));
    const int fVar = t->fieldIndex(QStringLiteral("Variante"));
    const int fId = t->fieldIndex(QStringLiteral("ID"));
    setFilter(FVariant);
    t->first();
    // a second row of one ID (a damaged project file) runs once: finding rows again by ID
    // would otherwise go back to the first of them for ever
    QSet<qint64> done;
    while (!t->eof()) {
        const QString name = t->value(fName).toString();
        const int v = t->value(fVar).toInt();
        const qint64 id = t->value(fId).toLongLong();
        if (done.contains(id)) {
            t->next();
            continue;
        }
        done.insert(id);
        if (!isVariantName(name)) {
            visit(name, v, id);
        } else {
            setFilter(v);
            t->first();
            while (!t->eof()) {
                visit(t->value(fName).toString(), t->value(fVar).toInt(), t->value(fId).toLongLong());
                t->next();
            }
            setFilter(FVariant);
        }
        // the row may have moved: find it again by its ID
        if (!t->locate(QStringLiteral("ID"), QVariant(id)))
            break;
        t->next();
    }
}

int TfrmAusgabe::tableCount(int variant, int code)
{
    wb::project::TPrjTables2* vt = FProjekt->VariantTables(variant);
    if (!vt)
        return 3;
    MemTable* t = nullptr;
    switch (code) {
    case -1: t = vt->FlaechenTabelle; break;
    case -2: t = vt->FensterTabelle; break;
    case -3: t = vt->ZonenTabelle; break;
    case -4: t = vt->EnergieTabelle; break;
    case -6: t = vt->WbrueckenTabelle; break;
    case -7: t = vt->RaumTabelle; break;
    case -8: t = vt->RoomTabelle; break;
    case -9: t = vt->BeleuchtungTabelle; break;
    default: return 0;
    }
    return (t && t->active() ? t->recordCount() : 0) + 3;
}

int TfrmAusgabe::CountBlockSteps(const QString& name, int v)
{
    if (!FProjekt->VExists(v) || !FProjekt->VNrIsActive(v))
        return 0;
    wb::project::TBausteinInfo info;
    if (!FProjekt->GetBausteinInfo(name, v, info))
        return 0;
    int s = info.Steps;
    if (s == -5)
        s = 3 * FProjekt->SupplyAreaCount(v) + 3;
    else if (s < 0)
        s = tableCount(v, s);
    return s;
}

void TfrmAusgabe::recalc(int variant)
{
    if (!FProjekt->NeedsCalc(variant))
        return;
    FProjekt->SetOutputCalc(true);
    try {
        FProjekt->CalcBauteile(variant);
        FProjekt->CalculateVariant(variant, 0);
    } catch (...) {
        FProjekt->SetOutputCalc(false);
        throw;
    }
    FProjekt->SetOutputCalc(false);
}

void TfrmAusgabe::RunReport()
{
    SetLabel(1, QStringLiteral("Erzeuge Bericht für ") + projectBaseName());
    processMessages();
    FFirstBlock = true;
    SelectVariantTables(0);
    m_lastVariant = 0;
    recalc(0);
    {
        BeginBatch();
        const auto endBatch = qScopeGuard([this] { EndBatch(); });
        walkComposition([this](const QString& name, int v, qint64 id) { RunBlock(name, v, id); });
    }
    // each contents bookmark on its heading, not on the blank paragraph before its page break
    wb::shell::richtext::bookmarksOntoText(TextMemo.body());
    if (FTocRequested)
        InsertTableOfContents();
    if (flavour() == Flavour::RichText) {
        fontPostPass();
        // the forms' "\t%.0n" in narrow right-aligned cells: the tab goes to the cell's edge, the
        // value stays on its row in every reader
        wb::shell::richtext::rightTabsForLeadingTabs(TextMemo.body());
        // tables and pictures wider than the text area are scaled into it
        wb::shell::richtext::fitToWidth(TextMemo.body(), wb::shell::richtext::twipsToPx(TextMemo.page.bodyWidth()));
    }
}

void TfrmAusgabe::RunBlock(const QString& name, int v, qint64 id)
{
    if (FProjekt->VExists(v) && FProjekt->VNrIsActive(v)) {
        if (v != m_lastVariant) {
            SelectVariantTables(v);
            m_lastVariant = v;
        }
        recalc(v);
        SetLabel(3, name);
        if (const TReportDriver d = OutputRegistry::Driver(FProjekt->ProjectKind()))
            d(*this, name, v, FRefVariant, id);
        StepProgress(10000 / std::max(1, FTotalSteps));
    } else if (m_env.Log) {
        m_env.Log(2, QStringLiteral("Zu Berichtbaustein \"") + name
                         + QStringLiteral("\" wurde keine gültige Variante zugeordnet. Der Baustein wird nicht ausgegeben."));
    }
}

void TfrmAusgabe::RunPreview(const QString& blockName, int variant)
{
    SetLabel(1, QStringLiteral("Erzeuge Vorschau für ") + projectBaseName());
    processMessages();
    if (FProjekt->VExists(variant) && FProjekt->VNrIsActive(variant)) {
        SelectVariantTables(variant);
        FFirstBlock = true;
        recalc(variant);
        if (const TReportDriver d = OutputRegistry::Driver(FProjekt->ProjectKind())) {
            BeginBatch();
            const auto endBatch = qScopeGuard([this] { EndBatch(); });
            d(*this, blockName, variant, FRefVariant, 0);
        }
    } else if (m_env.MessageBox) {
        m_env.MessageBox(QStringLiteral("Fehler"), !FProjekt->VExists(variant)
                                                      ? QStringLiteral("Die zu diesem Baustein ausgewählte Variante ist nicht gültig.")
                                                      : QStringLiteral("Die zu diesem Baustein ausgewählte Variante ist deaktiviert."));
    }
    StepProgress(10000 / std::max(1, FTotalSteps));
}

void TfrmAusgabe::RunSpecialProofs(int variant)
{
    SetLabel(1, QStringLiteral("Erzeuge Sondernachweise für ") + projectBaseName());
    processMessages();
    if (FProjekt->VExists(variant) && FProjekt->VNrIsActive(variant)) {
        SelectVariantTables(variant);
        FFirstBlock = true;
        recalc(variant);
        if (const TReportDriver d = OutputRegistry::Driver(FProjekt->ProjectKind())) {
            BeginBatch();
            const auto endBatch = qScopeGuard([this] { EndBatch(); });
            d(*this, QStringLiteral("Sondernachweise"), variant, FRefVariant, 0);
        }
    } else if (m_env.MessageBox) {
        m_env.MessageBox(QStringLiteral("Fehler"), !FProjekt->VExists(variant)
                                                      ? QStringLiteral("Die ausgewählte Variante ist nicht gültig.")
                                                      : QStringLiteral("Die ausgewählte Variante ist deaktiviert."));
    }
    StepProgress(10000 / std::max(1, FTotalSteps));
}

void TfrmAusgabe::SelectVariantTables(int variant)
{
    if (variant < 0 || variant > 29)
        throw EInternException(QStringLiteral("SelectVariantTables: Variante %1 liegt außerhalb von 0..29").arg(variant));
    for (auto& v : m_views)
        v.reset();
    FRefVariant = 0;
    if (!FProjekt)
        return;
    wb::project::TPrjTables2* vt = FProjekt->VariantTables(variant);
    const wb::shell::Schema own;
    auto attach = [&](int slot, MemTable* t, bool sorted) {
        if (!t)
            return;
        m_views[slot] = wb::shell::attachView(*t, own);
        if (t->active())
            m_views[slot]->open();
        if (sorted && m_views[slot]->active())
            FProjekt->ApplySortOrder(variant, *m_views[slot]);
    };
    if (vt) {
        attach(1, vt->FlaechenTabelle, true);
        attach(8, vt->AufbauTabelle, true);
        attach(2, vt->FlaechenTabelle, false);
        attach(3, vt->FensterTabelle, true);
        attach(10, vt->FAufbauTabelle, true);
        attach(0, vt->ZonenTabelle, true);
        attach(5, vt->WbrueckenTabelle, true);
        attach(6, vt->RaumTabelle, true);
        attach(4, vt->EnergieTabelle, false);
        attach(11, vt->EnergieTabelle, false);
        if (MemTable* el = m_views[11].get(); el && el->active()) {
            el->addIndex(QStringLiteral("IdxID"), QStringLiteral("ID"));
            el->setIndexName(QStringLiteral("IdxID"));
        }
        if (FProjekt->ProjectKind() == 2) {
            attach(9, vt->RoomTabelle, true);
            attach(7, vt->BeleuchtungTabelle, false);
            if (MemTable* bl = m_views[7].get(); bl && bl->active()) {
                bl->addIndex(QStringLiteral("IdxBez"), QStringLiteral("Bezeichnung"));
                bl->setIndexName(QStringLiteral("IdxBez"));
            }
        }
    }
    if (MemTable* vtab = FProjekt->VariantenTabelle()) {
        attach(12, vtab, false);
        MemTable* v = m_views[12].get();
        if (v && v->active()) {
            v->addIndex(QStringLiteral("VNr"), QStringLiteral("Nr"));
            v->setIndexName(QStringLiteral("VNr"));
            if (v->locate(QStringLiteral("Nr"), QVariant(variant))) {
                const int f = v->fieldIndex(QStringLiteral("VReferenz"));
                const QString ref = f >= 0 ? v->value(f).toString() : QString();
                if (!ref.trimmed().isEmpty()) {
                    const int nr = FProjekt->VNrOf(ref);
                    FRefVariant = nr > 0 ? nr : 0;
                }
            }
        }
    }
}

void TfrmAusgabe::InsertTableOfContents()
{
    if (!active())
        return;
    SelectTable(QStringLiteral("Inhalt"), QStringLiteral("Inhalt"));
    // one edit block over the rows: the document rebuilds its frame tree once, not per row
    // (every row cost a walk over the whole report); the table is held, not looked up
    QTextCursor block(TextMemo.body());
    block.beginEditBlock();
    const auto endBlock = qScopeGuard([&block] { block.endEditBlock(); });
    SelectCell(0, 0);
    SetFontName(settings().FontName);
    SetFontSize(14);
    WriteBold(QStringLiteral("Inhaltsverzeichnis\r"));
    for (int i = 1; i <= FTocEntries.size(); ++i) {
        const QString entry = FTocEntries.at(i - 1);
        const qsizetype eq = entry.lastIndexOf(u'=');
        const QString heading = eq < 0 ? entry : entry.left(eq);
        const QString bookmark = eq < 0 ? QString() : entry.mid(eq + 1);
        if (i >= currentTable()->rows())
            InsertTableRow(currentTable()->rows());
        SelectCell(0, i);
        SetFontSize(11);
        // the page number right-aligned at the text area's right edge (a tab beyond it wraps)
        SetTabStops({std::min(17.0, bodyWidthTwips() / 566.929 - 0.1)}, 1);
        WriteMarkedText(heading);
        WriteMarkedText(QStringLiteral("\t "));
        WritePageRef(bookmark);
        InsertTableRow(i + 1);
    }
    SetFontSize(9);
    GotoDocumentEnd();
    SetFontSize(9);
}

void TfrmAusgabe::fontPostPass()
{
    const QString font = settings().FontName;
    if (font.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return;
    QTextDocument* d = TextMemo.body();
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QStringList fam = fr.charFormat().fontFamilies().toStringList();
            const QString f = fam.isEmpty() ? QString() : fam.first();
            if (!f.isEmpty() && f.compare(QLatin1String("Arial"), Qt::CaseInsensitive) != 0)
                continue;
            QTextCursor c(d);
            c.setPosition(fr.position());
            c.setPosition(fr.position() + fr.length(), QTextCursor::KeepAnchor);
            QTextCharFormat m;
            m.setFontFamilies({font});
            c.mergeCharFormat(m);
        }
    }
}

void TfrmAusgabe::CalcParserGetVar(const QString& varName, bool& found, long double& value)
{
    found = false;
    if (!FProjekt)
        return;
    for (const QString& line : FProjekt->NamedValues()) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || line.left(eq).compare(varName, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const double v = wb::util::ProgramTextToFloat(line.mid(eq + 1), &ok);
        if (ok) {
            value = v;
            found = true;
        }
        return;
    }
}

void TfrmAusgabe::FormClose()
{
    if (FProjekt)
        if (MemTable* t = FProjekt->CalcBerichtTabelle())
            t->setFiltered(false);
    if (m_env.SetStatus)
        m_env.SetStatus(QString());
    if (FFailed && FProjekt)
        FProjekt->SetOutputFailed(true);
}

// ---------------------------------------------------------------- documents

QString TfrmAusgabe::OutputExtension() const
{
    switch (FBackend) {
    case 0: return QStringLiteral(".rtf");
    case 1: return m_env.SaveOutput ? QStringLiteral(".odt") : QStringLiteral(".ott");
    case 2: return m_env.SaveOutput ? QStringLiteral(".doc") : QStringLiteral(".dot");
    default: return {};
    }
}

void TfrmAusgabe::OpenDocument(const QString& name)
{
    Q_UNUSED(name);
    TextMemo.clear();
    const Flavour fl = FBackend == 0 ? Flavour::RichText : (FBackend == 1 || FBackend == 2) ? Flavour::Office : Flavour::None;
    if (fl == Flavour::None) {
        attach(nullptr, Flavour::None);
        return;
    }
    FFragmentFolder = fl == Flavour::RichText ? QStringLiteral("WP/") : QStringLiteral("OO/");
    fragmentFolder = m_env.ResourceDir + QStringLiteral("WP/");
    // the layout template: the user's Layout folder, else the shipped copy
    QString file;
    QStringList candidates;
    if (fl == Flavour::RichText && FOutputKind == 5) {
        candidates << m_env.ResourceDir + QStringLiteral("EAWLayout.rtf");
    } else if (fl == Flavour::RichText) {
        file = m_env.StandardLayoutWP.isEmpty() ? QStringLiteral("Standard.rtf") : m_env.StandardLayoutWP;
        candidates << m_env.LayoutDir + file;
        if (file != QLatin1String("Standard.rtf"))
            candidates << m_env.LayoutDir + QStringLiteral("Standard.rtf");
        candidates << m_env.ResourceDir + QStringLiteral("template.adb");
    } else {
        if (OfficeConverter::SofficePath().isEmpty() && !m_env.Converter)
            throw EGUIException(QString::fromUtf8(kNoOfficeText));
        file = m_env.StandardLayoutOO.isEmpty() ? QStringLiteral("Standard.ott") : m_env.StandardLayoutOO;
        candidates << m_env.LayoutDir + file << m_env.ResourceDir + QStringLiteral("template.ott");
    }
    QString path;
    for (const QString& c : candidates)
        if (QFileInfo(c).isFile()) {
            path = c;
            break;
        }
    if (path.isEmpty())
        throw EGUIException(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(candidates.first()));
    QString rtfPath = path;
    std::unique_ptr<QTemporaryDir> tmp;
    QByteArray head;
    {
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            head = probe.read(64);
    }
    if (!RtfReader::looksLikeRtf(head)) {
        // an office template is read as our RTF through the converter
        tmp = std::make_unique<QTemporaryDir>(withSlash(m_env.TempDir.isEmpty() ? QDir::tempPath() : m_env.TempDir) + QStringLiteral("layout-XXXXXX"));
        rtfPath = tmp->path() + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral(".rtf");
        QString error;
        const bool ok = m_env.Converter ? m_env.Converter(path, QStringLiteral("rtf"), rtfPath, &error)
                                        : OfficeConverter::Convert(path, QStringLiteral("rtf"), rtfPath, &error, m_env.TempDir);
        if (!ok)
            throw EGUIException(error);
    }
    RtfReader reader;
    if (!reader.readFile(rtfPath, TextMemo))
        throw EGUIException(QStringLiteral("Datei %1 kann nicht geöffnet werden: %2").arg(path, reader.errorString()));
    // the style sheet of the Resource folder: the styles it names that the template lacks
    QFile css(m_env.ResourceDir + QStringLiteral("styles.css"));
    if (css.open(QIODevice::ReadOnly))
        LoadStyleSheet(TextMemo, QString::fromUtf8(css.readAll()));
    attach(&TextMemo, fl);
    GotoDocumentEnd();
    // writing starts behind the template's body, in the report font at 9 pt, one tab stop at 14 cm
    SetTabStops({14.0}, 0);
    if (!m_env.EvaluatePlaceholders) {
        // the header and footer (office: the whole document) for the master data
        using P = RichDocument::Part;
        const std::vector<P> parts = fl == Flavour::RichText ? std::vector<P>{P::Header, P::Footer, P::FirstHeader, P::FirstFooter}
                                                             : std::vector<P>{P::Body, P::Header, P::Footer, P::FirstHeader, P::FirstFooter};
        for (const P p : parts)
            if (QTextDocument* d = TextMemo.part(p))
                EvaluatePlaceholders(*this, 0, p == P::Header || p == P::FirstHeader ? QStringLiteral("Kopfzeile")
                                              : p == P::Body ? QStringLiteral("Layout") : QStringLiteral("Fußzeile"), d);
    } else {
        if (fl == Flavour::RichText) {
            m_env.EvaluatePlaceholders(*this, RichDocument::Part::Header, 0, QStringLiteral("Kopfzeile"));
            m_env.EvaluatePlaceholders(*this, RichDocument::Part::Footer, 0, QStringLiteral("Fußzeile"));
        } else {
            m_env.EvaluatePlaceholders(*this, RichDocument::Part::Body, 0, QStringLiteral("Layout"));
        }
    }
    GotoDocumentEnd();
}

void TfrmAusgabe::SaveDocument(const QString& name)
{
    if (!active())
        return;
    SetFontName(settings().FontName);
    SetFontSize(9);
    const QString ext = OutputExtension();
    const QString target = name + ext;
    QString error;
    // the contents' page numbers as the pages show them, for readers that show a field's last result
    wb::shell::richtext::cachePageReferences(TextMemo);
    if (flavour() == Flavour::RichText) {
        if (!RtfWriter::writeFile(TextMemo, target, &error))
            throw EGUIException(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(target) + (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
        FSavedFile = target;
        return;
    }
    QTemporaryDir tmp(withSlash(m_env.TempDir.isEmpty() ? QDir::tempPath() : m_env.TempDir) + QStringLiteral("office-XXXXXX"));
    if (!tmp.isValid())
        throw EGUIException(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(target));
    const QString rtf = tmp.path() + QLatin1Char('/') + QFileInfo(name).fileName() + QStringLiteral(".rtf");
    if (!RtfWriter::writeFile(TextMemo, rtf, &error))
        throw EGUIException(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(rtf));
    const QString format = ext.mid(1);
    const bool ok = m_env.Converter ? m_env.Converter(rtf, format, target, &error) : OfficeConverter::Convert(rtf, format, target, &error, m_env.TempDir);
    if (!ok)
        throw EGUIException(error);
    FSavedFile = target;
}

// ---------------------------------------------------------------- converter

QString OfficeConverter::SofficePath()
{
    const QByteArray env = qgetenv("WB_SOFFICE");
    if (!env.isEmpty())
        return QFileInfo(QString::fromLocal8Bit(env)).isExecutable() ? QString::fromLocal8Bit(env) : QString();
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QString OfficeConverter::ProfileDir()
{
    const QByteArray env = qgetenv("WB_SOFFICE_PROFILE");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/ZAM/Warmbau 18/soffice-profile");
}

bool OfficeConverter::ConvertAll(const QStringList& inputs, const QString& format, const QString& outDir, QString* error, int timeoutMs)
{
    const QString soffice = SofficePath();
    if (soffice.isEmpty()) {
        if (error) *error = QString::fromUtf8(kNoOfficeText);
        return false;
    }
    static QMutex one;  // one run at a time in this process, the profile lock across processes
    QMutexLocker lock(&one);
    const QString profile = ProfileDir();
    QDir().mkpath(profile);
    QLockFile profileLock(profile + QStringLiteral(".lock"));
    profileLock.setStaleLockTime(0);
    if (!profileLock.tryLock(timeoutMs)) {
        if (error) *error = QStringLiteral("Das Office-Programm ist noch mit einer anderen Umwandlung beschäftigt.");
        return false;
    }
    QStringList args;
    args << QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString()
         << QStringLiteral("--headless") << QStringLiteral("--norestore") << QStringLiteral("--nolockcheck")
         << QStringLiteral("--convert-to") << format << QStringLiteral("--outdir") << outDir;
    args << inputs;
    QProcess p;
    p.setProgram(soffice);
    p.setArguments(args);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    if (!p.waitForStarted(10000)) {
        if (error) *error = QString::fromUtf8(kNoOfficeText);
        return false;
    }
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        if (error) *error = QStringLiteral("Die Umwandlung durch das Office-Programm wurde nach %1 Sekunden abgebrochen.").arg(timeoutMs / 1000);
        return false;
    }
    const QString ext = format.section(QLatin1Char(':'), 0, 0);
    for (const QString& in : inputs) {
        const QString out = withSlash(outDir) + QFileInfo(in).completeBaseName() + QLatin1Char('.') + ext;
        if (!QFileInfo(out).isFile() || QFileInfo(out).size() == 0) {
            if (error) *error = QStringLiteral("Das Office-Programm hat die Datei \"%1\" nicht umgewandelt.").arg(QFileInfo(in).fileName());
            return false;
        }
    }
    return true;
}

bool OfficeConverter::Convert(const QString& input, const QString& format, const QString& target, QString* error,
                              const QString& tempDir)
{
    // converted in a folder of the caller's temp folder, then written onto target atomically
    QTemporaryDir out(withSlash(tempDir.isEmpty() ? QFileInfo(input).absolutePath() : tempDir) + QStringLiteral("convert-XXXXXX"));
    if (!out.isValid()) {
        if (error) *error = QStringLiteral("Datei %1 kann nicht erstellt werden").arg(target);
        return false;
    }
    if (!ConvertAll({input}, format, out.path(), error))
        return false;
    QFile produced(out.path() + QLatin1Char('/') + QFileInfo(input).completeBaseName() + QLatin1Char('.') + format);
    wb::SafeSaveFile save(target);
    if (!produced.open(QIODevice::ReadOnly) || !save.open(QIODevice::WriteOnly) || save.write(produced.readAll()) < 0 || !save.commitChecked()) {
        if (error) *error = QStringLiteral("Datei %1 kann nicht erstellt werden").arg(target);
        return false;
    }
    return true;
}

} // namespace wb::report
