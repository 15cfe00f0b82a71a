#include "Fixture.h"

#include "roadmap/model/MetaTypes.h"
#include "roadmap/model/ProjektFile.h"
#include "support/ChildRun.h"
#include "support/TempDir.h"
#include "support/XmlBombs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QLocale>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace iSFP;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QSize decodedSize(const QByteArray* base64)
{
    QImage img;
    img.loadFromData(QByteArray::fromBase64(*base64));
    return img.size();
}

std::vector<TSFPImage*> slotsOf(TiSFPProjekt* p)
{
    TSfpFotosGrafiken* f = p->fotos();
    return {f->titel(), p->energieberater()->ausgeschriebene_unterschrift(), f->fotoHeute1(), f->fotoHeute2(),
            f->fotoHeute3(), f->fotoHeute4(), f->fotoHeute5(), f->ansichten1(), f->ansichten2(), f->ansichten3(),
            f->ansichten4(), f->gebaeudefoto_fahrplan(), f->gebaeudefoto_zustand()};
}

} // namespace

TEST(RoadmapProjektLoad, FileNameRule)
{
    const std::pair<const char*, const char*> cases[] = {{"/d/a/b.c.zTWG", "/d/a/b.c.zTWGprojekt"},
                                                         {"/d/x.zTWGprojekt", "/d/x.zTWGprojekt"},
                                                         {"x.zTWG", "./x.zTWGprojekt"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(projektFileName(QString::fromLatin1(in)), QString::fromLatin1(out));
}

TEST(RoadmapProjektLoad, HandOverFileIsLinkedPreparedAndNamed)
{
    std::unique_ptr<TiSFPProjekt> p(loadProjektFile(QStringLiteral(WB_TEST_DATA_DIR "/handover.zTWG")));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->filename(), QStringLiteral(WB_TEST_DATA_DIR "/handover.zTWGprojekt"));
    EXPECT_EQ(p->enev_verfahren(), Enums::EV_DIN4701);
    TMassnahmenpaket* mp = p->massnahmenpakete()->at(0);
    EXPECT_EQ(mp->bilanz()->energie()->Qp_spez_Einspar(), 75.0);
    EXPECT_EQ(mp->bilanz()->energie()->Qe(), 12000.0);
    EXPECT_EQ(mp->kennwerte_sfp()->kennwerte()->co2_emissionEinspar(), 75.0);
    EXPECT_EQ(p->bilanz()->energie()->Qp_spez_Einspar(), 0.0);
    EXPECT_EQ(mp->wirtschaftlichkeit()->foerderbetrag_text(), QLocale(QStringLiteral("de-DE")).toCurrencyString(1235));
    EXPECT_TRUE(mp->wirtschaftlichkeit()->foerderbetrag_text().startsWith(QStringLiteral("1.235")));
    EXPECT_EQ(p->massnahmenpakete()->at(1)->wirtschaftlichkeit()->foerderbetrag_text(), QStringLiteral("ggf. möglich"));
    EXPECT_EQ(p->massnahmenpakete()->at(2)->wirtschaftlichkeit()->foerderbetrag_text(), QStringLiteral("---"));
    for (TSFPImage* img : slotsOf(p.get())) {
        ASSERT_TRUE(img);
        EXPECT_TRUE(img->property("dummy").toBool());
        EXPECT_TRUE(qobject_cast<TSFPImageBeschreibung*>(img));
        EXPECT_EQ(*img->stream(), dummyImageBase64());
    }
    EXPECT_FALSE(dummyImageBase64().isEmpty());
}

TEST(RoadmapProjektLoad, SubsidyTextIsStoredOnlyWhenItChanges)
{
    TiSFPProjekt p;
    auto* mp = new TMassnahmenpaket();
    p.massnahmenpakete()->append(mp);
    QSignalSpy spy(mp->wirtschaftlichkeit(), &TWirtschaftlichkeitMP::foerderbetrag_textChanged);
    prepareProjekt(&p);
    prepareProjekt(&p);
    EXPECT_EQ(spy.count(), 1);
    mp->wirtschaftlichkeit()->setfoerderungMoeglich(true);
    mp->wirtschaftlichkeit()->setfoerderbetrag(-2.5);
    prepareProjekt(&p);
    EXPECT_EQ(mp->wirtschaftlichkeit()->foerderbetrag_text(), QLocale(QStringLiteral("de-DE")).toCurrencyString(-3));
}

TEST(RoadmapProjektLoad, UnreadableFilesGiveNoProjectAndAnError)
{
    wbtest::TempDir dir;
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty.zTWGprojekt", ""}, {"other.zTWGprojekt", "<Projekt/>"}, {"broken.zTWGprojekt", "<iSFP-Projekt><a>"}};
    for (const auto& [name, bytes] : cases) {
        const QString path = dir.file(QString::fromLatin1(name));
        writeFile(path, bytes);
        QString error;
        EXPECT_FALSE(loadProjektFile(path, &error)) << name;
        EXPECT_TRUE(error.startsWith(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("Zeile"))) << error.toStdString();
    }
    const QString bomb = dir.file(QStringLiteral("bomb.zTWGprojekt"));
    writeFile(bomb, "<iSFP-Projekt>\n<Objekt" + wbtest::attributeBomb() + "/></iSFP-Projekt>");
    QString bombError;
    EXPECT_FALSE(loadProjektFile(bomb, &bombError));
    EXPECT_TRUE(bombError.endsWith(QStringLiteral("Das Element in Zeile 2 hat mehr als 256 Attribute."))) << bombError.toStdString();
    QString error;
    EXPECT_FALSE(loadProjektFile(dir.file(QStringLiteral("missing.zTWG")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(RoadmapProjektPrepare, LargePicturesShrinkSmallOnesStayByteForByte)
{
    TiSFPProjekt p;
    const QByteArray large = wbtest::jpegBase64(2400, 1200);
    const QByteArray small = wbtest::jpegBase64(800, 600);
    p.fotos()->titel()->setstream(new QByteArray(large));
    p.fotos()->fotoHeute1()->setstream(new QByteArray(small));
    p.fotos()->fotoHeute2()->setstream(new QByteArray("kein Bild"));
    auto* mp = new TMassnahmenpaket();
    auto* k = new TSanierungskomponente();
    auto* sketch = new TSFPImageBeschreibung();
    sketch->setstream(new QByteArray(wbtest::jpegBase64(1300, 1300)));
    k->prinzipskizzen()->append(sketch);
    mp->sanierungskomponenten()->append(k);
    p.massnahmenpakete()->append(mp);
    shrinkImages(&p);
    EXPECT_EQ(decodedSize(p.fotos()->titel()->stream()), QSize(1200, 600));
    EXPECT_EQ(*p.fotos()->fotoHeute1()->stream(), small);
    EXPECT_EQ(*p.fotos()->fotoHeute2()->stream(), QByteArray("kein Bild"));
    EXPECT_EQ(decodedSize(sketch->stream()), QSize(1200, 1200));
}

TEST(RoadmapProjektPrepare, EmptyPicturesBecomePlaceholdersThatStayMarkedAndAreWrittenEmpty)
{
    TiSFPProjekt p;
    const QByteArray photo = wbtest::jpegBase64(400, 300);
    for (TSFPImage* img : slotsOf(&p)) {
        if (img)
            img->setstream(new QByteArray(photo));
    }
    p.fotos()->fotoHeute3()->setstream(new QByteArray());
    prepareProjekt(&p);
    EXPECT_TRUE(p.fotos()->fotoHeute3()->property("dummy").toBool());
    EXPECT_FALSE(p.fotos()->fotoHeute2()->property("dummy").toBool());
    EXPECT_TRUE(p.fotos()->fotoHeute2()->property("dummy").isValid());
    EXPECT_EQ(p.fotos()->fotoHeute2()->visibleArea(), QRect(50, 0, 300, 300));
    EXPECT_EQ(p.fotos()->titel()->visibleArea(), QRect(0, 37, 400, 226));
    EXPECT_EQ(p.energieberater()->ausgeschriebene_unterschrift()->visibleArea(), QRect(0, 0, 400, 300));
    EXPECT_TRUE(p.fotos()->gebaeudefoto_zustand()->property("dummy").toBool());
    prepareProjekt(&p);
    EXPECT_TRUE(p.fotos()->fotoHeute3()->property("dummy").toBool());
    const QByteArray xml = wbtest::writeToBytes(&p);
    EXPECT_TRUE(xml.contains("<fotoHeute3/>"));
    EXPECT_TRUE(xml.contains("<gebaeudefoto_zustand/><gebaeudefoto_fahrplan/>"));
}

TEST(RoadmapProjektPictures, FittingCroppingAndCloning)
{
    TSFPImageBeschreibung img;
    img.setstream(new QByteArray(wbtest::jpegBase64(1000, 800)));
    img.setbildquelle(QStringLiteral("Q"));
    img.setProperty("dummy", true);
    EXPECT_EQ(img.streamRectedWC(), *img.stream());
    img.setvisibleArea(QRect(100, 100, 900, 900));
    img.fitVisibleArea(1.5);
    EXPECT_EQ(img.visibleArea(), QRect(100, 100, 900, 600));
    EXPECT_FALSE(img.property("dummy").toBool());
    EXPECT_EQ(decodedSize(new QByteArray(img.streamRectedWC())), QSize(900, 600));
    img.fitVisibleArea(0);
    EXPECT_EQ(img.visibleArea(), QRect(0, 0, 1000, 800));
    QSignalSpy spy(&img, &TSFPImage::visibleAreaWCChanged);
    img.setvisibleArea(QRect(0, 0, 1000, 800));
    EXPECT_EQ(spy.count(), 0);
    std::unique_ptr<TSFPImage> c(img.clone());
    EXPECT_STREQ(c->metaObject()->className(), "iSFP::TSFPImage");
    EXPECT_EQ(*c->stream(), *img.stream());
    EXPECT_NE(c->stream(), img.stream());
    EXPECT_EQ(c->visibleArea(), img.visibleArea());
    QSignalSpy streamSpy(&img, &TSFPImage::streamChanged);
    QSignalSpy wcSpy(&img, &TSFPImage::streamWCChanged);
    img.setstream(img.stream());
    img.setstream(nullptr);
    EXPECT_EQ(streamSpy.count(), 1);
    EXPECT_EQ(wcSpy.count(), 0);
    EXPECT_TRUE(img.streamRectedWC().isEmpty());
}

// The printed cut is made once per picture and area and made anew when the area changes, when the
// stream is replaced and when it is changed in place; the fitted area takes the picture's size as
// reading the whole picture gives it, also for a picture stored turned.
TEST(RoadmapProjektPictures, CutKeptUntilPictureOrAreaChanges)
{
    TSFPImage img;
    img.setstream(new QByteArray(wbtest::jpegBase64(1000, 800)));
    img.setvisibleArea(QRect(100, 100, 400, 300));
    const QByteArray first = img.streamRectedWC();
    EXPECT_EQ(decodedSize(&first), QSize(400, 300));
    EXPECT_TRUE(img.streamRectedWC().isSharedWith(first)); // kept, not cut again
    const auto cutSize = [&img] {
        const QByteArray cut = img.streamRectedWC();
        return decodedSize(&cut);
    };
    img.setvisibleArea(QRect(0, 0, 200, 100));
    EXPECT_EQ(cutSize(), QSize(200, 100));
    QByteArray* old = img.stream();
    img.setstream(new QByteArray(wbtest::jpegBase64(150, 90)));
    delete old;
    EXPECT_EQ(cutSize(), QSize(150, 90)); // the area clipped to the new picture
    *img.stream() = wbtest::jpegBase64(120, 60);
    EXPECT_EQ(cutSize(), QSize(120, 60));
    // turned by its file's orientation: 300 x 200 stored, 200 x 300 read
    QImage plain(300, 200, QImage::Format_RGB32);
    plain.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(plain));
    const QSize read = QImage::fromData(jpeg, "JPG").size();
    TSFPImage turned;
    turned.setstream(new QByteArray(jpeg.toBase64()));
    turned.fitVisibleArea(0);
    EXPECT_EQ(turned.visibleArea(), QRect(QPoint(0, 0), read));
    turned.fitVisibleArea(1.0);
    EXPECT_EQ(turned.visibleArea().size(), QSize(std::min(read.width(), read.height()), std::min(read.width(), read.height())));
}

TEST(RoadmapProjektClean, ListLimitsAndLineBreaks)
{
    TiSFPProjekt p;
    for (int i = 0; i < 6; ++i)
        p.massnahmenpakete()->append(new TMassnahmenpaket());
    for (int i = 0; i < 4; ++i)
        p.energietraeger()->energietraegerHeute()->append(new TEnergietr());
    TMassnahmenpaket* first = p.massnahmenpakete()->at(0);
    for (int i = 0; i < 6; ++i)
        first->sanierungskomponenten()->append(new TSanierungskomponente());
    first->sanierungskomponenten()->at(1)->setart(Enums::SK_VERTEILUNG);
    first->sanierungskomponenten()->at(2)->setartWC(QStringLiteral("?"));
    first->das_bringt_es()->append({"a\nb", "2", "3", "4", "5", "6"});
    p.objekt()->regenerativ_nutzung()->append({"x", "y", "z"});
    const QStringList removed = cleanStringLists(&p);
    EXPECT_EQ(p.massnahmenpakete()->count(), 5);
    EXPECT_EQ(p.energietraeger()->energietraegerHeute()->count(), 3);
    EXPECT_EQ(first->sanierungskomponenten()->count(), 4);
    EXPECT_EQ(first->das_bringt_es()->first(), QStringLiteral("ab"));
    EXPECT_EQ(first->das_bringt_es()->count(), 5);
    EXPECT_EQ(p.objekt()->regenerativ_nutzung()->count(), 2);
    EXPECT_EQ(removed.size(), 1 + 1 + 2 + 1 + 1); // carrier, package, two kinds, one line each
    EXPECT_TRUE(removed.contains(QStringLiteral("Maßnahmenpaket 6 () entfernt")));

    TiSFPProjekt one;
    auto* mp = new TMassnahmenpaket();
    for (int i = 0; i < 10; ++i)
        mp->sanierungskomponenten()->append(new TSanierungskomponente());
    one.massnahmenpakete()->append(mp);
    cleanStringLists(&one);
    EXPECT_EQ(mp->sanierungskomponenten()->count(), 8);
    EXPECT_TRUE(cleanStringLists(&one).isEmpty());
}

TEST(RoadmapProjektSave, AtomicSaveReplacesTheWholeFileAndReportsFailure)
{
    wbtest::TempDir dir;
    const QString path = dir.file(QStringLiteral("p.zTWGprojekt"));
    writeFile(path, QByteArray(200000, 'x'));
    std::unique_ptr<TiSFPProjekt> p(wbtest::makeFullProject("QUJD", 1, 1));
    p->setfilename(path);
    QString error;
    ASSERT_TRUE(saveProjekt(p.get(), &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    EXPECT_EQ(saved, wbtest::writeToBytes(p.get()));
    EXPECT_FALSE(saved.contains("xxx"));
    std::unique_ptr<TiSFPProjekt> q(loadProjektFile(path, &error));
    ASSERT_TRUE(q) << error.toStdString();
    EXPECT_EQ(q->filename(), path);

    p->setfilename(dir.file(QStringLiteral("no/such/folder/p.zTWGprojekt")));
    error.clear();
    EXPECT_FALSE(saveProjekt(p.get(), &error));
    EXPECT_FALSE(error.isEmpty());
}

// A save onto a nearly full disk (the child's files cannot grow past the limit): the project
// file keeps what it held, its ".bak" the version before, and the message says why in German.
TEST(RoadmapProjektSave, SaveOntoAFullDiskKeepsTheOldFileAndSaysWhy)
{
    const rlim_t limits[] = {0, 8192, 12288, 18432};
    for (const rlim_t limit : limits) {
        wbtest::TempDir dir;
        const QString path = dir.file(QStringLiteral("Haus.zTWGprojekt"));
        std::unique_ptr<TiSFPProjekt> p(wbtest::makeFullProject("QUJD", 1, 1));
        p->setfilename(path);
        ASSERT_TRUE(saveProjekt(p.get()));
        const QByteArray first = wbtest::writeToBytes(p.get());
        std::unique_ptr<TiSFPProjekt> q(wbtest::makeFullProject("QUJD", 2, 2));
        q->setfilename(path);
        ASSERT_TRUE(saveProjekt(q.get()));
        const QByteArray second = wbtest::writeToBytes(q.get());
        std::unique_ptr<TiSFPProjekt> r(wbtest::makeFullProject("QUJD", 5, 7));
        r->setfilename(path);
        ASSERT_GT(wbtest::writeToBytes(r.get()).size(), qsizetype(limit) + 4096);

        const std::string said = wbtest::underFileSizeLimit(limit, [&] {
            QString error;
            return saveProjekt(r.get(), &error) ? std::string("gespeichert") : error.toStdString();
        });
        EXPECT_EQ(said, "Die Datei \"" + path.toStdString()
                            + "\" kann nicht gespeichert werden: Die Datei ist größer, als das System für eine Datei erlaubt. "
                              "Die bisherige Datei bleibt erhalten.")
            << limit;
        QFile now(path), bak(path + ".bak");
        ASSERT_TRUE(now.open(QIODevice::ReadOnly) && bak.open(QIODevice::ReadOnly));
        EXPECT_EQ(now.readAll(), second) << limit;
        EXPECT_EQ(bak.readAll(), first) << limit;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"Haus.zTWGprojekt", "Haus.zTWGprojekt.bak"})) << limit;
    }
}

// A killed save left "<name>.bak.old": opening the project removes it, and nothing else.
TEST(RoadmapProjektSave, OpeningRemovesTheSpareOfAKilledSave)
{
    wbtest::TempDir dir;
    const QString path = dir.file(QStringLiteral("Haus.zTWGprojekt"));
    std::unique_ptr<TiSFPProjekt> p(wbtest::makeFullProject("QUJD", 1, 1));
    p->setfilename(path);
    ASSERT_TRUE(saveProjekt(p.get()));
    ASSERT_TRUE(saveProjekt(p.get()));
    for (const char* name : {"Haus.zTWGprojekt.bak.old", "Anderes.zTWGprojekt.bak.old"})
        writeFile(dir.file(QString::fromLatin1(name)), "alt");
    std::unique_ptr<TiSFPProjekt> q(loadProjektFile(path));
    ASSERT_TRUE(q);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{"Anderes.zTWGprojekt.bak.old", "Haus.zTWGprojekt", "Haus.zTWGprojekt.bak"}));
}

TEST(RoadmapProjektMetaTypes, ModelPointersAndEnumsAreRegisteredByName)
{
    registerMetaTypes();
    const char* names[] = {"TiSFPProjekt*", "TSFPImageQuelle*", "TKivStringList*", "TStringList3_30*",
                           "T_GUID_ObjektList<TEnergietr*>*", "T_GUID_ObjektList<TStringpaar*>*", "QRect",
                           "iSFP::Enums::TEnEVVerfahren", "Enums::TInspektionItem", "TMassnahmenpaketListe5*"};
    for (const char* n : names)
        EXPECT_TRUE(QMetaType::fromName(n).isValid()) << n;
    TiSFPProjekt p;
    EXPECT_EQ(p.property("objekt").value<TObjekt*>(), p.objekt());
}
