/*
 * Edits the rows of EnergieTabelle on one page: a filter and two trees on the left, and on the
 * right an editor whose visible fields depend on the row's Typ, Funktion and SubTyp. build makes
 * the widgets once, BindVariant ties them to a table set, and cbKomponentenChange then fits them
 * to the shown row with what TechnikRowState returns. The handlers write to the row after
 * ensureEditMode and mostly end in cbKomponentenChange. They share m_busy: while it is set,
 * signals caused by the page's own writes are ignored and cbKomponentenChange returns at once, so
 * a handler has to release the flag before it asks for a refresh.
 */
#include "window18599/technik/TechnikPage18599.h"
#include "window18599/model/TabRules18599.h"

#include "window18599/model/Technik18599.h"
#include "window18599/model/TechnikWizard18599.h"
#include "window18599/dialogsui/WizardDialog.h"

#include "shell/base/Exceptions.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"

#include "project/dialogsui/SmallDialogs.h"
#include "project/model/PrjTables.h"
#include "shell/data/MemTable.h"
#include "shell/dataext/DataSource.h"
#include "shell/dataui/FieldBinder.h"
#include "shell/dataui/ParameterPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace wb::window18599 {

using wb::shell::MemTable;

namespace {

// Sets a flag for the length of a scope and then puts back the value it had before, not plain
// false. That makes nesting work: an inner Busy inside an outer one leaves the flag true until the
// outer one ends. Some methods write busy.b = busy.was to release it early; the destructor then
// just writes the same value again.
struct Busy {
    bool& b;
    bool was;
    explicit Busy(bool& flag) : b(flag), was(flag) { b = true; }
    ~Busy() { b = was; }
};

// The object name is more than a label: control(), findChild and the binders look widgets up by
// it, so a name changed here must be changed in the lists of names further down too. The parent
// owns the widget.
template <class W>
W* named(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A row is shown: the current one, or the buffer of one being inserted.
bool hasRow(MemTable& t)
{
    return t.active() && (t.state() == wb::shell::DataSetState::Insert || t.currentRow());
}

// Returns 0 for a null table, for no row, for an unknown field and for a null value, so callers
// cannot tell these from a stored 0.
int intOf(MemTable* t, const char* f)
{
    if (!t || !hasRow(*t))
        return 0;
    const wb::shell::Field x = t->findField(QString::fromLatin1(f));
    return x.isValid() && !x.isNull() ? x.asInteger() : 0;
}

// Replaces the whole content of a tree. The node's Data goes into the UserRole of column 0, where
// the selection handler reads it as the ID to locate. Clearing can change the current item, so the
// caller holds m_busy meanwhile.
void fillTree(QTreeWidget& tree, const std::vector<TTreeNode>& nodes)
{
    // A std::function rather than a plain auto lambda, because the body calls itself for the
    // children. It captures itself by reference, so it must not outlive this call.
    const std::function<void(QTreeWidgetItem*, const TTreeNode&)> add = [&](QTreeWidgetItem* parent, const TTreeNode& n) {
        auto* it = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        it->setText(0, n.Text);
        it->setText(1, n.Cells.value(QStringLiteral("Typ")));
        it->setText(2, n.Cells.value(QStringLiteral("Anteil")));
        it->setText(5, n.Cells.value(QStringLiteral("5")));
        it->setData(0, Qt::UserRole, n.Data);
        if (n.Grey)
            it->setForeground(0, Qt::gray);
        for (const TTreeNode& c : n.Children)
            add(it, c);
    };
    tree.clear();
    for (const TTreeNode& n : nodes)
        add(nullptr, n);
    tree.expandAll();
}

QTreeWidget* makeTree(QWidget* parent, const char* name)
{
    auto* t = named<QTreeWidget>(parent, name);
    t->setColumnCount(6);
    t->setHeaderLabels({QStringLiteral("Bezeichnung"), QStringLiteral("Art"), QStringLiteral("Anteil"), QString(),
                        QString(), QStringLiteral("ID")});
    // fillTree leaves columns 3 and 4 empty and fills column 5; all three stay hidden, so the user
    // sees the name, the kind and the share.
    t->setColumnHidden(3, true);
    t->setColumnHidden(4, true);
    t->setColumnHidden(5, true);
    return t;
}

} // namespace

// Any kind other than 2 is taken as 3, so later tests for just one of the two values still cover
// every case. The callbacks in sources may be empty, and each is tested before it is called.
TTechnikPage18599::TTechnikPage18599(int kind, TTechnikSources sources, QWidget* parent)
    : QWidget(parent), m_kind(kind == 2 ? 2 : 3), m_src(std::move(sources))
{
    setObjectName(QStringLiteral("TPTechnik"));
    build();
}

TTechnikPage18599::~TTechnikPage18599()
{
    // no reaction while going; the binders let go of the source before it goes
    m_busy = true;
    if (m_source)
        disconnect(m_source.get(), nullptr, this, nullptr);
    // The input panel was built on m_source. Left to Qt it would be deleted as a child widget by
    // the base class destructor, which runs after the members, m_source among them, are already
    // gone. Hence the explicit delete here.
    delete inputPanel;
    inputPanel = nullptr;
    m_posBinder.reset();
    m_binder.reset();
}

// Makes all fixed widgets and connects them, without touching any table. What is bound to which
// field follows in BindVariant, and what is visible for a kind in cbKomponentenChange.
void TTechnikPage18599::build()
{
    auto* top = new QHBoxLayout(this);
    // left: filter, trees
    auto* left = new QVBoxLayout;
    cbEFilter = named<QComboBox>(this, "cbEFilter");
    cbEFilter->addItems(TechnikFilterItems(m_kind));
    // activated is sent for a choice by the user only, not for setCurrentIndex in code. The combo
    // boxes on this page rely on that, since cbKomponentenChange sets their index itself.
    connect(cbEFilter, &QComboBox::activated, this, [this] { eFilterChange(); });
    left->addWidget(cbEFilter);
    pcEnergie = named<QTabWidget>(this, "pcEnergie");
    cxTreeListKreis = makeTree(pcEnergie, "cxTreeListKreis");
    cxTreeListErzeuger = makeTree(pcEnergie, "cxTreeListErzeuger");
    pcEnergie->addTab(cxTreeListKreis, QStringLiteral("Kreise"));
    pcEnergie->addTab(cxTreeListErzeuger, QStringLiteral("Erzeugungseinheiten"));
    // Selecting a node moves the shown table to the row with the node's ID. It does so only in the
    // Browse state, so that a click does not leave a row that is being edited or inserted. m_busy
    // keeps out the selection changes caused by refilling the trees.
    for (QTreeWidget* t : {cxTreeListKreis, cxTreeListErzeuger})
        connect(t, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it) {
            if (!it || m_busy || !m_set)
                return;
            MemTable& e = *m_set->EnergieTabelle;
            if (e.state() == wb::shell::DataSetState::Browse)
                e.locate(QStringLiteral("ID"), it->data(0, Qt::UserRole));
        });
    pcEnergie->setMinimumHeight(12 * fontMetrics().height()); // the page scrolls rather than squeeze the trees
    left->addWidget(pcEnergie, 1);
    // the page's buttons: name, caption, handler (one above the other, so the trees keep their width)
    auto* buttons = new QVBoxLayout;
    // The table is local to build, but connect takes a copy of each handler, so the buttons keep
    // working afterwards. The source callbacks are tested at the click, not here.
    const struct {
        const char* name;
        const char* caption;
        std::function<void()> click;
    } kButtons[] = {
        {"btnTechAss", "Assistent für Anlagentechnik", [this] { btnTechAssClick(); }},
        {"btnVerbrauch", "Verbrauchswerte", [this] { if (m_src.Verbrauch) m_src.Verbrauch(); }},
        {"btnRegEnergy", "Anrechnung regenerativer Strom", [this] { if (m_src.RegEnergy) m_src.RegEnergy(); }},
        {"btnEnergieGeometrie", "Geometrie", [this] { btnEnergieGeometrieClick(); }},
        {"btnEnergieSync", "Synchronisieren ...", [this] { if (m_src.Sync) m_src.Sync(); }},
    };
    for (const auto& b : kButtons) {
        auto* w = named<QPushButton>(this, b.name);
        w->setText(QString::fromUtf8(b.caption));
        if (b.click)
            connect(w, &QPushButton::clicked, this, b.click);
        buttons->addWidget(w);
    }
    left->addLayout(buttons);
    lblEnergieSynchron = named<QLabel>(this, "lblEnergieSynchron");
    lblEnergieVari = named<QLabel>(this, "lblEnergieVari");
    for (QLabel* l : {lblEnergieSynchron, lblEnergieVari}) {
        l->setWordWrap(true);
        left->addWidget(l);
    }
    top->addLayout(left, 1);

