#pragma once
// The kernel state the project keeps per variant (positions 0..29): the kernel building and the
// reference building, the five building-services protocol lists (one store, read by the report
// as the plant overview), the certificate record the transfer writes and the zone data with the
// coverage sums of the zones.
#include "kernel18599/model/KernelObject.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace wb::kernel {

inline constexpr int kKernelVariants = 30;
inline constexpr int kMaxZDaten = 100;

// What the building-services transfer notes for the energy certificate.
struct TKernelCertificate {
    // 0 and 1 "35/28", 2 "55/45", 3 "70/55", 4 "90/70", 5 warm-air heating, 6 single-room heaters only
    int HKTempKlasse = 0;
    bool HeizungAusserhalb = false; // heating plant outside the thermal envelope
    bool TWZirkulation = false;     // DHW distribution with circulation
    bool Flachkollektor = false;
    float PVPeakleistung = 0; // W
    float PVFlaeche = 0;      // m²
    QString RegenerativArten;   // ", "-separated
    QString RegenerativNutzung; // ", "-separated
    void Clear() { *this = TKernelCertificate(); }
};

// One zone of the zone data: its identity, name and the coverage sums in percent.
struct TZDatenEintrag {
    qint32 ID = 0;
    QString Name;
    qint32 DeckungTW = 0, DeckungH = 0, DeckungK = 0, DeckungWarmluft = 0, DeckungKaltluft = 0;
    // filled by the zone transfer: net floor area and lighting area (m²), and whether the zone needs
    // hot water, static heating, static cooling, heating and cooling by air handling
    float NGF = 0, Beleuchtungsflaeche = 0;
    bool BedarfTW = false, BedarfH = false, BedarfK = false, BedarfWarmluft = false, BedarfKaltluft = false;
    // lighting categories of the energy certificate (from the zone's main lighting domain)
    qint32 LampenKategorie = 0, VerteilungsKategorie = 0;
    quint8 LichtSteuerung1 = 0, LichtSteuerung2 = 0;
};

struct TZDaten {
    quint16 Anzahl = 0;
    std::array<TZDatenEintrag, kMaxZDaten> Zonen;
    float HalogenFlaeche = 0; // lighting area lit by halogen or incandescent lamps or indirectly, m²
    // Appends a zone; false when the data are full.
    bool Add(qint32 id, const QString& name);
    void Clear() { *this = TZDaten(); }
};

// The five protocol lists by system (1 TW, 2 Lüftung, 3 Heizung, 4 Kühlung, 5 Strom).
struct TPlantProtocols {
    QStringList ProtokollTW, ProtokollLueftung, ProtokollHeizung, ProtokollKuehlung, ProtokollStrom;
    QStringList& ofSystem(int typ); // typ outside 1..5: EInternException
    void Clear();
};

struct TKernelVariant {
    std::unique_ptr<KernelBuilding> Building, ReferenceBuilding;
    TPlantProtocols Protokolle;
    TKernelCertificate Certificate;
    TZDaten ZDaten;
};

class TKernelVariants {
public:
    TKernelVariant& operator[](int variant);             // 0..29, else EInternException
    const TKernelVariant& operator[](int variant) const;
    // Index (0..99) of the first zone entry of the variant with that ID; EGUIException
    // "GetZDatenIndex: Zone nicht vorhanden." when there is none.
    int GetZDatenIndex(int variant, int zoneId) const;

private:
    std::array<TKernelVariant, kKernelVariants> m_variants;
};

int GetZDatenIndex(const TZDaten& data, int zoneId);

// Hands the twelve months of one section of a row's monthly values (INI text, keys "M1".."M12",
// 0 when missing) to the kernel object's monthly input of that key.
void SetKernelMonatswerte(const QString& monthlyValuesList, KernelObject& object, const QString& monthKey,
                          const QString& section);

} // namespace wb::kernel
