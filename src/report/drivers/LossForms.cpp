// The total heat losses of the residential driver (form 21): per heated zone the annual loss of
// each component, of the thermal bridges and of the ventilation from the zone factor G of the
// monthly balance, with its share of the variant's transmission and ventilation losses.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/FormSupport.h"

#include "calc4108/chain/CalcChain.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/SectionTables.h"
#include "shell/base/Exceptions.h"

namespace wb::report::drivers {

using wb::shell::MemTable;

namespace {

// Gives the calculation chain of the report's project. A project without this part and a part
// without a chain raise the same error, which names the form, so callers can use the reference
// without a test. The chain is not owned here.
wb::calc4108::TCalcChain& chainOf(const TFormCall& c)
{
    const wb::project::IReportPart4108* part = c.frm.FProjekt->Part4108();
    wb::calc4108::TCalcChain* chain = part ? part->CalcChain() : nullptr;
    if (!chain)
        throw EInternException(QStringLiteral("Formular %1: keine Berechnung nach DIN V 4108-6").arg(c.form));
    return *chain;
}

// G of a heated zone (kKh/a) and its ventilation loss Q_V' (kWh/a).
struct TZoneFactors {
    double G = 0, QV = 0;
};

// Adds up both factors month by month. With 31 days, 20 K difference, HT 150, HV 50 and gains QNA
// of 100 kWh, G grows by 0.024 · 31 · 20 = 14.88 less 100 / 200 = 0.5, so 14.38 kKh. QV grows by
// 50 times that, 719 kWh. Since the gains are already spread over the whole loss coefficient, a
// component's loss is simply its H times G.
TZoneFactors zoneFactors(const wb::calc4108::TCalcZone& z, const wb::calc4108::Monthly& thetaE)
{
    TZoneFactors out;
    for (int m = 0; m < 12; ++m) {
        const double dt = f32(z.ThetaMonth[m]) - f32(thetaE[m]);
        const double ht = f32(z.HT[m]), hv = f32(z.HV[m]), qna = f32(z.QNA[m]);
        const double h = hv + ht;
        // A month without any loss adds nothing to G. The test for h keeps a zone without loss
        // coefficients from dividing by zero.
        if (f32(z.QT[m]) + f32(z.QV[m]) > 0)
            out.G += 0.024 * kDays[m] * dt - (h != 0 ? qna / h : 0.0);
        // Tested apart from G, so a month with transmission losses only still counts for G but not
        // for the ventilation.
        if (f32(z.QV[m]) > 0)
            out.QV += 0.024 * kDays[m] * hv * dt - (h != 0 ? qna * hv / h : 0.0);
    }
    return out;
}

// The surcharge line's text and ΔU_WB by WBMode; false for "3" (no surcharge).
bool surcharge(const QString& wbMode, double wbKfW, int mode, QString& text, double& du)
{
    if (wbMode == QLatin1String("1")) {
        text = QStringLiteral("Wärmebrückenzuschlag gem. EnEV Abs. 2.5 a)");
        du = 0.10;
    } else if (wbMode == QLatin1String("2")) {
        text = QStringLiteral("Wärmebrückenzuschlag gem. EnEV Abs. 2.5 b)");
        du = 0.05;
    } else if (wbMode == QLatin1String("4")) {
        text = QStringLiteral("Wärmebrückenzuschlag Altbauten mit Innendämmung");
        du = 0.15;
    } else if (wbMode == QLatin1String("5")) {
        du = wbKfW;
        // In these two modes the entered value is raised to the next step: 0.03 becomes 0.05 and
        // 0.07 becomes 0.10. Everything above 0.10 becomes 0.15, even a larger input. Other modes
        // use the input as it is.
        if (mode == 1 || mode == 4)
            du = du <= 0.05 ? 0.05 : du <= 0.10 ? 0.10 : 0.15;
        // Formatted after the step was chosen, so the text shows the value that is calculated
        // with.
        text = FormatText(QStringLiteral("Wärmebrückenzuschlag %.3f W/(m²K)"), {du}, false);
    } else {
        // Any other text, an empty one included, also lands here and leaves text and du untouched.
        return false;
    }
    return true;
}

// Writes one table row per loss through the lambda below, zone by zone: components, then thermal
// bridges, then ventilation. The totals row comes last and depends on every line having gone
// through that lambda.
void formTotalLosses(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    wb::calc4108::TCalcChain& chain = chainOf(c);
    wb::calc4108::TCalc4108& calc = chain.Calc();
    const wb::calc4108::TVariantCalcData& d = calc.VariantData(c.variant);
    const wb::calc4108::TCalcVariant& cv = calc.CalcVariant(c.variant);
    const int mode = CalcMode(frm);
    const QString wbMode = FieldText(frm.VariantenTabelle(), "WBMode").trimmed();
    const double wbKfW = FieldFloat(frm.VariantenTabelle(), "WBKfW");
    // The base of all shares is the variant's own yearly loss, not the sum of the printed lines,
    // so the shares need not add up to exactly 100.
    const double total = f32(d.QtYear) + f32(d.QvYear);
    // Checked before the heading, so a variant with too many zones raises without leaving half a
    // form.
    if (d.ZoneCount > wb::calc4108::kMaxZones)
        throw EInternException(QStringLiteral("Fehler bei Bereichsprüfung"));

    c.writeHeading();
    wb::report::TSectionEditBlock block(frm); // one rebuild of the document's frames for the table
    InsertFragmentOnly(frm, QStringLiteral("verl"));
    SelectFragmentTable(frm, QStringLiteral("VERLx"), TableName(QStringLiteral("VERL"), c.blockId), block);
    int r = 3;
    double sumLoss = 0, sumShare = 0;
    // Writes one row, adds it to both totals, inserts a row below and moves r there. After the
    // last line r thus stands on the row for the totals. With no h the second column shows "---",
    // which is how the ventilation line appears.
    auto line = [&](const QString& name, std::optional<double> h, double loss) {
        // A loss of 1500 kWh out of 12000 kWh gives 12.5 %.
        const std::optional<double> share = Quotient(100.0 * loss, total);
        frm.SelectCell(0, r);
        frm.WriteMarkedText(name);
        CellValues(frm, 1, r, h ? QStringLiteral("\t%.2n") : QStringLiteral("\t---"), h ? QVariantList{*h} : QVariantList{});
        CellValues(frm, 2, r, QStringLiteral("\t%.0n"), {loss});
        CellValues(frm, 3, r, QStringLiteral("\t%.1n"), {Value(share)});
        sumLoss += loss;
        // A share that cannot be formed counts as 0 in the total.
        sumShare += share.value_or(0);
        frm.InsertTableRow(r + 1);
        ++r;
    };
    MemTable* wb = frm.WBrueckenTabelle();
    const bool detailed = mode == 3 || wbMode == QLatin1String("3");
    for (int z = wb::calc4108::kFirstZoneIndex; z < wb::calc4108::kFirstZoneIndex + d.ZoneCount; ++z) {
        // Zone numbers start at kFirstZoneIndex while the vector starts at 0. The checked access
        // raises if the variant has fewer zones than ZoneCount says.
        const wb::calc4108::TCalcZone& zone = cv.Zones.at(std::size_t(z - wb::calc4108::kFirstZoneIndex));
        if (zone.Unheated)
            continue;
        const TZoneFactors zf = zoneFactors(zone, d.ThetaE);
        // components towards outside air, ground, an unheated boundary or an unheated zone
        for (const auto& b : d.Bauteile) {
            // Only components whose inner side is this zone count. The negated comparison also
            // drops an H that is not a number.
            if (b.ZoneInIdx != z || !(f32(b.H) > 0))
                continue;
            const int out = b.ZoneOutIdx;
            // The check must precede the use of out as a zone index further down.
            if (out < 0 || out > wb::calc4108::kFirstZoneIndex + wb::calc4108::kMaxZones - 1)
                throw EInternException(QStringLiteral("Fehler bei Bereichsprüfung"));
            // Indices 0 to 2 are boundaries and are listed, 3 is not, and from 4 on the index
            // means a zone. A component towards another heated zone is left out, as its heat stays
            // inside the heated part.
            const bool listed = out <= 2 || (out >= 4 && cv.Zones.at(std::size_t(out - 4)).Unheated);
            if (!listed)
                continue;
            // Components of kind 1 have their yearly QsYear taken off the loss, unless their gTWD
            // exceeds 0.0001. With H 20, G 70 and QsYear 250 the line shows 20 · 70 - 250 = 1150
            // kWh.
            const double qop = b.Kind == 1 && !(b.gTWD > 0.0001) ? f32(b.QsYear) : 0.0;
            line(b.Name, f32(b.H), f32(b.H) * zf.G - qop);
        }
        // thermal bridges: present in every mode but "3" (and the free calculation) without a bridge of the zone
        std::vector<int> bridges;
        if (wb && wb->active())
            for (wb->first(); !wb->eof(); wb->next()) {
                // The table holds the project's zone number, which has to be translated into the
                // variant's index before it can be compared with z.
                const int idx = calc.GetZoneIndex(FieldInt(wb, "Zone"), c.variant,
                                                  QStringLiteral("Wärmebrücke: ") + FieldText(wb, "Bezeichnung"));
                if (idx == z)
                    bridges.push_back(FieldInt(wb, "ID"));
            }
        const bool present = !detailed || !bridges.empty();
        if (present) {
            if (detailed && wb) {
                for (int id : bridges) {
                    if (!wb->locate(QStringLiteral("ID"), id))
                        continue;
                    // Number times length gives the total length, and psi times that length the
                    // loss coefficient: 2 bridges of 5 m at 0.1 W/(mK) give 1 W/K.
                    const double l = FieldFloat(wb, "Anzahl") * FieldFloat(wb, "Länge"), psi = FieldFloat(wb, "WBVFaktor");
                    line(FieldText(wb, "Bezeichnung"), psi * l, psi * zf.G * l);
                }
            }
            QString text;
            double du = 0;
            if (surcharge(wbMode, wbKfW, mode, text, du)) {
                // The surcharge applies to the envelope less the window area set apart for it: 400
                // m² less 50 m² at 0.05 gives 17.5 W/K, and with G 70 a loss of 1225 kWh.
                const double awb = f32(zone.AEnvelope) - f32(zone.AWindowsWBSub);
                line(text, du * awb, du * zf.G * awb);
            }
        }
        // The ventilation loss comes ready from zoneFactors and has no single coefficient to show.
        line(QStringLiteral("Lüftungswärmeverluste ") + zone.Bezeichnung, std::nullopt, zf.QV);
    }
    frm.SelectCell(0, r);
    frm.WriteBold(QStringLiteral("Gesamt"));
    frm.SelectCell(2, r);
    // The sum is formatted first and then passed in as a plain string, so that the bold style
    // applies to the finished number.
    frm.WriteFmtStyled(9, 1, QStringLiteral("%s"), {FormatValues(frm, QStringLiteral("\t%.0n"), {sumLoss})});
    frm.SelectCell(3, r);
    frm.WriteFmtStyled(9, 1, QStringLiteral("%s"), {FormatValues(frm, QStringLiteral("\t%.1n"), {sumShare})});
    frm.SetRowTopBorder(r, false);
    frm.LeaveTable(true);
}

// Form 9: the annual heating demand of the heated zones, the building's months and the totals.
void formHeatingDemand(const TFormCall& c)
{
    static const char* const months[12] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                           "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    TfrmAusgabe& frm = c.frm;
    wb::calc4108::TCalcChain& chain = chainOf(c);
    const wb::calc4108::TVariantCalcData& d = chain.Calc().VariantData(c.variant);
    const wb::calc4108::TCalcVariant& cv = chain.Calc().CalcVariant(c.variant);
    // This limit is what bounds k in the loop below, which indexes the zones unchecked.
    if (d.ZoneCount > wb::calc4108::kMaxZones)
        throw EInternException(QStringLiteral("Fehler bei Bereichsprüfung"));
    // A variant without common results falls back to this default object, so the last table is
    // filled in either case.
    static const wb::project::TVarErgebnis none;
    const wb::project::TVarErgebnis& e = frm.FProjekt->CommonResults(c.variant) ? *frm.FProjekt->CommonResults(c.variant) : none;
    c.writeHeading();
    wb::report::TSectionEditBlock block(frm); // one rebuild of the document's frames for the tables
    InsertFragmentOnly(frm, QStringLiteral("hwb"));
    SelectFragmentTable(frm, QStringLiteral("HWBT1x"), TableName(QStringLiteral("HWBT1"), c.blockId), block);
    int r = 3;
    // Unheated zones are skipped without using up a row, so r runs apart from k.
    for (int k = 0; k < d.ZoneCount; ++k) {
        const wb::calc4108::TCalcZone& z = cv.Zones[std::size_t(k)];
        if (z.Unheated)
            continue;
        frm.SelectCell(0, r);
        frm.WriteMarkedText(z.Bezeichnung);
        CellValues(frm, 1, r, QStringLiteral("\t%.0n"), {f32(z.Qh)});
        frm.InsertTableRow(r + 1);
        ++r;
    }
    SelectFragmentTable(frm, QStringLiteral("HWBT2x"), TableName(QStringLiteral("HWBT2"), c.blockId), block);
    for (int m = 0; m < 12; ++m) {
        frm.SelectCell(0, m + 3);
        frm.WriteMarkedText(QString::fromUtf8(months[m]));
        frm.SelectCell(1, m + 3);
        // Hours of the month, 744 for January.
        frm.WriteMarkedText(QString::number(24 * kDays[m]));
        CellValues(frm, 2, m + 3, QStringLiteral("%.1n"), {f32(d.ThetaE[std::size_t(m)])});
        CellValues(frm, 3, m + 3, QStringLiteral("\t%.0n"), {f32(d.QhMonth[std::size_t(m)])});
    }
    SelectFragmentTable(frm, QStringLiteral("HWBT3x"), TableName(QStringLiteral("HWBT3"), c.blockId), block);
    CellValues(frm, 1, 1, QStringLiteral("\t%.0n"), {f32(d.Qh)});
    // The hot water figure is a value per area, multiplied by the area AN to give the yearly
    // amount; both are widened to double before the product.
    CellValues(frm, 1, 2, QStringLiteral("\t%.0n"), {double(e.qtw) * double(e.AN)});
    CellValues(frm, 1, 3, QStringLiteral("\t%.0n"), {double(e.QhQtw)});
    frm.LeaveTable(true);
    frm.NewParagraph();
}

} // namespace

// Makes both local handlers known to the residential driver under their form numbers; without this
// call neither form can be reached.
void RegisterLossForms()
{
    RegisterFormHandler(TDriver::R4108, 9, &formHeatingDemand);
    RegisterFormHandler(TDriver::R4108, 21, &formTotalLosses);
}

} // namespace wb::report::drivers
