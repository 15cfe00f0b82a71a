#include "kernel18599/calc/PlantReportValues.h"
#include "kernel18599/calc/KernelPlant.h"

#include "kernel18599/model/KernelStatus.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <vector>

namespace wb::kernel::calc {

namespace {

const QString kValue = QStringLiteral("Value");
const QString kSeries = QStringLiteral("ComponentSeries");

struct Values {
    KernelBuilding& building;
    KernelEventSource* events;
    const KernelClimate& climate;

    // warned and listed as the plant's own fallbacks
    void warn(const KernelObject& o, const QString& attr, const QString& what) const { warnFallback(building, events, o, attr, what); }

    static bool given(const KernelObject& o, const QString& a)
    {
        try {
            return o.kind().attribute(a) && o.effective(a).isValid();
        } catch (const KernelError&) {
            return false;
        }
    }
    static double num(const KernelObject& o, const QString& a, double fallback)
    {
        return given(o, a) ? o.effective(a).toDouble() : fallback;
    }

    // A derived attribute whose standard switch is on and which nothing has derived yet.
    static bool standardPending(const KernelObject& o, const QString& a)
    {
        const AttrDef* def = o.kind().attribute(a);
        if (!def || def->standardSwitch.isEmpty() || !def->derived)
            return false;
        try {
            return o.effective(def->standardSwitch).toBool() && !o.effective(a).isValid();
        } catch (const KernelError&) {
            return false;
        }
    }

    static bool valueUnset(KernelObject& o, const char* key)
    {
        return o.kind().result(kValue) && !o.result(kValue, QString::fromLatin1(key)).computed;
    }
    static void setValue(KernelObject& o, const char* key, double v)
    {
        if (valueUnset(o, key))
            o.setSingle(kValue, float(v), QString::fromLatin1(key));
    }
    static bool seriesUnset(KernelObject& o, const char* key)
    {
        return o.kind().result(kSeries) && !o.series(kSeries, QString::fromLatin1(key)).isComputed();
    }
    static Months months(const KernelObject& o, const char* key)
    {
        Months m{};
        const KernelSeries& s = o.series(kSeries, QString::fromLatin1(key));
        if (s.isComputed())
            for (int i = 0; i < 12; ++i)
                m[std::size_t(i)] = s.Month(i);
        return m;
    }
    static void setSeries(KernelObject& o, const char* key, double annual, const Months& m)
    {
        if (!seriesUnset(o, key))
            return;
        std::array<float, 12> f{};
        for (int i = 0; i < 12; ++i)
            f[std::size_t(i)] = float(m[std::size_t(i)]);
        o.series(kSeries, QString::fromLatin1(key)).set(float(annual), f);
    }

    // The efficiency the plant calculated a boiler with (1 where it had none).
    static float usedEfficiency(KernelObject& g)
    {
        const bool set = g.result(kValue, QStringLiteral("Eta100")).computed && g.single(kValue, QStringLiteral("Eta100")) > 0;
        return set ? g.single(kValue, QStringLiteral("Eta100")) : 1.0F;
    }

    static std::vector<KernelObject*> children(const KernelObject& o, const char* word)
    {
        std::vector<KernelObject*> r;
        for (const QString& k : o.listKinds())
            if (k.contains(QLatin1String(word)))
                for (const auto& c : o.list(k))
                    r.push_back(c.get());
        return r;
    }

