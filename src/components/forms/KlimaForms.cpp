#include "components/forms/KlimaForms.h"

#include "components/catalogue/DialogRules.h"
#include "shell/app/MessageBoxes.h"
#include "shell/base/ResourcePaths.h"
#include "shell/core/FormRegistry.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace wb::components {

using wb::project::TKlimaGrid;

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

QString standardChooseFile(QWidget* parent, bool save)
{
    const QString filter = QString::fromLatin1(kKlimaFilter);
    if (!save)
        return QFileDialog::getOpenFileName(parent, u("Klimadaten laden"), {}, filter);
    QFileDialog d(parent, u("Klimadaten speichern"), {}, filter);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(QString::fromLatin1(kKlimaExtension));
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
}

// Keys of a climate cell: the characters klimaKey allows ("." typed gives ","); navigation and
// editing keys without text pass.
class KlimaKeyFilter : public QObject {
public:
    KlimaKeyFilter(QObject* parent, int col, int row) : QObject(parent), m_col(col), m_row(row) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QString text = k->text();
        if (text.isEmpty() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || text[0].unicode() < 0x20)
            return false;
        const QChar c = klimaKey(m_col, m_row, text[0]);
        if (c.isNull())
            return true;
        if (c != text[0]) {
            if (auto* edit = qobject_cast<QLineEdit*>(o))
                edit->insert(QString(c));
            return true;
        }
        return false;
    }

private:
    int m_col, m_row;
};

class KlimaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        w->installEventFilter(new KlimaKeyFilter(w, index.column(), index.row()));
        return w;
    }
};

