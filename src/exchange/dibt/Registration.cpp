/*
 * Obtains a registration number for a certificate and hands over its control file through SOAP 1.1
 * calls over HTTP. Each call takes the same path: an envelope is built, post checks the endpoint,
 * sends it with Basic authentication and waits in a local event loop, and a parser turns the reply
 * into a TRegistrationAnswer. Refused endpoints, network trouble, malformed replies and SOAP
 * faults come back as answer kinds with a German text, not as exceptions. The password is fetched
 * separately by registrationPassword and passed in by the caller.
 */
#include "exchange/dibt/Registration.h"

#include "shell/core/SettingsStore.h"
#include "shell/base/XmlLimits.h"

#include <QBuffer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#ifdef WB_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace wb::exchange {

namespace {

// Bytes, 65536 in all. post stops the download beyond this, and readBody tests again because the
// parse functions can also be called directly.
constexpr qsizetype kMaxAnswer = 64 * 1024;
// A normal answer reaches depth 4: Envelope, Body, response element, child.
constexpr int kMaxDepth = 16;

const QString& soapNs()
{
    static const QString s = QString::fromLatin1(kSoapNamespace);
    return s;
}
const QString& ourNs()
{
    static const QString s = QString::fromLatin1(kRegistrationNamespace);
    return s;
}

TRegistrationAnswer error(const QString& text) { return {TAnswerKind::Error, {}, text}; }
TRegistrationAnswer badAnswer(const QString& why)
{
    return error(QStringLiteral("Die Antwort des Registrierungsservers ist ungültig: %1").arg(why));
}

// Wraps whatever body writes in Envelope, Body and the operation element. The callback must close
// each element it opens, otherwise the three end calls below close the wrong ones.
template <class Body>
QByteArray envelope(const char* operation, Body&& body)
{
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&b);
    w.writeStartDocument();
    // Declared before the first start element, both prefixes land on Envelope and serve the whole
    // document; undeclared namespaces would get prefixes made up by the writer.
    w.writeNamespace(soapNs(), QStringLiteral("soap"));
    w.writeNamespace(ourNs(), QStringLiteral("r"));
    w.writeStartElement(soapNs(), QStringLiteral("Envelope"));
    w.writeStartElement(soapNs(), QStringLiteral("Body"));
    w.writeStartElement(ourNs(), QLatin1String(operation));
    body(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// A parsed SOAP body: the one element inside Body with its text children (one level).
struct BodyElement {
    QString ns, name;
    std::vector<std::pair<QString, QString>> children; // local name (in our namespace or none), text
};

// Reads the reply as a strict state machine. A number answer runs Start, InEnvelope, InBody,
// InOperation, InChild, and on the closing tags InOperation, AfterOperation, AfterBody, Done.
// Whatever does not fit the current state ends the parse with nullopt and a reason in why, which
// must not be null.
std::optional<BodyElement> readBody(const QByteArray& bytes, QString* why)
{
    if (bytes.size() > kMaxAnswer) {
        *why = QStringLiteral("zu groß");
        return std::nullopt;
    }
    // Runs on the raw bytes before the stream reader sees them; a non-empty result is the reason
    // for refusal.
    if (const QString bounds = wb::xmlBoundsError(bytes); !bounds.isEmpty()) {
        *why = bounds;
        return std::nullopt;
    }
    QXmlStreamReader r(bytes);
    int depth = 0;
    enum { Start, InEnvelope, InBody, InOperation, InChild, AfterOperation, AfterBody, Done } state = Start;
    BodyElement el;
    QString childText;
    QString childName;
    bool headerSkip = false;
    int headerDepth = 0;
    // A syntax error also makes atEnd true, so the loop ends and the error is examined after it.
    while (!r.atEnd()) {
        const auto t = r.readNext();
        // Without a DTD no entities can be defined; the predefined ones such as &amp; arrive as
        // ordinary characters and are not affected.
        if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference) {
            *why = QStringLiteral("Dokumenttyp-Deklarationen sind nicht erlaubt");
            return std::nullopt;
        }
        if (t == QXmlStreamReader::StartElement) {
            // Counted before the header is skipped, so the depth limit holds inside a Header too
            // and the end tags stay in balance.
            if (++depth > kMaxDepth) {
                *why = QStringLiteral("zu tief verschachtelt");
                return std::nullopt;
            }
            if (headerSkip) {
                continue;
            }
            const QString ns = r.namespaceUri().toString(), name = r.name().toString();
            switch (state) {
            case Start:
                if (ns != soapNs() || name != QLatin1String("Envelope")) {
                    *why = QStringLiteral("kein SOAP-Umschlag");
                    return std::nullopt;
                }
                state = InEnvelope;
                break;
            case InEnvelope:
                if (ns == soapNs() && name == QLatin1String("Header")) {
                    // The state stays InEnvelope, so Body is still expected after the skipped
                    // Header.
                    headerSkip = true;
                    headerDepth = depth;
                    break;
                }
                if (ns != soapNs() || name != QLatin1String("Body")) {
                    *why = QStringLiteral("kein SOAP-Body");
                    return std::nullopt;
                }
                state = InBody;
                break;
            case InBody:
                el.ns = ns;
                el.name = name;
                state = InOperation;
                break;
            case InOperation:
                childName = name;
                childText.clear();
                state = InChild;
                break;
            case InChild:
                *why = QStringLiteral("unerwartetes Element \"%1\"").arg(name);
                return std::nullopt;
            case AfterOperation:
                *why = QStringLiteral("mehr als ein Element im SOAP-Body");
                return std::nullopt;
            case AfterBody:
            case Done:
                *why = QStringLiteral("unerwartetes Element \"%1\"").arg(name);
                return std::nullopt;
            }
        } else if (t == QXmlStreamReader::EndElement) {
            if (headerSkip) {
                // Compared before depth is lowered. For a Header at depth 2, the end of a child at
                // depth 3 does not match and the Header's own end does; lowering first would end
                // the skip at the child.
                if (depth == headerDepth)
                    headerSkip = false;
                --depth;
                continue;
            }
            --depth;
            switch (state) {
            case InChild:
                el.children.emplace_back(childName, childText.trimmed());
                state = InOperation;
                break;
            case InOperation: state = AfterOperation; break;
            case AfterOperation:
            // An empty Body goes straight from InBody to AfterBody and can reach Done; the test
            // for an empty element name after the loop catches it.
            case InBody: state = AfterBody; break;
            case AfterBody: state = Done; break;
            default: break;
            }
        } else if (t == QXmlStreamReader::Characters) {
            if (state == InChild) {
                // One text may arrive in several pieces, for example around a CDATA section, so it
                // is appended and stored at the end tag.
                childText += r.text();
                // Counts UTF-16 units before trimming, so surrounding blanks use up the limit too.
                if (childText.size() > 4096) {
                    *why = QStringLiteral("Text zu lang");
                    return std::nullopt;
                }
            } else if (!r.isWhitespace() && !headerSkip) {
                *why = QStringLiteral("unerwarteter Text");
                return std::nullopt;
            }
        }
    }
    if (r.hasError()) {
        *why = QStringLiteral("kein wohlgeformtes XML (Zeile %1: %2)").arg(r.lineNumber()).arg(r.errorString());
        return std::nullopt;
    }
    if (state != Done || el.name.isEmpty()) {
        *why = QStringLiteral("unvollständig");
        return std::nullopt;
    }
    return el;
}

// The pointer leads into e and is valid as long as e is. A name that occurs twice gives nullptr
// like one that is absent, so the caller need not choose between two values.
const QString* child(const BodyElement& e, const char* name)
{
    const QString* found = nullptr;
    for (const auto& [n, v] : e.children)
        if (n == QLatin1String(name)) {
            if (found)
                return nullptr; // twice: not taken
            found = &v;
        }
    return found;
}

// nullopt means "not a fault, go on". A Fault without text becomes an Error, so an answer of kind
// Fault has a text to show.
std::optional<TRegistrationAnswer> fault(const BodyElement& e)
{
    if (e.ns != soapNs() || e.name != QLatin1String("Fault"))
        return std::nullopt;
    const QString* text = child(e, "faultstring");
    if (!text || text->isEmpty())
        return badAnswer(QStringLiteral("SOAP-Fehler ohne Text"));
    return TRegistrationAnswer{TAnswerKind::Fault, {}, *text};
}

} // namespace

