#include "project/takeoffui/TakeoffForms.h"

#include "shell/app/MessageBoxes.h"
#include "shell/app/TfrmMain.h"
#include "shell/core/SettingsStore.h"
#include "shell/dataext/DataSource.h"
#include "shell/dataui/TableModel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace wb::project {

using wb::shell::SettingsStore;

SettingsStore& takeoffSettings()
{
    if (wb::shell::TfrmMain* m = wb::shell::frmMain())
        if (SettingsStore* s = m->Settings())
            return *s;
    static SettingsStore store;
    return store;
}

bool restoreTakeoffPlacement(QWidget* w, const QString& section, SettingsStore* settings)
{
    SettingsStore& s = settings ? *settings : takeoffSettings();
    const QString key = QString::fromLatin1(wb::shell::kLayoutKey) + QLatin1Char('/') + section;
    const QByteArray g = QByteArray::fromBase64(s.readString(key, QStringLiteral("Geometry"), QString()).toLatin1());
    return !g.isEmpty() && w->restoreGeometry(g);
}

void saveTakeoffPlacement(const QWidget* w, const QString& section, SettingsStore* settings)
{
    SettingsStore& s = settings ? *settings : takeoffSettings();
    const QString key = QString::fromLatin1(wb::shell::kLayoutKey) + QLatin1Char('/') + section;
    s.write(key, QStringLiteral("Geometry"), QString::fromLatin1(w->saveGeometry().toBase64()));
}

namespace {

QString settingsKey(const char* section)
{
    return QString::fromLatin1(wb::shell::kSettingsKey) + QLatin1Char('/') + QLatin1String(section);
}

// The key rule of a column: the filter may change the character or swallow it (false).
using KeyRule = std::function<bool(int column, QChar& ch)>;

// Applies a key rule to a line edit: swallowed keys never arrive, changed ones arrive changed.
class KeyRuleFilter : public QObject {
public:
    KeyRuleFilter(QObject* parent, KeyRule rule, std::function<int()> column)
        : QObject(parent), m_rule(std::move(rule)), m_column(std::move(column))
    {
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->text().size() != 1 || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        QChar ch = k->text().at(0);
        if (ch.unicode() < 0x20 && ch != QLatin1Char('\b'))
            return false; // tab, return: navigation
        const QChar before = ch;
        if (!m_rule(m_column(), ch))
            return true;
        if (ch == before)
            return false;
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            edit->insert(QString(ch));
            return true;
        }
        return false;
    }

private:
    KeyRule m_rule;
    std::function<int()> m_column;
};

// An item delegate whose line editors follow a key rule.
class KeyRuleDelegate : public QStyledItemDelegate {
public:
    KeyRuleDelegate(QObject* parent, KeyRule rule) : QStyledItemDelegate(parent), m_rule(std::move(rule)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            const int col = index.column();
            edit->installEventFilter(new KeyRuleFilter(edit, m_rule, [col] { return col; }));
        }
        return w;
    }

private:
    KeyRule m_rule;
};

// Hands the text of an open cell editor to its cell.
void commitOpenEditor(QTableWidget* grid)
{
    for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible() && editor->parentWidget() == grid->viewport())
            QMetaObject::invokeMethod(grid, "commitData", Q_ARG(QWidget*, editor));
}

QTableWidgetItem* textItem(const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable)
        f |= Qt::ItemIsEditable;
    item->setFlags(f);
    return item;
}

} // namespace

// ---------------------------------------------------------------- TfrmParameter

namespace {
const int kParameterWidths[4] = {150, 150, 50, 50};
}