    // right: the editor, in rows of captioned fields (a caption above its field)
    auto* editor = named<QWidget>(this, "DataEnergiePanel");
    top->addWidget(editor, 2);
    auto* rows = new QVBoxLayout(editor);
    rows->setContentsMargins(0, 0, 0, 0);
    const auto caption = [editor](const char* name, const QString& text) {
        auto* l = named<QLabel>(editor, name);
        l->setText(text);
        return l;
    };
    const auto newRow = [rows] {
        auto* g = new QGridLayout;
        g->setVerticalSpacing(2);
        rows->addLayout(g);
        return g;
    };
    // a field with its caption above in column c of a row (spanning span columns)
    const auto captioned = [&](QGridLayout* g, int c, const char* name, const char* text, QWidget* field, int span = 1) {
        // The caption goes to grid row 0 and the field to row 1 of the same column, so each call
        // of newRow needs a grid of its own.
        QLabel* l = caption(name, QString::fromUtf8(text));
        l->setBuddy(field); // a "&" in the caption is its field's shortcut
        g->addWidget(l, 0, c, 1, span);
        g->addWidget(field, 1, c, 1, span);
    };
    QGridLayout* r = newRow();
    cbTyp = named<QComboBox>(editor, "cbTyp");
    cbTyp->addItems(TechnikTypItems(m_kind));
    captioned(r, 0, "lblTyp", "Anlagentyp", cbTyp);
    cbFunktion = named<QComboBox>(editor, "cbFunktion");
    cbFunktion->addItems(TechnikFunktionItems());
    captioned(r, 1, "lblFunktion", "Funktion", cbFunktion);
    dblcbEH = named<QComboBox>(editor, "dblcbEH");
    // With this policy the width comes from the minimum length below and not from the longest
    // entry, so the layout does not jump when the list is refilled for another system.
    dblcbEH->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    dblcbEH->setMinimumContentsLength(24);
    captioned(r, 2, "lblEH", "Art der Komponente", dblcbEH);
    r->setColumnStretch(2, 1);
    // Both selectors start locked; NewRecord opens them and CloseSelectors locks them again.
    cbTyp->setEnabled(false);
    cbFunktion->setEnabled(false);
    connect(cbTyp, &QComboBox::activated, this, [this] { selectorChanged(cbTyp); });
    connect(cbFunktion, &QComboBox::activated, this, [this] { selectorChanged(cbFunktion); });
    connect(dblcbEH, &QComboBox::activated, this, [this] { kindChosen(); });

    r = newRow();
    dbedtBezeichnung = named<QLineEdit>(editor, "dbedtBezeichnung");
    captioned(r, 0, "lblBezeichnung", "Bezeichnung", dbedtBezeichnung);
    dblcbStrKreis = named<QComboBox>(editor, "dblcbStrKreis");
    dblcbStrKreis->setEditable(false);
    captioned(r, 1, "lblStrKreis", "zugeordnet zu", dblcbStrKreis);
    // the investment's field in a row of its own: the window puts its take-off button beside it
    auto* invest = named<QWidget>(editor, "pnlEnergieInvest");
    auto* investRow = new QHBoxLayout(invest);
    investRow->setContentsMargins(0, 0, 0, 0);
    dbceEnergieInvest = named<QLineEdit>(invest, "dbceEnergieInvest");
    dbceEnergieInvest->setProperty("tag", 14);
    investRow->addWidget(dbceEnergieInvest, 1);
    captioned(r, 2, "lblEnergieInvest", "Investition [€]", invest);
    // captioned made the container the buddy of the caption. The line edit inside it takes over
    // that role, so that the caption's shortcut lands in a field that accepts input.
    if (QLabel* l = findChild<QLabel*>(QStringLiteral("lblEnergieInvest")))
        l->setBuddy(dbceEnergieInvest);
    r->setColumnStretch(0, 3);
    r->setColumnStretch(1, 2);
    r->setColumnStretch(2, 1);

    // the kind's notebook page (a marker of the shown kind; the fixed controls sit on the editor)
    nbTyp = named<QStackedWidget>(editor, "nbTyp");
    // The pages are empty and only their object names matter, see CurrentPage. The ignored size
    // policy keeps the stack from claiming room in the editor.
    nbTyp->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // This page has index 0, which NewRecord selects; pages for other kinds are appended after it
    // on demand.
    auto* fixed = named<QWidget>(nbTyp, "00");
    nbTyp->addWidget(fixed);
    rows->addWidget(nbTyp);