// Unusable entries do not raise an error: an empty URL or a bad timeout leaves the default of
// TRegistrationSettings. A timeout of 45 gives 45000 ms; 0 and 601 are ignored.
TRegistrationSettings registrationSettings(const wb::shell::SettingsStore& store)
{
    TRegistrationSettings s;
    const QString key = QString::fromLatin1(kRegistrationSettingsKey);
    const QString url = store.readString(key, QStringLiteral("URL"), QString()).trimmed();
    if (!url.isEmpty())
        s.Endpoint = QUrl(url);
    s.Login = store.readString(key, QStringLiteral("Benutzer"), QString()).trimmed();
    bool bad = false;
    const int sec = store.readInt(key, QStringLiteral("Timeout"), 30, &bad);
    if (!bad && sec >= 1 && sec <= 600)
        s.TimeoutMs = sec * 1000;
    return s;
}

// An empty result means the endpoint is accepted. Plain HTTP passes just for this machine, because
// post sends login and password in a header that is merely Base64-coded.
QString endpointRefusal(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("Die Adresse des Registrierungsservers \"%1\" ist ungültig.").arg(url.toString());
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return {};
    if (scheme == QLatin1String("http")) {
        // A host name is not resolved here: it gives a null address, so apart from "localhost" a
        // name over HTTP is refused even if it points to this machine.
        const QHostAddress a(url.host());
        if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || (!a.isNull() && a.isLoopback()))
            return {};
        return QStringLiteral("Der Registrierungsserver muss über HTTPS angesprochen werden.");
    }
    return QStringLiteral("Die Adresse des Registrierungsservers \"%1\" ist ungültig.").arg(url.toString());
}

