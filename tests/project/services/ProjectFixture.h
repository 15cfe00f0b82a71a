#pragma once
// A new headless project with row helpers, and a host of the project services that records what
// the services ask of the program.
#include "ServicesFixture.h"
#include "project/model/ProjectModel.h"
#include "project/services/TProjectServices.h"
#include "shell/util/IniList.h"
#include "support/TableRows.h"

#include <QVariant>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace wbtest::services {

using wbtest::addRow;

using wb::shell::MemTable;
using Values = std::initializer_list<std::pair<const char*, QVariant>>;


inline void setRow(MemTable& t, Values values)
{
    wb::project::TProjectModel::EnsureEditMode(t);
    for (const auto& [f, v] : values)
        t.fieldByName(QString::fromUtf8(f)).setValue(v);
    t.post();
}

inline MemTable& at(MemTable& t, int id)
{
    if (!t.locate(QStringLiteral("ID"), id))
        throw std::runtime_error("no row");
    return t;
}

class TComboBox : public wb::project::IKlimaComboBox {
public:
    QStringList Items;
    QString Current;
    bool Attached = true;
    int SelectsWhileAttached = 0;
    QString Text() const override { return Current; }
    int ItemIndex() const override { return int(Items.indexOf(Current)); }
    void SetItems(const QStringList& items) override { Items = items; }
    void SelectText(const QString& text) override
    {
        Current = text;
        if (Attached)
            ++SelectsWhileAttached;
    }
    void SetHandlerAttached(bool on) override { Attached = on; }
};

class THost : public wb::project::IServicesHost {
public:
    TRecordingLog log;
    wb::util::TIniList climateFile;
    QStringList climateList;
    bool experimental = false;
    std::vector<std::pair<int, int>> calculated;
    wb::components::TMemoryMaterialSource materials;
    // the form: what it was shown with, and the cells it types before closing
    bool formAvailable = true;
    QString shownCaption;
    bool shownEditable = false;
    std::vector<std::tuple<int, int, QString>> typed;
    QStringList parameters;

    wb::project::ICalcLog& Log() override { return log; }
    bool ClimateSection(const QString& name, QStringList& lines) override
    {
        return wb::project::ClimateSectionOf(climateFile, name, lines);
    }
    QStringList ClimateList() override { return climateList; }
    bool ExperimentalMode() override { return experimental; }
    void CalculateVariant(int v, int stage) override { calculated.emplace_back(v, stage); }
    bool ShowKlimaTabelle(const QString& caption, wb::project::TKlimaGrid& grid) override
    {
        if (!formAvailable)
            return false;
        shownCaption = caption;
        shownEditable = grid.Editable;
        for (const auto& [c, r, text] : typed)
            grid.SetCell(c, r, text);
        return true;
    }
    QStringList ParameterList() override { return parameters; }
    const wb::components::IMaterialSource* Materials() override { return &materials; }
};

// One project window: model, host and services.
struct TWindow {
    wb::project::TProjectModel model{QString(), QString(), false};
    THost host;
    wb::project::TProjectServices services{model, host};
    TWindow() { model.NewProject(); }
    wb::project::TPrjTables2& tables(int v = 0) { return *model.VariantTables(v); }
    MemTable& projekt() { return *model.Tables().ProjektTabelle; }
};

} // namespace wbtest::services
