#include "window4108/model/PlantDatabase.h"

#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

#include <QStringList>
#include <QVariant>

#include <vector>

namespace wb::window4108 {

using shell::MemTable;

const char* const kNothingToStoreText = "Es muss eine Komponente, ein Strang oder ein ganzer Bereich\r\n"
                                        "zum Kopieren in die Datenbank ausgewählt werden.";

namespace {

struct Brief {
    int id, typ, funktion, sbnr, bereich;
};

int integer(MemTable& t, const QString& name)
{
    const shell::Field f = t.findField(name);
    return f.isValid() ? f.asInteger() : 0;
}

std::vector<Brief> briefRows(MemTable& t)
{
    std::vector<Brief> rows;
    t.setFiltered(false);
    const quint64 bm = t.bookmark();
    for (t.first(); !t.eof(); t.next())
        rows.push_back({integer(t, QStringLiteral("ID")), integer(t, QStringLiteral("Typ")), integer(t, QStringLiteral("Funktion")),
                        integer(t, QStringLiteral("SBNr")), integer(t, QStringLiteral("Bereich"))});
    if (bm)
        t.gotoBookmark(bm);
    return rows;
}

bool removeRow(MemTable& t, int id)
{
    return t.locate(QStringLiteral("ID"), id) && t.deleteRecord();
}

const char16_t* const kStrandNames[3] = {u"TW-Strang", u"L-Strang", u"H-Strang"};

int appendStrand(MemTable& t, int typ, int area, int hkTemp, const std::function<int()>& nextId)
{
    t.append();
    const int id = nextId();
    t.fieldByName(QStringLiteral("ID")).setAsInteger(id);
    t.fieldByName(QStringLiteral("Typ")).setAsInteger(typ);
    t.fieldByName(QStringLiteral("Funktion")).setAsInteger(2);
    t.fieldByName(QStringLiteral("Bezeichnung")).setAsString(QString::fromUtf16(kStrandNames[typ - 1]));
    t.fieldByName(QStringLiteral("SBNr")).setAsInteger(area);
    t.fieldByName(QStringLiteral("Bereich")).setAsInteger(area);
    if (typ == 3 && hkTemp >= 0)
        t.fieldByName(QStringLiteral("HKTemp")).setAsInteger(hkTemp);
    t.post();
    return id;
}

void copyField(MemTable& from, MemTable& to, const QString& name)
{
    const shell::Field src = from.findField(name);
    shell::Field dst = to.findField(name);
    if (!dst.isValid())
        return;
    if (!src.isValid() || src.isNull())
        dst.clear();
    else
        dst.setValue(src.value());
}

} // namespace

TStrandSlots PreparePlantTarget(MemTable& e, const TPlantTarget& target, const std::function<int()>& nextId, int* areaOut)
{
    TStrandSlots s;
    int area = target.area;
    if (target.newArea) {
        e.append();
        area = nextId();
        e.fieldByName(QStringLiteral("ID")).setAsInteger(area);
        e.fieldByName(QStringLiteral("Typ")).setAsInteger(0);
        e.fieldByName(QStringLiteral("Funktion")).setAsInteger(1);
        e.fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("neuer Bereich"));
        e.fieldByName(QStringLiteral("Bereich")).setAsInteger(area);
        e.post();
    } else {
        if (area < 1)
            throw wb::EGUIException(QStringLiteral("Es muß ein Bereich angegeben werden!"));
        const std::vector<Brief> rows = briefRows(e);
        for (const Brief& r : rows) {
            if (r.sbnr != area || r.id == area || r.typ < 1 || r.typ > 3)
                continue;
            const std::size_t k = std::size_t(r.typ - 1);
            if (target.deleteEntries) {
                if (target.strand > 0 && r.id != target.strand) {
                    if (!s.strand[k])
                        s.strand[k] = r.id;
                    continue;
                }
                s.filter = target.strand > 0 ? r.typ : 0;
                for (const Brief& c : rows)
                    if (c.sbnr == r.id)
                        removeRow(e, c.id);
                s.strand[k] = r.id;
                s.keep[k] = false;
            } else if (r.id == target.strand) {
                s.strand[k] = r.id;
                s.filter = r.typ;
            } else if (!s.strand[k]) {
                s.strand[k] = r.id;
            }
        }
        // an existing heating strand takes the plant's design temperature
        if (s.strand[2] && (s.filter == 0 || s.filter == 3) && target.hkTemp >= 0 && e.locate(QStringLiteral("ID"), s.strand[2])) {
            e.edit();
            e.fieldByName(QStringLiteral("HKTemp")).setAsInteger(target.hkTemp);
            e.post();
        }
    }
    for (int k = 0; k < 3; ++k)
        if (!s.strand[std::size_t(k)]) {
            s.strand[std::size_t(k)] = appendStrand(e, k + 1, area, target.hkTemp, nextId);
            s.keep[std::size_t(k)] = false;
        }
    if (areaOut)
        *areaOut = area;
    return s;
}