    // the fixed controls; the kind table shows those its kind reads
    r = newRow();
    dblcbZone = named<QComboBox>(editor, "dblcbZone");
    captioned(r, 0, "lblZone", "Zone / Ort", dblcbZone);
    dbedtUDeckung = named<QLineEdit>(editor, "dbedtUDeckung");
    captioned(r, 1, "lblUDeckung", "Deckungsanteil [%]", dbedtUDeckung);
    dblcbUID = named<QComboBox>(editor, "dblcbUID");
    captioned(r, 2, "lblUID", "versorgte TW-Erzeugungseinheit", dblcbUID);
    dbedtBaujahr = named<QLineEdit>(editor, "dbedtBaujahr");
    captioned(r, 3, "lblBaujahr", "Baujahr", dbedtBaujahr);
    r->setColumnStretch(0, 2);
    r->setColumnStretch(1, 1);
    r->setColumnStretch(2, 2);
    r->setColumnStretch(3, 1);

    r = newRow();
    for (int i = 0; i < 3; ++i) {
        // The byte array behind constData() is a temporary that lives until the end of the full
        // expression. That is long enough because named copies the text into a QString; do not
        // store the pointer in a variable.
        auto* l = named<QLabel>(editor, QStringLiteral("lblEEH%1").arg(i + 1).toLatin1().constData());
        l->setText(QStringLiteral("Erzeugungseinheit %1 / Anteil [%]").arg(i + 1));
        // Each unit takes two grid columns: the list in 2 * i, its share in 2 * i + 1, and the
        // caption spans both. For i = 1 that is lblEEH2 above columns 2 and 3.
        r->addWidget(l, 0, 2 * i, 1, 2);
        dblcbEEH[std::size_t(i)] = named<QComboBox>(editor, QStringLiteral("dblcbEEH%1").arg(i + 1).toLatin1().constData());
        r->addWidget(dblcbEEH[std::size_t(i)], 1, 2 * i);
        dbedtEEHD[std::size_t(i)] = named<QLineEdit>(editor, QStringLiteral("dbedtEEH%1D").arg(i + 1).toLatin1().constData());
        dbedtEEHD[std::size_t(i)]->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000,00")) + 16);
        r->addWidget(dbedtEEHD[std::size_t(i)], 1, 2 * i + 1);
        r->setColumnStretch(2 * i, 1);
    }

    // own geometry and the heat pump's data beside the list of the zones the pipes run through
    auto* geoAndZones = new QHBoxLayout;
    rows->addLayout(geoAndZones);
    auto* geoColumn = new QVBoxLayout;
    geoAndZones->addLayout(geoColumn, 1);
    r = new QGridLayout;
    r->setVerticalSpacing(2);
    geoColumn->addLayout(r);
    dbcbUseGeometry = named<QCheckBox>(editor, "dbcbUseGeometry");
    dbcbUseGeometry->setText(QStringLiteral("eigene Geometrie"));
    r->addWidget(dbcbUseGeometry, 1, 0);
    // The two arrays run in step: entry i of one names the widgets, entry i of the other is the
    // caption. "L" gives dbedtL and lblGeoL, names that BindVariant and cbKomponentenChange spell
    // out again. Column 0 holds the check box, so the fields start at column 1.
    const char* geoFields[] = {"L", "B", "hg", "ng", "Angf"};
    const char* geoCaptions[] = {"L [m]", "B [m]", "hg [m]", "ng", "ANGF [m²]"};
    for (int i = 0; i < 5; ++i) {
        auto* e = named<QLineEdit>(editor, QStringLiteral("dbedt%1").arg(geoFields[i]).toLatin1().constData());
        captioned(r, i + 1, QStringLiteral("lblGeo%1").arg(geoFields[i]).toLatin1().constData(), geoCaptions[i], e);
        r->setColumnStretch(i + 1, 1);
    }
    dbcbUseWPData = named<QCheckBox>(editor, "dbcbUseWPData");
    dbcbUseWPData->setText(QStringLiteral("eigene Leistungsdaten der Wärmepumpe"));
    geoColumn->addWidget(dbcbUseWPData);
    geoColumn->addStretch();
    auto* zoneColumn = new QVBoxLayout;
    zoneColumn->setSpacing(2);
    geoAndZones->addLayout(zoneColumn);
    zoneColumn->addWidget(caption("lblZoneList", QStringLiteral("Lage der Leitungen")));
    cxDBCheckListBoxZones = named<QListWidget>(editor, "cxDBCheckListBoxZones");
    cxDBCheckListBoxZones->setMinimumHeight(3 * fontMetrics().height() + 8);
    cxDBCheckListBoxZones->setMaximumHeight(5 * fontMetrics().height() + 8);
    zoneColumn->addWidget(cxDBCheckListBoxZones);
    // itemChanged is also sent when code sets a tick or an item's data, so whoever fills or ticks
    // this list must hold m_busy, or zonesTicked writes to the row.
    connect(cxDBCheckListBoxZones, &QListWidget::itemChanged, this, [this] { zonesTicked(); });

    // twelve value positions in two columns: caption, field (or the monthly values), the kernel's value
    r = newRow();
    r->setHorizontalSpacing(12);
    for (int i = 0; i < 12; ++i) {
        Position& p = pos[std::size_t(i)];
        p.pnl = named<QWidget>(editor, QStringLiteral("pnlPos%1").arg(i + 1).toLatin1().constData());
        // Fills the left column first, then the right: i = 7 gives row 1, column 1, and its
        // widgets carry the number 8.
        r->addWidget(p.pnl, i % 6, i / 6);
        auto* line = new QHBoxLayout(p.pnl);
        line->setContentsMargins(0, 0, 0, 0);
        p.lbl = named<QLabel>(p.pnl, QStringLiteral("wplblPos%1").arg(i + 1).toLatin1().constData());
        p.lbl->setWordWrap(true);
        p.lbl->setTextFormat(Qt::RichText);
        p.lbl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        line->addWidget(p.lbl, 1);
        const int number = fontMetrics().horizontalAdvance(QStringLiteral("00000,000")) + 16;
        p.edt = named<QLineEdit>(p.pnl, QStringLiteral("dbedtPos%1").arg(i + 1).toLatin1().constData());
        p.edt->setFixedWidth(number);
        line->addWidget(p.edt);
        p.values = named<QPushButton>(p.pnl, QStringLiteral("btnWerte%1").arg(i + 1).toLatin1().constData());
        p.values->setFixedWidth(number);
        line->addWidget(p.values);
        // The button takes the place of the line edit for monthly parameters. It starts hidden,
        // and cbKomponentenChange shows one of the two for a used position.
        p.values->hide();
        // i is captured by value and is the position from 0 to 11, not the number of the W field;
        // MonthlyValuesClick gets that from the position's param.
        connect(p.values, &QPushButton::clicked, this, [this, i] { MonthlyValuesClick(i); });
        p.kernel = named<QLabel>(p.pnl, QStringLiteral("lblKernelPos%1").arg(i + 1).toLatin1().constData());
        p.kernel->setMinimumWidth(number);
        line->addWidget(p.kernel);
        p.pnl->hide();
    }
    r->setColumnStretch(0, 1);
    r->setColumnStretch(1, 1);
    lblInfoText = named<QLabel>(editor, "lblInfoText");
    lblInfoText->setWordWrap(true);
    rows->addWidget(lblInfoText);
    // the kind's generated input rows (placed by their table) go into this holder
    m_inputHolder = named<QWidget>(editor, "pnlInputRows");
    rows->addWidget(m_inputHolder);
    rows->addStretch(1);
}

