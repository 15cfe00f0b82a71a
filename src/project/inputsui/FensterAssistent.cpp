#include "project/inputsui/FensterAssistent.h"

#include "shell/editor/LexSuch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace wb::project {

using shell::MemTable;

namespace {

QLineEdit* numberEdit(QWidget* parent, const QString& name, int tag, const QString& preset = {})
{
    auto* e = new QLineEdit(preset, parent);
    e->setObjectName(name);
    e->setProperty("tag", tag);
    return e;
}

void fillLookup(QComboBox* box, MemTable& t)
{
    box->addItem(QString(), 0);
    const quint64 keep = t.bookmark();
    for (t.first(); !t.eof(); t.next())
        box->addItem(t.fieldByName(QStringLiteral("Bauteilname")).asString(), t.fieldByName(QStringLiteral("ID")).asInteger());
    if (keep)
        t.gotoBookmark(keep);
}

// The search dialog's view of a catalogue table.
class CatalogueLex : public shell::LexTable {
public:
    explicit CatalogueLex(MemTable& t) : m_t(t) {}
    int recordCount() const override { return m_t.active() ? m_t.recordCount() : 0; }
    QVariant value(int row, const QString& field) const override
    {
        if (row < 0 || row >= recordCount() || !m_t.findField(field).isValid())
            return {};
        if (m_t.recNo() != row + 1)
            m_t.setRecNo(row + 1);
        return m_t.findField(field).value();
    }
    int currentRow() const override { return m_t.active() ? m_t.recNo() - 1 : -1; }
    bool locate(const QString& field, const QString& text) override
    {
        return m_t.active() && m_t.findField(field).isValid() && m_t.locate(field, QVariant(text));
    }

private:
    MemTable& m_t;
};

QWidget* textPage(QWidget* parent, const QString& text)
{
    auto* w = new QWidget(parent);
    auto* l = new QLabel(text, w);
    l->setWordWrap(true);
    (new QVBoxLayout(w))->addWidget(l);
    return w;
}

} // namespace

