#include "components/constructionui/BuildUpWindow.h"

#include "components/constructionui/BuildUpDialogs.h"
#include "components/drawing/CrossSection.h"
#include "components/forms/FormPlacement.h"
#include "components/forms/LexTree.h"
#include "components/forms/SmallDialogs.h"
#include "shell/app/MessageBoxes.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/dataext/DataSource.h"
#include "shell/dataui/FieldBinder.h"
#include "shell/dataui/TableModel.h"
#include "shell/base/SafeFile.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace wb::components {

using shell::MemTable;

namespace {

constexpr int kPictureWidth = 405, kPictureHeight = 102;

QLineEdit* lineEdit(QWidget* parent, const char* name, bool readOnly = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(readOnly);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// The material list's columns with their captions (the rest are hidden).
struct ListColumn {
    const char* field;
    const char* caption;
};
constexpr ListColumn kListColumns[] = {
    {"Baustoff", "Baustoff"},           {"Wärmeleitfähigkeit", "Wärmeleitfähigkeit"},
    {"Dichte", "Dichte"},               {"Wärmekapazität", "c [kJ/(kgK)]"},
    {"Diffusion min.", "Diffusion min."}, {"Diffusion max.", "Diffusion max."},
    {"LAM verwenden", "R verwenden"},   {"Wärmewiderstand", "R"},
    {"TWD", "TWD"},                     {"gTWD", "gTWD"},
    {"Sd verwenden", "Sd verwenden"},   {"Sd (const.)", "Sd (const.)"},
    {"Abkürzung", "Abkürzung"},         {"Kategorie", "Kategorie"},
    {"Typ", "Typ"},
};

// The material list shows the category by its name and the kind of entry in words.
class MaterialListModel : public QIdentityProxyModel {
public:
    MaterialListModel(shell::TableModel* source, MemTable* categories, QObject* parent)
        : QIdentityProxyModel(parent), m_categories(categories)
    {
        setSourceModel(source);
        m_kategorie = source->columnOfField(QStringLiteral("Kategorie"));
        m_typ = source->columnOfField(QStringLiteral("Typ"));
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant v = QIdentityProxyModel::data(index, role);
        if (role != Qt::DisplayRole || v.isNull() || !v.isValid())
            return v;
        if (index.column() == m_typ)
            return v.toInt() == 1 ? QStringLiteral("DIN-Baustoffe") : QStringLiteral("eigene Baustoffe");
        if (index.column() == m_kategorie && m_categories && m_categories->active()) {
            const QVariant name = m_categories->lookup(QStringLiteral("Nr"), {v.toInt()}, QStringLiteral("Typ"));
            return name.isValid() && !name.isNull() ? name : v;
        }
        return v;
    }

private:
    MemTable* m_categories;
    int m_kategorie = -1, m_typ = -1;
};

} // namespace

// The editor's questions and boxes through the program's message boxes and dialogs.
class TfrmBauteilBearbeiten::Ui : public IBuildUpUi {
public:
    explicit Ui(TfrmBauteilBearbeiten* w) : m_w(w) {}
    bool AskAbbreviation(const QString& name, QString& abbreviation) override
    {
        TAbkuerzungDialog d(m_w, name);
        if (m_w->ExecDialog(d) != QDialog::Accepted)
            return false;
        abbreviation = d.EingabeEdit->text();
        return true;
    }
    void Error(const QString& text) override
    {
        shell::messageBox(m_w, QMessageBox::Critical, QStringLiteral("Fehler"), text);
    }
    void Warning(const QString& text) override
    {
        shell::messageBox(m_w, QMessageBox::Warning, QStringLiteral("Warnung"), text);
    }
    bool Confirm(const QString& text) override
    {
        return shell::messageBox(m_w, QMessageBox::Question, QStringLiteral("Bestätigung"), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    }

private:
    TfrmBauteilBearbeiten* m_w;
};

TfrmBauteilBearbeiten::TfrmBauteilBearbeiten(QWidget* owner, MemTable* dataset, int mode, const TBuildUpTables& tables,
                                             const TBuildUpSettings& settings, IBuildUpOwner* projectOwner)
    : QDialog(owner), m_dataset(dataset), m_tables(tables), m_settings(settings), m_owner(projectOwner),
      m_ui(std::make_unique<Ui>(this)), m_image(kPictureWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied)
{
    setObjectName(QStringLiteral("frmBauteilBearbeiten"));
    setWindowTitle(QStringLiteral("Bauteilaufbau bearbeiten"));
    m_image.fill(Qt::white);

    // head: name, type, resistances, correction, category
    dbedtName = lineEdit(this, "dbedtName");
    TypDBLookupCombo = new QComboBox(this);
    TypDBLookupCombo->setObjectName(QStringLiteral("TypDBLookupCombo"));
    dbedtAi = lineEdit(this, "dbedtAi");
    dbedtAa = lineEdit(this, "dbedtAa");
    dbedtRDIN = lineEdit(this, "dbedtRDIN");
    dbedtRPauschal = lineEdit(this, "dbedtRPauschal");
    dbbeDeltaU = lineEdit(this, "dbbeDeltaU");
    btnDeltaU = new QToolButton(this);
    btnDeltaU->setObjectName(QStringLiteral("btnDeltaU"));
    btnDeltaU->setText(QStringLiteral("..."));
    lblDeltaU = new QLabel(QStringLiteral("Korrektur &U-Wert"), this);
    lblDeltaU->setObjectName(QStringLiteral("lblDeltaU"));
    lblDeltaU->setBuddy(dbbeDeltaU);
    lblKategorie = new QLabel(QStringLiteral("Kategorie"), this);
    lblKategorie->setObjectName(QStringLiteral("lblKategorie"));
    dbcbKategorie = new QComboBox(this);
    dbcbKategorie->setObjectName(QStringLiteral("dbcbKategorie"));
    const char* categories[] = {"Neubau", "Altbau", "Sanierung", "Pauschalwert Altbau"};
    for (int i = 0; i < 4; ++i)
        dbcbKategorie->addItem(QString::fromUtf8(categories[i]), i);
    lblEinheit = new QLabel(this);
    lblEinheit->setObjectName(QStringLiteral("lblEinheit"));

    auto* head = new QGridLayout;
    int r = 0;
    auto row = [&](const QString& caption, QWidget* w, QWidget* extra = nullptr) {
        auto* l = new QLabel(caption, this);
        head->addWidget(l, r, 0);
        head->addWidget(w, r, 1);
        if (extra)
            head->addWidget(extra, r, 2);
        ++r;
    };
    row(QStringLiteral("Name"), dbedtName);
    row(QStringLiteral("Bauteiltyp"), TypDBLookupCombo);
    row(QStringLiteral("Rsi [m²K/W]"), dbedtAi);
    row(QStringLiteral("Rse [m²K/W]"), dbedtAa);
    row(QStringLiteral("R DIN [m²K/W]"), dbedtRDIN);
    row(QStringLiteral("R pauschal [m²K/W]"), dbedtRPauschal);
    head->addWidget(lblDeltaU, r, 0);
    head->addWidget(dbbeDeltaU, r, 1);
    head->addWidget(btnDeltaU, r++, 2);
    head->addWidget(lblKategorie, r, 0);
    head->addWidget(dbcbKategorie, r++, 1);

    // layers
    sbLayers = new QScrollArea(this);
    sbLayers->setObjectName(QStringLiteral("sbLayers"));
    sbLayers->setWidgetResizable(true);
    m_layerBox = new QWidget;
    m_layerLayout = new QVBoxLayout(m_layerBox);
    m_layerLayout->setContentsMargins(0, 0, 0, 0);
    m_layerLayout->setSpacing(0);
    m_layerLayout->addStretch();
    sbLayers->setWidget(m_layerBox);
    btnNewLayer = button(this, "btnNewLayer", QStringLiteral("Neu"));
    btnInsertFrame = button(this, "btnInsertFrame", QStringLiteral("Einfügen"));
    btnDeleteLayer = button(this, "btnDeleteLayer", QStringLiteral("Löschen"));
    btnUp = button(this, "btnUp", QStringLiteral("nach oben"));
    btnDown = button(this, "btnDown", QStringLiteral("nach unten"));
    btnDeleteAll = button(this, "btnDeleteAll", QStringLiteral("Alles löschen"));
    auto* layerButtons = new QHBoxLayout;
    layerButtons->addWidget(lblEinheit);
    for (QPushButton* b : {btnNewLayer, btnInsertFrame, btnDeleteLayer, btnUp, btnDown, btnDeleteAll})
        layerButtons->addWidget(b);
    layerButtons->addStretch();

    SchichtPopupMenu = new QMenu(this);
    SchichtPopupMenu->setObjectName(QStringLiteral("SchichtPopupMenu"));
    SchichtPopupMenu->addAction(QStringLiteral("Neue Schicht anfügen"), this, [this] { btnNewLayerClick(); });
    SchichtPopupMenu->addAction(QStringLiteral("Zeile oberhalb einfügen"), this, [this] { btnInsertFrameClick(); });
    SchichtPopupMenu->addAction(QStringLiteral("aktive Zeile löschen"), this, [this] { btnDeleteLayerClick(); });
    SchichtPopupMenu->addAction(QStringLiteral("aktive Zeile nach oben"), this, [this] { btnUpClick(); });
    SchichtPopupMenu->addAction(QStringLiteral("aktive Zeile nach unten"), this, [this] { btnDownClick(); });

    // results and picture
    edtUWert = lineEdit(this, "edtUWert", true);
    edtRWert = lineEdit(this, "edtRWert", true);
    edtTauwasser = lineEdit(this, "edtTauwasser", true);
    edtVerdunstung = lineEdit(this, "edtVerdunstung", true);
    edtTAV = lineEdit(this, "edtTAV", true);
    edtPhase = lineEdit(this, "edtPhase", true);
    auto* results = new QGridLayout;
    const std::pair<const char*, QLineEdit*> resultRows[] = {{"U-Wert", edtUWert},         {"R-Wert", edtRWert},
                                                           {"Tauwasser", edtTauwasser},   {"Verdunstung", edtVerdunstung},
                                                           {"TAV", edtTAV},               {"Phasenverschiebung", edtPhase}};
    int k = 0;
    for (const auto& [caption, e] : resultRows) {
        results->addWidget(new QLabel(QString::fromUtf8(caption), this), k / 2, (k % 2) * 2);
        results->addWidget(e, k / 2, (k % 2) * 2 + 1);
        ++k;
    }
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(kPictureWidth, kPictureHeight);

    // commands
    btnAutoname = button(this, "btnAutoname", QStringLiteral("Autoname"));
    btnDatenbank = button(this, "btnDatenbank", QStringLiteral("Datenbank"));
    btnKopieren = button(this, "btnKopieren", QStringLiteral("Kopie in DB"));
    btnBaustoffNeu = button(this, "btnBaustoffNeu", QStringLiteral("neuer Baustoff"));
    btnBeschreibung = button(this, "btnBeschreibung", QStringLiteral("Beschreibung"));
    btnOK = button(this, "btnOK", QStringLiteral("Schließen"));
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {btnAutoname, btnDatenbank, btnKopieren, btnBaustoffNeu, btnBeschreibung})
        commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(btnOK);