QString germanNumber(double v, int decimals)
{
    return QString::number(v, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<double> parseNumber(QString t)
{
    t = t.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

DialogHooks& dialogHooks()
{
    static DialogHooks hooks{
        standardChooseFile,
        [](QWidget* parent, const QString& q) {
            return QMessageBox::question(parent, u("Bestätigung"), q, QMessageBox::Yes | QMessageBox::No) ==
                   QMessageBox::Yes;
        },
        [](QWidget* parent, const QString& text) { QMessageBox::critical(parent, u("Fehler"), text); },
        [](QWidget* parent, QPrinter& printer) {
            QPrintDialog d(&printer, parent);
            return d.exec() == QDialog::Accepted;
        },
        [](QWidget* parent, const QString& text) {
            wb::shell::messageBox(parent, QMessageBox::Information, u("Hinweis"), text);
        },
    };
    return hooks;
}

// ---------------------------------------------------------------- climate table

TSonnenDatenForm::TSonnenDatenForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SonnenDatenForm"));
    setWindowTitle(u("Klima - Tabelle"));
    KlimaStringGrid = new QTableWidget(TKlimaGrid::kRows, TKlimaGrid::kColumns, this);
    KlimaStringGrid->setObjectName(QStringLiteral("KlimaStringGrid"));
    KlimaStringGrid->horizontalHeader()->hide();
    KlimaStringGrid->verticalHeader()->hide();
    KlimaStringGrid->setItemDelegate(new KlimaDelegate(KlimaStringGrid));
    for (int c = 0; c < TKlimaGrid::kColumns; ++c)
        KlimaStringGrid->setColumnWidth(c, c < 2 ? 70 : 40);
    KlimaStringGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto action = [this](QAction*& a, const char* text, QKeySequence key, void (TSonnenDatenForm::*slot)()) {
        a = new QAction(u(text), KlimaStringGrid);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, slot);
        KlimaStringGrid->addAction(a);
    };
    action(actAusschneiden, "Ausschneiden", QKeySequence(QStringLiteral("Ctrl+X")), &TSonnenDatenForm::cut);
    action(actKopieren, "Kopieren", QKeySequence(QStringLiteral("Ctrl+C")), &TSonnenDatenForm::copy);
    action(actEinfuegen, "Einfügen", QKeySequence(QStringLiteral("Ctrl+V")), &TSonnenDatenForm::paste);
    action(actAllesLoeschen, "Alles löschen", {}, &TSonnenDatenForm::clearSelection);
    action(actOeffnen, "Öffnen...", {}, &TSonnenDatenForm::openFile);
    action(actSpeichern, "Speichern als...", {}, &TSonnenDatenForm::saveFile);
    auto* v = new QVBoxLayout(this);
    v->addWidget(KlimaStringGrid);
    resize(2 * 70 + 13 * 40 + 40, 36 * 22);
    connect(KlimaStringGrid, &QTableWidget::cellChanged, this, &TSonnenDatenForm::cellEdited);
    setGrid(nullptr);
}

void TSonnenDatenForm::setGrid(TKlimaGrid* grid)
{
    m_grid = grid;
    showGrid();
}

void TSonnenDatenForm::done(int r)
{
    KlimaStringGrid->setCurrentItem(nullptr); // commits a cell being typed
    QDialog::done(r);
    setGrid(nullptr);
}

void TSonnenDatenForm::showGrid()
{
    TKlimaGrid& g = m_grid ? *m_grid : m_empty;
    m_showing = true;
    const QColor fixed = palette().color(QPalette::Button);
    for (int r = 0; r < TKlimaGrid::kRows; ++r)
        for (int c = 0; c < TKlimaGrid::kColumns; ++c) {
            QTableWidgetItem* it = KlimaStringGrid->item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                KlimaStringGrid->setItem(r, c, it);
            }
            it->setText(g.Cell(c, r));
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (g.Editable && m_grid && klimaCellEditable(c, r))
                f |= Qt::ItemIsEditable;
            it->setFlags(f);
            if (r < TKlimaGrid::kFixed || c < TKlimaGrid::kFixed)
                it->setBackground(fixed);
            if (c >= TKlimaGrid::kFixed)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    m_showing = false;
    updateActions();
}

void TSonnenDatenForm::updateActions()
{
    const bool editable = m_grid && m_grid->Editable;
    for (QAction* a : {actAusschneiden, actEinfuegen, actAllesLoeschen, actOeffnen})
        a->setEnabled(editable);
    actKopieren->setEnabled(m_grid != nullptr);
    actSpeichern->setEnabled(m_grid != nullptr);
}

void TSonnenDatenForm::cellEdited(int row, int col)
{
    if (m_showing || !m_grid)
        return;
    m_grid->SetCell(col, row, KlimaStringGrid->item(row, col)->text());
    m_grid->RecomputeSum(row);
    m_showing = true;
    KlimaStringGrid->item(row, TKlimaGrid::kSumColumn)->setText(m_grid->Cell(TKlimaGrid::kSumColumn, row));
    m_showing = false;
}

QRect TSonnenDatenForm::selection() const
{
    const QList<QTableWidgetSelectionRange> ranges = KlimaStringGrid->selectedRanges();
    if (!ranges.isEmpty()) {
        const QTableWidgetSelectionRange& s = ranges.first();
        return QRect(QPoint(s.leftColumn(), s.topRow()), QPoint(s.rightColumn(), s.bottomRow()));
    }
    const int r = KlimaStringGrid->currentRow(), c = KlimaStringGrid->currentColumn();
    return r >= 0 && c >= 0 ? QRect(c, r, 1, 1) : QRect();
}

void TSonnenDatenForm::copy()
{
    const QRect s = selection();
    if (m_grid && s.isValid())
        QGuiApplication::clipboard()->setText(copyKlimaRange(*m_grid, s));
}

void TSonnenDatenForm::cut()
{
    if (!m_grid || !m_grid->Editable)
        return;
    copy();
    clearSelection();
}

void TSonnenDatenForm::clearSelection()
{
    const QRect s = selection();
    if (!m_grid || !m_grid->Editable || !s.isValid())
        return;
    clearKlimaRange(*m_grid, s);
    showGrid();
}

void TSonnenDatenForm::paste()
{
    const QString text = QGuiApplication::clipboard()->text();
    const int r = KlimaStringGrid->currentRow(), c = KlimaStringGrid->currentColumn();
    if (!m_grid || !m_grid->Editable || text.isEmpty() || r < TKlimaGrid::kFixed || c < TKlimaGrid::kFixed)
        return;
    const KlimaPasteResult res = pasteKlimaText(*m_grid, c, r, text);
    showGrid();
    if (!res.error.isEmpty())
        dialogHooks().error(this, res.error);
}

void TSonnenDatenForm::openFile()
{
    if (!m_grid || !m_grid->Editable)
        return;
    const QString file = dialogHooks().chooseKlimaFile(this, false);
    if (file.isEmpty())
        return;
    QString error;
    if (!ReadKlimaFile(*m_grid, file, &error))
        dialogHooks().error(this, error);
    showGrid();
}

void TSonnenDatenForm::saveFile()
{
    if (!m_grid)
        return;
    const QString file = dialogHooks().chooseKlimaFile(this, true);
    if (file.isEmpty())
        return;
    QString error;
    if (!WriteKlimaFile(*m_grid, file, &error))
        dialogHooks().error(this, error);
}

// ---------------------------------------------------------------- moisture climate

namespace {
struct MoistureColumn {
    const char* prefix;
    int decimals;
    const char* heading;
};
constexpr MoistureColumn kMoistureColumns[4] = {
    {"Ti", 1, "Temperatur [°C]"}, {"RelFi", 2, "rel. Feuchte"}, {"Ta", 1, "Temperatur [°C]"}, {"RelFa", 2, "rel. Feuchte"}};
constexpr int kTaColumn = 2;
constexpr const char* kMonthNames[12] = {"Januar", "Februar", "März", "April", "Mai", "Juni",
                                         "Juli", "August", "September", "Oktober", "November", "Dezember"};
} // namespace

TfrmKlimadaten::TfrmKlimadaten(QWidget* owner, wb::shell::MemTable* project, const TKlimaGrid* klima)
    : QDialog(owner), m_project(project), m_klima(klima)
{
    setObjectName(QStringLiteral("frmKlimadaten"));
    setWindowTitle(u("Daten für Diffusions-Berechnung DIN EN ISO 13788"));
    auto* bands = new QHBoxLayout;
    bands->addWidget(new QLabel(u("Raumseitig"), this), 1, Qt::AlignCenter);
    bands->addWidget(new QLabel(u("Außenseitig"), this), 1, Qt::AlignCenter);
    grdMonate = new QTableWidget(12, 4, this);
    grdMonate->setObjectName(QStringLiteral("grdMonate"));
    QStringList heads, months;
    for (const MoistureColumn& c : kMoistureColumns)
        heads << u(c.heading);
    for (const char* m : kMonthNames)
        months << u(m);
    grdMonate->setHorizontalHeaderLabels(heads);
    grdMonate->setVerticalHeaderLabels(months);
    cbUseTa = new QCheckBox(u("Außentemperaturen aus den Klimadaten verwenden"), this);
    cbUseTa->setObjectName(QStringLiteral("cbUseTa"));
    btnStandard = new QPushButton(u("S&tandard"), this);
    btnStandard->setObjectName(QStringLiteral("btnStandard"));
    btnStandard->setToolTip(u("Werte auf Standard der DIN 4108 setzen"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnAbbruch = new QPushButton(u("Abbruch"), this);
    btnAbbruch->setObjectName(QStringLiteral("btnAbbruch"));
    auto* b = new QHBoxLayout;
    b->addWidget(btnStandard);
    b->addStretch();
    b->addWidget(btnOK);
    b->addWidget(btnAbbruch);
    auto* v = new QVBoxLayout(this);
    v->addLayout(bands);
    v->addWidget(grdMonate, 1);
    v->addWidget(cbUseTa);
    v->addLayout(b);
    resize(520, 460);
    connect(btnStandard, &QPushButton::clicked, this, &TfrmKlimadaten::standard);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbUseTa, &QCheckBox::toggled, this, &TfrmKlimadaten::useTaChanged);
    load();
}

void TfrmKlimadaten::load()
{
    const bool rec = m_project && m_project->active() && m_project->recNo() > 0;
    for (int m = 0; m < 12; ++m)
        for (int c = 0; c < 4; ++c) {
            const MoistureColumn& col = kMoistureColumns[c];
            QString text;
            if (rec) {
                const auto f = m_project->fieldByName(QString::fromLatin1(col.prefix) + QString::number(m + 1));
                if (!f.isNull())
                    text = germanNumber(f.asFloat(), col.decimals);
            }
            auto* it = new QTableWidgetItem(text);
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdMonate->setItem(m, c, it);
        }
    {
        const QSignalBlocker block(cbUseTa);
        cbUseTa->setChecked(rec && m_project->fieldByName(QStringLiteral("UseTa")).asBoolean());
    }
    useTaChanged();
}

void TfrmKlimadaten::useTaChanged()
{
    const bool editable = !cbUseTa->isChecked();
    for (int m = 0; m < 12; ++m) {
        QTableWidgetItem* it = grdMonate->item(m, kTaColumn);
        it->setFlags(editable ? it->flags() | Qt::ItemIsEditable : it->flags() & ~Qt::ItemIsEditable);
    }
}

void TfrmKlimadaten::standard()
{
    if (!dialogHooks().confirm(this, u("Sollen die Daten mit den Vorgabewerten überschrieben werden?")))
        return;
    // every outside temperature must be a number before anything changes
    double ta[12];
    for (int m = 0; m < 12; ++m) {
        const auto v = m_klima ? m_klima->Number(TKlimaGrid::MonthColumn(m + 1), TKlimaGrid::kTempRow) : std::nullopt;
        if (!v) {
            dialogHooks().error(this, u("Die Außentemperatur für %1 in der Klimatabelle ist keine gültige Zahl.")
                                          .arg(u(kMonthNames[m])));
            return;
        }
        ta[m] = *v;
    }
    for (int m = 0; m < 12; ++m) {
        grdMonate->item(m, 0)->setText(germanNumber(20, 1));
        grdMonate->item(m, 1)->setText(germanNumber(0.6, 2));
        grdMonate->item(m, 2)->setText(germanNumber(ta[m], 1));
        grdMonate->item(m, 3)->setText(germanNumber(0.8, 2));
    }
}

void TfrmKlimadaten::accept()
{
    if (!m_project || !m_project->active() || m_project->recNo() == 0)
        return QDialog::accept();
    // all values first, so that a bad one changes nothing
    double values[12][4];
    bool present[12][4];
    for (int m = 0; m < 12; ++m)
        for (int c = 0; c < 4; ++c) {
            const QString text = grdMonate->item(m, c)->text();
            const auto v = parseNumber(text);
            present[m][c] = !text.trimmed().isEmpty();
            if (present[m][c] && !v) {
                dialogHooks().error(this, u("\"%1\" ist kein gültiger Wert (%2, %3).")
                                              .arg(text, u(kMonthNames[m]), QString::fromLatin1(kMoistureColumns[c].prefix)));
                return;
            }
            values[m][c] = v.value_or(0);
        }
    try {
        if (m_project->state() != wb::shell::DataSetState::Edit && m_project->state() != wb::shell::DataSetState::Insert)
            m_project->edit();
        for (int m = 0; m < 12; ++m)
            for (int c = 0; c < 4; ++c) {
                auto f = m_project->fieldByName(QString::fromLatin1(kMoistureColumns[c].prefix) + QString::number(m + 1));
                if (present[m][c])
                    f.setAsFloat(values[m][c]);
                else
                    f.clear();
            }
        m_project->fieldByName(QStringLiteral("UseTa")).setAsBoolean(cbUseTa->isChecked());
    } catch (const std::exception& e) {
        dialogHooks().error(this, QString::fromUtf8(e.what()));
        return;
    }
    QDialog::accept();
}

// ---------------------------------------------------------------- map

namespace {
constexpr auto kBaseMap = "BMP/brd.gif";
constexpr auto kHeatMap = "BMP/klima4.png";
constexpr auto kSummerMap = "BMP/klima3.png";
} // namespace

TfrmKarte::TfrmKarte(QWidget* owner, const QString& pictureDir) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmKarte"));
    setWindowTitle(u("Karte der Klimaregionen"));
    const QString dir = pictureDir.isEmpty() ? wb::resourceDir() : pictureDir;
    auto load = [&](const char* name, QImage& img) {
        const QString path = wb::findFileNoCase(dir, QString::fromLatin1(name));
        if (path.isEmpty() || !img.load(path))
            m_missing << QString::fromLatin1(name);
    };
    load(kBaseMap, m_base);
    load(kHeatMap, m_heat);
    load(kSummerMap, m_summer);

    auto button = [this](QToolButton*& b, const char* name, const char* text, const char* hint) {
        b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(u(text));
        b->setToolTip(u(hint));
    };
    button(btnDetail, "btnDetail", "Detail  ", "Karte vergrößern, um Details sichtbar zu machen");
    button(btnUebersicht, "btnUebersicht", "Übersicht  ", "Karte verkleinern, um gesamte Karte darzustellen");
    button(btnModus, "btnModus", "Modus  ", "Modus umschalten (Klimaregionen Wärmebilanz/sommerlicher WS)");
    button(btnDrucken, "btnDrucken", "Drucken  ", "Karte ausdrucken");
    btnDetail->setCheckable(true);
    btnUebersicht->setCheckable(true);
    btnModus->setCheckable(true);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(btnDetail);
    group->addButton(btnUebersicht);
    btnUebersicht->setChecked(true);

    sbKarte = new QScrollArea(this);
    sbKarte->setObjectName(QStringLiteral("sbKarte"));
    sbKarte->setAlignment(Qt::AlignCenter);
    imgKarte = new QLabel;
    imgKarte->setObjectName(QStringLiteral("imgKarte"));
    sbKarte->setWidget(imgKarte);
    auto* tools = new QHBoxLayout;
    for (QToolButton* b : {btnDetail, btnUebersicht, btnModus, btnDrucken})
        tools->addWidget(b);
    tools->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(tools);
    v->addWidget(sbKarte, 1);
    resize(600, 700);
    connect(btnDetail, &QToolButton::toggled, this, &TfrmKarte::updateView);
    connect(btnModus, &QToolButton::toggled, this, &TfrmKarte::updateView);
    connect(btnDrucken, &QToolButton::clicked, this, &TfrmKarte::print);
    updateView();
}

bool TfrmKarte::summerMode() const
{
    return btnModus->isChecked();
}

QImage TfrmKarte::composed() const
{
    if (m_base.isNull())
        return {};
    QImage out(m_base.size(), QImage::Format_RGB888);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, m_base);
    const QImage& overlay = summerMode() ? m_summer : m_heat;
    if (!overlay.isNull())
        p.drawImage(QRect(QPoint(0, 0), m_base.size()), overlay);
    return out;
}