TfrmFensterAssistent::TfrmFensterAssistent(QWidget* parent, std::vector<TWindowType> types, MemTable& components,
                                           MemTable& constructions, bool kind18599)
    : QDialog(parent), m_types(std::move(types))
{
    setObjectName(QStringLiteral("frmFensterAssistent"));
    setWindowTitle(QStringLiteral("Assistent für Fenstertypen"));
    PageManager = new QStackedWidget(this);
    PageManager->addWidget(textPage(this, QStringLiteral(
        "Der Assistent unterstützt Sie bei der Eingabe von gleichen Fenstern.\r\n\r\nLegen Sie die Geometrie des "
        "Fensters sowie dessen physikalische Eigenschaften fest. \r\n\r\nGeben Sie dann an, wie oft das Fenster in den "
        "unterschiedlichen Himmelsrichtungen vorkommt. \r\n\r\nBei Bedarf wiederholen Sie dies für mehrere Fenstertypen.")));

    // page 2: window type and dimensions (tag -2 but for h3)
    auto* p2 = new QWidget(this);
    auto* f2 = new QFormLayout(p2);
    cbTyp = new QComboBox(p2);
    cbTyp->setObjectName(QStringLiteral("cbTyp"));
    for (const TWindowType& t : m_types)
        cbTyp->addItem(t.Name, t.Nr);
    f2->addRow(QStringLiteral("Fenstertyp"), cbTyp);
    imgBild = new QLabel(p2);
    imgBild->setObjectName(QStringLiteral("imgBild"));
    f2->addRow(imgBild);
    const char* dimLabels[8] = {"Breite b [m]", "Höhe h1 [m]", "Höhe h2 [m]", "Höhe h3 [m]",
                                "d1 [m]",       "d2 [m]",      "d3 [m]",      "d4 [m]"};
    for (int i = 0; i < 8; ++i) {
        edDims[std::size_t(i)] = numberEdit(p2, QStringLiteral("edDim%1").arg(i), i == 3 ? 0 : -2);
        f2->addRow(QString::fromUtf8(dimLabels[i]), edDims[std::size_t(i)]);
    }
    connect(cbTyp, &QComboBox::currentIndexChanged, this, &TfrmFensterAssistent::selectType);
    PageManager->addWidget(p2);

    // page 3: physics
    auto* p3 = new QWidget(this);
    auto* f3 = new QFormLayout(p3);
    const std::pair<const char*, const char*> phys[8] = {{"Ug  [W/m²K]", "1,1"}, {"Uf  [W/m²K]", "1,8"}, {"g", "0,56"},
                                                         {"τD65", "0,75"},       {"Ψg [W/mK]", "0,08"},  {"Up  [W/m²K]", ""},
                                                         {"Ψp [W/mK]", ""},      {"dU [W/m²K]", ""}};
    std::array<QWidget*, 8> physicsFields{};
    for (int i = 0; i < 8; ++i) {
        const QStringList choices = AssistantPhysicsChoices(i);
        QWidget* field = nullptr;
        if (choices.isEmpty()) {
            field = edPhysics[std::size_t(i)] = numberEdit(p3, QStringLiteral("edPhys%1").arg(i), -2, QString::fromUtf8(phys[i].second));
        } else {
            // a choice list whose edit takes the numbers as typed
            auto* box = new QComboBox(p3);
            box->setObjectName(QStringLiteral("cbPhys%1").arg(i));
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->addItems(choices);
            box->setCurrentText(QString::fromUtf8(phys[i].second));
            box->lineEdit()->setObjectName(QStringLiteral("edPhys%1").arg(i));
            box->lineEdit()->setProperty("tag", -2);
            edPhysics[std::size_t(i)] = box->lineEdit();
            field = box;
        }
        physicsFields[std::size_t(i)] = field;
        f3->addRow(QString::fromUtf8(phys[i].first), field);
        if (i == 3 && !kind18599) {
            field->hide();
            f3->labelForField(field)->hide();
        }
    }
    edGlazing = new QLineEdit(QStringLiteral("Wärmeschutzverglasung"), p3);
    edGlazing->setObjectName(QStringLiteral("edGlazing"));
    if (const int size = FieldSize(constructions, QStringLiteral("Bauteilname")); size > 0)
        edGlazing->setMaxLength(size);
    f3->addRow(QStringLiteral("Bezeichnung"), edGlazing);
    lblGlazingNote = new QLabel(p3);
    lblGlazingNote->setObjectName(QStringLiteral("lblGlazingNote"));
    lblGlazingNote->setWordWrap(true);
    lblGlazingNote->hide();
    f3->addRow(lblGlazingNote);
    connect(edGlazing, &QLineEdit::textEdited, lblGlazingNote, &QLabel::hide);
    btnSuchen = new QPushButton(QStringLiteral("Datenbank durchsuchen"), p3);
    btnSuchen->setObjectName(QStringLiteral("btnSuchen"));
    btnSuchen->setEnabled(false);
    connect(btnSuchen, &QPushButton::clicked, this, &TfrmFensterAssistent::btnSuchenClick);
    f3->addRow(btnSuchen);
    rbNew = new QRadioButton(QStringLiteral("neuen Fensteraufbau anlegen"), p3);
    rbExisting = new QRadioButton(QStringLiteral("vorhandenen Fensteraufbau verwenden"), p3);
    rbNew->setChecked(true);
    lbAufbau = new QComboBox(p3);
    lbAufbau->setObjectName(QStringLiteral("lbAufbau"));
    fillLookup(lbAufbau, constructions);
    lbAufbau->setEnabled(false);
    f3->addRow(rbNew);
    f3->addRow(rbExisting, lbAufbau);
    connect(rbExisting, &QRadioButton::toggled, this, [this, physicsFields](bool existing) {
        lbAufbau->setEnabled(existing);
        for (QWidget* w : physicsFields)
            w->setEnabled(!existing);
        edGlazing->setEnabled(!existing);
        btnSuchen->setEnabled(!existing && m_catalogue);
    });
    PageManager->addWidget(p3);

    // page 4: counts
    auto* p4 = new QWidget(this);
    auto* f4 = new QFormLayout(p4);
    for (int i = 0; i < 4; ++i) {
        auto* row = new QHBoxLayout;
        edCount[std::size_t(i)] = numberEdit(p4, QStringLiteral("edAnzahl%1").arg(i + 1), -1);
        auto* up = new QToolButton(p4);
        up->setText(QStringLiteral("+"));
        auto* down = new QToolButton(p4);
        down->setText(QStringLiteral("-"));
        QLineEdit* count = edCount[std::size_t(i)];
        connect(up, &QToolButton::clicked, this, [count] { count->setText(SpinCount(count->text(), true)); });
        connect(down, &QToolButton::clicked, this, [count] { count->setText(SpinCount(count->text(), false)); });
        lbComponent[std::size_t(i)] = new QComboBox(p4);
        lbComponent[std::size_t(i)]->setObjectName(QStringLiteral("lbBauteil%1").arg(i + 1));
        fillLookup(lbComponent[std::size_t(i)], components);
        lbComponent[std::size_t(i)]->installEventFilter(this);
        row->addWidget(count);
        row->addWidget(up);
        row->addWidget(down);
        row->addWidget(lbComponent[std::size_t(i)]);
        f4->addRow(QStringLiteral("Anzahl"), row);
    }
    edName = new QLineEdit(p4);
    edName->setObjectName(QStringLiteral("edName"));
    f4->addRow(QStringLiteral("Bezeichnung der Fenster"), edName);
    cbOrientation = new QCheckBox(QStringLiteral("Orientierung der Fensterbezeichnung hinzufügen"), p4);
    cbOrientation->setChecked(true);
    f4->addRow(cbOrientation);
    PageManager->addWidget(p4);

    PageManager->addWidget(textPage(this, QStringLiteral(
        "Es sind nun Fenster zum Einfügen in die Projektdaten vorhanden. Drücken Sie nun auf \"Fertig\" um diese "
        "Fenster nun zu übernehmen. \r\n\r\nBitte kontrollieren Sie Ihe Eingaben dann nochmals im Projekt. "
        "Gegebenenfalls können Sie die Fenster-Einträge dort bearbeiten, kopieren und löschen.")));

    btnBack = new QPushButton(QStringLiteral("<< Zurück"), this);
    btnNext = new QPushButton(QStringLiteral("Weiter >>"), this);
    btnFinish = new QPushButton(QStringLiteral("Abbruch"), this);
    btnFinish->setObjectName(QStringLiteral("btnFinish"));
    connect(btnBack, &QPushButton::clicked, this, &TfrmFensterAssistent::previous);
    connect(btnNext, &QPushButton::clicked, this, &TfrmFensterAssistent::next);
    connect(btnFinish, &QPushButton::clicked, this, [this] {
        if (page() == 5)
            accept();
        else
            done(3);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnFinish);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageManager);
    layout->addLayout(buttons);
    for (QLineEdit* e : edDims)
        e->installEventFilter(this);
    for (QLineEdit* e : edPhysics)
        e->installEventFilter(this);
    for (QLineEdit* e : edCount)
        e->installEventFilter(this);
    if (!m_types.empty())
        selectType(0);
    pageChanged();
}

