#include "window4108/forms/PlantEditorPanel.h"

#include "window4108/forms/PageRows.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>

namespace wb::window4108 {

namespace {

// The controls of the kind notebook's pages: page, control, hint, items (text, value).
struct TPageControl {
    const char* page;
    const char* name;
    const char* hint;
    char kind; // 'o' location (Ort), 'd' coverage (Deckung)
};

const TPageControl kPageControls[] = {
    {"UH", "dbcbOrtUH", "Lage der Übergabe Heizung", 'o'},
    {"UL", "dbcbOrtUL", "Lage der Luftauslässe", 'o'},
    {"VTW", "dbcbOrtVTW", "Lage der Verteilerleitungen", 'o'},
    {"VH", "dbcbOrtVH", "Lage der Verteilungsleitungen", 'o'},
    {"STW", "dbcbOrtSTW", "Aufstellort des Trinkwasserspeichers", 'o'},
    {"SH", "dbcbOrtSH", "Aufstellort des Heizkreisspeichers", 'o'},
    {"ETW", "dbeTWDeckung", "", 'd'},
    {"EH", "dbeHDeckung", "", 'd'},
};

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w = 100)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, w, 16);
    return l;
}

template <class W>
W* control(QWidget* parent, const char* name, int x, int y, int w, int h = 22)
{
    auto* c = new W(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(x, y, w, h);
    return c;
}

} // namespace

