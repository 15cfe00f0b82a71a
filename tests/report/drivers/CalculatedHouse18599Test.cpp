// The calculated residential DIN V 18599 house through the zone, plant and short-results forms:
// the printed totals against the kernel's own values (transmission, solar gains recomputed from
// its irradiance, the heating balance, the result sets), and the text of the exported PDF.
#include "report/drivers/Dispatch.h"
#include "report/drivers/DriverFrame.h"
#include "report/drivers/KernelRead.h"

#include "project/composition/Composition.h"

#include "report/support/House18599.h"
#include "report/support/PrintedPages.h"
#include "report/support/ReportReader.h"
#include "shell/richtext/PdfExport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>

using namespace wb::report;
using wb::kernel::KernelBuilding;
using wb::kernel::KernelObject;
using wb::kernel::KernelSeries;
using wbtest::report::BodyText;
using wbtest::report::Cell;
using wbtest::report::Table;

namespace {

// A printed number ("1.234,5") as a value.
double number(const QString& printed)
{
    QString s = printed.trimmed();
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : std::nan("");
}

QString valueOf(const QStringList& out, const QString& label)
{
    for (const QString& l : out)
        if (l.contains(label))
            return l.mid(l.lastIndexOf(QLatin1Char('\t')) + 1).section(QLatin1Char(' '), 0, 0);
    return {};
}

constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

} // namespace

TEST(CalculatedHouse18599, ZoneFormsAgreeWithTheKernel)
{
    wbtest::report::House18599 h;
    ASSERT_TRUE(h.calculate()) << h.p.log.all().toStdString();
    // the reference building's form on its own: its plant paragraphs need plant values the kernel
    // leaves not computed (a standard it never derives) and end that block after its zones
    const auto reference = h.write({41});
    const auto frm = h.write({10, 13, 26});
    for (const auto& [level, text] : h.log)
        EXPECT_LT(level, 3) << text.toStdString();
    const KernelBuilding& b = h.p.building();
    const KernelObject& zone = b.object(QStringLiteral("z_4"));
    const QString name = zone.description();

    // the element table's total: Σ F_x · H of the zone's elements
    double fxH = 0;
    for (const KernelObject* c : KernelBuilding::Components(zone))
        if (c->single(QStringLiteral("HeatTransfer")) > 0.001F)
            fxH += double(c->getFloat(QStringLiteral("Fx")) * c->single(QStringLiteral("HeatTransfer")));
    QTextTable* t1 = Table(frm->TextMemo, QStringLiteral("ZBBT1_10_") + name);
    ASSERT_NE(t1, nullptr) << BodyText(frm->TextMemo).left(2000).toStdString();
    EXPECT_EQ(Cell(t1, 0, t1->rows() - 1), "Gesamt");
    EXPECT_NEAR(number(Cell(t1, 5, t1->rows() - 1)), fxH, 0.006);

    // every window's solar gains recomputed from the kernel's irradiance of its element
    QTextTable* t2 = Table(frm->TextMemo, QStringLiteral("ZBBT2_10_") + name);
    ASSERT_NE(t2, nullptr);
    int row = 3;
    for (const KernelObject* c : KernelBuilding::Components(zone))
        for (const KernelObject* w : KernelBuilding::Windows(*c)) {
            double s = 0;
            for (int m = 0; m < 12; ++m)
                s += kDays[std::size_t(m)] * double(c->series(QStringLiteral("Irradiance")).Month(m));
            const double qs = 0.024 * s * w->getFloat(QStringLiteral("Area")) * std::max(1, w->getInt(QStringLiteral("Count")))
                              * w->getFloat(QStringLiteral("FrameFactor")) * w->single(QStringLiteral("GEff"));
            EXPECT_EQ(Cell(t2, 0, row), w->description());
            EXPECT_NEAR(number(Cell(t2, 7, row)), qs, 1.0) << w->description().toStdString();
            ++row;
        }
    EXPECT_GT(row, 3); // the house has windows
    EXPECT_EQ(Cell(t2, 0, row), "Gesamt");

    // the heating balance's annual useful heat is the zone's Q_h,b
    QTextTable* bal = Table(frm->TextMemo, QStringLiteral("ZBCTH2H_10_4"));
    ASSERT_NE(bal, nullptr);
    EXPECT_NEAR(number(Cell(bal, 7, 17)), zone.series(QStringLiteral("QhbTotal")).Annual(), 1.0);
    EXPECT_EQ(Cell(bal, 0, 0), "Wärmebilanz Heizung für die Nutzungszeit (365,0 Tage)");

    // the zone basics of the same zone; the reference form's zone with the reference values
    QTextTable* basics = Table(frm->TextMemo, QStringLiteral("ZU2T0_13_4"));
    ASSERT_NE(basics, nullptr);
    EXPECT_NEAR(number(Cell(basics, 1, 2).section(QLatin1Char(' '), 0, 0)), zone.getFloat(QStringLiteral("Volume")), 0.05);
    EXPECT_EQ(Cell(basics, 1, 7), "0,05 W/m²K");
    QTextTable* ref = Table(reference->TextMemo, QStringLiteral("ZBBT1_41_") + name);
    ASSERT_NE(ref, nullptr);
    const KernelObject& refWall = h.p.kernel[0].ReferenceBuilding->object(KernelBuilding::Components(zone).front()->name());
    EXPECT_NEAR(number(Cell(ref, 3, 3)), refWall.getFloat(QStringLiteral("U")), 0.0005);

    // the short results' totals are the building's result sets to the printed digit
    const QStringList out = BodyText(frm->TextMemo).split(QLatin1Char('\n'));
    const auto annual = [&](const char* set) { return double(b.summary(QString::fromLatin1(set)).Total().Annual()); };
    EXPECT_EQ(valueOf(out, "Endenergiebedarf gesamt Qf"), FormatText("%.0n", {annual("FinalEnergy")}, frm->settings().UseThousandSeparator));
    EXPECT_NE(Table(reference->TextMemo, QStringLiteral("ZBCTH2H_41_4")), nullptr);

    // the PDF holds the forms' headings and the balance's total
    const QString pdf = h.dir.path() + QStringLiteral("/Haus18599.pdf");
    QString error;
    ASSERT_TRUE(wb::shell::richtext::exportPdf(frm->TextMemo, pdf, {}, {}, &error)) << error.toStdString();
    const QString text = wbtest::report::PdfText(pdf);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    for (const QString& s : {QStringLiteral("Berechnungen der einzelnen Zonen"), QStringLiteral("Übersicht der Grundlagen der Zonen"),
                             QStringLiteral("Wärmebilanz Heizung für die Nutzungszeit"),
                             Cell(bal, 7, 17), Cell(t2, 7, row)})
        EXPECT_TRUE(text.contains(s)) << s.toStdString();
}

