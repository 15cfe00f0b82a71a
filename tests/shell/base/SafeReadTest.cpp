// Bounds of the readers' shared helpers: sealed window layouts, XML depth, clamped conversions.
#include "shell/base/NumericCast.h"
#include "shell/base/StateSeal.h"
#include "shell/base/XmlLimits.h"
#include "support/XmlBombs.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <limits>

TEST(StateSeal, OnlyAWholeSealedLayoutComesBack)
{
    const QByteArray state("\x00\x00\x00\xff\x00\x00\x00\x01 Qt layout bytes", 25);
    const QByteArray sealed = wb::sealState(state);
    ASSERT_EQ(wb::unsealState(sealed), state);
    QByteArray flipped = sealed;
    flipped[flipped.size() - 3] ^= 0x10;
    const QByteArray cases[] = {QByteArray(), state /* written before layouts were sealed */, sealed.left(sealed.size() - 1),
                                flipped, sealed.left(36), "WBS1kaputt"};
    for (const QByteArray& c : cases)
        EXPECT_FALSE(wb::unsealState(c).has_value()) << c.toHex().left(40).constData();
    EXPECT_EQ(wb::unsealState(wb::sealState(QByteArray())), QByteArray());
}

TEST(XmlLimits, DeepNestingIsRefusedWithoutRecursion)
{
    struct Case {
        QByteArray xml;
        bool refused;
        const char* text;
    } cases[] = {
        {"<a>x<b>y<c>z</c></b>w</a>", false, "xyzw"},
        {"<a>" + QByteArray("<b>").repeated(64) + "t" + QByteArray("</b>").repeated(64) + "</a>", false, "t"},
        {"<a>" + QByteArray("<b>").repeated(65) + "t" + QByteArray("</b>").repeated(65) + "</a>", true, ""},
        {"<a>" + QByteArray("<b>").repeated(200000), true, ""},
        {"<a>&amp;&lt;<![CDATA[<x>]]></a>", false, "&<<x>"},
    };
    for (const Case& c : cases) {
        QXmlStreamReader x(c.xml);
        ASSERT_TRUE(x.readNextStartElement());
        const QString text = wb::readElementTextBounded(x);
        EXPECT_EQ(x.hasError(), c.refused) << c.xml.left(40).constData();
        if (c.refused) {
            EXPECT_EQ(x.errorString(), wb::xmlTooDeepText());
        } else {
            EXPECT_EQ(text, QString::fromUtf8(c.text));
        }
    }
    // Token by token: the guard stops at the limit.
    QXmlStreamReader x(QByteArray("<a>").repeated(70));
    wb::XmlDepthGuard guard;
    while (!x.atEnd() && x.readNext() != QXmlStreamReader::Invalid && guard.step(x)) {
    }
    EXPECT_EQ(guard.depth(), wb::kMaxXmlDepth + 1);
    EXPECT_EQ(x.errorString(), "Die Elemente sind tiefer als 64 Ebenen verschachtelt.");
}

namespace {
// "<e a0='1' a1='1' … />" with n attributes.
QByteArray manyAttributes(int n) { return "<e" + wbtest::manyAttributes(n) + "/>"; }
QByteArray attlist(int n)
{
    QByteArray b = "<!ATTLIST r";
    for (int i = 0; i < n; ++i)
        b += " d" + QByteArray::number(i) + (i % 2 ? " CDATA #IMPLIED" : " CDATA 'x'");
    return b + ">";
}
QByteArray utf16(const QByteArray& latin)
{
    const QString s = QString::fromLatin1(latin);
    return QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}
} // namespace

