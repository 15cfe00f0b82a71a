/*
 * Turns the explanation file into lines, compares their digest with an expected one and places the
 * value arrow of the scale. The digest hashes the lines with breaks of its own, so the break style
 * of the file does not change it. Callers load first, then check; a failed read or a differing
 * digest ends in an exception.
 */
#include "report/certificate/CertificateText.h"

#include "report/certificate/ShippedDigest.h"
#include "shell/base/Exceptions.h"

#include <QCryptographicHash>
#include <QFile>
#include <cmath>

namespace wb::report::certificate {

QStringList CertificateTextLines(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(u'\n');
    // split leaves an empty entry behind a final break. Dropping just one makes "a\n" and "a"
    // equal, while further blank lines at the end still count in the digest.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList LoadCertificateText(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EGUIException(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(fileName));
    // the shipped texts have a few kilobytes; anything far larger is not ours
    constexpr qint64 kMaxSize = 1 << 20;
    if (f.size() > kMaxSize)
        throw EGUIException(QStringLiteral("Die Datei \"%1\" ist zu groß für einen Erläuterungstext.").arg(fileName));
    return CertificateTextLines(f.read(kMaxSize));
}

QString CertificateTextDigest(const QStringList& lines)
{
    QCryptographicHash h(QCryptographicHash::Md5);
    for (const QString& l : lines) {
        h.addData(l.toUtf8());
        h.addData(QByteArrayView("\r\n"));
    }
    return QString::fromLatin1(h.result().toHex());
}

void CheckCertificateText(const QStringList& lines, const QString& expectedDigest, const QString& name)
{
    if (CertificateTextDigest(lines) != expectedDigest)
        throw EInternException(QStringLiteral("Interner Fehler! Hash von \"%1\" ist nicht korrekt!").arg(name));
}

QString ShippedDigestWG() { return QString::fromLatin1(kShippedDigestWG); }
QString ShippedDigestNWG() { return QString::fromLatin1(kShippedDigestNWG); }

int ArrowPosition(double e)
{
    const int p = int(std::nearbyint(4.92 * e)); // default rounding mode: halves to even
    // e = 250 gives 1230, still on the scale; 251 gives 1235 and jumps to the fixed place 1280.
    if (p > 1230)
        return 1280;
    return p < 0 ? 0 : p;
}

} // namespace wb::report::certificate
