#include "components/forms/CatalogueTables.h"

#include "components/catalogue/PlantDescription.h"
#include "shell/base/Exceptions.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/data/DatabaseError.h"
#include "shell/dataext/DataSource.h"
#include "shell/datamodule/TData.h"
#include "shell/dataui/DescriptorForm.h"
#include "shell/dataui/FieldBinder.h"
#include "shell/dataui/ParameterPanel.h"
#include "shell/editor/LexSuch.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace wb::components {

using namespace wb::catalogue;
using wb::shell::DataSetState;
using wb::shell::MemTable;

// ------------------------------------------------------------------ report tables

TfrmTabellenDB::TfrmTabellenDB(CatalogueContext context, QWidget* parent)
    : TCatalogueWindow(*catalogueWindow(QStringLiteral("TfrmTabellenDB")), std::move(context), parent)
{
    setFixedSize(900, 760);
    reVorschau = new QTextEdit(this);
    reVorschau->setObjectName(QStringLiteral("reVorschau"));
    reVorschau->setReadOnly(true);
    if (auto* l = qobject_cast<QBoxLayout*>(layout()))
        l->insertWidget(l->indexOf(m_inputs) + 1, reVorschau, 1);
    btnStandard = new QPushButton(QStringLiteral("Standard"), m_buttons);
    btnStandard->setObjectName(QStringLiteral("btnStandard"));
    if (auto* row = qobject_cast<QBoxLayout*>(m_buttons->layout()))
        row->insertWidget(1, btnStandard);
    connect(btnStandard, &QPushButton::clicked, this, &TfrmTabellenDB::btnStandardClick);
    connect(&source(), &shell::DataSource::dataChange, this, &TfrmTabellenDB::TabellenDataSourceDataChange);
    connect(&binder(), &shell::FieldBinder::fieldChanged, this, [this](const QString& f) {
        if (f.compare(QLatin1String("Column1"), Qt::CaseInsensitive) == 0)
            dataTypeChange();
    });
    for (const char* n : {"dbedtUeberschrift", "dbedtUeberschrift2", "dbedtFooter1", "dbedtFooter2", "dbedtFooter3"})
        if (QWidget* w = control(QString::fromLatin1(n)))
            w->installEventFilter(this);
    TabellenDataSourceDataChange();
}

TfrmTabellenDB::~TfrmTabellenDB()
{
    unhookScrolls();
}

void TfrmTabellenDB::hookScrolls()
{
    if (m_scrollHooked)
        return;
    shell::DataSetEvents& ev = table().events();
    m_prevBeforeScroll = ev.beforeScroll;
    m_prevAfterScroll = ev.afterScroll;
    ev.beforeScroll = [this, prev = m_prevBeforeScroll](MemTable& t) {
        if (prev)
            prev(t);
        PreviewSuspended = true;
    };
    ev.afterScroll = [this, prev = m_prevAfterScroll](MemTable& t) {
        if (prev)
            prev(t);
        PreviewSuspended = false;
        dataChange();
    };
    m_scrollHooked = true;
}

void TfrmTabellenDB::unhookScrolls()
{
    if (!m_scrollHooked)
        return;
    table().events().beforeScroll = m_prevBeforeScroll;
    table().events().afterScroll = m_prevAfterScroll;
    m_scrollHooked = false;
}

void TfrmTabellenDB::activated()
{
    PreviewSuspended = true;
    hookScrolls();
    PreviewSuspended = false;
    dataTypeChange();
}

void TfrmTabellenDB::closing()
{
    PreviewSuspended = true;
    unhookScrolls();
    if (table().active()) {
        table().setFiltered(false);
        table().setFilter(QString());
    }
    TCatalogueWindow::closing();
}

bool TfrmTabellenDB::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && table().active() && table().currentRow()
        && table().editing()
        && table().fieldByName(QStringLiteral("Ueberschrift")).asString().isEmpty()) {
        table().fieldByName(QStringLiteral("Ueberschrift")).setAsString(table().fieldByName(QStringLiteral("Bezeichnung")).asString());
    }
    return TCatalogueWindow::eventFilter(o, e);
}

void TfrmTabellenDB::dataTypeChange()
{
    if (context().data) {
        MemTable& kinds = context().data->TabellenWerteTabelle();
        QString filter;
        if (table().active() && table().currentRow()) {
            shell::Field c1 = table().fieldByName(QStringLiteral("Column1"));
            if (!c1.isNull())
                if (const auto k = dataKind(c1.asInteger()))
                    filter = k->filter;
        }
        if (kinds.active()) {
            kinds.setFiltered(false);
            kinds.setFilter(filter);
            kinds.setFiltered(!filter.isEmpty());
        }
    }
    dataChange();
}

void TfrmTabellenDB::TabellenDataSourceDataChange()
{
    const bool fix = table().active() && table().currentRow() && table().fieldByName(QStringLiteral("Fix")).asBoolean();
    setInputEnabled(QStringLiteral("dbedtBezeichnung"), !fix);
    setInputEnabled(QStringLiteral("dbedtUeberschrift"), !fix);
    setInputEnabled(QStringLiteral("dbcbColumn1"), !fix);
    btnStandard->setEnabled(fix);
    dataChange();
}

