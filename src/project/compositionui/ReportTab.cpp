// The report tab of a project window: the block tree, the composition grid's buttons, menus and
// drags, the selection files, the default composition and the preview of one block.
#include "project/compositionui/ReportTab.h"

#include "project/composition/OutputPlan.h"
#include "project/composition/ReportRules.h"
#include "shell/base/Exceptions.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/data/MemTable.h"
#include "shell/dataui/TableModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace wb::project {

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
    TVariantDelegate(TReportTab& tab, QObject* parent) : QStyledItemDelegate(parent), m_tab(tab) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        if (!isVariantColumn(index))
            return nullptr; // kind and name of a block are not edited in the grid
        auto* c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("cbBerichtVariante"));
        for (const auto& [name, nr] : m_tab.VariantChoicesAt(index.row()))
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

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (isVariantColumn(index))
            option->text = m_tab.VariantCaption(index.data(Qt::EditRole));
    }

private:
    static bool isVariantColumn(const QModelIndex& index)
    {
        auto* m = qobject_cast<const wb::shell::TableModel*>(index.model());
        return m && index.column() == m->columnOfField(QStringLiteral("Variante"));
    }
    TReportTab& m_tab;
};

// The kinds of block ("Typ" of a composition row) as the grid names them.
const std::pair<const char*, int> kBlockKinds[] = {{"Textbaustein", 0}, {"Grafik", 1},  {"Tabelle", 2},
                                                   {"Formular", 3},     {"Variante", 4}, {"externe Datei", 5}};

TReportNode nodeOf(const QTreeWidgetItem& it)
{
    TReportNode node;
    node.Text = it.text(0);
    node.Image = it.data(0, kTreeImageRole).toInt();
    node.Category = it.data(0, kTreeCategoryRole).toBool();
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

TSelectionHost TReportTab::selectionHost() const
{
    const TReportFolders f = m_host.Folders ? m_host.Folders() : TReportFolders{};
    TSelectionHost h;
    h.Owner = m_host.Owner;
    h.BerichtDir = f.BerichtDir;
    h.ConfigDir = f.ConfigDir;
    h.ResourceDir = f.ResourceDir;
    h.Error = [this](const QString& text) { message(QStringLiteral("Fehler"), text); };
    h.Confirm = m_host.Confirm;
    if (m_host.ChooseFile) {
        h.ChooseOpenFile = [this](const QString& t, const QString& d, const QString& f) { return m_host.ChooseFile(false, t, d, f); };
        h.ChooseSaveFile = [this](const QString& t, const QString& d, const QString& f) { return m_host.ChooseFile(true, t, d, f); };
    }
    return h;
}

TReportPageHost TReportTab::pageHost() const
{
    TReportPageHost h;
    h.Owner = m_host.Owner;
    h.Catalogues = m_host.Catalogues ? m_host.Catalogues() : TBlockCatalogues{};
    h.Context = m_host.Context ? m_host.Context() : TBlockContext{};
    h.Message = m_host.Message;
    h.Confirm = m_host.Confirm;
    h.ExecFormat = m_host.ExecFormat;
    return h;
}

void TReportTab::message(const QString& caption, const QString& text) const
{
    if (m_host.Message)
        m_host.Message(caption, text);
    else if (caption == QLatin1String("Fehler"))
        QMessageBox::critical(m_host.Owner, caption, text);
    else
        QMessageBox::information(m_host.Owner, caption, text);
}

int TReportTab::defaultLevel() const
{
    return m_model.CurrentVariant() == 0 ? m_host.MasterLevel : m_host.VariantLevel;
}

TReportTab::TReportTab(TProjectModel& model, QWidget* page, QVBoxLayout* layout, QTableView* grid, TReportTabHost host)
    : QObject(page), m_model(model), m_grid(grid), m_host(std::move(host))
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
    m_include = include;
    m_exclude = exclude;
    m_excludeAll = clear;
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
                message(QStringLiteral("Fehler"), e.message());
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
    if (QTableView* grid = m_grid) {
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
        if (auto* m = qobject_cast<wb::shell::TableModel*>(grid->model())) {
            // the block's kind by name, the block, the variant whose data it shows
            QList<std::pair<QString, QVariant>> kinds;
            for (const auto& [text, kind] : kBlockKinds)
                kinds.push_back({QString::fromUtf8(text), kind});
            m->setChoices(QStringLiteral("Typ"), kinds);
            wb::shell::showColumns(*grid, {{QStringLiteral("Typ"), QStringLiteral("Typ")},
                                           {QStringLiteral("Bezeichnung"), QStringLiteral("Baustein")},
                                           {QStringLiteral("Variante"), QStringLiteral("Variante")}});
            // the block's name takes the grid's free width, so that long names are read whole
            const auto stretchName = [grid, m] {
                const int c = m->columnOfField(QStringLiteral("Bezeichnung"));
                if (c >= 0 && c < grid->horizontalHeader()->count())
                    grid->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
            };
            stretchName();
            connect(m, &QAbstractItemModel::modelReset, grid, stretchName);
        }
    }
    // grid rows dropped on the tree are removed
    new TDropFilter(
        SrcList->viewport(), [this](QObject* source, const QPoint&) { return SrcListDragOver(source); },
        [this](QObject* source, const QPoint&) { SrcListDragDrop(source); });
}

