/*
 * Two modal dialogs between a project's building services and the plant database: one chooses a
 * database plant and where it shall go, the other names a part of the project for the database.
 * They only collect the answers and write no record; the caller acts on them when the result is 1.
 * In the first dialog the cursor of the database table is the chosen plant, and Ber and Str hold
 * the IDs of the target area and strand. Category lists filter the table, the grid row moves its
 * cursor, and the description follows that cursor.
 */
#include "window4108/forms/PlantDbDialogs.h"
#include "window4108/forms/PlantPage.h"
#include "window4108/model/PlantDatabase.h"

#include "shell/data/MemTable.h"
#include "shell/dataext/DataSource.h"
#include "shell/dataui/TableModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace wb::window4108 {

using shell::MemTable;

namespace {

// The category lists: field, caption, hint, entries after "ohne Kategorie".
struct TCategory {
    const char* name;
    const char* caption;
    const char* hint;
    // Separated by "|". The entry's place is its combo index, as "ohne Kategorie" takes 0:
    // "Brennwerttechnik" in cbKatH is 4. plantCategoryFilter() receives these indexes, so the
    // order must not change.
    const char* items;
};
// The names are looked up again with findChild() in the constructor; a renamed entry would leave
// its pointer null.
const TCategory kCategories[] = {
    {"cbKatTW", "Kategorie Trinkwasserbereitung", "Filter für die Art der TW-Anlage",
     "keine TW-Bereitung|gebäudezentrale TW-Bereitung|dezentrale TW-Bereitung|solare TW-Bereitung|Wärmepumpe|Nah-/Fernwärme|Elektroheizung"},
    {"cbKatL", "Kategorie Lüftung", "Filter für die Art der Lüftungs-Anlage",
     "keine Lüftungsanlage|Abluftanlage ohne WRG|Lüftungsanlage mit WRG|Lüftungsanlage mit WP"},
    {"cbKatH", "Kategorie Heizung", "Filter für die Art der Heizungs-Anlage",
     "keine Heizungsanlage|Standardkessel|NT-Kessel|Brennwerttechnik|Wärmepumpe|Nah-/Fernwärme|solare Heizungsunterstützung|Elektroheizung|Bestandsanlage|Biomassekessel"},
};

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A missing field counts as 0, which is neither an area (1) nor a strand (2).
int intOf(MemTable& t, const char* f)
{
    const shell::Field x = t.findField(QString::fromLatin1(f));
    return x.isValid() ? x.asInteger() : 0;
}

} // namespace

