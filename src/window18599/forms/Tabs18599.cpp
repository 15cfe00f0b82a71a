/*
 * Turns the flat pages of the project window into its working tabs and runs what their buttons
 * start. Install nests the construction lists in sub-tabs, puts field boxes and grids into
 * splitters, adds marking delegates, wires the buttons and links the trees; the nesting must come
 * first because it creates pages that later steps look up by name. Afterwards control arrives
 * through signals: handlers fetch the current variant's tables, show dialogs through run and write
 * back or recalculate. Constant tables map control names to containers and captions, while
 * m_tabGuard and m_treeBusy stop handlers from re-entering themselves.
 */
#include "window18599/forms/Tabs18599.h"
#include "window18599/forms/Catalogue18599.h"

#include "window18599/forms/TfrmProjekt18599.h"
#include "window18599/dialogsui/DetailsDialog.h"
#include "window18599/technik/TechnikPage18599.h"
#include "window4108/model/Comparison.h"
#include "window4108/model/PlantDatabase.h"

#include "cad/forms/RoomCAD.h"
#include "kernel18599/model/KernelObject.h"
#include "project/composition/Composition.h"
#include "project/dialogs/DialogOwner.h"
#include "project/dialogsui/EnergyDialogs.h"
#include "project/dialogsui/HeatPumpDialogs.h"
#include "project/dialogsui/SmallDialogs.h"
#include "project/dialogsui/ThermalBridgeDialogs.h"
#include "project/model/ProjectModel.h"
#include "shell/app/GridPrint.h"
#include "shell/app/MessageBoxes.h"
#include "shell/app/TfrmEinstellungen.h"
#include "shell/app/TfrmMain.h"
#include "shell/base/Exceptions.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/dataui/FieldBinder.h"
#include "shell/dataui/TableModel.h"
#ifdef WB_HAVE_DATAMODULE
#include "shell/app/DatabaseHooks.h"
#include "shell/datamodule/TData.h"
#include "shell/core/MessageLog.h"
#endif

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <new>

namespace wb::window18599 {

using wb::project::TPrjTables2;
using wb::project::TProjectModel;
using wb::shell::MemTable;

namespace {

// True when the table exists, is open and has a record. A null pointer is accepted, so callers can
// use it as their one test before reading fields.
bool hasRow(MemTable* t) { return t && t->active() && !t->isEmpty(); }

// ---- the sub-tabs of the construction lists

struct SubPageRow {
    int SubTag, ParentTag;
    const char *Tabs, *SubName, *SubCaption, *OwnName, *OwnCaption;
};
// The first row moves the page tagged 13 into the page tagged 5 as its first sub-tab; the former
// content of page 5 becomes the second one, under OwnName and OwnCaption.
const SubPageRow kSubPages[] = {
    {13, 5, "PageControlBauteil", "BTTabAufbau", "Aufbauten", "BTTabFlaechen", "Flächen"},
    {14, 6, "PageControlFenster", "FTabAufbau", "Aufbauten", "FTabFlaechen", "Flächen"},
};

// ---- detail panels: splitter, the tab holding it, its field box, panel and grid

struct SplitterRow {
    const char *Splitter, *Container, *Box, *Panel, *Grid;
};
// Container must be a page whose box layout holds both Box and Grid directly. BTTabFlaechen and
// FTabFlaechen are created by nestSubPages, so their rows depend on it having run.
const SplitterRow kSplitters[] = {
    {"cxSplitter2", "BTTabFlaechen", "TPBauteileFelder", "Panel2", "gridFlaechenDBTableView1"},
    {"cxSplitter3", "FTabFlaechen", "TPFensterFelder", "Panel5", "GridFensterDBTableView1"},
    {"cxSplitter4", "BTTabAufbau", "BTTabAufbauFelder", "Panel42", "cxGridAufbauDBBandedTableView1"},
    {"cxSplitter6", "FTabAufbau", "FTabAufbauFelder", "Panel43", "cxGridFAufbauDBBandedTableView1"},
    {"cxSplitter7", "TPWB", "TPWBFelder", "Panel8", "GridWBDBTableView1"},
    {"cxSplitter8", "TPZonen", "TPZonenFelder", "Panel3", "GridZonenDBTableView1"},
    {"cxSplitter9", "TPSommer", "TPSommerFelder", "Panel9", "GridRaumDBTableView1"},
};

// ---- list printing: button, the tab holding it, the printed control

struct PrintRow {
    const char *Button, *Container, *Printed;
};
const PrintRow kPrints[] = {
    {"cxButton11", "BTTabFlaechen", "gridFlaechenDBTableView1"}, {"cxButton16", "FTabFlaechen", "GridFensterDBTableView1"},
    {"cxButton21", "TPWB", "GridWBDBTableView1"},                {"cxButton25", "FTabAufbau", "cxGridFAufbauDBBandedTableView1"},
    {"cxButton23", "BTTabAufbau", "cxGridAufbauDBBandedTableView1"}, {"cxButton7", "TPZonen", "cxTreeListZonen"},
};

// ---- the field buttons of the tabs: control, caption, hint, tab

struct FieldButtonRow {
    const char *Control, *Caption, *Hint, *Container;
};
// A name listed here can also belong to a bound edit. buildButtons then gives the button another
// object name but still dispatches on the name in this table.
const FieldButtonRow kFieldButtons[] = {
    {"cxbtnCOP", "COP Wärmepumpe", "", "TPTechnik"},
    {"btnFAufbauAblegen", "Kopie in Datenbank", "", "FTabAufbau"},
    {"cxDBButtonEditBStrich", "B'", "Berechnung B'", "BTTabFlaechen"},
    {"cxDBButtonEditBBoden", "B'", "Berechnung B'", "TPZonen"},
    {"cxDBButtonEditBHName", "Bauherr aus Adressbuch", "", "TPProjekt"},
};

// Grid cells of a variant that differ from the master data in the marking colour; the window
// grid's "Uw" shows the construction's value where the standard Uw is used.
class MarkDelegate final : public wb::shell::TableDelegate {
public:
    MarkDelegate(TfrmProjekt18599& w, TCellMarks18599& marks, const TMarkGrid18599& grid, QObject* parent)
        : wb::shell::TableDelegate(parent), m_w(w), m_marks(marks), m_grid(grid)
    {
    }

    // A plain text cell (not selected, focused or hovered, without check box or icon) is drawn
    // directly in one line; every other cell through the style. Measured: the style's per-cell
    // panel and text layout were most of a grid's paint.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Working on a filled copy lets the mark colour and the replaced text from initStyleOption
        // reach the direct drawing. The base paint gets the unfilled option, because it calls
        // initStyleOption itself.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const auto special = QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver;
        if ((opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration)) || (opt.state & special)) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        // Measured at the first plain cell and then kept, so the style is not asked again for each
        // cell. The focus margin plus one pixel is the inset Qt's common style uses for item text,
        // so both ways of drawing line up.
        if (m_margin < 0) {
            const QWidget* w = opt.widget;
            m_margin = (w ? w->style() : QApplication::style())->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        }
        if (opt.backgroundBrush.style() != Qt::NoBrush)
            p->fillRect(opt.rect, opt.backgroundBrush);
        const QRect r = opt.rect.adjusted(m_margin, 0, -m_margin, 0);
        // A disabled cell takes the Disabled group even in an active window; otherwise the
        // window's activity chooses between Normal and Inactive.
        const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                         : (opt.state & QStyle::State_Active)   ? QPalette::Normal
                                                                                : QPalette::Inactive;
        p->setFont(opt.font);
        p->setPen(opt.palette.color(group, QPalette::Text));
        // The text is shortened to the inset width by the view's elide mode, so the margin at the
        // right also holds for long texts.
        p->drawText(r, int(opt.displayAlignment) | Qt::TextSingleLine, opt.fontMetrics.elidedText(opt.text, opt.textElideMode, r.width()));
    }

protected:
    // Both ways of drawing pass through here, so the mark colour and the substituted text are set
    // in this one place. An index of another kind of model, or a model without a data set, keeps
    // the base class's result.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        auto* m = qobject_cast<const wb::shell::TableModel*>(index.model());
        if (!m || !m->dataSource() || !m->dataSource()->dataSet())
            return;
        const int v = m_w.CurrentVariant();
        MemTable& t = *m->dataSource()->dataSet();
        const int idCol = m->columnOfField(QStringLiteral("ID"));
        bool ok = false;
        // The ID is read from the model's cell in the painted row, not from the table's current
        // record, which may be a different one. Without an ID column or with a value that is no
        // number, ok stays false and 0 is passed on.
        const qint64 id = idCol >= 0 ? m->data(m->index(index.row(), idCol), Qt::EditRole).toLongLong(&ok) : 0;
        const int f = m->fieldOfColumn(index.column());
        const QString field = f >= 0 ? t.fieldDef(f).name : QString();
        // Done before the variant test, so the substituted text also appears for variant 0. Marks
        // need a variant above 0, which is compared with the tables of variant 0.
        if (field == QLatin1String("Uw") && QLatin1String(m_grid.View) == QLatin1String("GridFensterDBTableView1"))
            standardUw(*m, index, option);
        if (v <= 0)
            return;
        // An empty UColumnField starts with the terminator, which turns this comparison off for
        // the grid.
        const bool uColumn = *m_grid.UColumnField && field == QLatin1String(m_grid.UColumnField);
        if (m_marks.Marked(v, m_w.VariantTables(v), m_w.VariantTables(0), m_grid, ok ? id : 0, field, uColumn))
            option->palette.setColor(QPalette::Text, wb::window4108::kGridDifference);
    }

