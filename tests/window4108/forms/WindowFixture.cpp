/*
 * Sets up the residential window for tests and fills it with a known house. Env puts its own
 * answers into TfrmProjekt's static hooks and takes them out when destroyed, so it has to be
 * created before a window and outlive it. newWindow and openWindow use the same Create call and
 * differ in the file name they pass. enterHouse reads house.json and writes it into the window's
 * model tables as one update, then switches two settings through the tree. The IDs it assigns are
 * offset per table, and the rows refer to each other by those offset numbers.
 */
#include "WindowFixture.h"
#include "support/TableRows.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace w4test {

using wb::shell::MemTable;

// The handlers capture this, so they read the fields at the moment of the call: a test may change
// modusAnswer or sync after the window exists and the next question gets the new value.
Env::Env()
{
    TfrmProjekt::questionAnswer() = [this](const QString& q) {
        questions << q;
        // The question is recorded before it is answered. A set callback decides alone; answerYes
        // counts just while the callback is empty.
        return answer ? answer(q) : answerYes;
    };
    TfrmProjekt::modusChangeAnswer() = [this](wb::project::TfrmModusChange&) { return modusAnswer; };
    TfrmProjekt::bauteilTypSource() = [] { return &houseTypes(); };
    TfrmProjekt::syncAnswer() = [this](bool) {
        ++syncAsked;
        return sync;
    };
    TfrmProjekt::selectionSource() = [this](int tag) { return selection.value(tag); };
}

MemTable& houseTypes()
{
    // Built on the first call and kept for the whole test program, so every window shares this one
    // table and a row changed by one test stays changed for the next.
    static std::unique_ptr<MemTable> types = [] {
        auto t = MemTable::create(QStringLiteral("BauteilTypTabelle"));
        t->setReadOnly(false);
        t->open();
        // If house.json can't be read, readHouse gives an empty object, the loop runs zero times
        // and the table stays open without rows.
        for (const QJsonValue& tv : readHouse("house.json")["types"].toArray()) {
            const QJsonObject x = tv.toObject();
            appendRow(*t, {{"Nr.", x["Nr"].toInt()}, {"Bauteiltyp", x["name"].toString()}, {"Typ", x["category"].toInt()},
                           {"Faktor", x["Faktor"].toDouble()}, {"RefUWert", x["RefU"].toDouble()}, {"AW", x["AW"].toInt()},
                           {"fkSFP", 1.0}});
        }
        return t;
    }();
    return *types;
}

Env::~Env()
{
    // The hooks are static and outlive this object; a handler left in place would keep a pointer
    // to a destroyed Env.
    TfrmProjekt::questionAnswer() = nullptr;
    TfrmProjekt::modusChangeAnswer() = nullptr;
    TfrmProjekt::bauteilTypSource() = nullptr;
    TfrmProjekt::syncAnswer() = nullptr;
    TfrmProjekt::selectionSource() = nullptr;
}

std::unique_ptr<TfrmProjekt> newWindow()
{
    // The cast keeps a null pointer null, which is why tests assert the returned window before
    // using it.
    return std::unique_ptr<TfrmProjekt>(static_cast<TfrmProjekt*>(TfrmProjekt::Create(nullptr, QString(), QString(), false)));
}

std::unique_ptr<TfrmProjekt> openWindow(const QString& file)
{
    return std::unique_ptr<TfrmProjekt>(static_cast<TfrmProjekt*>(TfrmProjekt::Create(nullptr, file, QString(), false)));
}

