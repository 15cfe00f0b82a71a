// The zone transfer of both DIN V 18599 chains: zones, components, windows and thermal bridges of a
// variant into its kernel building.
#include "calc4108/core/Balance.h"
#include "components/physics/PhysicsTypes.h"
#include "project/model/PrjTables.h"
#include "project/services/CalcRows.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"
#include "window18599/calcwg/Calc18599WG.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <map>

namespace wb::window18599 {

using wb::kernel::KernelBuilding;
using wb::kernel::KernelObject;
using wb::shell::MemTable;

namespace {

QString quoted(const QString& word, const QString& name)
{
    return word + QStringLiteral(" \"") + name + QStringLiteral("\": ");
}

// A row's field, null when the table lacks it or it is empty.
QVariant fieldOf(MemTable& t, const char* name)
{
    const wb::shell::Field f = t.findField(QString::fromLatin1(name));
    if (!f.isValid() || f.isNull())
        return {};
    return f.value();
}

// The usage-profile values of a zone row that the kernel zone carries under the same names.
constexpr const char* kProfileFields[] = {"UPTempHSoll", "UPTempCSoll", "UPTempHMin", "UPDeltaTempNA", "UPBeginNutz",
                                          "UPEndNutz",   "UPAnnualOpDays", "UPAnnualOpHoursDay", "UPAnnualOpHoursNight",
                                          "UPQip",       "UPQifac",     "UPVa", "UPEm", "UPCam", "UPKa", "UPHNe", "UPk",
                                          "UPFtn"};

// Time of day "hh:mm[:ss]" or hours as a number.
// The net floor area of a zone. A non-residential zone shows and holds it as its "Wohnfläche"
// plus the "ANGF" of its rooms drawn with their own geometry (the zone tree's sum); a stored
// "ANGF" of the zone counts where it is set.
double zoneNetFloorArea(MemTable& zones, MemTable* rooms, bool nonResidential)
{
    const double stored = fieldOf(zones, "ANGF").toDouble();
    if (!nonResidential || stored > 0)
        return stored;
    const wb::shell::Field own = zones.findField(QStringLiteral("Wohnfläche"));
    double a = own.isValid() && !own.isNull() ? own.asFloat() : 0.0;
    if (rooms && rooms->active()) {
        const int id = fieldOf(zones, "ID").toInt();
        for (rooms->first(); !rooms->eof(); rooms->next())
            if (fieldOf(*rooms, "Zone").toInt() == id && fieldOf(*rooms, "UseGeometry").toBool())
                a += fieldOf(*rooms, "ANGF").toDouble();
    }
    return a;
}

QVariant hoursOf(const QVariant& v)
{
    if (!v.isValid())
        return {};
    bool ok = false;
    const double h = v.toDouble(&ok);
    if (ok)
        return h;
    const QStringList parts = v.toString().split(QLatin1Char(':'));
    if (parts.size() >= 2)
        return parts[0].toDouble() + parts[1].toDouble() / 60.0;
    return {};
}

struct ZoneInfo {
    int id = 0;
    QString name;
    KernelObject* zone = nullptr;
    int wbMode = 0; // the zone's thermal-bridge surcharge (1..5), 0: the variant's
    wb::kernel::TZDatenEintrag* zdaten = nullptr;
    double bBoden = 0, pBoden = 0;
    double envelopeArea = 0, psiL = 0; // for thermal bridges of the table
};

} // namespace

void TransferZonen(const TZoneTransferInput& in, KernelBuilding& b, wb::kernel::TZDaten* zdaten)
{
    using namespace wb::project;
    if (!in.tables)
        throw EInternException(QStringLiteral("TransferZonen: keine Tabellen der Variante"));
    TPrjTables2& t = *in.tables;
    const bool nonResidential = in.projectKind == 2;
    b.set(QStringLiteral("Residential"), !nonResidential);
    if (in.eWind >= 0)
        b.set(QStringLiteral("Ewind"), float(in.eWind));
    if (in.fWind >= 0)
        b.set(QStringLiteral("Fwind"), float(in.fWind));

    // ---- zones
    std::map<int, ZoneInfo> zones;
    MemTable* zt = t.CalcZonenTabelle;
    if (!zt || !zt->active())
        throw EGUIException(QStringLiteral("Es sind keine Zonen vorhanden!"));
    for (zt->first(); !zt->eof(); zt->next()) {
        const int id = fieldOf(*zt, "ID").toInt();
        if (id < 4)
            continue; // the boundary pseudo-zones
        ZoneInfo zi;
        zi.id = id;
        zi.name = fieldOf(*zt, "Bezeichnung").toString();
        const QString pre = quoted(QStringLiteral("Zone"), zi.name);
        const double angf = zoneNetFloorArea(*zt, t.CalcRoomTabelle, nonResidential);
        const double ve = fieldOf(*zt, "Volumen").toDouble();
        double v = fieldOf(*zt, "LVolumen").toDouble();
        if (angf <= 0)
            throw EGUIException(pre + QStringLiteral("Die Nettogrundfläche ANGF fehlt!"));
        if (ve <= 0)
            throw EGUIException(pre + QStringLiteral("Das Bruttovolumen Ve fehlt!"));
        if (v <= 0)
            v = 0.8 * ve;
        KernelObject& z = b.create(QStringLiteral("Zone"), QStringLiteral("z_%1").arg(id), zi.name);
        zi.zone = &z;
        QString usage = fieldOf(*zt, "UserProfile").toString().trimmed();
        if (usage.isEmpty() && !nonResidential)
            usage = QStringLiteral("w01_ResidentialBuilding_EFH");
        if (usage.isEmpty())
            throw EGUIException(pre + QStringLiteral("Es wurde kein Nutzungsprofil zugeordnet!"));
        z.set(QStringLiteral("UsageProfile"), usage);
        z.set(QStringLiteral("Residential"), !nonResidential);
        const bool own = fieldOf(*zt, "UseUserProfile").toBool();
        z.set(QStringLiteral("UseUserProfile"), own);
        if (own)
            for (const char* f : kProfileFields) {
                QVariant value = fieldOf(*zt, f);
                if (QByteArray(f) == "UPBeginNutz" || QByteArray(f) == "UPEndNutz")
                    value = hoursOf(value);
                if (value.isValid())
                    z.set(QString::fromLatin1(f), value.toFloat());
            }
        // hot water: the zone's own demand, else (non-residential) its hot-water profile, an empty
        // one the field's "no demand"; the demand flag below follows the same choice, so the kernel
        // books what the coverage check asks for. The profile is no field of a residential zone,
        // whose demand is the kernel's residential rule.
        const bool ownDHW = fieldOf(*zt, "UseDHWProfile").toBool();
        const QString dhwProfile = fieldOf(*zt, "DHWProfile").toString().isEmpty() ? QStringLiteral("dhw00_NoDemand")
                                                                                  : fieldOf(*zt, "DHWProfile").toString();
        if (ownDHW)
            z.set(QStringLiteral("DHWDemand"), float(fieldOf(*zt, "UPDHWValueArea").toDouble()));
        else if (!ownDHW && nonResidential)
            z.set(QStringLiteral("DHWProfile"), dhwProfile);
        z.set(QStringLiteral("NetFloorArea"), float(angf));
        if (const wb::shell::Field living = zt->findField(QStringLiteral("Wohnfläche")); living.isValid() && !living.isNull())
            z.set(QStringLiteral("LivingArea"), float(living.asFloat()));
        z.set(QStringLiteral("Volume"), float(ve));
        z.set(QStringLiteral("NetVolume"), float(v));
        // the heating load (and the reference boiler sized to it) at the project's design temperature
        if (std::isfinite(in.designTemperature))
            z.set(QStringLiteral("DesignTemperature"), float(in.designTemperature));
        // air tightness: the zone's own where it says so ("ZoneUseDichtheit"), else the variant's
        // (category 1..4, 5 measured); the kernel's category 0 is the measured n50
        int category = fieldOf(*zt, "ZoneDKategorie").toInt();
        double n50 = fieldOf(*zt, "ZoneN50").toDouble();
        if (category == 5)
            category = 0;
        if (!fieldOf(*zt, "ZoneUseDichtheit").toBool() && in.airtightness >= 1 && in.airtightness <= 5) {
            category = in.airtightness == 5 ? 0 : in.airtightness;
            n50 = in.n50;
        }
        z.set(QStringLiteral("InfiltrationCategory"), category);
        if (category == 0 && n50 > 0) {
            z.set(QStringLiteral("n50"), float(n50));
            z.set(QStringLiteral("n50Standard"), false);
        } else if (category == 0 && in.message) {
            in.message(pre + QStringLiteral("Die Dichtheitsprüfung ist gewählt, aber kein Wert n50 eingegeben."), 2);
        }
        // reduced operation of the usage days and (non-residential) of the other days: 0 continuous,
        // 1 set-back, 2 switch-off
        {
            const QVariant op = fieldOf(*zt, "ModeOpTime"), other = nonResidential ? fieldOf(*zt, "ModeNonOpTime") : op;
            if (op.isValid() || other.isValid()) {
                const int o = op.isValid() ? op.toInt() : 1, n = other.isValid() ? other.toInt() : 1;
                z.set(QStringLiteral("ReducedOperation"), o != 0 || n != 0);
                z.set(QStringLiteral("ReducedOperationKind"), std::clamp(o, 0, 2));
                z.set(QStringLiteral("ReducedOperationKindNonUsage"), std::clamp(n, 0, 2));
            }
        }
        // heat capacity: 1 computed (the kernel's standard), 2 light, 3 medium, 4 heavy
        if (const int cw = fieldOf(*zt, "CWMode").toInt(); cw >= 2 && cw <= 4)
            z.set(QStringLiteral("ConstructionClass"), cw - 1);
        if (!nonResidential && fieldOf(*zt, "AirConditioning").toInt() > 0) {
            // a residential ventilation system: its air change on the air volume (the standard
            // 0.40 1/h, 0.35 1/h when demand-controlled), with heat recovery only where supply air
            // takes the recovered heat (not an exhaust-only system)
            double nmech = fieldOf(*zt, "nmechzul").toDouble();
            if (!(nmech > 0))
                nmech = fieldOf(*zt, "bRVIsDemandDepending").toBool() ? 0.35 : 0.40;
            z.set(QStringLiteral("MechanicalAirFlow"), float(nmech * v));
            if (fieldOf(*zt, "WRGType").toInt() == 1 && fieldOf(*zt, "VentilationType").toInt() >= 1)
                z.set(QStringLiteral("HeatRecovery"), float(std::clamp(fieldOf(*zt, "etaWRG").toDouble(), 0.0, 1.0)));
            // an exhaust-only system draws its outside air through windows and leaks
            z.set(QStringLiteral("ExhaustOnly"), fieldOf(*zt, "VentilationType").toInt() == 0);
        }
        if (nonResidential) {
            // conditioning of the zone
            // 0 neither heated nor cooled, 1 heated, 2 heated and cooled
            const int system = fieldOf(*zt, "StaticSystem").toInt();
            z.set(QStringLiteral("Heated"), system >= 1);
            z.set(QStringLiteral("Cooled"), system == 2 && !fieldOf(*zt, "CoolingOff").toBool());
            // the air handling is switched off outside the use time
            z.set(QStringLiteral("AirExchange"), fieldOf(*zt, "RLTOff").toBool());
        }
        // the zone data the services transfer books its coverage on, with the zone's demands
        if (zdaten) {
            if (!zdaten->Add(id, zi.name))
                throw EGUIException(pre + QStringLiteral("Zu viele Zonen!"));
            wb::kernel::TZDatenEintrag& d = zdaten->Zonen[std::size_t(zdaten->Anzahl - 1)];
            d.NGF = float(angf);
            // (a residential zone without its own value: the kernel's rule for a dwelling, which
            // a multi-family zone lacks)
            d.BedarfTW = ownDHW           ? fieldOf(*zt, "UPDHWValueArea").toDouble() > 0
                         : nonResidential ? dhwProfile != QLatin1String("dhw00_NoDemand")
                                          : usage != QLatin1String("w02_ResidentialBuilding_MFH");
            if (nonResidential) {
                const int system = fieldOf(*zt, "StaticSystem").toInt();
                const int air = fieldOf(*zt, "AirConditioning").toInt();
                const bool coolingOff = fieldOf(*zt, "CoolingOff").toBool();
                d.BedarfH = system >= 1;
                d.BedarfK = system == 2 && !coolingOff;
                d.BedarfWarmluft = air >= 2;
                d.BedarfKaltluft = air >= 3 && !coolingOff;
            } else {
                d.BedarfH = true; // a residential zone is heated
            }
            zi.zdaten = &d;
        }
        zi.wbMode = fieldOf(*zt, "WBZuschlag").isValid() ? fieldOf(*zt, "WBZuschlag").toInt() : 0;
        zi.bBoden = fieldOf(*zt, "BBoden").toDouble();
        zi.pBoden = fieldOf(*zt, "PBoden").toDouble();
        zones[id] = zi;
    }
    if (zones.empty())
        throw EGUIException(QStringLiteral("Es sind keine Zonen vorhanden!"));

    // ---- components and windows
    TVariantRows rows;
    rows.Flaechen = ReadFlaechenRows(t.CalcFlaechenTabelle);
    rows.Aufbauten = ReadAufbauRows(t.CalcAufbauTabelle);
    rows.Fenster = ReadFensterRows(t.CalcFensterTabelle);
    rows.FAufbauten = ReadFAufbauRows(t.CalcFAufbauTabelle);
    rows.WBruecken = ReadWBrueckenRows(t.CalcWBrueckenTabelle);
    rows.BuildIndexes();
    QHash<int, TBauteilTypRow> types;
    if (in.bauteilTypen && in.bauteilTypen->active())
        types = ReadBauteilTypen(*in.bauteilTypen);
    bool kfwReplaced = false;
    bool modeOk = false;
    int variantMode = in.wbMode.trimmed().toInt(&modeOk);
    if (!modeOk)
        variantMode = 1;
    // the surcharge of a zone: its own choice, else the variant's; 3 is the thermal-bridge table
    const auto zoneMode = [&](const ZoneInfo& zi) { return zi.wbMode >= 1 && zi.wbMode <= 5 ? zi.wbMode : variantMode; };
    const auto surcharge = [&](const ZoneInfo& zi) {
        bool replaced = false;
        const float du = float(wb::calc4108::ThermalBridgeSurcharge(zoneMode(zi), in.wbKfW, in.calcMode, &replaced));
        kfwReplaced = kfwReplaced || replaced;
        return du;
    };
    bool individual = false;
    for (const auto& [id, zi] : zones)
        individual = individual || zoneMode(zi) == 3;

    QHash<int, double> windowArea; // host component -> Σ window areas
    for (const TFensterRow& w : rows.Fenster)
        windowArea[w.BauteilNr] += double(w.Faktor) * w.Flaeche;

    QHash<int, KernelObject*> hosts;
    for (const TFlaechenRow& row : rows.Flaechen) {
        TCalcBauteil rec;
        CheckBauteilAufbau(rows, row, rec);
        const QString pre = quoted(QStringLiteral("Bauteil"), rec.Name);
        const auto zin = zones.find(row.ZoneInnen);
        if (zin == zones.end())
            throw EGUIException(pre + QStringLiteral("Es wurde keine gültige Zone innen zugeordnet!"));
        const int out = row.ZoneAussen;
        if (out == 3 || out == row.ZoneInnen)
            continue; // towards heated space outside the building: no heat flow
        if (out >= 4 && !zones.count(out))
            throw EGUIException(pre + QStringLiteral("Es wurde keine gültige Zone außen zugeordnet!"));
        if (!in.btRechnung)
            throw EInternException(QStringLiteral("TransferZonen: keine Bauteilberechnung"));
        wb::components::TBTDaten data;
        GetBTRechnung(*in.btRechnung, row.ID, data); // raises the internal error when none
        if (data.Flaeche < 0)
            throw EGUIException(pre + QStringLiteral("Die der Bauteilfläche zugeordnete Abzugsfläche/Fensterfläche ist "
                                                     "größer als die Bauteilfläche."));
        const double gross = double(data.Flaeche) + windowArea.value(row.ID);
        KernelObject& c = zin->second.zone->create(QStringLiteral("Component"), QStringLiteral("b_%1").arg(row.ID), rec.Name);
        c.set(QStringLiteral("Area"), float(gross));
        c.set(QStringLiteral("U"), data.UWert);
        c.set(QStringLiteral("Orientation"), wb::project::KernelAusrichtung(row.Ausrichtung));
        c.set(QStringLiteral("Tilt"), float(row.Neigung));
        c.set(QStringLiteral("Absorption"), float(rec.Alpha));
        c.set(QStringLiteral("Emissivity"), float(rec.Epsilon));
        if (data.Rse > 0)
            c.set(QStringLiteral("Rse"), data.Rse);
        const auto type = types.constFind(rec.Bauteiltyp);
        const TAufbauRow* aufbau = rows.Aufbau(row.AufbauID);
        if (type != types.cend() && !(aufbau && aufbau->UseForRefU) && type->RefUWert > 0)
            c.set(QStringLiteral("ReferenceU"), float(type->RefUWert));
        else if (aufbau && aufbau->UseForRefU)
            c.set(QStringLiteral("ReferenceU"), data.UWert);
        if (out == 0) {
            c.set(QStringLiteral("BoundaryKind"), 0);
        } else if (out == 1 || out == 2) {
            c.set(QStringLiteral("BoundaryKind"), out);
            // the construction type's F_x, else the factor of a floor on ground (0.6) or of a
            // component to an unheated space (0.5), said in the protocol
            const bool typed = type != types.cend() && type->Faktor > 0;
            const double fx = typed ? type->Faktor : out == 1 ? 0.6 : 0.5;
            c.set(QStringLiteral("Fx"), float(fx));
            if (!typed && in.message)
                in.message(pre + QStringLiteral("Der Bauteiltyp gibt keinen Temperatur-Korrekturfaktor F_x; %1 angesetzt.")
                                     .arg(QLocale(QLocale::German).toString(fx, 'f', 1)),
                           2);
            if (out == 1) {
                const double bStrich = row.BStrich ? *row.BStrich : zin->second.bBoden;
                if (bStrich > 0)
                    c.set(QStringLiteral("GroundB"), float(bStrich));
                if (zin->second.pBoden > 0)
                    c.set(QStringLiteral("GroundPerimeter"), float(zin->second.pBoden));
            }
        } else {
            c.set(QStringLiteral("BoundaryKind"), 3);
            c.set(QStringLiteral("BoundaryZone"), QStringLiteral("z_%1").arg(out));
        }
        c.set(QStringLiteral("ThermalBridge"), zoneMode(zin->second) == 3 ? 0.0F : surcharge(zin->second));
        if (out <= 2)
            zin->second.envelopeArea += gross;
        hosts[row.ID] = &c;
    }
    for (const TFensterRow& row : rows.Fenster) {
        TCalcBauteil rec;
        TCheckContext ctx;
        ctx.ProjectKind = in.projectKind;
        ctx.CalcMode = in.calcMode;
        CheckFenster(ctx, rows, row, rec);
        KernelObject* host = hosts.value(row.BauteilNr, nullptr);
        if (!host) {
            const TFlaechenRow* c = rows.Flaeche(row.BauteilNr);
            if (c && (c->ZoneAussen == 3 || c->ZoneAussen == c->ZoneInnen))
                continue;
            throw EGUIException(quoted(QStringLiteral("Fenster"), rec.Name) +
                                QStringLiteral("zugeordnetes Bauteil fehlt! Bitte dem Fenster ein Bauteil zuordnen."));
        }
        KernelObject& w = host->create(QStringLiteral("Window"), QStringLiteral("f_%1").arg(row.ID), rec.Name);
        w.set(QStringLiteral("Area"), float(row.Flaeche));
        w.set(QStringLiteral("Count"), std::max(1, row.Faktor));
        w.set(QStringLiteral("U"), float(rec.U));
        w.set(QStringLiteral("g"), float(rec.g));
        w.set(QStringLiteral("FrameFactor"), float(rec.FF));
        w.set(QStringLiteral("Fs"), float(rec.Fs > 0 ? rec.Fs : 0.9));
        // F_C = g_tot / g with sun protection, else 1
        const TFAufbauRow* fa = rows.FAufbau(row.AufbauID);
        const double fc = fa && fa->SolarProtection == 1 && fa->G > 0 && fa->gtot > 0 ? fa->gtot / fa->G : 1.0;
        w.set(QStringLiteral("Fc"), float(std::clamp(fc, 0.0, 1.0)));
        w.set(QStringLiteral("Orientation"), wb::project::KernelAusrichtung(rec.Orientation));
        w.set(QStringLiteral("Tilt"), float(rec.Inclination));
    }

    // ---- thermal bridges of the table: Σ ψ·l spread over the zone's envelope as its ΔU_WB
    if (individual) {
        if (rows.WBruecken.empty() && in.message)
            in.message(QStringLiteral("Es ist keine Wärmebrücke eingetragen, obwohl kein pauschaler Zuschlag für "
                                      "Wärmebrücken gewählt wurde!"),
                       2);
        for (const TWBrueckenRow& w : rows.WBruecken) {
            const auto z = zones.find(w.Zone);
            if (z == zones.end())
                throw EGUIException(quoted(QStringLiteral("Wärmebrücke"), w.Bezeichnung) +
                                    QStringLiteral("Es wurde keine gültige Zone zugeordnet!"));
            z->second.psiL += w.WBVFaktor * w.Laenge * w.Anzahl;
        }
        for (auto& [id, zi] : zones) {
            if (zi.envelopeArea <= 0 || zoneMode(zi) != 3)
                continue;
            const float du = float(zi.psiL / zi.envelopeArea);
            for (KernelObject* c : KernelBuilding::Components(*zi.zone))
                if (c->getInt(QStringLiteral("BoundaryKind")) != 3)
                    c->set(QStringLiteral("ThermalBridge"), du);
        }
    }
    {
        if (kfwReplaced && in.message)
            in.message(QStringLiteral("Ein Wärmebrückenzuschlag nach KfW ist nur im Berechnungsmodus KfW-Effizienzhaus "
                                      "zulässig. Es wird der nächsthöhere Zuschlag (") +
                           FormatF(wb::calc4108::ThermalBridgeSurcharge(5, in.wbKfW, in.calcMode, nullptr), 3) +
                           QStringLiteral(" W/(m²K)) nach EnEV angesetzt."),
                       2);
        if (!individual && !rows.WBruecken.empty() && in.message)
            in.message(QStringLiteral("Es sind Wärmebrücken im Projekt eingetragen, diese werden in der EnEV nicht "
                                      "berücksichtigt, weil ein pauschaler Zuschlag für Wärmebrücken gewählt wurde!"),
                       2);
    }

    // ---- lighting domains of the non-residential zones
    if (nonResidential)
        if (MemTable* lt = t.CalcBeleuchtungTabelle; lt && lt->active())
            for (lt->first(); !lt->eof(); lt->next()) {
                const int id = fieldOf(*lt, "ID").toInt();
                const QString name = fieldOf(*lt, "Bezeichnung").toString();
                const auto z = zones.find(fieldOf(*lt, "Zone").toInt());
                if (z == zones.end())
                    throw EGUIException(quoted(QStringLiteral("Beleuchtung"), name) +
                                        QStringLiteral("Es wurde keine gültige Zone zugeordnet!"));
                KernelObject& d = z->second.zone->create(QStringLiteral("LightingDomain"), QStringLiteral("ld_%1").arg(id), name);
                d.set(QStringLiteral("Area"), fieldOf(*lt, "Flaeche").toFloat());
                if (z->second.zdaten)
                    z->second.zdaten->Beleuchtungsflaeche += fieldOf(*lt, "Flaeche").toFloat();
                d.set(QStringLiteral("Count"), 1);
                for (const char* f : {"Lamp", "Lighting", "PraeCon", "DaylightCon"})
                    if (const QVariant v = fieldOf(*lt, f); v.isValid())
                        d.set(QString::fromLatin1(f), v.toInt());
                for (const char* f : {"PExtern", "Faktor", "ATL", "hBr", "hSt", "hR"})
                    if (const QVariant v = fieldOf(*lt, f); v.isValid())
                        d.set(QString::fromLatin1(f), v.toFloat());
            }
}

} // namespace wb::window18599
