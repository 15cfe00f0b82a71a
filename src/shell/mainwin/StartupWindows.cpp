#include "shell/mainwin/StartupWindows.h"

#include "shell/base/VersionRecord.h"
#include "shell/core/SettingsStore.h"
#include "shell/mainwin/BarMath.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace wb::shell {

namespace {

constexpr auto kInternetKey = "Software/ZAM/Warmbau18/Einstellungen/Internet";

void centreOnWidget(QWidget* w, QWidget* on)
{
    if (on)
        w->move(on->frameGeometry().center() - QPoint(w->width() / 2, w->height() / 2));
}

QPixmap sidePicture(QSize size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(178, 34, 34));
    g.setColorAt(1, QColor(255, 140, 0));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(18);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("ZAM"));
    return pm;
}

QLabel* link(const QString& caption, const QString& address, QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), caption.toHtmlEscaped()), parent);
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    l->setOpenExternalLinks(false);
    return l;
}

const char* kPrivacy =
    "Datenschutzerklärung\n\n"
    "Der ZAM Warmbau erhebt, speichert und übermittelt keine personenbezogenen Daten. "
    "Projekte, Einstellungen und Datenbanken bleiben auf Ihrem Rechner.\n\n"
    "Nur die Prüfung auf Updates (Einstellung \"automatische Update-Benachrichtigung\") fragt beim "
    "Update-Server die Liste der verfügbaren Versionen ab; diese Anfrage enthält keine Angaben zu Ihrer Person.\n\n"
    "Kontakt\n"
    "Entwicklung: ZAM Softwareentwicklung\n"
    "Beratung und Support: support@zam-warmbau.example\n"
    "Vertrieb: vertrieb@zam-warmbau.example\n\n"
    "Verwendete Komponenten\n"
    "Qt, SQLite, zlib, libxml2, libsodium, qpdf, Hunspell, GoogleTest.";

} // namespace

TCreditsFormZAM::TCreditsFormZAM(QWidget* centreOn, const SettingsStore* settings)
    : QDialog(centreOn, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_centreOn(centreOn)
{
    setObjectName(QStringLiteral("CreditsFormZAM"));
    setWindowTitle(QStringLiteral("Info über ZAM Warmbau"));
    auto setting = [settings](const char* name, const char* def) {
        const QString d = QString::fromLatin1(def);
        return settings ? settings->readString(QString::fromLatin1(kInternetKey), QString::fromLatin1(name), d) : d;
    };
    const QString forum = setting("FORUMURL", "https://forum.zam-warmbau.example/");
    const QString support = setting("SUPPORTMAIL", "support@zam-warmbau.example");
    const QString privacy = setting("PRIVACYURL", "https://www.zam-warmbau.example/datenschutz/");

    auto* outer = new QHBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(sidePicture(QSize(90, 300)));
    picture->setAlignment(Qt::AlignTop);
    outer->addWidget(picture);
    auto* col = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("ZAM Warmbau 18"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 6);
    title->setFont(tf);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    col->addWidget(title);
    col->addWidget(Label3);
    auto* grid = new QGridLayout;
    forumLink = link(forum, forum, this);
    forumLink->setObjectName(QStringLiteral("hlForum"));
    supportLink = link(support, QStringLiteral("mailto:") + support, this);
    supportLink->setObjectName(QStringLiteral("hlSupport"));
    privacyLink = link(privacy, privacy, this);
    privacyLink->setObjectName(QStringLiteral("hlDatenschutz"));
    grid->addWidget(new QLabel(QStringLiteral("Anwenderforum:"), this), 0, 0);
    grid->addWidget(forumLink, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Beratung und Support:"), this), 1, 0);
    grid->addWidget(supportLink, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Datenschutzerklärung ZAM:"), this), 2, 0);
    grid->addWidget(privacyLink, 2, 1);
    col->addLayout(grid);
    auto* memo = new QPlainTextEdit(QString::fromUtf8(kPrivacy), this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    col->addWidget(memo, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    col->addWidget(ok, 0, Qt::AlignRight);
    outer->addLayout(col, 1);
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    for (QLabel* l : {forumLink, supportLink, privacyLink})
        connect(l, &QLabel::linkActivated, this, [this](const QString& href) {
            if (openUrl)
                openUrl(QUrl(href));
        });
    setFixedSize(560, 360);
    FormCreate();
}

QString TCreditsFormZAM::buildText()
{
    const auto r = wb::ownVersionRecord();
    return QStringLiteral("Build ") + (r ? r->fileVersionText : QString());
}

void TCreditsFormZAM::FormCreate() { Label3->setText(buildText()); }

void TCreditsFormZAM::showCentred()
{
    centreOnWidget(this, m_centreOn);
    exec();
}

TfrmPrjOpen::TfrmPrjOpen(QWidget* centreOn)
    : QDialog(centreOn, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_centreOn(centreOn)
{
    setObjectName(QStringLiteral("frmPrjOpen"));
    setWindowTitle(QStringLiteral("Projekt öffnen"));
    setMinimumSize(442, 131);
    auto* outer = new QHBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(sidePicture(QSize(48, 48)));
    picture->setAlignment(Qt::AlignTop);
    outer->addWidget(picture);
    auto* col = new QVBoxLayout;
    Label1 = new QLabel(QStringLiteral("Lade Projektdaten..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Stammdaten"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setMinimumHeight(2 * Label2->fontMetrics().lineSpacing());
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 10000);
    ProgressBar->setTextVisible(false);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    btnAbbrechen->setAutoDefault(false);
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { m_token->cancel(); });
    col->addWidget(Label1);
    col->addWidget(Label2);
    col->addWidget(ProgressBar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnAbbrechen);
    col->addLayout(buttons);
    outer->addLayout(col, 1);
    m_token = std::make_unique<wb::LoadProgress>();
    setWindowModality(Qt::ApplicationModal); // events are processed while a project loads
    resize(442, 131);
}

void TfrmPrjOpen::FormShow()
{
    ProgressBar->setValue(0);
    m_total = 0;
    m_token = std::make_unique<wb::LoadProgress>();
    m_pump.restart();
    centreOnWidget(this, m_centreOn);
}

void TfrmPrjOpen::showEvent(QShowEvent* e)
{
    FormShow();
    QDialog::showEvent(e);
}

void TfrmPrjOpen::closeEvent(QCloseEvent* e)
{
    e->ignore(); // only hidden; the window serves the next project
    hide();
}

void TfrmPrjOpen::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        m_token->cancel(); // as "Abbrechen"; the loader closes the window
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmPrjOpen::AddProgress(double amount)
{
    m_total += amount;
    ProgressBar->setValue(roundEven(m_total));
    if (ProgressBar->isVisible()) {
        ProgressBar->repaint();
        m_pump.pump();
    }
}

void TfrmPrjOpen::throwIfCancelled() const
{
    if (m_token->isCancelled())
        throw wb::LoadCancelled();
}

void TfrmPrjOpen::setStep(const QString& text)
{
    Label2->setText(text);
    if (Label2->isVisible())
        Label2->repaint();
}

} // namespace wb::shell
