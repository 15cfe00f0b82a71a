#include "components/constructionui/BauteilDB.h"

#include "components/drawing/CrossSection.h"
#include "components/forms/FormPlacement.h"
#include "components/physics/BtCalc.h"
#include "components/physics/LayerMemo.h"
#include "project/services/PhysicsRows.h"
#include "shell/app/MessageBoxes.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/dataext/DataSource.h"
#include "shell/dataui/DBNavigator.h"
#include "shell/dataui/TableModel.h"
#include "shell/base/SafeFile.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace wb::components {

using shell::DataSetState;
using shell::MemTable;

namespace {

const QStringList& categoryNames()
{
    static const QStringList names{QStringLiteral("Neubau"), QStringLiteral("Altbau"), QStringLiteral("Sanierung"),
                                   QStringLiteral("Pauschalwerte Altbau")};
    return names;
}

struct GridColumn {
    const char* field;
    const char* caption;
};
constexpr GridColumn kGridColumns[] = {
    {"Name", "Bauteil"}, {"UWert", "U [W/(m²/K)]"}, {"Bauteiltyp", "Bauteiltyp"}, {"Kategorie", "Kategorie"}};

// The grid shows the construction type by its name and the category in words.
class ConstructionListModel : public QIdentityProxyModel {
public:
    ConstructionListModel(shell::TableModel* source, MemTable* types, QObject* parent)
        : QIdentityProxyModel(parent), m_types(types)
    {
        setSourceModel(source);
        m_type = source->columnOfField(QStringLiteral("Bauteiltyp"));
        m_category = source->columnOfField(QStringLiteral("Kategorie"));
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant v = QIdentityProxyModel::data(index, role);
        if (role != Qt::DisplayRole || v.isNull() || !v.isValid())
            return v;
        if (index.column() == m_category) {
            const int c = v.toInt();
            return c >= 0 && c < categoryNames().size() ? QVariant(categoryNames()[c]) : v;
        }
        if (index.column() == m_type && m_types && m_types->active()) {
            const QVariant name = m_types->lookup(QStringLiteral("Nr."), {v.toInt()}, QStringLiteral("Bauteiltyp"));
            return name.isValid() && !name.isNull() ? name : QVariant(QString());
        }
        return v;
    }

private:
    MemTable* m_types;
    int m_type = -1, m_category = -1;
};

QToolButton* navButton(QWidget* parent, QHBoxLayout* row, const char* name, const QString& text,
                       std::function<void()> slot)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    QObject::connect(b, &QToolButton::clicked, parent, [slot = std::move(slot), parent] {
        try {
            slot();
        } catch (const std::exception& e) {
            shell::messageBox(parent, QMessageBox::Critical, QStringLiteral("Fehler"), QString::fromUtf8(e.what()));
        }
    });
    row->addWidget(b);
    return b;
}

QPushButton* pushButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// A copy of the current row with a new "GUID", appended and posted.
void duplicateRow(MemTable& t)
{
    if (t.editing())
        t.post();
    QVariantList values;
    for (int i = 0; i < t.fieldCount(); ++i)
        values << t.value(i);
    t.append();
    for (int i = 0; i < t.fieldCount(); ++i) {
        const shell::FieldDef& d = t.fieldDef(i);
        if (d.kind != shell::FieldKind::Data || d.type == shell::FieldType::AutoInc)
            continue;
        t.setValue(i, d.name.compare(QLatin1String("GUID"), Qt::CaseInsensitive) == 0
                          ? QVariant(QUuid::createUuid().toString(QUuid::WithBraces).toUpper())
                          : values[i]);
    }
    t.post();
}

} // namespace

