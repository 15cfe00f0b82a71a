#include "report/sections/PlantMonthlyTables.h"

#include "report/tables/ReportTables.h"
#include "shell/base/Exceptions.h"

namespace wb::report {

namespace {

using Field = double TServiceEnergy::*;

struct Column {
    const char* head;
    Field field;
};

const std::vector<Column>& columns(TMonthlyService s)
{
    using E = TServiceEnergy;
    static const std::vector<Column> dhw = {{"Q|Dw|D,|Db", &E::b},         {"Q|Dw|D,|Dc|De", &E::ce},
                                            {"Q|Dw|D,|Dd", &E::d},         {"Q|Dw|D,|Ds", &E::s},
                                            {"Q|Dw|D,|Do|Du|Dt|Dg", &E::outg}, {"Q|Dw|D,|Dg", &E::g},
                                            {"Q|Dw|D,|Dr|De|Dg", &E::reg}, {"Q|Dw|D,|Df", &E::f}};
    static const std::vector<Column> heating = {{"Q|Dh|D,|Db", &E::b},         {"Q|Dh|D,|Dc|De", &E::ce},
                                                {"Q|Dh|D,|Dd", &E::d},         {"Q|Dh|D,|Ds", &E::s},
                                                {"Q|Dh|D,|Do|Du|Dt|Dg", &E::outg}, {"Q|Dh|D,|Dg", &E::g},
                                                {"Q|Dh|D,|Dr|De|Dg", &E::reg}, {"Q|Dh|D,|Df", &E::f}};
    static const std::vector<Column> cooling = {{"Q|Dc|D,|Db", &E::b},         {"Q|Dc|D,|Dc|De", &E::ce},
                                                {"Q|Dc|D,|Dd", &E::d},         {"Q|Dc|D,|Do|Du|Dt|Dg", &E::outg},
                                                {"Q|Dc|D,|Df", &E::f},         {"Q|Dc|D,|Ds", &E::s},
                                                {"Q|Dc|D,|Dr|De|Dg", &E::reg}};
    switch (s) {
    case TMonthlyService::DHW: return dhw;
    case TMonthlyService::Heating: return heating;
    case TMonthlyService::Cooling: return cooling;
    }
    return dhw;
}

} // namespace

QStringList MonthlyServiceHeads(TMonthlyService service)
{
    QStringList out;
    for (const Column& c : columns(service))
        out << QString::fromLatin1(c.head);
    return out;
}

void SetPlantTabStop(ReportDocument& doc) { doc.SetTabStops({16.0}, 1); }

void WriteMonthlyServiceTable(TMonthlyService service, int officeMode, ReportDocument* richText, ReportDocument* ausgabe,
                              const std::vector<TServiceEnergy>& months, const QString& tableName,
                              const QString& component, const std::array<quint32, 5>& tabFarbe)
{
    if (months.size() != 12)
        throw wb::EKernelException(QStringLiteral("Komponente \"%1\": %2 Monatsergebnisse statt 12.").arg(component).arg(months.size()));
    const std::vector<Column>& cols = columns(service);
    const auto n = cols.size();
    std::vector<TMonthValues> values(n);
    for (std::size_t c = 0; c < n; ++c)
        for (std::size_t m = 0; m < 12; ++m)
            values[c].v[m] = float(months[m].*(cols[c].field)); // the table takes single precision
    WriteValueTable(officeMode, richText, ausgabe, tableName, QString(), QString(), MonthlyServiceHeads(service),
                    QStringList(int(n), QStringLiteral("kWh")), std::vector<double>(n, 1.75), std::vector<int>(n, 1),
                    values, std::vector<int>(n, 1), std::vector<bool>(n, true), tabFarbe);
    if (ReportDocument* d = officeMode == 0 ? richText : ausgabe)
        SetPlantTabStop(*d);
}

} // namespace wb::report
