#include "cad/forms/RoomCAD.h"

#include "cad/forms/SetWallProperties.h"
#include "cad/geometry/CommonTools.h"
#include "cad/rooms/RoomComponents.h"
#include "project/model/ProjectModel.h"
#include "shell/base/Exceptions.h"
#include "shell/dataext/DataSource.h"
#include "shell/dataui/FieldBinder.h"
#include "shell/loadui/LoadProgressDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace wb::cad {

using wb::shell::MemTable;

namespace {

enum ElementRole { roleImage = Qt::UserRole, roleTag, roleValue };

// The tool bar: object name, hint, toggle.
struct ToolButton {
    const char* name;
    const char* hint;
    bool toggle;
};
constexpr ToolButton kToolButtons[] = {
    {"tbtnClose", "Beenden", false},
    {"tbtnDrawLine", "Linie zeichnen", true},
    {"tbtnHandleLine", "Linie auswählen", true},
    {"tbtnDrawPolygon", "Polygon zeichnen", true},
    {"tbtnHandlePolygon", "Polygon auswählen", true},
    {"tbtnDrawRect", "Rechteck zeichnen", false},
    {"tbtnInnerPolygonVisible", "Innenfläche anzeigen", true},
    {"tbtnCeilingWindow", "neues Dachfenster", false},
    {"tbtnDeleteActivated", "Auswahl löschen", false},
    {"tbtnReset", "neuer Raum", false},
    {"tbtnRefresh", "Refresh", false},
    {"tbtnRasterize", "Raster", true},
    {"tbtnDimensioning", "Dimension", true},
    {"tbtnSave", "Raumgeometrie speichern", false},
    {"tbtnLoad", "Raumgeometrie laden", false},
    {"tbtnConfig", "Einstellungen", false},
};
constexpr const char* kModeButtons[] = {"tbtnDrawLine", "tbtnHandleLine", "tbtnDrawPolygon", "tbtnHandlePolygon"};

// The type lists of floor and ceiling: text and stored code.
struct TypeItem {
    const char* text;
    int code;
};
constexpr TypeItem kFloorTypes[] = {{"Innendecke", 23},
                                    {"Kellerdecke", 15},
                                    {"Kellerbodenplatte", 10},
                                    {"Bodenplatte ohne Keller", 19},
                                    {"Decke gegen Außenluft", 11}};
constexpr TypeItem kCeilingTypes[] = {{"Innendecke", 23}, {"Decke gegen Außenluft", 12}};

QString areaText(double m2)
{
    return FormatFloatF(m2, 2) + QStringLiteral(" m²");
}

QSettings placementSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZAM"), QStringLiteral("Warmbau18"));
}

} // namespace

