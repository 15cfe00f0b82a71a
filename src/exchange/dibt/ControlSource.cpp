/*
 * Copies project, result, plant and zone data into one TDibtControlData that the caller owns.
 * FillDibtProject sets the building and energy part, one of the two plant functions sets Norm18599
 * together with the whole plant part, and FillDibtZones sets the zone list. Norm18599 tells which
 * code lists the copied plant codes belong to, so of two plant calls on one record the later
 * replaces the earlier. Aussteller, Nichtwohngebaeude and Verbrauchsausweis are not touched here.
 */
#include "exchange/dibt/ControlSource.h"

#include "calc4108/plant/PlantTypes.h"
#include "kernel18599/coupling/KernelVariants.h"
#include "project/economy/TProjectEconomy.h"
#include "project/model/PlantLists.h"
#include "shell/data/MemTable.h"

#include <algorithm>

namespace wb::exchange {

namespace {

// A field the table lacks reads as empty text, just as a blank one does.
QString text(wb::shell::MemTable& t, const char* field)
{
    const QString name = QString::fromUtf8(field);
    const auto f = t.findField(name);
    return f.isValid() ? f.asString().trimmed() : QString();
}

int integer(wb::shell::MemTable& t, const char* field)
{
    const QString name = QString::fromUtf8(field);
    const auto f = t.findField(name);
    return f.isValid() ? f.asInteger() : 0;
}

// The free text wins; else the year.
QString years(wb::shell::MemTable& t, const char* freeText, const char* year)
{
    const QString s = text(t, freeText);
    if (!s.isEmpty())
        return s;
    // A year of 0 or below counts as not given and yields empty text, not "0".
    const int y = integer(t, year);
    return y > 0 ? QString::number(y) : QString();
}

} // namespace

QStringList splitList(const QString& s)
{
    QStringList out;
    // "Öl, , Gas," gives "Öl" and "Gas": the split drops the empty end, the test after trimming
    // drops the blank middle.
    for (const QString& part : s.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const QString p = part.trimmed(); !p.isEmpty())
            out << p;
    return out;
}

void FillDibtProject(TDibtControlData& d, wb::shell::MemTable& p, const wb::project::TVarErgebnis* r)
{
    d.Strasse = text(p, "Straße");
    d.PLZ = text(p, "PLZ");
    d.Ort = text(p, "Ort");
    d.BaujahrGebaeude = years(p, "BJGebaeude", "Baujahr");
    d.BaujahrWaermeerzeuger = years(p, "BjWaermeerzeuger", "BjAnlage");
    d.Gebaeudetyp = text(p, "Gebaeudetyp");
    d.Anlass = integer(p, "Anlass");
    if (const auto f = p.findField(QStringLiteral("EAW_Date")); f.isValid() && !f.isNull())
        d.Ausstellungsdatum = f.asDateTime().date();
    if (!d.Ausstellungsdatum.isValid())
        d.Ausstellungsdatum = QDate::currentDate();
    // Without results the energy values keep what d already held, 0 in a fresh record.
    if (r) {
        d.AN = r->AN;
        d.A = r->A;
        d.Qp = r->Qp;
        d.Qe = r->Qe;
        d.HT = r->HT;
    }
}

void FillDibtResidentialPlant(TDibtControlData& d, const wb::calc4108::plant::PlantResult& r)
{
    d.Norm18599 = false;
    // Capped at 4, so a class of 6 becomes 4; the texts for classes 5 and 6 cannot come from this
    // calculation.
    d.Auslegungstemperaturklasse = std::min(r.HKTempMax, 4);
    d.HeizungAusserhalb = r.HeizungAussen;
    d.Flachkollektor = r.Flachkollektoren;
    d.Zirkulation = r.TWZirkulation;
    d.PVPeakleistung = 0;
    d.PVFlaeche = 0;
    d.RegenerativArten = splitList(r.ErneuerbareQuellen);
    // The plant result's RegenerativArten goes to the use, not to the field of the same name.
    d.RegenerativNutzung = splitList(r.RegenerativArten);
    d.Heizungen = r.eawH;
    d.Trinkwarmwasser = r.eawTW;
    d.Kaelte.clear();
    d.RLT.clear();
}

void FillDibtKernelPlant(TDibtControlData& d, const wb::kernel::TKernelCertificate& c, const wb::project::TPlantLists& l)
{
    d.Norm18599 = true;
    d.Auslegungstemperaturklasse = c.HKTempKlasse;
    d.HeizungAusserhalb = c.HeizungAusserhalb;
    d.Flachkollektor = c.Flachkollektor;
    d.Zirkulation = c.TWZirkulation;
    d.PVPeakleistung = c.PVPeakleistung;
    d.PVFlaeche = c.PVFlaeche;
    d.RegenerativArten = splitList(c.RegenerativArten);
    d.RegenerativNutzung = splitList(c.RegenerativNutzung);
    d.Heizungen = l.EAWHeizungsanlagen;
    d.Trinkwarmwasser = l.EAWTrinkwarmwasseranlagen;
    d.Kaelte = l.EAWKaelteanlagen;
    d.RLT = l.EAWRLTSysteme;
}

void FillDibtZones(TDibtControlData& d, const wb::kernel::TZDaten& data, const std::vector<std::pair<int, QString>>& zones)
{
    d.Zonen.clear();
    for (const auto& [id, name] : zones) {
        // An ID without zone data throws here, after the old list was cleared, so d.Zonen then
        // holds just the zones before it.
        const auto& z = data.Zonen[std::size_t(wb::kernel::GetZDatenIndex(data, id))];
        d.Zonen.push_back({id, name.isEmpty() ? z.Name : name, z.NGF, z.DeckungH, z.DeckungTW, z.DeckungK});
    }
}

} // namespace wb::exchange
