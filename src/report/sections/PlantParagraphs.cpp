#include "report/sections/PlantParagraphs.h"

#include "kernel18599/calc/KernelPlant.h"

#include "report/sections/PlantFamily.h"
#include "report/sections/PlantMonthlyTables.h"
#include "report/sections/PlantParagraphLines.h"
#include "report/sections/SectionTables.h"
#include "report/tables/ReportTables.h"
#include "kernel18599/model/KernelStatus.h"
#include "shell/base/Exceptions.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace wb::report {

using wb::kernel::KernelObject;
using namespace plantlines;

namespace {

const KernelObject& contextOf(const TPlantCall& call)
{
    if (!call.context)
        throw wb::EKernelException(QStringLiteral("Komponente \"%1\": Verteilung oder Typ fehlt.").arg(call.component->name()));
    return *call.context;
}

// A value the kernel has not computed: NaN, which the report writes as "--".
constexpr double kNotComputed = std::numeric_limits<double>::quiet_NaN();

// What a term is read for: a printed value, or a condition that tests it.
enum class Use { Shown, Tested };

// The value the kernel calculates with. A derived value not derived yet is not computed; an
// attribute without value or default, or with only its switched standard's placeholder, is not
// computed where it is printed and 0 where a condition tests it.
double attribute(const KernelObject& o, const QString& name, Use use)
{
    const QVariant v = o.effective(name);
    if (v.isValid() && (use == Use::Tested || o.hasValue(name)))
        return v.toDouble();
    const wb::kernel::AttrDef* a = o.kind().attribute(name);
    return use == Use::Shown || (a && a->derived) ? kNotComputed : 0.0;
}

double primaryFactor(const TPlantCall& call)
{
    if (!call.building)
        throw wb::EInternException(QStringLiteral("Primärenergiefaktor ohne Gebäude"));
    const QString carrier = call.component->getText(QStringLiteral("Carrier"));
    if (!call.building->result(QStringLiteral("PrimaryFactor"), carrier).computed)
        return kNotComputed;
    return double(call.building->single(QStringLiteral("PrimaryFactor"), carrier));
}

// One term: its year value, or its months into *months; not computed: NaN.
double term(const QString& t, const TPlantCall& call, std::array<float, 12>* months = nullptr, Use use = Use::Shown)
{
    const KernelObject& o = *call.component;
    if (t == QLatin1String("fp"))
        return primaryFactor(call);
    const int colon = t.indexOf(QLatin1Char(':'));
    const QString src = t.left(colon), key = t.mid(colon + 1);
    const auto ofSeries = [&](const KernelObject& owner, const QString& role) {
        const wb::kernel::KernelSeries& s = owner.series(role, key);
        if (!s.isComputed()) {
            if (months)
                months->fill(std::numeric_limits<float>::quiet_NaN());
            return kNotComputed;
        }
        if (months)
            *months = s.months();
        return double(s.Annual());
    };
    const auto ofValue = [&](const KernelObject& owner) {
        if (!owner.result(QStringLiteral("Value"), key).computed)
            return kNotComputed;
        return double(owner.single(QStringLiteral("Value"), key));
    };
    if (src == QLatin1String("a"))
        return attribute(o, key, use);
    if (src == QLatin1String("c"))
        return attribute(contextOf(call), key, use);
    if (src == QLatin1String("v"))
        return ofValue(o);
    if (src == QLatin1String("cv"))
        return ofValue(contextOf(call));
    if (src == QLatin1String("s"))
        return ofSeries(o, QStringLiteral("ComponentSeries"));
    if (src == QLatin1String("u"))
        return ofSeries(o, QStringLiteral("UseEnergy"));
    throw wb::EInternException(QStringLiteral("Wertquelle \"%1\" unbekannt").arg(t));
}

// A sum of products (and quotients, "|") of terms, in double; NaN when a term is not computed.
double value(const QString& expr, const TPlantCall& call, Use use = Use::Shown)
{
    double total = 0;
    for (const QString& product : expr.split(QLatin1Char('+'))) {
        double p = 1;
        QString factor;
        QChar op = QLatin1Char('*');
        const auto apply = [&] {
            const double v = term(factor, call, nullptr, use);
            p = op == QLatin1Char('*') ? p * v : p / v;
        };
        for (const QChar ch : product) {
            if (ch == QLatin1Char('*') || ch == QLatin1Char('|')) {
                apply();
                op = ch;
                factor.clear();
            } else {
                factor += ch;
            }
        }
        apply();
        total += p;
    }
    return total;
}

bool condition(const char* text, const TPlantCall& call)
{
    const QString c = QString::fromUtf8(text);
    if (c.isEmpty())
        return true;
    for (const QString& atom : c.split(QLatin1Char('&'))) {
        if (atom == QLatin1String("ctx")) {
            if (!call.context)
                return false;
            continue;
        }
        if (atom.startsWith(QLatin1String("kind="))) {
            if (call.component->kind().kind != atom.mid(5))
                return false;
            continue;
        }
        const int at = int(atom.indexOf(QRegularExpression(QStringLiteral("[=~>]"))));
        const double v = value(atom.left(at), call, Use::Tested);
        if (std::isnan(v))
            return false; // what the kernel has not computed meets no condition
        const QChar op = atom.at(at);
        const QString rhs = atom.mid(at + 1);
        bool ok = false;
        if (op == QLatin1Char('>'))
            ok = v > rhs.toDouble();
        else if (op == QLatin1Char('~'))
            ok = v != rhs.toDouble();
        else
            for (const QString& alt : rhs.split(QLatin1Char('|')))
                ok = ok || v == alt.toDouble();
        if (!ok)
            return false;
    }
    return true;
}

const QHash<QString, std::vector<const Line*>>& linesByMember()
{
    static const QHash<QString, std::vector<const Line*>> m = [] {
        QHash<QString, std::vector<const Line*>> r;
        for (const Line& l : lines())
            r[QString::fromLatin1(l.member)].push_back(&l);
        return r;
    }();
    return m;
}

struct Docs {
    ReportDocument* rich;
    ReportDocument* ausgabe;
};

Docs docsOf(ReportDocument& doc, const TPlantCall& call)
{
    return {call.richText ? call.richText : &doc, call.ausgabe ? call.ausgabe : &doc};
}

void sharedTable(const SharedTable& st, ReportDocument& doc, const TPlantCall& call)
{
    static const char* const items[] = {"b", "ce", "d", "s", "outg", "g", "reg", "f"};
    std::vector<TServiceEnergy> months(12);
    using Field = double TServiceEnergy::*;
    static const Field fields[] = {&TServiceEnergy::b,    &TServiceEnergy::ce, &TServiceEnergy::d,   &TServiceEnergy::s,
                                   &TServiceEnergy::outg, &TServiceEnergy::g,  &TServiceEnergy::reg, &TServiceEnergy::f};
    for (int k = 0; k < 8; ++k) {
        if (st.service == 2 && k == 5)
            continue; // cooling has no g
        const wb::kernel::KernelSeries& s =
            call.component->series(QStringLiteral("UseEnergy"), QStringLiteral("%1/%2").arg(st.use).arg(QLatin1String(items[k])));
        std::array<float, 12> m{};
        if (s.isComputed())
            m = s.months();
        else
            m.fill(std::numeric_limits<float>::quiet_NaN()); // "--" in the table
        for (int i = 0; i < 12; ++i)
            months[std::size_t(i)].*fields[k] = double(m[std::size_t(i)]);
    }
    const Docs d = docsOf(doc, call);
    WriteMonthlyServiceTable(TMonthlyService(st.service), call.officeMode, d.rich, d.ausgabe, months,
                             plantMonthlyTableName(call.component->name(), call.variant), call.component->name(), call.tabFarbe);
}

void ownTable(const QString& member, ReportDocument& doc, const TPlantCall& call)
{
    QStringList heads, units;
    std::vector<double> widths;
    std::vector<int> aligns, decimals;
    std::vector<TMonthValues> values;
    std::vector<bool> sums;
    for (const Column& c : columns()) {
        if (member != QLatin1String(c.member))
            continue;
        TMonthValues v;
        term(QString::fromLatin1(c.value), call, &v.v);
        for (float& x : v.v)
            x = float(double(x) * c.scale);
        heads << QString::fromUtf8(c.label);
        units << QString::fromUtf8(c.unit);
        widths.push_back(c.width);
        aligns.push_back(c.align);
        decimals.push_back(c.decimals);
        sums.push_back(c.sum);
        values.push_back(v);
    }
    if (heads.isEmpty())
        return;
    const Docs d = docsOf(doc, call);
    WriteValueTable(call.officeMode, d.rich, d.ausgabe, plantMonthlyTableName(call.component->name(), call.variant), QString(),
                    QString(), heads, units, widths, aligns, values, decimals, sums, call.tabFarbe);
    SetPlantTabStop(call.officeMode == 0 ? *d.rich : *d.ausgabe);
}

void monthlyTable(const QString& member, ReportDocument& doc, const TPlantCall& call)
{
    if (!call.monthlyValues || call.reference)
        return;
    for (const SharedTable& st : sharedTables())
        if (member == QLatin1String(st.member)) {
            sharedTable(st, doc, call);
            return;
        }
    ownTable(member, doc, call);
}

const char* const kSetTexts[] = {"Heizung einstufig",     "Heizung min. Leistung",    "Heizung max. Leistung",
                                 "Heizung opt. Leistung", "Heizung Simultanmbetrieb", "Trinkwarmwasser"};

struct CopCell {
    double first = 0, second = 0;
};

void copTable(ReportDocument& doc, const KernelObject& type, int kind)
{
    const std::vector<wb::kernel::PerformancePoint> points = type.performance(kind);
    std::vector<int> sinks, sources;
    for (const auto& p : points) {
        AddUniqueInteger(RoundTemperature(p.sinkTemperature), sinks);
        AddUniqueInteger(RoundTemperature(p.sourceTemperature), sources);
    }
    std::vector<std::vector<CopCell>> m(sources.size(), std::vector<CopCell>(sinks.size()));
    const bool water = kind == 5;
    for (const auto& p : points) {
        CopCell& c = m[std::size_t(IndexOfInteger(RoundTemperature(p.sourceTemperature), sources))]
                      [std::size_t(IndexOfInteger(RoundTemperature(p.sinkTemperature), sinks))];
        c.first = double(p.cop);
        c.second = water ? double(p.seventh.value_or(0)) : double(p.phi);
    }
    const int n = int(sinks.size());
    std::vector<double> widths{2.2};
    for (int i = 1; i < 11; ++i)
        widths.push_back(1.6);
    const int cols = 2 * n + 1, rows = int(sources.size()) + 4;
    TSectionEditBlock block(doc); // one rebuild of the document after the table's cells
    // the table's frame, merges and fixed texts depend on its size only: built once, then copied
    const auto shape = [&](ReportDocument& w) {
        w.CreateTable(QStringLiteral("COP"), cols, rows, widths, false);
        const auto frame = [&](int col, int row) {
            w.SelectCell(col, row);
            w.SetCellAlignment(1);
            w.SetCellBorder(col, row, false);
        };
        w.SelectCell(0, 0);
        for (int i = 0; i < 2 * n; ++i)
            w.MergeCellRight(0, 0);
        for (int i = 0; i < 2 * n - 1; ++i)
            w.MergeCellRight(1, 1);
        frame(1, 1);
        w.WriteMarkedText(QStringLiteral("Senkentemperatur"));
        frame(0, 3);
        w.WriteMarkedText(QStringLiteral("Quellen-\ntemperatur"));
        for (int i = n - 1; i >= 0; --i)
            w.MergeCellRight(2 * i + 1, 2);
        for (int i = 0; i < n; ++i) {
            frame(2 * i + 1, 2);
            frame(2 * i + 1, 3);
            frame(2 * i + 2, 3);
        }
        for (int j = 4; j < rows; ++j)
            for (int col = 0; col < cols; ++col)
                frame(col, j);
    };
    doc.InsertTableShape(QStringLiteral("COP %1 %2").arg(cols).arg(rows), QStringLiteral("COP%1_%2").arg(type.name()).arg(kind), shape);
    const auto put = [&](int col, int row, const QString& text) {
        doc.SelectCell(col, row);
        doc.WriteMarkedText(text);
    };
    const QString kindText = kind >= 0 && kind < 6 ? QString::fromUtf8(kSetTexts[kind]) : QString::number(kind);
    put(0, 0, QStringLiteral("COP für ") + kindText + QStringLiteral(":\n"));
    for (int i = 0; i < n; ++i) {
        put(2 * i + 1, 2, QStringLiteral("%1 °C").arg(sinks[std::size_t(i)]));
        put(2 * i + 1, 3, water ? QStringLiteral("COP|Dw|D,|Dt") : QStringLiteral("COP"));
        put(2 * i + 2, 3, water ? QStringLiteral("P|Ds|D,|DP|D0 [W]") : QStringLiteral("|SF|Dg|D,|Dr|De|Dl"));
    }
    for (std::size_t j = 0; j < sources.size(); ++j) {
        put(0, int(j) + 4, QStringLiteral("%1 °C").arg(sources[j]));
        for (int i = 0; i < n; ++i) {
            const CopCell& c = m[j][std::size_t(i)];
            put(2 * i + 1, int(j) + 4, FormatText(QStringLiteral("%.3f"), {c.first}, false));
            put(2 * i + 2, int(j) + 4, FormatText(water ? QStringLiteral("%.0f") : QStringLiteral("%.3f"), {c.second}, false));
        }
    }
    SectionLeaveTable(doc, true);
}

void copTables(ReportDocument& doc, const TPlantCall& call)
{
    if (call.context)
        for (int kind : call.context->performanceKinds())
            copTable(doc, *call.context, kind);
    SetPlantTabStop(doc);
}

} // namespace

