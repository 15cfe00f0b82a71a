/*
 * Tests the registration client from the inside out: first the parsers on plain bytes, then the
 * settings, then whole requests against a server in the same process. Every outcome arrives as a
 * TRegistrationAnswer whose Kind tells which field counts: Number for a number, otherwise Text.
 * Error texts are mostly compared by their beginning, as the rest may come from a library. The
 * remaining tests cover what must hold before a request leaves the machine: an accepted endpoint,
 * a password and a trusted certificate.
 */
#include "exchange/dibt/Registration.h"
#include "exchange/dibt/LoopbackServer.h"
#include "shell/core/SettingsStore.h"
#include "support/TempDir.h"
#include "support/XmlBombs.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace wb::exchange;
using wbtest::CannedReply;

// Only an answer with exactly one well-formed number may count as a number; a SOAP fault with a
// text is a Fault, and the other rows must end as Error with a reason.
TEST(Registration, AnswerParserTable)
{
    using K = TAnswerKind;
    // Blanks around the number are tolerated, but lower case, the year 1999 and ten digits instead
    // of nine are not. Two numbers are treated like none, since neither can be preferred. A fault
    // without faultstring is an Error, as there is no text to pass on. The 70000 blanks would also
    // break the XML, as nothing may precede its declaration; the answer "zu groß" shows that the
    // size is checked before parsing.
    const struct {
        QByteArray body;
        K kind;
        const char* value; // number, fault text or the start of the error
    } cases[] = {
        {wbtest::numberReply("BE-2026-000000042"), K::Number, "BE-2026-000000042"},
        {wbtest::numberReply("  BE-2026-000000042\n"), K::Number, "BE-2026-000000042"},
        {wbtest::faultReply("Aussteller unbekannt"), K::Fault, "Aussteller unbekannt"},
        {wbtest::numberReply("be-2026-000000042"), K::Error, "Die Antwort des Registrierungsservers ist ungültig: die Registriernummer"},
        {wbtest::numberReply("BE-1999-000000042"), K::Error, "Die Antwort des Registrierungsservers ist ungültig: die Registriernummer"},
        {wbtest::numberReply("BE-2026-0000000421"), K::Error, "Die Antwort des Registrierungsservers ist ungültig: die Registriernummer"},
        {wbtest::soap("<r:RegistriernummerAnfordernResponse/>"), K::Error, "Die Antwort des Registrierungsservers ist ungültig: keine"},
        {wbtest::soap("<r:RegistriernummerAnfordernResponse><r:Registriernummer>BE-2026-000000042</r:Registriernummer>"
                      "<r:Registriernummer>BE-2026-000000043</r:Registriernummer></r:RegistriernummerAnfordernResponse>"),
         K::Error, "Die Antwort des Registrierungsservers ist ungültig: keine"},
        {wbtest::soap("<s:Fault><faultcode>s:Server</faultcode></s:Fault>"), K::Error, "Die Antwort des Registrierungsservers ist ungültig: SOAP-Fehler"},
        {wbtest::acceptedReply(), K::Error, "Die Antwort des Registrierungsservers ist ungültig: unerwartete"},
        {"<Envelope><Body/></Envelope>", K::Error, "Die Antwort des Registrierungsservers ist ungültig: kein SOAP"},
        {wbtest::numberReply("BE-2026-000000042").chopped(5), K::Error, "Die Antwort des Registrierungsservers ist ungültig: kein wohlgeformtes"},
        {"<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaa\">]><x>&a;</x>", K::Error,
         "Die Antwort des Registrierungsservers ist ungültig: Dokumenttyp"},
        {QByteArray(70000, ' ') + wbtest::numberReply("BE-2026-000000042"), K::Error, "Die Antwort des Registrierungsservers ist ungültig: zu groß"},
        {"", K::Error, "Die Antwort des Registrierungsservers ist ungültig"},
        {"<s:Envelope" + wbtest::manyAttributes(5000) + "/>", K::Error,
         "Die Antwort des Registrierungsservers ist ungültig: Das Element in Zeile 1 hat mehr als 256 Attribute."},
    };
    for (const auto& c : cases) {
        const TRegistrationAnswer a = parseNumberAnswer(c.body);
        // Cast to int so that a failure prints numbers. The body is cut to 200 bytes because some
        // rows are tens of thousands of bytes long.
        EXPECT_EQ(int(a.Kind), int(c.kind)) << c.body.left(200).toStdString();
        // The text to compare sits in a different field depending on the kind.
        const QString got = c.kind == K::Number ? a.Number : a.Text;
        EXPECT_TRUE(got.startsWith(QString::fromUtf8(c.value))) << got.toStdString();
    }
    // The second parser accepts only its own kind of reply: a number, valid for the first parser,
    // is an Error here, while faults are read alike by both.
    EXPECT_EQ(parseHandOverAnswer(wbtest::acceptedReply()).Kind, K::Accepted);
    EXPECT_EQ(parseHandOverAnswer(wbtest::numberReply("BE-2026-000000042")).Kind, K::Error);
    EXPECT_EQ(parseHandOverAnswer(wbtest::faultReply("Datei abgelehnt")).Text, QStringLiteral("Datei abgelehnt"));
}

