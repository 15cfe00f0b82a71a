/*
 * Plays the server's side of a registration inside the test process. It has no thread of its own
 * and works on signals, so it answers only while the event loop of its thread runs, for instance
 * while the client waits. Bytes are gathered for each connection until a request is complete; it
 * is then recorded in requests and answered from replies. The functions at the end build the SOAP
 * bodies for those replies.
 */
#pragma once
// A registration server on the loopback interface: reads one HTTP request at a time and answers
// with the next canned reply (status and body), or stays silent.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace wbtest {

struct CannedReply {
    int status = 200; // 0: say nothing
    QByteArray body;
};

class LoopbackServer : public QObject {
public:
    LoopbackServer()
    {
        // Port 0 lets the system choose a free port, so tests running side by side do not collide;
        // url() reads the chosen one.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Takes all waiting connections, as several may have arrived by the time the signal is
            // handled.
            while (QTcpSocket* s = m_server.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/eaw").arg(m_server.serverPort())); }
    // Used up from the front, one for each request; when empty, the answer is 404.
    QList<CannedReply> replies;
    QList<QByteArray> requests; // head and body of each request

private:
    // May run several times for one request, since TCP delivers it in arbitrary pieces; it returns
    // early until head and body are there.
    void onData(QTcpSocket* s)
    {
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        const int headEnd = buf.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        qsizetype length = 0;
        for (const QByteArray& line : buf.left(headEnd).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (buf.size() < headEnd + 4 + length)
            return;
        // Recorded before the reply is chosen, so requests that get no answer are counted too.
        requests << buf.left(headEnd + 4 + length);
        buf.remove(0, headEnd + 4 + length);
        const CannedReply r = replies.isEmpty() ? CannedReply{404, {}} : replies.takeFirst();
        // The connection stays open, which makes the client run into its timeout.
        if (r.status == 0)
            return;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\nContent-Type: text/xml; charset=utf-8\r\n"
                         "Connection: close\r\nContent-Length: " + QByteArray::number(r.body.size()) + "\r\n\r\n" + r.body;
        s->write(out);
        s->flush();
        // Closes only after the pending bytes are written.
        s->disconnectFromHost();
    }
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

inline QByteArray soap(const QByteArray& inner)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:r=\"urn:warmbau:eaw-registrierung\"><s:Body>" + inner + "</s:Body></s:Envelope>";
}
// Inserted as given, without escaping or checking, so tests can also send malformed numbers.
inline QByteArray numberReply(const QByteArray& nr)
{
    return soap("<r:RegistriernummerAnfordernResponse><r:Registriernummer>" + nr
                + "</r:Registriernummer></r:RegistriernummerAnfordernResponse>");
}
inline QByteArray acceptedReply()
{
    return soap("<r:KontrolldateiUebergebenResponse><r:Status>angenommen</r:Status></r:KontrolldateiUebergebenResponse>");
}
inline QByteArray faultReply(const QByteArray& text)
{
    return soap("<s:Fault><faultcode>s:Client</faultcode><faultstring>" + text + "</faultstring></s:Fault>");
}

} // namespace wbtest
