#pragma once
// A headless project window for the input operations: a new project, a host that answers the
// questions from a script and records what the operations ask of the window.
#include "project/inputs/InputsHost.h"
#include "project/model/ProjectModel.h"
#include "project/services/TProjectServices.h"
#include "support/QStringPrinter.h"
#include "support/TableRows.h"

#include <QVariant>
#include <deque>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace wbtest::inputs {

using wb::shell::MemTable;
using Values = std::initializer_list<std::pair<const char*, QVariant>>;

using wbtest::addCompleteRow;

inline MemTable& at(MemTable& t, int id)
{
    if (!t.locate(QStringLiteral("ID"), id))
        throw std::runtime_error("no row");
    return t;
}

class TServicesHost : public wb::project::IServicesHost {
public:
    struct : wb::project::ICalcLog {
        void AddMessage(const QString&, int) override {}
    } log;
    wb::project::ICalcLog& Log() override { return log; }
    bool ClimateSection(const QString&, QStringList&) override { return false; }
    QStringList ClimateList() override { return {}; }
    bool ExperimentalMode() override { return false; }
    void CalculateVariant(int, int) override {}
    bool ShowKlimaTabelle(const QString&, wb::project::TKlimaGrid&) override { return false; }
    const wb::components::IMaterialSource* Materials() override { return nullptr; }
};

class THost : public wb::project::IInputsHost {
public:
    wb::project::TProjectModel model{QString(), QString(), false};
    TServicesHost servicesHost;
    wb::project::TProjectServices services{model, servicesHost};

    std::deque<bool> answers; // the user's answers, in order; none left: No
    QStringList questions, errors, messages;
    std::vector<bool> taskModal;
    int ooChanges = 0;
    std::vector<std::pair<QString, int>> afterPosts; // table name and the ID it was positioned on
    std::vector<std::pair<QString, bool>> tableEvents;
    std::vector<std::pair<int, int>> roomBuilds, calculated;
    QStringList undo;
    bool copyAllowed = false;
    std::function<void()> onAfterPost; // e.g. throws

    THost() { model.NewProject(); }
    wb::project::TPrjTables2& tables(int v = 0) { return *model.VariantTables(v); }

    wb::project::TProjectModel& Model() override { return model; }
    wb::project::TProjectServices* Services() override { return &services; }
    bool Ask(const QString& text, bool modal) override
    {
        questions << text;
        taskModal.push_back(modal);
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void ShowError(const QString& text) override { errors << text; }
    void ShowMessage(const QString& title, const QString& text) override { messages << title + u'|' + text; }
    void ooChange() override { ++ooChanges; }
    void TabelleAfterPost(MemTable& t) override
    {
        afterPosts.emplace_back(t.name(), t.fieldByName(QStringLiteral("ID")).asInteger());
        if (onAfterPost)
            onAfterPost();
    }
    void SetTableEvents(MemTable& t, bool attach) override { tableEvents.emplace_back(t.name(), attach); }
    void BuildRoomComponents(int id, int v) override { roomBuilds.emplace_back(id, v); }
    void CreateUndoStream(const QString& d) override { undo << d; }
    void CalculateVariant(int v, int stage) override { calculated.emplace_back(v, stage); }
    bool CopyInVariantsAllowed() override { return copyAllowed; }
};

} // namespace wbtest::inputs
