// The component editor of the "Technik" tab bound to the editor's rules: the page, kind list and
// positions of the current plant row, the writes of a changed service, function or kind, and the
// shown defaults.
#include "window4108/forms/PlantEditorPanel.h"
#include "window4108/forms/PlantPage.h"
#include "window4108/forms/TfrmProjekt.h"
#include "window4108/model/PlantEditor.h"

#include "calc4108/plant/Plant.h"
#include "calc4108/plant/TableRows.h"
#include "project/model/PrjTables.h"
#include "shell/data/MemTable.h"
#include "shell/dataui/FieldBinder.h"
#include "shell/dataui/ParameterPanel.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QScopeGuard>

#ifdef WB_HAVE_DATAMODULE
#include "shell/app/DatabaseHooks.h"
#include "shell/datamodule/TData.h"
#endif

namespace wb::window4108 {

using calc4108::plant::TechRow;
using shell::MemTable;
using wb::project::TPrjTables2;

// What the editor keeps beside its controls: the kind list's cursor and source, the cursors over
// the catalogue and the input pages, the binder of the panel and the row last shown.
class TfrmProjekt::PlantUi : public QObject {
public:
    explicit PlantUi(QObject* parent) : QObject(parent) {}
    ~PlantUi() override
    {
        // The binder uses kindSource, which in turn points at the kinds table. Deleting both here,
        // in this order, is needed because the cursors are destroyed only after this body has run.
        delete binder;
        delete kindSource;
    }
    // Filtered to one service and function for the drop-down. Searches use the separate catalogue
    // cursor, since this filter would hide rows from them.
    std::unique_ptr<MemTable> kinds;     // PAnlagenLookup
    std::unique_ptr<MemTable> catalogue; // the editor's own cursor on the catalogue
    std::unique_ptr<MemTable> pages;     // input-page rows, range on DataPage
    shell::DataSource* kindSource = nullptr;
    shell::FieldBinder* binder = nullptr;
    MemTable* boundTo = nullptr;
    // True while cbKomponentenChange runs. That method writes fields and controls whose signals
    // lead back to it, and the flag stops this recursion.
    bool busy = false;
    // keyOf value of the row last shown completely; the dataChange handler compares against it to
    // choose between a full rebuild and a refresh of the positions.
    QString shownKey;
};

namespace {

QString keyOf(MemTable& e)
{
    // A closed or empty table gives an empty key, which differs from that of any real row.
    if (!e.active() || !e.currentRow())
        return QString();
    // Service, function and kind are part of the key, so changing the kind of one row also counts
    // as a new row. ID 12 with Typ 3, Funktion 4 and SubTyp 2 gives "12/3/4/2".
    return QStringLiteral("%1/%2/%3/%4")
        .arg(e.fieldByName(QStringLiteral("ID")).asInteger())
        .arg(e.fieldByName(QStringLiteral("Typ")).asInteger())
        .arg(e.fieldByName(QStringLiteral("Funktion")).asInteger())
        .arg(e.fieldByName(QStringLiteral("SubTyp")).asInteger());
}

// The row under the cursor (the edit buffer while editing).
TechRow currentTechRow(MemTable& e)
{
    TechRow r;
    if (!e.currentRow())
        return r;
    // Fields that the table lacks read as 0 instead of failing.
    const auto i = [&](const char* n) { const shell::Field f = e.findField(QString::fromLatin1(n)); return f.isValid() ? f.asInteger() : 0; };
    r.ID = i("ID");
    r.Typ = i("Typ");
    r.Funktion = i("Funktion");
    r.SubTyp = i("SubTyp");
    r.SBNr = i("SBNr");
    r.Bereich = i("Bereich");
    r.Ort = i("Ort");
    r.Faktor = i("Faktor");
    r.HKTemp = i("HKTemp");
    r.Energie = i("Energie");
    r.Baujahr = i("Baujahr");
    r.Bestand = e.fieldByName(QStringLiteral("Bestand")).asBoolean();
    const shell::Field a = e.fieldByName(QStringLiteral("Anteil"));
    // Null must stay distinct from 0 here and for Deckung, so both are held as optionals.
    r.Anteil = a.isNull() ? std::nullopt : std::optional<double>(a.asFloat());
    const shell::Field d = e.fieldByName(QStringLiteral("Deckung"));
    r.Deckung = d.isNull() ? std::nullopt : std::optional<double>(d.asFloat());
    // Fields count from 1, the array from 0: W5 lands in W[4]. A null or missing field leaves the
    // array element at its initial value.
    for (int n = 1; n <= 13; ++n)
        if (const shell::Field w = e.findField(QStringLiteral("W%1").arg(n)); w.isValid() && !w.isNull())
            r.W[std::size_t(n - 1)] = w.asFloat();
    for (int n = 1; n <= 6; ++n)
        r.I[std::size_t(n - 1)] = i(QStringLiteral("I%1").arg(n).toLatin1().constData());
    for (int n = 1; n <= 7; ++n)
        if (const shell::Field b = e.findField(QStringLiteral("B%1").arg(n)); b.isValid())
            r.B[std::size_t(n - 1)] = b.asBoolean();
    return r;
}

QString shownValue(const shell::Field& f)
{
    if (!f.isValid() || f.isNull())
        return QString();
    // German notation without group separators and with up to 12 significant digits: 1234.5
    // becomes "1234,5". The edit handler compares the typed text with this string to detect a
    // change, so display and comparison must share this format.
    QLocale l(QLocale::German, QLocale::Germany);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(f.asFloat(), 'g', 12);
}

// Clicking or entering an overlay hides it and focuses the bound edit.
class OverlayFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (ev->type() == QEvent::MouseButtonPress || ev->type() == QEvent::FocusIn)
            if (auto* overlay = qobject_cast<QLineEdit*>(o)) {
                // Hidden before the focus moves, so the overlay no longer covers the bound edit
                // that receives it.
                overlay->hide();
                // The first six characters of the overlay's name are cut off and the rest is
                // appended to dbedtPos, so an overlay named edtPos3 leads to dbedtPos3. Renaming
                // either control breaks the link.
                if (auto* bound = overlay->parentWidget()->findChild<QLineEdit*>(
                        QStringLiteral("dbedtPos") + overlay->objectName().mid(6)))
                    bound->setFocus();
                // The mouse press is swallowed because the overlay it was meant for is gone; a
                // focus event is passed on for normal handling.
                return ev->type() == QEvent::MouseButtonPress;
            }
        return false;
    }
};

} // namespace

