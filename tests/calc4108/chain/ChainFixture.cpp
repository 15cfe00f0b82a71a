#include "calc4108/chain/ChainFixture.h"
#include "calc4108/core/HouseFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <stdexcept>

using namespace wb::calc4108;
using namespace wbtest::calc4108;

namespace chainfx {

namespace {

QJsonObject readJson(const char* name)
{
    QFile f(QStringLiteral(WB_CALC_DATA_DIR "/") + QString::fromUtf8(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

TechRow area(int id)
{
    TechRow r;
    r.ID = id;
    r.Funktion = 1;
    r.Anteil = 100;
    r.Bezeichnung = QStringLiteral("Gebäude");
    return r;
}

TechRow strand(int id, int areaId, int typ, int hkTemp = 0)
{
    TechRow r;
    r.ID = id;
    r.Funktion = 2;
    r.Typ = typ;
    r.SBNr = areaId;
    r.Anteil = 100;
    r.HKTemp = hkTemp;
    r.Bezeichnung = typ == 1 ? QStringLiteral("Trinkwarmwasser") : QStringLiteral("Heizung");
    return r;
}

TechRow comp(int id, int strandId, int typ, int fn, int sub, std::initializer_list<std::pair<int, double>> w, int i1 = 0,
             int ort = 2)
{
    TechRow r;
    r.ID = id;
    r.Typ = typ;
    r.Funktion = fn;
    r.SubTyp = sub;
    r.SBNr = strandId;
    r.Anteil.reset();
    r.Ort = ort;
    r.I[0] = i1;
    r.Bezeichnung = QStringLiteral("Komponente %1").arg(id);
    for (const auto& [n, v] : w)
        r.W[std::size_t(n - 1)] = v;
    return r;
}

TechRow gen(TechRow r, int energie)
{
    r.Energie = energie;
    r.Deckung = 100;
    return r;
}

} // namespace

void buildHouse(TFixtureProject& p, TCalcSettings& settings, int v)
{
    const QJsonObject house = readJson("house.json");
    if (house.isEmpty())
        throw std::runtime_error("house.json not readable");
    ApplyHouseSettings(settings, house["settings"].toObject());
    FillHouse(p, house, v);
}

void writeTechRows(TFixtureProject& p, int v, const std::vector<TechRow>& rows)
{
    wb::shell::MemTable& t = *p.VariantTable(v, TVariantTable::Energie);
    const auto opt = [](const std::optional<double>& d) { return d ? QVariant(*d) : QVariant(); };
    for (const TechRow& r : rows) {
        Values values{{"ID", r.ID},           {"Typ", r.Typ},       {"Funktion", r.Funktion}, {"SubTyp", r.SubTyp},
                      {"SBNr", r.SBNr},       {"Bereich", r.Bereich}, {"Bezeichnung", r.Bezeichnung},
                      {"Investition", r.Investition}, {"Anteil", opt(r.Anteil)}, {"Ort", r.Ort},
                      {"Faktor", r.Faktor},   {"HKTemp", r.HKTemp}, {"Deckung", opt(r.Deckung)},
                      {"Energie", r.Energie}, {"Zone", r.Zone}};
        if (r.Baujahr) // the column has a range; an empty year stays null
            values.emplace_back("Baujahr", r.Baujahr);
        static const char* const kW[] = {"W1", "W2", "W3", "W4", "W5", "W6", "W7", "W8", "W9", "W10", "W11", "W12"};
        static const char* const kI[] = {"I1", "I2", "I3", "I4", "I5", "I6"};
        for (std::size_t n = 0; n < std::size(kW); ++n)
            if (r.W[n])
                values.emplace_back(kW[n], *r.W[n]);
        for (std::size_t n = 0; n < std::size(kI); ++n)
            values.emplace_back(kI[n], r.I[n]);
        appendRow(t, values);
    }
}

std::vector<TechRow> gasBoilerPlant()
{
    return {area(1),
            strand(5, 1, 1),
            strand(6, 1, 3, 2),
            comp(10, 5, 1, 4, 1, {{1, 29}, {2, 0.2}, {3, 11.28}, {4, 0.2}, {5, 7.52}, {6, 0.2}, {7, 28.2}}, 1, 1),
            comp(11, 5, 1, 5, 1, {{1, 1.6}, {2, 220}, {3, 53}, {4, 231}}, 0, 1),
            gen(comp(12, 5, 1, 6, 3, {{1, 0.99}, {2, 14}, {3, 0.0103}, {4, 0.04}}, 1), 2),
            comp(13, 6, 3, 3, 1, {}, 1, 2),
            [] {
                TechRow r = comp(14, 6, 3, 4, 1,
                                 {{1, 36.02}, {2, 0.255}, {3, 11.28}, {4, 0.255}, {5, 82.72}, {6, 0.255}, {7, 57.8}}, 1, 1);
                r.I[1] = 1;
                return r;
            }(),
            gen(comp(15, 6, 3, 6, 3, {{1, 0.99}, {2, 0.012}, {3, 14}, {4, 0.04}}, 1), 2)};
}

HandResult gasBoilerByHand(double kA, double Qh, double kTHP, double kFp)
{
    struct Loss {
        double q, he, credit;
    };
    // circulation inside the envelope
    const double t = 1 / (50 / kA + 0.07) + 10;
    const double LUsum = 29 * 0.2 + 11.28 * 0.2;
    const double Qd = t * 350 * LUsum * 30 / 1000 + (24 - t) * 350 * LUsum * 0.5 * 12 / 1000 + 7.52 * 0.2 * 12 * 8400 / 1000;
    const Loss d{Qd / kA, 28.2 * 350 * t / 1000 / kA, 0.85 * Qd * kTHP / 350 / kA};
    // indirect store inside
    const double qs = (50 - 20) * 1.2 * 350 * 1.6 / 45 / kA;
    const Loss s{qs, 53.0 * 231 / 1000 / kA, 0.85 * qs * kTHP / 350};
    const double qTW = 12.5 + d.q + s.q;
    const double phi = qTW * kA / 14 / 8400, qBt = (std::min(55.0, 0.002 * kA + 35) - 20) * 0.0103 / 50;
    const double eTW = ((1 / phi - 1) * (1 - kTHP / 350) * qBt + 1) / 0.99;
    const double QpTW = 1.1 * qTW * eTW * kA + kFp * (d.he + s.he + phi * 8400 * 0.04 / kA) * kA;
    // heating network inside, controlled pump, 55/45 circuit
    const double k = kTHP * 24 * 0.255 * (38 - 20) / 1000;
    const double qn = (0.15 * 36.02 + 0.15 * 11.28 + 0.08 * 82.72) * k / kA;
    const double hen = 57.8 * kTHP * 24 / std::max(1.0, 1.4 - 20 / kA) / 1000 / kA;
    const double qH = Qh / kA + 3.3 + qn - d.credit - s.credit;
    const double qB = (35 - 20) * 0.012 / 50, beta = qH * kA / 14 / kTHP / 24;
    const double fphi = (qB * 7 / 3 + 1) / ((1 / beta - 1) * qB + 1), eta = (1 - 25 * qB) * qB / beta + 0.99;
    const double eH = 1 / (((30 - 35) * 0.003 + eta) * fphi);
    const double QpH = 1.1 * qH * eH * kA + kFp * (hen + beta * kTHP * 24 * 0.04 / 0.3 / kA) * kA;
    HandResult r;
    r.Qp = QpTW + QpH;
    r.ep = r.Qp / (12.5 * kA + Qh);
    return r;
}

} // namespace chainfx