// Strasse, PLZ and Ort occur twice and are told apart by their parent, Aussteller or Gebaeude. An
// invalid date would be sent as an empty element.
QByteArray numberRequestEnvelope(const TNumberRequest& q)
{
    return envelope("RegistriernummerAnfordern", [&](QXmlStreamWriter& w) {
        auto el = [&](const char* n, const QString& v) { w.writeTextElement(ourNs(), QLatin1String(n), v); };
        w.writeStartElement(ourNs(), QStringLiteral("Aussteller"));
        el("Vorname", q.Aussteller.Vorname);
        el("Name", q.Aussteller.Name);
        el("Firma", q.Aussteller.Firma);
        el("Strasse", q.Aussteller.Strasse);
        el("PLZ", q.Aussteller.PLZ);
        el("Ort", q.Aussteller.Ort);
        w.writeEndElement();
        w.writeStartElement(ourNs(), QStringLiteral("Gebaeude"));
        el("Strasse", q.Strasse);
        el("PLZ", q.PLZ);
        el("Ort", q.Ort);
        el("Gebaeudeart", q.Nichtwohngebaeude ? QStringLiteral("Nichtwohngebaeude") : QStringLiteral("Wohngebaeude"));
        w.writeEndElement();
        el("Ausweisgrundlage", q.Verbrauchsausweis ? QStringLiteral("Energieverbrauch") : QStringLiteral("Energiebedarf"));
        el("Ausstellungsdatum", q.Ausstellungsdatum.toString(Qt::ISODate));
    });
}

QByteArray handOverEnvelope(const QString& number, const QByteArray& controlFile)
{
    return envelope("KontrolldateiUebergeben", [&](QXmlStreamWriter& w) {
        w.writeTextElement(ourNs(), QStringLiteral("Registriernummer"), number);
        // The control file is an XML document with its own declaration and cannot be nested as
        // markup; Base64 carries it as text with its bytes unchanged.
        w.writeTextElement(ourNs(), QStringLiteral("Kontrolldatei"), QString::fromLatin1(controlFile.toBase64()));
    });
}

// "AB-2024-000000001" passes; small letters, a year such as 1999 or eight digits at the end do
// not.
bool isRegistrationNumber(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z]{2}-20[0-9]{2}-[0-9]{9}$"));
    return re.match(s).hasMatch();
}

TRegistrationAnswer parseNumberAnswer(const QByteArray& body)
{
    QString why;
    const auto e = readBody(body, &why);
    if (!e)
        return badAnswer(why);
    // Tested before the element name, since a Fault has its own name and namespace and would
    // otherwise be reported as an unexpected answer.
    if (auto f = fault(*e))
        return *f;
    if (e->ns != ourNs() || e->name != QLatin1String("RegistriernummerAnfordernResponse"))
        return badAnswer(QStringLiteral("unerwartete Antwort \"%1\"").arg(e->name));
    const QString* nr = child(*e, "Registriernummer");
    if (!nr)
        return badAnswer(QStringLiteral("keine Registriernummer"));
    // The message quotes at most 40 characters, as a child's text can be up to 4096 long.
    if (!isRegistrationNumber(*nr))
        return badAnswer(QStringLiteral("die Registriernummer \"%1\" hat nicht das Format XX-20JJ-NNNNNNNNN").arg(nr->left(40)));
    return {TAnswerKind::Number, *nr, {}};
}

TRegistrationAnswer parseHandOverAnswer(const QByteArray& body)
{
    QString why;
    const auto e = readBody(body, &why);
    if (!e)
        return badAnswer(why);
    if (auto f = fault(*e))
        return *f;
    if (e->ns != ourNs() || e->name != QLatin1String("KontrolldateiUebergebenResponse"))
        return badAnswer(QStringLiteral("unerwartete Antwort \"%1\"").arg(e->name));
    // Anything but the exact word counts as not confirmed, even with HTTP status 200.
    const QString* status = child(*e, "Status");
    if (!status || *status != QLatin1String("angenommen"))
        return badAnswer(QStringLiteral("die Kontrolldatei wurde nicht bestätigt"));
    return {TAnswerKind::Accepted, {}, {}};
}

