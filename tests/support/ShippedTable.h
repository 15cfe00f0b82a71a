#pragma once
// A shipped data-module table read from its resource file with the shipped layout.
#include "shell/base/ResourcePaths.h"
#include "shell/data/CsvStream.h"
#include "shell/data/MemTable.h"
#include "shell/data/Schema.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace wbtest {

inline std::unique_ptr<wb::shell::MemTable> shippedTable(const char* table, const char* file)
{
    auto t = std::make_unique<wb::shell::MemTable>(wb::shell::SchemaCatalog::shipped().schema(QString::fromLatin1(table)));
    t->open();
    QFile f(wb::resourceFile(QString::fromLatin1(file)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    wb::shell::loadTableStream(*t, f.readAll(), wb::shell::CsvStreamFormat{});
    return t;
}

} // namespace wbtest