void TfrmTabellenDB::dataChange()
{
    if (PreviewSuspended || !reVorschau)
        return;
    ++m_builds;
    QTextDocument* doc = reVorschau->document();
    if (!table().active() || !table().currentRow()) {
        doc->clear();
        return;
    }
    std::map<int, ValueKind> kinds;
    if (context().data)
        kinds = readValueKinds(context().data->TabellenWerteTabelle());
    buildTablePreview(*doc, readTableDefinition(table()), kinds, context().preview);
}

void TfrmTabellenDB::btnStandardClick()
{
    if (!context().data)
        return;
    try {
        postPending();
        PreviewSuspended = true;
        MemTable& std = context().data->StandardTabellenTabelle();
        const QString name = table().fieldByName(QStringLiteral("Bezeichnung")).asString();
        if (std.active() && std.locate(QStringLiteral("Bezeichnung"), name))
            context().data->CopyRecord(&std, &table(), QLatin1Char('E'));
        PreviewSuspended = false;
        TabellenDataSourceDataChange();
    } catch (const shell::EDatabaseError& e) {
        PreviewSuspended = false;
        message(QStringLiteral("Fehler"), e.message());
    }
}

void TfrmTabellenDB::copyRecord()
{
    if (!context().data || !table().active() || table().isEmpty())
        return;
    MemTable& t = table();
    try {
        postPending();
        const QString name = t.fieldByName(QStringLiteral("Bezeichnung")).asString();
        context().data->DuplicateRecord(&t);
        t.edit();
        if (t.fieldByName(QStringLiteral("Fix")).asBoolean()) {
            t.fieldByName(QStringLiteral("Fix")).setAsBoolean(false);
            TabellenDataSourceDataChange();
        }
        t.fieldByName(QStringLiteral("Bezeichnung")).setAsString(name + kCopySuffix);
        t.post();
    } catch (const shell::EDatabaseError& e) {
        if (t.state() != DataSetState::Browse)
            t.cancel();
        message(QStringLiteral("Fehler"), e.message());
    }
}

// ------------------------------------------------------------------ plants

namespace {

const char* const kPrefix[7] = {"0", "b", "t", "U", "V", "S", "E"};
const char* const kSuffix[4] = {"0", "TW", "L", "H"};
const char* const kPages[] = {"00", "UTW", "UH", "UL", "VTW", "VH", "VL", "STW", "SH", "SL",
                              "ETW", "EH", "EL", "bTW", "tTW", "bH", "tH", "bL", "tL"};
const QColor kGreen(0x00, 0x80, 0x00);

int comboValue(QComboBox* c)
{
    bool ok = false;
    const int v = c && c->currentIndex() >= 0 ? c->currentData().toInt(&ok) : 0;
    return ok ? v : 0;
}

} // namespace

