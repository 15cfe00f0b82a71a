// The pages of the residential window from their rows.
#include "window4108/forms/PageRows.h"
#include "window4108/model/ControlCaptions.h"
#include "window4108/forms/TfrmProjekt.h"
#include "window4108/forms/PlantPage.h"
#include "window4108/model/Comparison.h"

#include "shell/base/Exceptions.h"
#include "shell/dataui/DBNavigator.h"
#include "shell/dataui/DescriptorForm.h"
#include "shell/dataui/FieldBinder.h"
#include "shell/dataui/TableModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace wb::window4108 {

using wb::shell::DataSource;

namespace {

// A choice that is told when its list opens and closes.
class TPopupCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Either callback may stay empty; both are tested before the call.
    std::function<void()> onPopup, onCloseUp;
    void showPopup() override
    {
        // The callback runs before the list opens, so it can still change the items or the rows
        // that the list is about to show.
        if (onPopup)
            onPopup();
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        // The list is closed first, so the callback finds the choice already back in its normal
        // state.
        QComboBox::hidePopup();
        if (onCloseUp)
            onCloseUp();
    }
};

// The record navigators: the data source of a grid and the navigator's Tag (the table's).
const std::pair<const char*, int> kNavigators[] = {
    {"ZonenDataSource", 1},   {"FlaechenDataSource", 2}, {"FensterDataSource", 3}, {"EnergieDataSource", 4},
    {"WBrueckenDataSource", 5}, {"RaumDataSource", 6},   {"AufbauDataSource", 8},  {"FAufbauDataSource", 10},
};

// Gives the tag of a grid's navigator, or 0 when the source has none. No entry uses 0 as its tag,
// so buildPages can take 0 as "no navigator".
int navigatorTag(const char* source)
{
    for (const auto& [name, tag] : kNavigators)
        if (qstrcmp(name, source) == 0)
            return tag;
    return 0;
}

// The name edit that takes the focus after a navigator's append, and whether only when enabled.
struct TAppendFocus {
    int Tag;
    const char* Edit;
    bool OnlyEnabled;
};
// Tag matches the numbers in kNavigators, and each tag stands here once. A navigator added there
// without a row here still works, but appending then leaves the focus where it is.
const TAppendFocus kAppendFocus[] = {
    {1, "dbedtZonen", false},   {2, "dbedtBauteil", true},       {3, "dbedtFenster", true},
    {4, "dbeEnergieBezeichnung", false}, {5, "dbedtWBruecken", false}, {6, "dbeRaumBezeichnung", false},
    {8, "dbedtAufbau", false},  {10, "dbedtFAufbau", false},
};

// A plain button with its caption and hint from the table, else its name.
QPushButton* captionedButton(QWidget* parent, const QString& name)
{
    // The name serves as the text until a caption is found, so a button without an entry in the
    // table still shows something.
    auto* b = new QPushButton(name, parent);
    if (const TButtonCaption* c = buttonCaption(name)) {
        b->setText(QString::fromUtf8(c->caption));
        if (*c->hint)
            b->setToolTip(QString::fromUtf8(c->hint));
    }
    return b;
}

// Shows and hides a caption with the control it names.
class TFollowVisibility : public QObject {
public:
    // The filter is a child of the watched control and is deleted with it, which is why callers
    // create it with new and keep no pointer.
    TFollowVisibility(QWidget* control, QWidget* caption) : QObject(control), m_caption(caption)
    {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // ShowToParent and HideToParent arrive when the control itself is shown or hidden. The
        // plain Show and Hide events also come when a whole tab page changes, and would hide the
        // caption along with every page switch.
        if (m_caption && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
            m_caption->setVisible(e->type() == QEvent::ShowToParent);
        // Returning false lets the control handle the event as usual.
        return false;
    }

private:
    // Caption and control may be destroyed in either order; the guarded pointer becomes null when
    // the caption goes first.
    QPointer<QWidget> m_caption;
};

// Creates one control of a page's option strip from its kind letter; 'b' and 'B' give the same
// button, and an unknown letter gives a label. The object name is set for every kind, since the
// window looks these controls up by name.
QWidget* extra(QWidget* parent, const char* name, char kind)
{
    QWidget* w = nullptr;
    const QString n = QString::fromLatin1(name);
    switch (kind) {
    case 'o': {
        auto* c = new TPopupCombo(parent);
        c->setEditable(true);
        w = c;
        break;
    }
    case 'b':
    case 'B': w = captionedButton(parent, n); break;
    case 'c': w = new QCheckBox(wb::window4108::controlCaption(n, true), parent); break;
    case 'g': w = new QGroupBox(parent); break;
    case 'p': w = new QWidget(parent); break;
    default: w = new QLabel(parent); break;
    }
    w->setObjectName(n);
    return w;
}

} // namespace

