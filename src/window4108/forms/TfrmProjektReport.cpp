// The "Bericht" tab of the residential window: the tree of available blocks, the composition
// grid of the shown variant, the selection files and the preview of one block.
#include "window4108/forms/TfrmProjekt.h"
#include "window4108/model/ReportTab.h"

#include "project/composition/OutputPlan.h"
#include "project/compositionui/ReportPage.h"
#include "project/compositionui/ReportSelection.h"
#include "shell/app/TfrmMain.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/dataui/TableModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

namespace wb::window4108 {

using wb::shell::MemTable;

namespace {

// Drags between the tree and the composition grid: the target asks whether it takes the drag
// (by its source) and runs the drop.
class TDropFilter final : public QObject {
public:
    TDropFilter(QWidget* target, std::function<bool(QObject*, const QPoint&)> accepts,
                std::function<void(QObject*, const QPoint&)> drop)
        : QObject(target), m_accepts(std::move(accepts)), m_drop(std::move(drop))
    {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* d = static_cast<QDropEvent*>(e);
            if (m_accepts(d->source(), d->position().toPoint()))
                d->acceptProposedAction();
            else
                d->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            if (m_accepts(d->source(), d->position().toPoint())) {
                d->acceptProposedAction();
                m_drop(d->source(), d->position().toPoint());
            }
            return true;
        }
        default: return false;
        }
    }

private:
    std::function<bool(QObject*, const QPoint&)> m_accepts;
    std::function<void(QObject*, const QPoint&)> m_drop;
};

// The "Variante" column of the composition grid chooses among the variants the block may stand in.
class TVariantDelegate final : public QStyledItemDelegate {
public:
    TVariantDelegate(TfrmProjekt& window, QObject* parent) : QStyledItemDelegate(parent), m_window(window) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& index) const override
    {
        if (!isVariantColumn(index))
            return QStyledItemDelegate::createEditor(parent, o, index);
        auto* c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("cbBerichtVariante"));
        for (const auto& [name, nr] : m_window.ReportVariantChoicesAt(index.row()))
            c->addItem(name, nr);
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(editor); c && isVariantColumn(index))
            c->setCurrentIndex(std::max(0, c->findData(index.data(Qt::EditRole).toInt())));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(editor); c && isVariantColumn(index)) {
            if (c->currentIndex() >= 0)
                model->setData(index, c->currentData(), Qt::EditRole);
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }

private:
    static bool isVariantColumn(const QModelIndex& index)
    {
        auto* m = qobject_cast<const wb::shell::TableModel*>(index.model());
        return m && index.column() == m->columnOfField(QStringLiteral("Variante"));
    }
    TfrmProjekt& m_window;
};

TReportNode nodeOf(const QTreeWidgetItem& it)
{
    TReportNode node;
    node.Text = it.text(0);
    node.Image = it.data(0, wb::project::kTreeImageRole).toInt();
    node.Category = it.data(0, wb::project::kTreeCategoryRole).toBool();
    return node;
}

QPushButton* addButton(QWidget* parent, QLayout* l, const char* name, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    l->addWidget(b);
    return b;
}

} // namespace

std::function<wb::project::TBlockCatalogues()>& TfrmProjekt::reportCatalogueSource()
{
    static std::function<wb::project::TBlockCatalogues()> f;
    return f;
}

std::function<TReportFolders()>& TfrmProjekt::reportFolders()
{
    static std::function<TReportFolders()> f;
    return f;
}

std::function<QString(bool save, const QString& title, const QString& folder, const QString& filter)>&
TfrmProjekt::reportFileAnswer()
{
    static std::function<QString(bool, const QString&, const QString&, const QString&)> f;
    return f;
}

wb::project::TBlockCatalogues TfrmProjekt::ReportCatalogues() const
{
    return reportCatalogueSource() ? reportCatalogueSource()() : TProjektWindow::ReportCatalogues();
}

TReportFolders TfrmProjekt::reportFolderSet() const
{
    if (reportFolders())
        return reportFolders()();
    TReportFolders f;
    if (wb::shell::TfrmMain* m = wb::shell::frmMain()) {
        f.BerichtDir = m->BerichtDir();
        f.ConfigDir = m->ConfigDir();
    }
    f.ResourceDir = wb::resourceDir();
    for (QString* d : {&f.BerichtDir, &f.ConfigDir, &f.ResourceDir})
        if (!d->isEmpty() && !d->endsWith(QLatin1Char('/')))
            *d += QLatin1Char('/');
    return f;
}

