#pragma once
// Moving catalogue databases between installations: each catalogue to an XML data packet and
// back from a packet, a CSV table stream or another installation's catalogue file (SQLite, read
// only). The import never deletes: it adds what the target lacks (by name, materials also by
// GUID) and, where replacing is offered, overwrites existing entries.
//
// The file dialogs, the selection and the message boxes are callbacks, so the silent takeover
// and the tests run without a window.
#include "shell/data/MemTable.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace wb::shell {

class TData;

// One catalogue of the export and import commands.
struct CatalogueIoRow {
    const char* table;         // the data module's table
    const char* exportCommand; // menu caption
    const char* exportName;
    const char* exportHandler;
    const char* importCommand; // nullptr: no import
    const char* importName;
    const char* importHandler;
    const char* keyField;
    bool matchGuid;
    bool replaceOffered;
};
const std::vector<CatalogueIoRow>& catalogueIoRows();
const CatalogueIoRow* catalogueIoRow(const QString& table);
// "Baustoff-Datenbank als XML-Datei auslagern", "ausgelagerte Baustoff-Datenbank importieren";
// the special proofs "Sondernachweis-Tabelle exportieren".
QString exportHint(const CatalogueIoRow& row);
QString importHint(const CatalogueIoRow& row);

// What the selection dialog shows and what comes back.
struct ImportChoice {
    QString text;              // the dialog's text
    QStringList names;         // one unticked line per candidate, in source order
    std::vector<bool> ticked;  // out: one per line
    bool replaceOffered = false; // the replace box is shown
    bool replace = false;        // out: the replace box
    int nameWidthReduction = 8;  // the name column: list width minus this
};

struct CatalogueIoUi {
    // Save and open dialogs (title, filter "Text|*.ext|..."): the chosen path, empty on cancel.
    std::function<QString(const QString& title, const QString& filter)> askSaveFile;
    std::function<QString(const QString& title, const QString& filter)> askOpenFile;
    // The selection dialog; false unless "OK".
    std::function<bool(ImportChoice& choice)> select;
    // A message box (title, text).
    std::function<void(const QString& title, const QString& text)> message;
    // The hour-glass pointer.
    std::function<void(bool on)> busy;
    // Waits for the database start-up (throws its failure).
    std::function<void()> waitForDatabase;
};

class TCatalogueIo {
public:
    TCatalogueIo(TData& data, CatalogueIoUi ui);

    // The file the silent import reads (and the open dialog would start with).
    QString importFileName;

    // Writes the whole table to the chosen file; the number of records, -1 when cancelled.
    int ExportDatabaseXml(const QString& exportName, MemTable& table);
    // Returns the number of imported records. Bad sources throw EDatabaseError before anything
    // is imported; an error in the middle keeps what was imported before it.
    int ImportDatabaseXml(const QString& importName, const QString& keyField, MemTable& table, bool silent,
                          bool replaceOffered, bool matchGuid);
    // By the row of the catalogue table.
    int Export(const CatalogueIoRow& row);
    int Import(const CatalogueIoRow& row);

    static QString importFilter(); // "XML-Datenbanken|*.xml|CSV-Datenbanken|*.csv|SQLite-Datenbanken|*.sqlite"

private:
    TData& m_data;
    CatalogueIoUi m_ui;
};

// The catalogue files of a folder: the data module's file stem + ".sqlite", matched without
// regard to case; empty when missing.
QString catalogueFileIn(const QString& folder, const QString& stem);

// Writes bytes atomically; an existing file is kept as path + ".bak" first. Throws EDatabaseError.
void saveKeepingBak(const QString& path, const QByteArray& bytes);

} // namespace wb::shell
