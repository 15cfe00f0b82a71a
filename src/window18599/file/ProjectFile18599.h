#pragma once
// The project file of the DIN V 18599 windows (kind 3 residential, kind 2 non-residential) and
// their undo snapshots beyond the shared streams: the settings record "CONFIG", the header "VER",
// "SORT", the layout streams, the certificate archive, the materials, the pictures; reading a
// whole file with its version checks and the conversions of older files and of residential
// DIN V 4108 files (kind 1) opened as kind 3; restoring a snapshot; where a restore navigates to;
// saving one variant as a project of its own.
#include "project/persist/Pictures.h"
#include "project/persist/ProjectRecords.h"
#include "project/persist/ProjectStreams.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <array>
#include <functional>

namespace wb::window18599 {

inline constexpr int kConfigSize18599 = 100;

// The settings record: 100 bytes kept as read, the known fields patched in place.
class TConfig18599 {
public:
    TConfig18599() { m_b.fill(0); }
    // Any length: a short record reads zero-filled, a long one is cut.
    static TConfig18599 fromBytes(const QByteArray& bytes);
    QByteArray bytes() const { return QByteArray(reinterpret_cast<const char*>(m_b.data()), kConfigSize18599); }

    enum Offset {
        oSyncModus = 0, oEnEVFassung = 4, oAnforderungsStand = 5, oLuftvolumenModus = 8, oAnModus = 12,
        oGebaeudeTyp = 20, oRanddaemmungModus = 28, oProgrammVersion = 40, oBedarfsAusweis = 45,
        oGrundwasser = 46, oKellerPerimeter = 47, oKfW = 49, oVerbrauchsAusweis = 50, oOneZone = 51,
        oApplied1 = 52, oNoGroundAllZones = 90, oApplied2 = 92, oSanierung = 95, oErweiterung = 99
    };
    qint32 int32(int offset) const;
    void setInt32(int offset, qint32 v);
    quint8 byte(int offset) const { return m_b[std::size_t(offset)]; }
    void setByte(int offset, quint8 v) { m_b[std::size_t(offset)] = v; }
    bool flag(int offset) const { return byte(offset) != 0; }
    void setFlag(int offset, bool on) { setByte(offset, on ? 1 : 0); }