TfrmBauteilDB::TfrmBauteilDB(QWidget* owner, TBauteilDBContext context)
    : QWidget(owner), m_ctx(std::move(context)), m_table(m_ctx.Tables.Database),
      m_image(kPreviewWidth, kPreviewHeight, QImage::Format_ARGB32_Premultiplied), m_d(std::make_unique<TBTDaten>())
{
    setObjectName(QStringLiteral("frmBauteilDB"));
    setWindowTitle(QStringLiteral("Datenbank Bauteile"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_image.fill(Qt::white);
    m_unit = m_ctx.Settings.UseCentimetres ? 10 : 1;

    // header: type, name, U-value, navigator
    DBText1 = new QLabel(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText2 = new QLabel(this);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    DBText3 = new QLabel(this);
    DBText3->setObjectName(QStringLiteral("DBText3"));
    auto* head = new QHBoxLayout;
    head->addWidget(DBText1);
    head->addWidget(DBText2, 1);
    head->addWidget(DBText3);
    auto* nav = new QHBoxLayout;
    navFirst = navButton(this, nav, "navFirst", QStringLiteral("|<"), [this] { m_table->first(); });
    navPrior = navButton(this, nav, "navPrior", QStringLiteral("<"), [this] { m_table->prior(); });
    navNext = navButton(this, nav, "navNext", QStringLiteral(">"), [this] { m_table->next(); });
    navLast = navButton(this, nav, "navLast", QStringLiteral(">|"), [this] { m_table->last(); });
    navInsert = navButton(this, nav, "navInsert", QStringLiteral("+"), [this] { m_table->insert(); });
    navDelete = navButton(this, nav, "navDelete", QStringLiteral("-"), [this] {
        if (!m_table->isEmpty())
            m_table->deleteRecord();
    });
    navPost = navButton(this, nav, "navPost", QStringLiteral("✓"), [this] {
        if (m_table->editing())
            m_table->post();
    });
    navCancel = navButton(this, nav, "navCancel", QStringLiteral("✗"), [this] { m_table->cancel(); });
    nav->addStretch();

    // the grid
    gridBaustoffDBTableView1 = new QTableView(this);
    gridBaustoffDBTableView1->setObjectName(QStringLiteral("gridBaustoffDBTableView1"));
    gridBaustoffDBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridBaustoffDBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridBaustoffDBTableView1->setSelectionMode(QAbstractItemView::SingleSelection);
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    m_source = std::make_unique<shell::DataSource>(m_table);
    m_model = new shell::TableModel(m_source.get(), this);
    gridBaustoffDBTableView1->setModel(new ConstructionListModel(m_model, m_ctx.Tables.Types, this));
    QList<std::pair<QString, QString>> columns;
    for (const GridColumn& gc : kGridColumns)
        columns.push_back({QString::fromUtf8(gc.field), QString::fromUtf8(gc.caption)});
    shell::showColumns(*gridBaustoffDBTableView1, columns);

    // the layers and the preview
    lblEinheit = new QLabel(m_unit == 10 ? QStringLiteral("[cm]") : QStringLiteral("[mm]"), this);
    lblEinheit->setObjectName(QStringLiteral("lblEinheit"));
    sbLayers = new QScrollArea(this);
    sbLayers->setObjectName(QStringLiteral("sbLayers"));
    sbLayers->setWidgetResizable(true);
    m_layerBox = new QWidget;
    m_layerLayout = new QVBoxLayout(m_layerBox);
    m_layerLayout->setContentsMargins(0, 0, 0, 0);
    m_layerLayout->setSpacing(0);
    m_layerLayout->addStretch();
    sbLayers->setWidget(m_layerBox);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(kPreviewWidth, kPreviewHeight);

    btnBearbeiten = pushButton(this, "btnBearbeiten", QStringLiteral("Bearbeiten"));
    btnKopieren = pushButton(this, "btnKopieren", QStringLiteral("Kopieren"));
    btnSuchen = pushButton(this, "btnSuchen", QStringLiteral("Suchen"));
    btnSchliessen = pushButton(this, "btnSchliessen", QStringLiteral("Schließen"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnBearbeiten, btnKopieren, btnSuchen})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnSchliessen);

    auto* right = new QVBoxLayout;
    right->addWidget(lblEinheit);
    right->addWidget(sbLayers, 1);
    right->addWidget(Image1);
    auto* left = new QVBoxLayout;
    left->addWidget(gridBaustoffDBTableView1, 1);
    left->addWidget(lblCount);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(nav);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    auto guarded = [this](void (TfrmBauteilDB::*f)()) {
        return [this, f] {
            try {
                (this->*f)();
            } catch (const std::exception& e) {
                m_busy = false;
                shell::messageBox(this, QMessageBox::Critical, QStringLiteral("Fehler"), QString::fromUtf8(e.what()));
            }
        };
    };
    connect(btnBearbeiten, &QPushButton::clicked, this, guarded(&TfrmBauteilDB::btnBearbeitenClick));
    connect(btnKopieren, &QPushButton::clicked, this, guarded(&TfrmBauteilDB::btnKopierenClick));
    connect(btnSuchen, &QPushButton::clicked, this, guarded(&TfrmBauteilDB::btnSuchenClick));
    connect(btnSchliessen, &QPushButton::clicked, this, &QWidget::close);
    // the navigator's buttons follow the table as the shared navigator's do
    const auto updateNav = [this] {
        using N = shell::TDBNavigator;
        const std::array<bool, N::Count> on = N::enabledButtons(m_source.get());
        const std::pair<QToolButton*, int> of[] = {{navFirst, N::First}, {navPrior, N::Prior},   {navNext, N::Next},
                                                   {navLast, N::Last},   {navInsert, N::Insert}, {navDelete, N::Delete},
                                                   {navPost, N::Post},   {navCancel, N::Cancel}};
        for (const auto& [b, i] : of)
            b->setEnabled(on[std::size_t(i)]);
    };
    connect(m_source.get(), &shell::DataSource::dataChange, this, updateNav);
    connect(m_source.get(), &shell::DataSource::stateChange, this, updateNav);
    updateNav();
    connect(m_source.get(), &shell::DataSource::dataChange, this, [this] {
        syncGrid();
        updateCount();
        BauteilDataSourceDataChange();
    });
    connect(gridBaustoffDBTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (m_syncing || !current.isValid() || m_table->state() != DataSetState::Browse)
                    return;
                if (current.row() != m_model->currentRow())
                    m_table->setRecNo(current.row() + 1);
            });

    // FormCreate: the grid layout (errors ignored), the after-insert handler
    QFile layoutIn(layoutFile());
    if (layoutIn.open(QIODevice::ReadOnly))
        shell::restoreColumnLayout(*gridBaustoffDBTableView1, layoutIn.readAll());
    installAfterInsert();
    restorePlacement(this, QStringLiteral("BauteilDB"));
    updateCount();
    syncGrid();
    showHeader();
}

TfrmBauteilDB::~TfrmBauteilDB()
{
    if (!m_closed)
        formClose();
}

QString TfrmBauteilDB::layoutFile() const
{
    return m_ctx.Settings.ConfigDir.isEmpty() ? QString()
                                              : QDir(m_ctx.Settings.ConfigDir).filePath(QStringLiteral("dbbauteil.dat"));
}

void TfrmBauteilDB::installAfterInsert()
{
    shell::DataSetEvent& slot = m_table->events().afterInsert;
    m_savedAfterInsert = std::make_unique<shell::DataSetEvent>(std::exchange(slot, shell::DataSetEvent{}));
    slot = [this](MemTable&) { btnBearbeitenClick(); };
}

void TfrmBauteilDB::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_busy && !m_closed) { // FormShow
        m_busy = false;
        fillLayerList();
    }
}