wb::project::TSelectionHost TfrmProjekt::selectionHost()
{
    const TReportFolders f = reportFolderSet();
    wb::project::TSelectionHost h;
    h.Owner = this;
    h.BerichtDir = f.BerichtDir;
    h.ConfigDir = f.ConfigDir;
    h.ResourceDir = f.ResourceDir;
    h.Error = [this](const QString& text) { box(QStringLiteral("Fehler"), text); };
    h.Confirm = [this](const QString& text) { return ask(text); };
    if (reportFileAnswer()) {
        h.ChooseOpenFile = [](const QString& t, const QString& d, const QString& f) { return reportFileAnswer()(false, t, d, f); };
        h.ChooseSaveFile = [](const QString& t, const QString& d, const QString& f) { return reportFileAnswer()(true, t, d, f); };
    }
    return h;
}

wb::project::TReportPageHost TfrmProjekt::reportPageHost()
{
    wb::project::TReportPageHost h;
    h.Owner = this;
    h.Catalogues = ReportCatalogues();
    h.Context = ReportContext();
    h.Message = [this](const QString& caption, const QString& text) { box(caption, text); };
    h.Confirm = [this](const QString& text) { return ask(text); };
    if (modalAnswer()) {
        h.ExecFormat = [](wb::project::TFormatForm& d) { return modalAnswer()(reinterpret_cast<QDialog&>(d)); };
    }
    return h;
}

void TfrmProjekt::makeReportPage(QWidget* page, QVBoxLayout* layout)
{
    SrcList = new QTreeWidget(page);
    SrcList->setObjectName(QStringLiteral("SrcList"));
    SrcList->setHeaderHidden(true);
    SrcList->setDragEnabled(true);
    SrcList->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->insertWidget(0, SrcList, 1);

    auto* bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("pnlBerichtBtns"));
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(0, 0, 0, 0);
    QPushButton* include = addButton(bar, bl, "btnInclude", "Hinzufügen");
    QPushButton* exclude = addButton(bar, bl, "btnExclude", "Entfernen");
    QPushButton* clear = addButton(bar, bl, "btnExcludeAll", "Löschen");
    QPushButton* save = addButton(bar, bl, "btnBerichtSpeichern", "Speichern");
    QPushButton* load = addButton(bar, bl, "btnBerichtLaden", "Laden");
    cbBericht = new QComboBox(bar);
    cbBericht->setObjectName(QStringLiteral("cbBericht"));
    cbBericht->setEditable(true);
    bl->addWidget(cbBericht);
    QPushButton* fetch = addButton(bar, bl, "btnHoleBericht", "...");
    QPushButton* file = addButton(bar, bl, "btnAddFile", "Datei einfügen");
    QPushButton* edit = addButton(bar, bl, "btnBerichtBearbeiten", "Bearbeiten");
    QPushButton* format = addButton(bar, bl, "btnFormat", "Format");
    QPushButton* preview = addButton(bar, bl, "btnVorschau", "Vorschau");
    cbVorgabe = new QCheckBox(QStringLiteral("als Vorgabe speichern"), bar);
    cbVorgabe->setObjectName(QStringLiteral("cbVorgabe"));
    bl->addWidget(cbVorgabe);
    layout->insertWidget(1, bar);

    const auto guarded = [this](std::function<void()> f) {
        return [this, f = std::move(f)] {
            try {
                f();
            } catch (const wb::shell::EAbort&) {
            } catch (const EGUIException& e) {
                box(QStringLiteral("Fehler"), e.message());
            }
        };
    };
    connect(include, &QPushButton::clicked, this, guarded([this] { IncludeBtnClick(); }));
    connect(SrcList, &QTreeWidget::itemDoubleClicked, this, guarded([this] { IncludeBtnClick(); }));
    connect(exclude, &QPushButton::clicked, this, guarded([this] { ExcludeBtnClick(); }));
    connect(clear, &QPushButton::clicked, this, guarded([this] { ExclAllBtnClick(); }));
    connect(save, &QPushButton::clicked, this, guarded([this] { btnBerichtSpeichernClick(); }));
    connect(load, &QPushButton::clicked, this, guarded([this] { btnBerichtLadenClick(); }));
    connect(fetch, &QPushButton::clicked, this, guarded([this] { btnHoleBerichtClick(); }));
    connect(file, &QPushButton::clicked, this, guarded([this] { btnAddFileClick(); }));
    connect(edit, &QPushButton::clicked, this, guarded([this] { btnBearbeitenClick(); }));
    connect(format, &QPushButton::clicked, this, guarded([this] { btnFormatClick(); }));
    connect(preview, &QPushButton::clicked, this, guarded([this] { btnVorschauClick(); }));

    // the menus of the tree and of the grid
    auto* src = new QMenu(SrcList);
    src->setObjectName(QStringLiteral("SrcPopupMenu"));
    connect(src->addAction(QStringLiteral("Vorschau ...")), &QAction::triggered, this, guarded([this] { SrcVorschauClick(); }));
    connect(SrcList, &QWidget::customContextMenuRequested, this, [this, src](const QPoint& p) {
        src->popup(SrcList->viewport()->mapToGlobal(p));
    });
    if (QTableView* grid = berichtGrid()) {
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        grid->setDragEnabled(true);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        auto* dst = new QMenu(grid);
        dst->setObjectName(QStringLiteral("DstPopupMenu"));
        connect(dst->addAction(QStringLiteral("Löschen")), &QAction::triggered, this, guarded([this] { ExcludeBtnClick(); }));
        connect(dst->addAction(QStringLiteral("Alles Löschen")), &QAction::triggered, this, guarded([this] { ExclAllBtnClick(); }));
        connect(dst->addAction(QStringLiteral("Text bearbeiten ...")), &QAction::triggered, this,
                guarded([this] { btnBearbeitenClick(); }));
        connect(dst->addAction(QStringLiteral("Format bearbeiten ...")), &QAction::triggered, this,
                guarded([this] { btnFormatClick(); }));
        connect(dst->addAction(QStringLiteral("Vorschau ...")), &QAction::triggered, this, guarded([this] { DstVorschauClick(); }));
        connect(grid, &QWidget::customContextMenuRequested, this, [grid, dst](const QPoint& p) {
            dst->popup(grid->viewport()->mapToGlobal(p));
        });
        connect(grid, &QAbstractItemView::doubleClicked, this, guarded([this] { DstVorschauClick(); }));
        // a tree block dropped on the grid goes in at the row under the mouse; a grid row dropped
        // on another row moves there
        new TDropFilter(
            grid->viewport(), [this](QObject* source, const QPoint& at) { return BerichtGridDragOver(source, at); },
            [this](QObject* source, const QPoint& at) { BerichtGridDragDrop(source, at); });
        grid->setItemDelegate(new TVariantDelegate(*this, grid));
    }
    // grid rows dropped on the tree are removed
    new TDropFilter(
        SrcList->viewport(), [this](QObject* source, const QPoint&) { return SrcListDragOver(source); },
        [this](QObject* source, const QPoint&) { SrcListDragDrop(source); });
}

