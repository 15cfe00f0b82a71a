#include "exchange/forms/ExchangeForms.h"

#include "exchange/forms/EAW14.h"
#include "project/compositionui/CertificateUi.h"
#include "project/compositionui/PrepareOutput.h"
#include "shell/core/FormRegistry.h"

#include <QMessageBox>
#include <QMutex>
#include <QWidget>

namespace wb::exchange {

namespace {

// Entry points the windows' commands call; no format is given for them in this version.
constexpr const char* kUnavailable[] = {"ExportGeDaTransWG", "ImportIsbFile",   "ImportLumetaXml",
                                        "ImportCadProject",  "ImportTessaroXml", "ExportKfWOnlineConfirmation",
                                        "StartSfpBwExport",  "ExportELCAFile"};

QMutex& sourceMutex()
{
    static QMutex m;
    return m;
}
TDibtSource& source()
{
    static TDibtSource s;
    return s;
}

} // namespace

QStringList unavailableExchangeCommands()
{
    QStringList out;
    for (const char* n : kUnavailable)
        out << QString::fromLatin1(n);
    return out;
}

bool RunUnavailableExchangeCommand(const QString& name, QWidget* owner,
                                   const std::function<void(const QString&, const QString&)>& notice)
{
    if (!unavailableExchangeCommands().contains(name))
        return false;
    const QString text = QString::fromUtf8(kNotInThisVersion);
    if (notice)
        notice(QStringLiteral("Hinweis"), text);
    else
        QMessageBox::information(owner, QStringLiteral("Hinweis"), text);
    return true;
}

void UsePrepareOutput(TEAW14Host& host, wb::project::TPrepareHost& prepare, const wb::project::TOutputInput& input)
{
    wb::project::TOutputInput in = input;
    const wb::project::TOutputCaller* c = wb::project::outputCaller(QStringLiteral("CreateEAWClick"));
    in.Prefix = QString::fromUtf8(c->prefix);
    in.Kind = c->kind;
    if (in.TempDir.isEmpty())
        in.TempDir = prepare.Env.TempDir;
    host.RtfFile = wb::project::planOutput(in).FileName;
    host.Build = [&prepare, in](bool, const QString&) {
        return wb::project::PrepareOutputFor(prepare, QStringLiteral("CreateEAWClick"), in);
    };
}

bool StartISFPExportCommand(const TIsfpSource& source, const QString& tempDir, QWidget* owner,
                            const std::function<void(const QString&, const QString&)>& notice,
                            const TDetachedStarter& starter)
{
    QString error;
    if (StartISFPExport(source, tempDir, StufenwegProgram(), &error, starter))
        return true;
    if (notice)
        notice(QStringLiteral("Fehler"), error);
    else
        QMessageBox::critical(owner, QStringLiteral("Fehler"), error);
    return false;
}

void setDibtSource(TDibtSource s)
{
    QMutexLocker lock(&sourceMutex());
    source() = std::move(s);
}

bool WriteDIBtControlFileHook(const QString& regNr, bool placeholder, const QString& file, bool validate)
{
    TDibtSource s;
    {
        QMutexLocker lock(&sourceMutex());
        s = source();
    }
    TDibtControlData data;
    QString error;
    if (!s.Data || !s.Data(data, &error)) {
        if (s.Log)
            s.Log(3, error.isEmpty() ? QStringLiteral("Für die Kontrolldatei liegen keine Projektdaten vor.") : error);
        return false;
    }
    return WriteDIBtControlFile(data, regNr, placeholder, file, validate, s.Log);
}

void registerExchangeForms()
{
    auto& reg = wb::shell::formRegistry();
    reg.add(QString::fromLatin1(kEAW14Form), [](QObject* parent, const wb::shell::FormArgs&) -> QObject* {
        auto* owner = qobject_cast<QWidget*>(parent);
        auto* host = owner ? owner->property(kCertificateHostProperty).value<TEAW14Host*>() : nullptr;
        if (!host)
            return nullptr;
        return new TfrmEAW14(host, owner);
    });
    reg.add(QString::fromLatin1(kRegisterForm), [](QObject* parent, const wb::shell::FormArgs& args) -> QObject* {
        auto* host = args.value(QString::fromLatin1(kArgRegisterHost)).value<TRegisterHost*>();
        if (!host)
            return nullptr;
        return new TfrmRegisterEAW(*host, qobject_cast<QWidget*>(parent));
    });
    reg.addHook<wb::project::TControlFileWriter>(QString::fromLatin1(wb::project::kControlFileHook),
                                                 std::function<wb::project::TControlFileWriter>(&WriteDIBtControlFileHook));
    for (const QString& name : unavailableExchangeCommands())
        reg.addHook<void(QWidget*)>(name, std::function<void(QWidget*)>([name](QWidget* owner) {
                                        RunUnavailableExchangeCommand(name, owner);
                                    }));
}

void unregisterExchangeForms()
{
    auto& reg = wb::shell::formRegistry();
    reg.remove(QString::fromLatin1(kEAW14Form));
    reg.remove(QString::fromLatin1(kRegisterForm));
    reg.removeHook(QString::fromLatin1(wb::project::kControlFileHook));
    for (const QString& name : unavailableExchangeCommands())
        reg.removeHook(name);
}

} // namespace wb::exchange
