#include "project/dialogsui/ThermalBridgeDialogs.h"

#include "project/dialogs/ThermalBridges.h"
#include "project/dialogsui/DialogHelpers.h"
#include "shell/base/ResourcePaths.h"
#include "shell/core/AppFolders.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/dataui/DBNavigator.h"
#include "shell/dataui/TableModel.h"
#include "shell/base/SafeFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wb::project {

Q_LOGGING_CATEGORY(lcPlanner, "wb.planner")

using wb::shell::MemTable;

// ------------------------------------------------------------------ hooks

int TDialogHooks::exec(QDialog* d) const { return Exec ? Exec(d) : d->exec(); }

bool TDialogHooks::ask(const QString& title, const QString& text, QWidget* parent) const
{
    if (Ask)
        return Ask(title, text);
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TDialogHooks::message(const QString& title, const QString& text, QWidget* parent) const
{
    if (Message)
        Message(title, text);
    else
        QMessageBox::critical(parent, title, text);
}

namespace {

QLineEdit* readOnlyEdit(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QString fourDecimals(double v) { return QString::number(v, 'f', 4).replace(u'.', u','); }

} // namespace

// ------------------------------------------------------------------ interpolation

TfrmInterpol::TfrmInterpol(MemTable& wb, QWidget* parent) : QDialog(parent), m_wb(wb)
{
    setObjectName(QStringLiteral("frmInterpol"));
    setWindowTitle(QStringLiteral("Interpolation"));
    const TPsiTable t = PsiTableOf(wb);
    auto* grid = new QTableWidget(4, 4, this);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    auto text = [&](int r, int c, const QString& s) { grid->setItem(r, c, new QTableWidgetItem(s)); };
    const QString yText = wb.findField(QStringLiteral("YText")).isValid() ? wb.fieldByName(QStringLiteral("YText")).asString() : QString();
    const QString xText = wb.findField(QStringLiteral("XText")).isValid() ? wb.fieldByName(QStringLiteral("XText")).asString() : QString();
    text(0, 0, xText + QStringLiteral(" \\ ") + yText);
    for (int j = 0; j < 3; ++j)
        text(0, j + 1, QString::number(double(t.Y[j])).replace(u'.', u','));
    for (int i = 0; i < 3; ++i) {
        text(i + 1, 0, QString::number(double(t.X[i])).replace(u'.', u','));
        for (int j = 0; j < 3; ++j)
            text(i + 1, j + 1, fourDecimals(double(t.Psi[i][j])));
    }
    m_h = new QSlider(Qt::Horizontal, this);
    m_h->setObjectName(QStringLiteral("TrackH"));
    m_v = new QSlider(Qt::Vertical, this);
    m_v->setObjectName(QStringLiteral("TrackV"));
    for (QSlider* s : {m_h, m_v}) {
        s->setRange(0, 100);
        s->setValue(50);
        s->setTickInterval(10);
        s->setTickPosition(QSlider::TicksBelow);
        connect(s, &QSlider::valueChanged, this, [this] { TrackChange(); });
    }
    m_y = readOnlyEdit(QStringLiteral("edtYValue"), this);
    m_x = readOnlyEdit(QStringLiteral("edtXValue"), this);
    m_psi = readOnlyEdit(QStringLiteral("edtInterpol"), this);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* abort = button(QStringLiteral("btnAbort"), QStringLiteral("&Abbruch"), this);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(abort, &QPushButton::clicked, this, [this] { done(2); });

    auto* lay = new QGridLayout(this);
    lay->addWidget(grid, 0, 0);
    lay->addWidget(m_v, 0, 1);
    lay->addWidget(m_h, 1, 0);
    auto* form = new QFormLayout;
    form->addRow(yText.isEmpty() ? QStringLiteral("Parameter 1") : yText, m_y);
    form->addRow(xText.isEmpty() ? QStringLiteral("Parameter 2") : xText, m_x);
    form->addRow(QStringLiteral("ψ"), m_psi);
    lay->addLayout(form, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(abort);
    lay->addLayout(buttons, 3, 0, 1, 2);
    TrackChange();
}

void TfrmInterpol::TrackChange()
{
    const TPsiInterpolation r = InterpolatePsi(PsiTableOf(m_wb), m_h->value(), m_v->value());
    m_y->setText(FormatInterpolY(r.Y));
    m_x->setText(FormatInterpolX(r.X));
    m_psi->setText(FormatInterpolPsi(r.Psi));
    PsiInterpoliert = r.Psi;
}

// ------------------------------------------------------------------ choice of a bridge

TfrmWBSelect::TfrmWBSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWBSelect"));
    setWindowTitle(QStringLiteral("Wärmebrücke auswählen"));
    auto* text = new QLabel(QStringLiteral("In der Wärmebrückenberechnung sind mehrere Wärmebrücken eingetragen. Bitte wählen Sie "
                                           "die Wärmebrücke, die übernommen werden soll:"),
                            this);
    text->setWordWrap(true);
    cxListViewWB = new QListWidget(this);
    cxListViewWB->setObjectName(QStringLiteral("cxListViewWB"));
    cxListViewWB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxListViewWB->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(cxListViewWB, &QListWidget::itemDoubleClicked, this, [this] { done(1); });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(text);
    lay->addWidget(cxListViewWB);
    lay->addWidget(ok, 0, Qt::AlignRight);
}

void TfrmWBSelect::SetNames(const QStringList& names)
{
    cxListViewWB->clear();
    cxListViewWB->addItems(names);
    if (!names.isEmpty())
        cxListViewWB->setCurrentRow(0);
}

int TfrmWBSelect::FocusedIndex() const { return cxListViewWB->currentRow(); }

// ------------------------------------------------------------------ planner editor

class TPlannerEditor::Sketch : public QWidget {
public:
    explicit Sketch(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Sketch"));
        setMinimumSize(300, 300);
    }
    QList<TPlannerLine> lines;

    void paintOn(QPainter& p, const QSize& size) const
    {
        p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2));
        const double sx = size.width() / kPlannerExtent, sy = size.height() / kPlannerExtent;
        for (const TPlannerLine& l : lines)
            p.drawLine(QPointF(l.x1 * sx, l.y1 * sy), QPointF(l.x2 * sx, l.y2 * sy));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintOn(p, size());
        if (m_dragging) {
            p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
            p.drawLine(m_from, m_to);
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        m_dragging = true;
        m_from = m_to = e->position();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        m_to = e->position();
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        m_dragging = false;
        m_to = e->position();
        const double sx = kPlannerExtent / std::max(1, width()), sy = kPlannerExtent / std::max(1, height());
        if ((m_to - m_from).manhattanLength() > 3)
            lines << TPlannerLine{m_from.x() * sx, m_from.y() * sy, m_to.x() * sx, m_to.y() * sy};
        update();
    }

private:
    bool m_dragging = false;
    QPointF m_from, m_to;
};

TPlannerEditor::TPlannerEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlannerEditor"));
    m_sketch = new Sketch(this);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("edtTitle"));
    m_bridges = new QTableWidget(0, 3, this);
    m_bridges->setObjectName(QStringLiteral("tblBridges"));
    m_bridges->setHorizontalHeaderLabels({QStringLiteral("Bezeichnung"), QStringLiteral("Text"), QStringLiteral("ψ [W/mK]")});
    auto* add = button(QStringLiteral("btnAddBridge"), QStringLiteral("Wärmebrücke hinzufügen"), this);
    auto* del = button(QStringLiteral("btnDeleteBridge"), QStringLiteral("Wärmebrücke entfernen"), this);
    auto* clear = button(QStringLiteral("btnClearSketch"), QStringLiteral("Skizze leeren"), this);
    connect(add, &QPushButton::clicked, this, [this] { AddBridge({}); });
    connect(del, &QPushButton::clicked, this, [this] {
        if (m_bridges->currentRow() >= 0)
            m_bridges->removeRow(m_bridges->currentRow());
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_sketch->lines.clear();
        m_sketch->update();
    });
    auto* right = new QVBoxLayout;
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Titel"), m_title);
    right->addLayout(form);
    right->addWidget(m_bridges);
    auto* row = new QHBoxLayout;
    row->addWidget(add);
    row->addWidget(del);
    row->addWidget(clear);
    right->addLayout(row);
    auto* lay = new QHBoxLayout(this);
    lay->addWidget(m_sketch, 1);
    lay->addLayout(right, 1);
}