// Covers which addresses may be used at all, then how the stored settings are read.
TEST(Registration, EndpointsAndSettings)
{
    // HTTPS is allowed for any host, plain HTTP only for this machine, by IPv4, name or IPv6.
    // Another scheme is refused even on the loopback address, and so is an empty URL.
    // endpointRefusal returns the reason, so an empty text means allowed.
    const struct {
        const char* url;
        bool ok;
    } cases[] = {{"https://registrierung.example/eaw", true}, {"http://127.0.0.1:8080/eaw", true},
                 {"http://localhost/eaw", true},           {"http://[::1]:81/x", true},
                 {"http://registrierung.example/eaw", false}, {"ftp://127.0.0.1/eaw", false},
                 {"file:///etc/passwd", false},             {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(endpointRefusal(QUrl(QString::fromLatin1(c.url))).isEmpty(), c.ok) << c.url;

    wbtest::TempDir tmp;
    wb::shell::SettingsStore store(tmp.file(QStringLiteral("w.ini")));
    // Read from a store without entries, so these are the defaults: the standard address and no
    // login.
    TRegistrationSettings def = registrationSettings(store);
    EXPECT_EQ(def.Endpoint.toString(), QStringLiteral("https://registrierung.example/eaw"));
    EXPECT_TRUE(def.Login.isEmpty());
    const QString key = QString::fromLatin1(kRegistrationSettingsKey);
    store.write(key, QStringLiteral("URL"), QStringLiteral("https://andere.example/r"));
    store.write(key, QStringLiteral("Benutzer"), QStringLiteral("muster"));
    store.write(key, QStringLiteral("Timeout"), QStringLiteral("5"));
    // Read again after writing, as the first result is a separate object holding the defaults.
    const TRegistrationSettings s = registrationSettings(store);
    EXPECT_EQ(s.Endpoint.toString(), QStringLiteral("https://andere.example/r"));
    EXPECT_EQ(s.Login, QStringLiteral("muster"));
    // The setting is in seconds, the field in milliseconds: "5" becomes 5000.
    EXPECT_EQ(s.TimeoutMs, 5000);
}

// Sends real HTTP requests through one client and checks both directions: how each reply is
// classified and what the server received.
TEST(Registration, LoopbackRoundTripsWithEveryKindOfAnswer)
{
    wbtest::LoopbackServer server;
    TRegistrationSettings s;
    s.Endpoint = server.url();
    s.Login = QStringLiteral("muster");
    // Short, because the silent case waits for the full time; its message shows the same value as
    // 1.5 seconds.
    s.TimeoutMs = 1500;
    TRegistrationClient client(s);
    TNumberRequest req;
    // Contains the characters XML must escape and an umlaut, to be found again in the recorded
    // request.
    req.Aussteller.Name = QStringLiteral("Muster <&> Söhne");
    req.PLZ = QStringLiteral("14467");
    req.Ausstellungsdatum = QDate(2026, 12, 31);

    // Status 500 alone does not decide: with a SOAP fault in the body the server's own text is
    // returned, with an HTML page only the status is reported. A 302 is an error and not followed,
    // so the request and its credentials do not go to another address. Status 0 makes the server
    // stay silent.
    const struct {
        CannedReply reply;
        TAnswerKind kind;
        const char* text;
    } cases[] = {
        {{200, wbtest::numberReply("BE-2026-000000042")}, TAnswerKind::Number, "BE-2026-000000042"},
        {{500, wbtest::faultReply("Kontingent erschöpft")}, TAnswerKind::Fault, "Kontingent erschöpft"},
        {{500, "<html>Internal Server Error</html>"}, TAnswerKind::Error, "Der Registrierungsserver meldet den HTTP-Status 500."},
        {{200, "<s:Envelope"}, TAnswerKind::Error, "Die Antwort des Registrierungsservers ist ungültig: kein wohlgeformtes XML"},
        {{200, wbtest::numberReply("42")}, TAnswerKind::Error, "Die Antwort des Registrierungsservers ist ungültig: die Registriernummer"},
        {{302, {}}, TAnswerKind::Error, "Der Registrierungsserver meldet den HTTP-Status 302."},
        {{0, {}}, TAnswerKind::Error, "Der Registrierungsserver hat nicht innerhalb von 1.5 Sekunden geantwortet."},
    };
    for (const auto& c : cases) {
        // Set anew each round, so a reply left over from one case cannot answer the next.
        server.replies = {c.reply};
        const TRegistrationAnswer a = client.RequestNumber(req, QStringLiteral("geheim"));
        EXPECT_EQ(int(a.Kind), int(c.kind)) << c.text;
        EXPECT_TRUE((c.kind == TAnswerKind::Number ? a.Number : a.Text).startsWith(QString::fromUtf8(c.text)))
            << a.Text.toStdString();
    }
    // One request for each case, the silent one included, so the client does not repeat a request
    // by itself. It is an ASSERT because front() needs at least one entry.
    ASSERT_EQ(server.requests.size(), int(std::size(cases)));
    const QByteArray first = server.requests.front();
    EXPECT_TRUE(first.startsWith("POST /eaw HTTP/1.1"));
    // The very first request already carries the credentials, without waiting for the server to
    // ask for them.
    EXPECT_TRUE(first.contains("Authorization: Basic " + QByteArray("muster:geheim").toBase64()));
    EXPECT_TRUE(first.contains("SOAPAction: \"urn:warmbau:eaw-registrierung#RegistriernummerAnfordern\""));
    EXPECT_TRUE(first.contains("Muster &lt;&amp;&gt; Söhne"));
    // The password belongs in the header only and must not appear again in the SOAP body.
    EXPECT_FALSE(first.contains("<r:Passwort"));

    server.replies = {{200, wbtest::acceptedReply()}};
    EXPECT_EQ(client.HandOver(QStringLiteral("BE-2026-000000042"), "<x/>", QStringLiteral("geheim")).Kind,
              TAnswerKind::Accepted);
    // The control file travels as Base64, so its own markup cannot mix with the envelope.
    EXPECT_TRUE(server.requests.back().contains(QByteArray("<x/>").toBase64()));
}

// The client applies the endpoint rule itself, so a caller that skips endpointRefusal cannot send
// the password in clear text. The exact message shows that the refusal came from this rule and not
// from a failed connection.
TEST(Registration, PlainHttpElsewhereIsRefusedBeforeAnythingIsSent)
{
    TRegistrationSettings s;
    s.Endpoint = QUrl(QStringLiteral("http://registrierung.example/eaw"));
    const TRegistrationAnswer a = TRegistrationClient(s).RequestNumber({}, QStringLiteral("x"));
    EXPECT_EQ(a.Kind, TAnswerKind::Error);
    EXPECT_EQ(a.Text, QStringLiteral("Der Registrierungsserver muss über HTTPS angesprochen werden."));
}

// Relies on the keychain having no entry for this made-up login; with one, the callback would not
// be needed and the count would be 0.
TEST(Registration, PasswordIsAskedWhenTheKeychainHasNone)
{
    int asked = 0;
    const auto p = registrationPassword(QStringLiteral("niemand-im-test"), [&](const QString& login) {
        ++asked;
        EXPECT_EQ(login, QStringLiteral("niemand-im-test"));
        return std::optional<QString>(QStringLiteral("geheim"));
    });
    // value_or turns a missing password into a failed comparison instead of reading an empty
    // optional.
    EXPECT_EQ(p.value_or(QString()), QStringLiteral("geheim"));
    EXPECT_EQ(asked, 1);
    // An empty result from the callback, as when the user gives no password, is passed on as no
    // password.
    EXPECT_FALSE(registrationPassword(QStringLiteral("niemand-im-test"), [](const QString&) { return std::optional<QString>(); }));
}

// The server here speaks proper TLS but shows a certificate signed by itself, which no trusted
// authority vouches for. The client must break off during the handshake.
TEST(Registration, AServerWithoutATrustedCertificateIsRefused)
{
    // a certificate of this test only, made in its temp folder
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    // Without the openssl tool or TLS support in Qt the test cannot be set up, so it is skipped
    // rather than failed.
    if (openssl.isEmpty() || !QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS here";
    wbtest::TempDir tmp;
    QProcess p;
    // -nodes leaves the key unencrypted, so QSslKey can read it below without a passphrase.
    p.start(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                      "-keyout", tmp.file("k.pem"), "-out", tmp.file("c.pem")});
    // Allows a full minute, as generating the RSA key can take a while on a slow machine.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0);
    QFile kf(tmp.file("k.pem")), cf(tmp.file("c.pem"));
    ASSERT_TRUE(kf.open(QIODevice::ReadOnly) && cf.open(QIODevice::ReadOnly));
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    // Certificate and key must both be set before listening, or the server has nothing to present
    // in the handshake.
    conf.setLocalCertificate(QSslCertificate(cf.readAll()));
    conf.setPrivateKey(QSslKey(kf.readAll(), QSsl::Rsa));
    QSslServer server;
    server.setSslConfiguration(conf);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    int answered = 0;
    // Counts requests that get through. It runs on the event loop of this thread, which turns
    // while the client waits for its answer.
    QObject::connect(&server, &QSslServer::pendingConnectionAvailable, [&] {
        while (QTcpSocket* s = server.nextPendingConnection())
            QObject::connect(s, &QTcpSocket::readyRead, [&answered, s] {
                ++answered; // would be the request: never reached
                s->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
            });
    });
    TRegistrationSettings s;
    s.Endpoint = QUrl(QStringLiteral("https://127.0.0.1:%1/eaw").arg(server.serverPort()));
    s.TimeoutMs = 5000;
    const TRegistrationAnswer a = TRegistrationClient(s).RequestNumber({}, QStringLiteral("geheim"));
    EXPECT_EQ(a.Kind, TAnswerKind::Error);
    // Only the beginning is fixed; the reason after the colon depends on the TLS library.
    EXPECT_TRUE(a.Text.startsWith(QStringLiteral("Die sichere Verbindung zum Registrierungsserver ist fehlgeschlagen: ")))
        << a.Text.toStdString();
    // No request data arrived, so the password was not handed to an unverified server.
    EXPECT_EQ(answered, 0);
}