    // the material list
    dbgridBSTLookup = new QTableView(this);
    dbgridBSTLookup->setObjectName(QStringLiteral("dbgridBSTLookup"));
    dbgridBSTLookup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgridBSTLookup->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgridBSTLookup->setDragEnabled(true);
    lblBSTCount = new QLabel(this);
    lblBSTCount->setObjectName(QStringLiteral("lblBSTCount"));
    auto* list = new QVBoxLayout;
    list->addWidget(new QLabel(QStringLiteral("Baustoff - Datenbank:"), this));
    list->addWidget(dbgridBSTLookup);
    list->addWidget(lblBSTCount);

    auto* left = new QVBoxLayout;
    left->addLayout(head);
    left->addLayout(layerButtons);
    left->addWidget(sbLayers, 1);
    left->addLayout(results);
    left->addWidget(Image1);
    left->addLayout(commands);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(list, 2);

    // FormCreate: unit, state, lists, bindings
    m_state = std::make_unique<TBuildUpEditor>(TBuildUpContext{m_dataset, mode, m_tables.Materials, m_tables.Types,
                                                               m_settings.UseCentimetres, m_settings.Autoname,
                                                               m_owner, m_ui.get()});
    m_state->ClearPicture = [this] { m_image.fill(Qt::white); };
    lblEinheit->setText(m_state->UnitLabel());