void TfrmProjekt::cxDBNavigator1ButtonsButtonClick(int tag, int index)
{
    // The other navigator buttons do not move the focus.
    if (index != wb::shell::TDBNavigator::Append)
        return;
    for (const TAppendFocus& f : kAppendFocus)
        if (f.Tag == tag)
            if (QWidget* e = control(QString::fromLatin1(f.Edit)); e && (!f.OnlyEnabled || e->isEnabled()))
                e->setFocus();
}

void TfrmProjekt::cxGridAufbauDBBandedTableView1CellDblClick()
{
    // the construction's fields are always shown beside the grid: the editor opens
    BTBearbeitenBitBtnClick();
}

// Builds the widgets of all pages from pageRows(). The field boxes are created empty and noted in
// m_pendingForms, and buildForms fills them later, once their data sources have data sets. The
// signals of the notebook and the window are connected last, so that building does not trigger
// their handlers.
void TfrmProjekt::buildPages()
{
    // Created without a parent; setContent takes the finished widget at the end of this method.
    m_pages = new QWidget;
    m_pages->setObjectName(QStringLiteral("pnlProjekt"));
    auto* outer = new QVBoxLayout(m_pages);
    outer->setContentsMargins(0, 0, 0, 0);
    ProjektNotebook = new QTabWidget(m_pages);
    ProjektNotebook->setObjectName(QStringLiteral("ProjektNotebook"));
    outer->addWidget(ProjektNotebook);

    // Shared by pages and their sub-tabs. The fields passed in are those of the same page, from
    // which the grid takes its decimals and column captions.
    const auto addGrids = [this](QWidget* page, QVBoxLayout* layout, const std::vector<TGridRow>& grids,
                                 const std::vector<wb::shell::FieldDescriptor>& fields) {
        for (const TGridRow& g : grids) {
            // The tag goes into the object name, so source FensterDataSource with tag 3 gives
            // cxDBNavigator3.
            if (const int tag = navigatorTag(g.source)) {
                auto* nav = new wb::shell::TDBNavigator(dataSource(QString::fromLatin1(g.source)), page);
                nav->setObjectName(QStringLiteral("cxDBNavigator%1").arg(tag));
                nav->setProperty("Tag", tag);
                nav->onError = [this](const QString& text) { box(QStringLiteral("Fehler"), text); };
                connect(nav, &wb::shell::TDBNavigator::buttonClicked, this,
                        [this, tag](int index) { cxDBNavigator1ButtonsButtonClick(tag, index); });
                layout->addWidget(nav);
            }
            auto* view = new QTableView(page);
            view->setObjectName(QString::fromLatin1(g.name));
            auto* model = new wb::shell::TableModel(dataSource(QString::fromLatin1(g.source)), view);
            for (const TGridLookup& l : gridLookups()) {
                if (qstrcmp(l.source, g.source) != 0)
                    continue;
                // A fixed choice list takes precedence. Only when gridChoices has none for the
                // list source is the field looked up in another data source, and without such a
                // source the column keeps its raw value.
                if (const QList<wb::shell::ChoiceItem> choices = gridChoices(l.listSource); !choices.isEmpty()) {
                    QList<std::pair<QString, QVariant>> items;
                    for (const wb::shell::ChoiceItem& i : choices)
                        items.push_back({i.text, i.value});
                    model->setChoices(QString::fromUtf8(l.field), items);
                } else if (DataSource* list = dataSource(QString::fromLatin1(l.listSource))) {
                    model->setLookup(QString::fromUtf8(l.field), list, QString::fromLatin1(l.keyField),
                                     QString::fromUtf8(l.listField));
                }
            }
            // numbers in the places their page's field shows
            for (const wb::shell::FieldDescriptor& d : fields)
                if (d.kind == wb::shell::DescriptorKind::DoubleSpin && !d.field.isEmpty())
                    model->setDecimals(d.field, d.decimals);
            // The model is set before the cursor, column and delegate helpers run, because
            // setModel installs a new selection model and new header sections; anything attached
            // to the earlier ones would be lost.
            view->setModel(model);
            view->setItemDelegate(new wb::shell::TableDelegate(view));
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            wb::shell::followCursor(*view);
            wb::shell::hideInternalColumns(*view);
            for (const wb::shell::TGridColumns& c : gridColumns())
                if (qstrcmp(c.grid, g.name) == 0)
                    // headed as the page's controls of those fields are captioned
                    wb::shell::showColumns(*view, c, [&fields](const QString& control) {
                        // The caption of a field on the same page wins; a control not found there
                        // is looked up in the general caption table.
                        for (const wb::shell::FieldDescriptor& d : fields)
                            if (d.name == control)
                                return d.caption;
                        return controlCaption(control, false);
                    });
            if (view->objectName() == QLatin1String("gridEnergieDBTableView1")) { // edited in the plant editor beside it
                view->setEditTriggers(QAbstractItemView::NoEditTriggers);
                wb::shell::keepRowsInSight(*view, 6); // above the editor
            }
            if (view->objectName() == QLatin1String("cxGridAufbauDBBandedTableView1"))
                connect(view, &QAbstractItemView::doubleClicked, this, [this] { cxGridAufbauDBBandedTableView1CellDblClick(); });
            layout->addWidget(view, 1);
        }
    };
    const auto formBox = [](QWidget* page, QVBoxLayout* layout, const QString& name) {
        auto* box = new QWidget(page);
        box->setObjectName(name);
        layout->addWidget(box);
        return box;
    };

    // The tag of a row selects the hand-built additions further down, so changing a tag in the
    // table also moves those additions.
    for (const TPageRow& row : pageRows()) {
        auto* page = new QWidget(ProjektNotebook);
        page->setObjectName(QString::fromLatin1(row.name));
        page->setProperty("Tag", row.tag);
        auto* layout = new QVBoxLayout(page);
        // A field box is made only for a page with both a source name and fields. Sub-tabs always
        // get a box, which stays empty if buildForms finds no data set for it.
        if (*row.source && !row.fields.empty()) {
            QWidget* box = formBox(page, layout, QString::fromLatin1(row.name) + QStringLiteral("Felder"));
            // Only a pointer to the field rows is kept, so the list from pageRows() must stay
            // alive and unmoved until buildForms has run.
            m_pendingForms.push_back({box, row.source, &row.fields});
        }
        addGrids(page, layout, row.grids, row.fields);
        if (!row.subs.empty()) {
            auto* tabs = new QTabWidget(page);
            tabs->setObjectName(QString::fromLatin1(row.subControl));
            layout->addWidget(tabs, 1);
            for (const TPageRow::Sub& sub : row.subs) {
                auto* sp = new QWidget(tabs);
                sp->setObjectName(QString::fromLatin1(sub.name));
                auto* sl = new QVBoxLayout(sp);
                QWidget* box = formBox(sp, sl, QString::fromLatin1(sub.name) + QStringLiteral("Felder"));
                m_pendingForms.push_back({box, sub.source, &sub.fields});
                addGrids(sp, sl, sub.grids, sub.fields);
                tabs->addTab(sp, QString::fromUtf8(sub.caption));
            }
            connect(tabs, &QTabWidget::currentChanged, this, [this] {
                try {
                    // Changing the sub-tab posts the pending edits. An exception ends here and the
                    // new sub-tab stays shown, unlike the main notebook, where a refused post
                    // leads back to the former tab.
                    model().PostAllTables();
                } catch (const std::exception&) {
                }
            });
        }
        if (!row.extras.empty()) {
            auto* strip = new QWidget(page);
            strip->setObjectName(QString::fromLatin1(row.name) + QStringLiteral("Optionen"));
            auto* sl = new QHBoxLayout(strip);
            for (const auto& [name, kind] : row.extras) {
                QWidget* w = extra(strip, name, kind);
                // a value display stands under its caption, shown and hidden with it
                if (const QString caption = wb::window4108::controlCaption(w->objectName(), false);
                    kind == 'l' && !caption.isEmpty()) {
                    auto* l = new QLabel(caption, strip);
                    l->setObjectName(w->objectName() + QStringLiteral("Caption"));
                    l->setBuddy(w);
                    // Owned by the display w through its constructor, so the pointer is not kept.
                    new TFollowVisibility(w, l);
                    sl->addWidget(l);
                }
                sl->addWidget(w);
            }
            layout->addWidget(strip);
        }
        ProjektNotebook->addTab(page, QString::fromUtf8(row.caption));

        if (row.tag == 1) { // the settings tree and the synchronisation choice
            Config = new QTreeWidget(page);
            Config->setObjectName(QStringLiteral("Config"));
            Config->setToolTip(QStringLiteral("Projekt-Einstellungen zum Berechnungsverfahren"));
            layout->addWidget(Config, 1);
            // The check tree works on the Config widget and ConfigTree and reports a changed item
            // by its position, which goes on to ConfigItemChange.
            m_tree = new wb::project::TCheckTree(Config, ConfigTree, this);
            m_tree->onItemChange = [this](int pos) { ConfigItemChange(pos); };
            auto* sync = new QGroupBox(page);
            sync->setObjectName(QStringLiteral("rgSync"));
            auto* sv = new QVBoxLayout(sync);
            rbSync1 = new QRadioButton(QStringLiteral("nicht in die Varianten übertragen"), sync);
            rbSync2 = new QRadioButton(QStringLiteral("jedesmal Nachfragen"), sync);
            rbSync3 = new QRadioButton(QStringLiteral("immer in die Varianten übertragen"), sync);
            rbSync1->setObjectName(QStringLiteral("rbSync1"));
            rbSync2->setObjectName(QStringLiteral("rbSync2"));
            rbSync3->setObjectName(QStringLiteral("rbSync3"));
            // The default is set before the toggled signals are connected, so it neither marks the
            // project modified nor applies the configuration.
            rbSync2->setChecked(true);
            for (QRadioButton* rb : {rbSync1, rbSync2, rbSync3}) {
                sv->addWidget(rb);
                connect(rb, &QRadioButton::toggled, this, [this](bool on) {
                    // Changing the choice makes two buttons toggle, one off and one on. Only the
                    // one switched on acts, so the configuration is applied once, and not at all
                    // while a project is being opened.
                    if (on && !Opening) {
                        SetModified(true);
                        ApplyConfigItems();
                    }
                });
            }
            layout->addWidget(sync);
        }
        if (row.tag == 2) { // the climate
            auto* l = new QLabel(QStringLiteral("Klimatabelle"), page);
            l->setObjectName(QStringLiteral("lblKlimatabelle"));
            KlimaDBComboBox = new QComboBox(page);
            KlimaDBComboBox->setObjectName(QStringLiteral("KlimaDBComboBox"));
            // Both widgets are inserted at position 0, so the later one ends up on top: first the
            // choice, then the label above it.
            layout->insertWidget(0, KlimaDBComboBox);
            layout->insertWidget(0, l);
            layout->addStretch(1);
            // The list is filled before the signal is connected, otherwise the first entry added
            // would already write to the project and start a calculation.
            makeKlimaCombo();
            connect(KlimaDBComboBox, &QComboBox::currentIndexChanged, this, [this] {
                if (Opening)
                    return;
                wb::shell::MemTable& p = *Tables().ProjektTabelle;
                // The order matters: the climate is written and posted to the project row first,
                // then the change is handled, and the variant is calculated last so that it works
                // with the new value.
                wb::project::TProjectModel::EnsureEditMode(p);
                p.fieldByName(QStringLiteral("Klima")).setAsString(KlimaDBComboBox->currentText());
                p.post();
                KlimaComboBoxChange(KlimaDBComboBox);
                CalculateVariant(CurrentVariant(), 0);
            });
        }
        if (row.tag == 3) { // the zone tree
            cxTreeListZonen = new QTreeWidget(page);
            cxTreeListZonen->setObjectName(QStringLiteral("cxTreeListZonen"));
            cxTreeListZonen->setColumnCount(5);
            const QStringList heads = {QStringLiteral("Zonen"), QStringLiteral("Ve"), QStringLiteral("V"),
                                       QStringLiteral("An"), QStringLiteral("Info")};
            cxTreeListZonen->setHeaderLabels(heads);
            // the columns' names in the stored layout: the heads show the sums the tree writes into them
            for (int c = 0; c < int(heads.size()); ++c)
                cxTreeListZonen->headerItem()->setData(c, Qt::UserRole, heads[c]);
            layout->addWidget(cxTreeListZonen, 1);
            connect(cxTreeListZonen, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it) {
                // Only items with 1 as user data in the second column move the zone table; the ID
                // to locate is the user data of the first column. A null item comes when the
                // selection is cleared, for example while the tree is rebuilt.
                if (!it || it->data(1, Qt::UserRole).toInt() != 1)
                    return;
                if (wb::project::TPrjTables2* s = VariantTables(CurrentVariant()))
                    s->ZonenTabelle->locate(QStringLiteral("ID"), it->data(0, Qt::UserRole)); // a failure is ignored
            });
        }
        if (row.tag == 8) // the plant editor and tree
            makePlantPage(page, layout);
        if (row.tag == 12) // the report composition
            makeReportPage(page, layout);
    }
    // the handlers of the tabs' controls
    for (auto [name, client] : {std::pair{"cxdbcbKundeOrt", true}, std::pair{"cxDBLookupComboBox1", false}})
        if (auto* c = dynamic_cast<TPopupCombo*>(control(QString::fromLatin1(name)))) {
            // The flag tells the two town choices apart: true writes to BHOrt, false to Ort. It is
            // captured as client = client because C++17 does not let a lambda capture a structured
            // binding by its plain name.
            c->onPopup = [this, client = client] { TownInitPopup(client); };
            c->onCloseUp = [this] { cxdbcbOrtBVPropertiesCloseUp(); };
            // textActivated comes only from a choice made by the user, not from text set by the
            // program, so no test of Opening is needed here.
            connect(c, &QComboBox::textActivated, this, [this, client = client](const QString& town) {
                wb::shell::MemTable& p = *Tables().ProjektTabelle;
                wb::project::TProjectModel::EnsureEditMode(p);
                p.fieldByName(client ? QStringLiteral("BHOrt") : QStringLiteral("Ort")).setAsString(town);
                p.post();
            });
        }
    if (auto* b = qobject_cast<QPushButton*>(control(QStringLiteral("cxDBButtonEditBBoden"))))
        connect(b, &QPushButton::clicked, this, [this] { cxDBButtonEditBBodenPropertiesButtonClick(); });
    if (auto* b = qobject_cast<QPushButton*>(control(QStringLiteral("cxDBButtonEdit2"))))
        connect(b, &QPushButton::clicked, this, [this] { cxDBButtonEdit2PropertiesButtonClick(); });
    // Connected after all tabs are added, since adding the first tab already emits currentChanged
    // and would enter a page that is only half built.
    connect(ProjektNotebook, &QTabWidget::currentChanged, this, [this](int index) { notebookChanged(index); });
    // Runs after the page loop, when the pages and their option strips exist.
    buildFieldControls();
    // a page higher or wider than the window scrolls instead of squeezing its controls
    for (int i = 0; i < ProjektNotebook->count(); ++i)
        wb::shell::makeScrollable(ProjektNotebook->widget(i));
    setContent(m_pages);
    // The signal also reports minimising and maximising. Only a change of the active flag is
    // passed on: maximising an active window gives was and is both true, and nothing is called.
    // The connection is kept in a member so that it can be cut separately.
    m_stateConnection = connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates old, Qt::WindowStates now) {
        const bool was = old.testFlag(Qt::WindowActive), is = now.testFlag(Qt::WindowActive);
        if (was != is)
            WMMDIActivate(is);
    });
}

