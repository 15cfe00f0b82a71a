// The built program's batch mode on fixtures: documents of the right shape, and each failure with
// its exit code and log line, never a box.
#include "roadmap/app/BatchPrint.h"
#include "roadmap/model/ProjektFile.h"
#include "roadmap/print/PageLists.h"
#include "roadmap/web/WebChannelController.h"
#include "roadmap/web/WebResources.h"
#include "support/TempDir.h"
#include "roadmap/model/Fixture.h"
#include "roadmap/validator/ValidFixture.h"
#include "roadmap/web/Shapes.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct ProgramRun {
    int rc = -1;
    QString out;
    QString err;
};

ProgramRun runProgram(const QString& home, const QStringList& args)
{
    ProgramRun r;
    const QString program = QStringLiteral(WB_BIN_DIR "/Stufenweg");
    QDir().mkpath(home + QStringLiteral("/run"));
    QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the batch mode chooses offscreen itself
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString tool(const QString& program, const QStringList& args)
{
    QProcess pr;
    pr.start(program, args);
    pr.waitForFinished(30000);
    return QString::fromUtf8(pr.readAllStandardOutput());
}

// "A4"/"A3" and whether landscape, per page.
QStringList pageSizes(const QString& file)
{
    QStringList sizes;
    static const QRegularExpression re(QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts(?: \\((\\w+)\\))?"));
    auto it = re.globalMatch(tool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                               QStringLiteral("999"), file}));
    while (it.hasNext()) {
        const auto m = it.next();
        sizes << m.captured(3) + (m.captured(1).toDouble() > m.captured(2).toDouble() ? QStringLiteral(" quer") : QString());
    }
    return sizes;
}

QString pageText(const QString& file, int page)
{
    const QString n = QString::number(page);
    return tool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, file, QStringLiteral("-")});
}

// The foot of a page: the band where the page number stands.
QString footText(const QString& file, int page)
{
    const QString n = QString::number(page);
    return tool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-x"), QStringLiteral("0"),
                                              QStringLiteral("-y"), QStringLiteral("800"), QStringLiteral("-W"), QStringLiteral("600"),
                                              QStringLiteral("-H"), QStringLiteral("42"), file, QStringLiteral("-")}).trimmed();
}

// The preview mark "- Vorschau -" stands rotated on the page; the extraction in drawing order
// (-raw) keeps its letters in sequence, split only by white space.
bool hasPreviewMark(const QString& file, int page)
{
    const QString n = QString::number(page);
    QString t = tool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, file, QStringLiteral("-")});
    return t.remove(QRegularExpression(QStringLiteral("\\s"))).contains(QStringLiteral("-Vorschau-"));
}

QString writeFixture(const wbtest::TempDir& dir, const QString& name, int packages, int components)
{
    std::unique_ptr<iSFP::TiSFPProjekt> p(wbtest::makeValidProjekt(packages, components));
    const QString path = dir.file(name);
    p->setfilename(path);
    p->eigentuemer()->setvorNachname(QStringLiteral("Jörg <b>Müller</b>"));
    p->setausstelldatum(QDate(2018, 3, 5));
    wbtest::fillPictures(p.get(), wbtest::jpegBase64(120, 90)); // the validator asks for real pictures
    QString error;
    EXPECT_TRUE(iSFP::saveProjekt(p.get(), &error)) << error.toStdString();
    return path;
}

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax; // points from the top left
    double xMid() const { return (xMin + xMax) / 2; }
};

QList<Word> pageWords(const QString& file, int page)
{
    const QString n = QString::number(page);
    const QString html = tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, file,
                                                          QStringLiteral("-")});
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    auto it = re.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        QString t = m.captured(5);
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        words.append({t, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

QList<Word> wordsNamed(const QList<Word>& words, const QString& text)
{
    QList<Word> out;
    for (const Word& w : words)
        if (w.text == text)
            out << w;
    return out;
}

// The page as pixels at 36 dpi.
QImage pagePixels(const QString& file, int page, const QString& prefix)
{
    const QString n = QString::number(page);
    QProcess pr;
    pr.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                          QStringLiteral("-png"), QStringLiteral("-singlefile"), file, prefix});
    pr.waitForFinished(30000);
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

int pixelsOf(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qRed(line[x]) - qRed(colour)) <= 3 && std::abs(qGreen(line[x]) - qGreen(colour)) <= 3
                && std::abs(qBlue(line[x]) - qBlue(colour)) <= 3)
                ++n;
    }
    return n;
}