private:
    // Replaces the cell text in rows whose UseStandardUw is set, looking the value up in
    // CalcFAufbauTabelle by the row's AufbauID. A missing column, an unset flag or a closed table
    // leaves the text as the model gave it. The table itself is not written, so editing still
    // works on the stored value.
    void standardUw(const wb::shell::TableModel& m, const QModelIndex& index, QStyleOptionViewItem* option) const
    {
        const int useCol = m.columnOfField(QStringLiteral("UseStandardUw"));
        const int aufbauCol = m.columnOfField(QStringLiteral("AufbauID"));
        if (useCol < 0 || aufbauCol < 0 || !m.data(m.index(index.row(), useCol), Qt::EditRole).toBool())
            return;
        TPrjTables2* s = m_w.VariantTables(m_w.CurrentVariant());
        if (!s || !s->CalcFAufbauTabelle || !s->CalcFAufbauTabelle->active())
            return;
        const TIdIndex18599 constructions(*s->CalcFAufbauTabelle);
        option->text = StandardUwText18599(constructions, m.data(m.index(index.row(), aufbauCol), Qt::EditRole));
    }

    TfrmProjekt18599& m_w;
    TCellMarks18599& m_marks;
    const TMarkGrid18599& m_grid;
    // -1 stands for not yet measured; mutable because paint is const.
    mutable int m_margin = -1;
};

// Each paint of a marked grid starts with fresh indexes.
class PaintReset final : public QObject {
public:
    PaintReset(TCellMarks18599& marks, QObject* parent) : QObject(parent), m_marks(marks) {}
    // The filter sees the event before the viewport handles it, so the indexes are dropped before
    // the delegates ask for marks. Returning false lets the painting go on as usual.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            m_marks.Reset();
        return false;
    }

private:
    TCellMarks18599& m_marks;
};

// Tells a click on the handle from a drag: a press clears m_moved, a move event sets it, and a
// release without movement toggles the panel. The base class's own dragging is replaced, so
// positions go through MoveTo and its limit.
class DetailHandle final : public QSplitterHandle {
public:
    DetailHandle(Qt::Orientation o, TDetailSplitter* s) : QSplitterHandle(o, s), m_splitter(s) {}

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        m_moved = false;
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        m_moved = true;
        // The event position is relative to the handle, while MoveTo expects a splitter
        // coordinate. A handle at x 300 hit at 4 gives 304.
        m_splitter->MoveTo(int(mapToParent(e->position().toPoint()).x()));
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (!m_moved) // the handle's button
            m_splitter->Toggle();
    }

private:
    TDetailSplitter* m_splitter;
    bool m_moved = false;
};

// Gives null both in builds without the data module and when no instance exists, so callers need
// one test for an unavailable table.
MemTable* dataModuleTable(const char* name)
{
#ifdef WB_HAVE_DATAMODULE
    if (wb::shell::TData* d = wb::shell::dataModuleInstance())
        return d->table(QString::fromLatin1(name));
#endif
    Q_UNUSED(name);
    return nullptr;
}

} // namespace

// ------------------------------------------------------------------ detail splitter

TDetailSplitter::TDetailSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent)
{
    // Toggle closes the panel by giving it size 0, which the splitter grants only to collapsible
    // children.
    setChildrenCollapsible(true);
}

QSplitterHandle* TDetailSplitter::createHandle() { return new DetailHandle(orientation(), this); }

// 0 stands for a closed panel; a splitter without children also gives 0, through the default of
// value.
int TDetailSplitter::PanelWidth() const { return sizes().value(0); }

// Returns false and leaves the panel as it is when DetailSplitterCanResize refuses the position.
// Handle 1 is the one between panel and grid; Qt's handle 0 sits at the left edge and is hidden.
bool TDetailSplitter::MoveTo(int pos)
{
    if (!DetailSplitterCanResize(pos))
        return false;
    moveSplitter(pos, 1);
    return true;
}

// Takes the panel's space from the grid and keeps the total where possible. With sizes 0 and 1000,
// a kDetailPanelWidth of 300 and a panel minimum of 400, the result is 400 and 600. In a narrow
// window the grid still asks for kDetailPanelWidth, and the splitter divides the space it really
// has.
void TDetailSplitter::Open()
{
    const QList<int> s = sizes();
    const int total = s.value(0) + s.value(1);
    const int panel = widget(0) ? std::max(kDetailPanelWidth, widget(0)->minimumWidth()) : kDetailPanelWidth;
    setSizes({panel, std::max(total - panel, kDetailPanelWidth)});
}

// Closing hands the panel's width to the grid: 300 and 700 become 0 and 1000. The former width is
// not remembered, so reopening uses the width that Open computes.
void TDetailSplitter::Toggle()
{
    if (PanelWidth() > 0) {
        const QList<int> s = sizes();
        setSizes({0, s.value(0) + s.value(1)});
    } else {
        Open();
    }
}

// ------------------------------------------------------------------ installation

TTabs18599::TTabs18599(TfrmProjekt18599& w) : QObject(&w), m_w(w) {}

// Searches below m_pages, not in the whole window, and gives null while m_pages is not set.
QWidget* TTabs18599::find(const QString& name) const
{
    return m_w.m_pages ? m_w.m_pages->findChild<QWidget*>(name) : nullptr;
}

void TTabs18599::Install()
{
    nestSubPages();
    buildSplitters();
    installMarks();
    buildButtons();
    linkTrees();
}

// The size hints count what the field boxes contain, so this has to run after their controls have
// been built. The same holds for the two check boxes, which are looked up here once and skipped if
// they are missing.
void TTabs18599::FormsBuilt()
{
    // a detail panel opens as wide as its fields need beside their labels (no sideways scrolling)
    for (const SplitterRow& r : kSplitters) {
        auto* panel = qobject_cast<QScrollArea*>(find(QString::fromLatin1(r.Panel)));
        if (!panel || !panel->widget())
            continue;
        // Adds up the content, the vertical scroll bar and both frame edges: 350 + 15 + 2 * 0
        // gives 365. The sum is stored as the panel's minimum width, where Open reads it; a
        // smaller need leaves kDetailPanelWidth in force.
        const int width = panel->widget()->minimumSizeHint().width() + panel->verticalScrollBar()->sizeHint().width()
            + 2 * panel->frameWidth();
        if (width > kDetailPanelWidth)
            panel->setMinimumWidth(width);
    }
    for (const char* name : {"cxDBCheckBoxRVDemandDependent", "cxDBCheckBox3"})
        if (auto* c = qobject_cast<QCheckBox*>(m_w.control(QString::fromLatin1(name))))
            connect(c, &QCheckBox::toggled, this, [this] { RVChanged(); });
}