std::function<TPlantTables()>& TfrmProjekt::plantTablesSource()
{
    static std::function<TPlantTables()> f;
    return f;
}

TPlantTables TfrmProjekt::plantTables() const
{
    // A set hook replaces the data module entirely. With neither of them the tables stay unset,
    // which is why callers test each pointer before use.
    if (plantTablesSource())
        return plantTablesSource()();
    TPlantTables t;
#ifdef WB_HAVE_DATAMODULE
    if (wb::shell::TData* d = wb::shell::dataModuleInstance()) {
        t.Anlagen = &d->AnlagenTabelle();
        t.EnergieInput = &d->EnergieInputTabelle();
        t.HeizDB = &d->HeizDBTabelle();
        t.HeizDBDetail = &d->HeizDBDetailTabelle();
        t.WB = &d->WBTabelle();
        t.WBTyp = &d->WBTypTabelle();
    }
#endif
    return t;
}

void TfrmProjekt::makePlantPage(QWidget* page, QVBoxLayout* layout)
{
    auto* buttons = new QWidget(page);
    buttons->setObjectName(QStringLiteral("pnlTechnikButtons"));
    auto* bl = new QHBoxLayout(buttons);
    struct Button {
        const char* name;
        const char* caption;
        const char* hint;
        void (TfrmProjekt::*handler)();
    };
    static const Button kButtons[] = {
        {"btnTechAss", "Assistent für Anlagentechnik", "Assistent für Anlagentechnik starten", &TfrmProjekt::btnTechAssClick},
        {"btnHoleWerteHeizung", "Datenbank Anlagentechnik", "Anlagentechnik aus Datenbank holen",
         &TfrmProjekt::btnHoleWerteHeizungClick},
        {"btnAnlagenKopie", "Kopie in Datenbank", "Anlage in Datenbank ablegen", &TfrmProjekt::btnAnlagenKopieClick},
    };
    for (const Button& b : kButtons) {
        auto* w = new QPushButton(QString::fromUtf8(b.caption), buttons);
        w->setObjectName(QString::fromLatin1(b.name));
        w->setToolTip(QString::fromUtf8(b.hint));
        // The handler is copied into the lambda, as b is only a loop reference. The lambda also
        // drops the checked argument that clicked delivers.
        connect(w, &QPushButton::clicked, this, [this, h = b.handler] { (this->*h)(); });
        bl->addWidget(w);
    }
    bl->addStretch(1);
    layout->addWidget(buttons);
    auto* row = new QHBoxLayout;
    DataEnergiePanel = new TPlantEditorPanel(page);
    row->addWidget(DataEnergiePanel);
    ETV = makeEnergieTree(page);
    row->addWidget(ETV, 1);
    layout->addLayout(row, 1);
    bindEnergieTree();
    // Only the controls exist at this point. buildPlantEditor binds them later, once the data
    // sources have a table, and returns at once if this object is missing.
    m_plant = new PlantUi(this);
    // Owned by m_plant, so it disappears with it in releasePlantEditor; Qt then drops it from the
    // overlays by itself.
    auto* filter = new OverlayFilter(m_plant);
    for (auto& p : DataEnergiePanel->pos) {
        p.edt->installEventFilter(filter);
        QLineEdit* bound = p.dbedt;
        QLineEdit* overlay = p.edt;
        // Captures the position by reference and reads its param on each call, because
        // cbKomponentenChange reassigns it when the row or page changes. The panel must therefore
        // outlive the connection.
        connect(bound, &QLineEdit::editingFinished, this, [this, bound, overlay, &p] {
            const int param = p.param;
            TPrjTables2* s = VariantTables(CurrentVariant());
            // A param of 0 marks a position that is not in use. While busy is set, the editor
            // itself is filling the edits and nothing may be written back.
            if (!m_plant || !s || !s->EnergieTabelle || param < 1 || m_plant->busy)
                return;
            MemTable& e = *s->EnergieTabelle;
            shell::Field f = e.fieldByName(QStringLiteral("W%1").arg(param));
            const QString text = bound->text().trimmed();
            // editingFinished also comes when the focus merely leaves the edit. Unchanged text
            // returns here, so tabbing through does not put the row into edit mode.
            if (text == shownValue(f))
                return;
            bool ok = true;
            double v = 0;
            if (!text.isEmpty()) {
                // German notation is tried first, then the plain form with a point. "0,85" is read
                // by the first attempt; "0.85" fails there, as a point only separates groups of
                // three digits, and is read by the second. "1.234" is thus taken as 1234.
                v = QLocale(QLocale::German, QLocale::Germany).toDouble(text, &ok);
                if (!ok)
                    v = text.toDouble(&ok);
            }
            if (!ok) {
                // The row has not been touched yet, so restoring the shown text is all that is
                // needed.
                box(QStringLiteral("Fehler"), QStringLiteral("\"%1\" ist kein gültiger Wert.").arg(text));
                bound->setText(shownValue(f));
                return;
            }
            wb::project::TProjectModel::EnsureEditMode(e);
            // Empty text stores null, not 0; null is what brings the overlay with the default
            // back.
            if (text.isEmpty())
                f.clear();
            else
                f.setAsFloat(v);
            overlay->setVisible(text.isEmpty());
        });
    }
    // the thermal-bridge tab's take-over
    if (QWidget* wbPage = ProjektNotebook->findChild<QWidget*>(QStringLiteral("TPWB")))
        if (auto* wl = qobject_cast<QVBoxLayout*>(wbPage->layout())) {
            auto* b = new QPushButton(QStringLiteral("Datenbank Wärmebrücken"), wbPage);
            b->setObjectName(QStringLiteral("btnHoleWerteWB"));
            b->setToolTip(QStringLiteral("Wärmebrücke aus Datenbank holen"));
            connect(b, &QPushButton::clicked, this, [this] { btnHoleWerteWBClick(); });
            wl->addWidget(b);
        }
}

