// The DIN V 18599 windows' catalogue controls on their pages, the modified hook by tags, the
// economic results, the value, ground and help buttons, and the field handlers of the pages
// (sun protection, zone conditioning, the lock, the lighting method, the lighting zone filter).
#include "window18599/forms/Catalogue18599.h"
#include "window18599/forms/StateApplier.h"
#include "window18599/forms/Tabs18599.h"
#include "window18599/forms/TfrmProjekt18599.h"

#include "project/economy/TProjectEconomy.h"
#include "project/inputs/ComputedValues.h"
#include "project/inputs/Materials.h"
#include "project/inputsui/UwDialogs.h"
#include "project/takeoffui/CostForms.h"
#include "project/takeoffui/TakeoffForms.h"
#include "project/services/PhysicsRows.h"
#include "shell/app/TfrmEinstellungen.h"
#include "shell/app/MessageBoxes.h"
#include "shell/app/TfrmMain.h"
#include "shell/core/FormNames.h"
#include "shell/data/ValueCodec.h"
#include "shell/core/FormRegistry.h"
#include "shell/dataui/DescriptorForm.h"
#include "shell/dataui/FieldBinder.h"
#include "window4108/model/FieldRules.h"

#ifdef WB_HAVE_DATAMODULE
#include "shell/app/DatabaseHooks.h"
#include "shell/datamodule/TData.h"
#include "shell/core/MessageLog.h"
#endif

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QScopeGuard>

namespace wb::window18599 {

using namespace wb::project;
using wb::shell::DataSetState;
using wb::shell::DataSource;
using wb::shell::Field;
using wb::shell::FieldEvent;
using wb::shell::MemTable;
using wb::shell::ScopedDetach;

namespace {

// Runs a function when its widget gets the focus (the economic edits).
class TFocusIn : public QObject {
public:
    // The widget is both parent and watched object, so the filter is deleted together with it and
    // the caller need not keep the pointer; connectCatalogue creates it with a bare `new` for that
    // reason.
    TFocusIn(QWidget* w, std::function<void()> f) : QObject(w), m_f(std::move(f)) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            m_f();
        // False passes the event on, so the edit still takes the focus in the usual way after the
        // function has run.
        return false;
    }

private:
    std::function<void()> m_f;
};

// The town of a postcode: its list holds the towns of the record's postcode when it opens; free
// text is taken as well.
class TTownCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Runs before the list is shown; while it is empty the combo behaves like a plain QComboBox.
    // connectCatalogue sets it to TownInitPopup.
    std::function<void()> onPopup;
    void showPopup() override
    {
        // The fill has to come before the base call, which lays out and shows the list from the
        // items present at that moment.
        if (onPopup)
            onPopup();
        QComboBox::showPopup();
    }
};

// The town combos: name, caption, postcode field, town field.
struct TTownRow {
    const char* Name;
    const char* Caption;
    const char* Code;
    const char* Town;
};
// The names double as object names: buildCatalogue creates the combos with them and
// connectCatalogue and showTowns find them again. The last two entries are field names of the
// project table, so a changed name has to match its schema.
const TTownRow kTowns[] = {{"cxdbcbOrtBV", "Ort", "PLZ", "Ort"}, {"cxdbcbKundeOrt", "Ort Bauherr", "BHPLZ", "BHOrt"}};

// The data-collection modes of an existing building: value and caption.
const std::pair<const char*, const char*> kDenaModes[] = {{"1", "genaue Datenerhebung"}, {"2", "vereinfachte Datenerhebung"}};

} // namespace

// ------------------------------------------------------------------ surroundings

QString& TfrmProjekt18599::helpBase()
{
    // One value for the whole process, shared by all windows of this class; callers set it by
    // assigning through the returned reference.
    static QString base;
    return base;
}

std::function<bool(const QUrl&)>& TfrmProjekt18599::openUrl()
{
    // Starts as an empty function; btnHelpClick hands it to ShowHelpPage as it is.
    static std::function<bool(const QUrl&)> f;
    return f;
}

// Runs a dialog through the dialogRun() function if one is set, otherwise with exec(). The
// take-off sheets and registry dialogs come through here, so a replacement reaches them too. The
// result is a QDialog code; RunSheet compares it with Accepted.
int TfrmProjekt18599::runModal(QDialog& d)
{
    if (dialogRun())
        return dialogRun()(d);
    return d.exec();
}

bool TfrmProjekt18599::runRegistryDialog(const char* form, MemTable* table)
{
    // The two callbacks tie the shared helper to this window: dialogs run through runModal, and
    // error texts go to the window's message list instead of a message box.
    return RunRegistryDialog(
        this, form, table, [this](QDialog& d) { return runModal(d); },
        [this](const QString& text) { AddMessage(text, wb::shell::mkError); });
}

// ------------------------------------------------------------------ the catalogue on the pages

