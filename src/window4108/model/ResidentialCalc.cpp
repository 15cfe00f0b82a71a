#include "window4108/model/ResidentialCalc.h"

#include "calc4108/chain/CommonResults.h"
#include "calc4108/chain/KindOneCopy.h"
#include "shell/base/Exceptions.h"

#include <stdexcept>

namespace wb::window4108 {

using namespace wb::calc4108;
using wb::shell::MemTable;

namespace {

[[noreturn]] void rangeError()
{
    throw std::out_of_range("Fehler bei Bereichsprüfung");
}

void checkVariant(int v)
{
    if (v < 0 || v >= kVariants)
        rangeError();
}

} // namespace

TResidentialCalc::TResidentialCalc(wb::project::TProjectModel& model, wb::project::TProjectServices& services,
                                   wb::project::TProjectEconomy& economy, ICalcLog& log)
    : m_model(model), m_services(services), m_economy(economy), m_chain(std::make_unique<TCalcChain>(*this, log))
{
    m_chain->CalcVerbrauchswerte = [this](int v) {
        checkVariant(v);
        // the plant's final energy per carrier and the saving against the reference variant, which
        // the evaluation prices and turns into emissions
        const plant::PlantResult& r = m_chain->Plant(v);
        wb::project::TVarOeko& o = m_economy.VarOeko[std::size_t(v)];
        for (std::size_t c = 0; c < o.Menge.size() && c < r.carrier.QEndTraeger.size(); ++c) {
            o.Menge[c] = float(r.carrier.QEndTraeger[c]);
            o.MengeHeizung[c] = float(r.carrier.QEndTraegerH[c]);
            o.MengeWarmwasser[c] = float(r.carrier.QEndTraegerTW[c]);
        }
        o.Endenergieeinsparung = float(r.carrier.EinsparungQE);
        m_economy.VerbrauchsDaten = {};
        m_economy.StromVerbrauchsDaten = {};
        m_economy.CalcVerbrauchswerte(v);
    };
}

TResidentialCalc::~TResidentialCalc() = default;

TCalcOutcome TResidentialCalc::CalculateVariant(int v, int stage, const TCalcSettings& settings)
{
    TCalc4108& c = Calc();
    const bool debug = c.Settings.Debug;
    c.Settings = settings;
    c.Settings.Debug = debug || settings.Debug;
    // one table of primary-energy factors per window
    for (std::size_t i = 0; i < m_economy.ETRfp.size() && i < c.PrimaryEnergyFactor.size(); ++i)
        c.PrimaryEnergyFactor[i] = m_economy.ETRfp[i];
    const TCalcOutcome outcome = m_chain->CalculateVariant(v, stage);
    if (v >= 0 && v < kVariants) {
        m_economy.ETRfp[10] = float(c.PrimaryEnergyFactor[10]);
        CopyKindOneResults(*m_chain, v, outcome, m_economy.VarErgebnis[std::size_t(v)], m_economy.VarOeko[std::size_t(v)]);
        wb::project::TPBerechnungsDaten4108& b = BerechnungsDaten[std::size_t(v)];
        b = {};
        if (outcome.Ok)
            FillBerechnungsDaten4108(c.VariantData(v), c.CalcVariant(v), b);
    }
    return outcome;
}

// ------------------------------------------------------------------ accessors

double TResidentialCalc::GetMonatswert(int month) const
{
    if (month < 1 || month > 12)
        rangeError();
    return m_chain->Calc().GetMonatswert(month);
}

int TResidentialCalc::GetZoneIndex(int zoneId, int variant, const QString& context)
{
    checkVariant(variant);
    if (zoneId >= 0 && zoneId <= 3)
        return zoneId;
    const TVariantCalcData& d = Calc().VariantData(variant);
    if (d.ZoneCount > kMaxZones)
        rangeError();
    int found = -1;
    for (int k = 0; k < d.ZoneCount; ++k) // the last match wins
        if (Calc().CalcVariant(variant).Zones[std::size_t(k)].ID == zoneId)
            found = kFirstZoneIndex + k;
    if (found < 0)
        return Calc().GetZoneIndex(zoneId, variant, context); // raises with the text
    return found;
}

bool TResidentialCalc::GetZoneFlag(int p) const
{
    if (p > kFirstZoneIndex + kMaxZones - 1)
        rangeError();
    return p >= kFirstZoneIndex && m_chain->Calc().GetZoneFlag(p) != 0;
}

bool TResidentialCalc::GetZoneFlag2(int p) const
{
    if (p > kFirstZoneIndex + kMaxZones - 1)
        rangeError();
    return p >= kFirstZoneIndex && m_chain->Calc().GetZoneFlag2(p) != 0;
}

int TResidentialCalc::GetStrangNr(int variant, int area, const QString& kind, int strandId) const
{
    if (strandId == 0)
        return 0;
    if (area < 1 || area > 3)
        rangeError();
    checkVariant(variant);
    int k = 0;
    if (kind == QLatin1String("TW"))
        k = 1;
    else if (kind == QLatin1String("L"))
        k = 2;
    else if (kind == QLatin1String("H"))
        k = 3;
    if (k == 0)
        return 0;
    const plant::TBereich& b = m_chain->Plant(variant).Bereich[std::size_t(area)];
    int slot = 0;
    for (int s = 1; s <= 3; ++s)
        if (b.StrangID[k][std::size_t(s)] == strandId)
            slot = s;
    return slot;
}

void TResidentialCalc::GetCalcZone(int variant, TCalcZone& zone)
{
    checkVariant(variant);
    MemTable* t = VariantTable(variant, TVariantTable::Zonen);
    if (!t || !t->active() || t->isEmpty())
        return;
    const int id = t->fieldByName(QStringLiteral("ID")).asInteger();
    for (const TZoneRow& r : ReadZoneRows(t))
        if (r.ID == id) {
            Calc().GetCalcZone(variant, r, zone);
            return;
        }
}

// ------------------------------------------------------------------ ICalcProject

MemTable& TResidentialCalc::ProjektTabelle()
{
    return *m_model.Tables().ProjektTabelle;
}

MemTable& TResidentialCalc::VariantenLookup()
{
    return *m_model.Tables().VariantenLookup;
}

MemTable* TResidentialCalc::VariantTable(int v, TVariantTable t)
{
    wb::project::TPrjTables2* s = v >= 0 && v < kVariants ? m_model.VariantTables(v) : nullptr;
    if (!s)
        return nullptr;
    switch (t) {
    case TVariantTable::Zonen: return s->CalcZonenTabelle;
    case TVariantTable::Flaechen: return s->CalcFlaechenTabelle;
    case TVariantTable::Aufbau: return s->CalcAufbauTabelle;
    case TVariantTable::Fenster: return s->CalcFensterTabelle;
    case TVariantTable::FAufbau: return s->CalcFAufbauTabelle;
    case TVariantTable::WBruecken: return s->CalcWBrueckenTabelle;
    case TVariantTable::Energie: return s->EnergieLookup;
    case TVariantTable::Raum: return s->CalcRaumTabelle;
    }
    return nullptr;
}

MemTable& TResidentialCalc::BauteilTypTabelle()
{
    if (m_types)
        return *m_types;
    if (!m_ownTypes) {
        m_ownTypes = MemTable::create(QStringLiteral("BauteilTypTabelle"));
        m_ownTypes->setReadOnly(false);
        m_ownTypes->open();
    }
    return *m_ownTypes;
}

const TBTRechnung& TResidentialCalc::BTRechnung(int v)
{
    checkVariant(v);
    return m_services.BTRechnung[std::size_t(v)];
}

const TProjektKlima& TResidentialCalc::Klima()
{
    return m_services.ProjektKlima;
}

TLossRanking& TResidentialCalc::Ranking()
{
    return m_services.Ranking;
}

void TResidentialCalc::PostAllTables()
{
    m_model.PostAllTables();
}

void TResidentialCalc::BeginUpdate()
{
    m_model.BeginUpdate();
}

void TResidentialCalc::EndUpdate()
{
    m_model.EndUpdate();
}

void TResidentialCalc::ApplySortOrder(int v, TVariantTable t)
{
    if (MemTable* table = VariantTable(v, t))
        m_model.ApplySortOrder(v, *table);
}

void TResidentialCalc::PrepareVariantEconomy(int v)
{
    checkVariant(v);
    ClearKindOneRecords(m_economy.VarErgebnis[std::size_t(v)], m_economy.VarOeko[std::size_t(v)]);
    MemTable& lookup = VariantenLookup();
    if (lookup.active() && lookup.locate(QStringLiteral("Nr"), QVariant(v)))
        m_economy.PrepareVariantEconomy(v);
}

QStringList TResidentialCalc::VariantNames()
{
    return m_model.VariantNames;
}

QString TResidentialCalc::VariantName(int nr)
{
    if (!m_model.VExists(nr))
        return QString();
    const int i = m_model.VIndexOf(nr);
    return i >= 0 && i < m_model.VariantNames.size() ? m_model.VariantNames.at(i) : QString();
}

int TResidentialCalc::VNrOf(const QString& name)
{
    return m_model.FindVNr(name).value_or(-1);
}

bool TResidentialCalc::VIsActive(int nr)
{
    return nr == 0 || m_model.VNrIsActive(nr);
}

} // namespace wb::window4108
