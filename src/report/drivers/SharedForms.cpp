// Descriptive and delegating forms of the drivers: descriptions, table of contents, economy,
// climate, investments, heating load, the measure's short description, the project pictures and
// the preconditions of the EEWärmeG and component proofs.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/FormSupport.h"

#include "project/persist/Pictures.h"
#include "report/engine/TextBlocks.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/AufbauPhysics.h"
#include "report/sections/BauteilOverview.h"
#include "report/sections/BauteilProof.h"
#include "report/sections/ComponentRun.h"
#include "report/sections/EEWaermeGProof.h"
#include "report/sections/MaterialsVentilation.h"
#include "report/sections/RenewableElectricity.h"
#include "report/sections/SpecialProof.h"
#include "report/sections/SummerProof.h"
#include "report/sections/EconomySections.h"
#include "report/sections/EfficiencyScales.h"
#include "report/sections/EnergyFlow.h"
#include "report/sections/FensterPhysics.h"
#include "shell/base/Exceptions.h"
#include "shell/richtext/RtfReader.h"
#include "shell/richtext/RtfWriter.h"
#include "shell/base/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>

namespace wb::report::drivers {

using wb::shell::MemTable;
using wb::shell::richtext::RichDocument;

namespace {

constexpr TDriver kAll[] = {TDriver::R4108, TDriver::WG, TDriver::NWG};
constexpr TDriver kResidential[] = {TDriver::R4108, TDriver::WG};

template <std::size_t N>
void registerFor(const TDriver (&drivers)[N], int form, const TFormHandler& h)
{
    for (TDriver d : drivers)
        RegisterFormHandler(d, form, h);
}

// A form that writes its heading and hands over to a section routine (nothing when the routine
// is not there).
TFormHandler delegating(const char* routine)
{
    const QString name = QString::fromLatin1(routine);
    return [name](const TFormCall& c) {
        const TSectionRoutine r = SectionRoutine(name);
        if (!r)
            return;
        c.writeHeading();
        r(c.frm, c.variant, c.blockId);
    };
}

// Forms 6, 7, 52: the stored rich text through "tmptxt.rtf" of the run's temp folder, which is
// removed also when inserting fails.
void writeDescription(const TFormCall& c, const QByteArray& stored, const QString& blockName)
{
    TfrmAusgabe& frm = c.frm;
    const QString path = QDir(frm.PictureDir()).filePath(QStringLiteral("tmptxt.rtf"));
    const auto remove = qScopeGuard([&] { QFile::remove(path); });
    {
        wb::SafeSaveFile f(path);
        QByteArray bytes = stored;
        if (!bytes.trimmed().startsWith("{\\rtf")) {
            // a description kept as plain text
            RichDocument plain;
            if (!stored.isEmpty()) {
                QTextCursor cur(plain.body());
                cur.insertText(QString::fromUtf8(stored));
            }
            QString error;
            if (!wb::shell::richtext::RtfWriter::writeFile(plain, path, &error))
                throw EGUIException(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(path));
        } else if (!f.open(QIODevice::WriteOnly) || f.write(bytes) < 0 || !f.commitChecked()) {
            throw EGUIException(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(path));
        }
    }
    RichDocument text;
    wb::shell::richtext::RtfReader reader;
    if (!reader.readFile(path, text))
        throw EGUIException(QStringLiteral("Datei %1 kann nicht geöffnet werden: %2").arg(path, reader.errorString()));
    frm.InsertFragmentDocument(text);
    ResolveBlockReferences(frm, c.variant, c.blockId);
    EvaluatePlaceholders(frm, c.variant, blockName);
    frm.GotoDocumentEnd();
    frm.NewParagraph();
}

QByteArray memoBytes(MemTable* t, const char* field)
{
    const QVariant v = FieldValue(t, field);
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

void formTableOfContents(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    frm.CreateTable(QStringLiteral("Inhalt"), 1, 3, {}, false);
    for (int r = 0; r < 3; ++r)
        frm.SetCellNoBorder(0, r);
    frm.FTocRequested = true;
    frm.GotoDocumentEnd();
    for (int i = 0; i < 3; ++i)
        frm.NewParagraph();
}

void formClimate(const TFormCall& c)
{
    if (CalcMode(c.frm) != 3)
        c.log(2, c.driver == TDriver::R4108
                     ? QStringLiteral("\"Klimatabelle\" wird ausgegeben, aber in der Berechnung u. U. nicht berücksichtigt.")
                     : QStringLiteral("\"Klimatabelle\" wird ausgegeben aber in der Berechnung nicht berücksichtigt."));
    c.writeHeading();
    WriteClimateData(c.frm, c.variant, c.blockId);
}

void formMeasure(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    c.writeHeading();
    frm.WriteMarkedText(QStringLiteral("Die Massnahme ") + frm.FProjekt->VBezeichnungOf(c.variant)
                        + QStringLiteral(" umfasst folgende Sanierungsvorschläge:\r\r"));
    MemTable* v = frm.VariantenTabelle();
    for (int i = 1; i <= 8; ++i) {
        const QString text = FieldText(v, QStringLiteral("KBesch%1").arg(i).toUtf8().constData());
        if (!text.isEmpty())
            frm.WriteMarkedText(QStringLiteral("-  ") + text + QStringLiteral("\r"));
    }
    EvaluatePlaceholders(frm, c.variant, c.blockName);
    frm.NewParagraph();
    frm.NewParagraph();
}

int pictureOf(int form)
{
    switch (form) {
    case 28: return 1;
    case 29: return 2;
    case 30: return 3;
    case 31: return 4;
    case 50: return 5;
    case 51: return 6;
    default: return form - 52; // 59..62 -> 7..10
    }
}

void formPicture(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const int n = pictureOf(c.form);
    if (const QImage* img = frm.FProjekt->Picture(n - 1)) {
        const QByteArray jpeg = wb::project::pictureBytes(*img);
        const QString path = QDir(frm.pictureFolder).filePath(QStringLiteral("temp.jpg"));
        wb::SafeSaveFile f(path);
        if (!jpeg.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(jpeg) == jpeg.size() && f.commitChecked())
            frm.InsertPicture(QStringLiteral("temp.jpg"), true, 0, 0);
    }
    MemTable* p = frm.FProjekt->ProjektTabelle();
    const QString caption = FieldText(p, QStringLiteral("Bild%1Text").arg(n).toUtf8().constData());
    if (caption.trimmed().isEmpty())
        return;
    const bool r4108 = c.driver == TDriver::R4108;
    if (r4108)
        frm.WriteMarkedText(QStringLiteral("\n"));
    frm.SetParagraphAlignment(1);
    // the caption is the user's text: written as it stands
    frm.WriteFmtStyled(8, 0, QStringLiteral("%s"), {caption + QStringLiteral("\r")});
    frm.SetParagraphAlignment(0);
    if (r4108) {
        frm.WriteMarkedText(QStringLiteral("\n"));
    } else {
        frm.NewParagraph();
        frm.NewParagraph();
    }
}

void formEnergyFlow(const TFormCall& c)
{
    const wb::project::TReportFlags f = c.frm.FProjekt->ReportFlags();
    if (CalcMode(c.frm) == 4 && !f.DemandCertificate) {
        c.log(1, QStringLiteral("Formular \"Energiefluss Heizung\" kann bei Berechnungsmodus \"Energieausweis verbrauchsorientiert\" nicht verwendet werden."));
        return;
    }
    // the eleven amounts of the variant's result record
    static const wb::project::TVarErgebnis none;
    const wb::project::TVarErgebnis* r = c.frm.FProjekt->CommonResults(c.variant);
    const wb::project::TVarErgebnis& e = r ? *r : none;
    TEnergyFlowAmounts a;
    a.P = double(e.QHP) + double(e.QLP);
    a.S = e.QHE;
    a.Qh = e.Qh;
    a.Qi = e.Qi;
    a.Qs = e.Qs;
    a.Qv = e.Qv;
    a.Qt = e.Qt;
    a.Lc = e.Umwandlung[1];
    a.U = e.Umwelt[1];
    a.R = e.Erneuerbar[1];
    a.Lp = e.Qa;
    DrawEnergyFlowDiagram(c.frm, c.frm.FProjekt->VBezeichnungOf(c.variant), a);
    c.frm.InsertPicture(QStringLiteral("temp.png"), true, CmToTwips(17.0), 0);
}

void formEEWaermeG(const TFormCall& c)
{
    const int mode = CalcMode(c.frm);
    const wb::project::TReportFlags f = c.frm.FProjekt->ReportFlags();
    if (c.driver == TDriver::NWG) {
        if (mode == 4 || (mode == 1 && f.ExistingBuilding && !f.PublicBuilding)) {
            c.log(1, QStringLiteral("Formular \"Nachweis EEWärmeG\" ist nicht möglich, da die Berechnung nicht für einen Neubau oder ein öffentliches Gebäude durchgeführt wird."));
            return;
        }
    } else if (mode == 4 || (mode == 1 && f.ExistingBuilding)) {
        c.log(1, QStringLiteral("Formular \"Nachweis EEWärmeG\" ist nicht möglich, da die Berechnung nicht für einen Neubau durchgeführt wird."));
        return;
    }
    c.frm.WriteHeading(QStringLiteral("Nachweis nach EEWärmeG"), c.variant);
    if (const TSectionRoutine r = SectionRoutine(QStringLiteral("WriteEEWaermeGProof")))
        r(c.frm, c.variant, c.blockId);
}

// Form 24: every room of the variant, a simulated room simulated first, a new page between rooms.
void formSummerProof(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    c.writeHeading();
    frm.WriteBold(frm.FProjekt->ProjectKind() == 2 ? QStringLiteral("Berechnung nach DIN 4108-2:2013-02 für Nichtwohngebäude\r")
                                                  : QStringLiteral("Berechnung nach DIN 4108-2:2013-02 für Wohngebäude\r"));
    frm.NewParagraph();
    WriteSummerHeatProtectionRooms(frm, c.blockId, [&c](int roomId, double& existing, double& permitted) {
        c.frm.FProjekt->SimulateRoom(c.variant, roomId, c.frm.SimulationDir(), existing, permitted);
    });
}

void formComponentProof(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const int mode = CalcMode(frm);
    const bool existing = frm.FProjekt->ReportFlags().ExistingBuilding;
    const TSectionRoutine r = SectionRoutine(QStringLiteral("WriteBauteilProof"));
    if (mode == 5) {
        if (existing) {
            frm.WriteHeading(QStringLiteral("Bauteilnachweis für bestehende Bauteile"), c.variant);
            frm.WriteBold(QStringLiteral("Nachweis gemäß EnEV §9 Absatz 1 und EnEV Anlage 3\r"));
        } else {
            frm.WriteHeading(QStringLiteral("Bauteilnachweis für Bauteile eines Anbaus/Erweiterung"), c.variant);
            frm.WriteBold(QStringLiteral("Nachweis  gemäß EnEV §9 Absatz 4 und EnEV Anlage 3\r"));
        }
        frm.NewParagraph();
    } else if (mode == 7) {
        frm.WriteHeading(QStringLiteral("Bauteilnachweis für KfW Einzelmaßnahmen"), c.variant);
    } else {
        c.log(1, QStringLiteral("Formular \"Bauteilnachweis\" ist nur bei Berechnungsmodus Bauteilnachweis möglich."));
        return;
    }
    if (r)
        r(frm, c.variant, c.blockId);
}

} // namespace

void RegisterSharedForms()
{
    // the pure hand-overs
    const struct {
        int form;
        const char* routine;
    } delegates[] = {{3, "WriteAufbauPhysicsSection"}, {4, "WriteOpaqueBauteilOverview"}, {5, "WriteTransparentBauteilOverview"},
                     {14, "WriteAufbauOverview"},       {22, "WriteFensterPhysicsSection"}, {43, "WriteRenewableElectricity"},
                     {57, "WriteBaustoffList"},         {58, "WriteVentilationConcept"},    {48, "DrawPrimaryEnergyScale"},
                     {53, "DrawFinalEnergyScale"},      {54, "DrawFinalAndPrimaryEnergyScale"}};
    for (const auto& d : delegates)
        registerFor(kAll, d.form, delegating(d.routine));
    RegisterSectionRoutine(QStringLiteral("WriteAufbauPhysicsSection"), &WriteAufbauPhysicsSection);
    RegisterSectionRoutine(QStringLiteral("WriteOpaqueBauteilOverview"), &WriteOpaqueBauteilOverview);
    RegisterSectionRoutine(QStringLiteral("WriteTransparentBauteilOverview"), &WriteTransparentBauteilOverview);
    RegisterSectionRoutine(QStringLiteral("WriteAufbauOverview"), &WriteAufbauOverview);
    RegisterSectionRoutine(QStringLiteral("WriteFensterPhysicsSection"), &WriteFensterPhysicsSection);
    RegisterSectionRoutine(QStringLiteral("WriteEconomicBasis"), &WriteEconomicBasis);
    RegisterSectionRoutine(QStringLiteral("WriteInvestments"), &WriteInvestments);
    RegisterSectionRoutine(QStringLiteral("DrawPrimaryEnergyScale"), &sections::DrawPrimaryEnergyScale);
    RegisterSectionRoutine(QStringLiteral("DrawFinalEnergyScale"), &sections::DrawFinalEnergyScale);
    RegisterSectionRoutine(QStringLiteral("DrawFinalAndPrimaryEnergyScale"), &sections::DrawFinalAndPrimaryEnergyScale);
    RegisterSectionRoutine(QStringLiteral("WriteBauteilProof"), &WriteBauteilProof);
    RegisterSectionRoutine(QStringLiteral("WriteRenewableElectricity"), &WriteRenewableElectricity);
    RegisterSectionRoutine(QStringLiteral("WriteEEWaermeGProof"),
                           [](TfrmAusgabe& f, int variant, qint64 key) { WriteEEWaermeGProof(f, variant, key); });
    if (!OutputRegistry::Writer(1)) // the component calculation output
        OutputRegistry::SetWriter(1, &RunComponentCalculation);
    if (!OutputRegistry::Writer(2)) // the summer proof of the current room
        OutputRegistry::SetWriter(2, &RunSummerProof);
    RegisterSectionRoutine(QStringLiteral("WriteBaustoffList"), [](TfrmAusgabe& f, int, qint64 key) { WriteBaustoffList(f, key); });
    RegisterSectionRoutine(QStringLiteral("WriteVentilationConcept"),
                           [](TfrmAusgabe& f, int, qint64 key) { WriteVentilationConcept(f, key); });
    if (!SpecialProofWriter()) // a writer set by the caller stays
        SetSpecialProofWriter([](TfrmAusgabe& f, int variant, qint64 key, const TSpecialProofArgs& a) {
        TSpecialProofInput in;
        in.Name = a.Name;
        in.NoEnEV = a.NoEnEV;
        in.RegularMet = a.RegularMet;
        in.CheckHt = a.LimitsHt;
        in.CheckQp = a.LimitsQp;
        in.HtRelativeToRef = a.HtRelativeToRef;
        in.Ht = a.Ht, in.HtRef = a.HtRef, in.HtMax = a.HtMax, in.HtPercent = a.HtPercent, in.HtZul = a.HtLimit;
        in.Qp = a.Qp, in.QpMax = a.QpMax, in.QpPercent = a.QpPercent, in.QpZul = a.QpLimit;
        in.KfWNote = a.KfWWithout2016;
        in.CheckMeanU = a.MeanU;
        for (int i = 0; i < 8; ++i)
            in.ULimits[std::size_t(i)] = a.UMean[i];
        WriteSpecialProof(f, variant, key, in);
    });
    registerFor(kAll, 12, delegating("WriteEconomicBasis"));
    registerFor(kAll, 23, delegating("WriteInvestments"));
    registerFor(kAll, 18, &formClimate);
    registerFor(kResidential, 56, [](const TFormCall& c) {
        c.writeHeading();
        c.frm.WriteBold(QStringLiteral("Berechnung nach dem vereinfachten Verfahren der DIN EN 12831 Bbl 2\r"));
        WriteHeatingLoad(c.frm, c.variant);
    });
    registerFor(kAll, 6, [](const TFormCall& c) {
        writeDescription(c, memoBytes(c.frm.FProjekt->ProjektTabelle(), "Projektbeschreibung"), QStringLiteral("Projektbeschreibung"));
    });
    registerFor(kAll, 7, [](const TFormCall& c) {
        writeDescription(c, memoBytes(c.frm.VariantenTabelle(), "Beschreibung"), QStringLiteral("Variantenbeschreibung"));
    });
    registerFor(kAll, 52, [](const TFormCall& c) {
        writeDescription(c, memoBytes(c.frm.FProjekt->ProjektTabelle(), "Bericht"), QStringLiteral("Bericht-Beschreibung"));
    });
    registerFor(kAll, 8, &formTableOfContents);
    registerFor(kAll, 27, &formMeasure);
    for (int form : {28, 29, 30, 31, 50, 51, 59, 60, 61, 62})
        registerFor(kAll, form, &formPicture);
    RegisterFormHandler(TDriver::R4108, 33, &formEnergyFlow);
    registerFor(kAll, 39, &formEEWaermeG);
    registerFor(kAll, 24, &formSummerProof);
    registerFor(kAll, 49, &formComponentProof);
}

} // namespace wb::report::drivers
