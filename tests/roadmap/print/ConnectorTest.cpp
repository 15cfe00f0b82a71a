// The connector script in a live host page: formats, lists, colours, page numbers, arithmetic.
#include "LivePage.h"
#include "roadmap/print/PageLists.h"
#include "roadmap/web/Shapes.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QMutex>
#include <gtest/gtest.h>

#include <memory>

using namespace iSFP;
using wbtest::LivePage;
using wbtest::projectWith;

namespace {

QString page(const QString& body, const QString& script)
{
    return QStringLiteral("<div class=\"seite\"><div id=\"linksrechts\" class=\"content\">") + body
         + QStringLiteral("</div><div class=\"seitenzahl\" name=\"controller.pageCount\"></div><script>function setValues(){")
         + script + QStringLiteral("}</script></div>");
}

} // namespace

TEST(Connector, FillsFormatsAndFollowsTheModel)
{
    LivePage live;
    auto p = projectWith({2, 3});
    p->setbafa_berater_nr(QStringLiteral("<b>fett</b> \"q\" \\ 'a'"));
    p->objekt()->setA_wohnflaeche(1234.5);
    ASSERT_TRUE(live.load(p.get(), false));

    // values in German notation, replacement, unit, markup as characters
    struct ValueCase {
        const char* cls;
        const char* js; // realSetValue arguments after element and path
        const char* expected;
    } values[] = {
        {"nk_0", "undefined, undefined, 1234.5", "1.235"},
        {"nk_2", "undefined, undefined, 0.12345", "0,12"},
        {"nk_2", "undefined, undefined, -1234.567", "-1.234,57"},
        {"nk_1", "'kWh', undefined, 5", "5,0 kWh"},
        {"nk_1", "'kWh', '-', 0", "-"},
        {"nk_3", "undefined, undefined, 1000000", "1.000.000,000"},
        {"nk_1", "undefined, undefined, 'abc'", "NaN"},
        {"", "undefined, undefined, 'frei'", "frei"},
    };
    QString body, script;
    int i = 0;
    for (const auto& v : values) {
        body += QStringLiteral("<span id=\"w%1\" class=\"%2\"></span>").arg(i).arg(QString::fromLatin1(v.cls));
        script += QStringLiteral("realSetValue(document.getElementById('w%1'), 'x.y', %2);").arg(i).arg(QString::fromLatin1(v.js));
        ++i;
    }
    body += QStringLiteral("<p id=\"prj.bafa_berater_nr\"></p><p class=\"nk_2\" id=\"prj.objekt.A_wohnflaeche\"></p>"
                           "<p id=\"it\">it's</p><ul id=\"liste\"></ul>");
    script += QStringLiteral("setValue('prj.bafa_berater_nr'); setValue('prj.objekt.A_wohnflaeche', 'm²'); setSeitenzahl();");
    live.controller().setPageCount(7);
    ASSERT_TRUE(live.fill(page(body, script)));
    i = 0;
    for (const auto& v : values)
        EXPECT_EQ(live.text(QStringLiteral("document.getElementById('w%1').textContent").arg(i++)), QString::fromUtf8(v.expected)) << v.js;
    EXPECT_EQ(live.text("document.getElementById('prj.bafa_berater_nr').textContent"), p->bafa_berater_nr());
    EXPECT_EQ(live.eval("document.querySelectorAll('.content b').length").toInt(), 0);
    EXPECT_EQ(live.text("document.getElementById('prj.objekt.A_wohnflaeche').textContent"), QStringLiteral("1.234,50 m²"));
    EXPECT_EQ(live.text("document.getElementById('it').textContent"), QStringLiteral("it's"));
    EXPECT_EQ(live.text("document.body.className.split(' ').sort().join(' ')"), QStringLiteral("a4 print"));

    // odd page: number on the right; the model's change reaches the page
    EXPECT_EQ(live.text("document.getElementById('linksrechts').className"), QStringLiteral("content odd"));
    EXPECT_EQ(live.text("document.getElementsByName('controller.pageCount')[0].style.right"), QStringLiteral("15mm"));
    EXPECT_EQ(live.text("document.getElementsByName('controller.pageCount')[0].textContent"), QStringLiteral("7"));
    live.controller().setPageCount(8);
    p->objekt()->setA_wohnflaeche(99.125);
    EXPECT_TRUE(wbtest::spinUntil([&] {
        return live.text("document.getElementById('prj.objekt.A_wohnflaeche').textContent") == QStringLiteral("99,13 m²");
    }));
    EXPECT_TRUE(wbtest::spinUntil([&] { return live.text("document.getElementById('linksrechts').className") == "content even"; }));
    EXPECT_EQ(live.text("document.getElementsByName('controller.pageCount')[0].style.left"), QStringLiteral("15mm"));

    // lists: one line break or empty lines; markup stays characters
    struct ListCase {
        const char* text;
        bool one;
        const char* expected; // items joined by "|", line breaks in an item as "/"
    } lists[] = {
        {"a\\nb", true, "a|b"},
        {"a\\nb", false, "a/b"},
        {"a\\n\\nb", false, "a|b"},
        {"  <b>x</b>\\r\\n ", true, "<b>x</b>"},
        {"", true, ""},
    };
    for (const auto& l : lists) {
        const QString js = QStringLiteral(
            "(function(){var el=document.getElementById('liste'); fillList(el, '%1', %2);"
            "return Array.prototype.map.call(el.children, function(li){"
            "return Array.prototype.map.call(li.childNodes, function(n){return n.nodeName==='BR'?'/':n.textContent;}).join('');"
            "}).join('|') + (el.querySelector('b') ? '!' : '');})()")
                               .arg(QString::fromLatin1(l.text))
                               .arg(l.one ? "true" : "false");
        EXPECT_EQ(live.text(js), QString::fromUtf8(l.expected)) << l.text;
    }

    // an A3 fill switches the page class, the next A4 fill restores it
    ASSERT_TRUE(live.fill(page("<p>breit</p>", ""), QStringLiteral("sanierungsfahrplan_fahrplan.html")));
    EXPECT_TRUE(live.eval("document.body.classList.contains('a3') && !document.body.classList.contains('a4')").toBool());
    EXPECT_EQ(live.eval("document.getElementsByClassName('vorschau').length").toInt(), 0);
    ASSERT_TRUE(live.fill(page("<p>schmal</p>", "")));
    EXPECT_TRUE(live.eval("document.body.classList.contains('a4') && !document.body.classList.contains('a3')").toBool());

    // colour thresholds on both sides of their limits
    struct ColourCase {
        const char* js;
        const char* expected;
    } colours[] = {
        {"getFarbeByPrimaer(30)", "farbe1"}, {"getFarbeByPrimaer(30.01)", "farbe2"},
        {"getFarbeByPrimaer(180)", "farbe5"}, {"getFarbeByPrimaer(180.5)", "farbe8"},
        {"getFarbeByPrimaer(230)", "farbe8"}, {"getFarbeByPrimaer(231)", "farbe9"},
        {"getKlasseByPrimaer(231)", "7"},
        {"farbeU('WAND', 0.150001)", "farbe1"}, {"farbeU('WAND', 0.1501)", "farbe2"},
        {"farbeU('WAND', 0.8)", "farbe8"}, {"farbeU('WAND', 0.81)", "farbe9"},
        {"farbeU('DACH', 0.14)", "farbe2"}, {"farbeU('BODEN', 0.4)", "farbe4"},
        {"farbeU('FENSTER', 0.8, 0.9, 0.6)", "farbe1"}, {"farbeU('FENSTER', 0.8, 1.0, 0.6)", "farbe2"},
        {"farbeU('FENSTER', 0.8, 0, 0.6)", "farbe2"}, {"farbeU('FENSTER', 2.8, 0.5, 0.6)", "farbe9"},
        {"farbeErzeuger(0.4)", "farbe1"}, {"farbeErzeuger(0.40001)", "farbe2"},
        {"farbeErzeuger(1.25)", "farbe6"}, {"farbeErzeuger(1.7)", "farbe9"},
        {"farbeVerteilung(1.5)", "farbe5"}, {"farbeVerteilung(1.55)", "farbe7"},
        {"farbeVerteilung(1.8)", "farbe9"},
        {"farbeLueftung('LEK_ZEIT_ABL')", "farbe7"}, {"farbeLueftung('')", ""},
        {"TSanierungsKomponentenArt_toStringH('SK_LUEFTUNG')", "Lüftung"},
        {"TSanierungsKomponentenArt_toStringH('SK_X')", "UNBEKANNTE SANKOMP"},
        {"getSanKompImgURL('SK_X')", ""},
        {"TEnEVVerfahren_toStringH('EV_DIN4701')", "DIN 4108-6, DIN 4701-10"},
        {"TEnEVVerfahren_toStringH('X')", "unbekannt"},
        {"effizienzhausLabel('EH_160', false)", "KFW EH Denkmal"},
        {"effizienzhausLabel('EH_55', true)", "KfW EH 55"},
        {"effizienzhausLabel('EH_NONE', false)", ""},
        {"formatDate('2018-03-05')", "5. März 2018"},
        {"Trenner(1234567)", "1.234.567"},
        {"graphAxisMaximum([10400, 8100, 7300])", "11000"},
        {"getMPSeitenzahl(1)", "8"},
        {"getLastSanKompPageNumber()", "13"},
        {"getMPVisibility(1, 'block') + getMPVisibility(2, 'block')", "blocknone"},
    };
    for (const auto& c : colours)
        EXPECT_EQ(live.text(QStringLiteral("String(%1)").arg(QString::fromUtf8(c.js))), QString::fromUtf8(c.expected)) << c.js;

    // the cost diagram's axis labels
    QString stacks;
    const int totals[] = {10400, 8100, 7300};
    QString setters;
    for (int s = 0; s < 3; ++s) {
        stacks += QStringLiteral("<div class=\"stapel\" id=\"st%1\"><div class=\"schicht a\"></div><div class=\"Stapelspitzentext\"></div></div>").arg(s);
        setters += QStringLiteral("document.querySelector('#st%1 .a').dataset.wert=%2;").arg(s).arg(totals[s]);
    }
    for (int k = 1; k <= 8; ++k)
        stacks += QStringLiteral("<span id=\"Kosten_%1\"></span>").arg(k);
    ASSERT_TRUE(live.fill(page(stacks, setters + QStringLiteral("drawGraph();"))));
    EXPECT_EQ(live.text("document.getElementById('Kosten_1').textContent"), QStringLiteral("1.375"));
    EXPECT_EQ(live.text("document.getElementById('Kosten_2').textContent"), QStringLiteral("2.750"));
    EXPECT_EQ(live.text("document.getElementById('Kosten_8').textContent"), QStringLiteral("11.000"));
    EXPECT_EQ(live.text("document.querySelector('#st1 .Stapelspitzentext').textContent"), QStringLiteral("8.100"));
    EXPECT_TRUE(live.eval("Math.abs(parseFloat(document.querySelector('#st0 .a').style.height) - 10400 / 192.5) < 0.01").toBool());

    // an error inside setValues still reports through the timer
    ASSERT_TRUE(live.fill(page("<p id=\"halb\"></p>", "document.getElementById('halb').textContent='da'; keineFunktion();")));
    EXPECT_EQ(live.text("document.getElementById('halb').textContent"), QStringLiteral("da"));
}