TfrmRoomCAD::TfrmRoomCAD(QWidget* parent, wb::project::TProjectModel* model) : QDialog(parent), m_model(model)
{
    setObjectName(QStringLiteral("frmRoomCAD"));
    setWindowTitle(QStringLiteral("CAD Raum/Raumgruppe"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    v->addWidget(m_toolBar);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("cxSplitter10"));
    v->addWidget(m_splitter, 1);
    m_box = new TVekCadBox(m_splitter);
    m_box->setObjectName(QStringLiteral("CadBox"));
    auto* panel = new QWidget(m_splitter);
    panel->setObjectName(QStringLiteral("Panel1"));
    m_splitter->addWidget(m_box);
    m_splitter->addWidget(panel);
    m_splitter->setSizes({600, 233});
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = m_splitter->sizes();
        if (sizes.size() == 2 && !cxSplitter10CanResize(sizes[1])) {
            QSignalBlocker b(m_splitter);
            m_splitter->setSizes({sizes[0] + sizes[1] - 233, 233});
        }
    });
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("dxStatusBar1"));
    v->addWidget(m_status);
    buildToolBar();
    buildSidePanel(panel);

    Ask = [this](const QString& text) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigung"), text, QMessageBox::Yes | QMessageBox::No,
                        this);
        box.setWindowModality(Qt::ApplicationModal);
        return box.exec() == QMessageBox::Yes;
    };

    // FormCreate
    TBCadSettings s = m_box->GetSettings();
    s.SquareSkylightsOnly = true;
    s.Rasterize = true;
    s.Dimensioning = true;
    s.OuterPolygonVisible = false;
    s.InnerPolygonVisible = true;
    m_box->SetSettings(s);
    m_box->OnChangeStatusText = [this](const QString& t) { m_status->showMessage(t); };
    m_box->OnSetWallProperties = [this](TVekPolygon* p, double& h, double& d, bool& o, int& id, QString& n) {
        CadBoxSetWallProperties(p, h, d, o, id, n);
    };
    m_box->OnSetProjProperties = [](TVekPolygon*, QString&) {};
    m_box->OnSetFenProperties = [](TVekPolygon*, int&, QString&) {};
    m_box->OnDrawSingleLine = [this](TVekLLine* line) {
        ReleaseModeButtons(Button("tbtnHandleLine"));
        Button("tbtnHandleLine")->setChecked(true);
        m_box->SetDrawMode(TBDrawMode::dmHandleLine);
        if (line)
            line->SetSelected(true);
    };
    m_box->OnDrawPolygon = [this](TVekPolygon* p) {
        ReleaseModeButtons(Button("tbtnHandlePolygon"));
        Button("tbtnHandlePolygon")->setChecked(true);
        m_box->SetDrawMode(TBDrawMode::dmHandlePolygon);
        if (p)
            p->SetSelected(true);
        UpdateElementList();
    };
    m_box->OnPickPointMoved = [](TVekPickPoint*) {};
    m_box->OnGeometryChanged = [this](TVekPolygon*) { UpdateElementList(); };
    m_box->OnUpdFenByDialog = [this](TVekPolygon*, TVekGLine*) { UpdateElementList(); };
    m_box->OnWallLeftClicked = [this](TVekPolygon* p, TVekGLine* wall, const TFenestration& w, bool, bool) {
        if (!p || !wall)
            return;
        SelectElementByValue(w.Nr == -1 ? wall->ID : w.ID);
    };
    Button("tbtnDrawPolygon")->setChecked(true);
    m_box->SetDrawMode(TBDrawMode::dmDrawPolygon);
    Button("tbtnRasterize")->setChecked(true);
    Button("tbtnDimensioning")->setChecked(true);
    Button("tbtnInnerPolygonVisible")->setChecked(true);

    // a drawing area of most of the screen (the layout alone gives a strip of a few lines); the
    // form placement keeps the position only
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QSize avail = screen->availableGeometry().size();
        resize(QSize(avail.width() * 85 / 100, avail.height() * 85 / 100).expandedTo(minimumSizeHint()));
    }
    const QVariant pos = placementSettings().value(QStringLiteral("RoomCAD/Position"));
    if (pos.canConvert<QPoint>() && pos.isValid())
        move(pos.toPoint());
}

TfrmRoomCAD::~TfrmRoomCAD() = default;

QAction* TfrmRoomCAD::Button(const char* objectName) const
{
    return findChild<QAction*>(QString::fromLatin1(objectName));
}

