#pragma once
// A residential project for the certificate: results, economy records, consumption periods and
// named variants over the report engine's fake project; a filled building.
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
    int kind = 1;
    std::array<TVarErgebnis, 30> r{};
    std::array<TVarOeko, 30> o{};
    wb::project::TVerbrauchsDaten d;
    std::map<QString, int> names;
    std::set<int> inactive;

    int ProjectKind() const override { return kind; }
    const TVarErgebnis* CommonResults(int v) const override { return &r[std::size_t(v)]; }
    const TVarOeko* Economics(int v) const override { return &o[std::size_t(v)]; }
    const wb::project::TVerbrauchsDaten* Verbrauchsliste() const override { return &d; }
    wb::shell::MemTable* ProjektTabelle() override { return p.m.Tables().ProjektTabelle; }
    int VNrOf(const QString& name) const override
    {
        const auto it = names.find(name);
        return it == names.end() ? -1 : it->second;
    }
    bool VNrIsActive(int nr) const override { return !inactive.count(nr); }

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

} // namespace wbtest
