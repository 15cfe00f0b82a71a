#include "components/physics/BtCalc.h"
#include "components/physics/Internal.h"
#include "components/physics/LayerMemo.h"
#include "components/physics/Numbers.h"
#include "shell/util/Helpers.h"

#include <QRegularExpression>
#include <climits>
#include <cmath>

namespace wb::components {

using detail::ArithFault;
using detail::Div;
using detail::Refusal;

// The picture's refusal after a finished calculation: the results stand.
struct DrawingRefusal {
    QString Message;
    double UWert;
};

unsigned Gcd(unsigned a, unsigned b)
{
    while (b != 0) {
        const unsigned t = a % b;
        a = b;
        b = t;
    }
    return a;
}

std::optional<qint64> Lcm(int a, int b)
{
    if (a == INT_MIN || b == INT_MIN)
        return std::nullopt;
    const unsigned ua = static_cast<unsigned>(std::abs(a));
    const unsigned ub = static_cast<unsigned>(std::abs(b));
    const unsigned g = Gcd(ua, ub);
    if (g == 0)
        return std::nullopt;
    return static_cast<qint64>(ua / g) * static_cast<qint64>(ub);
}

bool InRib(qint64 o, qint64 b, qint64 a, qint64 x)
{
    const qint64 m = x % a;
    const qint64 s = (o % a) - b / 2;
    if (s < m && m <= s + b)
        return true;
    qint64 lo = s + a;
    qint64 hi = s + a + b;
    if (hi > 2 * a) {
        lo -= 2 * a;
        hi -= 2 * a;
    }
    return lo < m && m <= hi;
}

std::array<qint64, 4> RibCombinationCounts(qint64 o1, qint64 b1, qint64 a1, qint64 o2, qint64 b2, qint64 a2)
{
    // Over x in [0, lcm) the pair (x mod a1, x mod a2) takes every pair of residues that agree
    // modulo g = gcd(a1, a2) exactly once, so the counts follow from per-class tallies.
    const qint64 g = static_cast<qint64>(Gcd(static_cast<unsigned>(a1), static_cast<unsigned>(a2)));
    std::vector<qint64> in1(static_cast<size_t>(g), 0), in2(static_cast<size_t>(g), 0);
    for (qint64 m = 0; m < a1; ++m)
        if (InRib(o1, b1, a1, m))
            ++in1[static_cast<size_t>(m % g)];
    for (qint64 m = 0; m < a2; ++m)
        if (InRib(o2, b2, a2, m))
            ++in2[static_cast<size_t>(m % g)];
    const qint64 per1 = a1 / g, per2 = a2 / g; // residues of each class
    std::array<qint64, 4> n{};
    for (size_t r = 0; r < static_cast<size_t>(g); ++r) {
        const qint64 r1 = in1[r], f1 = per1 - r1, r2 = in2[r], f2 = per2 - r2;
        n[0] += f1 * f2;
        n[1] += r1 * f2;
        n[2] += f1 * r2;
        n[3] += r1 * r2;
    }
    return n;
}

double SaturationPressure(double theta, double phi)
{
    if (theta > 0)
        return phi * 610.5 * std::exp(17.269 * theta / (237.3 + theta));
    return phi * 610.5 * std::exp(21.875 * theta / (265.5 + theta));
}

namespace {

constexpr int kMaxParallelSpacing = 1000000; // mm

QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

void log(const TPhysicsContext& ctx, int level, const QString& text)
{
    if (ctx.Log)
        ctx.Log->AddMessage(level, text);
}

void notComputed(const TPhysicsContext& ctx, const QString& name, const QString& what)
{
    log(ctx, 2, QStringLiteral("Bauteil %1: %2 konnte nicht berechnet werden.").arg(quoted(name), what));
}

// Effective heat capacity from one side up to a depth limit, for two limits in one walk; each
// limit takes the layers until its depth is reached.
std::array<double, 2> heatCapacity(const TBTDaten& d, int c, const std::array<double, 2>& limit, bool fromInside)
{
    const int n = d.Schichtanzahl[c];
    std::array<double, 2> depth{}, cw{};
    for (int i = 0; i < n && (depth[0] < limit[0] || depth[1] < limit[1]); ++i) {
        const int k = fromInside ? i + 1 : n - i;
        const double thickness = d.SDicke[c][k];
        const bool insulating = d.SLambda[c][k] < 0.09999;
        const double capacity = static_cast<double>(d.SC[c][k]) * d.SRho[c][k];
        for (int j = 0; j < 2; ++j) {
            if (!(depth[j] < limit[j]))
                continue;
            double dd = thickness;
            if (depth[j] + dd > limit[j])
                dd = limit[j] - depth[j];
            depth[j] += dd;
            if (insulating)
                depth[j] = limit[j];
            cw[j] += capacity * dd / 3.6;
        }
    }
    return cw;
}

void glaserStep(const TPhysicsContext& ctx, const QString& name, TBTDaten& d, int c, const TGlaserKlima& k)
{
    try {
        const int n = d.Schichtanzahl[c];
        const double R = static_cast<double>(d.RTFall[c]) - d.Rsi - d.Rse;
        double rcum = 0.25;
        for (int i = 1; i <= n + 2; ++i) {
            const double theta = k.ThetaI - (static_cast<double>(k.ThetaI) - k.ThetaE) * Div(rcum, R + 0.29);
            d.ProfilTheta[c][i] = static_cast<float>(theta);
            d.ProfilPs[c][i] = static_cast<float>(SaturationPressure(theta, 1));
            if (i == n + 1)
                rcum += 0.04;
            if (i <= n)
                rcum += d.SR[c][i];
        }
        if (d.PInnen > d.ProfilPs[c][1]) {
            d.PInnen = d.ProfilPs[c][1];
            d.OberflaechenTauwasser[c] = true;
        } else {
            d.OberflaechenTauwasser[c] = false;
        }
        double best = 0;
        int bestP = 0;
        for (int p = 0; p <= n; ++p) {
            double g = 0;
            if (!CalcGlaserCondensate(d, c, p, k, g))
                g = 0;
            if (g > best) {
                best = g;
                bestP = p;
            }
        }
        double mass = 0;
        const bool okC = CalcGlaserCondensate(d, c, bestP, k, mass);
        d.Tauwasser[c] = static_cast<float>(mass);
        if (!okC)
            throw ArithFault{};
        const bool okE = CalcGlaserEvaporation(d, c, k, mass);
        d.Verdunstung[c] = static_cast<float>(mass);
        if (!okE)
            throw ArithFault{};
    } catch (const ArithFault&) {
        d.FeuchteNichtBerechnet[c] = true;
        d.DynamikNichtBerechnet[c] = true;
        notComputed(ctx, name, QStringLiteral("Die Tauwasser- und Verdunstungsmenge nach DIN 4108-3"));
        return;
    }
    if (!CalcTAV(d, c)) {
        d.DynamikNichtBerechnet[c] = true;
        notComputed(ctx, name, QStringLiteral("Die Temperaturamplitudendämpfung"));
    }
}

void monthlyStep(const TPhysicsContext& ctx, const QString& name, TBTDaten& d, int c, const TMonatsKlima& k)
{
    TMonthArray arr{};
    double best = 0;
    int bestP = 0;
    for (int p = 0; p <= d.Schichtanzahl[c]; ++p) {
        arr.fill(0);
        double sum = 0;
        if (CalcMonthlyBalance(d, c, p, arr, k))
            for (double v : arr)
                sum += v;
        if (sum > best) {
            best = sum;
            bestP = p;
        }
    }
    arr.fill(0);
    if (!CalcMonthlyBalance(d, c, bestP, arr, k)) {
        d.Feuchte13788NichtBerechnet[c] = true;
        notComputed(ctx, name, QStringLiteral("Die Feuchtebilanz nach DIN EN ISO 13788"));
    }
}

QString refuseText(const QString& name, const QString& what)
{
    return QStringLiteral("Bauteil %1: %2").arg(quoted(name), what);
}

// Assigns unless both already share their text: a repeated calculation into the same record
// then leaves the names' reference counts alone.
void assignText(QString& to, const QString& from)
{
    if (!to.isSharedWith(from))
        to = from;
}

// What the calculation learns about a layer: its area, the hatches and colours of its
// materials, and where its materials are once read (the cases share them; -1: not yet).
struct LayerWork {
    int Bereich;
    int Schraffur1, Schraffur2;
    int Farbe1, Farbe2;
    int Field, Rib;
};

double calc(const TPhysicsContext& ctx, const TConstructionRow& row, TBTDaten& d, const TGlaserKlima& gk,
            const TMonatsKlima& mk, bool feuchte, bool feuchte13788, bool halbeDicke, const TPicture& picture,
            QStringList* materialList, const std::vector<TLayerData>* givenLayers)
{
    // A given U-value is not built from layers.
    if (!row.CatalogueTable && !row.UMemoUsed) {
        d.UWert = static_cast<float>(row.UWert);
        const double r = 1.0 / d.UWert - d.Rsi - d.Rse;
        d.RWert = static_cast<double>(d.UWert) > 0.001 && r > 0 ? static_cast<float>(r) : 0.0f;
        return row.UWert;
    }

    // Layers from the caller or, when none are given, from the row's memo.
    std::vector<TLayerData> memoLayers;
    if (!givenLayers)
        memoLayers = ReadLayerMemo(row.BSTMemo);
    const std::vector<TLayerData>& layers = givenLayers ? *givenLayers : memoLayers;
    std::vector<LayerWork> work;
    work.reserve(layers.size());
    for (const TLayerData& l : layers)
        work.push_back({l.Bereich, l.Schraffur1, l.Schraffur2, l.Farbe1, l.Farbe2, -1, -1});
    // Materials as read, each with its catalogue row (Baustoff left empty: the name goes
    // straight from the row into the record).
    struct ReadMaterialEntry {
        const TMaterialRow* Row;
        TMaterialData Values;
    };
    std::vector<ReadMaterialEntry> materials;
    materials.reserve(2 * layers.size());
    if (!row.CatalogueTable && d.Bauteilname.isEmpty())
        d.Bauteilname = row.Bauteilname.left(80);
    const QString& name = d.Bauteilname.isEmpty() ? row.Bauteilname : d.Bauteilname;
    d.Rsi = static_cast<float>(row.Ai);
    d.Rse = static_cast<float>(row.Aa);
    d.kkorr = static_cast<float>(row.kkorr);
    d.Rmin = static_cast<float>(row.RDIN);
    d.OhneSchichten = true;
    d.PauschalR = false;
    d.Masse = 0;

    // Inhomogeneous areas and cases.
    struct Area { int b, a, typ, o; };
    Area areas[2] = {};
    int areaCount = 0;
    int cases = 1;
    d.Anteil = {1, 0, 0, 0};
    for (size_t j = 0; j < layers.size(); ++j) {
        const TLayerData& l = layers[j];
        int& bereich = work[j].Bereich;
        if (l.Typ != ltInhomogenSenkrecht && l.Typ != ltInhomogenWaagrecht)
            continue;
        if (l.Abstand <= 0)
            throw Refusal{TCalcError::Input,
                          refuseText(name, QStringLiteral("Der Rippenabstand muss größer als 0 mm sein."))};
        if (l.Breite < 0 || l.Breite > l.Abstand)
            throw Refusal{TCalcError::Input,
                          refuseText(name, QStringLiteral("Die Rippenbreite muss zwischen 0 mm und dem Rippenabstand liegen."))};
        if (areaCount == 0) {
            areas[0] = {l.Breite, l.Abstand, l.Typ, l.Versatz};
            areaCount = 1;
            bereich = 1;
            cases = 2;
            const double a = l.Abstand, b = l.Breite;
            d.Anteil = {(a - b) / a, b / a, 0, 0};
            continue;
        }
        const Area& cur = areas[areaCount - 1];
        if (l.Breite == cur.b && l.Abstand == cur.a && l.Typ == cur.typ) {
            bereich = areaCount;
            continue;
        }
        if (areaCount == 2)
            throw Refusal{TCalcError::Input,
                          QStringLiteral("Es sind mehr als zwei inhomogene Bereiche definiert: ") + name};
        areas[1] = {l.Breite, l.Abstand, l.Typ, l.Versatz};
        areaCount = 2;
        bereich = 2;
        cases = 4;
        const Area& a1 = areas[0];
        const Area& a2 = areas[1];
        if (a1.typ == a2.typ) {
            // the per-class count walks each period once; a spacing beyond 1000 m is no construction
            if (a1.a > kMaxParallelSpacing || a2.a > kMaxParallelSpacing)
                throw Refusal{TCalcError::Input,
                              refuseText(name, QStringLiteral("Rippenabstände über 1000 m können nicht berechnet werden."))};
            const qint64 L = *Lcm(a1.a, a2.a);
            const auto n = RibCombinationCounts(a1.o, a1.b, a1.a, a2.o, a2.b, a2.a);
            for (int i = 0; i < 4; ++i)
                d.Anteil[i] = static_cast<double>(n[i]) / static_cast<double>(L);
        } else {
            const double A = static_cast<double>(a1.a) * a2.a;
            d.Anteil = {(a1.a - a1.b) * static_cast<double>(a2.a - a2.b) / A, a1.b * static_cast<double>(a2.a - a2.b) / A,
                        (a1.a - a1.b) * static_cast<double>(a2.b) / A, static_cast<double>(a1.b) * a2.b / A};
        }
    }
    d.FallHigh = static_cast<short>(cases - 1);
    d.PInnen = static_cast<float>(SaturationPressure(gk.ThetaI, gk.PhiI / 100.0));
    d.PAussen = static_cast<float>(SaturationPressure(gk.ThetaE, gk.PhiE / 100.0));
    d.PsVerdunstung = gk.PsVerdunstung;
    d.PVerdunstung = gk.PVerdunstung;
    d.R1 = d.D0 = -1;

    const bool withAreas = cases > 1;
    double upperSum = 0;
    QString wedgeText;
    double wedgeLambda = 0;
    const auto psInside = static_cast<float>(SaturationPressure(gk.ThetaI, 1));
    for (int c = 0; c < cases; ++c) {
        d.RTFall[c] = d.Rsi + d.Rse;
        int count = 0;
        d.DickeFall[c] = 0;
        d.SdFall[c] = 0;
        d.ProfilTheta[c][0] = gk.ThetaI;
        d.ProfilPs[c][0] = psInside;
        wedgeText.clear();
        wedgeLambda = 0;
        int counter = 0;
        if (row.RWertPauschal > 0) {
            const double R = row.RWertPauschal;
            d.PauschalR = true;
            count = 1;
            d.SLambda[c][1] = static_cast<float>(0.01 / R);
            d.SName[c][1] = QStringLiteral("Schicht mit pausch. 1/|SL = ") + FormatFixed(R, 3);
            d.SR[c][1] = static_cast<float>(R);
            d.RTFall[c] = static_cast<float>(d.RTFall[c] + R);
            d.SDicke[c][1] = 0.01f;
            d.DickeFall[c] = 0.01f;
            d.SElement[c][1] = 1;
            counter = 1;
        }
        for (size_t j = 0; j < layers.size(); ++j) {
            const TLayerData& l = layers[j];
            LayerWork& w = work[j];
            if (!(l.Dicke > 0.099f))
                continue;
            const double dm = static_cast<double>(l.Dicke) / 1000.0;
            d.OhneSchichten = false;
            if (++count > kMaxLayers)
                throw Refusal{TCalcError::Input,
                              refuseText(name, QStringLiteral("Es können höchstens 20 Schichten berechnet werden."))};
            const bool inhom = w.Bereich > 0;
            bool rib = false;
            if (w.Bereich == 1)
                rib = c == 1 || c == 3;
            else if (w.Bereich == 2)
                rib = c == 2 || c == 3;
            const QString& guid = rib ? l.RippeGUID : l.GUID;
            int& read = rib ? w.Rib : w.Field;
            if (read < 0) {
                ReadMaterialEntry& entry = materials.emplace_back();
                entry.Row = ctx.Materials ? LocateMaterialByGuid(*ctx.Materials, guid) : nullptr;
                if (!entry.Row || !ReadMaterialValues(*entry.Row, entry.Values).isEmpty()) {
                    const QString msg = QStringLiteral("Im Bauteil %1 ist ein unbekannter Baustoff eingetragen. Der Baustoff muss angepasst werden.")
                                            .arg(quoted(name));
                    log(ctx, 2, msg);
                    throw Refusal{TCalcError::Calc, QStringLiteral("Warnung! ") + msg};
                }
                read = static_cast<int>(materials.size()) - 1;
            }
            const TMaterialRow& materialRow = *materials[static_cast<size_t>(read)].Row;
            const TMaterialData& m = materials[static_cast<size_t>(read)].Values;
            if (rib) {
                w.Schraffur2 = m.Schraffur;
                w.Farbe2 = m.Color;
            } else {
                w.Schraffur1 = m.Schraffur;
                w.Farbe1 = m.Color;
            }
            const int pos = static_cast<int>(j) + 1;
            if (inhom && !rib) {
                d.SElement[c][count] = pos + counter;
                ++counter;
            } else if (inhom) {
                ++counter;
                d.SElement[c][count] = pos + counter;
            } else {
                d.SElement[c][count] = pos + counter;
            }
            if (materialList)
                materialList->append(guid);
            double lambda = m.Waermeleitfaehigkeit;
            if (m.LAMverwenden && m.Waermewiderstand > 0)
                lambda = dm / m.Waermewiderstand;
            // a name of up to 80 characters is shared with the row, so a repeated calculation
            // leaves it alone
            if (!d.SName[c][count].isSharedWith(materialRow.Baustoff))
                d.SName[c][count] = MaterialName(materialRow);
            d.SDicke[c][count] = static_cast<float>(dm);
            d.SBreite[c][count] = static_cast<float>(l.Breite / 1000.0);
            d.SRho[c][count] = static_cast<float>(m.Dichte);
            d.SC[c][count] = static_cast<float>(m.Waermekapazitaet);
            d.SLambda[c][count] = static_cast<float>(lambda);
            d.SMyMin[c][count] = static_cast<float>(m.Diffusionmin);
            d.SMyMax[c][count] = static_cast<float>(m.Diffusionmax);
            d.SSd[c][count] = static_cast<float>(m.Sdconst);
            d.SSdverwenden[c][count] = m.Sdverwenden;
            d.SLAMverwenden[c][count] = m.LAMverwenden;
            d.SKapillar[c][count] = m.Kapillar;
            d.DickeFall[c] = static_cast<float>(d.DickeFall[c] + dm);
            d.MasseFall[c] = static_cast<float>(d.MasseFall[c] + m.Dichte * dm);
            if (l.Typ == ltHomogen && lambda > 0.0001 && dm / lambda > 1.0) {
                d.R1 = static_cast<float>(dm / lambda);
                d.D0 = static_cast<float>(dm * 100);
            } else {
                d.R1 = d.D0 = -1;
            }
            if (l.Typ == ltKeil) {
                if (!wedgeText.isEmpty())
                    throw Refusal{TCalcError::Input,
                                  QStringLiteral("Es kann nur eine keilförmige Schicht eingetragen werden.")};
                wedgeText = l.KeilText;
                wedgeLambda = lambda;
            }
            if (lambda <= 0.0001)
                throw Refusal{TCalcError::Input,
                              QStringLiteral("Baustoff %1: Es wurde kein Wert für lamda oder R definiert, bitte den Baustoff korrigieren.")
                                  .arg(quoted(d.SName[c][count]))};
            d.SR[c][count] = static_cast<float>(dm / lambda);
            d.RTFall[c] = static_cast<float>(d.RTFall[c] + dm / lambda);
            if (m.gTWD > 0) {
                d.gTWD = static_cast<float>(m.gTWD);
                d.TWDLeitwert = static_cast<float>(lambda / dm);
            }
        }
        d.Schichtanzahl[c] = static_cast<unsigned short>(count);
        if (d.RTFall[c] <= 0)
            d.RTFall[c] = 1e-7f;
        upperSum += static_cast<double>(d.Anteil[c]) / d.RTFall[c];

        const double w = withAreas ? d.Anteil[c] : 1.0;
        const double lim10 = halbeDicke && d.DickeFall[c] < 0.2f ? d.DickeFall[c] / 2.0 : 0.1;
        const double lim3 = halbeDicke && d.DickeFall[c] < 0.06f ? d.DickeFall[c] / 2.0 : 0.03;
        const auto inside = heatCapacity(d, c, {lim10, lim3}, true);
        const auto outside = heatCapacity(d, c, {lim10, lim3}, false);
        d.CwInnen10 = static_cast<float>(d.CwInnen10 + w * inside[0]);
        d.CwAussen10 = static_cast<float>(d.CwAussen10 + w * outside[0]);
        d.CwInnen3 = static_cast<float>(d.CwInnen3 + w * inside[1]);
        d.CwAussen3 = static_cast<float>(d.CwAussen3 + w * outside[1]);

        if (feuchte || d.DruckTAV) {
            if (row.RWertPauschal < 0.0001)
                glaserStep(ctx, name, d, c, gk);
            else
                d.Feuchte = false;
        }
        if (feuchte13788) {
            if (row.RWertPauschal < 0.0001)
                monthlyStep(ctx, name, d, c, mk);
            else
                d.Feuchte13788 = false;
        }
    }

    // Lower limit: common slices of the cases.
    if (withAreas) {
        std::array<int, kMaxCases> cur{};
        std::array<double, kMaxCases> rest{};
        for (int c = 0; c < cases; ++c) {
            cur[c] = 1;
            rest[c] = d.SDicke[c][1];
        }
        int slices = 0;
        double depth = 0;
        double sumInv = 0;
        while (d.Schichtanzahl[0] > 0) {
            double t = 1000000;
            for (int c = 0; c < cases; ++c)
                if (rest[c] < t)
                    t = rest[c];
            if (++slices > kMaxSlices)
                throw Refusal{TCalcError::Input,
                              refuseText(name, QStringLiteral("Die Schichten ergeben mehr als 20 Scheiben für die untere Grenze des Wärmedurchlasswiderstands."))};
            double leit = 0;
            for (int c = 0; c < cases; ++c) {
                const int k = cur[c];
                d.ScheibeLambda[c][slices] = d.SLambda[c][k];
                d.ScheibeDicke[c][slices] = static_cast<float>(t);
                assignText(d.ScheibeName[c][slices], d.SName[c][k]);
                leit += d.Anteil[c] * Div(d.SLambda[c][k], t);
                rest[c] -= t;
                if (std::fabs(rest[c]) < 0.0001 && k < d.Schichtanzahl[c]) {
                    cur[c] = k + 1;
                    rest[c] = d.SDicke[c][k + 1];
                }
            }
            d.ScheibeLeitwert[slices] = static_cast<float>(leit);
            sumInv += Div(1.0, d.ScheibeLeitwert[slices]);
            depth += t;
            if (std::fabs(depth - d.DickeFall[0]) < 0.0001)
                break;
        }
        d.ScheibenAnzahl = slices;
        d.RTUnten = static_cast<float>(d.Rsi + d.Rse + sumInv);
        double masse = 0;
        for (int c = 0; c < cases; ++c)
            masse += static_cast<double>(d.Anteil[c]) * d.MasseFall[c];
        d.Masse = static_cast<float>(masse);
    } else {
        d.Masse = d.MasseFall[0];
    }

    // U-value
    if (!withAreas && d.Masse < 100)
        d.Rmin = 1.75f;
    else if (withAreas)
        d.Rmin = 1.0f;
    double U;
    if (!withAreas) {
        U = 1.0 / d.RTFall[0];
    } else {
        d.RTOben = static_cast<float>(1.0 / upperSum);
        U = 1.0 / ((static_cast<double>(d.RTOben) + d.RTUnten) / 2.0);
    }
    d.RT = static_cast<float>(1.0 / U);

    if (row.HasDeltaUColumns && d.R1 > 0 && d.D0 > 0 && (row.UseDeltaUg || row.UseDeltaUf || row.UseDeltaUr)) {
        const double R1 = d.R1, RT = d.RT, D0 = d.D0;
        double ug = 0, uf = 0, ur = 0;
        if (row.UseDeltaUg) {
            const double dU2 = row.DeltaUss == 1 ? 0.01 : row.DeltaUss == 2 ? 0.04 : 0.0;
            ug = dU2 * (R1 / RT) * (R1 / RT);
        }
        if (row.UseDeltaUf && row.lamdaf >= 0.99999) {
            const double d1 = row.D1;
            const double alpha = 0.8 * d1 / D0;
            const double r1s = d1 < D0 ? R1 * d1 / D0 : R1;
            uf = row.nf * (row.Af / 10000.0) * row.lamdaf * alpha * (r1s / RT) * (r1s / RT) / (D0 / 100.0);
        }
        if (row.UseDeltaUr) {
            const double x = (RT - R1) / RT;
            ur = x < 0.1 ? 0.05 : x <= 0.5 ? 0.03 : 0.0;
        }
        d.DeltaUg = static_cast<float>(ug);
        d.DeltaUf = static_cast<float>(uf);
        d.DeltaUr = static_cast<float>(ur);
        d.kkorr = static_cast<float>(ug + uf + ur);
    }

    if (!wedgeText.isEmpty() && wedgeLambda > 0.0001) {
        static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
        const QChar bar = QLatin1Char('|');
        double sumA = 0, sumAU = 0;
        const double R0 = d.RT;
        for (const QString& line : wedgeText.split(breaks)) {
            const int shape = TextToIntDef(wb::util::GetToken(bar, line, 1), 0);
            const int d2 = TextToIntDef(wb::util::GetToken(bar, line, 2), 0);
            const double area = TextToFloatDef(wb::util::GetToken(bar, line, 3), 0);
            const double R2 = d2 / 1000.0 / wedgeLambda;
            // A line without taper is the plain layer (the limit of every shape for R2 -> 0).
            const double ui = R2 > 0.00001 ? wb::util::CalcTaperedU(shape, R0, R2) : 1.0 / R0;
            sumA += area;
            sumAU += area * ui;
        }
        if (sumA > 0.00001)
            U = sumAU / sumA;
    }

    const double r = 1.0 / U - d.Rsi - d.Rse;
    d.RWert = U > 0.001 && r > 0 ? static_cast<float>(r) : 0.0f;
    U += d.kkorr;
    d.UWert = static_cast<float>(U);
    d.BildGezeichnet = false;

    if (picture.Drawing) {
        ICrossSectionDrawing& dr = *picture.Drawing;
        dr.Begin({picture.Width, picture.Height, picture.Beschriftung, picture.RahmenAnzeigen, picture.DrawUp, 1.8, 2.0});
        int element = 1;
        const double total = d.DickeFall[0];
        auto factor = [&](int hatch, double dm) {
            double f = 1.0;
            if (hatch == 1 || hatch == 3 || hatch == 4 || hatch == 7 || hatch == 8) {
                if (dm < 0.2 * total)
                    f /= 2;
                if (dm < 0.1 * total)
                    f /= 2;
            }
            return f;
        };
        for (size_t j = 0; j < layers.size(); ++j) {
            const TLayerData& l = layers[j];
            const LayerWork& w = work[j];
            const double dm = l.Dicke / 1000.0;
            const int nr = static_cast<int>(j) + 1;
            if (l.Typ == ltInhomogenSenkrecht) {
                const double f1 = factor(w.Schraffur1, dm);
                dr.AddSchicht({element++, nr, f1, f1, w.Schraffur1, w.Farbe1, l.Abstand - l.Breite, l.Dicke});
                const double f2 = factor(w.Schraffur2, dm);
                dr.AddSchicht({element++, nr, f2, f2, w.Schraffur2, w.Farbe2, l.Breite, l.Dicke});
            } else {
                const double f = factor(w.Schraffur1, dm);
                dr.AddSchicht({element++, nr, f, f, w.Schraffur1, w.Farbe1, 0, l.Dicke});
            }
        }
        const QString refusal = dr.Finish();
        if (!refusal.isEmpty())
            throw DrawingRefusal{refusal, U};
        d.BildGezeichnet = true;
    }
    return U;
}

} // namespace

TCalcStatus CalcComponent(const TPhysicsContext& ctx, const TConstructionRow& row, TBTDaten& d,
                          const TGlaserKlima& glaser, const TMonatsKlima& monat, bool feuchte, bool feuchte13788,
                          bool halbeDicke, const TPicture& picture, QStringList* materialList,
                          const std::vector<TLayerData>* layers)
{
    TCalcStatus st;
    try {
        st.UWert = calc(ctx, row, d, glaser, monat, feuchte, feuchte13788, halbeDicke, picture, materialList, layers);
    } catch (const Refusal& r) {
        st.Error = r.Kind;
        st.Message = r.Message;
    } catch (const DrawingRefusal& r) {
        st.Error = TCalcError::Drawing;
        st.Message = r.Message;
        st.UWert = r.UWert;
    } catch (const ArithFault&) {
        const QString name = d.Bauteilname.isEmpty() ? row.Bauteilname : d.Bauteilname;
        st.Error = TCalcError::Input;
        st.Message = refuseText(name, QStringLiteral("Der Wärmedurchgangskoeffizient kann nicht berechnet werden (Division durch Null)."));
    }
    return st;
}

} // namespace wb::components
