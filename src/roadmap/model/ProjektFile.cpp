#include "roadmap/model/ProjektFile.h"

#include "roadmap/log/Logger.h"
#include "roadmap/model/MetaTypes.h"
#include "roadmap/model/ProjektXml.h"
#include "shell/base/Exceptions.h"
#include "shell/base/SafeFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace iSFP {

namespace {

constexpr int kMaxImageSize = 1200;

// One picture slot of the project: how to read it, how to replace it, its aspect ratio.
struct ImageSlot {
    std::function<TSFPImage*()> get;
    std::function<void(TSFPImageBeschreibung*)> set;
    double ratio;
    const char* name; // page of the page tree, field
};

// The thirteen slots, in the order of the preparation steps.
std::vector<ImageSlot> imageSlots(TiSFPProjekt* p)
{
    std::vector<ImageSlot> s;
    TSfpFotosGrafiken* f = p->fotos();
    TEnergieberater* eb = p->energieberater();
    if (f)
        s.push_back({[f] { return f->titel(); }, [f](TSFPImageBeschreibung* i) { f->settitel(i); }, 53.0 / 30.0, "Deckblatt, Titelbild"});
    if (eb) {
        s.push_back({[eb] { return eb->ausgeschriebene_unterschrift(); },
                     [eb](TSFPImageBeschreibung* i) { eb->setausgeschriebene_unterschrift(i); }, 0.0, "Anschreiben, Unterschrift"});
    }
    if (!f)
        return s;
    s.push_back({[f] { return f->fotoHeute1(); }, [f](TSFPImageBeschreibung* i) { f->setfotoHeute1(i); }, 1.0, "Ihr Haus Heute, Foto 1"});
    s.push_back({[f] { return f->fotoHeute2(); }, [f](TSFPImageBeschreibung* i) { f->setfotoHeute2(i); }, 1.0, "Ihr Haus Heute, Foto 2"});
    s.push_back({[f] { return f->fotoHeute3(); }, [f](TSFPImageBeschreibung* i) { f->setfotoHeute3(i); }, 1.0, "Ihr Haus Heute, Foto 3"});
    s.push_back({[f] { return f->fotoHeute4(); }, [f](TSFPImageBeschreibung* i) { f->setfotoHeute4(i); }, 1.0, "Ihr Haus Heute, Foto 4"});
    s.push_back({[f] { return f->fotoHeute5(); }, [f](TSFPImageBeschreibung* i) { f->setfotoHeute5(i); }, 1.0, "Ihr Haus Heute, Foto 5"});
    s.push_back({[f] { return f->ansichten1(); }, [f](TSFPImageBeschreibung* i) { f->setansichten1(i); }, 1.0, "Gebäudeansichten, Ansicht 1"});
    s.push_back({[f] { return f->ansichten2(); }, [f](TSFPImageBeschreibung* i) { f->setansichten2(i); }, 1.0, "Gebäudeansichten, Ansicht 2"});
    s.push_back({[f] { return f->ansichten3(); }, [f](TSFPImageBeschreibung* i) { f->setansichten3(i); }, 1.0, "Gebäudeansichten, Ansicht 3"});
    s.push_back({[f] { return f->ansichten4(); }, [f](TSFPImageBeschreibung* i) { f->setansichten4(i); }, 1.0, "Gebäudeansichten, Ansicht 4"});
    s.push_back({[f] { return f->gebaeudefoto_fahrplan(); },
                 [f](TSFPImageBeschreibung* i) { f->setgebaeudefoto_fahrplan(i); }, 1.0, "Fahrplan, Gebäudefoto"});
    s.push_back({[f] { return f->gebaeudefoto_zustand(); },
                 [f](TSFPImageBeschreibung* i) { f->setgebaeudefoto_zustand(i); }, 1.0, "energetischer Zustand, Gebäudefoto"});
    return s;
}

template <typename F>
void forEachSketch(TiSFPProjekt* p, F fn)
{
    TMassnahmenpaketListe5* mps = p->massnahmenpakete();
    if (!mps)
        return;
    for (TMassnahmenpaket* mp : std::as_const(*mps)) {
        if (!mp || !mp->sanierungskomponenten())
            continue;
        for (TSanierungskomponente* k : std::as_const(*mp->sanierungskomponenten())) {
            if (!k || !k->prinzipskizzen())
                continue;
            for (TSFPImageBeschreibung* img : std::as_const(*k->prinzipskizzen())) {
                if (img)
                    fn(img);
            }
        }
    }
}

QString subsidyAmountText(double amount)
{
    double r = 0.0;
    if (std::isfinite(amount))
        r = amount >= 0 ? std::trunc(amount + 0.5) : -std::trunc(-amount + 0.5);
    const double lim = 9.0e18;
    r = std::max(-lim, std::min(lim, r));
    return QLocale(QStringLiteral("de-DE")).toCurrencyString(qlonglong(r));
}

} // namespace

