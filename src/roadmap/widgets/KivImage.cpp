#include "roadmap/widgets/KivImage.h"

#include "roadmap/log/Logger.h"
#include "roadmap/model/MetaTypes.h"
#include "roadmap/model/ModelClasses.h"
#include "roadmap/model/ProjektFile.h"
#include "roadmap/widgets/AspectRatioPixmapLabel.h"
#include "shell/app/MessageBoxes.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace stufenweg {

namespace {

constexpr int kMaxPictureSide = 1200;

const QString kLastDirKey = QStringLiteral("KivImage/lastdir");

bool isDummy(const iSFP::TSFPImage* p)
{
    return p && p->property("dummy").toBool();
}

int halfUp(int diff)
{
    return int(std::floor(diff / 2.0 + 0.5));
}

} // namespace

KivImage::FileChooser& KivImage::fileChooser()
{
    static FileChooser chooser = [](QWidget* parent, const QString& title, const QString& dir, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, title, dir, filter);
    };
    return chooser;
}

KivImage::KivImage(QWidget* parent) : QWidget(parent), m_frameTimer(this)
{
    iSFP::initModelResources();
    m_label = new AspectRatioPixmapLabel();
    m_label->setAlignment(Qt::AlignCenter);
    m_quelleEdit = new QLineEdit();
    m_quelleEdit->setObjectName(QStringLiteral("quelleEdit"));
    m_beschreibungEdit = new QLineEdit();
    m_beschreibungEdit->setObjectName(QStringLiteral("beschreibungEdit"));
    setToolTip(QStringLiteral("Abbildung"));
    auto* box = new QVBoxLayout();
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_label);
    box->addWidget(m_beschreibungEdit);
    box->addWidget(m_quelleEdit);
    setLayout(box);
    m_quelleEdit->hide();
    m_beschreibungEdit->hide();
    m_quelleEdit->setPlaceholderText(QStringLiteral(" Bildquelle"));
    m_quelleEdit->setToolTip(QStringLiteral("Woher stammt das Bild, bzw. wer hat es gemacht? Bitte auch den Vornamen, "
                                            "ggf. abgekürzt, angeben. Zum Beispiel: \"M. Mustermann\""));
    m_beschreibungEdit->setPlaceholderText(QStringLiteral("Beschreibung"));
    m_beschreibungEdit->setToolTip(QStringLiteral("Kurze Beschreibung der Abbildung (Begrenzung beachten)"));
    m_frameTimer.setInterval(5000);
    m_frameTimer.setSingleShot(true);
    connect(&m_frameTimer, &QTimer::timeout, this, &KivImage::deleteOverlay);
    installEventFilter(this);
    m_label->installEventFilter(this);
    m_label->setMouseTracking(true);
    showPlaceholder();
    connect(m_label, &AspectRatioPixmapLabel::clicked, this, [this](QMouseEvent* e) { mouseReleaseEvent(e); });
}

KivImage::~KivImage() = default;

QPixmap KivImage::img() const
{
    return m_label->unscaledPixmap();
}

bool KivImage::withQuelle() const
{
    return !m_quelleEdit->isHidden();
}

bool KivImage::withBeschreibung() const
{
    return !m_beschreibungEdit->isHidden();
}

void KivImage::setWithStempel(bool v)
{
    if (v == m_withStempel)
        return;
    m_withStempel = v;
    setMouseTracking(v);
    Q_EMIT withStempelChanged(v);
}

void KivImage::setOverlayRatio(double v)
{
    if (v == m_overlayRatio)
        return;
    m_overlayRatio = v;
    Q_EMIT overlayRatioChanged(v);
}

void KivImage::setwithOverlayRatio(bool v)
{
    if (v == m_withOverlayRatio)
        return;
    m_withOverlayRatio = v;
    Q_EMIT withOverlayRatioChanged(v);
}

