#pragma once
// The certificate text list: the lines of the shipped explanation file and its integrity test.
#include <QString>
#include <QStringList>

namespace wb::report::certificate {

// Lines of a text file (CR LF or LF breaks, a missing final break allowed). A missing or
// unreadable file, or one above 1 MB, raises EGUIException naming it.
QStringList LoadCertificateText(const QString& fileName);
// The lines of the text's bytes (UTF-8).
QStringList CertificateTextLines(const QByteArray& bytes);
// MD5 (32 lower-case hex digits) of the lines, each followed by CR LF.
QString CertificateTextDigest(const QStringList& lines);
// Raises EInternException "Hash von \"<name>\" ist nicht korrekt!" when the digest differs.
void CheckCertificateText(const QStringList& lines, const QString& expectedDigest, const QString& name);
// The digest of the shipped residential text ("eawwg.adb"), taken at build time.
QString ShippedDigestWG();
// The same of the non-residential text ("eawnwg.adb").
QString ShippedDigestNWG();

// Position (0.1 mm from the scale start) of the value arrow of a value per m²:
// round(4.92 × e) (halves to even), above 1230 → 1280, below 0 → 0.
int ArrowPosition(double valuePerM2);

} // namespace wb::report::certificate