void TfrmFensterAssistent::showEvent(QShowEvent* event)
{
    const QPoint pos = QSettings().value(QStringLiteral("frmFensterAssistent/Position")).toPoint();
    if (!pos.isNull())
        move(pos);
    QDialog::showEvent(event);
}

void TfrmFensterAssistent::done(int result)
{
    QSettings().setValue(QStringLiteral("frmFensterAssistent/Position"), pos());
    QDialog::done(result);
}

int TfrmFensterAssistent::page() const
{
    return PageManager->currentIndex() + 1;
}

void TfrmFensterAssistent::selectType(int index)
{
    if (index < 0 || index >= int(m_types.size()))
        return;
    const TWindowType& t = m_types[std::size_t(index)];
    for (std::size_t i = 0; i < 8; ++i)
        edDims[i]->setEnabled(t.Uses[i]);
    cbTyp->setToolTip(t.Memo);
    QPixmap picture;
    if (!t.Bild.isEmpty() && picture.loadFromData(t.Bild))
        imgBild->setPixmap(picture);
    else
        imgBild->clear();
    imgBild->setToolTip(t.Memo);
}

void TfrmFensterAssistent::setWindowCatalogue(MemTable* catalogue)
{
    m_catalogue = catalogue;
    btnSuchen->setEnabled(m_catalogue && rbNew->isChecked());
}

