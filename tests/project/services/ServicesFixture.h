#pragma once
// Helpers of the project-service tests: a recording message log, the reference climate lines and
// readable texts in failures.
#include "project/services/ProjectServices.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <ostream>
#include <vector>

namespace wbtest::services {

class TRecordingLog : public wb::project::ICalcLog {
public:
    struct Line {
        QString text;
        int level;
    };
    std::vector<Line> lines;
    void AddMessage(const QString& text, int level) override { lines.push_back({text, level}); }
    bool contains(const QString& part, int level = -1) const
    {
        for (const Line& l : lines)
            if (l.text.contains(part) && (level < 0 || l.level == level))
                return true;
        return false;
    }
};

// The 36 lines of the reference climate fixture of the calculation tests.
inline QStringList ReferenceClimateLines()
{
    QFile f(QStringLiteral(WB_CLIMATE_FIXTURE));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace wbtest::services
