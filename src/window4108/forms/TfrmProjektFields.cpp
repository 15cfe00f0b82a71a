// The residential window's field reactions, take-off fields, lock, close query, auxiliary
// commands, summer display and validation run. The rules are the tables of FieldRules; this file
// builds the controls they name and binds them.
#include "window4108/forms/TfrmProjekt.h"
#include "window4108/forms/TfrmWiGa.h"
#include "window4108/model/Validation.h"

#include "project/dialogs/DialogOwner.h"
#include "project/dialogs/Variablen.h"
#include "project/dialogsui/CertificateDialogs.h"
#include "project/dialogsui/EnergyDialogs.h"
#include "project/dialogsui/InfoDialogs.h"
#include "project/dialogsui/SmallDialogs.h"
#include "project/forms/ProjectHost.h"
#include "project/inputsui/FensterAssistent.h"
#include "project/persist/ProjectRecords.h"
#include "project/services/PhysicsRows.h"
#include "project/services/SommerNachweis.h"
#include "shell/app/DatabaseHooks.h"
#include "shell/app/MessageBoxes.h"
#include "shell/app/TfrmMain.h"
#include "shell/base/Exceptions.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/core/SettingsStore.h"
#include "shell/data/CsvStream.h"
#include "shell/dataui/DescriptorForm.h"
#include "shell/dataui/FieldBinder.h"
#include "shell/editor/LexSuch.h"
#ifdef WB_HAVE_DATAMODULE
#include "shell/datamodule/TData.h"
#endif

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QKeyEvent>
#include <QPainter>
#include "shell/app/GridPrint.h"
#include "shell/core/MessageLog.h"
#include "shell/base/SafeFile.h"
#include <QPrintDialog>
#include <QPrinter>
#include <QAbstractItemView>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>
#include <QScopeGuard>

#include <new>

namespace wb::window4108 {

using namespace wb::project;
using wb::shell::DescriptorKind;
using wb::shell::FieldDescriptor;
using wb::shell::DataSource;
using wb::shell::MemTable;

namespace {

// Shown when std::bad_alloc reaches the click wrapper in bindFieldControls or WiGaBitBtnClick, the
// two places here that turn exhausted memory into a message.
constexpr auto kNoMemory = "Windows hat keinen Speicher mehr für dieses Fenster\n\rSchließen Sie ein anderes Fenster und "
                           "versuchen Sie es nochmal!";

// Literals with umlauts have to pass through here. In UTF-8 "ä" takes two bytes, and
// QString::fromLatin1 would make two wrong characters of them, so that a field such as "Länge"
// would no longer be found by its name.
QString U(const char* t) { return QString::fromUtf8(t); }

// Common base of the rows below: two decimals and a range of ±1e9. Field name and caption are read
// as UTF-8 because they may hold umlauts. The control names are read as Latin-1 and must therefore
// stay plain ASCII.
FieldDescriptor row(DescriptorKind kind, const char* name, const char* field, const char* caption, int tag = 0,
                    const char* captionName = "")
{
    FieldDescriptor d;
    d.kind = kind;
    d.name = QString::fromLatin1(name);
    d.field = U(field);
    d.caption = U(caption);
    d.captionName = QString::fromLatin1(captionName);
    d.tag = tag;
    d.decimals = 2;
    d.minimum = -1e9;
    d.maximum = 1e9;
    return d;
}

// The construction's component type: chosen by name from the component types, stored by number.
FieldDescriptor typeLookup()
{
    // The row names its list source by text instead of holding a pointer, so the static table in
    // fieldBoxes() can be built without an open project. keyField is the value that goes into the
    // construction record, listField the text the user picks from.
    FieldDescriptor d = row(DescriptorKind::Lookup, "dblcbBauteiltyp", "Bauteiltyp", "Bauteiltyp");
    d.listSource = QStringLiteral("BauteilTypDataSource");
    d.keyField = QStringLiteral("Nr.");
    d.listField = QStringLiteral("Bauteiltyp");
    return d;
}

constexpr auto Tx = DescriptorKind::Text;
constexpr auto Ck = DescriptorKind::Check;
constexpr auto Ch = DescriptorKind::Choice;

// A tag of 0 keeps a button out of the tag-driven binding in bindFieldControls, which asks for tag
// > 0. Such a button needs a button(...) line of its own there, or a click on it does nothing.
struct TButtonRow {
    const char* name;
    const char* caption;
    int tag;
};

// The controls of the field reactions, per page (or sub-page) and data source: bound fields,
// buttons (a take-off button carries the Tag of its row; "btnHelp…" the help context) and labels.
struct TFieldBox {
    // Name of the page widget looked up below m_pages. A box whose page is missing or has no
    // layout is skipped without a message, so a misspelt name here shows up merely as missing
    // controls.
    const char* page;
    const char* source;
    // buildFieldControls stores the address of this vector in m_pendingForms instead of a copy.
    // The boxes must therefore stay where they are after the table is built, which the static
    // const vector in fieldBoxes() guarantees.
    std::vector<FieldDescriptor> fields;
    std::vector<TButtonRow> buttons;
    std::vector<const char*> labels; // 'edt…' read-only edits, others labels
};

// Builds four pairs of a shading choice and its factor edit, numbered 1 to 4. The numbered names
// matter: rxdbcbSonnenschutzChange(k) finds "rxdbcbSonnenschutz" + k and "dbedtFc" + k by
// composing the same strings, and writes the field "Fc" + k.
std::vector<FieldDescriptor> fcRows()
{
    std::vector<FieldDescriptor> r;
    for (int k = 1; k <= 4; ++k) {
        const QByteArray n = QByteArray::number(k);
        FieldDescriptor c = row(Ch, "", "", "Sonnenschutz", k);
        c.name = QStringLiteral("rxdbcbSonnenschutz") + QString::number(k);
        c.field = QStringLiteral("FcTyp") + QString::number(k);
        c.caption = QStringLiteral("Sonnenschutz ") + QString::number(k);
        // The stored value is the list position plus one: the first entry stores 1 and the twelfth
        // 12. rxdbcbSonnenschutzChange works with the zero-based combo index instead, so its index
        // 1 is the entry stored as 2. fcItems() must supply at least twelve entries, since the
        // index is not checked.
        for (int i = 0; i < 12; ++i)
            c.items.push_back({U(fcItems()[std::size_t(i)].Text), i + 1});
        r.push_back(c);
        FieldDescriptor f = row(Tx, "", "", "");
        f.name = QStringLiteral("dbedtFc") + QString::number(k);
        f.field = QStringLiteral("Fc") + QString::number(k);
        f.caption = QStringLiteral("Fc ") + QString::number(k);
        r.push_back(f);
    }
    return r;
}

// The variant tips of the project ("(keine)" first) on the "Grundlagen" tab.
std::vector<FieldDescriptor> tipRows()
{
    // The rows carry no items. bindFieldControls attaches a drop-down filter to these boxes that
    // fetches dbcbTippItems() when the list is about to open, because the variant names can change
    // while the window is in use.
    std::vector<FieldDescriptor> r;
    for (const char* t : {"1", "2", "A", "B", "C", "D", "E"}) {
        FieldDescriptor d = row(Ch, "", "", "");
        d.name = QStringLiteral("dbcbTipp") + QLatin1String(t);
        d.field = QStringLiteral("VTipp") + QLatin1String(t);
        d.caption = QStringLiteral("Tipp ") + QLatin1String(t);
        r.push_back(d);
    }
    return r;
}

// Runs a function before a combo box's list opens.
class TDropDownFilter : public QObject {
public:
    // The combo box becomes the parent, so the filter goes when the box goes, unless
    // detachWindowReactions deletes it first. The callback usually captures the window, which is
    // why it must not outlive the window's reactions.
    TDropDownFilter(QComboBox* c, std::function<void()> f) : QObject(c), m_f(std::move(f)) { c->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // An event filter runs before the widget's own handler, so the list is refilled or
        // filtered before the popup is laid out. A mouse press, F4 and a key press with Alt held
        // count as opening, for example Alt+Down. The callback can thus run without a list opening
        // and has to tolerate that.
        if (e->type() == QEvent::MouseButtonPress ||
            (e->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4 ||
                                               static_cast<QKeyEvent*>(e)->modifiers().testFlag(Qt::AltModifier))))
            m_f();
        // Returning false lets the combo box handle the event too. Returning true would swallow
        // the click and the list would not open.
        return false;
    }

private:
    std::function<void()> m_f;
};

// Runs a function when a widget (a combo box's list) is hidden.
class THideFilter : public QObject {
public:
    // Used on a combo box's view: when the popup closes, its view receives a Hide event, whether
    // an entry was chosen or the list was dismissed. That makes it a dependable place to undo what
    // a TDropDownFilter set up.
    THideFilter(QWidget* w, std::function<void()> f) : QObject(w), m_f(std::move(f)) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            m_f();
        return false;
    }

private:
    std::function<void()> m_f;
};