TfrmAnlagenDB::TfrmAnlagenDB(CatalogueContext context, QWidget* parent)
    : TCatalogueWindow(*catalogueWindow(QStringLiteral("TfrmAnlagenDB")), std::move(context), parent)
{
    shell::TData& d = *this->context().data;
    m_kinds = &d.AnlagenTabelle();
    m_kindList = &d.AnlagenLookup2();
    m_inputRows = &d.EnergieInputTabelle();

    // description memo of the plant
    auto* memoHost = new QWidget(m_inputs);
    m_inputs->layout()->addWidget(memoHost);
    {
        shell::DescriptorForm f(binder(), memoHost);
        shell::FieldDescriptor memo;
        memo.kind = shell::DescriptorKind::Memo;
        memo.name = QStringLiteral("dbmBeschreibung");
        memo.field = QStringLiteral("Beschreibung");
        memo.caption = QStringLiteral("Beschreibung");
        dbmBeschreibung = nullptr;
        f.add(memo);
    }
    auto* btnAutoname = new QPushButton(QStringLiteral("Autoname"), m_buttons);
    btnAutoname->setObjectName(QStringLiteral("btnAutoname"));
    btnAutoname->setToolTip(QStringLiteral("Name und Beschreibung der Anlage automatisch erzeugen"));
    if (auto* row = qobject_cast<QBoxLayout*>(m_buttons->layout()))
        row->insertWidget(1, btnAutoname);
    connect(btnAutoname, &QPushButton::clicked, this, &TfrmAnlagenDB::btnAutonameClick);

    // component part
    auto* comp = new QWidget(this);
    comp->setObjectName(QStringLiteral("pnlKomponente"));
    if (auto* l = qobject_cast<QBoxLayout*>(layout()))
        l->insertWidget(l->indexOf(m_inputs) + 1, comp);
    auto* compLayout = new QHBoxLayout(comp);
    pnlComponent = new QWidget(comp);
    pnlComponent->setObjectName(QStringLiteral("pnlComponent"));
    pnlComponent->setMinimumSize(440, 520);
    compLayout->addWidget(pnlComponent);
    ETV = new QTreeWidget(comp);
    ETV->setObjectName(QStringLiteral("ETV"));
    ETV->setHeaderLabels({QStringLiteral("Bezeichnung"), QStringLiteral("Funktion")});
    compLayout->addWidget(ETV, 1);

    m_detailSource = std::make_unique<shell::DataSource>(&components());
    m_detailBinder = new shell::FieldBinder(m_detailSource.get(), pnlComponent, this);

    auto* knav = new QWidget(pnlComponent);
    knav->setObjectName(QStringLiteral("DBNavigatorKomponente"));
    knav->setGeometry(0, 0, 440, 24);
    const char* navNames[8] = {"nbKFirst", "nbKPrior", "nbKNext", "nbKLast", "nbKInsert", "nbKDelete", "nbKPost", "nbKCancel"};
    const char* navTexts[8] = {"|<", "<", ">", ">|", "+", "-", "✓", "✗"}; // as the window's own navigator
    for (int i = 0; i < 8; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(navTexts[i]), knav);
        b->setObjectName(QString::fromLatin1(navNames[i]));
        b->setGeometry(i * 54, 0, 52, 22);
        connect(b, &QPushButton::clicked, this, [this, i] {
            MemTable& t = components();
            try {
                switch (i) {
                case 0: t.first(); break;
                case 1: t.prior(); break;
                case 2: t.next(); break;
                case 3: t.last(); break;
                case 4: t.insert(); break;
                case 5: t.deleteRecord(); break;
                case 6:
                    if (t.editing())
                        t.post();
                    break;
                default: t.cancel(); break;
                }
            } catch (const shell::EDatabaseError& e) {
                message(QStringLiteral("Fehler"), e.message());
            }
            TypChange();
        });
    }

    shell::DescriptorForm form(*m_detailBinder, pnlComponent,
                               shell::FormContext{[this](const QString&) { return lookupSource(QStringLiteral("AnlagenLookup2")); }, {}});
    auto place = [](shell::FieldDescriptor d, QRect g) {
        d.geometry = g;
        d.captionAt = shell::CaptionPlacement::Above;
        return d;
    };
    shell::FieldDescriptor typ;
    typ.kind = shell::DescriptorKind::Choice;
    typ.name = QStringLiteral("dbcbTyp");
    typ.field = QStringLiteral("Typ");
    typ.caption = QStringLiteral("Typ");
    typ.items = {{QStringLiteral("TW"), 1}, {QStringLiteral("L"), 2}, {QStringLiteral("H"), 3}};
    cbTyp = qobject_cast<QComboBox*>(form.add(place(typ, QRect(7, 46, 60, 22))));
    shell::FieldDescriptor fn;
    fn.kind = shell::DescriptorKind::Choice;
    fn.name = QStringLiteral("dbcbFunktion");
    fn.field = QStringLiteral("Funktion");
    fn.caption = QStringLiteral("Funktion");
    fn.items = {{QStringLiteral("Übergabe ce"), 3}, {QStringLiteral("Verteilung d"), 4},
                {QStringLiteral("Speicherung s"), 5}, {QStringLiteral("Erzeugung g"), 6}};
    cbFunktion = qobject_cast<QComboBox*>(form.add(place(fn, QRect(74, 46, 110, 22))));
    shell::FieldDescriptor kind;
    kind.kind = shell::DescriptorKind::Lookup;
    kind.name = QStringLiteral("dblcbEH");
    kind.field = QStringLiteral("SubTyp");
    kind.caption = QStringLiteral("Komponente");
    kind.listSource = QStringLiteral("AnlagenLookup2");
    kind.keyField = QStringLiteral("SubTyp");
    kind.listField = QStringLiteral("Beschreibung");
    dblcbEH = qobject_cast<QComboBox*>(form.add(place(kind, QRect(191, 46, 243, 22))));
    shell::FieldDescriptor kname;
    kname.kind = shell::DescriptorKind::Text;
    kname.name = QStringLiteral("dbedtKBezeichnung");
    kname.field = QStringLiteral("Bezeichnung");
    kname.caption = QStringLiteral("Bezeichnung");
    dbedtKBezeichnung = qobject_cast<QLineEdit*>(form.add(place(kname, QRect(7, 90, 427, 22))));

    pcPage = new QTabWidget(pnlComponent);
    pcPage->setObjectName(QStringLiteral("pcPage"));
    pcPage->tabBar()->hide();
    pcPage->setGeometry(1, 118, 434, 52);
    for (const char* code : kPages) {
        auto* page = new QWidget(pcPage);
        page->setObjectName(QStringLiteral("ts") + QString::fromLatin1(code));
        pcPage->addTab(page, QString::fromLatin1(code));
        const QString c = QString::fromLatin1(code);
        shell::DescriptorForm pf(*m_detailBinder, page);
        shell::FieldDescriptor ort;
        ort.kind = shell::DescriptorKind::Choice;
        ort.field = QStringLiteral("Ort");
        ort.name = QStringLiteral("dbcbOrt") + c;
        ort.geometry = QRect(8, 20, 160, 22);
        ort.captionAt = shell::CaptionPlacement::Above;
        const QList<shell::ChoiceItem> ikd = {{QStringLiteral("Innen"), 1}, {QStringLiteral("Keller"), 2}, {QStringLiteral("Dach"), 3}};
        if (c == QLatin1String("UH")) {
            ort.caption = QStringLiteral("Ort (überwiegend)");
            ort.items = {{QStringLiteral("Innenwand"), 1}, {QStringLiteral("Außenwand"), 2}};
            ort.hint = QStringLiteral("Lage der Übergabe Heizung");
        } else if (c == QLatin1String("UL")) {
            ort.caption = QStringLiteral("Ort (überwiegend)");
            ort.items = {{QStringLiteral("Innenwandbereich"), 1}, {QStringLiteral("Außenwandbereich"), 2}};
            ort.hint = QStringLiteral("Lage der Luftauslässe");
        } else if (c == QLatin1String("VTW") || c == QLatin1String("VH")) {
            ort.caption = QStringLiteral("Ort von Lv");
            ort.items = ikd;
        } else if (c == QLatin1String("VL") || c == QLatin1String("STW") || c == QLatin1String("SH")) {
            ort.caption = QStringLiteral("Ort");
            ort.items = ikd;
        } else if (c == QLatin1String("ETW") || c == QLatin1String("EH")) {
            shell::FieldDescriptor dk;
            dk.kind = shell::DescriptorKind::Spin;
            dk.field = QStringLiteral("Deckung");
            dk.name = QStringLiteral("dbseDeckung") + c;
            dk.caption = QStringLiteral("Deckung [%]");
            dk.captionName = c == QLatin1String("ETW") ? QStringLiteral("lblTWDeckung") : QStringLiteral("lblHDeckung");
            dk.hint = QStringLiteral("Deckungsgrad des Erzeugers");
            dk.minimum = 0;
            dk.maximum = 100;
            dk.geometry = QRect(8, 20, 80, 22);
            dk.captionAt = shell::CaptionPlacement::Above;
            pf.add(dk);
            continue;
        } else {
            continue;
        }
        pf.add(ort);
    }

    // twelve fixed value inputs in three rows of four
    for (int p = 1; p <= 12; ++p) {
        auto* panel = new QWidget(pnlComponent);
        panel->setObjectName(QStringLiteral("pnlPos%1").arg(p));
        panel->setGeometry(1 + ((p - 1) % 4) * 108, 390 + ((p - 1) / 4) * 42, 106, 40);
        auto* cap = new QLabel(QStringLiteral(" "), panel);
        cap->setObjectName(QStringLiteral("wplblPos%1").arg(p));
        cap->setTextFormat(Qt::RichText);
        cap->setGeometry(0, 0, 106, 16);
        auto* e = new QDoubleSpinBox(panel);
        e->setObjectName(QStringLiteral("dbedtPos%1").arg(p));
        e->setRange(-1e9, 1e9);
        e->setDecimals(3);
        e->setGeometry(0, 16, 100, 22);
        panel->hide();
    }
    lblInfoText = new QLabel(pnlComponent);
    lblInfoText->setObjectName(QStringLiteral("lblInfoText"));
    QFont bold = lblInfoText->font();
    bold.setBold(true);
    lblInfoText->setFont(bold);
    lblInfoText->setWordWrap(true);
    lblInfoText->setGeometry(1, 518, 434, 40);

    connect(m_detailBinder, &shell::FieldBinder::fieldChanged, this, [this](const QString& f) {
        if (f == QLatin1String("Typ") || f == QLatin1String("Funktion"))
            TypChange(Origin::TypeOrFunction);
        else if (f == QLatin1String("SubTyp"))
            TypChange(Origin::Kind);
    });
    connect(ETV, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { selectNode(i); });
    connect(&source(), &shell::DataSource::dataChange, this, [this] {
        if (!m_loading)
            FillComponentTree();
    });

    // hooks on the component table
    shell::DataSetEvents& ev = components().events();
    m_prevAfterPost = ev.afterPost;
    m_prevAfterDelete = ev.afterDelete;
    m_prevBeforeInsert = ev.beforeInsert;
    ev.afterPost = [this, prev = m_prevAfterPost](MemTable& t) {
        if (prev)
            prev(t);
        FillComponentTree();
    };
    ev.afterDelete = [this, prev = m_prevAfterDelete](MemTable& t) {
        if (prev)
            prev(t);
        FillComponentTree();
    };
    ev.beforeInsert = [this, prev = m_prevBeforeInsert](MemTable& t) {
        if (prev)
            prev(t);
        postPending(); // a new component needs its plant's "ID"
    };
    m_hooked = true;
    if (m_kindList->active() && !m_kindList->indexNames().contains(QStringLiteral("OrderNr")))
        m_kindList->addIndex(QStringLiteral("OrderNr"), QStringLiteral("OrderNr"));
    FillComponentTree();
    pcPage->setCurrentIndex(0);
    TypChange();
}

