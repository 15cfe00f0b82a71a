/*
 * Writes the report section on photovoltaic electricity from a variant's finished results; no
 * yield is calculated here. A nominal power above a small threshold gives the explanatory text,
 * for one kind of project a list of module data, and a monthly table filled from a fragment.
 * Otherwise a log message takes their place. Either way, four closing lines set the credited
 * electricity against the building's total demand.
 */
#include "report/sections/RenewableElectricity.h"

#include "report/engine/TfrmAusgabe.h"
#include "report/sections/SectionTables.h"
#include "shell/base/Exceptions.h"

namespace wb::report {

void WriteRenewableElectricity(TfrmAusgabe& frm, int variant, qint64 key)
{
    if (variant < 0 || variant > 29)
        throw EInternException(QStringLiteral("Variante %1 außerhalb des Bereichs 0..29").arg(variant));
    // Without a project, or without a result for the variant, r refers to this default result, so
    // the closing lines are still written. It is static because r only holds a reference.
    static const wb::project::TVarErgebnis none{};
    const wb::project::TVarErgebnis* found = frm.FProjekt ? frm.FProjekt->CommonResults(variant) : nullptr;
    const wb::project::TVarErgebnis& r = found ? *found : none;
    const bool th = frm.settings().UseThousandSeparator;
    frm.SetTabStops({14.0}, 0);
    if (r.PVNennleistung <= 0.01F) {
        if (frm.Env().Log)
            frm.Env().Log(2, QStringLiteral("Für die Anrechnung von regenerativ erzeugtem Strom (EnEV §5) liegt keine gültige Berechnung vor."));
    } else {
        frm.WriteBold(QStringLiteral("Stromertrag aus Berechnung nach DIN V 18599-9:2011-12\r"));
        frm.NewParagraph();
        frm.WriteMarkedText(QStringLiteral("Die Berechnung erfolgt nach DIN V 18599-9:2011-12. Für die solare Einstrahlung wird die "
                                           "Strahlungsstärke des Referenzklimas Potsdam unter Verwendung von Neigung und Ausrichtung "
                                           "angesetzt.\r\r"));
        if (frm.IsProjekt1()) {
            // A missing table, row or field reads as a null value and converts to 0, so the list
            // then shows zeros instead of failing.
            wb::shell::MemTable* v = frm.VariantenTabelle();
            const int count = FieldValue(v, "PVModuleCount1").toInt();
            const double peak = FieldValue(v, "PVStringLoss1").toDouble();   // the peak power of one module
            const double area = FieldValue(v, "PVSoilingFactor1").toDouble(); // the area of one module
            // Must be checked before it indexes names, which has ten entries; 0 prints a dash.
            // When this throws, the heading and text above are already in the document.
            const int orientation = FieldValue(v, "PVOrientation1").toInt();
            if (orientation < 0 || orientation > 9)
                throw EGUIException(QStringLiteral("Die Ausrichtung %1 der PV-Module liegt außerhalb des Bereichs 0..9.").arg(orientation));
            static const char* const names[] = {"-", "N", "NO", "O", "SO", "S", "SW", "W", "NW", "horizontal"};
            // Each value brings its own "\r", which ends the line; the tab moves it to the stop
            // set at 14.0.
            auto line = [&](const char* label, const QString& value) {
                frm.WriteMarkedText(QString::fromUtf8(label) + u'\t' + value);
            };
            line("Anzahl der Module", FormatText(QStringLiteral("%d\r"), {count}, th));
            line("Peakleistung je Modul P|DP|DK", FormatText(QStringLiteral("%.0n W\r"), {peak}, th));
            // Keeps the division by area away from zero. With 20 modules of 400 W and 2 m² each,
            // the lines show 40.00 m² and 400 / 2 / 1000 = 0.200 kW/m².
            if (area > 0.01) {
                line("Fläche je Modul", FormatText(QStringLiteral("%.2f m²\r"), {area}, th));
                line("Gesamtfläche PV", FormatText(QStringLiteral("%.2f m²\r"), {count * area}, th));
                line("spezifische Peakleistung", FormatText(QStringLiteral("%.3f kW/m²\r"), {peak / area / 1000}, th));
            }
            line("Leistungsfaktor P|DP|DK", FormatText(QStringLiteral("%.2n\r"), {FieldValue(v, "PVDegradation1").toDouble()}, th));
            line("Ausrichtung der Module", QString::fromUtf8(names[orientation]) + u'\r');
            line("Neigung", FormatText(QStringLiteral("%d°\r"), {FieldValue(v, "PVIncline1").toInt()}, th));
        }
        // The stored power is in W: 9800 becomes 9.8 kW.
        frm.WriteMarkedText(QStringLiteral("gesamte Nennleistung der PV-Anlagen\t")
                            + FormatText(QStringLiteral("%.2n kW\r"), {double(r.PVNennleistung) / 1000}, th));
        frm.NewParagraph();
        // The fragment has to be inserted first, since it brings the table PVT2x. Selecting it
        // under a name with the key, such as PVT2_7, keeps it apart from the table of another key.
        InsertCachedFragment(frm, QStringLiteral("pvt2"));
        frm.SelectTable(QStringLiteral("PVT2x"), QStringLiteral("PVT2_") + QString::number(key));
        double yield = 0, credited = 0;
        // Month m goes to row m + 2, so January is in row 3 and December in row 14, directly above
        // the sums in row 15.
        for (int m = 1; m <= 12; ++m) {
            const double y = r.PVErtragMonat[std::size_t(m - 1)], c = r.PVGutschriftMonat[std::size_t(m - 1)];
            CellFmt(frm, 1, m + 2, QStringLiteral("%.0n"), y);
            CellFmt(frm, 2, m + 2, QStringLiteral("%.0n"), c);
            yield += y;
            credited += c;
        }
        // The sums add the unrounded months and can differ from the printed column: twelve months
        // of 10.4 print as 10 each, but total 124.8 and print as 125.
        CellFmt(frm, 1, 15, QStringLiteral("%.0n"), yield);
        CellFmt(frm, 2, 15, QStringLiteral("%.0n"), credited);
        frm.LeaveTable(true);
    }
    frm.SetTabStops({14.0}, 0);
    // PVGutschrift is primary energy, so dividing by this factor leads back to electricity: 2400
    // kWh at 2.4 cover 1000 kWh of demand. A factor of 0 or less gives 0 instead of a division.
    const double factor = frm.FProjekt ? double(frm.FProjekt->PrimaryEnergyFactors()[10]) : 2.4;
    frm.WriteFmt(QStringLiteral("gesamter Strombedarf (Endenergie/Hilfsenergie) des Gebäudes:\t%.0n kWh/a\r"), {double(r.StromGesamt)});
    frm.WriteFmt(QStringLiteral("durch regenerativ erzeugten Strom gedeckter Bedarf:\t%.0n kWh/a\r"),
                 {factor > 0 ? double(r.PVGutschrift) / factor : 0.0});
    // The share is stored as a fraction, 0.25 for 25 %; the doubled percent sign prints a single
    // one.
    frm.WriteFmt(QStringLiteral("Deckungsanteil regenerativer Strom am gesamten Strombedarf:\t%.1n %%\r"),
                 {double(r.StromAnteilErneuerbar) * 100});
    frm.WriteFmt(QStringLiteral("Angerechnete Primärenergie aus regenerativ erzeugtem Strom:\t%.0n kWh/a\r"), {double(r.PVGutschrift)});
    frm.NewParagraph();
}

} // namespace wb::report
