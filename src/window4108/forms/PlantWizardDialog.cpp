#include "window4108/forms/PlantWizardDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace wb::window4108 {

namespace {

enum Kind { Text, Bold, Radio, Check, Pick, Area, Year };

// Radio groups and the answer each one gives.
enum Group { gNone, gNeu, gBestand, gLTyp, gVTW, gTWTyp, gUH, gUHSurface, gEH };
int TWizardAnswers::*const kGroupMember[] = {nullptr,           &TWizardAnswers::neu, &TWizardAnswers::bestand,
                                             &TWizardAnswers::lTyp, &TWizardAnswers::vtw, &TWizardAnswers::twTyp,
                                             &TWizardAnswers::uh,   &TWizardAnswers::uhSurface, &TWizardAnswers::eh};

struct Ctl {
    int page;
    Kind kind;
    const char* name;
    const char* text;
    int group = gNone; // radio group, or for check boxes the index in kCheckMember + 1
    int value = 0;     // the radio's number
};

bool TWizardAnswers::*const kCheckMember[] = {&TWizardAnswers::vtwInside, &TWizardAnswers::vtwCirculation,
                                              &TWizardAnswers::buffer, &TWizardAnswers::heatingSolar,
                                              &TWizardAnswers::inside};

const Ctl kControls[] = {
    {0, Text, "lblEintrag", "Es sind bereits Daten für die Anlagentechnik im Projekt eingetragen.\r\n\r\nBitte geben Sie an, wie der Assistent die neue Anlage eintragen soll:"},
    {0, Radio, "rbNew1", "Die bestehenden Eingaben sollen vollständig gelöscht werden.", gNeu, 1},
    {0, Radio, "rbNew3", "Der Anlagen-Assistent soll die neuen Daten in folgendem Bereich eintragen:", gNeu, 3},
    {0, Area, "dbcbBereich", ""},
    {0, Text, "lblBereichNeu", "(Die Daten in diesem Bereich werden gelöscht!)"},
    {0, Radio, "rbNew2", "Der Anlagenassistent soll die neuen Daten in einem neuen Bereich eintragen.", gNeu, 2},
    {1, Text, "lblBestandText", "Mit dem Programm kann sowohl eine neue Anlage nach DIN 4701-10 als auch eine bestehende Anlage nach DIN 4701-12 und PAS 1027 berechnet werden. Für das Projekt ist eingestellt:"},
    {1, Bold, "lblModus", ""},
    {1, Radio, "rbNeuanlage", "Es soll eine neue Anlage nach DIN 4701-10 berechnet werden.", gBestand, 1},
    {1, Radio, "rbBestandsanlage", "Es soll eine Bestandsanlage nach DIN 4701-12 und PAS 1027 berechnet werden, soweit dafür Angaben vorliegen.", gBestand, 2},
    {1, Year, "edtBaujahr", "1987"},
    {2, Text, "lblLueftung", "Ist im Gebäude eine Lüftungsanlage vorhanden?"},
    {2, Radio, "rbLTyp1", "Nein, es gibt keine Lüftungsanlage.", gLTyp, 1},
    {2, Radio, "rbLTyp2", "Es ist eine Abluft-Anlage ohne WRG vorhanden", gLTyp, 2},
    {2, Radio, "rbLTyp3", "Es ist eine Abluft-Zuluft-Anlage mit WRG vorhanden", gLTyp, 3},
    {2, Text, "lblDichtheit", "Bitte beachten Sie, dass Lüftungsanlagen nur berücksichtigt werden dürfen, wenn eine Dichtheitsprüfung durchgeführt wird."},
    {2, Text, "lblGrosseAnlagen", "Größere Anlagen (große Solaranlagen, Wärmepumpen, Heizregister, mehrere Bereiche oder Stränge) geben Sie bitte direkt auf der Seite \"Technik\" ein."},
    {3, Text, "lblVTW", "Die Trinkwasser-Versorgung erfolgt für das betrachtete Gebäude: "},
    {3, Radio, "rbVTW1", "Gebäudezentral", gVTW, 1},
    {3, Check, "cbVTW1", "Die Verteilerleitungen liegen in der beheizten Hülle", 1},
    {3, Check, "cbVTW2", "Die Verteilung erfolgt mit Zirkulationsleitungen", 2},
    {3, Radio, "rbVTW2", "Wohnungszentral", gVTW, 2},
    {3, Radio, "rbVTW3", "Raumzentral", gVTW, 3},
    {3, Text, "lblTWTyp", "Speicherung und Erzeugung des Trinkwassers:"},
    {3, Radio, "rbTWTyp1", "indirekt beheizter Speicher, Erzeugung wie Heizung", gTWTyp, 1},
    {3, Radio, "rbTWTyp2", "kleine Solaranlage, Nachheizung mit Heizungserzeuger", gTWTyp, 2},
    {3, Radio, "rbTWTyp3", "direkt mit Gas beheizter Speicher", gTWTyp, 3},
    {3, Radio, "rbTWTyp4", "elektrisch beheizter Speicher (auch dezentral)", gTWTyp, 4},
    {3, Radio, "rbTWTyp5", "dezentrale elektrische Durchlauferhitzer", gTWTyp, 5},
    {4, Text, "lblUH", "Die Heizungswärme-Übergabe des Gebäudes erfolgt über:"},
    {4, Radio, "rbUH1", "wassergespeiste Heizkreise", gUH, 1},
    {4, Radio, "rbUHa", "freie Heizflächen (Heizkörper, Konvektoren)", gUHSurface, 1},
    {4, Radio, "rbUHb", "integrierte Heizflächen (Boden-, Wand-, Deckenheizung)", gUHSurface, 2},
    {4, Radio, "rbUH2", "elektrische Direktheizung", gUH, 2},
    {4, Radio, "rbUH3", "elektrische Speicherheizung", gUH, 3},
    {5, Text, "lblEH", "Die Erzeugung der Heizungswärme erfolgt mittels:"},
    {5, Radio, "rbEH1", "Standard-Kessel", gEH, 1},
    {5, Radio, "rbEH2", "Niedertemperaturkessel", gEH, 2},
    {5, Radio, "rbEH3", "Brennwertkessel", gEH, 3},
    {5, Radio, "rbEH4", "Brennwertkessel verbessert", gEH, 4},
    {5, Radio, "rbEH5", "Holzpelletkessel", gEH, 5},
    {5, Radio, "rbEH6", "Fernwärmeversorgung", gEH, 6},
    {5, Radio, "rbEH7", "Wärmepumpe", gEH, 7},
    {5, Text, "lblEnergie", "Energieträger"},
    {5, Pick, "cbEnergie", "Heizöl|Erdgas|Flüssiggas"},
    {5, Text, "lblWP", "Art der Wärmepumpe"},
    {5, Pick, "cbWP", "Sole-Wasser-Wärmepumpe|Wasser-Wasser-Wärmepumpe|Luft-Wasser-Wärmepumpe|Abluft-Wasser-Wärmepumpe"},
    {5, Check, "cbSH", "Es wird ein Heizkreispufferspeicher eingesetzt", 3},
    {5, Check, "cbHSolar", "Die Solaranlage dient auch der Heizungsunterstützung", 4},
    {5, Check, "cbWH", "Verteilerleitungen und Erzeuger liegen in der beheizten Hülle", 5},
    {6, Text, "lblExit", "Mit \"Fertig\" trägt der Assistent die Komponenten als Anlage in das Projekt ein.\r\n\r\nBitte prüfen und vervollständigen Sie anschließend die eingetragenen Daten auf der Seite \"Technik\"."},
};

// Controls the rules enable and disable (besides the radios and boxes of the table).
const char* const kRuleControls[] = {"dbcbBereich", "lblBereichNeu", "lblBaujahr", "edtBaujahr", "spinBaujahr", "lblEnergie",
                                     "cbEnergie", "lblWP", "cbWP"};

// The dialog's place in the program's settings, section "Anlagenassistent".
QPoint storedPosition()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZAM"), QStringLiteral("Warmbau18"))
        .value(QStringLiteral("Anlagenassistent/Position"))
        .toPoint();
}

