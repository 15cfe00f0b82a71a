// Fuzz target: saved toolbar and dock layouts ("Layout.dat", "Toolbar2.dat") are read as the
// program reads them: only a sealed layout that is whole reaches Qt's restoreState (which crashes
// on some damaged bytes), applied to a main window with toolbars and docks like the program's.
#include "shell/base/StateSeal.h"
#include "support/FuzzApp.h"

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    wbfuzz::application<QApplication>();
    QMainWindow w;
    for (const char* bar : {"tbStandard", "tbFormat", "tbTabelle"}) {
        auto* t = w.addToolBar(QString::fromLatin1(bar));
        t->setObjectName(QString::fromLatin1(bar));
        t->addAction(QStringLiteral("Öffnen"));
    }
    for (const char* dock : {"dockMeldungen", "dockErgebnisse"}) {
        auto* d = new QDockWidget(QString::fromLatin1(dock), &w);
        d->setObjectName(QString::fromLatin1(dock));
        w.addDockWidget(Qt::BottomDockWidgetArea, d);
    }
    w.resize(800, 600);
    const std::optional<QByteArray> state = wb::unsealState(wbfuzz::bytes(data, size));
    if (!state)
        return 0;
    // Layout.dat carries a version; the editor's Toolbar2.dat uses version 0.
    w.restoreState(*state, 1);
    w.restoreState(*state, 0);
    (void)w.saveState(1);
    return 0;
}
