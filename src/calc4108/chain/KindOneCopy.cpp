#include "calc4108/chain/KindOneCopy.h"

#include "calc4108/chain/CommonResults.h"

#include <QDateTime>
#include <algorithm>

namespace wb::calc4108 {

void ClearKindOneRecords(wb::project::TVarErgebnis& e, wb::project::TVarOeko& o)
{
    e = wb::project::TVarErgebnis{};
    o = wb::project::TVarOeko{};
}

void CopyKindOneResults(TCalcChain& chain, int v, const TCalcOutcome& outcome, wb::project::TVarErgebnis& e)
{
    if (!outcome.Ok)
        return; // the records stay as PrepareVariantEconomy cleared them
    const TVariantCalcData& d = chain.Calc().VariantData(v);
    // the balance and plant results as the reports read them
    FillCommonResults(d, outcome.LastStep >= 5 ? &chain.Plant(v) : nullptr, e);
    e.AN = float(d.AN);
    e.Wohnflaeche = d.Awohn;
    e.A = float(d.AEnvelope);
    e.HT = d.AEnvelope > 0 ? float(d.HTTotal / d.AEnvelope) : 0.0f;
    e.Qp = float(d.Qp);
    e.Qe = float(d.QE);
    e.EnEVErfuellt = d.AnforderungErfuellt;
    e.EEWaermeGErfuellung = float(d.EEWGShare);
    // geometry, stamp and component groups for the report variables
    if (d.CalcTime.isValid())
        e.Berechnet = double(QDateTime(QDate(1899, 12, 30), QTime(0, 0)).msecsTo(d.CalcTime)) / 86400000.0;
    e.AnzahlVarianten = quint16(d.VariantCountM1 + 1);
    e.AnzahlZonen = quint16(d.ZoneCount);
    e.V = float(d.VTotal);
    e.Ve = float(d.VeTotal);
    e.AF = float(d.AWindows);
    e.AAW = float(d.AAW);
    e.hG = d.hg;
    e.AnzWE = d.AnzWE;
    e.ANausWohnflaeche = d.AnFromLivingArea;
    e.AWandGruppe = float(d.Groups[1].A);
    e.ADachGruppe = float(d.Groups[2].A);
    e.AUntenGruppe = float(d.Groups[3].A);
    e.HTWand = float(d.Groups[1].FxUA);
    e.HTDach = float(d.Groups[2].FxUA);
    e.HTUnten = float(d.Groups[3].FxUA);
    e.HTFenster = float(d.Groups[4].FxUA);
    e.HTWB = float(d.HWBTotal);
    // highest typical U per group in the order of the report variables; index 4 the windows
    const std::array<int, 8> group = {0, 3, 4, 2, -1, 1, 5, 6};
    for (std::size_t k = 0; k < group.size(); ++k)
        e.UMax[k] = float(group[k] < 0 ? d.UTypMaxWindow : d.UTypMax[std::size_t(group[k])]);
    e.QpRef = float(d.QpRef);
    e.AnforderungenErfuellt = d.AnforderungErfuellt;
    e.Unterschreitung15 = d.Anforderung85 ? 1 : 0;
    e.Bauteile.clear();
    e.Bauteile.reserve(d.Bauteile.size());
    for (const auto& b : d.Bauteile)
        e.Bauteile.push_back({b.Name, quint8(std::clamp(b.Orientation, 0, 9)), float(b.A), float(b.U), float(b.Fx), float(b.H)});
    const TCalcVariant& cv = chain.Calc().CalcVariant(v);
    e.ThetaIBilanzzone = float(cv.ThetaSetLast);
    e.nBilanzzone = float(cv.nBaseLast);
    e.CwirkBilanzzonen = float(cv.CwirkVariant10);
    // the balance divides the weights by Q_h only where it takes the heating period from them
    const TCalcSettings& st = chain.Calc().Settings;
    const bool divided = st.CalcMode == 3 && st.UseCalculatedHeatingDays;
    for (std::size_t m = 0; m < 12; ++m)
        e.HeiztageGewichtet[m] = divided ? float(cv.HeatingDayWeight[m])
                                 : d.Qh > 0 ? float(cv.HeatingDayWeight[m] / d.Qh) : 0.0F;
    e.AWBAusgenommen = float(d.AWindowsWBSub);
    e.DeltaUWB = float(d.DeltaUWB);
    if (outcome.LastStep >= 5) {
        const plant::PlantResult& r = chain.Plant(v);
        e.QEHeizung = float(r.QHE);
        e.QEWarmwasser = float(r.QTWE);
        e.HtZulAusReferenz = r.HTZulAusReferenz;
        e.qpZulNachweis = float(chain.Input(v).calcMode == 6 ? r.qpZul : r.qpZulFall);
        e.HTStrichZulNeubau = float(r.HTZulOhneZuschlag);
        e.qpNeubau = float(r.qpZul);
        e.PVGutschrift = float(r.PVGutschrift);
        e.StromGesamt = float(r.QStromJahr);
        e.StromAnteilErneuerbar = float(r.PVDeckung);
        for (std::size_t m = 0; m < 12; ++m) {
            e.PVErtragMonat[m] = float(r.PVErtragMonat[m]);
            e.PVGutschriftMonat[m] = float(r.PVGenutztMonat[m]);
        }
        // the renewable-heat check: demands, collector area and the measures I..VIII
        e.QhOutg = float(r.QHBedarf);
        e.QwOutg = float(r.QTWBedarf);
        e.WRGGewinn = float(r.QLWRG);
        e.Aperturflaeche = float(r.Kollektorflaeche);
        e.QWE = float(r.EEWQW);
        for (std::size_t i = 0; i < e.EEWaermeG.size(); ++i) {
            const plant::TEEWQuelle& q = r.EEWQuelle[i + 1];
            e.EEWaermeG[i] = {quint8(q.Genutzt ? 1 : 0), q.Bezeichnung, float(q.Waerme), float(q.Anteil), float(q.Erfuellung)};
        }
    }
}

void CopyKindOneResults(TCalcChain& chain, int v, const TCalcOutcome& outcome, wb::project::TVarErgebnis& e,
                        wb::project::TVarOeko& o)
{
    CopyKindOneResults(chain, v, outcome, e);
    if (!(outcome.Ok && outcome.LastStep >= 5))
        return;
    o.CO2Ref = float(chain.Calc().CalcVariant(v).EmCORef);
    // the plant's carriers as the certificate lists them: in use, heating, hot water, cooling
    const plant::TCarrierData& c = chain.Plant(v).carrier;
    for (std::size_t k = 0; k < c.TraegerGenutzt.size(); ++k) {
        o.Nutzung[0][k] = o.Nutzung[0][k] || c.TraegerGenutzt[k];
        o.Nutzung[1][k] = o.Nutzung[1][k] || c.TraegerGenutztH[k];
        o.Nutzung[3][k] = o.Nutzung[3][k] || c.TraegerGenutztTW[k];
    }
    o.Nutzung[5][10] = o.Nutzung[5][10] || c.KuehlungGenutzt;
}

} // namespace wb::calc4108
