// The shipped default compositions of the DIN V 18599 windows (residential digit 5,
// non-residential digit 3): each reads as a report composition, and every block is a form of
// the window's driver, once each.
#include "report/drivers/Dispatch.h"

#include "project/composition/Composition.h"
#include "project/model/ProjectFixture.h"
#include "shell/base/ResourcePaths.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using namespace wb::report::drivers;

TEST(DefaultComposition18599, EveryBlockIsAFormOfTheWindowsDriver)
{
    const struct {
        int level;
        TDriver driver;
        std::vector<int> required;
    } cases[] = {
        {5, TDriver::WG, {11, 15, 17, 26}},
        {3, TDriver::NWG, {10, 11, 13, 15, 17, 20, 26, 35, 36, 37, 38, 41}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        wbtest::Project p;
        const QString file = wb::resourceFile(wb::project::defaultSelectionName(c.level));
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        wb::project::LoadReportComposition(p.m, file, 0);
        wb::shell::MemTable& b = *p.m.Tables().BerichtTabelle;
        b.addIndex(QStringLiteral("ByOrder"), QStringLiteral("SortOrder"));
        b.setIndexName(QStringLiteral("ByOrder"));
        QStringList names;
        QSet<int> forms;
        for (b.first(); !b.eof(); b.next()) {
            EXPECT_EQ(b.fieldByName(QStringLiteral("Typ")).asInteger(), 3);
            const QString name = b.fieldByName(QStringLiteral("Bezeichnung")).asString();
            names << name;
            const TFormRow* row = nullptr;
            for (const TFormRow& r : FormRows())
                if (name == QString::fromUtf8(r.Name))
                    row = &r;
            ASSERT_NE(row, nullptr) << name.toStdString();
            EXPECT_TRUE(row->Handled[int(c.driver)]) << name.toStdString();
            EXPECT_FALSE(forms.contains(row->Form)) << name.toStdString();
            forms.insert(row->Form);
        }
        ASSERT_FALSE(names.isEmpty());
        EXPECT_EQ(names.first(), "Inhaltsverzeichnis");
        for (int form : c.required)
            EXPECT_TRUE(forms.contains(form)) << form;
    }
}
