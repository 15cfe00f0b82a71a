#include "exchange/forms/EAW14.h"

#include "project/model/ProjectModel.h"
#include "shell/data/MemTable.h"
#include "shell/richtext/Paginator.h"
#include "shell/richtext/PdfExport.h"
#include "shell/richtext/RtfReader.h"
#include "shell/base/SafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>

namespace wb::exchange {

using wb::shell::MemTable;

namespace {

QPushButton* button(QWidget* parent, QHBoxLayout* row, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    row->addWidget(b);
    return b;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TfrmEAW14::TfrmEAW14(TEAW14Host* host, QWidget* parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("frmEAW14"));
    setWindowTitle(QStringLiteral("Energieausweis EnEV 2014"));
    auto* v = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    btnVorabzug = button(this, row, "btnVorabzug", QStringLiteral("Vorabzug"));
    btnRegister = button(this, row, "btnRegister", QStringLiteral("Registrieren und erstellen"));
    btnRegister->setCheckable(true);
    btnArchiv = button(this, row, "btnArchiv", QStringLiteral("Archiv"));
    btnPrint = button(this, row, "btnPrint", QStringLiteral("Drucken"));
    btnPdf = button(this, row, "btnPdf", QStringLiteral("PDF"));
    row->addStretch();
    btnClose = button(this, row, "btnClose", QStringLiteral("Schließen"));
    v->addLayout(row);
    // a long list scrolls on its own and leaves the pages most of the window
    m_lossFreeArea = new QScrollArea(this);
    m_lossFreeArea->setFrameShape(QFrame::NoFrame);
    m_lossFreeArea->setWidgetResizable(true);
    m_lossFreeArea->setMaximumHeight(10 * fontMetrics().lineSpacing() + 4);
    lblLossFree = new QLabel(m_lossFreeArea);
    lblLossFree->setObjectName(QStringLiteral("lblLossFree"));
    lblLossFree->setWordWrap(true);
    lblLossFree->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lossFreeArea->setWidget(lblLossFree);
    v->addWidget(m_lossFreeArea);
    Pages = new QTextEdit(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->setReadOnly(true);
    Pages->setDocument(m_doc.body());
    v->addWidget(Pages, 1);
    btnPrint->setEnabled(false);
    btnPdf->setEnabled(false);
    connect(btnVorabzug, &QPushButton::clicked, this, &TfrmEAW14::CreateEAWClick);
    connect(btnRegister, &QPushButton::clicked, this, [this] {
        // the button stays pressed only for a registered certificate
        btnRegister->setChecked(!m_provisional);
        CreateRegisteredEAWClick();
    });
    connect(btnArchiv, &QPushButton::clicked, this, &TfrmEAW14::btnArchivClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmEAW14::btnPrintClick);
    connect(btnPdf, &QPushButton::clicked, this, &TfrmEAW14::btnPdfClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 1000);
    showLossFree();
}

void TfrmEAW14::showLossFree()
{
    const QString text = m_host && m_host->LossFree ? m_host->LossFree() : QString();
    lblLossFree->setText(text);
    m_lossFreeArea->setVisible(!text.isEmpty());
}

void TfrmEAW14::message(const QString& caption, const QString& text)
{
    if (m_host && m_host->Message)
        m_host->Message(caption, text);
    else if (caption == QLatin1String("Fehler"))
        QMessageBox::critical(this, caption, text);
    else
        QMessageBox::information(this, caption, text);
}

bool TfrmEAW14::build(bool provisional, const QString& regNr)
{
    if (!m_host || !m_host->Build || !m_host->Build(provisional, regNr))
        return false;
    wb::shell::richtext::RichDocument doc;
    wb::shell::richtext::RtfReader reader;
    if (!reader.readFile(m_host->RtfFile, doc)) {
        message(QStringLiteral("Fehler"), QStringLiteral("Der Energieausweis \"%1\" kann nicht gelesen werden: %2")
                                              .arg(m_host->RtfFile, reader.errorString()));
        return false;
    }
    Pages->setDocument(nullptr);
    m_doc.swap(doc);
    Pages->setDocument(m_doc.body());
    Pages->setReadOnly(true);
    btnPrint->setEnabled(true);
    btnPdf->setEnabled(true);
    showLossFree();
    return true;
}

void TfrmEAW14::CreateEAWClick()
{
    m_provisional = true;
    btnRegister->setChecked(false);
    build(true, QString());
}

void TfrmEAW14::issue(const QString& regNr)
{
    wb::project::TProjectModel* m = m_host ? m_host->Model : nullptr;
    if (!m)
        return;
    MemTable& p = *m->Tables().ProjektTabelle;
    wb::project::TProjectModel::EnsureEditMode(p);
    p.fieldByName(QStringLiteral("EAWValid")).setAsBoolean(true);
    p.fieldByName(QStringLiteral("EAWCreated")).setAsBoolean(true);
    p.fieldByName(QStringLiteral("EAWLocked")).setAsBoolean(true);
    p.post();

    QByteArray pdf;
    QTemporaryDir tmp;
    if (tmp.isValid()) {
        const QString file = tmp.filePath(QStringLiteral("archiv.pdf"));
        QString error;
        if (ExportPdf(file, &error))
            pdf = fileBytes(file);
    }
    MemTable& a = *m->Tables().EAWArchivTabelle;
    if (!a.active())
        a.open();
    a.append();
    a.fieldByName(QStringLiteral("Time")).setAsDateTime(QDateTime::currentDateTime());
    a.fieldByName(QStringLiteral("Variante")).setAsInteger(m_host->Variant);
    a.fieldByName(QStringLiteral("RegNr")).setAsString(regNr);
    a.fieldByName(QStringLiteral("KontrollXML")).setAsString(QString::fromUtf8(fileBytes(m_host->ControlFile)));
    a.fieldByName(QStringLiteral("ArchivPDF")).setAsBytes(pdf);
    a.fieldByName(QStringLiteral("ArchivRTF")).setAsString(QString::fromLatin1(fileBytes(m_host->RtfFile)));
    a.post();
    m->SetModified(true);
}

void TfrmEAW14::CreateRegisteredEAWClick()
{
    if (!m_host || !m_host->Register || m_host->Register() != 1) {
        btnRegister->setChecked(!m_provisional);
        return;
    }
    m_provisional = false;
    const QString regNr = m_host->Model ? m_host->Model->Tables().ProjektTabelle->fieldByName(QStringLiteral("RegNr")).asString()
                                        : QString();
    if (build(false, regNr))
        issue(regNr);
    btnRegister->setChecked(!m_provisional);
}

void TfrmEAW14::CreateRegisteredEAW()
{
    m_provisional = false;
    btnRegister->setChecked(true);
    const QString regNr = m_host && m_host->Model
                              ? m_host->Model->Tables().ProjektTabelle->fieldByName(QStringLiteral("RegNr")).asString()
                              : QString();
    if (build(false, regNr))
        issue(regNr);
}

void TfrmEAW14::btnArchivClick()
{
    if (m_host && m_host->ShowArchive)
        m_host->ShowArchive();
}

bool TfrmEAW14::ExportPdf(const QString& file, QString* error) const
{
    if (m_host && m_host->WritePdf) {
        // the pages as drawn: vector pictures with real text at the document's place on the paper
        const wb::shell::richtext::PageSetup& pg = m_doc.page;
        const auto mm = [](int twips) { return twips / 1440.0 * 25.4; };
        const bool existed = QFileInfo::exists(file);
        wb::SafeSaveFile out(file);
        QString err;
        if (out.open(QIODevice::WriteOnly)
            && m_host->WritePdf(out, QSizeF(mm(pg.paperWidth), mm(pg.paperHeight)), QPointF(mm(pg.marginLeft), mm(pg.marginTop)),
                                windowTitle(), &err)
            && out.commitChecked())
            return true;
        if (out.hasFailed()) // the file itself: its German reason
            err = wb::writeFailureText(file, out.failureReason(), existed);
        if (error)
            *error = err.isEmpty() ? QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(file))
                                   : err;
        return false;
    }
    wb::shell::richtext::PdfExportSettings pdf;
    pdf.graphicsAsBitmap = false;
    pdf.title = windowTitle();
    wb::shell::richtext::PrintSettings print;
    print.graphicsAsBitmap = false;
    return wb::shell::richtext::exportPdf(m_doc, file, pdf, print, error);
}

void TfrmEAW14::PrintTo(QPrinter& printer) const
{
    wb::shell::richtext::PrintSettings print;
    print.graphicsAsBitmap = false;
    wb::shell::richtext::Paginator pages(m_doc, &printer, print);
    QPainter painter(&printer);
    for (int i = 0; i < pages.pageCount(); ++i) {
        if (i > 0)
            printer.newPage();
        pages.paintPage(painter, i);
    }
}

void TfrmEAW14::btnPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer, this);
    if (dlg.exec() == QDialog::Accepted)
        PrintTo(printer);
}

void TfrmEAW14::btnPdfClick()
{
    const QString suggested = QDir(QDir::homePath()).filePath(QStringLiteral("Energieausweis.pdf"));
    const QString file = m_host && m_host->AskPdfFile
                             ? m_host->AskPdfFile(suggested)
                             : QFileDialog::getSaveFileName(this, QStringLiteral("PDF speichern"), suggested,
                                                            QStringLiteral("PDF-Dateien (*.pdf)"));
    if (file.isEmpty())
        return;
    QString error;
    if (!ExportPdf(file, &error))
        message(QStringLiteral("Fehler"), error.isEmpty() ? QStringLiteral("Die PDF-Datei kann nicht geschrieben werden.") : error);
}

} // namespace wb::exchange