TPlantEditorPanel::TPlantEditorPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DataEnergiePanel"));
    setMinimumSize(760, 480);

    label(this, "lblTyp", QStringLiteral("Typ"), 8, 8, 60);
    cbTyp = control<QComboBox>(this, "cbTyp", 8, 24, 60);
    for (const wb::shell::ChoiceItem& i : gridChoices("Anlagentyp"))
        cbTyp->addItem(i.text, i.value);
    label(this, "lblFunktion", QStringLiteral("Funktion"), 76, 8, 110);
    cbFunktion = control<QComboBox>(this, "cbFunktion", 76, 24, 120);
    for (const wb::shell::ChoiceItem& i : gridChoices("Funktion"))
        cbFunktion->addItem(i.text, i.value);
    lblStrBer = label(this, "lblStrBer", QStringLiteral("Strang"), 204, 8, 160);
    dblcbStrBer = control<QComboBox>(this, "dblcbStrBer", 204, 24, 160);
    lblAnteil = label(this, "lblAnteil", QStringLiteral("Anteil [%]"), 372, 8, 70);
    auto* anteil = control<QDoubleSpinBox>(this, "dbedtAnteil", 372, 24, 70);
    anteil->setRange(1, 100);
    anteil->setDecimals(1);
    dbedtAnteil = anteil;
    lblFakBer = label(this, "lblFakBer", QStringLiteral("Faktor"), 450, 8, 60);
    auto* faktor = control<QSpinBox>(this, "dbedtFakBer", 450, 24, 60);
    faktor->setRange(1, 100);
    faktor->setToolTip(QStringLiteral("Faktor für mehrfache Berücksichtigung des Bereiches"));
    dbedtFakBer = faktor;
    lblEnergieInvest = label(this, "lblEnergieInvest", QStringLiteral("Investition [€]"), 518, 8, 100);
    auto* invest = control<QDoubleSpinBox>(this, "dbceEnergieInvest", 518, 24, 100);
    invest->setRange(0, 99999999);
    invest->setDecimals(2);
    dbceEnergieInvest = invest;

    nbTyp = control<QStackedWidget>(this, "nbTyp", 8, 52, 300, 44);
    const auto addPage = [this](const QString& name) {
        auto* p = new QWidget(nbTyp);
        p->setObjectName(name);
        nbTyp->addWidget(p);
        return p;
    };
    addPage(QStringLiteral("00"));
    for (const char* letter : {"t", "U", "V", "S", "E"})
        for (const char* code : {"TW", "L", "H"}) {
            const QString name = QString::fromLatin1(letter) + QString::fromLatin1(code);
            QWidget* page = addPage(name);
            for (const TPageControl& c : kPageControls) {
                if (name != QLatin1String(c.page))
                    continue;
                if (c.kind == 'o') {
                    label(page, (std::string("lbl") + c.name).c_str(), letter[0] == 'S' ? QStringLiteral("Aufstellort")
                                                                                          : QStringLiteral("Lage"), 0, 0, 120);
                    auto* cb = control<QComboBox>(page, c.name, 0, 18, 140);
                    cb->setToolTip(QString::fromUtf8(c.hint));
                    if (letter[0] == 'U') {
                        cb->addItem(QStringLiteral("Innenwand"), 1);
                        cb->addItem(QStringLiteral("Außenwand"), 2);
                    } else {
                        cb->addItem(QStringLiteral("Innen"), 1);
                        cb->addItem(QStringLiteral("Keller"), 2);
                        cb->addItem(QStringLiteral("Dach"), 3);
                    }
                } else {
                    const bool tw = name == QLatin1String("ETW");
                    QLabel* l = label(page, tw ? "lblTWDeckung" : "lblHDeckung", QStringLiteral("Deckung [%]"), 0, 0, 120);
                    auto* e = control<QLineEdit>(page, c.name, 0, 18, 60);
                    (tw ? lblTWDeckung : lblHDeckung) = l;
                    (tw ? dbeTWDeckung : dbeHDeckung) = e;
                }
            }
        }

    lblAnlagenart = label(this, "lblAnlagenart", QStringLiteral("Anlagenart"), 316, 52, 100);
    dblcbEH = control<QComboBox>(this, "dblcbEH", 316, 68, 400);
    dblcbEH->setMaxVisibleItems(12);
    lblInfoText = label(this, "lblInfoText", QString(), 8, 100, 740);
    lblInfoText->setGeometry(8, 100, 740, 34);
    lblInfoText->setWordWrap(true);
    edtDummy = control<QLineEdit>(this, "edtDummy", 0, 0, 1, 1);
    edtDummy->setFocusPolicy(Qt::StrongFocus);
    edtDummy->lower();

    // three rows of four below the input page
    for (int k = 0; k < 12; ++k) {
        Position& p = pos[std::size_t(k)];
        const int x = 8 + (k % 4) * 186, y = 340 + (k / 4) * 46;
        p.pnl = control<QWidget>(this, QStringLiteral("pnlPos%1").arg(k + 1).toLatin1().constData(), x, y, 180, 44);
        p.lbl = control<QLabel>(p.pnl, QStringLiteral("wplblPos%1").arg(k + 1).toLatin1().constData(), 0, 0, 180, 18);
        p.lbl->setTextFormat(Qt::RichText);
        p.dbedt = control<QLineEdit>(p.pnl, QStringLiteral("dbedtPos%1").arg(k + 1).toLatin1().constData(), 0, 20, 120);
        p.edt = control<QLineEdit>(p.pnl, QStringLiteral("edtPos%1").arg(k + 1).toLatin1().constData(), 0, 20, 120);
        p.edt->setReadOnly(true);
        QPalette pal = p.edt->palette();
        pal.setColor(QPalette::Text, QColor(0, 128, 0));
        p.edt->setPalette(pal);
        p.edt->raise();
        p.pnl->hide();
    }
}

void TPlantEditorPanel::showPage(const QString& name)
{
    for (int i = 0; i < nbTyp->count(); ++i)
        if (nbTyp->widget(i)->objectName() == name) {
            nbTyp->setCurrentIndex(i);
            return;
        }
    nbTyp->setCurrentIndex(0);
}

QString TPlantEditorPanel::pageName() const
{
    return nbTyp->currentWidget() ? nbTyp->currentWidget()->objectName() : QString();
}

} // namespace wb::window4108
