#include "shell/richtext/PdfExport.h"
#include "shell/base/SafeFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QPointer>
#include <QThread>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>
#include <vector>

namespace wb::shell::richtext {
namespace {

QByteArray xmlEscape(const QString& s) { return s.toHtmlEscaped().toUtf8(); }

// An encrypted file is no PDF/A: only the plain export declares the conformance.
QByteArray xmpMetadata(const QString& title, const PdfExportSettings& pdf)
{
    QByteArray x;
    x += "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
         "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
         "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
         "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + xmlEscape(title) + "</rdf:li></rdf:Alt></dc:title>";
    if (!pdf.author.isEmpty())
        x += "<dc:creator><rdf:Seq><rdf:li>" + xmlEscape(pdf.author) + "</rdf:li></rdf:Seq></dc:creator>";
    x += "</rdf:Description>\n"
         "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">"
         "<pdf:Producer>" + xmlEscape(pdf.product) + "</pdf:Producer>";
    if (!pdf.keywords.isEmpty())
        x += "<pdf:Keywords>" + xmlEscape(pdf.keywords) + "</pdf:Keywords>";
    x += "</rdf:Description>\n"
         "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">"
         "<xmp:CreatorTool>" + xmlEscape(pdf.product) + "</xmp:CreatorTool></rdf:Description>\n";
    if (!pdf.secure)
        x += "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">"
             "<pdfaid:part>1</pdfaid:part><pdfaid:conformance>B</pdfaid:conformance></rdf:Description>\n";
    x += "</rdf:RDF></x:xmpmeta>\n<?xpacket end=\"w\"?>";
    return x;
}

// The PDF's paper and resolution: the pages are laid out for it.
void setUp(QPdfWriter& w, const RichDocument& doc)
{
    w.setResolution(600);
    const PageSetup paper = doc.page.laidOut();
    w.setPageSize(QPageSize(QSizeF(paper.paperWidth / 20.0, paper.paperHeight / 20.0), QPageSize::Point, QString(),
                            QPageSize::ExactMatch));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
}

// The layout made for the page references of the document saved last (on the GUI thread), kept
// for its PDF: the report's export right after its save needs no second layout. The key holds
// what the layout depends on; the PDF takes it once.
struct KeptLayout {
    const RichDocument* doc = nullptr;
    QPointer<QTextDocument> body;
    QByteArray key;
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<QPdfWriter> device;
    std::unique_ptr<Paginator> pages;
    void clear()
    {
        pages.reset();
        device.reset();
        buffer.reset();
        doc = nullptr;
        body = nullptr;
        key.clear();
    }
};

KeptLayout* kept()
{
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return nullptr;
    static KeptLayout* k = [] {
        qAddPostRoutine([] { kept()->clear(); });
        return new KeptLayout;
    }();
    return k;
}

QByteArray layoutKey(const RichDocument& doc, const PrintSettings& s)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    for (auto part : {RichDocument::Part::Body, RichDocument::Part::Header, RichDocument::Part::Footer,
                      RichDocument::Part::FirstHeader, RichDocument::Part::FirstFooter})
        out << doc.part(part)->revision() << doc.part(part)->characterCount();
    const PageSetup& p = doc.page;
    out << p.paperWidth << p.paperHeight << p.marginLeft << p.marginRight << p.marginTop << p.marginBottom << p.headerY
        << p.footerY << p.titlePage;
    for (const auto& [name, value] : doc.variables)
        out << name << value;
    out << qint64(doc.pictures.size()) << s.keepTables << s.graphicsAsBitmap
        << s.now.toString(QStringLiteral("dd.MM.yyyy HH:mm"));  // what date and time fields show
    return key;
}

} // namespace