int uhPages(const QString& path)
{
    std::unique_ptr<iSFP::TiSFPProjekt> p(iSFP::loadProjektFile(path));
    return p ? stufenweg::WebChannelController::uhPageCount(p.get()) : -1;
}

} // namespace

TEST(Batch, PrintsBothDocumentsOfTheFixtureShapes)
{
    wbtest::TempDir dir;
    struct Shape {
        int packages;
        int components;
        bool preview;
        int uh;
    } shapes[] = {{3, 4, false, 32}, {0, 0, true, 13}, {1, 5, true, 21}, {5, 7, true, 64}};
    for (const auto& s : shapes) {
        const QString tag = QStringLiteral("%1x%2").arg(s.packages).arg(s.components);
        const QString in = writeFixture(dir, tag + QStringLiteral(".zTWGprojekt"), s.packages, s.components);
        const QString sfp = dir.file(tag + QStringLiteral("-sfp.pdf"));
        const QString uh = dir.file(tag + QStringLiteral("-uh.pdf"));
        const ProgramRun r = runProgram(dir.file(QStringLiteral("home")),
                                {s.preview ? QStringLiteral("--preview") : QStringLiteral("--create-pdf"), QStringLiteral("--infile"), in,
                                 QStringLiteral("--outfile-sfp"), sfp, QStringLiteral("--outfile-uh"), uh});
        ASSERT_EQ(r.rc, 0) << tag.toStdString() << r.err.toStdString();
        EXPECT_EQ(pageSizes(sfp), (QStringList{"A4", "A4", "A4", "A4", "A4", "A4", "A3 quer", "A3 quer"})) << tag.toStdString();
        const QStringList uhSizes = pageSizes(uh);
        EXPECT_EQ(uhSizes.size(), s.uh) << tag.toStdString();
        EXPECT_EQ(uhPages(in), s.uh);
        EXPECT_EQ(uhSizes.count(QStringLiteral("A4")), s.uh);
        // every page of a preview carries the mark, no page of a print
        for (int page = 1; page <= 8; ++page)
            EXPECT_EQ(hasPreviewMark(sfp, page), s.preview) << tag.toStdString() << " SFP " << page;
        for (int page = 1; page <= uhSizes.size(); ++page)
            EXPECT_EQ(hasPreviewMark(uh, page), s.preview) << tag.toStdString() << " UH " << page;
        if (s.packages == 3) {
            const QString letter = pageText(sfp, 2);
            EXPECT_TRUE(letter.contains(QStringLiteral("Beratung erhalten am 5. März 2018."))) << letter.toStdString();
            EXPECT_TRUE(pageText(sfp, 1).contains(QStringLiteral("Jörg <b>Müller</b>")));
            for (int page = 2; page <= s.uh - 1; ++page) {
                if (page == 3)
                    continue; // the contents carry no number
                EXPECT_EQ(footText(uh, page), QString::number(page)) << page;
            }
        }
    }
}