QWidget* TTechnikPage18599::control(const QString& name) const
{
    return findChild<QWidget*>(name);
}

QString TTechnikPage18599::CurrentPage() const
{
    QWidget* w = nbTyp->currentWidget();
    return w ? w->objectName() : QString();
}

// Reads the shown row through intOf, so it gives 0 without a table set or without a row.
int TTechnikPage18599::field(const char* name) const
{
    return intOf(m_set ? m_set->EnergieTabelle : nullptr, name);
}

// Detaches the page from its old table set and attaches it to the new one. With null it stops
// after detaching: m_set and m_source are then null, and the handlers return on that.
void TTechnikPage18599::BindVariant(wb::project::TPrjTables2* set)
{
    Busy busy(m_busy);
    if (m_source)
        disconnect(m_source.get(), nullptr, this, nullptr);
    // The panel and both binders work on the source by pointer, so they have to go before m_source
    // is reset.
    delete inputPanel;
    inputPanel = nullptr;
    m_posBinder.reset();
    m_binder.reset();
    m_source.reset();
    // Forgetting the shown kind makes the next refresh rebuild the position binder and the input
    // rows, which were dropped just above.
    m_shownKind.clear();
    m_set = set;
    if (!set)
        return;
    m_source = std::make_unique<wb::shell::DataSource>(set->EnergieTabelle);
    // The lists get their entries before they are bound, so that a bound list can find the row's
    // value when the binder first sets it.
    fillLookups();
    QWidget* editor = findChild<QWidget*>(QStringLiteral("DataEnergiePanel"));
    m_binder = std::make_unique<wb::shell::FieldBinder>(m_source.get(), editor);
    const std::pair<const char*, const char*> binds[] = {
        {"dbedtBezeichnung", "Bezeichnung"}, {"dblcbStrKreis", "SBNr"}, {"dbceEnergieInvest", "Investition"},
        {"dblcbZone", "Zone"}, {"dbedtUDeckung", "UDeckung"}, {"dblcbUID", "UID"}, {"dbedtBaujahr", "Baujahr"},
        {"dblcbEEH1", "EEH1ID"}, {"dblcbEEH2", "EEH2ID"}, {"dblcbEEH3", "EEH3ID"}, {"dbedtEEH1D", "EEH1D"},
        {"dbedtEEH2D", "EEH2D"}, {"dbedtEEH3D", "EEH3D"}, {"dbcbUseGeometry", "UseGeometry"}, {"dbedtL", "L"},
        {"dbedtB", "B"}, {"dbedthg", "hg"}, {"dbedtng", "ng"}, {"dbedtAngf", "Angf"}, {"dbcbUseWPData", "UseWPData"},
    };
    // The first name of a pair is the object name given in build, the second is the field of
    // EnergieTabelle.
    for (const auto& [w, f] : binds)
        m_binder->bind(QString::fromLatin1(w), QString::fromLatin1(f));
    // The handler runs for changes from elsewhere only; writes by this page happen under m_busy
    // and bring their own refresh. The null sender asks for the full refresh, including the lists.
    connect(m_source.get(), &wb::shell::DataSource::dataChange, this, [this] {
        if (!m_busy)
            cbKomponentenChange(nullptr);
    });
    FillZoneList();
    // Releases the flag early, because cbKomponentenChange would otherwise return without doing
    // anything. If the caller had already set it, it stays set.
    busy.b = busy.was;
    cbKomponentenChange(nullptr);
    BuildETree();
}

// Refills the list of parents and the four lists of units. It needs m_set, and as clearing a list
// loses its selection, the callers refresh the binder afterwards.
void TTechnikPage18599::fillLookups()
{
    // parents and units from the lookup cursor, so the shown cursor never moves
    MemTable& l = *m_set->EnergieLookup;
    // The loop leaves the lookup cursor at the end, so its place is noted and restored; a bookmark
    // of 0 counts as none.
    const quint64 bm = l.active() ? l.bookmark() : 0;
    QList<std::pair<QString, int>> parents, units;
    if (l.active())
        for (l.first(); !l.eof(); l.next()) {
            const int id = l.fieldByName(QStringLiteral("ID")).asInteger();
            const int f = l.fieldByName(QStringLiteral("Funktion")).asInteger();
            const QString name = l.fieldByName(QStringLiteral("Bezeichnung")).asString();
            // Rows with Funktion 1, 2 or 4 can be a parent, those with 2 are units as well. A row
            // with 2 thus appears in both lists, one with 3 in neither.
            if (f == 1 || f == 2 || f == 4)
                parents << std::pair{name, id};
            if (f == 2)
                units << std::pair{name, id};
        }
    if (bm)
        l.gotoBookmark(bm);
    // refilling must not read as a choice
    const QSignalBlocker b1(dblcbStrKreis), b2(dblcbUID), b3(dblcbEEH[0]), b4(dblcbEEH[1]), b5(dblcbEEH[2]);
    dblcbStrKreis->clear();
    dblcbStrKreis->addItem(QString(), 0);
    for (const auto& [n, id] : parents)
        dblcbStrKreis->addItem(n, id);
    dblcbUID->clear();
    // Here the item data are texts, "7" rather than 7, and the blank entry carries an empty text.
    // The parent list and the three coverage lists use integers, with 0 for the blank entry.
    dblcbUID->addItem(QString(), QString());
    for (const auto& [n, id] : units)
        dblcbUID->addItem(n, QString::number(id));
    for (QComboBox* c : dblcbEEH) {
        c->clear();
        c->addItem(QString(), 0);
        for (const auto& [n, id] : units)
            c->addItem(n, id);
    }
}