    int SyncModus() const { return int32(oSyncModus); }
    void setSyncModus(int v) { setInt32(oSyncModus, v); }
    int EnEVFassung() const { return byte(oEnEVFassung); }
    qint32 ProgrammVersion() const { return int32(oProgrammVersion); }
    bool Sanierung() const { return flag(oSanierung); }
    bool OneZoneModel() const { return flag(oOneZone); }

private:
    std::array<quint8, kConfigSize18599> m_b;
};

// Major and minor number of a kernel release text ("6.1.0-18-amd64" -> 6, 1); 0/0 when unreadable.
std::pair<int, int> osVersionOf(const QString& release);

// The window's file state beside the model's tables.
struct TFileState18599 {
    TConfig18599 Config;
    QMap<QString, QByteArray> Layouts; // the grids' own layout bytes, by stream name
    // "EAW" as read when it could not be read: written back unchanged while EawEdited is false.
    QByteArray EawUnread;
    bool EawEdited = false;
    wb::project::TVerRecord Ver; // as read (DateiVersion stays until the next save)
};

// Layout streams of a kind in file order (seven, the non-residential kind nine).
QStringList layoutStreams18599(int kind);
// The per-variant streams: F T E W Z R A AF (kind 3), F T E W Z R RG A AF B (kind 2).
std::vector<wb::project::TVariantStream> variantStreams18599(int kind);

struct TStoreContext {
    int kind = 3;
    const wb::project::TPictures* pictures = nullptr; // null: none written
    bool backup = false;                              // BackupLauf: no pictures, no material collection
    QDateTime now;
    qint32 programVersion = 0; // 0: the program's own number
    int osMajor = -1, osMinor = -1; // -1: the running kernel's release (0/0 when unreadable)
    std::function<void()> collectMaterials; // CollectProjektBaustoffe
};

// The whole file's stream set (the container emptied first).
void storeProjectStreams18599(wb::project::TProjectModel& m, wb::shell::TPakStreams& pak, TFileState18599& state,
                              const TStoreContext& c);
// A snapshot: INI, BER, CONFIG, PRJ, PRJ2, VAR and every variant's tables (cache may be null).
void storeUndoState18599(wb::project::TProjectModel& m, wb::shell::TPakStreams& pak, const TFileState18599& state,
                         int kind, wb::project::TTableStreamCache* cache);

// What reading asks of the window.
struct TLoadUi18599 {
    bool debugMode = false;
    bool saveGridLayout = true; // eixSaveGridLayout
    QString blankPicture;       // "Default/white.jpg" of the Resource folder when empty
    std::function<void(const QString& title, const QString& text)> box;
    std::function<bool(const QString& text)> askOpenOlder; // Yes = true; none: Yes
    std::function<void(const QString& label1, const QString& label2)> labels;
    std::function<void(double share)> advance;
    std::function<void(const QString& text, int level)> log; // 2: warning
    std::function<void(wb::shell::MemTable& source, wb::shell::MemTable& destination, bool locked,
                       QStringList& replacements)> takeMaterials;
    std::function<void()> compareMaterials; // CompareProjektBaustoffe
};

struct TLoadResult18599 {
    wb::project::TVerRecord Ver;
    int StoredVersion = 0;
    int StoredKind = 0;
    QString VersionText;    // "17.5.2"
    int CalcModus = 0;
    bool AskSaveAs = false; // a file before 18.0 outside debug mode
    bool NameCleared = false; // a kind-1 file read into kind 3: the first save asks for a name
    int PicturesRead = 0;
};

// Reads a file's container into the model (for kind 3 or 2). A refusal already reported throws
// wb::shell::EAbort with reported true; a damaged stream throws naming it.
TLoadResult18599 loadProjectStreams18599(wb::project::TProjectModel& m, const wb::shell::TPakStreams& pak,
                                         TFileState18599& state, int kind, wb::project::TPictures* pictures,
                                         const TLoadUi18599& ui, bool& reported);

// Reads a snapshot back (steps of the restore without the window's wiring): no sort is applied.
void restoreUndoState18599(wb::project::TProjectModel& m, const wb::shell::TPakStreams& pak, TFileState18599& state,
                           int kind);

// The legacy consumption rows ("VERBRAUCH", and "VERBRAUCHSTROM" with electricity) into the
// project record.
void takeLegacyConsumption(wb::shell::MemTable& projekt, const QByteArray& heat, const QByteArray* electricity);
// The vacancy share of percentages: one as it is, several as the mean of the rounded ones;
// divided by 100, at most 0.5.
double vacancyShare(const QList<double>& percents);
// VARIANTEN entries without "/" become value "/" key; true when any was.
bool normaliseVariantEntries(wb::util::TIniList& ini);

// Where a restore goes.
struct TUndoPlace18599 {
    const char* kind;
    int tag;             // table located by the ID (0: none)
    const char* page;    // tab
    const char* subPage; // "" when none
    bool nonResidentialOnly;
};
const std::vector<TUndoPlace18599>& undoPlaces18599();
struct TUndoTarget {
    const TUndoPlace18599* place = nullptr; // nullptr: nowhere
    int recordId = 0;
};
// The kind before ":", else the table events' kind word before the quoted name; the ID after ";".
TUndoTarget undoTarget18599(const QString& description, int kind);

// Saves the current variant as a project of its own (atomically, keeping ".bak"); refuses the file
// of another open window (openFiles: their canonical paths) with "Das Projekt ist bereits geöffnet.".
void saveVariantAs18599(wb::project::TProjectModel& m, TFileState18599& state, int kind,
                        const wb::project::TPictures* pictures, const QString& fileName, const QStringList& openFiles,
                        const QDateTime& now);

} // namespace wb::window18599