// Qt reports the change after the new tab is already in front, so a refusal has to switch back.
// m_shownTab remembers the tab last accepted, which is the one being left.
void TfrmProjekt::notebookChanged(int index)
{
    // While opening, the tab is only recorded: nothing is posted, saved or built. The recorded
    // index is what a later refusal returns to.
    if (Opening || !ProjektNotebook) {
        m_shownTab = index;
        return;
    }
    // leaving: the pending edits posted (a refused one keeps the tab), the report default
    if (index != m_shownTab) {
        bool refused = !postPending();
        try {
            // The report default is saved only when the pending edits were accepted. An EAbort
            // from it keeps the user on the old tab without a message, while any other error is
            // shown and the change of tab goes on.
            if (!refused)
                SaveBerichtVorgabe();
        } catch (const wb::shell::EAbort&) {
            refused = true;
        } catch (const std::exception& e) {
            box(QStringLiteral("Fehler"), QString::fromLocal8Bit(e.what()));
        }
        if (refused) {
            // Without the blocker, switching back would emit currentChanged again and run this
            // method a second time from within itself.
            const QSignalBlocker quiet(ProjektNotebook);
            ProjektNotebook->setCurrentIndex(m_shownTab);
            return;
        }
    }
    // The index is recorded before the page is entered, so m_shownTab is already right if entering
    // it leads to another change of tab.
    m_shownTab = index;
    enterTab();
}