QJsonObject readHouse(const char* name)
{
    QFile f(QStringLiteral(WB_HOUSE_DIR "/") + QString::fromUtf8(name));
    // A file that can't be opened and a text that isn't a JSON object both end as an empty object,
    // so a caller can test isEmpty().
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

void appendRow(MemTable& t, const std::vector<std::pair<const char*, QVariant>>& values)
{
    wbtest::addRow(t, values);
}

void enterHouse(TfrmProjekt& w)
{
    const QJsonObject house = readHouse("house.json");
    const QJsonObject s = house["settings"].toObject();
    wb::project::TProjectModel& m = w.model();
    m.BeginUpdate(); // one entry: the events of the tables stay quiet while the house goes in
    MemTable& p = *m.Tables().ProjektTabelle;
    wb::project::TProjectModel::EnsureEditMode(p);
    p.fieldByName("hg").setAsFloat(s["hg"].toDouble());
    p.post();
    MemTable& v = *m.Tables().VariantenTabelle;
    // edit() works on the current record, so the cursor is first put on variant 0, the master
    // data.
    v.locate("Nr", 0);
    v.edit();
    v.fieldByName("WBMode").setValue(s["WBMode"].toString());
    v.fieldByName("Dichtheit").setAsBoolean(s["Dichtheit"].toBool());
    v.post();
    wb::project::TPrjTables2& set = *w.VariantTables(0);
    // the house's zone replaces the default one
    set.ZonenTabelle->first();
    set.ZonenTabelle->deleteRecord();
    const QJsonObject z = house["zone"].toObject();
    // ID 5 is fixed because the components below name it as their inner zone.
    appendRow(*set.ZonenTabelle, {{"ID", 5}, {"Bezeichnung", z["Bezeichnung"].toString()},
                                  {"Volumen", z["Volumen"].toDouble()}, {"NAMode", false}});
    // constructions with their U-values (no layers)
    QHash<int, double> uOf;
    // The JSON keeps U at the component, the table at the construction. If several components
    // share a construction, the last one read decides; a construction that no component uses gets
    // 0.
    for (const QJsonValue& cv : house["components"].toArray())
        uOf[cv.toObject()["aufbau"].toInt()] = cv.toObject()["U"].toDouble();
    for (const QJsonValue& cv : house["constructions"].toArray()) {
        const QJsonObject c = cv.toObject();
        // IDs are moved into ranges of their own: construction 1 becomes 101, component 1 becomes
        // 201, window 1 becomes 401. A reference must add the same offset as the record it points
        // to.
        appendRow(*set.AufbauTabelle, {{"ID", 100 + c["ID"].toInt()}, {"Bauteilname", QStringLiteral("Aufbau %1").arg(c["ID"].toInt())},
                                       {"Bauteiltyp", c["type"].toInt()}, {"Absorption", c["alpha"].toDouble()},
                                       {"Abstrahlung", c["eps"].toDouble()}, {"UWert", uOf.value(c["ID"].toInt())},
                                       {"UMemoUsed", false}});
    }
    // the house gives net areas: the windows a component hosts are added to its gross area
    QHash<int, double> hosted;
    // Areas are summed per host, count included: two windows of 1.5 m² in component 3 add 3.0 m²
    // to it. A component without windows gets 0 from value().
    for (const QJsonValue& wv : house["windows"].toArray())
        hosted[wv.toObject()["host"].toInt()] += wv.toObject()["area"].toDouble() * wv.toObject()["count"].toInt();
    for (const QJsonValue& cv : house["components"].toArray()) {
        const QJsonObject c = cv.toObject();
        std::vector<std::pair<const char*, QVariant>> vals{
            {"ID", 200 + c["ID"].toInt()}, {"Bauteilname", c["name"].toString()},
            {"Flaeche", c["area"].toDouble() + hosted.value(c["ID"].toInt())},
            {"Zone innen", 5}, {"Zone aussen", c["out"].toInt()}, {"AufbauID", 100 + c["aufbau"].toInt()},
            {"Ausrichtung", c["orientation"].toInt()}, {"Neigung", c["inclination"].toDouble()}, {"Z", c["Fs"].toDouble()}};
        // The field is written just when the house states it, so a missing value isn't entered as
        // 0.
        if (c.contains("BStrich"))
            vals.emplace_back("BStrich", c["BStrich"].toDouble());
        appendRow(*set.FlaechenTabelle, vals);
    }
    // the gas condensing boiler plant of the chain test in place of the default rows
    MemTable& e = *set.EnergieTabelle;
    // Each deletion changes the current record, so the cursor goes back to the first row until
    // none is left.
    while (!e.isEmpty()) {
        e.first();
        e.deleteRecord();
    }
    using R = std::vector<std::pair<const char*, QVariant>>;
    // Puts the fields common to all components in front of the special ones in w; comp(13, 3, 3,
    // ...) gives ID 13 on strand 3 with the name "Komponente 13".
    const auto comp = [](int id, int strand, int typ, int fn, int sub, int i1, int ort, R w) {
        R r{{"ID", id}, {"Typ", typ}, {"Funktion", fn}, {"SubTyp", sub}, {"SBNr", strand}, {"Ort", ort}, {"I1", i1},
            {"Bezeichnung", QStringLiteral("Komponente %1").arg(id)}};
        r.insert(r.end(), w.begin(), w.end());
        return r;
    };
    appendRow(e, {{"ID", 1}, {"Typ", 0}, {"Funktion", 1}, {"Anteil", 100}, {"Bezeichnung", QStringLiteral("Gebäude")}});
    appendRow(e, {{"ID", 2}, {"Typ", 1}, {"Funktion", 2}, {"SBNr", 1}, {"Anteil", 100}, {"Bezeichnung", QStringLiteral("Trinkwarmwasser")}});
    appendRow(e, {{"ID", 3}, {"Typ", 3}, {"Funktion", 2}, {"SBNr", 1}, {"Anteil", 100}, {"HKTemp", 2}, {"Bezeichnung", QStringLiteral("Heizung")}});
    appendRow(e, comp(10, 2, 1, 4, 1, 1, 1, {{"W1", 29}, {"W2", 0.2}, {"W3", 11.28}, {"W4", 0.2}, {"W5", 7.52}, {"W6", 0.2}, {"W7", 28.2}}));
    appendRow(e, comp(11, 2, 1, 5, 1, 0, 1, {{"W1", 1.6}, {"W2", 220}, {"W3", 53}, {"W4", 231}}));
    appendRow(e, comp(12, 2, 1, 6, 3, 1, 2, {{"W1", 0.99}, {"W2", 14}, {"W3", 0.0103}, {"W4", 0.04}, {"Energie", 2}, {"Deckung", 100}}));
    appendRow(e, comp(13, 3, 3, 3, 1, 1, 2, {}));
    appendRow(e, comp(14, 3, 3, 4, 1, 1, 1, {{"W1", 36.02}, {"W2", 0.255}, {"W3", 11.28}, {"W4", 0.255}, {"W5", 82.72}, {"W6", 0.255}, {"W7", 57.8}, {"I2", 1}}));
    appendRow(e, comp(15, 3, 3, 6, 3, 1, 2, {{"W1", 0.99}, {"W2", 0.012}, {"W3", 14}, {"W4", 0.04}, {"Energie", 2}, {"Deckung", 100}}));
    const QJsonObject wc = house["window_construction"].toObject();
    appendRow(*set.FAufbauTabelle, {{"ID", 300}, {"Bauteilname", QStringLiteral("Fenster")}, {"G", wc["g"].toDouble()},
                                    {"Uw", wc["Uw"].toDouble()}, {"Ug", 1.1}, {"gtot", 1.0}, {"SolarProtection", 0}});
    for (const QJsonValue& wv : house["windows"].toArray()) {
        const QJsonObject x = wv.toObject();
        // Flaeche is the area of one window and Faktor the count; their product is what was added
        // to the host's gross area above.
        appendRow(*set.FensterTabelle, {{"ID", 400 + x["ID"].toInt()}, {"Bauteilname", x["name"].toString()},
                                        {"Faktor", x["count"].toInt()}, {"Flaeche", x["area"].toDouble()},
                                        {"Uw", x["Uw"].toDouble()}, {"AufbauID", 300},
                                        {"BauteilNr", 200 + x["host"].toInt()}, {"Rahmenanteil", x["frame"].toDouble()},
                                        {"Paneelanteil", 0.0}, {"Z", x["Fs"].toDouble()}});
    }
    // Has to come before the settings, so that ConfigItemChange works on the complete house.
    m.EndUpdate();
    // the settings of the house through the tree: light building, opaque solar gains
    w.ConfigTree.setChecked(37, true);
    w.ConfigItemChange(37);
    w.ConfigTree.setChecked(52, true);
    w.ConfigItemChange(52);
}

QString saveAs(TfrmProjekt& w, const QString& path)
{
    // SaveProject takes no path, so the model must know the file name first.
    w.model().SetFileName(path);
    w.SaveProject();
    return path;
}

} // namespace w4test