// Moves two pages of the notebook into the pages they belong to. Pages are found by their Tag
// property because indexes shift as tabs are removed. A row whose page or box layout is missing is
// skipped before anything is changed.
void TTabs18599::nestSubPages()
{
    QTabWidget* nb = m_w.ProjektNotebook;
    const bool guard = m_w.m_pageGuard;
    // Removing tabs can change the notebook's current page, so the page guard is up meanwhile. It
    // goes back to its earlier value rather than to false, which keeps it up for a caller that had
    // already set it.
    m_w.m_pageGuard = true;
    const auto restore = qScopeGuard([&] { m_w.m_pageGuard = guard; });
    auto pageOf = [nb](int tag) -> QWidget* {
        for (int i = 0; i < nb->count(); ++i)
            if (nb->widget(i)->property("Tag").toInt() == tag)
                return nb->widget(i);
        return nullptr;
    };
    for (const SubPageRow& r : kSubPages) {
        QWidget* parent = pageOf(r.ParentTag);
        QWidget* sub = pageOf(r.SubTag);
        auto* layout = parent ? qobject_cast<QVBoxLayout*>(parent->layout()) : nullptr;
        if (!parent || !sub || !layout)
            continue;
        auto* own = new QWidget;
        own->setObjectName(QString::fromLatin1(r.OwnName));
        auto* ownLayout = new QVBoxLayout(own);
        ownLayout->setContentsMargins(0, 0, 0, 0);
        // Taking item 0 until none is left keeps the order of the widgets. The stretch is read
        // first because it belongs to the layout position and is gone once the item is taken.
        while (layout->count() > 0) {
            const int stretch = layout->stretch(0);
            QLayoutItem* item = layout->takeAt(0);
            if (QWidget* w = item->widget())
                ownLayout->addWidget(w, stretch);
            // takeAt hands the layout item to the caller. It is a wrapper, so deleting it leaves
            // the widget alive in its new layout.
            delete item;
        }
        // removeTab detaches the page without deleting it, so it can be added to the inner tabs
        // below.
        nb->removeTab(nb->indexOf(sub));
        sub->setObjectName(QString::fromLatin1(r.SubName));
        auto* tabs = new QTabWidget(parent);
        tabs->setObjectName(QString::fromLatin1(r.Tabs));
        tabs->addTab(sub, QString::fromUtf8(r.SubCaption));
        tabs->addTab(own, QString::fromUtf8(r.OwnCaption));
        layout->addWidget(tabs, 1);
        // The first addTab has already made index 0 current, before the signal is connected.
        // subTabChanging needs this entry as the tab to return to.
        m_lastTab.insert(tabs, 0);
        // currentChanged arrives when the new tab is already shown. While guarded or during
        // creation the index is just noted; otherwise the tables are posted first, and the grids
        // get their data sources only if that went through.
        connect(tabs, &QTabWidget::currentChanged, this, [this, tabs](int index) {
            if (m_tabGuard || m_w.Creating) {
                m_lastTab[tabs] = index;
                return;
            }
            if (!subTabChanging(tabs, index))
                return;
            m_lastTab[tabs] = index;
            m_w.SetGridDataSources();
        });
    }
    // Objects were created and renamed here, so the window's lookup of controls by name is marked
    // as out of date.
    m_w.m_controlsStale = true;
}

// Since the change has already happened, keeping the tab means going back to the one in m_lastTab
// and returning false. EAbort alone counts as a refusal; other exceptions from the posting pass
// through to the caller.
bool TTabs18599::subTabChanging(QTabWidget* tabs, int)
{
    // every table posted before the tab changes; an abort keeps the tab
    try {
        m_w.model().PostAllTables();
    } catch (const wb::shell::EAbort&) {
        // setCurrentIndex raises currentChanged again. The guard sends that call down the short
        // branch, which prevents a second attempt to post.
        m_tabGuard = true;
        tabs->setCurrentIndex(m_lastTab.value(tabs));
        m_tabGuard = false;
        return false;
    }
    return true;
}

// Replaces a field box and its grid by a splitter that holds both, the box in a scroll area at the
// left and the grid at the right. A row is skipped unless both widgets sit directly in the
// container's box layout, so running it twice does not wrap them again.
void TTabs18599::buildSplitters()
{
    for (const SplitterRow& r : kSplitters) {
        QWidget* container = find(QString::fromLatin1(r.Container));
        auto* layout = container ? qobject_cast<QVBoxLayout*>(container->layout()) : nullptr;
        QWidget* box = find(QString::fromLatin1(r.Box));
        QWidget* grid = find(QString::fromLatin1(r.Grid));
        if (!layout || !box || !grid || layout->indexOf(box) < 0 || layout->indexOf(grid) < 0)
            continue;
        // Read before the box leaves the layout, as the position is lost afterwards. With the box
        // at 1 and the grid at 2, the splitter goes in at 1.
        const int at = layout->indexOf(box);
        layout->removeWidget(box);
        layout->removeWidget(grid);
        auto* splitter = new TDetailSplitter(container);
        splitter->setObjectName(QString::fromLatin1(r.Splitter));
        auto* panel = new QScrollArea(splitter);
        panel->setObjectName(QString::fromLatin1(r.Panel));
        panel->setWidgetResizable(true);
        panel->setFrameShape(QFrame::NoFrame);
        panel->setWidget(box);
        splitter->addWidget(panel);
        splitter->addWidget(grid);
        // The grid alone has a stretch factor above 0, so extra window width goes to it and the
        // panel keeps its size.
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({kDetailPanelWidth, 800});
        layout->insertWidget(at, splitter, 1);
        // The handler holds the grid's name, by which CellDblClick finds the row and the splitter
        // again.
        if (auto* view = qobject_cast<QTableView*>(grid))
            connect(view, &QAbstractItemView::doubleClicked, this, [this, name = QString::fromLatin1(r.Grid)] { CellDblClick(name); });
    }
    m_w.m_controlsStale = true;
}

void TTabs18599::installMarks()
{
    // The delegate keeps a reference to the entry g, so the entries must live as long as the
    // views. The delegates share m_marks, which the paint filter empties.
    for (const TMarkGrid18599& g : markGrids18599()) {
        auto* view = qobject_cast<QTableView*>(find(QString::fromLatin1(g.View)));
        if (!view)
            continue;
        // A view does not own its delegate; having the view as parent is what frees it.
        view->setItemDelegate(new MarkDelegate(m_w, m_marks, g, view));
        // Paint events of an item view go to its viewport, so a filter on the view itself would
        // miss them.
        view->viewport()->installEventFilter(new PaintReset(m_marks, view));
    }
}