TEST(XmlLimits, AttributesAndEntityExpansionAreBoundedBeforeParsing)
{
    const QByteArray bomb = manyAttributes(200000);
    const QByteArray textEntity = "<!ENTITY t \"" + QByteArray(4000, 'x') + "\">";
    struct Case {
        const char* what;
        QByteArray xml;
        const char* refusal; // empty: accepted
    } cases[] = {
        {"256 attributes", "<r>\n" + manyAttributes(256) + "</r>", ""},
        {"257 attributes", "<r>\n\n" + manyAttributes(257) + "</r>", "Das Element in Zeile 3 hat mehr als 256 Attribute."},
        {"attribute bomb", bomb, "Das Element in Zeile 1 hat mehr als 256 Attribute."},
        {"'=' and '>' inside values, comments, CDATA", "<r a='=>=' b=\"==\"><!-- <x a=1 b=2 c=3> --><![CDATA[<y a=1 b=2>]]></r>", ""},
        {"UTF-16 bomb", utf16(manyAttributes(300)), "Das Element in Zeile 1 hat mehr als 256 Attribute."},
        {"declared defaults count for every element",
         "<!DOCTYPE r [" + attlist(200) + "]><r>" + manyAttributes(57) + "</r>",
         "Das Element in Zeile 1 hat mehr als 256 Attribute."},
        {"declared defaults alone", "<!DOCTYPE r [" + attlist(300) + "]><r/>",
         "Die Dokumenttyp-Deklaration legt mehr als 256 Attribute fest."},
        {"defaults declared through a parameter entity",
         "<!DOCTYPE r [<!ENTITY % p \"" + attlist(10).replace('\'', '"').replace('"', '\'') + "\">" + QByteArray("%p;").repeated(30)
             + "]><r/>",
         "Die Dokumenttyp-Deklaration legt mehr als 256 Attribute fest."},
        {"element of many attributes inside an entity",
         "<!DOCTYPE r [<!ENTITY e \"" + manyAttributes(300).replace('\'', '"').replace('"', '\'') + "\">]>\n<r>&e;</r>",
         "Ein Element einer Entität in Zeile 2 hat mehr als 256 Attribute."},
        {"an entity's text repeated", "<!DOCTYPE r [" + textEntity + "]><r>" + QByteArray("&t;").repeated(2000) + "</r>",
         "Die Entitäten des Dokuments ergeben zusammen mehr als 4194304 Zeichen."},
        {"repeated in attribute values", "<!DOCTYPE r [" + textEntity + "]><r a='" + QByteArray("&t;").repeated(2000) + "'/>",
         "Die Entitäten des Dokuments ergeben zusammen mehr als 4194304 Zeichen."},
        {"laughs", "<!DOCTYPE r [<!ENTITY a \"xxxxxxxxxx\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                   "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                   "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
                   "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">]><r>&g;</r>",
         "Die Entitäten des Dokuments ergeben zusammen mehr als 4194304 Zeichen."},
        {"an entity referring to itself", "<!DOCTYPE r [<!ENTITY a \"&a;\">]><r>&a;</r>",
         "Die Entitäten sind tiefer als 16 Ebenen verschachtelt."},
        {"a few entities and character references", "<!DOCTYPE r [" + textEntity + "]><r a='&#61;&amp;'>&t;&t;&lt;&#x3C;</r>", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wb::xmlBoundsError(c.xml), QString::fromUtf8(c.refusal)) << c.what;

    // A reader so checked reads nothing and tells the refusal as its error.
    QXmlStreamReader x(bomb);
    EXPECT_FALSE(wb::checkXmlBounds(x, bomb));
    EXPECT_FALSE(x.readNextStartElement());
    EXPECT_TRUE(x.hasError());
    EXPECT_EQ(x.errorString(), "Das Element in Zeile 1 hat mehr als 256 Attribute.");
}

TEST(NumericCast, OutOfRangeEndsAtTheLimits)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(wb::clampedInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(wb::clampedInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(wb::clampedInt(inf), std::numeric_limits<int>::max());
    EXPECT_EQ(wb::clampedInt(std::nan("")), 0);
    EXPECT_EQ(wb::clampedInt(-2.7), -2);
    EXPECT_EQ(wb::clampedInt(2147483647.0), std::numeric_limits<int>::max());
    EXPECT_EQ(wb::clampedInt64(9.3e18), std::numeric_limits<qint64>::max());
    EXPECT_EQ(wb::clampedInt64(-9.3e18), std::numeric_limits<qint64>::min());
    EXPECT_EQ(wb::clampedInt64(123456789012.9), 123456789012);
}
