#include "roadmap/widgets/KivImage.h"

#include "roadmap/model/Fixture.h"
#include "roadmap/model/MetaTypes.h"
#include "roadmap/model/ModelClasses.h"
#include "roadmap/model/ProjektFile.h"
#include "roadmap/widgets/AspectRatioPixmapLabel.h"
#include "shell/app/MessageBoxes.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

using stufenweg::KivImage;

namespace {

QSize storedSize(const iSFP::TSFPImage* p)
{
    QImage img;
    img.loadFromData(QByteArray::fromBase64(*p->stream()), "JPG");
    return img.size();
}

class KivImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        iSFP::registerMetaTypes();
        // each case its own settings: the cases of this program run side by side under one home
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        wb::shell::setInteractive(false);
        wb::shell::setBoxRecorder([this](const QString& title, const QString& text) { boxes << title + '|' + text; });
        KivImage::fileChooser() = [this](QWidget*, const QString& title, const QString& dir, const QString& filter) {
            askedTitle = title;
            askedDir = dir;
            askedFilter = filter;
            return chosen;
        };
    }
    void TearDown() override
    {
        wb::shell::setBoxRecorder(nullptr);
        delete picture;
    }

    QString writeJpeg(const QString& name, int w, int h)
    {
        const QString path = dir.file(name);
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(QColor(30, 120, 200));
        img.save(path, "JPG");
        return path;
    }

    // A picture of 1200 x 900 pixels shown in a 400 x height widget.
    void showPicture(KivImage& w, int height = 300, QRect area = QRect(0, 0, 0, 0))
    {
        picture = new iSFP::TSFPImageBeschreibung();
        QByteArray* fresh = picture->stream();
        picture->setstream(new QByteArray(wbtest::jpegBase64(1200, 900)));
        delete fresh;
        picture->setvisibleArea(area);
        w.resize(400, height);
        w.show();
        w.showPicture(picture);
        QCoreApplication::processEvents();
    }

    static void click(KivImage& w, QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(&w, b, {}, p); }

    static void wheel(KivImage& w, int delta)
    {
        QWheelEvent e(QPointF(200, 150), w.mapToGlobal(QPointF(200, 150)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w.label(), &e);
        if (w.stampAnimation())
            w.stampAnimation()->setCurrentTime(w.stampAnimation()->duration());
    }

    wbtest::TempDir settingsDir;
    wbtest::TempDir dir;
    QString chosen;
    QString askedTitle, askedDir, askedFilter;
    QStringList boxes;
    iSFP::TSFPImageBeschreibung* picture = nullptr;
};

TEST_F(KivImageTest, ConstructionTextsFieldsAndTimer)
{
    KivImage w;
    EXPECT_EQ(w.toolTip(), QStringLiteral("Abbildung"));
    EXPECT_EQ(w.quelleEdit()->placeholderText(), QStringLiteral(" Bildquelle"));
    EXPECT_EQ(w.quelleEdit()->toolTip(),
              QStringLiteral("Woher stammt das Bild, bzw. wer hat es gemacht? Bitte auch den Vornamen, ggf. abgekürzt, "
                             "angeben. Zum Beispiel: \"M. Mustermann\""));
    EXPECT_EQ(w.beschreibungEdit()->placeholderText(), QStringLiteral("Beschreibung"));
    EXPECT_EQ(w.beschreibungEdit()->toolTip(), QStringLiteral("Kurze Beschreibung der Abbildung (Begrenzung beachten)"));
    EXPECT_FALSE(w.withQuelle());
    EXPECT_FALSE(w.withBeschreibung());
    EXPECT_EQ(w.label()->text(),
              QStringLiteral("<span style='font-size:40pt;'>+</span><br />Rechtsklick um ein<br />Bild hinzuzufügen"));
    EXPECT_EQ(w.frameTimer()->interval(), 5000);
    EXPECT_TRUE(w.frameTimer()->isSingleShot());
    EXPECT_FALSE(w.withStempel());
    EXPECT_TRUE(w.withOverlayRatio());
    EXPECT_EQ(w.overlayRatio(), 1.0);
}

TEST_F(KivImageTest, SourceAndDescriptionFieldsWriteIntoTheShownPicture)
{
    KivImage w;
    showPicture(w);
    picture->setbildquelle(QStringLiteral("Archiv"));
    w.setwithQuelle(true);
    w.setWithBeschreibung(true);
    EXPECT_EQ(w.quelleEdit()->text(), QStringLiteral("Archiv"));
    QTest::keyClicks(w.beschreibungEdit(), QStringLiteral("Nord"));
    EXPECT_EQ(picture->beschreibung(), QStringLiteral("Nord"));
    // Another picture: typing reaches only the new one.
    iSFP::TSFPImageBeschreibung other;
    w.showPicture(&other);
    QTest::keyClicks(w.beschreibungEdit(), QStringLiteral("x"));
    EXPECT_EQ(picture->beschreibung(), QStringLiteral("Nord"));
    EXPECT_EQ(other.beschreibung(), QStringLiteral("x"));
    w.showPicture(nullptr);
    EXPECT_TRUE(w.beschreibungEdit()->text().isEmpty());
}

