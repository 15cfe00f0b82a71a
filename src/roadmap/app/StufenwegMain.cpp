#include "roadmap/app/StufenwegMain.h"

#include "roadmap/app/BatchPrint.h"
#include "roadmap/app/MainWindow.h"
#include "roadmap/model/MetaTypes.h"
#include "shell/dataui/WheelRule.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include "shell/base/GermanLocale.h"
#include <cstring>

namespace stufenweg {
namespace {
StartValues g_start;
Logger* g_batchLogger = nullptr;
}

const StartValues& startValues() { return g_start; }
void setStartValues(const StartValues& values) { g_start = values; }
Logger* batchLogger() { return g_batchLogger; }

void initBatchLogger(const QString& logFilePath)
{
    g_batchLogger = MainWindow::setupLogging(nullptr, logFilePath);
}

void initApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    QCoreApplication::setOrganizationName(QStringLiteral("ZAM"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("ZAM"));
    QCoreApplication::setApplicationName(QStringLiteral("Stufenweg"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.18"));
}

char** appendDisableGpuArgument(int argc, char** argv, int& newArgc)
{
    static std::vector<std::vector<char>> storage;
    static std::vector<char*> pointers;
    storage.clear();
    pointers.clear();
    for (int i = 0; i < argc; ++i)
        storage.emplace_back(argv[i], argv[i] + std::strlen(argv[i]) + 1);
    const char* extra = "--disable-gpu";
    storage.emplace_back(extra, extra + std::strlen(extra) + 1);
    for (auto& s : storage)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    newArgc = argc + 1;
    return pointers.data();
}

bool isStartTest(int argc, char** argv)
{
    return argc >= 3 && QLatin1String(argv[2]) == QLatin1String("starttest");
}

void installQtTranslator()
{
    if (wb::installGermanLocale())
        qDebug("qtBaseTranslator ok");
}

int stufenwegMain(int argc, char** argv)
{
    iSFP::registerMetaTypes();
    if (isBatchInvocation(argc, argv))
        chooseBatchPlatform();
    initApplication();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Druckapplikation für Stufenweg"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("filename"),
                                 QStringLiteral("Gibt den Datei des Projektes mit dem die Anwendung starten soll"),
                                 QStringLiteral("filename"));
    const QCommandLineOption infile(QStringLiteral("infile"), QStringLiteral("Gibt den vollständigen Pfad zur Eingabedatei an"), QStringLiteral("infile"));
    const QCommandLineOption preview(QStringLiteral("preview"), QStringLiteral("Erzeugt einen Vorschaudruck"));
    const QCommandLineOption createPdf(QStringLiteral("create-pdf"), QStringLiteral("Erzeugt eine normale Version."));
    const QCommandLineOption outSfp(QStringLiteral("outfile-sfp"), QStringLiteral("Gibt den vollständigen Pfad zur Ausgabe-PDF-Datei für den iSFP an."), QStringLiteral("outfile-sfp"));
    const QCommandLineOption outUh(QStringLiteral("outfile-uh"), QStringLiteral("Gibt den vollständigen Pfad zur Ausgabe-PDF-Datei für die Umsetzungshilfe an."), QStringLiteral("outfile-uh"));
    const QCommandLineOption logfile(QStringLiteral("logfile"), QStringLiteral("Gibt den vollständigen Pfad zur Log-Datei an. Fehlt dieser Parameter, wird keine Log-Datei geschrieben."), QStringLiteral("logfile"));
    const QCommandLineOption progressbar(QStringLiteral("progressbar"), QStringLiteral("Es wird eine Progressbar angezeigt."));
    const QCommandLineOption aboutGpu(QStringLiteral("about-gpu"), QStringLiteral("Zeigt die GPU-Informationen"));
    const QCommandLineOption disableGpu(QStringLiteral("disable-gpu"), QStringLiteral("Hardwarezugriff abschalten"));
    for (const auto* o : {&infile, &preview, &createPdf, &outSfp, &outUh, &logfile, &progressbar, &aboutGpu, &disableGpu})
        parser.addOption(*o);

    // Help, version and a wrong command line print and end before any window system is needed.
    QStringList rawArgs;
    for (int i = 0; i < argc; ++i)
        rawArgs << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(rawArgs) || parser.isSet(help) || parser.isSet(version)
        || parser.optionNames().contains(QStringLiteral("help-all"))) {
        QCoreApplication core(argc, argv);
        parser.process(core); // prints and ends the program
        return 1;
    }

    int appArgc = 0;
    char** appArgv = appendDisableGpuArgument(argc, argv, appArgc);
    QApplication app(appArgc, appArgv);
    wb::shell::installWheelRule();
    installQtTranslator();
    parser.process(app);

    if (parser.isSet(preview) || parser.isSet(createPdf)) {
        initBatchLogger(parser.value(logfile));
        if (!parser.isSet(infile)) {
            g_batchLogger->fatal(QStringLiteral("Es wurde keine Eingabedatei definiert."));
            return 1;
        }
        return runBatchPrint(parser.value(infile), parser.value(outSfp), parser.value(outUh),
                             parser.isSet(preview), parser.isSet(progressbar), g_batchLogger);
    }

    const QStringList positional = parser.positionalArguments();
    g_start.startTestMode = isStartTest(argc, argv);
    g_start.showGpuInfo = parser.isSet(aboutGpu);
    g_start.logFilePath = parser.value(logfile);

    int rc = 0;
    {
        MainWindow window(positional.isEmpty() ? QString() : positional.first());
        window.show();
        bool ok = false;
        const int quitMs = qEnvironmentVariableIntValue("WARMBAU_AUTOQUIT_MS", &ok);
        if (ok)
            QTimer::singleShot(quitMs, &window, &QWidget::close);
        rc = app.exec();
    }
    return rc;
}

} // namespace stufenweg