TfrmParameter::TfrmParameter(QWidget* owner, SettingsStore* settings)
    : QDialog(owner), m_settings(settings ? settings : &takeoffSettings())
{
    setObjectName(QStringLiteral("frmParameter"));
    setWindowTitle(QStringLiteral("Projektparameter"));
    auto* layout = new QVBoxLayout(this);
    StringGrid = new QTableWidget(0, 5, this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), QStringLiteral("Parameter"), QStringLiteral("Wert"),
         QStringLiteral("Einheit")});
    StringGrid->verticalHeader()->hide();
    StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    StringGrid->setItemDelegate(new KeyRuleDelegate(StringGrid, [](int col, QChar& ch) {
        if (col != 3)
            return true;
        if (ch == QLatin1Char('.'))
            ch = QLatin1Char(',');
        return ch != QLatin1Char(';') && ch != QLatin1Char('=');
    }));
    // only the value column can be selected
    connect(StringGrid, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (row >= 0 && col != 3)
            StringGrid->setCurrentCell(row, 3);
    });
    const QString key = settingsKey("Parameter");
    for (int i = 0; i < 4; ++i)
        StringGrid->setColumnWidth(i + 1, m_settings->readInt(key, QStringLiteral("ColW%1").arg(i + 1),
                                                              kParameterWidths[i]));
    layout->addWidget(StringGrid);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSchliessen = new QPushButton(QStringLiteral("Schliessen"), this);
    btnSchliessen->setObjectName(QStringLiteral("btnSchliessen"));
    btnAbbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    btnAbbruch->setObjectName(QStringLiteral("btnAbbruch"));
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { done(1); });
    connect(btnAbbruch, &QPushButton::clicked, this, [this] { done(2); });
    buttons->addWidget(btnSchliessen);
    buttons->addWidget(btnAbbruch);
    layout->addLayout(buttons);
    resize(520, 420);
}

TfrmParameter::~TfrmParameter() = default;

void TfrmParameter::setRows(const QStringList& definitionLines, const QStringList& values)
{
    Memo->setPlainText(definitionLines.join(QLatin1Char('\n')));
    StringGrid->setRowCount(int(definitionLines.size()));
    for (int i = 0; i < definitionLines.size(); ++i) {
        const TParameterDefinition d = ParseParameterDefinition(definitionLines[i]);
        StringGrid->setItem(i, 0, textItem(QString::number(i + 1), false));
        StringGrid->setItem(i, 1, textItem(d.Description, false));
        StringGrid->setItem(i, 2, textItem(d.Name, false));
        StringGrid->setItem(i, 3, textItem(i < values.size() ? values[i] : QString(), true));
        StringGrid->setItem(i, 4, textItem(d.Unit, false));
    }
    if (!definitionLines.isEmpty())
        StringGrid->setCurrentCell(0, 3);
}

QStringList TfrmParameter::values() const
{
    QStringList out;
    for (int i = 0; i < StringGrid->rowCount(); ++i)
        out.append(StringGrid->item(i, 3) ? StringGrid->item(i, 3)->text() : QString());
    return out;
}

void TfrmParameter::done(int result)
{
    commitOpenEditor(StringGrid); // a value still being typed counts
    const QString key = settingsKey("Parameter");
    for (int i = 0; i < 4; ++i)
        m_settings->writeInt(key, QStringLiteral("ColW%1").arg(i + 1), StringGrid->columnWidth(i + 1));
    QDialog::done(result == 1 ? QDialog::Accepted : result);
}

// ---------------------------------------------------------------- TfrmSpreadsheet

namespace {

const int kSheetWidths[TTakeoffSheet::kColumns] = {228, 228, 61, 61, 61, 61, 61, 61, 100};

struct KindSetting {
    const char* resultTitle;
    const char* caption; // null: unchanged
    bool costs;
};
KindSetting kindSetting(int kind)
{
    switch (kind) {
    case 2: return {"Volumen [m³]", "Volumenberechnung", false};
    case 4: return {"Länge [m]", "Längenberechnung", false};
    case 5: return {"Betrag [€/m²]", "Ermittlung der flächenbezogenen Kosten", true};
    case 6: return {"Betrag [€]", "Ermittlung der Kosten", true};
    default: return {"Fläche [m²]", nullptr, false};
    }
}

struct MenuDef {
    const char* text;
    const char* shortcut;
    const char* hint;
};
const MenuDef kMenu[] = {
    {"Zeile löschen", nullptr, nullptr},
    {"Zeile einfügen", nullptr, nullptr},
    {"Ausschneiden", "Ctrl+X", nullptr},
    {"Kopieren", "Ctrl+C", nullptr},
    {"Einfügen", "Ctrl+V", nullptr},
    {"Auswahl löschen", nullptr, nullptr},
    {"Alles löschen", nullptr, nullptr},
    {"Ab hier alles löschen", nullptr, nullptr},
    {"Funktion", nullptr, nullptr},
    {"Funktion speichern", nullptr, "aktuelle Funktion in der Datenbank speichern"},
    {"Werte übernehmen", nullptr, "eingegebene Werte aus der vorherigen Zeile übernehmen"},
};

} // namespace