    // Circulation (kind 0) or trace heating (2): the plant holds the distribution and riser pipes at
    // the hot-water temperature for the running time a day and counts nothing outside it; the design
    // heat loss rate is the largest monthly rate of those pipes.
    void distribution(KernelObject& d) const
    {
        const int kind = given(d, QStringLiteral("CirculationKind")) ? int(num(d, QStringLiteral("CirculationKind"), 1)) : 1;
        if (kind != 0 && kind != 2)
            return;
        const double z = given(d, QStringLiteral("RunningTime")) ? std::clamp(num(d, QStringLiteral("RunningTime"), 24), 0.0, 24.0) : 24.0;
        setValue(d, "UseTimeWithCirculation", z);
        setValue(d, "UseTimeWithoutCirculation", 0);
        double rate = 0;
        for (int i = 0; i < 12; ++i) {
            double w = 0;
            for (const KernelObject* p : children(d, "Pipe")) {
                if (p->kind().kind.endsWith(QLatin1Char('A')))
                    continue; // connection pipes are not circulated
                const double env = p->location().kind == 1 ? climate.temperature(i) : kHeatedSpace;
                w += num(*p, QStringLiteral("LineU"), 0) * num(*p, QStringLiteral("Length"), 0) * std::max(0.0, kDhwPipeTemperature - env);
            }
            rate = std::max(rate, w);
        }
        setValue(d, "DesignHeatLossRate", rate);
        if (valueUnset(d, "CirculationSpread")) {
            warn(d, QStringLiteral("CirculationSpread"), QStringLiteral("Temperaturspreizung der Zirkulation ohne Standardwert, 0 ausgewiesen"));
            setValue(d, "CirculationSpread", 0);
        }
    }

    // The storage has no auxiliary energy of its own in the plant: its loading pump's running time
    // needs a standard the kernel does not ship.
    void storage(KernelObject& s) const
    {
        if (standardPending(s, QStringLiteral("PumpPower"))) {
            warn(s, QStringLiteral("PumpPower"), QStringLiteral("Ladepumpenleistung fehlt, Speicher ohne Hilfsenergie"));
            s.setDerived(QStringLiteral("PumpPower"), 0.0F);
        } else if (num(s, QStringLiteral("PumpPower"), 0) > 0 && seriesUnset(s, "AuxiliaryEnergy")) {
            warn(s, QStringLiteral("PumpPower"), QStringLiteral("Laufzeit der Ladepumpe ohne Standardwert, Speicher ohne Hilfsenergie"));
        }
        setSeries(s, "PumpRunningTime", 0, {});
        setSeries(s, "AuxiliaryEnergy", 0, {});
    }

    // Boilers: final energy = heat / efficiency, so the generation loss is their difference (the
    // plant sets the heating boilers' daily loss and auxiliary power); the model has no standby loss.
    void boiler(KernelObject& g, bool hotWater) const
    {
        if (hotWater) {
            const Months q = months(g, "HeatCovered"), e = months(g, "FinalEnergy");
            double loss = 0, running = 0;
            for (int i = 0; i < 12; ++i)
                if (q[std::size_t(i)] > 0) {
                    loss += std::max(0.0, e[std::size_t(i)] - q[std::size_t(i)]);
                    running += kDaysOfMonth[std::size_t(i)];
                }
            const double perDay = running > 0 ? loss / running : 0;
            setValue(g, "DailyLoss", perDay);
            setValue(g, "StandbyLossDay", 0);
            if (standardPending(g, QStringLiteral("StandbyLoss"))) {
                warn(g, QStringLiteral("StandbyLoss"), QStringLiteral("Bereitschaftsverlust fehlt, Kessel ohne Bereitschaftsverlust"));
                g.setDerived(QStringLiteral("StandbyLoss"), 0.0F);
            }
            if (standardPending(g, QStringLiteral("EfficiencyFull")))
                g.setDerived(QStringLiteral("EfficiencyFull"), usedEfficiency(g));
            return;
        }
        // a service the boiler does not serve: nothing covered
        setSeries(g, "HeatCoveredH", 0, {});
        setSeries(g, "HeatCoveredW", 0, {});
        // the monthly table: the loss, none of it recoverable (the plant gives only its pipes' heat
        // to the zones), the temperature around the boiler as around pipes, the load ratio
        // Q / (P_n · t) while it runs (0 without nominal power)
        const Months q = months(g, "HeatCovered"), e = months(g, "FinalEnergy"), t = months(g, "HeatingHours");
        const double pn = num(g, QStringLiteral("NominalPower"), 0);
        Months loss{}, theta{}, load{};
        for (int i = 0; i < 12; ++i) {
            const std::size_t m = std::size_t(i);
            loss[m] = std::max(0.0, e[m] - q[m]);
            theta[m] = g.location().kind == 1 ? climate.temperature(i) : kHeatedSpace;
            load[m] = pn > 0 && t[m] > 0 ? q[m] / (pn * t[m]) : 0;
        }
        double qYear = 0, tYear = 0, thetaYear = 0;
        for (int i = 0; i < 12; ++i) {
            qYear += q[std::size_t(i)];
            tYear += t[std::size_t(i)];
            thetaYear += theta[std::size_t(i)] * kDaysOfMonth[std::size_t(i)] / 365.0;
        }
        Months none{};
        double lossYear = 0;
        for (double l : loss)
            lossYear += l;
        setSeries(g, "GenerationLoss", lossYear, loss);
        setSeries(g, "RecoverableLoss", 0, none);
        setSeries(g, "InsideTemperature", thetaYear, theta);
        setSeries(g, "LoadRatio", pn > 0 && tYear > 0 ? qYear / (pn * tYear) : 0, load);
    }

