#pragma once
// Material catalogue access of the component physics.
#include "components/physics/PhysicsTypes.h"
#include <QHash>
#include <QVariant>
#include <functional>
#include <optional>

namespace wb::components {

// One row of the material catalogue, in the catalogue's own fields: "GUID", "Baustoff",
// "Abkürzung", "Dichte", "Wärmekapazität", "Wärmeleitfähigkeit", "Diffusion min.",
// "Diffusion max.", "Sd (const.)", "Sd verwenden", "Kapillar", "Wärmewiderstand",
// "LAM verwenden", "TWD", "gTWD", "Kategorie", "Color", "Schraffur" (null allowed).
struct TMaterialRow {
    QString GUID;
    QString Baustoff;
    QString Abkuerzung;
    double Dichte = 0;
    double Waermekapazitaet = 0;
    double Waermeleitfaehigkeit = 0;
    int DiffusionMin = 0;
    int DiffusionMax = 0;
    double SdConst = 0;
    bool SdVerwenden = false;
    bool Kapillar = false;
    double Waermewiderstand = 0;
    bool LAMVerwenden = false;
    bool TWD = false;
    double gTWD = 0;
    int Kategorie = 0;
    int Color = 0;
    std::optional<int> Schraffur;
};

// Fills a row from a field getter that answers the catalogue's field names (null = invalid QVariant).
TMaterialRow MaterialRowFromFields(const std::function<QVariant(const QString& field)>& field);

// Exact, case-sensitive lookup of a material by its GUID.
class IMaterialSource {
public:
    virtual ~IMaterialSource() = default;
    virtual const TMaterialRow* FindByGuid(const QString& guid) const = 0;
};

// In-memory material source.
class TMemoryMaterialSource : public IMaterialSource {
public:
    void Add(const TMaterialRow& row) { m_rows.insert(row.GUID, row); }
    const TMaterialRow* FindByGuid(const QString& guid) const override;

private:
    QHash<QString, TMaterialRow> m_rows;
};

// The row with this GUID, or nullptr; an empty GUID is not searched.
const TMaterialRow* LocateMaterialByGuid(const IMaterialSource& source, const QString& guid);

// Reads the material by the catalogue rules. Returns an empty text on success, else the
// reason ("Baustoff nicht gefunden!", or the range error of an unknown category).
QString ReadMaterial(const IMaterialSource& source, const QString& guid, TMaterialData& material);
// The two halves of ReadMaterial for a located row: the name, and everything else (leaves
// material.Baustoff alone; returns the range error of an unknown category).
QString MaterialName(const TMaterialRow& row);
QString ReadMaterialValues(const TMaterialRow& row, TMaterialData& material);

// Receives the message-log lines of the calculation (level 1 hint, 2 warning, 3 error).
class IMessageLog {
public:
    virtual ~IMessageLog() = default;
    virtual void AddMessage(int level, const QString& text) = 0;
};

} // namespace wb::components
