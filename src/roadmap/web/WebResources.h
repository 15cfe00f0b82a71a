#pragma once

#include <QUrl>

namespace stufenweg {

// Makes the host page, connector, style sheet, pictures, fonts and templates available under
// ":/templates/" and ":/res/"; safe to call repeatedly.
void initWebResources();

// The host page's address. Written without an authority ("qrc:/templates/index.html"): with
// "qrc:///" the engine takes "templates" for the host, and the page's relative links
// ("../res/layout.css") then reach ":/templates/res/" instead of ":/res/".
QUrl hostPageUrl();

} // namespace stufenweg