QTableView* TfrmProjekt::berichtGrid() const
{
    return m_pages ? m_pages->findChild<QTableView*>(QStringLiteral("cxGridBerichtDBTableView1")) : nullptr;
}

void TfrmProjekt::FillBerichtBausteine()
{
    if (!SrcList)
        return;
    wb::project::FillReportTree(*SrcList,
                                wb::project::BuildReportTree(ReportCatalogues(), ProjectKind(), CurrentVariant(), model().VariantNames));
    if (cbBericht)
        wb::project::FillSelectionCombo(*cbBericht, reportFolderSet().BerichtDir);
}

void TfrmProjekt::IncludeBtnClick()
{
    if (QTreeWidgetItem* it = SrcList ? SrcList->currentItem() : nullptr)
        IncludeReportBlock(model(), nodeOf(*it));
    UpdateReportButtons();
}

std::vector<qint64> TfrmProjekt::selectedReportIds() const
{
    std::vector<qint64> ids;
    if (selectionSource()) {
        for (int id : selectionSource()(wb::project::tagBericht))
            ids.push_back(id);
        return ids;
    }
    QTableView* view = berichtGrid();
    auto* m = view ? qobject_cast<wb::shell::TableModel*>(view->model()) : nullptr;
    if (!m || !view->selectionModel())
        return ids;
    const int col = m->columnOfField(QStringLiteral("ID"));
    if (col < 0)
        return ids;
    for (const QModelIndex& r : view->selectionModel()->selectedRows())
        ids.push_back(m->data(m->index(r.row(), col), Qt::EditRole).toLongLong());
    return ids;
}

void TfrmProjekt::RemoveBerichtBausteine()
{
    const std::vector<qint64> ids = selectedReportIds();
    if (ids.empty())
        return;
    RemoveReportBlocks(model(), ids);
    SetModified(true);
    if (QTableView* view = berichtGrid())
        view->clearSelection();
}

