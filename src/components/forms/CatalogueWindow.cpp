#include "components/forms/CatalogueWindow.h"

#include "components/catalogue/LexTreeModel.h"
#include "components/forms/FormPlacement.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/data/DatabaseError.h"
#include "shell/dataext/DataSource.h"
#include "shell/datamodule/TData.h"
#include "shell/dataui/DBNavigator.h"
#include "shell/dataui/DescriptorForm.h"
#include "shell/dataui/FieldBinder.h"
#include "shell/dataui/TableModel.h"
#include "shell/editor/LexSuch.h"
#include "shell/util/Helpers.h"
#include "shell/base/SafeFile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace wb::components {

using namespace wb::catalogue;
using wb::shell::DataSetState;
using wb::shell::DataSource;
using wb::shell::MemTable;

namespace {

struct GridLookup {
    MemTable* table;
    QString key, list;
};

// Lookup columns show the looked-up text (empty without a match).
class CaptionedModel : public shell::TableModel {
public:
    CaptionedModel(DataSource* s, std::map<QString, GridLookup> lookups, QObject* parent)
        : TableModel(s, parent), m_lookups(std::move(lookups))
    {
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant v = TableModel::data(index, role);
        if (role != Qt::DisplayRole || m_lookups.empty())
            return v;
        const auto it = m_lookups.find(headerData(index.column(), Qt::Horizontal, Qt::UserRole).toString().toUpper());
        if (it == m_lookups.end() || !it->second.table->active())
            return v;
        const QVariant raw = TableModel::data(index, Qt::EditRole);
        if (!raw.isValid() || raw.isNull())
            return QString();
        const QVariant text = it->second.table->lookup(it->second.key, {raw}, it->second.list);
        return text.isValid() ? text.toString() : QString();
    }

private:
    std::map<QString, GridLookup> m_lookups; // by upper-cased field name
};

// Float cells are edited as text with the decimal comma; a typed "." becomes ",".
class DecimalCommaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        if (!isFloat(i))
            return QStyledItemDelegate::createEditor(parent, o, i);
        auto* e = new QLineEdit(parent);
        e->installEventFilter(const_cast<DecimalCommaDelegate*>(this));
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override
    {
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (!e || !isFloat(i))
            return QStyledItemDelegate::setEditorData(editor, i);
        const QVariant v = i.data(Qt::EditRole);
        e->setText(v.isNull() || !v.isValid() ? QString() : util::ProgramFloatToText(v.toDouble()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override
    {
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (!e || !isFloat(i))
            return QStyledItemDelegate::setModelData(editor, m, i);
        if (e->text().trimmed().isEmpty()) {
            m->setData(i, QVariant());
            return;
        }
        bool ok = false;
        const double d = util::ProgramTextToFloat(e->text(), &ok);
        if (ok)
            m->setData(i, d);
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (ev->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(ev);
            if (k->text() == QLatin1String(".")) {
                if (auto* e = qobject_cast<QLineEdit*>(o))
                    e->insert(QStringLiteral(","));
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, ev);
    }

private:
    static bool isFloat(const QModelIndex& i)
    {
        auto* m = qobject_cast<const shell::TableModel*>(i.model());
        const int f = m ? m->fieldOfColumn(i.column()) : -1;
        return f >= 0 && m->dataSource()->dataSet()->fieldDef(f).type == shell::FieldType::Float;
    }
};

QList<shell::ChoiceItem> itemsOf(const QString& text)
{
    QList<shell::ChoiceItem> items;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const int eq = line.lastIndexOf(u'=');
        items << shell::ChoiceItem{line.left(eq), QVariant(line.mid(eq + 1))};
    }
    return items;
}

shell::FieldDescriptor descriptorOf(const CatalogueField& f)
{
    shell::FieldDescriptor d;
    d.name = f.name;
    d.field = f.field;
    d.caption = f.caption;
    d.hint = f.hint;
    d.minimum = f.minimum;
    d.maximum = f.maximum;
    d.decimals = f.decimals;
    d.step = f.step;
    switch (f.kind) {
    case InputKind::Text: d.kind = shell::DescriptorKind::Text; break;
    case InputKind::Float: d.kind = shell::DescriptorKind::DoubleSpin; break;
    case InputKind::Integer: d.kind = shell::DescriptorKind::Spin; break;
    case InputKind::Check:
    case InputKind::UpdateLock: d.kind = shell::DescriptorKind::Check; break;
    case InputKind::Memo: d.kind = shell::DescriptorKind::Memo; break;
    case InputKind::Date: d.kind = shell::DescriptorKind::Date; break;
    case InputKind::Time: d.kind = shell::DescriptorKind::Time; break;
    case InputKind::Lookup:
        d.kind = shell::DescriptorKind::Lookup;
        d.listSource = f.lookupTable;
        d.keyField = f.keyField;
        d.listField = f.listField;
        break;
    case InputKind::Choice:
        d.kind = shell::DescriptorKind::Choice;
        d.items = itemsOf(f.items);
        break;
    }
    return d;
}

const char* const kNavNames[8] = {"nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert", "nbDelete", "nbPost", "nbCancel"};
const char* const kNavTexts[8] = {"|<", "<", ">", ">|", "+", "-", "✓", "✗"};

} // namespace

int TableLex::recordCount() const
{
    return m_t.active() ? m_t.recordCount() : 0;
}

QVariant TableLex::value(int row, const QString& field) const
{
    if (!m_t.active() || row < 0 || row >= m_t.recordCount() || !m_t.findField(field).isValid())
        return {};
    const int keep = m_t.recNo();
    if (keep != row + 1)
        m_t.setRecNo(row + 1);
    const QVariant v = m_t.findField(field).value();
    if (keep > 0 && keep != row + 1)
        m_t.setRecNo(keep);
    return v;
}

int TableLex::currentRow() const
{
    return m_t.active() ? m_t.recNo() - 1 : -1;
}

bool TableLex::locate(const QString& field, const QString& text)
{
    return m_t.active() && m_t.findField(field).isValid() && m_t.locate(field, QVariant(text));
}

TCatalogueWindow::TCatalogueWindow(const CatalogueWindowSpec& spec, CatalogueContext context, QWidget* parent)
    : QWidget(parent), m_spec(spec), m_ctx(std::move(context))
{
    m_table = m_ctx.data ? m_ctx.data->table(m_spec.table) : nullptr;
    if (!m_table)
        throw shell::EDatabaseError(QStringLiteral("Tabelle '%1' nicht gefunden").arg(m_spec.table));
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(m_spec.className);
    setWindowTitle(m_spec.caption);
    m_source = std::make_unique<DataSource>(m_table);
    buildFrame();
    installHooks();
    restorePlacement(this, m_spec.placement);
}

TCatalogueWindow::~TCatalogueWindow()
{
    removeHooks();
    // the sources go first; nothing may answer their last signals
    m_source->disconnect();
    for (auto& [name, s] : m_lookups)
        s->disconnect();
    m_lookups.clear();
}

void TCatalogueWindow::buildFrame()
{
    auto* main = new QVBoxLayout(this);
    if (m_spec.ownDinTabs) {
        m_tabs = new QTabBar(this);
        m_tabs->setObjectName(QStringLiteral("tcTyp"));
        for (const QString& t : m_spec.tabs)
            m_tabs->addTab(t);
        connect(m_tabs, &QTabBar::currentChanged, this, [this] { applyTabFilter(); });
        main->addWidget(m_tabs);
    }
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("dbgGrid"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    std::map<QString, GridLookup> lookups;
    for (const CatalogueField& f : m_spec.fields)
        if (f.kind == InputKind::Lookup && m_ctx.data && m_ctx.data->table(f.lookupTable))
            lookups[f.field.toUpper()] = GridLookup{m_ctx.data->table(f.lookupTable), f.keyField, f.listField};
    m_model = new CaptionedModel(m_source.get(), std::move(lookups), this);
    for (const CatalogueField& f : m_spec.fields)
        if (f.kind == InputKind::Choice) {
            QList<std::pair<QString, QVariant>> items;
            for (const shell::ChoiceItem& i : itemsOf(f.items))
                items.push_back({i.text, i.value});
            m_model->setChoices(f.field, items);
        }
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new DecimalCommaDelegate(m_grid));
    main->addWidget(m_grid, 1);
    shell::keepRowsInSight(*m_grid, 6); // above the inputs, which scroll with the window rather than squeeze it
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lblCount"));
    main->addWidget(m_count);

    m_inputs = new QWidget(this);
    m_inputs->setObjectName(QStringLiteral("pnlInputs"));
    main->addWidget(m_inputs);
    m_binder = new shell::FieldBinder(m_source.get(), this, this);
    buildInputs(m_inputs, m_spec.fields);

    auto* nav = new QWidget(this);
    nav->setObjectName(QStringLiteral("DBNavigator"));
    auto* navLayout = new QHBoxLayout(nav);
    navLayout->setContentsMargins(0, 0, 0, 0);
    std::vector<QToolButton*> navButtons;
    for (int i = 0; i < 8; ++i) {
        auto* b = new QToolButton(nav);
        b->setObjectName(QString::fromLatin1(kNavNames[i]));
        b->setText(QString::fromUtf8(kNavTexts[i]));
        connect(b, &QToolButton::clicked, this, [this, i] { navigate(NavButton(i)); });
        navLayout->addWidget(b);
        navButtons.push_back(b);
    }
    navLayout->addStretch();
    // the buttons follow the table as the shared navigator's do (no delete on an empty table)
    const auto updateNav = [this, navButtons] {
        using N = shell::TDBNavigator;
        const std::array<bool, N::Count> on = N::enabledButtons(m_source.get());
        const int of[8] = {N::First, N::Prior, N::Next, N::Last, N::Insert, N::Delete, N::Post, N::Cancel};
        for (int i = 0; i < 8; ++i)
            navButtons[std::size_t(i)]->setEnabled(on[std::size_t(of[i])]);
    };
    connect(m_source.get(), &DataSource::dataChange, this, updateNav);
    connect(m_source.get(), &DataSource::stateChange, this, updateNav);
    updateNav();
    main->addWidget(nav);

    m_buttons = new QWidget(this);
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    auto addButton = [&](const char* name, const QString& text, std::function<void()> slot) {
        return addRowButton(m_buttons, row, name, text, std::move(slot));
    };
    addButton("btnSuchen", QStringLiteral("Suchen"), [this] { search(); });
    if (m_spec.copy != CopyMode::None)
        addButton("btnKopieren", QStringLiteral("Kopieren"), [this] { copyRecord(); });
    if (m_spec.printMessage)
        addButton("btnDrucken", QStringLiteral("Drucken"), [this] { print(); });
    row->addStretch();
    m_btnClose = addButton("btnSchliessen", QStringLiteral("Schließen"), [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    main->addWidget(m_buttons);

    // grid columns, then the layout file
    QList<std::pair<QString, QString>> columns;
    for (int i = 0; i < m_spec.gridColumns.size() && i < m_spec.gridCaptions.size(); ++i)
        columns.push_back({m_spec.gridColumns[i], m_spec.gridCaptions[i]});
    shell::showColumns(*m_grid, columns);
    if (!m_spec.layoutFile.isEmpty()) {
        QFile f(layoutPath());
        if (f.open(QIODevice::ReadOnly))
            shell::restoreColumnLayout(*m_grid, f.readAll()); // a bad file is skipped
    }
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (m_syncing || !i.isValid() || !m_table->active())
            return;
        if (m_table->recNo() != i.row() + 1) {
            try {
                m_table->setRecNo(i.row() + 1);
            } catch (const shell::EDatabaseError& e) {
                message(QStringLiteral("Fehler"), e.message());
            }
        }
    });
    connect(m_source.get(), &DataSource::dataChange, this, [this] {
        updateCount();
        syncGridToCursor();
    });
    connect(m_binder, &shell::FieldBinder::valueRefused, this,
            [this](const QString&, const QString& text) { message(QStringLiteral("Fehler"), text); });
    updateCount();
    syncGridToCursor();
}

void TCatalogueWindow::buildInputs(QWidget* container, const std::vector<CatalogueField>& fields)
{
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(container);
    layout->addWidget(top);
    shell::FormContext fc;
    fc.lookupSource = [this](const QString& t) { return lookupSource(t); };
    shell::DescriptorForm topForm(*m_binder, top, fc);
    QTabWidget* pages = nullptr;
    std::map<QString, QWidget*> pageOf;
    for (const CatalogueField& f : fields) {
        QWidget* host = top;
        if (!f.page.isEmpty()) {
            if (!pages) {
                pages = new QTabWidget(container);
                pages->setObjectName(QStringLiteral("pcPages"));
                layout->addWidget(pages);
            }
            auto it = pageOf.find(f.page);
            if (it == pageOf.end()) {
                // a page with more rows than fit scrolls instead of squeezing them
                auto* area = new QScrollArea(pages);
                area->setWidgetResizable(true);
                area->setFrameShape(QFrame::NoFrame);
                auto* p = new QWidget(area);
                area->setWidget(p);
                pages->addTab(area, f.page);
                it = pageOf.emplace(f.page, p).first;
            }
            host = it->second;
        }
        shell::DescriptorForm form(*m_binder, host, fc);
        QWidget* w = form.add(descriptorOf(f));
        if (f.kind == InputKind::UpdateLock)
            if (auto* cb = qobject_cast<QCheckBox*>(w))
                connect(cb, &QCheckBox::clicked, this, [this] {
                    // the chosen value is stored unchanged; the data module's after-post puts the rule back
                    m_table->events().beforePost = {};
                });
    }
}

DataSource* TCatalogueWindow::lookupSource(const QString& tableName)
{
    auto it = m_lookups.find(tableName);
    if (it != m_lookups.end())
        return it->second.get();
    MemTable* t = m_ctx.data ? m_ctx.data->table(tableName) : nullptr;
    if (!t)
        return nullptr;
    auto s = std::make_unique<DataSource>(t);
    DataSource* p = s.get();
    m_lookups.emplace(tableName, std::move(s));
    return p;
}

QWidget* TCatalogueWindow::control(const QString& objectName) const
{
    return findChild<QWidget*>(objectName);
}

QWidget* TCatalogueWindow::nameControl() const
{
    for (const CatalogueField& f : m_spec.fields)
        if (f.field == m_spec.nameField)
            return control(f.name);
    return nullptr;
}

QString TCatalogueWindow::layoutPath() const
{
    return m_spec.layoutFile.isEmpty() ? QString() : m_ctx.configDir + u'/' + m_spec.layoutFile;
}

void TCatalogueWindow::message(const QString& title, const QString& text)
{
    if (m_ctx.message)
        m_ctx.message(title, text);
}

bool TCatalogueWindow::confirm(const QString& title, const QString& text)
{
    return !m_ctx.confirm || m_ctx.confirm(title, text);
}

void TCatalogueWindow::setInputEnabled(const QString& objectName, bool on)
{
    on = on && m_source->showsData();
    if (QWidget* w = control(objectName))
        w->setEnabled(on);
    if (QWidget* c = control(objectName + QStringLiteral("Caption")))
        c->setEnabled(on);
}

bool TCatalogueWindow::runDialog(QDialog& d)
{
    return m_ctx.runDialog ? m_ctx.runDialog(d) : d.exec() == QDialog::Accepted;
}

void TCatalogueWindow::updateCount()
{
    m_count->setText(QStringLiteral("%1 Datensätze").arg(m_table->active() ? m_table->recordCount() : 0));
}

void TCatalogueWindow::syncGridToCursor()
{
    const int row = m_model->currentRow();
    if (row < 0 || !m_grid->selectionModel())
        return;
    m_syncing = true;
    m_grid->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
}

void TCatalogueWindow::navigate(NavButton b)
{
    MemTable& t = *m_table;
    try {
        switch (b) {
        case NavButton::First: t.first(); break;
        case NavButton::Prior: t.prior(); break;
        case NavButton::Next: t.next(); break;
        case NavButton::Last: t.last(); break;
        case NavButton::Insert: t.insert(); break;
        case NavButton::Delete: t.deleteRecord(); break;
        case NavButton::Post: postPending(); break;
        case NavButton::Cancel: t.cancel(); break;
        }
    } catch (const shell::EDatabaseError& e) {
        message(QStringLiteral("Fehler"), e.message());
    }
    if (QWidget* n = nameControl(); n && n->isEnabled())
        n->setFocus();
}

void TCatalogueWindow::postPending()
{
    if (m_table->editing())
        m_table->post();
}

int TCatalogueWindow::currentTab() const
{
    return m_tabs ? m_tabs->currentIndex() : -1;
}

void TCatalogueWindow::selectTab(int tab)
{
    if (m_tabs)
        m_tabs->setCurrentIndex(tab);
}

void TCatalogueWindow::applyTabFilter()
{
    if (!m_tabs || !m_table->active())
        return;
    const QString f = tabFilter(m_tabs->currentIndex());
    if (f.isEmpty()) {
        m_table->setFiltered(false);
        return;
    }
    if (m_table->filter() != f)
        m_table->setFilter(f);
    m_table->setFiltered(true);
}

void TCatalogueWindow::installHooks()
{
    if (!m_spec.ownDinTabs)
        return;
    shell::DataSetEvents& ev = m_table->events();
    m_prevBeforeInsert = ev.beforeInsert;
    m_prevAfterPost = ev.afterPost;
    m_prevAfterCancel = ev.afterCancel;
    ev.beforeInsert = [this, prev = m_prevBeforeInsert](MemTable& t) {
        if (prev)
            prev(t);
        t.setFiltered(false);
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(0);
        t.setFilter(tabFilter(0));
        t.setFiltered(true);
        if (QWidget* n = nameControl())
            n->setFocus();
    };
    ev.afterPost = [this, prev = m_prevAfterPost](MemTable& t) {
        if (prev)
            prev(t);
        t.setFiltered(false);
        applyTabFilter();
    };
    ev.afterCancel = [this, prev = m_prevAfterCancel](MemTable& t) {
        if (prev)
            prev(t);
        applyTabFilter();
    };
    m_hooked = true;
}

void TCatalogueWindow::removeHooks()
{
    if (!m_hooked)
        return;
    shell::DataSetEvents& ev = m_table->events();
    ev.beforeInsert = m_prevBeforeInsert;
    ev.afterPost = m_prevAfterPost;
    ev.afterCancel = m_prevAfterCancel;
    m_hooked = false;
}

void TCatalogueWindow::copyRecord()
{
    if (!m_ctx.data || !m_table->active() || m_table->isEmpty())
        return;
    MemTable& t = *m_table;
    try {
        postPending();
        const QString name = t.fieldByName(m_spec.nameField).asString();
        m_ctx.data->DuplicateRecord(&t);
        if (m_spec.copy == CopyMode::Own) {
            t.locate(m_spec.nameField, name);
            t.edit();
            if (t.fieldByName(QStringLiteral("Typ")).asInteger() != 0)
                t.fieldByName(QStringLiteral("Typ")).setAsInteger(0);
            t.fieldByName(m_spec.nameField).setAsString(name + kCopySuffix);
            t.post();
            t.locate(m_spec.nameField, name + kCopySuffix);
        } else {
            t.edit();
            t.fieldByName(m_spec.nameField).setAsString(name + kCopySuffix);
            t.post();
        }
    } catch (const shell::EDatabaseError& e) {
        if (t.state() != DataSetState::Browse)
            t.cancel();
        message(QStringLiteral("Fehler"), e.message());
    }
}

void TCatalogueWindow::search()
{
    postPending();
    if (m_spec.search == SearchKind::Tree) {
        QStringList categories = m_spec.searchCategories;
        if (categories.isEmpty() && m_spec.categoryField == QLatin1String("Column1"))
            categories = dataKindCategories();
        else if (categories.isEmpty())
            for (const CatalogueField& f : m_spec.fields)
                if (f.field == m_spec.categoryField && f.kind == InputKind::Lookup)
                    if (MemTable* ct = m_ctx.data->table(f.lookupTable))
                        categories = categoryNamesFromTable(*ct, f.keyField, f.listField);
        using namespace shell::forms;
        shell::FormArgs args;
        args[QLatin1String(kArgTable)] = QVariant::fromValue(m_table);
        args[QLatin1String(kArgLabel)] = m_spec.searchLabel;
        args[QLatin1String(kArgCategoryField)] = m_spec.categoryField;
        args[QLatin1String(kArgCategoryNames)] = categories;
        args[QLatin1String(kArgSearchField)] = m_spec.nameField;
        args[QLatin1String(kArgInfoField)] = m_spec.infoField;
        args[QLatin1String(kArgInfoCaption)] = m_spec.infoField;
        QDialog* d = shell::formRegistry().createAs<QDialog>(QString::fromLatin1(kLexTree), this, args);
        if (!d) {
            message(QStringLiteral("Fehler"), shell::notAvailableText(QStringLiteral("Die Suche")));
            return;
        }
        runDialog(*d);
        shell::disposeForm(d);
        return;
    }
    runFlatSearch(this, m_ctx, *m_table, m_spec.searchLabel, m_spec.nameField);
}

bool runFlatSearch(QWidget* owner, const CatalogueContext& context, MemTable& table, const QString& label,
                   const QString& nameField)
{
    TableLex lex(table);
    shell::TfrmLexSuch d(owner);
    d.EintragLabel->setText(label);
    d.SourceTable = &lex;
    d.SearchField = nameField;
    const bool ok = context.runDialog ? context.runDialog(d) : d.exec() == QDialog::Accepted;
    return ok && table.active() && table.currentRow();
}

QPushButton* addRowButton(QWidget* parent, QBoxLayout* row, const char* objectName, const QString& text,
                          std::function<void()> slot)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    QObject::connect(b, &QPushButton::clicked, parent, std::move(slot));
    row->addWidget(b);
    return b;
}

void TCatalogueWindow::print()
{
    message(QStringLiteral("Warmbau 18"), kPrintNotice);
}

void TCatalogueWindow::activated()
{
    if (!m_spec.ownDinTabs)
        return;
    const bool striped = m_ctx.striped && m_ctx.striped();
    QPalette p = m_grid->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, striped ? QColor(240, 251, 255) : QColor(Qt::white));
    m_grid->setPalette(p);
    m_grid->setAlternatingRowColors(striped);
    applyTabFilter();
}