void TfrmProjekt18599::buildCatalogue(QWidget* page, QVBoxLayout* layout, const QString& mainSource)
{
    // The catalogue lists the boxes of all pages of the kind, so this method is called per page
    // and picks its own by object name. Controls are only created here; connectCatalogue attaches
    // the handlers afterwards by name.
    for (const TCatalogueBox18599& b : catalogueBoxes18599(m_kind)) {
        if (b.Page != page->objectName())
            continue;
        if (!b.Source.isEmpty() && !b.Fields.empty()) {
            // the page's own source shares the page's field box
            const QString name = page->objectName() + QStringLiteral("Felder") + (b.Source == mainSource ? QString() : b.Source);
            // An existing field box is reused, so fields of the same source stand together. On the
            // page TPOekonomie, a box of the main source goes to "TPOekonomieFelder" and one of
            // another source X to "TPOekonomieFelderX". Direct children only, so that a nested
            // widget of that name is not taken.
            auto* fields = page->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
            if (!fields) {
                fields = new QWidget(page);
                fields->setObjectName(name);
                layout->addWidget(fields);
            }
            // The form is queued, not built. The entry keeps the address of the catalogue's own
            // field vector, so the catalogue must stay alive and unchanged until the queue has
            // been worked off.
            m_pendingForms.push_back({fields, b.Source, &b.Fields});
        }
        // A box with fields alone gets no strip, which would otherwise leave an empty row on the
        // page.
        if (b.Buttons.empty() && b.Labels.empty())
            continue;
        auto* strip = new QWidget(page);
        strip->setObjectName(page->objectName() + QStringLiteral("Knoepfe") + b.Source);
        auto* sl = new QHBoxLayout(strip);
        for (const auto& [name, caption] : b.Labels) {
            QWidget* w = nullptr;
            // The name prefix decides the widget: "edt" gives an edit whose caption becomes the
            // tooltip, any other name gives a label showing the caption itself.
            if (name.startsWith(QLatin1String("edt"))) { // the economic results: read-only, light green
                auto* e = new QLineEdit(strip);
                e->setReadOnly(true);
                e->setToolTip(caption);
                QPalette p = e->palette();
                p.setColor(QPalette::Base, QColor(204, 255, 204));
                e->setPalette(p);
                w = e;
            } else {
                w = new QLabel(caption, strip);
            }
            w->setObjectName(name);
            sl->addWidget(w);
        }
        for (const TButtonRow18599& r : b.Buttons) {
            auto* btn = new QPushButton(QString::fromUtf8(r.Caption), strip);
            btn->setObjectName(QString::fromLatin1(r.Name));
            // The dynamic property "tag" is what SpreadEditClick reads from its sender to find the
            // take-off entry.
            btn->setProperty("tag", r.Tag);
            // Tests the first character for the terminating zero, so a row without a hint needs ""
            // and must not hold a null pointer.
            if (*r.Hint)
                btn->setToolTip(QString::fromUtf8(r.Hint));
            sl->addWidget(btn);
        }
        layout->addWidget(strip);
    }
    if (page->objectName() == QLatin1String("TPGrundlagen"))
        if (QWidget* group = page->findChild<QWidget*>(QStringLiteral("dbrgDENAMode"))) {
            // The group must already be on the page when this runs. Both radio buttons get it as
            // parent, which makes them exclude each other. Their names are the group's name plus
            // the stored value, dbrgDENAMode1 and dbrgDENAMode2, and the other methods look them
            // up that way.
            auto* gl = new QVBoxLayout(group);
            for (const auto& [value, caption] : kDenaModes) {
                auto* rb = new QRadioButton(QString::fromUtf8(caption), group);
                rb->setObjectName(QStringLiteral("dbrgDENAMode") + QString::fromLatin1(value));
                rb->setProperty("value", QString::fromLatin1(value));
                gl->addWidget(rb);
            }
        }
    if (page->objectName() == QLatin1String("TPProjekt")) {
        auto* strip = new QWidget(page);
        strip->setObjectName(QStringLiteral("TPProjektOrte"));
        auto* sl = new QHBoxLayout(strip);
        for (const TTownRow& t : kTowns) {
            auto* l = new QLabel(QString::fromUtf8(t.Caption), strip);
            l->setObjectName(QString::fromLatin1(t.Name) + QStringLiteral("Caption"));
            auto* c = new TTownCombo(strip);
            c->setObjectName(QString::fromLatin1(t.Name));
            c->setEditable(true);
            // Without NoInsert, pressing Enter would add the typed town to the list, which is
            // meant to hold the towns of the postcode.
            c->setInsertPolicy(QComboBox::NoInsert);
            l->setBuddy(c);
            sl->addWidget(l);
            sl->addWidget(c, 1);
        }
        layout->addWidget(strip);
    }
    if (page->objectName() == QLatin1String("TPBeleuchtung")) {
        auto* filter = new QComboBox(page);
        filter->setObjectName(QStringLiteral("cbFilterBeleuchtung"));
        // Entry 0 carries no item data; ZFilterChange takes index 0 or missing data as "no
        // filter". fillZoneFilter adds the zones behind it.
        filter->addItem(QStringLiteral("(kein)"));
        layout->insertWidget(0, filter);
    }
}

void TfrmProjekt18599::connectCatalogue()
{
    // Connects a button by name and silently passes over one the window does not have, since the
    // kinds show different sets of buttons.
    const auto button = [this](const char* name, std::function<void()> f) {
        if (auto* b = qobject_cast<QPushButton*>(control(QString::fromLatin1(name))))
            connect(b, &QPushButton::clicked, this, std::move(f));
    };
    button("cxDBButtonEditgtotBtn", [this] { cxDBButtonEditgtotPropertiesButtonClick(); });
    button("cxDBButtonUwBtn", [this] { cxDBButtonUwPropertiesButtonClick(); });
    button("dbceRahmenanteilBtn", [this] { dbceRahmenanteilPropertiesButtonClick(); });
    button("btnFsWinter", [this] { btnFsClick(); });
    button("btnFsSommer", [this] { btnFsClick(); });
    button("btnGroundData", [this] { btnGroundDataClick(); });
    button("btnGroundZone", [this] { btnGroundZoneClick(); });
    button("btnUserProfile", [this] { btnUserProfileClick(); });
    // The context number is copied into the handler, so the closure does not depend on the row it
    // came from.
    for (const THelpRow18599& h : helpRows18599())
        button(h.Button, [this, context = h.Context] { btnHelpClick(context); });
    // `activated` is emitted for a choice by the user and not by setCurrentIndex, so the handler
    // may set the index itself without calling itself again. k is captured by value, as the loop
    // variable is gone when the signal arrives.
    for (int k = 1; k <= 4; ++k)
        if (auto* c = qobject_cast<QComboBox*>(control(QStringLiteral("rxdbcbSonnenschutz") + QString::number(k))))
            connect(c, &QComboBox::activated, this, [this, k] { rxdbcbSonnenschutzChange(k); });
    for (const char* n : {"rxdbcbStaticSystem", "rxdbcbAirConditioning", "rxdbcbVentilationType", "rxdbcbWRGType"})
        if (auto* c = qobject_cast<QComboBox*>(control(QString::fromLatin1(n))))
            connect(c, &QComboBox::activated, this, [this] { ZoneConditionChange(); });
    // the zone's own profile switches the profile choice and the profile button at once
    if (auto* c = qobject_cast<QCheckBox*>(control(QStringLiteral("dbcbUseUserProfile"))))
        connect(c, &QCheckBox::clicked, this, [this] {
            // The record has not moved, so the after-scroll handler is called by hand to bring the
            // controls that depend on the zone's row up to date.
            if (TPrjTables2* s = VariantTables(CurrentVariant()); s && s->ZonenTabelle->active())
                TabelleAfterScroll(*s->ZonenTabelle);
        });
    if (auto* c = qobject_cast<QCheckBox*>(control(QStringLiteral("dbcbProjektLock"))))
        connect(c, &QCheckBox::clicked, this, [this] { dbcbProjektLockPropertiesEditValueChanged(); });
    if (auto* c = qobject_cast<QComboBox*>(control(QStringLiteral("dbcbArtificialLightingMode"))))
        connect(c, &QComboBox::activated, this, [this] { dbcbArtificialLightingModeChange(); });
    if (auto* c = qobject_cast<QComboBox*>(control(QStringLiteral("rxdbcbKlimaregion")))) // the summer proof's region
        connect(c, &QComboBox::activated, this, [this] { RaumDataSourceDataChange(); });
    if (auto* c = qobject_cast<QComboBox*>(control(QStringLiteral("cbFilterBeleuchtung"))))
        connect(c, &QComboBox::activated, this, [this] { ZFilterChange(); });
    if (auto* c = qobject_cast<QComboBox*>(control(QStringLiteral("dblcbBauteiltyp")))) // after the binder stored it
        connect(c, &QComboBox::activated, this, [this] { rxdblcBauteiltypChange(); });
    else if (auto* c = qobject_cast<QSpinBox*>(control(QStringLiteral("dblcbBauteiltyp")))) // no component types
        connect(c, &QSpinBox::editingFinished, this, [this] { rxdblcBauteiltypChange(); });
    for (const auto& [value, caption] : kDenaModes)
        if (auto* rb = qobject_cast<QRadioButton*>(control(QStringLiteral("dbrgDENAMode") + QString::fromLatin1(value))))
            connect(rb, &QRadioButton::clicked, this, [this, rb] {
                // The order of these three steps matters: ModifiedEvent stores the mode only while
                // the project table is in edit mode, and it takes the value from whichever radio
                // button is checked at that moment.
                TProjectModel::EnsureEditMode(*Tables().ProjektTabelle);
                rb->setChecked(true); // the edit state's refresh showed the stored mode
                ModifiedEvent(7, QStringLiteral("dbrgDENAMode"));
            });
    // the captions of labels other pages made (the building-services costs)
    for (const auto& [label, text] : captionTexts18599(m_kind))
        if (auto* l = qobject_cast<QLabel*>(control(label)); l && l->text() != text)
            l->setText(text);
    // the economic results are shown anew when an economic edit is entered
    for (const TCatalogueBox18599& b : catalogueBoxes18599(m_kind))
        if (b.Page == QLatin1String("TPOekonomie"))
            for (const wb::shell::FieldDescriptor& f : b.Fields)
                if (f.tag == 1 || f.tag == -1 || f.tag == 18 || f.tag == 19 || f.tag == 21)
                    if (QWidget* w = control(f.name))
                        new TFocusIn(w, [this] { CalkOeko(); });
    // TTownCombo has no Q_OBJECT macro, so qobject_cast cannot be used on it; dynamic_cast finds
    // the type.
    for (const TTownRow& t : kTowns)
        if (auto* c = dynamic_cast<TTownCombo*>(control(QString::fromLatin1(t.Name)))) {
            const QString code = QString::fromLatin1(t.Code), town = QString::fromLatin1(t.Town);
            c->onPopup = [this, c, code] { TownInitPopup(c, code); };
            const auto take = [this, town](const QString& text) {
                MemTable& p = *Tables().ProjektTabelle;
                // Choosing from the list and then leaving the edit calls this twice for one town.
                // The second call finds the text already stored and returns, and merely tabbing
                // through the field does not put the project into edit mode.
                if (!p.active() || p.isEmpty() || p.fieldByName(town).asString() == text)
                    return;
                TProjectModel::EnsureEditMode(p);
                p.fieldByName(town).setAsString(text);
                // Tag 0 marks the project as modified but does not start the calculation timer,
                // see `start` in ModifiedEvent.
                ModifiedEvent(0, town);
            };
            connect(c, &QComboBox::textActivated, this, take);
            connect(c->lineEdit(), &QLineEdit::editingFinished, this, [c, take] { take(c->currentText()); });
        }
    // Radio buttons and town combos are filled by code here, so they have to follow the record
    // through this signal, for example after the project row changes or is refreshed by an edit.
    if (DataSource* ds = dataSource(QStringLiteral("ProjektDataSource")))
        connect(ds, &DataSource::dataChange, this, [this] {
            showDenaMode();
            showTowns();
        });
    // Shown once at the start, so the controls are right before the first data change arrives.
    showDenaMode();
    showTowns();
    // Runs after the buttons above are connected: installTakeoff leaves out edits that already
    // have a button named after them, so a catalogue button such as dbceRahmenanteilBtn keeps its
    // own handler.
    installTakeoff();
}