// Prepares the page in front, chosen by its object name, so renaming a page in the table means
// changing the name here too. Pages not named here get only the backup.
void TfrmProjekt::enterTab()
{
    QWidget* w = ProjektNotebook ? ProjektNotebook->currentWidget() : nullptr;
    if (Opening || !w)
        return;
    const QString name = w->objectName();
    try {
        // A backup is tried at each entry into a tab unless the setting turns it off. A failure is
        // shown, but the page is still built afterwards.
        if (TProjektWindow::settings().backup != QLatin1String("keine Sicherung"))
            SaveBackup();
    } catch (const std::exception& e) {
        box(QStringLiteral("Fehler"), QString::fromLocal8Bit(e.what()));
    }
    if (name == QLatin1String("TPZonen")) {
        BuildZonenTree();
    } else if (name == QLatin1String("TPTechnik")) {
        // The tree is rebuilt before the component handler runs, so the handler meets the current
        // tree.
        BuildEnergieTree(ETV);
        cbKomponentenChange(nullptr);
    } else if (name == QLatin1String("TPBericht")) {
        try {
            enterReportTab();
        } catch (const EGUIException& e) {
            // An error while entering the report page is shown here and leaves the tab in front.
            box(QStringLiteral("Fehler"), e.message());
        }
    } else if (name == QLatin1String("TPEinstellungen")) {
        if (Config && w->isEnabled())
            Config->setFocus();
    }
}