void KivImage::setwithQuelle(bool v)
{
    if (v == withQuelle())
        return;
    m_quelleEdit->setVisible(v);
    if (v)
        fillFields();
    Q_EMIT withQuelleChanged(v);
}

void KivImage::setWithBeschreibung(bool v)
{
    if (v == withBeschreibung())
        return;
    m_beschreibungEdit->setVisible(v);
    if (v)
        fillFields();
    Q_EMIT withBeschreibungChanged(v);
}

void KivImage::showPlaceholder()
{
    m_label->clear();
    m_label->setFrameStyle(QFrame::StyledPanel);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setText(QStringLiteral("<span style='font-size:40pt;'>+</span><br />Rechtsklick um ein<br />Bild hinzuzufügen"));
}

void KivImage::showPicture(iSFP::TSFPImage* p)
{
    m_picture = p;
    fillFields();
    if (p && !isDummy(p)) {
        QPixmap pixmap;
        const stufenweg::MessageSubject subject(iSFP::pictureName(p));
        pixmap.loadFromData(QByteArray::fromBase64(p->streamWC()), "JPG");
        m_label->setFrameStyle(QFrame::NoFrame);
        m_label->setPixmap(pixmap);
        if (!m_areaFrame && m_withOverlayRatio) {
            m_areaFrame = new QWidget(this);
            m_areaFrame->setObjectName(QStringLiteral("areaFrame"));
            m_areaFrame->setAttribute(Qt::WA_StyledBackground);
            m_areaFrame->setStyleSheet(QStringLiteral("background: rgba(200,200,200,0); border: 2px solid yellow;"));
        }
        updateVisibleAreaGeomerty();
        if (m_areaFrame)
            m_areaFrame->show();
        return;
    }
    delete m_areaFrame;
    m_areaFrame = nullptr;
    m_label->setPixmap(QPixmap());
    m_label->clear();
    showPlaceholder();
}

void KivImage::fillFields()
{
    disconnect(m_quelleConnection);
    disconnect(m_beschreibungConnection);
    auto* quelle = qobject_cast<iSFP::TSFPImageQuelle*>(m_picture);
    if (!m_quelleEdit->isHidden() && quelle) {
        m_quelleEdit->setText(quelle->bildquelle());
        m_quelleConnection = connect(m_quelleEdit, &QLineEdit::textEdited, quelle, &iSFP::TSFPImageQuelle::setbildquelle);
    } else {
        m_quelleEdit->clear();
    }
    auto* beschreibung = qobject_cast<iSFP::TSFPImageBeschreibung*>(m_picture);
    if (!m_beschreibungEdit->isHidden() && beschreibung) {
        m_beschreibungEdit->setText(beschreibung->beschreibung());
        m_beschreibungConnection = connect(m_beschreibungEdit, &QLineEdit::textEdited, beschreibung,
                                           &iSFP::TSFPImageBeschreibung::setbeschreibung);
    } else {
        m_beschreibungEdit->clear();
    }
}

bool KivImage::isShowingPicture() const
{
    return m_picture && !isDummy(m_picture) && !m_label->unscaledPixmap().isNull();
}

void KivImage::factors(double& fx, double& fy, int& ox, int& oy) const
{
    const QPixmap& pix = m_label->unscaledPixmap();
    const QSize shown = m_label->pixmap().size();
    fx = pix.width() > 0 ? double(shown.width()) / pix.width() : 0.0;
    fy = pix.height() > 0 ? double(shown.height()) / pix.height() : 0.0;
    ox = halfUp(m_label->width() - shown.width());
    oy = halfUp(m_label->height() - shown.height());
}

QRect KivImage::displayedRect() const
{
    double fx, fy;
    int ox, oy;
    factors(fx, fy, ox, oy);
    return QRect(QPoint(ox, oy), m_label->pixmap().size());
}

QRect KivImage::scaleRect(const QRect& r, double fx, double fy)
{
    return QRect(iSFP::truncToInt(r.x() * fx), iSFP::truncToInt(r.y() * fy), iSFP::truncToInt(r.width() * fx),
                 iSFP::truncToInt(r.height() * fy));
}

