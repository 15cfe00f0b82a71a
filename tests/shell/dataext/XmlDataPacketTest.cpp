// XML data packets: layout of the written packet, round trips of every value kind, reading by
// field name, and refused packets.
#include "Fixture.h"
#include "shell/dataext/XmlDataPacket.h"
#include "support/TempDir.h"
#include "support/XmlBombs.h"

#include <gtest/gtest.h>

using namespace wb::shell;
using namespace dxtest;

namespace {

Schema allKinds()
{
    Schema s(QStringLiteral("BSTTabelle"));
    s.addField(fd("Baustoff", FieldType::String, {}, 80));
    s.addField(fd("Sd (const.)", FieldType::Float));
    s.addField(fd("Sd verwenden", FieldType::Bool, false));
    s.addField(fd("4108Valid", FieldType::Bool, true));
    s.addField(fd("Wärmeleitfähigkeit", FieldType::Float));
    s.addField(fd("Kat", FieldType::Int16));
    s.addField(fd("Nr", FieldType::AutoInc));
    s.addField(fd("Groß", FieldType::Int64));
    s.addField(fd("Datum", FieldType::Date));
    s.addField(fd("Zeit", FieldType::Time));
    s.addField(fd("Stempel", FieldType::DateTime));
    s.addField(fd("Text", FieldType::Memo));
    s.addField(fd("Bild", FieldType::Blob));
    s.addField(fd("Typ", FieldType::Int32, 0));
    return s;
}

void fill(MemTable& t)
{
    t.append();
    t.fieldByName(QStringLiteral("Baustoff")).setAsString(QStringLiteral("Ziegel <\"&'> Ä"));
    t.fieldByName(QStringLiteral("Sd (const.)")).setAsFloat(0.1);
    t.fieldByName(QStringLiteral("Sd verwenden")).setAsBoolean(true);
    t.fieldByName(QStringLiteral("Wärmeleitfähigkeit")).setAsFloat(-1.25e-7);
    t.fieldByName(QStringLiteral("Kat")).setAsInteger(-3);
    t.fieldByName(QStringLiteral("Groß")).setAsInteger(9000000000LL);
    t.fieldByName(QStringLiteral("Datum")).setAsDate(QDate(2013, 8, 1));
    t.fieldByName(QStringLiteral("Zeit")).setAsTime(QTime(7, 5, 3, 42));
    t.fieldByName(QStringLiteral("Stempel")).setAsDateTime(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 7)));
    t.fieldByName(QStringLiteral("Text")).setAsString(QStringLiteral("Zeile 1\r\nZeile\t2 \"x\""));
    t.fieldByName(QStringLiteral("Bild")).setAsBytes(QByteArray("\0\xff\x01", 3));
    t.post();
    t.append();
    t.fieldByName(QStringLiteral("Baustoff")).setAsString(QStringLiteral("Beton"));
    t.post();
}

} // namespace