void TfrmProjekt18599::showDenaMode()
{
    MemTable* p = Tables().ProjektTabelle;
    // Without a record the buttons keep what they last showed.
    if (!p || !p->active() || p->isEmpty())
        return;
    const QString mode = p->fieldByName(QStringLiteral("DENAMode")).asString();
    for (const auto& [value, caption] : kDenaModes)
        if (auto* rb = qobject_cast<QRadioButton*>(control(QStringLiteral("dbrgDENAMode") + QString::fromLatin1(value)))) {
            const QSignalBlocker b(rb);
            // An auto-exclusive button that is checked cannot be unchecked by code while it is the
            // group's choice. With exclusivity off, a stored mode that matches neither value, such
            // as an empty one, leaves both buttons unchecked.
            rb->setAutoExclusive(false);
            rb->setChecked(mode == QLatin1String(value));
            rb->setAutoExclusive(true);
        }
}

void TfrmProjekt18599::showTowns()
{
    MemTable* p = Tables().ProjektTabelle;
    if (!p || !p->active() || p->isEmpty())
        return;
    for (const TTownRow& t : kTowns)
        if (auto* c = qobject_cast<QComboBox*>(control(QString::fromLatin1(t.Name)))) {
            const QString town = p->fieldByName(QString::fromLatin1(t.Town)).asString();
            // An equal text is left alone, because setting it again would move the cursor and drop
            // the undo history of someone typing in the field.
            if (c->currentText() != town) {
                // Keeps the refresh from being reported as a change of the combo; the town came
                // from the record and needs no storing.
                const QSignalBlocker b(c);
                c->setEditText(town);
            }
        }
}

void TfrmProjekt18599::TownInitPopup(QComboBox* combo, const QString& codeField)
{
    MemTable* plz = postcodeTable();
    MemTable& p = *Tables().ProjektTabelle;
    // The list is filled only if the postcode table is open with both columns and there is a
    // project record; otherwise the popup shows the items it already has.
    if (!plz || !plz->active() || plz->fieldIndex(QStringLiteral("Postleitzahl")) < 0
        || plz->fieldIndex(QStringLiteral("Ortsname")) < 0 || !p.active() || p.isEmpty())
        return;
    // the towns of the rows whose code equals the record's, read by value (the table's filter and
    // cursor stay)
    const QString code = p.fieldByName(codeField).asString().trimmed();
    const wb::shell::RowLayout& lay = plz->store().layout();
    // Field positions and store columns are counted separately, so the field index is translated
    // before cells are read directly from the rows.
    const int cc = plz->storeColumn(plz->fieldIndex(QStringLiteral("Postleitzahl")));
    const int tc = plz->storeColumn(plz->fieldIndex(QStringLiteral("Ortsname")));
    QStringList towns;
    wb::shell::Cell cell;
    for (const wb::shell::Row* r : plz->visibleRows()) {
        lay.readCell(r->data(), cc, cell);
        // Compared as text, so it makes no difference whether the column holds the code as a
        // number or a string. Rows without a code are passed over. The record's code has been
        // trimmed, the table's is taken as it stands.
        if (cell.null || wb::shell::variantFromCell(lay.type(cc), cell).toString() != code)
            continue;
        lay.readCell(r->data(), tc, cell);
        const QString t = cell.null ? QString() : wb::shell::variantFromCell(lay.type(tc), cell).toString();
        // Several rows can carry the same code and town, so each name is taken once, in the order
        // of the rows.
        if (!t.isEmpty() && !towns.contains(t))
            towns << t;
    }
    const QSignalBlocker b(combo);
    // clear() also empties the edit line of an editable combo, and adding items can select the
    // first of them. The text is saved and put back, so opening the list never changes the town
    // shown, even if it is not among the entries.
    const QString keep = combo->currentText();
    combo->clear();
    combo->addItems(towns);
    combo->setEditText(keep);
}

