#pragma once
// The registration of an energy certificate at the authority's service: SOAP 1.1 over HTTPS.
// Two operations: a registration number for the certificate's data, and the hand-over of the
// control file under that number. Answers are read strictly; credentials never reach a log.
#include "exchange/dibt/ControlFile.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace wb::shell {
class SettingsStore;
}

namespace wb::exchange {

inline constexpr auto kRegistrationDefaultUrl = "https://registrierung.example/eaw";
inline constexpr auto kRegistrationNamespace = "urn:warmbau:eaw-registrierung";
inline constexpr auto kSoapNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
// Settings: key kSettingsKey + "/Registrierung", values "URL", "Benutzer", "Timeout" (seconds).
inline constexpr auto kRegistrationSettingsKey = "Software/ZAM/Warmbau18/Einstellungen/Registrierung";
inline constexpr auto kKeychainService = "Warmbau18 Registrierung";

struct TRegistrationSettings {
    QUrl Endpoint = QUrl(QString::fromLatin1(kRegistrationDefaultUrl));
    QString Login;
    int TimeoutMs = 30000;
};
TRegistrationSettings registrationSettings(const wb::shell::SettingsStore& store);

// Empty when the address may be used: https, or http to a loopback host only.
QString endpointRefusal(const QUrl& url);

struct TNumberRequest {
    TDibtPerson Aussteller;
    QString Strasse, PLZ, Ort;
    bool Nichtwohngebaeude = false;
    bool Verbrauchsausweis = false;
    QDate Ausstellungsdatum;
};

// Request bodies (the credentials travel in the HTTP authorisation header, not here).
QByteArray numberRequestEnvelope(const TNumberRequest& r);
QByteArray handOverEnvelope(const QString& number, const QByteArray& controlFile);

enum class TAnswerKind { Number, Accepted, Fault, Error };
struct TRegistrationAnswer {
    TAnswerKind Kind = TAnswerKind::Error;
    QString Number; // Number
    QString Text;   // Fault: the server's text; Error: our German message
};

// "^[A-Z]{2}-20[0-9]{2}-[0-9]{9}$"
bool isRegistrationNumber(const QString& s);
// The answer of the number request: a number, a SOAP fault or an error.
TRegistrationAnswer parseNumberAnswer(const QByteArray& body);
// The answer of the hand-over: accepted, a SOAP fault or an error.
TRegistrationAnswer parseHandOverAnswer(const QByteArray& body);

// Asked for the password each time it is needed when the keychain has none; nullopt: cancelled.
using TPasswordPrompt = std::function<std::optional<QString>(const QString& login)>;

// The password of a login: from the system keychain, else from the prompt (and then kept in the
// keychain when store is set). nullopt when there is none.
std::optional<QString> registrationPassword(const QString& login, const TPasswordPrompt& prompt, bool store = false);

class TRegistrationClient {
public:
    explicit TRegistrationClient(TRegistrationSettings settings) : m_settings(std::move(settings)) {}
    TRegistrationAnswer RequestNumber(const TNumberRequest& r, const QString& password);
    TRegistrationAnswer HandOver(const QString& number, const QByteArray& controlFile, const QString& password);

private:
    TRegistrationAnswer post(const QByteArray& action, const QByteArray& body, const QString& password,
                             TRegistrationAnswer (*parse)(const QByteArray&));
    TRegistrationSettings m_settings;
};

} // namespace wb::exchange