// Second half of buildPages: binds the noted field boxes to their data sources. It must run after
// buildPages and once the data sources have their data sets.
void TfrmProjekt::buildForms()
{
    if (m_formsBuilt)
        return;
    // The flag makes later calls do nothing; otherwise the plant editor would be built and the
    // field controls bound twice.
    m_formsBuilt = true;
    for (const PendingForm& p : m_pendingForms) {
        DataSource* ds = dataSource(QString::fromLatin1(p.source));
        // A box whose source is missing or has no data set stays empty. It is not tried again,
        // because the list is cleared below and the method runs once.
        if (!ds || !ds->dataSet())
            continue;
        auto* binder = new wb::shell::FieldBinder(ds, p.box, this);
        // The form object lives only for this pass of the loop. What remains is the binder, which
        // is a child of the window and is also kept in m_binders.
        wb::shell::DescriptorForm form(*binder, p.box,
                                       {[this](const QString& source) { return dataSource(source); }, {}});
        form.build(*p.rows);
        m_binders.push_back(binder);
    }
    // The entries point to boxes and rows that are needed only for building, so they are dropped
    // after use.
    m_pendingForms.clear();
    buildPlantEditor();
    bindFieldControls();
    // the record IDs and the debugging commands in debug mode only
    const bool debug = TProjektWindow::settings().debugMode;
    // Each name is tried twice, for the control and for its caption: dbedtID and then
    // dbedtIDCaption. Names without a control are passed over, so the list may hold buttons that
    // have no caption.
    for (const char* n : {"dbedtID", "dbedtID2", "dbedtID3", "dbedtGUID", "dbedtID5", "dbedtID6", "dbedtID8", "dbedtID9",
                          "btnSingleValidation", "btnKontrollXML", "btnGeDaTransExport"})
        for (const QString& name : {QString::fromLatin1(n), QString::fromLatin1(n) + QStringLiteral("Caption")})
            if (QWidget* w = control(name))
                w->setVisible(debug);
}

} // namespace wb::window4108