TEST(Batch, EachFailureHasItsExitCodeAndLogLine)
{
    wbtest::TempDir dir;
    const QString home = dir.file(QStringLiteral("home"));
    const QString valid = writeFixture(dir, QStringLiteral("gut.zTWGprojekt"), 1, 1);
    const QString sfp = dir.file(QStringLiteral("sfp.pdf"));
    const QString uh = dir.file(QStringLiteral("uh.pdf"));

    // unreadable input: the loader's error, nothing else touched
    QFile bad(dir.file(QStringLiteral("kaputt.zTWGprojekt")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<iSFP-Projekt><nicht zu");
    bad.close();
    ProgramRun r = runProgram(home, {QStringLiteral("--create-pdf"), QStringLiteral("--infile"), bad.fileName(),
                             QStringLiteral("--outfile-sfp"), sfp});
    EXPECT_EQ(r.rc, stufenweg::BatchUnreadable);
    EXPECT_TRUE(r.err.contains(QStringLiteral("ERROR - "))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(sfp));

    // an invalid project: the console line, the findings in the log
    std::unique_ptr<iSFP::TiSFPProjekt> empty(new iSFP::TiSFPProjekt());
    const QString leer = dir.file(QStringLiteral("leer.zTWGprojekt"));
    empty->setfilename(leer);
    ASSERT_TRUE(iSFP::saveProjekt(empty.get()));
    r = runProgram(home, {QStringLiteral("--create-pdf"), QStringLiteral("--infile"), leer, QStringLiteral("--outfile-sfp"), sfp});
    EXPECT_EQ(r.rc, stufenweg::BatchInvalid);
    EXPECT_EQ(r.out, QStringLiteral("Abbruch. Projekt nicht valide:\n"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("ERROR - ")));
    EXPECT_FALSE(QFile::exists(sfp));

    // an existing target refuses both documents
    QFile taken(uh);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("alt");
    taken.close();
    const QString log = dir.file(QStringLiteral("batch.log"));
    r = runProgram(home, {QStringLiteral("--create-pdf"), QStringLiteral("--infile"), valid, QStringLiteral("--outfile-sfp"), sfp,
                         QStringLiteral("--outfile-uh"), uh, QStringLiteral("--logfile"), log});
    EXPECT_EQ(r.rc, stufenweg::BatchOutputExists) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(sfp));
    QFile lf(log);
    ASSERT_TRUE(lf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(lf.readAll()).contains(QStringLiteral(
        "ERROR - Fehler beim Erstellen des PDFs: Das PDF konnte nicht erstellt werden. Eventuell ist es schon geöffnet.")));

    // a document that cannot be written; the progress bar does no harm
    const QString nowhere = dir.file(QStringLiteral("fehlt/sfp.pdf"));
    r = runProgram(home, {QStringLiteral("--preview"), QStringLiteral("--create-pdf"), QStringLiteral("--infile"), valid,
                         QStringLiteral("--outfile-sfp"), nowhere, QStringLiteral("--progressbar")});
    EXPECT_EQ(r.rc, stufenweg::BatchDocumentFailed) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("ERROR - Fehler beim Erstellen der PDF: "))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));

    // no targets at all: validated, nothing printed
    r = runProgram(home, {QStringLiteral("--create-pdf"), QStringLiteral("--infile"), valid});
    EXPECT_EQ(r.rc, stufenweg::BatchOk);
}

TEST(Batch, HelpPrintsTheOptionsWithoutADisplay)
{
    wbtest::TempDir dir;
    const ProgramRun r = runProgram(dir.file(QStringLiteral("home")), {QStringLiteral("--help")});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    for (const char* text : {"Druckapplikation für Stufenweg", "--infile <infile>", "--outfile-uh <outfile-uh>", "--create-pdf",
                             "Erzeugt einen Vorschaudruck", "filename"})
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(text))) << text << "\n" << r.out.toStdString();
}