// Wires three groups of buttons: list printing, dialog launchers and field helpers. The inner
// helper reuses a push button the window already has, or adds one at the end of its page's layout.
// It gives null when there is neither a button nor a page with a layout, and that row is then
// skipped.
void TTabs18599::buildButtons()
{
    // a button of the tables: the existing control of that name, else a new one on its tab
    auto button = [this](const QString& name, const QString& caption, const char* container) -> QPushButton* {
        if (auto* b = qobject_cast<QPushButton*>(m_w.control(name))) {
            // A button that shows its own object name has not been given a caption yet; any other
            // text is kept.
            if (b->text() == name)
                b->setText(caption);
            return b;
        }
        QWidget* page = find(QString::fromLatin1(container));
        if (!page || !page->layout())
            return nullptr;
        auto* b = new QPushButton(caption, page);
        b->setObjectName(name);
        page->layout()->addWidget(b);
        m_w.m_controlsStale = true;
        return b;
    };
    for (const PrintRow& r : kPrints)
        if (QPushButton* b = button(QString::fromLatin1(r.Button), QStringLiteral("Liste drucken"), r.Container))
            connect(b, &QPushButton::clicked, this, [this, name = QString::fromLatin1(r.Button)] { PrintList(name); });
    for (const TLauncher18599& l : launchers18599()) {
        // the building-services page keeps its own "Geometrie" in the non-residential window
        if (m_w.Kind() == 2 && QLatin1String(l.Control) == QLatin1String("btnEnergieGeometrie"))
            continue;
        QPushButton* b = button(QString::fromLatin1(l.Control), QString::fromUtf8(l.Caption), l.Page);
        if (!b)
            continue;
        // A reused button may already have a click connection, and the click would then run both
        // actions. This has to stand before the connect below, which it would otherwise cut as
        // well.
        if (QLatin1String(l.Control) == QLatin1String("btnEnergieGeometrie"))
            disconnect(b, &QPushButton::clicked, nullptr, nullptr); // the zone geometry dialog instead
        connect(b, &QPushButton::clicked, this, [this, name = QString::fromLatin1(l.Control)] { Launch(name); });
        // The property outlasts this moment: setEnabled reads it later and holds the button off
        // even when an enabling rule asks for on.
        if (!LauncherAvailable(l)) {
            b->setEnabled(false);
            b->setProperty("wbMissing", true);
        }
    }
    for (const FieldButtonRow& r : kFieldButtons) {
        // A name held by a control that is no push button, or listed in the catalogue, gets a
        // suffix: cxDBButtonEditBStrich becomes cxDBButtonEditBStrichButton. Otherwise two widgets
        // could share one object name and a lookup could return the wrong one.
        QString name = QString::fromLatin1(r.Control);
        if ((m_w.control(name) && !qobject_cast<QPushButton*>(m_w.control(name))) || inCatalogue18599(m_w.Kind(), name))
            name += QStringLiteral("Button"); // beside the bound edit of that name
        QPushButton* b = button(name, QString::fromUtf8(r.Caption), r.Container);
        if (!b)
            continue;
        if (*r.Hint)
            b->setToolTip(QString::fromUtf8(r.Hint));
        // The name from the table is captured, not the suffixed one, so the comparisons below hold
        // in both cases.
        const QString control = QString::fromLatin1(r.Control);
        connect(b, &QPushButton::clicked, this, [this, control] {
            if (control == QLatin1String("cxbtnCOP"))
                cxbtnCOPClick();
            else if (control == QLatin1String("btnFAufbauAblegen"))
                btnFAufbauAblegenClick();
            else if (control == QLatin1String("cxDBButtonEditBStrich"))
                BStrichClick(false);
            else if (control == QLatin1String("cxDBButtonEditBBoden"))
                BStrichClick(true);
            else if (control == QLatin1String("cxDBButtonEditBHName"))
                m_w.ImportOutlookContact();
        });
    }
}

// Connects the selection in the trees with the tables. The zone tree works one way, from node to
// record; the two trees of the technik page are kept in step by TreeFocusChanged. Without that
// page the zone link stays connected.
void TTabs18599::linkTrees()
{
    // the zone tree: its node's zone becomes the current zone (the sub-nodes carry none)
    if (auto* zones = qobject_cast<QTreeWidget*>(find(QStringLiteral("cxTreeListZonen"))))
        connect(zones, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it) {
            TPrjTables2* s = m_w.VariantTables(m_w.CurrentVariant());
            // A null item means the tree has no current node, for example after it was cleared.
            // BulkUpdate suppresses the move of the record as well.
            if (!it || !s || !s->ZonenTabelle || m_w.BulkUpdate)
                return;
            const QVariant id = it->data(0, Qt::UserRole);
            try {
                // The record is moved in Browse state only, so a click in the tree does not
                // disturb an edit in progress. A node without an ID leaves the current zone as it
                // is.
                if (id.isValid() && !id.isNull() && s->ZonenTabelle->state() == wb::shell::DataSetState::Browse)
                    s->ZonenTabelle->locate(QStringLiteral("ID"), id);
            } catch (const std::exception&) {
            }
        });
    TTechnikPage18599* t = m_w.TechnikPage();
    if (!t)
        return;
    // The tree is passed along because TreeFocusChanged has to know on which side the selection
    // was made.
    for (QTreeWidget* tree : {t->cxTreeListKreis, t->cxTreeListErzeuger})
        connect(tree, &QTreeWidget::currentItemChanged, this, [this, tree] { TreeFocusChanged(tree); });
}

// ------------------------------------------------------------------ enabling

TEnableFacts18599 TTabs18599::facts(bool master) const
{
    // Collects the values the enabling rules decide on, so the rules do not have to reach into the
    // window. A project flag reads false when there is no project record or no such field;
    // CopyAlways keeps its default while the settings form does not exist.
    TEnableFacts18599 f;
    f.Master = master;
    MemTable* p = m_w.Tables().ProjektTabelle;
    auto flag = [p](const char* name) {
        if (!hasRow(p))
            return false;
        const wb::shell::Field fd = p->findField(QString::fromLatin1(name));
        return fd.isValid() && fd.asBoolean();
    };
    f.SimpleOeko = flag("UseSimpleOeko");
    f.ISFP = flag("UseISFP");
    f.Modus = m_w.modus();
    if (wb::shell::TfrmEinstellungen* e = wb::shell::frmEinstellungen())
        f.CopyAlways = e->model().eixCopyBT();
    f.VariantNames = int(m_w.model().VariantNames.size());
    return f;
}

namespace {

// Controls of the enabling rules that this window holds under another name: the economy page's
// field boxes of the project and of the variant, the captions of two economy fields.
const std::pair<const char*, const char*> kEnableAliases[] = {
    {"grboxOekonomie", "TPOekonomieFelderProjektDataSource"},
    {"VariOekonPanel", "TPOekonomieFelderVariantenDataSource"},
    {"lblMWEnergie", "dbedtMWEnergieCaption"},
    {"lblNutzung", "dbedtNutzungCaption"},
};

} // namespace

QWidget* TTabs18599::enableTarget(const QString& name) const
{
    // A control under the rule's own name wins, and the aliases are tried when there is none. So
    // lblMWEnergie leads to dbedtMWEnergieCaption unless the window has an lblMWEnergie.
    if (QWidget* w = m_w.control(name))
        return w;
    for (const auto& [rule, here] : kEnableAliases)
        if (name == QLatin1String(rule))
            return m_w.control(QString::fromLatin1(here));
    return nullptr;
}

// The name may be an alias, and a name that leads to no control is ignored. The requested state is
// a wish: the wbMissing property set by buildButtons overrules it.
void TTabs18599::setEnabled(const QString& name, bool on)
{
    QWidget* w = enableTarget(name);
    if (!w)
        return;
    if (w->property("wbMissing").toBool())
        on = false; // a launcher without its dialog stays off
    wb::shell::setControlOn(w, on);
}

