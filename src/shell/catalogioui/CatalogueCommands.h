#pragma once
// The main window's catalogue export and import commands, "Datenübernahme Vorversion" and the
// debug-only "Alle Datenbanken Updates freigeben", bound to the data module and its windows.
#include "shell/catalogio/CatalogueIo.h"

#include <QString>

class QWidget;
#include <functional>

namespace wb::shell {

class TfrmMain;
class TfrmDatenimport;

// Answers a test gives instead of the dialogs (unset: the real dialogs).
struct CatalogueCommandAnswers {
    std::function<QString(const QString& title, const QString& filter)> askSaveFile;
    std::function<QString(const QString& title, const QString& filter)> askOpenFile;
    std::function<bool(ImportChoice& choice)> select;
    std::function<int(TfrmDatenimport& dialog)> runDatenimport;
    QString earlierConfigDir; // default: the folder of the program's settings file
};
CatalogueCommandAnswers& catalogueCommandAnswers();

// The command ids of a catalogue's export and import ("mmExpBaustoff", "mmImpBaustoff").
QString exportCommandId(const CatalogueIoRow& row);
QString importCommandId(const CatalogueIoRow& row); // empty when it has none

// The selection dialog ("Import Auswahl" of the registry) for one import; false unless "OK".
bool runImportSelection(QWidget* owner, ImportChoice& choice);

// The catalogue IO of the program's data module with the main window's dialogs.
TCatalogueIo catalogueIo(TfrmMain& main);
// "Datenübernahme Vorversion".
void mmDatenimportClick(TfrmMain& main);
// Binds the commands above (when the main window's commands exist).
void bindCatalogueCommands(TfrmMain& main);

} // namespace wb::shell