TEST(Connector, PreviewMarkAndPageArithmeticAgreeWithThePrinter)
{
    std::vector<std::unique_ptr<TiSFPProjekt>> projects;
    LivePage live;
    struct Shape {
        std::vector<int> components;
        const char* massnZahl;
    } shapes[] = {
        {{}, ""}, {{0}, ""}, {{1}, ""}, {{5}, ""}, {{2, 3}, ""}, {{8, 0, 1}, "2"},
        {{4, 4, 4, 4}, "2 und 3"}, {{7, 7, 7, 7, 7}, "2, 3 und 4"}, {{0, 1, 2, 3, 8}, "2, 3 und 4"},
    };
    bool first = true;
    for (const auto& s : shapes) {
        projects.push_back(projectWith(s.components));
        auto* p = projects.back().get();
        ASSERT_TRUE(live.load(p, first));
        ASSERT_TRUE(live.fill(page("<p id=\"zahl\"></p>", "setMassnZahl('zahl');")));
        if (first) {
            EXPECT_EQ(live.text("document.getElementsByClassName('vorschau')[0].textContent"), QStringLiteral("- Vorschau -"));
            EXPECT_NE(live.text("document.getElementsByClassName('vorschau')[0].style.transform"), QString());
            first = false;
        } else {
            EXPECT_EQ(live.eval("document.getElementsByClassName('vorschau').length").toInt(), 0);
        }
        const int n = int(s.components.size());
        const int expected = stufenweg::WebChannelController::uhPageCount(p);
        EXPECT_EQ(live.eval(QStringLiteral("getLastSanKompPageNumber() + 10 + (mpCount() >= 3 ? 1 : 0)")).toInt(), expected);
        EXPECT_EQ(stufenweg::uhPageList(p).size(), expected);
        EXPECT_EQ(live.text("document.getElementById('zahl').textContent"), QString::fromUtf8(s.massnZahl));
        const auto list = stufenweg::uhPageList(p);
        for (int i = 0; i < n; ++i) {
            const int at = live.eval(QStringLiteral("getMPSeitenzahl(%1)").arg(i)).toInt();
            ASSERT_GE(at, 1);
            ASSERT_LE(at, list.size());
            EXPECT_EQ(list.at(at - 1).templateName, QStringLiteral("umsetzungshilfe_paket.html"));
            EXPECT_EQ(list.at(at - 1).mpIdx, i);
            EXPECT_EQ(at % 2, 0);
        }
    }
}