// Carries out the rules' results in their order, so a later entry for the same control overrides
// an earlier one of the same kind. Names that lead to no control are passed over.
void TTabs18599::apply(const std::vector<TControlState18599>& states)
{
    for (const TControlState18599& s : states) {
        QWidget* w = enableTarget(s.Control);
        if (!w)
            continue;
        switch (s.What) {
        // Goes through setEnabled instead of setControlOn, so that the wbMissing property is
        // respected here too.
        case TEnableWhat::Enabled: setEnabled(s.Control, s.On); break;
        case TEnableWhat::Visible: w->setVisible(s.On); break;
        case TEnableWhat::ChildrenEnabled:
            // Direct children alone are switched, not deeper ones. A child without the tag
            // property reads as 0 and is included; a negative tag is what leaves a child as it is.
            for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (c->property("tag").toInt() >= 0) // a bound control's tag; labels have none
                    wb::shell::setControlOn(c, s.On);
            break;
        case TEnableWhat::MultiSelect:
            // Takes effect on item views; for another kind of widget the entry does nothing.
            if (auto* v = qobject_cast<QAbstractItemView*>(w))
                v->setSelectionMode(s.On ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
            break;
        }
    }
}

void TTabs18599::EnableOekonomieControls(bool master) { apply(OekonomieStates18599(facts(master))); }

void TTabs18599::EnableStammdatenControls(bool master) { apply(StammdatenStates18599(facts(master))); }

// ------------------------------------------------------------------ outputs

bool TTabs18599::HandlesCommand(const QString& command) const
{
    // This command is served by AuswDetailClick and needs neither an output entry nor a hook.
    // Another one counts as handled when it is in the output table and its hook is registered.
    if (command == QLatin1String("mmAusDetail"))
        return true;
    const TOutputCommand18599* c = outputCommand18599(command);
    if (!c)
        return false;
    auto& reg = wb::shell::formRegistry();
    // The availability hook is optional: when none is registered, the output counts as available,
    // while the output hook itself must exist.
    const auto available = reg.hook<bool(const QString&)>(QString::fromLatin1(wb::shell::forms::kProjectOutputAvailable));
    return reg.hook<bool(QWidget*, const QString&)>(QString::fromLatin1(wb::shell::forms::kProjectOutput))
        && (!available || available(QString::fromLatin1(c->Handler)));
}

bool TTabs18599::resultsOk()
{
    // a variant whose last run failed is calculated again; failing, its error is shown (its
    // results would read as zeros)
    const int v = m_w.CurrentVariant();
    // The range test has to come first because v is used as an index into CalcDue. An index
    // outside the variants, or a variant that is not due, passes without a calculation.
    if (v < 0 || v >= wb::project::kVariantCount || !m_w.model().CalcDue[std::size_t(v)])
        return true;
    m_w.CalculateVariant(v, 0);
    if (m_w.LastOutcome.Ok)
        return true;
    m_w.box(QStringLiteral("Fehler"), m_w.LastOutcome.Error);
    return false;
}

// Tells whether the shown page and the current records fit the output. It is more than a query: a
// missing composition brings up a message, and on the component page the construction table's
// record can move. Other unmet needs give false without a message.
bool TTabs18599::outputNeedMet(TOutputNeed18599 need)
{
    QWidget* page = m_w.ProjektNotebook ? m_w.ProjektNotebook->currentWidget() : nullptr;
    TPrjTables2* s = m_w.VariantTables(m_w.CurrentVariant());
    if (!page || !s)
        return false;
    switch (need) {
    case TOutputNeed18599::None: return true;
    case TOutputNeed18599::Composition:
        if (wb::project::CompositionIds(m_w.model(), m_w.CurrentVariant()).empty()) {
            m_w.box(QStringLiteral("Fehler"), QString::fromUtf8(kNoCompositionText));
            return false;
        }
        return true;
    case TOutputNeed18599::ComponentPage: {
        // On the constructions sub-tab a construction record is enough. On the other one a
        // component record is needed, and its AufbauID makes the matching construction current.
        if (page->objectName() != QLatin1String("TPBauteile"))
            return false;
        auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("PageControlBauteil"));
        const bool constructions = tabs && tabs->currentWidget() && tabs->currentWidget()->objectName() == QLatin1String("BTTabAufbau");
        if (constructions)
            return hasRow(s->AufbauTabelle);
        if (!hasRow(s->FlaechenTabelle) || !s->AufbauTabelle || !s->AufbauTabelle->active())
            return false;
        // the output calculates the construction of the shown component
        s->AufbauTabelle->locate(QStringLiteral("ID"), s->FlaechenTabelle->fieldByName(QStringLiteral("AufbauID")).value());
        return true;
    }
    case TOutputNeed18599::SummerPage: return page->objectName() == QLatin1String("TPSommer") && hasRow(s->RaumTabelle);
    }
    return false;
}

// True means the command belongs here, even when nothing was produced, so the caller does not look
// further. False is returned for names that are not in the output table.
bool TTabs18599::RunCommand(const QString& command)
{
    if (command == QLatin1String("mmAusDetail")) {
        AuswDetailClick();
        return true;
    }
    const TOutputCommand18599* c = outputCommand18599(command);
    if (!c)
        return false;
    if (!HandlesCommand(command) || !outputNeedMet(c->Need))
        return true;
    // Tested after the page and record needs, so an output that cannot run does not set off a
    // recalculation first.
    if (c->Results && !resultsOk())
        return true;
    // HandlesCommand has already established that this hook is registered, so it is called without
    // another test.
    wb::shell::formRegistry().hook<bool(QWidget*, const QString&)>(QString::fromLatin1(wb::shell::forms::kProjectOutput))(
        &m_w, QString::fromLatin1(c->Handler));
    return true;
}

// Shows the detail results of the building, or of the current zone when the zone page is in front.
// Nothing opens without a building or when DetailResultsAvailable turns down the annual primary
// energy.
void TTabs18599::AuswDetailClick()
{
    const int v = m_w.CurrentVariant();
    const wb::kernel::KernelBuilding* b = nullptr;
    const wb::kernel::KernelBuilding* ref = nullptr;
    double annual = 0;
    // b is already set when summary throws, so after a failure the test below rests on annual
    // being 0, not on the pointer.
    try {
        b = m_w.m_kernel[v].Building.get();
        ref = m_w.m_kernel[v].ReferenceBuilding.get();
        if (b)
            annual = b->summary(QStringLiteral("PrimaryEnergy")).Total().Annual();
    } catch (const std::exception&) {
        annual = 0; // not calculated
    }
    if (!b || !DetailResultsAvailable(annual))
        return;
    QWidget* page = m_w.ProjektNotebook ? m_w.ProjektNotebook->currentWidget() : nullptr;
    const bool zone = page && page->objectName() == QLatin1String("TPZonen");
    wb::w18599::TfrmDetails d(zone, m_w.Kind() == 2 ? wb::w18599::DetailOwner::NonResidential : wb::w18599::DetailOwner::Residential, &m_w);
    // The dialog gets plain pointers while m_kernel stays the owner, so the buildings must not be
    // replaced as long as the dialog is open.
    d.Building = b;
    d.RefBuilding = ref;
    d.showError = [this](const QString& text) { m_w.box(QStringLiteral("Fehler"), text); };
    if (zone) {
        TPrjTables2* s = m_w.VariantTables(v);
        // Without a current zone record there is neither a title nor a ZoneID to hand over, so the
        // dialog is dropped unshown.
        if (!hasRow(s ? s->ZonenTabelle : nullptr))
            return;
        d.setWindowTitle(QStringLiteral("Detailergebnisse Zone ") + s->ZonenTabelle->fieldByName(QStringLiteral("Bezeichnung")).asString());
        d.ZoneID = s->ZonenTabelle->fieldByName(QStringLiteral("ID")).asInteger();
    }
    run(d);
}

// ------------------------------------------------------------------ grids and printing

std::function<bool(QPrinter&)>& TTabs18599::printAnswer()
{
    // One function shared by all instances. The reference lets a caller install its own answer,
    // which PrintList then passes on with the view.
    static std::function<bool(QPrinter&)> f;
    return f;
}

// The printed control is looked up at the moment of the click; an unknown button or a missing
// control leads to nothing.
void TTabs18599::PrintList(const QString& button)
{
    for (const PrintRow& r : kPrints)
        if (button == QLatin1String(r.Button))
            if (auto* view = qobject_cast<QAbstractItemView*>(find(QString::fromLatin1(r.Printed))))
                wb::shell::PrintItemViewWithDialog(*view, m_w.windowTitle(), &m_w, printAnswer());
}