void TfrmRoomCAD::buildToolBar()
{
    for (const ToolButton& b : kToolButtons) {
        QAction* a = m_toolBar->addAction(QString::fromUtf8(b.hint));
        a->setObjectName(QString::fromLatin1(b.name));
        a->setToolTip(QString::fromUtf8(b.hint));
        a->setCheckable(b.toggle);
    }
    auto on = [this](const char* name, auto fn) { connect(Button(name), &QAction::triggered, this, fn); };
    on("tbtnClose", [this] { close(); });
    on("tbtnDrawLine", [this] { chooseMode(Button("tbtnDrawLine"), TBDrawMode::dmDrawLine); });
    on("tbtnHandleLine", [this] { chooseMode(Button("tbtnHandleLine"), TBDrawMode::dmHandleLine); });
    on("tbtnDrawPolygon", [this] { chooseMode(Button("tbtnDrawPolygon"), TBDrawMode::dmDrawPolygon); });
    on("tbtnHandlePolygon", [this] { chooseMode(Button("tbtnHandlePolygon"), TBDrawMode::dmHandlePolygon); });
    on("tbtnDrawRect", [this] { tbtnDrawRectClick(); });
    on("tbtnInnerPolygonVisible", [this] {
        TBCadSettings s = m_box->GetSettings();
        s.InnerPolygonVisible = Button("tbtnInnerPolygonVisible")->isChecked();
        m_box->SetSettings(s);
    });
    on("tbtnCeilingWindow", [this] { tbtnCeilingWindowClick(); });
    on("tbtnDeleteActivated", [this] {
        TVekSurface& s = m_box->Surface();
        const int line = s.SelectedLineIndex();
        if (line >= 0)
            s.DeleteLine(line);
        const int poly = s.SelectedPolygonIndex();
        if (poly >= 0)
            s.DeletePolygon(poly);
        m_box->Canvas()->UpdateAll();
        UpdateElementList();
    });
    on("tbtnReset", [this] { tbtnResetClick(); });
    on("tbtnRefresh", [this] { m_box->Canvas()->UpdateAll(); });
    on("tbtnRasterize", [this] {
        TBCadSettings s = m_box->GetSettings();
        s.Rasterize = Button("tbtnRasterize")->isChecked();
        m_box->SetSettings(s);
    });
    on("tbtnDimensioning", [this] {
        TBCadSettings s = m_box->GetSettings();
        s.Dimensioning = Button("tbtnDimensioning")->isChecked();
        m_box->SetSettings(s);
    });
    on("tbtnSave", [this] { tbtnSaveClick(); });
    on("tbtnLoad", [this] { tbtnLoadClick(); });
    on("tbtnConfig", [this] { tbtnConfigClick(); });
}

