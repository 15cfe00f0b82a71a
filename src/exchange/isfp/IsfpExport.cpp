/*
 * Copies a project's master data into a flat source record, turns that into a roadmap project
 * tree, saves the tree to a file and launches the roadmap program on it. IsfpSourceFrom does the
 * table reading, so BuildIsfpProject and StartISFPExport work from plain values and need no open
 * table. StartISFPExport calls BuildIsfpProject itself and starts the program only after the save
 * succeeded. Missing fields travel as empty text or 0, and the build step decides for each value
 * whether that is written, skipped or replaced.
 */
#include "exchange/isfp/IsfpExport.h"

#include "calc4108/plant/Engine.h"
#include "exchange/dibt/DibtTexts.h"
#include "roadmap/model/MetaTypes.h"
#include "roadmap/model/ModelClasses.h"
#include "roadmap/model/ProjektFile.h"
#include "shell/data/MemTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace wb::exchange {

namespace {

// Takes a pointer because the second project table is optional: a null, closed or empty table
// gives empty text, as does an unknown field.
QString text(wb::shell::MemTable* t, const char* field)
{
    if (!t || !t->active() || t->isEmpty())
        return {};
    const auto f = t->findField(QString::fromUtf8(field));
    return f.isValid() ? f.asString() : QString();
}

int integer(wb::shell::MemTable& t, const char* field)
{
    const auto f = t.findField(QString::fromUtf8(field));
    return f.isValid() && !f.isNull() ? f.asInteger() : 0;
}

QString carrierName(int code)
{
    // The bound 21 has to stay in step with the length of kCarrierNames; a code outside 0 to 20
    // gives an empty name instead of reading past the table.
    return code >= 0 && code < 21 ? QString::fromUtf8(wb::calc4108::plant::kCarrierNames[code]) : QString();
}

// The generator with the largest share (the first of equals).
const wb::project::TEAWHeizung* mainHeater(const std::vector<wb::project::TEAWHeizung>& list)
{
    // Points into the caller's list, so it is valid only while that list lives unchanged; null for
    // an empty list. With shares 0.4, 0.6, 0.6 the strict comparison keeps the second entry.
    const wb::project::TEAWHeizung* best = nullptr;
    for (const auto& h : list)
        if (!best || h.Deckungsanteil > best->Deckungsanteil)
            best = &h;
    return best;
}

} // namespace

TIsfpSource IsfpSourceFrom(wb::shell::MemTable& p, wb::shell::MemTable* p2, bool norm18599,
                           const std::vector<wb::project::TEAWHeizung>& heizungen,
                           const std::vector<wb::project::TEAWTrinkwarmwasser>& trinkwarmwasser)
{
    TIsfpSource s;
    s.Strasse = text(&p, "Straße").trimmed();
    s.PLZ = text(&p, "PLZ").trimmed();
    s.Ort = text(&p, "Ort").trimmed();
    s.Baujahr = integer(p, "Baujahr");
    s.BaujahrErgaenzung = text(&p, "BJGebaeude").trimmed();
    s.BaujahrAnlage = integer(p, "BjAnlage");
    const auto area = p.findField(QStringLiteral("ADIN276"));
    s.Wohnflaeche = area.isValid() ? area.asFloat() : 0;
    s.Keller = text(p2, "iSFPKeller");
    s.Kellerabgang = text(p2, "iSFPKellerabgang");
    s.Waende = text(p2, "iSFPWaende");
    s.Fenster = text(p2, "iSFPFenster");
    s.Dach = text(p2, "iSFPDach");
    s.Heizung = text(p2, "iSFPHeizung");
    s.Waermeverteilung = text(p2, "iSFPWaermeverteilung");
    s.Warmwasser = text(p2, "iSFPWarmwasser");
    s.Lueftung = text(p2, "iSFPLueftung");
    s.Fazit = text(p2, "iSFPFazit");
    s.Norm18599 = norm18599;
    s.Heizungen = heizungen;
    s.Trinkwarmwasser = trinkwarmwasser;
    return s;
}

