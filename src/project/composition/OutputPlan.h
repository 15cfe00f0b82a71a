#pragma once
// Output preparation: the callers' parameters, the output file and back-end, the variants to
// bring up to date and how the finished file is shown.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace wb::project {

// Output kinds.
enum TOutputKind : quint8 {
    okBericht = 0, okBauteil = 1, okSommer = 2, okVorschau = 3, okEnergieausweis = 5, okSondernachweis = 6
};

// One caller of the output: its prefix, kind and fixed block name.
struct TOutputCaller {
    const char* handler;
    const char* prefix;
    quint8 kind;
    const char* block;
};
// AuswKurzergebnisClick, AuswBerichtClick, AuswBauteilClick, AuswSommerClick,
// AuswSondernachweisClick, DstVorschauClick, CreateEAWClick.
const std::vector<TOutputCaller>& outputCallers();
const TOutputCaller* outputCaller(const QString& handler);

inline constexpr auto kNoBlocksText = "Es sind noch keine Berichtbausteine zum Erstellen des Berichtes ausgewählt.";
inline constexpr auto kNoPreviewText = "Dieser Baustein kann nicht als Vorschau angezeigt werden.";
inline constexpr auto kOnePreviewText = "Es muss genau ein Baustein\r\nfür die Vorschau selektiert sein!";
inline constexpr auto kOpenFileQuestion =
    "Es ist bereits eine Ausgabedatei dieses Projektes geöffnet.\r\nSoll diese Datei neu erstellt werden?";
inline constexpr auto kOutOfMemoryText =
    "Windows hat keinen Speicher mehr für dieses Fenster\n\rSchließen Sie ein anderes Fenster und versuchen Sie es nochmal!";

// A preview request from the composition grid (selected rows' names) or the block tree (entry
// text, categoryNode true for a category); the refusal (text, caption) or the block to preview.
struct TPreviewRefusal {
    QString Text, Caption;
};
std::optional<TPreviewRefusal> checkGridPreview(const QStringList& selectedNames);
std::optional<TPreviewRefusal> checkTreePreview(const QString& entry, bool categoryNode);

// Settings read by the output.
struct TOutputSettings {
    bool SaveOutput = false;      // eixSaveOutput
    bool UseAusgabePath = false;  // eixUseAusgabePath
    QString AusgabePath;          // eixAusgabePath
    int OutputProcessor = 0;      // eixOutputProcessor: 0 editor, 1 office suite, 2 Word
    bool WriteProtect = false;    // eixWriteProtect
};

struct TOutputInput {
    QString Prefix;
    quint8 Kind = 0;
    int Variant = -1;           // -1: the current one
    int CurrentVariant = 0;
    QString ProjectName;        // without extension; a folder before it is left out of the name
    QString ProjectFolder;      // with trailing '/'
    QString ProjektDir;         // the program's projects folder, with '/'
    QString TempDir;            // the project's temp folder, with '/'
    std::vector<int> VariantNumbers; // numbers of the variant name list, in its order
    std::array<bool, 30> CalcDue{};
    int Firstpage = 1;
    TOutputSettings Settings;
};

struct TOutputPlan {
    int Variant = 0;
    QString Folder;
    QString FileName;
    int Backend = 0;                 // 0 rich text, 1 office suite, 2 Word
    bool AskOpenFile = true;         // the open-file question before the run
    bool MarkAllDue = false;         // master data: all 30 flags set first
    std::vector<int> Recalculate;    // the variants to calculate, in list order
    bool ShowResult = true;          // kind 5 loads its file itself
    bool KeepDocumentName = false;   // else unnamed and the file deleted after loading
    int PageOffset = 0;
    bool ReadOnly = false;
    QString ShellVerb;               // back-ends 1 and 2: "open" or "new"
};

// folderExists: whether a folder exists (the output folder setting).
TOutputPlan planOutput(const TOutputInput& in, bool (*folderExists)(const QString&) = nullptr);

} // namespace wb::project

namespace wb::project {

// What running an output needs of the project window, the output form and the main window.
// Unset slots do nothing; an unset CreateForm means the output form is not available.
struct TOutputRun {
    std::function<void()> PostAllTables;
    // The open-file question for editor windows showing fileName: false (No) cancels the output.
    std::function<bool(const QString& fileName)> ReplaceOpenOutput;
    bool DebugMode = false;
    std::function<void(const QString&)> Log;      // message log, level 0
    std::function<void(const QString&)> LogError; // message log, error line
    std::function<void(const QString&)> Notice;   // a plain message box
    std::function<bool(const TOutputPlan&)> CreateForm; // false: not created
    std::function<void(const QString&)> SetStatus;      // Label2
    std::function<void(const QString&)> SetVariantStatus; // Label3
    std::function<QString(int)> VariantName;
    std::function<void()> BeginUpdate, EndUpdate;
    std::function<void()> MarkAllDue;
    std::function<void(int)> CalcBauteile;
    std::function<void(int)> CalculateVariant;
    std::function<void()> RunForm;
    bool OutputFailed = false; // set by the output form
    std::function<void()> CloseForm;
    std::function<void(const TOutputPlan&)> ShowInEditor;
    std::function<void(const QString& file, const QString& verb)> OpenInShell;
};

// Runs the output of plan: posting, the open-file question, the output form with the
// recalculation, and showing the result. Returns false when cancelled or not available.
bool runOutput(const TOutputPlan& plan, TOutputRun& run);
// The notice when the output form is not registered.
QString notAvailableOutputText();

} // namespace wb::project
