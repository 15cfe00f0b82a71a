#include "window4108/model/PlantBuild.h"

#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

#include <QVariant>

#include <initializer_list>
#include <utility>
#include <vector>

namespace wb::window4108 {

using shell::MemTable;

namespace {

using Values = std::initializer_list<std::pair<const char*, QVariant>>;

// Empties a field (Deckung of components whose coverage the calculation finds).
const QVariant kEmpty;

bool wholeNumber(const QString& text, int* value = nullptr)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

class Writer {
public:
    Writer(MemTable& t, const std::function<int()>& nextId, int year) : m_t(t), m_nextId(nextId), m_year(year) {}
    int area = 0;

    int row(int typ, int funktion, int sbnr, const QString& name, Values values = {}, bool withYear = false)
    {
        m_t.append();
        const int id = m_nextId();
        set("ID", id);
        set("Typ", typ);
        set("Funktion", funktion);
        set("Bezeichnung", name);
        set("SBNr", sbnr);
        set("Bereich", area > 0 ? area : id);
        for (const auto& [f, v] : values)
            set(f, v);
        if (withYear) {
            set("Baujahr", m_year);
            set("Bestand", true);
        }
        m_t.post();
        return id;
    }

private:
    void set(const char* field, const QVariant& v)
    {
        shell::Field f = m_t.fieldByName(QString::fromLatin1(field));
        if (v.isValid())
            f.setValue(v);
        else
            f.clear();
    }
    MemTable& m_t;
    const std::function<int()>& m_nextId;
    int m_year;
};

void deleteWhere(MemTable& t, const std::function<bool(MemTable&)>& match)
{
    t.first();
    while (!t.eof()) {
        if (match(t))
            t.deleteRecord(); // the cursor moves to the next row
        else
            t.next();
    }
}

int field(MemTable& t, const char* name)
{
    return t.fieldByName(QString::fromLatin1(name)).asInteger();
}

struct Generator {
    int kind = 0;
    const char16_t* name = u"";
    bool year = false;
};

// The heating generator and the hot-water generator of the generator choice.
Generator heatingGenerator(const TWizardAnswers& a, bool existing)
{
    switch (a.eh) {
    case 1: return {existing ? 18 : 1, u"Standard-Heizkessel", existing};
    case 2: return {existing ? 19 : 2, u"Niedertemperatur-Heizkessel", existing};
    case 3: return {existing ? 20 : 3, u"Brennwert-Heizkessel", existing};
    case 4: return {14, u"Brennwert-Heizkessel verbessert", false};
    case 5: return {17, u"Pellet-Heizkessel", false};
    case 6: return {9, u"Fernwärme-Versorgung", false};
    case 7: return {5 + a.wp, u"Wärmepumpe", false};
    default: return {};
    }
}

Generator hotWaterGenerator(const TWizardAnswers& a, bool existing)
{
    switch (a.eh) {
    case 1: return {existing ? 23 : 1, u"Standard-Heizkessel", existing};
    case 2: return {existing ? 24 : 2, u"Niedertemperatur-Heizkessel", existing};
    case 3: return {existing ? 25 : 3, u"Brennwert-Heizkessel", existing};
    case 4: return {18, u"Brennwert-Heizkessel verbessert", false};
    case 5: return {22, u"Pellet-Heizkessel", false};
    case 6: return {17, u"Fernwärme-Versorgung", false};
    case 7: return {10 + a.wp, u"Wärmepumpe", false};
    default: return {};
    }
}

QString named(const char16_t* base, bool existing)
{
    return QString::fromUtf16(base) + (existing ? QStringLiteral(" Bestand") : QString());
}

} // namespace

bool wizardNeedsYear(const TWizardAnswers& a)
{
    const bool heatPump = a.eh == 7 && (a.uh == 1 || a.twTyp == 1 || a.twTyp == 2);
    return a.bestand == 2 || heatPump;
}

QString wizardBuildRefusal(MemTable& plant, const TWizardBuildInput& in)
{
    const TWizardAnswers& a = in.answers;
    if (in.ownPlant && a.neu == 3) {
        const bool known = in.area > 0 && plant.lookup(QStringLiteral("ID"), {in.area}, QStringLiteral("Funktion")).toInt() == 1;
        if (!known)
            return QStringLiteral("Bitte wählen Sie den Bereich, in den der Anlagen-Assistent die neuen Daten eintragen soll.");
    }
    if (wizardNeedsYear(a) && !wholeNumber(in.year))
        return QStringLiteral("Das Baujahr der Anlage \"%1\" ist keine ganze Zahl.").arg(in.year);
    return QString();
}

int BuildWizardPlant(MemTable& e, const TWizardBuildInput& in, const std::function<int()>& nextId)
{
    if (const QString r = wizardBuildRefusal(e, in); !r.isEmpty())
        throw wb::EGUIException(r);
    const TWizardAnswers& a = in.answers;
    const bool existing = a.bestand == 2;
    int year = 0;
    wholeNumber(in.year, &year);
    Writer w(e, nextId, year);
    e.setFiltered(false);

    // 1: the area
    const int neu = in.ownPlant ? a.neu : 1;
    if (neu == 3) {
        w.area = in.area;
        std::vector<int> strands;
        for (e.first(); !e.eof(); e.next())
            if (field(e, "SBNr") == in.area && field(e, "ID") != in.area)
                strands.push_back(field(e, "ID"));
        deleteWhere(e, [&](MemTable& t) {
            const int sb = field(t, "SBNr"), id = field(t, "ID");
            if (id == in.area)
                return false;
            if (sb == in.area)
                return true;
            for (int s : strands)
                if (sb == s)
                    return true;
            return false;
        });
    } else {
        if (neu == 1)
            deleteWhere(e, [](MemTable&) { return true; });
        w.area = 0; // the area is its own Bereich
        w.area = w.row(0, 1, 0, neu == 2 ? QStringLiteral("Neuer Bereich") : QStringLiteral("Gesamtbereich"));
    }
    const int A = w.area;

    // 2: strands
    const int tw = w.row(1, 2, A, QStringLiteral("TW-Strang"));
    const int l = a.lTyp == 1 ? 0 : w.row(2, 2, A, QStringLiteral("L-Strang"));
    const int hkTemp = (a.eh == 1 || a.eh == 6) ? 4 : (a.uhSurface == 2 ? 1 : 2);
    const int h = existing ? w.row(3, 2, A, QStringLiteral("H-Strang"), {{"HKTemp", hkTemp}, {"I1", 1}, {"I2", 1}})
                           : w.row(3, 2, A, QStringLiteral("H-Strang"), {{"HKTemp", hkTemp}});

    // 3: ventilation
    if (a.lTyp == 2)
        w.row(2, 6, l, QStringLiteral("Abluftanlage ohne WRG"), {{"SubTyp", 2}, {"I1", 1}, {"I2", 2}, {"I3", 2}, {"I4", 1}});
    if (a.lTyp == 3) {
        w.row(2, 6, l, QStringLiteral("Abluftanlage mit WRG"), {{"SubTyp", 1}, {"I1", 1}, {"I2", 2}, {"I3", 2}, {"I4", 1}});
        w.row(2, 4, l, QStringLiteral("Lüftungsrohre"), {{"SubTyp", 1}});
    }

    const int energie = a.energie + 1;
    const int inside = a.inside ? 1 : 2;
    // a generator with the carrier of the answers and I1..I3 = 1, then by the generator choice
    const auto generator = [&](int typ, int strand, const Generator& g, bool heating) {
        const QString name = named(g.name, g.year);
        const int i1 = (heating && a.eh <= 4) ? inside : 1;
        switch (a.eh) {
        case 5:
        case 6: {
            const int carrier = a.eh == 5 ? 12 : 6;
            if (heating)
                w.row(typ, 6, strand, name, {{"SubTyp", g.kind}, {"Energie", carrier}, {"I1", 1}, {"I2", 1}, {"I3", 1}, {"Ort", inside}});
            else
                w.row(typ, 6, strand, name, {{"SubTyp", g.kind}, {"Energie", carrier}, {"I1", 1}, {"I2", 1}, {"I3", 1}});
            break;
        }
        case 7:
            if (heating)
                w.row(typ, 6, strand, name, {{"SubTyp", g.kind}, {"Energie", 10}, {"I1", 1}, {"I2", 1}, {"I3", 1},
                                             {"Baujahr", year}, {"Bestand", false}});
            else
                w.row(typ, 6, strand, name, {{"SubTyp", g.kind}, {"Energie", 10}, {"I1", h}, {"I2", 1}, {"I3", 1}});
            break;
        default:
            w.row(typ, 6, strand, name, {{"SubTyp", g.kind}, {"Energie", energie}, {"I1", i1}, {"I2", 1}, {"I3", 1}}, g.year);
        }
    };

    // 4, 5: heating
    if (a.uh == 1) {
        if (a.uhSurface == 2)
            existing ? w.row(3, 3, h, QStringLiteral("Fußbodenheizung Bestand"), {{"SubTyp", 7}, {"I1", 1}}, true)
                     : w.row(3, 3, h, QStringLiteral("Fußbodenheizung"), {{"SubTyp", 2}, {"I1", 2}});
        else
            existing ? w.row(3, 3, h, QStringLiteral("Heizkörper Bestand"), {{"SubTyp", 7}, {"Ort", 2}, {"I1", 1}}, true)
                     : w.row(3, 3, h, QStringLiteral("Heizkörper"), {{"SubTyp", 1}, {"Ort", 2}, {"I1", 2}});
        existing ? w.row(3, 4, h, QStringLiteral("Heizungsrohrnetz Bestand"),
                         {{"SubTyp", 2}, {"I1", 2}, {"I2", 2}, {"I3", 1}, {"Ort", inside}}, true)
                 : w.row(3, 4, h, QStringLiteral("Heizungsrohrnetz"), {{"SubTyp", 1}, {"I1", 2}, {"I2", 1}, {"I3", 1}, {"Ort", inside}});
        generator(3, h, heatingGenerator(a, existing), true);
        if (a.buffer)
            w.row(3, 5, h, QStringLiteral("Heizkreis-Pufferspeicher"), {{"SubTyp", 1}, {"Ort", inside}});
        if (a.heatingSolar)
            w.row(3, 6, h, QStringLiteral("Solare Heizungsunterstützung"), {{"SubTyp", 11}, {"Deckung", kEmpty}});
    } else if (a.uh == 2 || a.uh == 3) {
        const QString name = a.uh == 2 ? QStringLiteral("Elektrische Direktheizung") : QStringLiteral("Elektrische Speicherheizung");
        w.row(3, 3, h, name, {{"SubTyp", a.uh == 2 ? 3 : 4}});
        w.row(3, 6, h, name, {{"SubTyp", 12}});
    }

    // 6: hot-water distribution
    const int twInside = a.vtwInside ? 1 : 2;
    if (a.vtw == 1) {
        const int i1 = a.vtwCirculation ? 1 : 2;
        existing ? w.row(1, 4, tw, QStringLiteral("Zentrales Trinkwasserrohrnetz Bestand"),
                         {{"SubTyp", 6}, {"I3", 1}, {"Ort", twInside}, {"I1", i1}}, true)
                 : w.row(1, 4, tw, QStringLiteral("Zentrales Trinkwasserrohrnetz"), {{"SubTyp", 1}, {"Ort", twInside}, {"I1", i1}});
    } else if (a.vtw == 2) {
        existing ? w.row(1, 4, tw, QStringLiteral("Wohnungszentrales Trinkwasserrohrnetz Bestand"),
                         {{"SubTyp", 7}, {"Bestand", true}, {"Ort", 1}})
                 : w.row(1, 4, tw, QStringLiteral("Wohnungszentrales Trinkwasserrohrnetz"), {{"SubTyp", 2}, {"Ort", 1}});
    } else if (a.vtw == 3) {
        existing ? w.row(1, 4, tw, QStringLiteral("Raumweises Trinkwasserrohrnetz Bestand"), {{"SubTyp", 8}, {"Bestand", true}, {"Ort", 1}})
                 : w.row(1, 4, tw, QStringLiteral("Raumweises Trinkwasserrohrnetz"), {{"SubTyp", 3}, {"Ort", 1}});
    }

    // 7: hot-water storage and generation
    switch (a.twTyp) {
    case 1:
        existing ? w.row(1, 5, tw, QStringLiteral("Indirekt beheizter TW-Speicher Bestand"), {{"SubTyp", 5}, {"Ort", twInside}}, true)
                 : w.row(1, 5, tw, QStringLiteral("Indirekt beheizter TW-Speicher"), {{"SubTyp", 1}, {"Ort", twInside}});
        generator(1, tw, hotWaterGenerator(a, existing), false);
        break;
    case 2:
        w.row(1, 5, tw, QStringLiteral("Bivalenter TW-Speicher"), {{"SubTyp", 4}, {"I1", 2}, {"Ort", twInside}});
        w.row(1, 6, tw, QStringLiteral("Solaranlage"), {{"SubTyp", 8}, {"I1", 3}, {"I2", 5}, {"I3", 1}, {"Deckung", kEmpty}});
        generator(1, tw, hotWaterGenerator(a, existing), false);
        break;
    case 3: {
        const QString name = named(u"Gasbeheizter Trinkwasserspeicher", existing);
        w.row(1, 5, tw, name, {{"SubTyp", existing ? 7 : 3}}, existing);
        w.row(1, 6, tw, name, {{"SubTyp", existing ? 26 : 6}}, existing);
        break;
    }
    case 4:
        w.row(1, 5, tw, named(u"Elektrisch beheizter Trinkwasserspeicher", existing), {{"SubTyp", existing ? 6 : 2}}, existing);
        w.row(1, 6, tw, named(u"Elektrische TW-Bereitung", existing), {{"SubTyp", existing ? 31 : 7}}, existing);
        break;
    case 5:
        w.row(1, 6, tw, named(u"Durchlauferhitzer", existing), {{"SubTyp", existing ? 31 : 7}}, existing);
        break;
    default: break;
    }
    return A;
}

} // namespace wb::window4108