void TfrmKarte::updateView()
{
    const QImage img = composed();
    if (img.isNull()) {
        imgKarte->setText(u("Die Karte ist nicht verfügbar."));
        imgKarte->adjustSize();
        return;
    }
    if (btnDetail->isChecked()) {
        sbKarte->setWidgetResizable(false);
        imgKarte->setPixmap(QPixmap::fromImage(img));
        imgKarte->adjustSize();
    } else {
        sbKarte->setWidgetResizable(true);
        const QSize room = sbKarte->viewport()->size();
        imgKarte->setAlignment(Qt::AlignCenter);
        imgKarte->setPixmap(QPixmap::fromImage(img.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

void TfrmKarte::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (!btnDetail->isChecked())
        updateView();
}

QString TfrmKarte::notSuppliedText()
{
    return wb::shell::notAvailableText(u("Die Karte der Klimaregionen")) + u(" Ihre Bilder werden nicht mitgeliefert.");
}

int TfrmKarte::exec()
{
    if (m_base.isNull()) {
        m_reported = true;
        if (dialogHooks().notice)
            dialogHooks().notice(parentWidget(), notSuppliedText());
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void TfrmKarte::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    updateView();
    if (m_missing.isEmpty() || m_reported)
        return;
    m_reported = true;
    if (m_base.isNull()) {
        if (dialogHooks().notice)
            dialogHooks().notice(this, notSuppliedText());
    } else { // an overlay of a supplied map is missing
        dialogHooks().error(this, u("Die Bilddatei \"%1\" wurde nicht gefunden.").arg(m_missing.join(u("\", \""))));
    }
}

void TfrmKarte::printTo(QPrinter& printer) const
{
    const QImage img = composed();
    if (img.isNull())
        return;
    QPainter p(&printer);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution()).translated(
        -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
    p.drawImage(page.adjusted(200, 200, -200, -200), img);
}

void TfrmKarte::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!dialogHooks().print(this, printer))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    printTo(printer);
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- monthly zone data

TfrmMonat::TfrmMonat(QWidget* owner, wb::shell::MemTable* zone)
    : QDialog(owner), m_zone(zone), m_source(std::make_unique<wb::shell::DataSource>(zone))
{
    setObjectName(QStringLiteral("frmMonat"));
    setWindowTitle(u("Monatliche Randbedingungen"));
    auto* grid = new QGridLayout;
    const char* months[12] = {"Jan", "Feb", "März", "April", "Mai", "Juni", "Juli", "Aug", "Sept", "Okt", "Nov", "Dez"};
    for (int m = 0; m < 12; ++m)
        grid->addWidget(new QLabel(u(months[m]), this), 0, m + 1, Qt::AlignCenter);
    const char* labels[3][2] = {{"Innentemperatur", "variabel"}, {"Interne Wärme-", "gewinne"}, {"Lüftung durch", "den Nutzer"}};
    lblEinheit = new QLabel(this);
    lblEinheit->setObjectName(QStringLiteral("lblEinheit"));
    for (int r = 0; r < int(kMonthlyRows.size()); ++r) {
        auto* l = new QLabel(u(labels[r][0]) + QLatin1Char('\n') + u(labels[r][1]), this);
        grid->addWidget(l, r + 1, 0);
        for (int m = 0; m < 12; ++m) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QStringLiteral("ed%1%2").arg(QString::fromLatin1(kMonthlyRows[std::size_t(r)].prefix)).arg(m + 1));
            e->setProperty("tag", kMonthlyRows[std::size_t(r)].base + m + 1);
            e->setProperty("field", QString::fromLatin1(kMonthlyRows[std::size_t(r)].prefix) + QString::number(m + 1));
            e->setMaximumWidth(48);
            grid->addWidget(e, r + 1, m + 1);
        }
    }
    grid->addWidget(lblEinheit, 2, 13);
    btnFuellen = new QPushButton(u("Füllen"), this);
    btnFuellen->setObjectName(QStringLiteral("btnFuellen"));
    btnFuellen->setToolTip(u("Werte füllen"));
    btnFuellen->setFocusPolicy(Qt::NoFocus);
    cbIAN = new QCheckBox(u("Interne Wärmegewinne sind bezogen auf An"), this);
    cbIAN->setObjectName(QStringLiteral("cbIAN"));
    btnSchliessen = new QPushButton(u("Schliessen"), this);
    btnSchliessen->setObjectName(QStringLiteral("btnSchliessen"));
    auto* b = new QHBoxLayout;
    b->addWidget(cbIAN);
    b->addStretch();
    b->addWidget(btnFuellen);
    b->addWidget(btnSchliessen);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addLayout(b);

    if (zone) {
        m_binder = new wb::shell::FieldBinder(m_source.get(), this, this);
        for (const MonthlyRow& r : kMonthlyRows)
            for (int m = 1; m <= 12; ++m)
                m_binder->bind(QStringLiteral("ed%1%2").arg(QString::fromLatin1(r.prefix)).arg(m),
                               QString::fromLatin1(r.prefix) + QString::number(m));
        m_binder->bind(QStringLiteral("cbIAN"), QStringLiteral("IAN"));
        m_binder->refresh();
    }
    connect(btnFuellen, &QPushButton::clicked, this, &TfrmMonat::fill);
    connect(btnSchliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(cbIAN, &QCheckBox::toggled, this, &TfrmMonat::unitChanged);
    unitChanged();
}

TfrmMonat::~TfrmMonat()
{
    delete m_binder; // before the source it listens to
}

QLineEdit* TfrmMonat::input(int tag) const
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e->property("tag").toInt() == tag)
            return e;
    return nullptr;
}

void TfrmMonat::fill()
{
    auto* source = qobject_cast<QLineEdit*>(focusWidget());
    const int tag = source ? source->property("tag").toInt() : 0;
    if (tag <= 100 || !m_zone)
        return;
    const QString text = source->text(); // before the edit mode reloads the inputs
    m_source->ensureEditMode();
    // into the record; the bound inputs follow it
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (fillsTag(tag, e->property("tag").toInt()))
            m_zone->fieldByName(e->property("field").toString()).setValue(text.isEmpty() ? QVariant() : QVariant(text));
}

void TfrmMonat::unitChanged()
{
    lblEinheit->setText(cbIAN->isChecked() ? u("[W/m²]") : u("[W]"));
}

} // namespace wb::components
