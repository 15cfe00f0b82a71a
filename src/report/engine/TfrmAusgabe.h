#pragma once
// The output form: run state and run control of every document of a project (report, component
// calculation, summer proof, block preview, certificate, special proofs). Headless: the window
// (src/report/engineui) shows its progress through IOutputProgress. The primitives of the
// document back-end are inherited from ReportDocument, so sections write `frm.WriteFmt(…)`.
//
// Sections are free functions over the run (`WriteAufbauPhysics(TfrmAusgabe&, …)`); the report
// drivers of the project kinds and the writers of kinds 1, 2 and 5 register in OutputRegistry.
#include "project/composition/ReportProject.h"
#include "report/engine/ReportDocument.h"
#include "shell/dataext/Views.h"
#include "shell/richtext/RichDocument.h"
#include "shell/util/MathParser.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QTemporaryDir;

namespace wb::report {

class TfrmAusgabe;

// The progress window: three labels ("Label1".."Label3") and a bar of Max 10000.
class IOutputProgress {
public:
    virtual ~IOutputProgress() = default;
    virtual void SetLabel(int index, const QString& text) = 0;
    virtual void SetPosition(int position) = 0;
    // Lets the interface repaint (called throttled).
    virtual void ProcessEvents() = 0;
};

// Report driver of a project kind: (form, block name, variant, reference variant, row ID).
using TReportDriver = std::function<void(TfrmAusgabe&, const QString& name, int variant, int refVariant, qint64 id)>;
// Writer of output kinds 1, 2 and 5 (kind 5 gets the run's variant).
using TOutputWriter = std::function<void(TfrmAusgabe&, int variant)>;

// The registered drivers and writers (one per project kind and output kind).
class OutputRegistry {
public:
    static void SetDriver(int projectKind, TReportDriver driver);
    static TReportDriver Driver(int projectKind);
    static void SetWriter(int outputKind, TOutputWriter writer);
    static TOutputWriter Writer(int outputKind);
};

// Converts our RTF into an office format; false with a German text in *error.
using TOfficeConverter = std::function<bool(const QString& rtf, const QString& format, const QString& target, QString* error)>;

// What the run needs of the program: settings, folders, message log, boxes.
struct TAusgabeEnv {
    ReportSettings Report;
    bool SaveOutput = false;          // eixSaveOutput
    bool UseAusgabePath = false;      // eixUseAusgabePath
    QString AusgabePath;              // eixAusgabePath
    QString StandardLayoutWP = QStringLiteral("Standard.rtf");
    QString StandardLayoutOO = QStringLiteral("Standard.ott");
    QString UserDir;                  // with '/'
    QString TempDir;                  // the project's temp folder: pictures, intermediate files
    QString ResourceDir;              // with '/'
    QString LayoutDir;                // with '/'
    // Message log: level 0 info, 1 hint, 2 warning, 3 error.
    std::function<void(int level, const QString& text)> Log;
    std::function<void(const QString& caption, const QString& text)> MessageBox;
    // Placeholders of a part of the document ("Kopfzeile", "Fußzeile", "Layout") for a variant.
    std::function<void(TfrmAusgabe&, wb::shell::richtext::RichDocument::Part part, int variant, const QString& name)> EvaluatePlaceholders;
    // The office converter; empty: the standard one (soffice).
    TOfficeConverter Converter;
    // The status text of the main window (cleared when the form closes).
    std::function<void(const QString&)> SetStatus;
    // What the report variables read of the program: the issuer header lines eixKopf1..6 and the
    // "FileVersion" of the program and of the kernel library.
    QStringList Kopfzeilen;
    QString ProgramVersion, KernelVersion;
    // The variable catalogue (VarTabelle); none: every variable gives "--".
    wb::shell::MemTable* VarTabelle = nullptr;
    // Builders behind the block references of text blocks: a chart (writes the picture file the
    // form then inserts; returns its path, empty when none) and a table for (variant, key, name).
    std::function<QString(TfrmAusgabe&, int variant, const QString& name)> BuildChart;
    std::function<void(TfrmAusgabe&, int variant, qint64 key, const QString& name)> BuildTable;
    // The built-in forms (FormTabelle, column "Name"); none: no form is known.
    wb::shell::MemTable* FormTabelle = nullptr;
    // The definitions of the DIN V 18599 plant parameter lists (Anlagen2Tabelle); none: the
    // plant overview writes no parameter lists.
    wb::shell::MemTable* Anlagen2Tabelle = nullptr;
    // The usage and hot-water profile tables of the data module ("strObjectID", "strName");
    // none: the profile names stay empty.
    wb::shell::MemTable* UserProfiles = nullptr;
    wb::shell::MemTable* DHWProfiles = nullptr;
    // Settings of the built-in forms: a new page after each construction of the physics form
    // (eixBTNewPage), pictures without frame (eixOutputGraphicWithoutBorder) and the colour of
    // the energy-flow diagram ("Farbe9" of "Farben", Windows colour).
    bool BTNewPage = false;
    bool OutputGraphicWithoutBorder = false;
    quint32 Farbe9 = 16738922;
    // The table colours "TabFarbe0".."TabFarbe4" (head, odd rows, even rows, lines, column
    // headings; Windows colours) of the tables the forms write themselves.
    std::array<quint32, 5> TabFarbe{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xFFFFFF};
    // Settings of the report drivers: eixZoneNewPage, eixOutputGraphAsPNG.
    bool ZoneNewPage = false, OutputGraphAsPNG = false;
    // The text-block folder (with '/'): text blocks outside it count as missing.
    QString TextDir;
    // Major, minor and release of the program's file version.
    std::array<quint16, 3> ProgramFileVersion{};
};

class TfrmAusgabe : public QObject, public ReportDocument {
    Q_OBJECT
public:
    TfrmAusgabe(quint8 kind, wb::project::IReportProject* projekt, const QString& blockName, const QString& prefix,
                quint8 backend, int variant, TAusgabeEnv env, IOutputProgress* progress = nullptr, QObject* parent = nullptr);
    ~TfrmAusgabe() override;