void TfrmFensterAssistent::btnSuchenClick()
{
    if (!m_catalogue || !m_catalogue->active()
        || !SearchWindowCatalogue(this, *m_catalogue, QStringLiteral("Fenster:"), RunSearch))
        return;
    std::array<QString, 8> texts;
    QString glazing, notice;
    AssistantPhysicsFromCatalogue(*m_catalogue, texts, glazing);
    for (std::size_t k = 0; k < 8; ++k)
        edPhysics[k]->setText(texts[k]);
    edGlazing->setText(WindowConstructionName(glazing, edGlazing->maxLength(), &notice));
    lblGlazingNote->setText(notice);
    lblGlazingNote->setVisible(!notice.isEmpty());
}

bool SearchWindowCatalogue(QWidget* owner, MemTable& catalogue, const QString& label,
                           const std::function<int(shell::TfrmLexSuch&)>& run)
{
    if (!catalogue.active())
        return false;
    CatalogueLex lex(catalogue);
    shell::TfrmLexSuch d(owner);
    d.EintragLabel->setText(label);
    d.SourceTable = &lex;
    d.SearchField = QStringLiteral("Fenster");
    const int r = run ? run(d) : d.exec();
    return r == QDialog::Accepted && catalogue.currentRow();
}

int FieldSize(const MemTable& table, const QString& field)
{
    const int i = table.fieldIndex(field);
    return i < 0 ? 0 : table.fieldDef(i).size;
}

bool TfrmFensterAssistent::leavePage(int p)
{
    QString error;
    bool ok = true;
    if (p == 2) {
        const int i = cbTyp->currentIndex();
        if (i < 0 || i >= int(m_types.size()))
            return false;
        m_input.Type = m_types[std::size_t(i)];
        std::array<QString, 8> texts;
        for (std::size_t k = 0; k < 8; ++k)
            texts[k] = edDims[k]->text();
        ok = CheckAssistantDimensions(m_input.Type, texts, m_input.Dims, error);
        for (std::size_t k = 0; k < 8; ++k)
            edDims[k]->setText(texts[k]);
    } else if (p == 3) {
        std::array<QString, 8> texts;
        for (std::size_t k = 0; k < 8; ++k)
            texts[k] = edPhysics[k]->text();
        m_input.Physics.NewConstruction = rbNew->isChecked();
        m_input.Physics.AufbauID = lbAufbau->currentData().toInt();
        m_input.Physics.Glazing = edGlazing->text();
        ok = CheckAssistantPhysics(texts, m_input.Physics, error);
        for (std::size_t k = 0; k < 8; ++k)
            edPhysics[k]->setText(texts[k]);
    } else if (p == 4) {
        for (std::size_t k = 0; k < 4; ++k)
            m_input.Rows[k] = {lbComponent[k]->currentData().toInt(), edCount[k]->text()};
        m_input.Name = edName->text();
        m_input.WithOrientation = cbOrientation->isChecked();
        ok = CheckAssistantCounts(m_input.Rows, m_input.Name, error);
    }
    if (!ok) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"), error, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("AssistantError"));
        box.exec();
    }
    return ok;
}

void TfrmFensterAssistent::next()
{
    if (page() < 5 && leavePage(page())) {
        PageManager->setCurrentIndex(PageManager->currentIndex() + 1);
        pageChanged();
    }
}

void TfrmFensterAssistent::previous()
{
    if (page() > 1 && leavePage(page())) {
        PageManager->setCurrentIndex(PageManager->currentIndex() - 1);
        pageChanged();
    }
}

void TfrmFensterAssistent::pageChanged()
{
    const bool last = page() == 5;
    btnFinish->setText(last ? QStringLiteral("Fertig") : QStringLiteral("Abbruch"));
    btnFinish->setDefault(last);
    btnBack->setEnabled(page() > 1);
    btnNext->setEnabled(!last);
}

bool TfrmFensterAssistent::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (auto* box = qobject_cast<QComboBox*>(watched)) {
        if (key->key() == Qt::Key_Delete) {
            box->setCurrentIndex(0);
            return true;
        }
        return false;
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || key->text().isEmpty() || key->key() == Qt::Key_Backspace
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) // shortcuts: select all, copy, paste
        return false;
    QChar c = key->text().at(0);
    if (c.category() == QChar::Other_Control)
        return false;
    const int tag = edit->property("tag").toInt();
    if (!AssistantKeyAllowed(tag, c))
        return true;
    if (c != key->text().at(0)) {
        edit->insert(QString(c));
        return true;
    }
    return false;
}

} // namespace wb::project
