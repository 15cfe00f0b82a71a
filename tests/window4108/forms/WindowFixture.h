#pragma once
// The residential window in tests: boxes and questions recorded and answered, the frame's
// settings, and the detached house of the balance cross-check entered through the window's tables.
#include "window4108/forms/TfrmProjekt.h"

#include "shell/app/MessageBoxes.h"
#include "support/WindowFrame.h"

#include <QJsonObject>
#include <QMap>
#include <memory>

namespace w4test {

using wb::window4108::TfrmProjekt;

struct Env : wbtest::WindowFrame {
    QStringList questions;
    bool answerYes = true;
    std::function<bool(const QString&)> answer; // overrides answerYes
    int modusAnswer = 1;
    // The answer of the synchronisation question (asked: how often) and the grids' selections.
    wb::project::TCarryRequest sync;
    int syncAsked = 0;
    QMap<int, QList<int>> selection;
    Env();
    ~Env();
};

// A new window (nullptr after a failed creation), or one on a file.
std::unique_ptr<TfrmProjekt> newWindow();
std::unique_ptr<TfrmProjekt> openWindow(const QString& file);

QJsonObject readHouse(const char* name);
// The component types of the house (the windows' types where no data module is).
wb::shell::MemTable& houseTypes();
// The house of house.json in the master data of w, with its settings; the types go into the
// window's calculation.
void enterHouse(TfrmProjekt& w);
void appendRow(wb::shell::MemTable& t, const std::vector<std::pair<const char*, QVariant>>& values);
// Saves w as dir/name and returns the path.
QString saveAs(TfrmProjekt& w, const QString& path);

} // namespace w4test
