/*
 * Builds six in-memory tables, fills two from resource files, opens the other four without loading
 * rows, and registers a process-wide callback that gives the window raw pointers to them until
 * destruction.
 */
#pragma once
// The kind catalogue and input pages of the shipped resources, an empty plant database and
// thermal-bridge catalogue, handed to the residential window while the object lives.
#include "window4108/forms/TfrmProjekt.h"

#include "shell/data/CsvStream.h"
#include "shell/data/MemTable.h"

#include <QFile>
#include <memory>

namespace w4test {

struct PlantTables {
    std::unique_ptr<wb::shell::MemTable> anlagen = wb::shell::MemTable::create(QStringLiteral("AnlagenTabelle"));
    std::unique_ptr<wb::shell::MemTable> input = wb::shell::MemTable::create(QStringLiteral("EnergieInputTabelle"));
    std::unique_ptr<wb::shell::MemTable> heizDB = wb::shell::MemTable::create(QStringLiteral("HeizDBTabelle"));
    std::unique_ptr<wb::shell::MemTable> detail = wb::shell::MemTable::create(QStringLiteral("HeizDBDetailTabelle"));
    // Despite this member's name, wb:: below still means the namespace, because lookup before ::
    // ignores data members.
    std::unique_ptr<wb::shell::MemTable> wb = wb::shell::MemTable::create(QStringLiteral("WBTabelle"));
    std::unique_ptr<wb::shell::MemTable> wbTyp = wb::shell::MemTable::create(QStringLiteral("WBTypTabelle"));
    PlantTables()
    {
        load(*anlagen, "Anlagen.adb");
        load(*input, "anlageninput.adb");
        for (auto* t : {heizDB.get(), detail.get(), wb.get(), wbTyp.get()})
            t->open();
        // The callback captures this, so a window may use these pointers only while the object
        // exists.
        wb::window4108::TfrmProjekt::plantTablesSource() = [this] {
            return wb::window4108::TPlantTables{anlagen.get(), input.get(), heizDB.get(), detail.get(), wb.get(), wbTyp.get()};
        };
    }
    // Runs before the members are destroyed, so the callback is gone before its tables. It sets
    // null instead of restoring an earlier source, so overlapping instances would disconnect each
    // other.
    ~PlantTables() { wb::window4108::TfrmProjekt::plantTablesSource() = nullptr; }
    static void load(wb::shell::MemTable& t, const char* file)
    {
        QFile f(QStringLiteral(WB_RESOURCE_SRC_DIR "/") + QString::fromLatin1(file));
        t.open();
        // If the file can't be opened, nothing is loaded or reported and the table stays open.
        if (f.open(QIODevice::ReadOnly))
            wb::shell::loadTableStream(t, f.readAll(), wb::shell::CsvStreamFormat::kbmCSVStreamFormat());
        t.first();
    }
};

} // namespace w4test
