#include "report/drivers/DriverFrame.h"

#include "project/composition/Composition.h"
#include "report/engine/TextBlocks.h"
#include "report/engine/TfrmAusgabe.h"
#include "shell/base/Exceptions.h"
#include "shell/richtext/RtfReader.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBlock>

namespace wb::report::drivers {

using wb::project::TBausteinInfo;
using wb::shell::richtext::RichDocument;

namespace {

constexpr quint16 kTocBit = 0x08, kNewBeforeBit = 0x10, kNewAfterBit = 0x20;

// True when path lies inside folder (both made absolute and clean).
bool inside(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return p.startsWith(f);
}

// The folder of the project file, with '/'; empty for a project never saved.
QString projectFolder(const TfrmAusgabe& frm)
{
    if (!frm.FProjekt || frm.FProjekt->FileName().isEmpty())
        return {};
    return QFileInfo(frm.FProjekt->FileName()).absolutePath() + QLatin1Char('/');
}

// The bookmark of the paragraph at the write position, empty when it has none.
QString paragraphBookmark(TfrmAusgabe& frm)
{
    const QTextBlock b = frm.cursor().block();
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QString bm = it.fragment().charFormat().property(wb::shell::richtext::prop::Bookmark).toString();
        if (!bm.isEmpty())
            return bm;
    }
    return {};
}

// The format word of the block: the current composition row's "Format" when it is not null.
quint16 formatWord(TfrmAusgabe& frm, quint16 format)
{
    wb::shell::MemTable* t = frm.FProjekt ? frm.FProjekt->CalcBerichtTabelle() : nullptr;
    if (!t || !t->active() || t->isEmpty() || t->eof())
        return format;
    const wb::shell::Field f = t->findField(QStringLiteral("Format"));
    if (!f.isValid() || f.isNull())
        return format;
    return quint16(f.asInteger());
}

// Kinds 0 and 5: the text file into the document; false when it cannot be opened.
bool insertTextFile(TfrmAusgabe& frm, const TBausteinInfo& info, const QString& blockName, int variant, qint64 blockId)
{
    const QString path = info.FileName;
    // a path outside the text folder (kind 0) or the project folder (kind 5) counts as missing
    const bool confined = info.Kind == 5 ? inside(path, projectFolder(frm)) : inside(path, frm.Env().TextDir);
    if (!confined || !QFileInfo(path).isFile())
        return false;
    RichDocument text;
    wb::shell::richtext::RtfReader reader;
    if (!reader.readFile(path, text))
        return false;
    frm.InsertFragmentDocument(text);
    ResolveBlockReferences(frm, variant, blockId);
    EvaluatePlaceholders(frm, variant, blockName);
    frm.GotoDocumentEnd();
    frm.NewParagraph();
    return true;
}

} // namespace

QString UpperPath(const QString& path)
{
    QString out = path;
    for (QChar& c : out)
        c = c.toUpper();
    return out;
}

