#pragma once
// A project for the dialog tests: a headless project model of the given kind with variants, its
// dialog owner over the model, and recordings of what the dialogs asked of the owner.
#include "project/dialogs/DialogOwner.h"
#include "project/model/ProjectModel.h"
#include "shell/data/MemTable.h"
#include "support/KeyTyping.h"
#include "support/TempDir.h"

#include <map>

namespace wbtest {

using namespace wb::project;

struct TestProject {
    explicit TestProject(ProjectKind kind = ProjectKind::Residential18599, int variants = 3)
        : model(QString(), temp.path(), false), owner(model)
    {
        model.ProjectKind = int(kind);
        model.NewProject();
        const char* names[] = {"Dach", "Fenster", "Heizung"};
        for (int i = 0; i < variants; ++i) {
            const QString n = i < 3 ? QString::fromUtf8(names[i]) : QStringLiteral("V%1").arg(i + 1);
            const int nr = model.AddVariantEntry(n, n + QStringLiteral(" Bericht"));
            model.NewVariantRecord(0, nr);
        }
        model.ReadVariantList();
        model.SetModified(false);
        wb::shell::MemTable& m2 = *model.Tables().ProjektTabelle2;
        if (!m2.active())
            m2.open();
        if (m2.isEmpty()) {
            m2.append();
            m2.post();
        }
        owner.onSyncDefault = [this](int mode, std::optional<bool> noChange) {
            syncModus = mode;
            syncNoChange = noChange;
        };
        owner.configDir = [this] { return configDir; };
        owner.textDir = [this] { return textDir; };
        owner.catalogue = [this](const QString& name) -> wb::shell::MemTable* {
            auto it = catalogues.find(name);
            return it == catalogues.end() ? nullptr : it->second.get();
        };
        configDir = temp.path();
    }

    wb::shell::MemTable& project() { return *model.Tables().ProjektTabelle; }
    wb::shell::MemTable& master() { return *model.Tables().ProjektTabelle2; }
    wb::shell::MemTable& variants() { return *model.Tables().VariantenTabelle; }
    // A catalogue table of the data module (opened, empty).
    wb::shell::MemTable& catalogue(const char* name)
    {
        auto t = wb::shell::MemTable::create(QString::fromLatin1(name));
        t->open();
        auto* raw = t.get();
        catalogues[QString::fromLatin1(name)] = std::move(t);
        return *raw;
    }

    TempDir temp;
    TProjectModel model;
    TModelDialogOwner owner;
    QString configDir, textDir;
    int syncModus = -1;
    std::optional<bool> syncNoChange;
    std::map<QString, std::unique_ptr<wb::shell::MemTable>> catalogues;
};

} // namespace wbtest