void TPlannerEditor::NewProject() { SetDrawing({}); }

bool TPlannerEditor::ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Die Datei kann nicht gelesen werden.");
        return false;
    }
    const QByteArray bytes = f.read(kPlannerMaxBytes + 1);
    TPlannerDrawing d;
    if (!ReadPlannerFile(bytes, d, &m_error))
        return false;
    m_error.clear();
    SetDrawing(d);
    return true;
}

bool TPlannerEditor::SaveFile(const QString& path)
{
    wb::SafeSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(WritePlannerFile(Drawing()));
    return f.commitChecked();
}

QImage TPlannerEditor::Picture(int width, int height) const
{
    QImage img(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    QPainter p(&img);
    m_sketch->paintOn(p, img.size());
    return img;
}

bool TPlannerEditor::WritePicture(const QString& path, int width, int height)
{
    wb::SafeSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || !Picture(width, height).save(&f, "PNG"))
        return false;
    return f.commitChecked();
}

bool TPlannerEditor::HasResult() const { return m_bridges->rowCount() > 0; }

QList<TPlannerBridge> TPlannerEditor::Bridges() const { return Drawing().Bridges; }

TPlannerDrawing TPlannerEditor::Drawing() const
{
    TPlannerDrawing d;
    d.Title = m_title->text();
    d.Lines = m_sketch->lines;
    for (int r = 0; r < m_bridges->rowCount(); ++r) {
        auto cell = [&](int c) { return m_bridges->item(r, c) ? m_bridges->item(r, c)->text() : QString(); };
        QString psi = cell(2);
        bool ok = false;
        double v = psi.replace(u',', u'.').toDouble(&ok);
        d.Bridges << TPlannerBridge{cell(0), cell(1), ok && std::isfinite(v) ? v : 0.0};
    }
    return d;
}