void TTabs18599::CellDblClick(const QString& view)
{
    // A double click opens a closed detail panel first. With the panel open, it starts the
    // construction editor from the constructions grid and does nothing in the other two accepted
    // grids. The remaining rows of kSplitters are turned away although they are connected too.
    for (const SplitterRow& r : kSplitters) {
        if (view != QLatin1String(r.Grid))
            continue;
        auto* s = dynamic_cast<TDetailSplitter*>(find(QString::fromLatin1(r.Splitter)));
        if (!s)
            return;
        const bool constructions = view == QLatin1String("cxGridAufbauDBBandedTableView1");
        if (!constructions && view != QLatin1String("gridFlaechenDBTableView1") && view != QLatin1String("GridFensterDBTableView1"))
            return;
        if (DetailPanelCollapsed(s->PanelWidth()))
            s->Open();
        else if (constructions)
            Launch(QStringLiteral("btnBTBearbeiten"));
        return;
    }
}

// ------------------------------------------------------------------ trees

void TTabs18599::TreeFocusChanged(QTreeWidget* sender)
{
    // Moves the energy record to the selected node, then selects the node with the same ID in the
    // other tree.
    TTechnikPage18599* t = m_w.TechnikPage();
    TPrjTables2* s = m_w.VariantTables(m_w.CurrentVariant());
    if (m_treeBusy || !t || !s || !sender || !sender->currentItem())
        return;
    // Selection changes raised while this runs return at the test above. The scope guard clears
    // the flag on every way out, including the early returns below.
    m_treeBusy = true;
    const auto done = qScopeGuard([this] { m_treeBusy = false; });
    MemTable& e = *s->EnergieTabelle;
    try {
        // A record in edit is not left. The other tree is then aligned to the record that stayed
        // current, not to the node that was clicked.
        if (e.state() == wb::shell::DataSetState::Browse)
            e.locate(QStringLiteral("ID"), sender->currentItem()->data(0, Qt::UserRole));
    } catch (const std::exception&) {
    }
    if (!hasRow(&e))
        return;
    const QString id = e.fieldByName(QStringLiteral("ID")).asString();
    // The tree opposite the sender. The ID is searched there as exact text at any depth, and when
    // none is found that tree keeps its selection.
    QTreeWidget* other = sender == t->cxTreeListErzeuger ? t->cxTreeListKreis : t->cxTreeListErzeuger;
    // the hidden ID column
    const QList<QTreeWidgetItem*> found = other->findItems(id, Qt::MatchExactly | Qt::MatchRecursive, 5);
    if (found.isEmpty())
        return;
    // Without the blocker, setCurrentItem would raise currentItemChanged and lead back into this
    // method. It is released at the end, so later clicks in that tree are reported again.
    const QSignalBlocker block(other);
    other->setCurrentItem(found.front());
    other->scrollToItem(found.front());
}

// Shows sums over the given nodes below the zone tree. The label is created by the first call and
// found by name in later ones, so rebuilding the tree does not pile up labels.
void TTabs18599::ZoneTreeBuilt(const std::vector<TTreeNode>& nodes)
{
    QWidget* page = find(QStringLiteral("TPZonen"));
    if (!page || !page->layout())
        return;
    auto* footer = page->findChild<QLabel*>(QStringLiteral("cxTreeListZonenFooter"));
    if (!footer) {
        footer = new QLabel(page);
        footer->setObjectName(QStringLiteral("cxTreeListZonenFooter"));
        page->layout()->addWidget(footer);
    }
    const TZoneTreeSums18599 sums = ZoneTreeSums18599(nodes, m_w.Kind() == 2);
    // The first arg fills %1; the second takes three strings and fills %2 to %4 in one pass. The
    // German format with one decimal turns 1234.56 into 1.234,6.
    footer->setText(QStringLiteral("%1 Zonen    Ve: %2 m³    V: %3 m³    A: %4 m²")
                        .arg(sums.Zones)
                        .arg(QLocale(QLocale::German).toString(sums.Ve, 'f', 1), QLocale(QLocale::German).toString(sums.V, 'f', 1),
                             QLocale(QLocale::German).toString(sums.A, 'f', 1)));
}

// ------------------------------------------------------------------ field buttons

void TTabs18599::cxbtnCOPClick()
{
    // The dialog works on the current energy record and gets two callbacks: one puts that record
    // into edit state, the other shows its dialogs through run, so a function set in dialogRun
    // applies to them too.
    TPrjTables2* s = m_w.VariantTables(m_w.CurrentVariant());
    if (!hasRow(s ? s->EnergieTabelle : nullptr))
        return;
    MemTable& e = *s->EnergieTabelle;
    wb::project::TDialogHooks hooks;
    hooks.Exec = [this](QDialog* d) { return run(*d); };
    wb::project::RunWPDataDialog(&m_w, e, [&e] { TProjectModel::EnsureEditMode(e); }, hooks);
}

// Copies the current glazing into the window catalogue after a confirmation. The name is read
// before the record is posted, so an unnamed record is reported and stays unposted. A failed post
// ends the copy before the catalogue is touched.
void TTabs18599::btnFAufbauAblegenClick()
{
    if (!m_w.ask(QStringLiteral("Soll die angegebene Verglasung\r\nin die Fenster-Datenbank übernommen werden?")))
        return;
    TPrjTables2* s = m_w.VariantTables(m_w.CurrentVariant());
    if (!s || !hasRow(s->FAufbauTabelle))
        return;
    MemTable& c = *s->FAufbauTabelle;
    const bool unnamed = c.fieldByName(QStringLiteral("Bauteilname")).asString().isEmpty();
    try {
        if (c.editing() && !unnamed)
            c.post();
    } catch (const std::exception& e) {
        m_w.box(QStringLiteral("Fehler"), QString::fromUtf8(e.what())); // the record stays in edit
        return;
    }
    if (unnamed) {
        m_w.box(QStringLiteral("Fehler"), QStringLiteral("Die Verglasung muss einen Namen haben!"));
        return;
    }
    // A source installed on the form class goes before the data module's table. The doubled
    // parentheses first fetch the function and then call it.
    MemTable* db = TfrmProjekt18599::windowCatalogueSource() ? TfrmProjekt18599::windowCatalogueSource()()
                                                              : dataModuleTable("FenstDBTabelle");
    if (!db) {
        m_w.box(QStringLiteral("Hinweis"), wb::shell::notAvailableText(QStringLiteral("Die Fenster-Datenbank")));
        return;
    }
    wb::project::StoreWindowConstruction(c, *db);
}

// Writes BBoden of the zone or BStrich of the component, depending on the argument. ABoden and
// PBoden are read after the dialog was accepted, since it works on the same record and may have
// changed them.
void TTabs18599::BStrichClick(bool zone)
{
    TPrjTables2* s = m_w.VariantTables(m_w.CurrentVariant());
    MemTable* t = s ? (zone ? s->ZonenTabelle : s->FlaechenTabelle) : nullptr;
    if (!hasRow(t))
        return;
    namespace f = wb::shell::forms;
    auto& reg = wb::shell::formRegistry();
    QObject* o = reg.create(QLatin1String(f::kBBer), &m_w, {{QLatin1String(f::kArgTable), QVariant::fromValue(t)}});
    auto* d = qobject_cast<QDialog*>(o);
    // Covers both no form at all and a form that is not a dialog; whatever came back is given to
    // disposeForm.
    if (!d) {
        wb::shell::disposeForm(o);
        return;
    }
    // the dialog exists once in the program; it lets go of the record in every case
    const auto unbind = qScopeGuard([&reg, o, this] {
        // Asking for the form again with no arguments takes the table away from the existing
        // instance. Should a different object come back, it is extra and is disposed of here as
        // well.
        QObject* released = reg.create(QLatin1String(f::kBBer), &m_w, {});
        if (released != o)
            wb::shell::disposeForm(released);
        wb::shell::disposeForm(o);
    });
    if (run(*d) != QDialog::Accepted)
        return;
    const std::optional<double> b = BStrichOf(t->fieldByName(QStringLiteral("ABoden")).asFloat(), t->fieldByName(QStringLiteral("PBoden")).asFloat());
    // No value comes from BStrichOf when the two inputs do not allow one; the target field then
    // keeps its content.
    if (!b)
        return;
    // Writing a field needs edit state. The record is not posted here, so the new value is still
    // pending afterwards.
    TProjectModel::EnsureEditMode(*t);
    t->fieldByName(zone ? QStringLiteral("BBoden") : QStringLiteral("BStrich")).setAsFloat(*b);
}