    m_source = std::make_unique<shell::DataSource>(m_dataset);
    m_typeSource = std::make_unique<shell::DataSource>(m_tables.Types);
    m_binder = new shell::FieldBinder(m_source.get(), this, this);
    m_binder->bind(QStringLiteral("dbedtName"), QStringLiteral("Name"));
    if (m_tables.Types)
        m_binder->bindLookup(QStringLiteral("TypDBLookupCombo"), QStringLiteral("Bauteiltyp"), m_typeSource.get(),
                             QStringLiteral("Nr."), QStringLiteral("Bauteiltyp"));
    m_binder->bind(QStringLiteral("dbedtAi"), QStringLiteral("Ai"));
    m_binder->bind(QStringLiteral("dbedtAa"), QStringLiteral("Aa"));
    m_binder->bind(QStringLiteral("dbedtRDIN"), QStringLiteral("RDIN"));
    m_binder->bind(QStringLiteral("dbedtRPauschal"), QStringLiteral("RWert pauschal"));
    m_binder->bind(QStringLiteral("dbbeDeltaU"), QStringLiteral("kkorr"));
    if (m_dataset->findField(QStringLiteral("Kategorie")).isValid())
        m_binder->bind(QStringLiteral("dbcbKategorie"), QStringLiteral("Kategorie"));
    connect(m_binder, &shell::FieldBinder::fieldChanged, this, [this](const QString& f) {
        if (f.compare(QLatin1String("Bauteiltyp"), Qt::CaseInsensitive) == 0) {
            if (!m_ignoreType)
                run([this] { m_state->TypeChange(); });
        } else if (f.compare(QLatin1String("RWert pauschal"), Qt::CaseInsensitive) == 0
                   || f.compare(QLatin1String("kkorr"), Qt::CaseInsensitive) == 0) {
            run([this] { m_state->Recalculate(); });
        }
    });