    // Emission: the plant counts no auxiliary energy of the transfer (its controllers' and fans'
    // standard powers are not shipped) and applies neither a radiation nor an intermittence factor.
    void emission(KernelObject& e) const
    {
        const KernelObject* type = e.type();
        if ((given(e, QStringLiteral("AuxFlag")) && e.effective(QStringLiteral("AuxFlag")).toBool())
            || (type && given(*type, QStringLiteral("AuxFlag")) && type->effective(QStringLiteral("AuxFlag")).toBool()))
            warn(e, QStringLiteral("AuxFlag"), QStringLiteral("Hilfsenergie der Übergabe ohne Standardwert, Übergabe ohne Hilfsenergie"));
        setSeries(e, "TransferAuxiliary", 0, {});
    }
    void emissionType(KernelObject& t) const
    {
        if (!valueUnset(t, "RadiationFactor") && !valueUnset(t, "IntermittentFactor"))
            return;
        warn(t, QStringLiteral("RadiationFactor"),
             QStringLiteral("Faktoren für Strahlungseinfluss und intermittierenden Betrieb ohne Standardwert, 1 angenommen"));
        setValue(t, "RadiationFactor", 1);
        setValue(t, "IntermittentFactor", 1);
    }

    // District heating: the plant counts the station loss-free (its loss coefficients, primary
    // temperature and nominal power are standard values not shipped); the monthly table's station
    // temperature as around pipes, the secondary side at the unit's design mean temperature.
    void districtHeating(KernelObject& g) const
    {
        if (valueUnset(g, "CoefficientH"))
            warn(g, QStringLiteral("CoefficientH"), QStringLiteral("Kennwerte der Übergabestation ohne Standardwerte, Station ohne Verluste"));
        setValue(g, "CoefficientH", 0);
        setValue(g, "NominalPower", 0);
        if (KernelObject* t = g.type()) {
            setValue(*t, "CoefficientD", 0);
            setValue(*t, "CoefficientB", 0);
            setValue(*t, "PrimaryMeanTemperature", 0);
        }
        const KernelObject* unit = g.parent();
        const bool design = unit && unit->kind().attribute(QStringLiteral("DesignFlowTemperature"));
        const double secondary = design ? (num(*unit, QStringLiteral("DesignFlowTemperature"), 0) + num(*unit, QStringLiteral("DesignReturnTemperature"), 0)) / 2 : 0;
        const Months q = months(g, "HeatCovered"), e = months(g, "FinalEnergy");
        Months station{}, side{}, loss{};
        double stationYear = 0, lossYear = 0;
        for (int i = 0; i < 12; ++i) {
            const std::size_t m = std::size_t(i);
            station[m] = g.location().kind == 1 ? climate.temperature(i) : kHeatedSpace;
            side[m] = secondary;
            loss[m] = std::max(0.0, e[m] - q[m]);
            stationYear += station[m] * kDaysOfMonth[m] / 365.0;
            lossYear += loss[m];
        }
        setSeries(g, "StationTemperature", stationYear, station);
        setSeries(g, "SecondaryTemperature", secondary, side);
        setSeries(g, "GenerationLoss", lossYear, loss);
        setSeries(g, "RecoverableLoss", 0, {});
    }

