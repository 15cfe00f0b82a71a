#pragma once
// Message boxes recorded (title, text) instead of shown, while the object lives.
#include "shell/app/MessageBoxes.h"

#include <QString>
#include <utility>
#include <vector>

namespace wbtest {

struct RecordedBoxes {
    std::vector<std::pair<QString, QString>> shown;
    RecordedBoxes()
    {
        wb::shell::setInteractive(false);
        wb::shell::setBoxRecorder([this](const QString& t, const QString& m) { shown.emplace_back(t, m); });
    }
    ~RecordedBoxes() { wb::shell::setBoxRecorder({}); }
    RecordedBoxes(const RecordedBoxes&) = delete;
    RecordedBoxes& operator=(const RecordedBoxes&) = delete;
};

} // namespace wbtest
