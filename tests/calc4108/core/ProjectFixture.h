#pragma once
// A small in-memory residential project for the calculation tests and the benchmark: the project
// row, the variant lookup, the calculation copies of each variant's tables (built from the shipped
// schemas), the component physics records, a component-type table and a climate.
#include "calc4108/core/Calc4108.h"
#include "support/QStringPrinter.h"

#include <QVariant>
#include <ostream>
#include <memory>
#include <utility>
#include <vector>

// Readable QString values in test failures.

namespace wbtest::calc4108 {

using Values = std::vector<std::pair<const char*, QVariant>>;

// Appends a row with the given field values and posts it.
void appendRow(wb::shell::MemTable& table, const Values& values);

// Message log that keeps every line.
class TRecordingLog : public wb::calc4108::ICalcLog {
public:
    struct Line {
        QString text;
        int level;
    };
    std::vector<Line> lines;
    void AddMessage(const QString& text, int level) override { lines.push_back({text, level}); }
    int count(const QString& part, int level = -1) const;
    bool contains(const QString& part, int level = -1) const { return count(part, level) > 0; }
    QString all() const;
};

struct TComponentSpec {
    int id = 0;
    QString name;
    double area = 0;    // net area
    int aufbau = 0;
    int zoneIn = 4, zoneOut = 0;
    int orientation = 5;
    double inclination = 90;
    double U = 0, R = 0;
    double rsi = 0.13, rse = 0.04;
    double cw10 = 0, cw3 = 0, cwOut10 = 0, cwOut3 = 0;
    double d = 0.3;
    double z = 1.0; // shading
    QVariant bStrich;
    double anteilFH = 0;
};

struct TWindowSpec {
    int id = 0;
    QString name;
    int count = 1;
    double area = 0;
    double Uw = 1.3;
    int aufbau = 0; // window construction
    int host = 0;   // component ID
    double frame = 30;
    double z = 0.9;
    int ftyp = 0;
    bool wbSub = false;
};

class TFixtureProject : public wb::calc4108::ICalcProject {
public:
    TFixtureProject();
    ~TFixtureProject() override;

    std::unique_ptr<wb::shell::MemTable> Projekt, Varianten, Typen;
    struct TSet {
        std::unique_ptr<wb::shell::MemTable> Zonen, Flaechen, Aufbau, Fenster, FAufbau, WBruecken, Energie;
        wb::calc4108::TBTRechnung BT;
    };
    std::vector<TSet> Sets; // 30
    wb::calc4108::TProjektKlima KlimaData;
    wb::calc4108::TLossRanking RankingData;

    wb::shell::MemTable& ProjektTabelle() override { return *Projekt; }
    wb::shell::MemTable& VariantenLookup() override { return *Varianten; }
    wb::shell::MemTable* VariantTable(int variant, wb::calc4108::TVariantTable table) override;
    wb::shell::MemTable& BauteilTypTabelle() override { return *Typen; }
    const wb::calc4108::TBTRechnung& BTRechnung(int variant) override { return Sets.at(std::size_t(variant)).BT; }
    const wb::calc4108::TProjektKlima& Klima() override { return KlimaData; }
    wb::calc4108::TLossRanking& Ranking() override { return RankingData; }

    void setProject(const Values& values);
    void addVariant(int nr, const QString& name, const Values& more = {});
    void setVariant(int nr, const Values& values);
    void addZone(int v, const Values& values);
    void addAufbau(int v, int id, int typ, const Values& more = {});
    void addFAufbau(int v, int id, double g, double uw, const Values& more = {});
    void addComponent(int v, const TComponentSpec& c);
    void addWindow(int v, const TWindowSpec& w);
    void addBridge(int v, const Values& values);
    void addType(int nr, const QString& name, int category, double faktor, double refU, int aw = 0, double fk = 1.0);
};

TComponentSpec Component(int id, const QString& name, double area, int aufbau, int zoneIn, int zoneOut,
                         int orientation, double inclination, double U, double R);

// The reference climate fixture (lines in the climate file's section format).
QStringList ReferenceClimateLines();
// A climate with all irradiance values v and all temperatures t.
wb::calc4108::TProjektKlima FlatClimate(int v, double t);

// A compact one-zone house (mode 1) that calculates without failure; used as a base by the tests.
void BuildSmallHouse(TFixtureProject& p, int v = 0);

// A large variant: zones, components, windows and bridges as the benchmark asks.
void BuildLargeVariant(TFixtureProject& p, int v, int zones, int components, int windows, int bridges);

} // namespace wbtest::calc4108