    // The direct gas-heated store: final energy = heat / efficiency like a boiler; its heat-up loss
    // and nominal power are standard values not shipped.
    void gasStore(KernelObject& g) const
    {
        if (valueUnset(g, "DailyLossHeatUp"))
            warn(g, QStringLiteral("DailyLossHeatUp"), QStringLiteral("Tageswärmeverlust im Aufheizbetrieb ohne Standardwert, Speicher ohne Verluste"));
        setValue(g, "DailyLossHeatUp", 0);
        setValue(g, "NominalPower", 0);
        if (KernelObject* t = g.type(); t && standardPending(*t, QStringLiteral("Efficiency100")))
            t->setDerived(QStringLiteral("Efficiency100"), usedEfficiency(g));
    }

    // Residential ventilation units: no ground heat exchanger surcharge and no frost-protection
    // pre-heating (its limit and energy are standard values not shipped; on monthly means of the
    // reference climate no month falls below the usual frost limits).
    void ventilationUnit(KernelObject& u) const
    {
        if (given(u, QStringLiteral("PreHeating")) && u.effective(QStringLiteral("PreHeating")).toInt() != 0 && valueUnset(u, "PreHeatingAuxiliary"))
            warn(u, QStringLiteral("PreHeating"), QStringLiteral("Luftvorwärmung ohne Standardwerte, ohne Hilfsenergie"));
        setValue(u, "GroundExchangerFactor", 0);
        setValue(u, "PreHeatingDegreeHours", 0);
        setValue(u, "PreHeatingAuxiliary", 0);
    }

    // Heating and circulation pumps: the plant counts their entered power over their hours; the
    // design pressure difference, the longest pipe run and the heater's pressure drop are standard
    // values not shipped (0, warned), and it applies no expenditure factor (1).
    void pump(KernelObject& p) const
    {
        if (valueUnset(p, "DesignPressureDifference"))
            warn(p, QStringLiteral("DesignPressureDifference"), QStringLiteral("Differenzdruck im Auslegungspunkt ohne Standardwert, 0 ausgewiesen"));
        setValue(p, "DesignPressureDifference", 0);
        for (const QString& a : {QStringLiteral("MaxPipeLength"), QStringLiteral("HeaterPressureDrop")})
            if (standardPending(p, a)) {
                warn(p, a, QStringLiteral("kein Standardwert, 0 ausgewiesen"));
                p.setDerived(a, 0.0F);
            }
        // a power not entered: the plant counted none (and warned)
        if (const AttrDef* def = p.kind().attribute(QStringLiteral("Power")); def && def->derived && !p.effective(QStringLiteral("Power")).isValid())
            p.setDerived(QStringLiteral("Power"), 0.0F);
        Months one{};
        one.fill(1);
        setSeries(p, "Expenditure", 1, one);
    }

    // A service a generator does not serve: nothing covered, no final energy, no SPF.
    static void unserved(KernelObject& g, const char* tag, std::initializer_list<const char*> keys)
    {
        for (const char* k : keys)
            setSeries(g, (QByteArray(k) + tag).constData(), 0, {});
    }

    // Heat pumps: the heat booked on the generator is all its own (an integrated backup heater is
    // part of it), so its share of it is 1 in the months it covers the service.
    void heatPump(KernelObject& g) const
    {
        for (const char* tag : {"H", "W"}) {
            unserved(g, tag, {"HeatCovered", "FinalEnergy", "SPF"});
            const Months q = months(g, (QByteArray("HeatCovered") + tag).constData());
            Months share{};
            double year = 0;
            for (int i = 0; i < 12; ++i) {
                share[std::size_t(i)] = q[std::size_t(i)] > 0 ? 1 : 0;
                year = std::max(year, share[std::size_t(i)]);
            }
            setSeries(g, (QByteArray("Share") + tag).constData(), year, share);
        }
    }