TfrmAnlagenDB::~TfrmAnlagenDB()
{
    closing();
    source().disconnect(this);
    m_detailSource->disconnect();
    delete m_posBinder;
    delete m_detailBinder;
    m_posBinder = m_detailBinder = nullptr;
}

MemTable& TfrmAnlagenDB::components()
{
    return context().data->HeizDBDetailTabelle();
}

void TfrmAnlagenDB::closing()
{
    if (m_hooked) {
        shell::DataSetEvents& ev = components().events();
        ev.afterPost = m_prevAfterPost;
        ev.afterDelete = m_prevAfterDelete;
        ev.beforeInsert = m_prevBeforeInsert;
        m_hooked = false;
        MemTable& c = components();
        if (c.editing())
            c.post();
    }
    if (m_kindList->active())
        m_kindList->setFiltered(false);
    TCatalogueWindow::closing();
}

QString TfrmAnlagenDB::currentPage() const
{
    return pcPage->tabText(pcPage->currentIndex());
}

void TfrmAnlagenDB::FillComponentTree()
{
    TreeUpdating = true;
    MemTable& c = components();
    ETV->setUpdatesEnabled(false);
    ETV->clear();
    QTreeWidgetItem* top[4] = {nullptr};
    const char16_t* names[3] = {u"Trinkwasser", u"Lüftung", u"Heizung"};
    for (int t = 1; t <= 3; ++t) {
        top[t] = new QTreeWidgetItem(ETV, {QString::fromUtf16(names[t - 1])});
        top[t]->setData(0, Qt::UserRole, QVariant());
    }
    if (c.active()) {
        shell::disableControls(c);
        const quint64 bm = c.bookmark();
        for (c.first(); !c.eof(); c.next()) {
            const int typ = c.fieldByName(QStringLiteral("Typ")).asInteger();
            const int f = c.fieldByName(QStringLiteral("Funktion")).asInteger();
            const QString name = c.fieldByName(QStringLiteral("Bezeichnung")).asString();
            const QVariant nr = c.fieldByName(QStringLiteral("Nr")).value();
            QTreeWidgetItem* item;
            if (f >= 3 && typ >= 1 && typ <= 3) {
                item = new QTreeWidgetItem(top[typ], {name, PlantFunctionName(f)});
            } else {
                item = new QTreeWidgetItem(ETV, {name, QStringLiteral("Fehlerhafter Eintrag!")});
                item->setForeground(1, Qt::red);
            }
            item->setData(0, Qt::UserRole, nr);
        }
        if (bm)
            c.gotoBookmark(bm);
        shell::enableControls(c);
    }
    ETV->setUpdatesEnabled(true);
    ETV->expandAll();
    TreeUpdating = false;
    TypChange();
}