iSFP::TiSFPProjekt* BuildIsfpProject(const TIsfpSource& s)
{
    iSFP::registerMetaTypes(); // the model's tree walks need them
    auto* p = new iSFP::TiSFPProjekt();
    p->setsoftware_name(QStringLiteral("Warmbau 18"));
    p->setsoftware_version(QCoreApplication::applicationVersion());
    iSFP::TObjekt* o = p->objekt();
    o->setStrasseHnr(s.Strasse);
    o->setPLZ(s.PLZ);
    o->setort(s.Ort);
    // 0 stands for an unknown year, so the setter is skipped and the model keeps its own initial
    // value; the living area below is treated alike.
    if (s.Baujahr > 0)
        o->setbaujahr(s.Baujahr);
    // Longer text is cut to its first 25 characters.
    o->setbaujahr_ergaenzung(s.BaujahrErgaenzung.left(25));
    if (s.Wohnflaeche > 0)
        o->setA_wohnflaeche(s.Wohnflaeche);
    iSFP::TTechDoku* t = p->techDoku();
    t->setbeschr_keller(s.Keller);
    t->setbeschr_kellerabgang(s.Kellerabgang);
    t->setbeschr_wand(s.Waende);
    t->setbeschr_fenster(s.Fenster);
    t->setbeschr_dach(s.Dach);
    t->setbeschr_heizung(s.Heizung);
    t->setbeschr_verteilung(s.Waermeverteilung);
    t->setbeschr_tww(s.Warmwasser);
    t->setbeschr_lueftung(s.Lueftung);
    p->nutzereinfluss()->setfazit(s.Fazit);

    if (const auto* h = mainHeater(s.Heizungen)) {
        auto* hz = p->bilanz()->heizung();
        // The same Bauweise code is looked up in a different list for each norm, so the flag must
        // belong to the norm the plant list was entered under.
        hz->setart((s.Norm18599 ? DibtWaermeerzeuger18599Text(h->Bauweise) : DibtWaermeerzeuger4701Text(h->Bauweise)).left(66));
        hz->setleistung(std::max(0.0, h->Nennleistung));
        hz->setenergietraegerName(carrierName(h->Energietraeger));
        hz->setprimaer_faktor(std::max(0.0, h->Primaerenergiefaktor));
        // The generator's own year wins: 0 with a plant year of 1995 gives 1995, and 0 is passed
        // on when both are unknown.
        hz->setbaujahr(h->Baujahr > 0 ? h->Baujahr : s.BaujahrAnlage);
        hz->setweitere(s.Heizungen.size() > 1 ? QStringLiteral("ja") : QStringLiteral("nein"));
    }
    if (!s.Trinkwarmwasser.empty()) {
        // Hot water takes the first entry of the list, not the one with the largest share as for
        // heating.
        const auto& w = s.Trinkwarmwasser.front();
        auto* tw = p->bilanz()->tww();
        tw->setenergietraegerName(carrierName(w.Energietraeger));
        tw->setprimaer_faktor(std::max(0.0, w.Primaerenergiefaktor));
        tw->setbaujahr(w.Baujahr > 0 ? w.Baujahr : s.BaujahrAnlage);
    }
    return p;
}

bool StartISFPExport(const TIsfpSource& s, const QString& tempDir, const QString& program, QString* error,
                     const TDetachedStarter& starter, QString* writtenFile)
{
    const QString file = QDir(tempDir).filePath(QString::fromLatin1(kIsfpFileName));
    const std::unique_ptr<iSFP::TiSFPProjekt> p(BuildIsfpProject(s)); // frees its own tree
    p->setfilename(file);
    QString why;
    if (!iSFP::saveProjekt(p.get(), &why)) {
        if (error)
            *error = QStringLiteral("Die Übergabedatei \"%1\" kann nicht geschrieben werden: %2").arg(file, why);
        return false;
    }
    // Set before the start, so the caller learns the path even when the program cannot be
    // launched; a failed save leaves it untouched.
    if (writtenFile)
        *writtenFile = file;
    // The path is passed as one list element, so spaces in it do not split the argument.
    const bool started = starter ? starter(program, {file}) : QProcess::startDetached(program, {file});
    if (!started) {
        if (error)
            *error = QStringLiteral("Das Programm \"%1\" kann nicht gestartet werden.").arg(QFileInfo(program).fileName());
        return false;
    }
    return true;
}

QString StufenwegProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Stufenweg"));
}

} // namespace wb::exchange