    // Solar: the plant counts no solar pump (its running time is a standard not shipped) and no
    // standard collector area or yield; the field serves its unit's whole load (shares 1), a combined
    // field's hot-water part is what heating left of its yield.
    void solar(KernelObject& g) const
    {
        for (const QString& a : {QStringLiteral("ApertureArea"), QStringLiteral("SolarValue"), QStringLiteral("PumpPower")})
            if (const AttrDef* def = g.kind().attribute(a); def && def->derived && !g.effective(a).isValid()) {
                warn(g, a, QStringLiteral("kein Standardwert, 0 angenommen"));
                g.setDerived(a, 0.0F);
            }
        if (num(g, QStringLiteral("PumpPower"), 0) > 0 && seriesUnset(g, "PumpAuxiliary"))
            warn(g, QStringLiteral("PumpPower"), QStringLiteral("Laufzeit der Solarpumpe ohne Standardwert, ohne Hilfsenergie"));
        setSeries(g, "PumpAuxiliary", 0, {});
        setSeries(g, "PumpRunningTime", 0, {});
        setSeries(g, "Auxiliary", 0, {});
        for (const char* tag : {"H", "W"})
            unserved(g, tag, {"SolarYield", "Coverage"});
        const Months w = months(g, "SolarYieldW"), h = months(g, "SolarYieldH");
        Months one{}, kw{};
        double wYear = 0, allYear = 0;
        for (int i = 0; i < 12; ++i) {
            const std::size_t m = std::size_t(i);
            one[m] = 1;
            kw[m] = w[m] + h[m] > 0 ? w[m] / (w[m] + h[m]) : 0;
            wYear += w[m];
            allYear += w[m] + h[m];
        }
        setSeries(g, "ShareH", 1, one);
        setSeries(g, "ShareW", 1, one);
        setSeries(g, "ShareKW", allYear > 0 ? wYear / allYear : 0, kw);
    }

    // Sorption gas heat pump: its efficiency by service is the heat over the final energy it booked;
    // its auxiliary energy stays the heating's (the plant's booking), its mean power in operation is
    // that energy over its hours; no nominal power is given, its standby power is a standard not
    // shipped (0, warned).
    void sorptionHeatPump(KernelObject& g) const
    {
        for (const char* tag : {"H", "W"}) {
            unserved(g, tag, {"HeatCovered", "FinalEnergy"});
            const double q = series(g, (QByteArray("HeatCovered") + tag).constData()), e = series(g, (QByteArray("FinalEnergy") + tag).constData());
            setValue(g, (QByteArray("ThermalEfficiency") + tag).constData(), e > 0 ? q / e : 0);
        }
        const Months aux = months(g, "Auxiliary");
        double w = 0;
        for (double m : aux)
            w += m;
        setSeries(g, "AuxiliaryH", w, aux);
        setSeries(g, "AuxiliaryW", 0, {});
        const double hours = g.result(kValue, QStringLiteral("OperatingHours")).computed ? g.single(kValue, QStringLiteral("OperatingHours")) : 0.0;
        setValue(g, "MeanAuxiliaryPower", hours > 0 ? w * 1000 / hours : 0);
        setValue(g, "NominalPower", 0);
        if (valueUnset(g, "StandbyPower"))
            warn(g, QStringLiteral("StandbyPower"), QStringLiteral("Leistungsaufnahme bei Stillstand ohne Standardwert, 0 angenommen"));
        setValue(g, "StandbyPower", 0);
    }
    static double series(KernelObject& g, const char* key)
    {
        const KernelSeries& s = g.series(kSeries, QString::fromLatin1(key));
        return s.isComputed() ? s.Annual() : 0.0;
    }

