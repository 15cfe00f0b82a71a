#include "roadmap/print/PdfMerge.h"
#include "shell/base/SafeFile.h"


#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <vector>

namespace stufenweg {

bool mergePdf(const QString& output, const QStringList& pageFiles, QString* errorText)
{
    auto fail = [&](const QString& text) {
        if (errorText)
            *errorText = text;
        return false;
    };
    if (output.isEmpty())
        return fail(QStringLiteral("Es wurde keine Ausgabedatei angegeben."));
    if (pageFiles.isEmpty())
        return fail(QStringLiteral("Es wurde keine Seite gedruckt."));
    QByteArray bytes;
    QString current;
    try {
        QPDF out;
        out.setSuppressWarnings(true);
        out.emptyPDF();
        QPDFPageDocumentHelper outPages(out);
        std::vector<std::unique_ptr<QPDF>> inputs;
        std::string version = "1.3";
        for (const QString& file : pageFiles) {
            current = file;
            auto in = std::make_unique<QPDF>();
            in->setSuppressWarnings(true);
            in->processFile(file.toUtf8().constData());
            auto pages = QPDFPageDocumentHelper(*in).getAllPages();
            if (pages.empty())
                return fail(QStringLiteral("Die Seitendatei \"%1\" enthält keine Seite.").arg(file));
            outPages.addPage(pages.front(), false);
            if (in->getPDFVersion() > version)
                version = in->getPDFVersion();
            inputs.push_back(std::move(in));
        }
        current.clear();
        QPDFWriter w(out);
        w.setOutputMemory();
        w.setCompressStreams(true);
        w.setMinimumPDFVersion(version);
        w.write();
        auto buf = w.getBufferSharedPointer();
        bytes = QByteArray(reinterpret_cast<const char*>(buf->getBuffer()), qsizetype(buf->getSize()));
    } catch (const std::exception& e) {
        if (!current.isEmpty())
            return fail(QStringLiteral("Die Seitendatei \"%1\" kann nicht gelesen werden: %2")
                            .arg(current, QString::fromLocal8Bit(e.what())));
        return fail(QStringLiteral("Das PDF konnte nicht zusammengefügt werden: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    wb::SafeSaveFile f(output);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commitChecked())
        return fail(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(output, f.errorString()));
    return true;
}

} // namespace stufenweg