QString projektFileName(const QString& path)
{
    const QFileInfo fi(path);
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".zTWGprojekt");
}

TiSFPProjekt* loadProjektFile(const QString& path, QString* errorText)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = QStringLiteral("%1: %2").arg(path, file.errorString());
        return nullptr;
    }
    ProjektXml xml;
    QString error;
    TiSFPProjekt* projekt = xml.readDocument(&file, &error);
    if (!projekt) {
        if (errorText)
            *errorText = QStringLiteral("%1: %2").arg(path, error);
        return nullptr;
    }
    projekt->setfilename(projektFileName(path));
    wb::removeStaleSpare(path, path + QStringLiteral(".bak")); // left by a save that was killed
    linkProjectReferences(projekt);
    prepareProjekt(projekt);
    return projekt;
}

void linkProjectReferences(TiSFPProjekt* p)
{
    if (p->bilanz() && p->bilanz()->energie())
        p->bilanz()->energie()->setProjekt(p);
    if (p->kennwerte_sfp() && p->kennwerte_sfp()->kennwerte())
        p->kennwerte_sfp()->kennwerte()->setProjekt(p);
    if (!p->massnahmenpakete())
        return;
    for (TMassnahmenpaket* mp : std::as_const(*p->massnahmenpakete())) {
        if (mp->bilanz() && mp->bilanz()->energie())
            mp->bilanz()->energie()->setProjekt(p);
        if (mp->kennwerte_sfp() && mp->kennwerte_sfp()->kennwerte())
            mp->kennwerte_sfp()->kennwerte()->setProjekt(p);
    }
}

void namePictures(TiSFPProjekt* p)
{
    for (const ImageSlot& s : imageSlots(p))
        if (TSFPImage* img = s.get())
            setPictureName(img, QString::fromUtf8(s.name));
    TMassnahmenpaketListe5* mps = p->massnahmenpakete();
    if (!mps)
        return;
    for (int i = 0; i < mps->size(); ++i) {
        TSanierungskompListe7* ks = mps->at(i) ? mps->at(i)->sanierungskomponenten() : nullptr;
        for (int j = 0; ks && j < ks->size(); ++j) {
            TSFPImageBeschreibungList* sketches = ks->at(j) ? ks->at(j)->prinzipskizzen() : nullptr;
            for (int k = 0; sketches && k < sketches->size(); ++k)
                if (sketches->at(k))
                    setPictureName(sketches->at(k), QStringLiteral("Maßnahmenpaket %1, Sanierungskomponente %2, Prinzipskizze %3")
                                                        .arg(i + 1).arg(j + 1).arg(k + 1));
        }
    }
}

QString pictureName(const QObject* picture)
{
    return picture ? picture->property("bildname").toString() : QString();
}

void setPictureName(QObject* picture, const QString& name)
{
    if (picture)
        picture->setProperty("bildname", name);
}

void prepareProjekt(TiSFPProjekt* p)
{
    namePictures(p);
    if (p->massnahmenpakete()) {
        const TMassnahmenpaketListe5& mps = *p->massnahmenpakete();
        for (int i = 0; i < mps.size(); ++i) {
            TWirtschaftlichkeitMP* w = mps[i]->wirtschaftlichkeit();
            if (!w)
                continue;
            QString text;
            if (!w->foerderungMoeglich())
                text = QStringLiteral("---");
            else if (i > 0)
                text = QStringLiteral("ggf. möglich");
            else
                text = subsidyAmountText(w->foerderbetrag());
            if (text != w->foerderbetrag_text() || w->foerderbetrag_text().isNull())
                w->setfoerderbetrag_text(text);
        }
    }
    removeEmptyImages(p);
    shrinkImages(p);
    fitImageAreas(p);
    addDummyImages(p);
}

