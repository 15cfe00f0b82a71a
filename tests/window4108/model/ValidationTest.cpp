// The validation rows of a residential project: the building and the reference row, the
// overwrite question (Yes replaces both rows, No keeps both), the message lines, the files.
#include "window4108/model/Validation.h"

#include "calc4108/core/CalcTypes.h"
#include "calc4108/plant/PlantTypes.h"
#include "shell/data/MemTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wb::window4108;
using wb::shell::FieldDef;
using wb::shell::FieldType;
using wb::shell::MemTable;

namespace {

// The schema is written out by hand. A field that saveValidierung fills or searches by must be
// added here as well, and before the table is built from the schema.
std::unique_ptr<MemTable> validationTable()
{
    wb::shell::Schema s(QStringLiteral("tblValidation"));
    const auto add = [&s](const char* name, FieldType type, int size = 0) {
        FieldDef d;
        d.name = QString::fromLatin1(name);
        d.type = type;
        d.size = size;
        s.addField(d);
    };
    add("Version", FieldType::String, 20);
    add("ProjektID", FieldType::String, 30);
    add("Typ", FieldType::Int32);
    add("Datum", FieldType::Date);
    add("IsRef", FieldType::Bool);
    for (const char* f : {"Ve", "V", "An", "AHuelle", "Aw", "Af", "Ht", "Qi", "Qs", "Qt", "Qv", "Qh", "Qtw", "Qe", "Qp",
                          "Qh_e", "Qh_he", "Qtw_e", "Qtw_he", "Qc", "Qc_e", "Qc_he", "Qh_outg", "Qtw_outg", "Qc_outg",
                          "Ql", "Ql_e", "Qh_ac", "Qh_ac_aux", "Qc_ac", "Qc_ac_aux", "Qv_aux"})
        add(f, FieldType::Float);
    auto t = std::make_unique<MemTable>(s);
    t->open();
    return t;
}

// Only the building's Qh varies, so this one number tells which save a stored row came from. The
// reference row has its own Qh of 8000 whatever is passed in.
TValidationPair pair(double qh)
{
    wb::calc4108::TVariantCalcData d;
    wb::calc4108::TCalcVariant v;
    wb::calc4108::plant::PlantResult p;
    d.VeTotal = 500;
    d.VTotal = 380;
    d.AN = 160;
    d.AEnvelope = 400;
    d.AAW = 180;
    d.AWindows = 40;
    d.HTTotal = 150;
    // Differs from HTTotal on purpose of the checks: a mix-up of the two sources would show in Ht.
    d.HTRefJan = 140;
    d.Qh = qh;
    d.qtwSumme = 12.5;
    d.QE = 9000;
    d.Qp = 10000;
    v.QhRef = 8000;
    v.QtwRef = 12.5;
    v.QERef = 9500;
    p.QpRef = 12000;
    p.Reduktionsfaktor = 0.75;
    p.QKuehlung = 50;
    p.QHBedarf = 7000;
    return validationPair(d, v, p);
}

} // namespace

TEST(Validation, RowsAsTabled)
{
    const TValidationPair r = pair(7500);
    EXPECT_FLOAT_EQ(r.Gebaeude.Qtw, 2000); // 12.5 × An
    EXPECT_FLOAT_EQ(r.Referenz.Qtw, 2000);
    EXPECT_FLOAT_EQ(r.Referenz.Qp, 9000); // 12000 × 0.75
    // Taken from HTRefJan, not from the building's 150.
    EXPECT_FLOAT_EQ(r.Referenz.Ht, 140);
    // The reference has no geometry of its own here; volume and window area are those of the
    // building.
    EXPECT_FLOAT_EQ(r.Referenz.Ve, 500);
    EXPECT_FLOAT_EQ(r.Referenz.Af, 40);
    EXPECT_FLOAT_EQ(r.Gebaeude.Qc, 50);
    // Cooling and the Qh_outg value from QHBedarf go into the building row alone; the reference
    // row holds 0 for both.
    EXPECT_FLOAT_EQ(r.Referenz.Qc, 0);
    EXPECT_FLOAT_EQ(r.Referenz.Qh_outg, 0);
    EXPECT_FLOAT_EQ(r.Gebaeude.Qh_outg, 7000);
    EXPECT_FLOAT_EQ(r.Gebaeude.Qc_he, 0);
}