TfrmSpreadsheet::TfrmSpreadsheet(QWidget* owner, const TSheetContext& context, int kind, wb::shell::Field valueField,
                                 QStringList* memoLines)
    : QDialog(owner), m_ctx(context), m_kind(kind), m_value(valueField), m_lines(memoLines)
{
    setObjectName(QStringLiteral("frmSpreadsheet"));
    setWindowTitle(QStringLiteral("Flächenberechnung"));
    SettingsStore& settings = m_ctx.Settings ? *m_ctx.Settings : takeoffSettings();
    const QString key = settingsKey("Spreadsheet");

    auto* layout = new QVBoxLayout(this);
    SpreadGrid = new QTableWidget(TTakeoffSheet::kMinRows, TTakeoffSheet::kColumns, this);
    SpreadGrid->setObjectName(QStringLiteral("SpreadGrid"));
    const KindSetting ks = kindSetting(kind);
    SpreadGrid->setHorizontalHeaderLabels({QStringLiteral("Bezeichnung"), QStringLiteral("Formel"), QStringLiteral("X"),
                                           QStringLiteral("Y"), QStringLiteral("Z"), QStringLiteral("T"),
                                           QStringLiteral("U"), QStringLiteral("V"), QString::fromUtf8(ks.resultTitle)});
    SpreadGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    SpreadGrid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    SpreadGrid->setItemDelegate(new KeyRuleDelegate(SpreadGrid, &TTakeoffSheet::FilterKey));
    SpreadGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int c = 0; c < TTakeoffSheet::kColumns; ++c)
        SpreadGrid->setColumnWidth(c, settings.readInt(key, QStringLiteral("ColW%1").arg(c), kSheetWidths[c]));
    layout->addWidget(SpreadGrid);

    cbFormel = new QComboBox(SpreadGrid->viewport());
    cbFormel->setObjectName(QStringLiteral("cbFormel"));
    cbFormel->setEditable(true);
    cbFormel->setInsertPolicy(QComboBox::NoInsert);
    cbFormel->hide();
    cbFormel->installEventFilter(this);
    cbFormel->lineEdit()->installEventFilter(
        new KeyRuleFilter(cbFormel, &TTakeoffSheet::FilterKey, [] { return int(TTakeoffSheet::colFormel); }));
    cbFormel->lineEdit()->installEventFilter(this);
    cbFormel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cbFormel, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (m_comboRow >= 0 && !m_showing)
            m_sheet.setCell(m_comboRow, TTakeoffSheet::colFormel, text);
    });

    auto* bottom = new QHBoxLayout;
    auto* sumLabel = new QLabel(QStringLiteral("Summe"), this);
    SummeEdit = new QLineEdit(this);
    SummeEdit->setObjectName(QStringLiteral("SummeEdit"));
    SummeEdit->setReadOnly(true);
    auto button = [this](const char* name, const char* text, const char* hint) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        if (hint)
            b->setToolTip(QString::fromUtf8(hint));
        b->setAutoDefault(false);
        return b;
    };
    OKButton = button("OKButton", "OK", nullptr);
    AbbruchButton = button("AbbruchButton", "Abbruch", nullptr);
    btnPrint = button("btnPrint", "Drucken", "Tabelle ausdrucken");
    btnFormel = button("btnFormel", "Formeln...", "Formeln verwalten");
    btnKosten = button("btnKosten", "Kostendaten...", "Konstruktionsdetails für Kostendaten aufrufen");
    btnKosten->setVisible(ks.costs);
    bottom->addWidget(btnPrint);
    bottom->addWidget(btnFormel);
    bottom->addWidget(btnKosten);
    bottom->addStretch();
    bottom->addWidget(sumLabel);
    bottom->addWidget(SummeEdit);
    bottom->addWidget(OKButton);
    bottom->addWidget(AbbruchButton);
    layout->addLayout(bottom);
    connect(OKButton, &QPushButton::clicked, this, &TfrmSpreadsheet::OKButtonClick);
    connect(AbbruchButton, &QPushButton::clicked, this, [this] { done(2); });
    connect(btnPrint, &QPushButton::clicked, this, &TfrmSpreadsheet::btnPrintClick);
    connect(btnFormel, &QPushButton::clicked, this, &TfrmSpreadsheet::btnFormelClick);
    connect(btnKosten, &QPushButton::clicked, this, &TfrmSpreadsheet::btnKostenClick);

    // the popup menu of the grid and the combo box
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    for (const MenuDef& d : kMenu) {
        const QString text = QString::fromUtf8(d.text);
        QAction* a = nullptr;
        if (text == QLatin1String("Funktion")) {
            FunktionMenu = PopupMenu->addMenu(text);
            a = FunktionMenu->menuAction();
        } else {
            a = PopupMenu->addAction(text);
        }
        if (d.shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(d.shortcut)));
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        if (d.hint)
            a->setStatusTip(QString::fromUtf8(d.hint));
        a->setToolTip(d.hint ? QString::fromUtf8(d.hint) : text);
    }
    PopupMenu->setToolTipsVisible(true);
    WerteUebernehmen = menuItem(QStringLiteral("Werte übernehmen"));
    WerteUebernehmen->setCheckable(true);
    WerteUebernehmen->setChecked(settings.readBool(key, QStringLiteral("Fill"), true));
    m_sheet.FillFromAbove = WerteUebernehmen->isChecked();
    connect(WerteUebernehmen, &QAction::toggled, this, [this](bool on) { m_sheet.FillFromAbove = on; });
    auto row = [this] { return std::max(0, SpreadGrid->currentRow()); };
    connect(menuItem(QStringLiteral("Zeile löschen")), &QAction::triggered, this, [this, row] {
        m_sheet.DeleteRow(row());
        changed();
    });
    connect(menuItem(QStringLiteral("Zeile einfügen")), &QAction::triggered, this, [this, row] {
        m_sheet.InsertRow(row());
        changed();
    });
    connect(menuItem(QStringLiteral("Ausschneiden")), &QAction::triggered, this, [this] { copySelection(true); });
    connect(menuItem(QStringLiteral("Kopieren")), &QAction::triggered, this, [this] { copySelection(false); });
    connect(menuItem(QStringLiteral("Einfügen")), &QAction::triggered, this, [this] { paste(); });
    connect(menuItem(QStringLiteral("Auswahl löschen")), &QAction::triggered, this, [this] {
        int t, l, b, r;
        selection(t, l, b, r);
        m_sheet.ClearCells(t, l, b, r);
        changed();
    });
    connect(menuItem(QStringLiteral("Alles löschen")), &QAction::triggered, this, [this] {
        m_sheet.ClearAll();
        changed();
    });
    connect(menuItem(QStringLiteral("Ab hier alles löschen")), &QAction::triggered, this, [this, row] {
        m_sheet.ClearFrom(row());
        changed();
    });
    connect(menuItem(QStringLiteral("Funktion speichern")), &QAction::triggered, this,
            &TfrmSpreadsheet::FunktionSpeichernClick);
    connect(SpreadGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu->popup(SpreadGrid->viewport()->mapToGlobal(p)); });
    connect(cbFormel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu->popup(cbFormel->mapToGlobal(p)); });

    connect(SpreadGrid, &QTableWidget::cellChanged, this, &TfrmSpreadsheet::cellChanged);
    connect(SpreadGrid, &QTableWidget::currentCellChanged, this, &TfrmSpreadsheet::currentCellChanged);

    if (const char* caption = ks.caption)
        setWindowTitle(QString::fromUtf8(caption));
    fillFormulas();
    m_sheet.Load(m_lines ? *m_lines : QStringList());
    RecalcSheet();
    resize(1000, 600);
    restoreTakeoffPlacement(this, QStringLiteral("Spreadsheet"), &settings);
}