void TfrmProjekt::buildPlantEditor()
{
    if (!m_plant || !DataEnergiePanel)
        return;
    shell::DataSource* src = dataSource(QStringLiteral("EnergieDataSource"));
    shell::DataSource* lookup = dataSource(QStringLiteral("EnergieLookupDataSource"));
    // An existing binder means the editor is already bound, so repeated calls do not connect the
    // signals twice.
    if (!src || !src->dataSet() || m_plant->binder)
        return;
    TPlantEditorPanel& p = *DataEnergiePanel;
    auto* binder = new shell::FieldBinder(src, &p);
    m_plant->binder = binder;
    binder->bind(QStringLiteral("cbTyp"), QStringLiteral("Typ"));
    binder->bind(QStringLiteral("cbFunktion"), QStringLiteral("Funktion"));
    if (lookup && lookup->dataSet())
        binder->bindLookup(QStringLiteral("dblcbStrBer"), QStringLiteral("SBNr"), lookup, QStringLiteral("ID"),
                           QStringLiteral("Bezeichnung"));
    binder->bind(QStringLiteral("dbedtAnteil"), QStringLiteral("Anteil"));
    binder->bind(QStringLiteral("dbedtFakBer"), QStringLiteral("Faktor"));
    binder->bind(QStringLiteral("dbceEnergieInvest"), QStringLiteral("Investition"));
    // Several controls share a field: these six combos all edit Ort, and the two coverage edits
    // below both edit Deckung.
    for (const char* n : {"dbcbOrtUH", "dbcbOrtUL", "dbcbOrtVTW", "dbcbOrtVH", "dbcbOrtSTW", "dbcbOrtSH"})
        binder->bind(QString::fromLatin1(n), QStringLiteral("Ort"));
    binder->bind(QStringLiteral("dbeTWDeckung"), QStringLiteral("Deckung"));
    binder->bind(QStringLiteral("dbeHDeckung"), QStringLiteral("Deckung"));
    // Needs the binder assigned above, because the method returns without one.
    ensurePlantCatalogue();
    // The changed control is passed on as sender, and that tells cbKomponentenChange which rules
    // to apply. A changed SubTyp takes the longer way, which first copies the catalogue's Bestand
    // flag.
    connect(binder, &shell::FieldBinder::fieldChanged, this, [this](const QString& field) {
        if (field == QLatin1String("Typ"))
            cbKomponentenChange(DataEnergiePanel->cbTyp);
        else if (field == QLatin1String("Funktion"))
            cbKomponentenChange(DataEnergiePanel->cbFunktion);
        else if (field == QLatin1String("SubTyp"))
            dblcbEHPropertiesCloseUp();
    });
    connect(binder, &shell::FieldBinder::valueRefused, this,
            [this](const QString&, const QString& text) { box(QStringLiteral("Fehler"), text); });
    const auto enableService = [this, src] {
        // Service and function can be chosen only while a row is being inserted; in existing rows
        // they are locked.
        const bool inserting = src->state() == shell::DataSetState::Insert;
        for (QWidget* w : {static_cast<QWidget*>(DataEnergiePanel->cbTyp), static_cast<QWidget*>(DataEnergiePanel->cbFunktion)})
            shell::setControlOn(w, inserting);
    };
    connect(src, &shell::DataSource::stateChange, this, enableService);
    // stateChange reports later changes only, so the initial state is applied by hand.
    enableService();
    // record navigation and posts refresh the editor; edits of the shown row only its positions
    connect(src, &shell::DataSource::dataChange, this, [this, src] {
        if (!m_plant || m_plant->busy || !src->dataSet())
            return;
        // Another row, or a new service, function or kind in the same one, needs the full rebuild.
        // For other edits the positions suffice, and the input page the user is working in
        // survives.
        if (keyOf(*src->dataSet()) != m_plant->shownKey)
            cbKomponentenChange(nullptr);
        else
            refreshPlantPositions();
    });
}

