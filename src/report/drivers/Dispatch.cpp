#include "report/drivers/Dispatch.h"

#include "report/engine/TfrmAusgabe.h"
#include "shell/base/Exceptions.h"

#include <QMutex>
#include <map>

namespace wb::report::drivers {

namespace {

// One line per form: number, name, headings 4108 / WG / NWG ("" = none), drivers ("4108", "WG",
// "NWG" as y/-), steps, table-of-contents entry, modes 1, 3, 4, 5, 6 (y/-).
struct TRowText {
    int form;
    const char* name;
    const char* h4108;
    const char* hWG;
    const char* hNWG;
    const char* drivers;
    int steps;
    bool toc;
    const char* modes;
};

constexpr TRowText kRows[] = {
    {3, "Bauphysikalische Berechnungen der Bauteile", "Bauphysikalische Berechnungen der Bauteile",
     "Bauphysikalische Berechnungen der Bauteilaufbauten", "Bauphysikalische Berechnungen der Bauteilaufbauten", "yyy", 1, true, "yyyyy"},
    {4, "Übersicht der opaken Bauteile", "Übersicht der opaken Bauteile", "Übersicht der opaken Bauteile",
     "Übersicht der opaken Bauteile", "yyy", -1, true, "yyyyy"},
    {5, "Übersicht der transparenten Bauteile", "Übersicht der transparenten Bauteile", "Übersicht der transparenten Bauteile",
     "Übersicht der transparenten Bauteile", "yyy", -2, true, "yyyyy"},
    {6, "Projektbeschreibung", "", "", "", "yyy", 1, false, "yyyyy"},
    {7, "Variantenbeschreibung", "", "", "", "yyy", 1, false, "yyyyy"},
    {8, "Inhaltsverzeichnis", "", "", "", "yyy", 1, false, "yyyyy"},
    {9, "Berechnung des Nutzwärmebedarfes Heizung", "Berechnung des Nutzwärmebedarfes Heizung", "", "", "y--", 1, true, "yyyyy"},
    {10, "Berechnungen der einzelnen Zonen", "Berechnungen der einzelnen Zonen", "Berechnungen der einzelnen Zonen",
     "Berechnungen der einzelnen Zonen", "yyy", -3, true, "yyyyy"},
    {11, "Übersicht der Anlagentechnik", "Übersicht der Anlagentechnik DIN V 4701-10/12", "Übersicht der Anlagentechnik {Norm}",
     "Übersicht der Anlagentechnik {Norm}", "yyy", 1, true, "yyyyy"},
    {12, "Übersicht der ökonomischen Grundlagen", "Übersicht der ökonomischen Grundlagen", "Übersicht der ökonomischen Grundlagen",
     "Übersicht der ökonomischen Grundlagen", "yyy", 1, true, "yyyyy"},
    {13, "Übersicht der Grundlagen der Zonen", "Übersicht der Grundlagen der Zonen", "Übersicht der Grundlagen der Zonen",
     "Übersicht der Grundlagen der Zonen", "yyy", -3, true, "yyyyy"},
    {14, "Übersicht über die Bauteilaufbauten", "Übersicht über die Bauteilaufbauten", "Übersicht über die Bauteilaufbauten",
     "Übersicht über die Bauteilaufbauten", "yyy", 1, true, "yyyyy"},
    {15, "Berechnung der Anlage", "Berechnung der Anlage nach DIN V 4701-10:2003-08", "Berechnung der Anlage nach {Norm}",
     "Berechnung der Anlage nach {Norm}", "yyy", -4, true, "yyyyy"},
    {16, "Anlagenbewertung nach DIN V 4701-10:2003-08", "Anlagenbewertung nach DIN V 4701-10:2003-08", "", "", "y--", -5, true, "yyyyy"},
    {17, "Nachweis nach EnEV 2014", "Nachweis nach {Regel} für Wohngebäude", "Nachweis nach {Regel} für Wohngebäude",
     "Nachweis nach {Regel} für Nichtwohngebäude", "yyy", 1, true, "yyyyy"},
    {18, "Mittelwerte der Strahlungsintensitäten und Außenlufttemperaturen",
     "Mittelwerte der Strahlungsintensitäten und Außenlufttemperaturen", "Mittelwerte der Strahlungsintensitäten und Außenlufttemperaturen",
     "Mittelwerte der Strahlungsintensitäten und Außenlufttemperaturen", "yyy", 1, true, "yyyyy"},
    {19, "Transmissionswärmeverluste der Bauteile", "", "", "", "y--", 1, false, "yyyyy"},
    {20, "Übersicht der Berechnungsparameter des Projektes", "Übersicht der Berechnungsparameter des Projektes",
     "Übersicht der Berechnungsparameter des Projektes", "Übersicht der Berechnungsparameter des Projektes", "yyy", 1, true, "yyyyy"},
    {21, "Übersicht der gesamten Wärmeverluste", "Übersicht der gesamten Wärmeverluste", "", "", "y--", 1, true, "yyyyy"},
    {22, "Bauphysikalische Berechnungen der Fenster", "Bauphysikalische Berechnungen der Fenster", "Bauphysikalische Berechnungen der Fenster",
     "Bauphysikalische Berechnungen der Fenster", "yyy", 1, true, "yyyyy"},
    {23, "Übersicht der Investitionen", "Übersicht der Investitionen", "Übersicht der Investitionen", "Übersicht der Investitionen", "yyy", 1,
     true, "yyyyy"},
    {24, "Nachweis des sommerlichen Wärmeschutzes", "Nachweis des sommerlichen Wärmeschutzes", "Nachweis des sommerlichen Wärmeschutzes",
     "Nachweis des sommerlichen Wärmeschutzes", "yyy", -7, true, "yyyyy"},
    {26, "Kurzergebnisse", "Kurzergebnisse", "Kurzergebnisse", "Kurzergebnisse", "yyy", 1, true, "yyyyy"},
    {27, "Kurzbeschreibung der Massnahme", "Kurzbeschreibung der Massnahme", "Kurzbeschreibung der Massnahme",
     "Kurzbeschreibung der Massnahme", "yyy", 1, true, "yyyyy"},
    {28, "Projektbild 1", "", "", "", "yyy", 1, false, "yyyyy"},
    {29, "Projektbild 2", "", "", "", "yyy", 1, false, "yyyyy"},
    {30, "Projektbild 3", "", "", "", "yyy", 1, false, "yyyyy"},
    {31, "Projektbild 4", "", "", "", "yyy", 1, false, "yyyyy"},
    {33, "Energiefluss Heizung", "", "", "", "y--", 1, false, "yyyyy"},
    {34, "Übersicht der Wärmebrücken", "Übersicht der Wärmebrücken", "Übersicht der Wärmebrücken", "Übersicht der Wärmebrücken", "yyy", -6,
     true, "yyyyy"},
    {35, "Berechnung des Nutzenergiebedarfes des Gebäudes", "", "", "Berechnung des Nutzenergiebedarfes des Gebäudes", "--y", -3, true,
     "yyyyy"},
    {36, "Übersicht der Beleuchtungsbereiche", "", "", "Übersicht der Beleuchtungsbereiche", "--y", -9, true, "yyyyy"},
    {37, "Übersicht der Räume/Raumgruppen", "", "", "Übersicht der Räume/Raumgruppen", "--y", -8, true, "yyyyy"},
    {38, "Berechnungen der Beleuchtungsbereiche", "", "", "Berechnungen der Beleuchtungsbereiche", "--y", -9, true, "yyyyy"},
    {39, "Nachweis nach EEWärmeG", "Nachweis nach EEWärmeG", "Nachweis nach EEWärmeG", "Nachweis nach EEWärmeG", "yyy", 1, true, "yy-yy"},
    {40, "Anlagenbewertung Referenzgebäude nach DIN V 4701-10:2003-08", "Anlagenbewertung Referenzgebäude nach DIN V 4701-10:2003-08", "",
     "", "y--", -5, true, "yyyyy"},
    {41, "Berechnung des Referenzgebäudes", "Berechnung des Referenzgebäudes", "Berechnung des Referenzgebäudes",
     "Berechnung des Referenzgebäudes", "yyy", -3, true, "yyyyy"},
    {42, "Sondernachweise", "Sondernachweise", "Sondernachweise", "Sondernachweise", "yyy", 1, true, "yyyyy"},
    {43, "Strom aus erneuerbaren Energien gemäß EnEV §5", "Strom aus erneuerbaren Energien gemäß EnEV §5",
     "Strom aus erneuerbaren Energien gemäß EnEV §5", "Strom aus erneuerbaren Energien gemäß EnEV §5", "yyy", 1, true, "yyyyy"},
    {44, "Anlagenschema Heizung", "", "", "", "-yy", 1, false, "yyyyy"},
    {45, "Anlagenschema Trinkwarmwasser", "", "", "", "-yy", 1, false, "yyyyy"},
    {46, "Anlagenschema Lüftung", "", "", "", "-yy", 1, false, "yyyyy"},
    {47, "Anlagenschema Kälte", "", "", "", "-yy", 1, false, "yyyyy"},
    {48, "Primärenergieskala", "", "", "", "yyy", 1, false, "yyyyy"},
    // the heading follows the mode (Bauteilnachweis für …); a proof of components only
    {49, "Bauteilnachweis", "", "", "", "yyy", 1, true, "---y-"},
    {50, "Projektbild 5", "", "", "", "yyy", 1, false, "yyyyy"},
    {51, "Projektbild 6", "", "", "", "yyy", 1, false, "yyyyy"},
    {52, "Berichtsbeschreibung", "", "", "", "yyy", 1, false, "yyyyy"},
    {53, "Endenergieskala", "", "", "", "yyy", 1, false, "yyyyy"},
    {54, "End- und Primärenergieskala", "", "", "", "yyy", 1, false, "yyyyy"},
    {56, "Berechnung der Gebäudeheizlast", "Berechnung der Gebäudeheizlast", "Berechnung der Gebäudeheizlast", "", "yy-", 1, true, "yyyyy"},
    {57, "Liste der verwendeten Baustoffe", "Liste der verwendeten Baustoffe", "Liste der verwendeten Baustoffe",
     "Liste der verwendeten Baustoffe", "yyy", 1, true, "yyyyy"},
    {58, "Lüftungskonzept DIN 1946-6", "Lüftungskonzept DIN 1946-6", "Lüftungskonzept DIN 1946-6", "Lüftungskonzept DIN 1946-6", "yyy", 1,
     true, "yyyyy"},
    {59, "Projektbild 7", "", "", "", "yyy", 1, false, "yyyyy"},
    {60, "Projektbild 8", "", "", "", "yyy", 1, false, "yyyyy"},
    {61, "Projektbild 9", "", "", "", "yyy", 1, false, "yyyyy"},
    {62, "Projektbild 10", "", "", "", "yyy", 1, false, "yyyyy"},
};

std::vector<TFormRow> buildRows()
{
    std::vector<TFormRow> rows;
    for (const TRowText& t : kRows) {
        TFormRow r;
        r.Form = t.form;
        r.Name = t.name;
        const char* h[3] = {t.h4108, t.hWG, t.hNWG};
        for (int d = 0; d < 3; ++d) {
            r.Handled[d] = t.drivers[d] == 'y';
            r.Heading[d] = *h[d] ? h[d] : nullptr;
        }
        r.Steps = t.steps;
        r.Toc = t.toc;
        for (int m = 0; m < 5; ++m)
            r.Modus[m] = t.modes[m] == 'y';
        rows.push_back(r);
    }
    return rows;
}

QMutex g_mutex;
std::map<std::pair<int, int>, TFormHandler>& handlers()
{
    static std::map<std::pair<int, int>, TFormHandler> h;
    return h;
}

} // namespace

const std::vector<TFormRow>& FormRows()
{
    static const std::vector<TFormRow> rows = buildRows();
    return rows;
}

const TFormRow* FormRow(int form)
{
    for (const TFormRow& r : FormRows())
        if (r.Form == form)
            return &r;
    return nullptr;
}

QString TFormCall::heading() const
{
    const TFormRow* row = FormRow(form);
    const char* h = row ? row->Heading[int(driver)] : nullptr;
    if (!h)
        return {};
    QString text = QString::fromUtf8(h);
    text.replace(QStringLiteral("{Regel}"), QString::fromLatin1(kRegulationName));
    if (text.contains(QStringLiteral("{Norm}")))
        text.replace(QStringLiteral("{Norm}"), frm.FProjekt ? frm.FProjekt->NormText() : QString());
    return text;
}

void TFormCall::writeHeading() const
{
    const QString h = heading();
    if (!h.isEmpty())
        frm.WriteHeading(h, variant);
}

void TFormCall::log(int level, const QString& text) const
{
    if (frm.Env().Log)
        frm.Env().Log(level, text);
}

void RegisterFormHandler(TDriver driver, int form, TFormHandler handler)
{
    const TFormRow* row = FormRow(form);
    if (!row || !row->Handled[int(driver)])
        throw EInternException(QStringLiteral("Formular %1 ist für diesen Bericht nicht vorgesehen.").arg(form));
    QMutexLocker lock(&g_mutex);
    handlers()[{int(driver), form}] = std::move(handler);
}

TFormHandler FormHandler(TDriver driver, int form)
{
    QMutexLocker lock(&g_mutex);
    const auto it = handlers().find({int(driver), form});
    return it == handlers().end() ? TFormHandler() : it->second;
}

} // namespace wb::report::drivers
