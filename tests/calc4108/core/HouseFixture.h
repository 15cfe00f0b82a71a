#pragma once
// The fixture house of data/house.json entered into a fixture project (master data only).
#include "calc4108/core/ProjectFixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace wbtest::calc4108 {

// The calculation settings of the house's "settings" block.
inline void ApplyHouseSettings(wb::calc4108::TCalcSettings& settings, const QJsonObject& s)
{
    settings.AirVolumeOption = s["AirVolumeOption"].toInt();
    settings.AnOption = s["AnOption"].toInt();
    settings.HeatCapacityOption = s["HeatCapacityOption"].toInt();
    settings.OpaqueSolarGains = s["OpaqueSolarGains"].toBool();
    settings.GroundFloorOption = s["GroundFloorOption"].toInt();
}

// Project, variant v (0: the master data, which also gets the types), zone, constructions,
// components and windows of the house.
inline void FillHouse(TFixtureProject& p, const QJsonObject& house, int v = 0)
{
    const QJsonObject s = house["settings"].toObject();
    p.setProject({{"Modus", s["CalcMode"].toInt()}, {"hg", s["hg"].toDouble()}});
    p.addVariant(v, v == 0 ? QStringLiteral("Stammdaten") : QStringLiteral("Variante %1").arg(v), {{"WBMode", s["WBMode"].toString()}, {"Dichtheit", s["Dichtheit"].toBool()}});
    const QJsonObject z = house["zone"].toObject();
    p.addZone(v, {{"ID", z["ID"].toInt()}, {"Bezeichnung", z["Bezeichnung"].toString()}, {"Volumen", z["Volumen"].toDouble()}, {"NAMode", false}});
    if (v == 0)
        for (const QJsonValue& tv : house["types"].toArray()) {
            const QJsonObject t = tv.toObject();
            p.addType(t["Nr"].toInt(), t["name"].toString(), t["category"].toInt(), t["Faktor"].toDouble(), t["RefU"].toDouble(), t["AW"].toInt());
        }
    for (const QJsonValue& cv : house["constructions"].toArray()) {
        const QJsonObject c = cv.toObject();
        p.addAufbau(v, c["ID"].toInt(), c["type"].toInt(), {{"Absorption", c["alpha"].toDouble()}, {"Abstrahlung", c["eps"].toDouble()}});
    }
    for (const QJsonValue& cv : house["components"].toArray()) {
        const QJsonObject c = cv.toObject();
        TComponentSpec spec = Component(c["ID"].toInt(), c["name"].toString(), c["area"].toDouble(), c["aufbau"].toInt(), z["ID"].toInt(),
                                        c["out"].toInt(), c["orientation"].toInt(), c["inclination"].toDouble(), c["U"].toDouble(), c["R"].toDouble());
        spec.rse = c["Rse"].toDouble();
        spec.z = c["Fs"].toDouble();
        if (c.contains("BStrich"))
            spec.bStrich = c["BStrich"].toDouble();
        p.addComponent(v, spec);
    }
    const QJsonObject wc = house["window_construction"].toObject();
    p.addFAufbau(v, wc["ID"].toInt(), wc["g"].toDouble(), wc["Uw"].toDouble());
    for (const QJsonValue& wv : house["windows"].toArray()) {
        const QJsonObject w = wv.toObject();
        TWindowSpec spec;
        spec.id = w["ID"].toInt();
        spec.name = w["name"].toString();
        spec.host = w["host"].toInt();
        spec.area = w["area"].toDouble();
        spec.count = w["count"].toInt();
        spec.Uw = w["Uw"].toDouble();
        spec.frame = w["frame"].toDouble();
        spec.z = w["Fs"].toDouble();
        spec.aufbau = wc["ID"].toInt();
        p.addWindow(v, spec);
    }
}

} // namespace wbtest::calc4108
