/*
 * Builds a fixed-size dialog that edits the sunspace fields of the current zone row directly in
 * the table. The constructor turns the rows of kRows into descriptors, a DescriptorForm makes the
 * editors from them, and a FieldBinder ties these to the zone data source. Each field change
 * reported by the binder, and each return from a take-off button, leads to FlaechenDBChange, which
 * recolours the two area labels from flags in the same row. Closing first takes the focus from the
 * active editor, so that its value is handed over before the dialog ends.
 */
#include "window4108/forms/TfrmWiGa.h"

#include "shell/data/MemTable.h"
#include "shell/dataui/DescriptorForm.h"
#include "shell/dataui/FieldBinder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wb::window4108 {

using wb::shell::DescriptorKind;
using wb::shell::FieldDescriptor;

namespace {

// One line of the dialog; the constructor copies it into a FieldDescriptor.
struct TWiGaRow {
    const char* name;
    const char* field;
    const char* caption;
    const char* hint;
    double max; // 0: none (the field's range refuses more)
    int decimals;
    const char* label; // caption's objectName, "" default
};

// The fields in the order of the dialog.
const TWiGaRow kRows[] = {
    {"dbedtLWHWiGa", "LWHWiGa", "Luftwechsel Haus - WiGa [1/h]", "Luftwechselrate zwischen beheizter Zone und Wintergarten", 5, 2, ""},
    {"dbedtLWWiGaF", "LWWiGaF", "Luftwechsel WiGa - Freiluft [1/h]", "Luftwechselrate zwischen Wintergarten und Aussenluft", 5, 2, ""},
    {"dbceGlasflaeche", "Glasflaeche", "Glasfläche Wintergarten [m²]", "Glasfläche des Wintergartens", 0, 2, "lblGlasflaeche"},
    {"dbcbWiGaFlaeche", "Wohnfläche", "Grundfläche Wintergarten [m²]", "Grundfläche (Boden) des Wintergartens", 0, 2, "lblWohnflaeche"},
    {"dbedtKGlas", "KGlas", "Uw Verglasung [W/m²K]", "Wärmedurchgangskoeffizient der Wintergartenfassade", 0, 2, ""},
    {"dbedtGGlas", "GGlas", "g Verglasung [-]", "Gesamtenergiedurchlassgrad der Wintergartenverglasung bei senkrechter Einstrahlung", 1, 2, ""},
    {"dbedtZGlas", "ZGlas", "Abminderung Verschattung Fs*Fc [-]", "Abminderungsfaktor für Verschattung und Sonnenschutz", 1, 2, ""},
    {"dbedtFGlas", "FGlas", "Rahmenanteil [%]", "Rahmenanteil der Wintergartenfassade", 100, 0, ""},
    {"dbedtAFlaeche", "AFlaeche", "Absorptionsfaktor |Sa|Dsi [-]", "Absorptionsfaktor der Bauteile im Wintergarten", 0, 2, "lblAFlaeche"},
    {"dbedtUBoden", "UBoden", "U Bodenplatte [W/m²K]", "", 0, 2, ""},
};

} // namespace

