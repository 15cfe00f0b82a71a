// The plant paragraphs: lines, conditions, tables and COP tables from stated kernel results (the
// kernel builder), and the paragraphs of a small calculated house.
#include "kernel18599/calc/KernelCalculation.h"
#include "kernel18599/model/KernelNavigator.h"
#include "kernel18599/model/KernelStatus.h"
#include "report/sections/PlantFamily.h"
#include "report/sections/PlantParagraphLines.h"
#include "report/sections/PlantParagraphs.h"
#include "kernel18599/calc/KernelPlant.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "shell/datamodule/InitDatabase.h"
#include "shell/richtext/RichDocument.h"
#include "kernel18599/support/KernelBuilder.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace wb::report;
using wb::kernel::KernelObject;
using wb::kernel::testing::KernelBuilder;
using wb::shell::richtext::RichDocument;

namespace {

// An empty report document with the thousands separator switched on, which is why expected texts
// read "1.234 kWh/a". rich is declared before d because d is initialised with its address.
struct Doc {
    RichDocument rich;
    ReportDocument d{&rich, Flavour::RichText};
    Doc()
    {
        d.attach(&rich, Flavour::RichText);
        d.settings().UseThousandSeparator = true;
    }

    // The paragraphs outside tables, markup resolved.
    QStringList lines() const
    {
        QStringList out;
        // Goes through all blocks of the document and drops empty ones and those inside a table,
        // so an index into the result counts written text lines only.
        for (QTextBlock b = rich.body()->begin(); b.isValid(); b = b.next())
            if (!QTextCursor(b).currentTable() && !b.text().isEmpty())
                out << b.text();
        return out;
    }
    // Finds tables directly under the root frame; a table nested in a cell would not be listed.
    std::vector<QTextTable*> tables() const
    {
        std::vector<QTextTable*> out;
        for (QTextFrame* f : rich.body()->rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(f))
                out.push_back(t);
        return out;
    }
};

// Column comes before row, the reverse of cellAt(). A line break in the cell stays as U+2028,
// which the heat pump test compares literally.
QString cell(QTextTable* t, int col, int row)
{
    QTextTableCell c = t->cellAt(row, col);
    QTextCursor a = c.firstCursorPosition(), b = c.lastCursorPosition();
    a.setPosition(b.position(), QTextCursor::KeepAnchor);
    return a.selectedText();
}

// Returns the text after the first tab. A line without a tab comes back whole, because indexOf()
// gives -1 and the cut then starts at 0.
QString valueOf(const QString& line) { return line.mid(line.indexOf(QLatin1Char('\t')) + 1); }

std::array<float, 12> flat(float v)
{
    std::array<float, 12> m{};
    m.fill(v);
    return m;
}

// A series whose year is stated (fractions and factors are not the sum of their months).
void stated(KernelObject& o, const char* key, float annual, float month = 0)
{
    // Year and month are set independently. If month is left out, the twelve months are 0 although
    // the year is not, so a test that reads monthly values has to pass both.
    o.series(QStringLiteral("ComponentSeries"), QString::fromLatin1(key)).set(annual, flat(month));
}

// An entered value: its standard switch off.
void given(KernelObject& o, const char* attr, const QVariant& v)
{
    o.set(QString::fromLatin1(attr), v);
    // The attribute's own definition names the switch that belongs to it; an attribute without one
    // is simply set.
    const wb::kernel::AttrDef* a = o.kind().attribute(QString::fromLatin1(attr));
    if (a && !a->standardSwitch.isEmpty())
        o.set(a->standardSwitch, false);
}

// Books an item of use u under the key "u/item" and spreads the year evenly: use(u, 0, "W", 12)
// fills "0/W" with 12 for the year and 1 for each month.
void use(KernelObject& o, int u, const char* item, float annual)
{
    o.series(QStringLiteral("UseEnergy"), QStringLiteral("%1/%2").arg(u).arg(QLatin1String(item))).set(annual, flat(annual / 12));
}

} // namespace

TEST(PlantParagraphs, EveryMemberOfTheFamilyHasLines)
{
    QStringList members;
    for (const TPlantParagraph& p : plantParagraphs())
        members << QString::fromLatin1(p.member);
    // Both sides are ordered lists, so the paragraph lines must cover the family table's members
    // in the same order, with none missing and none added.
    EXPECT_EQ(PlantParagraphMembers(), members);
}