void TfrmProjekt::releasePlantEditor()
{
    // The lambdas on both sources are detached first, so no data event reaches this window while
    // the editor is taken apart.
    for (const char* n : {"EnergieDataSource", "EnergieLookupDataSource"})
        if (shell::DataSource* ds = dataSource(QString::fromLatin1(n)))
            QObject::disconnect(ds, nullptr, this, nullptr);
    delete m_plant;
    // The other editor methods test this pointer and do nothing from here on.
    m_plant = nullptr;
}

void TfrmProjekt::ensurePlantCatalogue()
{
    // the data module may load the catalogue after the window was made
    if (!m_plant || !m_plant->binder)
        return;
    const TPlantTables tables = plantTables();
    // Runs on each full refresh, but creates the cursors only once, on the first call that finds
    // the catalogue open.
    if (!m_plant->kinds && tables.Anlagen && tables.Anlagen->active()) {
        const shell::Schema& schema = tables.Anlagen->store().schema();
        m_plant->kinds = std::make_unique<MemTable>(*tables.Anlagen, schema);
        m_plant->kinds->open();
        // Sorting by OrderNr is optional; without that field the list keeps the table's order.
        if (m_plant->kinds->fieldIndex(QStringLiteral("OrderNr")) >= 0) {
            m_plant->kinds->addIndex(QStringLiteral("OrderNr"), QStringLiteral("OrderNr"));
            m_plant->kinds->setIndexName(QStringLiteral("OrderNr"));
        }
        m_plant->catalogue = std::make_unique<MemTable>(*tables.Anlagen, schema);
        m_plant->catalogue->open();
        m_plant->kindSource = new shell::DataSource(m_plant->kinds.get());
        // The list shows Beschreibung and stores SubTyp. SubTyp alone does not identify a kind, so
        // the list depends on the service and function filter set in cbKomponentenChange.
        m_plant->binder->bindLookup(QStringLiteral("dblcbEH"), QStringLiteral("SubTyp"), m_plant->kindSource,
                                    QStringLiteral("SubTyp"), QStringLiteral("Beschreibung"));
    }
    // Tested apart from the catalogue, since either table may become available first. The DataPage
    // field is required because the later range runs on its index.
    if (!m_plant->pages && tables.EnergieInput && tables.EnergieInput->active()
        && tables.EnergieInput->fieldIndex(QStringLiteral("DataPage")) >= 0) {
        m_plant->pages = std::make_unique<MemTable>(*tables.EnergieInput, tables.EnergieInput->store().schema());
        m_plant->pages->open();
        m_plant->pages->addIndex(QStringLiteral("DataPage"), QStringLiteral("DataPage"));
        m_plant->pages->setIndexName(QStringLiteral("DataPage"));
    }
}

