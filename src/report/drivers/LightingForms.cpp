// The lighting areas and rooms of the non-residential driver: form 36 (the inputs of every
// lighting area, zone by zone), form 37 (the rooms with their hand-over rules and dimension
// calculations) and form 38 (the lighting calculation with its monthly table).
#include "project/model/ChoiceLists18599.h"
#include "report/drivers/DriverFrame.h"
#include "report/drivers/FormSupport.h"
#include "report/drivers/KernelRead.h"

#include "kernel18599/model/KernelObject.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/pictures/IndexText.h"
#include "report/sections/DimensionCalculation.h"
#include "report/sections/SectionTables.h"
#include "shell/base/Exceptions.h"

#include <QRegularExpression>
#include <memory>
#include <vector>

namespace wb::report::drivers {

using wb::kernel::KernelObject;
using wb::shell::MemTable;

namespace {

// The choice lists of the lighting page (the window's): the item at the field's index is printed.
using TChoiceList = wb::project::TChoiceList18599;
// These lists are bound by reference, so the item texts are not copied here; the area writers only
// hand them to ChoiceItem with the row of the area table.
const TChoiceList& kLampTypes = ChoiceListNWG("Lamp");
const TChoiceList& kLightingTypes = ChoiceListNWG("Lighting");
const TChoiceList& kLampReadings = ChoiceListNWG("LampType");
const TChoiceList& kPresenceControls = ChoiceListNWG("PraeCon");
const TChoiceList& kDaylightControls = ChoiceListNWG("DaylightCon");

// A computed single result of a lighting area; invalid (printed "-") when the kernel has none.
QVariant single(const KernelObject& o, const char* role)
{
    // An empty role marks a value line that the kernel has no result for, so it becomes "-"
    // without a lookup. The role must not be a null pointer, as its first character is read.
    if (!*role)
        return {};
    // A lookup that raises and a result that is not computed end the same way, as an invalid
    // value. One missing figure therefore costs one "-" and does not stop the rest of the form.
    try {
        const wb::kernel::KernelResultValue& r = o.result(QString::fromLatin1(role));
        if (r.computed)
            return QVariant(double(r.single));
    } catch (...) {
    }
    return {};
}

// The whole-number counterpart of single. It returns nullopt rather than 0 for a missing result,
// because 0 is a real answer here: ratingMethod passes it on as the external planning case.
std::optional<int> integer(const KernelObject& o, const char* role)
{
    try {
        const wb::kernel::KernelResultValue& r = o.result(QString::fromLatin1(role));
        if (r.computed)
            return r.integer;
    } catch (...) {
    }
    return std::nullopt;
}

// The method of the specific rating power: the kernel's, else the area's input.
int ratingMethod(const KernelObject& o, MemTable* row)
{
    // The optional is tested, not the number in it, so a computed 0 wins over the area's input.
    if (const std::optional<int> k = integer(o, "SystemKind"))
        return *k;
    return FieldInt(row, "ArtificialLightingMode");
}

// The maintenance factor: the kernel computes none, so the area's input.
QVariant maintenanceFactor(const KernelObject&, MemTable* row)
{
    // A null field has to stay invalid so that it prints "-"; read as a number it would look like
    // a factor that was entered. The detour through float gives the value single precision, like
    // the kernel's single results.
    return FieldIsNull(row, "fWF") ? QVariant() : QVariant(double(float(FieldFloat(row, "fWF"))));
}

using TAreaWriter = void (*)(const TFormCall& c, MemTable* lt, const KernelObject& zone, const KernelObject& area);

// The walk of forms 36 and 38: the zones after the four boundary rows, per zone with lighting
// areas its title and its areas in the order of the area table. Each area is a piece of its own,
// all in one edit block: every fragment inserted into the growing report outside one would make
// it rebuild its whole frame tree.
void zoneWalk(const TFormCall& c, TAreaWriter write)
{
    // Both table cursors are shared with the report and are moved by this walk. A writer gets lt
    // standing on its area's row and must leave it there, or the loop below would skip or repeat
    // areas.
    TfrmAusgabe& frm = c.frm;
    MemTable* zt = frm.ZonenTabelle();
    MemTable* lt = frm.BeleuchtungTabelle();
    // Without an open zone table only the heading that the caller has already written appears.
    if (!zt || !zt->active())
        return;
    const KernelObject& building = KernelBuildingOf(frm, c.variant);
    // Whole-number division of 10000 progress units: 7 total steps give 1428 each. The max keeps a
    // total of 0 from dividing by zero.
    const int step = 10000 / std::max(1, frm.FTotalSteps);
    TSidePieces pieces(frm);
    try {
        pieces.Next();
        zt->first();
        for (int i = 0; i < 4; ++i)
            zt->next();
        for (; !zt->eof(); zt->next()) {
            const QString id = FieldText(zt, "ID");
            // A zone of the table that the kernel building lacks raises and ends the form, whereas
            // a missing lighting area further down is only passed over.
            const KernelObject& zone = KernelLookup(building, QStringLiteral("z_") + id);
            // A zone without lighting areas gets no title, but the two blank paragraphs at the end
            // of the loop body are still written for it.
            if (!wb::kernel::KernelBuilding::LightingDomains(zone).empty()) {
                frm.WriteFmtStyled(11, 1, QStringLiteral("Zone: %s\r"), {FieldText(zt, "Bezeichnung")});
                frm.NewParagraph();
                if (lt && lt->active()) {
                    const int zoneId = FieldInt(zt, "ID");
                    // The area table is read from its start for every zone, since its rows are
                    // matched by their zone number and need not be grouped by zone.
                    for (lt->first(); !lt->eof(); lt->next()) {
                        if (FieldInt(lt, "Zone") != zoneId)
                            continue;
                        if (const KernelObject* area = KernelTryLookup(zone, QStringLiteral("ld_") + FieldText(lt, "ID"))) {
                            // The next piece is started only once the area is known to exist, so a
                            // row without a kernel object leaves no empty piece behind.
                            pieces.Next();
                            write(c, lt, zone, *area);
                        }
                        // Progress counts each area row of the zone, including one that the kernel
                        // does not have.
                        frm.StepProgress(step);
                    }
                }
            }
            frm.NewParagraph();
            frm.NewParagraph();
        }
    } catch (...) {
        pieces.Join(); // what was written before stays
        // Rethrown so that the caller still learns of the failure; the join above has to come
        // first, as the normal one after the loop is not reached.
        throw;
    }
    pieces.Join();
}

// The title takes the kernel object's name, not a field of the area table.
void areaTitle(TfrmAusgabe& frm, const KernelObject& area)
{
    frm.WriteBold(QStringLiteral("Beleuchtungsbereich ") + area.Name() + QStringLiteral("\r"));
    frm.NewParagraph();
}

// Prints the inputs of one area. The rating method decides which lines come first; the control
// systems, constant lighting control and maintenance factor follow for every method. The zone
// parameter is there only to fit TAreaWriter.
void writeAreaInputs(const TFormCall& c, MemTable* lt, const KernelObject&, const KernelObject& area)
{
    TfrmAusgabe& frm = c.frm;
    areaTitle(frm, area);
    const QString method = QStringLiteral("Berechnungsart spezifische Bewertungsleistung:\t");
    switch (ratingMethod(area, lt)) {
    case 0:
        frm.WriteMarkedText(method + QStringLiteral("externe Fachplanung\r"));
        // PExtern serves two methods: here it is the externally planned rating power, in case 3
        // the lamp power read on site. The method therefore has to be known before the field can
        // be labelled.
        WriteValues(frm, QStringLiteral("extern bestimmte spezifische Bewertungsleistung:\t%.0n W/m²\r"), {FieldFloat(lt, "PExtern")});
        break;
    case 1:
        frm.WriteMarkedText(method + QStringLiteral("Tabellenverfahren\r"));
        frm.WriteMarkedText(QStringLiteral("Lampenart Kunstlicht:\t") + ChoiceItem(lt, kLampTypes) + QStringLiteral("\r"));
        frm.WriteMarkedText(QStringLiteral("Beleuchtungsart Kunstlicht:\t") + ChoiceItem(lt, kLightingTypes) + QStringLiteral("\r"));
        break;
    case 3:
        frm.WriteMarkedText(method + QStringLiteral("Ablesung der Lampenleistung im Bestand\r"));
        WriteValues(frm, QStringLiteral("im Bestand abgelesene Lampenleistung:\t%.0n W/m²\r"), {FieldFloat(lt, "PExtern")});
        frm.WriteMarkedText(QStringLiteral("Lampenart Bestand:\t") + ChoiceItem(lt, kLampReadings) + QStringLiteral("\r"));
        break;
    // Method 2 and any unknown number print no method line at all, and the form goes on with the
    // control systems.
    default:
        break;
    }
    frm.WriteMarkedText(QStringLiteral("Art des Präsenz-Kontrollsystems:\t") + ChoiceItem(lt, kPresenceControls) + QStringLiteral("\r"));
    frm.WriteMarkedText(QStringLiteral("Art des tageslichtabhängigen Kontrollsystems:\t") + ChoiceItem(lt, kDaylightControls) + QStringLiteral("\r"));
    // the kernel computes no constant-illuminance control: the area's input
    frm.WriteMarkedText(QStringLiteral("Konstantlichtregelung EnEV Anl. 2 Tab. 3:\t") + BoolToJaNein(FieldBool(lt, "ConstantLightingControl")) +
                        QStringLiteral("\r"));
    WriteValues(frm, QStringLiteral("Wartungsfaktor WF:\t%.2n\r"), {maintenanceFactor(area, lt)});
    frm.NewParagraph();
}

void formLightingInputs(const TFormCall& c)
{
    c.writeHeading();
    // The tab stop has to be set before the walk, because the lines written there separate label
    // and value by a tab.
    c.frm.SetTabStops({7.4}, 0);
    zoneWalk(c, &writeAreaInputs);
}

// The value lines of form 38 with the area's result each reads ("" : not computed, "-").
struct TValueLine {
    const char* format;
    // A role that begins with "=" is no kernel result but a value that lineValue works out itself.
    const char* role;
};
// The order of the entries is the order of the printed lines, and kDaylightFactorLine is an index
// into it.
constexpr TValueLine kValueLines[] = {
    {"Fläche mit Tageslichtversorgung A|DT|DL:\t%.1n m²\r", "DaylightArea"},
    {"Fläche ohne Tageslichtversorgung A|Dk|D,|DT|DL:\t%.1n m²\r", "=WithoutDaylight"},
    {"Gesamtfläche A:\t%.1f m²\r", "Area"},
    {"Wartungswert der Beleuchtungsstärke E|Dm:\t%.0f lx\r", ""},
    {"Faktor für die Berücksichtigung Konstantlichtregelung F|DK|DL:\t%.2f\r", ""},
    {"Effizienz einer Konstantlichtregelung C|DK|DL|DR:\t%.2f\r", ""},
    {"Wartungsfaktor:\t%.2f\r", "=MaintenanceFactor"},
    {"spezifische elektrische Bewertungsleistung p:\t%.1f W/m²\r", "SpecificPower"},
    {"relative Abwesenheit C|DA:\t%.1f\r", ""},
    {"Minderungsfaktor der Gebäudebetriebszeit F|Dt:\t%.1f\r", ""},
    {"Minderungsfaktor zur Berücksichtigung des Bereichs der Sehaufgabe k|DA:\t%.2f\r", ""},
    {"Raumindex künstliche Beleuchtung k|DA|DL:\t%.2f\r", ""},
    {"Raumindex Oberlichter k|DR|DL:\t%.2f\r", ""},
    {"Tageslichtversorgungsfaktor C|DT|DL|D,|Dv|De|Dr|Ds:\t%.3f\r", "CTLVers"},
    {"Nutzungszeit Nachtstunden t|DN|Da|Dc|Dh|Dt:\t%.0n h/a\r", ""},
    {"Nutzungszeit Tagstunden t|DT|Da|Dg:\t%.0n h/a\r", ""},
    {"Beleuchtungszeit Kunstlicht Nachtstunden t|De|Df|Df|D,|DN|Da|Dc|Dh|Dt:\t%.0n h/a\r", "HoursNight"},
    {"Beleuchtungszeit Kunstlicht Tagstunden t|De|Df|Df|D,|DT|Da|Dg|D,|DK|DT|DL:\t%.0n h/a\r", "HoursWithoutDaylight"},
};
// Zero-based position of the "CTLVers" entry. It must be moved along when a line is inserted or
// removed before that entry, or the wrong line is left out.
constexpr int kDaylightFactorLine = 13;

// Turns a role into the value to print: the two "=" roles are handled here, everything else,
// including the empty role, goes to single.
QVariant lineValue(const KernelObject& area, MemTable* lt, const char* role)
{
    const QString r = QString::fromLatin1(role);
    if (r == QLatin1String("=WithoutDaylight")) {
        // The area without daylight is a difference: 120 m² in total with 45 m² daylit gives 75
        // m². If either figure is missing the result is "-", since taking it as 0 would print a
        // wrong area.
        const QVariant a = single(area, "Area"), tl = single(area, "DaylightArea");
        return a.isValid() && tl.isValid() ? QVariant(a.toDouble() - tl.toDouble()) : QVariant();
    }
    if (r == QLatin1String("=MaintenanceFactor"))
        return maintenanceFactor(area, lt);
    return single(area, role);
}

// Prints the value lines of one area and then its monthly table. Missing values in the lines
// become "-", but the monthly series are read without a guard, so an area lacking one of them
// raises and ends the form.
void writeAreaCalculation(const TFormCall& c, MemTable* lt, const KernelObject&, const KernelObject& area)
{
    TfrmAusgabe& frm = c.frm;
    TSectionEditBlock block(frm);
    areaTitle(frm, area);
    // the daylight supply factor only for the daylight kinds 2 and 3; the kernel gives no kind
    const std::optional<int> daylightKind;
    for (int i = 0; i < int(std::size(kValueLines)); ++i) {
        // An empty optional compares unequal to every number, so with no kind known both tests
        // hold and the line is skipped.
        if (i == kDaylightFactorLine && daylightKind != 2 && daylightKind != 3)
            continue;
        WriteValues(frm, QString::fromUtf8(kValueLines[i].format), {lineValue(area, lt, kValueLines[i].role)});
    }
    frm.NewParagraph();
    const QString id = FieldText(lt, "ID");
    // The area's ID is part of the table name, which keeps the copies of this fragment apart when
    // a block prints several areas.
    InsertFragmentTable(frm, QStringLiteral("zld"), QStringLiteral("ZLDT0"), TableName(QStringLiteral("ZLDT0"), c.blockId, id));
    const std::array<double, 12> hours = KernelMonths(area, QStringLiteral("MonthValue"));
    const std::array<double, 12> energy = KernelMonths(area, QStringLiteral("Energy"));
    double sum = 0;
    for (int m = 0; m < 12; ++m) {
        // The series value is spread over 365 days and then multiplied by the days of the month:
        // 730 becomes 2 a day and 62.0 for a month of 31 days. January stands in row 5, December
        // in row 16.
        CellValues(frm, 1, m + 5, QStringLiteral("%.1n"), {hours[std::size_t(m)] / 365.0 * kDays[m]});
        CellValues(frm, 2, m + 5, QStringLiteral("%.0n"), {energy[std::size_t(m)]});
        sum += energy[std::size_t(m)];
    }
    // The total adds the unrounded months, so it can differ slightly from the sum of the printed
    // whole numbers. Only the energy column has one.
    CellValues(frm, 2, 17, QStringLiteral("%.0n"), {sum});
    frm.LeaveTable(true);
    frm.NewParagraph();
}

void formLightingCalculation(const TFormCall& c)
{
    c.writeHeading();
    c.frm.SetTabStops({14.0}, 0);
    zoneWalk(c, &writeAreaCalculation);
}

// One dimension calculation of a room: condition, memo, title, total label, prefix, format.
struct TRoomMemo {
    // This flag field of the room decides whether the memo is printed at all; the memo's text is
    // not looked at for that.
    const char* used;
    const char* memo;
    const char* title;
    const char* total;
    // The prefix goes into the table name with the block and room IDs. It must differ between the
    // entries, because one room can print all of these calculations.
    const char* prefix;
    const char* format;
};
constexpr TRoomMemo kRoomMemos[] = {
    {"VMemoUsed", "VMemo", "Berechnung beheiztes Volumen V|De:", "Gesamtvolumen", "RVE", "%.1n m³"},
    {"LMemoUsed", "LMemo", "Berechnung Luftvolumen V:", "Gesamtvolumen", "RVL", "%.1n m³"},
    {"FMemoUsed", "FMemo", "Berechnung Nettogrundfläche A|DN|DG|DF:", "Gesamtfläche", "RAN", "%.1n m²"},
};

// Walks the room table alone, without the kernel, so this form prints even where no calculation
// exists. Each room gets its title, the notes its flags call for and its dimension calculations.
void formRooms(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    c.writeHeading();
    MemTable* rt = frm.RoomTabelle();
    MemTable* zt = frm.ZonenTabelle();
    const int step = 10000 / std::max(1, frm.FTotalSteps);
    if (rt && rt->active()) {
        // from the first room: the zone basics leave the table at its end
        for (rt->first(); !rt->eof(); rt->next()) {
            frm.WriteFmtStyled(11, 1, QStringLiteral("Raum: %s\r"), {FieldText(rt, "Bauteilname")});
            frm.NewParagraph();
            if (FieldBool(rt, "UseConstructions"))
                frm.WriteMarkedText(QStringLiteral("- die Wände dieses Raumes werden bei den Bauteilen eingetragen\r"));
            if (FieldBool(rt, "UseWindows"))
                frm.WriteMarkedText(QStringLiteral("- die Fenster dieses Raumes werden bei den Fenstern eingetragen\r"));
            if (FieldBool(rt, "UseGeometry")) {
                // a zone missing from the zone table: "-", not the zone the table stands on
                const bool located = zt && zt->active() && zt->locate(QStringLiteral("ID"), FieldInt(rt, "Zone"));
                const QString zone = located ? FieldText(zt, "Bezeichnung") : QStringLiteral("-");
                frm.WriteMarkedText(QStringLiteral("- die Geometrie dieses Raumes wird bei der Zone \"") + zone +
                                    QStringLiteral("\" berücksichtigt.\r"));
            }
            for (const TRoomMemo& m : kRoomMemos) {
                if (!FieldBool(rt, m.used))
                    continue;
                // All three kinds of line end are accepted, and blank lines are dropped: "a", an
                // empty line and "b" give two calculation lines. The expression is static so that
                // it is built only once.
                static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
                WriteDimensionCalculation(frm, FieldText(rt, m.memo).split(lineBreak, Qt::SkipEmptyParts), QString::fromUtf8(m.title),
                                          QString::fromUtf8(m.total), TableName(QString::fromLatin1(m.prefix), c.blockId, FieldText(rt, "ID")),
                                          QString::fromUtf8(m.format));
            }
            frm.NewParagraph();
            frm.StepProgress(step);
        }
    }
    frm.NewParagraph();
    frm.NewParagraph();
}

} // namespace

// The handlers are local to this source file, so the driver reaches them only through this
// registration, which must have run before one of these forms is printed.
void RegisterLightingForms()
{
    RegisterFormHandler(TDriver::NWG, 36, &formLightingInputs);
    RegisterFormHandler(TDriver::NWG, 37, &formRooms);
    RegisterFormHandler(TDriver::NWG, 38, &formLightingCalculation);
}

} // namespace wb::report::drivers
