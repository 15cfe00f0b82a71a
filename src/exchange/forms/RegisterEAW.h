#pragma once
// The registration dialog of an energy certificate: asks the authority's service for a number,
// stores it at once, writes and checks the control file under it and hands the file over.
#include "exchange/dibt/Registration.h"

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace wb::exchange {

inline constexpr auto kRegisterForm = "TfrmRegisterEAW";

struct TRegisterHost {
    TRegistrationSettings Settings;
    TPasswordPrompt Prompt; // unset: a password box
    std::function<TNumberRequest()> Request;
    // stores the issued number in the project ("RegNr") before anything else can fail
    std::function<void(const QString& number)> StoreNumber;
    // the project's control-file writer (number, placeholder, validate)
    std::function<bool(const QString& number, bool placeholder, bool validate)> WriteControlFile;
    QString ControlFile; // the file it writes
};

class TfrmRegisterEAW : public QDialog {
    Q_OBJECT
public:
    TfrmRegisterEAW(TRegisterHost& host, QWidget* parent = nullptr);

    QPlainTextEdit* Log = nullptr;
    QPushButton* btnDoRegister = nullptr;
    QPushButton* btnClose = nullptr;
    QString Number() const { return m_number; }

public Q_SLOTS:
    // Closes with result 1 when the file was handed over; else the reason stays in the log.
    void btnDoRegisterClick();

private:
    void log(const QString& line);
    TRegisterHost& m_host;
    QString m_number;
};

// Shows the dialog modally (exec unset: exec()) and returns its result; " (Testregistrierung!)"
// follows the caption in extended debug mode.
int ShowRegisterEAWDialog(TRegisterHost& host, QWidget* owner, bool extendedDebug,
                          const std::function<int(QDialog&)>& exec = {});

} // namespace wb::exchange
