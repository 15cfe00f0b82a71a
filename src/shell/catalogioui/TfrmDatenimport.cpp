#include "shell/catalogioui/TfrmDatenimport.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace wb::shell {

TfrmDatenimport::TfrmDatenimport(QWidget* owner, const EarlierVersion& version) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDatenimport"));
    setWindowTitle(QStringLiteral("Datenübernahme aus der Vorversion"));
    auto* l = new QVBoxLayout(this);
    auto text = [&](const QString& t) {
        auto* lab = new QLabel(t, this);
        lab->setWordWrap(true);
        l->addWidget(lab);
    };
    text(QStringLiteral("Es wurde eine frühere Version des Warmbaus auf Ihrem Rechner gefunden:"));
    lblVersion = new QLabel(version.versionText, this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    l->addWidget(lblVersion);
    text(QStringLiteral("Wählen Sie bitte aus, welche Daten und Einstellungen aus dieser Version des Warmbaus übernommen werden:"));
    cbEinstellungen = new QCheckBox(QStringLiteral("Einstellungen im Programm"), this);
    cbEinstellungen->setObjectName(QStringLiteral("cbEinstellungen"));
    l->addWidget(cbEinstellungen);
    text(QStringLiteral("Einträge aus den Datenbanken werden aus folgendem Verzeichnis übernommen: (Das angegebene "
                        "Verzeichnis ist das zuletzt verwendete Verzeichnis mit den Datenbanken.)"));
    auto* dirRow = new QHBoxLayout;
    DirectoryEdit = new QLineEdit(version.dbPath, this);
    DirectoryEdit->setObjectName(QStringLiteral("DirectoryEdit"));
    DirectoryEdit->setReadOnly(true);
    btnBrowse = new QToolButton(this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setText(QStringLiteral("..."));
    dirRow->addWidget(DirectoryEdit, 1);
    dirRow->addWidget(btnBrowse);
    l->addLayout(dirRow);
    text(QStringLiteral("Folgende Datenbanken sollen aus dieser Version des Warmbau übernommen werden:"));
    // The boxes in the dialog's order, from the takeover table.
    static const char* const order[] = {"cbBaustoff", "cbBauteil", "cbFenster", "cbWBruecken", "cbText",
                                        "cbGrafik", "cbTabellen", "cbNutzung", "cbFormeln"};
    auto* grid = new QGridLayout;
    const std::vector<TakeoverRow>& rows = takeoverRows();
    boxes.assign(rows.size(), nullptr);
    int place = 0;
    for (const char* name : order)
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (qstrcmp(rows[i].box, name) == 0) {
                auto* cb = new QCheckBox(QString::fromUtf8(rows[i].caption), this);
                cb->setObjectName(QString::fromLatin1(rows[i].box));
                grid->addWidget(cb, place / 2, place % 2);
                boxes[i] = cb;
                ++place;
            }
    l->addLayout(grid);
    auto* b = new QHBoxLayout;
    b->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnAbbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    btnAbbruch->setObjectName(QStringLiteral("btnAbbruch"));
    b->addWidget(btnOK);
    b->addWidget(btnAbbruch);
    l->addLayout(b);
    setFixedSize(sizeHint());
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBrowse, &QToolButton::clicked, this, [this] {
        const QString start = DirectoryEdit->text();
        const QString dir = askFolder ? askFolder(start)
                                      : QFileDialog::getExistingDirectory(this, QStringLiteral("Auswahl Datenbankverzeichnis"), start);
        if (!dir.isEmpty())
            DirectoryEdit->setText(dir);
    });
}

TakeoverChoice TfrmDatenimport::choice() const
{
    TakeoverChoice c;
    c.settings = cbEinstellungen->isChecked();
    c.dbFolder = DirectoryEdit->text();
    for (QCheckBox* cb : boxes)
        c.boxes.push_back(cb && cb->isChecked());
    return c;
}

} // namespace wb::shell