void TfrmProjekt::refreshPlantPositions()
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!DataEnergiePanel || !s || !s->EnergieTabelle || !s->EnergieTabelle->currentRow())
        return;
    MemTable& e = *s->EnergieTabelle;
    for (auto& p : DataEnergiePanel->pos) {
        if (p.param < 1)
            continue;
        const shell::Field f = e.fieldByName(QStringLiteral("W%1").arg(p.param));
        // An edit with the focus is left alone, as a refresh would otherwise overwrite what the
        // user is typing.
        if (!p.dbedt->hasFocus())
            p.dbedt->setText(shownValue(f));
        // The default is laid over the edit only while the field is null and the user is not in
        // it.
        p.edt->setVisible(f.isNull() && !p.dbedt->hasFocus());
    }
}

void TfrmProjekt::dblcbEHPropertiesCloseUp()
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s || !s->EnergieTabelle || !m_plant || !m_plant->catalogue)
        return;
    MemTable& e = *s->EnergieTabelle;
    MemTable& c = *m_plant->catalogue;
    const int t = e.fieldByName(QStringLiteral("Typ")).asInteger(), f = e.fieldByName(QStringLiteral("Funktion")).asInteger();
    const int k = e.fieldByName(QStringLiteral("SubTyp")).asInteger();
    // The flag is copied before the editor is refreshed, so the refresh works with the new value.
    // A kind missing from the catalogue leaves the flag unchanged.
    if (c.locate(QStringLiteral("Typ;Funktion;SubTyp"), {t, f, k})) {
        wb::project::TProjectModel::EnsureEditMode(e);
        e.fieldByName(QStringLiteral("Bestand")).setAsBoolean(plantKindOf(c).bestand);
    }
    cbKomponentenChange(DataEnergiePanel->dblcbEH);
}

