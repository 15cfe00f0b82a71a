// The shared monthly tables of the plant paragraphs: columns, sums, table name, tab stop.
#include "report/sections/PlantFamily.h"
#include "report/sections/PlantMonthlyTables.h"
#include "shell/base/Exceptions.h"
#include "shell/richtext/RichDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace wb::report;
using wb::shell::richtext::RichDocument;

namespace {

// Column comes before row, unlike Qt's cellAt(). The selection spans the whole cell, and Qt's
// separator characters stay in the returned text.
QString cell(QTextTable* t, int col, int row)
{
    QTextTableCell c = t->cellAt(row, col);
    QTextCursor a = c.firstCursorPosition(), b = c.lastCursorPosition();
    a.setPosition(b.position(), QTextCursor::KeepAnchor);
    return a.selectedText();
}

// Only b changes from month to month, from 100 to 111. Its year is 12 × 100 + 66 = 1266, the sum
// expected in the last row, while January alone gives 100.
std::vector<TServiceEnergy> year()
{
    std::vector<TServiceEnergy> m(12);
    for (int i = 0; i < 12; ++i) {
        auto& e = m[std::size_t(i)];
        e.b = 100 + i;
        e.ce = 1;
        e.d = 2;
        e.s = 3;
        e.outg = 4;
        e.g = 5;
        e.reg = 6;
        e.f = 1000.25;
    }
    return m;
}

} // namespace

// Writes one table per service into a fresh document. Cooling has one column fewer than the other
// two, and its heads end differently.
TEST(PlantMonthlyTables, ColumnsOfTheThreeServicesSumsAndTabStop)
{
    const struct {
        TMonthlyService service;
        int columns;
        const char* first;
        const char* last;
    } cases[] = {
        {TMonthlyService::DHW, 8, "Q|Dw|D,|Db", "Q|Dw|D,|Df"},
        {TMonthlyService::Heating, 8, "Q|Dh|D,|Db", "Q|Dh|D,|Df"},
        {TMonthlyService::Cooling, 7, "Q|Dc|D,|Db", "Q|Dc|D,|Dr|De|Dg"},
    };
    for (const auto& c : cases) {
        const QStringList heads = MonthlyServiceHeads(c.service);
        // Asserted, because front() and back() must not be called on an empty list.
        ASSERT_EQ(heads.size(), c.columns);
        EXPECT_EQ(heads.front(), QString::fromLatin1(c.first));
        EXPECT_EQ(heads.back(), QString::fromLatin1(c.last));

        RichDocument rich;
        ReportDocument d{&rich, Flavour::RichText};
        d.attach(&rich, Flavour::RichText);
        const QString name = plantMonthlyTableName(QStringLiteral("unitDHW_12"), 2);
        WriteMonthlyServiceTable(c.service, 0, &d, &d, year(), name, QStringLiteral("TW-Erzeuger"), {});
        QTextTable* t = nullptr;
        // Takes the last table directly under the root frame; the pointer stays null if none was
        // written, which is asserted before the first use.
        for (QTextFrame* f : rich.body()->rootFrame()->childFrames())
            if (auto* tt = qobject_cast<QTextTable*>(f))
                t = tt;
        ASSERT_NE(t, nullptr);
        // The stored name carries "TBL_" in front, which the name passed to the writer does not
        // have.
        EXPECT_EQ(RichDocument::tableName(t), QStringLiteral("TBL_tab_unitDHW_12_2"));
        // The additional column holds the month names.
        EXPECT_EQ(t->columns(), c.columns + 1);
        EXPECT_EQ(t->rows(), 16); // heads, units, line, twelve months, sums (no title row)
        // Three rows come before the months, so January is row 3, December row 14 and the sums row
        // 15.
        EXPECT_EQ(cell(t, 0, 3), QStringLiteral("Januar"));
        EXPECT_EQ(cell(t, 1, 3), QStringLiteral("100,0"));
        EXPECT_EQ(cell(t, 0, 15), QStringLiteral("Summe"));
        EXPECT_EQ(cell(t, 1, 15), QStringLiteral("1266,0"));
        // the 16 cm right tab stop after the table
        const auto tabs = d.cursor().blockFormat().tabPositions();
        ASSERT_EQ(tabs.size(), 1);
        EXPECT_EQ(tabs.front().type, QTextOption::RightTab);
    }
}

// Eleven months must be refused before anything is written: the document is still empty after the
// exception. The message names both the component and the count found.
TEST(PlantMonthlyTables, AResultListNotTwelveLongNamesTheComponent)
{
    RichDocument rich;
    ReportDocument d{&rich, Flavour::RichText};
    d.attach(&rich, Flavour::RichText);
    auto months = year();
    months.pop_back();
    try {
        WriteMonthlyServiceTable(TMonthlyService::Heating, 0, &d, &d, months, QStringLiteral("tab_x_1"),
                                 QStringLiteral("Kessel EG"), {});
        // Reached only if nothing was thrown. An exception of another type passes the handler
        // below and fails the test by itself.
        FAIL();
    } catch (const wb::EKernelException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Komponente \"Kessel EG\": 11 Monatsergebnisse statt 12."));
    }
    EXPECT_TRUE(rich.body()->isEmpty());
}
