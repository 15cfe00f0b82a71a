// The residential DIN V 18599 chain: driver, building transfer, services transfer, kernel run by
// calculation mode and the renewable-heat step.
#include "window18599/calcwg/Calc18599WG.h"

#include "kernel18599/calc/KernelEnEV.h"
#include "kernel18599/coupling/KernelComponentResults.h"
#include "kernel18599/coupling/KernelMessages.h"
#include "kernel18599/model/KernelStatus.h"
#include "kernel18599/transfer/ServicesTransfer.h"
#include "project/model/PrjTables.h"
#include "window18599/calcnwg/NwgChecks.h"
#include "window18599/calcnwg/NwgRules.h"
#include "window18599/calcnwg/NwgTakeBack.h"
#include "project/services/CalcRows.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

#include <QElapsedTimer>
#include <algorithm>
#include <stdexcept>

namespace wb::window18599 {

using wb::kernel::KernelBuilding;
using wb::kernel::KernelObject;
using wb::shell::MemTable;

namespace {

QString exceptionText(const std::exception& e)
{
    // a kernel error names the kernel's objects: the user's names instead (an aborted operation
    // carries the event's text, translated already)
    if (const auto* k = dynamic_cast<const wb::kernel::KernelError*>(&e); k && k->status() != wb::kernel::KernelStatus::Aborted)
        return wb::kernel::TranslateKernelText(k->message());
    if (const auto* w = dynamic_cast<const EWarmbauException*>(&e))
        return w->message();
    return QString::fromUtf8(e.what());
}

QVariant projectField(wb::project::TProjectModel& m, const char* name)
{
    MemTable* p = m.Tables().ProjektTabelle;
    if (!p || !p->active() || p->isEmpty())
        return {};
    const wb::shell::Field f = p->findField(QString::fromLatin1(name));
    return f.isValid() && !f.isNull() ? f.value() : QVariant();
}

// Clears the kernel event sink's muting when the supplement ends, also by an exception.
struct MutedEvents {
    MutedEvents() { wb::kernel::kernelFlags().KernelEventsMuted = true; }
    ~MutedEvents() { wb::kernel::kernelFlags().KernelEventsMuted = false; }
};

// Clears the kernel event sink's muting before and after a block, also by an exception.
struct UnmutedEvents {
    UnmutedEvents() { wb::kernel::kernelFlags().KernelEventsMuted = false; }
    ~UnmutedEvents() { wb::kernel::kernelFlags().KernelEventsMuted = false; }
};

} // namespace

TCalc18599WG::TCalc18599WG(TCalcEnv18599 env) : m_env(std::move(env))
{
    m_eewg.fill(-1);
    if (!m_env.model || !m_env.economy || !m_env.kernel || !m_env.btRechnung)
        throw EInternException(QStringLiteral("TCalc18599WG: unvollständige Umgebung"));
}

TCalc18599WG::~TCalc18599WG() = default;

int TCalc18599WG::checkVariant(int v)
{
    if (v < 0 || v >= wb::kernel::kKernelVariants)
        throw std::out_of_range("Fehler bei Bereichsprüfung");
    return v;
}

void TCalc18599WG::message(const QString& text, int level) const
{
    if (m_env.log)
        m_env.log->AddMessage(text, level);
}

QString TCalc18599WG::variantName(int v) const
{
    const QString name = m_env.model->VBezeichnungOf(v);
    return name.isEmpty() && v == 0 ? QStringLiteral("Stammdaten") : name;
}

KernelBuilding& TCalc18599WG::building(int v) const
{
    KernelBuilding* b = (*m_env.kernel)[v].Building.get();
    if (!b)
        throw EInternException(QStringLiteral("Variante ohne Gebäude des Rechenkerns"));
    return *b;
}

float TCalc18599WG::EEWaermeGShare(int v) const
{
    return m_eewg[std::size_t(checkVariant(v))];
}

TCalcOutcome TCalc18599WG::CalculateVariant(int v, int stage)
{
    TCalcOutcome outcome;
    if (Settings.SuppressCalculation)
        return outcome;
    if (v < 0 || v >= wb::kernel::kKernelVariants) {
        outcome.Ok = false;
        outcome.Error = QStringLiteral("Fehler bei Bereichsprüfung");
        message(outcome.Error, 3);
        if (RaiseCalcErrors)
            throw EGUIException(outcome.Error);
        return outcome;
    }
    bool begun = false;
    try {
        m_env.model->PostAllTables();
        if (!Settings.Debug && v == Settings.ShownVariant && m_env.log)
            m_env.log->ClearMessages();
        message(QStringLiteral("Berechnung DIN V 18599 ") + variantName(v), 0);
        // the electricity factor of this run, in the window's table (not a global)
        ElectricityPrimaryFactor = Settings.AnforderungsStand >= 1 ? 1.8F : 2.4F;
        m_env.economy->ETRfp[10] = ElectricityPrimaryFactor;
        Calculating = true;
        m_env.model->BeginUpdate();
        begun = true;
        ResultsInvalid[std::size_t(v)] = 1;
        QElapsedTimer timer;
        timer.start();
        const auto timing = [&](int step) {
            if (Settings.Debug) {
                message(QStringLiteral("Calc %1: %2 ms").arg(step).arg(timer.elapsed()), 0);
                timer.restart();
            }
        };
        if (stage < 4) {
            TransferGebaeude(v);
            outcome.LastStep = 1;
            timing(1);
            TransferZonen(v);
            outcome.LastStep = 2;
            timing(2);
            TransferTechnik(v);
            outcome.LastStep = 3;
            timing(3);
            TransferAnlagentechnik(v);
            outcome.LastStep = 5;
            timing(5);
        }
        if (stage < 5) {
            CheckEEWaermeG(v);
            outcome.LastStep = 6;
            timing(6);
        }
        ResultsInvalid[std::size_t(v)] = 0;
        ShowResults(v);
        outcome.Ok = true;
    } catch (const std::exception& e) {
        outcome.Ok = false;
        outcome.Error = exceptionText(e);
    } catch (...) {
        outcome.Ok = false;
        outcome.Error = QStringLiteral("Unbekannter Fehler");
    }
    Calculating = false;
    if (begun)
        m_env.model->EndUpdate();
    if (!outcome.Ok) {
        // a failed variant keeps nothing that would read as current
        if (v == Settings.ShownVariant)
            Live.Clear();
        message(outcome.Error, 3);
        ResultsInvalid[std::size_t(v)] = 1;
        if (RaiseCalcErrors)
            throw EGUIException(outcome.Error);
    }
    return outcome;
}

void TCalc18599WG::TransferGebaeude(int v)
{
    checkVariant(v);
    wb::kernel::TKernelVariant& kv = (*m_env.kernel)[v];
    kv.Protokolle.Clear();
    kv.Certificate.Clear();
    kv.ZDaten.Clear();
    m_env.model->PlantLists[std::size_t(v)].Clear();
    m_env.economy->VarErgebnis[std::size_t(v)] = {};
    m_env.economy->VarOeko[std::size_t(v)] = {};
    m_eewg[std::size_t(v)] = -1;
    m_lastRoomCircuit = nullptr;
    if (!m_env.objects || !m_env.objects->CalculationEngine)
        throw EGUIException(QStringLiteral("Der Rechenkern DIN V 18599 ist nicht verfügbar."));
    // a new building for every run: nothing of a failed run reaches the next
    wb::kernel::currentKernelObjects().clear();
    wb::kernel::CurrentKernelBuilding() = nullptr;
    kv.ReferenceBuilding.reset();
    kv.Building = m_env.objects->CalculationEngine->CreateBuilding(QStringLiteral("Variante%1").arg(v), variantName(v));
    wb::kernel::CurrentKernelBuilding() = kv.Building.get();
    m_env.economy->StromKernelId = QStringLiteral("id_Electrical");
    CalcModus = projectField(*m_env.model, "Modus").toInt();
    if (MemTable* lookup = m_env.model->Tables().VariantenLookup; lookup && lookup->active())
        lookup->locate(QStringLiteral("Nr"), QVariant(v));
    m_env.economy->PrepareVariantEconomy(v);
}

void TCalc18599WG::TransferZonen(int v)
{
    checkVariant(v);
    TZoneTransferInput in;
    in.projectKind = m_env.model->ProjectKind == 2 ? 2 : 3;
    in.calcMode = CalcModus;
    in.tables = m_env.model->VariantTables(v);
    if (!in.tables)
        throw EGUIException(QStringLiteral("Variante \"") + variantName(v) + QStringLiteral("\" ist nicht vorhanden."));
    in.btRechnung = &m_env.btRechnung(v);
    in.bauteilTypen = m_env.bauteilTypen;
    if (MemTable* lookup = m_env.model->Tables().VariantenLookup; lookup && lookup->active()) {
        const wb::project::TVariantRow row = wb::project::ReadVariantRow(*lookup, v);
        if (row.Found && !row.WBMode.trimmed().isEmpty())
            in.wbMode = row.WBMode;
        in.wbKfW = row.WBKfW;
        const auto number = [&](const char* name, double fallback) {
            const wb::shell::Field f = lookup->findField(QString::fromLatin1(name));
            return row.Found && f.isValid() && !f.isNull() ? f.asFloat() : fallback;
        };
        in.airtightness = int(number("DKategorie", -1));
        in.n50 = number("n50", -1);
        in.eWind = number("Ewind", -1);
        in.fWind = number("Fwind", -1);
    }
    if (const QVariant t = projectField(*m_env.model, "OutsideTemp"); t.isValid())
        in.designTemperature = t.toDouble();
    in.message = [this](const QString& t, int l) { message(t, l); };
    wb::window18599::TransferZonen(in, building(v), &(*m_env.kernel)[v].ZDaten);
}

void TCalc18599WG::TransferTechnik(int v)
{
    checkVariant(v);
    wb::kernel::transfer::TTransferEnv env;
    env.model = m_env.model;
    env.economy = m_env.economy;
    env.kernel = m_env.kernel;
    env.catalogue = m_env.catalogue;
    env.extendedDebug = Settings.Debug;
    env.existingBuilding = Settings.Sanierung;
    env.message = [this](const QString& t, int l) { message(t, l); };
    wb::kernel::transfer::TServicesTransfer transfer(env);
    transfer.TransferServicesToKernel(v);
    m_lastRoomCircuit = transfer.LastRoomHeatingCircuit();
}

void TCalc18599WG::setEnEVInput(KernelBuilding& b, int mode) const
{
    const bool nonResidential = m_env.model->ProjectKind == 2;
    // (the non-residential simplified procedure calculates KfW as well)
    const bool kfw = mode == 6 || ((mode == 1 || (nonResidential && mode == 2)) && Settings.KfW);
    b.set(QStringLiteral("EnEVLevel"), Settings.AnforderungsStand >= 1 ? 1 : 0);
    b.set(QStringLiteral("KfWCalculation"), kfw);
    b.set(QStringLiteral("ExistingBuilding"), mode == 4 || Settings.Sanierung);
    b.set(QStringLiteral("BuildingType"), Settings.Erweiterung ? 3 : Settings.GebaeudeTyp);
    b.set(QStringLiteral("PublicBuilding"), projectField(*m_env.model, "PublicBuilding").toBool());
    // every geometry value is handed over, an empty field as 0 (the proof forms read all four)
    const auto geometry = [&](const char* field, const char* attr, bool integer) {
        const QVariant value = projectField(*m_env.model, field);
        b.set(QString::fromLatin1(attr), integer ? QVariant(value.toInt()) : QVariant(value.toFloat()));
    };
    geometry("hg", "StoreyHeight", false);
    geometry("LK", "BuildingLength", false);
    geometry("Bk", "BuildingWidth", false);
    geometry("NG", "StoreyCount", true);
    if (Settings.Erweiterung && !kfw && (!nonResidential || mode == 1 || mode == 2))
        for (const char* s : {"ExtensionSwitch1", "ExtensionSwitch2", "ExtensionSwitch3"})
            b.set(QString::fromLatin1(s), true);
    if (nonResidential && mode == 1)
        b.set(QStringLiteral("GeometryConstant"), 1000.0F);
    if (nonResidential && (mode == 1 || mode == 2)) {
        // requirement switches 1-4 on, 5 or 6 for a public building, factors 1.0, switch 7 on
        for (int i = 1; i <= 7; ++i)
            b.set(QStringLiteral("RequirementSwitch%1").arg(i), i <= 4 || i == 7);
        if (projectField(*m_env.model, "PublicBuilding").toBool())
            b.set(QString::fromLatin1(Settings.Sanierung ? "RequirementSwitch6" : "RequirementSwitch5"), true);
        b.set(QStringLiteral("RequirementFactor1"), 1.0F);
        b.set(QStringLiteral("RequirementFactor2"), 1.0F);
    }
    if (m_env.model->ProjectKind == 2 && (mode == 2 || (mode == 4 && Settings.Vereinfacht))) {
        b.set(QStringLiteral("SimplifiedProcedure"), true);
        b.set(QStringLiteral("SimpleUsage"), projectField(*m_env.model, "NutzungSimple").toInt());
        b.set(QStringLiteral("Showers"), projectField(*m_env.model, "bShower").toBool());
        b.set(QStringLiteral("ServiceArea"), projectField(*m_env.model, "AService").toFloat());
        const int usage = projectField(*m_env.model, "NutzungSimple").toInt();
        const char* persons = usage == 2 ? "Sitzplaetze" : usage == 6 ? "Beschaeftigte" : usage == 7 ? "TurnhalleNutzer" : nullptr;
        if (persons)
            b.set(QStringLiteral("PersonCount"), projectField(*m_env.model, persons).toFloat());
    }
}

void TCalc18599WG::runKernel(int v, int mode)
{
    wb::kernel::TKernelObjects& k = *m_env.objects;
    wb::kernel::TKernelVariant& kv = (*m_env.kernel)[v];
    KernelBuilding& b = building(v);
    wb::kernel::kernelFlags().BuildingNotConverged = false;
    wb::kernel::kernelFlags().ReferenceNotConverged = false;
    b.set(QStringLiteral("ElectricityFactor2016"), Settings.AnforderungsStand >= 1);
    const bool nonResidential = m_env.model->ProjectKind == 2;
    // component procedure: no kernel calculation (a non-residential run still takes the reference data)
    if (!nonResidential && (mode == 5 || mode == 7))
        return;
    // reference data: the reference climate and the ground calculation on the navigator again
    namespace kc = wb::kernel::calc;
    try {
        kc::UpdateReferences(*k.CalculationEngine, b);
        k.CalculationEngine->ApplyReferenceClimate(b);
        if (!k.KernelDIN13370)
            throw EInternException(QStringLiteral("DIN13370"));
        kc::ConnectGroundCalculation(*k.KernelDIN13370, *k.CalculationEngine);
    } catch (const std::exception&) {
        message(QStringLiteral("Interner Fehler: UpdateReferencesClimateData"), 2);
    }
    const bool enev = mode == 1 || mode == 2 || mode == 4 || (mode == 6 && !nonResidential);
    try {
        if (!k.KernelDIN13370)
            throw EInternException(QStringLiteral("DIN13370"));
        kc::CalculateHeatTransferToGroundDIN13370(*k.KernelDIN13370, b, enev);
    } catch (const std::exception&) {
        message(QStringLiteral("Interner Fehler: CalculateHeatTransferToGroundDIN13370"), 2);
    }
    const QString klima = projectField(*m_env.model, "Klima").toString();
    const wb::project::TProjektKlima noRecord;
    // the free calculation takes the chosen climate in both kinds (a catalogue climate by its
    // kernel name, or the user's own); modes 1 and 2 only in the non-residential one
    if (mode == 3 || (nonResidential && (mode == 1 || mode == 2)))
        nwg::applyKernelClimate(*k.CalculationEngine, b, mode, klima, m_env.klima ? *m_env.klima : noRecord, Settings.Experimental);
    if (mode == 3) {
        if (!k.KernelNavigator2011)
            throw EInternException(QStringLiteral("KernelNavigator2011"));
        k.KernelNavigator2011->Calculate(b);
        if (nonResidential)
            NormText = QStringLiteral("DIN V 18599:2011-03");
        return;
    }
    if (!enev)
        return;
    if (!k.KernelEnEV13)
        throw EInternException(QStringLiteral("KernelEnEV13"));
    setEnEVInput(b, mode);
    if (nonResidential)
        NormText = QStringLiteral("DIN V 18599:2011-03");
    // a requirement level other than 0 or 1 calculates nothing
    if (nonResidential && Settings.AnforderungsStand != 0 && Settings.AnforderungsStand != 1)
        return;
    const bool level2016 = Settings.AnforderungsStand >= 1;
    const bool kfwRun = b.getBool(QStringLiteral("KfWCalculation"));
    kv.ReferenceBuilding = kfwRun ? (level2016 ? kc::CalculateKfW2016 : kc::CalculateKfW2014)(*k.KernelEnEV13, *k.CalculationEngine, b)
                                  : (level2016 ? kc::CalculateEnEV2016 : kc::CalculateEnEV2014)(*k.KernelEnEV13, *k.CalculationEngine, b);
    if (b.getBool(QStringLiteral("SimplifiedProcedure")) && !b.flag(QStringLiteral("SimplifiedDone")))
        throw EGUIException(mode == 4 ? QStringLiteral("Berechnung nach dem vereinfachten Verfahren der EnEV 2014 konnte "
                                                       "nicht durchgeführt werden.")
                                      : QStringLiteral("Berechnung nach dem vereinfachten Verfahren der EnEV konnte nicht "
                                                       "durchgeführt werden."));
    const bool kfw = b.getBool(QStringLiteral("KfWCalculation"));
    if (nonResidential) {
        // modernised buildings only when public; the kernel's warnings are not suppressed meanwhile
        if ((mode == 1 || mode == 2) && !kfw && (!Settings.Sanierung || projectField(*m_env.model, "PublicBuilding").toBool())) {
            if (!k.KernelSupplement2)
                throw EInternException(QStringLiteral("Supplement2Calculator"));
            UnmutedEvents unmuted;
            (level2016 ? kc::Supplement2016 : kc::Supplement2014)(*k.KernelSupplement2, b);
        }
    } else if ((mode == 1 || mode == 2) && !kfw) {
        if (!k.KernelSupplement2)
            throw EInternException(QStringLiteral("Supplement2Calculator"));
        MutedEvents muted;
        (level2016 ? kc::Supplement2016 : kc::Supplement2014)(*k.KernelSupplement2, b);
    }
}

void TCalc18599WG::pipeQuantities(int v)
{
    wb::project::TPrjTables2* t = m_env.model->VariantTables(v);
    MemTable* e = t ? t->CalcEnergieTabelle : nullptr;
    if (!e || !e->active())
        return;
    wb::project::TPlantLists& lists = m_env.model->PlantLists[std::size_t(v)];
    wb::kernel::CurrentKernelObjects& current = wb::kernel::currentKernelObjects();
    for (e->first(); !e->eof(); e->next()) {
        const wb::kernel::KernelComponentRow row = wb::kernel::componentRowOf(*e);
        if (row.Funktion != 4 || (row.Typ != 1 && row.Typ != 3) || row.SubTyp < 1 || row.SubTyp > 3)
            continue;
        current.clear();
        const auto r = wb::kernel::GetKernelComponentResults(*m_env.kernel, v, row, m_env.model->ProjectKind == 2 ? 2 : 3, current);
        if (!r.found)
            continue;
        static const char* const kHeating[] = {"HeatingPipeV", "HeatingPipeS", "HeatingPipeA"};
        static const char* const kDHW[] = {"DHWPipeV", "DHWPipeS", "DHWPipeA"};
        const bool heating = row.Typ == 3;
        KernelObject* pipe = current.current(QString::fromLatin1((heating ? kHeating : kDHW)[row.SubTyp - 1]));
        int section = row.SubTyp - 1;
        if (pipe && pipe->isSet(QStringLiteral("SectionKind")))
            section = std::clamp(pipe->getInt(QStringLiteral("SectionKind")), 0, 2);
        static const char* const kTexts[] = {"Verteiler-Leitungen", "Strang-Leitungen", "Anbinde-Leitungen"};
        const QString text = (heating ? QStringLiteral("H ") : QStringLiteral("TW ")) + QString::fromLatin1(kTexts[section]);
        wb::project::AddTechnikMenge(lists.TechnikMengen, heating ? 3 : 1, 4, section + 1, text, heating ? 422 : 412,
                                     r.values[0], QStringLiteral("m"));
    }
}

void TCalc18599WG::convergence(int v, int mode)
{
    const auto report = [&](const KernelBuilding* b, const QString& warning, const QString& what) {
        message(warning, 2);
        if (!b)
            return;
        try {
            const float a = b->single(QStringLiteral("IterationValues"), QStringLiteral("9"));
            const float c = b->single(QStringLiteral("IterationValues"), QStringLiteral("10"));
            message(what + QStringLiteral(": Abweichung Qh,b zwischen Iterationsschritten 9 und 10 beträgt ") +
                        wb::project::FormatN(a - c, 0) + QStringLiteral(" kWh"),
                    0);
        } catch (const std::exception&) {
        }
    };
    if (wb::kernel::kernelFlags().BuildingNotConverged)
        report((*m_env.kernel)[v].Building.get(),
               QStringLiteral("Das Konvergenzkriterium der Iteration in der DIN 18599 wurde nicht erfüllt."),
               QStringLiteral("Gebäude"));
    if (wb::kernel::kernelFlags().ReferenceNotConverged && (mode == 1 || mode == 2 || mode == 4 || mode == 6))
        report((*m_env.kernel)[v].ReferenceBuilding.get(),
               QStringLiteral("Das Konvergenzkriterium der Iteration im Referenzgebäude in der DIN 18599 wurde nicht erfüllt."),
               QStringLiteral("Referenzgebäude"));
}

void TCalc18599WG::TransferAnlagentechnik(int v)
{
    checkVariant(v);
    const int mode = CalcModus == 2 && m_env.model->ProjectKind != 2 ? 1 : CalcModus;
    const bool nonResidential = m_env.model->ProjectKind == 2;
    if (nonResidential) {
        wb::kernel::kernelFlags().BuildingNotConverged = false;
        wb::kernel::kernelFlags().ReferenceNotConverged = false;
        wb::project::TPrjTables2* t = m_env.model->VariantTables(v);
        if (t && t->CalcEnergieTabelle)
            nwg::checkServiceRows(nwg::serviceRowsOf(*t->CalcEnergieTabelle), [this](const QString& m, int l) { message(m, l); });
    }
    runKernel(v, mode);
    TakeBackResults(v);
}

void TCalc18599WG::TakeBackResults(int v)
{
    checkVariant(v);
    const int mode = CalcModus == 2 && m_env.model->ProjectKind != 2 ? 1 : CalcModus;
    pipeQuantities(v);
    if (m_env.model->ProjectKind == 2)
        nwgTakeBack(v, mode);
    else {
        convergence(v, mode);
        readResults(v, mode);
    }
}

void TCalc18599WG::CheckEEWaermeG(int v)
{
    checkVariant(v);
    wb::project::TProjectEconomy& eco = *m_env.economy;
    eco.VerbrauchsDaten = {};
    eco.StromVerbrauchsDaten = {};
    // the final-energy saving against the reference variant
    const int ref = eco.VarOeko[std::size_t(v)].RefVariante;
    // (the non-residential run's final energy is Qf)
    const auto final = [&](int x) {
        const wb::project::TVarErgebnis& r = eco.VarErgebnis[std::size_t(x)];
        return m_env.model->ProjectKind == 2 ? r.Qf : r.Qe;
    };
    const float qe = final(v);
    const float qeRef = ref >= 0 && ref < wb::kernel::kKernelVariants && ref != v ? final(ref) : qe;
    eco.VarOeko[std::size_t(v)].Endenergieeinsparung = qeRef - qe;
    m_eewg[std::size_t(v)] = -1;
    if (m_env.model->ProjectKind == 2)
        renewableHeat(v);
    eco.CalcVerbrauchswerte(v);
}

void TCalc18599WG::renewableHeat(int v)
{
    wb::project::TVarErgebnis& e = m_env.economy->VarErgebnis[std::size_t(v)];
    wb::project::TProjectModel& m = *m_env.model;
    const KernelBuilding& b = building(v);
    nwg::TEEWaermeGInput in;
    in.publicBuilding = projectField(m, "PublicBuilding").toBool();
    in.modernised = Settings.Sanierung;
    in.noEEG = projectField(m, "NoEEG").toBool();
    for (int i = 0; i < 8; ++i)
        in.declared[std::size_t(i)] = projectField(m, QByteArray("EEB" + QByteArray::number(i + 1)).constData()).toBool();
    in.eei2 = projectField(m, "EEI2").toInt();
    in.eei3 = projectField(m, "EEI3").toInt();
    in.eei5 = projectField(m, "EEI5").toInt();
    in.abwaermeDeckung = projectField(m, "AbwaermeDeckung").toDouble();
    in.nfwFulfillmentRatio = projectField(m, "NFWFulfillmentRatio").toDouble();
    in.ngf = e.NGF;
    in.qp = e.Qp;
    in.qpZulProM2 = e.QpZulProM2;
    in.htIst = e.HTIst;
    in.htZul = e.HTZul;
    // the kernel's renewable shares; what it does not compute stays 0
    const auto share = [&](const char* key) {
        const QString k = QString::fromLatin1(key);
        return b.result(QStringLiteral("RenewableResults"), k).computed ? double(b.single(QStringLiteral("RenewableResults"), k)) : 0.0;
    };
    in.heatColdDemand = share("HeatColdDemand");
    in.solar = share("Solar");
    in.heatPump = share("HeatPump");
    in.biogas = share("BiomassGaseous");
    in.bioLiquid = share("BiomassLiquid");
    in.bioSolid = share("BiomassSolid");
    in.chp = share("CHP");
    in.renewableCold = share("RenewableCold");
    in.heatRecovery = share("HeatRecovery");
    in.districtHeat = share("DistrictHeat");
    in.districtCold = share("DistrictCold");
    // the substitute measure: the shares by which the primary energy and the transmission stay below
    // what is permitted, the smaller of both, in units of the required 15 %
    if (in.ngf > 0 && in.qpZulProM2 > 0 && in.htZul > 0)
        in.savings = std::max(0.0, std::min(1 - in.qp / in.ngf / in.qpZulProM2, 1 - in.htIst / in.htZul)) / 0.15;
    const nwg::TEEWaermeGResult r = nwg::computeEEWaermeG(in);
    for (const QString& w : r.warnings)
        message(w, 2);
    e.EEWaermeGErfuellung = r.erfuellung;
    e.QWE = r.demand;
    for (std::size_t i = 0; i < e.EEWaermeG.size(); ++i) {
        const nwg::TEEWMeasure& m = r.measures[i];
        e.EEWaermeG[i] = {quint8(m.used ? 1 : 0), m.text, m.quantity, m.share, m.fulfilment};
    }
    m_eewg[std::size_t(v)] = r.erfuellung;
}

} // namespace wb::window18599
