// Text blocks: placeholders, bare variables and block references filled in the document.
#include "report/engine/TextBlocks.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/engine/VariableFixture.h"
#include "support/TempDir.h"

#include <QImage>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace wb::report;
using namespace wbtest;
using wb::shell::richtext::RichDocument;

namespace {

struct Block {
    wbtest::TempDir dir;
    VarProject prj;
    std::unique_ptr<MemTable> varTab = shippedVarTabelle();
    std::unique_ptr<MemTable> forms = MemTable::create("FormTabelle");
    std::vector<std::pair<int, QString>> log;
    std::unique_ptr<TfrmAusgabe> frm;

    Block()
    {
        prj.p.addVariant("Fenster");
        prj.p.addVariant("Dach");
        auto& r = prj.r[2];
        r.Ht = 123.4F;
        r.Qt = 18000;
        r.Qv = 6000;
        r.Qh = 15000;
        r.AN = 160;
        prj.r[0].Ht = 100;
        prj.r[0].V = 500;
        prj.named = {"Dicke=12;cm", "Schleife=#V101;"};
        forms->open();
        addRow(*forms, {{"Name", "Bauteilliste"}});
        TAusgabeEnv env;
        env.TempDir = dir.path() + "/";
        env.Log = [this](int level, const QString& t) { log.emplace_back(level, t); };
        env.VarTabelle = varTab.get();
        env.FormTabelle = forms.get();
        frm = std::make_unique<TfrmAusgabe>(0, &prj, QString(), "Bericht_", 0, 2, env);
        frm->attach(&frm->TextMemo, Flavour::RichText);
        frm->pictureFolder = dir.path();
    }
    QString fill(const QString& text, int variant = 2)
    {
        frm->TextMemo.body()->setPlainText(text);
        EvaluatePlaceholders(*frm, variant, "Vorwort");
        return frm->TextMemo.body()->toPlainText();
    }
};

} // namespace

TEST(Placeholders, FormulasSelectorsAndFormats)
{
    Block b;
    struct C {
        const char* text;
        const char* want;
    } cases[] = {
        {"[[#V213*2]]", "246,80"},
        {"H_T = [[#V213]] W/K", "H_T = 123,40 W/K"},
        {"[[#V240]]", "24.000,00"},                // thousands dots: the expression path, same number
        {"[[#V240;VARIANTE;%.0f]]", "24000"},
        {"[[#V213;variante;%.1n]]", "123,4"},
        {"[[#V213;Fenster]]", "0,00"},            // the variant named "Fenster" (1)
        {"[[#V213;REFVAR]]", "100,00"},           // no reference variant: the master data
        {"[[#V240*2;VARIANTE;%s]]", "24000.00000*2"},
        {"[[#V227;VARIANTE;%s]]", "93,75000"},
        {"[[#V227;VARIANTE;]]", "93,75000"},       // empty format: unformatted
        {"[[1,5;Variante;Wert %.1f %%]]", "Wert 1,5 %"},
        {"[[#V213;VARIANTE;%d]]", "[Fehler Formel]"},  // no float conversion
        {"[[#V213;VARIANTE;%.2f %s]]", "[Fehler Formel]"},
        {"[[2*(3]]", "[Fehler Formel]"},
        {"[[#V2x3*2]]", "[Fehler Formel]"},
        {"a[[1]]b[[2]]c", "a1,00b2,00c"},          // shortest match
        {"[[]]", "[[]]"},                          // at least one character
        {"[[ offen\nText [[1]]", "[[ offen\nText 1,00"}, // an open one before a placeholder
    };
    for (const C& c : cases)
        EXPECT_EQ(b.fill(c.text).toStdString(), c.want) << c.text;
}

TEST(Placeholders, BadVariantsAndParserErrorsLeaveHints)
{
    Block b;
    EXPECT_EQ(b.fill("[[#V213;Garage]]"), "[Fehler Formel]");
    ASSERT_EQ(b.log.size(), 1U);
    EXPECT_EQ(b.log[0].first, 1);
    EXPECT_EQ(b.log[0].second,
              "Ausgabe: Textbaustein \"Vorwort\" Referenz \"Garage\" in Formel \"#V213;Garage\" ist ungültig. Variante existiert nicht.");
    b.log.clear();
    EXPECT_EQ(b.fill("[[#V213;;%.1f]]"), "[Fehler Formel]"); // an empty selector names no variant
    EXPECT_EQ(b.log.size(), 1U);
    b.log.clear();
    EXPECT_EQ(b.fill("[[#V213 * / 2,5]]"), "[Fehler Formel]");
    ASSERT_EQ(b.log.size(), 1U);
    EXPECT_EQ(b.log[0].second,
              "Ausgabe: Textbaustein \"Vorwort\" Formel \"#V213 * / 2,5\" erzeugt Fehler bei der Auswertung. (123.40000 * / 2.5)");
}

TEST(BareVariables, ValueUnitAndTail)
{
    Block b;
    // 999 has no row: the unit of the variable before it stays
    EXPECT_EQ(b.fill("HT #V213, #V999. #V213a #V101"), "HT 123,40 W/K, -- W/K. 123,40 W/Ka 12 cm");
    EXPECT_EQ(b.fill("#V999 #V213", 2), "-- 123,40 W/K");
    // a value holding "#Vnnn" is not expanded again
    EXPECT_EQ(b.fill("#V102"), "#V101");
    EXPECT_EQ(b.fill("#V213", 30), "-- W/K");
}

