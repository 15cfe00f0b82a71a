// The shipped default composition of the residential DIN V 18599 window: it reads as a report
// composition, and every block is a form of the residential DIN V 18599 driver, once each.
#include "report/drivers/Dispatch.h"

#include "project/composition/Composition.h"
#include "project/model/ProjectFixture.h"
#include "shell/base/ResourcePaths.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using namespace wb::report::drivers;

TEST(DefaultComposition18599, EveryBlockIsAFormOfTheResidentialDriver)
{
    wbtest::Project p;
    const QString file = wb::resourceFile(wb::project::defaultSelectionName(5));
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
        EXPECT_TRUE(row->Handled[int(TDriver::WG)]) << name.toStdString();
        EXPECT_FALSE(forms.contains(row->Form)) << name.toStdString();
        forms.insert(row->Form);
    }
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), "Inhaltsverzeichnis");
    for (int form : {11, 15, 17, 26})
        EXPECT_TRUE(forms.contains(form)) << form;
}