void TPlannerEditor::SetDrawing(const TPlannerDrawing& d)
{
    m_title->setText(d.Title);
    m_sketch->lines = d.Lines;
    m_sketch->update();
    m_bridges->setRowCount(0);
    for (const TPlannerBridge& b : d.Bridges)
        AddBridge(b);
}

void TPlannerEditor::AddBridge(const TPlannerBridge& b)
{
    const int r = m_bridges->rowCount();
    m_bridges->insertRow(r);
    m_bridges->setItem(r, 0, new QTableWidgetItem(b.Name));
    m_bridges->setItem(r, 1, new QTableWidgetItem(b.Text));
    m_bridges->setItem(r, 2, new QTableWidgetItem(QString::number(b.Psi, 'g', 15).replace(u'.', u',')));
}

// ------------------------------------------------------------------ planner dialog

QPointer<TPlannerEditor>& PlanerServer()
{
    static QPointer<TPlannerEditor> server;
    return server;
}

QString TfrmTessaro::NotInstalledText()
{
    return QStringLiteral("Der ZAM Tessaro ist nicht installiert.\r\nBitte installieren Sie den ZAM Tessaro für die Berechnung von "
                          "Wärmebrücken.");
}

TfrmTessaro::TfrmTessaro(QPointer<TPlannerEditor>& server, const QString& folder, QWidget* parent,
                         const std::function<TPlannerEditor*()>& makeServer)
    : QDialog(parent), m_slot(server), m_folder(folder.isEmpty() ? QString() : wb::shell::withSlash(folder))
{
    setObjectName(QStringLiteral("frmTessaro"));
    setWindowTitle(QStringLiteral("Tessaro"));
    m_scroll = new QWidget(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    auto* inner = new QVBoxLayout(m_scroll);
    inner->setContentsMargins(0, 0, 0, 0);
    if (!m_slot) {
        TPlannerEditor* made = makeServer ? makeServer() : new TPlannerEditor;
        if (made)
            m_slot = made;
    }
    m_server = m_slot;
    ServerFehlt = !m_server;
    if (m_server) {
        inner->addWidget(m_server);
        m_server->show();
    }
    auto* pic = button(QStringLiteral("Button3"), QStringLiteral("Bild erstellen"), this);
    auto* del = button(QStringLiteral("Button4"), QStringLiteral("Löschen"), this);
    auto* ok = button(QStringLiteral("btnOK"), QStringLiteral("OK"), this);
    auto* abort = button(QStringLiteral("btnAbort"), QStringLiteral("Abbruch"), this);
    connect(pic, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(del, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(abort, &QPushButton::clicked, this, [this] { done(2); });
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_scroll, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(pic);
    row->addWidget(del);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(abort);
    lay->addLayout(row);
    resize(900, 600);
}

TfrmTessaro::~TfrmTessaro() { release(); }

void TfrmTessaro::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_opened)
        openProject();
}

void TfrmTessaro::openProject()
{
    m_opened = true;
    if (!m_server)
        return;
    const QString wbc = m_folder + QStringLiteral("wb.wbc");
    bool ok;
    if (QFile::exists(wbc)) {
        ok = m_server->ReadFile(wbc);
    } else {
        m_server->NewProject();
        ok = true;
    }
    if (!ok) {
        qCWarning(lcPlanner).noquote() << QDir::toNativeSeparators(wbc) << ":" << m_server->LastError()
                                        << "Neue Zeichnung aus default.wbc.";
        if (!m_server->ReadFile(wb::resourceFile(QStringLiteral("default.wbc"))))
            m_server->NewProject();
    }
}

void TfrmTessaro::Button3Click()
{
    if (m_server)
        m_server->WritePicture(m_folder + QStringLiteral("wb.png"), 400, 400);
}

void TfrmTessaro::Button4Click()
{
    if (Hooks.ask(QStringLiteral("Bestätigung"), QStringLiteral("Soll die eingegebene Wärmebrückenberechnung gelöscht werden?"), this))
        done(3);
}

void TfrmTessaro::btnOKClick()
{
    if (!m_opened)
        openProject();
    if (!m_server || !m_server->HasResult()) {
        done(2);
        return;
    }
    const QList<TPlannerBridge> list = m_server->Bridges();
    if (list.isEmpty()) { // a result without bridges: nothing to take over
        done(2);
        return;
    }
    int chosen = 0;
    if (list.size() > 1) {
        TfrmWBSelect sel(this);
        QStringList names;
        for (const TPlannerBridge& b : list)
            names << b.Name;
        sel.SetNames(names);
        Hooks.exec(&sel);
        chosen = std::max(0, sel.FocusedIndex());
    }
    const TPlannerBridge& b = list[std::min<qsizetype>(chosen, list.size() - 1)];
    WBPsi = b.Psi;
    WBBezeichnung = b.Name;
    WBText = b.Text;
    m_server->SaveFile(m_folder + QStringLiteral("wb.wbc"));
    done(1);
}

void TfrmTessaro::done(int r)
{
    release();
    QDialog::done(r);
}

void TfrmTessaro::release()
{
    if (m_server && m_server->parent() == m_scroll) {
        m_server->hide();
        m_server->setParent(nullptr);
    }
}

// ------------------------------------------------------------------ catalogue window

namespace {

// The list's column "Typ" shows the category's name.
class CatalogueGridModel : public QIdentityProxyModel {
public:
    CatalogueGridModel(wb::shell::TableModel* source, MemTable* typ, QObject* parent)
        : QIdentityProxyModel(parent), m_table(source), m_typ(typ)
    {
        setSourceModel(source);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant v = QIdentityProxyModel::data(index, role);
        if (role != Qt::DisplayRole || !m_typ || !m_typ->active() || v.isNull() ||
            fieldName(index.column()).compare(QLatin1String("Typ"), Qt::CaseInsensitive) != 0)
            return v;
        const QVariant name = m_typ->lookup(QStringLiteral("Nr"), {v.toInt()}, QStringLiteral("Typ"));
        return name.isNull() ? v : name;
    }

private:
    QString fieldName(int column) const
    {
        const int f = m_table->fieldOfColumn(column);
        return f >= 0 ? m_table->dataSource()->dataSet()->fieldDef(f).name : QString();
    }
    wb::shell::TableModel* m_table;
    MemTable* m_typ;
};

} // namespace

TfrmWBDB* TfrmWBDB::CreateWBDB(QWidget* owner, int mode, const Context& c)
{
    auto* f = new TfrmWBDB(owner, mode, c);
    if (mode == 0)
        f->show();
    return f;
}

TfrmWBDB::TfrmWBDB(QWidget* owner, int mode, const Context& c)
    : QDialog(owner), DBModus(qint16(mode)), m_wb(*c.wb), m_typ(c.typ), m_ctx(c)
{
    setObjectName(QStringLiteral("frmWBDB"));
    setWindowTitle(QStringLiteral("Wärmebrücken-Datenbank"));
    if (mode == 1)
        setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    m_source = new wb::shell::DataSource(&m_wb, this);
    m_source->setObjectName(QStringLiteral("WBDataSource"));

    tcTyp = new QTabBar(this);
    tcTyp->setObjectName(QStringLiteral("tcTyp"));
    tcTyp->addTab(QStringLiteral("Eigene Wärmebrücken"));
    tcTyp->addTab(QStringLiteral("DIN 4108 Bbl. 2"));
    tcTyp->addTab(QStringLiteral("Alle Wärmebrücken"));

    auto* fields = new QWidget(this);
    auto* form = new QGridLayout(fields);
    auto edit = [&](const QString& name) {
        auto* e = new QLineEdit(fields);
        e->setObjectName(name);
        return e;
    };
    QLineEdit* bez = edit(QStringLiteral("dbedtBezeichnung"));
    QLineEdit* bez2 = edit(QStringLiteral("dbedtBezeichnung2"));
    auto* memo = new QPlainTextEdit(fields);
    memo->setObjectName(QStringLiteral("DBMemo1"));
    form->addWidget(new QLabel(QStringLiteral("Bezeichnung"), fields), 0, 0);
    form->addWidget(bez, 0, 1, 1, 4);
    form->addWidget(new QLabel(QStringLiteral("Bezeichnung 2"), fields), 1, 0);
    form->addWidget(bez2, 1, 1, 1, 4);
    form->addWidget(new QLabel(QStringLiteral("Parameter 1"), fields), 2, 0);
    form->addWidget(edit(QStringLiteral("edtYText")), 2, 1);
    form->addWidget(new QLabel(QStringLiteral("Parameter 2"), fields), 3, 0);
    form->addWidget(edit(QStringLiteral("edtXText")), 3, 1);
    // Y values across, X values down, ψ(Xi, Yj) in the cells.
    for (int j = 1; j <= 3; ++j)
        form->addWidget(edit(QStringLiteral("edtY%1").arg(j)), 4, 1 + j);
    for (int i = 1; i <= 3; ++i) {
        form->addWidget(edit(QStringLiteral("edtX%1").arg(i)), 4 + i, 1);
        for (int j = 1; j <= 3; ++j) {
            // ψ shown "0.0000" (German: "0,0000")
            auto* cell = new QDoubleSpinBox(fields);
            cell->setObjectName(QStringLiteral("edt%1%2").arg(i).arg(j));
            cell->setLocale(QLocale(QLocale::German, QLocale::Germany));
            cell->setDecimals(4);
            cell->setRange(-1e6, 1e6);
            cell->setButtonSymbols(QAbstractSpinBox::NoButtons);
            cell->setSpecialValueText(QStringLiteral(" ")); // no entry: empty
            cell->setProperty("tag", 10 * i + j);
            cell->installEventFilter(this);
            cell->findChild<QLineEdit*>()->installEventFilter(this);
            form->addWidget(cell, 4 + i, 1 + j);
        }
    }
    auto* kat = new QComboBox(fields);
    kat->setObjectName(QStringLiteral("dblcbKategorie"));
    form->addWidget(new QLabel(QStringLiteral("Kategorie"), fields), 8, 0);
    form->addWidget(kat, 8, 1, 1, 2);
    form->addWidget(memo, 9, 0, 1, 5);
    m_image = new QLabel(fields);
    m_image->setObjectName(QStringLiteral("EDBImage"));
    m_image->setMinimumSize(160, 160);
    m_image->setAlignment(Qt::AlignCenter);
    form->addWidget(m_image, 0, 5, 8, 1);
    auto* stretch = new QCheckBox(QStringLiteral("Größe anpassen"), fields);
    stretch->setObjectName(QStringLiteral("dbcbStretch"));
    auto* lock = new QCheckBox(QStringLiteral("Update sperren"), fields);
    lock->setObjectName(QStringLiteral("DBCheckBox10"));
    QPushButton* load = button(QStringLiteral("btnBildLaden"), QStringLiteral("Bild laden"), fields);
    form->addWidget(stretch, 8, 5);
    form->addWidget(load, 9, 5);
    form->addWidget(lock, 10, 5);

    m_binder = std::make_unique<wb::shell::FieldBinder>(m_source, this);
    m_binder->bind(QStringLiteral("dbedtBezeichnung"), QStringLiteral("Bezeichnung"));
    m_binder->bind(QStringLiteral("dbedtBezeichnung2"), QStringLiteral("Bezeichnung2"));
    m_binder->bind(QStringLiteral("DBMemo1"), QStringLiteral("Beschreibung"));
    m_binder->bind(QStringLiteral("edtYText"), QStringLiteral("YText"));
    m_binder->bind(QStringLiteral("edtXText"), QStringLiteral("XText"));
    for (int k = 1; k <= 3; ++k) {
        m_binder->bind(QStringLiteral("edtY%1").arg(k), QStringLiteral("Y%1").arg(k));
        m_binder->bind(QStringLiteral("edtX%1").arg(k), QStringLiteral("X%1").arg(k));
    }
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            m_binder->bind(QStringLiteral("edt%1%2").arg(i).arg(j), QStringLiteral("Psi%1%2").arg(i).arg(j));
    m_binder->bind(QStringLiteral("dbcbStretch"), QStringLiteral("StretchImage"));
    m_binder->bind(QStringLiteral("DBCheckBox10"), QStringLiteral("Update"));
    if (m_typ) {
        m_typSource = new wb::shell::DataSource(m_typ, this);
        m_binder->bindLookup(QStringLiteral("dblcbKategorie"), QStringLiteral("Typ"), m_typSource, QStringLiteral("Nr"),
                             QStringLiteral("Typ"));
    }

    auto* model = new wb::shell::TableModel(m_source, this);
    model->setCaption(QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"));
    model->setCaption(QStringLiteral("Bezeichnung2"), QStringLiteral("Bezeichnung"));
    model->setCaption(QStringLiteral("Typ"), QStringLiteral("Kategorie"));
    auto* view = new CatalogueGridModel(model, m_typ, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setModel(view);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < model->columnCount(); ++c) {
        const int f = model->fieldOfColumn(c);
        const QString name = f >= 0 ? m_wb.fieldDef(f).name : QString();
        const bool shown = name.compare(QStringLiteral("Bezeichnung"), Qt::CaseInsensitive) == 0 ||
                           name.compare(QStringLiteral("Bezeichnung2"), Qt::CaseInsensitive) == 0 ||
                           name.compare(QStringLiteral("Typ"), Qt::CaseInsensitive) == 0;
        m_grid->setColumnHidden(c, !shown);
    }
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && i.row() + 1 != m_wb.recNo() && m_wb.recordCount() > i.row()) {
            if (m_wb.state() != wb::shell::DataSetState::Browse)
                m_wb.post();
            m_wb.setRecNo(i.row() + 1);
        }
    });
    m_footer = new QLabel(this);
    m_footer->setObjectName(QStringLiteral("lblFooter"));
    connect(m_source, &wb::shell::DataSource::dataChange, this, [this, model] {
        m_footer->setText(FooterText());
        showPicture();
        // the list follows the catalogue's current entry
        const int row = model->currentRow();
        if (row >= 0 && m_grid->currentIndex().row() != row) {
            const QSignalBlocker block(m_grid->selectionModel());
            m_grid->selectionModel()->setCurrentIndex(m_grid->model()->index(row, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    });

    auto* tools = new QHBoxLayout;
    const struct {
        const char* name;
        const char* caption;
        std::function<void()> fn;
    } nav[] = {
        {"btnFirst", "|<", [this] { m_wb.first(); }},
        {"btnPrior", "<", [this] { m_wb.prior(); }},
        {"btnNext", ">", [this] { m_wb.next(); }},
        {"btnLast", ">|", [this] { m_wb.last(); }},
        {"btnInsert", "+", [this] { m_wb.append(); }},
        {"btnDelete", "-", [this] {
             if (!m_wb.isEmpty() && Hooks.ask(QStringLiteral("Bestätigung"), QStringLiteral("Datensatz löschen?"), this))
                 m_wb.deleteRecord();
         }},
        {"btnPost", "✓", [this] { CommitPendingEdit(this); if (m_wb.state() != wb::shell::DataSetState::Browse) m_wb.post(); }},
        {"btnCancel", "✗", [this] { if (m_wb.state() != wb::shell::DataSetState::Browse) m_wb.cancel(); }},
    };
    std::vector<QPushButton*> navButtons;
    for (const auto& n : nav) {
        QPushButton* b = button(QString::fromLatin1(n.name), QString::fromUtf8(n.caption), this);
        navButtons.push_back(b);
        auto fn = n.fn;
        connect(b, &QPushButton::clicked, this, [this, fn] {
            try {
                fn();
            } catch (const std::exception& e) {
                Hooks.message(QStringLiteral("Fehler"), QString::fromUtf8(e.what()), this);
            }
        });
        tools->addWidget(b);
    }
    // the navigator's buttons follow the table as the shared navigator's do
    const auto updateNav = [this, navButtons] {
        using N = wb::shell::TDBNavigator;
        const std::array<bool, N::Count> on = N::enabledButtons(m_source);
        const int of[] = {N::First, N::Prior, N::Next, N::Last, N::Insert, N::Delete, N::Post, N::Cancel};
        for (std::size_t i = 0; i < navButtons.size(); ++i)
            navButtons[i]->setEnabled(on[std::size_t(of[i])]);
    };
    connect(m_source, &wb::shell::DataSource::dataChange, this, updateNav);
    connect(m_source, &wb::shell::DataSource::stateChange, this, updateNav);
    updateNav();
    tools->addStretch();
    QPushButton* suchen = button(QStringLiteral("btnSuchen"), QStringLiteral("Suchen"), this);
    QPushButton* interpol = button(QStringLiteral("btnInterpol"), QStringLiteral("Interpolieren"), this);
    QPushButton* abort = button(QStringLiteral("btnAbort"), QStringLiteral("Abbruch"), this);
    QPushButton* ok = button(QStringLiteral("btnOK"), QStringLiteral("Übernehmen"), this);
    QPushButton* tess = button(QStringLiteral("btnTessaro"), QStringLiteral("Tessaro"), this);
    tess->setToolTip(QStringLiteral("ZAM Tessaro zur Berechnung der Wärmebrücke aufrufen"));
    suchen->setEnabled(wb::shell::formRegistry().contains(QString::fromLatin1(wb::shell::forms::kLexTree)));
    for (QPushButton* b : {suchen, interpol, tess, abort, ok})
        tools->addWidget(b);
    connect(suchen, &QPushButton::clicked, this, [this] { btnSuchenClick(); });
    connect(interpol, &QPushButton::clicked, this, [this] { btnInterpolClick(); });
    connect(tess, &QPushButton::clicked, this, [this] { btnTessaroClick(); });
    connect(abort, &QPushButton::clicked, this, [this] { btnAbortClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(stretch, &QCheckBox::toggled, this, [this] { showPicture(); });
    connect(load, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Bild laden"), QString(),
                                                          QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp)"));
        QFile f(file);
        if (file.isEmpty() || !f.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = f.read(32 * 1024 * 1024);
        if (QImage::fromData(bytes).isNull()) {
            Hooks.message(QStringLiteral("Fehler"), QStringLiteral("Die Datei ist kein lesbares Bild."), this);
            return;
        }
        m_source->ensureEditMode();
        m_wb.fieldByName(QStringLiteral("Bild")).setAsBytes(bytes);
        showPicture();
    });
    if (mode == 0) {
        abort->hide();
        interpol->setText(QStringLiteral("Kopieren"));
        interpol->setToolTip(QStringLiteral("Wärmebrücke in der Datenbank kopieren"));
        ok->setText(QStringLiteral("Schließen"));
        ok->setToolTip(QStringLiteral("Datenbank Wärmebrücken schließen"));
        setAttribute(Qt::WA_DeleteOnClose);
    } else {
        ok->setDefault(true);
    }

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tcTyp);
    lay->addWidget(fields);
    lay->addWidget(m_grid, 1);
    lay->addWidget(m_footer);
    lay->addLayout(tools);

    // The window's rules on the catalogue while it is open; the rules set before come back on close.
    wb::shell::DataSetEvents& ev = m_wb.events();
    m_oldBeforeInsert = ev.beforeInsert;
    m_oldAfterPost = ev.afterPost;
    m_oldAfterCancel = ev.afterCancel;
    auto chain = [](const wb::shell::DataSetEvent& old, std::function<void()> mine) {
        return [old, mine](MemTable& t) {
            if (old)
                old(t);
            mine();
        };
    };
    ev.beforeInsert = chain(m_oldBeforeInsert, [this] { ResetFilterFocus(); });
    ev.afterPost = chain(m_oldAfterPost, [this] { ResetFilter(); });
    ev.afterCancel = chain(m_oldAfterCancel, [this] { RefreshTyp(); });

    connect(tcTyp, &QTabBar::currentChanged, this, [this] { tcTypChange(); });
    RestorePosition(this, QStringLiteral("WBDaten"));
    Activate();
    m_binder->refresh();
    m_footer->setText(FooterText());
    showPicture();
}

TfrmWBDB::~TfrmWBDB()
{
    finish();
    m_source->disconnect(this);
    m_binder.reset();
}

QString TfrmWBDB::FooterText() const
{
    const int n = m_wb.active() ? const_cast<MemTable&>(m_wb).recordCount() : 0;
    return n == 0 ? QStringLiteral("<Keine Wärmebrücken>") : QString::number(n) + QStringLiteral(" Wärmebrücken");
}

void TfrmWBDB::showPicture()
{
    if (!m_image)
        return;
    QImage img;
    if (m_wb.active() && !m_wb.isEmpty())
        img = QImage::fromData(m_wb.fieldByName(QStringLiteral("Bild")).asBytes());
    if (img.isNull()) {
        m_image->setPixmap(QPixmap());
        return;
    }
    const bool stretch = findChild<QCheckBox*>(QStringLiteral("dbcbStretch"))->isChecked();
    const QSize box = m_image->minimumSize();
    m_image->setPixmap(QPixmap::fromImage(stretch ? img.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation) : img));
}

void TfrmWBDB::tcTypChange() { ApplyWBTabFilter(m_wb, tcTyp->currentIndex()); }

void TfrmWBDB::Activate() { ApplyWBTabFilter(m_wb, tcTyp->currentIndex()); }

void TfrmWBDB::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_wb.state() == wb::shell::DataSetState::Browse)
        Activate();
}