// Checks the pipe, circuit, storage and solar paragraphs on one built plant. Each block varies a
// single condition in a loop and writes into a fresh Doc, so a line count belongs to exactly one
// case.
TEST(PlantParagraphs, HotWaterConditionsAndFormats)
{
    KernelBuilder kb;
    // The order of the chain matters: an object is created before another one names it as its
    // parent and before set() addresses it.
    kb.object(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_1"))
        .object(QStringLiteral("DHWDistribution"), QStringLiteral("distDHW_1"), QStringLiteral("circDHW_1"))
        .object(QStringLiteral("DHWPipeA"), QStringLiteral("pipeDHWA_2"), QStringLiteral("distDHW_1"))
        .set(QStringLiteral("pipeDHWA_2"), QStringLiteral("Length"), 1234.4F)
        .set(QStringLiteral("pipeDHWA_2"), QStringLiteral("LengthStandard"), false)
        .set(QStringLiteral("pipeDHWA_2"), QStringLiteral("LineUStandard"), false)
        .set(QStringLiteral("pipeDHWA_2"), QStringLiteral("LineU"), 0.2F)
        .set(QStringLiteral("pipeDHWA_2"), QStringLiteral("DeviceCount"), 3)
        .set(QStringLiteral("pipeDHWA_2"), QStringLiteral("DeviceCountStandard"), false)
        .object(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_3"))
        .object(QStringLiteral("DHWStorage"), QStringLiteral("wstor_4"), QStringLiteral("unitDHW_3"))
        .object(QStringLiteral("DHWStorageType"), QStringLiteral("wstorType_4"))
        .object(QStringLiteral("DHWGenerator4"), QStringLiteral("wgen4_5"), QStringLiteral("unitDHW_3"))
        .object(QStringLiteral("DHWGeneratorType4"), QStringLiteral("wgen4Type_5"));
    KernelObject& pipe = kb.building().object(QStringLiteral("pipeDHWA_2"));
    KernelObject& dist = kb.building().object(QStringLiteral("distDHW_1"));
    given(dist, "RunningTime", 8.0F);
    stated(pipe, "HeatLoss", 1234.4F);

    // a stub line counts its devices only on a decentral distribution
    for (const bool decentral : {false, true}) {
        dist.set(QStringLiteral("Decentral"), decentral ? 1 : 0);
        Doc doc;
        // The call names the building, the component and a second object that the lines may read:
        // the distribution here, the type record for the store and the solar system below.
        WritePlantParagraph(QStringLiteral("WriteDHWPipes"), doc.d, {&kb.building(), &pipe, &dist});
        const QStringList l = doc.lines();
        // The device count is added in front of the three lines that are written in both cases, so
        // the checks below index those from the end.
        ASSERT_EQ(l.size(), decentral ? 4 : 3);
        if (decentral) {
            EXPECT_EQ(valueOf(l[0]), QStringLiteral("3"));
        }
        // Length and heat loss are both stated as 1234.4, yet they come out differently: the
        // length keeps a decimal and gets no thousands separator, the heat loss is rounded to
        // whole kWh and gets one.
        EXPECT_EQ(valueOf(l[l.size() - 3]), QStringLiteral("1234,4 m"));
        EXPECT_EQ(valueOf(l.back()), QStringLiteral("1.234 kWh/a"));
    }

    // the circulation lines for kinds 0 and 2 only; the values are the distribution's
    KernelObject& circuit = kb.building().object(QStringLiteral("circDHW_1"));
    use(circuit, 0, "b", 2000);
    use(circuit, 0, "W", 50);
    // The values are set on the distribution, not on the circuit. If the paragraph read them from
    // the circuit, they would not be found there.
    for (const char* k : {"CirculationSpread", "UseTimeWithoutCirculation", "UseTimeWithCirculation", "DesignHeatLossRate"})
        dist.setSingle(QStringLiteral("Value"), 2.5F, QString::fromLatin1(k));
    // Two lines are written for every kind, and kinds 0 and 2 add five circulation lines, which
    // makes 7, 2 and 7.
    for (const auto& [kind, count] : std::vector<std::pair<int, int>>{{0, 7}, {1, 2}, {2, 7}}) {
        dist.set(QStringLiteral("CirculationKind"), kind);
        Doc doc;
        WritePlantParagraph(QStringLiteral("WriteDHWCircuit"), doc.d, {&kb.building(), &circuit, &dist});
        EXPECT_EQ(doc.lines().size(), count) << kind;
        // The value booked under "0/W" closes the paragraph whether or not the circulation lines
        // are there.
        EXPECT_EQ(valueOf(doc.lines().back()), QStringLiteral("50 kWh/a"));
    }

    // a bivalent store writes two volumes, every other store the total volume
    KernelObject& store = kb.building().object(QStringLiteral("wstor_4"));
    KernelObject& storeType = kb.building().object(QStringLiteral("wstorType_4"));
    // The volumes fit together, 120 l standby plus 180 l solar make 300 l, but all three differ,
    // so the first line shows which of them was written.
    const std::pair<const char*, float> storeValues[] = {{"Volume", 300}, {"StandbyVolume", 120}, {"SolarVolume", 180},
                                                         {"StandbyLoss", 1.5F}, {"PumpPower", 30}};
    for (const auto& [attr, v] : storeValues)
        given(store, attr, v);
    stated(store, "PumpRunningTime", 100);
    stated(store, "AuxiliaryEnergy", 10);
    for (const int kind : {0, 1, 2, 3}) {
        storeType.set(QStringLiteral("StorageKind"), kind);
        Doc doc;
        WritePlantParagraph(QStringLiteral("WriteDHWStorage"), doc.d, {&kb.building(), &store, &storeType});
        const QStringList l = doc.lines();
        // Kind 1 is the bivalent store: two volume lines take the place of one, giving six lines
        // instead of five.
        ASSERT_EQ(l.size(), kind == 1 ? 6 : 5);
        EXPECT_TRUE(l[0].startsWith(kind == 1 ? QStringLiteral("Speichervolumen Bereitschaftsteil") : QStringLiteral("Speichervolumen V")));
        EXPECT_EQ(valueOf(l[0]), kind == 1 ? QStringLiteral("120 l") : QStringLiteral("300 l"));
    }

    // solar: pump lines only with a type record whose flag is false; coverage × 100
    KernelObject& solar = kb.building().object(QStringLiteral("wgen4_5"));
    KernelObject& solarType = kb.building().object(QStringLiteral("wgen4Type_5"));
    for (const char* attr : {"PumpPower", "ApertureArea", "SolarValue"})
        given(solar, attr, 40.0F);
    stated(solar, "PumpRunningTime", 1200, 100);
    stated(solar, "PumpAuxiliary", 48, 4);
    stated(solar, "SolarYieldW", 1800, 150);
    stated(solar, "CoverageW", 0.583F, 0.5F);
    stated(solar, "ShareW", 0.4F, 0.4F);
    // Without a type record the flag has no say and five lines remain. With a record whose flag is
    // false, two pump lines and twelve monthly lines are added: 5 + 2 + 12 = 19.
    const struct {
        bool type;
        bool flag;
        int lines;
    } solarCases[] = {{false, false, 5}, {true, true, 5}, {true, false, 5 + 2 + 12}};
    // The flag is set on the type record in every case, but the first case passes no record to the
    // call, so it tests the missing record and not the flag.
    for (const auto& c : solarCases) {
        solarType.set(QStringLiteral("StandardPumpData"), c.flag);
        Doc doc;
        TPlantCall call{&kb.building(), &solar, c.type ? &solarType : nullptr};
        call.monthlyValues = true;
        // The variant number ends up in the table name, here as the final "_1" of
        // "TBL_tab_wgen4_5_1".
        call.variant = 1;
        WritePlantParagraph(QStringLiteral("WriteDHWSolar"), doc.d, call);
        const QStringList l = doc.lines();
        ASSERT_EQ(l.size(), c.lines);
        // The year of the coverage is stated as 0.583, while its months are 0.5. Seeing 58,3
        // therefore shows that the line takes the stated year and does not average the months.
        EXPECT_EQ(valueOf(l.back()), QStringLiteral("58,3 %"));
        // The twelve monthly lines stand together at indices 4 to 15, ahead of the lines that
        // close the paragraph.
        if (c.lines > 5) {
            EXPECT_EQ(l[4], QStringLiteral("Januar\t100 h"));
            EXPECT_EQ(l[15], QStringLiteral("Dezember\t100 h"));
        }
        const auto t = doc.tables();
        ASSERT_EQ(t.size(), 1U);
        EXPECT_EQ(RichDocument::tableName(t[0]), QStringLiteral("TBL_tab_wgen4_5_1"));
        EXPECT_EQ(t[0]->columns(), 5);
        EXPECT_EQ(cell(t[0], 1, 3), QStringLiteral("40,0")); // share × 100
        EXPECT_EQ(cell(t[0], 1, 15), QString());            // percentages are not summed
        // This column is an energy and is summed: twelve months of 150 make 1800.
        EXPECT_EQ(cell(t[0], 3, 15), QStringLiteral("1.800"));
    }
}

TEST(PlantParagraphs, HeatingUnitSumsInDoubleAndTheSharedTableNamesTheVariant)
{
    KernelBuilder kb;
    kb.object(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_7"));
    KernelObject& u = kb.building().object(QStringLiteral("unitH_7"));
    // Every item of the three uses is first booked as 0, so each line has a computed value to read
    // and a zero is written as "0" and not as "--".
    for (int k = 0; k < 3; ++k)
        for (const char* item : {"b", "ce", "d", "s", "outg", "g", "reg", "f", "W"})
            use(u, k, item, 0);
    // The values are chosen to expose rounding before adding. 1000.4 + 500.4 = 1500.8 is written
    // as 1.501, while rounding each part first would give 1000 + 500 = 1500. In the same way
    // 1000.4 + 0.4 = 1000.8 gives 1.001.
    use(u, 0, "b", 1000.4F);
    use(u, 0, "ce", 0.4F);
    use(u, 1, "b", 500.4F);
    use(u, 0, "W", 12);
    // The unit stays the same for both variants, so the table name is the only thing that may
    // differ between the two runs.
    for (const int variant : {1, 2}) {
        Doc doc;
        TPlantCall call{&kb.building(), &u};
        call.monthlyValues = true;
        call.variant = variant;
        WritePlantParagraph(QStringLiteral("WriteHeatingUnit"), doc.d, call);
        const QStringList l = doc.lines();
        ASSERT_EQ(l.size(), 9);
        EXPECT_EQ(valueOf(l[2]), QStringLiteral("0 kWh/a")); // zero written
        EXPECT_EQ(valueOf(l[3]), QStringLiteral("1.501 kWh/a"));
        EXPECT_EQ(valueOf(l[4]), QStringLiteral("1.001 kWh/a")); // b + ce
        EXPECT_EQ(valueOf(l[7]), QStringLiteral("1.501 kWh/a")); // 1001.2 in double, not 1001 + 500
        ASSERT_EQ(doc.tables().size(), 1U);
        EXPECT_EQ(RichDocument::tableName(doc.tables()[0]), QStringLiteral("TBL_tab_unitH_7_%1").arg(variant));
    }
    // a reference component writes no table, nor does a row without monthly values
    for (const bool reference : {false, true}) {
        Doc doc;
        TPlantCall call{&kb.building(), &u};
        // The two runs separate the two reasons for having no table. The first leaves monthly
        // values off; the second switches them on, so there only the reference flag can suppress
        // the table.
        call.monthlyValues = reference;
        call.reference = reference;
        WritePlantParagraph(QStringLiteral("WriteHeatingUnit"), doc.d, call);
        EXPECT_TRUE(doc.tables().empty());
    }
}

TEST(PlantParagraphs, GeneratorThresholdsTablesAndPrimaryFactor)
{
    KernelBuilder kb;
    // The primary factor is stored under a carrier id, and the boiler names the same id as its
    // Carrier. This link is what puts 1,10 into the last line of the paragraph.
    kb.object(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_1"))
        .object(QStringLiteral("HeatGenerator1"), QStringLiteral("hgen1_2"), QStringLiteral("unitH_1"))
        .set(QStringLiteral("hgen1_2"), QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"))
        .set(QStringLiteral("hgen1_2"), QStringLiteral("FlowTemperature"), 1234.4F)
        .single(QString(), QStringLiteral("PrimaryFactor"), 1.1F, QStringLiteral("id_NaturalGas"));
    KernelObject& g = kb.building().object(QStringLiteral("hgen1_2"));
    // Each series has twelve months of 1 and a year of 12, so a summed column must show exactly
    // "12".
    for (const char* k : {"DailyLoss", "AuxiliaryPower", "HeatCoveredH", "HeatCoveredW", "InsideTemperature", "HeatingHours",
                          "LoadRatio", "GenerationLoss", "Auxiliary", "RecoverableLoss"})
        stated(g, k, 12, 1);
    // The line for the mean boiler temperature has a threshold: it is still left out at 0.01 and
    // written at 0.02, which raises the count from 11 to 12.
    for (const auto& [mean, lines] : std::vector<std::pair<float, int>>{{0.0F, 11}, {0.01F, 11}, {0.02F, 12}}) {
        g.setSingle(QStringLiteral("Value"), mean, QStringLiteral("MeanBoilerTemperature"));
        Doc doc;
        TPlantCall call{&kb.building(), &g};
        call.monthlyValues = true;
        WritePlantParagraph(QStringLiteral("WriteBoiler"), doc.d, call);
        const QStringList l = doc.lines();
        ASSERT_EQ(l.size(), lines) << mean;
        // The flow temperature is set far above a real one to show that whole degrees get the
        // thousands separator too.
        EXPECT_EQ(valueOf(l[0]), QStringLiteral("1.234 °C"));
        EXPECT_EQ(l.back(), QStringLiteral("Primärenergiefaktor fp\t1,10"));
        const auto t = doc.tables();
        ASSERT_EQ(t.size(), 1U);
        // Row 15 is the sum row. The first three value columns leave it empty, and columns 4 to 8
        // add up their months.
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(cell(t[0], col, 15), QString()) << col;
        for (int col = 4; col <= 8; ++col)
            EXPECT_EQ(cell(t[0], col, 15), QStringLiteral("12")) << col;
    }
}

TEST(PlantParagraphs, CoolingPumpConditionsAndTableWithoutSum)
{
    KernelBuilder kb;
    kb.object(QStringLiteral("CoolingCircuit"), QStringLiteral("circC_1"))
        .object(QStringLiteral("CoolingDistribution"), QStringLiteral("cdist_1"), QStringLiteral("circC_1"))
        .object(QStringLiteral("CoolingPump"), QStringLiteral("cpump_2"), QStringLiteral("cdist_1"));
    // The pump is kept by reference and changed again for every case below, so each case has to
    // set both the mode and the cooling power.
    KernelObject& p = kb.building().object(QStringLiteral("cpump_2"));
    for (const char* k : {"MaxPipeLength", "FlowRate", "DeltaTheta", "PressureHead"})
        p.setSingle(QStringLiteral("Value"), 1, QString::fromLatin1(k));
    // Hydraulic power, this factor and the cooling power make up the specific power: 200 × 0.5 / 4
    // = 25 W/kW.
    p.setSingle(QStringLiteral("Value"), 200, QStringLiteral("HydraulicPower"));
    p.setSingle(QStringLiteral("Value"), 0.5F, QStringLiteral("Fe"));
    for (const char* k : {"AuxiliaryEnergy", "RunningTime", "PartLoad", "HydraulicEnergy", "Expenditure"})
        stated(p, k, 5, 1);
    // Mode 0 drops the ratio line at the start, and a cooling power of 0 drops the W/kW line,
    // whose divisor it would be. That leaves 11 lines with both present and 10 when either is
    // missing.
    const struct {
        int mode;
        float power;
        int lines;
    } cases[] = {{0, 4, 10}, {1, 4, 11}, {1, 0, 10}};
    for (const auto& c : cases) {
        p.set(QStringLiteral("OperatingMode"), c.mode);
        p.setSingle(QStringLiteral("Value"), c.power, QStringLiteral("CoolingPower"));
        Doc doc;
        TPlantCall call{&kb.building(), &p};
        call.monthlyValues = true;
        WritePlantParagraph(QStringLiteral("WriteCoolingPump"), doc.d, call);
        const QStringList l = doc.lines();
        ASSERT_EQ(l.size(), c.lines);
        // Tests the first line in both directions: it must be the ratio line for mode 1 and must
        // not be for mode 0.
        EXPECT_EQ(l[0].startsWith(QStringLiteral("Verhältnis")), c.mode != 0);
        if (c.power != 0) {
            EXPECT_EQ(valueOf(l[l.size() - 2]), QStringLiteral("25,00 W/kW")); // 200 × 0.5 / 4
        }
        const auto t = doc.tables();
        ASSERT_EQ(t.size(), 1U);
        // Three head rows and twelve months make 15; a sixteenth row would be the sum row that
        // this table does not have.
        EXPECT_EQ(t[0]->rows(), 15); // no "Summe" row
    }
}

TEST(PlantParagraphs, HeatPumpCopTables)
{
    KernelBuilder kb;
    kb.object(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_1"))
        .object(QStringLiteral("HeatGenerator8"), QStringLiteral("hgen8_2"), QStringLiteral("unitH_1"))
        .object(QStringLiteral("HeatGeneratorType8"), QStringLiteral("hgen8Type_2"))
        .set(QStringLiteral("hgen8_2"), QStringLiteral("Carrier"), QStringLiteral("id_Electrical"))
        .single(QString(), QStringLiteral("PrimaryFactor"), 1.8F, QStringLiteral("id_Electrical"));
    KernelObject& hp = kb.building().object(QStringLiteral("hgen8_2"));
    KernelObject& type = kb.building().object(QStringLiteral("hgen8Type_2"));
    // Energies and shares all get a year of 2, from which the 8 kWh/a near the end of the
    // paragraph is computed.
    for (const char* k : {"SPFW", "SPFH", "HeatCoveredW", "HeatCoveredH", "ShareW", "ShareH"})
        stated(hp, k, 2, 1);
    const auto point = [](float source, float sink, float cop, float phi) {
        wb::kernel::PerformancePoint p;
        p.sourceTemperature = source;
        p.sinkTemperature = sink;
        p.cop = cop;
        p.phi = phi;
        return p;
    };
    // The source temperatures 2.5 and 3.5 lie halfway between whole degrees and become the rows
    // for 2 °C and 4 °C. The sink temperatures take their columns in the order they first appear,
    // 35, 55, 45, and are not sorted.
    type.addPerformancePoint(0, point(2.5F, 35, 3.0F, 1.0F));
    type.addPerformancePoint(0, point(3.5F, 55, 2.0F, 0.9F));
    type.addPerformancePoint(0, point(2.5F, 45, 2.5F, 0.95F));
    type.addPerformancePoint(0, point(2.5F, 35, 3.25F, 1.0F)); // a later equal point wins
    // Points added under 5 form the second table, while those under 0 form the heating table. The
    // value in seventh appears there in the column headed "Ps,P0 [W]".
    wb::kernel::PerformancePoint water = point(7, 50, 2.75F, 0);
    water.seventh = 150.0F;
    type.addPerformancePoint(5, water);

    for (const int airCode : {0, 1}) {
        type.set(QStringLiteral("AirCode"), airCode);
        Doc doc;
        WritePlantParagraph(QStringLiteral("WriteHeatPump"), doc.d, {&kb.building(), &hp, &type});
        const auto t = doc.tables();
        // Only the two groups that hold points produce a table.
        ASSERT_EQ(t.size(), 2U);
        QTextTable* h = t[0];
        // One column for the source temperature and two for each of the three sink temperatures: 1
        // + 3 × 2 = 7.
        EXPECT_EQ(h->columns(), 7);
        // Four head rows and one row for each of the two rounded source temperatures.
        EXPECT_EQ(h->rows(), 6);
        EXPECT_EQ(cell(h, 0, 0), QStringLiteral("COP für Heizung einstufig:") + QChar(0x2028)); // the line break
        // The sink headings stand in columns 1, 3 and 5, the first column of each pair.
        EXPECT_EQ(cell(h, 1, 2), QStringLiteral("35 °C"));
        EXPECT_EQ(cell(h, 3, 2), QStringLiteral("55 °C"));
        EXPECT_EQ(cell(h, 5, 2), QStringLiteral("45 °C"));
        EXPECT_EQ(cell(h, 0, 4), QStringLiteral("2 °C"));
        EXPECT_EQ(cell(h, 0, 5), QStringLiteral("4 °C"));
        // Two points share source 2.5 and sink 35, with 3.0 and 3.25; the table shows the one
        // added last.
        EXPECT_EQ(cell(h, 1, 4), QStringLiteral("3,250"));
        EXPECT_EQ(cell(h, 1, 5), QStringLiteral("0,000")); // no point at 4 °C / 35 °C
        EXPECT_EQ(cell(h, 2, 5), QStringLiteral("0,000"));
        EXPECT_EQ(cell(t[1], 2, 3), QStringLiteral("Ps,P0 [W]"));
        EXPECT_EQ(cell(t[1], 2, 4), QStringLiteral("150"));
        const QStringList l = doc.lines();
        // outdoor air to room air: only the test-bench difference before the tables
        EXPECT_EQ(l.size(), (airCode == 1 ? 1 : 8) + 11);
        EXPECT_EQ(valueOf(l[l.size() - 2]), QStringLiteral("8 kWh/a")); // 2 × 2 + 2 × 2
    }
    // Halves go to the even neighbour: 2.5 becomes 2 where ordinary rounding would give 3, and 3.5
    // becomes 4. A value far too large for an int throws instead of being cut down.
    EXPECT_EQ(RoundTemperature(2.5), 2);
    EXPECT_EQ(RoundTemperature(3.5), 4);
    EXPECT_EQ(RoundTemperature(-2.5), -2);
    EXPECT_THROW(RoundTemperature(1e12), wb::EInternException);
}

// A value the kernel has not computed is written "--", never a plausible 0, and the member goes
// on; a read the kernel refuses ends the member and keeps the lines written before it.
TEST(PlantParagraphs, NotComputedValuesAreDashedAndAFailedReadEndsTheMember)
{
    KernelBuilder kb;
    // Only the area is set, so the other two lines of the paragraph have nothing computed to read.
    kb.object(QStringLiteral("PhotovoltaicSystem"), QStringLiteral("PV_1")).set(QStringLiteral("PV_1"), QStringLiteral("Area"), 20.0F);
    KernelObject& pv = kb.building().object(QStringLiteral("PV_1"));
    {
        Doc doc;
        WritePVSystem(doc.d, {&kb.building(), &pv});
        EXPECT_EQ(doc.lines(), (QStringList{QStringLiteral("Gesamtfläche der PV-Anlage ohne Randeinbindung ANetto:\t20,00 m²"),
                                            QStringLiteral("Systemleistungsfaktor fperf:\t--"),
                                            QStringLiteral("flächenbezogener Peakleistungskoeffizient Kpk:\t--")}));
    }
    {
        // a boiler of which the kernel computed its heat only: its daily loss and auxiliary power
        // not computed
        KernelBuilder b;
        b.object(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_1")).object(QStringLiteral("HeatGenerator1"), QStringLiteral("hgen1_1"), QStringLiteral("unitH_1"));
        KernelObject& boiler = b.building().object(QStringLiteral("hgen1_1"));
        boiler.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
        std::array<float, 12> m{};
        m.fill(100);
        boiler.series(QStringLiteral("ComponentSeries"), QStringLiteral("HeatCoveredH")).set(1200, m);
        // A year stated as 0 counts as computed and is written as "0 kWh/a". The series that were
        // never set, such as the daily loss, give "--" instead.
        boiler.series(QStringLiteral("ComponentSeries"), QStringLiteral("HeatCoveredW")).set(0, {});
        Doc doc;
        WritePlantParagraph(QStringLiteral("WriteBoiler"), doc.d, {&b.building(), &boiler});
        const QStringList l = doc.lines();
        struct Expected {
            const char* start;
            const char* value;
        };
        for (const Expected& e : {Expected{"tägliche Erzeugungsverluste", "-- kWh/d"},
                                  Expected{"Leistungsaufnahme Hilfsenergie", "-- kW"},
                                  Expected{"vom Erzeuger gedeckte Wärmeenergie H", "1.200 kWh/a"},
                                  Expected{"vom Erzeuger gedeckte Wärmeenergie TW", "0 kWh/a"}}) {
            // Lines are found by their beginning and not by index, because lines that are left out
            // shift the positions of the ones after them.
            const auto it = std::find_if(l.begin(), l.end(), [&](const QString& x) { return x.startsWith(QString::fromUtf8(e.start)); });
            // Must hold before the iterator is used below; on failure the message prints all the
            // lines that were written.
            ASSERT_NE(it, l.end()) << e.start << "\n" << l.join('\n').toStdString();
            // Compares the last field after a tab, so the unit is checked along with the number or
            // the dashes.
            EXPECT_EQ(it->section(QLatin1Char('\t'), -1), QString::fromUtf8(e.value)) << e.start;
        }
        // a line whose condition reads what was not computed is left out
        EXPECT_FALSE(l.join('\n').contains(QStringLiteral("mittlere Kesseltemperatur"))) << l.join('\n').toStdString();
        // A value that was not computed must not reach the text as a number that is none.
        for (const QString& x : l)
            EXPECT_FALSE(x.contains(QStringLiteral("NAN"))) << x.toStdString();
    }
    // a derived attribute not derived yet is dashed, an integer line too; a result the kind does
    // not have ends the member there, the lines before it stay
    const std::vector<plantlines::Line> table = {
        {"X", plantlines::LineKind::Value, "Fläche:\t%.2n m²\r", "a:Area", 1, ""},
        {"X", plantlines::LineKind::Value, "Peakleistung:\t%.2n kWp\r", "a:PeakPower", 1, ""},
        {"X", plantlines::LineKind::Integer, "Faktor:\t%d\r", "v:PerformanceFactor", 1, ""},
        {"X", plantlines::LineKind::Value, "Nutzenergie:\t%.0n kWh/a\r", "u:0/b", 1, ""},
        {"X", plantlines::LineKind::Text, "danach\r", "", 1, ""},
    };
    Doc doc;
    // The fourth line asks for the use series "0/b", which a photovoltaic system does not have, so
    // the exception leaves WritePlantLines() there. Neither that line nor the plain text "danach"
    // behind it may appear in the document.
    EXPECT_THROW(WritePlantLines(table, QStringLiteral("X"), doc.d, {&kb.building(), &pv}), wb::EKernelException);
    EXPECT_EQ(doc.lines(), (QStringList{QStringLiteral("Fläche:\t20,00 m²"), QStringLiteral("Peakleistung:\t-- kWp"),
                                        QStringLiteral("Faktor:\t--")}));
    // An unknown member name raises another exception type than a refused kernel read, so a caller
    // can tell the two apart.
    EXPECT_THROW(WritePlantParagraph(QStringLiteral("WriteNothing"), doc.d, {&kb.building(), &pv}), wb::EInternException);
}

namespace {

// Sets up the real calculation engine, where the tests above only state results by hand. The
// calculation is installed before the engine is initialised.
struct Kernel {
    wb::kernel::KernelNavigator nav;
    Kernel()
    {
        wb::kernel::calc::installKernelCalculation();
        const QString dir = wb::resourceDir();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a constructor. After
        // a failure the test therefore carries on with an engine that did not start.
        EXPECT_EQ(nav.InitCalculationEngine(dir, 0, wb::shell::kernelDatabasePassword(nullptr, dir)), 0);
    }
};

} // namespace

// A small house calculated by the kernel: the roles the paragraphs read are filled by meaning.
TEST(PlantParagraphs, ParagraphsOfACalculatedHouse)
{
    // The test builds a small house, calculates it once, compares kernel results with each other
    // and then compares the written paragraphs with those results. k is declared before the
    // building, so the engine is destroyed after it.
    Kernel k;
    auto b = k.nav.GetCalculationEngine().CreateBuilding(QStringLiteral("Haus"));
    KernelObject& z = b->create(QStringLiteral("Zone"), QStringLiteral("z_1"), QStringLiteral("Haus"));
    z.set(QStringLiteral("UsageProfile"), QStringLiteral("w01_ResidentialBuilding_EFH"));
    z.set(QStringLiteral("UseUserProfile"), true);
    z.set(QStringLiteral("UPTempHSoll"), 20.0F);
    z.set(QStringLiteral("NetFloorArea"), 150.0F);
    z.set(QStringLiteral("NetVolume"), 375.0F);
    z.set(QStringLiteral("AirChange"), 0.6F);
    z.set(QStringLiteral("DHWDemand"), 35.0F);
    KernelObject& wall = z.create(QStringLiteral("Component"), QStringLiteral("b_2"), QStringLiteral("Wand"));
    wall.set(QStringLiteral("Area"), 200.0F);
    wall.set(QStringLiteral("U"), 0.3F);

    KernelObject& c = b->create(QStringLiteral("HeatingCircuit"), QStringLiteral("circH_10"));
    c.set(QStringLiteral("DesignTemperaturesGiven"), true);
    // The flow of 55 and return of 45 °C average to the 50 °C expected in the circuit's third
    // line. Less the zone's set point of 20 °C, this gives the 30 °C in the fourth.
    c.set(QStringLiteral("DesignFlowTemperature"), 55.0F);
    c.set(QStringLiteral("DesignReturnTemperature"), 45.0F);
    KernelObject& e = c.create(QStringLiteral("HeatEmission1"), QStringLiteral("emisH1_11"));
    // The radiators ask for the whole zone, but the emitter of the air-handling circuit further
    // down takes half of it, so only half of the demand is left for them.
    e.setZoneShare(QStringLiteral("z_1"), 1.0F);
    for (const char* a : {"EtaL", "EtaC", "EtaB"})
        e.set(QString::fromLatin1(a), 0.95F);
    KernelObject& d = c.create(QStringLiteral("HeatingDistribution"), QStringLiteral("distH_10"));
    KernelObject& pipe = d.create(QStringLiteral("HeatingPipeV"), QStringLiteral("pipeHV_12"));
    pipe.set(QStringLiteral("Length"), 30.0F);
    pipe.set(QStringLiteral("LengthStandard"), false);
    pipe.set(QStringLiteral("LineU"), 0.25F);
    KernelObject& pump = d.create(QStringLiteral("HeatingPump"), QStringLiteral("pumpH_13"));
    pump.set(QStringLiteral("Power"), 40.0F);
    pump.set(QStringLiteral("GeneratorPressure"), 20.0F);
    // The generator pressure is entered here, but the design pressure is not. That gap is what the
    // fallback lists report below and why the pump paragraph shows 0 kPa in its second line.
    pump.set(QStringLiteral("GeneratorPressureStandard"), false);
    // the circuit of an air-handling unit books its auxiliary energy under the air-handling use
    KernelObject& air = b->create(QStringLiteral("HeatingCircuitAirNonRes"), QStringLiteral("circHAC_14"));
    KernelObject& airDist = air.create(QStringLiteral("HeatingDistributionAir"), QStringLiteral("distHAC_14"));
    airDist.create(QStringLiteral("HeatingPump"), QStringLiteral("pumpH_15")).set(QStringLiteral("Power"), 25.0F);
    air.create(QStringLiteral("HeatEmission1"), QStringLiteral("emisH1_16")).setZoneShare(QStringLiteral("z_1"), 0.5F);
    // and so does the cooling circuit of an air-handling unit (the zone is cooled in summer)
    z.set(QStringLiteral("Cooled"), true);
    // This set point and the gains on the next line are meant to give the zone a cooling demand;
    // without one the cooling pump would have no work, and the check that coolW is above 0 would
    // fail.
    z.set(QStringLiteral("UPTempCSoll"), 21.0F);
    z.set(QStringLiteral("UPQip"), 400.0F);
    KernelObject& coolAir = b->create(QStringLiteral("CoolingCircuitAir"), QStringLiteral("circCAC_17"));
    coolAir.create(QStringLiteral("CoolingEmission"), QStringLiteral("emisC_18")).setZoneShare(QStringLiteral("z_1"), 1.0F);
    coolAir.create(QStringLiteral("CoolingDistributionAir"), QStringLiteral("cdistAC_17"))
        .create(QStringLiteral("CoolingPumpAir"), QStringLiteral("cpumpAC_19"))
        .set(QStringLiteral("Power"), 30.0F);
    KernelObject& u = b->create(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_20"));
    KernelObject& g = u.create(QStringLiteral("HeatGenerator1"), QStringLiteral("hgen1_21"));
    g.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
    g.set(QStringLiteral("Efficiency"), 0.9F);
    // One unit covers both heating circuits in full, so the boiler's final energy for heating has
    // to match the unit's uses 0 and 1 together. The cooling circuit is given no coverage.
    b->addCoverage(QStringLiteral("unitH_20"), QStringLiteral("circH_10"), 1.0F);
    b->addCoverage(QStringLiteral("unitH_20"), QStringLiteral("circHAC_14"), 1.0F);
    // Objects, shares and coverages all have to be in place before this call, since everything
    // below reads the results of this one run.
    k.nav.GetCalculationEngine().Calculate(*b);

    const auto year = [](const KernelObject& o, const QString& role, const QString& key) {
        return double(o.series(role, key).Annual());
    };
    // the radiators deliver the half the air-handling circuit leaves of the zone's demand
    const double qb = year(e, QStringLiteral("ComponentSeries"), QStringLiteral("Delivered"));
    // Keeps the next checks meaningful: their tolerance is a thousandth of qb and would shrink to
    // nothing if no heat were delivered.
    ASSERT_GT(qb, 500);
    EXPECT_NEAR(qb, 0.5 * double(z.series(QStringLiteral("QhbTotal")).Annual()), 1e-3 * qb);
    EXPECT_NEAR(year(c, QStringLiteral("UseEnergy"), QStringLiteral("0/b")), qb, 1e-3 * qb);
    // The radiator circuit books under use 0 only, so use 1 has to be exactly 0.
    EXPECT_EQ(year(c, QStringLiteral("UseEnergy"), QStringLiteral("1/b")), 0);
    const double airW = year(air, QStringLiteral("UseEnergy"), QStringLiteral("1/W"));
    EXPECT_GT(airW, 0);
    // The mirror image of the radiator circuit: the pump energy stands under use 1, and nothing
    // may be left under use 0.
    EXPECT_EQ(year(air, QStringLiteral("UseEnergy"), QStringLiteral("0/W")), 0);
    EXPECT_NEAR(airW, double(air.series(QStringLiteral("AuxiliaryMonths")).Annual()), 1e-3);
    const double coolW = year(coolAir, QStringLiteral("UseEnergy"), QStringLiteral("1/W"));
    EXPECT_GT(coolW, 0);
    EXPECT_EQ(year(coolAir, QStringLiteral("UseEnergy"), QStringLiteral("0/W")), 0);
    Doc coolDoc;
    WritePlantParagraph(QStringLiteral("WriteCoolingCircuitAHU"), coolDoc.d, {b.get(), &coolAir});
    // its four lines, then what the kernel counted on a fallback for it, under its heading
    const QStringList fallbacks = wb::kernel::calc::lossFreeItems(*b, &coolAir);
    // The count below includes one line for the heading, which is only right when there is at
    // least one fallback to list.
    ASSERT_FALSE(fallbacks.isEmpty());
    ASSERT_EQ(coolDoc.lines().size(), 4 + 1 + fallbacks.size());
    // The expected text is formatted from the kernel's own result with the separator switched on,
    // as in Doc, so the check does not depend on a fixed number.
    EXPECT_EQ(valueOf(coolDoc.lines()[3]), FormatText(QStringLiteral("%.0n kWh/a"), {coolW}, true));
    EXPECT_EQ(coolDoc.lines()[4], QString::fromUtf8(wb::kernel::calc::kLossFreeHeading));
    for (int i = 0; i < fallbacks.size(); ++i)
        EXPECT_EQ(coolDoc.lines()[5 + i], fallbacks[i]);
    // the unit: outg = b + ce + d + s of each use; g = f + reg - outg
    for (int use = 0; use < 3; ++use) {
        const auto at = [&](const char* item) { return year(u, QStringLiteral("UseEnergy"), QStringLiteral("%1/%2").arg(use).arg(QLatin1String(item))); };
        EXPECT_NEAR(at("outg"), at("b") + at("ce") + at("d") + at("s"), 1e-2) << use;
        EXPECT_NEAR(at("g"), at("f") + at("reg") - at("outg"), 1e-2) << use;
    }
    EXPECT_NEAR(year(u, QStringLiteral("UseEnergy"), QStringLiteral("0/f")) + year(u, QStringLiteral("UseEnergy"), QStringLiteral("1/f")),
                year(g, QStringLiteral("ComponentSeries"), QStringLiteral("FinalEnergyH")), 1.0);
    // The pump keeps its auxiliary energy both as a series and as a single value, and the two have
    // to agree.
    EXPECT_NEAR(year(pump, QStringLiteral("ComponentSeries"), QStringLiteral("AuxiliaryEnergy")),
                double(pump.single(QStringLiteral("Value"), QStringLiteral("AuxiliaryEnergy"))), 1e-2);

    Doc doc;
    TPlantCall call{b.get(), &c};
    call.monthlyValues = true;
    call.variant = 1;
    WritePlantParagraph(QStringLiteral("WriteHeatingCircuit"), doc.d, call);
    QStringList l = doc.lines();
    // the circuit lists what its objects were counted without (its pump's design pressure)
    const QStringList circuitFallbacks = wb::kernel::calc::lossFreeItems(*b, &c);
    // Six lines of its own come first, so the heading stands at index 6 and the fallbacks begin at
    // index 7.
    ASSERT_EQ(l.size(), 6 + 1 + circuitFallbacks.size());
    EXPECT_EQ(l[6], QString::fromUtf8(wb::kernel::calc::kLossFreeHeading));
    EXPECT_EQ(l.mid(7), circuitFallbacks);
    // Finding the design pressure here shows that a circuit also lists the fallbacks of the
    // objects below it, since the value is missing on the pump and not on the circuit.
    EXPECT_TRUE(circuitFallbacks.join('\n').contains(QStringLiteral("(Differenzdruck im Auslegungspunkt): "))) << circuitFallbacks.join('\n').toStdString();
    EXPECT_EQ(valueOf(l[0]), QStringLiteral("55 °C"));
    EXPECT_EQ(valueOf(l[2]), QStringLiteral("50 °C"));
    EXPECT_EQ(valueOf(l[3]), QStringLiteral("30 °C"));
    EXPECT_EQ(valueOf(l[4]), FormatText(QStringLiteral("%.0n kWh/a"), {qb}, true));
    ASSERT_EQ(doc.tables().size(), 1U);

    // the pump: its entered power over its hours; the design pressure has no standard (0), no
    // expenditure factor is applied
    Doc pumpDoc;
    WritePlantParagraph(QStringLiteral("WriteHeatingPump"), pumpDoc.d, {b.get(), &pump});
    const QStringList pl = pumpDoc.lines();
    // and lists its design pressure difference counted as 0
    ASSERT_EQ(pl.size(), 5 + 1 + wb::kernel::calc::lossFreeItems(*b, &pump).size());
    EXPECT_EQ(pl.mid(6), wb::kernel::calc::lossFreeItems(*b, &pump));
    EXPECT_EQ(valueOf(pl[0]), QStringLiteral("20 kPa"));
    EXPECT_EQ(valueOf(pl[1]), QStringLiteral("0 kPa"));
    EXPECT_EQ(valueOf(pl[2]), QStringLiteral("40 W"));
    EXPECT_EQ(valueOf(pl[3]), QStringLiteral("1,00"));
    const double hours = year(pump, QStringLiteral("ComponentSeries"), QStringLiteral("RunningTime"));
    // With no running hours the energy check below would compare 0 with 0 and prove nothing.
    ASSERT_GT(hours, 0);
    // The entered 40 W times the running hours, divided by 1000, gives kWh. The hours come from
    // the kernel, so the expected text follows its result.
    EXPECT_EQ(valueOf(pl[4]), FormatText(QStringLiteral("%.0n kWh/a"), {40 * hours / 1000}, true));
    Doc pipeDoc;
    WritePlantParagraph(QStringLiteral("WriteHeatingPipes"), pipeDoc.d, {b.get(), &pipe});
    EXPECT_EQ(pipeDoc.lines().size(), 3);
    // The test never sets this factor, so it has to come from the engine's own data for the
    // carrier. The tolerance is needed because 1.1 as a float is not exactly 1.1 as a double.
    EXPECT_NEAR(double(b->single(QStringLiteral("PrimaryFactor"), QStringLiteral("id_NaturalGas"))), 1.1, 1e-6);
}