    // CHP (heating or hot water): its computed primary-energy factor is its fuel's primary energy
    // less the credited electricity's, per unit of heat; the plant counts no network losses (an
    // entered loss is warned), so the network efficiency is 1.
    void chp(KernelObject& g) const
    {
        // an efficiency or firing capacity the row left empty has no standard: 0 (the plant warned
        // the missing efficiency)
        for (const char* a : {"Efficiency", "FiringCapacity"}) {
            const AttrDef* def = g.kind().attribute(QString::fromLatin1(a));
            if (def && def->derived && !given(g, QString::fromLatin1(a)))
                g.setDerived(QString::fromLatin1(a), 0.0F);
        }
        // a service it does not serve: no heat to it
        setSeries(g, "HeatCoveredH", 0, {});
        setSeries(g, "HeatCoveredW", 0, {});
        if (num(g, QStringLiteral("NetworkLosses"), 0) > 0 && valueUnset(g, "NetworkEfficiency"))
            warn(g, QStringLiteral("NetworkLosses"), QStringLiteral("Verluste des Verteilnetzes nicht bilanziert"));
        setValue(g, "NetworkEfficiency", 1);
        const double q = series(g, "HeatCovered"), fuel = series(g, "FinalEnergy");
        const double el = g.result(kValue, QStringLiteral("ElectricityProduced")).computed ? g.single(kValue, QStringLiteral("ElectricityProduced")) : 0.0;
        const bool credited = given(g, QStringLiteral("CreditElectricity")) ? g.effective(QStringLiteral("CreditElectricity")).toBool()
                              : given(g, QStringLiteral("ElectricityCredit")) ? g.effective(QStringLiteral("ElectricityCredit")).toBool()
                                                                             : true;
        const auto factor = [&](const QString& carrier) {
            return building.result(QStringLiteral("PrimaryFactor"), carrier).computed ? double(building.single(QStringLiteral("PrimaryFactor"), carrier)) : 0.0;
        };
        const QString carrier = given(g, QStringLiteral("Carrier")) ? g.effective(QStringLiteral("Carrier")).toString() : QString();
        const double primary = fuel * factor(carrier) - (credited ? el * factor(QStringLiteral("id_Electrical")) : 0.0);
        setValue(g, "PrimaryFactorCHP", q > 0 ? primary / q : 0);
    }

    // Values the plant applies in place of a standard the kernel does not ship (a factor 1, no
    // energy, 0 for a design value), warned once at the first.
    struct NoStandard {
        const char* kind;
        std::vector<std::pair<const char*, double>> values;
        const char* text;
    };
    void withoutStandard(KernelObject& o, const NoStandard& n) const
    {
        if (valueUnset(o, n.values.front().first))
            warn(o, QString::fromLatin1(n.values.front().first), QString::fromUtf8(n.text));
        for (const auto& [key, v] : n.values)
            setValue(o, key, v);
    }
    static const std::vector<NoStandard>& typesWithoutStandard()
    {
        // hall-heater power control, warm-air controllers, cooling transfer dehumidification and
        // secondary fans, residential cooling's cooling-down and part-cooling factors
        static const std::vector<NoStandard> t = {
            {"HeatGeneratorType14", {{"PowerControlFactor", 1}}, "Korrekturfaktor der Leistungsregelung ohne Standardwert, 1 angenommen"},
            {"AirHeatingEmissionType", {{"ControllerPower", 0}}, "Leistung der Regler ohne Standardwert, Übergabe ohne Hilfsenergie"},
            {"CoolingEmissionType", {{"EtaDehumidification", 1}, {"SecondaryFanEnergy", 0}},
             "Entfeuchtung und Sekundärluftventilatoren ohne Standardwerte, Nutzungsgrad 1 und keine Hilfsenergie"},
            {"CoolingCircuit2", {{"CoolingDownFactor", 1}, {"PartCoolingFactor", 1}}, "Ankühl- und Teilkühlfaktor ohne Standardwerte, 1 angenommen"},
            {"Chiller7", {{"CoolingDownFactorLimit", 1}, {"CoolingDownFactorCed", 1}, {"CoolingDownFactorG", 1}},
             "Ankühlfaktoren ohne Standardwerte, 1 angenommen"},
        };
        return t;
    }