void HeizungUebernehmen(MemTable& e, MemTable& d, int area, TStrandSlots& st, const KindIsExisting& existing,
                        const std::function<int()>& nextId)
{
    static const char* const fields[] = {"Bezeichnung", "Typ", "Funktion", "SubTyp", "Ort", "Energie", "Deckung"};
    for (d.first(); !d.eof(); d.next()) {
        const int typ = integer(d, QStringLiteral("Typ"));
        if (st.filter != 0 && typ != st.filter)
            continue;
        e.append();
        e.fieldByName(QStringLiteral("ID")).setAsInteger(nextId());
        e.fieldByName(QStringLiteral("Bereich")).setAsInteger(area);
        if (typ >= 1 && typ <= 3) {
            e.fieldByName(QStringLiteral("SBNr")).setAsInteger(st.strand[std::size_t(typ - 1)]);
            st.keep[std::size_t(typ - 1)] = true;
        } else {
            e.fieldByName(QStringLiteral("SBNr")).setAsInteger(0); // shown as a faulty entry
        }
        for (const char* f : fields)
            copyField(d, e, QString::fromLatin1(f));
        for (int n = 1; n <= 12; ++n)
            copyField(d, e, QStringLiteral("W%1").arg(n));
        for (int n = 1; n <= 6; ++n)
            copyField(d, e, QStringLiteral("I%1").arg(n));
        for (int n = 1; n <= 7; ++n)
            copyField(d, e, QStringLiteral("B%1").arg(n));
        const bool old = existing && existing(typ, integer(d, QStringLiteral("Funktion")), integer(d, QStringLiteral("SubTyp")));
        e.fieldByName(QStringLiteral("Bestand")).setAsBoolean(old);
        e.post();
    }
    for (int k = 0; k < 3; ++k)
        if (!st.keep[std::size_t(k)] && st.strand[std::size_t(k)])
            removeRow(e, st.strand[std::size_t(k)]);
}

QString plantCategoryFilter(int katTW, int katL, int katH)
{
    QStringList parts;
    if (katTW > 0)
        parts << QStringLiteral("KatTW = %1").arg(katTW);
    if (katL > 0)
        parts << QStringLiteral("KatL = %1").arg(katL);
    if (katH > 0)
        parts << QStringLiteral("KatH = %1").arg(katH);
    return parts.join(QStringLiteral(" and "));
}

