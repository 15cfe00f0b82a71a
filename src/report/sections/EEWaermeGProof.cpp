#include "report/sections/EEWaermeGProof.h"

#include "kernel18599/coupling/KernelVariants.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/SectionTables.h"
#include "shell/base/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wb::report {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// a / b, or "none" (NaN) when b is 0
double ratio(double a, double b) { return b == 0 ? kNone : a / b; }

// WriteFmt with "--" in place of every directive whose number is NaN (an undercut whose
// divisor is 0).
void writeGuarded(TfrmAusgabe& frm, const QString& fmt, const QVariantList& args)
{
    QString f;
    QVariantList kept;
    qsizetype argi = 0;
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        if (fmt.at(i) != u'%') {
            f += fmt.at(i);
            continue;
        }
        if (i + 1 < fmt.size() && fmt.at(i + 1) == u'%') {
            f += QStringLiteral("%%");
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < fmt.size() && !fmt.at(j).isLetter())
            ++j;
        const QVariant a = argi < args.size() ? args.at(argi) : QVariant();
        ++argi;
        if (a.typeId() == QMetaType::Double && std::isnan(a.toDouble())) {
            f += QStringLiteral("--");
        } else {
            f += fmt.mid(i, j - i + 1);
            kept << a;
        }
        i = j;
    }
    frm.WriteFmt(f, kept);
}

// a NaN undercut counts as none
double counted(double v) { return std::isnan(v) ? 0.0 : v; }

const wb::kernel::KernelBuilding* kernelBuilding(TfrmAusgabe& frm, int variant)
{
    if (!frm.FProjekt)
        return nullptr;
    const wb::project::IReportPart18599* part = frm.IsProjekt2() ? frm.FProjekt->PartNWG()
                                               : frm.IsProjekt3() ? frm.FProjekt->PartWG()
                                                                  : nullptr;
    return part ? part->KernelVariants()[variant].Building.get() : nullptr;
}

double kernelSingle(const wb::kernel::KernelBuilding& b, const char* role, const char* key)
{
    const QString r = QString::fromLatin1(role), k = QString::fromLatin1(key);
    return b.result(r, k).computed ? double(b.single(r, k)) : 0.0;
}

double usefulPart(const wb::kernel::KernelBuilding& b, const char* service, int part)
{
    const auto& v = b.result(QStringLiteral("UsefulEnergy"));
    if (!v.computed)
        return 0.0;
    const wb::kernel::KernelSeries& s = v.summary.Part(QString::fromLatin1(service), part);
    return s.isComputed() ? double(s.Annual()) : 0.0;
}

void leave(TfrmAusgabe& frm) { frm.LeaveTable(true); }

void selectFragment(TfrmAusgabe& frm, const char* fragment, const char* table, qint64 block)
{
    InsertCachedFragment(frm, QString::fromLatin1(fragment));
    frm.SelectTable(QString::fromLatin1(table) + u'x', QString::fromLatin1(table) + u'_' + QString::number(block));
}

// The coverage sentence and the sufficiency text of a measure; source names what covers the
// heat where it differs from what the rest of the sentences name.
void coverage(TfrmAusgabe& frm, const TEEWaermeGProofInput& in, const TEEWaermeGProofInput::Measure& m, const char* what,
              const char* measure, const char* source = nullptr)
{
    const QString w = QString::fromUtf8(what);
    frm.WriteFmt(QStringLiteral("\nDer Wärmeenergiebedarf Heizung, Kühlung und Warmwasser des Gebäudes beträgt %.0n kWh/a. Durch die ")
                     + (source ? QString::fromUtf8(source) : w)
                     + QStringLiteral(" werden %.0n kWh/a gedeckt. Der Anteil Wärmeenergie des Gebäudes, welcher durch die ") + w
                     + QStringLiteral(" gedeckt wird, beträgt damit %.1f %%.\n"),
                 {in.QWE, m.Heat, 100 * m.Share});
    const QString n = QString::fromLatin1(measure);
    if (m.Fulfilment >= 1)
        frm.WriteMarkedText(QStringLiteral("\nDie vorhandene ") + w + QStringLiteral(" ist damit als Nachweis der Maßnahme ") + n
                     + QStringLiteral(" ausreichend.\n"));
    else
        frm.WriteFmt(QStringLiteral("\nDie vorhandene ") + w + QStringLiteral(" erfüllt die Maßnahme ") + n
                         + QStringLiteral(" damit zu %.1f %%\n"),
                     {100 * m.Fulfilment});
}

