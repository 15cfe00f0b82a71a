#include "roadmap/web/WebResources.h"

#include "roadmap/model/MetaTypes.h"

#include <QtGlobal>

static void initWebResourcesOnce()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(roadmap_web);
        return true;
    }();
    (void)done;
}

namespace stufenweg {

void initWebResources()
{
    iSFP::initModelResources();
    initWebResourcesOnce();
}

QUrl hostPageUrl()
{
    return QUrl(QStringLiteral("qrc:/templates/index.html"));
}

} // namespace stufenweg