TEST_F(KivImageTest, LoadDecodesWithinTheLimitAndAnnouncesANewPicture)
{
    struct Case {
        QSize file;
        QSize stored;
    };
    for (const Case c : {Case{{4000, 3000}, {1200, 900}}, Case{{1000, 1300}, {923, 1200}}, Case{{800, 600}, {800, 600}}}) {
        KivImage w;
        w.setOverlayRatio(0.0);
        chosen = writeJpeg(QStringLiteral("p.jpg"), c.file.width(), c.file.height());
        iSFP::TSFPImage* announced = nullptr;
        QObject::connect(&w, &KivImage::newImage, &w, [&](iSFP::TSFPImage* p) { announced = p; });
        QMetaObject::invokeMethod(&w, "onImgClicked");
        ASSERT_NE(announced, nullptr);
        EXPECT_TRUE(qobject_cast<iSFP::TSFPImageBeschreibung*>(announced));
        EXPECT_EQ(w.picture(), announced);
        EXPECT_EQ(storedSize(announced), c.stored) << c.file.width();
        EXPECT_EQ(announced->visibleArea(), QRect(QPoint(0, 0), c.stored)); // ratio 0: the whole picture
        EXPECT_FALSE(announced->property("dummy").toBool());
        EXPECT_EQ(iSFP::pictureName(announced), QStringLiteral("p.jpg")); // the log names a new picture by its file
        EXPECT_EQ(w.img().size(), c.stored);
        EXPECT_EQ(askedTitle, QStringLiteral("Bilddatei öffnen"));
        EXPECT_EQ(askedFilter, QStringLiteral("Jpg-Dateien (*.jpg);; Alle Dateien (*.*)"));
        EXPECT_EQ(QSettings().value(QStringLiteral("KivImage/lastdir")).toString(), dir.path());
        delete announced;
    }
}

TEST_F(KivImageTest, LoadIntoAShownPictureKeepsTheObjectAndFitsTheRatio)
{
    KivImage w;
    w.setOverlayRatio(1.75);
    showPicture(w);
    QSignalSpy rected(picture, &iSFP::TSFPImage::streamRectedWCChanged);
    QSignalSpy announced(&w, &KivImage::newImage);
    QStringList order;
    QObject::connect(picture, &iSFP::TSFPImage::streamRectedWCChanged, &w, [&] { order << QStringLiteral("area"); });
    QObject::connect(&w, &KivImage::newImage, &w, [&] { order << QStringLiteral("new"); });
    chosen = writeJpeg(QStringLiteral("q.jpg"), 700, 700);
    QMetaObject::invokeMethod(&w, "onImgClicked");
    EXPECT_EQ(order, (QStringList{QStringLiteral("area"), QStringLiteral("new")}));
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced.at(0).at(0).value<iSFP::TSFPImage*>(), picture);
    EXPECT_EQ(rected.count(), 1);
    EXPECT_EQ(rected.at(0).at(0).toByteArray(), picture->streamRectedWC());
    // The largest centred area of width / height 1.75.
    EXPECT_EQ(picture->visibleArea().size(), QSize(700, 400));
    EXPECT_EQ(picture->visibleArea().center(), QRect(0, 0, 700, 700).center());
}