void demandTable(TfrmAusgabe& frm, const TEEWaermeGProofInput& in, qint64 block)
{
    const char* fragment = in.Kind == 2 ? "ee0b" : in.Kind == 3 ? "ee0c" : "ee0a";
    selectFragment(frm, fragment, "EE0", block);
    std::vector<double> rows;
    if (in.Kind == 1) {
        rows = {in.HeatingOutput + in.HeatRecoveryGain, in.HotWaterOutput, in.QWE};
    } else {
        rows = in.Demands;
        rows.resize(in.Kind == 2 ? 7 : 5, 0.0);
        if (in.Demands.empty())
            rows.back() = in.QWE;
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        CellFmt(frm, 2, int(i) + 1, QStringLiteral("%.0n kWh/a"), rows[i]);
    leave(frm);
}

void measureOne(TfrmAusgabe& frm, const TEEWaermeGProofInput& in, qint64 block)
{
    const TEEWaermeGProofInput::Measure& m = in.Measures[0];
    selectFragment(frm, "ee1", "EE1", block);
    frm.SelectCell(1, 3);
    if ((in.Kind == 1 || in.Kind == 3) && in.EEI1 == 0) {
        const double f = in.AnzWE > 2 ? 0.03 : 0.04;
        frm.WriteFmt(QStringLiteral("\nDas Wohngebäude mit %d Wohneinheit") + (in.AnzWE > 1 ? QStringLiteral("en") : QString())
                         + QStringLiteral(" hat eine Gebäudenutzfläche gem. EnEV von %.1n m². Die Aperturfläche beträgt %.1n m². "
                                          "Notwendig sind mindestens %.2f m² je Quadratmeter Gebäudenutzfläche und damit mindestens %.1n m².\n"),
                     {in.AnzWE, in.AN, in.Aperture, f, f * in.AN});
        if (m.Fulfilment >= 1)
            frm.WriteMarkedText(QStringLiteral("\nDie vorhandene Kollektorfläche ist damit als Nachweis der Maßnahme I ausreichend.\n"));
        else
            frm.WriteFmt(QStringLiteral("\nDie vorhandene Kollektorfläche deckt die Maßnahme I damit zu %.1f %%\n"), {100 * m.Fulfilment});
    } else {
        frm.WriteFmt(QStringLiteral("\nDer Wärmeenergiebedarf Heizung, Kühlung und Warmwasser des Gebäudes beträgt %.0n kWh/a. Durch die "
                                    "Solaranlage (Aperturfläche %.1n m²) werden %.0n kWh/a gedeckt. Der Anteil Wärmeenergie des Gebäudes, "
                                    "welcher durch die Solaranlage gedeckt wird, beträgt damit %.1f %%.\n"),
                     {in.QWE, in.Aperture, m.Heat, 100 * m.Share});
        if (m.Fulfilment >= 1)
            frm.WriteMarkedText(QStringLiteral("\nDie vorhandene Solaranlage ist damit als Nachweis der Maßnahme I ausreichend.\n"));
        else
            frm.WriteFmt(QStringLiteral("\nDie vorhandene Solaranlage erfüllt die Maßnahme I damit zu %.1f %%\n"), {100 * m.Fulfilment});
    }
    leave(frm);
}

void measureTwo(TfrmAusgabe& frm, const TEEWaermeGProofInput& in, qint64 block)
{
    const TEEWaermeGProofInput::Measure& m = in.Measures[1];
    switch (in.EEI2) {
    case 0:
        selectFragment(frm, "ee21", "EE21", block);
        frm.SelectCell(1, 5);
        coverage(frm, in, m, "gasförmige Biomasse", "II");
        leave(frm);
        break;
    case 1:
        selectFragment(frm, "ee22", "EE22", block);
        leave(frm);
        break;
    case 2:
        selectFragment(frm, "ee23", "EE23", block);
        frm.SelectCell(1, 6);
        coverage(frm, in, m, "feste Biomasse", "II");
        leave(frm);
        break;
    default: break;
    }
}

void measureThree(TfrmAusgabe& frm, const TEEWaermeGProofInput& in, qint64 block)
{
    const TEEWaermeGProofInput::Measure& m = in.Measures[2];
    if (in.EEI3 == 0 || in.EEI3 == 1) {
        static const char* const sentence[2][2] = {
            {"Die Wärmepumpe (Quelle Luft, ohne Warmwasserbereitung) weist eine Jahresarbeitszahl von mindestens 3,5 auf.",
             "Die Wärmepumpe (Quelle Luft, mit Warmwasserbereitung) weist eine Jahresarbeitszahl von mindestens 3,3 auf."},
            {"Die Wärmepumpe (Quelle nicht Luft, ohne Warmwasserbereitung) weist eine Jahresarbeitszahl von mindestens 4,0 auf.",
             "Die Wärmepumpe (Quelle nicht Luft, mit Warmwasserbereitung) weist eine Jahresarbeitszahl von mindestens 3,8 auf."}};
        selectFragment(frm, "ee31", "EE31", block);
        frm.SelectCell(1, 3);
        frm.WriteMarkedText(QString::fromUtf8(sentence[in.EEI3][in.EEB33 ? 1 : 0]));
    } else if (in.EEI3 == 2) {
        selectFragment(frm, "ee32", "EE32", block);
    } else {
        return;
    }
    frm.SelectCell(1, 5);
    coverage(frm, in, m, "Wärmepumpe", "III");
    leave(frm);
}

void measureFive(TfrmAusgabe& frm, const TEEWaermeGProofInput& in, qint64 block)
{
    const TEEWaermeGProofInput::Measure& m = in.Measures[4];
    switch (in.EEI5) {
    case 0:
    case 1:
        selectFragment(frm, in.EEI5 == 0 ? "ee51" : "ee51a", in.EEI5 == 0 ? "EE51" : "EE51a", block);
        frm.SelectCell(1, 3);
        frm.WriteMarkedText(in.EEI5 == 0 ? QStringLiteral("Die Wärmepumpe weist eine Jahresarbeitszahl von mindestens 4,0 auf.")
                                  : QStringLiteral("Die Wärmepumpe weist eine Jahresarbeitszahl von mindestens 1,2 auf."));
        leave(frm);
        break;
    case 2:
        selectFragment(frm, "ee52", "EE52", block);
        frm.SelectCell(1, 5);
        coverage(frm, in, m, "Wärmerückgewinnung", "V");
        leave(frm);
        break;
    case 3:
        selectFragment(frm, "ee53", "EE53", block);
        frm.SelectCell(1, 4);
        // the waste heat covers; the share and the sufficiency speak of the heat recovery
        coverage(frm, in, m, "Wärmerückgewinnung", "V", "Abwärmenutzung");
        leave(frm);
        break;
    default: break;
    }
}

void measureSeven(TfrmAusgabe& frm, const TEEWaermeGProofInput& in, qint64 block)
{
    const double qpA = ratio(in.Qp, in.AN);
    const double qr = std::isnan(qpA) ? kNone : ratio(qpA, in.qpZul);
    const double E = std::isnan(qr) ? kNone : (1 - qr) * 100;
    const double htA = ratio(in.Ht, in.A);
    double K = kNone;
    if (in.Kind == 1 || in.Kind == 3)
        K = std::isnan(htA) || std::isnan(ratio(htA, in.HtZul)) ? kNone : (1 - htA / in.HtZul) * 100;
    selectFragment(frm, "ee7", "EE7", block);
    frm.SelectCell(1, 3);
    frm.SetTabStops({6.5, 10.0}, 0);
    writeGuarded(frm,
                 QStringLiteral("\nzulässiger Primärenergiebedarf:\t%.1n kWh/(m²a)\nvorhandener Primärenergiebedarf:\t%.1n kWh/(m²a)\t"
                                "(Unterschreitung um %.1f %%)\n"),
                 {in.qpZul, qpA, E});
    double P = 100.001, R = 100;
    if (in.Kind == 1 || in.Kind == 3) {
        writeGuarded(frm,
                     QStringLiteral("zulässiger Transmissionswärmeverlust:\t%.3n W/(m²K)\nvorhandener Transmissionswärmeverlust:\t%.3n W/(m²K)\t"
                                    "(Unterschreitung um %.1f %%)\n"),
                     {in.HtZul, htA, K});
    } else {
        double k = 1.0;
        QString label;
        static const char* const names[4] = {"opake Bauteile", "transparente Bauteile", "Vorhangfassaden", "Oberlichter"};
        for (const TMeanUGroup& g : in.MeanU) {
            if (g.Count <= 0)
                continue;
            for (std::size_t c = 0; c < 4; ++c) {
                const double um = g.U[c], max = g.Max[c];
                if (!(um > 0) || max == 0) // a category without limit counts as none
                    continue;
                const double r = 1 - um / max;
                if (r < k) {
                    k = r;
                    label = u'"' + QString::fromUtf8(names[c]) + QStringLiteral("\" in normal beheizten Bereichen");
                }
            }
        }
        K = 100 * k;
        if (K >= 100)
            K = 0;
        else
            frm.WriteFmt(QStringLiteral("\nDie geringste Unterschreitung der mittleren U-Werte erfolgt bei der Bauteilgruppe %s.\t\t"
                                        "(Unterschreitung um %.1f %%)\n"),
                         {label, K});
        if (in.PublicBuilding) {
            frm.WriteMarkedText(QStringLiteral("\nNachweis der Unterschreitung des Transmissionswärmeverlustes bei öffentlichen Gebäuden:\n"));
            const double existing = ratio(in.Ht, in.A);
            if (in.Existing) {
                frm.WriteMarkedText(QStringLiteral("Das Gebäude wird grundlegend saniert, der 1,4-fache Transmissionswärmeverlust Referenzgebäude muss "
                                            "um 20% unterschritten werden.\n"));
                const double q = ratio(in.Ht, 1.4 * in.HtRef);
                P = std::isnan(q) ? kNone : (1 - q) * 100;
                R = 20;
                writeGuarded(frm,
                             QStringLiteral("\n1,4 * H|DT´ Referenzgebäude:\t%.3n W/(m²K)\nvorhandener H|DT´:\t%.3n W/(m²K)\t"
                                            "(Unterschreitung um %.1f %%)\n"),
                             {ratio(1.4 * in.HtRef, in.A), existing, P});
            } else {
                frm.WriteMarkedText(QStringLiteral("Das Gebäude wird neu errichtet, der Transmissionswärmeverlust Referenzgebäude muss um 30% "
                                            "unterschritten werden.\n"));
                const double q = ratio(in.Ht, in.HtRef);
                P = std::isnan(q) ? kNone : (1 - q) * 100;
                R = 30;
                writeGuarded(frm,
                             QStringLiteral("\nH|DT´ Referenzgebäude:\t%.3n W/(m²K)\nvorhandener H|DT´:\t%.3n W/(m²K)\t"
                                            "(Unterschreitung um %.1f %%)\n"),
                             {ratio(in.HtRef, in.A), existing, P});
            }
        }
    }
    const double e = counted(E), kk = counted(K), p = counted(P);
    const double m = std::min(e, kk);
    if (m >= 15 && p + 0.001 >= R)
        frm.WriteFmt(QStringLiteral("\nDie vorhandene Unterschreitung der EnEV ist damit als Nachweis der Maßnahme VII ausreichend. "
                                    "(Unterschreitung EnEV %.1f %%)\n"),
                     {std::min({e, kk, p})});
    else
        frm.WriteFmt(QStringLiteral("\nDie vorhandene Unterschreitung der EnEV erfüllt die Maßnahme VII damit zu %.1f %%\n"),
                     {std::min(m / 15 * 100, 100 * p / R)});
    leave(frm);
}

void measureEight(TfrmAusgabe& frm, const TEEWaermeGProofInput& in, qint64 block)
{
    const TEEWaermeGProofInput::Measure& m = in.Measures[7];
    static const char* const network[4] = {
        "Das angeschlossene Wärmenetz wird zu einem wesentlichen Teil aus erneuerbarer Energie versorgt.",
        "Das angeschlossene Wärmenetz wird zu mindestens 50% aus Anlagen zur Nutzung von Abwärme versorgt.",
        "Das angeschlossene Wärmenetz wird zu mindestens 50% aus KWK-Anlagen versorgt.",
        "Das angeschlossene Wärmenetz wird zu mindestens 50% aus einer Kombination von erneuerbaren Energien, Abwärme und KWK-Anlagen versorgt."};
    selectFragment(frm, "ee8", "EE8", block);
    if (in.EEI8 >= 0 && in.EEI8 <= 3) {
        frm.SelectCell(1, 2);
        frm.WriteMarkedText(QString::fromUtf8(network[in.EEI8]));
    }
    frm.SelectCell(1, 3);
    frm.WriteFmt(QStringLiteral("\nDer Wärmeenergiebedarf Heizung, Kühlung und Warmwasser des Gebäudes beträgt %.0n kWh/a. Der erforderliche "
                                "Deckungsanteil durch die Fernwärme/-kälte beträgt nach EEWärmeG §7 (1) Nr. 3 Satz 2 und 3 %.0f %%. Durch die "
                                "Fernwärme/-kälte werden %.0n kWh/a gedeckt. Der Anteil Wärmeenergie des Gebäudes, welcher durch die "
                                "Fernwärme/-kälte gedeckt wird, beträgt damit %.1f %%.\n"),
                 {in.QWE, 100 * in.NFWFulfillmentRatio, m.Heat, 100 * m.Share});
    if (m.Fulfilment >= 1)
        frm.WriteMarkedText(QStringLiteral("\nDie vorhandene Fernwärme/-kälte ist damit als Nachweis der Maßnahme VIII ausreichend.\n"));
    else
        frm.WriteFmt(QStringLiteral("\nDie vorhandene Fernwärme/-kälte erfüllt die Maßnahme VIII damit zu %.1f %%\n"), {100 * m.Fulfilment});
    leave(frm);
}

} // namespace