void AddUniqueInteger(int value, std::vector<int>& list)
{
    if (IndexOfInteger(value, list) < 0)
        list.push_back(value);
}

int IndexOfInteger(int value, const std::vector<int>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == value)
            return int(i);
    return -1;
}

int RoundTemperature(double t)
{
    const double r = std::nearbyint(t); // the default rounding: halves to even
    if (!(r >= double(std::numeric_limits<int>::min()) && r <= double(std::numeric_limits<int>::max())))
        throw wb::EInternException(QStringLiteral("Fehler bei Bereichsprüfung: Temperatur %1").arg(t));
    return int(r);
}

QStringList PlantParagraphMembers()
{
    QStringList out;
    for (const Line& l : lines())
        if (!out.contains(QLatin1String(l.member)))
            out << QString::fromLatin1(l.member);
    return out;
}

namespace {

void writeLines(const QString& member, const std::vector<const Line*>& list, ReportDocument& doc, const TPlantCall& call)
{
    if (!call.component)
        throw wb::EInternException(QStringLiteral("Anlagenabsatz \"%1\" ohne Komponente").arg(member));
    // the lines in one edit block; the tables (which leave through a frame lookup) outside it
    TSectionEditBlock block(doc);
    for (const Line* l : list) {
        if (!condition(l->condition, call))
            continue;
        if (l->kind == LineKind::Cop || l->kind == LineKind::Table)
            block.suspend();
        else
            block.resume();
        const QString text = QString::fromUtf8(l->text);
        switch (l->kind) {
        case LineKind::Value:
            doc.WriteFmt(text, {value(QString::fromLatin1(l->value), call) * l->scale});
            break;
        case LineKind::Integer: {
            const double v = value(QString::fromLatin1(l->value), call);
            if (std::isnan(v))
                doc.WriteFmt(text, {v}); // written as "--"
            else
                doc.WriteFmt(text, {qlonglong(std::llround(v))});
            break;
        }
        case LineKind::Text:
            doc.WriteMarkedText(text);
            break;
        case LineKind::Months: {
            std::array<float, 12> m{};
            term(QString::fromLatin1(l->value), call, &m);
            for (int i = 0; i < 12; ++i)
                doc.WriteFmt(MonthNames().at(i) + text, {double(m[std::size_t(i)])});
            break;
        }
        case LineKind::Cop:
            copTables(doc, call);
            break;
        case LineKind::Table:
            monthlyTable(member, doc, call);
            break;
        }
    }
    // what the kernel counted on a fallback for this component, so no such figure goes unmarked
    if (call.building) {
        const QStringList items = wb::kernel::calc::lossFreeItems(*call.building, call.component);
        block.resume();
        if (!items.isEmpty())
            doc.WriteBold(QString::fromUtf8(wb::kernel::calc::kLossFreeHeading) + QLatin1Char('\r'));
        for (const QString& item : items) {
            doc.WritePlain(item);
            doc.NewParagraph();
        }
    }
}

} // namespace

void WritePlantParagraph(const QString& member, ReportDocument& doc, const TPlantCall& call)
{
    const auto it = linesByMember().constFind(member);
    if (it == linesByMember().cend())
        throw wb::EInternException(QStringLiteral("Anlagenabsatz \"%1\" unbekannt").arg(member));
    writeLines(member, *it, doc, call);
}

void WritePlantLines(const std::vector<plantlines::Line>& table, const QString& name, ReportDocument& doc, const TPlantCall& call)
{
    std::vector<const Line*> list;
    for (const Line& l : table)
        if (name == QLatin1String(l.member))
            list.push_back(&l);
    if (list.empty())
        throw wb::EInternException(QStringLiteral("Wertezeilen \"%1\" unbekannt").arg(name));
    writeLines(name, list, doc, call);
}

} // namespace wb::report
