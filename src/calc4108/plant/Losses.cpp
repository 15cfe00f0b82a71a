// Loss pass: hot-water distribution and storage, ventilation components, heating emission,
// distribution and buffer storage.
#include "calc4108/plant/Engine.h"

namespace wb::calc4108::plant {

namespace {
const QString kWh = QStringLiteral(" kWh/m²a");
QString line(const QString& label, const QString& value, const QString& unit = {}) { return label + QStringLiteral("\t") + value + unit; }
int thetaU(int ort) { return ort >= 1 && ort <= 3 ? kThetaU[ort] : 0; }
// Adds in double and stores the sum as a single.
void addS(double& sum, double v) { sum = double(float(sum + v)); }
} // namespace

void Engine::twLink(int a, TTWStrang& s, const TechRow& row)
{
    if (row.i(2) < 5)
        fail(V() + QStringLiteral("TW-Strang \"") + s.StrangName
             + QStringLiteral("\": Für die WW-WP Abluft mit WRG muss noch ein zugehöriger Lüftungsstrang eingetragen werden."));
    const int nr = strangNr(a, 2, row.i(2));
    if (nr < 1)
        fail(V() + QStringLiteral("TW-Strang \"") + s.StrangName
             + QStringLiteral("\": Der für die WW-WP Abluft gewählte Lüftungsstrang gehört nicht zum selben Bereich."));
    r.L[std::size_t(a)][std::size_t(nr)].WWWPAbzug = 2.0;
}

void Engine::twDistribution(int a, TTWStrang& s, const TechRow& row, const W9& w)
{
    TBereich& b = r.Bereich[std::size_t(a)];
    const int st = row.SubTyp;
    const double A = s.AN, tHP = in.tHP;
    QStringList& p = s.Protokoll;
    QString& label = b.KomponentenText[1][std::size_t(s.StrangNr)][2];
    if ((st >= 2 && st <= 5) || (st >= 7 && st <= 10)) {
        const bool old = st >= 7;
        const double fa = old ? w[3] : 0.15;
        const double Q = w[1] * 8400 * w[2] * 12 / 1000;
        addS(s.qTWd, Q / A);
        addS(b.qTW, Q / A);
        const double C = (1 - fa) * Q * (tHP / 350) / A;
        addS(s.qhTWd, C);
        addS(b.qhTWGutschrift, C);
        p << (old ? QStringLiteral("#FBestand: Dezentrale Trinkwasserverteilung: ") : QStringLiteral("#FDezentrale Trinkwasserverteilung: ")) + row.Bezeichnung
          << QString()
          << line(QStringLiteral("mittl. Temperatur der Warmwasserleitungen |SJ|DT|DW|D,|Dm:"), fmtN(32, 0), QStringLiteral(" °C"))
          << line(QStringLiteral("mittl. Umgebungstemperatur der Leitungen |SJ|Du|D,|Dm:"), fmtN(20, 0), QStringLiteral(" °C"))
          << line(QStringLiteral("Wärmeverlustfaktor der Leitungen f|Da:"), fmtN(fa, 2))
          << line(QStringLiteral("Wärmeverlust Leitungen q|DT|DW|D,|Dd|D,|Dw|De:"), fmtN(Q / A, 2), kWh)
          << line(QStringLiteral("Heizwärmegutschrift q|Dh|D,|DT|DW|D,|Dd:"), fmtN(C, 2), kWh) << QString();
        static const char* labels[] = {"", "", "wohnungszentrale TW-Verteilung", "raumzentrale Verteilung / eine Zapfstelle",
                                       "raumzentrale Verteilung / Zapfstellen in einem Raum",
                                       "raumzentrale Verteilung / Zapfstellen in angr. Räumen mit gem. Wand"};
        label = (old ? QStringLiteral("Bestand: ") : QString()) + QString::fromUtf8(labels[old ? st - 5 : st]);
        menge(1, 4, 3, QStringLiteral("TW Stich-Leitungen"), 412, w[1], QStringLiteral("m"));
        return;
    }
    if (st != 1 && st != 6)
        return;
    const bool old = st == 6;
    const QString P = old ? QStringLiteral("Bestand: ") : QString();
    const double t = old ? 1 / (7 / A + 0.06) + 7.5 : 1 / (50 / A + 0.07) + 10;
    const double tu = thetaU(row.Ort);
    const int i1 = row.i(1);
    if (i1 == 1) {
        const double theta = 50;
        const double faV = row.Ort == 1 ? 0.15 : 1.0;
        const double faS = old ? w[8] : 0.15, faSL = old ? w[9] : 0.15;
        const double QV1 = t * 350 * w[1] * w[2] * (theta - tu) / 1000;
        const double QS1 = t * 350 * w[3] * w[4] * (theta - 20) / 1000;
        const double QV2 = (24 - t) * 350 * w[1] * 0.5 * w[2] * (32 - tu) / 1000;
        const double QS2 = (24 - t) * 350 * w[3] * 0.5 * w[4] * 12 / 1000;
        const double QSL = w[5] * 8400 * w[6] * 12 / 1000;
        const double q = (QV1 + QV2 + QS1 + QS2 + QSL) / A;
        addS(s.qTWd, q);
        addS(b.qTW, q);
        const double he = w[7] * 350 * t / 1000 / A;
        addS(s.qTWdHE, he);
        const double C = ((QV1 + QV2) * (1 - faV) + (QS1 + QS2) * (1 - faS) + QSL * (1 - faSL)) * (tHP / 350) / A;
        addS(s.qhTWd, C);
        addS(b.qhTWGutschrift, C);
        r.TWZirkulation = true;
        p << QStringLiteral("#F") + P + QStringLiteral("Gebäudezentrale Trinkwasserverteilung mit Zirkulation: ") + row.Bezeichnung << QString()
          << line(QStringLiteral("Laufzeit der Zirkulationspumpe:"), fmtN(t, 1), QStringLiteral(" h/d"))
          << line(QStringLiteral("mittl. Temperatur der Zirkulationsleitung |SJ|DT|DW|D,|Dm:"), fmtN(theta, 0), QStringLiteral(" °C"))
          << line(QStringLiteral("mittl. Umgebungstemperatur der Verteiler-Leitungen |SJ|Du|D,|Dm:"), fmtN(tu, 0), QStringLiteral(" °C"))
          << line(QStringLiteral("Wärmeverlustfaktor der Verteiler-Leitungen f|Da:"), fmtN(faV, 2))
          << line(QStringLiteral("Wärmeverlustfaktor der Strang-Leitungen f|Da:"), fmtN(faS, 2))
          << line(QStringLiteral("Wärmeverlustfaktor der Stich-Leitungen f|Da:"), fmtN(faSL, 2))
          << line(QStringLiteral("Wärmeverlust Verteiler-Leitungen:"), fmtN((QV1 + QV2) / A, 2), kWh)
          << line(QStringLiteral("Wärmeverlust Strang-Leitungen:"), fmtN((QS1 + QS2) / A, 2), kWh)
          << line(QStringLiteral("Wärmeverlust Stich-Leitungen:"), fmtN(QSL / A, 2), kWh)
          << line(QStringLiteral("Wärmeverlust aller Leitungen q|DT|DW|D,|Dd|D,|Dw|De:"), fmtN(q, 2), kWh)
          << line(QStringLiteral("Hilfsenergie (Zirkulationspumpe) q|DT|DW|D,|Dd|D,|Dh|De:"), fmtN(he, 2), kWh)
          << line(QStringLiteral("Heizwärmegutschrift q|Dh|D,|DT|DW|D,|Dd:"), fmtN(C, 2), kWh) << QString();
        label = P + QStringLiteral("zentrale TW-Verteilung mit Zirkulation");
    } else if (i1 == 2 || i1 == 3) {
        const double faV = row.Ort != 1 ? 1.0 : (old ? w[8] : 0.15);
        const double faS = old ? w[8] : 0.15;
        if (i1 == 2) {
            if (A > 500)
                fail(V() + QStringLiteral("TW-Strang \"") + s.StrangName
                     + QStringLiteral("\": Verteilung ohne Zirkulation/Rohrbegleitheizung nur bis An=500m² zulässig. Bitte Zirkulation eintragen."));
            const double QV = 24 * 350 * w[1] * w[2] * (32 - tu) / 1000;
            const double QS = 24 * 350 * w[3] * w[4] * (32 - 20) / 1000;
            const double QA = w[5] * 8400 * w[6] * (32 - 20) / 1000;
            const double q = (QV + QS + QA) / A;
            addS(s.qTWd, q);
            addS(b.qTW, q);
            const double C = ((1 - faV) * QV + (QS + QA) * (1 - faS)) * (tHP / 350) / A;
            addS(s.qhTWd, C);
            addS(b.qhTWGutschrift, C);
            p << QStringLiteral("#F") + P + QStringLiteral("Gebäudezentrale Trinkwasserverteilung ohne Zirkulation: ") + row.Bezeichnung << QString()
              << line(QStringLiteral("mittl. Temperatur der Warmwasserleitungen |SJ|DT|DW|D,|Dm:"), fmtN(32, 0), QStringLiteral(" °C"))
              << line(QStringLiteral("mittl. Umgebungstemperatur der Verteiler-Leitungen |SJ|Du|D,|Dm:"), fmtN(tu, 0), QStringLiteral(" °C"))
              << line(QStringLiteral("Wärmeverlustfaktor der Verteiler-Leitungen f|Da:"), fmtN(faV, 2))
              << line(QStringLiteral("Wärmeverlustfaktor der Strang- und Anbinde-Leitungen  f|Da:"), fmtN(faS, 2))
              << line(QStringLiteral("Wärmeverlust Verteiler-Leitungen:"), fmtN(QV / A, 2), kWh)
              << line(QStringLiteral("Wärmeverlust Strang-Leitungen:"), fmtN(QS / A, 2), kWh)
              << line(QStringLiteral("Wärmeverlust Anbinde-Leitungen:"), fmtN(QA / A, 2), kWh)
              << line(QStringLiteral("Wärmeverlust aller Leitungen q|DT|DW|D,|Dd|D,|Dw|De:"), fmtN(q, 2), kWh)
              << line(QStringLiteral("Heizwärmegutschrift q|Dh|D,|DT|DW|D,|Dd:"), fmtN(C, 2), kWh) << QString();
            label = P + QStringLiteral("zentrale TW-Verteilung ohne Zirkulation");
        } else {
            const double QV1 = t * 350 * w[1] * w[2] * (50 - tu) / 1000;
            const double QS1 = t * 350 * w[3] * w[4] * (50 - 20) / 1000;
            const double QV2 = (24 - t) * 350 * w[1] * 0.5 * w[2] * (32 - tu) / 1000;
            const double QS2 = (24 - t) * 350 * w[3] * 0.5 * w[4] * 12 / 1000;
            const double QA = w[5] * 8400 * w[6] * 12 / 1000;
            const double q = (QV2 + QS2) / A;
            addS(s.qTWd, q);
            addS(b.qTW, q);
            const double he = (QV1 + QS1 + QA) / A;
            addS(s.qTWdHE, he);
            const double C = ((QV1 + QV2) * (1 - faV) + (QS1 + QS2 + QA) * (1 - faS)) * (tHP / 350) / A;
            addS(s.qhTWd, C);
            addS(b.qhTWGutschrift, C);
            p << QStringLiteral("#F") + P + QStringLiteral("Gebäudezentrale Trinkwasserverteilung mit Rohrbegleitheizung: ") + row.Bezeichnung << QString()
              << line(QStringLiteral("Laufzeit der Rohrbegleitheizung:"), fmtN(t, 1), QStringLiteral(" h/d"))
              << line(QStringLiteral("mittl. Temperatur der Leitungen |SJ|DT|DW|D,|Dm:"), fmtN(50, 0), QStringLiteral(" °C"))
              << line(QStringLiteral("mittl. Umgebungstemperatur der Verteiler-Leitungen |SJ|Du|D,|Dm:"), fmtN(tu, 0), QStringLiteral(" °C"))
              << line(QStringLiteral("Wärmeverlustfaktor der Verteiler-Leitungen f|Da:"), fmtN(faV, 2))
              << line(QStringLiteral("Wärmeverlustfaktor der Strang- und Anbinde-Leitungen f|Da:"), fmtN(faS, 2))
              << line(QStringLiteral("Wärmeverlust aller Leitungen q|DT|DW|D,|Dd|D,|Dw|De:"), fmtN(q, 2), kWh)
              << line(QStringLiteral("Hilfsenergie (Rohrbegleitheizung) q|DT|DW|D,|Dd|D,|Dh|De:"), fmtN(he, 2), kWh)
              << line(QStringLiteral("Heizwärmegutschrift q|Dh|D,|DT|DW|D,|Dd:"), fmtN(C, 2), kWh) << QString();
            label = P + QStringLiteral("zentrale TW-Verteilung mit Begleitheizung");
        }
    }
    menge(1, 4, 1, QStringLiteral("TW Verteiler-Leitungen"), 412, w[1], QStringLiteral("m"));
    menge(1, 4, 2, QStringLiteral("TW Strang-Leitungen"), 412, w[3], QStringLiteral("m"));
    menge(1, 4, 3, QStringLiteral("TW Stich-Leitungen"), 412, w[5], QStringLiteral("m"));
}

void Engine::twStorage(int a, TTWStrang& s, const TechRow& row, const W9& w)
{
    const int st = row.SubTyp;
    if (st < 1 || st > 7)
        return;
    TBereich& b = r.Bereich[std::size_t(a)];
    const double A = s.AN;
    const QString head = V() + QStringLiteral("TW-Strang \"") + s.StrangName;
    switch (st) {
    case 1: if (w[2] > 1000) fail(head + QStringLiteral("\": Indirekt beheizter TW-Speicher: Volumen muss kleiner als 1000l sein. Speicher bitte aufteilen und Volumen direkt angeben!")); break;
    case 2: if (w[2] > 1000) fail(head + QStringLiteral("\": elektrisch beh. TW-Speicher: Volumen muss kleiner 1000l sein. Speicher bitte aufteilen und Volumen direkt angeben!")); break;
    case 3: if (w[2] > 500) fail(head + QStringLiteral("\": gasbeh. TW-Speicher: Volumen muss kleiner 500l sein. Speicher bitte aufteilen und Volumen direkt angeben!")); break;
    case 4:
        if (w[2] + w[3] > 1000) fail(head + QStringLiteral("\": bivalenter Solar-Speicher: Volumen muss kleiner 1000l sein. Speicher bitte aufteilen und Volumen direkt angeben!"));
        if (row.i(1) == 1 && !HasComponent(in.rows, s.ID, {1}, {6}, {7, 31}))
            fail(head + QStringLiteral("\": Es muss für die elektrische Nachheizung des bivalenten Speichers ein elektrischer TW-Erzeuger eingetragen werden."));
        break;
    case 5: if (w[2] > 1000) fail(head + QStringLiteral("\": Indirekt beheizter TW-Speicher im Bestand: Volumen muss kleiner als 1000l sein. Speicher bitte aufteilen!")); break;
    case 6: if (w[2] > 1000) fail(head + QStringLiteral("\": elektrisch beh. TW-Speicher im Bestand: Volumen muss kleiner 1000l sein. Speicher bitte aufteilen!")); break;
    default: if (w[2] < 100 || w[2] > 400) fail(head + QStringLiteral("\": gasbeh. TW-Speicher im Bestand: Volumen muss zwischen 100l und 400l sein. Speicher bitte entsprechend einteilen!")); break;
    }
    const double thTW = (st == 1 || st == 4 || st == 5) ? 50 : 55;
    const double tu = thetaU(row.Ort);
    const double fa = row.Ort == 1 ? 0.15 : 1.0;
    double q = 0;
    bool fS = false;
    if (st == 1 || st == 5) { q = (thTW - tu) * 1.2 * 350 * w[1] / 45 / A; fS = true; }
    else if (st == 2 || st == 6) q = (thTW - tu) * 350 * w[1] / 45 / A;
    else if (st == 3 || st == 7) q = (thTW - tu) * 350 * w[1] / 50 / A;
    else if (row.i(1) != 1) { q = (thTW - tu) * 1.2 * 350 * w[1] / 45 / A; fS = true; }
    else q = (thTW - tu) * 1.0 * 350 * w[1] / 45 / A;
    s.qTWs += q;
    b.qTW += q;
    const bool pump = st == 1 || st == 4 || st == 5;
    double he = 0;
    if (pump) {
        he = (st == 4 ? w[4] * w[5] : w[3] * w[4]) / 1000 / A;
        s.qTWsHE += he;
    }
    const double C = (1 - fa) * q * in.tHP / 350;
    const bool credit = !(st == 3 || st == 7) || row.i(1) == 2;
    if (credit) {
        s.qhTWs += C;
        b.qhTWGutschrift += C;
    }
    s.VSpeicher = w[2];
    s.VSolar = st == 4 ? w[3] : 0;
    if (pump) {
        s.qBS = w[1];
        s.ThetaUSpeicher = tu;
    }
    if (fS)
        s.fSpeicher = double(float(1 / 1.2)); // stored as single: 0.8333333
    static const char* heads[] = {"", "#FIndirekt beheizter Trinkwasserspeicher: ", "#FElektrisch beheizter Trinkwasserspeicher: ",
                                  "#FDirekt mit Gas beheizter Trinkwasserspeicher: ", "#FBivalenter Solarspeicher: ",
                                  "#FIndirekt beheizter Trinkwasserspeicher im Bestand: ", "#FElektrisch beheizter Trinkwasserspeicher im Bestand: ",
                                  "#FDirekt mit Gas beheizter Trinkwasserspeicher im Bestand: "};
    QStringList& p = s.Protokoll;
    p << QString::fromUtf8(heads[st]) + row.Bezeichnung << QString()
      << line(QStringLiteral("mittl. Temperatur des Warmwassers |SJ|DT|DW|D,|Dm:"), fmtN(thTW, 0), QStringLiteral(" °C"))
      << line(QStringLiteral("mittl. Umgebungstemperatur des Speichers |SJ|Du|D,|Dm:"), fmtN(tu, 0), QStringLiteral(" °C"))
      << line(QStringLiteral("Wärmeverlustfaktor des Speichers f|Da:"), fmtN(fa, 2))
      << line(QStringLiteral("Wärmeverlust Speicher q|DT|DW|D,|Ds|D,|Dw|De:"), fmtN(q, 2), kWh);
    if (pump)
        p << line(QStringLiteral("Hilfsenergie Pumpe q|DT|DW|D,|Ds|D,|Dh|De:"), fmtN(he, 2), kWh);
    if (credit)
        p << line(QStringLiteral("Heizwärmegutschrift q|Dh|D,|DT|DW|D,|Ds:"), fmtN(C, 2), kWh);
    p << QString();
    static const char* labels[] = {"", "indirekt beh. TW-Speicher", "elektrisch beh. TW-Speicher", "direkt mit Gas beh. TW-Speicher",
                                   "bivalenter Solar-Speicher", "Bestand: indirekt beh. TW-Speicher", "Bestand: elektrisch beh. TW-Speicher",
                                   "Bestand: direkt mit Gas beh. TW-Speicher"};
    static const char* texts[] = {"", "indirekt beheizter TW-Speicher", "elektrisch beheizter TW-Speicher", "direkt mit Gas beheizter TW-Speicher",
                                  "bivalenter TW-Solar-Speicher", "indirekt beheizter TW-Speicher", "elektrisch beheizter TW-Speicher",
                                  "direkt gasbeheizter TW-Speicher"};
    b.KomponentenText[1][std::size_t(s.StrangNr)][3] = QString::fromUtf8(labels[st]);
    if (st <= 3) r.TWSpeicherVolumen += w[2];
    else if (st == 4) r.TWSpeicherVolumen += w[2] + w[3];
    menge(1, 5, 0, QString::fromUtf8(texts[st]), 412, 0.0, QStringLiteral("Stück"));
}

void Engine::hEmission(int a, THStrang& s, const TechRow& row)
{
    const int st = row.SubTyp;
    if (st < 1 || st > 8)
        return;
    TBereich& b = r.Bereich[std::size_t(a)];
    static const double base[5] = {0, 3.3, 1.1, 0.7, 0.4};
    const double bv = row.i(1) >= 1 && row.i(1) <= 4 ? base[row.i(1)] : 0.0;
    double q = 0;
    switch (st) {
    case 1: q = bv + (row.Ort == 1 ? 1.1 : 0); break;
    case 2: case 5: q = bv; break;
    case 3: q = 0.7 + (row.Ort == 1 ? 1.1 : 0); break;
    case 4: q = 4.4 + (row.Ort == 1 ? 1.1 : 0); break;
    case 6: case 8: q = 9.6; break;
    case 7: q = bv + (row.Ort == 1 ? 1.1 : 0) + (s.HKTemp == 4 ? 3.0 : 0); break;
    default: break;
    }
    s.qHce = q;
    b.qhH += q;
    if (st == 7 || st == 8)
        s.HBestand = true;
    static const char* heads[] = {"", "#FFreie Heizflächen: ", "#FIntegrierte Heizflächen: ", "#FElektrische Direktheizung: ",
                                  "#FElektrische Speicherheizung: ", "#Felektrische Flächenheizung: ", "#FEinzelfeuerstätte: ",
                                  "#FBestand: freie Heizflächen: ", "#FBestand: Einzelfeuerstätte mit Intervallbetrieb: "};
    static const char* labels[] = {"", "freie Heizflächen", "integrierte Heizflächen", "el. Direktheizung", "el. Speicherheizung",
                                   "elektrische Flächenheizung", "Einzelfeuerstätte", "Bestand: freie Heizflächen",
                                   "Bestand: Einzelfeuerstätte mit Intervallbetrieb"};
    s.Protokoll << QString::fromUtf8(heads[st]) + row.Bezeichnung << QString()
                << line(QStringLiteral("Wärmeverluste q|DH|D,|Dc|De|D,|Dw|De:"), fmtN(q, 2), kWh) << QString();
    b.KomponentenText[3][std::size_t(s.StrangNr)][1] = QString::fromUtf8(labels[st]);
    if (st == 1 || st == 7)
        menge(3, 3, 0, QStringLiteral("freie Heizflächen"), 423, 0.0, QStringLiteral("Stück"));
    else if (st == 2)
        menge(3, 3, 0, QStringLiteral("integrierte Heizflächen"), 423, 0.0, QStringLiteral("Stück"));
}

void Engine::hDistribution(int a, THStrang& s, const TechRow& row, const W9& w)
{
    const int st = row.SubTyp;
    if (st != 1 && st != 2)
        return;
    TBereich& b = r.Bereich[std::size_t(a)];
    const bool old = st == 2;
    const double A = s.AN, tHP = in.tHP, t = 24;
    static const double thetaHK[5] = {0, 26, 38, 46, 56};
    double theta = old ? s.ThetaHKm : (s.HKTemp >= 1 && s.HKTemp <= 4 ? thetaHK[s.HKTemp] : 0);
    if (HasComponent(in.rows, row.SBNr, {3}, {3}, {2}) || HasComponent(in.rows, row.SBNr, {3}, {3}, {5})) {
        theta = old ? 29 : 26;
        if (s.HKTemp >= 2)
            msg(1, QStringLiteral("Heizkreis \"") + row.Bezeichnung
                       + QStringLiteral("\": wegen Übergabe mit integrierten Heizflächen wird die Heizkreistemperatur mit 35°C/28°C angesetzt."));
    }
    const double tu = thetaU(row.Ort);
    const double faV = row.Ort == 1 ? 0.15 : 1.0;
    const double faS = old ? w[8] : 0.15;
    const double faA = old ? w[9] * 0.8 : 0.1 * 0.8;
    double fP = 1.0;
    if (row.i(1) == 1)
        fP = std::max(1.0, 1.4 - 20 / A);
    const double QV = tHP * t * faV * w[1] * w[2] * (theta - tu) / 1000;
    const double QS = tHP * t * faS * w[3] * w[4] * (theta - 20) / 1000;
    const double QA = tHP * t * faA * w[5] * w[6] * (theta - 20) / 1000;
    const double q = (QV + QS + QA) / A;
    s.qHd += q;
    b.qhH += q;
    const double he = w[7] * tHP * 24 / fP / 1000 / A;
    s.qHdHE += he;
    QStringList& p = s.Protokoll;
    p << (old ? QStringLiteral("#FBestand: Zentrale Heizungsverteilung: ") : QStringLiteral("#FZentrale Warmwasser-Heizungsverteilung: ")) + row.Bezeichnung
      << QString()
      << line(QStringLiteral("mittl. Temperatur der Heizungs-Leitungen |SJ|DH|DK|D,|Dm:"), fmtN(theta, 0), QStringLiteral(" °C"))
      << line(QStringLiteral("mittl. Umgebungstemperatur der Verteiler-Leitungen |SJ|Du|D,|Dm:"), fmtN(tu, 0), QStringLiteral(" °C"))
      << line(QStringLiteral("Wärmeverlustfaktor der Verteiler-Leitungen f|Da:"), fmtN(faV, 2))
      << line(QStringLiteral("Wärmeverlustfaktor der Strang-Leitungen f|Da:"), fmtN(faS, 2));
    if (old)
        p << line(QStringLiteral("Wärmeverlustfaktor der Anbinde-Leitungen f|Da:"), fmtN(w[9], 2));
    p << line(QStringLiteral("Wärmeverlust Verteiler-Leitungen:"), fmtN(QV / A, 2), kWh)
      << line(QStringLiteral("Wärmeverlust Strang-Leitungen:"), fmtN(QS / A, 2), kWh)
      << line(QStringLiteral("Wärmeverlust Anbinde-Leitungen:"), fmtN(QA / A, 2), kWh)
      << line(QStringLiteral("Wärmeverlust Heizungsverteilung q|DH|D,|Dd|D,|Dw|De:"), fmtN(q, 2), kWh)
      << line(QStringLiteral("Korrekturfaktor für regelbare Pumpen f|DP:"), fmtN(fP, 2))
      << line(QStringLiteral("Hilfsenergiebedarf der Umwälzpumpe q|DH|D,|Dd|D,|Dh|De:"), fmtN(he, 2), kWh) << QString();
    b.KomponentenText[3][std::size_t(s.StrangNr)][2] = old ? QStringLiteral("Bestand: zentr. Heizungsverteilung") : QStringLiteral("zentr. WW-Heizungsverteilung");
    if (old)
        s.HBestand = true;
    menge(3, 4, 1, QStringLiteral("H Verteiler-Leitungen"), 422, w[1], QStringLiteral("m"));
    menge(3, 4, 2, QStringLiteral("H Strang-Leitungen"), 422, w[3], QStringLiteral("m"));
    menge(3, 4, 3, QStringLiteral("H Anbinde-Leitungen"), 422, w[5], QStringLiteral("m"));
}

void Engine::hBuffer(int a, THStrang& s, const TechRow& row, const W9& w)
{
    if (row.SubTyp != 1)
        return;
    TBereich& b = r.Bereich[std::size_t(a)];
    if (w[2] > 1000)
        fail(V() + QStringLiteral("H-Strang \"") + s.StrangName
             + QStringLiteral("\": Heizkreis-Pufferspeicher: Volumen muss kleiner 1000l sein. Speicher bitte aufteilen und Volumen direkt angeben!"));
    static const double thetaHK[5] = {0, 26, 38, 46, 56};
    const double theta = s.HKTemp >= 1 && s.HKTemp <= 4 ? thetaHK[s.HKTemp] : 0;
    const double tu = thetaU(row.Ort);
    const double fa = row.Ort == 1 ? 0.15 : 1.0;
    const double A = s.AN;
    const double q = fa * 1.2 * (theta - tu) * in.tHP * w[1] / 45 / A;
    s.qHs += q;
    b.qhH += q;
    const double he = w[3] * w[4] / 1000 / A;
    s.qHsHE += he;
    s.Protokoll << QStringLiteral("#FHeizkreis-Pufferspeicher: ") + row.Bezeichnung << QString()
                << line(QStringLiteral("mittl. Temperatur des Heizkreises |SJ|DH|DK|D,|Dm:"), fmtN(theta, 0), QStringLiteral(" °C"))
                << line(QStringLiteral("mittl. Umgebungstemperatur des Speichers |SJ|Du|D,|Dm:"), fmtN(tu, 0), QStringLiteral(" °C"))
                << line(QStringLiteral("Wärmeverlustfaktor des Speichers f|Da:"), fmtN(fa, 2))
                << line(QStringLiteral("Wärmeverlust Speicher q|DH|D,|Ds|D,|Dw|De:"), fmtN(q, 2), kWh)
                << line(QStringLiteral("Hilfsenergie Pumpe q|DH|D,|Ds|D,|Dh|De:"), fmtN(he, 2), kWh) << QString();
    b.KomponentenText[3][std::size_t(s.StrangNr)][3] = QStringLiteral("Heizkreis-Pufferspeicher");
    r.PufferVolumen += w[2];
    menge(3, 5, 0, QStringLiteral("Heizkreis-Pufferspeicher"), 429, 0.0, QStringLiteral("Stück"));
}

} // namespace wb::calc4108::plant
