/*
 * Builds an in-memory project and an output form for tests of the physics sections. PhysSec owns a
 * PhysProject, empties the construction and component tables of variant 1 and opens the form on
 * that project. A test then adds rows through tables(), calls reselect(), runs a section writer on
 * frm and reads the result back with text(), table() and cell(). The form is given a pointer to
 * the project, and the project hands out pointers to its own material source and tables, so all of
 * them have to live as long as the form is used.
 */
#pragma once
// A report project with a material catalogue, a moisture climate and component types, and an
// output form on its variant 1 whose construction, component and window tables the tests fill.
#include "components/physics/Material.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/engine/VariableFixture.h"
#include "shell/base/ResourcePaths.h"

#include <QTemporaryDir>
#include <QTextTable>
#include <memory>

namespace wbtest {

// The one my value fills both ends of the diffusion range, so a row made here has the same
// resistance whichever bound a calculation takes.
inline wb::components::TMaterialRow mat(const QString& guid, const QString& name, double lambda, double rho = 1000,
                                        double c = 1.0, int my = 10)
{
    wb::components::TMaterialRow r;
    r.GUID = guid;
    r.Baustoff = name;
    r.Waermeleitfaehigkeit = lambda;
    r.Dichte = rho;
    r.Waermekapazitaet = c;
    r.DiffusionMin = my;
    r.DiffusionMax = my;
    return r;
}

struct PhysProject : VarProject {
    wb::components::TMemoryMaterialSource materials;
    int mode = 1;
    std::unique_ptr<MemTable> types, proofs;
    // types and proofs are null until this constructor creates and opens them. proofs stays
    // without rows, while types gets two rows that differ in DrawUp.
    PhysProject()
    {
        wb::shell::Schema ps(QStringLiteral("Anforderungen"));
        ps.addField({QStringLiteral("ID"), wb::shell::FieldType::Int32});
        for (const char* f : {"Bezeichnung", "Typ", "Hint1", "Hint2"})
            ps.addField({QString::fromLatin1(f), wb::shell::FieldType::String, 80});
        ps.addField({QStringLiteral("U1"), wb::shell::FieldType::Float});
        ps.addField({QStringLiteral("U2"), wb::shell::FieldType::Float});
        proofs = std::make_unique<MemTable>(ps);
        proofs->open();
        // The short GUIDs are the keys that the layer lists of construction rows use, as in
        // "2;0;ks;;175,0;...", so changing one here cuts the link from those rows.
        materials.Add(mat("p", "Kalkputz", 0.70, 1400, 1.0, 10));
        materials.Add(mat("ks", "Kalksandstein", 0.99, 1800, 1.0, 25));
        materials.Add(mat("eps", "EPS 035", 0.035, 20, 1.5, 50));
        materials.Add(mat("gk", "Gipskarton", 0.25, 900, 1.0, 8));
        materials.Add(mat("mw", "Mineralwolle", 0.035, 30, 1.0, 1));
        materials.Add(mat("h", "Holz", 0.13, 500, 1.6, 40));
        materials.Add(mat("wf", "Holzfaser", 0.045, 160, 2.1, 5));
        materials.Add(mat("m1", "Masse 1000", 1.0, 1000, 1.0, 10));
        wb::shell::Schema s(QStringLiteral("Typen"));
        s.addField({QStringLiteral("Nr."), wb::shell::FieldType::Int32});
        s.addField({QStringLiteral("DrawUp"), wb::shell::FieldType::Bool});
        types = std::make_unique<MemTable>(s);
        types->open();
        addRow(*types, {{"Nr.", 1}, {"DrawUp", false}});
        addRow(*types, {{"Nr.", 2}, {"DrawUp", true}});
    }
    int CalcMode() const override { return mode; }
    const wb::components::IMaterialSource* MaterialSource() override { return &materials; }
    MemTable* BauteilTypTabelle() override { return types.get(); }
    MemTable* BTNachweisLookup() override { return proofs.get(); }
    QStringList materialList;
    // the factors as a calculation leaves them (electricity 2.4)
    wb::project::PerCarrier<float> factors = [] {
        auto f = wb::project::InitialPrimaryEnergyFactors();
        // This entry alone departs from the initial factors. The member is public, and
        // PrimaryEnergyFactors() returns whatever a test has put there.
        f[10] = 2.4F;
        return f;
    }();
    wb::project::PerCarrier<float> PrimaryEnergyFactors() const override { return factors; }
    QStringList MaterialList() const override { return materialList; }
    QStringList sunProtection;
    QStringList SunProtectionTexts() const override { return sunProtection; }
    bool MoistureClimate(wb::components::TGlaserKlima& g, wb::components::TMonatsKlima& m) override
    {
        // g is reset before it is filled, m is not: outside the four arrays written below it keeps
        // what the caller had.
        g = {};
        g.ThetaE = -5;
        g.ThetaI = 20;
        g.PhiE = 80;
        g.PhiI = 50;
        g.TTauperiode = 2160;
        g.PVerdunstung = 1200;
        g.PsVerdunstung = 1700;
        g.TVerdunstung = 2160;
        const float te[12] = {-1.3F, 0.6F, 4.1F, 9.5F, 12.9F, 15.7F, 18.0F, 18.3F, 14.4F, 9.1F, 4.7F, 1.3F};
        for (int i = 0; i < 12; ++i) {
            m.ThetaI[std::size_t(i)] = 20;
            m.ThetaE[std::size_t(i)] = te[i];
            // The monthly humidities are fractions, unlike the percentages 80 and 50 in g.
            m.RelFi[std::size_t(i)] = 0.6F;
            m.RelFa[std::size_t(i)] = 0.8F;
        }
        return true;
    }
};

struct PhysSec {
    // Declared before frm, so that frm is destroyed first, while the project and the folder it was
    // given still exist.
    PhysProject prj;
    QTemporaryDir temp;
    std::unique_ptr<wb::report::TfrmAusgabe> frm;
    explicit PhysSec(int kind = 1, wb::report::Flavour flavour = wb::report::Flavour::RichText)
    {
        prj.kind = kind;
        prj.p.addVariant("Dach");
        auto* t = prj.p.m.VariantTables(1);
        // Clearing these tables leaves a test with only the rows it adds itself.
        for (MemTable* m : {t->AufbauTabelle, t->FlaechenTabelle, t->FensterTabelle, t->FAufbauTabelle})
            m->emptyTable();
        wb::report::TAusgabeEnv env;
        env.ResourceDir = wb::resourceDir();
        env.TempDir = temp.path() + "/";
        frm = std::make_unique<wb::report::TfrmAusgabe>(0, &prj, QString(), "B_", 0, 1, env);
        frm->attach(&frm->TextMemo, flavour);
        frm->fragmentFolder = wb::resourceDir() + "WP";
        frm->pictureFolder = env.TempDir;
        // The subfolder has to follow the same flavour that attach() was given above.
        frm->FFragmentFolder = flavour == wb::report::Flavour::Office ? "OO/" : "WP/";
        frm->SelectVariantTables(1);
    }
    wb::project::TPrjTables2& tables() { return *prj.p.m.VariantTables(1); }
    // Call this after adding rows: the constructor made its selection while the tables were still
    // empty.
    void reselect() { frm->SelectVariantTables(1); }
    QString text() const { return frm->TextMemo.body()->toPlainText(); }
    // Null means that the name is missing or that several tables share it, so a non-null result
    // also proves the name unique.
    QTextTable* table(const QString& name) const
    {
        const auto all = frm->tablesNamed(name);
        return all.size() == 1 ? all[0] : nullptr;
    }
    // Takes column before row, the reverse of Qt's cellAt(). Qt's selectedText() returns line and
    // paragraph breaks as U+2028 and U+2029; both become a newline here, so a cell of two lines
    // compares as "a\nb".
    static QString cell(QTextTable* t, int col, int row)
    {
        auto c = t->cellAt(row, col);
        QTextCursor cur(c.firstCursorPosition());
        cur.setPosition(c.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cur.selectedText().replace(QChar(0x2028), u'\n').replace(QChar(0x2029), u'\n');
    }
};

} // namespace wbtest
