// Take-back of a residential DIN V 18599 run into the variant's result record, the live results and
// the validation rows.
#include "kernel18599/calc/KernelEnEV.h"
#include "project/services/ProjectServices.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"
#include "window18599/calcwg/Calc18599WG.h"
#include "window18599/calcnwg/NwgRules.h"
#include "window18599/calcnwg/NwgTakeBack.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <utility>

namespace wb::window18599 {

using wb::kernel::KernelBuilding;
using wb::kernel::KernelEnergySummary;
using wb::kernel::KernelObject;
using wb::kernel::KernelSeries;
using wb::project::FormatF;
using wb::project::FormatN;
using TValues = wb::project::TVarErgebnis::TValidierungsWerte;

namespace {

// An uncomputed series counts as 0, so callers can add up annual values without testing each one
// first; a 0 therefore does not tell a missing result from a true zero.
double annual(const KernelSeries& s)
{
    return s.isComputed() ? double(s.Annual()) : 0.0;
}

// Turns an uncomputed summary into a null pointer, which service() and part() accept and read as
// 0. The pointer refers into b and must not be kept beyond the building's life.
const KernelEnergySummary* summary(const KernelBuilding& b, const char* role)
{
    const KernelEnergySummary& s = b.summary(QString::fromLatin1(role));
    return s.isComputed() ? &s : nullptr;
}

double service(const KernelEnergySummary* s, const char* name)
{
    return s ? annual(s->Service(QString::fromLatin1(name))) : 0.0;
}

// Reads one numbered part of a service's energy. fillValues adds parts 1 and 2 for the "_e"
// fields, takes part 3 for the "_he" fields, and shows part 2 once more on its own in the "_ac"
// fields.
double part(const KernelEnergySummary* s, const char* name, int p)
{
    return s ? annual(s->Part(QString::fromLatin1(name), p)) : 0.0;
}

// Gives 0 both when the result is not computed and when the lookup throws. Where that difference
// matters the caller has to ask for the computed flag itself, as readResults does with
// QpPermitted.
double single(const KernelBuilding& b, const char* role, const QString& key = {})
{
    try {
        const auto& r = b.result(QString::fromLatin1(role), key);
        return r.computed ? double(r.single) : 0.0;
    } catch (const std::exception&) {
        return 0.0;
    }
}

// A zone balance role over both day types (kWh/a).
double zoneSum(const KernelBuilding& b, const char* role)
{
    double s = 0;
    for (const KernelObject* z : b.Zones())
        for (const char* dt : {"Usage", "NonUsage"})
            try {
                // The try sits around the single series, so a zone that lacks one day type still
                // contributes the other, and the remaining zones are summed as well.
                s += annual(z->series(QString::fromLatin1(role), QString::fromLatin1(dt)));
            } catch (const std::exception&) {
            }
    return s;
}

// Works on the building and on the reference building alike, so it reads nothing but b and leaves
// every other field of the result record alone.
void fillValues(const KernelBuilding& b, TValues& w)
{
    // The reset has to come first: V, Af, Aw and Qh are summed with += below, and a second run
    // would otherwise add to the figures of the first.
    w = TValues{};
    const wb::kernel::calc::EnvelopeFigures E = wb::kernel::calc::envelopeFigures(b);
    w.Ve = float(E.Ve);
    w.An = float(E.AN);
    w.AHuelle = float(E.A);
    w.Ht = float(E.HT);
    for (const KernelObject* z : b.Zones()) {
        w.V += z->getFloat(QStringLiteral("NetVolume"));
        for (const KernelObject* c : KernelBuilding::Components(*z)) {
            double windows = 0;
            // A window row with Count 0 still counts as one window: an area of 1.5 m² gives 1.5 m²
            // with Count 0 and 6 m² with Count 4.
            for (const KernelObject* f : KernelBuilding::Windows(*c))
                windows += double(f->getFloat(QStringLiteral("Area"))) * std::max(1, f->getInt(QStringLiteral("Count")));
            w.Af += float(windows);
            // Wall area is the part of a component to outside air (kind 0) steeper than 60° that
            // its windows leave over: 20 m² with 6 m² of windows adds 14 m². The clamp keeps
            // windows larger than their wall from reducing the total. Af above has no such
            // condition and takes the windows of every component.
            if (c->getInt(QStringLiteral("BoundaryKind")) == 0 && c->getFloat(QStringLiteral("Tilt")) > 60)
                w.Aw += float(std::max(0.0, double(c->getFloat(QStringLiteral("Area"))) - windows));
        }
    }
    const KernelEnergySummary* useful = summary(b, "UsefulEnergy");
    const KernelEnergySummary* final = summary(b, "FinalEnergy");
    const KernelEnergySummary* primary = summary(b, "PrimaryEnergy");
    w.Qi = float(zoneSum(b, "QIPersons") + zoneSum(b, "QIEquipment") + zoneSum(b, "QILighting"));
    w.Qs = float(zoneSum(b, "QS"));
    // Sinks less sources over both day types, so the balance turns negative when the sources
    // outweigh the sinks. Qv below is formed the same way.
    w.Qt = float(zoneSum(b, "QTSink") - zoneSum(b, "QTSource"));
    w.Qv = float(zoneSum(b, "QVSink") - zoneSum(b, "QVSource"));
    for (const KernelObject* z : b.Zones())
        w.Qh += float(annual(z->series(QStringLiteral("QhbTotal"))));
    // Hot water comes from the useful-energy summary if that service was computed there; otherwise
    // the chain value "DHW/b" stands in, which itself falls back to 0.
    w.Qtw = float(useful && useful->Service(QStringLiteral("DHW")).isComputed() ? service(useful, "DHW")
                                                                              : single(b, "ChainFactor", QStringLiteral("DHW/b")));
    w.Qc = float(service(useful, "Cooling"));
    w.Ql = float(service(useful, "Lighting"));
    w.Qe = final ? float(annual(final->Total())) : 0.0F;
    w.Qp = primary ? float(annual(primary->Total())) : 0.0F;
    // Qh_ac further down is part 2 again and so already contained in this sum; adding the two
    // would count it twice. The same holds for Qc_e and Qc_ac.
    w.Qh_e = float(part(final, "Heating", 1) + part(final, "Heating", 2));
    w.Qh_he = float(part(final, "Heating", 3));
    w.Qtw_e = float(part(final, "DHW", 1) + part(final, "DHW", 2));
    w.Qtw_he = float(part(final, "DHW", 3));
    w.Qc_e = float(part(final, "Cooling", 1) + part(final, "Cooling", 2));
    w.Qc_he = float(part(final, "Cooling", 3));
    w.Ql_e = float(service(final, "Lighting"));
    w.Qh_outg = float(single(b, "ChainFactor", QStringLiteral("Heating/outg")));
    w.Qtw_outg = float(single(b, "ChainFactor", QStringLiteral("DHW/outg")));
    w.Qc_outg = float(single(b, "ChainFactor", QStringLiteral("Cooling/outg")));
    w.Qh_ac = float(part(final, "Heating", 2));
    w.Qc_ac = float(part(final, "Cooling", 2));
    w.Qv_aux = float(service(final, "Ventilation"));
    // One of the two summaries is enough for the record to count as calculated, so Qp can be 0
    // here although the flag is set. ShowResults uses the reference's flag to decide whether to
    // show comparison hints.
    w.Berechnet = primary != nullptr || useful != nullptr;
}

// A single result of any object; 0 where it is not computed.
double singleOf(const KernelObject& o, const char* role, const QString& key = {})
{
    try {
        const auto& r = o.result(QString::fromLatin1(role), key);
        return r.computed ? double(r.single) : 0.0;
    } catch (const std::exception&) {
        return 0.0;
    }
}

// What the reports read further of a calculated building: stamp and counts, volumes and areas, the
// transmission shares by group (lower boundary: any component not to outside air; roof: tilt up to
// 60°), heating load, generator outputs, plant expenditure, the photovoltaic yields and credits.
void fillReportFields(const KernelBuilding& b, const QString& electricity, double electricityFactor,
                      wb::project::TVarErgebnis& e)
{
    // e.Gebaeude must already be filled by fillValues, because volumes, areas and the expenditure
    // figure are taken from it. The totals built with += below start from what e already holds, so
    // the record has to arrive here cleared.
    const TValues& g = e.Gebaeude;
    // The stamp is a day count from 30.12.1899 with the time of day as its fraction: noon on
    // 1.1.1900 gives 2.5.
    e.Berechnet = double(QDateTime(QDate(1899, 12, 30), QTime(0, 0)).msecsTo(QDateTime::currentDateTime())) / 86400000.0;
    e.AnzahlZonen = quint16(b.Zones().size());
    e.V = g.V;
    e.Ve = g.Ve;
    e.AF = g.Af;
    e.AAW = g.Aw;
    double heatLoad = 0, uWindow = 0;
    for (const KernelObject* z : b.Zones()) {
        heatLoad += singleOf(*z, "HeatingLoad");
        for (const KernelObject* c : KernelBuilding::Components(*z)) {
            const int boundary = c->getInt(QStringLiteral("BoundaryKind"));
            // Components of boundary kind 3 are left out of all transmission shares, including
            // their windows and thermal bridges, while fillValues still counts those windows in
            // Af.
            if (boundary == 3)
                continue;
            // Outside air weighs 1, any other boundary the component's own Fx: with Fx 0.6, U 0.3
            // and 50 m² of opaque area, H becomes 0.6 · 0.3 · 50 = 9 W/K.
            const double fx = boundary == 0 ? 1.0 : double(c->getFloat(QStringLiteral("Fx")));
            const double A = c->getFloat(QStringLiteral("Area"));
            double Aw = 0;
            for (const KernelObject* f : KernelBuilding::Windows(*c)) {
                const double aw = double(f->getFloat(QStringLiteral("Area"))) * std::max(1, f->getInt(QStringLiteral("Count")));
                Aw += aw;
                e.HTFenster += float(fx * f->getFloat(QStringLiteral("U")) * aw);
                // The highest U-value of any window counts, not an area-weighted mean; it ends up
                // in UMax[4] after the loop.
                uWindow = std::max(uWindow, double(f->getFloat(QStringLiteral("U"))));
            }
            const double opaque = std::max(0.0, A - Aw);
            const float H = float(fx * c->getFloat(QStringLiteral("U")) * opaque);
            // The thermal-bridge supplement applies to the gross area A, windows included, and
            // without Fx, unlike the opaque share H.
            e.HTWB += float(double(c->getFloat(QStringLiteral("ThermalBridge"))) * A);
            // The boundary is tested before the tilt, so a sloped component that does not face
            // outside air goes to the lower group and never to the roof. A tilt of exactly 60° is
            // roof, which matches the "> 60" for walls in fillValues.
            if (boundary != 0) {
                e.HTUnten += H;
                e.AUntenGruppe += float(opaque);
            } else if (c->getFloat(QStringLiteral("Tilt")) <= 60) {
                e.HTDach += H;
                e.ADachGruppe += float(opaque);
            } else {
                e.HTWand += H;
                e.AWandGruppe += float(opaque);
            }
        }
    }
    e.UMax[4] = float(uWindow);
    e.Heizlast = float(heatLoad);
    e.ErzeugerHeizung = e.QhOutg = g.Qh_outg;
    e.ErzeugerWarmwasser = e.QwOutg = g.Qtw_outg;
    e.ErzeugerKaelte = e.QcOutg = g.Qc_outg;
    // Primary energy of the whole building over useful heat for heating and hot water: Qp 12000
    // with Qh 7000 and Qtw 3000 gives 1.2. Without any useful heat the figure is 0 instead of a
    // division by zero.
    e.Anlagenaufwandszahl = g.Qh + g.Qtw > 0.001F ? g.Qp / (g.Qh + g.Qtw) : 0.0F;
    e.QWE = g.Qh + g.Qtw;
    // photovoltaics: nominal power (W), the yield and the credit against the month's electricity
    const KernelEnergySummary* final = summary(b, "FinalEnergy");
    for (const auto& pv : b.list(QStringLiteral("PhotovoltaicSystem"))) {
        // The kernel value is scaled by 1000 to reach watts, so a PeakPower of 5.2 adds 5200.
        // Several systems add up here and in the monthly yields.
        e.PVNennleistung += float(singleOf(*pv, "Value", QStringLiteral("PeakPower")) * 1000);
        // A system whose yield cannot be read is passed over; its nominal power is already counted
        // and the next systems still follow.
        try {
            const KernelSeries& y = pv->series(QStringLiteral("Yield"));
            if (y.isComputed())
                for (int m = 0; m < 12; ++m)
                    e.PVErtragMonat[std::size_t(m)] += y.Month(m);
        } catch (const std::exception&) {
        }
    }
    if (final) {
        const KernelSeries& credit = final->RenewableElectricity();
        if (credit.isComputed())
            for (int m = 0; m < 12; ++m)
                e.PVGutschriftMonat[std::size_t(m)] = credit.Month(m);
        e.StromErneuerbar = float(annual(credit));
        // The carrier's final energy is what remains after the credit, so the credit is added back
        // for the total. With 3000 kWh remaining and 1000 kWh credited the total is 4000 and the
        // renewable share 0.25; at a factor of 1.8 the primary-energy credit is 1800.
        e.StromGesamt = float(annual(final->Carrier(electricity))) + e.StromErneuerbar;
        e.StromAnteilErneuerbar = e.StromGesamt > 0.001F ? e.StromErneuerbar / e.StromGesamt : 0.0F;
        e.PVGutschrift = float(e.StromErneuerbar * electricityFactor);
    }
}

} // namespace

// Fills the part of the record that both chains share. nwgTakeBack calls it first and then lets
// the non-residential readers work on the same record, so values set here may be replaced there.
void TCalc18599WG::readResults(int v, int mode)
{
    wb::project::TProjectEconomy& eco = *m_env.economy;
    wb::project::TVarErgebnis& e = eco.VarErgebnis[std::size_t(v)];
    // Modes 5 and 7 are the component method, for which no energy demand is calculated; the record
    // is left untouched.
    if (mode == 5 || mode == 7)
        return;
    const KernelBuilding& b = building(v);
    const KernelBuilding* ref = (*m_env.kernel)[v].ReferenceBuilding.get();
    // This has to run before everything below: Qp, Qe, the report fields and the common results
    // are copies or quotients of e.Gebaeude. Without a reference building e.Referenz keeps its
    // former content.
    fillValues(b, e.Gebaeude);
    if (ref)
        fillValues(*ref, e.Referenz);
    const wb::kernel::calc::EnvelopeFigures E = wb::kernel::calc::envelopeFigures(b);
    e.AN = float(E.AN);
    e.A = float(E.A);
    e.Wohnflaeche = float(E.NGF);
    // HT and HTStrich both take the htPrime figure; the total in W/K is e.Ht further down.
    e.HT = float(E.htPrime());
    e.HTStrich = float(E.htPrime());
    e.Qp = e.Gebaeude.Qp;
    e.Qe = e.Gebaeude.Qe;
    const KernelEnergySummary* final = summary(b, "FinalEnergy");
    e.QEHeizung = float(service(final, "Heating"));
    e.QEWarmwasser = float(service(final, "DHW"));
    // Names that differ in case differ in meaning: Qp is the yearly total, qp the same per m² of
    // AN. A Qp of 9000 kWh/a on 150 m² gives 60; an AN near 0 gives 0.
    e.qp = E.AN > 0.001 ? float(e.Qp / E.AN) : 0.0F;
    // The limits exist only after a run with requirements. The flag is asked directly because
    // single() would return 0, which would look like a permitted value of 0; without the result
    // the fields of this block are not written.
    if (b.result(QStringLiteral("QpPermitted")).computed) {
        e.HTStrichZul = float(single(b, "MeanValuePermitted", QStringLiteral("HT")));
        e.HTStrichRef = ref ? float(single(*ref, "MeanValueActual", QStringLiteral("HT"))) : 0.0F;
        e.QpRef = float(single(b, "QpReference"));
        e.QpZul = float(single(b, "QpPermitted"));
        e.QpZulNeubau = float(single(b, "QpPermittedNew"));
        e.qpZul = E.AN > 0.001 ? float(e.QpZul / E.AN) : 0.0F;
        e.AnforderungenErfuellt = b.integer(QStringLiteral("RequirementIndicator")) >= 1;
        e.EnEVErfuellt = e.AnforderungenErfuellt;
        e.KfWStufe = b.integer(QStringLiteral("KfWLevel"));
        // A level alone does not count as fulfilled: the building must also have been calculated
        // with the KfW option on.
        e.KfWErfuellt = b.getBool(QStringLiteral("KfWCalculation")) && e.KfWStufe > 0;
    }
    // the common results the reports read
    const wb::project::TVarErgebnis::TValidierungsWerte& g = e.Gebaeude;
    e.Qh = g.Qh;
    e.Qt = g.Qt;
    e.Qv = g.Qv;
    e.Qs = g.Qs;
    e.Qi = g.Qi;
    e.qtw = E.AN > 0.001 ? float(g.Qtw / E.AN) : 0.0F;
    e.QhQtw = g.Qh + g.Qtw;
    e.Ht = g.Ht;
    e.HtRef = e.Referenz.Ht;
    e.HtZul = e.HTStrichZul;
    const KernelEnergySummary* primary = summary(b, "PrimaryEnergy");
    e.QHE = float(service(final, "Heating"));
    e.QHHE = float(part(final, "Heating", 3));
    e.QHP = float(service(primary, "Heating"));
    e.QTWE = float(service(final, "DHW"));
    e.QTWHE = float(part(final, "DHW", 3));
    e.QTWP = float(service(primary, "DHW"));
    // Mind the case: QLE, QLHE and QLP hold ventilation, whereas Qle and Qlp below hold lighting.
    e.QLE = float(service(final, "Ventilation"));
    e.QLHE = float(part(final, "Ventilation", 3));
    e.QLP = float(service(primary, "Ventilation"));
    e.Qc = g.Qc;
    e.Qce = g.Qc_e;
    e.Qcp = float(service(primary, "Cooling"));
    e.Ql = g.Ql;
    e.Qle = g.Ql_e;
    e.Qlp = float(service(primary, "Lighting"));
    // The order of both lists fixes the layout of Energiekette, so entries must not be moved:
    // [1][5] is read from the key "DHW/outg". The loop bounds 5 and 10 have to follow the list
    // lengths.
    static const char* const kChainServices[] = {"Heating", "DHW", "Lighting", "Ventilation", "Cooling"};
    static const char* const kChainSteps[] = {"f_total", "f", "aux", "reg", "g", "outg", "s", "d", "ce", "b"};
    for (std::size_t i = 0; i < 5; ++i)
        for (std::size_t k = 0; k < 10; ++k)
            e.Energiekette[i][k] = float(single(b, "ChainFactor", QString::fromLatin1(kChainServices[i]) + QLatin1Char('/') +
                                                                      QString::fromLatin1(kChainSteps[k])));
    // The id only names the carrier whose final energy enters the electricity total; a project
    // without its own id falls back to the kernel's standard one.
    const QString electricity = eco.StromKernelId.isEmpty() ? QStringLiteral("id_Electrical") : eco.StromKernelId;
    fillReportFields(b, electricity, ElectricityPrimaryFactor, e);
    e.AnzahlVarianten = quint16(std::max<qsizetype>(1, m_env.model->VariantNames.size()));
    e.qpNeubau = E.AN > 0.001 ? float(e.QpZulNeubau / E.AN) : 0.0F;
    if (ref)
        if (const KernelEnergySummary* co2 = summary(*ref, "Emissions"))
            eco.VarOeko[std::size_t(v)].CO2Ref = float(annual(co2->Total()));
    // final energy by carrier for the pricing of the evaluation, and the carrier's uses as the
    // certificate lists them (in use, heating, hot water, cooling)
    if (final)
        for (const QString& id : final->CarrierIds()) {
            // Several kernel carriers may map to the same project carrier, so quantities are added
            // and the use flags are only switched on. The variant's Menge and Nutzung must
            // therefore be cleared before the take-back.
            const double q = annual(final->Carrier(id));
            try {
                const int n = eco.EnergieTraegerFromKernelId(id, v);
                // A carrier id without a valid index is skipped without a message, since the index
                // addresses the fixed arrays below.
                if (n >= 0 && n < wb::project::kCarriers) {
                    wb::project::TVarOeko& o = eco.VarOeko[std::size_t(v)];
                    const auto k = std::size_t(n);
                    o.Menge[k] += float(q);
                    o.Nutzung[0][k] = o.Nutzung[0][k] || q > 0;
                    // The numbers are rows of Nutzung: row 0 above means in use at all, 1 heating,
                    // 3 hot water and 5 cooling.
                    for (const auto& [service, group] : {std::pair{"Heating", 1}, std::pair{"DHW", 3}, std::pair{"Cooling", 5}})
                        if (annual(final->ServiceCarrier(QString::fromLatin1(service), id)) > 0)
                            o.Nutzung[std::size_t(group)][k] = true;
                }
            } catch (const EWarmbauException& x) {
                // The error is reported for this carrier alone; the loop goes on and the other
                // carriers keep their quantities.
                message(x.message(), 2);
            }
        }
}

void TCalc18599WG::nwgTakeBack(int v, int mode)
{
    wb::project::TProjectEconomy& eco = *m_env.economy;
    wb::project::TVarErgebnis& e = eco.VarErgebnis[std::size_t(v)];
    wb::kernel::TKernelVariant& kv = (*m_env.kernel)[v];
    const KernelBuilding& b = building(v);
    const KernelBuilding* ref = kv.ReferenceBuilding.get();
    const nwg::TWarn warn = [this](const QString& t, int l) { message(t, l); };
    wb::shell::MemTable* p = m_env.model->Tables().ProjektTabelle;
    // Gives an invalid QVariant when the project table is missing, closed or empty or lacks the
    // field. The toInt() calls below then yield 0, and the emission lookup can tell "not given"
    // from 0.
    const auto field = [&](const QString& name) -> QVariant {
        if (!p || !p->active() || p->isEmpty())
            return {};
        const wb::shell::Field f = p->findField(name);
        return f.isValid() ? f.value() : QVariant();
    };
    // the EnEV results, or the building's own in the free calculation
    readResults(v, mode);
    // Mode 4 is read like the other EnEV modes, but the KfW setting is switched off for it
    // whatever the user chose.
    if (mode == 1 || mode == 2 || mode == 4)
        nwg::ReadEnEVResults(b, ref, Settings.KfW && mode != 4, Settings.AnforderungsStand, e, warn);
    else if (mode == 3)
        nwg::ReadFreeResults(b, e);
    // the evaluation flags are only ever set
    if (mode == 1 || mode == 2) {
        // Must be set before the test for EnEVMinus15 below, which needs the 15 % margin in both
        // respects: with a QpZul of 100 the Qp may be at most 85, and the mean U-values must pass
        // too.
        e.MittlereUMinus15 = nwg::CheckMeanUValues(b);
        if (e.Qp <= e.QpZul && e.AnforderungenErfuellt)
            e.EnEVEingehalten = true;
        if (0.85F * e.QpZul >= e.Qp && e.MittlereUMinus15)
            e.EnEVMinus15 = true;
    }
    if (mode >= 1 && mode <= 5)
        nwg::ReadMonthlySums(b, e, 1.0);
    convergence(v, mode);
    // zones and windows
    wb::kernel::TZDaten& zd = kv.ZDaten;
    // Only the first Anzahl entries of Zonen are in use; their order is handed on so that the
    // results can be matched to the zones of ZDaten.
    std::vector<int> zoneIds;
    zoneIds.reserve(zd.Anzahl);
    for (int i = 0; i < zd.Anzahl; ++i)
        zoneIds.push_back(zd.Zonen[std::size_t(i)].ID);
    std::vector<nwg::TWindowFactors> windows;
    const double halogen = nwg::ReadZonesAndWindows(b, zoneIds, zd, windows);
    if (wb::project::TPrjTables2* t = m_env.model->VariantTables(v); t && t->CalcFensterTabelle)
        nwg::WriteWindowFactors(*t->CalcFensterTabelle, windows);
    // Mode 2 is always the one-zone model, mode 4 only with the user's setting. The 10 % rule that
    // follows is a message and nothing more: with an NGF of 400 m² it appears above 40, and the
    // results stay in place.
    const bool simplified = mode == 2 || (mode == 4 && Settings.Vereinfacht);
    if (simplified && halogen > 0.1 * double(e.NGF))
        message(QStringLiteral("Das vereinfachte 1-Zonen-Modell kann nicht angewendet werden, weil mehr als 10% der NGF über "
                               "Halogen-/Glühlampen oder indirekte Beleuchtung beleuchtet werden!"),
                2);
    nwg::checkZoneCoverage(zd, simplified, field(QStringLiteral("NutzungSimple")).toInt(), warn);
    if (Settings.Debug)
        message(QStringLiteral("Iteration DIN 18599: %1 Schritte").arg(b.result(QStringLiteral("IterationCount")).integer), 0);
    // certificate entries, the reference's CO2, energy by service and carrier
    nwg::ReadAirHandlingEntries(b, field(QStringLiteral("BJKlima")).toInt(), m_env.model->PlantLists[std::size_t(v)]);
    nwg::TCarrierEnv carriers;
    carriers.carrierOf = [&eco, v](const QString& id) { return eco.EnergieTraegerFromKernelId(id, v); };
    // The factor is looked up by carrier number, for example field "EmCO3" for carrier 3. A
    // missing field gives no value instead of 0, so that it is not taken for a carrier without
    // emissions. The lambdas refer to locals of this method and must not outlive it.
    carriers.emission = [&](int n) -> std::optional<double> {
        const QVariant x = field(QStringLiteral("EmCO%1").arg(n));
        return x.isValid() ? std::optional<double>(x.toDouble()) : std::nullopt;
    };
    carriers.factor = [](int) { return 1.0; }; // the program's carrier factors are 1.0
    // Replaces the CO2Ref that readResults took from the reference's emission summary, so this
    // line has to stay after that call.
    if (ref)
        eco.VarOeko[std::size_t(v)].CO2Ref = nwg::ReferenceCO2(*ref, carriers, warn); // kg/a (factors in mg/kWh)
    nwg::ReadEnergyResults(b, ref, carriers, e, warn);
    e.ZonenAnzahl = qint16(zd.Anzahl);
}

// Writes to Live only for the variant on display; calculating another one leaves the shown figures
// as they are.
void TCalc18599WG::ShowResults(int v)
{
    checkVariant(v);
    if (v != Settings.ShownVariant)
        return;
    const wb::project::TVarErgebnis& e = m_env.economy->VarErgebnis[std::size_t(v)];
    // Mode 2 has its own meaning only in projects of kind 2; elsewhere it is shown like mode 1.
    const int mode = CalcModus == 2 && m_env.model->ProjectKind != 2 ? 1 : CalcModus;
    TLiveResults& L = Live;
    // Everything is cleared before the first text is set, so the early return for the component
    // method leaves captions and hints but no figures of an earlier run.
    L.Clear();
    L.Written = true;
    L.Hint[QStringLiteral("tooledtQp")] = QStringLiteral("Primärenergiebedarf Qp [kWh/a]");
    L.Hint[QStringLiteral("tooledtQe")] = QStringLiteral("Endenergiebedarf Qe [kWh/a] (auf den Heizwert bezogen)");
    L.Hint[QStringLiteral("tooledtQh")] = QStringLiteral("Nutzwärmebedarf Heizung Qh [kWh/a]");
    L.Hint[QStringLiteral("tooledtQtw")] = QStringLiteral("Nutzwärmebedarf Trinkwarmwasser Qtw [kWh/a]");
    L.Hint[QStringLiteral("tooledtQc")] = QStringLiteral("Nutzkältebedarf Qc [kWh/a]");
    L.Hint[QStringLiteral("tooledtQxl")] = QStringLiteral("Nutzenergiebedarf Beleuchtung Ql [kWh/a]");
    L.Hint[QStringLiteral("tooledtHt")] =
        QStringLiteral("spezifischer Transmissionswärmeverlust Ht [W/K]\n(normal beheizte Bereiche)");
    // These are the modes with a permitted Qp to compare against; the others show the building's
    // own value, and their limits are set to 0 at the end.
    const bool evaluated = mode == 1 || mode == 2 || mode == 4 || mode == 6;
    QString qpCaption = mode == 6   ? QStringLiteral("Vergleich Qp und zul. Qp (Sondernachweis KfW)")
                        : evaluated ? QStringLiteral("Vergleich Qp und zul. Qp (Referenzgebäude EnEV)")
                                    : QStringLiteral("vorh Qp des Gebäudes (kein EnEV-Gernzwert!)");
    QString htCaption = QStringLiteral("Vergleich Ht´ und zul. Ht´ nach EnEV");
    if (Settings.Sanierung) {
        qpCaption += QStringLiteral("\n(mit 40% Zuschlag für bestehende Gebäude)");
        htCaption += QStringLiteral("\n(mit 40% Zuschlag für bestehende Gebäude)");
    }
    for (const char* c : {"pnlQp", "pbVorhQp"})
        L.Text[QString::fromUtf8(c)] = L.Hint[QString::fromUtf8(c)] = qpCaption;
    for (const char* c : {"pnlHt", "pbVorhHt"})
        L.Text[QString::fromUtf8(c)] = L.Hint[QString::fromUtf8(c)] = htCaption;
    for (const char* c : {"pnlRefHt", "pbvorhHt2"})
        L.Text[QString::fromUtf8(c)] = L.Hint[QString::fromUtf8(c)] = QStringLiteral("Vergleich Ht´ und Ht´ Referenzgebäude");
    for (auto& s : L.Sonder) {
        s.Caption = QStringLiteral("(kein Sondernachweis)");
        s.Hint = QStringLiteral("kein Sondernachweis");
    }
    if (mode == 5 || mode == 7) {
        message(QStringLiteral("Berechnungsmodus Bauteilverfahren; es wird kein Energiebedarf berechnet."), 1);
        return;
    }
    const TValues& g = e.Gebaeude;
    L.Text[QStringLiteral("tooledtQp")] = FormatN(g.Qp, 0);
    L.Text[QStringLiteral("tooledtQe")] = FormatN(g.Qe, 0);
    L.Text[QStringLiteral("tooledtQh")] = FormatN(g.Qh, 0);
    L.Text[QStringLiteral("tooledtQtw")] = FormatN(g.Qtw, 0);
    L.Text[QStringLiteral("tooledtQc")] = FormatN(g.Qc, 0);
    L.Text[QStringLiteral("tooledtQxl")] = FormatN(g.Ql, 0);
    L.Text[QStringLiteral("tooledtQvent")] = FormatN(g.Qv_aux, 0);
    L.Text[QStringLiteral("tooledtHt")] = FormatN(g.Ht, 1);
    L.Text[QStringLiteral("tooledtAn")] = FormatN(g.An, 1);
    L.Text[QStringLiteral("tooledtVe")] = FormatN(g.Ve, 1);
    L.Text[QStringLiteral("tooledtA")] = FormatN(g.AHuelle, 1);
    L.Text[QStringLiteral("tooledtQi")] = FormatN(g.Qi, 0);
    L.Text[QStringLiteral("tooledtQs")] = FormatN(g.Qs, 0);
    L.Text[QStringLiteral("tooledtQv")] = FormatN(g.Qv, 0);
    // The plain hints set above are replaced by a comparison only if the reference was really
    // calculated; otherwise the building would be compared with zeros.
    if (e.Referenz.Berechnet) {
        L.Hint[QStringLiteral("tooledtQp")] = wb::project::FormatReferenzVergleich(
            QStringLiteral("Primärenergiebedarf Qp"), QStringLiteral("[kWh/a]"), 0, e.Referenz.Qp, g.Qp);
        L.Hint[QStringLiteral("tooledtQh")] = wb::project::FormatReferenzVergleich(
            QStringLiteral("Nutzwärmebedarf Heizung Qh"), QStringLiteral("[kWh/a]"), 0, e.Referenz.Qh, g.Qh);
        L.Hint[QStringLiteral("tooledtHt")] = wb::project::FormatReferenzVergleich(
            QStringLiteral("spezifischer Transmissionswärmeverlust Ht"), QStringLiteral("[W/K]"), 1, e.Referenz.Ht, g.Ht);
    }
    L.toolHt = e.HTStrich;
    L.toolRefHt = e.HTStrichRef;
    L.toolZulHt = e.HTStrichZul;
    L.toolQp = e.qp;
    L.toolZulQp = e.qpZul;
    // A negative share means that it was not computed; the display gets 0 for it.
    const float share = m_eewg[std::size_t(v)];
    L.toolEEWG = share < 0 ? 0 : share;
    L.EnEV = mode == 1 || mode == 6;
    L.KfW = mode == 6;
    if (e.KfWStufe > 0)
        L.Text[QStringLiteral("toolKfW")] = QStringLiteral("KfW-Effizienzhaus ") + QString::number(e.KfWStufe);
    // Without a usable limit or area the permitted Qp is shown as 0. The permitted Ht´ does not
    // depend on them and stays in the evaluated modes; it is dropped only where nothing is
    // evaluated.
    if (!evaluated || e.qpZul <= 0.01 || g.An <= 0.01) {
        L.toolZulQp = 0;
        L.toolZulHt = evaluated ? L.toolZulHt : 0;
    }
}

namespace {

// One row of tblValidation, posted; a failure while filling it cancels the row.
void appendValidationRow(wb::shell::MemTable& t, const QString& version, const QString& id, int kind, bool isRef,
                         const TValues& w)
{
    // append() opens a new row that is not complete until post(). Any exception in between cancels
    // it and is passed on, so no half-filled row remains and the caller still learns of the
    // failure.
    t.append();
    try {
        const auto set = [&](const char* field, const QVariant& value) { t.fieldByName(QString::fromLatin1(field)).setValue(value); };
        set("Version", version);
        set("ProjektID", id);
        set("Typ", kind);
        set("Datum", QDate::currentDate());
        set("IsRef", isRef);
        const std::pair<const char*, float> values[] = {
            {"Ve", w.Ve},         {"V", w.V},           {"An", w.An},           {"AHuelle", w.AHuelle},
            {"Aw", w.Aw},         {"Af", w.Af},         {"Ht", w.Ht},           {"Qi", w.Qi},
            {"Qs", w.Qs},         {"Qt", w.Qt},         {"Qv", w.Qv},           {"Qh", w.Qh},
            {"Qtw", w.Qtw},       {"Qe", w.Qe},         {"Qp", w.Qp},           {"Qh_e", w.Qh_e},
            {"Qh_he", w.Qh_he},   {"Qtw_e", w.Qtw_e},   {"Qtw_he", w.Qtw_he},   {"Qc", w.Qc},
            {"Qc_e", w.Qc_e},     {"Qc_he", w.Qc_he},   {"Qh_outg", w.Qh_outg}, {"Qtw_outg", w.Qtw_outg},
            {"Qc_outg", w.Qc_outg}, {"Ql", w.Ql},       {"Ql_e", w.Ql_e},       {"Qh_ac", w.Qh_ac},
            {"Qh_ac_aux", w.Qh_ac_aux}, {"Qc_ac", w.Qc_ac}, {"Qc_ac_aux", w.Qc_ac_aux}, {"Qv_aux", w.Qv_aux}};
        for (const auto& [field, value] : values)
            set(field, double(value));
        t.post();
    } catch (...) {
        t.cancel();
        throw;
    }
}

} // namespace

// Replaces earlier rows of the same version and project by a building row and a reference row. Old
// rows are deleted before the new ones are written, so a failure while writing does not bring them
// back.
bool TCalc18599WG::SaveValidierung(wb::shell::MemTable& t, int v, const QString& version,
                                   const std::function<bool(const QString&)>& ask)
{
    checkVariant(v);
    wb::shell::MemTable* p = m_env.model->Tables().ProjektTabelle;
    const QString id = p && p->active() && !p->isEmpty() ? p->fieldByName(QStringLiteral("ID")).asString() : QString();
    if (!t.active())
        t.open();
    const QString question =
        QStringLiteral("Es liegt schon ein Eintrag für Projekt ") + id + QStringLiteral(" vor. Sollen die Daten überschrieben werden?");
    const wb::project::TVarErgebnis& e = m_env.economy->VarErgebnis[std::size_t(v)];
    if (m_env.model->ProjectKind == 2) {
        // a row is keyed by version, project and IsRef; only the reference row's presence asks
        const QString key = QStringLiteral("Version;ProjektID;IsRef");
        if (t.locate(key, QVariantList{version, id, true})) {
            // A missing callback counts as "no": nothing is deleted or written, and the caller
            // gets false.
            if (!ask || !ask(question))
                return false;
            t.deleteRecord();
            // deleteRecord() works on the current row, so the building's row has to be located
            // separately after the reference row is gone.
            if (t.locate(key, QVariantList{version, id, false}))
                t.deleteRecord();
        }
        message(QStringLiteral("Validierung Gebäude ") + id + QStringLiteral(" eingetragen."), 0);
        appendValidationRow(t, version, id, 2, false, e.Gebaeude);
        // the reference row: the building's geometry, hot water per m² on the building's area, no
        // generation values
        const TValues& g = e.Gebaeude;
        // A copy, because the adjustments are meant for the table alone and e.Referenz must keep
        // its own figures.
        TValues r = e.Referenz;
        // Hot water is scaled to the building's area: 3000 kWh/a on a reference An of 150 m² is 20
        // per m², which gives 4000 on 200 m². With a reference area near 0 the value is taken over
        // unscaled.
        r.Qtw = e.Referenz.An > 0.001F ? e.Referenz.Qtw / e.Referenz.An * g.An : e.Referenz.Qtw;
        r.Ve = g.Ve;
        r.V = g.V;
        r.An = g.An;
        r.AHuelle = g.AHuelle;
        r.Aw = g.Aw;
        r.Af = g.Af;
        r.Qh_outg = r.Qtw_outg = r.Qc_outg = 0;
        message(QStringLiteral("Validierung Referenzgebäude ") + id + QStringLiteral(" eingetragen."), 0);
        appendValidationRow(t, version, id, 2, true, r);
        return true;
    }
    // Here the key leaves out IsRef, so a row of either sort leads to the question.
    const QString key = QStringLiteral("Version;ProjektID");
    if (t.locate(key, QVariantList{version, id})) {
        if (!ask || !ask(question))
            return false;
        // locate() finds one row at a time, so the search is repeated until none is left; this
        // removes the building row, the reference row and any duplicates.
        while (t.locate(key, QVariantList{version, id}))
            t.deleteRecord();
    }
    // The building comes first, then the reference, whose values go in as calculated, without the
    // conversion to the building's geometry made for kind 2.
    for (const bool isRef : {false, true}) {
        appendValidationRow(t, version, id, m_env.model->ProjectKind, isRef, isRef ? e.Referenz : e.Gebaeude);
        message((isRef ? QStringLiteral("Validierung Referenzgebäude ") : QStringLiteral("Validierung Gebäude ")) + id +
                    QStringLiteral(" eingetragen."),
                0);
    }
    return true;
}

} // namespace wb::window18599