// A kernel read that fails ends its block with an error that names the user's objects (the zone,
// the variant), not the kernel's ids: the building's results are taken back to "not computed".
TEST(CalculatedHouse18599, AFailedKernelReadNamesTheUsersObjects)
{
    wbtest::report::House18599 h;
    ASSERT_TRUE(h.calculate()) << h.p.log.all().toStdString();
    h.p.building().clearResults();
    static const QRegularExpression kernelId(QStringLiteral("\\b[A-Za-z][A-Za-z0-9]*_(\\d+|ref)\\b|\\bVariante\\d"));
    // the kernel's own text of a value it has not computed
    const KernelObject& zone = h.p.building().object(QStringLiteral("z_4"));
    try {
        drivers::KernelFloat(zone, QStringLiteral("Cwirk"));
        ADD_FAILURE() << "Cwirk read after its results were cleared";
    } catch (const wb::EKernelException& e) {
        EXPECT_TRUE(e.message().contains(zone.description())) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(kernelId)) << e.message().toStdString();
    }
    for (const int form : {10, 13}) {
        SCOPED_TRACE(form);
        h.write({form});
        QStringList errors;
        for (const auto& [level, text] : h.log)
            if (level == 3)
                errors << text;
        ASSERT_FALSE(errors.isEmpty());
        for (const QString& e : errors)
            EXPECT_FALSE(e.contains(kernelId)) << e.toStdString();
    }
}

