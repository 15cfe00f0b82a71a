// Writes forms 10 and 41 of the non-residential driver as RTF into a folder, for comparing the
// output of two builds byte by byte (cmp): the office of the report tests and the 50-zone
// building of the benchmark, each as rich-text and as office report (written on the rich-text template).
//   zone_forms_nwg_rtf <folder>
#include "ZoneReportNWGFixture.h"

#include "report/support/OfficeReport.h"
#include "shell/richtext/RtfWriter.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

using namespace wb::report;
using namespace wb::report::drivers;

namespace {

bool write(TfrmAusgabe& frm, const QString& file)
{
    QString error;
    if (!wb::shell::richtext::RtfWriter::writeFile(frm.TextMemo, file, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(error));
        return false;
    }
    return true;
}

template <class Project>
bool forms(Project& prj, TAusgabeEnv env, const QString& folder, const char* name, qint64 blockId)
{
    // the office template stands in for the converted one: no office program
    env.Converter = [&](const QString&, const QString&, const QString& target, QString*) {
        return QFile::copy(env.ResourceDir + QStringLiteral("template.adb"), target);
    };
    bool ok = true;
    for (int backend : {0, 1})
        for (int form : {10, 41}) {
            auto report = wbbench::freshReport(prj, env, quint8(backend));
            TfrmAusgabe& frm = *report;
            frm.FFirstBlock = true;
            RunDriverBlock(frm, TDriver::NWG, QString::number(form), 0, 0, blockId);
            ok = write(frm, QStringLiteral("%1/%2_%3_%4.rtf").arg(folder, QLatin1String(name)).arg(form).arg(backend ? "office" : "rtf"))
                 && ok;
        }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    wbtest::report::Office office;
    wbbench::zonesnwg::Fixture zones;
    const bool ok = forms(office.prj, office.env, folder, "office", 7) && forms(zones.prj, zones.env, folder, "zones", 1);
    return ok ? 0 : 1;
}
