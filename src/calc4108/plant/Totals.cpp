// Area step, aggregation of the strands into the variant, plant totals with photovoltaics and
// cooling, the reference plant and the requirement values.
#include "calc4108/plant/Engine.h"

namespace wb::calc4108::plant {

namespace {
bool fossil(int c) { return (c >= 1 && c <= 5) || c == 13 || c == 15; }
} // namespace

void Engine::areaStep()
{
    for (int a = 1; a <= r.AnzahlBereiche; ++a) {
        TBereich& b = r.Bereich[std::size_t(a)];
        const double k = in.AN * b.Anteil * b.Faktor;
        b.qhH -= b.qhTWGutschrift + b.qhLSumme;
        r.QHBedarf += (b.qhH + b.qhLSumme - b.qLWRGAnteil) * k;
        r.QTWBedarf += b.qTW * k;
        b.qhH = std::max(b.qhH, 0.5);
    }
}

void Engine::aggregate()
{
    const double Qh = in.Qh;
    auto monthShare = [&](int m) { return Qh > 0 && in.QhMonth[std::size_t(m)] > 0.001 * Qh ? in.QhMonth[std::size_t(m)] / Qh : 0.0; };
    bool renewable = false;
    // generator loop shared by TW and H: returns nothing, books into the given triplet members
    auto generators = [&](TGenSlots& g, double qGesamt, double& qE, double& qP, double& qHE, bool tw, double AF) {
        for (int j = 1; j <= g.AnzahlErzeuger; ++j) {
            const auto J = std::size_t(j);
            const double alpha = g.DeckungErzeuger[J], e = g.eg[J], fp = g.fp[J];
            const int c = std::clamp(g.Energietraeger[J], 0, 20);
            const double Q = qGesamt * alpha, E = Q * e;
            qE += E;
            qP += E * fp;
            qHE += g.qgHE[J] * alpha;
            double& umwPart = tw ? r.QUmweltTW : r.QUmweltH;
            double& difPart = tw ? r.QpDifferenzTW : r.QpDifferenzH;
            double& ernPart = tw ? r.QEErneuerbarTW : r.QEErneuerbarH;
            if (e < 1 && !fossil(c)) {
                r.QUmwelt += Q * (1 - e) * AF;
                umwPart += Q * (1 - e) * AF;
                renewable = true;
            }
            if (fp > 1) {
                r.QpDifferenz += E * (fp - 1) * AF;
                difPart += E * (fp - 1) * AF;
            }
            if (fp < 1) {
                r.QEErneuerbar += E * AF;
                ernPart += E * AF;
                r.QpDifferenz += E * fp * AF;
                difPart += E * fp * AF;
                renewable = true;
                if (c != 0)
                    addUnique(r.ErneuerbareQuellen, QString::fromUtf8(kCarrierNames[c]));
            }
            r.carrier.QEndTraeger[std::size_t(c)] += E * AF;
            (tw ? r.carrier.QEndTraegerTW : r.carrier.QEndTraegerH)[std::size_t(c)] += E * AF;
            r.carrier.TraegerGenutzt[std::size_t(c)] = true;
            (tw ? r.carrier.TraegerGenutztTW : r.carrier.TraegerGenutztH)[std::size_t(c)] = true;
            if (c == 10)
                for (int m = 0; m < 12; ++m)
                    r.QStromMonat[std::size_t(m)] += (tw ? E / 12 : E * monthShare(m)) * AF;
            r.VerteilEffizienz += Q * AF;
        }
    };
    auto auxOn10 = [&](double qHE, double AF) {
        r.carrier.QEndTraeger[10] += qHE * AF;
        r.carrier.QEndTraegerHE[10] += qHE * AF;
        r.carrier.TraegerGenutzt[10] = r.carrier.TraegerGenutztHE[10] = true;
    };
    auto kindEnd = [&](const char* code) {
        if (renewable)
            addUnique(r.RegenerativArten, QString::fromLatin1(code));
        renewable = false;
    };

    forStrands(1, [&](int a, int st) {
        TBereich& b = r.Bereich[std::size_t(a)];
        TTWStrang& s = r.TW[std::size_t(a)][std::size_t(st)];
        const double AF = s.AN * b.Faktor, perArea = s.AN / (in.AN * b.Anteil);
        s.qTWGesamt = s.qtw + s.qTWd + s.qTWs;
        s.qTWHE = s.qTWdHE + s.qTWsHE;
        generators(s, s.qTWGesamt, s.qTWE, s.qTWP, s.qTWHE, true, AF);
        // distribution and storage auxiliary energy counts once per strand
        r.VerteilEffizienz += (s.qTWdHE + s.qTWsHE) * AF;
        s.qTWHEP = s.qTWHE * s.fpStrom;
        auxOn10(s.qTWHE, AF);
        b.qEBereich += s.qTWE * perArea;
        b.qHEBereich += s.qTWHE * perArea;
        b.qpBereich += (s.qTWP + s.qTWHEP) * perArea;
        b.QTWEBereich += s.qTWE * AF;
        b.QTWHEBereich += s.qTWHE * AF;
        b.QTWPBereich += (s.qTWP + s.qTWHEP) * AF;
        r.QTWE += s.qTWE * AF;
        r.QTWHE += s.qTWHE * AF;
        r.QTWP += (s.qTWP + s.qTWHEP) * AF;
        r.QpDifferenz += (s.fpStrom - 1) * s.qTWHE * AF;
        r.QpDifferenzTW += (s.fpStrom - 1) * s.qTWHE * AF;
        r.QTWdSumme += s.qTWd * AF;
        r.QTWsSumme += s.qTWs * AF;
    });
    kindEnd("TW");

    forStrands(2, [&](int a, int st) {
        TBereich& b = r.Bereich[std::size_t(a)];
        TLStrang& s = r.L[std::size_t(a)][std::size_t(st)];
        const double AF = s.AN * b.Faktor, perArea = s.AN / (in.AN * b.Anteil);
        s.qLNetto = s.qLg + s.qLgWP + s.qLgHR - s.qLdSumme - s.qLceWe - b.qLn;
        s.qLHE = s.qLgHE;
        s.qLHEP = s.qLHE * s.fpStrom;
        r.QpDifferenz += (s.fpStrom - 1) * s.qLHE * AF;
        r.QpDifferenzH += (s.fpStrom - 1) * s.qLHE * AF;
        s.qLE = s.qLgWP * s.eLgWP;
        s.qLP = s.qLE * s.fpWP;
        r.QpDifferenz += (s.fpWP - 1) * s.qLE * AF;
        r.QpDifferenzH += (s.fpWP - 1) * s.qLE * AF;
        if (s.EnergieWP >= 0 && s.EnergieWP <= 20 && s.qLE != 0) {
            r.carrier.QEndTraeger[std::size_t(s.EnergieWP)] += s.qLE * AF;
            r.carrier.QEndTraegerH[std::size_t(s.EnergieWP)] += s.qLE * AF;
            r.carrier.TraegerGenutzt[std::size_t(s.EnergieWP)] = r.carrier.TraegerGenutztL[std::size_t(s.EnergieWP)] = true;
        }
        if (s.HREigenerErzeuger) {
            const double E = s.qLgHR * s.eLgHR;
            s.qLE += E;
            s.qLP += E * s.fpHR;
            r.carrier.QEndTraeger[10] += E * AF;
            r.carrier.QEndTraegerH[10] += E * AF;
            r.carrier.TraegerGenutzt[10] = r.carrier.TraegerGenutztHE[10] = true;
            for (int m = 0; m < 12; ++m)
                r.QStromMonat[std::size_t(m)] += E * monthShare(m) * AF;
        }
        auxOn10(s.qLHE, AF);
        b.qEBereich += s.qLE * perArea;
        b.qHEBereich += s.qLHE * perArea;
        b.qpBereich += (s.qLP + s.qLHEP) * perArea;
        b.QLEBereich += s.qLE * AF;
        b.QLHEBereich += s.qLHE * AF;
        b.QLPBereich += (s.qLP + s.qLHEP) * AF;
        r.QLE += s.qLE * AF;
        r.QLHE += s.qLHE * AF;
        r.QLP += (s.qLP + s.qLHEP) * AF;
    });
    renewable = false;

    forStrands(3, [&](int a, int st) {
        TBereich& b = r.Bereich[std::size_t(a)];
        THStrang& s = r.H[std::size_t(a)][std::size_t(st)];
        const double AF = s.AN * b.Faktor, perArea = s.AN / (in.AN * b.Anteil);
        // heating coil supplied by this strand: counted once, here, and booked per generator
        if (s.HeizregisterStrang >= 1 && s.HeizregisterStrang <= 3) {
            TLStrang& l = r.L[std::size_t(a)][std::size_t(s.HeizregisterStrang)];
            if (!l.HREigenerErzeuger && l.ID != 0) {
                const double AL = l.AN * b.Faktor;
                l.eLgHR = 0;
                l.fpHR = 0;
                for (int j = 1; j <= s.AnzahlErzeuger; ++j) {
                    const auto J = std::size_t(j);
                    const int c = std::clamp(s.Energietraeger[J], 0, 20);
                    const double part = s.eg[J] * s.DeckungErzeuger[J] * 1.2;
                    l.eLgHR += part;
                    l.fpHR += s.fp[J] * s.DeckungErzeuger[J];
                    l.EnergieHR = c;
                    r.carrier.QEndTraeger[std::size_t(c)] += l.qLgHR * part * AL;
                    r.carrier.QEndTraegerH[std::size_t(c)] += l.qLgHR * part * AL;
                    r.carrier.TraegerGenutzt[std::size_t(c)] = r.carrier.TraegerGenutztH[std::size_t(c)] = true;
                }
                const double E = l.qLgHR * l.eLgHR * (s.AN > 0 ? l.AN / s.AN : 0); // per m² of this strand
                s.qHE += E;
                s.qHP += E * l.fpHR;
                r.QpDifferenz += E * (l.fpHR - 1) * AF;
                r.QpDifferenzH += E * (l.fpHR - 1) * AF;
            }
        }
        s.qhLSumme = b.qhLSumme;
        s.qhTWGutschrift = b.qhTWGutschrift;
        r.QUmwelt += b.qhLSumme * AF;
        r.QUmweltH += (b.qhLSumme + b.qhTWGutschrift) * AF;
        s.qHGesamt = s.qh + s.qHce + s.qHd + s.qHs - b.qhLSumme - b.qhTWGutschrift;
        s.qHHE = s.qHdHE + s.qHsHE;
        generators(s, s.qHGesamt, s.qHE, s.qHP, s.qHHE, false, AF);
        r.VerteilEffizienz += (s.qHdHE + s.qHsHE) * AF;
        s.qHHEP = s.qHHE * s.fpStrom;
        auxOn10(s.qHHE, AF);
        b.qEBereich += s.qHE * perArea;
        b.qHEBereich += s.qHHE * perArea;
        b.qpBereich += (s.qHP + s.qHHEP) * perArea;
        b.QHEBereich += s.qHE * AF;
        b.QHHEBereich += s.qHHE * AF;
        b.QHPBereich += (s.qHP + s.qHHEP) * AF;
        r.QHE += s.qHE * AF;
        r.QHHE += s.qHHE * AF;
        r.QHP += (s.qHP + s.qHHEP) * AF;
        r.QpDifferenz += (s.fpStrom - 1) * s.qHHE * AF;
        r.QpDifferenzH += (s.fpStrom - 1) * s.qHHE * AF;
        r.QHdSumme += s.qHd * AF;
        r.QHsSumme += s.qHs * AF;
    });
    kindEnd("H");
    if (in.AN > 0)
        r.VerteilEffizienz = r.VerteilEffizienz / 165 / in.AN;
}

void Engine::totals()
{
    const double AN = in.AN;
    for (int a = 1; a <= r.AnzahlBereiche; ++a) {
        TBereich& b = r.Bereich[std::size_t(a)];
        const double w = b.Anteil * b.Faktor;
        b.epBereich = b.qpBereich / (b.qh + b.qtw);
        b.qhNetto = b.qh - b.qhLSumme - b.qhTWGutschrift;
        r.qtwSumme += b.qtw * w;
        r.QhNetto += b.qhNetto * w * AN;
        r.Qp += b.qpBereich * w * AN;
        r.QE += (b.qEBereich + b.qHEBereich) * w * AN;
        if (!std::isfinite(r.Qp) || !std::isfinite(b.epBereich) || !std::isfinite(r.QE)) {
            r.Qp = r.QE = 0;
            fail(QStringLiteral("Berechnungsfehler Anlagentechnik: es werden keine sinnvollen Ergebnisse berechnet. (NAN, INF)"));
        }
    }
    if (r.Qp < 0.0001)
        msg(2, QStringLiteral("Der Primärenergiebedarf kann mit der eingegebenen Anlage nicht ermittelt werden!"));
    r.Qges = r.qtwSumme * AN + in.Qh;
    r.QBilanz = r.Qp + r.QUmwelt + r.QEErneuerbar - r.QpDifferenz - r.Qges;
    r.QBilanzH = r.QHP + r.QLP + r.QUmweltH + r.QEErneuerbarH - r.QpDifferenzH - in.Qh;
    r.QBilanzTW = r.QTWE + r.QTWHE - r.qtwSumme * AN + r.QUmweltTW;
    if (r.Qges <= 0)
        fail(QStringLiteral("Qges = 0; Berechnung nicht sinnvoll! Bitte Eingaben überprüfen."));
    r.Anlagenaufwandszahl = r.Qp / r.Qges;
    const int mode = in.calcMode;
    if (mode == 1 || mode == 3 || mode == 4 || mode == 6) {
        for (int m = 0; m < 12; ++m) {
            double& q = r.QStromMonat[std::size_t(m)];
            q += r.QTWHE / 12 + r.QLHE / 12;
            if (in.Qh > 0 && in.QhMonth[std::size_t(m)] > 0.001)
                q += r.QHHE * in.QhMonth[std::size_t(m)] / in.Qh;
        }
        r.QStromJahr = 0;
        for (double q : r.QStromMonat)
            r.QStromJahr += q;
        if (in.PVValidSimulation) {
            r.PVProdukt1 = in.PVModuleCount1 * in.PVStringLoss1;
            r.PVProdukt2 = in.PVModuleCount1 * in.PVSoilingFactor1;
            for (int m = 0; m < 12; ++m) {
                r.PVErtragMonat[std::size_t(m)] = in.PVGain[std::size_t(m)];
                r.PVGenutztMonat[std::size_t(m)] = std::min(r.PVErtragMonat[std::size_t(m)], r.QStromMonat[std::size_t(m)]);
            }
        }
        double used = 0;
        for (double q : r.PVGenutztMonat)
            used += q;
        r.PVGutschrift = used * in.fpStrom;
        r.Qp -= r.PVGutschrift;
        r.QE -= used;
        if (r.PVGutschrift > 0.01)
            addUnique(r.ErneuerbareQuellen, QStringLiteral("Fotovoltaik"));
        if (r.QStromJahr > 0.001)
            r.PVDeckung = used / r.QStromJahr;
        // credit against the electricity entries, cooling first
        TCarrierData& c = r.carrier;
        double* entries[3] = {&c.StromKuehlung, &c.QEndTraeger[10], &c.QEndTraegerHE[10]};
        bool* flags[3] = {&c.KuehlungGenutzt, &c.TraegerGenutzt[10], &c.TraegerGenutztHE[10]};
        double rest = used;
        for (int i = 0; i < 3 && rest > 0; ++i) {
            if (*entries[i] > rest) {
                *entries[i] -= rest;
                rest = 0;
            } else {
                rest -= *entries[i];
                *entries[i] = 0;
                *flags[i] = false;
            }
        }
        c.StromGesamt = c.QEndTraeger[10] + c.StromKuehlung;
        c.StromGenutzt = c.StromGesamt >= 0.01;
    }
    if (mode == 6 && in.KfWWGKuehlung) {
        if (in.Anc < 0.01) {
            msg(2, QStringLiteral("Die gekühlte Fläche AN,c wurde (trotz ausgewählter Klimaanlage) nicht angegeben."));
        } else {
            r.QKuehlung = in.Anc;
            r.QpKuehlung = in.fpStrom * in.Anc;
            r.carrier.KuehlungGenutzt = r.carrier.StromGenutzt = true;
            r.carrier.StromKuehlung += in.Anc;
            r.carrier.StromGesamt += in.Anc;
            r.carrier.Kuehlung += in.Anc;
            r.QE += in.Anc;
            r.Qp += r.QpKuehlung;
            r.QBilanz += in.Anc;
        }
    }
    reference();
    requirements();
}

void Engine::reference()
{
    const double AN = in.AN, fp = in.fpStrom;
    if (AN <= 0)
        fail(QStringLiteral("Referenzgebäude Qges = 0; Berechnung nicht sinnvoll! Bitte Eingaben überprüfen."));
    const bool large = AN > 500;
    const double faS = large ? 1.0 : 0.15, thS = large ? 13 : 20;
    // distribution
    const double LV = 0.02 * AN + 26, LS = 0.075 * AN, LSL = 4 * AN / 80;
    const double tP = 10 + 1 / (50 / AN + 0.07);
    const double qTWd = ((LV + LS) * 0.2 * 30 * 350 * tP + (LV + LS) * 0.2 * 0.5 * 12 * 350 * (24 - tP) + LSL * 0.2 * 12 * 350 * 24) / AN / 1000;
    const double qTWdHE = (0.008 * AN + 27) * 350 * tP / 1000 / AN;
    const double creditD = 0.85 * 185 / 350 * qTWd;
    // storage
    double V = 6 * std::pow(AN, 0.7), qBS = 0;
    if (large) {
        bool firstDone = false;
        while ((!firstDone && V > 1000) || (firstDone && V >= 1000)) {
            qBS += 0.4 + 0.2 * std::pow(1000.0, 0.4);
            V -= 1000;
            firstDone = true;
        }
        qBS += 0.4 + 0.2 * std::pow(std::max(V, 0.0), 0.4);
        V = 6 * std::pow(AN, 0.7);
    } else {
        const double VSol = 2 * std::pow(AN, 0.9);
        qBS = (0.2 * std::pow(V + VSol, 0.4) + 0.4) * V / (V + VSol);
    }
    const double qTWs = (50 - thS) * 1.2 * 350 * qBS / 45 / AN;
    const double qTWsHE = (0.059 * AN + 44) * (5 * std::pow(AN, 0.5) + 170) / 1000 / AN;
    const double creditS = (1 - faS) * 185 / 350 * qTWs;
    r.qhTWGutschriftRef = creditD + creditS;
    const double QTW = (12.5 + qTWd + qTWs) * AN;
    // solar
    const double Ac = 0.09 * std::pow(AN, 0.8);
    double Q0, f1, f2, f3, f4, f5;
    if (large) {
        Q0 = 354.418 * Ac;
        f1 = -0.6 * std::log(Ac / QTW) - 2.9;
        f2 = 1;
        f3 = 1.207 * std::pow(2 * std::pow(AN, 0.9) / QTW, 0.07);
        f4 = f5 = 1;
    } else {
        Q0 = 258.8412 * Ac;
        f1 = -0.6 * std::log(Ac / QTW) - 2.73;
        f2 = 0.963;
        const double x = 2 * std::pow(AN, 0.9) / QTW;
        f3 = 0.8 + 10.61 * std::pow(AN, 0.9) / QTW - 27.02 * x * x;
        f4 = 1.12 - 14.16 * std::pow(AN, 0.7) / QTW;
        f5 = 1.22 - 0.464 * std::sqrt(QTW) * qBS / (6 * std::pow(AN, 0.7));
    }
    const double QTWsol = 0.962 * Q0 * f1 * f2 * f3 * f4 * f5 + qTWs * AN * 47 / (50 - thS) * 365 / 350 / 1.2;
    r.QTWsolRef = QTWsol;
    // hot-water boiler
    const double PN = 0.42 * std::pow(AN, 0.7);
    const double th = std::min(55.0, 0.002 * AN + 35);
    const double qB70 = 0.06 * std::pow(PN / 0.42, -0.4);
    const double qB = (th - 20) * qB70 / 50;
    const double solShare = 1 - QTWsol / QTW;
    const double bTW = solShare * QTW / (PN * 350 * 24);
    const double eta = (std::log10(PN) + 94) / 100;
    const double eTWg = ((1 / bTW - 1) * 165 / 350 * qB + 1) / eta;
    const double qSolHE = (0.05 * AN + 30) * 1750 / 1000 / AN, qKHE = std::pow(PN, 0.48) * bTW * 350 * 24 * 0.045 / AN * solShare;
    const double qTWgHE = qSolHE + qKHE;
    const double QTWE = (12.5 + qTWd + qTWs) * solShare * eTWg * AN;
    const double QTWHE = (qTWdHE + qTWsHE + qTWgHE) * AN;
    const double QTWP = QTWHE * fp + QTWE * 1.1;
    // ventilation
    const double QLHE = 1.11 * AN, QLP = QLHE * fp;
    // heating
    const double qhRef = in.QhRef / AN - r.qhTWGutschriftRef;
    const double qhce = 1.1;
    const double LVh = 0.025 * AN + 27.5, LSh = 0.075 * AN, LA = 0.55 * AN;
    const double qhd = (LVh * 0.255 * 18 * 0.15 + LSh * 0.255 * 18 * 0.15 + LA * 0.255 * 18 * 0.1 * 0.8) * 185 * 24 / AN / 1000;
    const double fP = std::max(1.0, 1.4 - 20 / AN);
    const double qhdHE = (0.085 * AN + 45) * 185 * 24 / fP / 1000 / AN;
    const double Qhgen = (qhRef + qhd + qhce) * AN;
    const double qBh = (35 - 20) * 0.06 * std::pow(PN / 0.42, -0.4) / 50;
    const double bh = Qhgen / (PN * 185 * 24);
    const double fb = (7.0 / 3.0 * qBh + 1) / (qBh * (1 / bh - 1) + 1);
    const double fk = large ? 1 : 25 * qBh;
    const double eta100 = (std::log10(PN) + 103) / 105;
    const double eHg = 1 / (((30 - 35) * 0.003 + 1.05 * eta100 + (1 - fk) * qBh / bh) * fb);
    const double qhgHE = std::pow(PN, 0.48) * bh / 0.3 * 185 * 24 * 0.015 / AN;
    const double QhE = (qhRef + qhd + qhce) * eHg * AN;
    const double QhHE = (qhdHE + qhgHE) * AN;
    const double QhP = QhHE * fp + QhE * 1.1;
    r.Ref = {in.QhRef, qhRef, r.qhTWGutschriftRef, creditD, creditS, qhce, qhd, 0.0, qhdHE, 0.0, eHg, qhgHE, QhE, QhHE, QhP, Qhgen,
             12.5, qTWd, qTWs, qTWdHE, qTWsHE, QTW, QTWsol, eTWg, qSolHE, qKHE, QTWE, QTWHE, QTWP, QLHE, QLP, fp};
    r.QgesRef = 12.5 * AN + in.QhRef;
    r.QEref = QTWE + QhE;
    r.QHEref = QTWHE + QhHE + QLHE;
    r.QpRef = QTWP + QhP + QLP;
    if (r.QgesRef <= 0)
        fail(QStringLiteral("Referenzgebäude Qges = 0; Berechnung nicht sinnvoll! Bitte Eingaben überprüfen."));
    r.epRef = r.QpRef / r.QgesRef;
    r.VorkettenanteilRef = 0.1 * r.QEref + (fp - 1) * r.QHEref;
    r.BilanzRef = r.QpRef + QTWsol - r.VorkettenanteilRef - r.QgesRef;
    r.carrier.CO2Ref = in.EmCO1 * r.QEref / 1e6 + in.EmCO10 * r.QHEref / 1e6;
}

void Engine::requirements()
{
    const double AN = in.AN;
    switch (in.BuildingType) {
    case 0: r.HTZul = AN > 350 ? 0.5004 : 0.4004; break;
    case 1: r.HTZul = 0.4504; break;
    default: r.HTZul = 0.6504; break;
    }
    r.Reduktionsfaktor = 1;
    r.HTZulAusReferenz = false;
    if (in.EnEVVersion == 2 && in.Requirements2016) {
        r.Reduktionsfaktor = 0.75;
        if (!in.Renovation40 && !in.Extension95 && in.HTRefA < r.HTZul) {
            r.HTZul = in.HTRefA + 0.00001;
            r.HTZulAusReferenz = true;
        }
    }
    r.HTZulOhneZuschlag = r.HTZul;
    r.qpZul = (in.calcMode == 6 ? 1.0 : r.Reduktionsfaktor) * r.QpRef / AN + 0.001;
    const double f = in.Renovation40 ? 1.4 : in.Extension95 ? 1.0 : r.Reduktionsfaktor;
    r.qpZulFall = f * r.QpRef / AN + 0.001;
    r.qpZulVe = in.Ve > 0 ? f * r.QpRef / in.Ve + 0.001 : 0;
    r.QpZul = f * r.QpRef + 0.01;
    if (in.Renovation40)
        r.HTZul = (r.HTZul - 0.0004) * 1.4 + 0.0004;
    const double ht = in.A > 0 ? in.HT / in.A : 0;
    if (in.calcMode == 1 || in.calcMode == 6)
        r.AnforderungErfuellt = ht <= r.HTZul && r.Qp / AN <= r.qpZulFall;
    if (in.calcMode == 1)
        r.Anforderung85 = ht <= 0.85 * r.HTZul && r.Qp / AN <= 0.85 * r.qpZulFall;
}

} // namespace wb::calc4108::plant
