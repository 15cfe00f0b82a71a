// Builds the report fragments: every <name>.xml of the source folder becomes <name>.adb (RTF) in
// the output folder, its tables' caption rows from the folder's contract.csv.
// Usage: wb_fragments <source folder> <output folder>
#include "report/engine/Fragment.h"
#include "shell/richtext/RtfWriter.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: wb_fragments <source folder> <output folder>\n");
        return 2;
    }
    const QDir src(args[1]);
    QDir().mkpath(args[2]);
    QFile contract(src.filePath(QStringLiteral("contract.csv")));
    if (!contract.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(contract.fileName()), qPrintable(contract.errorString()));
        return 1;
    }
    const auto captions = wb::report::CaptionRowsOfContract(contract.readAll());
    int failed = 0;
    for (const QFileInfo& fi : src.entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QFile f(fi.filePath());
        QString error;
        wb::shell::richtext::RichDocument doc;
        if (!f.open(QIODevice::ReadOnly) || !wb::report::BuildFragment(f.readAll(), doc, &error, captions.value(fi.completeBaseName())) ||
            !wb::shell::richtext::RtfWriter::writeFile(doc, args[2] + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".adb"), &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(fi.fileName()), qPrintable(error));
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