std::vector<double> KernelHeatDemands(TfrmAusgabe& frm, int variant)
{
    if (variant < 0 || variant > 29)
        throw EInternException(QStringLiteral("Variante %1 außerhalb des Bereichs 0..29").arg(variant));
    const wb::kernel::KernelBuilding* b = kernelBuilding(frm, variant);
    if (!b)
        return {};
    std::vector<double> rows;
    const double dhw = kernelSingle(*b, "ChainFactor", "DHW/b");
    if (frm.IsProjekt2()) {
        // static and air-handling heating, hot water, room and air-handling cooling, steam
        // humidification (the kernel has no humidification: 0)
        rows = {usefulPart(*b, "Heating", 1), usefulPart(*b, "Heating", 2), dhw, usefulPart(*b, "Cooling", 1),
                usefulPart(*b, "Cooling", 2), 0.0};
    } else {
        rows = {usefulPart(*b, "Heating", 1), usefulPart(*b, "Heating", 2), dhw, kernelSingle(*b, "ChainFactor", "Cooling/b")};
    }
    rows.push_back(kernelSingle(*b, "RenewableResults", "HeatColdDemand"));
    return rows;
}

TEEWaermeGProofInput EEWaermeGProofInput(TfrmAusgabe& frm, int variant)
{
    if (variant < 0 || variant > 29)
        throw EInternException(QStringLiteral("Variante %1 außerhalb des Bereichs 0..29").arg(variant));
    TEEWaermeGProofInput in;
    in.Kind = frm.FProjekt ? frm.FProjekt->ProjectKind() : 1;
    wb::shell::MemTable* p = frm.FProjekt ? frm.FProjekt->ProjektTabelle() : nullptr;
    const auto flag = [&](const char* f) { return FieldValue(p, f).toBool(); };
    const auto integer = [&](const char* f, int def) {
        const QVariant v = FieldValue(p, f);
        return v.isNull() ? def : v.toInt();
    };
    in.NoEEG = flag("NoEEG");
    in.PublicBuilding = flag("PublicBuilding");
    in.EEB33 = flag("EEB33");
    in.AnzWE = integer("AnzWE", 1);
    in.EEI1 = integer("EEI1", 0);
    in.EEI2 = integer("EEI2", 0);
    in.EEI3 = integer("EEI3", 0);
    in.EEI5 = integer("EEI5", 0);
    in.EEI8 = integer("EEI8", 0);
    const QVariant nfw = FieldValue(p, "NFWFulfillmentRatio");
    in.NFWFulfillmentRatio = nfw.isNull() ? 1.0 : nfw.toDouble();
    in.Existing = frm.FProjekt && frm.FProjekt->ReportFlags().ExistingBuilding;
    if (const wb::project::TVarErgebnis* r = frm.FProjekt ? frm.FProjekt->CommonResults(variant) : nullptr) {
        in.AN = r->AN;
        in.A = r->A;
        in.Qp = r->Qp;
        in.Ht = r->Ht;
        in.HtRef = r->HtRef;
        in.qpZul = r->qpZul;
        in.HtZul = r->HtZul;
        in.HeatingOutput = r->QhOutg;
        in.HotWaterOutput = r->QwOutg;
        in.HeatRecoveryGain = r->WRGGewinn;
        in.Aperture = r->Aperturflaeche;
        in.QWE = r->QWE;
        in.Fulfilment = r->EEWaermeGErfuellung;
        for (std::size_t i = 0; i < 8; ++i)
            in.Measures[i] = {r->EEWaermeG[i].Used != 0, r->EEWaermeG[i].Waerme, r->EEWaermeG[i].Anteil, r->EEWaermeG[i].Erfuellung};
    }
    if (in.Kind == 2 || in.Kind == 3)
        in.Demands = KernelHeatDemands(frm, variant);
    if (in.Kind == 2)
        in.MeanU = KernelMeanUGroups(frm, variant);
    in.Issuer = frm.Env().Kopfzeilen;
    return in;
}