// The table is built at the first call and then shared by later windows, so nothing in it may
// depend on a project. A page may occur in several boxes when its fields come from different
// records: "TPOekonomie" has one box for the variant and one for the project.
const std::vector<TFieldBox>& fieldBoxes()
{
    static const std::vector<TFieldBox> boxes = [] {
        std::vector<TFieldBox> b;
        b.push_back({"TPProjekt", "ProjektDataSource",
                     {row(Tx, "dbedtPLZKunde", "BHPLZ", "PLZ Bauherr", 3),
                      row(Ck, "dbcbProjektLock", "EAWLocked", "Projekt ist gesperrt (EAW)")},
                     {{"cxButton4", "Benutzervariablen", 0}, {"cxButton2", "Bilder", 0}, {"btnHelpProjekt", "Hilfe", 1010}},
                     {}});
        b.push_back({"TPEinstellungen", "", {}, {{"btnHelpEinstellungen", "Hilfe", 1048}}, {}});
        b.push_back({"TPGrundlagen", "ProjektDataSource",
                     tipRows(),
                     {{"btnKlimaregionen", "Karte der Klimaregionen", 0},
                      {"btnRegEnergy", "Strom aus regenerativer Energie", 0},
                      {"btnEEWaermeG", "Angaben zum EEWärmeG...", 0},
                      {"btnDIN1946", "Lüftungskonzept", 0},
                      {"btnSondernachweise", "Sondernachweise (z. B. KfW)", 0},
                      {"btnVerbrauch", "Verbrauchswerte", 0},
                      {"btnHelpGrundlagen", "Hilfe", 1070}},
                     {}});
        // A take-off button is recognised by two things together, a name ending in "Btn" and a tag
        // above 0. The tag is the key with which SpreadEditClick finds its take-off row, so 5, 7
        // and 4 here must agree with the tags in takeoffFields().
        b.push_back({"TPZonen", "ZonenDataSource",
                     {row(Ck, "dbcbWiGa", "Wintergarten", "Diese Zone ist ein unbeheizter &Glasvorbau")},
                     {{"dbceZoneVolumenBtn", "Ve ...", 5},
                      {"dbceZoneLVolumenBtn", "V ...", 7},
                      {"dbceZoneFlaecheBtn", "An ...", 4},
                      {"WiGaBitBtn", "Daten Gla&svorbau ...", 0},
                      {"btnZoneExpand", "Aufklappen", 0},
                      {"btnZoneCollapse", "Zuklappen", 0},
                      {"btnDruckZonen", "Liste drucken", 0},
                      {"btnHelpZonen", "Hilfe", 1014}},
                     {}});
        b.push_back({"BTTabFlaechen", "FlaechenDataSource",
                     {row(Tx, "dbceFlaechenInvest", "Investition", "Investition [€/m²]", 0, "lblFlaechenInvest")},
                     {{"dbceFlaechenFlaecheBtn", "Fläche ...", 1},
                      {"dbceFlaechenInvestBtn", "Kosten ...", 13},
                      {"btnDruckFlaechen", "Liste drucken", 0},
                      {"btnHelpBauteile", "Hilfe", 1009}},
                     {}});
        // "cxButton14" carries the copy number 5, a number that also marks the zone volume's
        // take-off. Its name does not end in "Btn", and this alone keeps it away from
        // SpreadsheetClick. The same holds for "cxButton7" with 7 on the window constructions tab.
        b.push_back({"BTTabAufbau", "AufbauDataSource",
                     {typeLookup(),
                      row(Ck, "dbcbDrucken", "Drucken", "Bauteil Dru&cken"),
                      row(Ck, "dbcbFeuchte", "Feuchte", "Feuchteschutz"),
                      row(Ck, "dbcbFeuchte13788", "Feuchte13788", "Feuchteschutz DIN EN ISO 13788"),
                      row(Ck, "dbcbRmin", "DruckRmin", "Mindestwärmeschutz"),
                      row(Ck, "dbcbTAV", "DruckTAV", "Temperaturamplitudenverhältnis")},
                     {{"btnBTBearbeiten", "Aufbau bearbeiten", 0}, {"cxButton14", "Kopieren", 5},
                      {"btnDruckAufbau", "Liste drucken", 0}},
                     {}});
        // "cxDBButtonUwBtn" ends in "Btn" but has tag 0, so the take-off binding passes it over
        // and it gets its own handler for the Uw calculation. The frame share button has tag 8 and
        // is sent to dbceRahmenanteilPropertiesButtonClick, because its sheet needs the window
        // area first.
        b.push_back({"FTabFlaechen", "FensterDataSource",
                     {row(Tx, "cxDBButtonUw", "Uw", "Uw [W/(m²K)]", 0, "lblUw"),
                      row(Tx, "dbceRahmenanteil", "Rahmenanteil", "Rahmenanteil [%]", 0, "lblRA"),
                      row(Tx, "dbceFensterInvest", "Investition", "Investition [€/m²]", 0, "lblFensterInvest"),
                      row(Ck, "dbcbStandardUw", "UseStandardUw", "Uw des Fensteraufbaus verwenden", 0)},
                     {{"cxDBButtonUwBtn", "Uw ...", 0},
                      {"dbceFensterFlaecheBtn", "Fläche ...", 2},
                      {"dbceRahmenanteilBtn", "Rahmenfläche ...", 8},
                      {"dbceFensterInvestBtn", "Kosten ...", 9},
                      {"cxButton18", "Assistent für Fenstereingabe", 0},
                      {"btnDruckFenster", "Liste drucken", 0},
                      {"btnHelpFenster", "Hilfe", 1011}},
                     {"lblStandardUw"}});
        b.push_back({"FTabAufbau", "FAufbauDataSource",
                     {},
                     {{"btnFAufbauAblegen", "Kopie in Datenbank", 0}, {"btnFAufbauDBHolen", "Datenbank", 0},
                      {"cxButton7", "Kopieren", 7}, {"btnDruckFAufbau", "Liste drucken", 0}},
                     {}});
        b.push_back({"TPWB", "WBrueckenDataSource",
                     {row(Tx, "dbceWBLaenge", "Länge", "Länge [m]", 0, "WBrueckenLabel"),
                      row(Tx, "dbceWBInvest", "Investition", "Investition [€]", 0, "lblWBInvest")},
                     {{"dbceWBLaengeBtn", "Länge ...", 3}, {"dbceWBInvestBtn", "Kosten ...", 15},
                      {"btnDruckWB", "Liste drucken", 0}, {"btnHelpWB", "Hilfe", 1013}},
                     {"lblPsi1", "lblPsi2"}});
        b.push_back({"TPTechnik", "EnergieDataSource",
                     {row(Tx, "dbceEnergieInvest", "Investition", "Investition [€]", 0, "lblEnergieInvest")},
                     {{"dbceEnergieInvestBtn", "Kosten ...", 14}, {"btnHelpTechnik", "Hilfe", 1006}},
                     {}});
        // This box is a named variable and not a literal in the call because the eight shading
        // rows from fcRows() are appended before it is copied into the list.
        TFieldBox so{"TPSoWS", "RaumDataSource",
                     {row(Tx, "dbceRaumFlaeche", "Flaeche", "Grundfläche [m²]", 0, "RFlaechenLabel")},
                     {{"dbceRaumFlaecheBtn", "Fläche ...", 16},
                      {"btnsoWSSimulation", "thermische Simulation", 0},
                      {"btnHelpSoWS", "Hilfe", 1080}},
                     {"lblSoWSInfo", "lblSoNachweis", "lblSoError", "lblSvorh1", "lblSvorh2", "lblSmax1", "lblSmax2",
                      "edtSvorh", "edtSmax", "edtSONachweis"}};
        for (const FieldDescriptor& d : fcRows())
            so.fields.push_back(d);
        b.push_back(so);
        // The tags 18, 19 and 21 serve twice: on the buttons they select the take-off row, on the
        // edits they let the field-exit loop in bindFieldControls connect them to ModifiedEvent.
        // That loop names the three numbers explicitly, so a new tag above 10 has to be added
        // there as well.
        b.push_back({"TPOekonomie", "VariantenDataSource",
                     {row(Ch, "dbcbReferenz", "VReferenz", "Referenzvariante", 7, "lblReferenz"),
                      row(Tx, "dbceInvestBau", "Investition", "Investition Bau [€]", 18, "lblInvestBau"),
                      row(Tx, "dbceInvestTechnik", "Investition Technik", "Investition Technik [€]", 19, "lblInvestTechnik"),
                      row(Tx, "dbceSanBWInvest", "SanBWInvest", "Gesamtkosten [€]", 21, "lblSanBWInvest")},
                     {{"dbceInvestBauBtn", "Kosten Bau ...", 18},
                      {"dbceInvestTechnikBtn", "Kosten Technik ...", 19},
                      {"dbceSanBWInvestBtn", "Gesamtkosten ...", 21},
                      {"btnHelpOekonomie", "Hilfe", 1079}},
                     {"edtMWE", "edtMWW", "edtepn", "edtapn", "edtFakTech"}});
        b.push_back({"TPOekonomie", "ProjektDataSource",
                     {row(Tx, "KapitalzinsDBEdit", "Kapitalzins", "Kapitalzins [%]", 1),
                      row(Tx, "KalkZinsDBEdit", "KalkZins", "kalkulatorischer Zins [%]", 1),
                      row(Tx, "dbedtMWEnergie", "MWEnergie", "Preissteigerung Energie [%]", 1),
                      row(Tx, "MWWartungDBEdit", "MWWartung", "Preissteigerung Wartung [%]", 1),
                      row(Tx, "MWTechnikDBEdit", "MWTechnik", "Preissteigerung Technik [%]", 1),
                      row(Tx, "EigenkapitalDBEdit", "Eigenkapital", "Eigenkapitalanteil [%]", 1),
                      row(Tx, "dbedtNutzung", "Nutzung1", "Nutzungsdauer [a]", 1),
                      row(Ck, "dbcbUseSimpleOeko", "UseSimpleOeko", "vereinfachte Wirtschaftlichkeit", 1),
                      row(Ck, "dbcbUseiSFP", "UseISFP", "individueller Sanierungsfahrplan", 1)},
                     {},
                     {}});
        b.push_back({"TPGrundlagen", "ProjektDataSource",
                     {row(Tx, "dbedtNG", "NG", "Anzahl Vollgeschosse", 6),
                      row(Ck, "dbcbUGBeheizt", "UGBeheizt", "Untergeschoss beheizt", 8)},
                     {},
                     {}});
        b.push_back({"TPGrundlagen", "VariantenDataSource",
                     {row(Tx, "dbedtN50", "n50", "Luftwechsel n50 [1/h]", 8, "lbln501"),
                      row(Tx, "dbedtFesteAnlage", "Ep", "Anlagenaufwandszahl ep [-]", 9, "lblFesteAnlage")},
                     {},
                     {"lbln502", "lblFesteAnlage2"}});
        b.push_back({"TPBericht", "", {}, {{"btnHelpBericht", "Hilfe", 1001}}, {}});
        return b;
    }();
    return boxes;
}

// Blue marks a value that comes from a take-off sheet; otherwise the label gets the application's
// own text colour, so it follows the desktop theme. A null widget is accepted, which spares the
// callers a check for labels that a page lacks.
void setColour(QWidget* w, bool blue)
{
    if (!w)
        return;
    const QColor c = blue ? QColor(0, 0, 255) : QApplication::palette().color(QPalette::WindowText);
    // ooChange calls this for a whole list of labels whenever a record changes. Leaving early when
    // the colour already fits avoids a palette change and repaint per label each time.
    if (w->palette().color(QPalette::WindowText) == c)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// A missing, closed or empty table and an unknown field all read as false. Callers may therefore
// pass the result of a failed table look-up straight on, and the label simply turns to the normal
// colour.
bool flagOf(MemTable* t, const char* field)
{
    if (!t || !t->active() || t->isEmpty())
        return false;
    const wb::shell::Field f = t->findField(QString::fromLatin1(field));
    return f.isValid() && f.asBoolean();
}

} // namespace

// ------------------------------------------------------------------ hooks for tests

std::function<int(const QString&)>& TfrmProjekt::closeAnswer()
{
    // One static function shared by all windows of the class, empty until someone assigns it.
    // RunValidierung resets it to nullptr before it closes its window.
    static std::function<int(const QString&)> f;
    return f;
}

QString& TfrmProjekt::helpBase()
{
    static QString base;
    return base;
}

std::function<bool(const QUrl&)>& TfrmProjekt::openUrl()
{
    static std::function<bool(const QUrl&)> f;
    return f;
}

std::function<int(QDialog&)>& TfrmProjekt::modalAnswer()
{
    static std::function<int(QDialog&)> f;
    return f;
}

// Dialogs opened through here can be answered by the hook without an event loop. Callers compare
// the result with 1, the value of QDialog::Accepted, so a hook has to return 1 to have the input
// applied.
int TfrmProjekt::runModal(QDialog& d)
{
    return modalAnswer() ? modalAnswer()(d) : d.exec();
}

// ------------------------------------------------------------------ building and binding

void TfrmProjekt::buildFieldControls()
{
    // Creates the widgets of fieldBoxes() and gives them their names and tags; connecting them is
    // left to bindFieldControls, which looks them up by those names. The field forms are merely
    // noted in m_pendingForms here, so binding needs a later step, and this method must have run
    // before either.
    ModifiedTimer = new QTimer(this);
    ModifiedTimer->setObjectName(QStringLiteral("ModifiedTimer"));
    // Field exits that call for a recalculation start this timer instead of calculating at once.
    // Starting a running timer restarts it, so two exits 20 ms apart lead to one calculation, 40
    // ms after the second. The delay also lets the current event finish before tables are posted.
    ModifiedTimer->setInterval(40);
    ModifiedTimer->setSingleShot(true);
    connect(ModifiedTimer, &QTimer::timeout, this, [this] { ModifiedTimerTimer(); });
    for (const TFieldBox& b : fieldBoxes()) {
        QWidget* page = m_pages->findChild<QWidget*>(QString::fromLatin1(b.page));
        if (!page || !page->layout())
            continue;
        auto* layout = qobject_cast<QVBoxLayout*>(page->layout());
        if (!b.fields.empty()) {
            auto* box = new QWidget(page);
            const QString boxName = QString::fromLatin1(b.page) + QStringLiteral("Eingaben");
            // The first box on a page is named after the page, later ones get the source appended
            // so that the names stay distinct. For "TPGrundlagen" this gives
            // "TPGrundlagenEingaben", then "TPGrundlagenEingabenProjektDataSource" and
            // "TPGrundlagenEingabenVariantenDataSource".
            box->setObjectName(page->findChild<QWidget*>(boxName) ? boxName + QLatin1String(b.source) : boxName);
            // Position 1 leaves the page's first item on top. As later boxes are inserted at the
            // same position, they end up above the earlier ones: the last "TPGrundlagen" box of
            // the table stands highest.
            if (layout)
                layout->insertWidget(1, box);
            // The form itself is built later from the box, the source's name and the rows. The
            // pointer to the rows stays valid because fieldBoxes() holds its vector for the life
            // of the program.
            m_pendingForms.push_back({box, b.source, &b.fields});
        }
        if (b.buttons.empty() && b.labels.empty())
            continue;
        auto* strip = new QWidget(page);
        strip->setObjectName(QString::fromLatin1(b.page) + QStringLiteral("Befehle"));
        auto* sl = new QHBoxLayout(strip);
        for (const TButtonRow& r : b.buttons) {
            auto* btn = new QPushButton(U(r.caption), strip);
            btn->setObjectName(QString::fromLatin1(r.name));
            // The tag is a dynamic property. Reading it from a widget without one gives an invalid
            // QVariant, whose toInt() is 0, and parts of this file rely on telling "no tag" from
            // "tag 0".
            btn->setProperty("tag", r.tag);
            sl->addWidget(btn);
        }
        for (const char* l : b.labels) {
            QWidget* w = nullptr;
            if (QByteArray(l).startsWith("edt")) {
                auto* e = new QLineEdit(strip);
                e->setReadOnly(true);
                w = e;
            } else {
                w = new QLabel(strip);
            }
            w->setObjectName(QString::fromLatin1(l));
            sl->addWidget(w);
        }
        if (layout)
            layout->addWidget(strip);
    }
    // the group boxes of the "Grundlagen" tab the lock switches off
    if (QWidget* page = m_pages->findChild<QWidget*>(QStringLiteral("TPGrundlagen")))
        if (auto* layout = qobject_cast<QVBoxLayout*>(page->layout()))
            for (const char* g : {"gbProjekt", "gbVariante", "gbEAW"}) {
                auto* box = new QGroupBox(page);
                box->setObjectName(QString::fromLatin1(g));
                layout->addWidget(box);
            }
    // the data-capture modes ("DENAMode" 1 and 2)
    if (auto* g = m_pages->findChild<QGroupBox*>(QStringLiteral("dbrgDENAMode"))) {
        // The group passes itself to ModifiedEvent when one of its radio buttons is clicked, so
        // the tag has to sit on the group and not on the buttons. Without the property
        // ModifiedEvent would take the call for an untagged one and skip storing the mode.
        g->setProperty("tag", 7);
        auto* l = new QVBoxLayout(g);
        for (auto [name, text] : {std::pair{"rbDENAMode1", "genaue Datenerhebung"}, std::pair{"rbDENAMode2", "vereinfachte Datenerhebung"}}) {
            auto* rb = new QRadioButton(U(text), g);
            rb->setObjectName(QString::fromLatin1(name));
            l->addWidget(rb);
            // clicked comes from the user, whereas toggled would also fire when a loaded project
            // sets the buttons, and for the button that is being switched off. Both would mark an
            // untouched project as modified.
            connect(rb, &QRadioButton::clicked, this, [this, g] { ModifiedEvent(g); });
        }
    }
    // the buttons of the "Projekt" tab are one panel
    if (QWidget* strip = m_pages->findChild<QWidget*>(QStringLiteral("TPProjektBefehle")))
        strip->setObjectName(QStringLiteral("pnlProjektBtns"));
}

