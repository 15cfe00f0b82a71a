// "Datenbank Grafiken" offscreen: locks of shipped definitions, copy, value-type and variant-mode
// rules, the preview's sample points, the height buttons, the editor, reset and reopening.
#include "report/chartdb/ChartDatabaseWindow.h"

#include "shell/datamodule/TData.h"
#include "support/TempDir.h"
#include "support/TableRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace wb::report;
using wb::shell::MemTable;
using wb::shell::TData;

namespace {

using wbtest::addRow;

ChartLayout oneSeries()
{
    ChartLayout c = DefaultChartLayout();
    ChartSeries s;
    s.title = QStringLiteral("Reihe");
    s.add(5, QStringLiteral("Wert 1"));
    c.series << s;
    return c;
}

struct Env {
    wbtest::TempDir tmp;
    TData data;
    QStringList boxes;
    TfrmGrafikDB* w = nullptr; // frees itself on close

    Env()
    {
        for (MemTable* t : {&data.GrafikTabelle(), &data.StandardGrafikenTabelle(), &data.GrafikwerteTabelle()})
            if (!t->active())
                t->open();
        MemTable& v = data.GrafikwerteTabelle();
        v.emptyTable();
        addRow(v, {{"Bezeichnung", "Heizwärmebedarf"}, {"Wert", 1001}, {"Einzel", true}, {"Titel", "Heizwärmebedarf"}});
        addRow(v, {{"Bezeichnung", "Endenergiebedarf"}, {"Wert", 1002}, {"Einzel", true}, {"Titel", "Endenergiebedarf"}});
        addRow(v, {{"Bezeichnung", "Heizwärmebedarf (monatlich)"}, {"Wert", 1100}, {"Monatlich", true}, {"Titel", "Qh"}});
        addRow(v, {{"Bezeichnung", "Standards"}, {"Wert", 3005}, {"Reihe", true}, {"Titel", "Standards"}});
        const QString layout = ChartLayoutToText(oneSeries());
        for (MemTable* t : {&data.StandardGrafikenTabelle(), &data.GrafikTabelle()})
            addRow(*t, {{"Bezeichnung", "Energiebilanz"}, {"Ueberschrift", "Bilanz"}, {"Fix", true}, {"Wertetyp", 1},
                        {"Vartyp", 1}, {"Wert1", 1001}, {"Hoehe", 0.44}, {"ChartData", layout}});
        addRow(data.GrafikTabelle(), {{"Bezeichnung", "Eigene"}, {"Ueberschrift", "Meine"}, {"Wertetyp", 1}, {"Vartyp", 1},
                                      {"Wert1", 1001}, {"Wert2", 1002}, {"Hoehe", 0.25}, {"ChartData", layout}});
        open();
    }
    ~Env() { closeWindow(); }
    void closeWindow()
    {
        if (w)
            w->close();
        w = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void open()
    {
        wb::components::CatalogueContext c;
        c.data = &data;
        c.configDir = tmp.path();
        c.textDir = tmp.path();
        c.striped = [] { return false; };
        c.message = [this](const QString& t, const QString& x) { boxes << t + u'|' + x; };
        c.confirm = [](const QString&, const QString&) { return true; };
        c.runDialog = [](QDialog&) { return true; };
        std::array<QColor, 10> colours;
        for (int i = 0; i < 10; ++i)
            colours[std::size_t(i)] = QColor::fromHsv(i * 30, 255, 200);
        closeWindow();
        w = new TfrmGrafikDB(c, colours);
        w->show();
        w->activated();
    }
    MemTable& t() { return data.GrafikTabelle(); }
    void go(const char* name)
    {
        w->postPending();
        ASSERT_TRUE(t().locate("Bezeichnung", QString::fromUtf8(name)));
    }
    bool enabled(const char* name) { return w->control(QString::fromLatin1(name))->isEnabled(); }
    void choose(const char* combo, int value)
    {
        auto* c = qobject_cast<QComboBox*>(w->control(QString::fromLatin1(combo)));
        ASSERT_TRUE(c);
        const int i = c->findData(value);
        ASSERT_GE(i, 0) << combo << " " << value;
        c->setCurrentIndex(i);
    }
    QVariant value(const char* f) { return t().fieldByName(QString::fromLatin1(f)).value(); }
};

} // namespace

TEST(ChartWindow, ShippedDefinitionIsLockedAndItsCopyIsNot)
{
    Env e;
    EXPECT_EQ(chartWindowSpec().searchCategories,
              (QStringList{"Unbekannt", "Jahreswerte", "Monatswerte", "sonstige Reihen", "Nutzungsdauer"}));
    e.go("Energiebilanz");
    for (const char* n : {"dbedtBezeichnung", "dbedtUeberschrift", "dbcbWertetyp", "dbcbVartyp", "dblcbW1", "dblcbW2", "dbcbNeg1", "dbcbOneSerie"})
        EXPECT_FALSE(e.enabled(n)) << n;
    EXPECT_TRUE(e.w->btnStandard->isEnabled());
    e.w->copyRecord();
    EXPECT_EQ(e.value("Bezeichnung").toString(), "Energiebilanz (Kopie)");
    EXPECT_FALSE(e.value("Fix").toBool());
    for (const char* n : {"dbedtBezeichnung", "dbcbWertetyp", "dblcbW1", "dblcbW2", "dbcbOneSerie"})
        EXPECT_TRUE(e.enabled(n)) << n;
    EXPECT_FALSE(e.enabled("dblcbW3")); // the chain: box 2 is empty
    EXPECT_FALSE(e.w->btnStandard->isEnabled());
    EXPECT_EQ(e.t().recordCount(), 3);
}

TEST(ChartWindow, ValueTypeAndVariantModeRules)
{
    Env e;
    e.go("Eigene");
    // monthly values: Wert1 cleared, the preview empty, one series not possible
    e.choose("dbcbWertetyp", 2);
    EXPECT_TRUE(e.value("Wert1").isNull() || e.value("Wert1").toInt() == 0);
    EXPECT_TRUE(e.w->Preview.series.isEmpty());
    EXPECT_FALSE(e.enabled("dbcbOneSerie"));
    EXPECT_TRUE(e.enabled("dblcbW1"));
    QStringList listed;
    auto* w1 = qobject_cast<QComboBox*>(e.w->control("dblcbW1"));
    for (int i = 0; i < w1->count(); ++i)
        listed << w1->itemText(i);
    EXPECT_TRUE(listed.contains("Heizwärmebedarf (monatlich)")) << listed.join('|').toStdString();
    EXPECT_FALSE(listed.contains("Endenergiebedarf")) << listed.join('|').toStdString();
    // other series compared between two variants: only the first value
    e.choose("dbcbWertetyp", 3);
    e.t().fieldByName("Wert2").setAsInteger(1002);
    e.choose("dbcbVartyp", 2);
    EXPECT_TRUE(e.value("Wert2").isNull() || e.value("Wert2").toInt() == 0);
    for (const char* n : {"dblcbW2", "dblcbW3", "dblcbW7"})
        EXPECT_FALSE(e.enabled(n)) << n;
    EXPECT_FALSE(e.enabled("dbcbOneSerie"));
    // the stored layout follows the preview
    ChartLayout stored;
    QString error;
    ASSERT_TRUE(ChartLayoutFromText(e.value("ChartData").toString(), stored, &error)) << error.toStdString();
    EXPECT_EQ(stored.series.size(), e.w->Preview.series.size());
}

TEST(ChartWindow, PreviewHoldsOneSetOfSamplePoints)
{
    Env e;
    e.go("Eigene");
    e.choose("dbcbWertetyp", 2);
    e.t().fieldByName("Wert1").setAsInteger(1100);
    for (int i = 0; i < 3; ++i)
        e.w->UpdatePreview();
    ASSERT_EQ(e.w->Preview.series.size(), 1);
    EXPECT_EQ(e.w->Preview.series[0].points.size(), 12);
    EXPECT_EQ(e.w->Preview.series[0].points[1].label, "Feb");
    EXPECT_EQ(e.w->Preview.series[0].points[1].value, 765);
    EXPECT_EQ(e.w->Preview.title.value(0), "Meine");
    // all variants by months: six series, the sample shifted by 10 per series
    e.choose("dbcbVartyp", 3);
    ASSERT_EQ(e.w->Preview.series.size(), 6);
    EXPECT_EQ(e.w->Preview.series[5].points[0].value, 1234 + 50 * 5);
    // single values of all variants with a negative position
    e.choose("dbcbWertetyp", 1);
    e.t().fieldByName("Wert1").setAsInteger(1001);
    e.t().fieldByName("Neg1").setAsBoolean(true);
    e.w->UpdatePreview();
    ASSERT_EQ(e.w->Preview.series.size(), 1);
    EXPECT_EQ(e.w->Preview.series[0].points.size(), 6);
    EXPECT_EQ(e.w->Preview.series[0].points[0].label, "Variante");
    EXPECT_EQ(e.w->Preview.series[0].points[0].value, 12345); // x = -1 x 0
    EXPECT_EQ(e.w->PreviewImage->pixmap().size(), QSize(700, int(0.25 * 700)));
}

TEST(ChartWindow, HeightButtonsStopAtTheirLimits)
{
    Env e;
    e.go("Eigene");
    e.w->spbtnHoeheDown->click();
    EXPECT_NEAR(e.value("Hoehe").toDouble(), 0.15, 1e-9);
    e.w->spbtnHoeheDown->click();
    EXPECT_NEAR(e.value("Hoehe").toDouble(), 0.15, 1e-9);
    EXPECT_EQ(e.w->PreviewImage->pixmap().height(), 105);
    e.t().fieldByName("Hoehe").setAsFloat(1.85);
    e.w->spbtnHoeheUp->click();
    EXPECT_NEAR(e.value("Hoehe").toDouble(), 1.95, 1e-9);
    e.w->spbtnHoeheUp->click();
    EXPECT_NEAR(e.value("Hoehe").toDouble(), 1.95, 1e-9);
}

TEST(ChartWindow, EditStandardAndReopen)
{
    Env e;
    e.go("Eigene");
    e.w->editChart = [](ChartLayout& c) {
        c.series[0].colour = QColor("#102030");
        c.series[0].kind = SeriesKind::Line;
        c.legendVisible = false;
        return true;
    };
    e.w->btnWorkOnChart->click();
    e.w->postPending();
    EXPECT_TRUE(e.value("ChartData").toString().contains("#102030"));
    // the shipped editor dialog: what it shows comes back unchanged
    {
        TfrmChartEdit d(e.w->Preview);
        ChartLayout back = d.result();
        back.width = e.w->Preview.width;
        back.height = e.w->Preview.height;
        EXPECT_EQ(back, e.w->Preview);
        d.edReiheFarbe->setText("#abcdef");
        d.tblPunktfarben->item(2, 0)->setText("#ff0000");
        d.cbAutomatisch->setChecked(false);
        d.edMinimum->setText("10");
        d.edMaximum->setText("5"); // not above the minimum: stays automatic
        const ChartLayout r = d.result();
        EXPECT_EQ(r.series[0].colour, QColor("#abcdef"));
        EXPECT_EQ(r.series[0].pointColours[2], QColor("#ff0000"));
        EXPECT_TRUE(r.left.automatic);
    }
    e.open(); // reopened: the stored layout
    e.go("Eigene");
    e.w->ChartDataMemoChange();
    ASSERT_EQ(e.w->Preview.series.size(), 1);
    EXPECT_EQ(e.w->Preview.series[0].colour, QColor("#102030"));
    EXPECT_EQ(e.w->Preview.series[0].kind, SeriesKind::Line);
    EXPECT_FALSE(e.w->Preview.legendVisible);

    // a shipped definition changed behind the window goes back to the standard one
    e.go("Energiebilanz");
    e.t().edit();
    e.t().fieldByName("Ueberschrift").setAsString("verändert");
    e.t().post();
    e.w->btnStandard->click();
    EXPECT_EQ(e.value("Ueberschrift").toString(), "Bilanz");
    EXPECT_TRUE(e.boxes.isEmpty()) << e.boxes.join('\n').toStdString();
}