// Asks the keychain first and the prompt second. With a stored password the user is not asked and
// store has no effect; nullopt means no password was obtained.
std::optional<QString> registrationPassword(const QString& login, const TPasswordPrompt& prompt, bool store)
{
#ifdef WB_HAVE_KEYCHAIN
    if (!login.isEmpty()) {
        QKeychain::ReadPasswordJob job(QString::fromLatin1(kKeychainService));
        // The job lives on the stack, so it must not delete itself when finished.
        job.setAutoDelete(false);
        job.setKey(login);
        QEventLoop loop;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        job.start();
        loop.exec();
        // A failed read or an empty entry is not reported; it just leads on to the prompt.
        if (job.error() == QKeychain::NoError && !job.textData().isEmpty())
            return job.textData();
    }
#endif
    if (!prompt)
        return std::nullopt;
    std::optional<QString> p = prompt(login);
    if (!p || p->isEmpty())
        return std::nullopt;
#ifdef WB_HAVE_KEYCHAIN
    // An empty login cannot serve as a key, so such a password is returned but not kept.
    if (store && !login.isEmpty()) {
        QKeychain::WritePasswordJob job(QString::fromLatin1(kKeychainService));
        job.setAutoDelete(false);
        job.setKey(login);
        job.setTextData(*p);
        QEventLoop loop;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        job.start();
        loop.exec();
    }
#else
    Q_UNUSED(store);
#endif
    return p;
}

TRegistrationAnswer TRegistrationClient::RequestNumber(const TNumberRequest& r, const QString& password)
{
    return post("RegistriernummerAnfordern", numberRequestEnvelope(r), password, &parseNumberAnswer);
}

TRegistrationAnswer TRegistrationClient::HandOver(const QString& number, const QByteArray& controlFile,
                                                  const QString& password)
{
    return post("KontrolldateiUebergeben", handOverEnvelope(number, controlFile), password, &parseHandOverAnswer);
}

// Blocks the caller until the reply is finished, though other events are still handled in the
// local loop. parse gets the body on status 200 and 500.
TRegistrationAnswer TRegistrationClient::post(const QByteArray& action, const QByteArray& body, const QString& password,
                                              TRegistrationAnswer (*parse)(const QByteArray&))
{
    if (const QString refusal = endpointRefusal(m_settings.Endpoint); !refusal.isEmpty())
        return error(refusal);
    QNetworkAccessManager nam;
    // A redirect thus ends in the HTTP status message below, and neither password nor body goes on
    // to another address.
    nam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy); // a redirect is an answer we refuse
    QNetworkRequest req(m_settings.Endpoint);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    req.setRawHeader("SOAPAction", '"' + QByteArray(kRegistrationNamespace) + '#' + action + '"');
    // The receiver splits at the first colon, so the login must not contain one; the password may.
    req.setRawHeader("Authorization",
                     "Basic " + (m_settings.Login.toUtf8() + ':' + password.toUtf8()).toBase64());
    req.setTransferTimeout(m_settings.TimeoutMs);
    QNetworkReply* reply = nam.post(req, body);
    QByteArray answer;
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        answer += reply->readAll();
        // abort makes the reply finish, which ends the wait below; the flag records why.
        if (answer.size() > kMaxAnswer) {
            tooLarge = true;
            reply->abort();
        }
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // If the reply had already finished, its signal would be gone and the loop would never quit.
    if (!reply->isFinished())
        loop.exec();
    answer += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const auto netError = reply->error();
    const QString netText = reply->errorString();
    reply->deleteLater();
    // Must come before the error tests: the abort for size also reports OperationCanceledError and
    // would read as a timeout.
    if (tooLarge)
        return badAnswer(QStringLiteral("zu groß"));
    if (netError == QNetworkReply::OperationCanceledError || netError == QNetworkReply::TimeoutError)
        return error(QStringLiteral("Der Registrierungsserver hat nicht innerhalb von %1 Sekunden geantwortet.")
                         .arg(m_settings.TimeoutMs / 1000.0, 0, 'g', 3));
    if (netError == QNetworkReply::SslHandshakeFailedError)
        return error(QStringLiteral("Die sichere Verbindung zum Registrierungsserver ist fehlgeschlagen: %1").arg(netText));
    // 0 stands for no HTTP status at all. Timeouts and failed TLS handshakes can have none either,
    // so their more exact messages come first.
    if (status == 0)
        return error(QStringLiteral("Der Registrierungsserver ist nicht erreichbar: %1").arg(netText));
    if (status == 200)
        return parse(answer);
    if (status == 500) {
        // SOAP 1.1 sends its faults with status 500
        const TRegistrationAnswer a = parse(answer);
        // A body that is not a fault is dropped here, and the plain status message is given
        // instead of the parser's complaint.
        if (a.Kind == TAnswerKind::Fault)
            return a;
    }
    return error(QStringLiteral("Der Registrierungsserver meldet den HTTP-Status %1.").arg(status));
}

} // namespace wb::exchange
