#include "window18599/dialogs/WizardModel.h"

#include "shell/data/DatabaseError.h"
#include "shell/data/Schema.h"

#include <QtCore/qnamespace.h>

namespace wb::w18599 {

const std::vector<WizardPage>& wizardPages()
{
    static const std::vector<WizardPage> pages = {
        {0, QStringLiteral("Eintrag")},  {1, QStringLiteral("Bestand")}, {2, QStringLiteral("Lüftung")},
        {3, QStringLiteral("H Kreis")},  {4, QStringLiteral("H EEH")},   {5, QStringLiteral("TW Kreis")},
        {6, QStringLiteral("TW EEH")},   {7, QStringLiteral("RLT Kreis")}, {8, QStringLiteral("RLT EEH")},
        {9, QStringLiteral("K Kreis")},  {10, QStringLiteral("K EEH")},  {11, QStringLiteral("Exit")},
    };
    return pages;
}

QString wizardPageName(int index)
{
    const auto& p = wizardPages();
    return index >= 0 && index < int(p.size()) ? p[std::size_t(index)].name : QString();
}

namespace {
struct AreaRow {
    WizardArea area;
    int circuit, unit;
    const char* code;
};
constexpr AreaRow kAreas[] = {
    {WizardArea::Heating, 3, 4, "H"},
    {WizardArea::HotWater, 5, 6, "TW"},
    {WizardArea::Ventilation, 7, 8, "RLT"},
    {WizardArea::Cooling, 9, 10, "K"},
};
const AreaRow& areaRow(WizardArea a)
{
    for (const auto& r : kAreas)
        if (r.area == a)
            return r;
    return kAreas[0];
}
constexpr int kExit = 11;
bool isCircuitPage(int p) { return p == 3 || p == 5 || p == 7 || p == 9; }
bool isUnitPage(int p) { return p == 4 || p == 6 || p == 8 || p == 10; }
} // namespace

int circuitPage(WizardArea area) { return areaRow(area).circuit; }
int unitPage(WizardArea area) { return areaRow(area).unit; }
QString areaCode(WizardArea area) { return QString::fromLatin1(areaRow(area).code); }

bool WizardState::areaHasEntries() const
{
    switch (area) {
    case WizardArea::Heating: return !noDataH;
    case WizardArea::HotWater: return !noDataTW;
    case WizardArea::Ventilation: return !noDataRLT;
    case WizardArea::Cooling: return !noDataK;
    }
    return false;
}

std::optional<int> nextPage(int page, const WizardState& s)
{
    if (page == 0)
        return s.reference ? kExit : (s.areaHasEntries() ? 1 : 2);
    if (page == 1)
        return 2;
    if (page == 2)
        return s.circuit ? circuitPage(s.area) : (s.unit ? unitPage(s.area) : 2);
    if (isCircuitPage(page))
        return s.unit ? page + 1 : kExit;
    if (isUnitPage(page))
        return kExit;
    return std::nullopt;
}

std::optional<int> priorPage(int page, const WizardState& s)
{
    if (page == 1)
        return 0;
    if (page == 2)
        return s.areaHasEntries() ? 1 : 0;
    if (isCircuitPage(page))
        return 2;
    if (isUnitPage(page))
        return s.circuit ? page - 1 : 2;
    if (page == kExit)
        return s.reference ? 0 : (s.unit ? unitPage(s.area) : circuitPage(s.area));
    return std::nullopt;
}

EndButton endButton(int page)
{
    if (wizardPageName(page) == QLatin1String("Exit"))
        return {QStringLiteral("Fertig"), 1};
    return {QStringLiteral("Abbruch"), 3};
}

QString defaultName(bool unitBox, WizardArea area, const QString& current)
{
    if (!current.trimmed().isEmpty())
        return current;
    return (unitBox ? QStringLiteral("neue Erzeugungseinheit ") : QStringLiteral("neuer Kreis ")) + areaCode(area);
}

const std::vector<EnableRule>& enableRules()
{
    static const std::vector<EnableRule> rules = {
        {{"cxCheckListBoxH", "lblZonenH"}, {"rbUH1", "rbUH2"}, {}, {}},
        {{"rbUHa", "rbUHb", "cbEinrohr"}, {}, {"rbUH1"}, {}},
        {{"dblcbUHRLT"}, {}, {"rbUH3"}, {}},
        {{"dblcbUHK"}, {}, {"rbUH4"}, {}},
        {{"cbEnergie", "lblEnergie"}, {"rbEH1", "rbEH2", "rbEH3", "rbEH4"}, {}, {}},
        {{"cbSH"}, {}, {}, {"rbEH7"}},
        {{"cbWP", "lblWP"}, {}, {"rbEH8"}, {}},
        {{"cbVTW2"}, {}, {"rbVTW1"}, {}},
        {{"cblcbTWErzeuger", "lblTWHEEH"}, {"rbTWTyp1", "rbTWTyp2"}, {}, {}},
        {{"cblcbTWWP", "lblTWWP"}, {}, {"rbTWTyp6"}, {}},
        {{"cbHeizregisterKreis"}, {}, {"cbHeizregister"}, {}},
        {{"cbKuehlregisterKreis"}, {}, {"cbKuehlregister"}, {}},
        {{"rbKompress1", "rbKompress2", "rbKompress3"}, {}, {"rbKompress"}, {}},
        {{"rbDirekt", "rbIndirekt", "Label22", "cxCheckListBoxK"}, {}, {"rbCool2"}, {}},
        {{"rbDirekt1", "rbDirekt2", "rbDirekt3"}, {}, {"rbCool2", "rbDirekt"}, {}},
        {{"rbIndirekt1", "rbIndirekt2", "rbIndirekt3"}, {}, {"rbCool2", "rbIndirekt"}, {}},
        {{"dblcbCoolingForRLT"}, {}, {}, {"rbCool2"}},
    };
    return rules;
}

bool ruleHolds(const EnableRule& r, const std::function<bool(const QString&)>& checked)
{
    for (const auto& n : r.all)
        if (!checked(n))
            return false;
    for (const auto& n : r.none)
        if (checked(n))
            return false;
    if (r.any.isEmpty())
        return true;
    for (const auto& n : r.any)
        if (checked(n))
            return true;
    return false;
}

const QStringList& answerFields()
{
    static const QStringList f = {"IDErzeugerTW", "IDHKreisRLT", "IDKKreisRLT", "EEHZone", "DampfArt"};
    return f;
}

const std::vector<WizardLookup>& wizardLookups()
{
    static const std::vector<WizardLookup> l = {
        {"dblcbFlaechenZoneVon", "EEHZone", 0},
        {"dblcbUHRLT", "IDHKreisRLT", 220101},
        {"dblcbUHK", "IDKKreisRLT", 420101},
        {"cblcbTWErzeuger", "IDErzeugerTW", 360104},
        {"cblcbTWWP", "IDErzeugerTW", 360810},
        {"cbHeizregisterKreis", "IDHKreisRLT", 310202},
        {"cbKuehlregisterKreis", "IDKKreisRLT", 410202},
        {"dblcbCoolingForRLT", "IDKKreisRLT", 220101},
        {"DBLookupComboBox1", "IDHKreisRLT", 310303},
    };
    return l;
}

QString lookupFilter(int tag)
{
    if (tag < 100000 || tag > 999999)
        return {};
    const int t = tag / 100000, f = tag / 10000 % 10, ss = tag / 100 % 100, ee = tag % 100;
    return QStringLiteral("Typ='%1' and Funktion='%2' and SubTyp>=%3 and SubTyp<=%4").arg(t).arg(f).arg(ss).arg(ee);
}

void dropDownLookup(wb::shell::MemTable& list, int tag)
{
    try {
        list.setFiltered(false);
        list.setFilter(lookupFilter(tag));
        list.setFiltered(true);
    } catch (const std::exception&) {
    }
}

void closeUpLookup(wb::shell::MemTable& list)
{
    try {
        list.setFiltered(false);
    } catch (const std::exception&) {
    }
}

std::vector<std::pair<int, QString>> lookupItems(wb::shell::MemTable& list)
{
    std::vector<std::pair<int, QString>> out;
    const int id = list.fieldIndex(QStringLiteral("ID"));
    const int text = list.fieldIndex(QStringLiteral("Bezeichnung"));
    if (id < 0 || !list.active())
        return out;
    const int keep = list.recNo();
    for (list.first(); !list.eof(); list.next())
        out.emplace_back(list.value(id).toInt(), text < 0 ? QString() : list.value(text).toString());
    if (keep > 0)
        list.setRecNo(keep);
    return out;
}

std::unique_ptr<wb::shell::MemTable> createAnswerRecord()
{
    wb::shell::Schema s(QStringLiteral("DummyTabelle"));
    for (const QString& f : answerFields()) {
        wb::shell::FieldDef d;
        d.name = f;
        d.type = wb::shell::FieldType::Int32;
        s.addField(d);
    }
    auto t = std::make_unique<wb::shell::MemTable>(s);
    t->open();
    return t;
}

void setAnswer(wb::shell::MemTable& answers, const QString& field, int id)
{
    const int f = answers.fieldIndex(field);
    if (f < 0)
        return;
    if (answers.state() == wb::shell::DataSetState::Browse) {
        if (answers.isEmpty())
            answers.append();
        else
            answers.edit();
    }
    answers.setValue(f, id);
}

std::optional<int> answer(wb::shell::MemTable& answers, const QString& field)
{
    const int f = answers.fieldIndex(field);
    if (f < 0 || (answers.state() == wb::shell::DataSetState::Browse && answers.isEmpty()))
        return std::nullopt;
    const QVariant v = answers.value(f);
    return v.isValid() && !v.isNull() ? std::optional<int>(v.toInt()) : std::nullopt;
}

void postAnswers(wb::shell::MemTable& answers)
{
    if (answers.editing())
        answers.post();
}

const QStringList& steamKinds()
{
    static const QStringList s = {
        "elektrische Dampferzeugung",
        "gasbefeuerte Dampferzeugung, Erdgas H",
        "gasbefeuerte Dampferzeugung, Erdgas L",
        "gasbefeuerte Dampferzeugung, Flüssiggas",
        "ölbefeuerte Dampferzeugung, Heizöl EL",
        "ölbefeuerte Dampferzeugung, Heizöl S",
        "Fernwärme ohne Mantelheizung",
        "Fernwärme mit Mantelheizung",
    };
    return s;
}

const QStringList& energyCarrierItems()
{
    static const QStringList s = {"Heizöl EL", "Erdgas H", "Flüssiggas"};
    return s;
}

const QStringList& heatPumpItems()
{
    static const QStringList s = {"Luft-Wasser-Wärmepumpe", "Sole-Wasser-Wärmepumpe", "Wasser-Wasser-Wärmepumpe"};
    return s;
}

int energyIndexAfterKey(int key, int currentIndex)
{
    return key == Qt::Key_Backspace || key == Qt::Key_Delete ? 0 : currentIndex;
}

const std::vector<WizardText>& residentialTexts()
{
    static const std::vector<WizardText> t = {
        {"rbUH3", "text", "wassergespeister Heizkreis für WLA-Heizregister"},
        {"rbModeReferenz", "text", "Heizung, TW und WLA Referenztechnik"},
        {"dblcbUHRLT", "toolTip", "WLA-Erzeugungseinheit, die über diesen H-Kreis mit Wärme versorgt wird"},
        {"Label17", "text", "Auf dieser Seite werden die Angaben für den neuen WLA-Kreis abgefragt."},
        {"Label18", "text", "Der neue WLA-Kreis versorgt folgende Zonen: "},
        {"Label19", "text", "Der WLA-Kreis ist wie folgt konfiguriert:"},
        {"Label14", "text", "Auf dieser Seite werden die Angaben und Funktionen für die neue WLA-Erzeugungseinheit festgelegt."},
    };
    return t;
}

const QStringList& residentialHidden()
{
    static const QStringList h = {"rbModeK", "lblNoKAndRLT", "rbWarmAir", "rbColdAir", "cbWRG", "cbFeuchte",
                                  "rbDampf", "dbibDampf", "rbWasser", "cbKuehlregister", "cbKuehlregisterKreis"};
    return h;
}

} // namespace wb::w18599