// Rebuilds the tick list and the zone combo box from the same items, then lets the binder and
// showZoneTicks bring back the row's values, which clearing has removed from view.
void TTechnikPage18599::FillZoneList()
{
    if (!m_set)
        return;
    // Each item sends itemChanged while it is set up. Without the flag zonesTicked would write a
    // half-filled list into the row.
    Busy busy(m_busy);
    // The qualified name calls the free function of the namespace; the bare name would mean this
    // method.
    const std::vector<TZoneListItem> items = wb::window18599::FillZoneList(*m_set->ZonenLookup1);
    cxDBCheckListBoxZones->clear();
    const QSignalBlocker block(dblcbZone);
    dblcbZone->clear();
    dblcbZone->addItem(QString(), 0);
    for (const TZoneListItem& z : items) {
        auto* it = new QListWidgetItem(z.text, cxDBCheckListBoxZones);
        it->setData(Qt::UserRole, z.tag);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
        // the location codes of a row: 2 unheated, 3 heated outside, else the zone
        const int code = z.tag == 1 ? 3 : z.tag == 2 ? 2 : z.tag;
        // The combo box stores the converted code, while the tick list keeps the tag: tag 1
        // becomes code 3, tag 2 stays 2, and a zone with tag 7 stays 7.
        dblcbZone->addItem(z.text, code);
    }
    if (m_binder)
        m_binder->refresh();
    showZoneTicks();
}

// Sets the ticks from the row's ZoneList and writes nothing back. The tags are collected in list
// order, so entry i of the result belongs to item i.
void TTechnikPage18599::showZoneTicks()
{
    if (!m_set)
        return;
    Busy busy(m_busy);
    MemTable& e = *m_set->EnergieTabelle;
    QList<int> tags;
    for (int i = 0; i < cxDBCheckListBoxZones->count(); ++i)
        tags << cxDBCheckListBoxZones->item(i)->data(Qt::UserRole).toInt();
    // a null list changes no tick; without a row nothing is ticked
    const std::optional<std::vector<bool>> ticked =
        hasRow(e) ? ZoneChecksOfList(e.fieldByName(QStringLiteral("ZoneList")).value(), tags)
                  : std::optional<std::vector<bool>>(std::vector<bool>(std::size_t(tags.size()), false));
    if (!ticked)
        return;
    for (int i = 0; i < cxDBCheckListBoxZones->count(); ++i)
        cxDBCheckListBoxZones->item(i)->setCheckState((*ticked)[std::size_t(i)] ? Qt::Checked : Qt::Unchecked);
}

// Rewrites ZoneList from the state of all items, not just the one that changed.
void TTechnikPage18599::zonesTicked()
{
    if (m_busy || !m_source)
        return;
    std::vector<std::pair<int, bool>> items;
    for (int i = 0; i < cxDBCheckListBoxZones->count(); ++i)
        items.emplace_back(cxDBCheckListBoxZones->item(i)->data(Qt::UserRole).toInt(),
                           cxDBCheckListBoxZones->item(i)->checkState() == Qt::Checked);
    Busy busy(m_busy);
    // The row must be in edit mode before the field is set. Below, isHidden tells whether the list
    // itself was hidden for the kind; isVisible would also be false while the page as a whole is
    // not on screen.
    m_source->ensureEditMode();
    m_set->EnergieTabelle->fieldByName(QStringLiteral("ZoneList"))
        .setValue(ZoneListOfChecks(!cxDBCheckListBoxZones->isHidden(), items));
}

// Opens Typ and Funktion for choice and goes back to the first notebook page. It does not insert a
// row itself.
void TTechnikPage18599::NewRecord()
{
    cbTyp->setEnabled(true);
    cbFunktion->setEnabled(true);
    nbTyp->setCurrentIndex(0);
}

// Locks Typ and Funktion only. The kind list stays usable, so the kind of an existing row can
// still be changed.
void TTechnikPage18599::CloseSelectors()
{
    cbTyp->setEnabled(false);
    cbFunktion->setEnabled(false);
}

// Writes a new Typ or Funktion to the row. The inner block matters: it ends the Busy before
// cbKomponentenChange, which would otherwise return at once.
void TTechnikPage18599::selectorChanged(QObject* sender)
{
    if (m_busy || !m_source)
        return;
    {
        Busy busy(m_busy);
        m_source->ensureEditMode();
        MemTable& e = *m_set->EnergieTabelle;
        // The entries stand in the order of the codes, which start at 1: the third entry, index 2,
        // is stored as Typ 3.
        if (sender == cbTyp)
            e.fieldByName(QStringLiteral("Typ")).setValue(cbTyp->currentIndex() + 1);
        else
            e.fieldByName(QStringLiteral("Funktion")).setValue(cbFunktion->currentIndex() + 1);
        // A kind belongs to one pair of Typ and Funktion, so the old one cannot stay once either
        // changes; 0 means none chosen yet.
        e.fieldByName(QStringLiteral("SubTyp")).setValue(0);
    }
    cbKomponentenChange(sender);
}

// Stores the chosen kind, empties the row's values and takes over the catalogue's defaults for the
// new kind. An index below 0 means that the list has no choice, and nothing is written.
void TTechnikPage18599::kindChosen()
{
    if (m_busy || !m_source || dblcbEH->currentIndex() < 0)
        return;
    {
        Busy busy(m_busy);
        m_source->ensureEditMode();
        MemTable& e = *m_set->EnergieTabelle;
        const int subTyp = dblcbEH->currentData().toInt();
        e.fieldByName(QStringLiteral("SubTyp")).setValue(subTyp);
        // What W1 to W12 mean depends on the kind, so values entered for the old one must not be
        // read as values of the new one. Fields the table lacks are skipped.
        for (int n = 1; n <= 12; ++n)
            if (wb::shell::Field w = e.findField(QStringLiteral("W%1").arg(n)); w.isValid())
                w.clear();
        // the kind's defaults of its codes and switches
        MemTable* cat = m_src.Catalogue;
        // The catalogue key is the page name of Typ and Funktion followed by the kind's number.
        // field reads the row again, where Typ and Funktion are already stored.
        const QString key = QStringLiteral("%1%2").arg(TechnikPageName(field("Typ"), field("Funktion"))).arg(subTyp);
        if (cat && cat->active() && cat->locate(QStringLiteral("Name"), key, {.caseInsensitive = true}))
            for (const char* prefix : {"I", "B"})
                for (int n = 1; n <= 6; ++n) {
                    // Runs over I1 to I6 and B1 to B6. A default that is null or empty leaves the
                    // row's value as it was, so such a field keeps what the former kind had.
                    const QString f = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n);
                    const wb::shell::Field d = cat->findField(f);
                    wb::shell::Field target = e.findField(f);
                    if (d.isValid() && target.isValid() && !d.isNull() && !d.asString().isEmpty())
                        target.setValue(d.value());
                }
    }
    cbKomponentenChange(dblcbEH);
}