void RunDriverBlock(TfrmAusgabe& frm, TDriver driver, const QString& blockName, int variant, int refVariant, qint64 blockId)
{
    wb::project::IReportProject* p = frm.FProjekt;
    if (!p)
        return;
    // 1. the variant must be in the project's list
    if (!p->VExists(variant))
        throw EInternException(QStringLiteral("Interner Fehler! VIndexOf findet keinen Eintrag!"));
    // 2. the block description (refusals go to the message log)
    TBausteinInfo info;
    if (!p->GetBausteinInfoLogged(blockName, variant, info))
        return;
    const int formNr = info.Kind == wb::project::bkFormular ? info.FormNr : 0;
    // 3. the composition row's format word
    const quint16 format = formatWord(frm, info.Format);
    // 4. page breaks before the block: one for each test that holds, none at a fresh page top
    int breaks = 0;
    if ((format & kNewBeforeBit) && !frm.FFirstBlock)
        ++breaks;
    if (frm.Env().BTNewPage && formNr == 3 && !frm.FFirstBlock)
        ++breaks;
    if (frm.Env().ZoneNewPage && (formNr == 10 || formNr == 13) && !frm.FFirstBlock)
        ++breaks;
    // one break opens the page the block starts on (two would leave a blank page)
    if (breaks > 0)
        frm.NewPage();
    frm.FFirstBlock = false;
    // 5. progress
    if (info.Kind != 0 && info.Kind != 5)
        frm.SetLabel(3, info.FileName);
    const int step = 10000 / std::max(1, frm.FTotalSteps);
    frm.StepProgress(step);
    // 6. the table-of-contents bookmark
    QString bookmark;
    const bool toc = !frm.FInBlockReference && (format & kTocBit);
    if (toc) {
        frm.GotoDocumentEnd();
        bookmark = paragraphBookmark(frm);
        if (bookmark.isEmpty()) {
            bookmark = QStringLiteral("_Toc") + QString::number(frm.FTocEntries.size());
            frm.WriteBookmark(bookmark, QString());
        }
        frm.GotoDocumentEnd();
    }
    // 7. the block by its kind
    switch (info.Kind) {
    case 0:
    case 5: {
        frm.SetLabel(2, QStringLiteral("Textbaustein:"));
        const QString file = QFileInfo(info.FileName).fileName();
        const qsizetype dot = file.indexOf(u'.');
        frm.SetLabel(3, dot < 0 ? QString() : file.left(dot));
        if (!insertTextFile(frm, info, blockName, variant, blockId) && frm.Env().MessageBox)
            frm.Env().MessageBox(QStringLiteral("Fehler"),
                                 QStringLiteral("Die Einträge in der Textbaustein-Datenbank sind fehlerhaft!\r\n Überprüfen Sie die Existenz der Textdatei ")
                                     + UpperPath(info.FileName) + QStringLiteral("!"));
        break;
    }
    case 1: {
        frm.SetLabel(2, QStringLiteral("Grafik:"));
        if (frm.Env().BuildChart) {
            const QString file = frm.Env().BuildChart(frm, variant, blockName);
            if (!file.isEmpty())
                frm.InsertPicture(QFileInfo(file).fileName(), true, CmToTwips(17.0), 0);
        }
        frm.NewParagraph();
        break;
    }
    case 2:
        frm.SetLabel(2, QStringLiteral("Tabelle:"));
        if (frm.Env().BuildTable)
            frm.Env().BuildTable(frm, variant, blockId, blockName);
        EvaluatePlaceholders(frm, variant, blockName);
        frm.NewParagraph();
        break;
    case 3: {
        frm.SetLabel(2, QStringLiteral("Formular:"));
        if (variant < 0 || variant > 29)
            throw EInternException(QStringLiteral("Fehler bei Bereichsprüfung"));
        if (formNr >= kFirstForm && formNr <= kLastForm) {
            if (const TFormHandler h = FormHandler(driver, formNr))
                h(TFormCall{frm, driver, formNr, blockName, variant, refVariant, blockId});
        }
        break;
    }
    default:
        break;
    }
    // 9. the table-of-contents entry
    if (toc) {
        QString title = info.Content;
        if (variant > 0)
            title = p->VBezeichnungOf(variant) + QStringLiteral(": ") + title;
        frm.FTocEntries << title + QLatin1Char('=') + bookmark;
    }
    // 10. the page break after the block
    if ((format & kNewAfterBit) && formNr != 3 && frm.FOutputKind != 6) {
        frm.NewPage();
        frm.FFirstBlock = true;
    }
    // 11. the DIN V 18599 drivers advance a second time
    if (driver != TDriver::R4108)
        frm.StepProgress(step);
}

namespace {

void runLogged(TfrmAusgabe& frm, TDriver driver, const QString& blockName, int variant, int refVariant, qint64 blockId)
{
    try {
        RunDriverBlock(frm, driver, blockName, variant, refVariant, blockId);
    } catch (const wb::EWarmbauException& e) {
        if (frm.Env().Log)
            frm.Env().Log(3, e.message());
        frm.FFailed = true;
    } catch (const std::exception& e) {
        if (frm.Env().Log)
            frm.Env().Log(3, QString::fromUtf8(e.what()));
        frm.FFailed = true;
    }
}

} // namespace

void WriteReport4108(TfrmAusgabe& frm, const QString& blockName, int variant, int refVariant, qint64 blockId)
{
    runLogged(frm, TDriver::R4108, blockName, variant, refVariant, blockId);
}

void WriteReport18599WG(TfrmAusgabe& frm, const QString& blockName, int variant, int refVariant, qint64 blockId)
{
    runLogged(frm, TDriver::WG, blockName, variant, refVariant, blockId);
}

void WriteReport18599NWG(TfrmAusgabe& frm, const QString& blockName, int variant, int refVariant, qint64 blockId)
{
    runLogged(frm, TDriver::NWG, blockName, variant, refVariant, blockId);
}

void InstallReportDrivers()
{
    RegisterSharedForms();
    RegisterProofForms();
    RegisterLossForms();
    RegisterShortResults();
    RegisterZoneBasics();
    RegisterZoneBasicsNWG();
    RegisterLightingForms();
    RegisterUsefulEnergyForm();
    RegisterZoneReportNWG();
    RegisterPlantForms18599();
    RegisterShortResults18599();
    RegisterShortResultsNWG();
    RegisterProofFormsNWG();
    RegisterZoneReport18599WG();
    RegisterZoneBasics18599WG();
    RegisterZoneCalculations();
    RegisterPlantForms();
    OutputRegistry::SetDriver(1, &WriteReport4108);
    OutputRegistry::SetDriver(3, &WriteReport18599WG);
    OutputRegistry::SetDriver(2, &WriteReport18599NWG);
}

} // namespace wb::report::drivers