void removeEmptyImages(TiSFPProjekt* p)
{
    for (const ImageSlot& s : imageSlots(p)) {
        TSFPImage* img = s.get();
        if (img && (!img->stream() || img->stream()->isEmpty())) {
            s.set(nullptr);
            p->retire(img);
        }
    }
}

void shrinkImage(TSFPImage* image, TiSFPProjekt* owner)
{
    if (!image || !image->stream() || image->stream()->isEmpty())
        return; // an empty sketch is allowed: nothing to read
    const stufenweg::MessageSubject subject(pictureName(image));
    QByteArray data = QByteArray::fromBase64(*image->stream());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "JPG");
    const QSize size = reader.size();
    if (!size.isValid() || (size.width() <= kMaxImageSize && size.height() <= kMaxImageSize))
        return; // small enough, or unreadable: kept as stored
    reader.setScaledSize(size.scaled(kMaxImageSize, kMaxImageSize, Qt::KeepAspectRatio));
    const QImage scaled = reader.read();
    if (scaled.isNull())
        return;
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    if (!scaled.save(&out, "JPG", -1))
        return;
    QByteArray* old = image->stream();
    image->setstream(new QByteArray(jpeg.toBase64()));
    if (owner)
        owner->retire(old);
}

void shrinkImages(TiSFPProjekt* p)
{
    for (const ImageSlot& s : imageSlots(p)) {
        if (TSFPImage* img = s.get())
            shrinkImage(img, p);
    }
    forEachSketch(p, [p](TSFPImageBeschreibung* img) { shrinkImage(img, p); });
}

void fitImageAreas(TiSFPProjekt* p)
{
    // Placeholders keep their mark: the validator counts them as missing pictures.
    auto fit = [](TSFPImage* img, double ratio) {
        if (img && !img->property("dummy").toBool())
            img->fitVisibleArea(ratio);
    };
    for (const ImageSlot& s : imageSlots(p))
        fit(s.get(), s.ratio);
    forEachSketch(p, [&fit](TSFPImageBeschreibung* img) { fit(img, 1.0); });
}

QByteArray dummyImageBase64()
{
    initModelResources();
    QFile f(QStringLiteral(":/res/dummy-image.jpg"));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll().toBase64();
}

void addDummyImages(TiSFPProjekt* p)
{
    const QByteArray dummy = dummyImageBase64();
    for (const ImageSlot& s : imageSlots(p)) {
        if (s.get())
            continue;
        auto* img = new TSFPImageBeschreibung();
        img->setProperty("dummy", true);
        setPictureName(img, QString::fromUtf8(s.name));
        QByteArray* fresh = img->stream();
        img->setstream(new QByteArray(dummy));
        delete fresh;
        s.set(img);
    }
}