void TfrmWBDB::ResetFilterFocus()
{
    m_wb.setFiltered(false);
    m_wb.setFilter(QString());
    {
        const QSignalBlocker block(tcTyp);
        tcTyp->setCurrentIndex(kWBTabOwn);
    }
    ApplyWBTabFilter(m_wb, kWBTabOwn);
    if (QWidget* w = findChild<QWidget*>(QStringLiteral("dbedtBezeichnung")))
        w->setFocus();
}

// The filter is set again; the entry stays current when the tab still lists it.
void TfrmWBDB::ResetFilter()
{
    const quint64 bm = m_wb.bookmark();
    m_wb.setFiltered(false);
    m_wb.setFilter(QString());
    ApplyWBTabFilter(m_wb, tcTyp->currentIndex());
    if (bm)
        m_wb.gotoBookmark(bm);
}

void TfrmWBDB::RefreshTyp()
{
    const quint64 bm = m_wb.bookmark();
    ApplyWBTabFilter(m_wb, tcTyp->currentIndex());
    if (bm)
        m_wb.gotoBookmark(bm);
}

bool TfrmWBDB::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->property("tag").isValid())
            w = w->parentWidget(); // the spin box's own line edit
        if (auto* cell = qobject_cast<QDoubleSpinBox*>(w); cell && cell->property("tag").isValid())
            edtClick(cell);
    }
    return QDialog::eventFilter(o, e);
}

