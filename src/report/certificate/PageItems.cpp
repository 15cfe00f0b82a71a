#include "report/certificate/PageItems.h"

#include "shell/base/ResourcePaths.h"

#include <cmath>

namespace wb::report::certificate {

void DrawPageItems(CertificatePage& page, const std::vector<PageItem>& items, const QStringList& lines)
{
    PageItemContext c;
    c.Lines = &lines;
    c.ResourceDir = wb::resourceDir();
    DrawPageItems(page, items, c);
}

namespace {

// A footnote wraps within its 163 mm, and a line of it ends before the next footnote or footnote
// number that stands on that line to its right.
void drawFootnote(CertificatePage& page, const PageItem& note, const std::vector<PageItem>& items)
{
    struct Obstacle {
        double x, top, bottom;
    };
    std::vector<Obstacle> obstacles;
    for (const PageItem& it : items) {
        if (&it == &note || it.x <= note.x + 0.5)
            continue;
        if (it.kind == PageItem::Footnote)
            obstacles.push_back({it.x, it.y, it.y + 1.15 * FontSize(Font::Small)});
        else if (it.kind == PageItem::Label && it.font == Font::Mark)
            obstacles.push_back({it.x, it.y - 0.18 * FontSize(Font::Mark), it.y + FontSize(Font::Mark)});
    }
    constexpr double kGap = 1.0, kWidth = 163;
    page.DrawWrappedText(note.text, Font::Small, {note.x, note.y}, [&](double top, double bottom) {
        double w = kWidth;
        for (const Obstacle& o : obstacles)
            if (std::min(bottom, o.bottom) - std::max(top, o.top) > 0.3 * (bottom - top))
                w = std::min(w, o.x - kGap - note.x);
        return w;
    });
}

} // namespace

void DrawPageItems(CertificatePage& page, const std::vector<PageItem>& items, const PageItemContext& c)
{
    static const QStringList none;
    const QStringList& lines = c.Lines ? *c.Lines : none;
    for (const PageItem& it : items) {
        const bool checked = !it.check.isEmpty() && c.Checks.value(it.check);
        switch (it.kind) {
        case PageItem::Label: page.DrawFormText(it.text, it.font, {it.x, it.y}, it.flags, checked); break;
        case PageItem::Footnote: drawFootnote(page, it, items); break;
        case PageItem::Frame:
            page.DrawTitledFrame(int(it.x), int(it.y), int(it.x2), int(it.y2), it.text);
            break;
        case PageItem::Outline:
            page.RoundRect(int(it.x), int(it.y), int(it.x2), int(it.y2), 55, kFrameColour, 10, &QColorConstants::White);
            break;
        case PageItem::Band: page.FillRect01(int(it.x), int(it.y), int(it.x2), int(it.y2), kBandColour); break;
        case PageItem::FrameLine: page.Line01(int(it.x), int(it.y), int(it.x2), int(it.y2), kFrameColour, 10); break;
        case PageItem::Grid: page.GridLine(it.x, it.y, it.x2, it.y2); break;
        case PageItem::TextLines:
            page.DrawTextLines(lines, it.first, it.last, it.font, it.x, it.x2, it.y,
                               it.font == Font::Explain ? Font::ExplainBold
                                   : it.font == Font::Small ? Font::SmallBold : Font::Bold);
            break;
        case PageItem::BandRound:
            page.RoundRect(int(it.x), int(it.y), int(it.x2), int(it.y2), 55, kBandColour, 10, &kBandColour);
            break;
        case PageItem::BandLine: page.Line01(int(it.x), int(it.y), int(it.x2), int(it.y2), kBandColour, 10); break;
        case PageItem::Box: page.DrawCheckBox(checked, it.x, it.y, FontSize(it.font)); break;
        case PageItem::Picture:
            page.DrawPngPicture(c.ResourceDir + it.text, int(it.x2), int(it.y2), int(it.x), int(it.y),
                                QColorConstants::White);
            break;
        case PageItem::RectText: page.DrawTextInRect(it.text, it.font, QRectF(it.x, it.y, it.x2, it.y2)); break;
        case PageItem::BandRect:
            page.RoundRect(int(it.x), int(it.y), int(it.x2), int(it.y2), 0, kBandColour, 10, &kBandColour);
            break;
        case PageItem::CentredText:
            page.DrawTextInRect(it.text, it.font, QRectF(it.x, it.y, it.x2, it.y2), Qt::AlignHCenter | Qt::AlignTop);
            break;
        }
    }
}

namespace {

using K = PageItem;

PageItem label(const char* t, Font f, double x, double y, int flags = 0)
{
    return {K::Label, QString::fromUtf8(t), f, flags, x, y};
}
// A label with a check box in front, ticked by a condition (none: never ticked).
PageItem box(const char* t, Font f, double x, double y, const char* check = "", int flags = 0)
{
    PageItem it = label(t, f, x, y, flags | tfCheckBox);
    it.check = QString::fromLatin1(check);
    return it;
}
PageItem freeBox(double x, double y, const char* check)
{
    PageItem it{K::Box, {}, Font::Normal, 0, x, y};
    it.check = QString::fromLatin1(check);
    return it;
}
PageItem note(const char* t, double x, double y) { return {K::Footnote, QString::fromUtf8(t), Font::Small, 0, x, y}; }
PageItem mark(const char* t, double x, double y) { return label(t, Font::Mark, x, y); }
PageItem lines(int first, int last, Font f, double left, double right, double top)
{
    PageItem it{K::TextLines, {}, f, 0, left, top, right, 0};
    it.first = first;
    it.last = last;
    return it;
}
PageItem grid(double x1, double y1, double x2, double y2) { return {K::Grid, {}, Font::Normal, 0, x1, y1, x2, y2}; }
PageItem frame(const char* title, int l, int t, int r, int b)
{
    return {K::Frame, QString::fromUtf8(title), Font::Section, 0, double(l), double(t), double(r), double(b)};
}
PageItem shape(K::Kind k, int l, int t, int r, int b) { return {k, {}, Font::Normal, 0, double(l), double(t), double(r), double(b)}; }
PageItem picture(const char* file, int w, int h, int left, int top)
{
    return {K::Picture, QString::fromLatin1(file), Font::Normal, 0, double(left), double(top), double(w), double(h)};
}
PageItem rectText(const char* t, Font f, double x, double y, double w, double h, bool centred = false)
{
    return {centred ? K::CentredText : K::RectText, QString::fromUtf8(t), f, 0, x, y, w, h};
}

const char* kNote1 = "siehe Fußnote 1 auf Seite 1 des Energieausweises";
const char* kNote2 = "siehe Fußnote 2 auf Seite 1 des Energieausweises";

std::vector<PageItem> page1()
{
    std::vector<PageItem> v = {
        shape(K::BandRound, 5, 350, 465, 1186), shape(K::BandLine, 465, 355, 465, 1191),
        shape(K::Band, 1290, 410, 1695, 922), frame("Gebäude", 5, 350, 1695, 1192),
        grid(47.2, 35.3, 47.2, 118.3),
    };
    for (double y : {42.0, 92.6, 98.4, 108.4})
        v.push_back(grid(0.9, y, 169.2, y));
    for (double y : {47.8, 53.6, 59.4, 65.2, 71.0, 76.8, 82.6})
        v.push_back(grid(0.9, y, 128.8, y));
    const std::vector<PageItem> rest = {
        grid(128.8, 42, 128.8, 92.6), grid(66, 76.8, 66, 82.6), grid(109, 92.6, 109, 98.4),
        label("Gebäudefoto", Font::Normal, 138, 60), label("(freiwillig)", Font::Normal, 140, 64.5),
        label("Gebäudetyp", Font::Normal, 3, 44), label("Adresse", Font::Normal, 3, 49.8),
        label("Gebäudeteil", Font::Normal, 3, 55.6), label("Baujahr Gebäude", Font::Normal, 3, 61.4),
        label("Baujahr Wärmeerzeuger", Font::Normal, 3, 67.2), label("Anzahl Wohnungen", Font::Normal, 3, 73),
        label("Gebäudenutzfläche (An)", Font::Normal, 3, 78.8),
        box("nach §19 EnEV aus Wohnfläche ermittelt", Font::Normal, 70.4, 78.8, "ANausWohnflaeche"),
        label("Wesentliche Energieträger für", Font::Normal, 3, 84.6),
        label("Heizung und Warmwasser", Font::Normal, 3, 88.9), label("Erneuerbare Energien", Font::Normal, 3, 94.6),
        label("Art der Lüftung/Kühlung", Font::Normal, 3, 100.4),
        box("Fensterlüftung", Font::Normal, 55.2, 100.4, "Lueftung1"),
        box("Schachtlüftung", Font::Normal, 55.2, 104.9, "Lueftung2"),
        box("Lüftungsanlage mit Wärmerückgewinnung", Font::Normal, 82, 100.4, "Lueftung8"),
        box("Lüftungsanlage ohne Wärmerückgewinnung", Font::Normal, 82, 104.9, "Lueftung4"),
        box("Anlage zur", Font::Normal, 150, 100.4, "Kuehlung"), label("Kühlung", Font::Normal, 150, 104.9),
        label("Anlass der Ausstellung", Font::Normal, 3, 110.4), label("des Energieausweises", Font::Normal, 3, 114.7),
        box("Neubau", Font::Normal, 55.2, 110.4, "Anlass1"), box("Vermietung/Verkauf", Font::Normal, 55.2, 114.9, "Anlass3"),
        box("Modernisierung", Font::Normal, 90, 110.4, "Anlass2"),
        label("(Änderung/Erweiterung)", Font::Normal, 90, 114.9), box("Sonstiges", Font::Normal, 131, 110.4, "Anlass4"),
        label("(freiwillig)", Font::Normal, 131, 114.9),
        mark("3", 28.7, 61.1), mark("3, 4", 38.5, 66.9), mark("3", 41.1, 88.3), mark("3", 37.3, 100.1),
        frame("Hinweise zu den Angaben über die energetische Qualität des Gebäudes", 5, 1222, 1695, 1890),
        frame("Hinweise zur Verwendung des Energieausweises", 5, 1920, 1695, 2130),
        lines(0, 5, Font::Normal, 3, 166, 130.1),
        freeBox(6, 153.8, "Bedarf"),
        lines(6, 8, Font::Normal, 6, 166, 153.6),
        freeBox(6, 167.8, "Verbrauch"),
        lines(9, 10, Font::Normal, 6, 166, 167.6),
        label("Datenerhebung Bedarf/Verbrauch durch", Font::Normal, 3, 179),
        box("Eigentümer", Font::Normal, 87, 179, "ErhebungEigentuemer"),
        box("Aussteller", Font::Normal, 125, 179, "ErhebungAussteller"),
        box("Dem Energieausweis sind zusätzliche Informationen zur energetischen Qualität beigefügt (freiwillige "
            "Angabe).", Font::Normal, 6, 184.5),
        rectText("Der Energieausweis dient lediglich der Information. Die Angaben im Energieausweis beziehen sich auf "
                 "das gesamte Wohngebäude oder den oben bezeichneten Gebäudeteil. Der Energieausweis ist lediglich "
                 "dafür gedacht, einen überschlägigen Vergleich von Gebäuden zu ermöglichen.",
                 Font::Normal, 3, 200.5, 162, 14),
        note("Datum der angewendeten EnEV, gegebenenfalls angewendeten Änderungsverordnung zur EnEV", 5, 242.5),
        note("Bei nicht rechtzeitiger Zuteilung der Registriernummer (§ 17 Absatz 4 Satz 4 und 5 EnEV) ist das Datum der "
             "Antragstellung einzutragen; die Registriernummer ist nach deren Eingang nachträglich einzusetzen.", 5, 245.8),
        note("Mehrfachangaben möglich", 5, 252.4),
        note("bei Wärmenetzen Baujahr der Übergabestation", 45, 252.4),
        mark("1", 3.9, 242.5), mark("2", 3.9, 245.8), mark("3", 3.9, 252.4), mark("4", 43.8, 252.4),
    };
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
}

std::vector<PageItem> page2()
{
    const Font S = Font::Small, SB = Font::SmallBold;
    return {
        shape(K::BandRound, 5, 1285, 1695, 1380), frame("Energiebedarf", 5, 350, 1695, 1380),
        shape(K::FrameLine, 10, 1285, 1690, 1285), shape(K::Band, 5, 1760, 710, 1820),
        frame("Angaben zum EEWärmeG", 5, 1410, 710, 2410), label("Ersatzmaßnahmen", Font::Section, 3, 177.5),
        frame("Vergleichswerte Endenergie", 740, 1410, 1695, 2030), picture("BMP/EAWV.png", 850, 400, 790, 1510),
        frame("", 740, 2060, 1695, 2410), label("Erläuterungen zum Berechnungsverfahren", Font::Large, 76.5, 208.8),
        label("Endenergiebedarf dieses Gebäudes", Font::Large, 3, 130.2),
        label("[Pflichtangabe in Immobilienanzeigen]", Font::Normal, 3, 134.4),
        label("CO2-Emissionen³", Font::Normal, 115, 44),
        label("Anforderungen gemäß EnEV", SB, 3, 100, tfUnderline), mark("4", 37.5, 99.2),
        label("Primärenergiebedarf", S, 3, 104, tfUnderline),
        label("Energetische Qualität der Gebäudehülle Ht'", S, 3, 112, tfUnderline),
        label("Sommerlicher Wärmeschutz (bei Neubau)", S, 3, 120, tfUnderline),
        label("Für Energiebedarfsberechnungen verwendetes Verfahren", SB, 88, 100, tfUnderline),
        box("Verfahren nach DIN V 4108-6 und DIN V 4701-10", S, 90.8, 104),
        box("Verfahren nach DIN V 18599", S, 90.8, 108), box("Regelung nach §3 Absatz 5 EnEV", S, 90.8, 112),
        box("Vereinfachungen nach §9 Absatz 2 EnEV", S, 90.8, 116),
        label("Nutzung erneuerbarer Energien zur Deckung des", SB, 3, 149.5),
        label("Wärme- und Kältebedarfs auf Grund des Erneuerbare-", SB, 3, 152.5),
        label("Energien-Wärmegesetzes (EEWärmeG)", SB, 3, 155.5), label("Art:", SB, 3, 159.5),
        label("Deckungsanteil:", SB, 38, 159.5), label("%", SB, 66, 159.5), label("%", SB, 66, 164),
        label("%", SB, 66, 168.5), label("Die Anforderungen des EEWärmeG werden durch die", SB, 3, 184),
        label("Ersatzmaßnahme nach §7 Absatz 1 Nummer 2", SB, 3, 187), label("EEWärmeG erfüllt.", SB, 3, 190),
        box("Die nach §7 Absatz 1 Nummer 2 EEWärmeG", S, 7, 194),
        label("verschärften Anforderungswerte der EnEV sind", S, 7, 197), label("eingehalten.", S, 7, 200),
        box("Die in Verbindung mit §8 EEWärmeG um", S, 7, 204), label("%", S, 64, 204),
        label("verschärften Anforderungswerte der EnEV sind", S, 7, 207), label("eingehalten.", S, 7, 210),
        label("Verschärfter Anforderungswert", S, 7, 214), label("Primärenergiebedarf:", S, 7, 217),
        label("kWh/(m²a)", S, 55, 217), label("Verschärfter Anforderungswert", S, 7, 221),
        label("für die energetische Qualität der", S, 7, 224), label("Gebäudehülle Ht':", S, 7, 227),
        label("W/(m²K)", S, 55, 227),
        box("eingehalten", S, 62, 120, "CheckSoWS"),
        lines(11, 17, Font::Small, 76.5, 167, 215.7),
        note(kNote1, 5, 242.5), note(kNote2, 69, 242.5), note("freiwillige Angabe", 140, 242.5),
        note("nur bei Neubau sowie bei Modernisierung im Fall des §16 Absatz 1 Satz 3 EnEV", 5, 245.8),
        note("nur bei Neubau", 110, 245.8),
        note("nur bei Neubau im Fall der Anwendung von §7 Absatz 1 Nummer 2 EEWärmeG", 5, 249.1),
        note("EFH: Einfamilienhaus, MFH: Mehrfamilienhaus", 110, 249.1),
        mark("1", 3.9, 242.5), mark("2", 67.9, 242.5), mark("3", 138.9, 242.5), mark("4", 3.9, 245.8),
        mark("5", 108.9, 245.8), mark("6", 3.9, 249.1), mark("7", 108.9, 249.1),
        label("5", S, 58.2, 142.2), label("6", S, 42.7, 177.2), label("7", S, 160, 190),
        picture("BMP/skala1.png", 1330, 150, 200, 650),
    };
}

std::vector<PageItem> page3()
{
    const Font S = Font::Small;
    std::vector<PageItem> v = {
        shape(K::Band, 5, 960, 1695, 1120), frame("Energieverbrauch", 5, 350, 1695, 1600),
        shape(K::FrameLine, 10, 955, 1690, 955), shape(K::FrameLine, 10, 1055, 1690, 1055),
        label("Endenergieverbrauch dieses Gebäudes", Font::Large, 3, 97.2),
        label("[Pflichtangabe in Immobilienanzeigen]", Font::Normal, 3, 101.4),
        label("Verbrauchserfassung - Heizung und Warmwasser", Font::Section, 3, 107.5),
    };
    for (int k = 1; k <= 7; ++k)
        v.push_back(grid(0.9, 128.6 + 4 * k, 169.2, 128.6 + 4 * k));
    v.push_back(grid(19, 122.5, 19, 159.5));
    for (double x : {38.0, 64.0, 80.0, 109.0, 130.0, 151.0})
        v.push_back(grid(x, 112.5, x, 159.5));
    const std::vector<PageItem> rest = {
        label("Zeitraum", S, 14, 117), label("von", S, 7, 125.5), label("bis", S, 26, 125.5),
        label("Energieträger", S, 42, 120.5), label("Primär-", S, 68, 117), label("energie-", S, 67.5, 120.5),
        label("faktor", S, 68.5, 124), label("Energieverbrauch", S, 84, 119), label("[kWh]", S, 91.5, 122.5),
        label("Anteil", S, 116, 117), label("Warmwasser", S, 113, 120.5), label("[kWh]", S, 116, 124),
        label("Anteil Heizung", S, 132, 119), label("[kWh]", S, 137, 122.5), label("Klima-", S, 157.5, 119),
        label("faktor", S, 157.5, 122.5),
        frame("Vergleichswerte Endenergie", 5, 1630, 1695, 2150),
        lines(18, 26, Font::Small, 98, 167, 173.5),
        picture("BMP/EAWV.png", 850, 400, 50, 1730),
        frame("Erläuterungen zum Verfahren", 5, 2180, 1695, 2410),
        lines(27, 30, Font::Small, 3, 167, 226.2),
        note(kNote1, 5, 242.5), note(kNote2, 69, 242.5),
        note("gegebenenfalls auch Leerstandszuschläge, Warmwasser- oder Kühlpauschale in kWh", 5, 245.8),
        note("EFH: Einfamilienhaus, MFH: Mehrfamilienhaus", 110, 245.8),
        mark("1", 3.9, 242.5), mark("2", 67.9, 242.5), mark("3", 3.9, 245.8), mark("4", 108.9, 245.8),
        mark("3", 57.5, 120), label("4", S, 85, 210),
        picture("BMP/skala1.png", 1330, 150, 200, 610),
    };
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
}

std::vector<PageItem> page4()
{
    const Font N = Font::Normal, S = Font::Small;
    std::vector<PageItem> v = {
        shape(K::Band, 5, 485, 1695, 805),
        frame("Empfehlungen zur kostengünstigen Modernisierung", 5, 350, 1695, 1880),
    };
    for (double y : {42.0, 48.0, 54.0, 81.0, 158.0, 168.0})
        v.push_back(grid(0.9, y, 169.2, y));
    v.push_back(grid(9, 54, 9, 158));
    for (double x : {39.0, 96.0, 136.0})
        v.push_back(grid(x, 54, x, 151));
    for (double x : {121.0, 152.0})
        v.push_back(grid(x, 59, x, 151));
    v.push_back(grid(72, 168, 72, 187.8));
    for (int k = 1; k <= 10; ++k) {
        v.push_back(grid(0.9, 7 * k + 81, 169.2, 7 * k + 81));
        v.push_back(freeBox(111, 7 * k + 76, ""));
        v.push_back(freeBox(131, 7 * k + 76, ""));
    }
    const std::vector<PageItem> rest = {
        label("Maßnahmen zur kostengünstigen Verbesserung der Energieeffizienz sind", N, 3, 44),
        box("möglich", N, 122, 44), box("nicht möglich", N, 149, 44),
        label("Empfohlene Modernisierungsmaßnahmen", N, 3, 50), label("Nr.", N, 4, 65),
        rectText("Bau- oder\nAnlagenteile", N, 10, 63, 28, 8, true),
        rectText("Maßnahmenbeschreibung in\neinzelnen Schritten", N, 40, 63, 55, 8, true),
        rectText("empfohlen", S, 97, 55, 38, 4, true), rectText("(freiwillige Angaben)", S, 137, 55, 31, 4, true),
        rectText("in\nZusammenhang\nmit größerer\nModernisierung", S, 97, 61, 23, 15, true),
        rectText("als\nEinzel-\nmaß-\nnahme", S, 122, 61, 13, 15, true),
        rectText("geschätzte\nAmortisa-\ntionszeit", S, 137, 61, 14, 15, true),
        rectText("geschätzte\nKosten pro\neingesparte\nKilowatt-\nstunde\nEndenergie", S, 153, 61, 15, 20, true),
        label("weitere Empfehlungen auf gesondertem Blatt", N, 11, 153.5), freeBox(7, 153.5, ""),
        label("Hinweis:", N, 3, 159.5),
        label("Modernisierungsempfehlungen für das Gebäude dienen lediglich der Information.", N, 19, 159.5),
        label("Sie sind nur kurz gefasste Hinweise und kein Ersatz für eine Energieberatung.", N, 19, 163.5),
        label("Genauere Angaben zu den Empfehlungen sind", N, 3, 173.5), label("erhältlich bei/unter:", N, 3, 177.5),
        frame("Ergänzende Erläuterungen zu den Angaben im Energieausweis", 5, 1910, 1695, 2410),
        label("(Angaben freiwillig)", N, 168, 193, tfRight), // at 137 it ran into the frame's title
        note(kNote1, 5, 242.5), note(kNote2, 69, 242.5), mark("1", 3.9, 242.5), mark("2", 67.9, 242.5),
    };
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
}

std::vector<PageItem> page5()
{
    return {
        shape(K::Outline, 5, 350, 1695, 2410),
        lines(31, 87, Font::Explain, 3, 83, 40),
        lines(88, 142, Font::Explain, 86, 167, 40),
        note(kNote1, 5, 242.5),
        mark("1", 3.9, 242.5),
    };
}


// ---- non-residential pages (coordinates of shapes given in mm, the elements take 0.1 mm)

int d10(double mm) { return int(std::lround(mm * 10)); }
PageItem frameMm(const char* title, double l, double t, double r, double b) { return frame(title, d10(l), d10(t), d10(r), d10(b)); }
PageItem shapeMm(K::Kind k, double l, double t, double r, double b) { return shape(k, d10(l), d10(t), d10(r), d10(b)); }
PageItem bandRoundMm(double l, double t, double r, double b)
{
    // rounded with 5.5 mm corners, as the frames
    return shapeMm(K::BandRound, l, t, r, b);
}

void hLines(std::vector<PageItem>& v, double x1, double x2, double y0, double step, int count)
{
    for (int k = 0; k < count; ++k)
        v.push_back(grid(x1, y0 + step * k, x2, y0 + step * k));
}

// The head of the final-energy table of page 2, dy lower for the annex (negative: higher).
void carrierHeads(std::vector<PageItem>& v, double dy)
{
    const Font S = Font::Small;
    for (const PageItem& it : {label("Jährlicher Endenergiebedarf in kWh/(m²a) für", S, 75, 118),
                               label("Energieträger", S, 9, 123), label("Heizung", S, 39.5, 123),
                               label("Warmwasser", S, 59, 123), label("Eingebaute", S, 83, 121.7),
                               label("Beleuchtung", S, 82.3, 124.3), label("Lüftung", S, 107, 123),
                               label("Kühlung einschl.", S, 124.5, 121.7), label("Befeuchtung", S, 126, 124.3),
                               label("Gebäude", Font::SmallBold, 152, 121.7),
                               label("insgesamt", Font::SmallBold, 151.3, 124.3)}) {
        PageItem c = it;
        c.y += dy;
        v.push_back(c);
    }
}

// The head of the consumption table of page 3, dy lower for the annex ("Zeitraum" apart).
void consumptionHeads(std::vector<PageItem>& v, double dy, double zeitraumY)
{
    const Font S = Font::Small;
    v.push_back(label("Zeitraum", S, 12, zeitraumY));
    for (const PageItem& it : {label("von", S, 6, 170), label("bis", S, 23, 170), label("Energieträger", S, 39, 165),
                               label("Primär-", S, 61, 161.5), label("energie-", S, 60.5, 165), label("faktor", S, 61.5, 168.5),
                               label("Energieverbrauch", S, 76, 161.1), label("Wärme", S, 82, 165),
                               label("[kWh]", S, 82.5, 168.5), label("Anteil", S, 105, 161.5),
                               label("Warmwasser", S, 101, 165), label("[kWh]", S, 105, 168.5), label("Anteil", S, 122, 161.5),
                               label("Heizung", S, 121, 165), label("[kWh]", S, 122, 168.5), label("Klima-", S, 137.5, 163.5),
                               label("faktor", S, 137.5, 167), label("Energie-", S, 154, 159),
                               label("-verbrauch", S, 152.5, 162.5), label("Strom", S, 155, 166),
                               label("[kWh]", S, 155, 169.5)}) {
        PageItem c = it;
        c.y += dy;
        v.push_back(c);
    }
}

std::vector<PageItem> nwgBuilding(bool page1)
{
    const Font N = Font::Normal;
    const double bottom = page1 ? 117 : 97;
    std::vector<PageItem> v = {
        bandRoundMm(0.5, 35, 46.5, bottom), shapeMm(K::BandLine, 46.5, 35.5, 46.5, bottom - 0.5),
        shapeMm(K::BandRect, 129, 41, 169.5, 90.5), frameMm("Gebäude", 0.5, 35, 169.5, bottom),
    };
    if (page1) {
        v.push_back(grid(0.9, 96.2, 169.2, 96.2));
        v.push_back(grid(0.9, 106.2, 169.2, 106.2));
    }
    v.push_back(grid(47.2, 35.3, 47.2, page1 ? 116.7 : 96.7));
    v.push_back(grid(0.9, 42, 169.2, 42));
    for (double y : {52.0, 57.8, 63.6, 69.4, 75.2, 81.0})
        v.push_back(grid(0.9, y, 128.8, y));
    for (const PageItem& it : {grid(0.9, 91, 169.2, 91), grid(128.8, 42, 128.8, 91), grid(109, 91, 109, 96.2),
                               label("Gebäudefoto", N, 138, 60), label("(freiwillig)", N, 140, 64.5),
                               label("Hauptnutzung/", N, 3, 44), label("Gebäudekategorie", N, 3, 48.3),
                               label("Adresse", N, 3, 54), label("Gebäudeteil", N, 3, 59.8),
                               label("Baujahr Gebäude", N, 3, 65.6), label("Baujahr Wärmeerzeuger", N, 3, 71.4),
                               label("Nettogrundfläche", N, 3, 77.2), label("Wesentliche Energieträger für", N, 3, 83),
                               label("Heizung und Warmwasser", N, 3, 87.3), label("Erneuerbare Energien", N, 3, 93)})
        v.push_back(it);
    if (page1) {
        for (const PageItem& it :
             {label("Art der Lüftung/Kühlung", N, 3, 98.2), box("Fensterlüftung", N, 55.2, 98.2, "Lueftung1"),
              box("Schachtlüftung", N, 55.2, 102.7, "Lueftung2"),
              box("Lüftungsanlage mit Wärmerückgewinnung", N, 82, 98.2, "Lueftung8"),
              box("Lüftungsanlage ohne Wärmerückgewinnung", N, 82, 102.7, "Lueftung4"),
              box("Anlage zur", N, 150, 98.2, "Kuehlung"), label("Kühlung", N, 150, 102.7),
              label("Anlass der Ausstellung", N, 3, 108.2), label("des Energieausweises", N, 3, 112.7),
              box("Neubau", N, 55.2, 108.2, "Anlass1"), box("Vermietung/Verkauf", N, 55.2, 112.7, "Anlass3"),
              box("Modernisierung", N, 90, 108.2, "Anlass2"), label("(Änderung/Erweiterung)", N, 90, 112.7),
              box("Aushangpflicht", N, 131, 108.2, "Anlass5"), box("Sonstiges (freiwillig)", N, 131, 112.7, "Anlass4")})
            v.push_back(it);
    }
    return v;
}

std::vector<PageItem> nwgPage1()
{
    const Font N = Font::Normal;
    return {
        frameMm("Hinweise zu den Angaben über die energetische Qualität des Gebäudes", 0.5, 120, 169.5, 189),
        frameMm("Hinweise zur Verwendung des Energieausweises", 0.5, 192, 169.5, 213),
        note("Datum der angewendeten EnEV, gegebenenfalls angewendeten Änderungsverordnung zur EnEV", 5, 242.5),
        note("Bei nicht rechtzeitiger Zuteilung der Registriernummer (§ 17 Absatz 4 Satz 4 und 5 EnEV) ist das Datum der "
             "Antragstellung einzutragen; die Registriernummer ist nach deren Eingang nachträglich einzusetzen.", 5, 245.8),
        note("Mehrfachangaben möglich", 5, 252.4), note("bei Wärmenetzen Baujahr der Übergabestation", 45, 252.4),
        note("Nettogrundfläche ist im Sinne der EnEV ausschließlich der beheizte/gekühlte Teil der Nettogrundfläche", 5, 255.7),
        mark("1", 3.9, 242.5), mark("2", 3.9, 245.8), mark("3", 3.9, 252.4), mark("4", 43.8, 252.4), mark("5", 3.9, 255.7),
        mark("3", 28.7, 65.3), mark("3, 4", 38.5, 71.2), mark("3", 41.1, 87.3), mark("3", 37.3, 98.0), mark("5", 27.7, 77.0),
        lines(0, 3, N, 3, 166, 128.5),
        freeBox(6, 145.6, "Bedarf"), lines(4, 8, N, 6, 166, 145),
        freeBox(6, 166.6, "Verbrauch"), lines(9, 11, N, 6, 166, 166),
        label("Datenerhebung Bedarf/Verbrauch durch", N, 3, 179),
        box("Eigentümer", N, 87, 179, "ErhebungEigentuemer"), box("Aussteller", N, 125, 179, "ErhebungAussteller"),
        box("Dem Energieausweis sind zusätzliche Informationen zur energetischen Qualität beigefügt (freiwillige "
            "Angabe).", N, 6, 184.5),
        rectText("Der Energieausweis dient lediglich der Information. Die Angaben im Energieausweis beziehen sich auf "
                 "das gesamte Gebäude oder den oben bezeichneten Gebäudeteil. Der Energieausweis ist lediglich dafür "
                 "gedacht, einen überschlägigen Vergleich von Gebäuden zu ermöglichen.",
                 N, 3, 200.5, 162, 14),
    };
}

std::vector<PageItem> nwgPage2()
{
    const Font S = Font::Small, SB = Font::SmallBold, N = Font::Normal;
    std::vector<PageItem> v = {
        bandRoundMm(0.5, 144, 169.5, 158), shapeMm(K::BandRect, 0.5, 110, 169.5, 116.5),
        shapeMm(K::BandLine, 1, 144.5, 169, 144.5),
        frameMm("Primärenergiebedarf", 0.5, 35, 169.5, 158), label("Endenergiebedarf", Font::Section, 3, 112.2),
        shapeMm(K::FrameLine, 1, 110.1, 169, 110.1), shapeMm(K::FrameLine, 1, 144.1, 169, 144.1),
    };
    for (double y : {128.0, 132.0, 136.0, 140.0, 150.9})
        v.push_back(grid(0.9, y, 169.2, y));
    v.push_back(grid(33, 117.1, 33, 143.8));
    for (double x : {55.0, 77.0, 102.0, 121.0, 146.0})
        v.push_back(grid(x, 121, x, 143.8));
    for (const PageItem& it : {shapeMm(K::BandRect, 0.5, 192, 80, 198), frameMm("Angaben zum EEWärmeG", 0.5, 161, 80, 241),
                               label("Ersatzmaßnahmen", Font::Section, 3, 193.5),
                               frameMm("Gebäudezonen", 83, 161, 169.5, 206)})
        v.push_back(it);
    hLines(v, 83.6, 169.2, 172.5, 4, 8);
    for (double x : {91.0, 137.0, 154.0})
        v.push_back(grid(x, 168.1, x, 205.7));
    for (const PageItem& it : {
             frameMm("", 83, 209, 169.5, 241), label("Erläuterungen zum Berechnungsverfahren", Font::Large, 85.5, 211.8),
             label("Endenergiebedarf Wärme", Font::Large, 3, 146.2),
             label("[Pflichtangabe in Immobilienanzeigen]", N, 51.6, 146.6),
             label("Endenergiebedarf Strom", Font::Large, 3, 152.6),
             label("[Pflichtangabe in Immobilienanzeigen]", N, 50, 153), label("CO2-Emissionen³", N, 115, 44),
             label("Anforderungen gemäß EnEV", SB, 3, 90, tfUnderline), mark("4", 38, 89.2),
             label("Primärenergiebedarf", S, 3, 93.2, tfUnderline),
             label("Mittlere Wärmedurchgangskoeffizienten", S, 3, 101.1, tfUnderline),
             label("Sommerlicher Wärmeschutz (bei Neubau)", S, 3, 104.8, tfUnderline),
             label("Für Energiebedarfsberechnungen verwendetes Verfahren", SB, 88, 90, tfUnderline),
             box("Verfahren nach Anlage 2 Nummer 2 EnEV", S, 90.8, 93.7),
             box("Verfahren nach Anlage 2 Nummer 3 EnEV (\"Ein-Zonen-Modell\")", S, 90.8, 97.4),
             box("Vereinfachungen nach §9 Absatz 2 EnEV", S, 90.8, 101.1),
             box("Vereinfachungen nach Anlage 2 Nummer 2.1.4 EnEV", S, 90.8, 104.8),
             box("eingehalten", S, 62, 101.1, "MittlereU"), box("eingehalten", S, 62, 104.8, "CheckSoWS"),
             label("Nr.", S, 85.2, 169.5), label("Zone", S, 93, 169.5), label("Fläche [m²]", S, 139, 169.5),
             label("Anteil [%]", S, 156, 169.5), label("weitere Zonen in Anlage", S, 93, 202),
             freeBox(89.2, 202.2, "WeitereZonen"),
             label("Nutzung erneuerbarer Energien zur Deckung des Wärme- und", SB, 3, 169.5),
             label("Kältebedarfs auf Grund des Erneuerbare-Energien-Wärme-", SB, 3, 172.5),
             label("gesetzes (EEWärmeG)", SB, 3, 175.5), label("Art:", SB, 3, 179.5), label("Deckungsanteil:", SB, 38, 179.5),
             label("%", SB, 76, 179.5), label("%", SB, 76, 184), label("%", SB, 76, 188.5),
             label("Die Anforderungen des EEWärmeG werden durch die", SB, 3, 199.5),
             label("Ersatzmaßnahme nach §7 Absatz 1 Nummer 2 EEWärmeG", SB, 3, 202.5), label("erfüllt.", SB, 3, 205.5),
             box("Die nach §7 Absatz 1 Nummer 2 EEWärmeG verschärften", S, 7, 209.5),
             label("Anforderungswerte der EnEV sind eingehalten.", S, 7, 212.5),
             label("Verschärfter Anforderungswert", S, 7, 216.5), label("Primärenergiebedarf:", S, 7, 219.5),
             label("kWh/(m²a)", S, 64, 219.5), box("Die in Verbindung mit §8 EEWärmeG um", S, 7, 224.5),
             label("%", S, 64, 224.5), label("verschärften Anforderungswerte der EnEV sind eingehalten.", S, 7, 227.5),
             label("Verschärfter Anforderungswert", S, 7, 231.5), label("Primärenergiebedarf:", S, 7, 234.5),
             label("kWh/(m²a)", S, 64, 234.5),
             lines(12, 19, S, 85.5, 167, 216.7),
             note(kNote1, 5, 242.5), note(kNote2, 69, 242.5), note("freiwillige Angabe", 140, 242.5),
             note("nur bei Neubau sowie bei Modernisierung im Fall des §16 Absatz 1 Satz 3 EnEV", 5, 245.8),
             note("nur Hilfsenergiebedarf", 140, 245.8), note("nur bei Neubau", 5, 249.1),
             note("nur bei Neubau im Fall der Anwendung von §7 Absatz 1 Nummer 2 EEWärmeG", 40, 249.1),
             mark("1", 3.9, 242.5), mark("2", 67.9, 242.5), mark("3", 138.9, 242.5), mark("4", 3.9, 245.8),
             mark("5", 138.9, 245.8), mark("6", 3.9, 249.1), mark("7", 38.9, 249.1), mark("5", 115.5, 122.8),
             label("6", S, 58.2, 163), label("7", S, 42.7, 193.2),
             picture("BMP/skala1.png", 1330, 150, 200, 610)})
        v.push_back(it);
    carrierHeads(v, 0);
    return v;
}

const char* kNote3NWG = "Veröffentlicht im Bundesanzeiger durch das Bundesministerium für Wirtschaft und Energie im "
                        "Einvernehmen mit dem Bundesministerium für Umwelt, Naturschutz, Bau und Reaktorsicherheit "
                        "(Bekanntmachung der Regeln für Energieverbrauchswerte im Nichtwohngebäudebestand)";

std::vector<PageItem> nwgPage3()
{
    const Font S = Font::Small, N = Font::Normal;
    std::vector<PageItem> v = {
        bandRoundMm(0.5, 197.5, 169.5, 204), shapeMm(K::BandRect, 0.5, 150, 169.5, 156.5),
        shapeMm(K::BandLine, 1, 197.5, 169, 197.5),
        frameMm("Endenergieverbrauch", 0.5, 35, 169.5, 204), label("Verbrauchserfassung", Font::Section, 3, 152.5),
        label("Primärenergieverbrauch dieses Gebäudes", Font::Section, 3, 198.5),
    };
    hLines(v, 0.9, 169.2, 173.1, 4, 7);
    v.push_back(grid(17, 167, 17, 197));
    for (double x : {34.0, 58.0, 72.0, 100.0, 117.0, 134.0, 148.0})
        v.push_back(grid(x, 157, x, 197));
    v.push_back(frameMm("Gebäudenutzung", 0.5, 207, 92, 241));
    for (double y : {228.5, 232.5, 236.5})
        v.push_back(grid(0.9, y, 91.6, y));
    for (const PageItem& it : {
             grid(41, 214.2, 41, 240.7), grid(58, 214.2, 58, 240.7), grid(75, 219.2, 75, 240.7),
             frameMm("Erläuterungen zum Verfahren", 95, 207, 169.5, 241), lines(20, 27, S, 97.5, 167, 214.7),
             shapeMm(K::FrameLine, 1, 94, 169, 94), shapeMm(K::FrameLine, 1, 150, 169, 150),
             box("Warmwasser enthalten", N, 6.2, 89), label("Der Wert enthält den Stromverbrauch für", Font::Bold, 3, 140),
             box("Zusatzheizung", N, 6.2, 145), box("Warmwasser", N, 38, 145), box("Lüftung", N, 67, 145),
             box("eingebaute Beleuchtung", N, 88, 145), box("Kühlung", N, 132, 145), box("Sonstiges", N, 152, 145),
             label("Gebäudekategorie/", S, 10, 218.5), label("Nutzung", S, 16, 222), label("Flächenanteil", S, 42.5, 218.5),
             label("Vergleichswerte³ [kWh/m²]", S, 59.5, 216), label("Heizung und", S, 59.5, 220.5),
             label("Warmwasser", S, 59, 224), label("Strom", S, 79.5, 222),
             note(kNote1, 5, 242.5), note(kNote2, 69, 242.5), note(kNote3NWG, 5, 245.8),
             note("gegebenenfalls auch Leerstandszuschläge in kWh", 106, 249.1),
             mark("1", 3.9, 242.5), mark("2", 67.9, 242.5), mark("3", 3.9, 245.8), mark("4", 104.9, 249.1),
             mark("4", 54, 164.9),
             picture("BMP/skala1.png", 1330, 150, 200, 610), picture("BMP/skala1.png", 1330, 150, 200, 1120)})
        v.push_back(it);
    consumptionHeads(v, 0, 161.5);
    return v;
}

std::vector<PageItem> nwgPage4()
{
    // the residential page 4 with the frames of the non-residential form
    // (each in the place of the residential one, so that what follows it is drawn over its title bar)
    const PageItem frames[2] = {frameMm("Empfehlungen zur kostengünstigen Modernisierung", 0.5, 35, 169.5, 188),
                                frameMm("Ergänzende Erläuterungen zu den Angaben im Energieausweis", 0.5, 191, 169.5, 241)};
    std::vector<PageItem> v = {shapeMm(K::BandRect, 0.5, 48.5, 169.5, 80.5)};
    int frame = 0;
    for (const PageItem& it : ResidentialPageItems(4)) {
        if (it.kind == K::Band)
            continue;
        if (it.kind == K::Frame)
            v.push_back(frames[std::min(frame++, 1)]);
        else
            v.push_back(it);
    }
    return v;
}

std::vector<PageItem> nwgPage5()
{
    return {shapeMm(K::Outline, 0.5, 35, 169.5, 241), lines(28, 84, Font::Explain, 3, 83, 40),
            lines(85, 140, Font::Explain, 86, 167, 40), note(kNote1, 5, 242.5), mark("1", 3.9, 242.5)};
}

std::vector<PageItem> nwgAnnex()
{
    const Font S = Font::Small;
    std::vector<PageItem> v = {frameMm("weitere Gebäudezonen", 0.5, 35, 169.5, 96)};
    for (double x : {9.0, 137.0, 154.0})
        v.push_back(grid(x, 42, x, 95.8));
    hLines(v, 0.9, 169.2, 47.5, 4, 12);
    for (const PageItem& it : {label("Nr.", S, 3, 44.5), label("Zone", S, 11, 44.5), label("Fläche [m²]", S, 139, 44.5),
                               label("Anteil [%]", S, 156, 44.5), frameMm("Endenergiebedarf", 0.5, 99, 169.5, 157),
                               grid(33, 106, 33, 156.8)})
        v.push_back(it);
    for (double x : {55.0, 77.0, 102.0, 121.0, 146.0})
        v.push_back(grid(x, 110, x, 156.8));
    hLines(v, 0.9, 169.2, 117, 4, 10);
    carrierHeads(v, -11);
    v.push_back(frameMm("Verbrauchserfassung", 0.5, 160, 169.5, 241));
    v.push_back(grid(17, 177, 17, 241));
    for (double x : {34.0, 58.0, 72.0, 100.0, 117.0, 134.0, 148.0})
        v.push_back(grid(x, 167, x, 241));
    hLines(v, 0.9, 169.2, 183.1, 4, 14);
    consumptionHeads(v, 10, 171);
    for (const PageItem& it : {note(kNote1, 5, 242.5), note(kNote2, 69, 242.5), note("nur Hilfsenergiebedarf", 140, 242.5),
                               note("gegebenenfalls auch Leerstandszuschläge in kWh", 5, 245.8), mark("1", 3.9, 242.5),
                               mark("2", 67.9, 242.5), mark("5", 138.9, 242.5), mark("4", 3.9, 245.8),
                               mark("4", 54, 174.9), mark("5", 115.5, 111.8)})
        v.push_back(it);
    return v;
}

std::vector<PageItem> noticeFootnotes()
{
    return {note("Datum der angewendeten EnEV, gegebenenfalls angewendeten Änderungsverordnung zur EnEV", 5, 242.5),
            note("Bei nicht rechtzeitiger Zuteilung der Registriernummer (§ 17 Absatz 4 Satz 4 und 5 EnEV) ist das Datum der "
                 "Antragstellung einzutragen; die Registriernummer ist nach deren Eingang nachträglich einzusetzen.", 5, 245.8),
            mark("1", 3.9, 242.5), mark("2", 3.9, 245.8)};
}

std::vector<PageItem> nwgDemandNotice()
{
    const Font N = Font::Normal;
    std::vector<PageItem> v = {shapeMm(K::BandRect, 0.5, 151, 169.5, 158), shapeMm(K::FrameLine, 1, 151, 169, 151),
                               frameMm("Primärenergiebedarf", 0.5, 100, 169.5, 213),
                               label("Aufteilung Energiebedarf", Font::Section, 3, 153),
                               picture("BMP/skala1.png", 1330, 150, 200, 1220),
                               label("Kühlung einschließlich Befeuchtung", N, 108, 167.5), label("Lüftung", N, 128, 176.5),
                               label("Eingebaute Beleuchtung", N, 117, 185.5), label("Warmwasser", N, 126, 194.5),
                               label("Heizung", N, 130, 203.5), grid(9, 161, 9, 205),
                               label("Nutzenergie", N, 16, 207), label("Endenergie", N, 43.5, 207),
                               label("Primärenergie", N, 70, 207)};
    for (int k = 0; k <= 5; ++k)
        v.push_back(grid(9, 205 - 7 * k, 96, 205 - 7 * k));
    for (const PageItem& it : noticeFootnotes())
        v.push_back(it);
    return v;
}

std::vector<PageItem> nwgConsumptionNotice()
{
    const Font N = Font::Normal;
    std::vector<PageItem> v = {bandRoundMm(0.5, 206, 169.5, 213), shapeMm(K::BandLine, 1, 206, 169, 206),
                               shapeMm(K::FrameLine, 1, 151, 169, 151),
                               label("Primärenergieverbrauch dieses Gebäudes", Font::Section, 3, 207.5),
                               frameMm("Endenergieverbrauch", 0.5, 100, 169.5, 213),
                               box("Warmwasser enthalten", N, 6.2, 146),
                               label("Der Wert enthält den Stromverbrauch für", Font::Bold, 3, 195),
                               box("Zusatzheizung", N, 6.2, 200), box("Warmwasser", N, 38, 200), box("Lüftung", N, 67, 200),
                               box("eingebaute Beleuchtung", N, 88, 200), box("Kühlung", N, 132, 200),
                               box("Sonstiges", N, 152, 200), picture("BMP/skala1.png", 1330, 150, 200, 1220),
                               picture("BMP/skala1.png", 1330, 150, 200, 1660)};
    for (const PageItem& it : noticeFootnotes())
        v.push_back(it);
    return v;
}

} // namespace

const std::vector<PageItem>& NonResidentialPageItems(int kind)
{
    static const std::vector<PageItem> pages[8] = {nwgPage1(), nwgPage2(), nwgPage3(),       nwgPage4(),
                                                   nwgPage5(), nwgAnnex(), nwgDemandNotice(), nwgConsumptionNotice()};
    static const std::vector<PageItem> none;
    return kind >= 1 && kind <= 8 ? pages[kind - 1] : none;
}

const std::vector<PageItem>& NonResidentialBuildingItems(bool page1)
{
    static const std::vector<PageItem> blocks[2] = {nwgBuilding(false), nwgBuilding(true)};
    return blocks[page1 ? 1 : 0];
}

namespace {
} // namespace

const std::vector<PageItem>& ResidentialPageItems(int page)
{
    static const std::vector<PageItem> pages[5] = {page1(), page2(), page3(), page4(), page5()};
    static const std::vector<PageItem> none;
    return page >= 1 && page <= 5 ? pages[page - 1] : none;
}

} // namespace wb::report::certificate