TEST_F(KivImageTest, RefusedLoadsChangeNothing)
{
    const QString broken = dir.file(QStringLiteral("broken.jpg"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xff\xd8\xff\xe0 not a picture");
    }
    struct Case {
        QString path;
        bool box;
    };
    for (const Case& c : {Case{QString(), false}, Case{dir.file(QStringLiteral("missing.jpg")), false}, Case{broken, true}}) {
        KivImage w;
        showPicture(w);
        const QByteArray* before = picture->stream();
        const QRect area = picture->visibleArea();
        QSignalSpy announced(&w, &KivImage::newImage);
        QSignalSpy rected(picture, &iSFP::TSFPImage::streamRectedWCChanged);
        boxes.clear();
        chosen = c.path;
        QMetaObject::invokeMethod(&w, "onImgClicked");
        EXPECT_EQ(picture->stream(), before) << c.path.toStdString();
        EXPECT_EQ(picture->visibleArea(), area);
        EXPECT_EQ(announced.count() + rected.count(), 0);
        EXPECT_EQ(boxes.size(), c.box ? 1 : 0);
        if (c.box) {
            EXPECT_TRUE(boxes.value(0).startsWith(QStringLiteral("Fehler|")));
        }
        delete picture;
        picture = nullptr;
    }
}

TEST_F(KivImageTest, DeleteKeepsTheObjectAndShowsThePlaceholder)
{
    KivImage w;
    w.setOverlayRatio(0.0);
    showPicture(w);
    ASSERT_NE(w.areaFrame(), nullptr);
    QSignalSpy deleted(&w, &KivImage::imgDeleted);
    QSignalSpy rected(picture, &iSFP::TSFPImage::streamRectedWCChanged);
    QMetaObject::invokeMethod(&w, "deleteImg");
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.at(0).at(0).value<iSFP::TSFPImage*>(), picture);
    EXPECT_EQ(rected.count(), 1);
    EXPECT_TRUE(picture->property("dummy").toBool());
    const QSize placeholder = QImage(QStringLiteral(":/res/dummy-image.jpg")).size();
    ASSERT_FALSE(placeholder.isEmpty());
    EXPECT_EQ(storedSize(picture), placeholder);
    EXPECT_EQ(picture->visibleArea(), QRect(QPoint(0, 0), placeholder));
    EXPECT_EQ(w.picture(), picture);
    EXPECT_TRUE(w.img().isNull());
    EXPECT_EQ(w.areaFrame(), nullptr);
    EXPECT_TRUE(w.label()->text().contains(QStringLiteral("Bild hinzuzufügen")));
}

TEST_F(KivImageTest, StampCommitsTheFramedPartInPicturePixels)
{
    KivImage w;
    w.setWithStempel(true);
    showPicture(w, 300, QRect(300, 300, 600, 300));
    ASSERT_NE(w.areaFrame(), nullptr);
    EXPECT_EQ(w.areaFrame()->geometry(), QRect(100, 100, 200, 100));
    click(w, QPoint(150, 150));
    ASSERT_NE(w.stampFrame(), nullptr);
    EXPECT_EQ(w.stampFrame()->geometry(), QRect(100, 100, 200, 100));
    EXPECT_FALSE(w.frameTimer()->isActive());
    QTest::mouseMove(&w, QPoint(100, 50));
    EXPECT_EQ(w.stampFrame()->pos(), QPoint(0, 0));
    EXPECT_TRUE(w.frameTimer()->isActive());
    QSignalSpy rected(picture, &iSFP::TSFPImage::streamRectedWCChanged);
    click(w, QPoint(100, 50));
    EXPECT_EQ(picture->visibleArea(), QRect(0, 0, 600, 300));
    EXPECT_EQ(rected.count(), 1);
    EXPECT_EQ(w.areaFrame()->geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(w.stampFrame(), nullptr);
}

TEST_F(KivImageTest, TheStampFrameFollowsThePointerInsideThePicture)
{
    KivImage w; // 400 x 400: the 400 x 300 picture sits 50 pixels down
    w.setWithStempel(true);
    showPicture(w, 400, QRect(300, 300, 600, 300));
    EXPECT_EQ(w.displayedRect(), QRect(0, 50, 400, 300));
    click(w, QPoint(200, 200));
    ASSERT_NE(w.stampFrame(), nullptr);
    struct Case {
        QPoint pointer;
        QPoint topLeft;
    };
    for (const Case c : {Case{{200, 200}, {100, 150}}, Case{{10, 10}, {0, 50}}, Case{{399, 399}, {200, 250}},
                         Case{{150, 60}, {50, 50}}}) {
        QTest::mouseMove(&w, c.pointer);
        EXPECT_EQ(w.stampFrame()->pos(), c.topLeft) << c.pointer.x() << "," << c.pointer.y();
    }
    // A frame larger than the picture sticks out at the top.
    w.stampFrame()->resize(200, 350);
    QTest::mouseMove(&w, QPoint(200, 200));
    EXPECT_EQ(w.stampFrame()->pos(), QPoint(100, 0));
}

TEST_F(KivImageTest, WheelResizesAroundTheCentreWithRoundedSides)
{
    KivImage w;
    w.setWithStempel(true);
    showPicture(w);
    click(w, QPoint(200, 150));
    ASSERT_NE(w.stampFrame(), nullptr);
    w.stampFrame()->setGeometry(100, 100, 20, 20);
    QList<int> sides;
    for (int i = 0; i < 12; ++i) {
        wheel(w, -120);
        sides << w.stampFrame()->width();
    }
    EXPECT_EQ(sides, (QList<int>{19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 9}));
    wheel(w, 120);
    EXPECT_EQ(w.stampFrame()->size(), QSize(9, 9));
    w.stampFrame()->setGeometry(100, 100, 40, 40);
    wheel(w, 120);
    EXPECT_EQ(w.stampFrame()->geometry(), QRect(99, 99, 42, 42));
    EXPECT_TRUE(w.frameTimer()->isActive());
}

TEST_F(KivImageTest, AGrowingStampFrameStaysWithinThePictureOnlyWithTheRatioOption)
{
    for (const bool bounded : {true, false}) {
        KivImage w;
        w.setWithStempel(true);
        w.setwithOverlayRatio(bounded);
        showPicture(w);
        click(w, QPoint(200, 150));
        ASSERT_NE(w.stampFrame(), nullptr);
        w.stampFrame()->setGeometry(10, 10, 380, 280);
        for (int i = 0; i < 3; ++i)
            wheel(w, 120);
        const QSize s = w.stampFrame()->size();
        if (bounded) {
            EXPECT_TRUE(s.width() <= 400 && s.height() <= 300) << s.width() << "x" << s.height();
        } else {
            EXPECT_EQ(s, QSize(440, 324));
        }
    }
}

TEST_F(KivImageTest, CancellingDiscardsTheFrameAndStoresNothing)
{
    for (const char* how : {"escape", "timer"}) {
        KivImage w;
        w.setWithStempel(true);
        showPicture(w, 300, QRect(300, 300, 600, 300));
        click(w, QPoint(150, 150));
        QTest::mouseMove(&w, QPoint(100, 50));
        ASSERT_NE(w.stampFrame(), nullptr);
        if (QByteArray(how) == "escape")
        {
            QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&w, &esc);
        }
        else
            QMetaObject::invokeMethod(w.frameTimer(), "timeout");
        EXPECT_EQ(w.stampFrame(), nullptr) << how;
        EXPECT_EQ(picture->visibleArea(), QRect(300, 300, 600, 300));
        delete picture;
        picture = nullptr;
    }
}