void TfrmRoomCAD::buildSidePanel(QWidget* panel)
{
    auto* v = new QVBoxLayout(panel);
    m_elements = new QComboBox(panel);
    m_elements->setObjectName(QStringLiteral("cxImageComboBoxElements"));
    v->addWidget(m_elements);
    m_notebook = new QStackedWidget(panel);
    m_notebook->setObjectName(QStringLiteral("Notebook"));
    v->addWidget(m_notebook, 1);

    auto page = [this](const char* name) {
        auto* w = new QWidget(m_notebook);
        w->setObjectName(QString::fromLatin1(name));
        m_notebook->addWidget(w);
        return new QFormLayout(w);
    };
    auto edit = [panel](const char* name, bool readOnly = false) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        return e;
    };
    auto spin = [panel](const char* name) {
        auto* s = new QDoubleSpinBox(panel);
        s->setObjectName(QString::fromLatin1(name));
        s->setDecimals(2);
        s->setSingleStep(0.1);
        s->setMaximum(30);
        return s;
    };
    auto types = [panel](const char* name, const auto& items) {
        auto* c = new QComboBox(panel);
        c->setObjectName(QString::fromLatin1(name));
        for (const TypeItem& t : items)
            c->addItem(QString::fromUtf8(t.text), t.code);
        return c;
    };
    QFormLayout* room = page("Room");
    room->addRow(QStringLiteral("Bezeichnung Raum"), edit("edtRoomNotes"));
    room->addRow(QStringLiteral("Raumhöhe [m]"), spin("edtRoomHeight"));
    room->addRow(QStringLiteral("Fläche [m²]"), edit("edtRoomArea", true));
    room->addRow(QStringLiteral("Innenfläche [m²]"), edit("edtInnerRoomArea", true));
    QFormLayout* wall = page("Wall");
    wall->addRow(QStringLiteral("Bezeichnung Wand"), edit("edtWallNotes"));
    wall->addRow(QStringLiteral("Dicke [m]"), spin("edtWallThickness"));
    auto* wallType = new QComboBox(panel);
    wallType->setObjectName(QStringLiteral("cxImageComboBoxWallType"));
    wallType->addItem(QStringLiteral("Außenwand"), 0);
    wallType->addItem(QStringLiteral("Innenwand"), 1);
    wall->addRow(QStringLiteral("Wandtyp"), wallType);
    wall->addRow(QStringLiteral("Fläche [m²]"), edit("edtWallArea", true));
    QFormLayout* fen = page("Fenestration");
    fen->addRow(QStringLiteral("Bezeichnung Fenster"), edit("edtFenestrationNotes"));
    fen->addRow(QStringLiteral("Fläche [m²]"), edit("edtFenestrationArea", true));
    QFormLayout* floor = page("Floor");
    floor->addRow(QStringLiteral("Bezeichnung Boden"), edit("edtFloorName"));
    floor->addRow(QStringLiteral("Dicke [m]"), spin("edtFloorHeight"));
    floor->addRow(QStringLiteral("Bauteiltyp"), types("cbFloorType", kFloorTypes));
    floor->addRow(QStringLiteral("Fläche [m²]"), edit("edtFloorArea", true));
    QFormLayout* ceiling = page("Ceiling");
    ceiling->addRow(QStringLiteral("Bezeichnung Decke"), edit("edtCeilingName"));
    ceiling->addRow(QStringLiteral("Dicke [m]"), spin("edtCeilingHeight"));
    ceiling->addRow(QStringLiteral("Bauteiltyp"), types("cbCeilingType", kCeilingTypes));
    ceiling->addRow(QStringLiteral("Fläche [m²]"), edit("edtCeilingArea", true));

    connect(m_elements, &QComboBox::currentIndexChanged, this,
            [this] { cxImageComboBoxElementsPropertiesEditValueChanged(); });
    for (const char* n : {"edtRoomHeight", "edtFloorHeight", "edtCeilingHeight"})
        connect(findChild<QDoubleSpinBox*>(QString::fromLatin1(n)), &QDoubleSpinBox::valueChanged, this,
                [this] { edtRoomHeightPropertiesEditValueChanged(); });
    for (const char* n : {"edtRoomNotes", "edtFloorName", "edtCeilingName", "edtRoomArea", "edtInnerRoomArea",
                          "edtFloorArea", "edtCeilingArea"})
        connect(findChild<QLineEdit*>(QString::fromLatin1(n)), &QLineEdit::textChanged, this,
                [this] { edtRoomNotesPropertiesEditValueChanged(); });
    for (const char* n : {"edtWallNotes"}) {
        QLineEdit* e = findChild<QLineEdit*>(QString::fromLatin1(n));
        connect(e, &QLineEdit::textEdited, this, [this, e] { SetWallProperties(e); });
    }
    QDoubleSpinBox* thick = findChild<QDoubleSpinBox*>(QStringLiteral("edtWallThickness"));
    connect(thick, &QDoubleSpinBox::valueChanged, this, [this, thick] { SetWallProperties(thick); });
    connect(wallType, &QComboBox::activated, this, [this, wallType] { SetWallProperties(wallType); });
    QLineEdit* fenNotes = findChild<QLineEdit*>(QStringLiteral("edtFenestrationNotes"));
    connect(fenNotes, &QLineEdit::textEdited, this, [this, fenNotes] { SetFenestrationProperties(fenNotes); });
}

void TfrmRoomCAD::SetRoomDataSource(MemTable* rooms)
{
    m_rooms = rooms;
    delete m_binder;
    m_binder = nullptr;
    m_source = std::make_unique<wb::shell::DataSource>(rooms);
    m_binder = new wb::shell::FieldBinder(m_source.get(), this, this);
    const std::pair<const char*, const char*> binds[] = {
        {"edtRoomNotes", "Bauteilname"}, {"edtRoomHeight", "Height"},     {"edtFloorName", "FloorName"},
        {"edtFloorHeight", "FloorHeight"}, {"cbFloorType", "FloorType"},  {"edtCeilingName", "CeilingName"},
        {"edtCeilingHeight", "CeilingHeight"}, {"cbCeilingType", "CeilingType"}};
    for (const auto& [w, f] : binds)
        m_binder->bind(QString::fromLatin1(w), QString::fromLatin1(f));
    m_binder->refresh();
}