std::vector<int> plantRowsForDatabase(MemTable& e, int selectedId)
{
    const std::vector<Brief> rows = briefRows(e);
    const Brief* sel = nullptr;
    for (const Brief& r : rows)
        if (r.id == selectedId)
            sel = &r;
    std::vector<int> ids;
    if (!sel)
        return ids;
    const auto component = [](const Brief& r) { return r.funktion >= 3 && r.funktion <= 6; };
    if (sel->funktion == 1) {
        std::array<int, 4> strands{};
        for (const Brief& r : rows)
            if (r.funktion == 2 && r.sbnr == sel->id && r.typ >= 1 && r.typ <= 3 && ++strands[std::size_t(r.typ)] > 1)
                throw wb::EGUIException(QStringLiteral("Es kann jeweils nur ein Strang pro Typ in der Datenbank abgelegt werden."));
        for (const Brief& r : rows)
            if (r.bereich == sel->id && component(r))
                ids.push_back(r.id);
    } else if (sel->funktion == 2) {
        for (const Brief& r : rows)
            if (r.sbnr == sel->id && component(r))
                ids.push_back(r.id);
    } else if (component(*sel)) {
        ids.push_back(sel->id);
    }
    return ids;
}

void CopyComponentToDatabase(MemTable& e, MemTable& d, int plantId)
{
    d.append();
    d.fieldByName(QStringLiteral("ID")).setAsInteger(plantId);
    d.fieldByName(QStringLiteral("Bezeichnung")).setAsString(e.fieldByName(QStringLiteral("Bezeichnung")).asString());
    for (const char* f : {"Typ", "Funktion", "SubTyp", "Ort", "Energie", "Deckung"})
        d.fieldByName(QString::fromLatin1(f)).setAsInteger(integer(e, QString::fromLatin1(f)));
    const auto copyNonEmpty = [&](const QString& name) {
        const shell::Field src = e.findField(name);
        shell::Field dst = d.findField(name);
        if (src.isValid() && dst.isValid() && !src.isNull())
            dst.setValue(src.value());
    };
    for (int n = 1; n <= 12; ++n)
        copyNonEmpty(QStringLiteral("W%1").arg(n));
    for (int n = 1; n <= 6; ++n)
        copyNonEmpty(QStringLiteral("I%1").arg(n));
    for (int n = 1; n <= 7; ++n) {
        const shell::Field src = e.findField(QStringLiteral("B%1").arg(n));
        if (shell::Field dst = d.findField(QStringLiteral("B%1").arg(n)); dst.isValid())
            dst.setAsBoolean(src.isValid() && !src.isNull() && src.asBoolean());
    }
    if (!d.post()) // refused by the database's rule: nothing stays half-entered
        d.cancel();
}

int StorePlantInDatabase(MemTable& e, MemTable& master, MemTable& detail, int selectedId, const QString& name,
                         const QString& description)
{
    const std::vector<int> ids = plantRowsForDatabase(e, selectedId);
    if (ids.empty())
        return 0;
    master.append();
    master.fieldByName(QStringLiteral("Bezeichnung")).setAsString(name);
    master.fieldByName(QStringLiteral("Beschreibung")).setAsString(description);
    master.post();
    const int plantId = master.fieldByName(QStringLiteral("ID")).asInteger();
    const quint64 bm = e.bookmark();
    for (int id : ids)
        if (e.locate(QStringLiteral("ID"), id))
            CopyComponentToDatabase(e, detail, plantId);
    if (bm)
        e.gotoBookmark(bm);
    return plantId;
}

void TakeThermalBridge(MemTable& b, MemTable& c, double psi)
{
    if (b.state() == shell::DataSetState::Browse)
        b.edit();
    b.fieldByName(QStringLiteral("WBVFaktor")).setAsFloat(psi);
    for (auto [to, from] : {std::pair{"Typ1", "Bezeichnung"}, std::pair{"Typ2", "Bezeichnung2"}, std::pair{"Bild", "Bild"},
                            std::pair{"Beschreibung", "Beschreibung"}})
        if (shell::Field dst = b.findField(QString::fromLatin1(to)); dst.isValid()) {
            const shell::Field src = c.findField(QString::fromLatin1(from));
            if (src.isValid() && !src.isNull())
                dst.setValue(src.value());
            else
                dst.clear();
        }
    b.fieldByName(QStringLiteral("GUID")).clear();
}

} // namespace wb::window4108