void TCatalogueWindow::deactivated()
{
    if (m_spec.post != PostMode::OnDeactivate)
        return;
    try {
        postPending();
    } catch (const shell::EDatabaseError& e) {
        message(QStringLiteral("Fehler"), e.message());
    }
}

void TCatalogueWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub && sub->mdiArea() && !m_mdiConnection) {
        m_mdiConnection = connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this,
                                  [this, sub, active = std::make_shared<bool>(false)](QMdiSubWindow* w) {
                                      if (w == sub) {
                                          *active = true;
                                          activated();
                                      } else if (*active) {
                                          *active = false;
                                          deactivated();
                                      }
                                  });
        if (sub->mdiArea()->activeSubWindow() == sub)
            activated();
    } else if (!sub) {
        activated();
    }
}

void TCatalogueWindow::closing()
{
    if (!m_spec.layoutFile.isEmpty()) {
        wb::SafeSaveFile f(layoutPath());
        if (f.open(QIODevice::WriteOnly)) {
            f.write(shell::saveColumnLayout(*m_grid));
            f.commitChecked();
        }
    }
    savePlacement(this, m_spec.placement);
    removeHooks();
    if (m_spec.ownDinTabs && m_table->active())
        m_table->setFiltered(false);
}

void TCatalogueWindow::closeEvent(QCloseEvent* e)
{
    if (!m_closed) {
        try {
            postPending();
        } catch (const shell::EDatabaseError& ex) {
            message(QStringLiteral("Fehler"), ex.message());
            e->ignore();
            return;
        }
        closing();
        m_closed = true;
    }
    disconnect(m_mdiConnection);
    QWidget::closeEvent(e);
}

} // namespace wb::components
