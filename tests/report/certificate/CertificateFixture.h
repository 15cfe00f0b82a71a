/*
 * Gives the certificate tests an in-memory project whose getters hand out pointers into its own
 * arrays, so a test changes a number and the next drawing sees it. fillBuilding writes the master
 * data and variant 0, and runOf wraps such a project in a run. NwgFixture builds on fillBuilding,
 * then overwrites what an office building needs differently and adds zones, carriers and
 * consumption rows. Its list lengths are picked to overflow the page tables, so changing one
 * shifts the page, row and log expectations of the tests that draw it.
 */
#pragma once
// A residential project for the certificate: results, economy records, consumption periods and
// named variants over the report engine's fake project; a filled building.
#include "report/certificate/NonResidentialCertificate.h"
#include "report/certificate/ResidentialCertificate.h"
#include "report/engine/FakeProject.h"
#include "shell/base/ResourcePaths.h"

#include <map>
#include <set>

namespace wbtest {

using namespace wb::report::certificate;
using wb::project::TVarErgebnis;
using wb::project::TVarOeko;

// A residential project with results, economy records, consumption periods and named variants.
class CertProject : public wbtest::FakeProject {
public:
    // The tests use 1 and 3 as residential kinds; NwgFixture sets 2.
    int kind = 1;
    // Indexed by variant number and zero-initialised, so a variant no test has filled reads as all
    // zeros. The getters index without a check: v must lie in 0 to 29.
    std::array<TVarErgebnis, 30> r{};
    std::array<TVarOeko, 30> o{};
    wb::project::TVerbrauchsDaten d;
    wb::project::TStromVerbrauchsDaten s;
    std::map<QString, int> names;
    std::set<int> inactive;

    int ProjectKind() const override { return kind; }
    const TVarErgebnis* CommonResults(int v) const override { return &r[std::size_t(v)]; }
    const TVarOeko* Economics(int v) const override { return &o[std::size_t(v)]; }
    const wb::project::TVerbrauchsDaten* Verbrauchsliste() const override { return &d; }
    const wb::project::TStromVerbrauchsDaten* Stromverbrauchsliste() const override { return &s; }
    wb::shell::MemTable* ProjektTabelle() override { return p.m.Tables().ProjektTabelle; }
    // Resolves a variant name as stored in a project field to its number; a name that is not in
    // the map gives -1, not variant 0.
    int VNrOf(const QString& name) const override
    {
        const auto it = names.find(name);
        return it == names.end() ? -1 : it->second;
    }
    // Variants count as active unless a test lists them, so an empty set leaves all of them
    // active.
    bool VNrIsActive(int nr) const override { return !inactive.count(nr); }

    // Writes into the first record of the project table, which must exist already. Fields not
    // named keep their value, so a later call can override part of an earlier one. The names go
    // through fromUtf8 because some, such as "Straße", are not ASCII.
    void set(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        wb::shell::MemTable& t = *ProjektTabelle();
        t.first();
        t.edit();
        for (const auto& [f, v] : values)
            t.fieldByName(QString::fromUtf8(f)).setValue(v);
        t.post();
    }
};

// Fills the project record and variant 0. With AN = 100 the yearly totals divide into easy figures
// per m²: 13210 / 100 = 132.1 and 5000 / 100 = 50.
inline void fillBuilding(CertProject& p)
{
    p.set({{"Gebaeudetyp", "Einfamilienhaus"}, {"Straße", "Lindenweg 4"}, {"PLZ", "34117"}, {"Ort", "Kassel"},
           {"Gebaeudeteil", "ganzes Gebäude"}, {"Baujahr", 1968}, {"BjAnlage", 1995}, {"AnzWE", 2},
           {"Lueftungskonzept", 1 | 8}, {"Anlass", 3}, {"Erhebung", 2}, {"RegNr", "HE-2026-000777"},
           {"EAW_Date", QDateTime(QDate(2026, 3, 9), QTime(0, 0))}, {"CheckCO", true}, {"CheckSoWS", true},
           {"EAWErneuerbareEnergie", "Solarthermie"}, {"EAWErneuerbareVerwendung", "Warmwasser"}});
    TVarErgebnis& r = p.r[0];
    r.AN = 100;
    r.Qe = 13210;  // 132.1 kWh/(m²a): the first value with right-aligned texts
    r.Qp = 5000;   // 50: texts right of the arrow
    r.A = 200;
    r.Ht = 80;
    r.qpZul = 60;
    r.HtZul = 0.45f;
    r.SonstETR = "Kaminholz";
    p.o[0].Nutzung[1][2] = true; // Erdgas H for heating
    p.o[0].Nutzung[3][6] = true; // district heating for hot water
    p.o[0].CO2 = 2500;
}

// The run keeps a plain pointer to p, so the project has to outlive it. Kernel figures are not
// part of this run; a non-residential certificate takes a NonResidentialRun instead.
inline CertificateRun runOf(CertProject& p, int modus, bool draft)
{
    CertificateRun run;
    run.Project = &p;
    run.Modus = modus;
    run.Draft = draft;
    run.ResourceDir = wb::resourceDir();
    run.Issuer = {"Erika", "Muster", "Planungsbüro Muster", "Weg 1", "34117", "Kassel", "", ""};
    return run;
}

// A non-residential project: offices with five carriers, twenty zones and 25 consumption rows.
struct NwgFixture {
    // Declared before run because run points at p and types: members are destroyed in reverse
    // order, so the pointers stay valid as long as run exists. For the same reason a fixture must
    // stay where it was constructed.
    CertProject p;
    std::unique_ptr<wb::shell::MemTable> types = wb::shell::MemTable::create(QStringLiteral("NWGTypTabelle"));
    NonResidentialRun run;