void TfrmRoomCAD::ensureRoomEdit()
{
    if (m_rooms)
        wb::project::TProjectModel::EnsureEditMode(*m_rooms);
}

TVekPolygon* TfrmRoomCAD::roomPolygon() const
{
    const auto& polys = m_box->Surface().Polygons;
    return polys.empty() ? nullptr : polys[0].get();
}

void TfrmRoomCAD::chooseMode(QAction* button, TBDrawMode mode)
{
    if (button->isChecked()) {
        ReleaseModeButtons(button);
        m_box->SetDrawMode(mode);
    } else
        m_box->SetDrawMode(TBDrawMode::dmIdle);
}

void TfrmRoomCAD::ReleaseModeButtons(QAction* except)
{
    for (const char* n : kModeButtons)
        if (QAction* a = Button(n); a != except)
            a->setChecked(false);
}

TWall TfrmRoomCAD::FindWall(int nr) const
{
    return FindCadWall(m_box->GetRoom(), nr);
}

TFenestration TfrmRoomCAD::FindFenestration(int nr) const
{
    for (const TFenestration& f : m_box->GetRoom().Fenestrations)
        if (f.Nr == nr)
            return f;
    return TFenestration{};
}

int TfrmRoomCAD::selectedTag() const
{
    return m_elements->currentData(roleTag).toInt();
}

void TfrmRoomCAD::UpdateElementList()
{
    if (m_updating)
        return;
    m_updating = true;
    m_elements->clear();
    TVekPolygon* poly = roomPolygon();
    if (!poly) {
        m_updating = false;
        return;
    }
    poly->SetHeight(findChild<QDoubleSpinBox*>(QStringLiteral("edtRoomHeight"))->value());
    auto add = [this](const QString& text, int image, int tag, int value) {
        m_elements->addItem(text);
        const int i = m_elements->count() - 1;
        m_elements->setItemData(i, image, roleImage);
        m_elements->setItemData(i, tag, roleTag);
        m_elements->setItemData(i, value, roleValue);
    };
    add(QStringLiteral("Raum"), 0, 0, 0);
    const TRoom room = m_box->GetRoom();
    auto roomId = [this](const char* field) {
        int id = m_rooms ? m_rooms->fieldByName(QString::fromLatin1(field)).asInteger() : 0;
        if (id == 0 && m_rooms && m_model) {
            id = m_model->GetNextID();
            ensureRoomEdit();
            m_rooms->fieldByName(QString::fromLatin1(field)).setAsInteger(id);
        }
        return id;
    };
    for (const TWall& w : room.Walls) {
        if (w.Nr > 0) {
            int id = w.ID;
            if (id == 0 && m_model) {
                const int index = poly->IndexOfWallNr(w.Nr);
                if (index >= 0) {
                    id = m_model->GetNextID();
                    poly->GetWall(index)->ID = id;
                }
            }
            add(QStringLiteral("Wand ") + QString::number(w.Nr), 1, w.Nr, id);
        } else if (w.Nr == 0)
            add(QStringLiteral("Deckenfläche"), 1, 0, roomId("CeilingID"));
        else if (w.Nr == -1)
            add(QStringLiteral("Bodenfläche"), 1, -1, roomId("FloorID"));
    }
    // the polygons and window records the entries were built from, in the same order
    std::vector<TVekPolygon*> skylights;
    for (size_t k = 1; k < m_box->Surface().Polygons.size(); ++k) {
        TVekPolygon* s = m_box->Surface().Polygons[k].get();
        if (s->GetKind() == pkSkylight && s->Count() == 4)
            skylights.push_back(s);
    }
    size_t sky = 0;
    QHash<int, int> perWall;
    for (const TFenestration& f : room.Fenestrations) {
        int id = f.ID;
        if (f.Wall < 1) {
            TVekPolygon* s = sky < skylights.size() ? skylights[sky] : nullptr;
            ++sky;
            if (id == 0 && s && m_model)
                s->ID = id = m_model->GetNextID();
        } else {
            const int k = perWall[f.Wall]++;
            const int index = poly->IndexOfWallNr(f.Wall);
            if (id == 0 && index >= 0 && m_model) {
                TVekGLine* l = poly->GetWall(index);
                if (k < l->Windows.size())
                    l->Windows[k].ID = id = m_model->GetNextID();
            }
        }
        add((f.Wall < 1 ? QStringLiteral("Dachfenster ") : QStringLiteral("Fenster ")) + QString::number(f.Nr), 2, f.Nr,
            id);
    }
    m_updating = false;
    m_elements->setCurrentIndex(0);
    cxImageComboBoxElementsPropertiesEditValueChanged();
}