// Brings the editor in line with the shown row. The sender decides how much is done: null
// refreshes everything including the lists, dblcbEH skips the lists but sets the selectors, and a
// selector leaves both alone since the user has just set it.
void TTechnikPage18599::cbKomponentenChange(QObject* sender)
{
    if (m_busy || !m_set || !m_src.Catalogue)
        return;
    Busy busy(m_busy);
    MemTable& e = *m_set->EnergieTabelle;
    if (!sender) { // rows may have come or gone: the parent and unit lists again
        fillLookups();
        // m_binder is present whenever this point is reached: BindVariant holds m_busy from before
        // it sets m_set until the binder exists.
        m_binder->refresh();
    }
    const bool row = hasRow(e);
    // Without a row the three codes are 0, and TechnikRowState is asked with these zeros.
    const int typ = row ? field("Typ") : 0, funktion = row ? field("Funktion") : 0, subTyp = row ? field("SubTyp") : 0;
    if (!sender || sender == dblcbEH) {
        // The reverse of selectorChanged: Typ 3 selects index 2. A code outside the list, such as
        // 0, gives -1, which shows an empty selector.
        cbTyp->setCurrentIndex(typ >= 1 && typ <= 5 ? typ - 1 : -1);
        cbFunktion->setCurrentIndex(funktion >= 1 && funktion <= 6 ? funktion - 1 : -1);
    }
    // Declared outside the branch because its address goes to TechnikRowState; a null pointer
    // tells that function that there are no results.
    wb::kernel::KernelComponentResults results;
    const bool haveResults = row && m_src.Results;
    if (haveResults)
        results = m_src.Results(wb::kernel::componentRowOf(e));
    const TTechnikRowState s = TechnikRowState(*m_src.Catalogue, m_kind, typ, funktion, subTyp, haveResults ? &results : nullptr);

    // the notebook page, made when first asked for
    QWidget* page = nullptr;
    for (int i = 0; i < nbTyp->count(); ++i)
        if (nbTyp->widget(i)->objectName() == s.page)
            page = nbTyp->widget(i);
    // Pages are looked up by object name and kept for later, so each page name is created once at
    // most.
    if (!page) {
        page = new QWidget(nbTyp);
        page->setObjectName(s.page);
        nbTyp->addWidget(page);
    }
    nbTyp->setCurrentWidget(page);

    // the kind list of the system and function, replaced only when its filter differs
    const QSignalBlocker blockKinds(dblcbEH);
    // The filter text is kept as a property on the combo box and serves only as a mark of what the
    // list holds. It is not applied to the catalogue, whose rows are compared field by field
    // below. Moving between rows of one system thus does not walk the catalogue again.
    if (dblcbEH->property("filter").toString() != s.lookupFilter) {
        dblcbEH->clear();
        std::vector<std::tuple<int, QString, int>> kinds;
        MemTable& cat = *m_src.Catalogue;
        const quint64 bm = cat.bookmark();
        for (cat.first(); !cat.eof(); cat.next()) {
            if (cat.fieldByName(QStringLiteral("Typ")).asInteger() != typ ||
                cat.fieldByName(QStringLiteral("Funktion")).asInteger() != funktion ||
                !cat.fieldByName(m_kind == 2 ? QStringLiteral("bForNWG") : QStringLiteral("bForWG")).asBoolean())
                continue;
            kinds.emplace_back(cat.fieldByName(QStringLiteral("OrderNr")).asInteger(),
                               cat.fieldByName(QStringLiteral("Text")).asString(),
                               cat.fieldByName(QStringLiteral("SubTyp")).asInteger());
        }
        if (bm)
            cat.gotoBookmark(bm);
        // Stable, so kinds with the same OrderNr keep the order they have in the catalogue.
        std::stable_sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
        for (const auto& [order, text, sub] : kinds)
            dblcbEH->addItem(text, sub);
        dblcbEH->setProperty("filter", s.lookupFilter);
    }
    // findData gives -1 for a SubTyp that is not in the list, such as 0 after a change of system,
    // and the box then shows no choice.
    dblcbEH->setCurrentIndex(dblcbEH->findData(subTyp));

    // the fixed controls of the kind
    const auto shows = [&](TTechnikControl c) { return std::find(s.controls.begin(), s.controls.end(), c) != s.controls.end(); };
    const auto showNamed = [&](std::initializer_list<const char*> names, bool on) {
        for (const char* n : names)
            if (QWidget* w = control(QString::fromLatin1(n)))
                w->setVisible(on);
    };
    showNamed({"lblZone", "dblcbZone"}, shows(TTechnikControl::Zone));
    showNamed({"lblUDeckung", "dbedtUDeckung"}, shows(TTechnikControl::UDeckung));
    showNamed({"lblUID", "dblcbUID"}, shows(TTechnikControl::UID));
    showNamed({"lblBaujahr", "dbedtBaujahr"}, shows(TTechnikControl::Baujahr));
    showNamed({"lblEEH1", "lblEEH2", "lblEEH3", "dblcbEEH1", "dblcbEEH2", "dblcbEEH3", "dbedtEEH1D", "dbedtEEH2D", "dbedtEEH3D"},
              shows(TTechnikControl::Coverage));
    showNamed({"dbcbUseGeometry", "lblGeoL", "lblGeoB", "lblGeohg", "lblGeong", "lblGeoAngf", "dbedtL", "dbedtB", "dbedthg",
               "dbedtng", "dbedtAngf"},
              shows(TTechnikControl::Geometry));
    showNamed({"dbcbUseWPData"}, shows(TTechnikControl::WPData));
    showNamed({"lblZoneList", "cxDBCheckListBoxZones"}, shows(TTechnikControl::ZoneList));
    // The measures can be edited only while the row has its own geometry switched on. The test for
    // a row comes first, so the field is not read without one.
    const bool ownGeometry = row && e.fieldByName(QStringLiteral("UseGeometry")).asBoolean();
    for (const char* n : {"dbedtL", "dbedtB", "dbedthg", "dbedtng", "dbedtAngf"})
        if (QWidget* w = control(QString::fromLatin1(n)))
            w->setEnabled(ownGeometry);

    // positions and input rows follow the kind; the kernel's values every time
    const QString shownKind = s.kindName.isEmpty() ? QString() : s.kindName + u'/' + QString::number(quintptr(m_set));
    // The key joins the kind's name with the address of the table set, so the same kind in another
    // set counts as a change. Rebuilding only on a change keeps the input fields alive while the
    // user works in one kind.
    if (shownKind != m_shownKind) {
        m_shownKind = shownKind;
        // The old binder goes first, so that no field is bound to two W values while the new one
        // is filled.
        m_posBinder.reset();
        QWidget* editor = control(QStringLiteral("DataEnergiePanel"));
        m_posBinder = std::make_unique<wb::shell::FieldBinder>(m_source.get(), editor);
        for (std::size_t i = 0; i < 12; ++i) {
            Position& p = pos[i];
            const TTechnikPosition& sp = s.positions[i];
            // The position on the page and the number of the parameter are independent: position 0
            // may show W7. param keeps the number for the monthly button and the refresh below,
            // and 0 marks an unused position.
            p.param = sp.used ? sp.parameter : 0;
            p.pnl->setVisible(sp.used);
            if (!sp.used)
                continue;
            p.lbl->setText(wb::shell::DescriptorForm::symbolHtml(sp.label, Qt::black)); // "|D" subscripts
            p.lbl->setToolTip(sp.hint);
            p.edt->setToolTip(sp.hint);
            const bool monthly = MonthlyParameter(typ, funktion, subTyp, sp.parameter);
            p.edt->setVisible(!monthly);
            p.values->setVisible(monthly);
            // A monthly parameter is left unbound, as its line edit is hidden and the value is
            // edited through the button's dialog.
            if (!monthly)
                m_posBinder->bind(p.edt->objectName(), QStringLiteral("W%1").arg(sp.parameter));
        }
        delete inputPanel;
        inputPanel = nullptr;
        // Gives up the room of the former rows, so that a kind without input rows leaves no gap.
        m_inputHolder->setMinimumSize(0, 0);
        if (!s.inputPage.isEmpty() && m_src.InputRows) {
            MemTable& rows = *m_src.InputRows;
            // The table of input rows comes from outside, so its filter is borrowed just for
            // reading and put back afterwards. The definitions are held in a vector of their own
            // and do not depend on the filter any more.
            const QString keep = rows.filter();
            const bool wasFiltered = rows.filtered();
            rows.setFilter(QStringLiteral("DataPage='%1'").arg(s.inputPage));
            rows.setFiltered(true);
            const std::vector<wb::shell::ParameterDefinition> defs = wb::shell::readParameterDefinitions(rows);
            rows.setFilter(keep);
            rows.setFiltered(wasFiltered);
            wb::shell::ParameterPanelOptions o;
            o.carrierHint = QStringLiteral("verwendeter Energieträger");
            inputPanel = wb::shell::BuildParameterPanel(m_inputHolder, m_source.get(), defs, {s.comboData, s.useE, s.etr},
                                                        QRect(0, 0, 740, 260), o, QStringLiteral("inputPanel"));
            // the holder is as large as the rows the table places
            const QRect used = inputPanel->childrenRect();
            // right() is the last pixel inside the rectangle, so children that end at 309 give a
            // width of 313. With no children it is -1, which is raised to 0 and gives 4.
            inputPanel->resize(std::max(used.right(), 0) + 4, std::max(used.bottom(), 0) + 4);
            m_inputHolder->setMinimumSize(inputPanel->size());
        }
    }
    for (std::size_t i = 0; i < 12; ++i)
        if (s.positions[i].used) {
            pos[i].kernel->setText(s.positions[i].kernelValue);
            // isHidden asks only about the button itself. isVisible would be false as long as the
            // page has not been shown, and the caption would be missed.
            if (!pos[i].values->isHidden()) {
                const wb::shell::Field w = e.findField(QStringLiteral("W%1").arg(pos[i].param));
                // The caption also tells whether something is stored: it is blank without a row or
                // with a null value.
                pos[i].values->setText(row && w.isValid() && !w.isNull() ? QStringLiteral("Werte...") : QString());
            }
        }
    // A global hint takes the place of the kind's own text.
    lblInfoText->setText(s.globalHint.isEmpty() ? s.kindText : s.globalHint);
    showZoneTicks();
}