void storePosition(const QPoint& p)
{
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZAM"), QStringLiteral("Warmbau18"))
        .setValue(QStringLiteral("Anlagenassistent/Position"), p);
}

} // namespace

template <class T>
T* TfrmAnlagenAssistent::find(const char* name) const
{
    return findChild<T*>(QString::fromLatin1(name));
}

TfrmAnlagenAssistent::TfrmAnlagenAssistent(QWidget* owner, const QList<QPair<int, QString>>& areas) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAnlagenAssistent"));
    setWindowTitle(QStringLiteral("Assistent für Anlagentechnik DIN V 4701-10"));
    setFixedSize(510, 500);
    auto* outer = new QVBoxLayout(this);
    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    outer->addWidget(Notebook, 1);
    std::vector<QVBoxLayout*> layouts;
    for (int n = 0; n <= wpExit; ++n) {
        auto* page = new QWidget(Notebook);
        page->setObjectName(wizardPageName(n));
        layouts.push_back(new QVBoxLayout(page));
        Notebook->addWidget(page);
    }
    std::map<int, QButtonGroup*> groups;
    for (const Ctl& c : kControls) {
        QWidget* page = Notebook->widget(c.page);
        QVBoxLayout* l = layouts[std::size_t(c.page)];
        const QString name = QString::fromLatin1(c.name), text = QString::fromUtf8(c.text);
        QWidget* w = nullptr;
        switch (c.kind) {
        case Text:
        case Bold: {
            auto* lbl = new QLabel(text, page);
            lbl->setWordWrap(true);
            if (c.kind == Bold) {
                QFont f = lbl->font();
                f.setBold(true);
                lbl->setFont(f);
            }
            w = lbl;
            break;
        }
        case Radio: {
            auto* rb = new QRadioButton(text, page);
            QButtonGroup*& g = groups[c.group];
            if (!g)
                g = new QButtonGroup(this);
            g->addButton(rb, c.value);
            rb->setProperty("group", c.group);
            rb->setProperty("value", c.value);
            connect(rb, &QRadioButton::toggled, this, [this, rb](bool on) {
                if (on)
                    applyRules(rb);
            });
            w = rb;
            break;
        }
        case Check: {
            auto* cb = new QCheckBox(text, page);
            cb->setProperty("check", c.group);
            connect(cb, &QCheckBox::toggled, this, [this, cb] { applyRules(cb); });
            w = cb;
            break;
        }
        case Pick: {
            auto* cb = new QComboBox(page);
            cb->addItems(text.split(u'|'));
            cb->setCurrentIndex(0);
            cb->installEventFilter(this);
            w = cb;
            break;
        }
        case Area: {
            auto* cb = new QComboBox(page);
            for (const auto& [id, bez] : areas)
                cb->addItem(bez, id);
            cb->setCurrentIndex(-1);
            w = cb;
            break;
        }
        case Year: {
            auto* row = new QWidget(page);
            auto* rl = new QHBoxLayout(row);
            auto* lbl = new QLabel(QStringLiteral("Baujahr"), row);
            lbl->setObjectName(QStringLiteral("lblBaujahr"));
            auto* e = new QLineEdit(text, row);
            e->setObjectName(name);
            e->setToolTip(QStringLiteral("Baujahr der Anlage (1959-1995)"));
            e->installEventFilter(this);
            auto* spin = new QWidget(row);
            spin->setObjectName(QStringLiteral("spinBaujahr"));
            auto* sl = new QVBoxLayout(spin);
            sl->setContentsMargins(0, 0, 0, 0);
            auto* up = new QToolButton(spin);
            up->setObjectName(QStringLiteral("spinBaujahrUp"));
            up->setArrowType(Qt::UpArrow);
            auto* down = new QToolButton(spin);
            down->setObjectName(QStringLiteral("spinBaujahrDown"));
            down->setArrowType(Qt::DownArrow);
            sl->addWidget(up);
            sl->addWidget(down);
            connect(up, &QToolButton::clicked, this, [this] { spinBaujahrUpClick(); });
            connect(down, &QToolButton::clicked, this, [this] { spinBaujahrDownClick(); });
            rl->addWidget(lbl);
            rl->addWidget(e);
            rl->addWidget(spin);
            rl->addStretch(1);
            l->addWidget(row);
            continue;
        }
        }
        w->setObjectName(name);
        l->addWidget(w);
    }
    for (QVBoxLayout* l : layouts)
        l->addStretch(1);
    auto* buttons = new QHBoxLayout;
    btnPrior = new QPushButton(QStringLiteral("<< Zurück"), this);
    btnPrior->setObjectName(QStringLiteral("btnPrior"));
    btnPrior->setToolTip(QStringLiteral("eine Seite zurück blättern"));
    btnNext = new QPushButton(QStringLiteral("Weiter >>"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setToolTip(QStringLiteral("eine Seite weiter blättern"));
    btnNext->setDefault(true);
    btnEnd = new QPushButton(QStringLiteral("Abbruch"), this);
    btnEnd->setObjectName(QStringLiteral("btnEnd"));
    buttons->addStretch(1);
    for (QPushButton* b : {btnPrior, btnNext, btnEnd})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { btnPriorClick(); });
    connect(btnEnd, &QPushButton::clicked, this, [this] { done(page() == wpExit ? 1 : 3); });
    connect(Notebook, &QStackedWidget::currentChanged, this, [this] { PageManagerPageChanged(); });
    setAnswers(TWizardAnswers{});
    PageManagerPageChanged();
}