void TfrmWBDB::edtClick(QWidget* cell)
{
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            if (auto* c = findChild<QDoubleSpinBox*>(QStringLiteral("edt%1%2").arg(i).arg(j)))
                c->setStyleSheet(c == cell ? QStringLiteral("QDoubleSpinBox { background: yellow; }") : QString());
    PsiFeld = PsiFieldOfTag(cell->property("tag").toInt());
    wb::shell::Field f = m_wb.findField(PsiFeld);
    PsiWert = f.isValid() && !f.isNull() ? float(f.asFloat()) : 0.0f;
}

// The catalogue window of the menu ends like the picking dialog (close() from inside the close
// event's reject would be refused and leave it open).
void TfrmWBDB::btnOKClick()
{
    done(DBModus == 1 ? 1 : 0);
}

void TfrmWBDB::btnAbortClick()
{
    done(2);
}

void TfrmWBDB::reject()
{
    done(2);
}

void TfrmWBDB::btnInterpolClick()
{
    if (DBModus != 1) {
        copyEntry();
        return;
    }
    CommitPendingEdit(this);
    TfrmInterpol dlg(m_wb, this);
    if (Hooks.exec(&dlg) == 1) {
        PsiWert = dlg.PsiInterpoliert;
        done(1);
    }
}

void TfrmWBDB::copyEntry()
{
    try {
        CommitPendingEdit(this);
        if (m_wb.state() != wb::shell::DataSetState::Browse)
            m_wb.post();
        CopyWBEntry(m_wb, [this] {
            const QSignalBlocker block(tcTyp);
            tcTyp->setCurrentIndex(kWBTabOwn);
        });
    } catch (const std::exception& e) {
        Hooks.message(QStringLiteral("Fehler"), QString::fromUtf8(e.what()), this);
    }
}