// Tables and pictures before the placeholders and references (their marks stand in the document's
// text): each is found where it stands, also those written into a table's cells.
TEST(TextBlocks, FoundBehindTablesAndPictures)
{
    Block b;
    QTextDocument* doc = b.frm->TextMemo.body();
    doc->clear();
    QTextCursor c(doc);
    c.insertText("vorher");
    QTextTable* t = c.insertTable(2, 2);
    t->cellAt(0, 0).firstCursorPosition().insertText("Zelle");
    t->cellAt(1, 1).firstCursorPosition().insertText("[[#V213]] und #V213");
    c.movePosition(QTextCursor::End);
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    doc->addResource(QTextDocument::ImageResource, QUrl("bild"), img);
    c.insertImage("bild");
    c.insertText("[[#V213*2]] #V213 {{#T\"U-Werte\"}}");
    std::vector<QString> tables;
    b.frm->Env().BuildTable = [&](TfrmAusgabe& f, int, qint64, const QString& name) {
        tables.push_back(name);
        f.WritePlain("Tabelle");
    };
    ResolveBlockReferences(*b.frm, 2, 17);
    EvaluatePlaceholders(*b.frm, 2, "Vorwort");
    EXPECT_EQ(tables, std::vector<QString>{"U-Werte"});
    EXPECT_EQ(t->cellAt(1, 1).firstCursorPosition().block().text().toStdString(), "123,40 und 123,40 W/K");
    const QString text = doc->toPlainText();
    EXPECT_TRUE(text.contains("246,80 123,40 W/K")) << text.toStdString();
    EXPECT_FALSE(text.contains("[[") || text.contains("#V") || text.contains("{{")) << text.toStdString();
}

TEST(BareVariables, HeaderReadsTheMasterData)
{
    Block b;
    QTextDocument* header = b.frm->TextMemo.part(RichDocument::Part::Header);
    ASSERT_NE(header, nullptr);
    header->setPlainText("V = #V111, HT = [[#V213]]");
    EvaluatePlaceholders(*b.frm, 0, "Kopfzeile", header);
    EXPECT_EQ(header->toPlainText(), "V = 500,00 m³, HT = 100,00");
}

TEST(BlockReferences, GraphicsTablesAndForms)
{
    Block b;
    std::vector<QString> calls;
    b.frm->Env().BuildChart = [&](TfrmAusgabe&, int v, const QString& name) {
        calls.push_back(QString("G %1 %2").arg(name).arg(v));
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(b.dir.path() + "/temp.png");
        return QString("temp.png");
    };
    b.frm->Env().BuildTable = [&](TfrmAusgabe& f, int v, qint64 key, const QString& name) {
        calls.push_back(QString("T %1 %2 %3").arg(name).arg(v).arg(key));
        f.WritePlain("Tabelle");
    };
    std::vector<qint64> keys;
    bool inReference = false;
    OutputRegistry::SetDriver(1, [&](TfrmAusgabe& f, const QString& name, int v, int ref, qint64 key) {
        calls.push_back(QString("F %1 %2 %3").arg(name).arg(v).arg(ref));
        keys.push_back(key);
        inReference = f.FInBlockReference;
        f.WritePlain("Formular");
    });
    b.frm->TextMemo.body()->setPlainText(
        "A{{#G\"Energiebilanz\";Dach}}B{{#G'Verluste'}}C\n{{#T\"U-Werte\";REFVAR}}\n"
        "{{#F\"Bauteilliste\";Fenster;egal}}{{#F\"Bauteilliste\"}}{{#F\"Unbekannt\"}}{{#G\"X\";Garage}}Ende");
    ResolveBlockReferences(*b.frm, 2, 17);
    OutputRegistry::SetDriver(1, {});
    EXPECT_EQ(calls, (std::vector<QString>{"G Energiebilanz 2", "G Verluste 2", "T U-Werte 0 17", "F Bauteilliste 1 1",
                                          "F Bauteilliste 2 2"}));
    ASSERT_EQ(keys.size(), 2U);
    EXPECT_EQ(keys[1], keys[0] + 1);
    EXPECT_TRUE(inReference);
    EXPECT_FALSE(b.frm->FInBlockReference);
    const QString text = b.frm->TextMemo.body()->toPlainText();
    EXPECT_FALSE(text.contains("{{")) << text.toStdString();
    EXPECT_TRUE(text.contains("Tabelle")) << text.toStdString();
    EXPECT_LT(text.indexOf("Formular"), text.indexOf("Ende"));
    ASSERT_EQ(b.log.size(), 2U);
    EXPECT_EQ(b.log[1].second.toStdString(), "Ausgabe: Formular \"Unbekannt\" in Formel \"\"Unbekannt\"\" existiert nicht.");
    EXPECT_EQ(b.log[0].second.toStdString(), "Ausgabe: Referenz \"Garage\" in Formel \"\"X\";Garage\" ist ungültig. Variante existiert nicht.");
}

TEST(BlockReferences, FlagIsResetOnFailure)
{
    Block b;
    b.frm->Env().BuildTable = [](TfrmAusgabe&, int, qint64, const QString&) { throw wb::EGUIException("kaputt"); };
    b.frm->TextMemo.body()->setPlainText("{{#T\"U-Werte\"}}");
    EXPECT_THROW(ResolveBlockReferences(*b.frm, 2, 1), wb::EGUIException);
    EXPECT_FALSE(b.frm->FInBlockReference);
}