// Connects what buildFieldControls created and what the bound forms contain. Controls are looked
// up by name and a missing one is passed over, so it has to run after the forms exist. Where a
// handler reads the record, the field binder's connection must come first, because Qt calls slots
// in the order in which they were connected.
void TfrmProjekt::bindFieldControls()
{
    // Wraps a command so that its exceptions end here and do not travel through Qt's signal
    // delivery, which does not support that. EAbort ends the command silently; EGUIException is
    // shown with its text, which tbVerbrauchClick uses to refuse. The function is copied into the
    // connection, so the caller's temporary may go.
    const auto button = [this](const char* name, std::function<void()> f) {
        if (auto* b = qobject_cast<QPushButton*>(control(QString::fromLatin1(name))))
            connect(b, &QPushButton::clicked, this, [this, f = std::move(f)] {
                try {
                    f();
                } catch (const wb::shell::EAbort&) {
                } catch (const EGUIException& e) {
                    box(QStringLiteral("Fehler"), e.message());
                } catch (const std::bad_alloc&) {
                    box(QStringLiteral("Fehler"), U(kNoMemory));
                }
            });
    };
    // take-off buttons and help buttons by their Tag
    for (QPushButton* b : m_pages->findChildren<QPushButton*>()) {
        // The name decides what the number means: "btnHelp…" takes it as a help context such as
        // 1014, "…Btn" as a take-off row such as 5. A button that fits neither, or has tag 0, is
        // left for the explicit list below.
        const int tag = b->property("tag").toInt();
        if (b->objectName().startsWith(QLatin1String("btnHelp")) && tag > 0)
            connect(b, &QPushButton::clicked, this, [this, tag] { btnHelpClick(tag); });
        else if (b->objectName().endsWith(QLatin1String("Btn")) && tag > 0)
            connect(b, &QPushButton::clicked, this, [this, b, tag] {
                if (tag == 8)
                    dbceRahmenanteilPropertiesButtonClick();
                else
                    SpreadsheetClick(b);
            });
    }
    button("WiGaBitBtn", [this] { WiGaBitBtnClick(); });
    button("cxButton4", [this] { btnBVariablenClick(); });
    AttachDescriptionButton(control(QStringLiteral("cxButton4")));
    button("cxButton2", [this] { EditPictures(); });
    button("btnRegEnergy", [this] { btnRegEnergyClick(); });
    button("btnVerbrauch", [this] { tbVerbrauchClick(); });
    button("btnEAWInfo", [this] { btnEAWInfoClick(); });
    button("btnShowEAW", [this] { RunCommand(QStringLiteral("mmAusEAW"), 0); });
    // The hook returns false when nobody handles the command, and the user then gets a message
    // instead of a button that seems dead. The exchange commands further down use the same
    // pattern.
    button("btnKontrollXML", [this] {
        if (!wb::shell::runCommandHook(wb::shell::forms::kProjectControlXml, this))
            box(QStringLiteral("Hinweis"), wb::shell::notAvailableText(QStringLiteral("Die Kontrolldatei")));
    });
    button("btnEEWaermeG", [this] { btnEEWaermeGClick(); });
    button("btnGeDaTransExport", [this] { GeDaTransExportClick(); });
    button("btnFAufbauAblegen", [this] { btnFAufbauAblegenClick(); });
    button("btnFAufbauDBHolen", [this] { btnFAufbauDBHolenClick(); });
    button("cxDBButtonUwBtn", [this] { cxDBButtonUwPropertiesButtonClick(this); });
    if (QWidget* b = control(QStringLiteral("cxDBButtonUwBtn")))
        b->setToolTip(QStringLiteral("Berechnung von Uw"));
    button("cxButton18", [this] {
        if (!Locked())
            btnFensterAssistentClick(this);
    });
    button("btnSingleValidation", [this] { btnSingleValidationClick(); });
    button("btnKlimaregionen", [this] { btnRegistryDialogClick(wb::shell::forms::kKarte, nullptr); });
    button("btnMonat", [this] {
        btnRegistryDialogClick(wb::shell::forms::kMonat, dataSource(QStringLiteral("ZonenDataSource"))->dataSet());
    });
    button("btnDiffKlima", [this] {
        btnRegistryDialogClick(wb::shell::forms::kKlimadaten, Tables().ProjektTabelle);
        LoadKlimaFeuchte();
    });
    // The dialog works on the project record. Posting afterwards brings its changes into the
    // tables before the project is marked as modified.
    button("btnDENAKurz", [this] {
        btnRegistryDialogClick(wb::shell::forms::kDENAKurz2, Tables().ProjektTabelle);
        model().PostAllTables();
        SetModified(true);
    });
    // The guard refreshes the live display when the command ends, also if the dialog throws, and
    // so after SetModified on the normal path.
    button("btnSondernachweise", [this] {
        const auto show = qScopeGuard([this] { showLive(); });
        btnRegistryDialogClick(wb::shell::forms::kSondernachweise, Tables().ProjektTabelle);
        SetModified(true);
    });
    button("btnFensterZuord", [this] {
        // the windows of the current component
        if (!Locked())
            btnRegistryDialogClick(wb::shell::forms::kZuordnungFenster, VariantTables(CurrentVariant())->FlaechenTabelle,
                                   VariantTables(CurrentVariant())->FensterTabelle);
    });
    button("btnDIN1946", [this] {
        TfrmDIN1946 d(*Tables().ProjektTabelle, Tables().ProjektTabelle->fieldByName(QStringLiteral("ADIN276")).asFloat(), this);
        runModal(d);
    });
    // The order of locals matters. They are destroyed in reverse, so the dialog goes first, then
    // its owner, and the guard's calculation runs last, when nothing holds the record any more.
    // Moving the guard below the dialog would calculate while the dialog still exists.
    button("btnSchadstoffe", [this] {
        MemTable& p = *Tables().ProjektTabelle;
        // Asked before EnsureEditMode, since afterwards the answer would be yes in any case. Edits
        // that were already pending are marked here.
        if (p.editing())
            SetModified(true);
        TProjectModel::EnsureEditMode(p);
        const auto calc = qScopeGuard([this] { CalculateVariant(CurrentVariant(), 4); });
        TModelDialogOwner owner(model());
        TfrmSchadstoff d(owner, p, this);
        runModal(d);
    });
    button("btnEnergie", [this] {
        model().PostAllTables();
        MemTable& p = *Tables().ProjektTabelle;
        TProjectModel::EnsureEditMode(p);
        // Runs after the dialog and its owner are destroyed. PostAllTables and EnsureEditMode
        // above opened a fresh edit state, so a record still in edit at this point is what marks
        // the project as modified. The calculation follows in either case.
        const auto calc = qScopeGuard([this, &p] {
            if (p.editing())
                SetModified(true);
            CalculateVariant(CurrentVariant(), 4);
        });
        TModelDialogOwner owner(model());
        TfrmTarife d(owner, p, this);
        runModal(d);
    });
    // The init-capture grid = grid is needed because C++17 does not allow a lambda to capture a
    // structured binding directly. The names are string literals, so keeping the bare pointer in
    // the connection is fine.
    for (auto [name, grid] : {std::pair{"btnDruckFlaechen", "gridFlaechenDBTableView1"},
                              std::pair{"btnDruckFenster", "GridFensterDBTableView1"},
                              std::pair{"btnDruckWB", "GridWBDBTableView1"},
                              std::pair{"btnDruckFAufbau", "cxGridFAufbauDBBandedTableView1"},
                              std::pair{"btnDruckAufbau", "cxGridAufbauDBBandedTableView1"},
                              std::pair{"btnDruckZonen", "cxTreeListZonen"}})
        button(name, [this, grid = grid] { gridPrint(grid); });
    button("btnBTBearbeiten", [this] { BTBearbeitenBitBtnClick(); });
    button("btnsoWSSimulation", [this] { btnsoWSSimulationClick(); });
    // the variant choices are filled when their list opens
    for (const char* t : {"1", "2", "A", "B", "C", "D", "E"})
        if (auto* c = qobject_cast<QComboBox*>(control(QStringLiteral("dbcbTipp") + QLatin1String(t)))) {
            // An editable box can show a text that its list does not contain. On a read-only box
            // setCurrentText would just select a matching entry, and the name of a variant that
            // has since been renamed would vanish from the display when the list opens.
            c->setEditable(true);
            new TDropDownFilter(c, [this, c] {
                // The text is kept over the refill, because clear() empties the box. The blocker
                // stops the box's signals meanwhile; otherwise a bound field could take the empty
                // text, or the first item added, for a choice by the user.
                const QString now = c->currentText();
                QSignalBlocker quiet(c);
                c->clear();
                c->addItems(dbcbTippItems());
                c->setCurrentText(now);
            });
        }
    if (auto* c = qobject_cast<QComboBox*>(control(QStringLiteral("dbcbReferenz")))) {
        c->setEditable(true);
        new TDropDownFilter(c, [this, c] {
            const QString now = c->currentText();
            QSignalBlocker quiet(c);
            c->clear();
            c->addItems(dbcbReferenzItems());
            c->setCurrentText(now);
        });
        connect(c, &QComboBox::activated, this, [this, c] { ModifiedEvent(c); });
    }
    for (int k = 1; k <= 4; ++k)
        if (auto* c = qobject_cast<QComboBox*>(control(QStringLiteral("dblcbB") + QString::number(k))))
            new TDropDownFilter(c, [this] { BauteilLookupDropDown(true); });
    // the leak test and the fixed expenditure factor of the variant
    if (QWidget* page = control(QStringLiteral("TPGrundlagen")))
        if (DataSource* v = dataSource(QStringLiteral("VariantenDataSource")); v && v->dataSet()) {
            // These two boxes were not built from the descriptor rows, so they get a binder of
            // their own. It goes into m_binders because detachWindowReactions deletes the binders
            // through that list.
            auto* binder = new wb::shell::FieldBinder(v, page, this);
            for (auto [name, field] : {std::pair{"dbcbDichtheit", "Dichtheit"}, std::pair{"dbcbFesteAnlage", "UseEp"}})
                if (control(QString::fromLatin1(name)))
                    binder->bind(QString::fromLatin1(name), QString::fromLatin1(field));
            m_binders.push_back(binder);
        }
    if (auto* leak = qobject_cast<QCheckBox*>(control(QStringLiteral("dbcbDichtheit")))) {
        leak->setProperty("tag", 8);
        connect(leak, &QCheckBox::clicked, this, [this, leak] { ModifiedEvent(leak); });
    }
    // the parent choice of a plant row while its list is open
    if (auto* c = qobject_cast<QComboBox*>(control(QStringLiteral("dblcbStrBer")))) {
        new TDropDownFilter(c, [this, c] { dblcbStrKreisDropDown(c); });
        new THideFilter(c->view(), [this, c] { dblcbStrKreisCloseUp(c); });
    }
    button("btnZoneExpand", [this] { cxTreeListZonen->expandAll(); });
    button("btnZoneCollapse", [this] { cxTreeListZonen->collapseAll(); });
    // The numbers select what CopyEntries copies, and in BTKopierenBitBtnClick the edit that gets
    // the focus. They are passed as arguments and do not come from the buttons' tag property.
    for (auto [name, tag] : {std::pair{"btnBTKopieren", 1}, std::pair{"btnFensterKopieren", 2},
                             std::pair{"btnRaumKopieren", 3}, std::pair{"cxButton14", 5}, std::pair{"cxButton7", 7}})
        button(name, [this, tag = tag] { BTKopierenBitBtnClick(tag); });

    // check boxes with their reactions
    const auto check = [this](const char* name, std::function<void()> f) {
        if (auto* c = qobject_cast<QCheckBox*>(control(QString::fromLatin1(name))))
            connect(c, &QCheckBox::clicked, this, [f = std::move(f)] { f(); });
    };
    // By the time this slot runs the record holds the new state, so !Locked() is the old one.
    // Ticking the box stores true, the note is called with false and speaks of a project that was
    // still open. The second call then applies the new state to the controls.
    if (auto* lock = qobject_cast<QCheckBox*>(control(QStringLiteral("dbcbProjektLock")))) {
        connect(lock, &QCheckBox::clicked, this, [this] {
            // the note speaks of the state before the click
            dbcbProjektLockClick(!Locked());
            dbcbProjektLockPropertiesEditValueChanged();
        });
    }
    check("dbcbDIN", [this] { dbcbDINClick(); });
    check("dbcbWiGa", [this] { dbcbWiGaClick(); });
    check("dbcbStandardUw", [this] { dbcbStandardUwClick(); });
    check("dbcbFesteAnlage", [this] { dbcbFesteAnlageClick(); });
    check("dbcbDrucken", [this] { DruckenDBCheckBoxClick(); });
    for (int k = 1; k <= 4; ++k)
        if (auto* c = qobject_cast<QComboBox*>(control(QStringLiteral("rxdbcbSonnenschutz") + QString::number(k))))
            connect(c, &QComboBox::activated, this, [this, k] { rxdbcbSonnenschutzChange(k); });
    // B' is shown for the component's construction of a ground-related type, also as rows scroll
    if (auto* a = qobject_cast<QComboBox*>(control(QStringLiteral("dblcbFlaechenAufbau"))))
        connect(a, &QComboBox::currentIndexChanged, this, [this] { dblcbBauteilaufbauPropertiesChange(); });
    if (auto* t = qobject_cast<QComboBox*>(control(QStringLiteral("dblcbBauteiltyp")))) // after the binder stored it
        connect(t, &QComboBox::activated, this, [this] { rxdblcBauteiltypChange(); });

    // field exits: the tagged project, economy and variant controls, and the building year
    for (QWidget* w : m_pages->findChildren<QWidget*>()) {
        const QVariant tag = w->property("tag");
        if (!tag.isValid() || w->objectName().endsWith(QLatin1String("Btn")) || qobject_cast<QPushButton*>(w))
            continue;
        const int t = tag.toInt();
        // Tag 0 is also what fields without a reaction carry, so it counts just on the project
        // tab, where the parent's name starts with "TPProjekt", as in "TPProjektFelder".
        if (t == 0 && !w->parent()->objectName().startsWith(QLatin1String("TPProjekt")))
            continue;
        // Lets through -1 to 10 and the three economy tags. Thus 8 and 21 are connected, while 12,
        // 17 and 20 are not.
        if (t < -1 || (t > 10 && t != 18 && t != 19 && t != 21))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::editingFinished, this, [this, w] { ModifiedEvent(w); });
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            connect(s, &QAbstractSpinBox::editingFinished, this, [this, w] { ModifiedEvent(w); });
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            connect(c, &QCheckBox::clicked, this, [this, w] { ModifiedEvent(w); });
    }
    // the postal codes take digits only (PLZKeyPress)
    for (const char* n : {"dbedtPLZBV", "dbedtPLZKunde"})
        if (auto* plz = qobject_cast<QLineEdit*>(control(QString::fromLatin1(n))))
            plz->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), plz));
    // ModifiedEvent asks whether the tag property exists, not whether it differs from 0. Setting
    // it to 0 makes this exit count as a change of the project without selecting a reaction for a
    // higher tag.
    if (auto* y = qobject_cast<QLineEdit*>(control(QStringLiteral("dbedtPrjBaujahr")))) {
        y->setProperty("tag", 0);
        connect(y, &QLineEdit::editingFinished, this, [this] { dbedtPrjBaujahrExit(); });
    }
    // the three take-offs of the variant record
    if (MemTable* v = Tables().VariantenTabelle)
        for (const char* name : {"Investition", "Investition Technik", "SanBWInvest"})
            if (wb::shell::Field f = v->findField(QString::fromUtf8(name)); f.isValid())
                f.onChange() = [this](wb::shell::Field& x) {
                    if (!Opening && !CalcLock && !model().EventsBlocked)
                        SpreadFlaecheChange(x);
                };
    // the labels follow the records shown
    for (const char* name : {"ZonenDataSource", "FlaechenDataSource", "FensterDataSource", "EnergieDataSource",
                             "WBrueckenDataSource", "RaumDataSource", "AufbauDataSource", "FAufbauDataSource",
                             "VariantenDataSource"})
        if (DataSource* ds = dataSource(QString::fromLatin1(name)))
            connect(ds, &DataSource::dataChange, this, [this] {
                if (!Opening && !model().Updating())
                    ooChange(nullptr);
            });
    // the summer display follows the room
    if (DataSource* raum = dataSource(QStringLiteral("RaumDataSource")))
        connect(raum, &DataSource::dataChange, this, [this] { RaumDataSourceDataChange(); });
    // Both calls depend on the page in front. The summer display skips its work while another page
    // is shown, so changes made in the meantime are caught up when the user comes back to it.
    connect(ProjektNotebook, &QTabWidget::currentChanged, this, [this] {
        SetGridDataSources();
        RaumDataSourceDataChange();
    });
    for (const char* sub : {"PageControlBauteil", "PageControlFenster"})
        if (auto* tabs = m_pages->findChild<QTabWidget*>(QString::fromLatin1(sub)))
            connect(tabs, &QTabWidget::currentChanged, this, [this] { SetGridDataSources(); });
    SetGridDataSources();
}