void TfrmRoomCAD::SelectElementByValue(int value)
{
    for (int i = 0; i < m_elements->count(); ++i)
        if (m_elements->itemData(i, roleValue).toInt() == value) {
            m_elements->setCurrentIndex(i);
            return;
        }
}

void TfrmRoomCAD::cxImageComboBoxElementsPropertiesEditValueChanged()
{
    TVekPolygon* poly = roomPolygon();
    if (!poly || m_updating || m_elements->currentIndex() < 0)
        return;
    m_updating = true;
    const int image = m_elements->currentData(roleImage).toInt();
    const int tag = selectedTag();
    auto text = [this](const char* name, const QString& t) { findChild<QLineEdit*>(QString::fromLatin1(name))->setText(t); };
    if (image == 0) {
        m_notebook->setCurrentIndex(0);
        text("edtRoomArea", areaText(poly->GetAreaM2()));
        text("edtInnerRoomArea", areaText(m_box->GetRoom().AreaInner));
    } else if (image == 1) {
        const TWall w = FindWall(tag);
        if (w.Nr > 0) {
            m_notebook->setCurrentIndex(1);
            text("edtWallNotes", w.Notes);
            findChild<QDoubleSpinBox*>(QStringLiteral("edtWallThickness"))->setValue(w.d);
            text("edtWallArea", areaText(w.Area));
            findChild<QComboBox*>(QStringLiteral("cxImageComboBoxWallType"))->setCurrentIndex(w.Typ == 0 ? 0 : 1);
        } else if (w.Nr == -1) {
            m_notebook->setCurrentIndex(3);
            text("edtFloorArea", areaText(poly->GetAreaM2()));
        } else {
            m_notebook->setCurrentIndex(4);
            text("edtCeilingArea", areaText(poly->GetAreaM2()));
        }
    } else if (image == 2) {
        const TFenestration f = FindFenestration(tag);
        if (f.Nr > 0) {
            m_notebook->setCurrentIndex(2);
            text("edtFenestrationNotes", f.Notes);
            text("edtFenestrationArea", areaText(f.Area));
        }
    }
    m_updating = false;
}

void TfrmRoomCAD::edtRoomHeightPropertiesEditValueChanged()
{
    if (TVekPolygon* poly = roomPolygon()) {
        poly->SetHeight(findChild<QDoubleSpinBox*>(QStringLiteral("edtRoomHeight"))->value());
        poly->Recalculate();
    }
}

void TfrmRoomCAD::edtRoomNotesPropertiesEditValueChanged()
{
    if (TVekPolygon* poly = roomPolygon())
        poly->Notes = findChild<QLineEdit*>(QStringLiteral("edtRoomNotes"))->text();
}

