// The second pass: coverage links of circuits, hot water from a heating generator, heat and
// cooling handed to air-handling units and chillers, and the check of the cooling units behind
// direct and indirect cooling transfers.
#include "kernel18599/coupling/KernelVariants.h"
#include "kernel18599/transfer/ProtocolFormat.h"
#include "kernel18599/transfer/ServicesTransfer.h"
#include "project/model/ProjectModel.h"
#include "shell/base/Exceptions.h"

#include <cmath>

namespace wb::kernel::transfer {

namespace {

QString S(const char* latin)
{
    return QString::fromLatin1(latin);
}

struct TCoverageCircuit {
    int typ;
    int subFrom, subTo;
    const char* circuit;
    const char* unit;
    const char16_t* kindText;
    const char16_t* sumKindText;
};

constexpr TCoverageCircuit kCoverage[] = {
    {1, 1, 2, "circDHW_", "unitDHW_", u"TW-Kreis", u"TW-Kreis"},
    {3, 1, 1, "circH_", "unitH_", u"H-Kreis", u"H-Kreis"},
    {3, 2, 2, "circHAC_", "unitH_", u"H-Kreis für RLT-Systemeinheit", u"H-Kreis"},
    {3, 3, 3, "circHC_", "unitH_", u"H-Kreis für Absorptionskältemaschine", u"H-Kreis"},
    {2, 1, 1, "circACH_", "unitAC_", u"Warmluftkreis", u"Warmluftkreis"},
    {2, 2, 2, "circACC_", "unitAC_", u"Kaltluftkreis", u"Kaltluftkreis"},
    {4, 1, 1, "circC_", "unitC_", u"Kaltwasserkreis (direkt)", u"Kaltwasserkreis (direkt)"},
    {4, 3, 3, "circC_", "unitC_", u"Kaltwasserkreis (direkt)", u"Kaltwasserkreis (direkt)"},
    {4, 2, 2, "circCAC_", "unitC_", u"Kaltwasserkreis für RLT-Systemeinheit", u"Kaltwasserkreis für RLT-Systemeinheit"},
};

} // namespace

void TServicesTransfer::coverageLinks()
{
    const TCoverageCircuit* c = nullptr;
    for (const TCoverageCircuit& k : kCoverage)
        if (k.typ == m_row.Typ && m_row.SubTyp >= k.subFrom && m_row.SubTyp <= k.subTo)
            c = &k;
    if (!c)
        return;
    const QString circuit = S(c->circuit) + m_row.IDText();
    bool linked = false;
    double sum = 0;
    for (int n = 1; n <= 3; ++n) {
        const qint64 id = m_row.EEHID[std::size_t(n)];
        if (id <= 0)
            continue;
        try {
            building().addCoverage(S(c->unit) + QString::number(id), circuit, float(m_row.EEHD[std::size_t(n)] / 100.0));
            linked = true;
            sum += m_row.EEHD[std::size_t(n)];
        } catch (const wb::EWarmbauException&) {
            // a refused link is dropped; the checks below report what is missing
        }
    }
    if (!linked)
        fail(QString::fromUtf16(c->kindText), QStringLiteral(": Es wurde keine Erzeugungseinheit zugeordnet."));
    if (std::fabs(100.0 - sum) > 0.001)
        fail(QString::fromUtf16(c->sumKindText),
             QStringLiteral(": Die Summe der Deckungen aus den Erzeugungseinheiten ist nicht 100%."));
}

void TServicesTransfer::dhwByHeatingGenerator()
{
    const QString kindText = QString::fromUtf16(m_kind->kindText);
    const std::optional<TTechnikRow> g = m_row.UIDEmpty ? std::nullopt : lookupRow(int(m_row.UID));
    if (!g)
        fail(kindText, QStringLiteral(": Es wurde kein passender Heizungs-Erzeuger zugeordnet!"));
    static const int boilers[] = {1, 2, 3, 4, 17, 18};
    if (std::find(std::begin(boilers), std::end(boilers), g->SubTyp) == std::end(boilers))
        fail(kindText, QStringLiteral(": Es können nur Heizungs-Kessel als Erzeuger zugeordnet werden!"));
    KernelObject& unit = dhwUnitOfRow(kindText);
    const QString hunit = S("unitH_") + QString::number(g->SBNr);
    findOrFail(kindText, [&]() -> KernelObject& { return building().find(S("HeatingUnit"), hunit); },
               QStringLiteral(": Es wurde keine passende H-Erzeugungseinheit zugeordnet!"));
    KernelObject& gen = makeElement(unit);
    const QString heatGen = S("hgen") + QString::number(g->SubTyp) + S("_") + g->IDText();
    gen.set(S("HeatGenerator"), heatGen);
    // the water is heated with the heating generator's carrier (its plant paragraph reads it)
    if (const KernelObject* hg = building().tryObject(heatGen); hg && gen.kind().attribute(S("Carrier")) && hg->hasValue(S("Carrier")))
        gen.set(S("Carrier"), hg->getText(S("Carrier")));
    heading(QString::fromUtf16(m_kind->heading));
    line(QString());
    int code = m_kind->certCode;
    if (KernelObject* type = building().tryObject(S("hgen") + QString::number(g->SubTyp) + S("Type_") + g->IDText())) {
        if (type->kind().attribute(S("FuelClass")) && type->getInt(S("FuelClass")) == 5)
            addKind(S("Biomasse"), S("TW"));
        if (type->kind().attribute(S("CertificateCode"))) {
            bool ok = false;
            const int c = type->getText(S("CertificateCode")).trimmed().toInt(&ok);
            if (ok)
                code = c;
        }
    }
    certificateTW(code, g->Baujahr, g->Energie, carrierFactor(g->Energie));
}

void TServicesTransfer::heatToAirHandling()
{
    const bool nwg = !m_residential;
    const QString kindText = nwg ? QStringLiteral("Wärmeübergabe an RLT-Heizregister") : QStringLiteral("Wärmeübergabe an WLA-Heizregister");
    const QString name = S("circHAC_") + QString::number(m_row.SBNr);
    KernelObject& c = findOrFail(
        kindText,
        [&]() -> KernelObject& {
            return building().find(nwg ? S("HeatingCircuitAirNonRes") : S("HeatingCircuitAirRes"), name);
        },
        QStringLiteral(": Es wurde kein passender Heizkreis zugeordnet!"));
    makeType();
    KernelObject& e = makeElement(c);
    e.assignType(typeName());
    try {
        e.addCoverage(S("unitAC_") + QString::number(m_row.UID), float(m_row.UDeckung) / 100.0F);
    } catch (const wb::EWarmbauException&) {
        fail(kindText, nwg ? QStringLiteral(": Es wurde keine passende RLT-Systemeinheit zugeordnet!")
                           : QStringLiteral(": Es wurde keine passende WLA-Systemeinheit zugeordnet!"));
    }
    heading(nwg ? QStringLiteral("Heizung Übergabe an RLT-Heizregister") : QStringLiteral("Heizung Übergabe an WLA-Heizregister"));
    line(ProtoFormat(nwg ? QStringLiteral("Deckungsanteil H an Heizregister:\t%.d %%\r")
                         : QStringLiteral("Deckungsanteil H an WLA-Heizregister:\t%.d %%\r"),
                     {m_row.UDeckung}));
    line(QString());
}

void TServicesTransfer::heatToChiller()
{
    const QString kindText = QString::fromUtf16(m_kind->kindText);
    const QString name = S("circHC_") + QString::number(m_row.SBNr);
    KernelObject& c = findOrFail(
        kindText, [&]() -> KernelObject& { return building().find(S("HeatingCircuitChiller"), name); },
        QStringLiteral(": Es wurde kein passender Heizkreis zugeordnet!"));
    makeType();
    KernelObject& e = makeElement(c);
    e.assignType(typeName());
    try {
        e.addCoverage(S("unitC_") + QString::number(m_row.UID), float(m_row.UDeckung) / 100.0F);
    } catch (const wb::EWarmbauException&) {
        fail(kindText, QStringLiteral(": Es wurde keine passende Kälte-Erzeugungseinheit zugeordnet!"));
    }
    heading(QString::fromUtf16(m_kind->heading));
    line(ProtoFormat(QStringLiteral("Deckungsanteil H an Kältemaschine:\t%.d %%\r"), {m_row.UDeckung}));
    line(QString());
}

void TServicesTransfer::coolingToAirHandling()
{
    const QString kindText = QString::fromUtf16(m_kind->kindText);
    const QString name = S("circCAC_") + QString::number(m_row.SBNr);
    KernelObject& c = findOrFail(
        kindText, [&]() -> KernelObject& { return building().find(S("CoolingCircuitAir"), name); },
        QStringLiteral(": Es wurde kein passender Kältekreis zugeordnet!"));
    makeType();
    KernelObject& e = makeElement(c);
    e.assignType(typeName());
    try {
        e.addCoverage(S("unitAC_") + QString::number(m_row.UID), float(m_row.UDeckung) / 100.0F);
    } catch (const wb::EWarmbauException&) {
        fail(kindText, QStringLiteral(": Es wurde keine RLT-Einheit zugeordnet!"));
    }
    heading(QString::fromUtf16(m_kind->heading));
    line(ProtoFormat(QStringLiteral("Deckungsanteil K an RLT-Systemeinheit:\t%.d %%\r"), {m_row.UDeckung}));
    line(QString());
}

void TServicesTransfer::CheckCoolingUnitKind(int wrongKind, const QString& kindText, const QString& reason)
{
    const std::optional<TTechnikRow> circuit = lookupRow(m_row.SBNr);
    if (!circuit)
        return;
    for (int n = 1; n <= 3; ++n) {
        const qint64 id = circuit->EEHID[std::size_t(n)];
        if (id <= 0)
            continue;
        bool wrong = false;
        try {
            wrong = building().find(S("CoolingUnit"), S("unitC_") + QString::number(id)).getInt(S("GeneratorType")) == wrongKind;
        } catch (const wb::EWarmbauException&) {
            // a unit that cannot be read is not examined
        }
        if (wrong)
            fail(kindText, reason);
    }
}

} // namespace wb::kernel::transfer