// Gives a reference to a function that runs the dialog in place of exec when it is set. It is
// static and so shared by all pages; whoever sets it must empty it again. monthlyRun and wizardRun
// work the same way.
std::function<int(QDialog&)>& TTechnikPage18599::geometryRun()
{
    static std::function<int(QDialog&)> f;
    return f;
}

// Lets a dialog work out length and width and stores them in the row. Nothing is opened unless
// there is a row whose kind shows the geometry fields.
void TTechnikPage18599::btnEnergieGeometrieClick()
{
    if (!m_set || !m_source)
        return;
    MemTable& e = *m_set->EnergieTabelle;
    const std::vector<TTechnikControl> fixed = TechnikFixedControls(field("Typ"), field("Funktion"), field("SubTyp"));
    if (!hasRow(e) || std::find(fixed.begin(), fixed.end(), TTechnikControl::Geometry) == fixed.end())
        return;
    namespace f = wb::shell::forms;
    // GeoMemo keeps the dialog's lines in one text joined by line breaks, and the same form is
    // written back below. Empty lines are dropped on reading.
    const QStringList lines = e.fieldByName(QStringLiteral("GeoMemo")).asString().split(u'\n', Qt::SkipEmptyParts);
    QVariantMap args{{QLatin1String(f::kArgLines), lines}};
    if (wb::shell::MemTable* p = m_src.Project ? m_src.Project() : nullptr)
        args.insert(QLatin1String(f::kArgTable), QVariant::fromValue(p));
    // The form comes from the registry by name, and null means it is not available. The unique_ptr
    // deletes the dialog on every way out, before the window as its parent would.
    std::unique_ptr<QDialog> d(wb::shell::formRegistry().createAs<QDialog>(QString::fromLatin1(f::kCalcGeo), window(), args));
    if (!d) {
        if (m_src.Message)
            m_src.Message(wb::shell::notAvailableText(QStringLiteral("Berechnung charakteristische Länge und Beite")));
        return;
    }
    const int result = geometryRun() ? geometryRun()(*d) : d->exec();
    if (result != QDialog::Accepted)
        return;
    // Held over all five writes, so that they lead to one refresh at the end and not to one each.
    Busy busy(m_busy);
    m_source->ensureEditMode();
    e.fieldByName(QStringLiteral("GeoMemo")).setValue(d->property("lines").toStringList().join(u'\n'));
    e.fieldByName(QStringLiteral("GeoMemoUsed")).setValue(true);
    e.fieldByName(QStringLiteral("UseGeometry")).setValue(true);
    e.fieldByName(QStringLiteral("L")).setValue(d->property("L").toDouble());
    e.fieldByName(QStringLiteral("B")).setValue(d->property("B").toDouble());
    // cbKomponentenChange returns early when there is no catalogue, so the new values are brought
    // into the bound fields here first.
    m_binder->refresh();
    busy.b = busy.was;
    cbKomponentenChange(nullptr);
}

// True for W4 with Funktion 6 in two cases only: Typ 1 with SubTyp 4 and Typ 3 with SubTyp 5. Typ
// 1 with SubTyp 5 is therefore an ordinary single value.
bool TTechnikPage18599::MonthlyParameter(int typ, int funktion, int subTyp, int parameter)
{
    // the solar pump's monthly operating hours of the hot-water and the combi solar system
    return parameter == 4 && funktion == 6 && ((typ == 1 && subTyp == 4) || (typ == 3 && subTyp == 5));
}

