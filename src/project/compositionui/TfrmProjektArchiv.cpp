#include "project/compositionui/TfrmProjektArchiv.h"

#include "shell/dataext/DataSource.h"
#include "shell/dataui/TableModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace wb::project {

TfrmProjektArchiv::TfrmProjektArchiv(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmProjektArchiv"));
    setWindowTitle(QStringLiteral("Archiv Energieausweise im Projekt"));
    resize(640, 320);
    EAWArchivDataSource = new wb::shell::DataSource(nullptr, this);
    EAWArchivDataSource->setObjectName(QStringLiteral("EAWArchivDataSource"));
    auto* l = new QVBoxLayout(this);
    grdArchiv = new QTableView(this);
    grdArchiv->setObjectName(QStringLiteral("grdArchiv"));
    grdArchiv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdArchiv->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdArchiv->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(grdArchiv, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnClose = new QPushButton(QString::fromUtf8("Schließen"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(btnClose);
    l->addLayout(row);
}

TfrmProjektArchiv::~TfrmProjektArchiv()
{
    grdArchiv->setModel(nullptr);
    delete m_model;
}

void TfrmProjektArchiv::SetArchive(wb::shell::MemTable* archive)
{
    EAWArchivDataSource->setDataSet(archive);
    if (!m_model) {
        m_model = new wb::shell::TableModel(EAWArchivDataSource);
        grdArchiv->setModel(m_model);
    }
    // when, for which variant, under which number; the stored documents are no grid text
    wb::shell::showColumns(*grdArchiv, {{QStringLiteral("Time"), QStringLiteral("Ausgestellt am")},
                                        {QStringLiteral("Variante"), QStringLiteral("Variante")},
                                        {QStringLiteral("RegNr"), QStringLiteral("Registriernummer")}});
}

void ShowEAWArchiv(QWidget* owner, wb::shell::MemTable* archive, const std::function<int(TfrmProjektArchiv&)>& exec)
{
    TfrmProjektArchiv dlg(owner);
    dlg.SetArchive(archive);
    if (exec)
        exec(dlg);
    else
        dlg.exec();
}

} // namespace wb::project