void TfrmWBDB::btnSuchenClick()
{
    using namespace wb::shell::forms;
    wb::shell::FormArgs a;
    a[kArgCategoryNames] = m_typ ? WBCategoryNames(*m_typ) : QStringList();
    a[kArgLabel] = QStringLiteral("Wärmebrücke:");
    a[kArgTable] = QVariant::fromValue(&m_wb);
    a[kArgCategoryField] = QStringLiteral("Typ");
    a[kArgSearchField] = QStringLiteral("Bezeichnung");
    a[kArgInfoField] = QStringLiteral("Bezeichnung");
    a[kArgInfoCaption] = QStringLiteral("Bezeichnung");
    auto* dlg = wb::shell::formRegistry().createAs<QDialog>(QString::fromLatin1(kLexTree), this, a);
    if (!dlg)
        return;
    Hooks.exec(dlg);
    wb::shell::disposeForm(dlg);
}

void TfrmWBDB::btnTessaroClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPointer<TPlannerEditor>& slot = m_ctx.planner ? *m_ctx.planner : PlanerServer();
    auto planner = std::make_unique<TfrmTessaro>(slot, m_ctx.folder, this, m_ctx.makePlanner);
    QApplication::restoreOverrideCursor();
    if (planner->ServerFehlt) {
        Hooks.message(QStringLiteral("Fehler"), TfrmTessaro::NotInstalledText(), this);
        return;
    }
    const QString folder = planner->Folder();
    const QString wbc = folder + QStringLiteral("wb.wbc"), png = folder + QStringLiteral("wb.png");
    const QByteArray data = m_wb.fieldByName(QStringLiteral("WBData")).asBytes();
    if (data.isEmpty()) {
        QFile::remove(wbc);
    } else {
        wb::SafeSaveFile f(wbc);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(data);
            f.commitChecked();
        }
    }
    planner->Hooks = Hooks;
    const int r = Hooks.exec(planner.get());
    try {
        if (r == 1) {
            m_source->ensureEditMode();
            QFile f(wbc);
            if (f.open(QIODevice::ReadOnly))
                m_wb.fieldByName(QStringLiteral("WBData")).setAsBytes(f.read(kPlannerMaxBytes));
            m_wb.fieldByName(QStringLiteral("WBDataUsed")).setAsBoolean(true);
            m_wb.fieldByName(QStringLiteral("Bezeichnung2")).setAsString(planner->WBBezeichnung);
            m_wb.fieldByName(QStringLiteral("Beschreibung")).setAsString(planner->WBText);
            if (!PsiFeld.isEmpty())
                m_wb.fieldByName(PsiFeld).setAsFloat(planner->WBPsi);
            QFile p(png);
            if (p.exists() && p.open(QIODevice::ReadOnly)) {
                m_wb.fieldByName(QStringLiteral("Bild")).setAsBytes(p.readAll());
                p.close();
                p.remove();
            }
        } else if (r == 3) {
            m_source->ensureEditMode();
            m_wb.fieldByName(QStringLiteral("WBData")).clear();
            m_wb.fieldByName(QStringLiteral("WBDataUsed")).setAsBoolean(false);
        }
    } catch (const std::exception& e) {
        Hooks.message(QStringLiteral("Fehler"), QString::fromUtf8(e.what()), this);
    }
    m_binder->refresh();
    showPicture();
}