TfrmSpreadsheet::~TfrmSpreadsheet() = default;

QAction* TfrmSpreadsheet::menuItem(const QString& text) const
{
    for (QAction* a : PopupMenu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

QStringList TfrmSpreadsheet::formulas() const
{
    QStringList out;
    if (wb::shell::MemTable* t = m_ctx.Formeln; t && t->active()) {
        const quint64 bm = t->bookmark();
        for (t->first(); !t->eof(); t->next())
            out.append(t->fieldByName(QStringLiteral("Formel")).asString());
        if (bm)
            t->gotoBookmark(bm);
    }
    return out;
}

void TfrmSpreadsheet::fillFormulas()
{
    const QStringList list = formulas();
    const bool was = m_showing;
    m_showing = true;
    const QString text = cbFormel->currentText();
    cbFormel->clear();
    cbFormel->addItems(list);
    cbFormel->setEditText(text);
    m_showing = was;
    FunktionMenu->clear();
    wb::shell::MemTable* t = m_ctx.Formeln;
    for (const QString& f : list) {
        QAction* a = FunktionMenu->addAction(f);
        if (t && t->locate(QStringLiteral("Formel"), f))
            a->setToolTip(t->fieldByName(QStringLiteral("Hint")).asString());
        connect(a, &QAction::triggered, this, [this, f] {
            const int r = std::max(0, SpreadGrid->currentRow());
            m_sheet.SetFormula(r, f);
            if (m_comboRow == r)
                cbFormel->setEditText(f);
            changed();
        });
    }
}

void TfrmSpreadsheet::showSheet()
{
    const bool was = m_showing;
    m_showing = true;
    if (SpreadGrid->rowCount() != m_sheet.rowCount())
        SpreadGrid->setRowCount(m_sheet.rowCount());
    for (int r = 0; r < m_sheet.rowCount(); ++r)
        for (int c = 0; c < TTakeoffSheet::kColumns; ++c) {
            QTableWidgetItem* item = SpreadGrid->item(r, c);
            if (!item) {
                item = textItem(QString(), c != TTakeoffSheet::colErgebnis);
                if (c == TTakeoffSheet::colErgebnis)
                    item->setFlags(Qt::ItemIsEnabled);
                SpreadGrid->setItem(r, c, item);
            }
            if (item->text() != m_sheet.cell(r, c))
                item->setText(m_sheet.cell(r, c));
        }
    SummeEdit->setText(m_sheet.SumText());
    m_showing = was;
}

void TfrmSpreadsheet::RecalcSheet()
{
    if (m_ctx.Parser && m_ctx.RowVariables)
        m_sheet.Recalc(*m_ctx.Parser, *m_ctx.RowVariables);
    if (m_value.isValid()) {
        wb::shell::MemTable& t = m_value.table();
        if (t.state() != wb::shell::DataSetState::Edit && t.state() != wb::shell::DataSetState::Insert)
            t.edit();
        m_value.setAsFloat(static_cast<double>(m_sheet.Sum()));
    }
    showSheet();
}

void TfrmSpreadsheet::changed()
{
    RecalcSheet();
}

void TfrmSpreadsheet::cellChanged(int row, int col)
{
    if (m_showing)
        return;
    if (QTableWidgetItem* item = SpreadGrid->item(row, col))
        m_sheet.setCell(row, col, item->text());
    RecalcSheet();
}

void TfrmSpreadsheet::currentCellChanged(int row, int col, int, int)
{
    if (m_showing || row < 0 || col < 0)
        return;
    leaveCombo();
    int r = row, c = col;
    if (!m_sheet.Select(r, c)) {
        SpreadGrid->setCurrentCell(r, c);
        return;
    }
    if (c == TTakeoffSheet::colFormel)
        placeCombo(r);
    RecalcSheet();
}

void TfrmSpreadsheet::placeCombo(int row)
{
    m_comboRow = row;
    const bool was = m_showing;
    m_showing = true;
    cbFormel->setEditText(m_sheet.cell(row, TTakeoffSheet::colFormel));
    m_showing = was;
    const QRect rect = SpreadGrid->visualRect(SpreadGrid->model()->index(row, TTakeoffSheet::colFormel));
    cbFormel->setGeometry(rect);
    cbFormel->show();
    cbFormel->setFocus();
}

void TfrmSpreadsheet::leaveCombo()
{
    if (m_comboRow < 0)
        return;
    const int r = m_comboRow;
    m_comboRow = -1;
    m_sheet.setCell(r, TTakeoffSheet::colFormel, cbFormel->currentText());
    cbFormel->hide();
    RecalcSheet();
}

bool TfrmSpreadsheet::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == cbFormel || watched == cbFormel->lineEdit()) && m_comboRow >= 0) {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab) {
            const int r = m_comboRow;
            leaveCombo();
            SpreadGrid->setFocus();
            SpreadGrid->setCurrentCell(r, TTakeoffSheet::colFormel + 1);
            return true;
        }
        if (e->type() == QEvent::FocusOut && !cbFormel->view()->isVisible() && !PopupMenu->isVisible()
            && !cbFormel->hasFocus()) {
            leaveCombo();
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TfrmSpreadsheet::selection(int& top, int& left, int& bottom, int& right) const
{
    const QList<QTableWidgetSelectionRange> ranges = SpreadGrid->selectedRanges();
    if (ranges.isEmpty()) {
        top = bottom = std::max(0, SpreadGrid->currentRow());
        left = right = std::max(0, SpreadGrid->currentColumn());
        return;
    }
    top = ranges[0].topRow();
    bottom = ranges[0].bottomRow();
    left = ranges[0].leftColumn();
    right = ranges[0].rightColumn();
    for (const QTableWidgetSelectionRange& r : ranges) {
        top = std::min(top, r.topRow());
        bottom = std::max(bottom, r.bottomRow());
        left = std::min(left, r.leftColumn());
        right = std::max(right, r.rightColumn());
    }
}

void TfrmSpreadsheet::copySelection(bool cut)
{
    leaveCombo();
    int t, l, b, r;
    selection(t, l, b, r);
    QGuiApplication::clipboard()->setText(m_sheet.Copy(t, l, b, r));
    if (cut) {
        m_sheet.ClearCells(t, l, b, r);
        changed();
    }
}

void TfrmSpreadsheet::paste()
{
    leaveCombo();
    m_sheet.Paste(std::max(0, SpreadGrid->currentRow()), std::max(0, SpreadGrid->currentColumn()),
                  QGuiApplication::clipboard()->text());
    changed();
}

void TfrmSpreadsheet::FunktionSpeichernClick()
{
    const int r = std::max(0, SpreadGrid->currentRow());
    if (cbFormel->isVisible() && m_comboRow >= 0)
        m_sheet.setCell(m_comboRow, TTakeoffSheet::colFormel, cbFormel->currentText());
    const QString formula = m_sheet.cell(m_comboRow >= 0 ? m_comboRow : r, TTakeoffSheet::colFormel);
    wb::shell::MemTable* t = m_ctx.Formeln;
    if (formula.isEmpty() || !t || !t->active())
        return;
    if (t->locate(QStringLiteral("Formel"), formula)) {
        wb::shell::messageBox(this, QMessageBox::Critical, QStringLiteral("Fehler"),
                              QStringLiteral("Diese Formel ist schon gespeichert."));
        return;
    }
    t->append();
    t->fieldByName(QStringLiteral("Formel")).setAsString(formula.left(40));
    if (!t->post())
        t->cancel();
    fillFormulas();
}

void TfrmSpreadsheet::btnFormelClick()
{
    if (!m_ctx.Formeln)
        return;
    TfrmFormelDB dlg(*m_ctx.Formeln, this);
    dlg.exec();
    fillFormulas();
}

void TfrmSpreadsheet::btnKostenClick()
{
    if (!m_ctx.CostDialog)
        return;
    TTakeoffSheet::CostChoice choice;
    if (!m_ctx.CostDialog(this, choice))
        return;
    m_sheet.FillFromCosts(choice);
    RecalcSheet();
}

void TfrmSpreadsheet::OKButtonClick()
{
    done(1);
}

void TfrmSpreadsheet::done(int result)
{
    if (m_comboRow >= 0)
        leaveCombo();
    commitOpenEditor(SpreadGrid);
    if (result == 1) {
        RecalcSheet();
        if (m_lines)
            *m_lines = m_sheet.Store();
    }
    SettingsStore& settings = m_ctx.Settings ? *m_ctx.Settings : takeoffSettings();
    const QString key = settingsKey("Spreadsheet");
    for (int c = 0; c < TTakeoffSheet::kColumns; ++c)
        settings.writeInt(key, QStringLiteral("ColW%1").arg(c), SpreadGrid->columnWidth(c));
    settings.writeBool(key, QStringLiteral("Fill"), WerteUebernehmen->isChecked());
    saveTakeoffPlacement(this, QStringLiteral("Spreadsheet"), &settings);
    QDialog::done(result == 1 ? QDialog::Accepted : QDialog::Rejected);
}

void TfrmSpreadsheet::btnPrintClick()
{
    if (m_ctx.Printer) {
        PrintTo(*m_ctx.Printer);
        return;
    }
    if (QPrinterInfo::defaultPrinter().isNull()) {
        wb::shell::messageBox(this, QMessageBox::Critical, QStringLiteral("Fehler"),
                              QStringLiteral("Es ist kein Drucker eingerichtet."));
        return;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    PrintTo(printer);
}

void TfrmSpreadsheet::PrintTo(QPrinter& printer)
{
    printer.setDocName(QStringLiteral("Berechnung ") + windowTitle());
    QPainter p;
    if (!p.begin(&printer)) {
        wb::shell::messageBox(this, QMessageBox::Critical, QStringLiteral("Fehler"),
                              QStringLiteral("Der Ausdruck konnte nicht gestartet werden."));
        return;
    }
    QFont title(QStringLiteral("Arial"));
    title.setPointSizeF(11);
    title.setBold(true);
    title.setUnderline(true);
    QFont normal(QStringLiteral("Arial"));
    normal.setPointSizeF(10);
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(8);
    auto textAt = [&](int x, int y, const QString& text) {
        const QFontMetrics fm(p.font(), p.device());
        p.drawText(x, y + fm.ascent(), text);
    };
    p.setFont(title);
    textAt(200, 100, QStringLiteral("Berechnung ") + windowTitle());
    p.setFont(normal);
    textAt(200, 220, QStringLiteral("Projekt ") + m_ctx.ProjectFileName);
    textAt(200, 320, QStringLiteral("Datum ") + QLocale(QLocale::German).toString(QDateTime::currentDateTime(),
                                                                                  QStringLiteral("dd.MM.yyyy hh:mm:ss")));

    int total = 0;
    for (int c = 0; c < TTakeoffSheet::kColumns; ++c)
        total += SpreadGrid->columnWidth(c);
    std::array<int, TTakeoffSheet::kColumns> widths{};
    for (int c = 0; c < TTakeoffSheet::kColumns; ++c)
        widths[std::size_t(c)] =
            total > 0 ? 5 * int(std::lround(850.0 * SpreadGrid->columnWidth(c) / total)) : 5 * 850 / TTakeoffSheet::kColumns;
    p.setFont(small);
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    int y = 500;
    auto printRow = [&](const std::array<QString, TTakeoffSheet::kColumns>& cells) {
        if (y + 100 > pageHeight && y > 500) {
            printer.newPage();
            y = 100;
        }
        int x = 200;
        for (int c = 0; c < TTakeoffSheet::kColumns; ++c) {
            const QRect cell(x, y, widths[std::size_t(c)], 100);
            p.drawRect(cell);
            p.save();
            p.setClipRect(cell);
            const QFontMetrics fm(p.font(), p.device());
            p.drawText(x + 20, y + 18 + fm.ascent(), cells[std::size_t(c)]);
            p.restore();
            x += widths[std::size_t(c)];
        }
        y += 100;
    };
    std::array<QString, TTakeoffSheet::kColumns> titles;
    for (int c = 0; c < TTakeoffSheet::kColumns; ++c)
        titles[std::size_t(c)] = SpreadGrid->horizontalHeaderItem(c)->text();
    printRow(titles);
    for (int r = 0; r < m_sheet.rowCount(); ++r)
        if (!m_sheet.cell(r, TTakeoffSheet::colErgebnis).isEmpty())
            printRow(m_sheet.row(r));
    p.end();
}

// ---------------------------------------------------------------- TfrmFormelDB

namespace {

class FormelHeader : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        const QVariant v = QIdentityProxyModel::headerData(section, o, role);
        if (o == Qt::Horizontal && role == Qt::DisplayRole && v.toString() == QLatin1String("Hint"))
            return QStringLiteral("Beschreibung");
        return v;
    }
};

} // namespace

