// Writes the output kinds besides the report as RTF into a folder, for comparing the output of two
// builds byte by byte (cmp; the "Berechnung vom" time differs): the preview of single blocks, the
// special proofs, the component calculation and the summer proof, of the detached house and of
// the office of the non-residential report tests.
//   run_kinds_rtf <folder>
#include "HouseOutput.h"

#include "report/support/OfficeReport.h"
#include "shell/richtext/RtfWriter.h"

#include <cstdio>

using namespace wb::report;

namespace {

struct Run {
    quint8 kind;
    const char* block;
    const char* file;
};

bool write(wb::project::IReportProject& prj, const TAusgabeEnv& env, const QString& folder, const char* name, std::initializer_list<Run> runs)
{
    bool ok = true;
    for (const Run& r : runs) {
        const QString file = QStringLiteral("%1/%2_%3.rtf").arg(folder, QLatin1String(name), QLatin1String(r.file));
        TfrmAusgabe frm(r.kind, &prj, QString::fromUtf8(r.block), "K_", 0, 0, env);
        QString error;
        try {
            frm.RunOutput();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (error.isEmpty() && (frm.FFailed || !wb::shell::richtext::RtfWriter::writeFile(frm.TextMemo, file, &error)))
            error = frm.FFailed ? QStringLiteral("failed") : error;
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(error));
            ok = false;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    return wbbench::runIntoFolder(argc, argv, [](const QString& folder) {
        wbtest::report::HouseProject h;
        bool ok = wbbench::withDefaultComposition(h);
        // a calculated build-up (if any) current for the component calculation, a room for the summer proof
        wb::project::TPrjTables2& t = *h.w->VariantTables(0);
        for (t.AufbauTabelle->first(); !t.AufbauTabelle->eof(); t.AufbauTabelle->next())
            if (t.AufbauTabelle->fieldByName("UMemoUsed").asBoolean())
                break;
        if (t.AufbauTabelle->eof())
            t.AufbauTabelle->first();
        t.FensterTabelle->first();
        w4test::appendRow(*t.RaumTabelle, {{"ID", 7}, {"Bauteilname", "Kind 1"}, {"Flaeche", 20.0},
                                           {"FID1", t.FensterTabelle->fieldByName("ID").asInteger()}, {"Aw1", 4.0}, {"Fc1", 1.0}, {"FcTyp1", 1}});
        ok = write(*h.w, h.out, folder, "house",
                   {{3, "Transmissionswärmeverluste der Bauteile", "preview19"},
                    {3, "Nachweis nach EnEV 2014", "preview17"},
                    {3, "Berechnung der Anlage", "preview15"},
                    {3, "Übersicht der Wärmebrücken", "preview34"},
                    {6, "", "special"},
                    {1, "", "component"},
                    {2, "", "summer"}})
             && ok;
        wbtest::report::Office office;
        wb::project::TPrjTables2& o = *office.prj.p.m.VariantTables(0);
        o.FensterTabelle->first();
        if (o.FAufbauTabelle->isEmpty())
            wbtest::addRow(*o.FAufbauTabelle, {{"ID", 201}, {"Bauteilname", "Verglasung 1"}, {"g", 0.6}, {"tD65", 0.7}});
        o.FAufbauTabelle->first();
        o.FensterTabelle->edit();
        o.FensterTabelle->fieldByName("AufbauID").setValue(o.FAufbauTabelle->fieldByName("ID").asInteger());
        o.FensterTabelle->post();
        wbtest::addRow(*o.RaumTabelle, {{"ID", 7}, {"Bauteilname", "Büro 1"}, {"Flaeche", 20.0},
                                        {"FID1", o.FensterTabelle->fieldByName("ID").asInteger()}, {"Aw1", 4.0}, {"Fc1", 1.0}, {"FcTyp1", 1}});
        ok = write(office.prj, office.env, folder, "office",
                   {{3, "10", "preview10"}, {3, "41", "preview41"}, {6, "", "special"}, {1, "", "component"}, {2, "", "summer"}})
             && ok;
        return ok ? 0 : 1;
    });
}
