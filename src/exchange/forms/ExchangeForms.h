#pragma once
// The exchange commands of the project windows and the registry entries of the certificate
// window, the registration dialog and the control-file writer.
#include "exchange/dibt/ControlFile.h"
#include "exchange/forms/EAW14.h"
#include "exchange/forms/RegisterEAW.h"
#include "exchange/isfp/IsfpExport.h"

#include <QStringList>
#include <functional>

class QWidget;

namespace wb::project {
struct TPrepareHost;
struct TOutputInput;
}

namespace wb::exchange {

inline constexpr auto kNotInThisVersion = "Diese Funktion steht in dieser Version nicht zur Verfügung.";
// Registry argument of TfrmRegisterEAW: the TRegisterHost* (QVariant::fromValue).
inline constexpr auto kArgRegisterHost = "registerHost";

// The commands without a format of their own in this version, in menu order.
QStringList unavailableExchangeCommands();
// Runs one of them: the notice (caption "Hinweis"); notice unset: a message box. False for a
// name that is not one of them.
bool RunUnavailableExchangeCommand(const QString& name, QWidget* owner,
                                   const std::function<void(const QString& caption, const QString& text)>& notice = {});

// The certificate build of a project window through its output ("CreateEAWClick": prefix
// "Energieausweis von ", kind 5, file in the temp folder): sets host.Build and host.RtfFile.
// prepare and input must outlive the window.
void UsePrepareOutput(TEAW14Host& host, wb::project::TPrepareHost& prepare, const wb::project::TOutputInput& input);

// The roadmap hand-over command: writes the file and starts Stufenweg next to this program; a
// failure is shown (caption "Fehler"; notice unset: a message box). starter as StartISFPExport.
bool StartISFPExportCommand(const TIsfpSource& source, const QString& tempDir, QWidget* owner,
                            const std::function<void(const QString& caption, const QString& text)>& notice = {},
                            const TDetachedStarter& starter = {});

// The control file's data of the project window that writes it now and its message log; the
// kind windows set it while they are active. Unset data: the writer refuses.
struct TDibtSource {
    std::function<bool(TDibtControlData& data, QString* error)> Data;
    TDibtLog Log;
};
void setDibtSource(TDibtSource source);

// The writer under the registry's hook "WriteDIBtControlFile": the source's data, written and
// optionally checked; every error goes to the source's log.
bool WriteDIBtControlFileHook(const QString& regNr, bool placeholder, const QString& file, bool validate);

// Registers TfrmEAW14, TfrmRegisterEAW, the control-file hook and the commands above (hooks
// void(QWidget* owner) of their names). Idempotent.
void registerExchangeForms();
void unregisterExchangeForms();

} // namespace wb::exchange

#include <QMetaType>
Q_DECLARE_METATYPE(wb::exchange::TRegisterHost*)
