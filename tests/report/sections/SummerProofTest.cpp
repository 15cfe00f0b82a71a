// The summer heat-protection proof of a room: the solar input value method, the simulation report
// and the run of output kind 2.
#include "report/sections/SummerProof.h"

#include "PhysicsFixture.h"
#include "shell/richtext/RtfWriter.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

using namespace wb::report;
using namespace wbtest;

namespace {

// The tests put rooms, windows and constructions into in-memory tables, have the summer
// heat-protection section written and read single table cells and sentences back. Win and
// SummerRoom supply the data for most of them; the room's bUseSimulation field decides between the
// solar input value method and the simulation report. The writer takes the room the table stands
// on, so rows must be added, the form's tables reselected and the cursor placed before it is
// called. ChartProject replaces the simulation where two reports of one project are built at the
// same time.
struct Win {
    int id;
    // In degrees; 90 is a vertical wall. Up to and including 60 the window counts as tilted, above
    // that as vertical.
    double tilt;
    int orientation; // the component's code, kind 1: the index itself
    double area, g, fc;
    // Counts from 1 into the sunProtection list: 1 prints "ohne Sonnenschutz", 0 prints nothing.
    int fcTyp;
};

// A variant with one component per window (ID 100 + window), window constructions 200 + window
// with their g, and the room 7 "Kind 1" holding up to four of the windows.
struct SummerRoom {
    PhysSec s;
    explicit SummerRoom(int kind = 1, wb::report::Flavour flavour = wb::report::Flavour::RichText) : s(kind, flavour)
    {
        s.prj.sunProtection = {"ohne Sonnenschutz", "freie Eingabe Fc"};
    }
    // Takes the room as a copy, because the window fields are added to it. Fields the caller has
    // set for numbers beyond the given windows survive: three windows and a "FID4" of 99 leave a
    // fourth reference that leads to no window.
    void windows(const std::vector<Win>& ws, QVariantMap room)
    {
        auto& t = s.tables();
        int n = 1;
        for (const Win& w : ws) {
            addRow(*t.FlaechenTabelle, {{"ID", 100 + w.id}, {"Bauteilname", QString("Wand %1").arg(w.id)}, {"Neigung", w.tilt},
                                        {"Ausrichtung", w.orientation}, {"Flaeche", 10.0}});
            // The g-value sits in the construction, not in the window, so the writer has to follow
            // AufbauID to find it.
            addRow(*t.FAufbauTabelle, {{"ID", 200 + w.id}, {"Bauteilname", QString("Verglasung %1").arg(w.id)}, {"g", w.g}, {"tD65", 0.7}});
            addRow(*t.FensterTabelle, {{"ID", w.id}, {"Bauteilname", QString("Fenster %1").arg(w.id)}, {"BauteilNr", 100 + w.id}, {"Flaeche", w.area},
                                       {"AufbauID", 200 + w.id}});
            // The room's fields are numbered by position in the list, starting at 1, independently
            // of the window's own ID.
            const QString k = QString::number(n++);
            room.insert("FID" + k, w.id);
            room.insert("Aw" + k, w.area);
            room.insert("Fc" + k, w.fc);
            room.insert("FcTyp" + k, w.fcTyp);
        }
        // The ID is fixed at 7, which is why the table names in the tests end in _7.
        room.insert("ID", 7);
        if (!room.contains("Bauteilname"))
            room.insert("Bauteilname", "Kind 1");
        MemTable& r = *t.RaumTabelle;
        r.append();
        for (const auto& [name, value] : room.toStdMap())
            r.fieldByName(name).setValue(value);
        r.post();
        // The form picks up its tables again after the rows are in, and the cursor then goes to
        // the first room. Without that step the writer would have no defined current room.
        s.reselect();
        s.frm->RaumTabelle()->first();
    }
    // 2 prints as Klimaregion B, 0 leaves the region and its S1 share empty, and 4 is refused.
    void region(int r)
    {
        MemTable& p = *s.prj.ProjektTabelle();
        p.first();
        p.edit();
        p.fieldByName("Klimaregion").setValue(r);
        p.post();
    }
    // Column comes before row. A missing table yields a text with its name, so the comparison
    // fails with a readable message instead of reading through a null pointer.
    QString cell(const QString& table, int col, int row) const
    {
        QTextTable* t = s.table(table);
        return t ? PhysSec::cell(t, col, row) : QStringLiteral("<no table %1>").arg(table);
    }
    // Both the paragraph and the line separator of the text document become newlines, so sentences
    // can be searched for in plain text.
    QString flat() const { return s.text().replace(QChar(0x2029), u'\n').replace(QChar(0x2028), u'\n'); }
};

} // namespace