    // ---- run state
    quint8 FOutputKind = 0;
    quint8 FBackend = 0;
    int FVariant = 0;
    QString FBlockName;
    QString FPrefix;
    wb::project::IReportProject* FProjekt = nullptr;
    int FTotalSteps = 1;
    bool FFailed = false;
    bool FFirstBlock = false;     // at a fresh page top
    QStringList FTocEntries;      // "heading=bookmark"
    bool FTocRequested = false;
    int FRefVariant = 0;
    bool FInBlockReference = false;
    qint64 FFormKeyCounter = 0;  // run-wide: keys of forms run from block references
    bool FDraft = false;
    QString FFragmentFolder;      // "WP/" or "OO/"
    QString FOutputName;          // the last output name (without extension)
    QString FSavedFile;           // the file SaveDocument wrote

    // The rich-text control's document (both flavours write into it).
    wb::shell::richtext::RichDocument TextMemo;
    wb::util::TMathParser CalcParser;
    TAusgabeEnv& Env() { return m_env; }
    // This document's own folder of picture files inside the temp folder (with '/'), removed with
    // the form: two documents built at once never share a picture file.
    QString PictureDir() const { return m_pictureDir; }
    // The summer simulation's exchange folder of this document, inside PictureDir (with '/').
    QString SimulationDir() const { return m_pictureDir.isEmpty() ? QString() : m_pictureDir + QStringLiteral("NKT/"); }
    IOutputProgress* Progress() const { return m_progress; }
    // The project kind's typed views: exactly one is set.
    bool IsProjekt1() const { return FProjekt && FProjekt->ProjectKind() == 1; }
    bool IsProjekt2() const { return FProjekt && FProjekt->ProjectKind() == 2; }
    bool IsProjekt3() const { return FProjekt && FProjekt->ProjectKind() == 3; }