TEST_F(KivImageTest, ResizingWhileStampingFitsTheFrameToTheRatio)
{
    KivImage w;
    w.setWithStempel(true);
    w.setOverlayRatio(1.75);
    showPicture(w);
    click(w, QPoint(200, 150));
    ASSERT_NE(w.stampFrame(), nullptr);
    w.resize(401, 300);
    QCoreApplication::processEvents();
    w.resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.stampFrame()->size(), QSize(400, 228));
    w.setOverlayRatio(1.0);
    w.resize(401, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.stampFrame()->size(), QSize(300, 300));
}

TEST_F(KivImageTest, LeftClicksThatDoNothing)
{
    struct Case {
        const char* name;
        bool stempel;
        bool dummy;
        bool withPicture;
    };
    for (const Case c : {Case{"placeholder", true, false, false}, Case{"dummy", true, true, true},
                         Case{"no stamping", false, false, true}}) {
        KivImage w;
        w.setWithStempel(c.stempel);
        showPicture(w);
        if (c.dummy)
            picture->setProperty("dummy", true);
        if (!c.withPicture)
            w.showPicture(nullptr);
        click(w, QPoint(200, 150));
        EXPECT_EQ(w.stampFrame(), nullptr) << c.name;
        delete picture;
        picture = nullptr;
    }
}

TEST_F(KivImageTest, ContextMenuOffersDeletingOnlyForARealPicture)
{
    KivImage w;
    w.resize(400, 300);
    w.show();
    QStringList offered;
    const auto openMenu = [&] {
        offered.clear();
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* a : menu->actions())
                offered << a->text();
            menu->close();
        });
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(10, 10), w.mapToGlobal(QPoint(10, 10)));
        QCoreApplication::sendEvent(&w, &e);
        EXPECT_TRUE(e.isAccepted());
    };
    openMenu();
    EXPECT_EQ(offered, QStringList{QStringLiteral("Bild ändern")});
    showPicture(w);
    openMenu();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Bild ändern"), QStringLiteral("Bild löschen")}));
    QMouseEvent right(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::NoButton,
                      Qt::NoModifier);
    right.accept();
    QCoreApplication::sendEvent(&w, &right);
    EXPECT_FALSE(right.isAccepted());
}

TEST_F(KivImageTest, WheelTurnsNeverScrollThePage)
{
    QScrollArea area;
    auto* content = new QWidget();
    content->setMinimumSize(300, 2000);
    auto* w = new KivImage(content);
    w->setGeometry(0, 0, 200, 150);
    area.setWidget(content);
    area.resize(300, 300);
    area.show();
    QCoreApplication::processEvents();
    for (QWidget* target : {static_cast<QWidget*>(w), static_cast<QWidget*>(w->label())}) {
        QWheelEvent e(QPointF(20, 20), target->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &e);
        EXPECT_EQ(area.verticalScrollBar()->value(), 0);
    }
}

} // namespace