// The dialog keeps references to both tables, so they must outlive it. The data source has no
// parent and is deleted in the destructor.
TfrmAnlagenDBHolen::TfrmAnlagenDBHolen(QWidget* owner, MemTable& heizDB, MemTable& plant)
    : QDialog(owner), m_heizDB(heizDB), m_plant(plant), m_source(new shell::DataSource(&heizDB))
{
    setObjectName(QStringLiteral("frmAnlagenDBHolen"));
    setWindowTitle(QStringLiteral("Anlagendaten aus der Datenbank übernehmen"));
    setFixedSize(749, 421);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Auswahl der zu übernehmenden Anlage:"), this));
    DBGridAnlage = new QTableView(this);
    DBGridAnlage->setObjectName(QStringLiteral("DBGridAnlage"));
    DBGridAnlage->setToolTip(QStringLiteral("Liste der verfügbaren Anlagen aus der Anlagendatenbank"));
    auto* model = new shell::TableModel(m_source, DBGridAnlage);
    DBGridAnlage->setModel(model);
    DBGridAnlage->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridAnlage->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridAnlage->setSelectionMode(QAbstractItemView::SingleSelection);
    // the plants by name (the categories are chosen in the filter beside the list)
    shell::showColumns(*DBGridAnlage, {{QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung")},
                                       {QStringLiteral("na"), QStringLiteral("n [1/h]")}});
    // Connected after setModel(), because that call gives the view a new selection model. Grid
    // rows count from 0 and records from 1, so row 4 moves the cursor to record 5. Without a valid
    // row the cursor stays, and only the description is refreshed.
    connect(DBGridAnlage->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid())
            m_heizDB.setRecNo(i.row() + 1);
        showMemo();
    });
    connect(DBGridAnlage, &QTableView::doubleClicked, this, [this] { done(1); });
    left->addWidget(DBGridAnlage, 3); // the list above the description, which needs a few lines
    left->addWidget(new QLabel(QStringLiteral("Beschreibung der Anlage"), this));
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setToolTip(QStringLiteral("Beschreibung der oben ausgewählten Anlage"));
    DBMemo1->setReadOnly(true);
    left->addWidget(DBMemo1, 1);
    top->addLayout(left, 2);

    auto* filters = new QGroupBox(QStringLiteral("Filter zur Anlagenauswahl"), this);
    auto* fl = new QVBoxLayout(filters);
    for (const TCategory& c : kCategories) {
        fl->addWidget(new QLabel(QString::fromUtf8(c.caption), filters));
        auto* cb = new QComboBox(filters);
        cb->setObjectName(QString::fromLatin1(c.name));
        cb->setToolTip(QString::fromUtf8(c.hint));
        cb->addItem(QStringLiteral("ohne Kategorie"));
        cb->addItems(QString::fromUtf8(c.items).split(u'|'));
        // Set before the signal is connected. FilterChange() reads all three category pointers,
        // and they are assigned only after this loop.
        cb->setCurrentIndex(0);
        connect(cb, &QComboBox::currentIndexChanged, this, [this] { FilterChange(); });
        fl->addWidget(cb);
    }
    cbKatTW = findChild<QComboBox*>(QStringLiteral("cbKatTW"));
    cbKatL = findChild<QComboBox*>(QStringLiteral("cbKatL"));
    cbKatH = findChild<QComboBox*>(QStringLiteral("cbKatH"));
    fl->addStretch(1);
    top->addWidget(filters, 1);
    outer->addLayout(top, 1);

    rbAlterBereich = new QRadioButton(QStringLiteral("Aus der Datenbank für Anlagentechnik sollen Eintragungen in folgenden Bereich und Strang übernommen werden:"), this);
    rbAlterBereich->setObjectName(QStringLiteral("rbAlterBereich"));
    rbAlterBereich->setToolTip(QStringLiteral("ausgewählte Anlage in bestehenden Bereich/Strang übernehmen"));
    rbAlterBereich->setChecked(true);
    outer->addWidget(rbAlterBereich);
    auto* lists = new QHBoxLayout;
    lblBer = new QLabel(QStringLiteral("Bereich"), this);
    lblBer->setObjectName(QStringLiteral("lblBer"));
    dblcbBer = new QComboBox(this);
    dblcbBer->setObjectName(QStringLiteral("dblcbBer"));
    dblcbBer->setToolTip(QStringLiteral("Bereich, in den die Anlage eingefügt werden soll"));
    lblStr = new QLabel(QStringLiteral("Strang"), this);
    lblStr->setObjectName(QStringLiteral("lblStr"));
    dblcbStr = new QComboBox(this);
    dblcbStr->setObjectName(QStringLiteral("dblcbStr"));
    dblcbStr->setToolTip(QStringLiteral("Strang, in den die Anlage eingefügt werden soll"));
    for (QWidget* w : {static_cast<QWidget*>(lblBer), static_cast<QWidget*>(dblcbBer), static_cast<QWidget*>(lblStr),
                       static_cast<QWidget*>(dblcbStr)})
        lists->addWidget(w);
    outer->addLayout(lists);
    for (QComboBox* cb : {dblcbBer, dblcbStr}) {
        // The filter catches the Delete key, which clears the choice (see eventFilter).
        cb->installEventFilter(this);
        // activated comes only from the user, not from setCurrentIndex(). Code that changes the
        // index must call dblcbBerCloseUp() itself.
        connect(cb, &QComboBox::activated, this, [this, cb] { dblcbBerCloseUp(cb); });
    }
    cbDeleteEntrys = new QCheckBox(QStringLiteral("Bereits vorhandene Eintragungen in diesen Strängen sollen gelöscht werden."), this);
    cbDeleteEntrys->setObjectName(QStringLiteral("cbDeleteEntrys"));
    cbDeleteEntrys->setChecked(true);
    outer->addWidget(cbDeleteEntrys);
    RadioButton2 = new QRadioButton(QStringLiteral("Es soll ein neuer Bereich mit neuen Strängen für die Eintragungen angelegt werden."), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setToolTip(QStringLiteral("ausgewählte Anlage in neuen Bereich/Strang übernehmen"));
    outer->addWidget(RadioButton2);
    // A switch toggles both buttons, so the handler runs twice; it only reads rbAlterBereich and
    // gives the same result each time.
    for (QRadioButton* rb : {rbAlterBereich, RadioButton2})
        connect(rb, &QRadioButton::toggled, this, [this] { rbAlterBereichClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = button(this, "btnOK", QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* abort = button(this, "btnAbbruch", QStringLiteral("Abbruch"));
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    // Abbruch returns 2, while closing with Escape returns Qt's 0. Callers should therefore test
    // for 1 and not for one certain cancel value.
    connect(abort, &QPushButton::clicked, this, [this] { done(2); });
    buttons->addWidget(ok);
    buttons->addWidget(abort);
    outer->addLayout(buttons);
    // Last, since it fills the lists and the description and needs those widgets to exist.
    FormActivate();
}

TfrmAnlagenDBHolen::~TfrmAnlagenDBHolen()
{
    // Qt would delete the child widgets only after this body, when the source is already gone.
    // Deleting the view here takes its model along, as the model is its child.
    delete DBGridAnlage; // the model before its source
    DBGridAnlage = nullptr;
    delete m_source;
}

void TfrmAnlagenDBHolen::showMemo()
{
    // With no current record, for example when the filter leaves nothing, the description is
    // emptied instead of keeping the last plant's text.
    const shell::Field f = m_heizDB.currentRow() ? m_heizDB.findField(QStringLiteral("Beschreibung")) : shell::Field();
    DBMemo1->setPlainText(f.isValid() ? f.asString() : QString());
}

// Chooses the first area, if there is one, and thereby fills the strand list; no strand is
// preselected, so Str stays 0 until the user picks one.
void TfrmAnlagenDBHolen::FormActivate()
{
    dblcbBerDropDown(dblcbBer);
    if (dblcbBer->count() > 0) {
        dblcbBer->setCurrentIndex(0);
        dblcbBerCloseUp(dblcbBer);
    }
    if (m_heizDB.active() && !m_heizDB.isEmpty()) {
        m_heizDB.first();
        DBGridAnlage->selectRow(0);
    }
    showMemo();
}

void TfrmAnlagenDBHolen::FilterChange()
{
    // The old filter is switched off first. If the new text is empty it stays off, and the whole
    // database is listed.
    m_heizDB.setFiltered(false);
    const QString f = plantCategoryFilter(cbKatTW->currentIndex(), cbKatL->currentIndex(), cbKatH->currentIndex());
    if (!f.isEmpty()) {
        m_heizDB.setFilter(f);
        m_heizDB.setFiltered(true);
    }
    m_heizDB.first();
    DBGridAnlage->selectRow(0);
    // Called directly, because selecting row 0 when it is already current sends no row change.
    showMemo();
}

// Only enables or disables the controls. Ber and Str keep their values, so the caller must ask
// rbAlterBereich before using them.
void TfrmAnlagenDBHolen::rbAlterBereichClick()
{
    const bool on = rbAlterBereich->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(lblBer), static_cast<QWidget*>(dblcbBer), static_cast<QWidget*>(lblStr),
                       static_cast<QWidget*>(dblcbStr), static_cast<QWidget*>(cbDeleteEntrys)})
        w->setEnabled(on);
}

void TfrmAnlagenDBHolen::dblcbBerDropDown(QComboBox* list)
{
    // the areas, or every strand of the chosen area (of any service); typed values, no filter text
    const QSignalBlocker block(list);
    // Remembers the chosen ID before the list is cleared; 0 stands for no choice.
    const int keep = list->currentIndex() >= 0 ? list->currentData().toInt() : 0;
    list->clear();
    // The scan moves the cursor and needs all rows, so position and filter state are saved here
    // and put back after the loop.
    const quint64 bm = m_plant.bookmark();
    const bool filtered = m_plant.filtered();
    m_plant.setFiltered(false);
    for (m_plant.first(); !m_plant.eof(); m_plant.next()) {
        const int f = intOf(m_plant, "Funktion"), sb = intOf(m_plant, "SBNr");
        // Areas have Funktion 1, strands 2 with the area's ID in SBNr. With Ber 7 the strand list
        // takes rows with Funktion 2 and SBNr 7; without an area it takes strands whose SBNr is 0.
        const bool wanted = list == dblcbBer ? f == 1 : (f == 2 && sb == (Ber < 1 ? 0 : Ber));
        if (wanted)
            list->addItem(m_plant.fieldByName(QStringLiteral("Bezeichnung")).asString(), intOf(m_plant, "ID"));
    }
    m_plant.setFiltered(filtered);
    if (bm)
        m_plant.gotoBookmark(bm);
    // A combo box selects its first added entry by itself, so -1 must be set explicitly.
    // findData() also gives -1 when the earlier entry no longer exists.
    list->setCurrentIndex(keep ? list->findData(keep) : -1);
}

void TfrmAnlagenDBHolen::dblcbBerCloseUp(QComboBox* list)
{
    const int v = list->currentIndex() >= 0 ? list->currentData().toInt() : 0;
    if (list == dblcbBer) {
        // Must be set before the strand list is refilled, since dblcbBerDropDown() selects the
        // strands by Ber.
        Ber = v;
        Str = 0;
        // Empties the list so that no earlier strand is remembered. Otherwise picking the same
        // area again would show the old strand while Str is already 0.
        dblcbStr->clear();
        dblcbBerDropDown(dblcbStr);
    } else {
        Str = v;
    }
}

bool TfrmAnlagenDBHolen::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete)
        if (auto* cb = qobject_cast<QComboBox*>(o)) {
            // Index -1 makes dblcbBerCloseUp() store 0. Clearing the area also resets the strand
            // and refills its list.
            cb->setCurrentIndex(-1);
            dblcbBerCloseUp(cb);
            return true;
        }
    return QDialog::eventFilter(o, e);
}