void TfrmProjekt::ExcludeBtnClick()
{
    RemoveBerichtBausteine();
    UpdateReportButtons();
}

void TfrmProjekt::ExclAllBtnClick()
{
    wb::project::TReportPageHost h = reportPageHost();
    if (wb::project::ClearCompositionAsked(model(), h))
        UpdateReportButtons();
}

void TfrmProjekt::btnBerichtSpeichernClick()
{
    wb::project::TSelectionHost h = selectionHost();
    wb::project::SaveSelectionDialog(model(), h);
}

void TfrmProjekt::btnBerichtLadenClick()
{
    wb::project::TSelectionHost h = selectionHost();
    if (wb::project::LoadSelectionDialog(model(), h, CurrentVariant()))
        UpdateReportButtons();
}

void TfrmProjekt::btnHoleBerichtClick()
{
    if (!cbBericht)
        return;
    wb::project::TSelectionHost h = selectionHost();
    const QString file = chosenSelectionFile(h.BerichtDir, cbBericht->currentText());
    if (file.isEmpty())
        return; // nothing chosen or no such file: silently
    if (wb::project::LoadSelectionByName(model(), h, QFileInfo(file).completeBaseName(), CurrentVariant()))
        UpdateReportButtons();
}

void TfrmProjekt::btnAddFileClick()
{
    wb::project::TReportPageHost h = reportPageHost();
    std::function<QString(const QString&, const QString&, const QString&)> choose;
    if (reportFileAnswer())
        choose = [](const QString& t, const QString& d, const QString& f) { return reportFileAnswer()(false, t, d, f); };
    if (wb::project::AddTextFileDialog(model(), h, model().ProjectPath, choose)) {
        MemTable& b = *Tables().BerichtTabelle;
        if (b.state() == wb::shell::DataSetState::Insert)
            b.post();
        UpdateReportButtons();
    }
}

void TfrmProjekt::btnBearbeitenClick()
{
    MemTable& b = *Tables().BerichtTabelle;
    if (b.isEmpty())
        return;
    const std::vector<qint64> ids = selectedReportIds();
    const qint64 id = ids.size() == 1 ? ids.front() : b.fieldByName(QStringLiteral("ID")).asLargeInt();
    wb::project::TReportPageHost h = reportPageHost();
    wb::project::EditReportBlock(model(), h, id);
}

void TfrmProjekt::btnFormatClick()
{
    wb::project::TReportPageHost h = reportPageHost();
    wb::project::FormatReportBlock(model(), h, selectedReportIds());
}

void TfrmProjekt::btnVorschauClick()
{
    QWidget* focus = QApplication::focusWidget();
    const auto inside = [focus](QWidget* w) { return w && focus && (focus == w || w->isAncestorOf(focus)); };
    if (inside(SrcList))
        SrcVorschauClick();
    else if (inside(berichtGrid()))
        DstVorschauClick();
}

std::function<bool(int variant, const QString& block)>& TfrmProjekt::previewAnswer()
{
    static std::function<bool(int, const QString&)> f;
    return f;
}

bool TfrmProjekt::previewBlock(int variant, const QString& block)
{
    if (previewAnswer())
        return previewAnswer()(variant, block);
    using Hook = bool(QWidget*, int, const QString&);
    const auto hook = wb::shell::formRegistry().hook<Hook>(QString::fromLatin1(wb::shell::forms::kProjectPreview));
    if (!hook) {
        box(QStringLiteral("Hinweis"), QStringLiteral("Die Vorschau ist in dieser Programmversion nicht verfügbar."));
        return false;
    }
    return hook(this, variant, block);
}

void TfrmProjekt::DstVorschauClick()
{
    const std::vector<qint64> ids = selectedReportIds();
    QStringList names;
    int variant = CurrentVariant();
    MemTable& b = *Tables().BerichtTabelle;
    for (qint64 id : ids)
        if (b.locate(QStringLiteral("ID"), id)) {
            names << b.fieldByName(QStringLiteral("Bezeichnung")).asString();
            variant = b.fieldByName(QStringLiteral("Variante")).asInteger();
        }
    if (const auto r = wb::project::checkGridPreview(names)) {
        box(r->Caption, r->Text);
        return;
    }
    previewBlock(variant, names.front());
}

