#include "components/physics/Material.h"

namespace wb::components {

namespace {
const int kHatchByCategory[10] = {0, 3, 2, 0, 1, 5, 6, 7, 4, 4};
}

TMaterialRow MaterialRowFromFields(const std::function<QVariant(const QString&)>& field)
{
    TMaterialRow r;
    r.GUID = field(QStringLiteral("GUID")).toString();
    r.Baustoff = field(QStringLiteral("Baustoff")).toString();
    r.Abkuerzung = field(QStringLiteral("Abkürzung")).toString();
    r.Dichte = field(QStringLiteral("Dichte")).toDouble();
    r.Waermekapazitaet = field(QStringLiteral("Wärmekapazität")).toDouble();
    r.Waermeleitfaehigkeit = field(QStringLiteral("Wärmeleitfähigkeit")).toDouble();
    r.DiffusionMin = field(QStringLiteral("Diffusion min.")).toInt();
    r.DiffusionMax = field(QStringLiteral("Diffusion max.")).toInt();
    r.SdConst = field(QStringLiteral("Sd (const.)")).toDouble();
    r.SdVerwenden = field(QStringLiteral("Sd verwenden")).toBool();
    r.Kapillar = field(QStringLiteral("Kapillar")).toBool();
    r.Waermewiderstand = field(QStringLiteral("Wärmewiderstand")).toDouble();
    r.LAMVerwenden = field(QStringLiteral("LAM verwenden")).toBool();
    r.TWD = field(QStringLiteral("TWD")).toBool();
    r.gTWD = field(QStringLiteral("gTWD")).toDouble();
    r.Kategorie = field(QStringLiteral("Kategorie")).toInt();
    r.Color = field(QStringLiteral("Color")).toInt();
    const QVariant hatch = field(QStringLiteral("Schraffur"));
    if (hatch.isValid() && !hatch.isNull())
        r.Schraffur = hatch.toInt();
    return r;
}

const TMaterialRow* TMemoryMaterialSource::FindByGuid(const QString& guid) const
{
    auto it = m_rows.constFind(guid);
    return it == m_rows.constEnd() ? nullptr : &it.value();
}

const TMaterialRow* LocateMaterialByGuid(const IMaterialSource& source, const QString& guid)
{
    if (guid.isEmpty())
        return nullptr;
    return source.FindByGuid(guid);
}

QString ReadMaterial(const IMaterialSource& source, const QString& guid, TMaterialData& m)
{
    const TMaterialRow* r = LocateMaterialByGuid(source, guid);
    if (!r)
        return QStringLiteral("Baustoff nicht gefunden!");
    QString refusal = ReadMaterialValues(*r, m);
    if (refusal.isEmpty())
        m.Baustoff = MaterialName(*r);
    return refusal;
}

QString MaterialName(const TMaterialRow& row)
{
    return row.Baustoff.left(80);
}

QString ReadMaterialValues(const TMaterialRow& row, TMaterialData& m)
{
    const TMaterialRow* r = &row;
    int hatch = 0;
    if (r->Schraffur) {
        hatch = *r->Schraffur;
    } else {
        if (r->Kategorie < 0 || r->Kategorie > 9)
            return QStringLiteral("Baustoff \"%1\": Die Kategorie %2 liegt außerhalb des gültigen Bereichs.")
                .arg(r->Baustoff).arg(r->Kategorie);
        hatch = kHatchByCategory[r->Kategorie];
    }
    m.Dichte = r->Dichte;
    m.Waermekapazitaet = r->Waermekapazitaet;
    if (m.Waermekapazitaet == 0 || m.Waermekapazitaet > 5.0)
        m.Waermekapazitaet = 1.0;
    m.Waermeleitfaehigkeit = r->Waermeleitfaehigkeit == 0 ? 50.0 : r->Waermeleitfaehigkeit;
    m.Waermewiderstand = r->Waermewiderstand;
    if (r->TWD)
        m.gTWD = r->gTWD;
    m.Kapillar = r->Kapillar;
    m.Sdverwenden = r->SdVerwenden;
    m.LAMverwenden = r->LAMVerwenden;
    if (m.LAMverwenden)
        m.Waermeleitfaehigkeit = 0;
    if (m.Sdverwenden) {
        m.Sdconst = r->SdConst;
        m.Diffusionmax = 1.0;
        m.Diffusionmin = 1.0;
    } else {
        m.Diffusionmax = r->DiffusionMax;
        m.Diffusionmin = r->DiffusionMin;
        m.Sdconst = 1000.0;
    }
    if (m.Diffusionmax == 0)
        m.Diffusionmax = 1.0;
    if (m.Diffusionmin == 0)
        m.Diffusionmin = 1.0;
    if (m.Sdconst == 0)
        m.Sdconst = 1000.0;
    m.Color = r->Color == 0 ? 0xFFFFFF : r->Color;
    m.Schraffur = hatch;
    return {};
}

} // namespace wb::components