// ------------------------------------------------------------------ the modified hook

void TfrmProjekt18599::ModifiedEvent(int tag)
{
    // With an empty sender the branches for dbedtNG and dbcbReferenz do not apply; tag 7 then
    // means the data-collection mode.
    ModifiedEvent(tag, QString());
}

void TfrmProjekt18599::ModifiedEvent(int tag, const QString& sender)
{
    // A checkbox the window lacks counts as not ticked.
    const auto ticked = [this](const char* name) {
        auto* c = qobject_cast<QCheckBox*>(control(QString::fromLatin1(name)));
        return c && c->isChecked();
    };
    // Placed before the BulkUpdate test, so the enabled state is right even while records are
    // changed in bulk. It needs dbcbKorrektur ticked and dbcbUseiSFP not ticked.
    wb::shell::setControlOn(control(QStringLiteral("dbcbKorrekturKlima")), ticked("dbcbKorrektur") && !ticked("dbcbUseiSFP"));
    if (BulkUpdate)
        return;
    MemTable& p = *Tables().ProjektTabelle;
    // Decides whether a calculation follows. Tags 0, 2 and 3 start none by themselves, while tags
    // such as 1, -1, 6, 7 and 8 do; tag 2 can still turn it on below once a town was found.
    bool start = tag != 0 && tag != 2 && tag != 3;
    // The project fields are written only during an edit. Setting them outside one would not be a
    // change by the user, and calls for the variant's controls pass this block by when the project
    // is not being edited.
    if (p.editing()) {
        SetModified(true);
        if (sender == QLatin1String("dbedtNG") && p.fieldByName(QStringLiteral("GeoMemoUsed")).asBoolean()) {
            // L and B from the stored part list, their question handlers off meanwhile
            const auto& calc = ComputedValues().hooks().CalcGeoProject;
            const QStringList parts = p.fieldByName(QStringLiteral("GeoMemo")).asString().split(QLatin1Char('\n'));
            double l = 0, b = 0;
            ScopedDetach<FieldEvent> lk(p.fieldByName(QStringLiteral("LK")).onChange());
            ScopedDetach<FieldEvent> bk(p.fieldByName(QStringLiteral("Bk")).onChange());
            // With no calculation function set, or when it reports failure, LK and Bk keep their
            // stored values. The zeros above never reach the record on that path.
            if (calc && calc(p, parts, l, b)) {
                p.fieldByName(QStringLiteral("LK")).setAsFloat(l);
                p.fieldByName(QStringLiteral("Bk")).setAsFloat(b);
            }
        }
        if (tag == 1 || tag == -1) {
            // The flag is true for variant 0 alone. The controls are set before the results are
            // shown anew by CalkOeko.
            if (m_tabs)
                m_tabs->EnableOekonomieControls(CurrentVariant() == 0);
            CalkOeko();
        }
        if (tag == 2 || tag == 3) { // the town of the postcode, by value
            MemTable* codes = postcodeTable();
            const QString code = p.fieldByName(tag == 2 ? QStringLiteral("PLZ") : QStringLiteral("BHPLZ")).asString();
            // An empty code does not clear the town, and neither does a code the table does not
            // know, so a town typed by hand survives both.
            if (codes && codes->active() && !code.isEmpty()) {
                const QVariant town = codes->lookup(QStringLiteral("Postleitzahl"), {code}, QStringLiteral("Ortsname"));
                if (town.isValid() && !town.isNull()) {
                    p.fieldByName(tag == 2 ? QStringLiteral("Ort") : QStringLiteral("BHOrt")).setAsString(town.toString());
                    start = start || tag == 2; // the building site's town is calculated with
                }
            }
        }
        // Tag 6 takes height and count from the controls themselves, so the record holds what is
        // on screen before the calculation starts. A control that is missing leaves its field
        // alone.
        if (tag == 6) {
            if (auto* hg = qobject_cast<QDoubleSpinBox*>(control(QStringLiteral("dbedtHG"))))
                p.fieldByName(QStringLiteral("hg")).setAsFloat(hg->value());
            if (auto* ng = qobject_cast<QSpinBox*>(control(QStringLiteral("dbedtNG"))))
                p.fieldByName(QStringLiteral("NG")).setAsInteger(ng->value());
        }
        // Tag 7 serves two inputs: dbcbReferenz belongs to the variant and is stored further down,
        // any other sender means the data-collection mode of the project.
        if (tag == 7 && sender != QLatin1String("dbcbReferenz")) {
            int index = 0;
            // The first mode is the default: with neither radio button checked, index stays 0 and
            // "1" is stored.
            QString value = QString::fromLatin1(kDenaModes[0].first);
            for (int i = 0; i < 2; ++i)
                if (auto* rb = qobject_cast<QRadioButton*>(
                        control(QStringLiteral("dbrgDENAMode") + QString::fromLatin1(kDenaModes[i].first)));
                    rb && rb->isChecked()) {
                    index = i;
                    value = QString::fromLatin1(kDenaModes[i].first);
                }
            QWidget* group = control(QStringLiteral("dbrgDENAMode"));
            // The button is off in one case only, mode "1" in an enabled group. Mode "2" turns it
            // on, and so does mode "1" when the group is disabled or not there.
            wb::shell::setControlOn(control(QStringLiteral("btnDENAKurz")), !(index == 0 && group && group->isEnabled()));
            p.fieldByName(QStringLiteral("DENAMode")).setAsString(value);
        }
    }
    // Independent of the project block: when both tables are in edit mode, one call can write to
    // both.
    MemTable& v = *Tables().VariantenTabelle;
    if (v.editing()) {
        SetModified(true);
        if (tag == 7 && sender == QLatin1String("dbcbReferenz"))
            v.fieldByName(QStringLiteral("VReferenz")).setAsString(ControlText(control(QStringLiteral("dbcbReferenz"))));
        if (tag == 8) {
            // The field counts from 1 and the combo from 0: entry 0 is stored as 1, entry 4 as 5.
            // Without a selection the stored category stays.
            if (auto* c = qobject_cast<QComboBox*>(control(QStringLiteral("rxdbcbDKategorie"))); c && c->currentIndex() >= 0)
                v.fieldByName(QStringLiteral("DKategorie")).setAsInteger(c->currentIndex() + 1);
            if (auto* n = qobject_cast<QDoubleSpinBox*>(control(QStringLiteral("dbedtN50"))))
                v.fieldByName(QStringLiteral("n50")).setAsFloat(n->value());
            // Read back from the field, not from the combo, so the state is also right when the
            // combo has no selection. Category 5 is the one that opens the n50 edit.
            SetN50Enabled(v.fieldByName(QStringLiteral("DKategorie")).asInteger() == 5);
        }
    }
    // Reached whether or not a table was being edited, since for tags other than 2 the decision
    // rests on the tag alone. All writes above are done by then, so the calculation finds them.
    if (start)
        ModifiedTimer->start();
}