// The tables are kept by pointer, so they must outlive the dialog. zoneList may be null, and
// spreadEdit may be empty.
TfrmWiGa::TfrmWiGa(QWidget* owner, wb::shell::MemTable& zones, wb::shell::MemTable* zoneList,
                   std::function<void(QObject*)> spreadEdit)
    : QDialog(owner), m_zones(&zones), m_list(zoneList), m_spreadEdit(std::move(spreadEdit))
{
    setObjectName(QStringLiteral("frmWiGa"));
    setWindowTitle(QStringLiteral("Daten des unbeheizten Glasvorbaues"));
    // CustomizeWindowHint switches off the default title bar buttons and only the title is added
    // back, so the bar shows no close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(319, 436);
    auto* outer = new QVBoxLayout(this);
    auto* head = new QLabel(QStringLiteral("Daten für den unbeheizten Glasvorbau (Wintergarten)"), this);
    head->setObjectName(QStringLiteral("lblUeberschrift"));
    outer->addWidget(head);
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("pnlWiGa"));
    outer->addWidget(box, 1);
    // Must exist before the form below, which is built on it.
    m_binder = new wb::shell::FieldBinder(&m_zones, box, this);
    // The list resolver ignores the name it is asked for, since the zone lookup is the one
    // descriptor here with a list source.
    wb::shell::DescriptorForm form(*m_binder, box,
                                   {[this](const QString&) { return &m_list; }, {}});
    for (const TWiGaRow& r : kRows) {
        FieldDescriptor d;
        d.kind = DescriptorKind::Text; // an empty value stays empty
        d.name = QString::fromLatin1(r.name);
        // Field names go through UTF-8 because one of them, "Wohnfläche", has an umlaut; the
        // control names are plain ASCII.
        d.field = QString::fromUtf8(r.field);
        d.caption = QString::fromUtf8(r.caption);
        d.captionName = QString::fromLatin1(r.label);
        d.hint = QString::fromUtf8(r.hint);
        d.decimals = r.decimals;
        form.add(d);
    }
    FieldDescriptor zone;
    zone.kind = DescriptorKind::Lookup;
    zone.name = QStringLiteral("dblcbWiGaZone");
    zone.field = QStringLiteral("WiGaZone");
    zone.caption = QStringLiteral("an den Glasvorbau grenzende beheizte Zone");
    zone.listSource = QStringLiteral("ZonenLookup1");
    zone.keyField = QStringLiteral("ID");
    zone.listField = QStringLiteral("Bezeichnung");
    // Without a list there is nothing to choose from, so the lookup is left out altogether.
    if (zoneList)
        form.add(zone);
    // Found by the label names given in kRows, so this must come after the rows are added.
    lblGlasflaeche = box->findChild<QLabel*>(QStringLiteral("lblGlasflaeche"));
    lblWohnflaeche = box->findChild<QLabel*>(QStringLiteral("lblWohnflaeche"));
    // the take-off buttons of the two area edits
    auto* row = new QHBoxLayout;
    // The number becomes the button's "tag" property, by which the callback can tell the glass
    // area (6) from the floor area (17).
    for (auto [name, tag, text] : {std::tuple{"dbceGlasflaecheBtn", 6, "Glasfläche ..."},
                                   std::tuple{"dbcbWiGaFlaecheBtn", 17, "Grundfläche ..."}}) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setProperty("tag", tag);
        connect(b, &QPushButton::clicked, this, [this, b] {
            if (m_spreadEdit)
                m_spreadEdit(b);
            // The callback may have changed the flags without a field change being reported, so
            // the colours are read again.
            FlaechenDBChange();
        });
        row->addWidget(b);
    }
    outer->addLayout(row);
    btnOK = new QPushButton(QStringLiteral("Schliessen"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setToolTip(QStringLiteral("Fenster schliessen"));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    outer->addWidget(btnOK, 0, Qt::AlignRight);
    connect(m_binder, &wb::shell::FieldBinder::fieldChanged, this, [this] { FlaechenDBChange(); });
    // Sets the colours for the row as it is on opening, before any change is reported.
    FlaechenDBChange();
}

TfrmWiGa::~TfrmWiGa() = default;

QWidget* TfrmWiGa::control(const QString& name) const
{
    // Searches the whole widget tree below the dialog; null when no widget has the name.
    return findChild<QWidget*>(name);
}

void TfrmWiGa::FlaechenDBChange()
{
    wb::shell::MemTable* z = m_zones.dataSet();
    const auto colour = [this, z](QLabel* l, const char* flag) {
        // A label that was not found or a source without a table is passed over.
        if (!l || !z)
            return;
        const wb::shell::Field f = z->findField(QString::fromLatin1(flag));
        QPalette p = l->palette();
        // The normal colour is taken from the dialog's palette, because the label's own may still
        // be blue from an earlier call. A missing flag field counts as not set.
        p.setColor(QPalette::WindowText, f.isValid() && f.asBoolean() ? QColor(0, 0, 255) : palette().color(QPalette::WindowText));
        l->setPalette(p);
    };
    colour(lblGlasflaeche, "WGFMemoUsed");
    colour(lblWohnflaeche, "FMemoUsed");
}

void TfrmWiGa::btnCloseClick()
{
    // the focused editor hands its value over before the dialog goes
    if (QWidget* f = QApplication::focusWidget())
        f->clearFocus();
    // Handles events still queued after the loss of focus while the dialog and its editors are
    // there.
    QApplication::processEvents();
    // 1 is QDialog::Accepted, so exec() returns 1.
    done(1);
}

} // namespace wb::window4108