void TfrmProjekt::cbKomponentenChange(QObject* sender)
{
    // Calls made while the editor is busy or the model is updating are dropped, not queued.
    // Whoever ends an update has to call this again, as the wizard's closing guard does.
    if (!m_plant || !DataEnergiePanel || m_plant->busy || model().Updating())
        return;
    if (!ProjektNotebook->currentWidget() || ProjektNotebook->currentWidget()->objectName() != QLatin1String("TPTechnik"))
        return;
    // Placed before the busy flag and the try block, so cursors that have become available are
    // ready for this run.
    ensurePlantCatalogue();
    TPlantEditorPanel& p = *DataEnergiePanel;
    m_plant->busy = true;
    // Clears the flag even when a step below throws; otherwise the editor would ignore every later
    // change.
    const auto done = qScopeGuard([this] { m_plant->busy = false; });
    try {
        TPrjTables2* s = VariantTables(CurrentVariant());
        // Leaves through the handler at the end, which shows the empty page "00".
        if (!s || !s->EnergieTabelle || !s->EnergieLookup || !s->EnergieTabelle->currentRow())
            throw std::runtime_error("no row");
        MemTable& e = *s->EnergieTabelle;
        // 1, 2
        const int t = p.cbTyp->currentIndex() >= 0 ? p.cbTyp->currentData().toInt() : 0;
        const int f = p.cbFunktion->currentIndex() >= 0 ? p.cbFunktion->currentData().toInt() : 0;
        p.showPage(t == 0 ? QStringLiteral("00") : plantPageName(t, f));
        // 3: the kind list
        p.lblAnlagenart->setVisible(f >= 3);
        p.dblcbEH->setVisible(f >= 3);
        if (f >= 3 && m_plant->kinds) {
            const QString filter = plantKindFilter(t, f);
            // The filter is assigned only when it differs. The refresh afterwards lets the
            // drop-down show the row's kind from the newly filtered list.
            if (m_plant->kinds->filter() != filter)
                m_plant->kinds->setFilter(filter);
            m_plant->kinds->setFiltered(true);
            m_plant->binder->refresh();
        }
        // 4: service or function of a new row
        std::vector<TechRow> rows = calc4108::plant::TechRowsFromTable(*s->EnergieLookup);
        // A null sender gives None: the row is then only displayed and neither step 4 nor step 8
        // writes to it.
        const PlantSender who = sender == p.cbTyp        ? PlantSender::Typ
                                : sender == p.cbFunktion ? PlantSender::Funktion
                                : sender == p.dblcbEH    ? PlantSender::Kind
                                                         : PlantSender::None;
        if (who == PlantSender::Typ || who == PlantSender::Funktion) {
            wb::project::TProjectModel::EnsureEditMode(e);
            applyServiceOrFunctionChange(e, rows, t, f, who);
        }
        // 7: the catalogue row
        std::optional<PlantKind> kind;
        if (MemTable* c = m_plant->catalogue.get()) {
            // Some combinations have a fixed catalogue name and are found by it; the others need
            // function 3 or higher and the row's SubTyp. The cursor stays on the row found, and
            // the input page below as well as cbParameterChange read from it.
            const QString name = plantKindName(t, f);
            const bool found = !name.isEmpty() ? c->locate(QStringLiteral("Name"), name)
                                               : (f >= 3 && c->locate(QStringLiteral("Typ;Funktion;SubTyp"),
                                                                      {t, f, e.fieldByName(QStringLiteral("SubTyp")).asInteger()}));
            if (found)
                kind = plantKindOf(*c);
        }
        // 8: a chosen kind
        if (who == PlantSender::Kind && kind) {
            wb::project::TProjectModel::EnsureEditMode(e);
            applyKindChoice(e, *kind, t, f);
        }
        // Read after steps 4 and 8, so the values just written count for the defaults.
        const TechRow row = currentTechRow(e);
        // 10: defaults
        std::optional<std::array<double, 9>> defaults;
        const double an = Calculation().Calc().VariantData(CurrentVariant()).AN;
        // Without a catalogue row, or with AN at 0.001 or less, defaults stays empty. That differs
        // from the zeros used below.
        if (an > 0.001 && kind) {
            std::array<double, 9> v{};
            const int k = f >= 3 ? row.SubTyp : 0;
            // Kinds above 50 skip the calculation and get nine zeros: SubTyp 50 is still
            // calculated, 51 is not.
            if (k <= 50)
                try {
                    v = calc4108::plant::PlantParameterDefaults(rows, row, calc4108::plant::TAnlagenKatalog::shipped(),
                                                                model().CurrentVariantName, QStringLiteral("Strang"),
                                                                plantReferenceArea(an, row, rows));
                } catch (const std::exception&) {
                    // Caught here so that a failed calculation costs only the defaults. The outer
                    // handler would replace the whole editor with the empty page.
                    v = {};
                }
            defaults = v;
        }
        // All rules on visibility, labels and positions are decided in this call; the lines below
        // only apply the result to the controls.
        const PlantEditorState st = plantEditorState(t, f, row, kind ? &*kind : nullptr, defaults ? &*defaults : nullptr, rows);
        // 5: layout by function
        p.lblStrBer->setVisible(st.parentVisible);
        p.dblcbStrBer->setVisible(st.parentVisible);
        p.lblStrBer->setText(st.parentLabel);
        p.lblFakBer->setVisible(st.faktorVisible);
        p.dbedtFakBer->setVisible(st.faktorVisible);
        p.lblAnteil->setVisible(st.anteilVisible);
        p.dbedtAnteil->setVisible(st.anteilVisible);
        p.lblEnergieInvest->setVisible(st.investVisible);
        p.dbceEnergieInvest->setVisible(st.investVisible);
        if (st.clearTyp && p.cbTyp->currentIndex() >= 0)
            p.cbTyp->setCurrentIndex(-1);
        // 6, 11, 12: positions
        for (std::size_t k = 0; k < 12; ++k) {
            TPlantEditorPanel::Position& pos = p.pos[k];
            const PlantPosition& sp = st.positions[k];
            const bool used = st.positionsShown && sp.used;
            // 0 switches the position off for the edit handler and refreshPlantPositions, which
            // both skip it. Otherwise it names the field: 4 stands for W4.
            pos.param = used ? sp.param : 0;
            pos.pnl->setVisible(used);
            pos.lbl->setText(used ? wb::shell::DescriptorForm::symbolHtml(sp.label, QColor(0, 128, 0)) : QStringLiteral(" "));
            pos.dbedt->setToolTip(used ? sp.hint : QString());
            pos.edt->setToolTip(used ? sp.hint : QString());
            pos.dbedt->setVisible(used);
            pos.dbedt->setText(used ? shownValue(e.fieldByName(QStringLiteral("W%1").arg(sp.param))) : QString());
            pos.edt->setText(sp.defaultText);
            pos.edt->setVisible(used && sp.overlay);
        }
        // 9: info line and input page
        p.lblInfoText->setText(st.positionsShown ? st.infoText : QString());
        if (p.inputPage) {
            p.inputPage->hide();
            // deleteLater, because this run may have been started by a signal from a control on
            // that page, which must survive until its handler returns.
            p.inputPage->deleteLater();
            p.inputPage = nullptr;
        }
        // Relies on the catalogue cursor still standing on the row found in step 7; kind being set
        // ensures that.
        if (st.positionsShown && kind && m_plant->pages && m_plant->catalogue) {
            MemTable& c = *m_plant->catalogue;
            const QString page = c.fieldByName(QStringLiteral("DataPage")).asString();
            if (!page.isEmpty()) {
                // Start and end are the same key, so the cursor delivers just the definitions of
                // this page.
                m_plant->pages->setRange({page}, {page});
                shell::ParameterKind pk;
                pk.comboData = c.fieldByName(QStringLiteral("ComboData")).asString();
                pk.useE = c.fieldByName(QStringLiteral("UseE")).asBoolean();
                pk.etr = c.fieldByName(QStringLiteral("ETR")).asString();
                shell::ParameterPanelOptions o;
                // A changed parameter updates only the default texts. A full rebuild would replace
                // the panel whose control is just reporting.
                o.context.changed = [this](const QString&) { cbParameterChange(nullptr); };
                p.inputPage = shell::BuildParameterPanel(&p, dataSource(QStringLiteral("EnergieDataSource")),
                                                         shell::readParameterDefinitions(*m_plant->pages), pk,
                                                         QRect(0, 137, 760, 200), o, QStringLiteral("pnlTechnikInput"));
                // 14: the heating strand's controls
                for (const char* n : {"lblFaktorUeberDim", "FaktorUeberdim", "lblHKBetriebsart", "HKBetriebsart"})
                    if (QWidget* w = p.inputPage->findChild<QWidget*>(QString::fromLatin1(n)))
                        w->setVisible(st.heatingStrandControls);
            }
        }
        // 13: coverage
        const auto coverage = [&](QLabel* l, QLineEdit* edit, int service) {
            // At most one of the two calls below gets past this test, the one whose service number
            // equals st.coverage.
            if (!l || !edit || st.coverage != service)
                return;
            QPalette lp = l->palette();
            // A computed coverage is shown in green on the button colour, an entered one in black
            // on the window colour.
            lp.setColor(QPalette::WindowText, st.coverageComputed ? QColor(0, 128, 0) : QColor(Qt::black));
            l->setPalette(lp);
            QPalette ep = edit->palette();
            ep.setColor(QPalette::Base, edit->palette().color(st.coverageComputed ? QPalette::Button : QPalette::Window));
            edit->setPalette(ep);
        };
        coverage(p.lblTWDeckung, p.dbeTWDeckung, 1);
        coverage(p.lblHDeckung, p.dbeHDeckung, 3);
        // Taken last, after the writes of this run, so those do not look like a new row to the
        // dataChange handler. A run that throws keeps the old key.
        m_plant->shownKey = keyOf(e);
    } catch (const std::exception&) {
        p.showPage(QStringLiteral("00"));
    }
}