    if (m_tables.MaterialList) {
        m_listSource = std::make_unique<shell::DataSource>(m_tables.MaterialList);
        m_listModel = new shell::TableModel(m_listSource.get(), this);
        dbgridBSTLookup->setModel(new MaterialListModel(m_listModel, m_tables.Categories, this));
        QList<std::pair<QString, QString>> columns;
        for (const ListColumn& lc : kListColumns)
            columns.push_back({QString::fromUtf8(lc.field), QString::fromUtf8(lc.caption)});
        shell::showColumns(*dbgridBSTLookup, columns);
        QFile layout(layoutFile());
        if (layout.open(QIODevice::ReadOnly))
            shell::restoreColumnLayout(*dbgridBSTLookup, layout.readAll()); // errors ignored
        const int n = m_listModel->rowCount();
        lblBSTCount->setText(n == 0 ? QStringLiteral("<Keine Baustoffe vorhanden>")
                                    : QString::number(n) + QStringLiteral(" Baustoffe"));
        connect(dbgridBSTLookup, &QTableView::doubleClicked, this,
                [this](const QModelIndex& i) { MaterialDoubleClick(i.row()); });
    }

    const bool database = mode == 0;
    btnDatenbank->setVisible(!database);
    btnKopieren->setVisible(!database);
    btnBeschreibung->setVisible(!database);
    lblKategorie->setVisible(database);
    dbcbKategorie->setVisible(database);
    dbcbKategorie->setEnabled(database);
    btnDeltaU->setEnabled(!database);

