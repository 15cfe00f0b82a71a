#include "project/composition/OutputPlan.h"

#include <QDir>

#include <algorithm>

namespace wb::project {

const std::vector<TOutputCaller>& outputCallers()
{
    static const std::vector<TOutputCaller> callers = {
        {"AuswKurzergebnisClick", "Warmbau Kurzergebnisse von ", okVorschau, "Kurzergebnisse"},
        {"AuswBerichtClick", "Warmbau Ausgabe von ", okBericht, ""},
        {"AuswBauteilClick", "Warmbau Bauteilberechnung von ", okBauteil, ""},
        {"AuswSommerClick", "Warmbau Nachweis sommerlicher Wärmeschutz von ", okSommer, ""},
        {"AuswSondernachweisClick", "Warmbau Sondernachweise von ", okSondernachweis, ""},
        {"DstVorschauClick", "Warmbau Vorschau von ", okVorschau, ""},
        {"CreateEAWClick", "Energieausweis von ", okEnergieausweis, "Energieausweis"},
    };
    return callers;
}

const TOutputCaller* outputCaller(const QString& handler)
{
    for (const auto& c : outputCallers())
        if (handler == QLatin1String(c.handler))
            return &c;
    return nullptr;
}

std::optional<TPreviewRefusal> checkGridPreview(const QStringList& selectedNames)
{
    if (selectedNames.size() != 1)
        return TPreviewRefusal{QString::fromUtf8(kOnePreviewText), QStringLiteral("Fehler")};
    if (selectedNames.front() == QLatin1String("Inhaltsverzeichnis"))
        return TPreviewRefusal{QString::fromUtf8(kNoPreviewText), QStringLiteral("Hinweis")};
    return std::nullopt;
}

std::optional<TPreviewRefusal> checkTreePreview(const QString& entry, bool categoryNode)
{
    if (categoryNode || entry.isEmpty())
        return TPreviewRefusal{};
    if (entry == QLatin1String("Inhaltsverzeichnis"))
        return TPreviewRefusal{QString::fromUtf8(kNoPreviewText), QStringLiteral("Hinweis")};
    return std::nullopt;
}

namespace {
bool dirExists(const QString& d) { return QDir(d).exists(); }
} // namespace

TOutputPlan planOutput(const TOutputInput& in, bool (*folderExists)(const QString&))
{
    if (!folderExists)
        folderExists = dirExists;
    TOutputPlan p;
    p.Variant = in.Variant < 0 ? in.CurrentVariant : in.Variant;
    const auto& s = in.Settings;
    QString ext = QStringLiteral(".rtf");
    if (in.Kind == okEnergieausweis) {
        p.Folder = in.TempDir;
        p.AskOpenFile = false;
        p.ShowResult = false;
    } else {
        if (s.SaveOutput) {
            QString out = s.AusgabePath;
            if (s.UseAusgabePath && !out.isEmpty() && folderExists(out))
                p.Folder = out.endsWith(QLatin1Char('/')) || out.endsWith(QLatin1Char('\\')) ? out : out + QLatin1Char('/');
            else
                p.Folder = in.ProjectFolder;
            if (p.Folder.isEmpty())
                p.Folder = in.ProjektDir;
        } else {
            p.Folder = in.TempDir;
        }
        if (in.Kind == okBericht && s.OutputProcessor == 1) {
            p.Backend = 1;
            ext = s.SaveOutput ? QStringLiteral(".odt") : QStringLiteral(".ott");
        } else if (in.Kind == okBericht && s.OutputProcessor == 2) {
            p.Backend = 2;
            ext = s.SaveOutput ? QStringLiteral(".doc") : QStringLiteral(".dot");
        }
        p.AskOpenFile = p.Backend == 0;
    }
    // the project's name without its folder: "Warmbau Ausgabe von Haus.rtf" for /p/Haus.prj
    const QString name = in.ProjectName.mid(std::max(in.ProjectName.lastIndexOf(u'/'), in.ProjectName.lastIndexOf(u'\\')) + 1);
    p.FileName = p.Folder + in.Prefix + name + ext;
    if (in.Kind == okBericht || in.Kind == okVorschau) {
        p.MarkAllDue = in.CurrentVariant == 0;
        for (int nr : in.VariantNumbers)
            if (nr >= 0 && nr < int(in.CalcDue.size()) && (p.MarkAllDue || in.CalcDue[std::size_t(nr)]))
                p.Recalculate.push_back(nr);
    }
    p.KeepDocumentName = s.SaveOutput;
    p.PageOffset = in.Firstpage - 1;
    p.ReadOnly = s.WriteProtect && in.Kind == okVorschau;
    if (p.Backend != 0)
        p.ShellVerb = s.SaveOutput ? QStringLiteral("open") : QStringLiteral("new");
    return p;
}

} // namespace wb::project

#include "shell/core/FormRegistry.h"

#include <QElapsedTimer>
#include <new>

namespace wb::project {

namespace {
template <class F, class... A>
void call(const F& f, A&&... a)
{
    if (f)
        f(std::forward<A>(a)...);
}
} // namespace

bool runOutput(const TOutputPlan& plan, TOutputRun& run)
{
    call(run.PostAllTables);
    if (plan.AskOpenFile && run.ReplaceOpenOutput && !run.ReplaceOpenOutput(plan.FileName))
        return false;
    QElapsedTimer timer;
    if (run.DebugMode)
        timer.start();
    try {
        if (!run.CreateForm || !run.CreateForm(plan)) {
            call(run.Notice, notAvailableOutputText());
            return false;
        }
        call(run.BeginUpdate);
        run.OutputFailed = false;
        struct Final {
            TOutputRun& run;
            ~Final()
            {
                call(run.EndUpdate);
                if (!run.OutputFailed)
                    call(run.CloseForm);
            }
        };
        {
            Final final{run};
            call(run.SetStatus, QStringLiteral("Varianten werden berechnet..."));
            if (plan.MarkAllDue)
                call(run.MarkAllDue);
            for (int nr : plan.Recalculate) {
                call(run.SetVariantStatus, run.VariantName ? run.VariantName(nr) : QString());
                for (const auto* step : {&run.CalcBauteile, &run.CalculateVariant}) {
                    try {
                        call(*step, nr);
                    } catch (const std::exception& e) {
                        call(run.LogError, QString::fromUtf8(e.what()));
                    } catch (...) {
                        call(run.LogError, QStringLiteral("Variante %1: Berechnung fehlgeschlagen.").arg(nr));
                    }
                }
            }
            call(run.SetVariantStatus, QString());
            call(run.SetStatus, QStringLiteral("Ausgabe wird vorbereitet..."));
            call(run.RunForm);
        }
        if (run.DebugMode)
            call(run.Log, QStringLiteral("frmAusgabe: %1 ms").arg(timer.elapsed()));
        if (run.OutputFailed || !plan.ShowResult)
            return true;
        if (plan.Backend == 0)
            call(run.ShowInEditor, plan);
        else
            call(run.OpenInShell, plan.FileName, plan.ShellVerb);
        return true;
    } catch (const std::bad_alloc&) {
        call(run.Notice, QString::fromUtf8(kOutOfMemoryText));
        return false;
    }
}

QString notAvailableOutputText()
{
    return wb::shell::notAvailableText(QStringLiteral("Die Ausgabe"));
}

} // namespace wb::project