namespace {

QStringList g_qtMessages;
QMutex g_qtMessagesMutex;

void keepQtMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    QMutexLocker lock(&g_qtMessagesMutex);
    g_qtMessages << text;
}

} // namespace

// The host page links its style sheet and loads its connector twice, by an absolute and by a
// relative link: at the page's address both reach the shipped files, nothing is missing, and
// the page holds what they give.
TEST(Connector, HostPageReachesStyleSheetAndConnectorByBothLinks)
{
    LivePage live;
    auto p = projectWith({1});
    g_qtMessages.clear();
    const QtMessageHandler old = qInstallMessageHandler(keepQtMessage);
    const bool loaded = live.load(p.get(), false);
    qInstallMessageHandler(old);
    ASSERT_TRUE(loaded);
    for (const QString& m : std::as_const(g_qtMessages))
        EXPECT_FALSE(m.contains(QStringLiteral("not found"))) << m.toStdString();

    // each link as the engine resolved it, and the resource that address serves
    const QStringList links = live.text(
        "Array.prototype.map.call(document.querySelectorAll('link[rel=stylesheet], script[src]'),"
        "function(e){return e.href || e.src;}).join('\\n')").split(QLatin1Char('\n'));
    struct Linked {
        const char* resource;
        int links;
    } files[] = {{":/res/layout.css", 2}, {":/res/konnektor.js", 2}};
    for (const Linked& f : files) {
        QFile shipped(QString::fromLatin1(f.resource));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << f.resource;
        const QByteArray bytes = shipped.readAll();
        int reaching = 0;
        for (const QString& link : links) {
            if (!link.endsWith(QFileInfo(shipped.fileName()).fileName()))
                continue;
            QFile served(QLatin1Char(':') + QUrl(link).path());
            EXPECT_TRUE(served.open(QIODevice::ReadOnly) && served.readAll() == bytes) << link.toStdString();
            ++reaching;
        }
        EXPECT_EQ(reaching, f.links) << f.resource;
    }

    // both style sheets hold the shipped rules, and the page follows them and the connector
    const QString sheets = live.text(
        "Array.prototype.map.call(document.styleSheets, function(s){try{return s.cssRules.length;}catch(e){return -1;}}).join(',')");
    const QStringList counts = sheets.split(QLatin1Char(','));
    ASSERT_EQ(counts.size(), 2) << sheets.toStdString();
    EXPECT_GT(counts[0].toInt(), 100) << sheets.toStdString();
    EXPECT_EQ(counts[0], counts[1]) << sheets.toStdString();
    EXPECT_NEAR(live.eval("parseFloat(getComputedStyle(document.body).width)").toDouble(), 210 / 25.4 * 96, 0.1); // body.a4
    EXPECT_EQ(live.text("typeof setHTMLContent + ' ' + typeof setFoerderfussValue + ' ' + window.konnektorGestartet"),
              QStringLiteral("function function true"));
}