// Makes the window deaf before it is taken down. The steps go from the sources that could still
// fire, the timer and the tree, to the binders, the remaining connections, the filters and last
// the hooks in the variant table, which would otherwise keep a pointer to this window.
void TfrmProjekt::detachWindowReactions()
{
    if (ModifiedTimer)
        ModifiedTimer->stop();
    if (m_tree)
        m_tree->onItemChange = nullptr;
    QObject::disconnect(m_stateConnection);
    // the binders write a focused edit on its exit; the window is no longer there to react
    for (wb::shell::FieldBinder* b : m_binders)
        delete b;
    m_binders.clear();
    // The list is a snapshot, so filters found on the way are collected and deleted after the
    // loop. Deleting them inside it would be harmless for earlier entries but would change the
    // tree while connections are still being cut.
    const QList<QObject*> objects = findChildren<QObject*>();
    QList<QObject*> filters;
    for (QObject* o : objects) {
        QObject::disconnect(o, nullptr, this, nullptr);
        // dynamic_cast is used because the two filter classes have no Q_OBJECT macro; qobject_cast
        // and a findChildren for their type would not work with them.
        if (dynamic_cast<TDropDownFilter*>(o) || dynamic_cast<THideFilter*>(o))
            filters << o;
    }
    qDeleteAll(filters);
    if (MemTable* v = Tables().VariantenTabelle)
        for (const char* name : {"Investition", "Investition Technik", "SanBWInvest"})
            if (wb::shell::Field f = v->findField(QString::fromUtf8(name)); f.isValid())
                f.onChange() = nullptr;
}

// The lighter counterpart to detachWindowReactions: it cuts the record-driven updates and a
// pending recalculation, but leaves the controls' own connections, binders and filters alone.
// Disconnecting a source with null for the signal removes the label update and, for the room, the
// summer display too.
void TfrmProjekt::unbindFieldControls()
{
    for (const char* name : {"ZonenDataSource", "FlaechenDataSource", "FensterDataSource", "EnergieDataSource",
                             "WBrueckenDataSource", "RaumDataSource", "AufbauDataSource", "FAufbauDataSource",
                             "VariantenDataSource"})
        if (DataSource* ds = dataSource(QString::fromLatin1(name)))
            disconnect(ds, nullptr, this, nullptr);
    if (ModifiedTimer)
        ModifiedTimer->stop();
}

// ------------------------------------------------------------------ field exits

void TfrmProjekt::ModifiedEvent(QObject* sender)
{
    // The common path for leaving a field. Enabling is refreshed first, then the project is
    // marked, the tag's own reaction runs, a pending variant edit is taken along, and finally the
    // timer may be started. A null sender is allowed and does just the first and the variant part.
    const int tag = sender ? sender->property("tag").toInt() : 0;
    MemTable& p = *Tables().ProjektTabelle;
    // 1, 2: enabling, always
    const auto checked = [this](const char* n) {
        auto* c = qobject_cast<QCheckBox*>(control(QString::fromLatin1(n)));
        return c && c->isChecked();
    };
    // The enabling above the CalcLock check also runs while a project is opening, so that controls
    // match the loaded ticks. Nothing in that part may write to a record.
    if (QWidget* k = control(QStringLiteral("dbcbKorrekturKlima")))
        k->setEnabled(checked("dbcbKorrektur") && !checked("dbcbUseiSFP"));
    const bool leak = checked("dbcbDichtheit");
    for (const char* n : {"lbln501", "lbln502", "dbedtN50"})
        if (QWidget* w = control(QString::fromLatin1(n)))
            w->setEnabled(leak);
    if (QWidget* w = control(QStringLiteral("dbcbDENALWhoch")))
        w->setEnabled(denaLWhochEnabled(leak, CalcMode, State.Config.flag(TConfigBlock::oRefurbished)));
    // 3
    if (CalcLock || Opening)
        return;
    // 4: the bound editors have written the project record (edit state or posted meanwhile)
    if (sender && sender->property("tag").isValid()) {
        SetModified(true);
        // Looks up the town for a postal code and reports whether it wrote one. An empty code, a
        // missing table or an unknown code leaves the present town untouched, so a town typed by
        // hand survives. The record enters edit mode after the look-up has succeeded, not before.
        const auto writeTown = [this, &p](const char* plzControl, const char* target) {
            const QString plz = ControlText(control(QString::fromLatin1(plzControl))).trimmed();
            MemTable* towns = plzTable();
            if (plz.isEmpty() || !towns)
                return false;
            const QVariant town = towns->lookup(QStringLiteral("Postleitzahl"), {plz}, QStringLiteral("Ortsname"));
            if (!town.isValid())
                return false;
            TProjectModel::EnsureEditMode(p);
            p.fieldByName(QString::fromLatin1(target)).setAsString(town.toString());
            return true;
        };
        switch (exitReactionOfTag(tag)) {
        case ExitReaction::Economy: CalkOeko(); break;
        // The building's town starts the recalculation timer when one was found. The client's town
        // in the next case is stored without it.
        case ExitReaction::PlzOrt:
            if (writeTown("dbedtPLZBV", "Ort"))
                ModifiedTimer->start();
            break;
        case ExitReaction::PlzBHOrt: writeTown("dbedtPLZKunde", "BHOrt"); break;
        case ExitReaction::DenaMode: {
            // c stays 0 when neither radio button is chosen, and DENAMode is then left as it is;
            // otherwise "1" or "2" is stored. The button for the short capture is enabled with a
            // mode chosen, and also when the group itself is disabled, because the user could not
            // choose one then.
            auto* g = qobject_cast<QGroupBox*>(control(QStringLiteral("dbrgDENAMode")));
            int c = 0;
            for (int i = 1; i <= 2; ++i)
                if (auto* rb = qobject_cast<QRadioButton*>(control(QStringLiteral("rbDENAMode") + QString::number(i))); rb && rb->isChecked())
                    c = i;
            if (QWidget* b = control(QStringLiteral("btnDENAKurz")))
                b->setEnabled(c > 0 || (g && !g->isEnabled()));
            TProjectModel::EnsureEditMode(p);
            if (c > 0)
                p.fieldByName(QStringLiteral("DENAMode")).setAsString(QString::number(c));
            if (QWidget* a = control(QStringLiteral("dbedtADIN276")))
                p.fieldByName(QStringLiteral("ADIN276")).setAsString(ControlText(a));
            break;
        }
        // The tick is copied to the record before ooChange, which reads the tables.
        case ExitReaction::LivingArea:
            if (auto* c = qobject_cast<QCheckBox*>(control(QStringLiteral("dbcbUGBeheizt")))) {
                TProjectModel::EnsureEditMode(p);
                p.fieldByName(QStringLiteral("UGBeheizt")).setAsBoolean(c->isChecked());
            }
            ooChange(nullptr);
            break;
        default: break;
        }
    }
    // 5
    MemTable* v = Tables().VariantenTabelle;
    // Reached for untagged senders too: a variant record in edit means something was typed into
    // it. The reference variant is copied from its box, but an empty text is not written, so the
    // stored reference is kept.
    if (v && v->editing()) {
        SetModified(true);
        if (QWidget* r = control(QStringLiteral("dbcbReferenz")); r && v->findField(QStringLiteral("VReferenz")).isValid())
            if (!ControlText(r).isEmpty())
                v->fieldByName(QStringLiteral("VReferenz")).setAsString(ControlText(r));
    }
    // 6
    if (sender && exitStartsTimer(tag))
        ModifiedTimer->start();
}

void TfrmProjekt::CalkOeko()
{
    ShowEconomicFactors(*this, [this](const QString& name) { return control(name); });
}

// Posts first, because the calculation reads the tables and a value still in an edit buffer would
// be missed. A tick that falls into a running calculation is dropped; the next field exit starts
// the timer again.
void TfrmProjekt::ModifiedTimerTimer()
{
    ModifiedTimer->stop();
    if (model().CalculationRunning)
        return;
    try {
        model().PostAllTables();
        CalculateVariant(CurrentVariant(), 0);
    } catch (...) {
        // the calculation reports its own messages
    }
}

// Passes the building year on to two fields that are still empty. With "1975" an empty BjAnlage
// and BJKlima become "1975", while a BjAnlage of "1998" stays. "ca. 1975" fails toInt and is not
// copied. ModifiedEvent runs in each of these cases.
void TfrmProjekt::dbedtPrjBaujahrExit()
{
    QWidget* y = control(QStringLiteral("dbedtPrjBaujahr"));
    const QString text = ControlText(y).trimmed();
    bool number = false;
    text.toInt(&number);
    if (!text.isEmpty() && number) { // a text that is no year is not copied
        MemTable& p = *Tables().ProjektTabelle;
        for (const char* f : {"BjAnlage", "BJKlima"}) {
            wb::shell::Field field = p.findField(QString::fromLatin1(f));
            if (field.isValid() && field.asString().trimmed().isEmpty()) {
                TProjectModel::EnsureEditMode(p);
                p.fieldByName(QString::fromLatin1(f)).setAsString(text);
            }
        }
    }
    ModifiedEvent(y);
}

// Replacing the key with the null character is how a refused key press is reported back to the
// caller.
void TfrmProjekt::PLZKeyPress(QChar& key)
{
    if (!plzKeyPasses(key))
        key = QChar();
}

// ------------------------------------------------------------------ labels and zone hints

QWidget* TfrmProjekt::cachedControl(const QString& name)
{
    // Saves ooChange a search through the widget tree for each label at each record change. The
    // QPointer turns null when the widget is deleted, and the name comparison catches one that was
    // renamed; both lead to a fresh search. A control that was not found is searched for again at
    // the next call.
    QPointer<QWidget>& w = m_cachedControls[name];
    if (!w || w->objectName() != name)
        w = control(name);
    return w;
}

// Brings the label colours and the zone hints in line with the records now current. It is
// connected to nine data sources and may run at awkward moments, so an exception from a missing
// field ends the update instead of reaching Qt.
void TfrmProjekt::ooChange(QObject*)
{
    try {
        TPrjTables2* s = VariantTables(CurrentVariant());
        const auto tableOf = [this, s](TakeoffTable t) -> MemTable* {
            switch (t) {
            case TakeoffTable::Flaechen: return s->FlaechenTabelle;
            case TakeoffTable::Fenster: return s->FensterTabelle;
            case TakeoffTable::Wbruecken: return s->WbrueckenTabelle;
            case TakeoffTable::Zonen: return s->ZonenTabelle;
            case TakeoffTable::Raum: return s->RaumTabelle;
            case TakeoffTable::Energie: return s->EnergieTabelle;
            case TakeoffTable::Varianten: return Tables().VariantenTabelle;
            }
            return nullptr;
        };
        auto* standard = qobject_cast<QCheckBox*>(cachedControl(QStringLiteral("dbcbStandardUw")));
        for (const TLabelFlag& l : labelFlags()) {
            // Without tables for the current variant the rows that need them are passed over
            // before tableOf would use s. The variant record is shared by the project and stays
            // usable.
            if (!s && l.Table != TakeoffTable::Varianten)
                continue;
            MemTable* t = tableOf(l.Table);
            // Some flags do not live in the table the label belongs to but in the construction
            // record. Table2 then overrides the table chosen from the row's Table.
            if (!qstrcmp(l.Table2, "AufbauTabelle"))
                t = s->AufbauTabelle;
            else if (!qstrcmp(l.Table2, "FAufbauTabelle"))
                t = s->FAufbauTabelle;
            bool blue = flagOf(t, l.Flag);
            // While the window uses the Uw of its construction, the window's own Uw is not in
            // effect. Its label is therefore not blue, even if a sheet exists.
            if (l.UnlessStandardUw && standard && standard->isChecked())
                blue = false;
            setColour(cachedControl(QString::fromLatin1(l.Label)), blue);
        }
        // zone hints
        auto* v = qobject_cast<QLabel*>(cachedControl(QStringLiteral("cbedtV")));
        auto* an = qobject_cast<QLabel*>(cachedControl(QStringLiteral("cbedtAn")));
        // The hints work from the volume as shown in the edit, not from the record, so they fit a
        // value that is still being typed.
        const double hg = Tables().ProjektTabelle->fieldByName(QStringLiteral("hg")).asFloat();
        const TZoneHints h = zoneHints(ControlText(cachedControl(QStringLiteral("dbceZoneVolumen"))), State.Config.int32(TConfigBlock::oAirVolume), hg);
        if (v)
            v->setText(h.V);
        if (an)
            an->setText(h.An);
    } catch (...) {
        // the labels keep what they reached
    }
}

