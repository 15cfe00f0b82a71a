#include "components/catalogue/CatalogueRules.h"

#include "components/catalogue/OperatingHours.h"
#include "shell/data/MemTable.h"
#include "shell/data/ValueCodec.h"
#include "shell/base/Exceptions.h"

#include <QDir>
#include <QFileInfo>

namespace wb::catalogue {

using shell::MemTable;

namespace {

CatalogueField F(InputKind kind, const QString& name, const QString& field, const QString& caption,
                 const QString& hint = {})
{
    CatalogueField f;
    f.kind = kind;
    f.name = name;
    f.field = field;
    f.caption = caption;
    f.hint = hint;
    return f;
}

CatalogueField ranged(CatalogueField f, double lo, double hi, int decimals = 0, double step = 1)
{
    f.minimum = lo;
    f.maximum = hi;
    f.decimals = decimals;
    f.step = step;
    return f;
}

CatalogueField lookup(const QString& name, const QString& field, const QString& caption, const QString& table,
                      const QString& key, const QString& list, const QString& hint = {})
{
    CatalogueField f = F(InputKind::Lookup, name, field, caption, hint);
    f.lookupTable = table;
    f.keyField = key;
    f.listField = list;
    return f;
}

CatalogueField choice(const QString& name, const QString& field, const QString& caption, const QString& items)
{
    CatalogueField f = F(InputKind::Choice, name, field, caption);
    f.items = items;
    return f;
}

CatalogueField onPage(CatalogueField f, const QString& page)
{
    f.page = page;
    return f;
}

CatalogueField updateLock()
{
    return F(InputKind::UpdateLock, QStringLiteral("dbcbUpdate"), QStringLiteral("Update"), QStringLiteral("Update sperren"));
}

// The grid's columns: field and head, in order.
void gridOf(CatalogueWindowSpec& w, std::initializer_list<std::pair<const char*, const char*>> columns)
{
    for (const auto& [field, head] : columns) {
        w.gridColumns << QString::fromUtf8(field);
        w.gridCaptions << QString::fromUtf8(head);
    }
}

CatalogueWindowSpec materials()
{
    CatalogueWindowSpec w;
    w.className = QStringLiteral("TfrmBaustoffDB");
    w.tag = 1;
    w.caption = QStringLiteral("Baustoffe");
    w.table = QStringLiteral("BSTTabelle");
    w.layoutFile = QStringLiteral("dbbaustoff.ini");
    w.placement = QStringLiteral("Baustoff");
    w.search = SearchKind::Tree;
    w.searchLabel = QStringLiteral("Baustoff");
    w.nameField = QStringLiteral("Baustoff");
    w.categoryField = QStringLiteral("Kategorie");
    w.infoField = QStringLiteral("Wärmeleitfähigkeit");
    w.copy = CopyMode::Own;
    w.ownDinTabs = true;
    w.tabs = {QStringLiteral("Eigene Baustoffe"), QStringLiteral("DIN-Baustoffe"), QStringLiteral("Alle Baustoffe")};
    w.printMessage = true;
    w.post = PostMode::OnCloseIfModified;
    using K = InputKind;
    w.fields = {
        F(K::Text, QStringLiteral("dbedtBaustoff"), QStringLiteral("Baustoff"), QStringLiteral("&Baustoff")),
        F(K::Text, QStringLiteral("dbedtAbkuerzung"), QStringLiteral("Abkürzung"), QStringLiteral("&Abkürzung"),
          QStringLiteral("Abkürzung  für Bauteilnamen")),
        ranged(F(K::Float, QStringLiteral("dbedtLambda"), QStringLiteral("Wärmeleitfähigkeit"), QStringLiteral("[&W/m*K]")), 0, 1e6, 4, 0.001),
        ranged(F(K::Float, QStringLiteral("dbedtC"), QStringLiteral("Wärmekapazität"), QStringLiteral("&c [kJ/kg*K]")), 0, 1e6, 3, 0.01),
        ranged(F(K::Float, QStringLiteral("dbedtRho"), QStringLiteral("Dichte"), QStringLiteral("[&kg/m³]")), 0, 1e6, 1),
        ranged(F(K::Integer, QStringLiteral("dbedtMueMin"), QStringLiteral("Diffusion min."), QStringLiteral("m&in ")), 0, 100000000),
        ranged(F(K::Integer, QStringLiteral("dbedtMueMax"), QStringLiteral("Diffusion max."), QStringLiteral("ma&x")), 0, 100000000),
        ranged(F(K::Float, QStringLiteral("dbedtSd"), QStringLiteral("Sd (const.)"), QStringLiteral("S&d [m]")), 0, 1e6, 3, 0.01),
        ranged(F(K::Float, QStringLiteral("dbedtR"), QStringLiteral("Wärmewiderstand"), QStringLiteral("&R [m²K/W]")), 0, 1e6, 3, 0.01),
        ranged(F(K::Float, QStringLiteral("dbedtGTWD"), QStringLiteral("gTWD"), QStringLiteral("&g [-]")), 0, 1, 3, 0.01),
        lookup(QStringLiteral("dblcbKategorie"), QStringLiteral("Kategorie"), QStringLiteral("&Kategorie"),
               QStringLiteral("BSTTypTabelle"), QStringLiteral("Nr"), QStringLiteral("Typ")),
        F(K::Text, QStringLiteral("dbedtBeschreibung"), QStringLiteral("Beschreibung"), QStringLiteral("Be&schreibung")),
        ranged(F(K::Integer, QStringLiteral("dbedtSchraffur"), QStringLiteral("Schraffur"), QStringLiteral("Schra&ffur")), 0, 100),
        lookup(QStringLiteral("dblcbNorm"), QStringLiteral("Norm"), QStringLiteral("&Norm"), QStringLiteral("BSTNormTabelle"),
               QStringLiteral("Nr"), QStringLiteral("Norm")),
        ranged(F(K::Integer, QStringLiteral("dbedtColor"), QStringLiteral("Color"), QStringLiteral("Farbe")), -2147483647, 2147483647),
        F(K::Check, QStringLiteral("dbcbSdVerwenden"), QStringLiteral("Sd verwenden"), QStringLiteral("k&onstantes Sd verwenden")),
        F(K::Check, QStringLiteral("dbcbLamVerwenden"), QStringLiteral("LAM verwenden"), QStringLiteral("R verwenden")),
        F(K::Check, QStringLiteral("dbcbTWD"), QStringLiteral("TWD"), QStringLiteral("transparente Wärmedämmung")),
    };
    gridOf(w, {{"Baustoff", "Baustoff"}, {"Abkürzung", "Abkürzung"}, {"Wärmeleitfähigkeit", "λ [W/m*K]"},
               {"Dichte", "Dichte [kg/m³]"}, {"Wärmekapazität", "c [kJ/kg*K]"}, {"Diffusion min.", "µ min"},
               {"Diffusion max.", "µ max"}, {"Sd (const.)", "Sd [m]"}, {"Wärmewiderstand", "R [m²K/W]"},
               {"Kategorie", "Kategorie"}, {"Norm", "Norm"}, {"Beschreibung", "Beschreibung"}});
    return w;
}

CatalogueWindowSpec textModules()
{
    CatalogueWindowSpec w;
    w.className = QStringLiteral("TfrmBausteinDB");
    w.tag = 7;
    w.caption = QStringLiteral("Textbausteine");
    w.table = QStringLiteral("BausteinTabelle");
    w.layoutFile = QStringLiteral("dbbaustein.dat");
    w.placement = QStringLiteral("Baustein");
    w.searchLabel = QStringLiteral("Textbaustein:");
    w.nameField = QStringLiteral("Baustein");
    w.updateLock = true;
    w.post = PostMode::OnDeactivate;
    w.gridColumns = {QStringLiteral("Baustein"), QStringLiteral("Content"), QStringLiteral("Filename")};
    w.gridCaptions = {QStringLiteral("Textbaustein Name"), QStringLiteral("Eintrag im Inhaltsverzeichnis"), QStringLiteral("Dateiname")};
    using K = InputKind;
    w.fields = {
        F(K::Text, QStringLiteral("dbedtBaustein"), QStringLiteral("Baustein"), QStringLiteral("&Textbaustein Name")),
        F(K::Text, QStringLiteral("dbedtFilename"), QStringLiteral("Filename"), QStringLiteral("Dateiname")),
        F(K::Text, QStringLiteral("dbedtContent"), QStringLiteral("Content"), QStringLiteral("Eintrag im Inhaltsverzeichnis")),
        F(K::Memo, QStringLiteral("dbmComment"), QStringLiteral("Comment"), QStringLiteral("Kommentar")),
        F(K::Check, QStringLiteral("dbcbNewbefore"), QStringLiteral("Newbefore"), QStringLiteral("Neue Seite &VOR Baustein")),
        F(K::Check, QStringLiteral("dbcbNewafter"), QStringLiteral("Newafter"), QStringLiteral("Neue Seite &NACH Baustein")),
        F(K::Check, QStringLiteral("dbcbSValid"), QStringLiteral("SValid"), QStringLiteral("Baustein gilt für Stammdaten")),
        F(K::Check, QStringLiteral("dbcbVValid"), QStringLiteral("VValid"), QStringLiteral("Baustein gilt für Varianten")),
        F(K::Check, QStringLiteral("dbcbLinecont"), QStringLiteral("Linecont"), QStringLiteral("in Inhaltsverzeichnis aufnehmen")),
        F(K::Check, QStringLiteral("dbcbTBValid"), QStringLiteral("TBValid"), QStringLiteral("Baustein im Editor einfügbar")),
        F(K::Check, QStringLiteral("dbcb4108Valid"), QStringLiteral("4108Valid"), QStringLiteral("Baustein gilt für WG DIN 4108/4701")),
        F(K::Check, QStringLiteral("dbcbWG18599Valid"), QStringLiteral("WG18599Valid"), QStringLiteral("Baustein gilt für WG DIN 18599")),
        F(K::Check, QStringLiteral("dbcb18599Valid"), QStringLiteral("18599Valid"), QStringLiteral("Baustein gilt für NWG DIN 18599")),
        updateLock(),
    };
    return w;
}

CatalogueWindowSpec windows()
{
    CatalogueWindowSpec w;
    w.className = QStringLiteral("TfrmFensterDB");
    w.tag = 3;
    w.caption = QStringLiteral("Fenster-Datenbank");
    w.table = QStringLiteral("FenstDBTabelle");
    w.layoutFile = QStringLiteral("dbfenster.dat");
    w.placement = QStringLiteral("Fenster");
    w.search = SearchKind::Tree;
    w.searchLabel = QStringLiteral("Fenster");
    w.nameField = QStringLiteral("Fenster");
    w.categoryField = QStringLiteral("Typ");
    w.infoField = QStringLiteral("Ug");
    w.copy = CopyMode::Plain;
    w.printMessage = true;
    using K = InputKind;
    auto u = [](const char* name, const char* field, const QString& caption, const QString& hint = {}) {
        return ranged(F(K::Float, QString::fromLatin1(name), QString::fromLatin1(field), caption, hint), 0, 100, 3, 0.01);
    };
    w.fields = {
        F(K::Text, QStringLiteral("dbedtFenster"), QStringLiteral("Fenster"), QStringLiteral("&Bezeichnung")),
        u("dbedtUg", "Ug", QStringLiteral("Ug"), QStringLiteral("U Verglasung [W/m²K]")),
        u("dbedtg", "g", QStringLiteral("g"), QStringLiteral("Gesamtenergiedurchlassgrad bei sekrechter Einstrahlung")),
        u("dbedtPsig", "Psig", QStringLiteral("Psig")),
        u("dbedtPsip", "Psip", QStringLiteral("Psip")),
        u("dbedtUp", "Up", QStringLiteral("Up"), QStringLiteral("U Paneele [W/m²K]")),
        u("dbedtUf", "Uf", QStringLiteral("Uf"), QStringLiteral("U Rahmen [W/m²K]")),
        u("dbedtdU", "dU", QStringLiteral("dU"), QStringLiteral("Zuschlag zu Uw (z.B. bei Fenstersprossen)")),
        u("dbedttD65", "tD65", QStringLiteral("tD65")),
        lookup(QStringLiteral("dblcbTyp"), QStringLiteral("Typ"), QStringLiteral("Kategorie"), QStringLiteral("FensterTypTabelle"),
               QStringLiteral("Nr"), QStringLiteral("Typ"), QStringLiteral("Kategorie des Fensters")),
    };
    gridOf(w, {{"Fenster", "Bezeichnung"}, {"Typ", "Kategorie"}, {"Ug", "Ug [W/m²K]"}, {"Uf", "Uf [W/m²K]"},
               {"Up", "Up [W/m²K]"}, {"Psig", "Psig [W/mK]"}, {"Psip", "Psip [W/mK]"}, {"g", "g [-]"},
               {"dU", "dU [W/m²K]"}, {"tD65", "tD65 [-]"}});
    return w;
}

CatalogueWindowSpec tariffs()
{
    CatalogueWindowSpec w;
    w.className = QStringLiteral("TfrmTarifeDB");
    w.tag = 6;
    w.caption = QStringLiteral("Datenbank Energietarife");
    w.table = QStringLiteral("TarifTabelle");
    w.placement = QStringLiteral("Tarife");
    w.searchLabel = QStringLiteral("Energietarife:");
    w.nameField = QStringLiteral("Bezeichnung");
    using K = InputKind;
    w.fields.push_back(F(K::Text, QStringLiteral("dbedtBezeichnung"), QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung")));
    w.fields.push_back(F(K::Date, QStringLiteral("dbdeDatum"), QStringLiteral("Datum"), QStringLiteral("Datum")));
    const std::pair<const char*, QString> fuels[] = {
        {"Gas", QStringLiteral("Erdgas H [m³]")}, {"GasL", QStringLiteral("Erdgas L [m³]")},
        {"FGas", QStringLiteral("Flüssiggas [l]")}, {"Oel", QStringLiteral("leichtes Heizöl EL [ l ]")},
        {"OelS", QStringLiteral("schweres Heizöl [kg]")}, {"Holz", QStringLiteral("Stückholz [m³]")},
        {"Pellets", QStringLiteral("Pellets [kg]")}, {"Schnitzel", QStringLiteral("Hackschnitzel [SRm]")},
        {"Koks", QStringLiteral("Koks [kg]")}, {"Braunkohle", QStringLiteral("Braunk.[kg]")}};
    const QString fuelPage = QStringLiteral("Brennstoffe");
    w.gridColumns = {QStringLiteral("Bezeichnung"), QStringLiteral("Datum")};
    w.gridCaptions = {QStringLiteral("Bezeichnung"), QStringLiteral("Datum")};
    for (const auto& [stem, label] : fuels) {
        const QString s = QString::fromLatin1(stem);
        const int open = label.indexOf(u'[');
        const QString fuel = label.left(open).trimmed(), unit = label.mid(open + 1).chopped(1).trimmed();
        w.gridColumns << u'H' + s << u'T' + s << u'P' + s;
        w.gridCaptions << fuel + QStringLiteral(" Heizwert [kWh/") + unit + u']' << fuel + QStringLiteral(" Preis [€/") + unit + u']'
                       << fuel + QStringLiteral(" Preissteigerung [%/a]");
        w.fields.push_back(onPage(ranged(F(K::Float, QStringLiteral("dbedtH") + s, u'H' + s, label + QStringLiteral(" Heizwert [kWh]")), 0, 1e6, 3, 0.1), fuelPage));
        w.fields.push_back(onPage(ranged(F(K::Float, QStringLiteral("dbedtT") + s, u'T' + s, QStringLiteral("Preis [€]")), 0, 1e6, 4, 0.01), fuelPage));
        w.fields.push_back(onPage(ranged(F(K::Float, QStringLiteral("dbedtP") + s, u'P' + s, QStringLiteral("Preissteigerung [%/a]")), -100, 1000, 2, 0.1), fuelPage));
    }
    const QString base = QStringLiteral("Grundpreise, Strom, Fernwärme");
    const std::pair<const char*, QString> rest[] = {
        {"GGrundpreis", QStringLiteral("Grundpreis Erdgas H [€/a]")}, {"GLGrundpreis", QStringLiteral("Grundpreis Erdgas L [€/a]")},
        {"FGGrundpreis", QStringLiteral("Grundpreis Flüssiggas [€/a]")}, {"SGrundpHT", QStringLiteral("Strom Grundpreis HT [€/a]")},
        {"SGrundpNT", QStringLiteral("Strom Grundpreis NT [€/a]")}, {"SLeistungspHT", QStringLiteral("Strom Leistungspreis HT [€/a]")},
        {"SLeistungspNT", QStringLiteral("Strom Leistungspreis NT [€/a]")}, {"SArbeitspHT", QStringLiteral("Strom Arbeitspreis HT [€/kWh]")},
        {"SArbeitspNT", QStringLiteral("Strom Arbeitspreis NT [€/kWh]")}, {"PStrom", QStringLiteral("Preissteigerung Strom [%/a]")},
        {"FGrundpreis", QStringLiteral("Fernwärme Grundpreis [€/a]")}, {"FArbeitspreis", QStringLiteral("Fernwärme Arbeitspreis [€/kWh]")},
        {"PFern", QStringLiteral("Preissteigerung Fernwärme [%/a]")}};
    for (const auto& [field, label] : rest) {
        const QString f = QString::fromLatin1(field);
        w.fields.push_back(onPage(ranged(F(K::Float, QStringLiteral("dbedt") + f, f, label), -100, 1e7, 4, 0.01), base));
        w.gridColumns << f;
        w.gridCaptions << label;
    }
    return w;
}

CatalogueWindowSpec profiles()
{
    CatalogueWindowSpec w;
    w.className = QStringLiteral("TfrmUserProfilesDB");
    w.tag = 10;
    w.caption = QStringLiteral("Nutzungsprofile DIN V 18599");
    w.table = QStringLiteral("NutzungTabelle");
    w.layoutFile = QStringLiteral("dbnutzung.ini");
    w.placement = QStringLiteral("UserProfile");
    w.searchLabel = QStringLiteral("Nutzungsprofil:");
    w.nameField = QStringLiteral("Bezeichnung");
    w.copy = CopyMode::Own;
    w.ownDinTabs = true;
    w.tabs = {QStringLiteral("Eigene Profile"), QStringLiteral("DIN V 18599-10"), QStringLiteral("Alle Profile")};
    w.post = PostMode::OnCloseIfModified;
    w.gridColumns = {QStringLiteral("Bezeichnung"), QStringLiteral("UPTempHSoll"), QStringLiteral("UPTempCSoll"),
                     QStringLiteral("UPTempHMin"), QStringLiteral("UPTempCMax"), QStringLiteral("UPVa")};
    w.gridCaptions = {QStringLiteral("Bezeichnung"), QStringLiteral("Solltemp. H"), QStringLiteral("Solltemp. C"),
                      QStringLiteral("min. Temp. H"), QStringLiteral("max. Temp. C"), QStringLiteral("Mindestaußenluftvolumenstrom")};
    w.fields = profileFields(QString());
    w.fields.insert(w.fields.begin(), F(InputKind::Text, QStringLiteral("dbedtBezeichnung"), QStringLiteral("Bezeichnung"),
                                        QStringLiteral("Bezeichnung")));
    return w;
}

CatalogueWindowSpec proofs()
{
    CatalogueWindowSpec w;
    w.className = QStringLiteral("TfrmSondernachweisDB");
    w.tag = 11;
    w.caption = QStringLiteral("Sondernachweise");
    w.table = QStringLiteral("SondernachweisTabelle");
    w.layoutFile = QStringLiteral("dbsondernachweis.dat");
    w.placement = QStringLiteral("SondernachweisDB");
    w.searchLabel = QStringLiteral("Sondernachweis:");
    w.nameField = QStringLiteral("Bezeichnung");
    w.updateLock = true;
    w.post = PostMode::OnDeactivate;
    w.gridColumns = {QStringLiteral("Bezeichnung"), QStringLiteral("Typ"), QStringLiteral("SonderNoEnEV"),
                     QStringLiteral("SonderQp"), QStringLiteral("SonderHt"), QStringLiteral("SonderUmean")};
    w.gridCaptions = {QStringLiteral("Sondernachweis"), QStringLiteral("KfW"), QStringLiteral("keine EnEV"),
                      QStringLiteral("Qp″"), QStringLiteral("Ht'"), QStringLiteral("mittl. U-Wert")};
    using K = InputKind;
    auto num = [](const QString& name, const QString& field, const QString& caption) {
        return ranged(F(K::Float, name, field, caption), 0, 100000, 3, 0.01);
    };
    w.fields = {
        F(K::Text, QStringLiteral("dbedtBezeichnung"), QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung")),
        F(K::Check, QStringLiteral("dbcbSonderHt"), QStringLiteral("SonderHt"), QStringLiteral("Begrenzung Ht'")),
        num(QStringLiteral("dbedtSonderHtMax"), QStringLiteral("SonderHtMax"), QStringLiteral("Maximalwert absolut [W/m²K]")),
        num(QStringLiteral("dbedtSonderHtEnEV"), QStringLiteral("SonderHtEnEV"), QStringLiteral("max. Anteil an EnEV-Grenzwert [%]")),
        F(K::Check, QStringLiteral("dbcbSonderHtRef"), QStringLiteral("SonderHtRef"), QStringLiteral("mit Ht' Referenzgebäude vergleichen")),
        F(K::Check, QStringLiteral("dbcbSonderQp"), QStringLiteral("SonderQp"), QStringLiteral("Begrenzung Qp″")),
        num(QStringLiteral("dbedtSonderQpMax"), QStringLiteral("SonderQpMax"), QStringLiteral("Maximalwert absolut [kWh/m²a]")),
        num(QStringLiteral("dbedtSonderQpEnEV"), QStringLiteral("SonderQpEnEV"), QStringLiteral("max. Anteil an EnEV-Grenzwert [%]")),
        F(K::Check, QStringLiteral("dbcbSonderNoEnEV"), QStringLiteral("SonderNoEnEV"), QStringLiteral("EnEV-Nachweis nicht führen (z. B. KfW Denkmal)")),
        F(K::Check, QStringLiteral("dbcbTyp"), QStringLiteral("Typ"), QStringLiteral("Sondernachweis ist für ein KfW-Effizienzhaus")),
        F(K::Check, QStringLiteral("dbcbSonderUmean"), QStringLiteral("SonderUmean"), QStringLiteral("Begrenzung der mittleren U-Werte (nur NWG)")),
    };
    const QString groups[4] = {QStringLiteral("opake Bauteile"), QStringLiteral("transparente Bauteile"),
                               QStringLiteral("Vorhangfassaden"), QStringLiteral("Lichtband, Lichtkuppel")};
    const QString zones[2] = {QStringLiteral("Zonen >= 19°C"), QStringLiteral("Zonen < 19°C")};
    for (int i = 1; i <= 8; ++i)
        w.fields.push_back(num(QStringLiteral("dbedtSonderU%1").arg(i), QStringLiteral("SonderU%1").arg(i),
                               zones[(i - 1) / 4] + QStringLiteral(": ") + groups[(i - 1) % 4]));
    w.fields.push_back(F(K::Memo, QStringLiteral("dbmComment"), QStringLiteral("Comment"), QStringLiteral("Kommentar")));
    w.fields.push_back(F(K::Date, QStringLiteral("dbdeDate"), QStringLiteral("Date"), QStringLiteral("&Datum")));
    w.fields.push_back(updateLock());
    return w;
}

CatalogueWindowSpec reportTables()
{
    CatalogueWindowSpec w;
    w.className = QStringLiteral("TfrmTabellenDB");
    w.tag = 9;
    w.caption = QStringLiteral("Datenbank Tabellen");
    w.table = QStringLiteral("TabellenTabelle");
    w.placement = QStringLiteral("TabllenDB");
    w.search = SearchKind::Tree;
    w.searchLabel = QStringLiteral("Tabelle");
    w.nameField = QStringLiteral("Bezeichnung");
    w.categoryField = QStringLiteral("Column1");
    w.infoField = QStringLiteral("Ueberschrift");
    w.copy = CopyMode::Plain;
    w.updateLock = true;
    using K = InputKind;
    QString kinds;
    for (int i = 0; i <= 9; ++i)
        kinds += dataKind(i)->shownAs + u'=' + QString::number(i) + u'\n';
    const QString ori = QStringLiteral("Links=0\nMitte=1\nRechts=2\n");
    const QString colPage = QStringLiteral("Spalten"), notePage = QStringLiteral("Fußnoten"), usePage = QStringLiteral("Verwendung");
    w.fields = {
        F(K::Text, QStringLiteral("dbedtBezeichnung"), QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
          QStringLiteral("Bezeichung der Tabelle, wie diese in der Berichtauswahl erscheint")),
        F(K::Text, QStringLiteral("dbedtUeberschrift"), QStringLiteral("Ueberschrift"), QStringLiteral("Überschrift")),
        F(K::Text, QStringLiteral("dbedtUeberschrift2"), QStringLiteral("Ueberschrift2"), QStringLiteral("Überschrift 2")),
        choice(QStringLiteral("dbcbColumn1"), QStringLiteral("Column1"), QStringLiteral("Datenart"), kinds),
        onPage(choice(QStringLiteral("dbcbOri1"), QStringLiteral("Ori1"), QStringLiteral("Ausrichtung Spalte 1"), ori), colPage),
    };
    for (int k = 2; k <= 7; ++k) {
        const QString n = QString::number(k);
        w.fields.push_back(onPage(lookup(QStringLiteral("dblcbColumn") + n, QStringLiteral("Column") + n, QStringLiteral("Spalte ") + n, QStringLiteral("TabellenWerteTabelle"),
                                         QStringLiteral("Wert"), QStringLiteral("Bezeichnung")), colPage));
        w.fields.push_back(onPage(choice(QStringLiteral("dbcbOri") + n, QStringLiteral("Ori") + n, QStringLiteral("Ausrichtung Spalte ") + n, ori), colPage));
        w.fields.push_back(onPage(ranged(F(K::Float, QStringLiteral("dbedtWidth") + n, QStringLiteral("Width") + n, QStringLiteral("Breite Spalte ") + n + QStringLiteral(" [cm]")), 1.5, 17, 1, 0.1), colPage));
        w.fields.push_back(onPage(F(K::Check, QStringLiteral("dbcbSum") + n, QStringLiteral("Sum") + n, QStringLiteral("Summe Spalte ") + n, QStringLiteral("Summe der Spalte anzeigen")), colPage));
    }
    for (int f = 1; f <= 3; ++f) {
        const QString n = QString::number(f);
        w.fields.push_back(onPage(F(K::Text, QStringLiteral("dbedtFooter") + n, QStringLiteral("Footer") + n, QStringLiteral("Fußnote ") + n), notePage));
        for (int c = 2; c <= 7; ++c)
            w.fields.push_back(onPage(F(K::Check, QStringLiteral("dbcbF%1%2").arg(f).arg(c), QStringLiteral("F%1%2").arg(f).arg(c),
                                        QStringLiteral("Fußnote %1 an Spalte %2").arg(f).arg(c)), notePage));
    }
    const std::pair<const char*, QString> valid[] = {
        {"SValid", QStringLiteral("Tabelle gilt für Stammdaten")}, {"VValid", QStringLiteral("Tabelle gilt für Varianten")},
        {"4108Valid", QStringLiteral("Tabelle gilt für WG DIN 4108/4701")}, {"18599Valid", QStringLiteral("Tabelle gilt für NWG DIN 18599")},
        {"WG18599Valid", QStringLiteral("Tabelle gilt für WG DIN 18599")}, {"Headline", QStringLiteral("Tabelle im Inhaltsverzeichnis aufnehmen")}};
    for (const auto& [field, caption] : valid) {
        const QString f = QString::fromLatin1(field);
        w.fields.push_back(onPage(F(K::Check, QStringLiteral("dbcb") + f, f, caption), usePage));
    }
    w.fields.push_back(updateLock());
    gridOf(w, {{"Bezeichnung", "Bezeichnung"}, {"Ueberschrift", "Überschrift"}, {"Column1", "Datenart"}});
    return w;
}

CatalogueWindowSpec plants()
{
    CatalogueWindowSpec w;
    w.className = QStringLiteral("TfrmAnlagenDB");
    w.tag = 4;
    w.caption = QStringLiteral("Datenbank Anlagentechnik für DIN 4701-10");
    w.table = QStringLiteral("HeizDBTabelle");
    w.placement = QStringLiteral("Heizung");
    w.searchLabel = QStringLiteral("Anlage:");
    w.nameField = QStringLiteral("Bezeichnung");
    w.printMessage = true;
    using K = InputKind;
    w.fields = {
        F(K::Text, QStringLiteral("dbedtBezeichnung"), QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
          QStringLiteral("Bezeichnung der Anlage")),
        ranged(F(K::Float, QStringLiteral("dbedtna"), QStringLiteral("na"), QStringLiteral("n     [1/h]"),
                 QStringLiteral("Luftwechselrate der Anlage\r\n(falls zutreffend bei Lüftungsanlagen)")), 0, 100, 2, 0.1),
        choice(QStringLiteral("dbcbHKTemp"), QStringLiteral("HKTemp"), QStringLiteral("HK-Temperatur"),
               QStringLiteral("35°/28°C=1\n55°/45°C=2\n70°/55°C=3\n90°/70°C=4\n")),
        choice(QStringLiteral("dbcbKatTW"), QStringLiteral("KatTW"), QStringLiteral("Kategorie Trinkwasserbereitung"),
               QStringLiteral("ohne Kategorie=0\nkeine TW-Bereitung=1\ngebäudezentrale TW-Bereitung=2\ndezentrale TW-Bereitung=3\n"
                              "solare TW-Bereitung=4\nWärmepumpe=5\nNah-/Fernwärme=6\nElektroheizung=7\n"
                              "Bestandsanlage gebäudezentral=8\nBestandsanlage dezentral=9\n")),
        choice(QStringLiteral("dbcbKatL"), QStringLiteral("KatL"), QStringLiteral("Kategorie Lüftung"),
               QStringLiteral("ohne Kategorie=0\nkeine Lüftungsanlage=1\nAbluftanlage ohne WRG=2\nLüftungsanlage mit WRG=3\n"
                              "Lüftungsanlage mit WP=4\nBestandsanlage=5\n")),
        choice(QStringLiteral("dbcbKatH"), QStringLiteral("KatH"), QStringLiteral("Kategorie Heizung"),
               QStringLiteral("ohne Kategorie=0\nkeine Heizungsanlage=1\nStandardkessel=2\nNT-Kessel=3\nBrennwerttechnik=4\n"
                              "Wärmepumpe=5\nNah-/Fernwärme=6\nsolare Heizungsunterstützung=7\nElektroheizung=8\n"
                              "Bestandsanlage=9\nBiomassekessel=10\n")),
    };
    gridOf(w, {{"Bezeichnung", "Bezeichnung"}, {"na", "n [1/h]"}, {"HKTemp", "HK-Temperatur"},
               {"KatTW", "Kategorie Trinkwasserbereitung"}, {"KatL", "Kategorie Lüftung"}, {"KatH", "Kategorie Heizung"}});
    return w;
}

} // namespace

std::vector<CatalogueField> profileFields(const QString& namePrefix)
{
    using K = InputKind;
    const QString p = namePrefix;
    const QString time = QStringLiteral("Nutzungszeit"), room = QStringLiteral("Raumkonditionen"),
                  light = QStringLiteral("Beleuchtung"), intern = QStringLiteral("Intern");
    auto T = [&](const char* field, const QString& caption) {
        const QString f = QString::fromLatin1(field);
        return onPage(F(K::Time, p + QStringLiteral("dbte") + f, f, caption), time);
    };
    auto I = [&](const char* field, const QString& caption, double hi, const QString& page) {
        const QString f = QString::fromLatin1(field);
        return onPage(ranged(F(K::Integer, p + QStringLiteral("dbse") + f, f, caption), 0, hi), page);
    };
    auto D = [&](const char* field, const QString& caption, double hi, int dec, const QString& page) {
        const QString f = QString::fromLatin1(field);
        return onPage(ranged(F(K::Float, p + QStringLiteral("dbse") + f, f, caption), 0, hi, dec, dec ? 0.1 : 1), page);
    };
    return {
        T("UPBeginNutz", QStringLiteral("tägliche Nutzungszeit von")),
        T("UPEndNutz", QStringLiteral("tägliche Nutzungszeit bis")),
        I("UPAnnualOpDays", QStringLiteral("jährliche Nutzungstage [d/a]"), 365, time),
        I("UPAnnualOpHoursDay", QStringLiteral("Nutzungsstunden am Tag [h/a]"), 8760, time),
        I("UPAnnualOpHoursNight", QStringLiteral("Nutzungsstunden in der Nacht [h/a]"), 8760, time),
        T("UPBeginV", QStringLiteral("tägliche Betriebszeit RLT und Kühlung von")),
        T("UPEndV", QStringLiteral("tägliche Betriebszeit RLT und Kühlung bis")),
        I("UPAnnualOpDaysHVC", QStringLiteral("Betriebstage RLT, Kühlung und Heizung [d/a]"), 365, time),
        T("UPBeginH", QStringLiteral("tägliche Betriebszeit Heizung von")),
        T("UPEndH", QStringLiteral("tägliche Betriebszeit Heizung bis")),
        D("UPBreite", QStringLiteral("geographische Breite [°]"), 90, 1, time),
        I("UPTempHSoll", QStringLiteral("Raum-Solltemperatur Heizung [°C]"), 40, room),
        I("UPTempCSoll", QStringLiteral("Raum-Solltemperatur Kühlung [°C]"), 40, room),
        I("UPTempHMin", QStringLiteral("Minimale Auslegungstemperatur Heizung [°C]"), 40, room),
        I("UPTempCMax", QStringLiteral("Maximale Auslegungstemperatur Kühlung [°C]"), 40, room),
        I("UPDeltaTempNA", QStringLiteral("Temperaturabsenkung reduzierter Betrieb [K]"), 40, room),
        onPage(choice(p + QStringLiteral("dbcbUPHumiRequ"), QStringLiteral("UPHumiRequ"), QStringLiteral("Feuchteanforderung"),
                      QStringLiteral("keine=0\nmit Toleranz=1\nohne Toleranz=2\n")), room),
        I("UPVa", QStringLiteral("Mindestaußenluftvolumenstrom [m³/hm²]"), 500, room),
        I("UPEm", QStringLiteral("Wartungswert der Beleuchtungsstärke [lx]"), 1500, light),
        D("UPHNe", QStringLiteral("Höhe der Nutzebene [m]"), 100, 2, light),
        D("UPKa", QStringLiteral("Minderungsfaktor kA"), 100, 2, light),
        D("UPCam", QStringLiteral("relative Abwesenheit CA"), 100, 2, light),
        D("UPk", QStringLiteral("Raumindex k"), 100, 2, light),
        D("UPFtn", QStringLiteral("Teilbetriebsfaktor Ft"), 100, 2, light),
        D("UPOccupancy", QStringLiteral("Belegungsdichte [m²/Person]"), 500, 1, intern),
        D("UPQip", QStringLiteral("Wärmequellen Personen [Wh/m²d]"), 1000, 1, intern),
        D("UPQifac", QStringLiteral("Wärmequellen Arbeitshilfen [Wh/m²d]"), 1000, 1, intern),
    };
}

const std::vector<CatalogueWindowSpec>& catalogueWindows()
{
    static const std::vector<CatalogueWindowSpec> w = {materials(), textModules(), windows(), tariffs(),
                                                       profiles(), proofs(), reportTables(), plants()};
    return w;
}

const CatalogueWindowSpec* catalogueWindow(const QString& className)
{
    for (const CatalogueWindowSpec& w : catalogueWindows())
        if (w.className == className)
            return &w;
    return nullptr;
}

const CatalogueWindowSpec* catalogueWindowOfTag(int tag)
{
    for (const CatalogueWindowSpec& w : catalogueWindows())
        if (w.tag == tag)
            return &w;
    return nullptr;
}

QString tabFilter(int tab)
{
    switch (tab) {
    case 0: return QStringLiteral("Typ = 0");
    case 1: return QStringLiteral("Typ = 1");
    default: return QString();
    }
}

bool textModuleKeyAllowed(QChar c)
{
    static const QString extra = QStringLiteral("%&'(-._ÄÖÜßäöü");
    const char16_t u = c.unicode();
    if (u == 8 || u == 9 || u == 13 || u == 10)
        return true;
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
        return true;
    return extra.contains(c);
}

QString textModuleFileName(const QString& stored)
{
    const QString s = stored.trimmed();
    if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String("..") || s.contains(u'/') || s.contains(u'\\')
        || s.contains(u':'))
        return QString();
    return s;
}

bool inTextFolder(const QString& chosenFile, const QString& textDir)
{
    const QString folder = QDir::cleanPath(QFileInfo(chosenFile).absolutePath()).toUpper();
    const QString text = QDir::cleanPath(QFileInfo(textDir).absoluteFilePath()).toUpper();
    return !textDir.isEmpty() && folder == text;
}

std::vector<std::pair<QString, QString>> proofFieldMap(int page)
{
    const QString suffix = page == 2 ? QStringLiteral("2") : QString();
    const QString uPrefix = page == 2 ? QStringLiteral("SonderU2") : QStringLiteral("SonderU1");
    std::vector<std::pair<QString, QString>> m;
    m.emplace_back(QStringLiteral("Bezeichnung"), QStringLiteral("SonderBezeichnung") + suffix);
    for (const char* f : {"SonderHt", "SonderHtMax", "SonderHtEnEV", "SonderHtRef", "SonderQp", "SonderQpMax",
                          "SonderQpEnEV", "SonderNoEnEV", "SonderUmean"})
        m.emplace_back(QString::fromLatin1(f), QString::fromLatin1(f) + suffix);
    for (int i = 1; i <= 8; ++i)
        m.emplace_back(QStringLiteral("SonderU%1").arg(i), uPrefix + QString::number(i));
    return m;
}

QString proofKfwField(int page) { return page == 2 ? QStringLiteral("SonderKfW2") : QStringLiteral("SonderKfW"); }
QString proofNameField(int page) { return page == 2 ? QStringLiteral("SonderBezeichnung2") : QStringLiteral("SonderBezeichnung"); }

void takeOverProof(MemTable& catalogue, MemTable& project, int page)
{
    if (project.state() != shell::DataSetState::Edit && project.state() != shell::DataSetState::Insert)
        project.edit();
    for (const auto& [cat, prj] : proofFieldMap(page))
        project.fieldByName(prj).setValue(catalogue.fieldByName(cat).value());
    project.fieldByName(proofKfwField(page)).setAsBoolean(catalogue.fieldByName(QStringLiteral("Typ")).asInteger() == 1);
}

bool storeProof(MemTable& project, MemTable& catalogue, int page)
{
    if (project.fieldByName(proofNameField(page)).asString().isEmpty())
        return false;
    catalogue.append();
    try {
        for (const auto& [cat, prj] : proofFieldMap(page))
            catalogue.fieldByName(cat).setValue(project.fieldByName(prj).value());
        catalogue.fieldByName(QStringLiteral("Typ")).setAsInteger(project.fieldByName(proofKfwField(page)).asBoolean() ? 1 : 0);
        catalogue.post();
    } catch (...) {
        catalogue.cancel();
        throw;
    }
    return true;
}

QStringList profileTakeOverFields()
{
    return {QStringLiteral("UPBeginNutz"), QStringLiteral("UPEndNutz"), QStringLiteral("UPAnnualOpDays"),
            QStringLiteral("UPAnnualOpHoursDay"), QStringLiteral("UPAnnualOpHoursNight"), QStringLiteral("UPBeginV"),
            QStringLiteral("UPEndV"), QStringLiteral("UPAnnualOpDaysHVC"), QStringLiteral("UPBeginH"),
            QStringLiteral("UPEndH"), QStringLiteral("UPTempHSoll"), QStringLiteral("UPTempCSoll"),
            QStringLiteral("UPTempHMin"), QStringLiteral("UPTempCMax"), QStringLiteral("UPDeltaTempNA"),
            QStringLiteral("UPHumiRequ"), QStringLiteral("UPVa"), QStringLiteral("UPEm"), QStringLiteral("UPHNe"),
            QStringLiteral("UPKa"), QStringLiteral("UPCam"), QStringLiteral("UPk"), QStringLiteral("UPFtn"),
            QStringLiteral("UPOccupancy"), QStringLiteral("UPQip"), QStringLiteral("UPQifac")};
}

void takeOverProfile(MemTable& catalogue, MemTable& zone)
{
    if (zone.state() != shell::DataSetState::Edit && zone.state() != shell::DataSetState::Insert)
        zone.edit();
    for (const QString& f : profileTakeOverFields())
        zone.fieldByName(f).setValue(catalogue.fieldByName(f).value());
}

bool storeProfile(MemTable& zone, MemTable& catalogue)
{
    const QString name = zone.fieldByName(QStringLiteral("UPUserProfile")).asString();
    if (name.isEmpty())
        return false;
    catalogue.append();
    try {
        catalogue.fieldByName(QStringLiteral("Bezeichnung")).setAsString(name);
        for (const QString& f : profileTakeOverFields())
            catalogue.fieldByName(f).setValue(zone.fieldByName(f).value());
        catalogue.fieldByName(QStringLiteral("Typ")).setAsInteger(0);
        catalogue.post();
    } catch (...) {
        catalogue.cancel();
        throw;
    }
    return true;
}

void checkProfileTimes(MemTable& zone)
{
    auto before = [&](const char* begin, const char* end) {
        const QTime b = zone.fieldByName(QString::fromLatin1(begin)).asTime();
        const QTime e = zone.fieldByName(QString::fromLatin1(end)).asTime();
        return b.isValid() && e.isValid() && e != QTime(0, 0) && b > e;
    };
    if (before("UPBeginV", "UPEndV"))
        throw EKernelException(QStringLiteral("Das Ende der eingetragenen Betriebszeit RLT liegt vor dem Anfang.\r\nBitte korrigieren..."));
    if (before("UPBeginH", "UPEndH"))
        throw EKernelException(QStringLiteral("Das Ende der eingetragenen Betriebszeit Heizung liegt vor dem Anfang.\r\nBitte korrigieren..."));
}

TableDefinition readTableDefinition(MemTable& t)
{
    TableDefinition d;
    auto f = [&](const QString& name) { return t.findField(name); };
    shell::Field c1 = f(QStringLiteral("Column1"));
    if (c1.isValid() && !c1.isNull())
        d.column1 = c1.asInteger();
    for (int k = 1; k <= 7; ++k) {
        const QString n = QString::number(k);
        if (shell::Field o = f(QStringLiteral("Ori") + n); o.isValid() && !o.isNull())
            d.ori[k] = o.asInteger();
        if (k == 1)
            continue;
        if (shell::Field c = f(QStringLiteral("Column") + n); c.isValid() && !c.isNull())
            d.column[k] = c.asInteger();
        if (shell::Field w = f(QStringLiteral("Width") + n); w.isValid() && !w.isNull())
            d.width[k] = w.asFloat();
        if (shell::Field s = f(QStringLiteral("Sum") + n); s.isValid())
            d.sum[k] = s.asBoolean();
        for (int fn = 1; fn <= 3; ++fn)
            if (shell::Field m = f(QStringLiteral("F%1%2").arg(fn).arg(k)); m.isValid())
                d.mark[fn][k] = m.asBoolean();
    }
    for (int fn = 1; fn <= 3; ++fn)
        if (shell::Field x = f(QStringLiteral("Footer%1").arg(fn)); x.isValid())
            d.footer[fn] = x.asString();
    if (shell::Field h = f(QStringLiteral("Ueberschrift")); h.isValid())
        d.ueberschrift = h.asString();
    if (shell::Field h = f(QStringLiteral("Ueberschrift2")); h.isValid())
        d.ueberschrift2 = h.asString();
    return d;
}

std::map<int, ValueKind> readValueKinds(MemTable& t)
{
    std::map<int, ValueKind> out;
    if (!t.active())
        return out;
    const shell::Schema& s = t.schema();
    const int wert = s.indexOf(QStringLiteral("Wert"));
    if (wert < 0)
        return out;
    const shell::RowLayout& lay = t.store().layout();
    auto value = [&](const shell::Row* row, int field) {
        shell::Cell cell;
        const int col = t.storeColumn(field);
        lay.readCell(row->data(), col, cell);
        return cell.null ? QVariant() : shell::variantFromCell(lay.type(col), cell);
    };
    auto text = [&](const shell::Row* row, const char* name) {
        const int i = s.indexOf(QString::fromLatin1(name));
        return i < 0 ? QString() : value(row, i).toString();
    };
    for (const shell::Row* row : t.visibleRows()) {
        ValueKind v;
        v.wert = value(row, wert).toInt();
        v.head1 = text(row, "Head1");
        v.head2 = text(row, "Head2");
        v.head3 = text(row, "Head3");
        v.einheit = text(row, "Einheit");
        v.precision = text(row, "Precision").toInt();
        out[v.wert] = v;
    }
    return out;
}

bool storeOperatingHours(MemTable& t)
{
    auto hours = [&](const char* name) {
        const QTime tm = t.fieldByName(QString::fromLatin1(name)).asTime();
        return tm.isValid() ? tm.hour() + tm.minute() / 60.0 + tm.second() / 3600.0 : 0.0;
    };
    const shell::Field lat = t.fieldByName(QStringLiteral("UPBreite"));
    const auto h = AnnualOperatingHours(hours("UPBeginNutz"), hours("UPEndNutz"),
                                        t.fieldByName(QStringLiteral("UPAnnualOpDays")).asFloat(),
                                        lat.isNull() ? 50.0 : lat.asFloat());
    if (!h)
        return false;
    if (t.editing()) {
        t.fieldByName(QStringLiteral("UPAnnualOpHoursDay")).setAsInteger(h->dayRounded());
        t.fieldByName(QStringLiteral("UPAnnualOpHoursNight")).setAsInteger(h->nightRounded());
    }
    return true;
}

} // namespace wb::catalogue