bool TfrmProjekt18599::RequirementFlag() const
{
    // Holds for window kind 2 when the configuration entries 7 and 8 are both ticked; one of them
    // is not enough.
    return m_kind == 2 && ConfigTree.checked(7) && ConfigTree.checked(8);
}

void TfrmProjekt18599::SetN50Enabled(bool on)
{
    for (const char* n : {"lbln501", "lbln502", "dbedtN50"})
        wb::shell::setControlOn(control(QString::fromLatin1(n)), on);
}

void TfrmProjekt18599::CalkOeko()
{
    // The control lookup is passed as a function, so the shared routine can address the result
    // edits by name without knowing how this window keeps its controls.
    ShowEconomicFactors(*this, [this](const QString& name) { return control(name); });
}

// ------------------------------------------------------------------ value and ground buttons

void TfrmProjekt18599::cxDBButtonEditgtotPropertiesButtonClick()
{
    // Tested before EnsureEditMode, so a locked project is never put into edit mode by the button.
    if (projectLocked())
        return;
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s || !s->FAufbauTabelle->active() || s->FAufbauTabelle->isEmpty())
        return;
    MemTable& c = *s->FAufbauTabelle;
    TProjectModel::EnsureEditMode(c);
    // The field's change handler stays off until this method returns, so values the dialog writes
    // to gtot are not treated as input typed into the page.
    ScopedDetach<FieldEvent> off(c.fieldByName(QStringLiteral("gtot")).onChange());
    runRegistryDialog(wb::shell::forms::kGtot, &c);
}

void TfrmProjekt18599::cxDBButtonUwPropertiesButtonClick()
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s || !s->FensterTabelle->active() || s->FensterTabelle->isEmpty())
        return;
    // The qualified name calls the shared implementation of the base class. Without it this method
    // would be a call to itself by name; what is added here is the check for an open table with a
    // record.
    TProjektClass::cxDBButtonUwPropertiesButtonClick(nullptr);
}

void TfrmProjekt18599::dbceRahmenanteilPropertiesButtonClick()
{
    if (projectLocked())
        return;
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s || !s->FensterTabelle->active() || s->FensterTabelle->isEmpty())
        return;
    MemTable& w = *s->FensterTabelle;
    // The frame share relates to the window's area, so a zero or negative area ends with a message
    // before anything is edited. Written as a negated comparison, which also catches a value that
    // is not a number.
    if (!(w.fieldByName(QStringLiteral("Flaeche")).asFloat() > 0)) {
        box(QStringLiteral("Fehler"), QString::fromUtf8(kNeedArea));
        return;
    }
    TProjectModel::EnsureEditMode(w);
    // The button is passed as sender because its tag selects the take-off entry. The sheet runs
    // while the change handlers are still attached; they are detached only for the two assignments
    // that follow.
    SpreadEditClick(control(QStringLiteral("dbceRahmenanteilBtn")));
    ScopedDetach<FieldEvent> uw(w.fieldByName(QStringLiteral("Uw")).onChange());
    ScopedDetach<FieldEvent> ra(w.fieldByName(QStringLiteral("Rahmenanteil")).onChange());
    // The share is stored before Uw is calculated, because CalcFensterUw gets the same window row
    // and should find the new value there. With both handlers off, neither assignment sets off a
    // further recalculation of the other.
    w.fieldByName(QStringLiteral("Rahmenanteil")).setAsFloat(double(GetRahmenanteil(&w)));
    w.fieldByName(QStringLiteral("Uw")).setAsFloat(double(CalcFensterUw(&w, s->CalcFAufbauTabelle)));
}

void TfrmProjekt18599::SpreadEditClick(QObject* sender)
{
    // A null sender or one without the property gives tag 0; if the table has no entry for the tag
    // and window kind, nothing happens.
    const int tag = sender ? sender->property("tag").toInt() : 0;
    const TTakeoffEntry* e = takeoffEntry(m_kind, tag);
    if (!e || !m_state)
        return;
    TViewState state;
    QString focus;
    // m_state does the work and describes the effect on the controls in `state`, which is applied
    // only when it reports success. The focus is moved in either case, to the control m_state
    // names.
    if (m_state->SpreadEditClick(tag, ControlText(control(QString::fromLatin1(e->Control))), state, &focus))
        ApplyViewState(*m_pages, state);
    if (QWidget* w = control(focus))
        w->setFocus();
}

void TfrmProjekt18599::SpreadFlaecheChange(Field field)
{
    // EventsBlocked covers changes made by the model itself, where reacting to each field would be
    // premature.
    if (!m_state || !m_pages || model().EventsBlocked)
        return;
    TViewState state;
    m_state->SpreadFlaecheChange(field, state);
    ApplyViewState(*m_pages, state);
}

// Gives the tables their change handlers by purpose. The returned functions capture the window, so
// they must not be called after it is destroyed.
wb::shell::FieldEvent TfrmProjekt18599::FieldHandler(TFieldHandler h)
{
    // Captured by value in the WBVFaktor handler, since that closure outlives this call. The inner
    // function lets m_state come back to SpreadFlaecheChange for a field it wants treated as
    // formula-backed.
    const auto bridge = [this](Field& f) {
        if (m_state)
            m_state->WbrueckenTabelleChange(&f, [this](Field& x) { SpreadFlaecheChange(x); });
    };
    switch (h) {
    case TFieldHandler::Formula: return [this](Field& f) { SpreadFlaecheChange(f); };
    case TFieldHandler::Uw: return [this](Field& f) { UwChange(f); };
    case TFieldHandler::AufbauID: return [this](Field& f) { FensterAufbauIDChange(f); };
    case TFieldHandler::Wbruecken: return bridge;
    case TFieldHandler::WBVFaktor: // the psi value's protection, then the bridge's loss
        return [this, bridge](Field& f) {
            PsiChange(f);
            bridge(f);
        };
    case TFieldHandler::UWert: return [this](Field& f) { UWertChange(f); };
    case TFieldHandler::FAufbauUw: return [this](Field& f) { StandardUwChange(f); };
    case TFieldHandler::Gtot: return [this](Field& f) { GtotChange(f); };
    }
    // The switch has no default, so compilers can point out an enumerator without a case; such a
    // value would end here with an empty function.
    return {};
}