namespace wb::window4108 {

namespace {

// Grid cells of a variant that differ from the master data are drawn in the difference colour.
class CompareDelegate final : public wb::shell::TableDelegate {
public:
    // The tag names the compared table and is passed on to gridCellDiffers. The window is held by
    // reference, so it must outlive the delegate; the delegate belongs to a grid inside that
    // window.
    CompareDelegate(TfrmProjekt& w, int tag, QObject* parent) : wb::shell::TableDelegate(parent), m_w(w), m_tag(tag) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the whole option, including the palette, so the difference colour
        // has to be set after it.
        QStyledItemDelegate::initStyleOption(option, index);
        const int v = m_w.CurrentVariant();
        // Variant 0 is the master data itself and has nothing to be compared with.
        if (v == 0)
            return;
        auto* m = qobject_cast<const wb::shell::TableModel*>(index.model());
        wb::project::TPrjTables2* own = m_w.VariantTables(v);
        wb::project::TPrjTables2* master = m_w.VariantTables(0);
        // Painting can happen while tables are absent or closed; the cell is then drawn without a
        // comparison.
        if (!m || !own || !master || !m->dataSource() || !m->dataSource()->dataSet())
            return;
        const int idCol = m->columnOfField(QStringLiteral("ID"));
        // Rows are matched by record ID, not by position, since a variant may hold other rows or
        // another order than the master. The ID is read from the model, so its column may be
        // hidden in the view; without such a column the ID is 0.
        const int id = idCol >= 0 ? m->data(m->index(index.row(), idCol), Qt::EditRole).toInt() : 0;
        const int f = m->fieldOfColumn(index.column());
        // The model's column is translated to a field of the data set, because the two numberings
        // can differ. A column without a field gives an empty name.
        const QString field = f >= 0 ? m->dataSource()->dataSet()->fieldDef(f).name : QString();
        const int special = m_tag == wb::project::tagFenster && field == QLatin1String("Uw") ? 2 : 0;
        if (gridCellDiffers(*own, *master, m_tag, id, field, special))
            option->palette.setColor(QPalette::Text, kGridDifference);
    }

private:
    TfrmProjekt& m_w;
    int m_tag;
};

} // namespace