void TfrmWBDB::done(int r)
{
    finish();
    QDialog::done(r);
}

void TfrmWBDB::closeEvent(QCloseEvent* e)
{
    finish();
    QDialog::closeEvent(e);
}

void TfrmWBDB::finish()
{
    if (m_closed)
        return;
    m_closed = true;
    SavePosition(this, QStringLiteral("WBDaten"));
    try {
        CommitPendingEdit(this);
        if (m_wb.editing())
            m_wb.post();
    } catch (const std::exception& e) {
        if (m_wb.state() != wb::shell::DataSetState::Browse)
            m_wb.cancel();
        Hooks.message(QStringLiteral("Fehler"), QString::fromUtf8(e.what()), this);
    }
    wb::shell::DataSetEvents& ev = m_wb.events();
    ev.beforeInsert = m_oldBeforeInsert;
    ev.afterPost = m_oldAfterPost;
    ev.afterCancel = m_oldAfterCancel;
    const quint64 bm = m_wb.active() ? m_wb.bookmark() : 0;
    m_wb.setFiltered(false);
    if (bm)
        m_wb.gotoBookmark(bm);
}

QWidget* CreateWBDBBrowser(MemTable& wb, MemTable* typ, const QString& folder)
{
    static QPointer<TfrmWBDB> open;
    if (open) {
        open->raise();
        open->activateWindow();
        return open;
    }
    TfrmWBDB::Context c;
    c.wb = &wb;
    c.typ = typ;
    c.folder = folder;
    open = new TfrmWBDB(nullptr, 0, c);
    return open;
}

} // namespace wb::project