TEST(CalculatedHouse18599, DefaultCompositionRunsOnTheHouse)
{
    wbtest::report::House18599 h;
    // the building's geometry as the project's basics page holds it
    wb::shell::MemTable& prj = *h.p.model.Tables().ProjektTabelle;
    prj.first();
    prj.edit();
    prj.fieldByName(QStringLiteral("LK")).setValue(12.5);
    prj.fieldByName(QStringLiteral("Bk")).setValue(9.0);
    prj.fieldByName(QStringLiteral("hg")).setValue(2.75);
    prj.fieldByName(QStringLiteral("NG")).setValue(2);
    prj.post();
    ASSERT_TRUE(h.calculate()) << h.p.log.all().toStdString();
    // every plant row with its monthly table
    wb::shell::MemTable& plant = *h.p.model.VariantTables(0)->EnergieTabelle;
    for (plant.first(); !plant.eof(); plant.next()) {
        plant.edit();
        plant.fieldByName(QStringLiteral("bMonthlyValues")).setValue(true);
        plant.post();
    }
    wb::project::LoadReportComposition(h.p.model, wb::resourceFile(wb::project::defaultSelectionName(5)), 0);
    wb::shell::MemTable& rows = *h.p.model.Tables().BerichtTabelle;
    std::vector<int> forms;
    for (rows.first(); !rows.eof(); rows.next())
        for (const wb::report::drivers::TFormRow& r : wb::report::drivers::FormRows())
            if (rows.fieldByName(QStringLiteral("Bezeichnung")).asString() == QString::fromUtf8(r.Name))
                forms.push_back(r.Form);
    ASSERT_GE(forms.size(), 15u);
    // the whole report as the output runs it, as printed: nothing cut off, numbers whole,
    // contents entries on their headings' pages, monthly rows on their lines, the plant's
    // monthly tables not black
    if (wbtest::report::HavePoppler()) {
        const auto all = h.report();
        for (const auto& [level, text] : h.log)
            EXPECT_LT(level, 3) << text.toStdString();
        EXPECT_GE(all->FTocEntries.size(), 10);
        wbtest::report::CheckPrinted(all->TextMemo, h.dir.path() + QStringLiteral("/alle.pdf"), h.dir.path(), all->FTocEntries,
                                     {{"Bauphysikalische Berechnungen der Bauteile", "Bauphysikalische Berechnungen der Bauteilaufbauten"}});
    }
    // every block writes without an error
    std::map<int, QStringList> out;
    for (int form : forms) {
        const auto frm = h.write({form});
        for (const auto& [level, text] : h.log)
            EXPECT_LT(level, 3) << form << ": " << text.toStdString();
        out[form] = BodyText(frm->TextMemo).split(QLatin1Char('\n'));
    }
    // by hand: the geometry the project holds; the circulation runs all day (no running time
    // entered) and holds no pipe at temperature outside it; the hot-water boiler's daily loss is its
    // final energy less its heat over the year's days
    EXPECT_TRUE(out[20].contains(QStringLiteral("- charakteristische Länge: 12,50 m")));
    EXPECT_TRUE(out[20].contains(QStringLiteral("- charakteristische Breite: 9,00 m")));
    EXPECT_EQ(valueOf(out[15], "Laufzeit der Zirkulationspumpe"), "24,0");
    EXPECT_EQ(valueOf(out[15], "mit Zirkulation:"), "24,0");
    EXPECT_EQ(valueOf(out[15], "ohne Zirkulation:"), "0,0");
    const KernelObject& boiler = h.p.building().object(QStringLiteral("wgen5_170"));
    const auto year = [&](const char* key) { return double(boiler.series(QStringLiteral("ComponentSeries"), QString::fromLatin1(key)).Annual()); };
    ASSERT_GT(year("FinalEnergy"), year("HeatCovered"));
    EXPECT_NEAR(number(valueOf(out[15], "tägliche Erzeugungsverluste des Heizkessels")), (year("FinalEnergy") - year("HeatCovered")) / 365, 0.006);
    // the reference building's boiler: the daily loss over the days of the months it heats
    const KernelObject& ref = h.p.kernel[0].ReferenceBuilding->object(QStringLiteral("hgen1_ref"));
    const KernelSeries& q = ref.series(QStringLiteral("ComponentSeries"), QStringLiteral("HeatCovered"));
    const KernelSeries& f = ref.series(QStringLiteral("ComponentSeries"), QStringLiteral("FinalEnergy"));
    double loss = 0, days = 0;
    for (int m = 0; m < 12; ++m)
        if (q.Month(m) > 0) {
            loss += f.Month(m) - q.Month(m);
            days += kDays[std::size_t(m)];
        }
    ASSERT_GT(days, 0);
    EXPECT_NEAR(number(valueOf(out[41], "tägliche Erzeugungsverluste des Heizkessels")), loss / days, 0.051);
    // the reference plant's paragraphs are headed by names, never by kernel ids, and print no
    // "NAN" for what the kernel did not compute
    const qsizetype from = out[41].indexOf(QStringLiteral("Berechnungen Anlage Referenzgebäude:"));
    ASSERT_GE(from, 0);
    static const QRegularExpression kernelId(QStringLiteral("^[A-Za-z]+[0-9]*_ref(_\\w+)?$"));
    int headings = 0;
    for (const QString& line : out[41].mid(from)) {
        EXPECT_FALSE(kernelId.match(line.trimmed()).hasMatch()) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("NAN"))) << line.toStdString();
        headings += line == QStringLiteral("Wärmeerzeuger") || line == QStringLiteral("Heizkreis") || line.contains(QStringLiteral("Kessel"));
    }
    EXPECT_GT(headings, 0);
    // the reference boiler: its standby loss and auxiliary power have no standard the kernel ships,
    // so "--", never a 0; its power is the reference zone's heating load, its efficiency at
    // nominal output the one it counted with, its flow temperature the reference's
    const QStringList refPart = out[41].mid(from);
    const qsizetype boilerAt = refPart.indexOf(ref.description());
    ASSERT_GE(boilerAt, 0);
    const QStringList boilerLines = refPart.mid(boilerAt);
    EXPECT_EQ(valueOf(boilerLines, "Leistungsaufnahme Hilfsenergie"), QStringLiteral("--"));
    EXPECT_EQ(valueOf(boilerLines, "Bereitschaftswärmeverlust"), QStringLiteral("--"));
    EXPECT_EQ(valueOf(boilerLines, "Nennwärmeleistung"), FormatText("%.0n", {ref.effective(QStringLiteral("NominalPower")).toDouble()}, false));
    EXPECT_EQ(valueOf(boilerLines, "Kesselwirkungsgrad"), FormatText("%.2f", {ref.effective(QStringLiteral("EfficiencyFull")).toDouble()}, false));
    EXPECT_EQ(valueOf(boilerLines, "Vorlauftemperatur"), QStringLiteral("55"));
}

