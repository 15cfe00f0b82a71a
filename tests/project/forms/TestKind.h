#pragma once
// A project kind for the tests: records the operations the base calls and answers the save
// dialog and the close query as told.
#include "project/forms/ProjectHost.h"
#include "project/forms/ProjektClass.h"
#include "shell/app/MessageBoxes.h"
#include "support/TempDir.h"
#include "support/WhitePicture.h"

#include <QImage>

namespace wbtest {

using wb::project::TProjektClass;

// A white picture in place of the shipped "Default/white.jpg".
inline QString whitePicture()
{
    static TempDir dir;
    return whitePicture(dir);
}

class TestKind : public TProjektClass {
public:
    TestKind(const QString& fileName, const QString& temp, int kind = 3)
        : TProjektClass(nullptr, fileName, temp, false)
    {
        model().ProjectKind = kind;
        model().EventsBlocked = true;
        model().NewProject();
        model().EventsBlocked = false;
        model().SwitchVariant(0);
        UpdateCaption();
    }
    QStringList calls;
    QString saveAnswer;
    bool allowClose = true;
    int savedFiles = 0;
    void SetTableEvents(wb::shell::MemTable& t, bool attach) override
    {
        calls << (attach ? "hook " : "unhook ") + t.name();
    }
    void ActivateVariant(int n) override { calls << QStringLiteral("activate %1").arg(n); }
    void CalculateVariant(int n, int) override { calls << QStringLiteral("calc %1").arg(n); }
    void InitVariantTables(int n) override
    {
        TProjektClass::InitVariantTables(n);
        calls << QStringLiteral("init %1").arg(n);
    }

protected:
    void SonnenschutzChange(int selector) override { calls << QStringLiteral("sun %1").arg(selector); }
    void SaveProjectFile() override { ++savedFiles; }
    bool CloseQuery() override { return allowClose; }
    QString AskSaveFileName(const QString& dir) override
    {
        calls << "ask " + dir;
        return saveAnswer;
    }
};

// Boxes are recorded, not shown.
struct Boxes {
    QStringList seen;
    Boxes()
    {
        wb::shell::setInteractive(false);
        wb::shell::setBoxRecorder([this](const QString& title, const QString& text) { seen << title + ": " + text; });
        TProjektClass::setDefaultPicturePath(whitePicture());
    }
    ~Boxes() { wb::shell::setBoxRecorder({}); }
};

} // namespace wbtest