// ------------------------------------------------------------------ take-offs

namespace {
// The same mapping as in ooChange, usable outside the class. The variant table is answered before
// s is checked, because it does not belong to a single variant and exists even when s is null.
MemTable* takeoffTable(TfrmProjekt& w, TakeoffTable t)
{
    TPrjTables2* s = w.VariantTables(w.CurrentVariant());
    if (t == TakeoffTable::Varianten)
        return w.Tables().VariantenTabelle;
    if (!s)
        return nullptr;
    switch (t) {
    case TakeoffTable::Flaechen: return s->FlaechenTabelle;
    case TakeoffTable::Fenster: return s->FensterTabelle;
    case TakeoffTable::Wbruecken: return s->WbrueckenTabelle;
    case TakeoffTable::Zonen: return s->ZonenTabelle;
    case TakeoffTable::Raum: return s->RaumTabelle;
    case TakeoffTable::Energie: return s->EnergieTabelle;
    default: return nullptr;
    }
}
} // namespace

// Reads the stored flag and not the check box. No project table, an empty one or a missing field
// counts as unlocked, so a project still being set up can be edited.
bool TfrmProjekt::Locked() const
{
    MemTable* p = Tables().ProjektTabelle;
    if (!p || !p->active() || p->isEmpty())
        return false;
    const wb::shell::Field f = p->findField(QStringLiteral("EAWLocked"));
    return f.isValid() && f.asBoolean();
}

// The gate for the take-off buttons. SpreadEditClick itself does not ask for the lock, so other
// callers have to do so first, as dbceRahmenanteilPropertiesButtonClick and WiGaBitBtnClick do.
void TfrmProjekt::SpreadsheetClick(QObject* sender)
{
    if (!sender || Locked())
        return;
    SpreadEditClick(sender);
}

// Opens the take-off sheet that belongs to the button's tag and colours the label by the result.
// The tag yields the table, the value field, the text field holding the sheet and the flag that
// says the value comes from it. An unknown tag, or a table without a row, ends it without effect.
void TfrmProjekt::SpreadEditClick(QObject* sender)
{
    const int tag = sender ? sender->property("tag").toInt() : 0;
    const TTakeoffField* f = takeoffFieldOfTag(tag);
    if (!f)
        return;
    MemTable* t = takeoffTable(*this, f->Table);
    if (!t || !t->active() || t->isEmpty())
        return;
    // the edit and the label: the window's, or the open dialog's
    QWidget* edit = nullptr;
    QWidget* label = nullptr;
    // Tags 6 and 17 belong to the glazed porch dialog, whose edits are not on this window's pages.
    // They are reached through frmWiGa, which is set while that dialog is open. Without it edit
    // and label stay null, and the value is read from the record instead.
    if (tag == 6 || tag == 17) {
        if (auto* d = qobject_cast<TfrmWiGa*>(frmWiGa.data())) {
            edit = d->control(QString::fromLatin1(f->Edit));
            label = tag == 6 ? d->lblGlasflaeche : d->lblWohnflaeche;
        }
    } else {
        edit = control(QString::fromLatin1(f->Edit));
        label = control(QString::fromLatin1(f->Label));
    }
    const QString name = *f->NameField ? t->fieldByName(U(f->NameField)).asString() : QString();
    double windowArea = 0;
    if (tag == 8)
        windowArea = t->fieldByName(QStringLiteral("Flaeche")).asFloat();
    // What is shown takes precedence over the record, since the user may have typed a value and
    // pressed the button before it was stored.
    QString before = edit ? ControlText(edit) : t->fieldByName(U(f->Value)).asString();
    const double valueBefore = takeoffValueBefore(tag, before, windowArea);
    TProjectModel::EnsureEditMode(*t);
    {
        bool ok = false;
        before.trimmed().replace(u',', u'.').toDouble(&ok);
        if (tag == 8 || !ok) // the sheet starts from the value shown
            t->fieldByName(U(f->Value)).setAsFloat(valueBefore);
    }
    const auto outcome = SpreadEditTakeoff(*t, U(f->Memo), U(f->Value), U(f->Used), f->Kind, takeoffCaption(*f, name), nullptr);
    // A cleared sheet turns the label back to normal whatever the flag says. In the other cases, a
    // cancelled sheet included, the stored flag decides.
    setColour(label, outcome != TSpreadEditSession::Cleared && t->fieldByName(U(f->Used)).asBoolean());
    if (edit)
        edit->setFocus();
}

// Reaction to a changed value field. If the value had come from a sheet, the typed number now
// contradicts it, and the user has to decide which one holds. For windows, the shares and Uw are
// then brought up to date. The table is recognised by its address, so a table that is not the
// current variant's is ignored.
void TfrmProjekt::SpreadFlaecheChange(wb::shell::Field field)
{
    MemTable& t = field.table();
    TakeoffTable kind;
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (&t == Tables().VariantenTabelle)
        kind = TakeoffTable::Varianten;
    else if (s && &t == s->FlaechenTabelle)
        kind = TakeoffTable::Flaechen;
    else if (s && &t == s->FensterTabelle)
        kind = TakeoffTable::Fenster;
    else if (s && &t == s->WbrueckenTabelle)
        kind = TakeoffTable::Wbruecken;
    else if (s && &t == s->ZonenTabelle)
        kind = TakeoffTable::Zonen;
    else if (s && &t == s->RaumTabelle)
        kind = TakeoffTable::Raum;
    else if (s && &t == s->EnergieTabelle)
        kind = TakeoffTable::Energie;
    else
        return;
    const QString name = t.fieldDef(field.index()).name;
    const TTakeoffField* f = takeoffFieldOfValue(kind, name, frmWiGa, false);
    if (!f)
        return;
    wb::shell::Field used = t.findField(U(f->Used));
    if (used.isValid() && used.asBoolean()) {
        // The flag is dropped before the question is asked. If the same field changes again while
        // the question is open, that call finds the flag off and does not ask a second time.
        // Answering no sets it again below.
        used.setAsBoolean(false);
        QWidget* label = control(QString::fromLatin1(f->Label));
        if (auto* d = qobject_cast<TfrmWiGa*>(frmWiGa.data()); d && (f->Tag == 6 || f->Tag == 17))
            label = f->Tag == 6 ? d->lblGlasflaeche : d->lblWohnflaeche;
        // Suppose the sheet adds up to 12.5 and the user types 20. Yes empties the sheet, 20 stays
        // and the label turns normal. No brings back 12.5 from the recalculated rows, restores the
        // flag and leaves the label blue.
        if (ask(U("Es sind Daten in die Tabelle eingetragen.\r\nSoll die Tabelle wirklich gelöscht werden?"))) {
            t.fieldByName(U(f->Memo)).setAsString(QString());
            setColour(label, false);
        } else {
            // the sheet's sum of the rows replaces the typed value
            wb::shell::ScopedDetach<wb::shell::FieldEvent> hold(t.fieldByName(U(f->Value)).onChange());
            const TMemoRecalc r = RecalcTakeoffText(t.fieldByName(U(f->Memo)).asString(), ProjektParser,
                                                    model().RowVariables);
            t.fieldByName(U(f->Value)).setAsFloat(double(r.Sum));
            used.setAsBoolean(true);
            setColour(label, true);
        }
        if (frmWiGa)
            frmWiGa->raise();
    }
    // the window's shares and Uw follow its areas (a row being inserted gets them when posted)
    if (kind == TakeoffTable::Fenster && f->Tag != 9 && s && t.state() != wb::shell::DataSetState::Insert) {
        const auto write = [&t](const char* fieldName, double value) {
            wb::shell::Field x = t.findField(QString::fromLatin1(fieldName));
            // Values that agree to 0.0001 are not written again: a stored 30 and a computed
            // 30.00005 differ by 0.00005, so the record stays as it is. The hook is detached for
            // the write, because a computed share is no typed value and must not lead to the
            // question above.
            if (!x.isValid() || std::abs(x.asFloat() - value) <= 0.0001)
                return;
            wb::shell::ScopedDetach<wb::shell::FieldEvent> hold(x.onChange());
            x.setAsFloat(value);
        };
        write("Paneelanteil", double(GetPaneelanteil(&t)));
        write("Rahmenanteil", double(GetRahmenanteil(&t)));
        // Uw from the window's construction, when it has one that gives a value
        const wb::shell::Field aufbau = t.findField(QStringLiteral("AufbauID"));
        // The construction is looked up first because a window may refer to one that is not in the
        // table. A result of 0 or less means there is no usable value, and the Uw entered by hand
        // stays.
        if (aufbau.isValid() && !aufbau.isNull() &&
            s->CalcFAufbauTabelle->lookup(QStringLiteral("ID"), {aufbau.asInteger()}, QStringLiteral("ID")).isValid())
            if (const float uw = CalcFensterUw(&t, s->CalcFAufbauTabelle); uw > 0)
                write("Uw", double(uw));
    }
}

// The frame share is entered as an area and stored as a percentage, so there has to be a window
// area to relate it to. Both the lock and the row are checked here, since SpreadEditClick is
// called directly.
void TfrmProjekt::dbceRahmenanteilPropertiesButtonClick()
{
    if (Locked())
        return;
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s)
        return;
    MemTable& w = *s->FensterTabelle;
    if (!w.active() || w.isEmpty())
        return;
    // Written as a negated comparison so that an area that is not a number is refused as well as
    // zero and negative ones.
    if (!(w.fieldByName(QStringLiteral("Flaeche")).asFloat() > 0)) {
        box(QStringLiteral("Fehler"), QStringLiteral("Bitte zuerst die Fensterfläche eintragen!"));
        return;
    }
    TProjectModel::EnsureEditMode(w);
    SpreadEditClick(control(QStringLiteral("dbceRahmenanteilBtn")));
    // The hooks come off after the sheet has closed and stay off until the method returns;
    // otherwise writing the two results would count as typing and could ask whether to delete the
    // sheet just filled. The share is written before Uw, because CalcFensterUw works on the row
    // and should see the new one.
    wb::shell::ScopedDetach<wb::shell::FieldEvent> uw(w.fieldByName(QStringLiteral("Uw")).onChange());
    wb::shell::ScopedDetach<wb::shell::FieldEvent> ra(w.fieldByName(QStringLiteral("Rahmenanteil")).onChange());
    w.fieldByName(QStringLiteral("Rahmenanteil")).setAsFloat(double(GetRahmenanteil(&w)));
    w.fieldByName(QStringLiteral("Uw")).setAsFloat(double(CalcFensterUw(&w, s->CalcFAufbauTabelle)));
}

// Attaches or removes the reaction on the value fields of one variant table. The table's tag, 1 to
// 6, tells its kind, and a table with another tag is left alone. Call it once per table for
// attaching: a second call would wrap the handler of the first, and SpreadFlaecheChange would run
// twice.
void TfrmProjekt::hookTakeoffFields(MemTable& table, bool attach)
{
    TakeoffTable kind;
    switch (table.tag()) {
    case 1: kind = TakeoffTable::Zonen; break;
    case 2: kind = TakeoffTable::Flaechen; break;
    case 3: kind = TakeoffTable::Fenster; break;
    case 4: kind = TakeoffTable::Energie; break;
    case 5: kind = TakeoffTable::Wbruecken; break;
    case 6: kind = TakeoffTable::Raum; break;
    default: return;
    }
    QStringList fields;
    for (const TTakeoffField& f : takeoffFields())
        if (f.Table == kind && (isWindowTakeoffTag(f.Tag) || f.Tag == 6 || f.Tag == 10 || f.Tag == 11))
            fields << U(f.Value);
    if (kind == TakeoffTable::Fenster)
        fields << QStringLiteral("Rahmenanteil") << QStringLiteral("Paneelanteil");
    // "Rahmenanteil" can come from the take-off list and from the line above. If a name appeared
    // twice, the second pass would take the handler just installed for the table's own and chain
    // it, and one change would be handled twice.
    fields.removeDuplicates();
    for (const QString& name : fields) {
        wb::shell::Field f = table.findField(name);
        if (!f.isValid())
            continue;
        // Detaching sets the hook to null and so also drops a handler of the table's own that was
        // chained. It fits a table that is about to go, not a pause; for a pause the file uses
        // ScopedDetach.
        if (!attach) {
            f.onChange() = nullptr;
            continue;
        }
        // a hook of the table's own (the bridges' loss) runs after this one
        wb::shell::FieldEvent before = f.onChange();
        f.onChange() = [this, before](wb::shell::Field& x) {
            if (!Opening && !CalcLock && !model().EventsBlocked)
                SpreadFlaecheChange(x);
            if (before)
                before(x);
        };
    }
}

