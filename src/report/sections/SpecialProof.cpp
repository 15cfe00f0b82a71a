/*
 * Writes a special proof, in which up to three kinds of limit are compared with the variant's
 * values and combined into one verdict. The caller supplies transmission loss and primary energy
 * ready calculated, while the mean U-values are read from the kernel building unless the caller
 * hands them over. Each check writes its own lines and result, and a failed one clears a shared
 * flag that is never set again. The closing sentence reports that flag, so it has to come after
 * all checks.
 */
#include "report/sections/SpecialProof.h"

#include "kernel18599/coupling/KernelVariants.h"
#include "report/engine/TfrmAusgabe.h"
#include "shell/base/Exceptions.h"

#include <cmath>

namespace wb::report {

std::array<TMeanUGroup, 2> KernelMeanUGroups(TfrmAusgabe& frm, int variant)
{
    // The variant indexes KernelVariants() below, so it is checked before anything is read.
    if (variant < 0 || variant > 29)
        throw EInternException(QStringLiteral("Variante %1 außerhalb des Bereichs 0..29").arg(variant));
    // Value-initialised, so the early returns hand back groups with Count 0, which the proof
    // reports as having no such building parts.
    std::array<TMeanUGroup, 2> g{};
    const wb::project::IReportPart18599* part = frm.FProjekt ? frm.FProjekt->PartNWG() : nullptr;
    if (!part)
        return g;
    const wb::kernel::KernelBuilding* b = part->KernelVariants()[variant].Building.get();
    if (!b)
        return g;
    // The kernel numbers its entries 1 to 8 in one run: 1 to 4 belong to the first group, 5 to 8
    // to the second. For i = 5 the names are U6, Max6 and A6, stored in group 1 at position 1.
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i + 1);
        TMeanUGroup& group = g[std::size_t(i / 4)];
        group.U[std::size_t(i % 4)] = b->single(QStringLiteral("MeanU"), QStringLiteral("U") + n);
        group.Max[std::size_t(i % 4)] = b->single(QStringLiteral("MeanU"), QStringLiteral("Max") + n);
        // Count is the number of categories with an area, not of components. Only its being 0
        // matters to the proof.
        if (b->single(QStringLiteral("MeanU"), QStringLiteral("A") + n) > 0)
            ++group.Count;
    }
    return g;
}

// Limit comes first, existing value second; swapping them reverses the verdict. The caller has to
// combine the returned result with the others.
bool FormatComplianceResult(TfrmAusgabe& frm, double limit, double existing)
{
    // The deviation is relative to the limit: 0.4 against a limit of 0.5 gives |0.8 - 1| * 100 =
    // 20.0 % below it. The absolute value is enough because the wording already names the
    // direction.
    const double p = std::fabs(existing / limit - 1) * 100;
    // A value equal to the limit counts as kept, with a deviation of 0.0 %. There is no tolerance
    // here, unlike in the U-value check of WriteSpecialProof.
    const bool kept = limit >= existing;
    frm.WriteBold(FormatText(kept ? QStringLiteral("-> eingehalten (Unterschreitung um %.1f %%)\r")
                                  : QStringLiteral("-> nicht eingehalten (Überschreitung um %.1f %%)\r"),
                             {p}, false));
    frm.NewParagraph();
    return kept;
}