void TfrmRoomCAD::SetWallProperties(QObject* sender)
{
    TVekPolygon* poly = roomPolygon();
    if (!poly || m_updating)
        return;
    const int index = poly->IndexOfWallNr(selectedTag());
    if (index < 0 || selectedTag() <= 0)
        return;
    TVekGLine* l = poly->GetWall(index);
    if (sender == findChild<QDoubleSpinBox*>(QStringLiteral("edtWallThickness")))
        l->SetThickness(static_cast<QDoubleSpinBox*>(sender)->value());
    else if (sender == findChild<QComboBox*>(QStringLiteral("cxImageComboBoxWallType")))
        l->IsOuterWall = static_cast<QComboBox*>(sender)->currentIndex() == 0;
    else if (sender == findChild<QLineEdit*>(QStringLiteral("edtWallNotes")))
        l->Notes = static_cast<QLineEdit*>(sender)->text();
    poly->Recalculate();
    m_box->Canvas()->UpdateAll();
}

void TfrmRoomCAD::SetFenestrationProperties(QObject* sender)
{
    TVekPolygon* poly = roomPolygon();
    if (!poly || m_updating)
        return;
    const TFenestration f = FindFenestration(selectedTag());
    if (f.Nr <= 0 || sender != findChild<QLineEdit*>(QStringLiteral("edtFenestrationNotes")))
        return;
    const QString notes = static_cast<QLineEdit*>(sender)->text();
    if (f.Wall <= 0) {
        int k = 0;
        const TRoom room = m_box->GetRoom();
        for (const TFenestration& g : room.Fenestrations) {
            if (g.Nr == f.Nr)
                break;
            if (g.Wall <= 0)
                ++k;
        }
        int seen = 0;
        for (size_t i = 1; i < m_box->Surface().Polygons.size(); ++i) {
            TVekPolygon* s = m_box->Surface().Polygons[i].get();
            if (s->GetKind() != pkSkylight || s->Count() != 4)
                continue;
            if (seen++ == k) {
                s->Notes = notes;
                break;
            }
        }
        m_box->Canvas()->UpdateAll();
    } else {
        const int index = poly->IndexOfWallNr(f.Wall);
        if (index < 0)
            return;
        TVekGLine* l = poly->GetWall(index);
        for (TBFenestration& w : l->Windows)
            if (w.ID == f.ID && w.Point1 == f.Point1) {
                w.Notes = notes;
                break;
            }
    }
}

void TfrmRoomCAD::CadBoxSetWallProperties(TVekPolygon* sender, double& height, double& thickness, bool& isOuterwall,
                                          int& deviceID, QString& notes)
{
    (void)deviceID;
    if (!sender || sender->CurrentWallIndex < 0 || sender->CurrentWallIndex >= sender->Count())
        return;
    TVekGLine* line = sender->GetWall(sender->CurrentWallIndex);
    TfrmSetWallProperties d(this, ui());
    d.CaptionText = QStringLiteral("Bearbeiten Daten für Wand Nr=") + QString::number(line->Nr);
    d.Height = height;
    d.Thickness = thickness;
    d.IsOuterwall = isOuterwall;
    d.Notes = notes;
    const int r = ExecWallDialog ? ExecWallDialog(d) : d.exec();
    if (r != mrOk)
        return;
    height = d.Height;
    thickness = d.Thickness;
    isOuterwall = d.IsOuterwall;
    notes = d.Notes;
    if (d.SetAll)
        for (int i = 0; i < sender->Count(); ++i) {
            sender->GetWall(i)->IsOuterWall = d.IsOuterwall;
            sender->GetWall(i)->SetThickness(d.Thickness);
        }
}

void TfrmRoomCAD::tbtnDrawRectClick()
{
    if (m_box->AddRectangleRoom()) {
        ReleaseModeButtons(nullptr);
        Button("tbtnHandlePolygon")->setChecked(true);
        m_box->SetDrawMode(TBDrawMode::dmHandlePolygon);
    }
}