void TfrmAnlagenDB::selectNode(QTreeWidgetItem* item)
{
    if (!item || !item->data(0, Qt::UserRole).isValid())
        return;
    try {
        components().locate(QStringLiteral("Nr"), item->data(0, Qt::UserRole));
    } catch (const shell::EDatabaseError& e) {
        message(QStringLiteral("Fehler"), e.message());
    }
    TypChange();
}

void TfrmAnlagenDB::TypChange(Origin origin)
{
    if (TreeUpdating)
        return;
    auto selectPage = [this](const QString& code) {
        for (int i = 0; i < pcPage->count(); ++i)
            if (pcPage->tabText(i) == code) {
                pcPage->setCurrentIndex(i);
                return true;
            }
        return false;
    };
    try {
        MemTable& comp = components();
        const bool shows = comp.active() && comp.currentRow();
        const int t = shows ? comboValue(cbTyp) : 0;
        const int f = shows ? comboValue(cbFunktion) : 0;
        // 2. page
        if (t > 0 && f >= 0 && f <= 6) {
            if (!selectPage(QString::fromLatin1(kPrefix[f]) + QString::fromLatin1(kSuffix[t])))
                selectPage(QStringLiteral("00"));
        } else {
            selectPage(QStringLiteral("00"));
            if (f == 1 && m_kindList->active())
                m_kindList->locate(QStringLiteral("Beschreibung"), QStringLiteral("Bereich"));
        }
        // 3. kind selector
        if (f > 2 && m_kindList->active()) {
            dblcbEH->setVisible(true);
            const QString filter = QStringLiteral("Typ=%1 and Funktion=%2").arg(t).arg(f);
            if (m_kindList->filter() != filter || !m_kindList->filtered()) {
                m_kindList->setFiltered(false);
                m_kindList->setFilter(filter);
                m_kindList->setFiltered(true);
            }
            if (m_kindList->indexNames().contains(QStringLiteral("OrderNr")))
                m_kindList->setIndexName(QStringLiteral("OrderNr"));
            m_detailBinder->refresh();
        } else {
            dblcbEH->setVisible(false);
        }
        // 4. a new type or function resets the kind
        if (origin == Origin::TypeOrFunction && shows) {
            m_detailSource->ensureEditMode();
            comp.fieldByName(QStringLiteral("SubTyp")).setAsInteger(0);
        }
        // 5. the kind
        if (m_kindList->active() && dblcbEH->isVisible() && dblcbEH->currentIndex() >= 0)
            m_kindList->locate(QStringLiteral("Beschreibung"), dblcbEH->currentText());
        const int sub = m_kindList->active() && m_kindList->currentRow() && dblcbEH->currentIndex() >= 0
                            ? m_kindList->fieldByName(QStringLiteral("SubTyp")).asInteger()
                            : -1;
        auto deckung = [&](const char* label, bool green) {
            if (auto* l = findChild<QLabel*>(QString::fromLatin1(label)))
                l->setText(shell::DescriptorForm::symbolHtml(QStringLiteral("Deckung [%]"), green ? kGreen : QColor(Qt::black)));
            if (origin == Origin::Kind && shows) {
                m_detailSource->ensureEditMode();
                if (green)
                    comp.fieldByName(QStringLiteral("Deckung")).clear();
                else
                    comp.fieldByName(QStringLiteral("Deckung")).setAsInteger(100);
            }
        };
        if (t == 1 && f == 6)
            deckung("lblTWDeckung", sub == 8 || sub == 9);
        else if (t == 3 && f == 6)
            deckung("lblHDeckung", sub == 11);
        if (f == 2 && t >= 1 && t <= 3 && m_kindList->active()) {
            const char16_t* strands[3] = {u"TW Strang", u"L Strang", u"H Strang"};
            m_kindList->locate(QStringLiteral("Beschreibung"), QString::fromUtf16(strands[t - 1]));
        }
        // 6. the kind's row, hint, generated panel
        bool kindFound = false;
        if (m_kinds->active() && m_kindList->active() && m_kindList->currentRow() && (f <= 2 || dblcbEH->currentIndex() >= 0))
            kindFound = m_kinds->locate(QStringLiteral("Name"), m_kindList->fieldByName(QStringLiteral("Name")).value());
        lblInfoText->setText(kindFound ? m_kinds->fieldByName(QStringLiteral("GlobalHint")).asString() : QString());
        if (kindFound)
            BuildParameterPanel();
        else {
            delete ParameterPanel;
            ParameterPanel = nullptr;
        }
        // 7. fixed value inputs
        std::map<int, int> valueAt; // position -> value number (a later value wins)
        std::map<int, QString> units;
        for (int p = 1; p <= 12; ++p) {
            findChild<QLabel*>(QStringLiteral("wplblPos%1").arg(p))->setText(QStringLiteral(" "));
            findChild<QWidget*>(QStringLiteral("pnlPos%1").arg(p))->hide();
        }
        if (kindFound)
            for (int n = 1; n <= 9; ++n) {
                const int p = m_kinds->fieldByName(QStringLiteral("Pos%1").arg(n)).asInteger();
                if (p >= 1 && p <= 12)
                    valueAt[p] = n;
            }
        for (const auto& [p, n] : valueAt) {
            QString unit = m_kinds->fieldByName(QStringLiteral("W%1Einh").arg(n)).asString();
            if (unit.isEmpty())
                unit = QStringLiteral("-");
            findChild<QWidget*>(QStringLiteral("pnlPos%1").arg(p))->show();
            findChild<QLabel*>(QStringLiteral("wplblPos%1").arg(p))
                ->setText(shell::DescriptorForm::symbolHtml(
                    m_kinds->fieldByName(QStringLiteral("Label%1").arg(n)).asString() + QStringLiteral(" [") + unit + u']', kGreen));
            auto* input = findChild<QWidget*>(QStringLiteral("dbedtPos%1").arg(p));
            input->setToolTip(m_kinds->fieldByName(QStringLiteral("Hint%1").arg(n)).asString() + QStringLiteral("\nEinheit: ") + unit);
            units[p] = unit;
        }
        // rebind the fixed inputs to this kind's values
        delete m_posBinder;
        m_posBinder = new shell::FieldBinder(m_detailSource.get(), pnlComponent, this);
        for (const auto& [p, n] : valueAt)
            m_posBinder->bind(QStringLiteral("dbedtPos%1").arg(p), QStringLiteral("W%1").arg(n));
    } catch (const std::exception&) {
        selectPage(QStringLiteral("00"));
    }
}