void TfrmBauteilDB::closeEvent(QCloseEvent* e)
{
    formClose();
    QWidget::closeEvent(e);
}

void TfrmBauteilDB::formClose()
{
    if (m_closed)
        return;
    m_closed = true;
    m_busy = true;
    const QString file = layoutFile();
    if (!file.isEmpty()) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        wb::SafeSaveFile out(file);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(shell::saveColumnLayout(*gridBaustoffDBTableView1));
            out.commitChecked();
        }
    }
    savePlacement(this, QStringLiteral("BauteilDB"));
    if (m_savedAfterInsert) {
        m_table->events().afterInsert = std::move(*m_savedAfterInsert);
        m_savedAfterInsert.reset();
    }
    m_source->setDataSet(nullptr);
}

void TfrmBauteilDB::updateCount()
{
    const int n = m_model->rowCount();
    lblCount->setText(n == 0 ? QStringLiteral("<Keine Bauteile vorhanden>") : QString::number(n) + QStringLiteral(" Bauteile"));
}

void TfrmBauteilDB::syncGrid()
{
    const int row = m_model->currentRow();
    auto* view = gridBaustoffDBTableView1;
    if (row < 0 || !view->model() || row >= view->model()->rowCount())
        return;
    const QModelIndex cur = view->currentIndex();
    if (cur.isValid() && cur.row() == row)
        return;
    m_syncing = true;
    int column = 0;
    while (column < view->model()->columnCount() && view->isColumnHidden(column))
        ++column;
    view->setCurrentIndex(view->model()->index(row, column));
    m_syncing = false;
}

