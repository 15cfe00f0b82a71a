#pragma once
// The detached house of the residential cross-check as a report project: the residential
// window with the house entered through its tables and calculated by the residential chain,
// the shipped form table as its block catalogue, a composition of blocks, and a report run into
// the rich-text back-end.
#include "window4108/forms/WindowFixture.h"

#include "project/composition/Composition.h"
#include "report/engine/TfrmAusgabe.h"
#include "shell/base/ResourcePaths.h"
#include "shell/data/CsvStream.h"
#include "shell/datamodule/TData.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace wbtest::report {

// The residential window with the catalogues of the test (no data module runs in tests).
class HouseWindow : public wb::window4108::TfrmProjekt {
public:
    HouseWindow() : TfrmProjekt(nullptr, QString(), QString(), false) {}
    wb::project::TBlockCatalogues Catalogues;
    wb::project::TBlockCatalogues ReportCatalogues() const override { return Catalogues; }
};

struct HouseProject {
    w4test::Env env;
    wb::shell::TData data;
    std::unique_ptr<HouseWindow> w;
    wb::report::TAusgabeEnv out;
    std::vector<std::pair<int, QString>> log;
    QStringList boxes;
    std::vector<qint64> defaultBlocks;

    HouseProject()
    {
        for (wb::shell::MemTable* t : {&data.BausteinTabelle(), &data.GrafikTabelle(), &data.TabellenTabelle()})
            if (!t->active())
                t->open();
        QFile forms(wb::resourceDir() + QStringLiteral("Form.adb"));
        if (forms.open(QIODevice::ReadOnly)) {
            data.FormTabelle().close();
            data.FormTabelle().open();
            wb::shell::loadTableStream(data.FormTabelle(), forms.readAll(), wb::shell::CsvStreamFormat::kbmCSVStreamFormat());
        }
        w = std::make_unique<HouseWindow>();
        w->Catalogues = {&data.BausteinTabelle(), &data.GrafikTabelle(), &data.TabellenTabelle(), &data.FormTabelle(),
                         env.dir.path() + QStringLiteral("/Text/")};
        // the new project's default composition is kept aside; each test composes its own
        defaultBlocks = wb::project::CompositionIds(w->model(), 0);
        wb::project::ClearReportBlocks(w->model(), 0);
        w4test::enterHouse(*w);
        for (const char* d : {"Temp", "Text"})
            QDir(env.dir.path()).mkpath(QString::fromLatin1(d));
        out.TempDir = env.dir.path() + QStringLiteral("/Temp/");
        out.TextDir = env.dir.path() + QStringLiteral("/Text/");
        out.ResourceDir = wb::resourceDir();
        out.ProgramFileVersion = {19, 0, 1};
        out.Log = [this](int level, const QString& t) { log.emplace_back(level, t); };
        out.MessageBox = [this](const QString& c, const QString& t) { boxes << c + QStringLiteral(": ") + t; };
    }
    bool calculate()
    {
        w->CalcBauteile(0);
        w->CalculateVariant(0, 0);
        return w->LastOutcome.Ok;
    }
    // Master-data composition rows: (row ID, form table name).
    void compose(const std::vector<std::pair<int, QString>>& blocks)
    {
        wb::shell::MemTable& b = *w->BerichtTabelle();
        int order = 0;
        for (const auto& [id, name] : blocks)
            w4test::appendRow(b, {{"ID", id}, {"Typ", 3}, {"Bezeichnung", name}, {"Variante", 0}, {"SortOrder", ++order}, {"VarFilter", 0}});
    }
    // The report in rich text (saved as RTF in the temp folder).
    std::unique_ptr<wb::report::TfrmAusgabe> run(quint8 backend = 0)
    {
        auto f = std::make_unique<wb::report::TfrmAusgabe>(0, w.get(), QString(), QStringLiteral("Bericht_"), backend, 0, out);
        f->RunOutput();
        return f;
    }
    void setVariant(const char* field, const QVariant& value)
    {
        wb::shell::MemTable& v = *w->model().Tables().VariantenTabelle;
        v.locate(QStringLiteral("Nr"), 0);
        v.edit();
        v.fieldByName(QString::fromUtf8(field)).setValue(value);
        v.post();
    }
};

// The plant table as areas 1..3 of a third each, per area 3 hot-water strands (distribution,
// store, condensing boiler) and 3 heating strands (radiators, network, condensing boiler) of the
// house's values: 75 rows.
inline void threeAreaPlant(wb::shell::MemTable& e)
{
    // components, then strands, then the area: a row with children is not deleted
    for (int n = e.recordCount(); n > 0 && !e.isEmpty(); --n) {
        e.last();
        e.deleteRecord();
    }
    using R = std::vector<std::pair<const char*, QVariant>>;
    int id = 1;
    const auto row = [&](R r) {
        r.emplace_back("ID", id);
        w4test::appendRow(e, r);
        return id++;
    };
    for (int a = 1; a <= 3; ++a) {
        const int area = row({{"Typ", 0}, {"Funktion", 1}, {"Anteil", 100.0 / 3}, {"Faktor", 1}, {"Bezeichnung", QStringLiteral("Bereich %1").arg(a)}});
        for (int s = 1; s <= 3; ++s) {
            const int tw = row({{"Typ", 1}, {"Funktion", 2}, {"SBNr", area}, {"Anteil", 100.0 / 3}, {"Bezeichnung", QStringLiteral("TW %1.%2").arg(a).arg(s)}});
            row({{"Typ", 1}, {"Funktion", 4}, {"SubTyp", 1}, {"SBNr", tw}, {"Ort", 1}, {"I1", 1}, {"Bezeichnung", "Verteilung"}});
            row({{"Typ", 1}, {"Funktion", 5}, {"SubTyp", 1}, {"SBNr", tw}, {"Ort", 1}, {"Bezeichnung", "Speicher"}});
            row({{"Typ", 1}, {"Funktion", 6}, {"SubTyp", 3}, {"SBNr", tw}, {"Ort", 2}, {"I1", 1}, {"Energie", 2}, {"Deckung", 100}, {"Bezeichnung", "Kessel"}});
            const int h = row({{"Typ", 3}, {"Funktion", 2}, {"SBNr", area}, {"Anteil", 100.0 / 3}, {"HKTemp", 2}, {"Bezeichnung", QStringLiteral("H %1.%2").arg(a).arg(s)}});
            row({{"Typ", 3}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", h}, {"Ort", 2}, {"I1", 1}, {"Bezeichnung", "Heizkörper"}});
            row({{"Typ", 3}, {"Funktion", 4}, {"SubTyp", 1}, {"SBNr", h}, {"Ort", 1}, {"I1", 1}, {"I2", 1}, {"Bezeichnung", "Netz"}});
            row({{"Typ", 3}, {"Funktion", 6}, {"SubTyp", 3}, {"SBNr", h}, {"Ort", 2}, {"I1", 1}, {"Energie", 2}, {"Deckung", 100}, {"Bezeichnung", "Kessel"}});
        }
    }
}

} // namespace wbtest::report