// The tables end in section number and room ID, 5 and 7. In RE_5_7 the rows 2 to 7 hold the shares
// S1 to S6, row 8 their sum as the permitted value and row 9 the existing one. For the south
// window that is 0.067 + 0.0138 = 0,081 against 4 × 0.6 × 1 / 20 = 0,120, so the proof fails.
TEST(SummerProof, SolarInputValueMethod)
{
    struct C {
        const char* what;
        int kind, region;
        std::vector<Win> windows;
        QVariantMap room;
        // table, col, row, text
        std::vector<std::tuple<const char*, int, int, const char*>> cells;
        // Stands for the closing sentence, which is independent of whether a proof was required:
        // the window at 60.01° needs none and still gets the sentence of success.
        bool fulfilled;
    } cases[] = {
        // the hand calculation: S1 0.067, S2 0.06 - 0.231 * 0.2, S_zul 0.0808 against 4 * 0.6 / 20
        {"south window", 1, 2, {{1, 90, 5, 4, 0.6, 1, 1}}, {{"Flaeche", 20.0}, {"Bauteiltyp", 2}, {"NLuft2", 0}},
         {{"RG_5_7", 1, 1, "20,0 m²"}, {"RG_5_7", 1, 2, "mittlere Bauart"}, {"RG_5_7", 1, 3, "Klimaregion B"},
          {"RG_5_7", 1, 4, "keine erhöhte Nachtlüftung"}, {"RF_5_7", 0, 1, "Fenster 1"}, {"RF_5_7", 1, 1, "90"},
          {"RF_5_7", 2, 1, "S"}, {"RF_5_7", 3, 1, "4,0"}, {"RF_5_7", 4, 1, "0,60"}, {"RF_5_7", 5, 1, "ohne Sonnenschutz"},
          {"RF_5_7", 6, 1, "1,00"}, {"RF_5_7", 3, 2, "4,0"}, {"RA_5_7", 1, 1, "20 %"}, {"RA_5_7", 2, 1, "10 %"},
          {"RA_5_7", 3, 1, "  Nachweis erforderlich"}, {"RA_5_7", 3, 2, "  kein Nachweis erforderlich"}, {"RR_5_7", 1, 1, "4,00 m²"},
          {"RR_5_7", 1, 5, "0,200"}, {"RE_5_7", 2, 2, "+0,067"}, {"RE_5_7", 2, 3, "+0,014"}, {"RE_5_7", 2, 4, "+0,000"},
          {"RE_5_7", 2, 5, "+0,000"}, {"RE_5_7", 2, 6, "+0,000"}, {"RE_5_7", 2, 7, "+0.000"}, {"RE_5_7", 2, 8, "+0,081"},
          {"RE_5_7", 2, 9, "+0,120"}},
         false},
        // north windows only: the 15 % row and f_nord 1; g 0.40 is solar-control glazing; no
        // region: no S1; FcTyp 0 leaves the text empty but writes F_c
        {"north windows", 2, 0, {{1, 90, 8, 1, 0.40, 0.5, 0}, {2, 90, 8, 1, 0.40, 0.5, 0}},
         {{"Flaeche", 20.0}, {"Bauteiltyp", 3}, {"NLuft2", 2}, {"bPassiveCooling", true}},
         {{"RG_5_7", 1, 2, "schwere Bauart"}, {"RG_5_7", 1, 3, ""}, {"RG_5_7", 1, 4, "hohe Nachtlüftung"}, {"RG_5_7", 2, 4, "(n >= 5 h-1)"},
          {"RF_5_7", 2, 2, "N"}, {"RF_5_7", 5, 1, ""}, {"RF_5_7", 6, 1, "0,50"}, {"RF_5_7", 3, 3, "2,0"}, {"RA_5_7", 1, 2, "10 %"},
          {"RA_5_7", 3, 2, "  kein Nachweis erforderlich"}, {"RR_5_7", 1, 2, "2,00 m²"}, {"RR_5_7", 1, 4, "2,00 m²"}, {"RR_5_7", 1, 7, "1,000"},
          {"RE_5_7", 2, 2, ""}, {"RE_5_7", 2, 4, "+0,030"}, {"RE_5_7", 2, 6, "+0,100"}, {"RE_5_7", 2, 7, "+0.060"}},
         true},
        // tilted exactly 60°: A_w,neig and the 7 % row; S4 negative without "+"
        {"roof window at 60°", 1, 3, {{1, 60, 5, 2, 0.6, 1, 1}}, {{"Flaeche", 20.0}, {"Bauteiltyp", 1}, {"NLuft2", 1}},
         {{"RG_5_7", 1, 4, "erhöhte Nachtlüftung"}, {"RG_5_7", 2, 4, "(n >= 2 h-1)"}, {"RA_5_7", 1, 3, "10 %"}, {"RA_5_7", 2, 3, "7 %"},
          {"RA_5_7", 3, 3, "  Nachweis erforderlich"}, {"RA_5_7", 1, 1, "0 %"}, {"RR_5_7", 1, 3, "2,00 m²"}, {"RR_5_7", 1, 6, "1,000"},
          {"RE_5_7", 2, 2, "+0,078"}, {"RE_5_7", 2, 5, "-0,035"}},
         true},
        // at 60.01° the same window is vertical, its share exactly at the 10 % limit
        {"window at 60.01°", 1, 2, {{1, 60.01, 5, 2, 0.6, 1, 1}}, {{"Flaeche", 20.0}},
         {{"RA_5_7", 1, 1, "10 %"}, {"RA_5_7", 3, 1, "  kein Nachweis erforderlich"}, {"RA_5_7", 1, 3, "0 %"}, {"RE_5_7", 2, 5, "+0,000"}},
         true},
        // several windows: a row per window, the total below; an unknown window is skipped
        {"three windows", 3, 2, {{1, 90, 3, 1.5, 0.6, 1, 1}, {2, 90, 7, 2.5, 0.6, 1, 1}, {3, 90, 5, 1, 0.6, 1, 1}},
         {{"Flaeche", 60.0}, {"FID4", 99}},
         {{"RF_5_7", 0, 3, "Fenster 3"}, {"RF_5_7", 3, 4, "5,0"}, {"RF_5_7", 0, 4, "Summe Fensterflächen"}}, true},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.what);
        SummerRoom r(c.kind);
        r.region(c.region);
        r.windows(c.windows, c.room);
        // The two zeros are the existing and permitted results of a simulation. These rooms do not
        // set bUseSimulation, so the values do not enter the expected tables.
        WriteSummerHeatProtection(*r.s.frm, 5, 0, 0);
        const QString t = r.flat();
        EXPECT_TRUE(t.startsWith("Raum: Kind 1")) << t.toStdString();
        for (const auto& [table, col, row, text] : c.cells)
            EXPECT_EQ(r.cell(table, col, row), QString::fromUtf8(text)) << table << " " << col << "," << row;
        // Both sentences are checked against the same flag, so exactly one of them has to be
        // present.
        EXPECT_EQ(t.contains("Sonneneintragskennwertes wurde nicht erfüllt! Es sind weitere Sonnenschutzmaßnahmen erforderlich!"), !c.fulfilled);
        EXPECT_EQ(t.contains("Sonneneintragskennwertes wurde erfüllt. Es sind keine weiteren Sonnenschutzmaßnahmen erforderlich."), c.fulfilled);
        // The table of opaque components, RB, belongs to the simulation report.
        EXPECT_TRUE(r.s.frm->tablesNamed("RB_5_7").empty());
    }
}