void TfrmAnlagenDB::BuildParameterPanel()
{
    delete ParameterPanel;
    ParameterPanel = nullptr;
    shell::ParameterKind kind;
    kind.comboData = m_kinds->fieldByName(QStringLiteral("ComboData")).asString();
    kind.useE = m_kinds->fieldByName(QStringLiteral("UseE")).asBoolean();
    kind.etr = m_kinds->fieldByName(QStringLiteral("ETR")).asString();
    const auto rows = shell::readParameterDefinitions(*m_inputRows);
    ParameterPanel = shell::BuildParameterPanel(pnlComponent, m_detailSource.get(), rows, kind, QRect(1, 172, 434, 213));
}

void TfrmAnlagenDB::AddDescriptionLine(const QString& text)
{
    shell::Field f = table().fieldByName(QStringLiteral("Beschreibung"));
    const QString now = f.asString();
    f.setAsString(now.isEmpty() ? text : now + QStringLiteral("\r\n") + text);
}

void TfrmAnlagenDB::btnAutonameClick()
{
    MemTable& plant = table();
    if (!plant.active() || !plant.currentRow())
        return;
    try {
        source().ensureEditMode();
        if (!plant.fieldByName(QStringLiteral("Beschreibung")).asString().isEmpty()
            && !confirm(QStringLiteral("Warnung"), QStringLiteral("Soll die bestehende Beschreibung der Anlage gelöscht werden?")))
            return;
        std::vector<PlantComponent> list;
        MemTable& c = components();
        if (c.active()) {
            shell::disableControls(c);
            const quint64 bm = c.bookmark();
            for (c.first(); !c.eof(); c.next()) {
                PlantComponent p;
                p.typ = c.fieldByName(QStringLiteral("Typ")).asInteger();
                p.funktion = c.fieldByName(QStringLiteral("Funktion")).asInteger();
                p.subTyp = c.fieldByName(QStringLiteral("SubTyp")).asInteger();
                p.ort = c.fieldByName(QStringLiteral("Ort")).asInteger();
                p.energie = c.fieldByName(QStringLiteral("Energie")).asInteger();
                for (int i = 1; i <= 6; ++i)
                    p.I[i] = c.fieldByName(QStringLiteral("I%1").arg(i)).asInteger();
                p.W1Empty = c.fieldByName(QStringLiteral("W1")).isNull();
                p.W1 = c.fieldByName(QStringLiteral("W1")).asFloat();
                p.W2 = c.fieldByName(QStringLiteral("W2")).asFloat();
                p.W9 = c.fieldByName(QStringLiteral("W9")).asFloat();
                list.push_back(p);
            }
            if (bm)
                c.gotoBookmark(bm);
            shell::enableControls(c);
        }
        m_loading = true;
        plant.fieldByName(QStringLiteral("Beschreibung")).clear();
        for (const QString& line : PlantDescription(list, plant.fieldByName(QStringLiteral("HKTemp")).asInteger()))
            AddDescriptionLine(line);
        m_loading = false;
    } catch (const shell::EDatabaseError& e) {
        m_loading = false;
        message(QStringLiteral("Fehler"), e.message());
    }
}

