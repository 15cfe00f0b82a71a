// The guard of the shown and printed pages: only the program's own pages and resources.
#include "LivePage.h"
#include "roadmap/web/GuardedWebPage.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using stufenweg::GuardedWebPage;

TEST(WebGuard, OnlyOwnPagesAndResources)
{
    using P = QWebEnginePage;
    struct Nav {
        const char* url;
        P::NavigationType type;
        bool main, allowed;
    } navs[] = {
        {"qrc:///templates/index.html?preview=1", P::NavigationTypeTyped, true, true},
        {"qrc:/templates/index.html?screenmode=1", P::NavigationTypeTyped, true, true}, // the host page's own address
        {"qrc:///templates/index.html", P::NavigationTypeReload, true, true},
        {"qrc:///templates/index.html", P::NavigationTypeLinkClicked, true, false}, // no link opens in the view
        {"about:blank", P::NavigationTypeOther, false, true},
        {"https://example.org/", P::NavigationTypeTyped, true, false},
        {"http://127.0.0.1:8080/", P::NavigationTypeOther, true, false},
        {"file:///etc/passwd", P::NavigationTypeLinkClicked, true, false},
        {"file:///home/u/Haus.xml", P::NavigationTypeOther, false, false},
        {"javascript:alert(1)", P::NavigationTypeOther, true, false},
        {"chrome://gpu", P::NavigationTypeTyped, true, true}, // the program's own diagnostics start value
        {"chrome://gpu", P::NavigationTypeOther, true, false},
        {"chrome://settings", P::NavigationTypeTyped, true, false},
    };
    for (const Nav& n : navs)
        EXPECT_EQ(GuardedWebPage::allowsNavigation(QUrl(n.url), n.type, n.main), n.allowed) << n.url << " " << n.type;
    struct Req {
        const char* url;
        bool allowed;
    } reqs[] = {
        {"qrc:///res/layout.css", true},
        {"qrc:///qtwebchannel/qwebchannel.js", true},
        {"data:image/jpeg;base64,AAAA", true},
        {"http://127.0.0.1/x.png", false},
        {"https://fonts.example.org/a.woff", false},
        {"file:///etc/hostname", false},
        {"ftp://example.org/", false},
        {"ws://127.0.0.1:1/", false},
    };
    for (const Req& r : reqs)
        EXPECT_EQ(GuardedWebPage::allowsRequest(QUrl(r.url)), r.allowed) << r.url;
}

// A live page whose content tries to leave: a script navigation, a fetch, a picture and a clicked
// link to a loopback server, a local file. Nothing reaches the server, the page stays.
TEST(WebGuard, ContentCannotReachOutside)
{
    iSFP::registerMetaTypes();
    stufenweg::initWebResources();
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = server.nextPendingConnection()) {
            ++connections;
            s->deleteLater();
        }
    });
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    GuardedWebPage page;
    bool loaded = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool ok) { loaded = ok; });
    page.load(QUrl(QStringLiteral("qrc:///templates/index.html?preview=1")));
    ASSERT_TRUE(wbtest::spinUntil([&] { return loaded; }));
    const QUrl own = page.url();

    page.runJavaScript(QStringLiteral(
        "var i = document.createElement('img'); i.src = '%1bild.png'; document.body.appendChild(i);"
        "var f = document.createElement('img'); f.src = 'file:///etc/hostname'; document.body.appendChild(f);"
        "fetch('%1daten').catch(function(){});"
        "var a = document.createElement('a'); a.href = '%1link'; a.id = 'weg'; a.textContent = 'weg';"
        "document.body.appendChild(a); a.click();"
        "window.open('%1fenster');"
        "setTimeout(function(){ location.href = '%1seite'; }, 0);").arg(base));
    // at least the picture, the fetch, the link and the script navigation (the engine may stop
    // the file picture and the window itself)
    EXPECT_TRUE(wbtest::spinUntil([&] { return page.refusals() >= 4; })) << page.refusals();
    EXPECT_EQ(connections, 0);
    EXPECT_EQ(page.url(), own);
}