void TfrmBauteilDB::showHeader()
{
    QString typeName, name, u;
    if (m_table->active() && !m_table->isEmpty()) {
        MemTable* types = m_ctx.Tables.Types;
        if (types && types->active()
            && types->locate(QStringLiteral("Nr."), m_table->fieldByName(QStringLiteral("Bauteiltyp")).value()))
            typeName = types->fieldByName(QStringLiteral("Bauteiltyp")).asString();
        name = m_table->fieldByName(QStringLiteral("Name")).asString();
        const shell::Field uw = m_table->fieldByName(QStringLiteral("UWert"));
        if (!uw.isNull())
            u = QLocale(QLocale::German, QLocale::Germany).toString(uw.asFloat(), 'f', 3);
    }
    DBText1->setText(typeName);
    DBText2->setText(name);
    DBText3->setText(u);
}

void TfrmBauteilDB::BauteilDataSourceDataChange()
{
    if (m_closed)
        return;
    showHeader();
    fillLayerList();
}

QString TfrmBauteilDB::materialName(const QString& guid)
{
    MemTable* m = m_ctx.Tables.Materials;
    if (guid.isEmpty() || !m || !m->active())
        return {};
    const QVariant v = m->lookup(QStringLiteral("GUID"), {guid}, QStringLiteral("Baustoff"));
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

void TfrmBauteilDB::fillLayerList()
{
    if (m_busy)
        return;
    m_busy = true;
    ++m_builds;
    sbLayers->setEnabled(false);
    m_layerBox->setUpdatesEnabled(false);
    for (TShowLayerFrame* f : m_frames)
        delete f;
    m_frames.clear();
    if (m_table->active() && !m_table->isEmpty()) {
        const std::vector<TLayerData> layers =
            ReadLayerMemo(m_table->fieldByName(QStringLiteral("BSTMemo")).asString().trimmed());
        int n = 0;
        for (const TLayerData& l : layers) {
            ++n;
            auto* f = new TShowLayerFrame(m_layerBox, n, l, materialName(l.GUID), materialName(l.RippeGUID), m_unit);
            m_layerLayout->insertWidget(m_layerLayout->count() - 1, f);
            m_frames << f;
        }
    }
    m_layerBox->setUpdatesEnabled(true);
    m_busy = false;
    sbLayers->setEnabled(true);
    drawPreview();
}

void TfrmBauteilDB::drawPreview()
{
    if (m_busy)
        return;
    m_image.fill(Qt::white);
    if (m_table->active() && !m_table->isEmpty() && m_ctx.Tables.Materials) {
        bool drawUp = false;
        MemTable* types = m_ctx.Tables.Types;
        if (types && types->active()
            && types->locate(QStringLiteral("Nr."), m_table->fieldByName(QStringLiteral("Bauteiltyp")).value()))
            drawUp = types->fieldByName(QStringLiteral("DrawUp")).asBoolean();
        try {
            const TConstructionRow row = project::ConstructionRowFrom(*m_table, true);
            project::TTableMaterialSource materials(*m_ctx.Tables.Materials);
            const TPhysicsContext ctx{&materials, nullptr};
            const TGlaserKlima glaser{};
            const TMonatsKlima monat{};
            QPainter painter(&m_image);
            TCrossSectionDrawing drawing(&painter);
            const TPicture picture{&drawing, kPreviewWidth, kPreviewHeight, 0, false, drawUp};
            m_d->Clear();
            CalcComponent(ctx, row, *m_d, glaser, monat, false, false, false, picture, nullptr, nullptr);
        } catch (const std::exception&) {
            // only the picture is used; a construction that cannot be drawn stays white
        }
    }
    Image1->setPixmap(QPixmap::fromImage(m_image));
}

void TfrmBauteilDB::btnBearbeitenClick()
{
    m_busy = true;
    struct Idle {
        bool& busy;
        ~Idle() { busy = false; }
    } idle{m_busy};
    if (m_table->state() != DataSetState::Edit && m_table->state() != DataSetState::Insert)
        m_table->edit();
    if (m_table->editing()) {
        auto editor = std::make_unique<TfrmBauteilBearbeiten>(this, m_table, 0, m_ctx.Tables, m_ctx.Settings);
        ExecDialog(*editor);
    }
    m_busy = false;
    BauteilDataSourceDataChange();
}

void TfrmBauteilDB::btnSuchenClick()
{
    using namespace shell::forms;
    MemTable* types = m_ctx.Tables.Types;
    auto* lex = shell::formRegistry().createAs<QDialog>(
        QString::fromLatin1(kLexTree), this,
        {{QLatin1String(kArgLabel), QStringLiteral("Bauteil")},
         {QLatin1String(kArgTable), QVariant::fromValue(m_table)},
         {QLatin1String(kArgCategoryField), QStringLiteral("Bauteiltyp")},
         {QLatin1String(kArgCategoryNames), types ? ConstructionTypeNames(*types) : QStringList{}},
         {QLatin1String(kArgSearchField), QStringLiteral("Name")},
         {QLatin1String(kArgInfoField), QStringLiteral("UWert")},
         {QLatin1String(kArgInfoCaption), QStringLiteral("U-Wert")},
         {QLatin1String(kArgFilterField), QStringLiteral("Kategorie")},
         {QLatin1String(kArgFilterNames), QStringList{QStringLiteral("(kein)")} + categoryNames()},
         {QLatin1String(kArgFilterValues), QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"),
                                                      QStringLiteral("2"), QStringLiteral("3")}}});
    if (!lex) {
        shell::messageBox(this, QMessageBox::Information, QStringLiteral("Hinweis"),
                          shell::notAvailableText(QStringLiteral("Eintrag suchen")));
        return;
    }
    std::unique_ptr<QDialog> owned(lex);
    ExecDialog(*lex); // a confirmed entry: the search window locates the table by its "Name"
}

void TfrmBauteilDB::btnKopierenClick()
{
    if (!m_table->active() || m_table->isEmpty())
        return;
    shell::ScopedDetach<shell::DataSetEvent> guard(m_table->events().afterInsert);
    if (m_ctx.Duplicate)
        m_ctx.Duplicate(m_table);
    else
        duplicateRow(*m_table);
    m_table->edit();
    shell::Field name = m_table->fieldByName(QStringLiteral("Name"));
    name.setAsString(name.asString() + QStringLiteral(" (Kopie)"));
    m_table->post();
}

} // namespace wb::components