// ------------------------------------------------------------------ zones, windows, constructions

void TfrmProjekt::applyZoneControls(const TZoneControls& c)
{
    // Carries out a decision made by dinClick or wigaClick, which know no widgets. One value may
    // steer several controls: zTemp four of them, lblZLW both the label and its edit. Missing
    // controls are passed over.
    const auto en = [this](const char* n, bool on) {
        if (QWidget* w = control(QString::fromLatin1(n)))
            w->setEnabled(on);
    };
    en("btnMonat", c.btnMonat);
    en("lblZoneAn", c.lblZoneAn);
    en("dbceZoneFlaeche", c.dbceZoneFlaeche);
    for (const char* n : {"zTempLabel", "dbedZTemp", "dbcbBBer", "dbcbNAMode"})
        en(n, c.zTemp);
    en("lblZLW", c.lblZLW);
    en("dbedZLW", c.lblZLW);
    en("WiGaBitBtn", c.WiGaBitBtn);
    if (QWidget* an = control(QStringLiteral("cbedtAn")))
        an->setVisible(c.cbedtAnVisible);
    // The two optional values are written just when the decision sets them; an empty optional
    // means the stored flag stays, which is not the same as false. The callers tell the rules
    // whether the zone is in edit, as the fields are written here without a further check.
    MemTable* z = dataSource(QStringLiteral("ZonenDataSource"))->dataSet();
    if (z && c.setWintergarten)
        z->fieldByName(QStringLiteral("Wintergarten")).setAsBoolean(*c.setWintergarten);
    if (z && c.setDIN)
        z->fieldByName(QStringLiteral("DIN")).setAsBoolean(*c.setDIN);
}

namespace {
// Records the present state as the starting point for the click rules. Since applyZoneControls
// applies the whole structure, whatever a rule does not touch is set back to what it was. A
// missing control reads as enabled.
TZoneControls zoneControlsNow(TfrmProjekt& w)
{
    TZoneControls c;
    const auto on = [&w](const char* n) {
        QWidget* x = w.control(QString::fromLatin1(n));
        return !x || x->isEnabled();
    };
    c.btnMonat = on("btnMonat");
    c.lblZoneAn = on("lblZoneAn");
    c.dbceZoneFlaeche = on("dbceZoneFlaeche");
    c.zTemp = on("dbedZTemp");
    c.lblZLW = on("dbedZLW");
    c.WiGaBitBtn = on("WiGaBitBtn");
    QWidget* an = w.control(QStringLiteral("cbedtAn"));
    // isHidden and not isVisible: the latter is also false when the page as a whole is not in
    // front, and the hint would then be switched off for good by the next apply.
    c.cbedtAnVisible = an && !an->isHidden();
    return c;
}
bool ticked(TfrmProjekt& w, const char* n)
{
    auto* c = qobject_cast<QCheckBox*>(w.control(QString::fromLatin1(n)));
    return c && c->isChecked();
}
} // namespace

// The tick "dbcbDIN" and the tick for an unheated glazed porch influence each other, so the rule
// gets both boxes, the other one's stored flag and the edit state. The area per zone can be
// entered when the configuration value oArea is 2.
void TfrmProjekt::dbcbDINClick()
{
    MemTable* z = dataSource(QStringLiteral("ZonenDataSource"))->dataSet();
    const bool anPerZone = State.Config.int32(TConfigBlock::oArea) == 2;
    applyZoneControls(dinClick(ticked(*this, "dbcbDIN"), ticked(*this, "dbcbWiGa"), anPerZone, z && z->editing(),
                               flagOf(z, "Wintergarten"), zoneControlsNow(*this)));
}

// The mirror image of dbcbDINClick: here the porch tick was clicked, and the stored DIN flag is
// the one that may have to give way.
void TfrmProjekt::dbcbWiGaClick()
{
    MemTable* z = dataSource(QStringLiteral("ZonenDataSource"))->dataSet();
    applyZoneControls(wigaClick(ticked(*this, "dbcbWiGa"), ticked(*this, "dbcbDIN"), z && z->editing(), flagOf(z, "DIN"),
                                zoneControlsNow(*this)));
}

// While the dialog is open, frmWiGa lets SpreadEditClick and SpreadFlaecheChange find its edits
// and labels. The callback leads straight to SpreadEditClick, which is why the lock is checked
// here before the dialog can open.
void TfrmProjekt::WiGaBitBtnClick()
{
    if (Locked())
        return;
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s)
        return;
    try {
        auto* d = new TfrmWiGa(this, *s->ZonenTabelle, s->ZonenLookup1, [this](QObject* b) { SpreadEditClick(b); });
        frmWiGa = d;
        // Runs when the dialog ends and also when it throws. The pointer is cleared before the
        // dialog is deleted, so nothing called from its destruction can reach it through frmWiGa.
        const auto release = qScopeGuard([this, d] {
            frmWiGa = nullptr;
            delete d;
        });
        d->FlaechenDBChange();
        runModal(*d);
    } catch (const std::bad_alloc&) {
        box(QStringLiteral("Fehler"), U(kNoMemory));
    }
}

// The labels have to be refreshed as well, because ooChange leaves the window's Uw label
// uncoloured while this box is ticked.
void TfrmProjekt::dbcbStandardUwClick()
{
    if (QWidget* e = control(QStringLiteral("dbedtAufbauUw")))
        e->setVisible(ticked(*this, "dbcbStandardUw"));
    ooChange(nullptr);
}

// In calculation mode 4 the fixed factor stays off even with the box ticked. The calculation is
// left out under CalcLock, but the change is still marked.
void TfrmProjekt::dbcbFesteAnlageClick()
{
    const bool on = ticked(*this, "dbcbFesteAnlage") && CalcMode != 4;
    for (const char* n : {"lblFesteAnlage", "dbedtFesteAnlage"})
        if (QWidget* w = control(QString::fromLatin1(n)))
            w->setEnabled(on);
    if (QWidget* w = control(QStringLiteral("lblFesteAnlage2")))
        w->setVisible(on);
    SetModified(true);
    if (!CalcLock)
        CalculateVariant(CurrentVariant(), 3);
}

// The four proof options apply to a printed construction, so they are disabled without the print
// tick. Their stored ticks are kept and are there again when printing is switched back on.
void TfrmProjekt::DruckenDBCheckBoxClick()
{
    const bool on = ticked(*this, "dbcbDrucken");
    for (const char* n : {"dbcbFeuchte", "dbcbFeuchte13788", "dbcbRmin", "dbcbTAV"})
        if (QWidget* w = control(QString::fromLatin1(n)))
            w->setEnabled(on);
}

// Goes two steps: the component's AufbauID gives the construction's type number, and the type
// table gives that type's Typ. The edit and label for B' show for a Typ of 4, 6, 7 or 9. If either
// step finds nothing, the visibility stays as it was for the previous row.
void TfrmProjekt::dblcbBauteilaufbauPropertiesChange()
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s || !s->FlaechenTabelle->active() || s->FlaechenTabelle->isEmpty())
        return;
    const QVariant type = s->CalcAufbauTabelle->lookup(
        QStringLiteral("ID"), {s->FlaechenTabelle->fieldByName(QStringLiteral("AufbauID")).asInteger()}, QStringLiteral("Bauteiltyp"));
    if (!type.isValid())
        return;
    const QVariant kind = m_calc->BauteilTypTabelle().lookup(QStringLiteral("Nr."), {type}, QStringLiteral("Typ"));
    if (!kind.isValid())
        return;
    const int k = kind.toInt();
    const bool show = k == 4 || k == 6 || k == 7 || k == 9;
    for (const char* n : {"cxDBButtonEditBStrich", "lblBStrich"})
        if (QWidget* w = control(QString::fromLatin1(n)))
            w->setVisible(show);
}

// Carries a newly chosen type over to the construction. It reads the type from the record and not
// from the combo box, so it relies on the binder having stored the choice before this slot is
// called.
void TfrmProjekt::rxdblcBauteiltypChange()
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s)
        return;
    MemTable& a = *s->AufbauTabelle;
    if (!a.active() || (a.isEmpty() && !a.editing())) // the first construction is being inserted
        return;
    MemTable& types = m_calc->BauteilTypTabelle();
    // Several field names separated by semicolons return a list in the same order: tv[0] is "Nr.",
    // tv[1] "BTNachweisTyp", tv[4] "RDIN". Changing the order here would shift the indices used
    // below and in ApplyConstructionType.
    const QVariant type = types.lookup(QStringLiteral("Nr."), {a.fieldByName(QStringLiteral("Bauteiltyp")).asInteger()},
                                       QStringLiteral("Nr.;BTNachweisTyp;Innen;Aussen;RDIN"));
    if (!type.isValid())
        return;
    const QVariantList tv = type.toList();
    MemTable* materials = nullptr;
#ifdef WB_HAVE_DATAMODULE
    // Without a data module there are no proof tables to narrow and materials stays null, which
    // ApplyConstructionType is then given.
    if (wb::shell::TData* data = wb::shell::dataModuleInstance()) {
        FilterProofTables([data](const QString& name) { return data->table(name); },
                          proofFilter(CalcMode, tv.value(1).toInt()), proofFilterWindows(CalcMode));
        materials = &data->BSTLookup();
    }
#endif
    ApplyConstructionType(a, tv, Services(), materials);
}

// Sets the factor Fc for one of the room's four shading choices. The second list entry, index 1,
// is the free one: the edit opens for typing and the stored Fc is kept. For the others the value
// follows from the entry and the window's glazing, and the edit is read-only.
void TfrmProjekt::rxdbcbSonnenschutzChange(int k)
{
    DataSource* ds = dataSource(QStringLiteral("RaumDataSource"));
    MemTable* raum = ds ? ds->dataSet() : nullptr;
    if (!raum)
        return;
    try {
        auto* combo = qobject_cast<QComboBox*>(control(QStringLiteral("rxdbcbSonnenschutz") + QString::number(k)));
        if (!combo)
            return;
        // A box without a selection has index -1. It is set to the first entry so that the look-up
        // below gets a valid position.
        if (combo->currentIndex() < 0)
            combo->setCurrentIndex(0);
        const int item = combo->currentIndex();
        TPrjTables2* s = VariantTables(CurrentVariant());
        const TRoomGlazing glass = s ? RoomWindowGlazing(*s, *raum, k) : TRoomGlazing{};
        const QString n = QString::number(k);
        auto* fc = qobject_cast<QLineEdit*>(control(QStringLiteral("dbedtFc") + n));
        if (item == 1) {
            if (fc) {
                fc->setReadOnly(false);
                fc->setBackgroundRole(QPalette::Base);
            }
            return;
        }
        // The factor is written just to a room already in edit, where the user's choice has put
        // it, so that showing a room does not change it. fcOfItem may also return no value, for
        // instance when the glazing gives none, and Fc then stays.
        if (raum && raum->editing())
            if (const std::optional<double> v = fcOfItem(item, glass.found, glass.g, glass.glazing))
                raum->fieldByName(QStringLiteral("Fc") + n).setAsFloat(*v);
        if (fc) {
            fc->setReadOnly(true);
            fc->setBackgroundRole(QPalette::Button);
        }
    } catch (...) {
    }
}

// The proof is worked out only when its page is in front, since this runs at each change of the
// room record. The tab's change signal calls it too, which is why a page opened later is still
// filled.
void TfrmProjekt::RaumDataSourceDataChange()
{
    if (CalcLock || Opening)
        return;
    QWidget* page = ProjektNotebook->currentWidget();
    if (!page || page->objectName() != QLatin1String("TPSoWS"))
        return;
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s || !s->RaumTabelle->active() || s->RaumTabelle->isEmpty())
        return;
    ShowSummerProofOfRoom([this](const QString& n) { return control(n); }, *s, 1,
                          Tables().ProjektTabelle->fieldByName(QStringLiteral("Klimaregion")).asInteger());
}

// ------------------------------------------------------------------ lock

void TfrmProjekt::dbcbProjektLockClick(bool storedLocked)
{
    box(QStringLiteral("Hinweis"), lockNote(storedLocked));
}

// Applies the stored lock to the controls and to the current variant's tables, as listed in
// lockItems(). Kind 'c' names a control, other kinds a table. It sets both states, so it can be
// called at any time to bring the window in line with the record.
void TfrmProjekt::dbcbProjektLockPropertiesEditValueChanged()
{
    const bool locked = Locked();
    for (const TLockItem& item : lockItems()) {
        const QString name = QString::fromLatin1(item.Name);
        if (item.Kind == 'c') {
            // The list uses the name "pnlProjekt" for a panel that is called "TPProjektFelder"
            // here.
            QWidget* w = name == QLatin1String("pnlProjekt") ? control(QStringLiteral("TPProjektFelder")) : control(name);
            if (w)
                w->setEnabled(!locked);
            continue;
        }
        if (TPrjTables2* s = VariantTables(CurrentVariant()))
            for (MemTable* t : {s->ZonenTabelle, s->AufbauTabelle, s->FlaechenTabelle, s->FAufbauTabelle, s->FensterTabelle,
                                s->WbrueckenTabelle, s->EnergieTabelle})
                if (t && t->name() == name)
                    t->setReadOnly(locked);
    }
    // Unlocking takes back a certificate marked as valid, because the data can change from now on.
    // The flag is tested first, so a project without it is not put into edit.
    if (!locked) {
        MemTable& p = *Tables().ProjektTabelle;
        const wb::shell::Field valid = p.findField(QStringLiteral("EAWValid"));
        if (valid.isValid() && valid.asBoolean()) {
            TProjectModel::EnsureEditMode(p);
            p.fieldByName(QStringLiteral("EAWValid")).setAsBoolean(false);
        }
    }
}

// ------------------------------------------------------------------ project fields

QStringList TfrmProjekt::dbcbTippItems() const
{
    return tipItems(model().VariantNames);
}