// Covers a floor area of 0, a room without windows, a window without construction, a night
// ventilation code past 2 and an orientation code past the last one. The message must start with
// the room's name, so that a user with many rooms can find the entry.
TEST(SummerProof, RefusalsNameTheRoom)
{
    struct C {
        std::vector<Win> windows;
        QVariantMap room;
        bool dropConstruction;
        const char* message;
    } cases[] = {
        {{{1, 90, 5, 4, 0.6, 1, 1}}, {{"Flaeche", 0.0}}, false, "sommerlicher WS Raum \"Kind 1\": Es wurde keine Grundfläche eingetragen."},
        {{}, {{"Flaeche", 20.0}}, false, "sommerlicher WS Raum \"Kind 1\": Es wurden keine Fenster eingetragen."},
        {{{1, 90, 5, 4, 0.6, 1, 1}}, {{"Flaeche", 20.0}}, true, "sommerlicher WS Raum \"Kind 1\": Fenster Fenster 1 ist kein Aufbau zugeordnet!"},
        {{{1, 90, 5, 4, 0.6, 1, 1}}, {{"Flaeche", 20.0}, {"NLuft2", 3}}, false, "sommerlicher WS Raum \"Kind 1\": Fehler bei Bereichsprüfung"},
        {{{1, 90, 10, 4, 0.6, 1, 1}}, {{"Flaeche", 20.0}}, false, "sommerlicher WS Raum \"Kind 1\": Fehler bei Bereichsprüfung"},
    };
    for (const C& c : cases) {
        SummerRoom r(1);
        r.windows(c.windows, c.room);
        // The construction rows are removed after windows() has written them, which leaves the
        // window with an AufbauID that leads nowhere. The tables then have to be selected again
        // and the cursor set back to the room.
        if (c.dropConstruction) {
            r.s.tables().FAufbauTabelle->emptyTable();
            r.s.reselect();
            r.s.frm->RaumTabelle()->first();
        }
        // The exception is caught by hand because its text is compared, which EXPECT_THROW alone
        // cannot do; a call that returns normally is reported as a failure.
        try {
            WriteSummerHeatProtection(*r.s.frm, 5, 0, 0);
            ADD_FAILURE() << "no refusal: " << c.message;
        } catch (const wb::EGUIException& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
    // a region beyond C refuses as well
    SummerRoom r(1);
    // Here the kind of exception is checked, not its text.
    r.region(4);
    r.windows({{1, 90, 5, 4, 0.6, 1, 1}}, {{"Flaeche", 20.0}});
    EXPECT_THROW(WriteSummerHeatProtection(*r.s.frm, 5, 0, 0), wb::EGUIException);
}

// An existing value equal to the permitted one still fulfils the proof, 1200 against 1200, while
// 1201 fails. The room fields also show the fallbacks: a night air change of 0.5 is printed as a
// design value, whereas 0.05 gives way to the level chosen in NLuft2 with 5,0; a day air change of
// 0.0 becomes 3,0, whereas 2.5 is printed as entered.
TEST(SummerProof, SimulationReport)
{
    struct C {
        double existing, permitted;
        QVariantMap room;
        std::vector<std::tuple<const char*, int, int, const char*>> cells;
        bool fulfilled;
    } cases[] = {
        {1200, 1200,
         {{"ABrutto", 24.5}, {"Height", 2.6}, {"NLuft2", 1}, {"Nachtluftwechsel", 0.5}, {"NLuft", true}, {"Tagluftwechsel", 0.0}},
         {{"RG_3_7", 1, 1, "24,5 m²"}, {"RG_3_7", 1, 2, "2,60 m"}, {"RG_3_7", 1, 5, "Nachtlüftung Planungswert Lüftungsanlage"},
          {"RG_3_7", 2, 5, "(n >= 0,50 h-1)"}, {"RG_3_7", 1, 6, "erhöhte Taglüftung"}, {"RG_3_7", 2, 6, "(n >= 3,0 h-1)"},
          {"RE_3_7", 2, 4, "1200"}, {"RE_3_7", 2, 5, "1200"}, {"RR_3_7", 0, 2, "passive Kühlung"}, {"RR_3_7", 1, 2, "nicht vorhanden"}},
         true},
        {1201, 1200,
         {{"NLuft2", 2}, {"Nachtluftwechsel", 0.05}, {"NLuft", true}, {"Tagluftwechsel", 2.5}, {"bPassiveCooling", true}, {"Kuehlleistung", 1.5}},
         {{"RG_3_7", 1, 5, "hohe Nachtlüftung"}, {"RG_3_7", 2, 5, "(n >= 5,0 h-1)"}, {"RG_3_7", 2, 6, "(n >= 2,50 h-1)"},
          {"RR_3_7", 1, 2, "Kühlleistung von 1,50 kW wurde angesetzt"}, {"RE_3_7", 2, 5, "1201"}},
         false},
    };
    // the second case in the office flavour: the charts follow the table there
    for (const C& c : cases) {
        // Compares addresses, which works because the loop variable is a reference into the array;
        // a copy would never match.
        const bool office = &c == &cases[1];
        SummerRoom r(1, office ? wb::report::Flavour::Office : wb::report::Flavour::RichText);
        QVariantMap room = c.room;
        room.insert("bUseSimulation", true);
        room.insert("Flaeche", 20.0);
        // no opaque component, a ceiling and an inner wall: the ceiling takes the first data row
        room.insert("CeilingID", 300);
        room.insert("IW1ID", 301);
        room.insert("IW1A", 8.5);
        // No component with this ID is added, and the room's table then starts with the ceiling
        // instead of an empty row.
        room.insert("BID1", 999);
        // Both constructions go in before windows(), whose reselect makes them visible to the
        // form.
        addRow(*r.s.tables().AufbauTabelle, {{"ID", 300}, {"Bauteilname", "Decke Beton"}, {"UWert", 0.3}});
        addRow(*r.s.tables().AufbauTabelle, {{"ID", 301}, {"Bauteilname", "Innenwand KS"}, {"UWert", 1.5}});
        r.windows({{1, 90, 5, 4, 0.6, 1, 1}}, room);
        // The charts are placed by hand where a simulation would leave them, since this test
        // passes finished results to the writer and runs no simulation.
        const QString nkt = r.s.frm->SimulationDir();
        ASSERT_TRUE(nkt.startsWith(r.s.frm->PictureDir()));
        QDir().mkpath(nkt);
        QImage chart(40, 20, QImage::Format_RGB32);
        chart.fill(Qt::white);
        ASSERT_TRUE(chart.save(nkt + "C1.png"));
        ASSERT_TRUE(chart.save(nkt + "C2.png"));
        WriteSummerHeatProtection(*r.s.frm, 3, c.existing, c.permitted);
        const QString t = r.flat();
        SCOPED_TRACE(t.toStdString());
        for (const auto& [table, col, row, text] : c.cells)
            EXPECT_EQ(r.cell(table, col, row), QString::fromUtf8(text)) << table << " " << col << "," << row;
        // Row 1 is the ceiling with "hori." as its orientation, row 2 the inner wall with a tilt
        // of 90 and the area from IW1A.
        EXPECT_EQ(r.cell("RB_3_7", 0, 1), "Decke Beton");
        EXPECT_EQ(r.cell("RB_3_7", 2, 1), "hori.");
        EXPECT_EQ(r.cell("RB_3_7", 0, 2), "Innenwand KS");
        EXPECT_EQ(r.cell("RB_3_7", 1, 2), "90");
        EXPECT_EQ(r.cell("RB_3_7", 3, 2), "8,5");
        EXPECT_EQ(r.cell("RF_3_7", 3, 2), "4,0");
        // 4 m² of window over 20 m² of floor area, the same share as in the solar input value
        // method.
        EXPECT_EQ(r.cell("RA_3_7", 1, 1), "20 %");
        EXPECT_TRUE(r.s.frm->tablesNamed("RE_3_7").size() == 1);
        EXPECT_EQ(t.contains("Übertemperaturgradstunden wurde nicht erfüllt!"), !c.fulfilled);
        EXPECT_EQ(t.contains("Übertemperaturgradstunden wurde erfüllt."), c.fulfilled);
        // both charts went into the document (an inserted picture file is removed): into the
        // table's last cells, or below it
        EXPECT_FALSE(QFile::exists(nkt + "C1.png"));
        EXPECT_FALSE(QFile::exists(nkt + "C2.png"));
        QTextTable* re = r.s.table("RE_3_7");
        ASSERT_NE(re, nullptr);
        // Pictures are stored as text fragments with an image format, so the cell's blocks and
        // their fragments have to be walked to find one.
        const auto hasImage = [](const QTextTableCell& cell) {
            for (auto it = cell.begin(); !it.atEnd(); ++it)
                for (auto f = it.currentBlock().begin(); !f.atEnd(); ++f)
                    if (f.fragment().charFormat().isImageFormat())
                        return true;
            return false;
        };
        // cellAt takes the row first, unlike the helper cell(): these are rows 7 and 8 of the
        // first column. In the office flavour they hold no picture.
        EXPECT_EQ(hasImage(re->cellAt(7, 0)), !office);
        EXPECT_EQ(hasImage(re->cellAt(8, 0)), !office);
    }
}

namespace {

// A project whose simulation leaves two charts of its own size in the folder it is given, after
// running whatever else is meant to happen meanwhile.
struct ChartProject : PhysProject {
    // Read when the simulation runs, so a later run can be given another size and its charts told
    // apart from the earlier ones.
    QSize size;
    // Called after the charts are saved and before the results are returned, which is the moment
    // when another report could overwrite them.
    std::function<void()> meanwhile;
    QStringList folders;
    bool SimulateRoom(int, int, const QString& folder, double& existing, double& permitted) override
    {
        // Noted on entry, so the outer run comes first in the list although the inner one finishes
        // earlier.
        folders << folder;
        QDir().mkpath(folder);
        QImage chart(size, QImage::Format_RGB32);
        chart.fill(Qt::white);
        chart.save(folder + "C1.png");
        chart.save(folder + "C2.png");
        // once: the run started meanwhile simulates without a further one
        if (const std::function<void()> then = std::exchange(meanwhile, nullptr))
            then();
        existing = 900;
        permitted = 1200;
        return true;
    }
};

// The sizes of the pictures in a document, in their order.
QList<QSize> PictureSizes(wb::report::TfrmAusgabe& frm)
{
    QList<QSize> sizes;
    // Walking the blocks from the start of the document also passes through table cells, where the
    // charts may stand. The fragment holds just an ID; the size in pixels comes from the picture
    // store of the memo.
    QTextDocument* d = frm.TextMemo.body();
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().isImageFormat())
                sizes << frm.TextMemo.pictures.value(f.fragment().charFormat().property(wb::shell::richtext::prop::PictureId).toString()).pixels;
    return sizes;
}

} // namespace

// Two reports of one project built at once, each with a simulated room: each run writes its
// exchange files and charts into its own document's folder, and each document gets its own charts.
TEST(SummerProof, SimulationChartsOfTwoReportsAtOnceStayApart)
{
    ChartProject prj;
    prj.kind = 1;
    prj.p.addVariant("Dach");
    // Declared before the forms and therefore destroyed after them, so their folders are still
    // there while they clean up.
    QTemporaryDir temp;
    wb::report::TAusgabeEnv env;
    env.ResourceDir = wb::resourceDir();
    env.TempDir = temp.path() + "/";
    auto& t = *prj.p.m.VariantTables(1);
    // The tables are emptied so that the rows added below are the ones found under their IDs.
    // RaumTabelle is left as it is, and the room is located by ID instead.
    for (MemTable* m : {t.AufbauTabelle, t.FlaechenTabelle, t.FensterTabelle, t.FAufbauTabelle})
        m->emptyTable();
    addRow(*t.FlaechenTabelle, {{"ID", 101}, {"Bauteilname", "Wand 1"}, {"Neigung", 90}, {"Ausrichtung", 5}, {"Flaeche", 10.0}});
    addRow(*t.FAufbauTabelle, {{"ID", 201}, {"Bauteilname", "Verglasung 1"}, {"g", 0.6}, {"tD65", 0.7}});
    addRow(*t.FensterTabelle, {{"ID", 1}, {"Bauteilname", "Fenster 1"}, {"BauteilNr", 101}, {"Flaeche", 4.0}, {"AufbauID", 201}});
    addRow(*t.RaumTabelle, {{"ID", 7}, {"Bauteilname", "Kind 1"}, {"Flaeche", 20.0}, {"FID1", 1}, {"Aw1", 4.0}, {"Fc1", 1.0},
                            {"FcTyp1", 1}, {"bUseSimulation", true}});
    // Builds two forms from identical arguments on the same project, so any difference between
    // their folders comes from the forms themselves. The variant tables are selected last, after
    // the rows are in.
    const auto form = [&] {
        auto f = std::make_unique<wb::report::TfrmAusgabe>(0, &prj, QString(), "B_", 0, 1, env);
        f->attach(&f->TextMemo, wb::report::Flavour::RichText);
        f->fragmentFolder = wb::resourceDir() + "WP";
        f->FFragmentFolder = "WP/";
        f->SelectVariantTables(1);
        return f;
    };
    auto a = form(), b = form();
    // The rest of the test has no meaning if both forms share a folder, so it stops here in that
    // case.
    ASSERT_NE(a->SimulationDir(), b->SimulationDir());
    // the second report runs while the first one's charts wait in its folder
    prj.size = QSize(40, 20);
    // Runs inside the first report's simulation, after its 40 × 20 charts are on disk. The second
    // report then writes 30 × 10 charts under the same file names and completes its document
    // before the first one continues.
    prj.meanwhile = [&] {
        prj.size = QSize(30, 10);
        // Both reports work on the same project tables, so the cursor is put on the room again
        // before the inner run.
        t.RaumTabelle->locate("ID", 7);
        RunSummerProof(*b, 1);
    };
    t.RaumTabelle->locate("ID", 7);
    RunSummerProof(*a, 1);
    EXPECT_EQ(prj.folders, (QStringList{a->SimulationDir(), b->SimulationDir()}));
    // The first document takes its charts in after the second report has finished; a shared folder
    // would show up here as a wrong size or missing pictures.
    EXPECT_EQ(PictureSizes(*a), (QList<QSize>{QSize(40, 20), QSize(40, 20)}));
    EXPECT_EQ(PictureSizes(*b), (QList<QSize>{QSize(30, 10), QSize(30, 10)}));
    // the folders go with their documents
    const QString folder = a->SimulationDir();
    a.reset();
    EXPECT_FALSE(QDir(folder).exists());
}

// The proof of the current room, also as the output writes it, in one batch of the report: the
// same document (its tables are found without the frame tree).
TEST(SummerProof, RunOfTheCurrentRoom)
{
    for (int kind : {1, 2}) {
        SummerRoom r(kind);
        r.windows({{1, 90, 5, 4, 0.6, 1, 1}}, {{"Flaeche", 20.0}});
        // The second room uses the same window with an area of 2.0 instead of 4.0, so the value in
        // the table tells which room was written.
        addRow(*r.s.tables().RaumTabelle, {{"ID", 8}, {"Bauteilname", "Kind 2"}, {"Flaeche", 15.0}, {"FID1", 1}, {"Aw1", 2.0}});
        MemTable& rooms = *r.s.tables().RaumTabelle;
        rooms.locate("ID", 8);
        // A twin with the same rows and the same current room; the two differ only in the batch
        // around the run.
        SummerRoom batched(kind);
        batched.windows({{1, 90, 5, 4, 0.6, 1, 1}}, {{"Flaeche", 20.0}});
        addRow(*batched.s.tables().RaumTabelle, {{"ID", 8}, {"Bauteilname", "Kind 2"}, {"Flaeche", 15.0}, {"FID1", 1}, {"Aw1", 2.0}});
        batched.s.tables().RaumTabelle->locate("ID", 8);
        RunSummerProof(*r.s.frm, 1);
        batched.s.frm->BeginBatch();
        EXPECT_NO_THROW(RunSummerProof(*batched.s.frm, 1));
        batched.s.frm->EndBatch();
        // The written RTF of both documents is compared as a whole, once the batch is closed, so
        // differences in formatting count as well as those in text.
        EXPECT_EQ(wb::shell::richtext::RtfWriter::write(batched.s.frm->TextMemo), wb::shell::richtext::RtfWriter::write(r.s.frm->TextMemo));
        const QString t = r.flat();
        SCOPED_TRACE(t.toStdString());
        EXPECT_TRUE(t.contains("Nachweis des sommerlichen Wärmeschutzes"));
        EXPECT_TRUE(t.contains(kind == 2 ? "Berechnung nach DIN 4108-2:2013-02 für Nichtwohngebäude"
                                         : "Berechnung nach DIN 4108-2:2013-02 für Wohngebäude"));
        EXPECT_TRUE(t.contains("Raum: Kind 2"));
        // The run uses 9999999 as its section number. The 2,0 comes from the room's Aw1, not from
        // the window's own area of 4,0, and no table exists for room 7.
        EXPECT_EQ(r.cell("RF_9999999_8", 3, 1), "2,0");
        EXPECT_TRUE(r.s.frm->tablesNamed("RF_9999999_7").empty());
    }
}

// One room uses the solar input value method and the other the simulation, so both kinds of report
// follow each other in one document. The second part has the last room refused and looks at what
// is left.
TEST(SummerProof, EveryRoomOfTheFormOnItsOwnPage)
{
    SummerRoom r(1);
    r.windows({{1, 90, 5, 4, 0.6, 1, 1}}, {{"Flaeche", 20.0}});
    addRow(*r.s.tables().RaumTabelle, {{"ID", 8}, {"Bauteilname", "Kind 2"}, {"Flaeche", 15.0}, {"FID1", 1}, {"Aw1", 2.0},
                                       {"bUseSimulation", true}});
    // Room 8 was added after windows() had selected the tables, so they are selected once more.
    r.s.reselect();
    r.s.frm->WritePlain("Vorher");
    std::vector<int> simulated;
    // The callback supplies existing and permitted values and is asked for rooms with
    // bUseSimulation, here ID 8 alone. 1300 over 1200 makes that room fail.
    WriteSummerHeatProtectionRooms(*r.s.frm, 24, [&](int id, double& existing, double& permitted) {
        simulated.push_back(id);
        existing = 1300;
        permitted = 1200;
    });
    const QString t = r.flat();
    SCOPED_TRACE(t.toStdString());
    EXPECT_EQ(simulated, std::vector<int>{8});
    EXPECT_TRUE(t.startsWith("Vorher"));
    // the page break: a block that starts a page, after the first room and up to the second's heading
    QTextDocument* d = r.s.frm->TextMemo.body();
    int page = -1;
    // Keeps the position of the last block that starts a page. The policy is a set of flags, so it
    // is tested with & and not for equality.
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            page = b.position();
    // A search without a hit gives position -1, which breaks the chain of comparisons below, as
    // does a page break that was not found.
    const int one = d->find("Raum: Kind 1").position(), two = d->find("Raum: Kind 2").position();
    EXPECT_TRUE(one > 0 && one < page && page <= two) << one << " " << page << " " << two;
    EXPECT_EQ(r.cell("RF_24_7", 3, 1), "4,0");
    EXPECT_EQ(r.cell("RE_24_8", 2, 5), "1300");
    EXPECT_TRUE(t.contains("Übertemperaturgradstunden wurde nicht erfüllt!"));

    // a refused room: the rooms before it stay in the document
    SummerRoom bad(1);
    bad.windows({{1, 90, 5, 4, 0.6, 1, 1}}, {{"Flaeche", 20.0}});
    addRow(*bad.s.tables().RaumTabelle, {{"ID", 8}, {"Bauteilname", "Kind 2"}, {"Flaeche", 0.0}});
    bad.s.reselect();
    // An empty callback is enough, because neither room asks for a simulation. Room 8 is refused
    // for its floor area of 0, after room 7 has been written.
    EXPECT_THROW(WriteSummerHeatProtectionRooms(*bad.s.frm, 24, {}), wb::EGUIException);
    EXPECT_EQ(bad.cell("RF_24_7", 3, 1), "4,0");
    // Text written after the refusal must land at the end of the document, which shows that the
    // exception did not leave the insertion point inside a table or an earlier room.
    bad.s.frm->WritePlain("danach");
    EXPECT_TRUE(bad.flat().endsWith("danach"));
}