int cachePageReferences(RichDocument& doc)
{
    struct Ref {
        int position, length;
        QTextCharFormat format;
    };
    std::vector<Ref> refs;
    QTextDocument* body = doc.body();
    for (QTextBlock b = body->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            if (cf.intProperty(prop::Field) != int(FieldKind::PageRef))
                continue;
            if (!refs.empty() && refs.back().position + refs.back().length == f.position()
                && refs.back().format.stringProperty(prop::FieldArg) == cf.stringProperty(prop::FieldArg))
                refs.back().length += f.length();
            else
                refs.push_back({f.position(), f.length(), cf});
        }
    if (refs.empty())
        return 0;
    KeptLayout local;
    KeptLayout& k = kept() ? *kept() : local;
    k.clear();
    k.buffer = std::make_unique<QBuffer>();
    k.buffer->open(QIODevice::WriteOnly);
    k.device = std::make_unique<QPdfWriter>(k.buffer.get());
    setUp(*k.device, doc);
    const PrintSettings settings;
    k.pages = std::make_unique<Paginator>(doc, k.device.get(), settings);
    const QHash<QString, int> pages = k.pages->bookmarkPages();
    int changed = 0;
    QTextCursor c(body);
    c.beginEditBlock();
    for (auto r = refs.rbegin(); r != refs.rend(); ++r) {
        const auto page = pages.constFind(r->format.stringProperty(prop::FieldArg));
        if (page == pages.cend())
            continue;
        const QString number = QString::number(*page);
        c.setPosition(r->position);
        c.setPosition(r->position + r->length, QTextCursor::KeepAnchor);
        if (c.selectedText() == number)
            continue;
        c.insertText(number, r->format);
        ++changed;
    }
    c.endEditBlock();
    // the layout holds these numbers already (its fields have the room of their widest value)
    k.doc = &doc;
    k.body = doc.body();
    k.key = layoutKey(doc, settings);
    return changed;
}

bool exportPdf(const RichDocument& doc, const QString& path, const PdfExportSettings& pdf, const PrintSettings& print,
               QString* error)
{
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QString title = pdf.title.isEmpty() ? QFileInfo(path).fileName() : pdf.title;
    QByteArray raw;
    {
        QBuffer buf(&raw);
        buf.open(QIODevice::WriteOnly);
        QPdfWriter w(&buf);
        w.setPdfVersion(pdf.secure ? QPagedPaintDevice::PdfVersion_1_6 : QPagedPaintDevice::PdfVersion_A1b);
        setUp(w, doc);
        w.setTitle(title);
        w.setCreator(pdf.product);
        w.setDocumentXmpMetadata(xmpMetadata(title, pdf));
        PrintSettings ps = print;
        ps.graphicsAsBitmap = pdf.graphicsAsBitmap;
        QString err;
        KeptLayout* k = kept();
        const bool reuse = k && k->pages && k->doc == &doc && k->body == doc.body() && k->key == layoutKey(doc, ps);
        const bool printed = reuse ? printPages(*k->pages, &w, ps, &err) : printDocument(doc, &w, ps, &err);
        if (k)
            k->clear();
        if (!printed)
            return fail(err);
    }
    QByteArray out;
    try {
        QPDF q;
        q.setSuppressWarnings(true);
        q.processMemoryFile(title.toStdString().c_str(), raw.constData(), size_t(raw.size()));
        QPDFObjectHandle trailer = q.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        if (!info.isDictionary()) {
            info = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(title.toStdString()));
        info.replaceKey("/Creator", QPDFObjectHandle::newUnicodeString(pdf.product.toStdString()));
        info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(pdf.product.toStdString()));
        if (!pdf.author.isEmpty())
            info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(pdf.author.toStdString()));
        if (!pdf.keywords.isEmpty())
            info.replaceKey("/Keywords", QPDFObjectHandle::newUnicodeString(pdf.keywords.toStdString()));
        QPDFWriter w(q);
        w.setOutputMemory();
        if (pdf.compress) {
            w.setCompressStreams(true);
        } else {
            w.setCompressStreams(false);
            w.setDecodeLevel(qpdf_dl_generalized);
        }
        std::string owner;
        if (pdf.secure) {
            // no password to open; a random owner password nobody knows guards the permissions
            owner = QByteArray::number(QRandomGenerator::system()->generate64(), 16).toStdString()
                    + QByteArray::number(QRandomGenerator::system()->generate64(), 16).toStdString();
            w.setR4EncryptionParametersInsecure("", owner.c_str(), true, false, false, false, false, false,
                                                qpdf_r3p_full, true, true);
        }
        w.write();
        auto result = w.getBufferSharedPointer();
        out = QByteArray(reinterpret_cast<const char*>(result->getBuffer()), qsizetype(result->getSize()));
    } catch (const std::exception& e) {
        return fail(QStringLiteral("Der PDF-Export ist fehlgeschlagen: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    wb::SafeSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, f.errorString()));
    f.write(out);
    if (!f.commitChecked())
        return fail(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, f.errorString()));
    return true;
}

} // namespace wb::shell::richtext