QStringList TfrmProjekt::dbcbReferenzItems() const
{
    return model().VariantNames;
}

// The dialog works on its own copy: LoadVariablen fills it and ApplyVariablen writes back after
// the answer 1. With another answer the project stays unchanged.
void TfrmProjekt::btnBVariablenClick()
{
    TModelDialogOwner owner(model());
    TfrmBVariablen d(owner, this);
    MemTable& p = *Tables().ProjektTabelle;
    LoadVariablen(d, p);
    if (runModal(d) == 1)
        ApplyVariablen(d, owner, p);
}

// ------------------------------------------------------------------ commands

void TfrmProjekt::btnHelpClick(int context)
{
    // The two lambdas keep the shared help routine independent of this window: one builds the
    // address from the base and the context number, the other shows an error with the window's
    // message box.
    ShowHelpPage(
        helpBase(), [context](const QString& base) { return helpUrl(base, context); }, openUrl(),
        [this](const QString& text) { box(QStringLiteral("Fehler"), text); });
}

// Lets the user enter the solar modules and turns them into twelve monthly gains in the variant
// record. The guard is created first and therefore marks the project last, whichever way the
// method ends.
void TfrmProjekt::btnRegEnergyClick()
{
    MemTable& v = *Tables().VariantenTabelle;
    const auto modified = qScopeGuard([this] { SetModified(true); });
    {
        TfrmRegEnergy2 d(v, this);
        TProjectModel::EnsureEditMode(v);
        runModal(d);
    }
    // Called a second time because the dialog may have posted the record when it closed, and the
    // gains below need it in edit.
    TProjectModel::EnsureEditMode(v);
    std::array<double, 12> g{};
    const int orientation = v.fieldByName(QStringLiteral("PVOrientation1")).asInteger();
    const double incline = v.fieldByName(QStringLiteral("PVIncline1")).asFloat();
    // Months run from 1 to 12, the arrays from 0 to 11: January is fetched as month 1 and kept in
    // g[0]. The fields follow the month, so gains[0] ends up in "PVGain1" and gains[11] in
    // "PVGain12".
    for (int m = 1; m <= 12; ++m)
        g[std::size_t(m - 1)] = double(GetStrahlungsangebot(orientation, m, incline));
    const std::array<int, 12> gains =
        pvGains(g, v.fieldByName(QStringLiteral("PVModuleCount1")).asFloat(), v.fieldByName(QStringLiteral("PVStringLoss1")).asFloat(),
                v.fieldByName(QStringLiteral("PVDegradation1")).asFloat());
    for (int m = 1; m <= 12; ++m)
        v.fieldByName(QStringLiteral("PVGain") + QString::number(m)).setAsInteger(gains[std::size_t(m - 1)]);
    // The record is posted before the calculation, which is to use the new gains.
    v.post();
    CalculateVariant(CurrentVariant(), 0);
}

// A refusal is thrown and not shown here. The click wrapper in bindFieldControls catches
// EGUIException and puts its text in a message box, so this method must be called through
// something that does the same.
void TfrmProjekt::tbVerbrauchClick()
{
    const QString refusal = verbrauchRefusal(Tables().ProjektTabelle->fieldByName(QStringLiteral("Modus")).asInteger());
    if (!refusal.isEmpty())
        throw EGUIException(refusal);
    MemTable& p = *Tables().ProjektTabelle;
    TModelDialogOwner owner(model());
    {
        TfrmVerbrauch d(owner, p, this);
        d.HideForKind(ProjectKind::Din4108);
        d.Wohnflaeche = p.fieldByName(QStringLiteral("ADIN276")).asFloat();
        runModal(d);
    }
    SetModified(true);
    CreateUndoStream(QStringLiteral("Verbrauchswerte: Änderung;0"));
    CalculateVariant(CurrentVariant(), 0);
}

// The project is marked whatever the dialog's answer, since filling the empty dates may already
// have changed the record before it opened.
void TfrmProjekt::btnEAWInfoClick()
{
    MemTable& p = *Tables().ProjektTabelle;
    TModelDialogOwner owner(model());
    // the dates first, so that the dialog shows them
    FillEmptyCertificateDates(owner, p, QDateTime::currentDateTime());
    {
        TfrmEAWInfo d(owner, p, this);
        d.HideNonResidential();
        runModal(d);
        SetModified(true);
    }
    CalculateVariant(CurrentVariant(), 0);
}

void TfrmProjekt::btnEEWaermeGClick()
{
    MemTable& p = *Tables().ProjektTabelle;
    TModelDialogOwner owner(model());
    {
        TfrmEEWaermeG d(owner, p, this);
        runModal(d);
    }
    SetModified(true);
    CalculateVariant(CurrentVariant(), 0);
}

// Reads the first result slot, whichever variant is shown; the check is told through
// CurrentVariant() > 0 when that is not the first variant. Both the button and the menu command in
// runFieldCommand come through here, so the refusal holds for both.
void TfrmProjekt::GeDaTransExportClick()
{
    const TVarErgebnis& e = VarErgebnis()[0];
    const QString refusal = gedatransRefusal(CurrentVariant() > 0, e.Qp, e.Qe, e.AN);
    if (!refusal.isEmpty()) {
        box(QStringLiteral("Fehler"), refusal);
        return;
    }
    // the exchange format's export comes with its own library
    if (!wb::shell::runCommandHook("ExportGeDaTransWG", this))
        box(QStringLiteral("Hinweis"), wb::shell::notAvailableText(QStringLiteral("Der Praxisnachweis GeDaTrans")));
}

// Copies the current window construction into the window database. A pending edit is posted first,
// so a name typed just now is seen by the check below. A construction without a name is refused,
// as the entry could not be found again.
void TfrmProjekt::btnFAufbauAblegenClick()
{
    if (!ask(QStringLiteral("Soll die angegebene Verglasung in die Fenster-Datenbank übernommen werden?")))
        return;
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s)
        return;
    MemTable& c = *s->FAufbauTabelle;
    if (c.editing())
        c.post();
    if (c.fieldByName(QStringLiteral("Bauteilname")).asString().trimmed().isEmpty()) {
        box(QStringLiteral("Fehler"), QStringLiteral("Die Verglasung muss einen Namen haben!"));
        return;
    }
    MemTable* db = nullptr;
#ifdef WB_HAVE_DATAMODULE
    if (wb::shell::TData* data = wb::shell::dataModuleInstance())
        db = data->table(QStringLiteral("FenstDBTabelle"));
#endif
    if (!db) {
        box(QStringLiteral("Hinweis"), wb::shell::notAvailableText(QStringLiteral("Die Fenster-Datenbank")));
        return;
    }
    wb::project::StoreWindowConstruction(c, *db);
}

// Takes a construction from the catalogue into the current one. A catalogue supplied through
// windowCatalogueSource() has precedence over the data module's table. Without a catalogue, or
// when the search is left without a choice, the construction is not touched.
void TfrmProjekt::btnFAufbauDBHolenClick()
{
    if (Locked())
        return;
    TPrjTables2* s = VariantTables(CurrentVariant());
    MemTable* db = windowCatalogueSource() ? windowCatalogueSource()() : nullptr;
#ifdef WB_HAVE_DATAMODULE
    if (!db)
        if (wb::shell::TData* data = wb::shell::dataModuleInstance())
            db = data->table(QStringLiteral("FenstDBTabelle"));
#endif
    if (!s || !db)
        return;
    if (!wb::project::SearchWindowCatalogue(this, *db, QStringLiteral("Fensteraufbau:"),
                                            [this](wb::shell::TfrmLexSuch& d) { return runModal(d); }))
        return;
    MemTable& c = *s->FAufbauTabelle;
    TProjectModel::EnsureEditMode(c);
    // These field names exist under the same name in both tables and are copied one to one. The
    // name is handled separately below, because it is called "Fenster" in the catalogue and
    // "Bauteilname" here.
    for (const char* f : {"Ug", "Uf", "Up", "g", "Psig", "Psip", "dU"})
        c.fieldByName(QString::fromLatin1(f)).setAsFloat(db->fieldByName(QString::fromLatin1(f)).asFloat());
    // the construction needs a light transmittance; an empty one in the catalogue keeps the former
    if (const wb::shell::Field t = db->findField(QStringLiteral("tD65")); t.isValid() && !t.isNull())
        c.fieldByName(QStringLiteral("tD65")).setAsFloat(t.asFloat());
    QString notice;
    // The name is made to fit the size of the target field. If notice comes back with a text, the
    // user is told about it after the values are stored.
    c.fieldByName(QStringLiteral("Bauteilname"))
        .setAsString(wb::project::WindowConstructionName(db->fieldByName(QStringLiteral("Fenster")).asString(),
                                                         wb::project::FieldSize(c, QStringLiteral("Bauteilname")), &notice));
    if (!notice.isEmpty())
        box(QStringLiteral("Hinweis"), notice);
}

// After copying, the focus goes to the name of the new entry, so that it can be renamed at once.
// Numbers other than 1, 2, 3 and 5 lead to the window construction's edit, which is the case for
// 7. A disabled edit does not get the focus.
void TfrmProjekt::BTKopierenBitBtnClick(int tag)
{
    if (Locked())
        return;
    CopyEntries(tag);
    const char* edit = tag == 1 ? "dbedtBauteil" : tag == 2 ? "dbedtFenster" : tag == 3 ? "dbeRaumBezeichnung"
                                                : tag == 5 ? "dbedtAufbau" : "dbedtFAufbau";
    if (QWidget* w = control(QString::fromLatin1(edit)); w && w->isEnabled())
        w->setFocus();
}

// The dialog is created from the form registry by its name. Problems go to the message log as
// errors and not into a message box. detail is passed on for dialogs that need a second table,
// such as the assignment of windows to a component.
void TfrmProjekt::btnRegistryDialogClick(const char* form, MemTable* table, MemTable* detail)
{
    RunRegistryDialog(
        this, form, table, [this](QDialog& d) { return runModal(d); },
        [this](const QString& text) { m_log->AddMessage(text, wb::shell::mkError); }, detail);
}

// ------------------------------------------------------------------ grids

namespace {
// The grids that SetGridDataSources switches between. A grid missing from this list would not be
// switched off when its page is left.
const char* const kGridViews[] = {"cxGridAufbauDBBandedTableView1", "gridFlaechenDBTableView1",
                                  "cxGridFAufbauDBBandedTableView1", "GridFensterDBTableView1", "GridWBDBTableView1",
                                  "GridRaumDBTableView1"};
}

// Puts the grids to rest by stopping their painting; their models stay connected. The property
// "wbAttached" records the state, so that it can be read from outside.
void TfrmProjekt::ClearGridDataSources()
{
    for (const char* g : kGridViews)
        if (QWidget* v = control(QString::fromLatin1(g))) {
            v->setProperty("wbAttached", false);
            v->setUpdatesEnabled(false);
        }
}

// Wakes the grid of the page in front, at most one, after putting all in the list to rest. That
// keeps hidden grids from painting while records scroll. On the pages for components and windows
// the inner tab decides.
void TfrmProjekt::SetGridDataSources()
{
    ClearGridDataSources();
    QWidget* page = ProjektNotebook ? ProjektNotebook->currentWidget() : nullptr;
    if (!page)
        return;
    const auto sub = [this](const char* tabs) {
        auto* t = m_pages->findChild<QTabWidget*>(QString::fromLatin1(tabs));
        return t && t->currentWidget() ? t->currentWidget()->objectName() : QString();
    };
    const QString name = page->objectName();
    const char* grid = nullptr;
    // If the inner tabs are missing, sub() returns an empty string and the list of components is
    // chosen, not the constructions. The same fallback holds for the windows.
    if (name == QLatin1String("TPBauteile"))
        grid = sub("PageControlBauteil") == QLatin1String("BTTabAufbau") ? "cxGridAufbauDBBandedTableView1"
                                                                         : "gridFlaechenDBTableView1";
    else if (name == QLatin1String("TPFenster"))
        grid = sub("PageControlFenster") == QLatin1String("FTabAufbau") ? "cxGridFAufbauDBBandedTableView1"
                                                                        : "GridFensterDBTableView1";
    else if (name == QLatin1String("TPWB"))
        grid = "GridWBDBTableView1";
    else if (name == QLatin1String("TPSoWS"))
        grid = "GridRaumDBTableView1";
    if (!grid)
        return;
    if (QWidget* v = control(QString::fromLatin1(grid))) {
        v->setProperty("wbAttached", true);
        v->setUpdatesEnabled(true);
        v->update();
    }
}

std::function<bool(QPrinter&)>& TfrmProjekt::printAnswer()
{
    static std::function<bool(QPrinter&)> f;
    return f;
}

// Takes any item view, so the zone tree prints by the same path as the table grids. printAnswer()
// can stand in for the print dialog.
void TfrmProjekt::gridPrint(const char* grid)
{
    auto* view = qobject_cast<QAbstractItemView*>(control(QString::fromLatin1(grid)));
    if (!view)
        return;
    wb::shell::PrintItemViewWithDialog(*view, windowTitle(), this, printAnswer());
}

// ------------------------------------------------------------------ construction editor, simulation, look-ups