QStringList cleanStringLists(TiSFPProjekt* p)
{
    QStringList removed;
    if (TEnergietraegerHeuteZukunft* et = p->energietraeger()) {
        if (TEnergietrListe3* l = et->energietraegerHeute()) {
            while (l->size() > 3) {
                TEnergietr* e = l->takeLast();
                removed << QStringLiteral("Energieträger heute %1 (%2) entfernt").arg(l->size() + 1).arg(e->name());
                destroyModelTree(e);
            }
        }
    }
    TMassnahmenpaketListe5* mps = p->massnahmenpakete();
    if (mps) {
        while (mps->size() > 5) {
            TMassnahmenpaket* mp = mps->takeLast();
            removed << QStringLiteral("Maßnahmenpaket %1 (%2) entfernt").arg(mps->size() + 1).arg(mp->anlassFahrplan());
            destroyModelTree(mp);
        }
        for (int i = 0; i < mps->size(); ++i) {
            TSanierungskompListe7* komps = (*mps)[i]->sanierungskomponenten();
            if (!komps)
                continue;
            for (int j = komps->size() - 1; j >= 0; --j) {
                TSanierungskomponente* k = komps->at(j);
                if (int(k->art()) < 0 || k->art() == Enums::SK_VERTEILUNG) {
                    komps->removeAt(j);
                    removed << QStringLiteral("Maßnahmenpaket %1: Sanierungskomponente %2 (%3) entfernt")
                                   .arg(i + 1)
                                   .arg(j + 1)
                                   .arg(k->name());
                    p->retire(k);
                }
            }
        }
        const int limit = mps->size() == 1 ? 8 : 4;
        for (int i = 0; i < mps->size(); ++i) {
            TSanierungskompListe7* komps = (*mps)[i]->sanierungskomponenten();
            while (komps && komps->size() > limit) {
                TSanierungskomponente* k = komps->takeLast();
                removed << QStringLiteral("Maßnahmenpaket %1: Sanierungskomponente %2 (%3) entfernt")
                               .arg(i + 1)
                               .arg(komps->size() + 1)
                               .arg(k->name());
                destroyModelTree(k);
            }
        }
    }

    auto lineBreaks = [](TKivStringList* l) {
        if (l)
            l->removeLineBreaks();
    };
    auto cut = [&removed](TKivStringList* l, int limit, const QString& where) {
        while (l && l->size() > limit)
            removed << QStringLiteral("%1: Zeile \"%2\" entfernt").arg(where, l->takeLast());
    };
    TObjekt* obj = p->objekt();
    if (obj) {
        lineBreaks(obj->sanierung());
        lineBreaks(obj->regenerativ_nutzung());
    }
    if (mps) {
        for (TMassnahmenpaket* mp : std::as_const(*mps)) {
            lineBreaks(mp->das_bringt_es());
            lineBreaks(mp->heizung_optimierung_ausfuehrung());
            if (mp->sanierungskomponenten()) {
                for (TSanierungskomponente* k : std::as_const(*mp->sanierungskomponenten()))
                    lineBreaks(k->ausfuehrung());
            }
        }
    }
    if (obj) {
        cut(obj->regenerativ_nutzung(), 2, QStringLiteral("Nutzung regenerativer Energien"));
        cut(obj->sanierung(), 3, QStringLiteral("Durchgeführte Sanierungen"));
    }
    if (mps) {
        for (int i = 0; i < mps->size(); ++i) {
            TMassnahmenpaket* mp = (*mps)[i];
            const QString where = QStringLiteral("Maßnahmenpaket %1").arg(i + 1);
            cut(mp->heizung_optimierung_ausfuehrung(), 3, where + QStringLiteral(", Heizungsoptimierung"));
            cut(mp->das_bringt_es(), 5, where + QStringLiteral(", Das bringt es"));
            if (mp->sanierungskomponenten()) {
                const TSanierungskompListe7& komps = *mp->sanierungskomponenten();
                for (int j = 0; j < komps.size(); ++j)
                    cut(komps[j]->ausfuehrung(), 3, where + QStringLiteral(", Sanierungskomponente %1").arg(j + 1));
            }
        }
    }
    return removed;
}

bool saveProjekt(TiSFPProjekt* projekt, QString* errorText)
{
    // The previous file stays as "<name>.bak" (appended: a project "Haus.prj" beside keeps "Haus.bak").
    const QString fileName = projekt->filename();
    try {
        wb::saveKeepingBak(
            fileName,
            [&](const QString& f) {
                wb::SafeSaveFile file(f);
                QString why;
                if (!saveProjektFile(projekt, &file, &why))
                    throw wb::EWarmbauException(why);
            },
            fileName + QStringLiteral(".bak"));
    } catch (const wb::EWarmbauException& e) {
        if (errorText)
            *errorText = e.message();
        return false;
    }
    return true;
}

bool saveProjektFile(TiSFPProjekt* projekt, QFileDevice* device, QString* errorText)
{
    const bool existed = QFileInfo::exists(device->fileName());
    auto* saveFile = dynamic_cast<wb::SafeSaveFile*>(device);
    auto fail = [&](const QString& reason) {
        if (errorText)
            *errorText = wb::writeFailureText(device->fileName(), reason, existed && saveFile);
        return false;
    };
    if (!device->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(saveFile ? saveFile->failureReason() : wb::failureReason(*device));
    ProjektXml xml;
    xml.writeDocument(device, projekt);
    if (xml.writer().hasError() && (saveFile ? !saveFile->hasFailed() : device->error() == QFileDevice::NoError)) {
        // not the device: a text the writer cannot put into XML
        if (saveFile) {
            saveFile->cancelWriting();
            saveFile->commitChecked(); // drops the new file
        } else {
            device->close();
        }
        return fail(QStringLiteral("Der Text enthält Zeichen, die eine XML-Datei nicht aufnehmen kann"));
    }
    if (saveFile)
        return saveFile->commitChecked() || fail(saveFile->failureReason());
    if (!xml.writer().hasError() && device->flush()) {
        device->close();
        return true;
    }
    const QString reason = wb::failureReason(*device);
    device->close();
    return fail(reason);
}

} // namespace iSFP