    // Cooling pumps: the plant runs them at their entered power while their unit delivers cold
    // (expenditure 1, full load); the spread is their circuit's or unit's design temperatures. Their
    // design cold power, pressure head, efficiency factor and pipe length are standard values the
    // kernel does not ship: 0, and with them the flow and the hydraulic power.
    void coolingPump(KernelObject& p) const
    {
        const QString& k = p.kind().kind;
        const char* supply = "SupplyTemperature";
        const char* ret = "ReturnTemperature";
        if (k == QLatin1String("CoolingPumpPrimary")) {
            supply = "PrimarySupply";
            ret = "PrimaryReturn";
        } else if (k == QLatin1String("CoolingPumpRecooling")) {
            supply = "RecoolingSupply";
            ret = "RecoolingReturn";
        }
        const KernelObject* owner = p.parent();
        while (owner && !owner->kind().attribute(QString::fromLatin1(supply)))
            owner = owner->parent();
        const double spread = owner ? std::abs(num(*owner, QString::fromLatin1(ret), 0) - num(*owner, QString::fromLatin1(supply), 0)) : 0.0;
        setValue(p, "DeltaTheta", spread);
        static const NoStandard design{
            "", {{"CoolingPower", 0}, {"FlowRate", 0}, {"PressureHead", 0}, {"HydraulicPower", 0}, {"Fe", 0}, {"MaxPipeLength", 0}},
            "Auslegungswerte der Pumpe (Kälteleistung, Differenzdruck, Effizienzfaktor, Rohrleitungslänge) ohne Standardwerte, 0 ausgewiesen"};
        withoutStandard(p, design);
        const Months running = months(p, "RunningTime");
        Months on{};
        for (int i = 0; i < 12; ++i)
            on[std::size_t(i)] = running[std::size_t(i)] > 0 ? 1 : 0;
        const bool runs = std::any_of(on.begin(), on.end(), [](double v) { return v > 0; });
        setSeries(p, "Expenditure", runs ? 1 : 0, on);
        setSeries(p, "PartLoad", runs ? 1 : 0, on);
        setSeries(p, "HydraulicEnergy", 0, {});
    }

    // A cooling unit: the plant counts no cold storage loss.
    void coolingUnit(KernelObject& u) const
    {
        if (num(u, QStringLiteral("StorageKind"), 0) > 0 && valueUnset(u, "StorageEfficiency"))
            warn(u, QStringLiteral("StorageKind"), QStringLiteral("Kältespeicher ohne Standardwerte, Speichernutzungsgrad 1"));
        setValue(u, "StorageEfficiency", 1);
    }

    // Ground water and earth probes: all the cold they deliver is renewable (their electricity is
    // the pumps' auxiliary energy).
    void passiveCooling(KernelObject& g) const
    {
        const Months cold = months(g, "HeatCoveredC");
        double year = 0;
        for (double v : cold)
            year += v;
        setSeries(g, "RenewableCold", year, cold);
    }

    // A warm-air circuit's humidification needs the outdoor air's humidity, which the climate does
    // not carry: no humidification energy (warned).
    void warmAirCircuit(KernelObject& c) const
    {
        if (seriesUnset(c, "Humidification"))
            warn(c, QStringLiteral("Humidification"), QStringLiteral("Befeuchtung ohne Außenluftfeuchte nicht bilanziert, 0 ausgewiesen"));
        setSeries(c, "Humidification", 0, {});
        setSeries(c, "HumidificationAuxiliary", 0, {});
    }