// ------------------------------------------------------------------ project proofs

TfrmSondernachweise::TfrmSondernachweise(MemTable& project, CatalogueContext context, QWidget* owner)
    : QDialog(owner), m_project(project), m_ctx(std::move(context))
{
    setObjectName(QStringLiteral("TfrmSondernachweise"));
    setWindowTitle(QStringLiteral("Sondernachweise"));
    m_source = std::make_unique<shell::DataSource>(&m_project);
    m_binder = new shell::FieldBinder(m_source.get(), this, this);
    auto* l = new QVBoxLayout(this);
    pcNachweise = new QTabWidget(this);
    pcNachweise->setObjectName(QStringLiteral("pcNachweise"));
    l->addWidget(pcNachweise);
    const CatalogueWindowSpec& spec = *catalogueWindow(QStringLiteral("TfrmSondernachweisDB"));
    for (int page = 1; page <= 2; ++page) {
        auto* w = new QWidget(pcNachweise);
        pcNachweise->addTab(w, QStringLiteral("Nachweis %1").arg(page));
        shell::DescriptorForm form(*m_binder, w);
        std::map<QString, QString> map;
        for (const auto& [cat, prj] : proofFieldMap(page))
            map[cat] = prj;
        map[QStringLiteral("Typ")] = proofKfwField(page);
        for (const CatalogueField& f : spec.fields) {
            auto it = map.find(f.field);
            if (it == map.end())
                continue;
            shell::FieldDescriptor d;
            d.kind = f.kind == InputKind::Check ? shell::DescriptorKind::Check
                     : f.kind == InputKind::Text ? shell::DescriptorKind::Text
                                                 : shell::DescriptorKind::DoubleSpin;
            d.name = f.name + QString::number(page);
            d.field = it->second;
            d.caption = f.field == QLatin1String("Typ") ? QStringLiteral("Der Nachweis wird für ein KfW-Effizienzhaus geführt")
                                                        : f.caption;
            d.minimum = f.minimum;
            d.maximum = f.maximum;
            d.decimals = f.decimals;
            d.step = f.step;
            if (m_project.fieldIndex(d.field) >= 0)
                form.add(d);
        }
    }
    auto* row = new QHBoxLayout;
    addRowButton(this, row, "btnDatenbank", QStringLiteral("Datenbank"), [this] { btnDatenbankClick(); });
    addRowButton(this, row, "btnKopieren", QStringLiteral("Kopieren"), [this] { btnKopierenClick(); });
    row->addStretch();
    addRowButton(this, row, "btnSchliessen", QStringLiteral("Schliessen"), [this] { accept(); });
    l->addLayout(row);
}

TfrmSondernachweise::~TfrmSondernachweise()
{
    m_source->disconnect();
}

int TfrmSondernachweise::activePage() const
{
    return pcNachweise->currentIndex() == 1 ? 2 : 1;
}

void TfrmSondernachweise::btnDatenbankClick()
{
    if (!m_ctx.data)
        return;
    MemTable& cat = m_ctx.data->SondernachweisTabelle();
    if (!runFlatSearch(this, m_ctx, cat, QStringLiteral("Sondernachweis:"), QStringLiteral("Bezeichnung")))
        return;
    try {
        takeOverProof(cat, m_project, activePage());
        m_binder->refresh();
    } catch (const shell::EDatabaseError& e) {
        if (m_ctx.message)
            m_ctx.message(QStringLiteral("Fehler"), e.message());
    }
}

void TfrmSondernachweise::btnKopierenClick()
{
    if (!m_ctx.data)
        return;
    if (m_ctx.confirm && !m_ctx.confirm(QStringLiteral("Bestätigung"),
                                        QStringLiteral("Soll der angegebene Sondernachweis\r\nin die Datenbank übernommen werden?")))
        return;
    try {
        if (!storeProof(m_project, m_ctx.data->SondernachweisTabelle(), activePage()) && m_ctx.message)
            m_ctx.message(QStringLiteral("Fehler"), QStringLiteral("Der Sondernachweis muss einen Namen haben!"));
    } catch (const shell::EDatabaseError& e) {
        if (m_ctx.message)
            m_ctx.message(QStringLiteral("Fehler"), e.message());
    }
}

// ------------------------------------------------------------------ zone profile