int TfrmAnlagenAssistent::page() const
{
    return Notebook->currentIndex();
}

void TfrmAnlagenAssistent::setPage(int p)
{
    Notebook->setCurrentIndex(std::clamp(p, 0, int(wpExit)));
}

TWizardAnswers TfrmAnlagenAssistent::answers() const
{
    TWizardAnswers a;
    for (int g = gNeu; g <= gEH; ++g)
        a.*kGroupMember[g] = 0;
    for (QRadioButton* rb : findChildren<QRadioButton*>())
        if (rb->isChecked())
            a.*kGroupMember[rb->property("group").toInt()] = rb->property("value").toInt();
    for (QCheckBox* cb : findChildren<QCheckBox*>())
        a.*kCheckMember[cb->property("check").toInt() - 1] = cb->isChecked();
    a.energie = std::max(0, find<QComboBox>("cbEnergie")->currentIndex());
    a.wp = std::max(0, find<QComboBox>("cbWP")->currentIndex());
    return a;
}

void TfrmAnlagenAssistent::setAnswers(const TWizardAnswers& a)
{
    m_restoring = true;
    for (QRadioButton* rb : findChildren<QRadioButton*>())
        if (a.*kGroupMember[rb->property("group").toInt()] == rb->property("value").toInt())
            rb->setChecked(true);
    for (QCheckBox* cb : findChildren<QCheckBox*>())
        cb->setChecked(a.*kCheckMember[cb->property("check").toInt() - 1]);
    find<QComboBox>("cbEnergie")->setCurrentIndex(a.energie);
    find<QComboBox>("cbWP")->setCurrentIndex(a.wp);
    m_restoring = false;
    applyRules(nullptr);
}