void TfrmProjekt18599::installTakeoff()
{
    // Called anew for each sheet, so it picks up the file name and data module as they are when
    // the sheet opens. Parser and row variables are handed over as pointers into the window and
    // model, which have to outlive the sheet.
    const auto context = [this] {
        TSheetContext ctx;
        ctx.Parser = &ProjektParser;
        ctx.RowVariables = &model().RowVariables;
        ctx.ProjectFileName = model().FileName;
#ifdef WB_HAVE_DATAMODULE
        if (wb::shell::TData* data = wb::shell::dataModuleInstance())
            ctx.Formeln = &data->FormelTabelle();
#endif
        ctx.CostDialog = [](QWidget* owner, TTakeoffSheet::CostChoice& choice) { return RunCostDialog(owner, choice); };
        return ctx;
    };
    // m_state must exist by now; the hooks are stored in it and let its take-off logic open
    // dialogs without knowing the window.
    TTakeoffHooks& t = m_state->Takeoff;
    t.RunSheet = [this, context](int kind, const QString& caption, Field value, QStringList& lines) {
        // The sheet gets the address of the caller's lines, so its edits arrive there directly;
        // the return value tells whether it was accepted.
        TfrmSpreadsheet sheet(this, context(), kind, value, &lines);
        if (!caption.isEmpty())
            sheet.setWindowTitle(caption);
        return runModal(sheet) == QDialog::Accepted;
    };
    t.EvaluateSheet = [this, context](int kind, Field value, const QStringList& lines) {
        // The sheet takes a modifiable list, so it works on a copy here and the stored lines stay
        // as they were. It is recalculated without being shown.
        QStringList rows = lines;
        TfrmSpreadsheet sheet(this, context(), kind, value, &rows);
        sheet.RecalcSheet();
    };
    t.Ask = [this](const QString& text, const QString& title) { return Ask(text, title); };
    // the window's Uw dialog while it runs (its spacer lengths and panel share have take-offs too)
    t.UwDialogOpen = [this] { return findChild<wb::project::TfrmUFenster2*>() != nullptr; };
    t.ShowUwDialog = [this] {
        if (auto* d = findChild<wb::project::TfrmUFenster2*>())
            d->DBChange();
    };
    // Handlers are asked for by name: "UwChange" gives the Uw handler, every other name the
    // general formula handler.
    t.HandlerOf = [this](const QString& handler) {
        return FieldHandler(handler == QLatin1String("UwChange") ? TFieldHandler::Uw : TFieldHandler::Formula);
    };
    // a button beside each formula-backed edit opens its sheet
    const int bit = 1 << m_kind;
    for (const TTakeoffEntry& e : takeoffTable()) {
        const QString name = QString::fromLatin1(e.Control) + QStringLiteral("Btn");
        QWidget* edit = control(QString::fromLatin1(e.Control));
        // Kind 2 gives the bit 4 and kind 3 the bit 8, so a mask of 12 covers both. Entries for
        // another kind, for an absent edit, or with a button already there are skipped, which also
        // keeps a second run from adding duplicates.
        if (!(e.Kinds & bit) || !edit || control(name))
            continue;
        auto* b = new QPushButton(QStringLiteral("..."), edit->parentWidget());
        b->setObjectName(name);
        b->setProperty("tag", e.Tag);
        b->setToolTip(QString::fromUtf8(e.Caption).trimmed());
        // the edit's ellipsis button: at the right end of the edit's own row
        int row = -1;
        // row stays -1 if the form layout does not hold the edit directly; the test below relies
        // on that.
        QFormLayout::ItemRole role = QFormLayout::FieldRole;
        auto* form = qobject_cast<QFormLayout*>(edit->parentWidget()->layout());
        if (form)
            form->getWidgetPosition(edit, &row, &role);
        // Three placements: an edit in the form's field column shares its cell with the button, an
        // edit elsewhere in a form gets the button in a new last row, and in any other layout the
        // button is appended.
        if (form && row >= 0 && role == QFormLayout::FieldRole) {
            auto* pair = new QWidget(edit->parentWidget());
            pair->setObjectName(name + QStringLiteral("Zeile"));
            auto* h = new QHBoxLayout(pair);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(2);
            form->removeWidget(edit); // its cell is emptied, the edit moves into the pair
            form->setWidget(row, QFormLayout::FieldRole, pair);
            h->addWidget(edit, 1);
            b->setParent(pair);
            // As wide as its three dots in the current font plus 16 pixels, so it follows the font
            // size and leaves the remaining width to the edit.
            b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
            h->addWidget(b);
        } else if (form) {
            form->addRow(QString(), b);
        } else if (QLayout* l = edit->parentWidget()->layout()) {
            l->addWidget(b);
        }
        // The lock is tested at the click and not when the button is made, as it can change while
        // the window is open.
        connect(b, &QPushButton::clicked, this, [this, b] {
            if (!projectLocked())
                SpreadEditClick(b);
        });
        // A control was added, so names looked up earlier no longer cover the window; the mark
        // lets later lookups by name find the new button.
        m_controlsStale = true;
    }
}

void TfrmProjekt18599::btnFsClick()
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s || !s->FensterTabelle->active() || s->FensterTabelle->isEmpty())
        return;
    // The dialog works on the current window row, so the row is put into edit mode first. Both the
    // winter and the summer button arrive here.
    TProjectModel::EnsureEditMode(*s->FensterTabelle);
    runRegistryDialog(wb::shell::forms::kObstruction, s->FensterTabelle);
    // Called whatever the dialog returned, so the page matches the record after a cancel as well.
    ooChange(nullptr);
}

void TfrmProjekt18599::ooChange(QObject*)
{
    if (!m_state || !m_pages)
        return;
    TViewState state;
    // m_state fills the view state from the data and ApplyViewState carries it over to the pages;
    // the sender is not used, and callers here pass null.
    m_state->ooChange(state);
    ApplyViewState(*m_pages, state);
}

void TfrmProjekt18599::btnGroundDataClick()
{
    // Ground data belong to the project, but the recalculation covers the current variant, and
    // only after the dialog reported success.
    if (runRegistryDialog(wb::shell::forms::kGroundProperties, Tables().ProjektTabelle))
        CalculateVariant(CurrentVariant(), 0);
}

void TfrmProjekt18599::btnGroundZoneClick()
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (s && s->ZonenTabelle->active())
        runRegistryDialog(wb::shell::forms::kGroundPropertiesZone, s->ZonenTabelle);
}

void TfrmProjekt18599::btnUserProfileClick()
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    // The lock is tested together with the record, before the edit mode is entered, so a locked
    // project does not open the profile dialog.
    if (!s || !s->ZonenTabelle->active() || s->ZonenTabelle->isEmpty() || projectLocked())
        return;
    TProjectModel::EnsureEditMode(*s->ZonenTabelle);
    runRegistryDialog(wb::shell::forms::kUserProfile, s->ZonenTabelle);
    ooChange(nullptr);
}

// ------------------------------------------------------------------ help