TfrmUserProfile::TfrmUserProfile(MemTable& zone, CatalogueContext context, QWidget* owner)
    : QDialog(owner), m_zone(zone), m_ctx(std::move(context))
{
    setObjectName(QStringLiteral("TfrmUserProfile"));
    setWindowTitle(QStringLiteral("Benutzerdefiniertes Nutzungsprofil DIN V 18599"));
    m_source = std::make_unique<shell::DataSource>(&m_zone);
    m_binder = new shell::FieldBinder(m_source.get(), this, this);
    auto* l = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    l->addWidget(top);
    {
        shell::DescriptorForm form(*m_binder, top);
        shell::FieldDescriptor name;
        name.kind = shell::DescriptorKind::Text;
        name.name = QStringLiteral("dbedtUPUserProfile");
        name.field = QStringLiteral("UPUserProfile");
        name.caption = QStringLiteral("Bezeichnung");
        form.add(name);
        shell::FieldDescriptor use;
        use.kind = shell::DescriptorKind::Check;
        use.name = QStringLiteral("dbcbUseUserProfile");
        use.field = QStringLiteral("UseUserProfile");
        use.caption = QStringLiteral("Nutzungsprofil verwenden");
        use.hint = QStringLiteral("eingetragenes Nutzungsprofil für diese Zone aktivieren");
        if (auto* cb = qobject_cast<QCheckBox*>(form.add(use)))
            connect(cb, &QCheckBox::clicked, this, [this](bool on) {
                if (on && m_ctx.message)
                    m_ctx.message(QStringLiteral("Hinweis"),
                                  QStringLiteral("Eigene Nutzungsprofile können nur verwendet werden, wenn in der DIN 18599 keine passende Nutzung vorhanden ist\r\n"
                                                 "und das eingegebene Nutzungsprofil nach EnEV unter Anwendung gesicherten allgemeinen Wissensstandes ermittelt wurde."));
            });
    }
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pcPages"));
    l->addWidget(pages);
    std::map<QString, QWidget*> pageOf;
    for (CatalogueField f : profileFields()) {
        if (f.field == QLatin1String("UPVa")) { // steps of 0.1 here
            f.kind = InputKind::Float;
            f.decimals = 1;
            f.step = 0.1;
        }
        auto it = pageOf.find(f.page);
        if (it == pageOf.end()) {
            auto* p = new QWidget(pages);
            pages->addTab(p, f.page);
            it = pageOf.emplace(f.page, p).first;
        }
        shell::DescriptorForm form(*m_binder, it->second);
        shell::FieldDescriptor d;
        d.kind = f.kind == InputKind::Time      ? shell::DescriptorKind::Time
                 : f.kind == InputKind::Integer ? shell::DescriptorKind::Spin
                 : f.kind == InputKind::Choice  ? shell::DescriptorKind::Choice
                                                : shell::DescriptorKind::DoubleSpin;
        d.name = f.name;
        d.field = f.field;
        d.caption = f.caption;
        d.minimum = f.minimum;
        d.maximum = f.maximum;
        d.decimals = f.decimals;
        d.step = f.step;
        if (f.kind == InputKind::Choice)
            for (const QString& line : f.items.split(u'\n', Qt::SkipEmptyParts))
                d.items << shell::ChoiceItem{line.section(u'=', 0, 0), line.section(u'=', 1)};
        if (m_zone.fieldIndex(d.field) >= 0)
            form.add(d);
    }
    connect(m_binder, &shell::FieldBinder::fieldChanged, this, [this](const QString& f) {
        static const QStringList inputs = {QStringLiteral("UPBeginNutz"), QStringLiteral("UPEndNutz"),
                                           QStringLiteral("UPAnnualOpDays"), QStringLiteral("UPBreite")};
        if (inputs.contains(f, Qt::CaseInsensitive))
            recalcHours();
    });
    auto* row = new QHBoxLayout;
    addRowButton(this, row, "btnDatenbank", QStringLiteral("Datenbank"), [this] { btnDatenbankClick(); });
    addRowButton(this, row, "btnKopieren", QStringLiteral("Kopieren"), [this] { btnKopierenClick(); });
    row->addStretch();
    addRowButton(this, row, "btnSchliessen", QStringLiteral("Schließen"), [this] { accept(); });
    l->addLayout(row);
}

TfrmUserProfile::~TfrmUserProfile()
{
    m_source->disconnect();
}

void TfrmUserProfile::recalcHours()
{
    try {
        if (!storeOperatingHours(m_zone) && m_ctx.message)
            m_ctx.message(QStringLiteral("Fehler"),
                          QStringLiteral("Die Nutzungsstunden können für diese geographische Breite nicht berechnet werden."));
        m_binder->refresh();
    } catch (const std::exception& e) {
        if (m_ctx.message)
            m_ctx.message(QStringLiteral("Fehler"), QString::fromUtf8(e.what()));
    }
}

void TfrmUserProfile::btnDatenbankClick()
{
    if (!m_ctx.data)
        return;
    MemTable& cat = m_ctx.data->NutzungTabelle();
    if (!runFlatSearch(this, m_ctx, cat, QStringLiteral("Nutzungsprofil:"), QStringLiteral("Bezeichnung")))
        return;
    try {
        takeOverProfile(cat, m_zone);
        m_binder->refresh();
    } catch (const shell::EDatabaseError& e) {
        if (m_ctx.message)
            m_ctx.message(QStringLiteral("Fehler"), e.message());
    }
}

void TfrmUserProfile::btnKopierenClick()
{
    if (!m_ctx.data)
        return;
    if (m_ctx.confirm && !m_ctx.confirm(QStringLiteral("Bestätigung"),
                                        QStringLiteral("Soll das angegebene Nutzungsprofil\r\nin die Datenbank übernommen werden?")))
        return;
    try {
        if (!storeProfile(m_zone, m_ctx.data->NutzungTabelle()) && m_ctx.message)
            m_ctx.message(QStringLiteral("Fehler"), kProfileNeedsName);
    } catch (const shell::EDatabaseError& e) {
        if (m_ctx.message)
            m_ctx.message(QStringLiteral("Fehler"), e.message());
    }
}

void TfrmUserProfile::done(int r)
{
    try {
        checkProfileTimes(m_zone);
    } catch (const EKernelException& e) {
        if (m_ctx.message)
            m_ctx.message(QStringLiteral("Fehler"), e.message());
        return; // stays open
    }
    QDialog::done(r);
}

} // namespace wb::components