void TReportTab::FillBerichtBausteine()
{
    if (!SrcList)
        return;
    FillReportTree(*SrcList,
                                BuildReportTree(pageHost().Catalogues, m_model.ProjectKind, m_model.CurrentVariant(), m_model.VariantNames));
    if (cbBericht)
        FillSelectionCombo(*cbBericht, selectionHost().BerichtDir);
}

void TReportTab::IncludeBtnClick()
{
    if (QTreeWidgetItem* it = SrcList ? SrcList->currentItem() : nullptr)
        IncludeReportBlock(m_model, nodeOf(*it));
    UpdateReportButtons();
}

std::vector<qint64> TReportTab::selectedIds() const
{
    return m_host.SelectedIds ? m_host.SelectedIds() : gridSelection(m_grid);
}

std::vector<qint64> TReportTab::gridSelection(QTableView* view)
{
    std::vector<qint64> ids;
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

QString TReportTab::fileDialog(QWidget* owner, bool save, const QString& title, const QString& folder, const QString& filter)
{
    return save ? QFileDialog::getSaveFileName(owner, title, folder, filter)
                : QFileDialog::getOpenFileName(owner, title, folder, filter);
}

bool TReportTab::programPreview(QWidget* owner, int variant, const QString& block,
                                const std::function<void(const QString&, const QString&)>& message)
{
    using Hook = bool(QWidget*, int, const QString&);
    const auto hook = wb::shell::formRegistry().hook<Hook>(QString::fromLatin1(wb::shell::forms::kProjectPreview));
    if (!hook) {
        const QString text = QStringLiteral("Die Vorschau ist in dieser Programmversion nicht verfügbar.");
        if (message)
            message(QStringLiteral("Hinweis"), text);
        else
            QMessageBox::information(owner, QStringLiteral("Hinweis"), text);
        return false;
    }
    return hook(owner, variant, block);
}

void TReportTab::RemoveBerichtBausteine()
{
    const std::vector<qint64> ids = selectedIds();
    if (ids.empty())
        return;
    RemoveReportBlocks(m_model, ids);
    m_model.SetModified(true);
    if (QTableView* view = m_grid)
        view->clearSelection();
}

void TReportTab::ExcludeBtnClick()
{
    RemoveBerichtBausteine();
    UpdateReportButtons();
}

void TReportTab::ExclAllBtnClick()
{
    TReportPageHost h = pageHost();
    if (ClearCompositionAsked(m_model, h))
        UpdateReportButtons();
}

void TReportTab::btnBerichtSpeichernClick()
{
    TSelectionHost h = selectionHost();
    SaveSelectionDialog(m_model, h);
}

void TReportTab::btnBerichtLadenClick()
{
    TSelectionHost h = selectionHost();
    if (LoadSelectionDialog(m_model, h, m_model.CurrentVariant()))
        UpdateReportButtons();
}

void TReportTab::btnHoleBerichtClick()
{
    if (!cbBericht)
        return;
    TSelectionHost h = selectionHost();
    const QString file = chosenSelectionFile(h.BerichtDir, cbBericht->currentText());
    if (file.isEmpty())
        return; // nothing chosen or no such file: silently
    if (LoadSelectionByName(m_model, h, QFileInfo(file).completeBaseName(), m_model.CurrentVariant()))
        UpdateReportButtons();
}

void TReportTab::btnAddFileClick()
{
    TReportPageHost h = pageHost();
    std::function<QString(const QString&, const QString&, const QString&)> choose;
    if (m_host.ChooseFile)
        choose = [this](const QString& t, const QString& d, const QString& f) { return m_host.ChooseFile(false, t, d, f); };
    if (AddTextFileDialog(m_model, h, m_model.ProjectPath, choose)) {
        MemTable& b = *m_model.Tables().BerichtTabelle;
        if (b.state() == wb::shell::DataSetState::Insert)
            b.post();
        UpdateReportButtons();
    }
}

void TReportTab::btnBearbeitenClick()
{
    MemTable& b = *m_model.Tables().BerichtTabelle;
    if (b.isEmpty())
        return;
    const std::vector<qint64> ids = selectedIds();
    const qint64 id = ids.size() == 1 ? ids.front() : b.fieldByName(QStringLiteral("ID")).asLargeInt();
    TReportPageHost h = pageHost();
    EditReportBlock(m_model, h, id);
}

void TReportTab::btnFormatClick()
{
    TReportPageHost h = pageHost();
    FormatReportBlock(m_model, h, selectedIds());
}

void TReportTab::btnVorschauClick()
{
    QWidget* focus = QApplication::focusWidget();
    const auto inside = [focus](QWidget* w) { return w && focus && (focus == w || w->isAncestorOf(focus)); };
    if (inside(SrcList))
        SrcVorschauClick();
    else if (inside(m_grid))
        DstVorschauClick();
}

bool TReportTab::previewBlock(int variant, const QString& block)
{
    return m_host.Preview ? m_host.Preview(variant, block) : programPreview(m_host.Owner, variant, block, m_host.Message);
}

void TReportTab::DstVorschauClick()
{
    const std::vector<qint64> ids = selectedIds();
    QStringList names;
    int variant = m_model.CurrentVariant();
    MemTable& b = *m_model.Tables().BerichtTabelle;
    for (qint64 id : ids)
        if (b.locate(QStringLiteral("ID"), id)) {
            names << b.fieldByName(QStringLiteral("Bezeichnung")).asString();
            variant = b.fieldByName(QStringLiteral("Variante")).asInteger();
        }
    if (const auto r = checkGridPreview(names)) {
        message(r->Caption, r->Text);
        return;
    }
    previewBlock(variant, names.front());
}

void TReportTab::SrcVorschauClick()
{
    QTreeWidgetItem* it = SrcList ? SrcList->currentItem() : nullptr;
    if (!it)
        return;
    const bool category = it->data(0, kTreeCategoryRole).toBool();
    if (const auto r = checkTreePreview(it->text(0), category)) {
        if (!r->Text.isEmpty())
            message(r->Caption, r->Text);
        return;
    }
    if (category)
        return;
    previewBlock(m_host.TreePreviewShownVariant ? m_model.CurrentVariant() : -1, it->text(0));
}

std::vector<std::pair<QString, int>> TReportTab::VariantChoicesAt(int row)
{
    const std::vector<qint64> ids = CompositionIds(m_model, m_model.CurrentVariant());
    MemTable& b = *m_model.Tables().BerichtTabelle;
    if (row < 0 || row >= int(ids.size()) || !b.locate(QStringLiteral("ID"), ids[std::size_t(row)]))
        return {};
    const TReportPageHost h = pageHost();
    return ReportVariantChoices(m_model, h.Catalogues, h.Context,
                                             b.fieldByName(QStringLiteral("Bezeichnung")).asString(),
                                             b.fieldByName(QStringLiteral("Variante")).asInteger());
}

QString TReportTab::VariantCaption(const QVariant& nr) const
{
    bool ok = false;
    const int n = nr.toInt(&ok);
    if (ok && n == 0)
        return QStringLiteral("Stammdaten");
    if (ok)
        for (const QString& name : m_model.VariantNames)
            if (m_model.FindVNr(name) == n)
                return name;
    return QStringLiteral("<keine Variante>");
}

bool TReportTab::BerichtGridDragOver(QObject* source, const QPoint& at) const
{
    QTableView* grid = m_grid;
    if (!grid || !source)
        return false;
    if (source == SrcList || source == SrcList->viewport()) {
        QTreeWidgetItem* item = SrcList->currentItem();
        return item && !item->data(0, kTreeCategoryRole).toBool();
    }
    if (source != grid && source != grid->viewport())
        return false;
    const std::vector<qint64> ids = selectedIds();
    const QModelIndex over = grid->indexAt(at);
    if (ids.size() != 1 || !over.isValid())
        return false;
    const std::vector<qint64> rows = CompositionIds(m_model, m_model.CurrentVariant());
    return over.row() < int(rows.size()) && rows[std::size_t(over.row())] != ids.front();
}

void TReportTab::BerichtGridDragDrop(QObject* source, const QPoint& at)
{
    if (!BerichtGridDragOver(source, at))
        return;
    QTableView* grid = m_grid;
    const int target = grid->indexAt(at).row();
    if (source == SrcList || source == SrcList->viewport()) {
        if (QTreeWidgetItem* item = SrcList->currentItem(); item && !reportBlockRefused(m_model, nodeOf(*item)))
            DropTreeItem(m_model, *item, target);
    } else {
        MoveReportRow(m_model, selectedIds().front(), target);
        m_model.SetModified(true);
    }
    UpdateReportButtons();
}

bool TReportTab::SrcListDragOver(QObject* source) const
{
    QTableView* grid = m_grid;
    return source && grid && (source == grid || source == grid->viewport());
}

void TReportTab::SrcListDragDrop(QObject* source)
{
    if (!SrcListDragOver(source))
        return;
    RemoveBerichtBausteine();
    UpdateReportButtons();
}

void TReportTab::UpdateReportButtons()
{
    if (!SrcList)
        return;
    bool block = false;
    for (int i = 0; i < SrcList->topLevelItemCount() && !block; ++i)
        block = SrcList->topLevelItem(i)->childCount() > 0;
    const TReportButtons b =
        reportButtons(block, int(CompositionIds(m_model, m_model.CurrentVariant()).size()));
    m_include->setEnabled(b.Include);
    m_exclude->setEnabled(b.Exclude);
    m_excludeAll->setEnabled(b.ExcludeAll);
}

void TReportTab::SaveBerichtVorgabe()
{
    if (!cbVorgabe || !cbVorgabe->isChecked() || (m_host.Shown && !m_host.Shown()))
        return;
    TSelectionHost h = selectionHost();
    SaveSelectionAsDefault(m_model, h, defaultLevel());
    cbVorgabe->setChecked(false);
}

void TReportTab::Enter()
{
    TSelectionHost h = selectionHost();
    FillEmptyComposition(m_model, h, m_model.CurrentVariant(), defaultLevel());
    FillBerichtBausteine();
    UpdateReportButtons();
}

} // namespace wb::project