TfrmFormelDB::TfrmFormelDB(wb::shell::MemTable& formeln, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmFormelDB"));
    setWindowTitle(QStringLiteral("Formeln"));
    setMinimumSize(427, 298);
    auto* layout = new QVBoxLayout(this);
    auto* source = new wb::shell::DataSource(&formeln, this);
    auto* model = new wb::shell::TableModel(source, this);
    auto* proxy = new FormelHeader(this);
    proxy->setSourceModel(model);
    DBGrid = new QTableView(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setModel(proxy);
    DBGrid->verticalHeader()->hide();
    for (int c = 0; c < proxy->columnCount(); ++c)
        DBGrid->setColumnWidth(c, 200);
    layout->addWidget(DBGrid);

    auto* nav = new QHBoxLayout;
    struct NavDef {
        const char* name;
        const char* text;
        std::function<void()> run;
    };
    wb::shell::MemTable* t = &formeln;
    const NavDef navs[] = {
        {"nbFirst", "|<", [t] { t->first(); }},
        {"nbPrior", "<", [t] { t->prior(); }},
        {"nbNext", ">", [t] { t->next(); }},
        {"nbLast", ">|", [t] { t->last(); }},
        {"nbInsert", "+", [t] { t->insert(); }},
        {"nbDelete", "-", [this, t] {
             if (!t->isEmpty()
                 && wb::shell::messageBox(this, QMessageBox::Question, QStringLiteral("Bestätigung"),
                                          QStringLiteral("Datensatz löschen?"), QMessageBox::Yes | QMessageBox::No,
                                          QMessageBox::No)
                        == QMessageBox::Yes)
                 t->deleteRecord();
         }},
        {"nbPost", "✓", [t] {
             if (t->editing())
                 t->post();
         }},
        {"nbCancel", "✗", [t] { t->cancel(); }},
    };
    for (const NavDef& n : navs) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(n.name));
        b->setText(QString::fromUtf8(n.text));
        std::function<void()> run = n.run;
        connect(b, &QToolButton::clicked, this, [run] { run(); });
        nav->addWidget(b);
    }
    nav->addStretch();
    btnSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    btnSchliessen->setObjectName(QStringLiteral("btnSchliessen"));
    btnSchliessen->setToolTip(QStringLiteral("Fenster schließen"));
    connect(btnSchliessen, &QPushButton::clicked, this, [this, t] {
        if (t->editing())
            t->post();
        done(QDialog::Accepted);
    });
    nav->addWidget(btnSchliessen);
    layout->addLayout(nav);
}

} // namespace wb::project
