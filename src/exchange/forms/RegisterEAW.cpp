#include "exchange/forms/RegisterEAW.h"

#include "project/composition/Certificate.h"

#include <QFile>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wb::exchange {

TfrmRegisterEAW::TfrmRegisterEAW(TRegisterHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("frmRegisterEAW"));
    setWindowTitle(QStringLiteral("Energieausweis registrieren"));
    auto* v = new QVBoxLayout(this);
    Log = new QPlainTextEdit(this);
    Log->setObjectName(QStringLiteral("Log"));
    Log->setReadOnly(true);
    v->addWidget(Log);
    auto* h = new QHBoxLayout;
    h->addStretch();
    btnDoRegister = new QPushButton(QStringLiteral("Registrieren"), this);
    btnDoRegister->setObjectName(QStringLiteral("btnDoRegister"));
    btnClose = new QPushButton(QStringLiteral("Schließen"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    h->addWidget(btnDoRegister);
    h->addWidget(btnClose);
    v->addLayout(h);
    connect(btnDoRegister, &QPushButton::clicked, this, &TfrmRegisterEAW::btnDoRegisterClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 360);
}

void TfrmRegisterEAW::log(const QString& line)
{
    // the text may end with its own line break
    Log->moveCursor(QTextCursor::End);
    Log->insertPlainText(line.endsWith(QLatin1Char('\n')) ? line : line + QLatin1Char('\n'));
}

void TfrmRegisterEAW::btnDoRegisterClick()
{
    btnDoRegister->setEnabled(false);
    struct Reenable {
        QPushButton* b;
        ~Reenable() { b->setEnabled(true); }
    } reenable{btnDoRegister};

    const TPasswordPrompt prompt = m_host.Prompt ? m_host.Prompt : TPasswordPrompt([this](const QString& login) {
        bool ok = false;
        const QString p = QInputDialog::getText(this, QStringLiteral("Registrierung"),
                                                QStringLiteral("Kennwort für \"%1\":").arg(login), QLineEdit::Password,
                                                QString(), &ok);
        return ok ? std::optional<QString>(p) : std::nullopt;
    });
    const std::optional<QString> password = registrationPassword(m_host.Settings.Login, prompt);
    if (!password) {
        log(QStringLiteral("Die Registrierung wurde abgebrochen: kein Kennwort."));
        return;
    }
    TRegistrationClient client(m_host.Settings);
    log(QStringLiteral("Registriernummer wird angefordert..."));
    const TRegistrationAnswer a = client.RequestNumber(m_host.Request ? m_host.Request() : TNumberRequest{}, *password);
    if (a.Kind == TAnswerKind::Fault) {
        log(QStringLiteral("Der Registrierungsserver meldet: ") + a.Text);
        return;
    }
    if (a.Kind != TAnswerKind::Number) {
        log(a.Text);
        return;
    }
    m_number = a.Number;
    if (m_host.StoreNumber)
        m_host.StoreNumber(m_number);
    log(QStringLiteral("Registriernummer: ") + m_number);
    if (!m_host.WriteControlFile || !m_host.WriteControlFile(m_number, false, true)) {
        log(QStringLiteral("Die Kontrolldatei ist nicht gültig, sie wird nicht übergeben."));
        return;
    }
    log(QStringLiteral("Interne Validierung der Kontrolldatei OK...\r\n"));
    if (!m_host.WriteControlFile(m_number, false, false)) {
        log(QStringLiteral("Die Kontrolldatei kann nicht geschrieben werden."));
        return;
    }
    QFile f(m_host.ControlFile);
    if (!f.open(QIODevice::ReadOnly)) {
        log(QStringLiteral("Die Kontrolldatei \"%1\" kann nicht gelesen werden.").arg(m_host.ControlFile));
        return;
    }
    const TRegistrationAnswer h = client.HandOver(m_number, f.readAll(), *password);
    if (h.Kind != TAnswerKind::Accepted) {
        log(h.Kind == TAnswerKind::Fault ? QStringLiteral("Der Registrierungsserver meldet: ") + h.Text : h.Text);
        return;
    }
    log(QStringLiteral("Die Kontrolldatei wurde übergeben."));
    done(1);
}

int ShowRegisterEAWDialog(TRegisterHost& host, QWidget* owner, bool extendedDebug, const std::function<int(QDialog&)>& exec)
{
    TfrmRegisterEAW dlg(host, owner);
    dlg.setWindowTitle(wb::project::registerCaption(dlg.windowTitle(), extendedDebug));
    return exec ? exec(dlg) : dlg.exec();
}

} // namespace wb::exchange