void KivImage::updateVisibleAreaGeomerty()
{
    if (!m_areaFrame || !m_picture)
        return;
    double fx, fy;
    int ox, oy;
    factors(fx, fy, ox, oy);
    m_areaFrame->setGeometry(scaleRect(m_picture->visibleArea(), fx, fy).translated(ox, oy));
}

void KivImage::replaceStream(const QByteArray& base64)
{
    QByteArray* old = m_picture->stream();
    m_picture->setstream(new QByteArray(base64));
    delete old; // the model never frees a replaced array
}

void KivImage::emitRectedChanged()
{
    Q_EMIT m_picture->streamRectedWCChanged(m_picture->streamRectedWC());
}

void KivImage::onImgClicked()
{
    QSettings settings;
    const QString dir =
        settings.value(kLastDirKey, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).toString();
    const QString path = fileChooser()(this, QStringLiteral("Bilddatei öffnen"), dir,
                                       QStringLiteral("Jpg-Dateien (*.jpg);; Alle Dateien (*.*)"));
    if (path.isEmpty())
        return;
    {
        QFile check(path);
        if (!check.open(QIODevice::ReadOnly))
            return;
    }
    // a new picture is known by its file until the project names it
    const QString name = m_picture && !iSFP::pictureName(m_picture).isEmpty() ? iSFP::pictureName(m_picture)
                                                                             : QFileInfo(path).fileName();
    const stufenweg::MessageSubject subject(name);
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide))
        reader.setScaledSize(size.scaled(kMaxPictureSide, kMaxPictureSide, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    QByteArray jpeg;
    if (!image.isNull()) {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", -1);
    }
    if (jpeg.isEmpty()) {
        // Refused before anything changes: the shown picture stays as it was.
        wb::shell::messageBox(this, QMessageBox::Critical, QStringLiteral("Fehler"),
                              QStringLiteral("Die Datei \"%1\" kann nicht als Bild gelesen werden.")
                                  .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!m_picture)
        m_picture = new iSFP::TSFPImageBeschreibung();
    iSFP::setPictureName(m_picture, name);
    m_picture->setProperty("dummy", false);
    replaceStream(jpeg.toBase64());
    m_picture->setvisibleArea(QRect(0, 0, 0, 0));
    m_picture->fitVisibleArea(m_overlayRatio);
    showPicture(m_picture);
    const QString folder = QFileInfo(path).absolutePath();
    if (settings.value(kLastDirKey).toString() != folder)
        settings.setValue(kLastDirKey, folder);
    emitRectedChanged();
    Q_EMIT newImage(m_picture);
}

void KivImage::deleteImg()
{
    if (!m_picture)
        return;
    QFile dummy(QStringLiteral(":/res/dummy-image.jpg"));
    if (!dummy.open(QIODevice::ReadOnly))
        return;
    replaceStream(dummy.readAll().toBase64());
    m_picture->setvisibleArea(QRect(0, 0, 0, 0));
    m_picture->fitVisibleArea(m_overlayRatio);
    m_picture->setProperty("dummy", true);
    showPicture(m_picture);
    emitRectedChanged();
    Q_EMIT imgDeleted(m_picture);
}

void KivImage::deleteOverlay()
{
    m_frameTimer.stop();
    if (!m_stampFrame)
        return;
    m_stampFrame->hide();
    m_stampFrame->deleteLater(); // may be the receiver of the event being handled
    m_stampFrame = nullptr;
}

void KivImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    if (event->button() != Qt::LeftButton || !m_picture || isDummy(m_picture) || !m_withStempel)
        return;
    if (!m_stampFrame) {
        m_stampFrame = new QWidget(this);
        m_stampFrame->setObjectName(QStringLiteral("stampFrame"));
        m_stampFrame->setMouseTracking(true);
        m_stampFrame->installEventFilter(this);
        if (m_areaFrame)
            m_stampFrame->setGeometry(m_areaFrame->geometry());
        m_stampFrame->setAttribute(Qt::WA_StyledBackground);
        m_stampFrame->setStyleSheet(QStringLiteral("background: rgba(200,200,200,0); border: 2px solid red;"));
        m_stampFrame->show();
        return;
    }
    double fx, fy;
    int ox, oy;
    factors(fx, fy, ox, oy);
    if (fx > 0 && fy > 0) {
        const QRect frame = m_stampFrame->geometry();
        m_picture->setvisibleArea(scaleRect(frame.translated(-ox, -oy), 1.0 / fx, 1.0 / fy));
        emitRectedChanged();
        if (m_areaFrame)
            m_areaFrame->setGeometry(frame);
    }
    deleteOverlay();
}

void KivImage::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_withStempel || !isShowingPicture() || !m_stampFrame)
        return;
    const QPoint p = event->position().toPoint();
    const int w = m_stampFrame->width();
    const int h = m_stampFrame->height();
    int x = p.x() - w / 2;
    int y = p.y() - h / 2;
    const QRect d = displayedRect();
    if (x < d.x())
        x = d.x();
    if (y < d.y())
        y = d.y();
    if (x + w > d.x() + d.width())
        x = d.x() + d.width() - w;
    if (y + h > d.y() + d.height())
        y = d.y() + d.height() - h;
    m_stampFrame->move(x, y);
    m_frameTimer.start();
}