    connect(btnNewLayer, &QPushButton::clicked, this, &TfrmBauteilBearbeiten::btnNewLayerClick);
    connect(btnInsertFrame, &QPushButton::clicked, this, &TfrmBauteilBearbeiten::btnInsertFrameClick);
    connect(btnDeleteLayer, &QPushButton::clicked, this, &TfrmBauteilBearbeiten::btnDeleteLayerClick);
    connect(btnUp, &QPushButton::clicked, this, &TfrmBauteilBearbeiten::btnUpClick);
    connect(btnDown, &QPushButton::clicked, this, &TfrmBauteilBearbeiten::btnDownClick);
    connect(btnDeleteAll, &QPushButton::clicked, this, &TfrmBauteilBearbeiten::btnDeleteAllClick);
    connect(btnAutoname, &QPushButton::clicked, this, &TfrmBauteilBearbeiten::btnAutonameClick);
    connect(btnDatenbank, &QPushButton::clicked, this, &TfrmBauteilBearbeiten::btnDatenbankClick);
    connect(btnKopieren, &QPushButton::clicked, this, &TfrmBauteilBearbeiten::btnKopierenClick);
    connect(btnBaustoffNeu, &QPushButton::clicked, this, &TfrmBauteilBearbeiten::btnBaustoffNeuClick);
    connect(btnBeschreibung, &QPushButton::clicked, this, &TfrmBauteilBearbeiten::btnBeschreibungClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmBauteilBearbeiten::btnOKClick);
    connect(btnDeltaU, &QToolButton::clicked, this, &TfrmBauteilBearbeiten::dbbeDeltaUButtonClick);
    restorePlacement(this, QStringLiteral("Bauteil"));
}

TfrmBauteilBearbeiten::~TfrmBauteilBearbeiten()
{
    if (!m_closed)
        formClose();
}

QString TfrmBauteilBearbeiten::layoutFile() const
{
    return m_settings.ConfigDir.isEmpty() ? QString() : QDir(m_settings.ConfigDir).filePath(QStringLiteral("BauteilBst.dat"));
}

QVector<TMaterialItem> TfrmBauteilBearbeiten::materialItems() const
{
    QVector<TMaterialItem> items;
    MemTable* t = m_tables.MaterialList;
    if (!t || !t->active())
        return items;
    const int name = t->fieldIndex(QStringLiteral("Baustoff")), guid = t->fieldIndex(QStringLiteral("GUID"));
    const quint64 bm = t->bookmark();
    t->first();
    while (!t->eof()) {
        items.push_back({t->value(name).toString(), t->value(guid).toString()});
        t->next();
    }
    t->gotoBookmark(bm);
    return items;
}

template <class F>
void TfrmBauteilBearbeiten::run(F&& f)
{
    {
        QPainter painter(&m_image);
        TCrossSectionDrawing drawing(&painter);
        m_state->SetPicture(&drawing, kPictureWidth, kPictureHeight);
        try {
            f();
        } catch (...) {
            m_state->SetPicture(nullptr, 0, 0);
            throw;
        }
        m_state->SetPicture(nullptr, 0, 0);
    }
    Image1->setPixmap(QPixmap::fromImage(m_image));
    showResults();
}

void TfrmBauteilBearbeiten::showResults()
{
    const TResultTexts& t = m_state->Results();
    edtUWert->setText(t.UWert);
    edtRWert->setText(t.RWert);
    edtTauwasser->setText(t.Tauwasser);
    edtVerdunstung->setText(t.Verdunstung);
    edtTAV->setText(t.TAV);
    edtPhase->setText(t.Phase);
    QPalette pal = lblDeltaU->palette();
    pal.setColor(QPalette::WindowText, m_state->DeltaULabelHighlighted() ? Qt::blue : Qt::black);
    lblDeltaU->setPalette(pal);
}

void TfrmBauteilBearbeiten::rebuildFrames()
{
    for (TLayerFrame* f : m_frames)
        delete f;
    m_frames.clear();
    const QVector<TMaterialItem> items = materialItems();
    const std::vector<TLayerRow>& rows = m_state->Layers();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* f = new TLayerFrame(m_layerBox, m_state->UnitFactor(), items);
        f->SetLayerNr(int(i) + 1);
        f->SetRow(rows[i]);
        f->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(f, &QWidget::customContextMenuRequested, this,
                [this, f](const QPoint& p) { SchichtPopupMenu->popup(f->mapToGlobal(p)); });
        connect(f, &TLayerFrame::clicked, this, [this](TLayerFrame* frame) {
            m_state->Select(frameIndex(frame), frame->SelectedLookup());
            showSelection();
        });
        connect(f, &TLayerFrame::valueChanged, this, [this](TLayerFrame* frame) {
            const int i = frameIndex(frame);
            run([this, i, frame] { m_state->SetLayer(i, frame->Row()); });
        });
        connect(f, &TLayerFrame::wedgeRequested, this, &TfrmBauteilBearbeiten::WedgeButtonClick);
        m_layerLayout->insertWidget(int(i), f);
        f->show();
        m_frames << f;
    }
    // tab order follows the layer numbers
    for (int i = 1; i < m_frames.size(); ++i)
        setTabOrder(m_frames[i - 1]->edtV, m_frames[i]->cbSTyp);
    showSelection();
}