void TfrmProjekt18599::btnHelpClick(int context)
{
    // The page address is built by a function that gets the base, so ShowHelpPage can decide on
    // the base before it is needed. helpUrl18599 gives an empty address for an unknown context;
    // error texts appear in the window's message box.
    ShowHelpPage(
        helpBase(), [context](const QString& base) { return helpUrl18599(base, context); }, openUrl(),
        [this](const QString& text) { box(QStringLiteral("Fehler"), text); });
}

// ------------------------------------------------------------------ field handlers of the pages

void TfrmProjekt18599::rxdbcbSonnenschutzChange(int k)
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    MemTable* raum = s ? s->RaumTabelle : nullptr;
    // k numbers the selector, 1 to 4, and forms the names of its combo, its edit and its field: 2
    // means rxdbcbSonnenschutz2, dbedtFc2 and Fc2. Without a room record there is nothing to fill.
    if (!raum || !raum->active() || raum->isEmpty())
        return;
    try {
        const QString n = QString::number(k);
        auto* combo = qobject_cast<QComboBox*>(control(QStringLiteral("rxdbcbSonnenschutz") + n));
        if (!combo)
            return;
        // No selection is treated as the first entry. Setting it by code does not emit
        // `activated`, so this method is not entered a second time.
        if (combo->currentIndex() < 0)
            combo->setCurrentIndex(0);
        const int item = combo->currentIndex();
        auto* fc = qobject_cast<QAbstractSpinBox*>(control(QStringLiteral("dbedtFc") + n));
        // Free entry opens the edit and leaves the stored factor untouched; the other entries go
        // on below, where the factor comes from the list and the edit becomes read-only.
        if (item == 1) { // "freie Eingabe Fc"
            if (fc) {
                fc->setReadOnly(false);
                fc->setBackgroundRole(QPalette::Base);
            }
            return;
        }
        const TRoomGlazing glass = RoomWindowGlazing(*s, *raum, k);
        // fcOfItem may yield nothing, and the stored factor then stays. A value within 1e-9 of the
        // stored one is not written again, so no needless change is raised; an empty field is
        // written even if the factor is 0.
        if (raum && raum->editing()) // the factor goes with an edit of the room only
            if (const std::optional<double> v = wb::window4108::fcOfItem(item, glass.found, glass.g, glass.glazing))
                if (Field f = raum->fieldByName(QStringLiteral("Fc") + n); f.isNull() || std::abs(f.asFloat() - *v) > 1e-9)
                    f.setAsFloat(*v);
        if (fc) {
            fc->setReadOnly(true);
            fc->setBackgroundRole(QPalette::Button);
        }
    } catch (...) {
    }
}

void TfrmProjekt18599::SonnenschutzChange(int selector)
{
    rxdbcbSonnenschutzChange(selector);
}

void TfrmProjekt18599::ZoneConditionChange()
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    MemTable* z = s ? s->ZonenTabelle : nullptr;
    if (!z || !z->active() || z->isEmpty())
        return;
    // Prefers what the combo shows over the record, so a choice takes effect before it is stored.
    // Item data counts before the index, since values need not follow the order of entries;
    // without a combo or selection the stored field is used.
    const auto item = [this, z](const char* combo, const char* field) {
        if (auto* c = qobject_cast<QComboBox*>(control(QString::fromLatin1(combo))); c && c->currentIndex() >= 0)
            return c->currentData().isValid() ? c->currentData().toInt() : c->currentIndex();
        return z->fieldByName(QString::fromLatin1(field)).asInteger();
    };
    const int statics = item("rxdbcbStaticSystem", "StaticSystem");
    const int air = item("rxdbcbAirConditioning", "AirConditioning");
    const int wrg = item("rxdbcbWRGType", "WRGType");
    // a zone without heating and cooling has a type of its own and no operating modes
    wb::shell::setControlOn(control(QStringLiteral("rxdbcbTypeUnconditioned")), statics == 0);
    // The opposite of the line above: with StaticSystem 0 the type is selectable and the two modes
    // are off, with any other value it is the other way round.
    for (const char* n : {"rxdbcbOpTimeModus", "rxdbcbNonOpTimeModus"})
        wb::shell::setControlOn(control(QString::fromLatin1(n)), statics != 0);
    // the air handling's fields only with an air handling, the recovery's only with recovery
    for (const char* n : {"rxdbcbVentilationType", "rxdbcbWRGType", "dbedtnmechzul", "cxDBSpinEditRVContrib", "dbedtVabl2",
                          "rxdbcbVolumeFlow", "rxdbcbHumidificationType"})
        wb::shell::setControlOn(control(QString::fromLatin1(n)), air != 0);
    // Needs both: air handling 1 with recovery 0 leaves the edit off, and so does recovery 1
    // without air handling. Set after the loop, which does not include this control.
    wb::shell::setControlOn(control(QStringLiteral("dbedtetaWRG")), air != 0 && wrg != 0);
}

// Applies the lock in both directions: called with the lock removed, it enables the same controls
// and makes the same tables writable again. Help buttons stay usable in a locked project, and
// widgets without a name are left alone.
void TfrmProjekt18599::dbcbProjektLockPropertiesEditValueChanged()
{
    const bool locked = projectLocked();
    // the project page's inputs except the lock itself, the settings page
    if (QWidget* page = ProjektNotebook ? ProjektNotebook->findChild<QWidget*>(QStringLiteral("TPProjekt")) : nullptr)
        for (QWidget* w : page->findChildren<QWidget*>())
            if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)
                 || qobject_cast<QCheckBox*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QPushButton*>(w))
                && w->objectName() != QLatin1String("dbcbProjektLock") && !w->objectName().startsWith(QLatin1String("btnHelp"))
                && !w->objectName().isEmpty())
                wb::shell::setControlOn(w, !locked);
    if (Config)
        Config->setEnabled(!locked);
    // Disabled controls do not stop code from writing, so the tables are made read-only too. Items
    // of kind 't' name tables; they are set in all variants, not just the current one, and a
    // variant or table that does not exist is passed over.
    for (const wb::window4108::TLockItem& item : wb::window4108::lockItems())
        if (item.Kind == 't')
            for (int n = 0; n < kVariantCount; ++n)
                if (TPrjTables2* s = VariantTables(n))
                    if (MemTable* t = s->table(QString::fromLatin1(item.Name)))
                        t->setReadOnly(locked);
}

void TfrmProjekt18599::ApplyProjectLock()
{
    // The same routine as for a click on the lock, for callers that need the state applied without
    // one.
    dbcbProjektLockPropertiesEditValueChanged();
}

void TfrmProjekt18599::rxdblcBauteiltypChange()
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s || !s->AufbauTabelle->active() || s->AufbauTabelle->isEmpty())
        return;
    MemTable& a = *s->AufbauTabelle;
    // A table supplied through bauteilTypSource() goes before the one of the data module; with
    // neither open the type is not applied.
    MemTable* types = bauteilTypSource() ? bauteilTypSource()() : nullptr;
#ifdef WB_HAVE_DATAMODULE
    wb::shell::TData* data = wb::shell::dataModuleInstance();
    if (!types && data)
        types = &data->BauteilTypTabelle();