// Puts the default air change text into edtnmech after one of the two check boxes toggles. The
// demand flag is read from the zone record, not from the signal's argument, and standard
// exceptions are kept from leaving the slot.
void TTabs18599::RVChanged()
{
    try {
        TPrjTables2* s = m_w.VariantTables(m_w.CurrentVariant());
        auto* edit = qobject_cast<QLineEdit*>(m_w.control(QStringLiteral("edtnmech")));
        if (!edit || !hasRow(s ? s->ZonenTabelle : nullptr))
            return;
        edit->setText(DefaultAirChangeText(s->ZonenTabelle->fieldByName(QStringLiteral("bRVIsDemandDepending")).asBoolean()));
    } catch (const std::exception&) {
    }
}

// ------------------------------------------------------------------ launchers

int TTabs18599::run(QDialog& d) { return TfrmProjekt18599::dialogRun() ? TfrmProjekt18599::dialogRun()(d) : d.exec(); }

// The dialogs listed here come from the form registry and can be absent from it. A launcher whose
// dialog is not listed counts as available without a lookup.
bool TTabs18599::LauncherAvailable(const TLauncher18599& l) const
{
    static const char* const kRegistered[] = {"TfrmKlimadaten", "TfrmSondernachweise", "TfrmBauteilBearbeiten",
                                              "TfrmZuordnungFenster", "TfrmZoneGeometry", "TfrmDENAKurz2"};
    for (const char* r : kRegistered)
        if (QLatin1String(l.Dialog) == QLatin1String(r))
            return wb::shell::formRegistry().contains(QString::fromLatin1(r));
    return true;
}

void TTabs18599::Launch(const QString& control)
{
    const TLauncher18599* l = launcher18599(control);
    if (!l)
        return;
    // CellDblClick comes here without a button click, so a disabled button has to be respected
    // explicitly. A control that does not exist does not prevent the launch.
    if (QWidget* b = m_w.control(control); b && !b->isEnabled())
        return;
    // With lsResourceMessage a failed allocation is turned into a message; for the other launchers
    // it passes on to the caller.
    if (!(l->Steps & lsResourceMessage)) {
        runLauncher(*l);
        return;
    }
    try {
        runLauncher(*l);
    } catch (const std::bad_alloc&) {
        m_w.box(QStringLiteral("Fehler"), QString::fromUtf8(kNoResourcesText));
    }
}

void TTabs18599::recordDialog(const TLauncher18599& l, const std::function<int()>& show)
{
    // the emissions and the tariffs: around the dialog the project record and the recalculation
    MemTable& p = *m_w.Tables().ProjektTabelle;
    // Has to come before the posting and EnsureEditMode, because both can change what editing()
    // reports about the user's own edit.
    if ((l.Steps & lsMarkIfUnposted) && p.editing())
        m_w.SetModified(true);
    if (l.Steps & lsPostAll)
        m_w.model().PostAllTables();
    if (l.Steps & lsProjectEdit)
        TProjectModel::EnsureEditMode(p);
    // Recalculates when the function is left: after the last check below, and also when the dialog
    // throws. The dialog's result is not asked, so cancelling recalculates too.
    const auto after = qScopeGuard([this, &l] {
        if (l.Steps & lsRecalc4)
            m_w.CalculateVariant(m_w.CurrentVariant(), 4);
    });
    show();
    // With lsProjectEdit set, the record was put into edit state before the dialog, so it can
    // still be in edit here although nothing was entered. The window is then marked as modified
    // all the same.
    if ((l.Steps & lsMarkAfterIfUnposted) && p.editing())
        m_w.SetModified(true);
}