void TfrmBauteilBearbeiten::showSelection()
{
    for (int i = 0; i < m_frames.size(); ++i) {
        const bool on = i == m_state->Selected();
        m_frames[i]->SetSelected(on);
        if (on)
            m_frames[i]->SelectLookup(m_state->ActiveLookup());
    }
}

void TfrmBauteilBearbeiten::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    run([this] { m_state->LoadLayersFromMemo(); });
    rebuildFrames();
    m_state->Activate();
}

void TfrmBauteilBearbeiten::btnNewLayerClick()
{
    run([this] { m_state->NewLayer(); });
    rebuildFrames();
    if (!m_frames.isEmpty() && m_state->Selected() >= 0)
        m_frames[m_state->Selected()]->lbBST1->setFocus();
}

void TfrmBauteilBearbeiten::btnInsertFrameClick()
{
    const int before = m_state->Count();
    m_state->InsertLayer();
    rebuildFrames();
    if (m_state->Count() > before)
        m_frames[m_state->Selected() - 1]->lbBST1->setFocus();
}

void TfrmBauteilBearbeiten::btnDeleteLayerClick()
{
    run([this] { m_state->DeleteLayer(); });
    rebuildFrames();
}

void TfrmBauteilBearbeiten::btnUpClick()
{
    run([this] { m_state->MoveUp(); });
    rebuildFrames();
}

void TfrmBauteilBearbeiten::btnDownClick()
{
    run([this] { m_state->MoveDown(); });
    rebuildFrames();
}

void TfrmBauteilBearbeiten::btnDeleteAllClick()
{
    run([this] { m_state->DeleteAllLayers(); });
    rebuildFrames();
}

void TfrmBauteilBearbeiten::btnAutonameClick()
{
    m_state->AutoName();
}

