#pragma once
// Taking over an earlier installation: its settings, its two standard layouts, the entries of
// its catalogue databases and its text-module files.
//
// Version N keeps its settings in "<configDir>/Warmbau<N>.ini" under "Software/ZAM/Warmbau<N>/…"
// ("Path" with "DBPath" and "TxtPath", "Einstellungen", "Layout"); its catalogues are the data
// module's file stems + ".sqlite" in its database folder.
#include "shell/core/SettingsStore.h"
#include "shell/data/MemTable.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace wb::shell {

struct EarlierVersion {
    int number = 0;
    QString versionText;  // "ZAM Warmbau Version 17"
    QString settingsFile; // the earlier settings file
    QString dbPath;       // "DBPath"
    QString txtPath;      // "TxtPath"
    bool hasLayouts = false;
    QString layoutDir;    // the earlier layout folder (versions 17–15)
    QString layoutOO;     // "StandardLayoutOO", empty when unknown
    QString layoutWP;     // "StandardLayoutWP"
    QString key(const char* leaf) const; // "Software/ZAM/Warmbau<N>/<leaf>"
};

// The versions looked for, newest first.
const std::vector<int>& earlierVersionNumbers();
// The first version whose "Path" key reads and whose two folders exist.
std::optional<EarlierVersion> findEarlierVersion(const QString& configDir, const QString& layoutDir);
// The layout folder of version n: "Warmbau 18" replaced in the program's folder name only.
QString earlierLayoutDir(const QString& layoutDir, int n);

// One database of the takeover, in the order they run.
struct TakeoverRow {
    const char* box;        // the dialog's check box
    const char* caption;
    const char* stem;       // the catalogue's file stem
    const char* table;      // the data module's table
    const char* importName;
    const char* keyField;
    const char* logged;     // the log line after the number
    bool optional;          // a missing file is skipped
};
const std::vector<TakeoverRow>& takeoverRows();

struct TakeoverChoice {
    bool settings = false;
    QString dbFolder;        // where the earlier catalogues are read
    std::vector<bool> boxes; // one per takeoverRows() entry
};

struct TakeoverTarget {
    QString layoutDir;             // LayoutDir
    QString textDir;               // TextDir
    QString tempDir;               // a folder of our own for the settings hand-over
    SettingsStore* store = nullptr; // the current settings (layout names)
    MemTable* textModules = nullptr; // BausteinTabelle, for the text files
};

struct TakeoverHooks {
    // Loads a store holding the earlier settings under the current settings key into the settings
    // window and stores everything.
    std::function<void(const SettingsStore& earlier)> takeSettings;
    // The silent import of one catalogue file; the number of records taken.
    std::function<int(const TakeoverRow& row, const QString& file)> importDatabase;
    std::function<void(const QString& line)> log; // plain lines of the message log
};

inline constexpr auto kNoEarlierVersionText = "Es wurde keine frühere Version (8.0 bis 15.0) des Warmbaus gefunden.";

// Runs the takeover. A missing database file (other than an optional one) throws EDatabaseError
// and stops the databases after it; what was taken before stays.
void runTakeover(const EarlierVersion& v, const TakeoverChoice& choice, const TakeoverTarget& target,
                 const TakeoverHooks& hooks);

// A file name from a catalogue, confined to its folder: relative, without "..".
bool confinedFileName(const QString& name);

} // namespace wb::shell
