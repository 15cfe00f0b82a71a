#pragma once
// The text of the editor windows the program opened; they are closed as the user closes them
// (the window below becomes the active one again) and freed.
#include "shell/editor/EditMDIForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QTextDocument>

namespace wbtest {

inline QString takeEditorText()
{
    QString all;
    QList<QPointer<wb::shell::TEditMDIForm>> editors;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* ed = qobject_cast<wb::shell::TEditMDIForm*>(w))
            editors << ed;
    for (const auto& ed : editors) {
        all += ed->WPRichText->document()->toPlainText();
        ed->setModified(false);
    }
    for (const auto& ed : editors)
        if (ed)
            ed->close();
    QCoreApplication::processEvents();
    for (const auto& ed : editors)
        delete ed.data();
    return all;
}

} // namespace wbtest