void KivImage::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (!m_stampFrame)
        return;
    m_frameTimer.start();
    const float factor = 1.0f + (float(event->angleDelta().y()) * 0.05f / 120.0f);
    QSize size = m_stampFrame->size() * double(factor);
    if (m_withOverlayRatio) {
        const QSize shown = m_label->pixmap().size();
        if (size.width() > shown.width() || size.height() > shown.height())
            size = size.scaled(shown, Qt::KeepAspectRatio);
    }
    QRect target(QPoint(0, 0), size);
    target.moveCenter(m_stampFrame->geometry().center());
    if (m_animation)
        m_animation->stop();
    m_animation = new QPropertyAnimation(m_stampFrame, "geometry", m_stampFrame);
    m_animation->setDuration(100);
    m_animation->setStartValue(m_stampFrame->geometry());
    m_animation->setEndValue(target);
    m_animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void KivImage::keyReleaseEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel)) {
        deleteOverlay();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void KivImage::fitStampFrame()
{
    const QSize shown = m_label->pixmap().size();
    QSize size = shown;
    if (m_overlayRatio > 0) {
        const int h = iSFP::truncToInt(shown.width() / m_overlayRatio);
        if (h <= shown.height())
            size = QSize(shown.width(), h);
        else
            size = QSize(iSFP::truncToInt(shown.height() * m_overlayRatio), shown.height());
    }
    m_stampFrame->resize(size);
}

void KivImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_stampFrame)
        fitStampFrame();
    if (m_picture)
        updateVisibleAreaGeomerty();
}

void KivImage::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    QMenu menu(this);
    connect(menu.addAction(QStringLiteral("Bild ändern")), &QAction::triggered, this, &KivImage::onImgClicked);
    if (m_picture && !isDummy(m_picture))
        connect(menu.addAction(QStringLiteral("Bild löschen")), &QAction::triggered, this, &KivImage::deleteImg);
    menu.exec(event->globalPos());
}

bool KivImage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (watched != this && watched->isWidgetType()) {
            const QPointF p = static_cast<QWidget*>(watched)->mapTo(this, me->position());
            QMouseEvent mapped(QEvent::MouseMove, p, me->globalPosition(), me->button(), me->buttons(), me->modifiers());
            mouseMoveEvent(&mapped);
        } else {
            mouseMoveEvent(me);
        }
        return true;
    }
    if (event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace stufenweg