void TfrmBauteilBearbeiten::MaterialDoubleClick(int row)
{
    if (!m_listModel)
        return;
    const int c = m_listModel->columnOfField(QStringLiteral("GUID"));
    const QString guid = m_listModel->index(row, c).data().toString();
    if (m_state->Selected() < 0 || m_state->ActiveLookup() == TActiveLookup::None)
        return;
    run([this, &guid] { m_state->ChooseMaterial(guid); });
    const int i = m_state->Selected();
    const TActiveLookup active = m_state->ActiveLookup();
    m_frames[i]->SetRow(m_state->Layers()[size_t(i)]);
    m_frames[i]->SelectLookup(active);
}

void TfrmBauteilBearbeiten::WedgeButtonClick(TLayerFrame* frame)
{
    const int i = frameIndex(frame);
    m_state->Select(i);
    showSelection();
    double lambda = 0;
    MemTable* t = m_tables.Materials;
    const TLayerRow row = frame->Row();
    if (t && !row.GUID.isEmpty() && t->locate(QStringLiteral("GUID"), row.GUID))
        lambda = t->fieldByName(QStringLiteral("Wärmeleitfähigkeit")).asFloat();
    if (lambda > 0.0001 && row.Dicke > 0.0001) {
        TfrmVariableIsolation d(this, m_state->LastRT(), lambda, row.Dicke, m_state->UnitFactor(), row.KeilText);
        if (ExecDialog(d) == QDialog::Accepted)
            frame->SetKeilText(d.KeilText()); // a change of the row: recalculates
        else
            frame->SetKeilText(row.KeilText);
    } else {
        frame->SetKeilText(row.KeilText);
    }
}

void TfrmBauteilBearbeiten::dbbeDeltaUButtonClick()
{
    if (m_state->Mode() != 1)
        return;
    const QString refusal = m_state->DeltaURefusal();
    if (!refusal.isEmpty()) {
        shell::messageBox(this, QMessageBox::Critical, QStringLiteral("Fehler"), refusal);
        return;
    }
    const TBTDaten& d = m_state->Daten();
    TfrmDeltaU dialog(this, m_dataset, d.R1, d.RT, d.D0);
    ExecDialog(dialog);
    run([this] { m_state->Recalculate(); });
}

void TfrmBauteilBearbeiten::btnDatenbankClick()
{
    if (m_state->Mode() != 1 || !m_tables.Database)
        return;
    auto* lex = shell::formRegistry().createAs<QDialog>(
        QString::fromLatin1(shell::forms::kLexTree), this,
        {{QLatin1String(shell::forms::kArgLabel), QStringLiteral("Bauteil")},
         {QLatin1String(shell::forms::kArgTable), QVariant::fromValue(m_tables.Database)},
         {QLatin1String(shell::forms::kArgCategoryField), QStringLiteral("Bauteiltyp")},
         {QLatin1String(shell::forms::kArgCategoryNames),
          m_tables.Types ? ConstructionTypeNames(*m_tables.Types) : QStringList{}},
         {QLatin1String(shell::forms::kArgSearchField), QStringLiteral("Name")},
         {QLatin1String(shell::forms::kArgInfoField), QStringLiteral("UWert")},
         {QLatin1String(shell::forms::kArgInfoCaption), QStringLiteral("U-Wert")},
         {QLatin1String(shell::forms::kArgFilterField), QStringLiteral("Kategorie")},
         {QLatin1String(shell::forms::kArgFilterNames),
          QStringList{QStringLiteral("(kein)"), QStringLiteral("Neubau"), QStringLiteral("Altbau"),
                      QStringLiteral("Sanierung"), QStringLiteral("Pauschalwerte Altbau")}},
         {QLatin1String(shell::forms::kArgFilterValues),
          QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                      QStringLiteral("3")}}});
    if (!lex) {
        shell::messageBox(this, QMessageBox::Information, QStringLiteral("Hinweis"), shell::notAvailableText(QStringLiteral("Eintrag suchen")));
        return;
    }
    std::unique_ptr<QDialog> owned(lex);
    // start near the record of the chosen type's abbreviation (errors ignored)
    try {
        if (m_tables.Types && m_tables.Types->locate(QStringLiteral("Nr."),
                                                      m_dataset->fieldByName(QStringLiteral("Bauteiltyp")).value()))
            m_tables.Database->findNearest({m_tables.Types->fieldByName(QStringLiteral("Abkuerzung")).value()});
    } catch (const std::exception&) {
    }
    m_ignoreType = true;
    const int result = ExecDialog(*lex);
    m_ignoreType = false;
    if (result != QDialog::Accepted || m_tables.Database->recNo() <= 0)
        return;
    m_ignoreType = true;
    run([this] { m_state->TakeFromDatabase(*m_tables.Database); });
    m_ignoreType = false;
    rebuildFrames();
}