// Picks the action by the launcher's handler name; an unknown name does nothing. The project table
// is dereferenced right away and therefore must exist, while the variant's tables may be missing
// and are tested in the branches that use them.
void TTabs18599::runLauncher(const TLauncher18599& l)
{
    namespace f = wb::shell::forms;
    auto& reg = wb::shell::formRegistry();
    const QString handler = QString::fromLatin1(l.Handler);
    MemTable& p = *m_w.Tables().ProjektTabelle;
    TPrjTables2* s = m_w.VariantTables(m_w.CurrentVariant());
    // a dialog of the program's registry on a record, shown modally and freed
    auto registered = [&](const char* name, MemTable* table, const std::function<void(QDialog&)>& prepare = {},
                          MemTable* detail = nullptr) {
        // A missing table is left out of the arguments instead of being passed as null.
        QVariantMap args;
        if (table)
            args.insert(QLatin1String(f::kArgTable), QVariant::fromValue(table));
        if (detail)
            args.insert(QLatin1String(f::kArgDetail), QVariant::fromValue(detail));
        QObject* o = reg.create(QLatin1String(name), &m_w, args);
        auto* d = qobject_cast<QDialog*>(o);
        // -1 differs from QDialog's Rejected (0) and Accepted (1), so a form that could not be
        // shown can be told from a cancelled one.
        if (!d) {
            wb::shell::disposeForm(o);
            m_w.AddMessage(wb::shell::notAvailableText(QLatin1String(name)), wb::shell::mkError);
            return -1;
        }
        // The form is disposed of after run has returned, and also when prepare or run throws.
        const auto dispose = qScopeGuard([o] { wb::shell::disposeForm(o); });
        if (prepare)
            prepare(*d);
        return run(*d);
    };

    // Dialogs built on the stack, as here, are destroyed at the end of their block and do not go
    // through disposeForm.
    if (handler == QLatin1String("btnDIN1946Click")) {
        wb::project::TfrmDIN1946 d(p, p.fieldByName(QStringLiteral("ADIN276")).asFloat(), &m_w);
        run(d);
    } else if (handler == QLatin1String("btnDiffKlimaClick")) {
        registered(f::kKlimadaten, &p);
        // Reloads whatever the dialog returned, and also when it could not be created.
        m_w.LoadKlimaFeuchte();
    } else if (handler == QLatin1String("btnSchadstoffeClick") || handler == QLatin1String("btnEnergieClick")) {
        // Both buttons share the sequence in recordDialog and differ in the dialog. The owner is
        // declared before the dialog, so it outlives it.
        const bool tariffs = handler == QLatin1String("btnEnergieClick");
        recordDialog(l, [&] {
            wb::project::TModelDialogOwner owner(m_w.model());
            if (tariffs) {
                wb::project::TfrmTarife d(owner, p, &m_w);
                return run(d);
            }
            wb::project::TfrmSchadstoff d(owner, p, &m_w);
            return run(d);
        });
    } else if (handler == QLatin1String("btnShowEAWClick")) {
        m_w.RunCommand(QStringLiteral("mmAusEAW"), 0);
    } else if (handler == QLatin1String("btnRoomGeometryClick")) {
        // the drawing goes into the room's "Geometrie"; posting the room makes its components
        if (!s || !hasRow(s->RoomTabelle))
            return;
        // The drawing dialog is shown through run like the others; its result is not used.
        wb::cad::btnRoomGeometryClick(m_w.model(), &m_w, [this](wb::cad::TfrmRoomCAD& d) { run(d); });
        if (QWidget* grid = m_w.control(QStringLiteral("GridRoomsDBTableView1")))
            grid->update();
    } else if (handler == QLatin1String("btnKontrollXMLClick")) {
        if (!wb::shell::runCommandHook(f::kProjectControlXml, &m_w))
            m_w.box(QStringLiteral("Hinweis"), wb::shell::notAvailableText(QStringLiteral("Die Kontrolldatei")));
    } else if (handler == QLatin1String("btnDENAKurzClick")) {
        registered(f::kDENAKurz2, &p);
        // Posting and marking as modified do not depend on the dialog's result, so they also
        // follow a cancelled dialog.
        m_w.model().PostAllTables();
        m_w.SetModified(true);
    } else if (handler == QLatin1String("btnSondernachweiseClick")) {
        // Declared first so that it runs last: the results are shown after the dialog is gone and
        // SetModified has been called.
        const auto show = qScopeGuard([this] { m_w.Calculation().ShowResults(m_w.CurrentVariant()); });
        registered(f::kSondernachweise, &p, [](QDialog& d) {
            // 160 pixels lower than its design, its buttons moved up
            if (QWidget* pc = d.findChild<QWidget*>(QStringLiteral("PageControl1")))
                pc->setFixedHeight(std::max(0, pc->height() - 160));
            // Moved by the same amount as the page control was shortened, so the buttons keep
            // their distance from it. Buttons that are not found are passed over.
            for (const char* b : {"btnDatenbank", "btnKopieren", "btnOK"})
                if (QWidget* w = d.findChild<QWidget*>(QString::fromLatin1(b)))
                    w->move(w->x(), w->y() - 160);
            // A height of 600 becomes 440; the lower limit of 0 keeps a small form from getting a
            // negative height.
            d.resize(d.width(), std::max(0, d.height() - 160));
            d.setProperty("wbLowered", 160);
        });
        m_w.SetModified(true);
    } else if (handler == QLatin1String("BTBearbeitenBitBtnClick")) {
        // A locked project or a closed table ends the launch. An empty table does not, because the
        // next step starts a record there.
        if (m_w.projectLocked() || !s || !s->AufbauTabelle || !s->AufbauTabelle->active())
            return;
        MemTable& a = *s->AufbauTabelle;
        TProjectModel::EnsureEditMode(a); // an empty table: a new construction
        // Edit state may not have been reached; the editor is then not opened on a record it could
        // not write to.
        if (!a.editing())
            return;
        // the construction type's change handler stays off while the editor runs
        std::optional<QSignalBlocker> quiet;
        // The optional keeps the blocker alive to the end of this branch and stays empty in a
        // window without that control.
        if (QWidget* typ = m_w.control(QStringLiteral("dblcbBauteiltyp")))
            quiet.emplace(typ);
        QVariantMap args{{QLatin1String(f::kArgTable), QVariant::fromValue(&a)}, {QLatin1String(f::kArgMode), 1}};
        // Created here instead of through registered because a mode goes along as well. In
        // contrast to registered, a missing form ends the launch without a message.
        QObject* o = reg.create(QLatin1String(f::kBauteilBearbeiten), &m_w, args);
        auto* d = qobject_cast<QDialog*>(o);
        if (!d) {
            wb::shell::disposeForm(o);
            return;
        }
        const auto dispose = qScopeGuard([o] { wb::shell::disposeForm(o); });
        run(*d);
    } else if (handler == QLatin1String("FenstZuordBitBtnClick")) {
        // the windows of the current component
        if (!m_w.projectLocked() && s)
            registered(f::kZuordnungFenster, s->FlaechenTabelle, {}, s->FensterTabelle);
    } else if (handler == QLatin1String("BTKopierenBitBtnClick")) {
        // The launcher's Tag selects both what is copied and the field that gets the focus
        // afterwards. A disabled field is passed over, as it could not take the focus.
        m_w.CopyEntries(l.Tag);
        if (QWidget* w = m_w.control(CopyFocusField18599(l.Tag)); w && w->isEnabled())
            w->setFocus();
    } else if (handler == QLatin1String("btnEnergieGeometrieClick")) {
        if (!s || !s->EnergieTabelle || !s->EnergieTabelle->active())
            return;
        MemTable& e = *s->EnergieTabelle;
        if (e.isEmpty())
            e.append(); // the dialog edits the new entry
        QVariantMap args{{QLatin1String(f::kArgTable), QVariant::fromValue(&e)}, {QLatin1String(f::kArgProject), QVariant::fromValue(&p)}};
        QObject* o = reg.create(QLatin1String(f::kZoneGeometry), &m_w, args);
        auto* d = qobject_cast<QDialog*>(o);
        if (!d) {
            wb::shell::disposeForm(o);
            return;
        }
        const auto dispose = qScopeGuard([o] { wb::shell::disposeForm(o); });
        // The shared geometry form is adapted before it is shown: another caption for the check
        // box, and lblHRoom and dbedtHRoom hidden. Controls that are not found are passed over.
        if (auto* use = d->findChild<QCheckBox*>(QStringLiteral("dbcbUseGeometry")))
            use->setText(QStringLiteral("für Kreis eigene Geometriedaten verwenden"));
        if (QWidget* lbl = d->findChild<QWidget*>(QStringLiteral("lblHRoom")))
            lbl->hide();
        if (QWidget* h = d->findChild<QWidget*>(QStringLiteral("dbedtHRoom"))) {
            h->setEnabled(false);
            h->hide();
        }
        run(*d);
    } else if (handler == QLatin1String("btnHoleWerteWBClick")) {
        if (!s || !hasRow(s->WbrueckenTabelle))
            return;
        MemTable& b = *s->WbrueckenTabelle;
        // A filled GUID marks an imported thermal bridge, so overwriting it needs consent. With a
        // null GUID the question is left out.
        if (!b.fieldByName(QStringLiteral("GUID")).isNull()
            && !m_w.ask(QStringLiteral("Diese Wärmebrücke wurde aus dem ZAM Tessaro importiert.\r\nSoll die Wärmebrücke überschrieben werden?")))
            return;
        wb::project::TfrmWBDB::Context ctx;
        // An installed source goes before the data module's table. Without ctx.wb the launch ends
        // silently, while ctx.typ may be null and is handed over as it is.
        ctx.wb = TfrmProjekt18599::bridgeCatalogueSource() ? TfrmProjekt18599::bridgeCatalogueSource()() : dataModuleTable("WBTabelle");
        ctx.typ = dataModuleTable("WBTypTabelle");
        if (!ctx.wb)
            return;
        std::unique_ptr<wb::project::TfrmWBDB> d(wb::project::TfrmWBDB::CreateWBDB(&m_w, 1, ctx));
        // 1 is QDialog::Accepted; any other result takes nothing over from the catalogue.
        if (!d || run(*d) != 1)
            return;
        // The takeover can be refused by an EWarmbauException, whose text is shown. The focus then
        // stays where it is instead of moving on to the count field.
        try {
            wb::window4108::TakeThermalBridge(b, *ctx.wb, d->PsiWert);
        } catch (const wb::EWarmbauException& x) {
            m_w.box(QStringLiteral("Fehler"), x.message());
            return;
        }
        if (QWidget* count = m_w.control(QStringLiteral("dbedtWBAnz")))
            count->setFocus();
    } else if (handler == QLatin1String("btnsoWSSimulationClick")) {
        if (!s || !hasRow(s->RaumTabelle))
            return;
        MemTable& r = *s->RaumTabelle;
        wb::shell::DataSource* ds = m_w.dataSource(QStringLiteral("RaumDataSource"));
        // Both values are declared outside the inner block because they are needed after it, when
        // the source's signals are on again.
        int result = 0;
        bool useSimulation = false;
        {
            // the room source's change handler is off while the dialog runs
            const QSignalBlocker quiet(ds);
            // Locals are destroyed in reverse order, so the project is marked as modified while
            // the source is still blocked. This happens after a cancelled dialog as well.
            const auto after = qScopeGuard([this] { m_w.SetModified(true); });
            TProjectModel::EnsureEditMode(r);
            wb::project::TfrmSoWSSimulation d(r, s->AufbauLookupTabelle, &m_w, &r, s->FlaechenTabelle);
            result = run(d);
            // Read after the dialog has closed, since the dialog works on this same record and may
            // have changed the flag.
            useSimulation = r.fieldByName(QStringLiteral("bUseSimulation")).asBoolean();
        }
        // Stands after the block so that the source's change handler hears of the posting. When
        // the dialog was not accepted or the simulation is not in use, a record in edit stays in
        // edit.
        if (result == 1 && useSimulation && r.editing())
            r.post();
    }
}

} // namespace wb::window18599