int TfrmAnlagenAssistent::chosenArea() const
{
    auto* cb = find<QComboBox>("dbcbBereich");
    return cb && cb->currentIndex() >= 0 ? cb->currentData().toInt() : 0;
}

QString TfrmAnlagenAssistent::year() const
{
    return find<QLineEdit>("edtBaujahr")->text();
}

void TfrmAnlagenAssistent::applyRules(QObject* clicked)
{
    if (m_restoring)
        return;
    TWizardAnswers a = answers();
    // rbVTW1Click: the storage type follows the distribution
    if (clicked && clicked->property("group").toInt() == gVTW) {
        wizardDistributionChosen(a, a.vtw);
        m_restoring = true;
        find<QRadioButton>(a.twTyp == 1 ? "rbTWTyp1" : "rbTWTyp4")->setChecked(true);
        m_restoring = false;
    }
    for (const Ctl& c : kControls)
        if (c.kind == Radio || c.kind == Check)
            if (QWidget* w = find<QWidget>(c.name))
                w->setEnabled(wizardControlEnabled(a, QString::fromLatin1(c.name)));
    for (const char* n : kRuleControls)
        if (QWidget* w = find<QWidget>(n))
            w->setEnabled(wizardControlEnabled(a, QString::fromLatin1(n)));
}

void TfrmAnlagenAssistent::FormShow()
{
    TWizardAnswers a = answers();
    if (restoreWizardCode(AnlagenCode, a))
        setAnswers(a);
}

void TfrmAnlagenAssistent::btnNextClick()
{
    setPage(wizardNextPage(page(), answers()));
}

void TfrmAnlagenAssistent::btnPriorClick()
{
    setPage(wizardPriorPage(page(), answers(), EntryPage));
}

void TfrmAnlagenAssistent::PageManagerPageChanged()
{
    const bool exit = page() == wpExit;
    btnEnd->setText(exit ? QStringLiteral("Fertig") : QStringLiteral("Abbruch"));
}

void TfrmAnlagenAssistent::spinBaujahrUpClick()
{
    QLineEdit* e = find<QLineEdit>("edtBaujahr");
    bool ok = false;
    const int y = e->text().toInt(&ok);
    if (ok && y < 1994)
        e->setText(QString::number(y + 1));
}

void TfrmAnlagenAssistent::spinBaujahrDownClick()
{
    QLineEdit* e = find<QLineEdit>("edtBaujahr");
    bool ok = false;
    const int y = e->text().toInt(&ok);
    if (ok && y > 1960)
        e->setText(QString::number(y - 1));
}

bool TfrmAnlagenAssistent::eventFilter(QObject* o, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress && o->objectName() == QLatin1String("edtBaujahr")) {
        const auto* k = static_cast<QKeyEvent*>(ev);
        const QString t = k->text();
        // typed characters other than digits are dropped, Backspace included
        if (k->key() == Qt::Key_Backspace || (!t.isEmpty() && t[0].isPrint() && !(t[0] >= u'0' && t[0] <= u'9')))
            return true;
    }
    if (ev->type() == QEvent::KeyRelease && (o->objectName() == QLatin1String("cbEnergie") || o->objectName() == QLatin1String("cbWP"))) {
        const int key = static_cast<QKeyEvent*>(ev)->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
            static_cast<QComboBox*>(o)->setCurrentIndex(0);
    }
    return QDialog::eventFilter(o, ev);
}

void TfrmAnlagenAssistent::showEvent(QShowEvent* e)
{
    const QPoint p = storedPosition();
    if (!p.isNull())
        move(p);
    QDialog::showEvent(e);
}

void TfrmAnlagenAssistent::done(int r)
{
    if (r == 1)
        AnlagenCode = wizardCode(answers());
    storePosition(pos());
    QDialog::done(r);
}

} // namespace wb::window4108