    // ---- memory tables (views on the variant's tables; null while the variant has none)
    wb::shell::MemTable* ZonenTabelle() const { return m_views[0].get(); }
    wb::shell::MemTable* FlaechenTabelle() const { return m_views[1].get(); }
    wb::shell::MemTable* FlaechenLookup() const { return m_views[2].get(); }
    wb::shell::MemTable* FensterTabelle() const { return m_views[3].get(); }
    wb::shell::MemTable* EnergieTabelle() const { return m_views[4].get(); }
    wb::shell::MemTable* WBrueckenTabelle() const { return m_views[5].get(); }
    wb::shell::MemTable* RaumTabelle() const { return m_views[6].get(); }
    wb::shell::MemTable* BeleuchtungTabelle() const { return m_views[7].get(); }
    wb::shell::MemTable* AufbauTabelle() const { return m_views[8].get(); }
    wb::shell::MemTable* RoomTabelle() const { return m_views[9].get(); }
    wb::shell::MemTable* FAufbauTabelle() const { return m_views[10].get(); }
    wb::shell::MemTable* EnergieLookup() const { return m_views[11].get(); }
    wb::shell::MemTable* VariantenTabelle() const { return m_views[12].get(); }

    // ---- run control
    void RunOutput();
    void StepProgress(int steps);
    int ProgressPosition() const { return m_position; }
    void SelectVariantTables(int variant);
    void InsertTableOfContents();
    void CalcParserGetVar(const QString& varName, bool& found, long double& value);
    void FormClose();
    void SetLabel(int index, const QString& text);

    // The output name of the run (folder + prefix + project name), by the output-folder rule.
    QString OutputName() const;
    // Opens the document in the run's back-end: the template is kept in memory.
    void OpenDocument(const QString& name);
    // Writes the document atomically: Name + ".rtf" (0), ".odt"/".ott" (1), ".doc"/".dot" (2).
    void SaveDocument(const QString& name);
    // The extension the back-end saves with.
    QString OutputExtension() const;

    // ---- writers of the output kinds
    void RunReport();
    int CountBlockSteps(const QString& name, int variant);
    void RunBlock(const QString& name, int variant, qint64 id);
    void RunPreview(const QString& blockName, int variant);
    void RunSpecialProofs(int variant);
    // For the writers of kinds 1, 2 and 5: the variant recalculated when the project flags it
    // (as a report block does), the project's name without folder and extension, the throttled
    // repaint of the progress window.
    void RecalcVariant(int variant) { recalc(variant); }
    QString ProjectBaseName() const { return projectBaseName(); }
    void ProcessMessages() { processMessages(); }

private:
    void processMessages();
    void recalc(int variant);
    // Walks the composition of FVariant with one-level inclusion of variant compositions.
    void walkComposition(const std::function<void(const QString& name, int variant, qint64 id)>& visit);
    void fontPostPass();
    int tableCount(int variant, int code);
    QString projectBaseName() const;

    TAusgabeEnv m_env;
    std::unique_ptr<QTemporaryDir> m_pictureTemp;
    QString m_pictureDir;
    IOutputProgress* m_progress = nullptr;
    wb::shell::ViewPtr m_views[13];
    int m_position = 0;
    int m_lastVariant = 0;
    QElapsedTimer m_pump;
};

// The standard office converter: soffice --headless --convert-to <format>, with its own profile,
// one run at a time, killed after 60 s, the result moved atomically onto target.
class OfficeConverter {
public:
    // soffice from PATH (empty when not installed).
    static QString SofficePath();
    // The profile folder (the user's data location, or WB_SOFFICE_PROFILE when set).
    static QString ProfileDir();
    // Converts every input to format ("odt", "ott", "doc", "dot", "rtf", "txt:Text") into outDir
    // in one call; false with a German text.
    static bool ConvertAll(const QStringList& inputs, const QString& format, const QString& outDir, QString* error,
                           int timeoutMs = 60000);
    // One file to target (written atomically); intermediate files in tempDir (default: the
    // input's folder).
    static bool Convert(const QString& input, const QString& format, const QString& target, QString* error,
                        const QString& tempDir = {});
};

inline constexpr auto kNoOfficeText = "Die Verbindung zu OpenOffice ist nicht möglich";

} // namespace wb::report

Q_DECLARE_METATYPE(wb::report::TAusgabeEnv*)