void WriteSpecialProof(TfrmAusgabe& frm, int variant, qint64 key, const TSpecialProofInput& in,
                       const std::array<TMeanUGroup, 2>* groups)
{
    // Starts as fulfilled: a proof in which no check is active ends with a positive verdict.
    bool ok = true;
    auto comply = [&](double limit, double existing) {
        if (!FormatComplianceResult(frm, limit, existing))
            ok = false;
    };
    // the name is part of the format: a "%" in it is written as such
    frm.WriteFmtStyled(11, ReportDocument::stBold, QStringLiteral("Sondernachweis: ") + QString(in.Name).replace(u'%', QStringLiteral("%%")) + u'\r');
    frm.NewParagraph();
    frm.SetTabStops({14.0}, 0);
    // With NoEnEV set, RegularMet is neither printed nor counted; otherwise an unfulfilled regular
    // proof fails the special proof whatever the other results are.
    if (!in.NoEnEV) {
        frm.WriteMarkedText(QStringLiteral("Der reguläre EnEV-Nachweis muss als Voraussetzung für Sondernachweise erfüllt sein.\r"));
        frm.WriteBold(in.RegularMet ? QStringLiteral("-> eingehalten\r") : QStringLiteral("-> nicht eingehalten\r"));
        if (!in.RegularMet)
            ok = false;
        frm.NewParagraph();
    }
    const QString existingHt = QStringLiteral("vorhandener Wert des spezifischen Transmissionswärmeverlustes H|DT':\t");
    // The absolute and the percentage limit are independent. When both are set, both are written
    // and both must be kept; a limit of 0.01 or less counts as not set.
    if (in.CheckHt) {
        if (in.HtMax > 0.01) {
            frm.WriteFmt(QStringLiteral("Höchstwert des spezifischen Transmissionswärmeverlustes H|DT':\t%.3n W/(m²K)\r"), {in.HtMax});
            frm.WriteFmt(existingHt + QStringLiteral("%.3n W/(m²K)\r"), {in.Ht});
            comply(in.HtMax, in.Ht);
        }
        if (in.HtPercent > 0.01) {
            // Chooses the basis of the percentage, the reference building or the permitted value.
            // For 85 % of HtRef = 0.4 the limit is 85 * 0.4 / 100 = 0.34, printed as 0.85 * 0.400.
            if (in.HtRelativeToRef) {
                const double limit = in.HtPercent * in.HtRef / 100;
                frm.WriteFmt(QStringLiteral("spezifischer Transmissionswärmeverlust Referenzgebäude H|DT' (100%%-Wert):\t%.3n W/(m²K)\r"), {in.HtRef});
                frm.WriteFmt(QStringLiteral("max. Prozentwert des spezifischen Transmissionswärmeverlustes H|DT' des Referenzgebäudes:\t%.0f %%\r"),
                             {in.HtPercent});
                frm.WriteFmt(QStringLiteral("Höchstwert des spezifischen Transmissionswärmeverlustes H|DT': %.2f * %.3f =\t%.3n W/(m²K)\r"),
                             {in.HtPercent / 100, in.HtRef, limit});
                frm.WriteFmt(existingHt + QStringLiteral("%.3n W/(m²K)\r"), {in.Ht});
                comply(limit, in.Ht);
            } else {
                const double limit = in.HtPercent * in.HtZul / 100;
                frm.WriteFmt(QStringLiteral("max. Prozentwert des zul. spezifischen Transmissionswärmeverlustes zul. H|DT' gem. EnEV:\t%.0f %%\r"),
                             {in.HtPercent});
                frm.WriteFmt(QStringLiteral("zulässiger spezifischer Transmissionswärmeverlust (Neubau) zul. H|DT' gemäß EnEV:\t%.3f W/(m²K)\r"),
                             {in.HtZul});
                frm.WriteFmt(QStringLiteral("Höchstwert des spezifischen Transmissionswärmeverlustes H|DT': %.2f * %.3f =\t%.3f W/(m²K)\r"),
                             {in.HtPercent / 100, in.HtZul, limit});
                frm.WriteFmt(existingHt + QStringLiteral("%.3f W/(m²K)\r"), {in.Ht});
                comply(limit, in.Ht);
            }
        }
    }
    if (in.CheckQp) {
        // Same pattern as for the transmission loss, with an absolute and a percentage limit that
        // can both apply.
        if (in.QpMax > 0.01) {
            frm.WriteFmt(QStringLiteral("Höchstwert (absolut) des Primärenergiebedarfes Q|DP:\t%.1f kWh/(m²a)\r"), {in.QpMax});
            frm.WriteFmt(QStringLiteral("vorhandener Wert (absolut) des Primärenergiebedarfes Q|DP:\t%.1f kWh/(m²a)\r"), {in.Qp});
            comply(in.QpMax, in.Qp);
        }
        if (in.QpPercent > 0.01) {
            // With 70 % of a permitted 60 kWh/(m²a) the limit is 42. The comparison uses this
            // unrounded product, not the printed figure.
            const double limit = in.QpPercent * in.QpZul / 100;
            frm.WriteFmt(QStringLiteral("max. Prozentwert des zul. Primärenergiebedarfes zul. Q|DP gemäß EnEV:\t%.0f %%\r"), {in.QpPercent});
            frm.WriteFmt(QStringLiteral("zulässiger Primärenergiebedarf (Neubau) zul. Q|DP gem. EnEV:\t%.1f kWh/(m²a)\r"), {in.QpZul});
            if (in.KfWNote)
                frm.WriteMarkedText(QStringLiteral("(gemäß Merkblatt KfW ohne Berücksichtigung der ab 01.01.2016 gültigen Verschärfung der EnEV)\r"));
            frm.WriteFmt(QStringLiteral("Höchstwert des Primärenergiebedarfes Q|DP: %.2f * %.1f =\t%.1n kWh/(m²a)\r"),
                         {in.QpPercent / 100, in.QpZul, limit});
            frm.WriteFmt(QStringLiteral("vorhandener Wert des Primärenergiebedarfes Q|DP:\t%.1n kWh/(m²a)\r"), {in.Qp});
            comply(limit, in.Qp);
        }
    }
    // Only the second project kind gets this part; for others CheckMeanU has no effect on text or
    // verdict.
    if (in.CheckMeanU && frm.IsProjekt2()) {
        const std::array<TMeanUGroup, 2> g = groups ? *groups : KernelMeanUGroups(frm, variant);
        static const char* const labels[] = {"opake Bauteile nach Außen:\n", "transparente Fenster:\n", "Vorhangfassaden:\n",
                                             "Oberlichtsysteme:\n"};
        const struct {
            const char *heading, *none, *prefix;
        } parts[] = {
            {"Nachweis der mittleren U-Werte für normal beheizte Gebäudeteile\r(Solltemperatur >= 19°C)\r",
             "Es sind für den Nachweis der mittleren U-Werte keine Gebäudeteile mit Innentemperaturen >= 19°C vorhanden.\r\r", "Sonder1_"},
            {"Nachweis der mittleren U-Werte für niedrig beheizte Gebäudeteile\r(Solltemperatur < 19°C)",
             "Es sind für den Nachweis der mittleren U-Werte keine Gebäudeteile mit Innentemperaturen < 19°C vorhanden.\r\r", "Sonder2_"},
        };
        for (int k = 0; k < 2; ++k) {
            const TMeanUGroup& group = g[std::size_t(k)];
            // A group without any area is neither kept nor failed: the note replaces the table and
            // ok stays as it was.
            if (group.Count == 0) {
                frm.WriteMarkedText(QString::fromUtf8(parts[k].none));
                continue;
            }
            frm.WriteMarkedText(QString::fromUtf8(parts[k].heading));
            // The name joins prefix, variant and key, for example Sonder1_3_17, so the two groups
            // and different proofs get separate tables.
            frm.CreateTable(QString::fromLatin1(parts[k].prefix) + QString::number(variant) + u'_' + QString::number(key), 3, 2,
                            {5, 5, 5}, false);
            const char* heads[] = {"Bauteilgruppe", "vorh. mittl. U-Wert", "zul. mittl. U-Wert"};
            for (int c = 0; c < 3; ++c) {
                frm.SelectCell(c, 0);
                frm.WriteBold(QString::fromUtf8(heads[c]));
            }
            bool fails = false;
            // All categories share table row 1. Each pass adds one line ending in "\n" to each of
            // the three cells, which keeps label, value and limit side by side. Skipping a
            // category therefore has to skip all three.
            for (int c = 0; c < 4; ++c) {
                // The limits come from the input, not from the group's Max values. Index 4 * k + c
                // takes the windows of the low-heated parts (k = 1, c = 1) from position 5.
                const double limit = in.ULimits[std::size_t(4 * k + c)];
                // Written as a negation so that a NaN limit is skipped too, as is one of 0.001 or
                // less.
                if (!(limit > 0.001))
                    continue;
                const double u = group.U[std::size_t(c)];
                frm.SelectCell(1, 1);
                frm.WriteFmt(QStringLiteral("%.2f W/(m²K)\n"), {u});
                frm.SelectCell(2, 1);
                frm.WriteFmt(QStringLiteral("%.2f W/(m²K)\n"), {limit});
                frm.SelectCell(0, 1);
                frm.WriteMarkedText(QString::fromUtf8(labels[c]));
                // Tolerates an excess below 0.0001: with a limit of 0.28 a value of 0.28005 passes
                // and 0.2802 fails. One failing category fails the whole group.
                if (!fails && u >= limit + 0.0001)
                    fails = true;
            }
            // One result per group goes below the labels; it reaches the overall verdict through
            // ok.
            frm.SelectCell(0, 1);
            if (fails)
                ok = false;
            frm.WriteBold(fails ? QStringLiteral("-> nicht eingehalten\n") : QStringLiteral("-> eingehalten\n"));
            frm.LeaveTable(true);
        }
    }
    // No values are formatted into this line, so the name goes in without the doubled percent
    // signs the heading needs.
    frm.WriteBold(QStringLiteral("Der Sondernachweis ") + in.Name
                  + (ok ? QStringLiteral(" ist eingehalten.\r") : QStringLiteral(" ist nicht eingehalten.\r")));
    frm.NewParagraph();
    frm.NewParagraph();
}

} // namespace wb::report