void TfrmProjekt::BTBearbeitenBitBtnClick()
{
    // The state of the button is asked here as well, so that a call which does not come from a
    // click obeys it too.
    QWidget* b = control(QStringLiteral("btnBTBearbeiten"));
    if ((b && !b->isEnabled()) || Locked())
        return;
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s || !s->AufbauTabelle->active())
        return;
    MemTable& a = *s->AufbauTabelle;
    TProjectModel::EnsureEditMode(a); // an empty table: a new construction
    // If the table still is not in edit after EnsureEditMode, the editor would have nothing to
    // write to, and the command ends.
    if (!a.editing())
        return;
    // The editor gets the table by pointer and works directly on its current record. Both live
    // only as long as this call, which is why the dialog is run modally and disposed of at the
    // end.
    QVariantMap args{{QLatin1String(wb::shell::forms::kArgTable), QVariant::fromValue(&a)},
                     {QLatin1String(wb::shell::forms::kArgMode), 1}};
    QObject* o = wb::shell::formRegistry().create(QLatin1String(wb::shell::forms::kBauteilBearbeiten), this, args);
    auto* d = qobject_cast<QDialog*>(o);
    if (!d) {
        box(QStringLiteral("Hinweis"), wb::shell::notAvailableText(QStringLiteral("Der Aufbau-Editor")));
        return;
    }
    const auto dispose = qScopeGuard([o] { wb::shell::disposeForm(o); });
    runModal(*d);
}

// Runs the thermal simulation for the current room. The record is posted just when the dialog was
// confirmed, the room is set to use the simulation and an edit is still open.
void TfrmProjekt::btnsoWSSimulationClick()
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s || !s->RaumTabelle->active() || s->RaumTabelle->isEmpty())
        return;
    MemTable& r = *s->RaumTabelle;
    DataSource* ds = dataSource(QStringLiteral("RaumDataSource"));
    // The dialog writes to the room record many times. With the source's signals blocked, neither
    // the labels nor the summer display follow each step. The blocker lasts until the method
    // returns and so also covers the post below.
    QSignalBlocker quiet(ds);
    bool ok = false;
    {
        // The inner block ends the dialog first and then marks the project, before the record is
        // posted.
        const auto after = qScopeGuard([this] { SetModified(true); });
        TProjectModel::EnsureEditMode(r);
        TfrmSoWSSimulation d(r, s->AufbauLookupTabelle, this, &r, s->FlaechenTabelle);
        ok = runModal(d) == 1;
    }
    if (ok && r.fieldByName(QStringLiteral("bUseSimulation")).asBoolean() && r.editing())
        r.post();
}

// Narrows the list of components to choose from by type: 0 to 4 and 8 to 19 pass, while 5 to 7 and
// everything from 20 upwards are left out. Closing switches the filter off but leaves its text in
// place.
void TfrmProjekt::BauteilLookupDropDown(bool open)
{
    DataSource* ds = dataSource(QStringLiteral("FlaechenDataSource2"));
    MemTable* t = ds ? ds->dataSet() : nullptr;
    if (!t)
        return;
    if (open) {
        t->setFilter(QStringLiteral("(Bauteiltyp < 5) OR ((Bauteiltyp > 7) AND (Bauteiltyp < 20))"));
        t->setFiltered(true);
    } else {
        t->setFiltered(false);
    }
}

// Moves the look-up table to the construction of the current window, so that values shown from it
// belong to this window. A construction that is not found leaves the display to locate.
void TfrmProjekt::dblcbFensterZugAufbauPropertiesChange()
{
    TPrjTables2* s = VariantTables(CurrentVariant());
    if (!s || !s->FAufbauLookupTabelle || !s->FAufbauLookupTabelle->active() || !s->FensterTabelle->active() ||
        s->FensterTabelle->isEmpty())
        return;
    s->FAufbauLookupTabelle->locate(QStringLiteral("ID"), s->FensterTabelle->fieldByName(QStringLiteral("AufbauID")).value());
}

// Restricts the plant rows offered as a parent to those that suit the current row's function and
// type. Without a current row both count as 0. An empty filter text means there is no restriction
// to make, and the list is left as it stands.
void TfrmProjekt::dblcbStrKreisDropDown(QObject* sender)
{
    try {
        TPrjTables2* s = VariantTables(CurrentVariant());
        MemTable* list = s ? s->EnergieLookup : nullptr;
        MemTable* row = s ? s->EnergieTabelle : nullptr;
        if (!list || !row)
            return;
        const int tag = sender ? sender->property("tag").toInt() : 0;
        const bool has = row->active() && !row->isEmpty();
        const QString filter = strandFilter(tag, has ? row->fieldByName(QStringLiteral("Funktion")).asInteger() : 0,
                                            has ? row->fieldByName(QStringLiteral("Typ")).asInteger() : 0);
        if (filter.isEmpty())
            return;
        // The filter is switched off while its text changes and then on again, so the new text
        // takes effect as one step.
        list->setFiltered(false);
        list->setFilter(filter);
        list->setFiltered(true);
    } catch (...) {
    }
}

// Shows the whole list again. The look-up table is used elsewhere as well, and a filter left
// behind would make the parents of other plant rows disappear from the display.
void TfrmProjekt::dblcbStrKreisCloseUp(QObject*)
{
    try {
        if (TPrjTables2* s = VariantTables(CurrentVariant()); s && s->EnergieLookup)
            s->EnergieLookup->setFiltered(false);
    } catch (...) {
    }
}

// ------------------------------------------------------------------ main-window commands

bool TfrmProjekt::isFieldCommand(const QString& command)
{
    return exchangeCommand(command, false) != nullptr;
}

// The result says whether the command belongs to this window, not whether it succeeded. A refused
// command, or one whose library is absent, has been answered with a message and therefore returns
// true.
bool TfrmProjekt::runFieldCommand(const QString& command)
{
    const TExchangeCommand* c = exchangeCommand(command, false);
    if (!c)
        return false;
    // Handled before the general check, because GeDaTransExportClick has its own conditions on the
    // results.
    if (command == QLatin1String("mmGedatrans")) {
        GeDaTransExportClick();
        return true;
    }
    if (const QString refusal = exchangeRefusal(*c, int(model().VariantNames.size())); !refusal.isEmpty()) {
        box(QStringLiteral("Fehler"), refusal);
        return true;
    }
    // the exchange formats come with their own library
    if (!wb::shell::runCommandHook(c->Hook, this))
        box(QStringLiteral("Hinweis"), wb::shell::notAvailableText(QStringLiteral("Dieser Import oder Export")));
    return true;
}

// ------------------------------------------------------------------ closing

bool TfrmProjekt::CloseQuery()
{
    // A window still being opened holds nothing the user could lose, so it may close without a
    // question. Otherwise the question names the file, or "neues Projekt" when there is none yet.
    if (Opening)
        return true;
    return AskToCloseProject(
        *this, closeQuestion(model().FileName.isEmpty() ? QStringLiteral("neues Projekt") : model().FileName),
        closeAnswer());
}

// ------------------------------------------------------------------ validation

void TfrmProjekt::LoadValidierung(const QString& fileName)
{
    // Reloads this window with another project by handing ReloadForValidation the steps as
    // callbacks. Several of them refer to the locals here by reference, so they may be used during
    // that call but must not be kept beyond it.
    TResidentialState heldState;
    TReloadParts parts;
    // Before loading, calculation is locked and the events of the first variant's tables are
    // switched off; otherwise the incoming rows would set off label updates, questions about
    // sheets and calculations. The window's state is saved, because loading replaces it, and
    // putBack restores it.
    parts.hold = [&] {
        CalcLock = true;
        TPrjTables2& s = *VariantTables(0);
        for (MemTable* t : {s.FlaechenTabelle, s.FensterTabelle, s.EnergieTabelle, s.WbrueckenTabelle, s.RaumTabelle,
                            s.ZonenTabelle})
            SetTableEvents(*t, false);
        heldState = State;
    };
    parts.load = [this] {
        LoadProjektFile();
        ApplyConfigItems();
    };
    parts.putBack = [&] { State = heldState; };
    parts.loaded = [this] {
        // A failure while building the plant tree is swallowed so that the climate and the
        // economic factors are still set. The validation needs those, not the tree.
        try {
            BuildEnergieTree(ETV);
        } catch (...) {
        }
        selectStoredClimate();
        KlimaComboBoxChange(KlimaDBComboBox);
        LoadKlimaFeuchte();
        CalkOeko();
    };
    parts.release = [this] { CalcLock = false; };
    parts.shown = [this] { PageSelectPMClick(0); };
    ReloadForValidation(fileName, parts);
}

// Writes the figures of the first variant into the validation table and returns whether this was
// done. The window is then marked as unmodified, so a batch run can move on to the next project
// without being asked to save this one.
bool TfrmProjekt::SaveValidierung(MemTable& validation)
{
    const QString version = programVersionText(ownProgramVersionNumber());
    const QString id = Tables().ProjektTabelle->fieldByName(QStringLiteral("ID")).asString();
    TValidationPair rows;
    // If no calculation exists, the access throws and rows keeps its initial zeros. The project
    // still reaches the table in that case instead of being left out.
    try {
        wb::calc4108::TCalc4108& c = m_calc->Calc();
        rows = validationPair(c.VariantData(0), c.CalcVariant(0), m_calc->Chain().Plant(0));
    } catch (const std::exception&) {
        // no calculation yet: zeros
    }
    TValidationHooks hooks;
    hooks.Ask = [this](const QString& q) { return ask(q); };
    hooks.Message = [this](const QString& line) { projectHost().AddMessageLine(0, line); };
    const bool written = saveValidierung(validation, version, id, QDate::currentDate(), rows, hooks);
    if (written)
        SetModified(false);
    return written;
}

// Adds the open project to the validation file. The present file is read into the emptied table,
// the project's row is stored there and the whole table is written out again, so the entries of
// other projects are preserved.
void TfrmProjekt::btnSingleValidationClick()
{
    QString dataDir;
    if (wb::shell::TfrmMain* main = wb::shell::frmMain())
        dataDir = main->DataDir();
    const QString in = validationInput(dataDir, QCoreApplication::applicationDirPath(), QStringLiteral("validation.csv"));
    const QString out = validationOutput(dataDir.isEmpty() ? QCoreApplication::applicationDirPath() : dataDir);
    MemTable* t = nullptr;
#ifdef WB_HAVE_DATAMODULE
    if (wb::shell::TData* data = wb::shell::dataModuleInstance())
        t = data->table(QStringLiteral("tblValidation"));
#endif
    if (!t)
        return;
    if (!t->active())
        t->open();
    // Emptied before reading, since the table keeps the rows of an earlier run and they would
    // otherwise be written twice.
    t->emptyTable();
    if (!in.isEmpty()) {
        QFile f(in);
        if (f.open(QIODevice::ReadOnly))
            wb::shell::loadTableStream(*t, f.readAll(), wb::shell::CsvStreamFormat::kbmCSVStreamFormat());
    }
    SaveValidierung(*t);
    QDir().mkpath(QFileInfo(out).path());
    wb::SafeSaveFile file(out);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(wb::shell::saveTableStream(*t, wb::shell::CsvStreamFormat::kbmCSVStreamFormat()));
        file.commitChecked();
    }
}

// ------------------------------------------------------------------ the validation run

int RunValidierung(const QString& dataDir, const QString& programDir, MemTable& table, QWidget* owner,
                   const std::function<void(const QString&)>& message)
{
    // Loads each project listed in validation.ini into one hidden worker window, stores its
    // figures and writes the table to a file. It returns the number of projects stored. The
    // earlier results are read first, so projects that are not in the list keep their rows.
    if (!table.active())
        table.open();
    table.emptyTable();
    if (const QString csv = validationInput(dataDir, programDir, QStringLiteral("validation.csv")); !csv.isEmpty()) {
        QFile f(csv);
        if (f.open(QIODevice::ReadOnly))
            wb::shell::loadTableStream(table, f.readAll(), wb::shell::CsvStreamFormat::kbmCSVStreamFormat());
    }
    QStringList projects;
    if (const QString ini = validationInput(dataDir, programDir, QStringLiteral("validation.ini")); !ini.isEmpty()) {
        QFile f(ini);
        if (f.open(QIODevice::ReadOnly))
            projects = validationProjects(f.readAll());
    }
    int written = 0;
    std::unique_ptr<TfrmProjekt> w;
    // If the window cannot be created, w stays empty. The projects are skipped, the table is still
    // written with what was read, and the result is 0.
    try {
        w.reset(static_cast<TfrmProjekt*>(TfrmProjekt::Create(owner, QString(), QString(), false)));
    } catch (...) {
    }
    if (w) {
        for (const QString& name : projects) {
            const QString file = validationInput(dataDir, programDir, name);
            // A listed project without a file is passed over without a message and does not count
            // in the result.
            if (file.isEmpty())
                continue;
            try {
                w->LoadValidierung(file);
                if (w->SaveValidierung(table))
                    ++written;
            } catch (...) {
                if (message)
                    message(QStringLiteral("Fehler bei Projekt ") + name);
            }
        }
        // With the modified mark gone and no prepared answer left over, closing does not depend on
        // what the last project left behind.
        w->SetModified(false);
        TfrmProjekt::closeAnswer() = nullptr;
        w->close();
    }
    // Without a data directory the file goes to the program's directory, the same rule as in
    // btnSingleValidationClick. A failed commit is reported but does not change the returned
    // count, which speaks of the table and not of the file.
    const QString out = validationOutput(dataDir.isEmpty() ? programDir : dataDir);
    QDir().mkpath(QFileInfo(out).path());
    wb::SafeSaveFile file(out);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(wb::shell::saveTableStream(table, wb::shell::CsvStreamFormat::kbmCSVStreamFormat()));
        if (!file.commitChecked() && message)
            message(QStringLiteral("Fehler beim Schreiben von ") + out);
    }
    return written;
}

// Starts the batch run from the main window. It needs the data module's validation table and does
// nothing without it. The messages go line by line to the project host.
void btnValidierungClick(wb::shell::TfrmMain& main)
{
    MemTable* t = nullptr;
#ifdef WB_HAVE_DATAMODULE
    if (wb::shell::TData* data = wb::shell::dataModuleInstance())
        t = data->table(QStringLiteral("tblValidation"));
#endif
    if (!t)
        return;
    RunValidierung(main.DataDir(), QCoreApplication::applicationDirPath(), *t, main.mdiArea(),
                   [](const QString& line) { projectHost().AddMessageLine(3, line); });
}

} // namespace wb::window4108
