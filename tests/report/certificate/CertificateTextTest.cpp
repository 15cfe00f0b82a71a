/*
 * Covers the explanation text of the certificate from loading to its digest, plus the arrow
 * position and the layout document. LoadCertificateText turns a file into lines and
 * CheckCertificateText compares those lines with a built-in digest, so the second always works on
 * the result of the first. A file that cannot be loaded raises EGUIException, while one with
 * altered content raises EInternException, and the tests keep the two apart.
 */
#include "report/certificate/CertificateText.h"
#include "shell/base/Exceptions.h"
#include "shell/richtext/RichDocument.h"
#include "shell/richtext/RtfReader.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace wb::report::certificate;

namespace {

QString shipped() { return QStringLiteral(WB_SOURCE_DIR "/resources/eawwg.adb"); }

// Opened without text mode, so the line breaks arrive as stored; the tests below depend on seeing
// "\r\n".
QByteArray readAll(const QString& f)
{
    QFile file(f);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Returns void because ASSERT_TRUE needs that. A failed open ends this helper but not the test
// that called it.
void write(const QString& f, const QByteArray& data)
{
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

TEST(CertificateText, ShippedListHoldsTheRangesAndPassesItsDigest)
{
    const QStringList lines = LoadCertificateText(shipped());
    ASSERT_GE(lines.size(), 143);
    EXPECT_NO_THROW(CheckCertificateText(lines, ShippedDigestWG(), "eawwg.adb"));
    // each range ends its paragraph: the page columns begin with a heading or plain text
    for (int first : {0, 6, 9, 11, 18, 27, 31, 88})
        EXPECT_FALSE(lines[first].startsWith(u'°')) << first;
    EXPECT_TRUE(lines[88].startsWith(u'|'));
}

// The digest covers the lines, not the raw bytes: other line breaks or missing ones at the end
// make no difference, one changed character does.
TEST(CertificateText, OneCharacterChangeFailsLineBreaksDoNot)
{
    wbtest::TempDir tmp;
    const QByteArray original = readAll(shipped());
    QByteArray lf = original;
    lf.replace("\r\n", "\n");
    QByteArray noFinal = original;
    while (noFinal.endsWith('\n') || noFinal.endsWith('\r'))
        noFinal.chop(1);
    QByteArray changed = original;
    // Picks 'y' if the byte is already 'x', so the content differs whatever stands there.
    changed[10] = changed[10] == 'x' ? 'y' : 'x';
    struct Case { const char* name; QByteArray data; bool ok; };
    for (const Case& c : {Case{"lf", lf, true}, Case{"nofinal", noFinal, true}, Case{"changed", changed, false}}) {
        SCOPED_TRACE(c.name);
        write(tmp.file(c.name), c.data);
        const QStringList lines = LoadCertificateText(tmp.file(c.name));
        if (c.ok) {
            EXPECT_NO_THROW(CheckCertificateText(lines, ShippedDigestWG(), "eawwg.adb"));
        } else {
            try {
                CheckCertificateText(lines, ShippedDigestWG(), "eawwg.adb");
                ADD_FAILURE();
            } catch (const wb::EInternException& e) {
                EXPECT_EQ(e.message(), "Interner Fehler! Hash von \"eawwg.adb\" ist nicht korrekt!");
            }
        }
    }
    EXPECT_THROW(LoadCertificateText(tmp.file("fehlt.adb")), wb::EGUIException);
}

TEST(CertificateText, ArrowPositions)
{
    struct Case { double e; int p; };
    // The position is 4.92 times the value, rounded: 132.0 gives 649.44 and so 649, 132.1 gives
    // 649.93 and so 650. Above 250 the arrow goes to the fixed 1280 instead of 1235, and a
    // negative value stays at 0.
    for (const Case& c : {Case{0, 0}, Case{132.0, 649}, Case{132.1, 650}, Case{250, 1230}, Case{251, 1280},
                          Case{-5, 0}})
        EXPECT_EQ(ArrowPosition(c.e), c.p) << c.e;
}

// The page of the certificate run: A4 with room for the 17 cm page pictures, no header or footer.
TEST(CertificateText, LayoutPageTakesTheSeventeenCentimetrePages)
{
    wb::shell::richtext::RichDocument doc;
    QString error;
    ASSERT_TRUE(wb::shell::richtext::RtfReader::loadAny(QStringLiteral(WB_SOURCE_DIR "/resources/EAWLayout.rtf"), doc, &error))
        << error.toStdString();
    EXPECT_EQ(doc.page.paperWidth, 11906);
    EXPECT_EQ(doc.page.paperHeight, 16838);
    // Sizes are in twips, 1440 to the inch: 9638 is 17 cm and 14741 is 26 cm, each rounded up.
    EXPECT_GE(doc.page.paperWidth - doc.page.marginLeft - doc.page.marginRight, 9638);
    // a page picture 26 cm high fits between the margins
    EXPECT_GE(doc.page.paperHeight - doc.page.marginTop - doc.page.marginBottom, 14741);
    EXPECT_FALSE(doc.hasHeaderFooter());
}

TEST(CertificateText, RefusesAnOversizedFile)
{
    wbtest::TempDir tmp;
    QFile f(tmp.file("gross.adb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 2 << 20 is 2 MiB. The file must be closed before loading so that all of it is on disk.
    f.write(QByteArray(2 << 20, 'a'));
    f.close();
    try {
        LoadCertificateText(tmp.file("gross.adb"));
        FAIL();
    } catch (const wb::EGUIException& e) {
        EXPECT_TRUE(e.message().contains("zu groß"));
    }
}
