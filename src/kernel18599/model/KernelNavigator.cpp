#include "kernel18599/model/KernelNavigator.h"

#include "kernel18599/model/KernelXml.h"
#include "shell/base/ResourcePaths.h"
#include "shell/base/VersionRecord.h"

#include <limits>

namespace wb::kernel {

QString interfaceId(KernelInterface i)
{
    switch (i) {
    case KernelInterface::Navigator:
        return QStringLiteral("{F1E53A66-3802-3824-8890-AF3CA374E1CB}");
    case KernelInterface::NavigatorAttach:
        return QStringLiteral("{EC02A957-9D8E-396B-A5F7-D5E452A0853B}");
    case KernelInterface::Navigator2011:
        return QStringLiteral("{754A66D4-9C69-36F2-AB83-DEAA059EC4A3}");
    case KernelInterface::EnEV13:
        return QStringLiteral("{2CB92EA2-1DED-3E5E-B836-EB4411AED0A8}");
    case KernelInterface::EnEV13Attach:
        return QStringLiteral("{CC54A1F3-E1E4-3098-B31A-0D14A299907C}");
    case KernelInterface::Supplement2:
        return QStringLiteral("{3B7E732C-9E5B-3673-B38D-A16C2C36D8BC}");
    case KernelInterface::DIN13370:
        return QStringLiteral("{9ADF7AE4-A15F-3CCF-B528-172FCF004AB6}");
    case KernelInterface::Certificate:
        return QStringLiteral("{5A1720AB-E214-3656-82BE-F587518DCA5F}");
    case KernelInterface::EventSource:
        return QStringLiteral("{8FAFF658-B285-3100-AF9B-612DE5D459CD}");
    }
    return {};
}

int16_t checkedInt16(long long v, const QString& what)
{
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        throw KernelError(KernelStatus::RefusedValue, QStringList{what, what, QString::number(v)});
    return int16_t(v);
}

KernelCalculators& kernelCalculators()
{
    static KernelCalculators c;
    return c;
}

namespace {

template <class F>
const F& require(const F& f, const char* operation)
{
    if (!f)
        kernelFail(KernelStatus::NotSupported, {QString::fromLatin1(operation)});
    return f;
}

} // namespace

// ---- engine

KernelEngine::KernelEngine(KernelContext context, std::shared_ptr<const KernelDatabase> db, KernelEventSource& events)
    : m_context(std::move(context)), m_db(std::move(db)), m_events(events)
{
}

std::unique_ptr<KernelBuilding> KernelEngine::CreateBuilding(const QString& name, const QString& description)
{
    return std::make_unique<KernelBuilding>(m_context, name, description);
}

void KernelEngine::Calculate(KernelBuilding& building)
{
    struct Scope {
        const KernelBuilding* before = KernelBuilding::inCalculation();
        ~Scope() { KernelBuilding::inCalculation() = before; }
    } scope;
    KernelBuilding::inCalculation() = &building;
    require(kernelCalculators().balance, "Calculate")(*this, building);
}

void KernelEngine::ApplyReferenceClimate(KernelBuilding& building)
{
    require(kernelCalculators().referenceClimate, "ApplyReferenceClimate")(*this, building);
}

void KernelEngine::SelectClimate(KernelBuilding& building, const QString& name)
{
    require(kernelCalculators().selectClimate, "SelectClimate")(*this, building, name);
}

QByteArray KernelEngine::ExportXml(const KernelBuilding& building, const KernelBuilding* reference)
{
    return writeKernelXml(building, reference);
}

// ---- navigator

KernelNavigator::KernelNavigator() = default;
KernelNavigator::~KernelNavigator() = default;

int16_t KernelNavigator::InitCalculationEngine(const QString& resourceDir, int flags, const QString& password)
{
    m_lastError.clear();
    m_engine.reset();
    QString dir = resourceDir;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    try {
        const QString schemaPath = wb::findFileNoCase(dir, QStringLiteral("schema/kernel.json"));
        if (schemaPath.isEmpty())
            kernelFail(KernelStatus::SchemaUnreadable, {dir + QStringLiteral("schema/kernel.json"), QStringLiteral("Datei fehlt")});
        KernelContext ctx;
        ctx.schema = KernelSchema::load(schemaPath);
        auto db = KernelDatabase::open(dir, password);
        ctx.carriers = db->carrierIds();
        m_engine = std::make_unique<KernelEngine>(std::move(ctx), std::move(db), m_events);
        return int16_t(KernelStatus::Ok);
    } catch (const KernelError& e) {
        m_lastError = e.message();
        return int16_t(e.status());
    }
}

KernelEngine& KernelNavigator::engine()
{
    if (!m_engine)
        kernelFail(KernelStatus::NotInitialised);
    return *m_engine;
}

ICalculationEngine& KernelNavigator::GetCalculationEngine()
{
    return engine();
}

IKernelExporter& KernelNavigator::GetExporter()
{
    return engine();
}

void KernelNavigator::Shutdown()
{
    m_engine.reset();
}

QString KernelNavigator::FileVersion() const
{
    // the kernel is built into the program: its version record is the program file's; empty
    // when the file carries none
    const auto record = wb::ownVersionRecord();
    return record ? record->fileVersionText : QString();
}

// ---- components

namespace {

IKernelNavigator& attached(IKernelNavigator* n, const char* component)
{
    if (!n)
        kernelFail(KernelStatus::NotAttached, {QString::fromLatin1(component)});
    return *n;
}

} // namespace

void KernelNavigator2011::Attach(IKernelComponent& navigator)
{
    m_nav = &kernelCast<IKernelNavigator>(navigator, KernelInterface::NavigatorAttach);
}

void KernelNavigator2011::Calculate(KernelBuilding& building)
{
    attached(m_nav, "KernelNavigator2011").GetCalculationEngine().Calculate(building);
}

void KernelEnEV13::Attach(IKernelComponent& navigator)
{
    m_nav = &kernelCast<IKernelNavigator>(navigator, KernelInterface::NavigatorAttach);
}

void KernelEnEV13::CalculateEnEV(KernelBuilding& building, KernelBuilding& reference)
{
    ICalculationEngine& e = attached(m_nav, "KernelEnEV13").GetCalculationEngine();
    require(kernelCalculators().enev, "CalculateEnEV")(e, building, reference);
}

void Supplement2Calculator::Attach(IKernelComponent& enev)
{
    m_enev = &kernelCast<KernelEnEV13>(enev, KernelInterface::EnEV13Attach);
}

void Supplement2Calculator::Calculate(KernelBuilding& building)
{
    if (!m_enev)
        kernelFail(KernelStatus::NotAttached, {QStringLiteral("Supplement2Calculator")});
    ICalculationEngine& e = attached(m_enev->navigator(), "KernelEnEV13").GetCalculationEngine();
    require(kernelCalculators().supplement, "Supplement2Calculator")(e, building);
}

void DIN13370ForKernel::CalculateHeatTransferToGroundDIN13370(KernelBuilding& building)
{
    if (!m_engine)
        kernelFail(KernelStatus::NotAttached, {QStringLiteral("DIN13370ForKernel")});
    require(kernelCalculators().ground, "CalculateHeatTransferToGroundDIN13370")(*m_engine, building);
}

QByteArray CreateCertificateEnEV::CreateCertificate(const KernelBuilding& building, const KernelBuilding* reference)
{
    if (!m_exporter)
        kernelFail(KernelStatus::NotAttached, {QStringLiteral("CreateCertificateEnEV")});
    return m_exporter->ExportXml(building, reference);
}

} // namespace wb::kernel