TfrmHeizDBKopie::TfrmHeizDBKopie(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmHeizDBKopie"));
    setWindowTitle(QStringLiteral("Anlagendaten in Datenbank kopieren"));
    setFixedSize(428, 466);
    auto* l = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Bitte wählen Sie einen Bereich, einen Strang oder eine einzelne Anlagenkomponente, die in "
                                           "die Datenbank übernommen werden soll. Bereiche dürfen nur jeweils einen TW-, H- und "
                                           "L-Strang enthalten."),
                            this);
    text->setWordWrap(true);
    l->addWidget(text);
    ETV = makeEnergieTree(this);
    ETV->setToolTip(QStringLiteral("Struktur der gewählten Anlagentechnik"));
    l->addWidget(ETV, 1);
    l->addWidget(new QLabel(QStringLiteral("Bezeichnung der Anlage in der Datenbank"), this));
    edtBezeichnung = new QLineEdit(this);
    edtBezeichnung->setObjectName(QStringLiteral("edtBezeichnung"));
    l->addWidget(edtBezeichnung);
    l->addWidget(new QLabel(QStringLiteral("Beschreibung"), this));
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setToolTip(QStringLiteral("Eine Beschreibung der Anlage kann im Fenster der Anlagendatenbank automatisch erzeugt werden."));
    l->addWidget(Memo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = button(this, "btnOK", QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* abort = button(this, "btnAbbruch", QStringLiteral("Abbruch"));
    // Enter also ends here, as OK is the default button, so the name check applies to both ways.
    connect(ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(abort, &QPushButton::clicked, this, [this] { done(2); });
    buttons->addWidget(ok);
    buttons->addWidget(abort);
    l->addLayout(buttons);
}

// An empty name leaves the dialog open without a message, so a result of 1 guarantees that some
// text was entered.
void TfrmHeizDBKopie::btnOKClick()
{
    if (!edtBezeichnung->text().isEmpty())
        done(1);
}

} // namespace wb::window4108