    // Residential cooling: the demand time is the hours of the months with cold, as its unit's
    // pumps run.
    void residentialCoolingCircuit(KernelObject& c) const
    {
        double hours = 0;
        if (c.kind().result(QStringLiteral("HeatMonths"))) {
            const KernelSeries& q = c.series(QStringLiteral("HeatMonths"));
            if (q.isComputed())
                for (int i = 0; i < 12; ++i)
                    hours += q.Month(i) > 0 ? 24.0 * kDaysOfMonth[std::size_t(i)] : 0.0;
        }
        setValue(c, "CoolingDemandTime", hours);
    }
    // The CHP's monthly table beside its own heat: its unit's heat to heating and the heat of the
    // hot-water unit it serves.
    void chpUnits(KernelObject& g) const
    {
        const auto heatOf = [](const KernelObject* u) {
            Months m{};
            if (u && u->kind().result(QStringLiteral("HeatMonths"))) {
                const KernelSeries& s = u->series(QStringLiteral("HeatMonths"));
                if (s.isComputed())
                    for (int i = 0; i < 12; ++i)
                        m[std::size_t(i)] = s.Month(i);
            }
            return m;
        };
        const KernelObject* parent = g.parent();
        const bool dhwGenerator = parent && parent->kind().kind == QLatin1String("DHWUnit");
        const KernelObject* dhwUnit = dhwGenerator ? parent : nullptr;
        if (!dhwUnit && given(g, QStringLiteral("Unit")) && !g.effective(QStringLiteral("Unit")).toString().isEmpty())
            dhwUnit = building.tryObject(g.effective(QStringLiteral("Unit")).toString());
        const auto total = [](const Months& m) {
            double y = 0;
            for (double v : m)
                y += v;
            return y;
        };
        const Months h = dhwGenerator ? Months{} : heatOf(parent), w = heatOf(dhwUnit);
        setSeries(g, "HeatHPH", total(h), h);
        setSeries(g, "HeatHPW", total(w), w);
    }

    void object(KernelObject& o) const
    {
        static const QRegularExpression heatingBoiler(QStringLiteral("^HeatGenerator[1-4]$"));
        static const QRegularExpression heatEmission(QStringLiteral("^HeatEmission\\d+$"));
        static const QRegularExpression heatEmissionType(QStringLiteral("^HeatEmissionType\\d+$"));
        const QString& k = o.kind().kind;
        if (k == QLatin1String("DHWDistribution"))
            distribution(o);
        else if (k == QLatin1String("DHWStorage"))
            storage(o);
        else if (k == QLatin1String("DHWGenerator5"))
            boiler(o, true);
        else if (heatingBoiler.match(k).hasMatch())
            boiler(o, false);
        else if (heatEmission.match(k).hasMatch())
            emission(o);
        else if (heatEmissionType.match(k).hasMatch())
            emissionType(o);
        else if (k == QLatin1String("HeatGenerator11") || k == QLatin1String("DHWGenerator9"))
            districtHeating(o);
        else if (k == QLatin1String("DHWGenerator3"))
            gasStore(o);
        else if (k == QLatin1String("AirHandlingUnitRes"))
            ventilationUnit(o);
        else if (k == QLatin1String("HeatingPump") || k == QLatin1String("DHWPump"))
            pump(o);
        else if (k == QLatin1String("HeatGenerator8") || k == QLatin1String("HeatGenerator15"))
            heatPump(o);
        else if (k == QLatin1String("HeatGenerator5") || k == QLatin1String("DHWGenerator4"))
            solar(o);
        else if (k == QLatin1String("HeatGenerator23"))
            sorptionHeatPump(o);
        else if (k == QLatin1String("HeatGenerator7") || k == QLatin1String("DHWGenerator8"))
            chp(o);
        if (k == QLatin1String("HeatGenerator7") || k == QLatin1String("DHWGenerator8"))
            chpUnits(o);
        else if (k.startsWith(QLatin1String("CoolingPump")) && !k.startsWith(QLatin1String("CoolingPumpType")))
            coolingPump(o);
        else if (k == QLatin1String("CoolingUnit"))
            coolingUnit(o);
        else if (k == QLatin1String("Chiller5") || k == QLatin1String("Chiller6"))
            passiveCooling(o);
        else if (k == QLatin1String("AirHeatingCircuitNonRes") || k == QLatin1String("AirHeatingCircuitRes"))
            warmAirCircuit(o);
        else if (k == QLatin1String("CoolingCircuit2"))
            residentialCoolingCircuit(o);
        for (const NoStandard& n : typesWithoutStandard())
            if (k == QLatin1String(n.kind))
                withoutStandard(o, n);
    }

    void walk(KernelObject& o) const
    {
        for (const QString& k : o.listKinds())
            for (const auto& c : o.list(k)) {
                object(*c);
                walk(*c);
            }
    }
};

} // namespace

void setPlantReportValues(KernelBuilding& building, KernelEventSource* events, const KernelClimate& climate)
{
    Values{building, events, climate}.walk(building);
}

} // namespace wb::kernel::calc
