#include "calc4108/core/ProjectFixture.h"

#include "shell/data/Schema.h"
#include "support/TableRows.h"

#include <QFile>
#include <cmath>

using namespace wb::calc4108;
using wb::components::TBTDaten;
using wb::shell::MemTable;
using wb::shell::SchemaCatalog;

namespace wbtest::calc4108 {

namespace {

const SchemaCatalog& catalog()
{
    static const SchemaCatalog c = SchemaCatalog::load(QStringLiteral(WB_SCHEMA_DIR));
    return c;
}

std::unique_ptr<MemTable> table(const char* name)
{
    auto t = std::make_unique<MemTable>(catalog().schema(QString::fromUtf8(name)));
    t->setReadOnly(false);
    t->open();
    // the fixtures fill only what the calculation reads
    for (int i = 0; i < t->fieldCount(); ++i)
        t->field(i).setRequired(false);
    return t;
}

} // namespace

void appendRow(MemTable& t, const Values& values)
{
    wbtest::addRow(t, values);
}

int TRecordingLog::count(const QString& part, int level) const
{
    int n = 0;
    for (const Line& l : lines)
        if (l.text.contains(part) && (level < 0 || l.level == level))
            ++n;
    return n;
}

QString TRecordingLog::all() const
{
    QString s;
    for (const Line& l : lines)
        s += QString::number(l.level) + QStringLiteral(": ") + l.text + QLatin1Char('\n');
    return s;
}

TFixtureProject::TFixtureProject()
{
    Projekt = table("ProjektTabelle");
    Varianten = table("VariantenTabelle");
    Typen = table("BauteilTypTabelle");
    Sets.resize(kVariants);
    appendRow(*Projekt, {{"ID", QStringLiteral("P1")}, {"Modus", 1}, {"hg", 2.75}, {"Baujahr", 2020},
                         {"OutsideTemp", -12}});
    KlimaData = LoadKlima(QStringLiteral("Referenzklima"), ReferenceClimateLines());
}

TFixtureProject::~TFixtureProject() = default;

MemTable* TFixtureProject::VariantTable(int variant, TVariantTable t)
{
    TSet& s = Sets.at(std::size_t(variant));
    const auto lazy = [](std::unique_ptr<MemTable>& p, const char* name) {
        if (!p)
            p = table(name);
        return p.get();
    };
    switch (t) {
    case TVariantTable::Zonen: return lazy(s.Zonen, "CalcZonenTabelle");
    case TVariantTable::Flaechen: return lazy(s.Flaechen, "CalcFlaechenTabelle");
    case TVariantTable::Aufbau: return lazy(s.Aufbau, "CalcAufbauTabelle");
    case TVariantTable::Fenster: return lazy(s.Fenster, "CalcFensterTabelle");
    case TVariantTable::FAufbau: return lazy(s.FAufbau, "CalcFAufbauTabelle");
    case TVariantTable::WBruecken: return lazy(s.WBruecken, "CalcWBrueckenTabelle");
    case TVariantTable::Energie: return lazy(s.Energie, "EnergieLookup");
    case TVariantTable::Raum: return nullptr;
    }
    return nullptr;
}

void TFixtureProject::setProject(const Values& values)
{
    Projekt->first();
    Projekt->edit();
    for (const auto& [name, value] : values)
        Projekt->fieldByName(QString::fromUtf8(name)).setValue(value);
    Projekt->post();
}

void TFixtureProject::addVariant(int nr, const QString& name, const Values& more)
{
    Values v{{"Nr", nr}, {"Bezeichnung", name}, {"Active", true}, {"WBMode", QStringLiteral("2")}};
    v.insert(v.end(), more.begin(), more.end());
    appendRow(*Varianten, v);
}

void TFixtureProject::setVariant(int nr, const Values& values)
{
    if (!Varianten->locate(QStringLiteral("Nr"), QVariant(nr)))
        return;
    Varianten->edit();
    for (const auto& [name, value] : values)
        Varianten->fieldByName(QString::fromUtf8(name)).setValue(value);
    Varianten->post();
}

void TFixtureProject::addZone(int v, const Values& values)
{
    appendRow(*VariantTable(v, TVariantTable::Zonen), values);
}

void TFixtureProject::addAufbau(int v, int id, int typ, const Values& more)
{
    Values vals{{"ID", id}, {"Bauteilname", QStringLiteral("Aufbau %1").arg(id)}, {"Bauteiltyp", typ},
                {"Absorption", 0.5}, {"Abstrahlung", 0.8}};
    vals.insert(vals.end(), more.begin(), more.end());
    appendRow(*VariantTable(v, TVariantTable::Aufbau), vals);
}

void TFixtureProject::addFAufbau(int v, int id, double g, double uw, const Values& more)
{
    Values vals{{"ID", id}, {"Bauteilname", QStringLiteral("Fenster %1").arg(id)}, {"G", g}, {"Uw", uw},
                {"Ug", 1.1}, {"gtot", 1.0}, {"SolarProtection", 0}};
    vals.insert(vals.end(), more.begin(), more.end());
    appendRow(*VariantTable(v, TVariantTable::FAufbau), vals);
}

void TFixtureProject::addComponent(int v, const TComponentSpec& c)
{
    Values vals{{"ID", c.id},           {"Bauteilname", c.name},   {"Flaeche", c.area}, {"Zone innen", c.zoneIn},
                {"Zone aussen", c.zoneOut}, {"AufbauID", c.aufbau}, {"Ausrichtung", c.orientation},
                {"Neigung", c.inclination}, {"Z", c.z},             {"AnteilFH", c.anteilFH}};
    if (c.bStrich.isValid())
        vals.push_back({"BStrich", c.bStrich});
    appendRow(*VariantTable(v, TVariantTable::Flaechen), vals);
    TBTDaten d;
    d.ID = c.id;
    d.AufbauID = c.aufbau;
    d.Flaeche = float(c.area);
    d.UWert = float(c.U);
    d.RWert = float(c.R);
    d.Rsi = float(c.rsi);
    d.Rse = float(c.rse);
    d.CwInnen10 = float(c.cw10);
    d.CwInnen3 = float(c.cw3);
    d.CwAussen10 = float(c.cwOut10);
    d.CwAussen3 = float(c.cwOut3);
    d.DickeFall[0] = float(c.d);
    Sets.at(std::size_t(v)).BT.Daten.push_back(std::move(d));
}

void TFixtureProject::addWindow(int v, const TWindowSpec& w)
{
    appendRow(*VariantTable(v, TVariantTable::Fenster),
              {{"ID", w.id},
               {"Bauteilname", w.name},
               {"Faktor", w.count},
               {"Flaeche", w.area},
               {"Uw", w.Uw},
               {"AufbauID", w.aufbau},
               {"BauteilNr", w.host},
               {"Rahmenanteil", w.frame},
               {"Paneelanteil", 0.0},
               {"Z", w.z},
               {"FTyp", w.ftyp},
               {"WBSubAf", w.wbSub}});
}

void TFixtureProject::addBridge(int v, const Values& values)
{
    appendRow(*VariantTable(v, TVariantTable::WBruecken), values);
}

void TFixtureProject::addType(int nr, const QString& name, int category, double faktor, double refU, int aw, double fk)
{
    appendRow(*Typen, {{"Nr.", nr},
                       {"Bauteiltyp", name},
                       {"Typ", category},
                       {"Faktor", faktor},
                       {"RefUWert", refU},
                       {"AW", aw},
                       {"fkSFP", fk}});
}

TComponentSpec Component(int id, const QString& name, double area, int aufbau, int zoneIn, int zoneOut,
                         int orientation, double inclination, double U, double R)
{
    TComponentSpec c;
    c.id = id;
    c.name = name;
    c.area = area;
    c.aufbau = aufbau;
    c.zoneIn = zoneIn;
    c.zoneOut = zoneOut;
    c.orientation = orientation;
    c.inclination = inclination;
    c.U = U;
    c.R = R;
    return c;
}

QStringList ReferenceClimateLines()
{
    // data/referenzklima.txt: monthly means after the reference climate of the monthly method
    QFile f(QStringLiteral(WB_CALC_DATA_DIR "/referenzklima.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TProjektKlima FlatClimate(int v, double t)
{
    TProjektKlima k;
    for (auto& r : k.Strahlung)
        r.fill(v);
    k.Temperatur.fill(t);
    return k;
}

void BuildSmallHouse(TFixtureProject& p, int v)
{
    if (p.Typen->isEmpty()) {
        p.addType(1, QStringLiteral("Außenwand"), 1, 1.0, 0.28, 1, 1.0);
        p.addType(10, QStringLiteral("Dach"), 1, 1.0, 0.20, 0, 1.0);
        p.addType(4, QStringLiteral("Bodenplatte"), 7, 0.6, 0.35, 0, 1.0);
        p.addType(15, QStringLiteral("Decke zu unbeheizt"), 5, 0.8, 0.35, 0, 1.0);
    }
    if (!p.Varianten->locate(QStringLiteral("Nr"), QVariant(v)))
        p.addVariant(v, v == 0 ? QStringLiteral("Stammdaten") : QStringLiteral("Variante %1").arg(v));
    p.addZone(v, {{"ID", 4}, {"Bezeichnung", QStringLiteral("Wohnen")}, {"Volumen", 500.0}, {"Innentemperatur", 19.0}});
    p.addAufbau(v, 1, 1);
    p.addAufbau(v, 2, 10);
    p.addAufbau(v, 3, 4);
    p.addFAufbau(v, 1, 0.6, 1.3);
    p.addComponent(v, Component(1, QStringLiteral("AW Süd"), 100, 1, 4, 0, 5, 90, 0.24, 4.0));
    p.addComponent(v, Component(2, QStringLiteral("Dach"), 80, 2, 4, 0, 9, 0, 0.2, 5.0));
    TComponentSpec floor = Component(3, QStringLiteral("Bodenplatte"), 80, 3, 4, 1, 9, 0, 0.3, 3.0);
    floor.rsi = 0.17;
    floor.rse = 0;
    floor.bStrich = 6.0;
    p.addComponent(v, floor);
    p.addWindow(v, {1, QStringLiteral("Fenster Süd"), 2, 5.0, 1.3, 1, 1});
}

void BuildLargeVariant(TFixtureProject& p, int v, int zones, int components, int windows, int bridges)
{
    if (p.Typen->isEmpty()) {
        p.addType(1, QStringLiteral("Außenwand"), 1, 1.0, 0.28, 1, 1.0);
        p.addType(10, QStringLiteral("Dach"), 1, 1.0, 0.20, 0, 1.0);
        p.addType(4, QStringLiteral("Bodenplatte"), 7, 0.6, 0.35, 0, 1.0);
    }
    if (!p.Varianten->locate(QStringLiteral("Nr"), QVariant(v)))
        p.addVariant(v, QStringLiteral("Variante %1").arg(v), {{"WBMode", QStringLiteral("3")}});
    for (int z = 0; z < zones; ++z)
        p.addZone(v, {{"ID", 4 + z}, {"Bezeichnung", QStringLiteral("Zone %1").arg(z + 1)}, {"Volumen", 400.0},
                      {"BBoden", 6.0}});
    p.addAufbau(v, 1, 1);
    p.addAufbau(v, 2, 10);
    p.addAufbau(v, 3, 4);
    p.addFAufbau(v, 1, 0.6, 1.3);
    static const int orient[4] = {1, 3, 5, 7};
    for (int i = 0; i < components; ++i) {
        const int kind = i % 3;
        TComponentSpec c;
        c.id = i + 1;
        c.name = QStringLiteral("Bauteil %1").arg(i + 1);
        c.area = 20 + i % 7;
        c.aufbau = kind + 1;
        c.zoneIn = 4 + i % zones;
        c.zoneOut = kind == 2 ? 1 : 0;
        c.orientation = kind == 0 ? orient[i % 4] : 9;
        c.inclination = kind == 0 ? 90 : (kind == 1 ? 35 : 0);
        c.U = kind == 0 ? 0.24 : (kind == 1 ? 0.2 : 0.3);
        c.R = 3.5;
        c.cw10 = 40;
        c.cw3 = 15;
        p.addComponent(v, c);
    }
    for (int i = 0; i < windows; ++i) {
        TWindowSpec w;
        w.id = i + 1;
        w.name = QStringLiteral("Fenster %1").arg(i + 1);
        w.count = 1 + i % 2;
        w.area = 1.5;
        w.aufbau = 1;
        w.host = 1 + 3 * (i % std::max(1, components / 3));
        p.addWindow(v, w);
    }
    for (int i = 0; i < bridges; ++i)
        p.addBridge(v, {{"Bezeichnung", QStringLiteral("WB %1").arg(i + 1)}, {"Länge", 5.0}, {"Anzahl", 2},
                        {"WBVFaktor", 0.05}, {"Zone", 4 + i % zones}});
}

} // namespace wbtest::calc4108