// The valid project as a home owner gets it: printed once through the real path with the check on,
// and read the way the owner reads it: colours, the logo, the years on the time axis, marked cuts.
TEST(Batch, ValidProjectPrintsAsTheOwnerReadsIt)
{
    using namespace iSFP;
    wbtest::TempDir dir;
    std::unique_ptr<TiSFPProjekt> p(wbtest::makeValidProjekt(3, 4));
    const QString in = dir.file(QStringLiteral("eigentuemer.zTWGprojekt"));
    p->setfilename(in);
    // every component kind, each rating colour once on the present state's tiles, the house in class 7
    const Enums::TSanierungsKomponentenArt kinds[] = {Enums::SK_WAND, Enums::SK_DACH, Enums::SK_FENSTER, Enums::SK_BODEN,
                                                      Enums::SK_HEIZUNG, Enums::SK_WARMWASSER, Enums::SK_VERTEILUNG, Enums::SK_LUEFTUNG};
    int kind = 0;
    const QString years[] = {QStringLiteral("2027"), QStringLiteral("2029"), QStringLiteral("2033")};
    for (int i = 0; i < 3; ++i) {
        TMassnahmenpaket* mp = p->massnahmenpakete()->at(i);
        mp->setanlassFahrplan(years[i]);
        for (TSanierungskomponente* k : *mp->sanierungskomponenten())
            k->setart(kinds[kind++ % 8]);
    }
    const QString longName = QStringLiteral("Dach: Zwischen- und Aufsparrendämmung");
    p->massnahmenpakete()->at(0)->sanierungskomponenten()->at(1)->setname(longName);
    QString letter; // more lines than the letter's box holds, within the allowed length
    for (int i = 1; letter.size() < 2250; ++i)
        letter += QStringLiteral("Er zeigt Ihnen Schritt %1.\n").arg(i);
    p->setanschreiben(letter.trimmed());
    TSFPKennwerteHuelle* h = p->kennwerte_sfp()->huelle();
    h->setU_wand_m(0.14);   // farbe1
    h->setU_dach_m(0.13);   // farbe2
    h->setU_fenster_m(1.2); // farbe3 (glazing and g-value 1: no triple glazing)
    h->setU_boden_m(0.35);  // farbe4
    TSFPKennwerteAnlagentechnik* a = p->kennwerte_sfp()->anlagen_technik();
    a->setheizung_erzeugereffizienz(1.15); // farbe5
    a->settww_erzeugereffizienz(1.25);     // farbe6
    a->setverteil_effizienz(1.55);         // farbe7
    a->setluft_eff_klasse(Enums::LEK_UNG_ABL); // farbe8
    p->bilanz()->energie()->setQp_spez(300.0); // class 7: farbe9 for the house frame
    wbtest::fillPictures(p.get(), wbtest::jpegBase64(120, 90));
    // an empty sketch is allowed: no decoder message about it
    p->massnahmenpakete()->at(1)->sanierungskomponenten()->at(0)->prinzipskizzen()->at(0)->setstream(new QByteArray());
    QString error;
    ASSERT_TRUE(iSFP::saveProjekt(p.get(), &error)) << error.toStdString();

    const QString sfp = dir.file(QStringLiteral("sfp.pdf"));
    const QString uh = dir.file(QStringLiteral("uh.pdf"));
    const ProgramRun r = runProgram(dir.file(QStringLiteral("home")), {QStringLiteral("--create-pdf"), QStringLiteral("--infile"), in,
                                                                      QStringLiteral("--outfile-sfp"), sfp, QStringLiteral("--outfile-uh"), uh});
    ASSERT_EQ(r.rc, 0) << r.out.toStdString() << r.err.toStdString();
    ASSERT_EQ(pageSizes(sfp).size(), 8) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("JPEG"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("Bild nicht geladen"))) << r.err.toStdString();

    // the logo at the top of both covers, once the page waited for it
    for (const QString& doc : {sfp, uh}) {
        bool logo = false;
        for (const Word& w : wordsNamed(pageWords(doc, 1), QStringLiteral("Sanierungsfahrplan")))
            logo |= w.yMax < 40 / 25.4 * 72;
        EXPECT_TRUE(logo) << doc.toStdString();
    }

    // page 4: each tile in its rating colour, the house frame in the present state's colour
    const QImage zustand = pagePixels(sfp, 4, dir.file(QStringLiteral("zustand")));
    ASSERT_FALSE(zustand.isNull());
    const QRgb print[] = {qRgb(0x00, 0xff, 0x00), qRgb(0x4d, 0xff, 0x00), qRgb(0xb2, 0xff, 0x00), qRgb(0xff, 0xff, 0x00), qRgb(0xff, 0xb2, 0x00),
                          qRgb(0xff, 0x80, 0x00), qRgb(0xff, 0x4d, 0x00), qRgb(0xff, 0x00, 0x00), qRgb(0xb2, 0x00, 0x00)};
    const int scaleSwatch = 200; // one field of the colour scale, in pixels at 36 dpi
    for (int c = 0; c < 8; ++c)
        EXPECT_GT(pixelsOf(zustand, print[c]), 10 * scaleSwatch) << "tile of farbe" << c + 1;
    EXPECT_GT(pixelsOf(zustand, print[8]), 2 * scaleSwatch) << "house frame";

    // the time axis: today, each package's year under its own step, the target's year at "Ziel"
    const QList<Word> axis = pageWords(sfp, 7);
    const QList<Word> heute = wordsNamed(axis, QStringLiteral("Heute"));
    const QList<Word> ziel = wordsNamed(axis, QStringLiteral("Ziel"));
    ASSERT_EQ(heute.size(), 1);
    ASSERT_EQ(ziel.size(), 1);
    QList<double> places{heute[0].xMid()};
    for (const QString& y : years) {
        const QList<Word> found = wordsNamed(axis, y);
        ASSERT_EQ(found.size(), 1) << y.toStdString();
        EXPECT_NEAR(found[0].yMin, heute[0].yMin, 2) << y.toStdString();
        places << found[0].xMid();
    }
    EXPECT_LT(ziel[0].xMax, wordsNamed(axis, years[2])[0].xMin); // "Ziel 2033"
    EXPECT_LT(wordsNamed(axis, years[2])[0].xMin - ziel[0].xMax, 10);
    for (int i = 1; i < 3; ++i)
        EXPECT_GT(places[i] - places[i - 1], 150) << "places " << i - 1 << " and " << i << " lumped together";
    EXPECT_GT(places[3] - places[2], 150);

    // a cut text ends in the ellipsis: the component's heading on its page, the letter at a whole line
    const QString detail = pageText(uh, 6); // the second component of the first package
    EXPECT_FALSE(detail.contains(longName.toUpper())) << detail.toStdString();
    static const QRegularExpression cutHeading(QStringLiteral("DACH: ZWISCHEN- UND AUFSPARR[^\\n]*…"));
    EXPECT_TRUE(cutHeading.match(detail).hasMatch()) << detail.toStdString();
    const QString brief = pageText(sfp, 2);
    EXPECT_FALSE(brief.contains(QStringLiteral("Schritt 80."))) << brief.toStdString();
    static const QRegularExpression cutLetter(QStringLiteral("Er zeigt Ihnen Schritt \\d+…\\n"));
    EXPECT_TRUE(cutLetter.match(brief).hasMatch()) << brief.toStdString();
}