void TfrmRoomCAD::tbtnCeilingWindowClick()
{
    if (m_box->AddCeilingWindow(-1, -1)) {
        ReleaseModeButtons(nullptr);
        Button("tbtnHandlePolygon")->setChecked(true);
        m_box->SetDrawMode(TBDrawMode::dmHandlePolygon);
        UpdateElementList();
    }
}

void TfrmRoomCAD::tbtnResetClick()
{
    if (!Ask(QString::fromUtf8(kResetRoomQuestion)))
        return;
    m_box->Clear();
    ReleaseModeButtons(nullptr);
    Button("tbtnDrawPolygon")->setChecked(true);
    m_box->SetDrawMode(TBDrawMode::dmDrawPolygon);
    UpdateElementList();
}

void TfrmRoomCAD::tbtnConfigClick()
{
    m_box->ShowConfig();
    const TBCadSettings s = m_box->GetSettings();
    Button("tbtnRasterize")->setChecked(s.Rasterize);
    Button("tbtnDimensioning")->setChecked(s.Dimensioning);
}

void TfrmRoomCAD::tbtnSaveClick()
{
    try {
        QString message;
        if (!m_box->ValidateGeometry(message))
            throw EGUIException(message);
        const QString file = ui()->SaveTxtDialog(QStringLiteral("Projekt.txt"));
        if (!file.isEmpty())
            m_box->SaveToFile(file);
    } catch (const std::exception& e) {
        ui()->ShowError(QStringLiteral("Fehler: ") + QString::fromUtf8(e.what()));
    }
}

void TfrmRoomCAD::tbtnLoadClick()
{
    try {
        const QString file = ui()->OpenTxtDialog();
        if (!file.isEmpty())
            m_box->LoadFromFile(file);
    } catch (const std::exception& e) {
        ui()->ShowError(QStringLiteral("Fehler: ") + QString::fromUtf8(e.what()));
    }
    UpdateElementList();
}

void TfrmRoomCAD::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    UpdateElementList();
    if (TVekPolygon* poly = roomPolygon())
        poly->SetHeight(findChild<QDoubleSpinBox*>(QStringLiteral("edtRoomHeight"))->value());
    if (!m_pendingError.isEmpty())
        ui()->ShowError(std::exchange(m_pendingError, QString()));
}

void TfrmRoomCAD::closeEvent(QCloseEvent* e)
{
    placementSettings().setValue(QStringLiteral("RoomCAD/Position"), pos());
    QDialog::closeEvent(e);
}

void btnRoomGeometryClick(wb::project::TProjectModel& model, QWidget* owner,
                          const std::function<void(TfrmRoomCAD&)>& exec)
{
    if (model.Tables().ProjektTabelle->fieldByName(QStringLiteral("EAWLocked")).asBoolean())
        return;
    wb::project::TPrjTables2* t = model.VariantTables(model.CurrentVariant());
    if (!t || !t->RoomTabelle)
        return;
    MemTable& r = *t->RoomTabelle;
    wb::project::TProjectModel::EnsureEditMode(r);
    TfrmRoomCAD w(owner, &model);
    w.SetRoomDataSource(&r);
    const QString stored = r.fieldByName(QStringLiteral("Geometrie")).asString();
    bool unreadable = false;
    if (!stored.trimmed().isEmpty()) {
        try {
            wb::shell::LoadProgressDialog progress(owner, QStringLiteral("Die Raumgeometrie wird geladen ..."));
            w.CadBox()->SetRoomText(stored, &progress); // a cancel opens the window as for an unreadable text
        } catch (const std::exception& e) {
            unreadable = true;
            w.ShowErrorOnOpen(QString::fromUtf8(e.what()));
        }
    }
    if (exec)
        exec(w);
    else
        w.exec();
    const QString text = StoredRoomText(w.CadBox()->GetRoom());
    if (unreadable && text.isEmpty())
        return; // nothing new drawn: the stored text stays
    wb::project::TProjectModel::EnsureEditMode(r);
    r.fieldByName(QStringLiteral("Geometrie")).setAsString(text);
}

} // namespace wb::cad