void TfrmBauteilBearbeiten::btnKopierenClick()
{
    if (m_state->Mode() != 1 || !m_tables.Database)
        return;
    commitTypedValue(this);
    run([this] { m_state->CopyToDatabase(*m_tables.Database); });
    rebuildFrames();
}

void TfrmBauteilBearbeiten::btnBaustoffNeuClick()
{
    MemTable* t = m_tables.MaterialTable;
    if (!t)
        return;
    t->append();
    TfrmBaustoffNeu d(this, t, m_tables.Categories);
    if (ExecDialog(d) != QDialog::Accepted) {
        t->cancel();
        return;
    }
    t->post();
    // the new material can be chosen at once
    if (MemTable* list = m_tables.MaterialList) {
        list->append();
        for (int f = 0; f < list->fieldCount(); ++f) {
            const shell::Field src = t->findField(list->field(f).name());
            if (src.isValid() && !list->field(f).def().readOnly)
                list->field(f).setValue(src.value());
        }
        list->post();
    }
    rebuildFrames();
    const int n = m_listModel ? m_listModel->rowCount() : 0;
    lblBSTCount->setText(n == 0 ? QStringLiteral("<Keine Baustoffe vorhanden>")
                                : QString::number(n) + QStringLiteral(" Baustoffe"));
}

void TfrmBauteilBearbeiten::btnBeschreibungClick()
{
    if (m_state->Mode() != 1)
        return;
    TfrmDescription d(this, m_dataset);
    ExecDialog(d);
}

void TfrmBauteilBearbeiten::btnOKClick()
{
    commitTypedValue(this);
    bool ok = false;
    run([this, &ok] { ok = m_state->Close(); });
    if (!ok)
        return;
    rebuildFrames();
    formClose();
    QDialog::done(QDialog::Accepted);
}

void TfrmBauteilBearbeiten::reject() { close(); }

void TfrmBauteilBearbeiten::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && m_shown && !m_closed) {
        if (isActiveWindow())
            m_state->Activate();
        else
            m_state->Deactivate();
    }
}

void TfrmBauteilBearbeiten::closeEvent(QCloseEvent* e)
{
    if (m_closed) {
        e->accept();
        return;
    }
    // the close box stores the layers like "Schließen" before the closing check
    commitTypedValue(this);
    bool ok = false;
    run([this, &ok] { ok = m_state->Close(); });
    if (!ok) {
        e->ignore();
        return;
    }
    formClose();
    e->accept();
    QDialog::done(QDialog::Rejected);
}

void TfrmBauteilBearbeiten::formClose()
{
    if (m_closed)
        return;
    m_closed = true;
    const QString file = layoutFile();
    if (!file.isEmpty() && m_listModel) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        wb::SafeSaveFile out(file);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(shell::saveColumnLayout(*dbgridBSTLookup));
            out.commitChecked();
        }
    }
    savePlacement(this, QStringLiteral("Bauteil"));
    m_state->Closed();
    for (TLayerFrame* f : m_frames)
        delete f;
    m_frames.clear();
}

} // namespace wb::components