namespace {

// The texts of a template's cells, markup removed: the first cell of every row of its key-figure
// tables, as the owner reads them down the first column.
QStringList keyFigureLabels(const QString& templateName)
{
    stufenweg::initWebResources();
    QFile f(QStringLiteral(":/templates/") + templateName);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<%1 fehlt>").arg(templateName)};
    const QString html = QString::fromUtf8(f.readAll());
    QStringList labels;
    static const QRegularExpression table(QStringLiteral("<table class=\"kennwerttabelle\"[^>]*>(.*?)</table>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression firstCell(QStringLiteral("<tr[^>]*><td[^>]*>(.*?)</td>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (auto t = table.globalMatch(html); t.hasNext();)
        for (auto c = firstCell.globalMatch(t.next().captured(1)); c.hasNext();)
            labels << c.next().captured(1).remove(tag);
    return labels;
}

QString squeezed(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Text in drawing order, so that a label wrapped in its cell reads on, line after line.
QString rawText(const QString& file, int page)
{
    const QString n = QString::number(page);
    return tool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, file, QStringLiteral("-")});
}

} // namespace

// Three and five packages as printed: every key-figure label and the target's column head whole,
// each name of the fold-out's target column whole, and the house button in the present colour.
TEST(Batch, KeyFiguresAndTheFoldOutPrintWholeInTheirColours)
{
    using namespace iSFP;
    wbtest::TempDir dir;
    // the fourth as long as a component's name may be
    const QString names[] = {QStringLiteral("Luft-Wasser-Wärmepumpe"), QStringLiteral("Hydraulischer Abgleich"),
                             QStringLiteral("Dachfenster erneuern"), QStringLiteral("Außenwand: Wärmedämmverbundsystem 160 mm"),
                             QStringLiteral("Kellerdecke dämmen"), QStringLiteral("Fenster mit Dreifachverglasung"),
                             QStringLiteral("Lüftungsanlage mit Wärmerückgewinnung")};
    struct Shape {
        int packages;
        int components;
        double presentQp; // the present colour: class 7 is farbe9, class 5 farbe5
        QRgb present;
    } shapes[] = {{3, 4, 300.0, qRgb(0xb2, 0x00, 0x00)}, {5, 4, 150.0, qRgb(0xff, 0xb2, 0x00)}};
    for (const Shape& s : shapes) {
        const QString tag = QStringLiteral("%1x%2").arg(s.packages).arg(s.components);
        SCOPED_TRACE(tag.toStdString());
        std::unique_ptr<TiSFPProjekt> p(wbtest::makeValidProjekt(s.packages, s.components));
        const QString in = dir.file(tag + QStringLiteral(".zTWGprojekt"));
        p->setfilename(in);
        p->bilanz()->energie()->setQp_spez(s.presentQp);
        // every package the same names in another order: each column lists each name once
        for (int i = 0; i < s.packages; ++i) {
            TMassnahmenpaket* mp = p->massnahmenpakete()->at(i);
            mp->setheizung_optimierung_verwenden(false);
            for (int j = 0; j < s.components; ++j)
                mp->sanierungskomponenten()->at(j)->setname(names[(i + j) % s.components]);
        }
        wbtest::fillPictures(p.get(), wbtest::jpegBase64(120, 90));
        QString error;
        ASSERT_TRUE(iSFP::saveProjekt(p.get(), &error)) << error.toStdString();
        const QString sfp = dir.file(tag + QStringLiteral("-sfp.pdf"));
        const QString uh = dir.file(tag + QStringLiteral("-uh.pdf"));
        const ProgramRun r = runProgram(dir.file(QStringLiteral("home")), {QStringLiteral("--create-pdf"), QStringLiteral("--infile"), in,
                                                                          QStringLiteral("--outfile-sfp"), sfp, QStringLiteral("--outfile-uh"), uh});
        ASSERT_EQ(r.rc, 0) << r.err.toStdString();

        // the key-figure pages: each label of the first column whole, no cut anywhere
        const auto pages = stufenweg::uhPageList(p.get());
        int keyPages = 0;
        for (int i = 0; i < pages.size(); ++i) {
            const QString name = pages[i].templateName;
            if (!name.startsWith(QStringLiteral("umsetzungshilfe_kennwerte")))
                continue;
            ++keyPages;
            const QString text = rawText(uh, i + 1);
            EXPECT_FALSE(text.contains(QChar(0x2026))) << name.toStdString() << "\n" << text.toStdString();
            const QStringList labels = keyFigureLabels(name);
            EXPECT_FALSE(labels.isEmpty()) << name.toStdString();
            for (const QString& label : labels)
                EXPECT_TRUE(squeezed(text).contains(squeezed(label))) << name.toStdString() << ": " << label.toStdString();
            if (name == QStringLiteral("umsetzungshilfe_kennwerte1.html")) {
                EXPECT_TRUE(squeezed(text).contains(QStringLiteral("(AbschlussMaßnahmenpaket%1)").arg(s.packages))) << text.toStdString();
            }
        }
        EXPECT_EQ(keyPages, 3);

        // the fold-out: the target's one list over the column's width, each name whole in every
        // column; no label of any column cut
        const QString foldOut = rawText(sfp, 7);
        EXPECT_FALSE(foldOut.contains(QChar(0x2026))) << foldOut.toStdString();
        for (int j = 0; j < s.components; ++j)
            EXPECT_EQ(squeezed(foldOut).count(squeezed(names[j])), s.packages) << names[j].toStdString() << "\n" << foldOut.toStdString();

        // the house button at the top of the present state's column, in the present colour
        const QImage fold = pagePixels(sfp, 7, dir.file(tag + QStringLiteral("-fahrplan")));
        ASSERT_FALSE(fold.isNull());
        const double px = 36 / 25.4; // pixels per millimetre
        const QImage house = fold.copy(QRect(int(14 * px), int(36 * px), int(50 * px), int(20 * px)));
        EXPECT_GT(pixelsOf(house, s.present), 150) << "house button";
        EXPECT_EQ(pixelsOf(house, qRgb(0x00, 0x96, 0x40)), 0) << "the fixed green of the picture";
    }
}