#endif
    if (!types || !types->active())
        return;
    const QVariant type = types->lookup(QStringLiteral("Nr."), {a.fieldByName(QStringLiteral("Bauteiltyp")).asInteger()},
                                        QStringLiteral("Nr.;BTNachweisTyp;Innen;Aussen;RDIN"));
    // No row for the construction's type number: the construction keeps its present values.
    if (!type.isValid())
        return;
    // The values come in the order of the field list above, so tv[0] is "Nr." and tv[1] is
    // BTNachweisTyp, which chooses the proof filter. ApplyConstructionType gets the same list, so
    // the order must not be changed on one side alone.
    const QVariantList tv = type.toList();
    const int modus = Tables().ProjektTabelle->fieldByName(QStringLiteral("Modus")).asInteger();
    // the proof cases the construction's components and windows offer
    MemTable* materials = nullptr;
#ifdef WB_HAVE_DATAMODULE
    if (data) {
        FilterProofTables([data](const QString& name) { return data->table(name); },
                          wb::window4108::proofFilter(modus, tv.value(1).toInt()), wb::window4108::proofFilterWindows(modus));
        // Stays null when there is no data module, and ApplyConstructionType is then called with
        // null.
        materials = &data->BSTLookup();
    }
#endif
    ApplyConstructionType(a, tv, Services(), materials);
}

void TfrmProjekt18599::applyStripes()
{
    // Without a settings window the tables are shown without stripes.
    bool striped = false;
    if (wb::shell::TfrmEinstellungen* e = wb::shell::frmEinstellungen())
        striped = e->model().eixStriped();
    if (!m_pages)
        return;
    for (QTableView* v : m_pages->findChildren<QTableView*>()) {
        v->setAlternatingRowColors(striped);
        if (striped) {
            QPalette p = v->palette();
            // The colour shows only while alternating rows are on, so it need not be taken back
            // when the stripes are switched off.
            p.setColor(QPalette::AlternateBase, QColor(240, 251, 255));
            v->setPalette(p);
        }
    }
}

void TfrmProjekt18599::ArtificialLightingModeChange()
{
    dbcbArtificialLightingModeChange();
}

void TfrmProjekt18599::dbcbArtificialLightingModeChange()
{
    if (m_kind != 2)
        return;
    // stored: 1 the table method, 0 an external design, 3 the lamps of the existing building
    auto* c = qobject_cast<QComboBox*>(control(QStringLiteral("dbcbArtificialLightingMode")));
    // A missing combo or an entry without data counts as 1, the table method.
    const int mode = c && c->currentData().isValid() ? c->currentData().toInt() : 1;
    const auto show = [this](const char* n, bool on) {
        // A control and its label, named alike with "Caption" added, are shown or hidden together,
        // so no label is left standing alone.
        for (const QString& name : {QString::fromLatin1(n), QString::fromLatin1(n) + QStringLiteral("Caption")})
            if (QWidget* w = control(name))
                w->setVisible(on);
    };
    // Traced for the three modes: 1 shows lamp type and lighting type, 0 shows only dbedtPExtern,
    // 3 shows dbedtPExtern and dbcbLampReading.
    show("dbcbLampType", mode == 1);
    show("dbcbLightingType", mode == 1);
    show("dbedtPExtern", mode != 1);
    show("dbcbLampReading", mode == 3);
}

void TfrmProjekt18599::ZFilterChange()
{
    if (m_kind != 2)
        return;
    TPrjTables2* s = VariantTables(CurrentVariant());
    auto* c = qobject_cast<QComboBox*>(control(QStringLiteral("cbFilterBeleuchtung")));
    if (!s || !s->BeleuchtungTabelle || !c)
        return;
    MemTable& l = *s->BeleuchtungTabelle;
    const QVariant zone = c->currentData();
    if (c->currentIndex() <= 0 || !zone.isValid()) {
        // Switched off before the text is cleared, while the other branch sets the text before
        // switching on, so the table is not filtered by an outdated expression in between. A zone
        // with ID 7 gives "Zone=7".
        l.setFiltered(false);
        l.setFilter(QString());
    } else {
        l.setFilter(QStringLiteral("Zone=") + QString::number(zone.toInt()));
        l.setFiltered(true);
    }
    // The tree is built from the lighting rows and has to be rebuilt after either branch.
    BuildETreeB();
}

void TfrmProjekt18599::ResetBeleuchtungFilter()
{
    if (auto* c = qobject_cast<QComboBox*>(control(QStringLiteral("cbFilterBeleuchtung")))) {
        const QSignalBlocker b(c);
        c->setCurrentIndex(0);
    }
    // Called directly, because setting the index by code does not emit the signal ZFilterChange is
    // connected to.
    ZFilterChange();
}

void TfrmProjekt18599::fillZoneFilter()
{
    auto* c = qobject_cast<QComboBox*>(control(QStringLiteral("cbFilterBeleuchtung")));
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!c || !s || !s->ZonenTabelle->active())
        return;
    const QSignalBlocker b(c);
    // The selection is remembered by zone ID and read before the list is cleared. An index would
    // point to another zone once zones were added, removed or reordered.
    const QVariant kept = c->currentData();
    c->clear();
    c->addItem(QStringLiteral("(kein)"));
    MemTable& z = *s->ZonenTabelle;
    // read from the rows: the zones' cursor stays where it is
    const wb::shell::RowLayout& lay = z.store().layout();
    const int idc = z.storeColumn(z.fieldIndex(QStringLiteral("ID")));
    const int namec = z.storeColumn(z.fieldIndex(QStringLiteral("Bezeichnung")));
    wb::shell::Cell cell;
    for (const wb::shell::Row* r : z.visibleRows()) {
        lay.readCell(r->data(), idc, cell);
        // A zone without an ID gets invalid data, which ZFilterChange treats like "(kein)".
        const QVariant id = cell.null ? QVariant() : wb::shell::variantFromCell(lay.type(idc), cell);
        lay.readCell(r->data(), namec, cell);
        c->addItem(cell.null ? QString() : wb::shell::variantFromCell(lay.type(namec), cell).toString(), id);
    }
    // Back to the remembered zone if it is still in the list. With nothing remembered, or with
    // findData returning -1 for a deleted zone, entry 0 is selected.
    const int i = kept.isValid() ? c->findData(kept) : 0;
    c->setCurrentIndex(i < 0 ? 0 : i);
}

MemTable* TfrmProjekt18599::postcodeTable()
{
    // A table supplied through plzSource() goes before the data module's. The result may be null,
    // so callers test it and whether the table is open.
    MemTable* codes = plzSource() ? plzSource()() : nullptr;
#ifdef WB_HAVE_DATAMODULE
    if (!codes)
        if (wb::shell::TData* d = wb::shell::dataModuleInstance())
            codes = &d->PLZTabelle();
#endif
    return codes;
}

} // namespace wb::window18599