void TfrmProjekt::cbParameterChange(QObject*)
{
    if (!m_plant || !DataEnergiePanel || m_plant->busy || model().Updating())
        return;
    if (!ProjektNotebook->currentWidget() || ProjektNotebook->currentWidget()->objectName() != QLatin1String("TPTechnik"))
        return;
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s || !s->EnergieTabelle || !s->EnergieLookup || !m_plant->catalogue || !s->EnergieTabelle->currentRow())
        return;
    TPlantEditorPanel& p = *DataEnergiePanel;
    // Taking the focus away makes the control commit its value, so this has to come before the row
    // is read.
    p.edtDummy->setFocus(); // the changed control gives up its value
    const int t = p.cbTyp->currentIndex() >= 0 ? p.cbTyp->currentData().toInt() : 0;
    const int f = p.cbFunktion->currentIndex() >= 0 ? p.cbFunktion->currentData().toInt() : 0;
    // The catalogue cursor still stands where the last cbKomponentenChange left it, which saves a
    // second search.
    const int kindNr = m_plant->catalogue->fieldByName(QStringLiteral("SubTyp")).asInteger();
    const double an = Calculation().Calc().VariantData(CurrentVariant()).AN;
    // Defaults are recalculated only for services 1 to 3, functions 3 to 6 and a positive kind
    // number. With function 2, for example, the shown texts stay as they are.
    if (an <= 0.001 || t < 1 || t > 3 || f < 3 || f > 6 || kindNr <= 0)
        return;
    const PlantKind kind = plantKindOf(*m_plant->catalogue);
    const std::vector<TechRow> rows = calc4108::plant::TechRowsFromTable(*s->EnergieLookup);
    const TechRow row = currentTechRow(*s->EnergieTabelle);
    std::array<double, 9> v{};
    try {
        v = calc4108::plant::PlantParameterDefaults(rows, row, calc4108::plant::TAnlagenKatalog::shipped(), model().CurrentVariantName,
                                                    QStringLiteral("Strang"), plantReferenceArea(an, row, rows));
    } catch (const std::exception&) {
        // As in the full refresh, a failed calculation gives zeros instead of an error.
        v = {};
    }
    const PlantEditorState st = plantEditorState(t, f, row, &kind, &v, rows);
    // Only the overlay texts change. Entered values, visibility and the input page stay, so the
    // user can go on working in the panel.
    for (std::size_t k = 0; k < 12; ++k)
        if (st.positions[k].used)
            p.pos[k].edt->setText(st.positions[k].defaultText);
}

} // namespace wb::window4108