TEST(XmlDataPacket, LayoutOfTheWrittenPacket)
{
    MemTable t(allKinds());
    t.open();
    fill(t);
    const QString x = QString::fromUtf8(writeDataPacket(t));
    EXPECT_TRUE(x.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"))) << qPrintable(x.left(80));
    const char* expected[] = {
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>",
        "<FIELD attrname=\"Baustoff\" fieldtype=\"string\" WIDTH=\"80\"/>",
        "<FIELD attrname=\"Sd_x0020__x0028_const._x0029_\" fieldname=\"Sd (const.)\" fieldtype=\"r8\"/>",
        "<FIELD attrname=\"Sd_x0020_verwenden\" fieldname=\"Sd verwenden\" fieldtype=\"boolean\"/>",
        "<FIELD attrname=\"_x0034_108Valid\" fieldname=\"4108Valid\" fieldtype=\"boolean\"/>",
        "<FIELD attrname=\"Wärmeleitfähigkeit\" fieldtype=\"r8\"/>",
        "<FIELD attrname=\"Kat\" fieldtype=\"i2\"/>",
        "<FIELD attrname=\"Nr\" fieldtype=\"i4\" SUBTYPE=\"Autoinc\"/>",
        "<FIELD attrname=\"Groß\" fieldtype=\"i8\"/>",
        "<FIELD attrname=\"Datum\" fieldtype=\"date\"/>",
        "<FIELD attrname=\"Zeit\" fieldtype=\"time\"/>",
        "<FIELD attrname=\"Stempel\" fieldtype=\"dateTime\"/>",
        "<FIELD attrname=\"Text\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>",
        "<FIELD attrname=\"Bild\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>",
        "</FIELDS><PARAMS/></METADATA><ROWDATA>",
        "Sd_x0020_verwenden=\"TRUE\" _x0034_108Valid=\"TRUE\"",
        "Datum=\"20130801\" Zeit=\"07:05:03042\" Stempel=\"19991231T23:59:58007\"",
        "Baustoff=\"Ziegel &lt;&quot;&amp;'&gt; Ä\"",
        "<ROW Baustoff=\"Beton\" Sd_x0020_verwenden=\"FALSE\" _x0034_108Valid=\"TRUE\" Nr=\"2\" Typ=\"0\"/>",
        "</ROWDATA></DATAPACKET>",
    };
    for (const char* e : expected)
        EXPECT_TRUE(x.contains(QString::fromUtf8(e))) << e << "\n" << qPrintable(x);

    MemTable empty(allKinds());
    empty.open();
    EXPECT_TRUE(QString::fromUtf8(writeDataPacket(empty)).contains(QLatin1String("<ROWDATA/></DATAPACKET>")));

    // a control character cannot travel in XML: the export says so instead of dropping it
    t.first();
    t.edit();
    t.fieldByName(QStringLiteral("Text")).setAsString(QString::fromLatin1("a\x01" "b"));
    t.post();
    EXPECT_THROW(writeDataPacket(t), EDatabaseError);
}

TEST(XmlDataPacket, RoundTripInIndexOrder)
{
    MemTable t(allKinds());
    t.addIndex(QStringLiteral("NAME"), QStringLiteral("Baustoff"));
    t.setIndexName(QStringLiteral("NAME"));
    t.open();
    fill(t);
    wbtest::TempDir dir;
    const QString file = dir.file(QStringLiteral("Baustoff.xml"));
    saveDataPacket(t, file);

    MemTable back(allKinds());
    back.open();
    EXPECT_EQ(readDataPacket(readPacketFile(file), back), 2);
    back.first();
    EXPECT_EQ(back.fieldByName(QStringLiteral("Baustoff")).asString(), QStringLiteral("Beton")) << "rows in index order";
    back.next();
    t.last();
    for (int f = 0; f < t.fieldCount(); ++f) {
        SCOPED_TRACE(t.fieldDef(f).name.toStdString());
        EXPECT_EQ(back.field(f).value(), t.field(f).value());
        EXPECT_EQ(back.field(f).isNull(), t.field(f).isNull());
    }
}

TEST(XmlDataPacket, ReadingMatchesByNameAndKeepsMissingFields)
{
    const QByteArray packet = R"PKT(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS>
<FIELD attrname="UNBEKANNT" fieldtype="string" WIDTH="5"/>
<FIELD attrname="baustoff" fieldtype="string" WIDTH="20"/>
<FIELD attrname="Sd_x0020__x0028_const._x0029_" fieldname="Sd (const.)" fieldtype="r8"/>
<FIELD attrname="Typ" fieldtype="i4"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
<ROW UNBEKANNT="x" baustoff="Holz" Sd_x0020__x0028_const._x0029_="2.5" Typ="1"/>
<ROW baustoff="Lehm"/>
</ROWDATA></DATAPACKET>)PKT";

    MemTable t(allKinds());
    t.open();
    EXPECT_EQ(readDataPacket(packet, t), 2);
    t.first();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Baustoff")).asString(), QStringLiteral("Holz"));
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Sd (const.)")).asFloat(), 2.5);
    EXPECT_TRUE(t.fieldByName(QStringLiteral("4108Valid")).asBoolean()) << "a field missing from the file takes its default";
    t.next();
    EXPECT_TRUE(t.fieldByName(QStringLiteral("Typ")).isNull()) << "a field of the file left out of a row is empty";

    // the loaded set carries only the start's fields that the file has
    auto set = loadDataPacket(packet, allKinds());
    ASSERT_EQ(set->fieldCount(), 3);
    EXPECT_EQ(set->fieldDef(0).name, QStringLiteral("Baustoff"));
    EXPECT_EQ(set->fieldDef(1).name, QStringLiteral("Sd (const.)"));
    EXPECT_EQ(set->recordCount(), 2);
}

TEST(XmlDataPacket, BadPacketsAreRefusedBeforeAnyRow)
{
    const char* bad[] = {
        "",
        "nicht xml",
        "<ROOT/>",
        "<DATAPACKET Version=\"2.0\"><ROWDATA><ROW/></ROWDATA></DATAPACKET>",
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"Typ\" fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA><ROW Typ=\"1\"/>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"Typ\" fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA><ROW Typ=\"1\"/><ROW Typ=\"eins\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"Datum\"/></FIELDS></METADATA><ROWDATA><ROW Datum=\"20131301\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"Bild\"/></FIELDS></METADATA><ROWDATA><ROW Bild=\"@@@\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA/></DATAPACKET>",
        "<DATAPACKET><METADATA/><ROWDATA/></DATAPACKET><DATAPACKET/>",
    };
    QList<QByteArray> packets(std::begin(bad), std::end(bad));
    packets << "<DATAPACKET><METADATA><FIELDS>" + QByteArray("<FIELDS>").repeated(60000); // deep and truncated
    packets << QByteArray("<DATAPACKET>").repeated(60000) + QByteArray("</DATAPACKET>").repeated(60000);
    for (const QByteArray& b : packets) {
        SCOPED_TRACE(b.left(80).constData());
        MemTable t(allKinds());
        t.open();
        EXPECT_THROW(readDataPacket(b, t), EDatabaseError);
        EXPECT_EQ(t.recordCount(), 0);
    }
    wbtest::TempDir dir;
    EXPECT_THROW(readPacketFile(dir.file(QStringLiteral("fehlt.xml"))), EDatabaseError);

    // Attribute bombs on the root and on a row: refused before parsing, naming the line.
    const QByteArray meta = "<METADATA><FIELDS><FIELD attrname=\"Typ\" fieldtype=\"i4\"/></FIELDS></METADATA>";
    const std::pair<QByteArray, const char*> bombs[] = {
        {"<DATAPACKET" + wbtest::attributeBomb() + ">" + meta + "<ROWDATA/></DATAPACKET>", "Zeile 1"},
        {"<DATAPACKET>" + meta + "<ROWDATA>\n<ROW Typ=\"1\"/>\n<ROW" + wbtest::attributeBomb() + "/></ROWDATA></DATAPACKET>", "Zeile 3"},
    };
    for (const auto& [b, line] : bombs) {
        MemTable t(allKinds());
        t.open();
        try {
            readDataPacket(b, t);
            ADD_FAILURE() << line;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("XML-Datenpaket: Das Element in %1 hat mehr als 256 Attribute.").arg(line));
        }
        EXPECT_EQ(t.recordCount(), 0);
    }
}