void TfrmProjekt::SrcVorschauClick()
{
    QTreeWidgetItem* it = SrcList ? SrcList->currentItem() : nullptr;
    if (!it)
        return;
    const bool category = it->data(0, wb::project::kTreeCategoryRole).toBool();
    if (const auto r = wb::project::checkTreePreview(it->text(0), category)) {
        if (!r->Text.isEmpty())
            box(r->Caption, r->Text);
        return;
    }
    if (category)
        return;
    previewBlock(-1, it->text(0));
}

std::vector<std::pair<QString, int>> TfrmProjekt::ReportVariantChoicesAt(int row)
{
    const std::vector<qint64> ids = wb::project::CompositionIds(model(), CurrentVariant());
    MemTable& b = *Tables().BerichtTabelle;
    if (row < 0 || row >= int(ids.size()) || !b.locate(QStringLiteral("ID"), ids[std::size_t(row)]))
        return {};
    return wb::project::ReportVariantChoices(model(), ReportCatalogues(), ReportContext(),
                                             b.fieldByName(QStringLiteral("Bezeichnung")).asString(),
                                             b.fieldByName(QStringLiteral("Variante")).asInteger());
}

bool TfrmProjekt::BerichtGridDragOver(QObject* source, const QPoint& at) const
{
    QTableView* grid = berichtGrid();
    if (!grid || !source)
        return false;
    if (source == SrcList || source == SrcList->viewport()) {
        QTreeWidgetItem* item = SrcList->currentItem();
        return item && !item->data(0, wb::project::kTreeCategoryRole).toBool();
    }
    if (source != grid && source != grid->viewport())
        return false;
    const std::vector<qint64> ids = selectedReportIds();
    const QModelIndex over = grid->indexAt(at);
    if (ids.size() != 1 || !over.isValid())
        return false;
    const std::vector<qint64> rows = wb::project::CompositionIds(const_cast<TfrmProjekt*>(this)->model(), CurrentVariant());
    return over.row() < int(rows.size()) && rows[std::size_t(over.row())] != ids.front();
}

void TfrmProjekt::BerichtGridDragDrop(QObject* source, const QPoint& at)
{
    if (!BerichtGridDragOver(source, at))
        return;
    QTableView* grid = berichtGrid();
    const int target = grid->indexAt(at).row();
    if (source == SrcList || source == SrcList->viewport()) {
        if (QTreeWidgetItem* item = SrcList->currentItem(); item && !reportBlockRefused(model(), nodeOf(*item)))
            wb::project::DropTreeItem(model(), *item, target);
    } else {
        MoveReportRow(model(), selectedReportIds().front(), target);
        SetModified(true);
    }
    UpdateReportButtons();
}

bool TfrmProjekt::SrcListDragOver(QObject* source) const
{
    QTableView* grid = berichtGrid();
    return source && grid && (source == grid || source == grid->viewport());
}

void TfrmProjekt::SrcListDragDrop(QObject* source)
{
    if (!SrcListDragOver(source))
        return;
    RemoveBerichtBausteine();
    UpdateReportButtons();
}

void TfrmProjekt::UpdateReportButtons()
{
    if (!m_pages || !SrcList)
        return;
    bool block = false;
    for (int i = 0; i < SrcList->topLevelItemCount() && !block; ++i)
        block = SrcList->topLevelItem(i)->childCount() > 0;
    const TReportButtons b =
        reportButtons(block, int(wb::project::CompositionIds(model(), CurrentVariant()).size()));
    if (QWidget* w = control(QStringLiteral("btnInclude")))
        w->setEnabled(b.Include);
    if (QWidget* w = control(QStringLiteral("btnExclude")))
        w->setEnabled(b.Exclude);
    if (QWidget* w = control(QStringLiteral("btnExcludeAll")))
        w->setEnabled(b.ExcludeAll);
}

void TfrmProjekt::SaveBerichtVorgabe()
{
    QWidget* shown = ProjektNotebook ? ProjektNotebook->widget(m_shownTab) : nullptr;
    if (!cbVorgabe || !cbVorgabe->isChecked() || !shown || shown->objectName() != QLatin1String("TPBericht"))
        return;
    wb::project::TSelectionHost h = selectionHost();
    wb::project::SaveSelectionAsDefault(model(), h, CurrentVariant() == 0 ? 1 : 0);
    cbVorgabe->setChecked(false);
}

void TfrmProjekt::enterReportTab()
{
    wb::project::TSelectionHost h = selectionHost();
    wb::project::FillEmptyComposition(model(), h, CurrentVariant(), CurrentVariant() == 0 ? 1 : 0);
    FillBerichtBausteine();
    UpdateReportButtons();
}

} // namespace wb::window4108