void WriteEEWaermeGProof(TfrmAusgabe& frm, int variant, qint64 block)
{
    WriteEEWaermeGProof(frm, block, EEWaermeGProofInput(frm, variant));
}

void WriteEEWaermeGProof(TfrmAusgabe& frm, qint64 block, const TEEWaermeGProofInput& in)
{
    if (in.NoEEG) {
        InsertCachedFragment(frm, QStringLiteral("eewgn"));
        return;
    }
    InsertCachedFragment(frm, QStringLiteral("eewg"));
    if (in.Kind == 2 && in.PublicBuilding)
        frm.WriteMarkedText(QStringLiteral("Das Gebäude ist ein öffentliches Gebäude im Sinne des EEWärmeG")
                       + (in.Existing ? QStringLiteral(" und das Gebäude ist ein bestehendes Gebäude.\r") : QStringLiteral(".\r")));
    demandTable(frm, in, block);
    frm.NewParagraph();
    frm.WriteFmtStyled(11, ReportDocument::stBold, QStringLiteral("Deckung durch regenerativer Energie nach EEWärmeG\r\n"));
    if (in.Measures[0].Used)
        measureOne(frm, in, block);
    if (in.Measures[1].Used)
        measureTwo(frm, in, block);
    if (in.Measures[2].Used)
        measureThree(frm, in, block);
    if (in.Measures[3].Used) {
        selectFragment(frm, "ee4", "EE4", block);
        leave(frm);
    }
    if (in.Measures[4].Used)
        measureFive(frm, in, block);
    if (in.Measures[5].Used) {
        selectFragment(frm, "ee6", "EE6", block);
        frm.SelectCell(1, 3);
        coverage(frm, in, in.Measures[5], "KWK", "VI");
        leave(frm);
    }
    if (in.Measures[6].Used)
        measureSeven(frm, in, block);
    if (in.Measures[7].Used)
        measureEight(frm, in, block);
    frm.NewParagraph();
    frm.WriteMarkedText(QStringLiteral("Mit den angegebenen Maßnahmen ist das EEWärmeG ")
                   + (in.Fulfilment >= 1 ? QStringLiteral("erfüllt") : QStringLiteral("nicht erfüllt")) + u'.');
    frm.NewParagraph();
    selectFragment(frm, "eegu", "EEGU", block);
    frm.SelectCell(0, 0);
    QString issuer = QStringLiteral("Aussteller:\n");
    for (int i = 0; i < 6; ++i) {
        issuer += i < in.Issuer.size() ? in.Issuer.at(i).left(100) : QString();
        if (i < 5)
            issuer += u'\n';
    }
    frm.WritePlain(issuer);
    leave(frm);
}

} // namespace wb::report
