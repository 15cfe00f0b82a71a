#pragma once
// A host page loaded (the projects must outlive it) in the engine with its own channel and controller, for the connector's cases.

#include "roadmap/model/MetaTypes.h"
#include "roadmap/model/ModelClasses.h"
#include "roadmap/web/WebChannelController.h"
#include "roadmap/web/WebResources.h"
#include "support/TempDir.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QUrlQuery>
#include <QWebChannel>
#include <QWebEnginePage>

#include <functional>
#include <memory>

namespace wbtest {

// Runs the event loop until done() holds or the limit passes; true when done.
inline bool spinUntil(const std::function<bool()>& done, int limitMs = 10000)
{
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    tick.start(5);
    if (!done())
        loop.exec();
    return done();
}

class LivePage {
public:
    LivePage()
    {
        iSFP::registerMetaTypes();
        stufenweg::initWebResources();
    }
    ~LivePage()
    {
        m_page.setWebChannel(nullptr);
    }

    stufenweg::WebChannelController& controller() { return m_ctl; }
    QWebEnginePage& page() { return m_page; }

    bool load(iSFP::TiSFPProjekt* p, bool preview)
    {
        // a channel of its own for every project, as the window does
        m_page.setWebChannel(nullptr);
        m_channel = std::make_unique<QWebChannel>();
        m_ctl.setChannel(m_channel.get());
        m_ctl.registerChannelObjects(p);
        m_page.setWebChannel(m_channel.get());
        m_ctl.clearFilled();
        QUrl url = stufenweg::hostPageUrl();
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("preview"), preview ? QStringLiteral("1") : QStringLiteral("0"));
        url.setQuery(q);
        bool loaded = false;
        auto c = QObject::connect(&m_page, &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
        m_page.load(url);
        const bool ok = spinUntil([&] { return loaded && m_ctl.filled(); });
        QObject::disconnect(c);
        return ok;
    }

    // Fills the page with a template text (written to a file named name) and waits for the report.
    bool fill(const QString& text, const QString& name = QStringLiteral("vorlage.html"))
    {
        const QString path = m_dir.file(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(text.toUtf8());
        f.close();
        m_ctl.clearFilled();
        m_page.runJavaScript(m_ctl.setHTMLContent(path));
        return spinUntil([&] { return m_ctl.filled(); });
    }

    QVariant eval(const QString& js)
    {
        QVariant result;
        bool done = false;
        m_page.runJavaScript(js, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        spinUntil([&] { return done; });
        return result;
    }
    QString text(const QString& js) { return eval(js).toString(); }

private:
    std::unique_ptr<QWebChannel> m_channel;
    stufenweg::WebChannelController m_ctl;
    QWebEnginePage m_page;
    TempDir m_dir;
};

} // namespace wbtest