std::function<int(QDialog&)>& TTechnikPage18599::monthlyRun()
{
    static std::function<int(QDialog&)> f;
    return f;
}

void TTechnikPage18599::MonthlyValuesClick(int position)
{
    // A param of 0 means that the position is unused for the shown kind, so there is no W field to
    // edit.
    if (!m_set || position < 0 || position > 11 || !pos[std::size_t(position)].param)
        return;
    Position& p = pos[std::size_t(position)];
    MemTable& e = *m_set->EnergieTabelle;
    QString caption;
    // The dialog's caption is the catalogue's text for the parameter, W4text for W4. It stays
    // empty if the kind is not found.
    if (MemTable* cat = m_src.Catalogue; cat && cat->active()
        && cat->locate(QStringLiteral("Name"), QStringLiteral("%1%2").arg(TechnikPageName(field("Typ"), field("Funktion"))).arg(field("SubTyp")),
                       {.caseInsensitive = true}))
        caption = cat->fieldByName(QStringLiteral("W%1text").arg(p.param)).asString();
    wb::project::TDialogHooks hooks;
    if (monthlyRun())
        hooks.Exec = [](QDialog* d) { return monthlyRun()(*d); };
    Busy busy(m_busy);
    // RunMonthlyValues gets the table and the present caption, and what it returns becomes the new
    // caption. m_busy is held, so writes to the row during the call start no refresh.
    p.values->setText(wb::project::RunMonthlyValues(e, p.param, caption, p.values->text(), hooks, window()));
}

std::function<int(QDialog&)>& TTechnikPage18599::wizardRun()
{
    static std::function<int(QDialog&)> f;
    return f;
}

// Runs the assistant and turns its answers into rows. CalcEnergieTabelle serves for preparing,
// checking and finding the highest ID, while the new rows go into EnergieTabelle.
void TTechnikPage18599::btnTechAssClick()
{
    if (!m_set)
        return;
    MemTable& calc = *m_set->CalcEnergieTabelle;
    // Without the callbacks the mode counts as 1 and the single-zone switch as off.
    const TTechnikWizardPrep prep = PrepareTechnikWizard(m_kind, calc, *m_set->ZonenLookup2, m_src.Modus ? m_src.Modus() : 1,
                                                         m_src.OneZone && m_src.OneZone());
    wb::w18599::TfrmAnlagenAssistent2 d(window());
    d.NoDataTW = prep.noDataTW;
    d.NoDataH = prep.noDataH;
    d.NoDataRLT = prep.noDataRLT;
    d.NoDataK = prep.noDataK;
    d.EnergieDataSource = &calc;
    d.ZonenDataSource = m_set->ZonenLookup2;
    // The zone source has to be set before this call fills the lists. The loop below then removes
    // entries from the end to the start, because taking out item 2 moves item 3 to its place and a
    // rising index would skip it. takeItem hands the item over, hence the delete.
    d.fillZoneLists();
    // the lists offer the real zones only, not the boundary zones below ID 4
    for (const char* n : {"cxCheckListBoxTW", "cxCheckListBoxH", "cxCheckListBoxRLT", "cxCheckListBoxK"})
        if (auto* l = d.findChild<QListWidget*>(QString::fromLatin1(n)))
            for (int i = l->count() - 1; i >= 0; --i)
                if (l->item(i)->data(Qt::UserRole).toInt() < 4)
                    delete l->takeItem(i);
    if (m_kind == 3)
        d.adaptResidential();
    else
        d.setCoolingExcluded(!prep.showModeK);
    const int result = wizardRun() ? wizardRun()(d) : d.exec();
    if (result != 1)
        return;
    const wb::w18599::WizardAnswers a = d.answers();
    // The answers are checked before anything is written; a text that is not empty is the reason
    // for refusing, and the table stays as it was.
    const QString refusal = TechnikWizardRefusal(m_kind, a, calc);
    if (!refusal.isEmpty()) {
        if (m_src.Message)
            m_src.Message(refusal);
        return;
    }
    // the rows go into the shown variant only, in one bulk update with one undo entry
    int next = 0;
    for (calc.first(); !calc.eof(); calc.next())
        next = std::max(next, calc.fieldByName(QStringLiteral("ID")).asInteger());
    // Without a callback the numbers go on from the highest ID found: with 4 and 9 present the new
    // rows get 10, 11 and so on, and an empty table starts at 1. The lambda is mutable because it
    // counts in its own copy of next.
    const std::function<int()> nextId = m_src.NextId ? m_src.NextId : std::function<int()>([next]() mutable { return ++next; });
    TTechnikWizardResult r;
    // The result is kept outside the lambda, as it is needed after the bulk update. build captures
    // by reference and must not be kept for later.
    const auto build = [&] { r = BuildTechnikWizardRows(m_kind, a, *m_set->EnergieTabelle, nextId, prep.zones); };
    // If building the rows throws, nothing is assigned to r. The trees and the editor are still
    // refreshed below, so they show whatever is in the tables by then.
    try {
        if (m_src.Bulk)
            m_src.Bulk(build);
        else
            build();
    } catch (const wb::EGUIException& e) {
        if (m_src.Message)
            m_src.Message(e.message());
    }
    if (!r.undoText.isEmpty() && m_src.Undo)
        m_src.Undo(r.undoText);
    BuildETree();
    cbKomponentenChange(nullptr);
}

// Applies the chosen filter to EnergieTabelle; an empty text switches filtering off. The block
// ends the Busy before the refresh, since the row shown before may no longer be the current one.
void TTechnikPage18599::eFilterChange()
{
    if (!m_set)
        return;
    MemTable& e = *m_set->EnergieTabelle;
    const QString f = TechnikFilterText(cbEFilter->currentIndex());
    {
        Busy busy(m_busy);
        e.setFilter(f);
        e.setFiltered(!f.isEmpty());
    }
    cbKomponentenChange(nullptr);
    BuildETree();
}

// Rebuilds both trees from CalcEnergieTabelle, so the cursor of the shown table is not used for
// the walk.
void TTechnikPage18599::BuildETree()
{
    if (!m_set)
        return;
    // Filling a tree can change its current item. With the flag set the handler made in build
    // ignores that and leaves the shown row where it is.
    Busy busy(m_busy);
    MemTable& calc = *m_set->CalcEnergieTabelle;
    const TTechnikTrees t = wb::window18599::BuildETree(calc);
    fillTree(*cxTreeListKreis, t.circuits);
    fillTree(*cxTreeListErzeuger, t.units);
    // Names and units may have changed together with the trees. Refilling drops the selections,
    // and the binder then sets them again from the row.
    fillLookups();
    if (m_binder)
        m_binder->refresh();
}

} // namespace wb::window18599