    NwgFixture()
    {
        p.kind = 2;
        // Has to come first: the lines below replace its building type, Anlass, AN, Qp and Qe with
        // the office's values.
        wbtest::fillBuilding(p);
        // Gebaeudetyp holds the ID of the row added to types below, which is how "7" becomes
        // "Bürogebäude" on the pages. The second type is blanks, not empty.
        p.set({{"Gebaeudetyp", "7"}, {"GTypAnteil1", 100}, {"Gebaeudetyp2", "   "}, {"AushangpflichtNWG", true},
               {"Anlass", 5}, {"VStromL", true}, {"EAW_Fernwaerme", ""}});
        types->open();
        wbtest::addRow(*types, {{"ID", 7}, {"Bezeichnung", "Büro"}, {"EnEVText", "Bürogebäude"}, {"EVKH2", 95}, {"EVKS2", 40}});
        auto& r = p.r[0];
        r.AN = 1000;
        r.Qp = 150000; // 150 kWh/(m²a)
        r.Qe = 120000;
        r.StromGesamt = 30000;
        r.PVGutschriftMonat.fill(500); // 6000 kWh/a
        r.qpNeubau = 120;
        r.qpBestand = 125; // s = round(37.5) = 38
        r.qpZul = 120;
        r.AnzahlZonen = 21; // twenty listed zones (the third is skipped)
        r.VerbrauchGesamt = 100;
        r.VerbrauchStrom = 45;
        r.PrimGesamt = 170;
        r.VergleichWaerme = 95;
        r.VergleichStrom = 40;
        run.Project = &p;
        run.Modus = 4;
        run.Bedarfsausweis = run.Verbrauchsausweis = true;
        run.ResourceDir = wb::resourceDir();
        run.Hauptnutzung = "Bürogebäude";
        run.NWGTypTabelle = types.get();
        const char* names[6] = {"Erdgas H", "elektrischer Strom", "Nahwärme", "Heizöl EL", "Holz", "Pellets"};
        // The sixth carrier gets 0.001 as its total but the same parts as the others, so it tests
        // that a negligible total drops the carrier. The other totals differ by 1, from 10000 to
        // 10004.
        for (int i = 0; i < 6; ++i)
            run.Kernel.Carriers.push_back({names[i], i == 5 ? 0.001 : 10000.0 + i, 4000, 2000, 1000, 1000, 500});
        // The names count the skipped zone too, so from the third listed row on the name runs one
        // ahead: row 7 is "Zone8", row 20 is "Zone21".
        for (int i = 1; i <= 21; ++i)
            run.Zones.push_back({QStringLiteral("Zone%1").arg(i), i == 3, 40.0});
        run.Kernel.Useful = {50000, 10000, 20000, 5000, 5000};
        run.Kernel.Final = {60000, 12000, 20000, 6000, 6000};
        run.Kernel.Primary = {70000, 15000, 36000, 11000, 17400}; // 149.4 per m²
        // Rows start at index 1; element 0 stays empty. Row i covers the calendar year 2010 + i,
        // so these are 2011 to 2020. Row 2 alone has a hot-water share: 90000 = 85000 + 5000.
        for (int i = 1; i <= 10; ++i) {
            const auto k = std::size_t(i);
            p.d.Bezeichnung[k] = "Erdgas H";
            p.d.Start[k] = QDateTime(QDate(2010 + i, 1, 1), QTime(0, 0), Qt::UTC);
            p.d.Ende[k] = QDateTime(QDate(2010 + i, 12, 31), QTime(0, 0), Qt::UTC);
            p.d.Verbrauch[k] = 90000;
            p.d.Warmwasser[k] = i == 2 ? 5000 : 0;
            p.d.Heizung[k] = 85000;
            p.d.fp[k] = 1.1f;
            p.d.Klimafaktor[k] = 1.1f;
        }
        // Fifteen real rows, 2011 to 2025. With the ten heat rows that makes 25, five more than
        // page 3 and the annex can show.
        for (int i = 1; i <= 16; ++i) {
            const auto k = std::size_t(i);
            p.s.Start[k] = QDateTime(QDate(2010 + i, 1, 1), QTime(0, 0), Qt::UTC);
            p.s.Ende[k] = QDateTime(QDate(2010 + i, 12, 31), QTime(0, 0), Qt::UTC);
            p.s.Verbrauch[k] = i == 16 ? 0.01f : 40000; // the sixteenth is no row
        }
    }
    // Draws the certificate and returns its pages in drawing order. Either list may be null, which
    // discards that output. The callbacks stay in run after the return and still point at the
    // lists, so these must live as long as run is used without another draw. If drawing throws,
    // the pages collected so far are lost.
    std::vector<PagePicture> draw(QStringList* labels = nullptr, QStringList* log = nullptr)
    {
        run.SetLabel = [labels](const QString& t) {
            if (labels)
                *labels << t;
        };
        run.Log = [log](int level, const QString& t) {
            // The level goes in front, "level:text", so a test can filter on either part.
            if (log)
                *log << QString::number(level) + ":" + t;
        };
        std::vector<PagePicture> pages;
        DrawCertificateNWG(run, [&](const PagePicture& page) { pages.push_back(page); });
        return pages;
    }
};

} // namespace wbtest
