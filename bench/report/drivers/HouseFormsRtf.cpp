// Writes residential forms of the detached house as RTF into a folder, for comparing the output
// of two builds byte by byte (cmp; the "Berechnung vom" time differs): forms 15, 16 and 40 of the
// house with 3 areas of 3 hot-water and 3 heating strands, with and without the page-break
// measure; forms 11, 15, 16 and 40 in mode 6 with cooling, both ways; the default composition.
//   house_forms_rtf <folder>
#include "HouseOutput.h"

#include "shell/richtext/RtfWriter.h"

#include <cstdio>

using namespace wb::report;

namespace {

bool write(wbtest::report::HouseProject& h, const QString& file)
{
    const auto f = h.run();
    QString error;
    if (f->FFailed || !wb::shell::richtext::RtfWriter::writeFile(f->TextMemo, file, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), f->FFailed ? "form failed" : qPrintable(error));
        return false;
    }
    return true;
}

bool plant(const QString& folder, bool mode6)
{
    wbtest::report::HouseProject h;
    if (mode6) {
        wb::shell::MemTable& p = *h.w->model().Tables().ProjektTabelle;
        p.first();
        wb::project::TProjectModel::EnsureEditMode(p);
        p.fieldByName("Modus").setAsInteger(6);
        p.post();
        h.setVariant("KfWWGKuehlung", true);
        h.setVariant("Anc", 50.0);
        h.compose({{11, "Übersicht der Anlagentechnik"}});
    } else {
        wbtest::report::threeAreaPlant(*h.w->VariantTables(0)->EnergieTabelle);
    }
    if (!h.calculate()) {
        std::fprintf(stderr, "the house does not calculate\n");
        return false;
    }
    h.compose({{15, "Berechnung der Anlage"}, {16, "Anlagenbewertung nach DIN V 4701-10:2003-08"},
               {40, "Anlagenbewertung Referenzgebäude nach DIN V 4701-10:2003-08"}});
    bool ok = true;
    for (bool measure : {true, false}) {
        h.out.Report.OptimizePageBreak = measure;
        ok = write(h, QStringLiteral("%1/%2_%3.rtf").arg(folder, mode6 ? "mode6" : "plant3", measure ? "measure" : "plain")) && ok;
    }
    return ok;
}

bool composition(const QString& folder)
{
    wbtest::report::HouseProject h;
    return wbbench::withDefaultComposition(h) && write(h, folder + QStringLiteral("/composition.rtf"));
}

} // namespace

int main(int argc, char** argv)
{
    return wbbench::runIntoFolder(argc, argv, [](const QString& folder) {
        return plant(folder, false) && plant(folder, true) && composition(folder) ? 0 : 1;
    });
}