// Adds the comparison controls to finished pages and gives six grids the comparing delegate. It
// finds pages and grids by object name, so it has to run after buildPages; a name that is not
// found is skipped without a message.
void TfrmProjekt::buildCompareControls()
{
    // the comparison's labels and synchronise button of each page
    for (const TComparePage& p : comparePages()) {
        QWidget* page = findChild<QWidget*>(QString::fromLatin1(p.page));
        // The strip is added to the page's own layout, so a page without one cannot take it.
        if (!page || !page->layout())
            continue;
        auto* strip = new QWidget(page);
        strip->setObjectName(QString::fromLatin1(p.page) + QStringLiteral("Vergleich"));
        auto* l = new QVBoxLayout(strip);
        l->setContentsMargins(0, 0, 0, 0);
        // An empty name in the table means that this page has no such label. Labels made with
        // empty text exist so that the comparison can fill them later by name.
        auto label = [&](const char* name, const QString& text) {
            if (!*name)
                return;
            auto* x = new QLabel(text, strip);
            x->setObjectName(QString::fromLatin1(name));
            x->setWordWrap(true);
            l->addWidget(x);
        };
        label(p.infoLabel, QString());
        label(p.headingLabel, QString::fromUtf8(p.heading));
        label(p.listLabel, QString());
        auto* sync = new QPushButton(QStringLiteral("Synchronisieren ..."), strip);
        sync->setObjectName(QString::fromLatin1(p.syncButton));
        sync->setProperty("Tag", p.tag);
        // The tag is captured by value because p is only the loop's reference and is gone when the
        // button is clicked.
        connect(sync, &QPushButton::clicked, this, [this, tag = p.tag] { VarSyncClick(tag); });
        l->addWidget(sync);
        page->layout()->addWidget(strip);
    }
    if (QWidget* page = findChild<QWidget*>(QStringLiteral("FTabFlaechen")); page && page->layout()) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QStringLiteral("edtBTAusrichtung"));
        e->setReadOnly(true);
        page->layout()->addWidget(e);
    }
    // Pairs the tag of each compared table with its grid. Tag and grid must belong to the same
    // table, otherwise the IDs of one table would be looked up in another.
    const struct {
        int tag;
        const char* grid;
    } grids[] = {{wb::project::tagFlaechen, "gridFlaechenDBTableView1"}, {wb::project::tagAufbau, "cxGridAufbauDBBandedTableView1"},
                 {wb::project::tagFenster, "GridFensterDBTableView1"}, {wb::project::tagFAufbau, "cxGridFAufbauDBBandedTableView1"},
                 {wb::project::tagWbruecken, "GridWBDBTableView1"},    {wb::project::tagRaum, "GridRaumDBTableView1"}};
    for (const auto& g : grids)
        if (auto* view = findChild<QTableView*>(QString::fromLatin1(g.grid)))
            view->setItemDelegate(new CompareDelegate(*this, g.tag, view));
}

} // namespace wb::window4108