TEST(Validation, SecondRunAsksOnce)
{
    auto t = validationTable();
    QStringList lines, questions;
    bool answer = true;
    // The hooks are filled by position, first the question and then the message line. answer is
    // captured by reference, so assigning to it later changes the reply without building the hooks
    // again.
    TValidationHooks hooks{[&](const QString& q) {
                               questions << q;
                               return answer;
                           },
                           [&](const QString& l) { lines << l; }};
    const QDate day(2026, 12, 31);
    ASSERT_TRUE(saveValidierung(*t, QStringLiteral("19.0.1"), QStringLiteral("P7"), day, pair(7500), hooks));
    EXPECT_TRUE(questions.isEmpty());
    // The building row is reported before the reference row.
    EXPECT_EQ(lines, (QStringList{QString::fromUtf8("Validierung Gebäude P7 eingetragen."),
                                  QString::fromUtf8("Validierung Referenzgebäude P7 eingetragen.")}));
    EXPECT_EQ(t->recordCount(), 2);
    // another project and another version are other keys
    ASSERT_TRUE(saveValidierung(*t, QStringLiteral("19.0.0"), QStringLiteral("P7"), day, pair(1), hooks));
    EXPECT_TRUE(questions.isEmpty());
    // No keeps both rows
    answer = false;
    EXPECT_FALSE(saveValidierung(*t, QStringLiteral("19.0.1"), QStringLiteral("P7"), day, pair(1111), hooks));
    EXPECT_EQ(questions, QStringList{QString::fromUtf8("Es liegt schon ein Eintrag für Projekt P7 vor. Sollen die Daten "
                                                       "überschrieben werden?")});
    // Two rows for each of the two versions; the refused save added none.
    EXPECT_EQ(t->recordCount(), 4);
    // Version and project match two rows, so IsRef is needed to pick the building row.
    ASSERT_TRUE(t->locate(QStringLiteral("Version;ProjektID;IsRef"), {QStringLiteral("19.0.1"), QStringLiteral("P7"), false}));
    // Still the value of the first save, not the 1111 that was refused.
    EXPECT_DOUBLE_EQ(t->fieldByName(QStringLiteral("Qh")).asFloat(), 7500);
    // Yes replaces both
    answer = true;
    EXPECT_TRUE(saveValidierung(*t, QStringLiteral("19.0.1"), QStringLiteral("P7"), day, pair(2222), hooks));
    // One more question for this save, although it replaces two rows.
    EXPECT_EQ(questions.size(), 2);
    // Unchanged, because the old pair is replaced and not joined by a second one.
    EXPECT_EQ(t->recordCount(), 4);
    ASSERT_TRUE(t->locate(QStringLiteral("Version;ProjektID;IsRef"), {QStringLiteral("19.0.1"), QStringLiteral("P7"), false}));
    EXPECT_DOUBLE_EQ(t->fieldByName(QStringLiteral("Qh")).asFloat(), 2222);
    EXPECT_EQ(t->fieldByName(QStringLiteral("Datum")).asDate(), day);
    EXPECT_EQ(t->fieldByName(QStringLiteral("Typ")).asInteger(), 1);
    ASSERT_TRUE(t->locate(QStringLiteral("Version;ProjektID;IsRef"), {QStringLiteral("19.0.1"), QStringLiteral("P7"), true}));
    // The reference value comes from QhRef, so it does not follow the 2222 of the building.
    EXPECT_DOUBLE_EQ(t->fieldByName(QStringLiteral("Qh")).asFloat(), 8000);
}

TEST(Validation, FilesDataFolderFirst)
{
    QTemporaryDir data, program;
    QDir(program.path()).mkpath(QStringLiteral("Validierung"));
    QFile ini(program.path() + QStringLiteral("/Validierung/validation.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[WG4108]\r\n1=haus1.wb18\r\n2=haus2.wb18\r\n[NWG]\r\n1=b.wb18\r\n");
    ini.close();
    // The data folder has no such file yet, so the one in the program folder is found.
    EXPECT_EQ(validationInput(data.path(), program.path(), QStringLiteral("validation.ini")), ini.fileName());
    QDir(data.path()).mkpath(QStringLiteral("Validierung"));
    QFile own(data.path() + QStringLiteral("/Validierung/validation.ini"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    // The file stays empty: its presence alone gives it precedence over the program's copy,
    // whatever it contains.
    own.close();
    EXPECT_EQ(validationInput(data.path(), program.path(), QStringLiteral("validation.ini")), own.fileName());
    // Neither folder has this file, and the answer is an empty path.
    EXPECT_TRUE(validationInput(data.path(), program.path(), QStringLiteral("validation.csv")).isEmpty());
    EXPECT_TRUE(validationOutput(data.path()).startsWith(data.path()));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The names come in the order of the WG4108 section, without their numbers; b.wb18 belongs to
    // another section and is left out.
    EXPECT_EQ(validationProjects(ini.readAll()), (QStringList{QStringLiteral("haus1.wb18"), QStringLiteral("haus2.wb18")}));
}
