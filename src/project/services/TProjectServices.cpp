#include "project/services/TProjectServices.h"

#include "project/services/PhysicsRows.h"
#include "project/services/RowReader.h"
#include "components/physics/LayerMemo.h"
#include "shell/base/Exceptions.h"
#include "shell/util/IniList.h"

#include <algorithm>
#include <cmath>

namespace wb::project {

using components::TBTDaten;
using shell::MemTable;
using namespace rowreader;

namespace {

const QString kID = QStringLiteral("ID");

void checkVariant(int v)
{
    if (v < 0 || v >= kVariants)
        throw EWarmbauException(QStringLiteral("Fehler bei Bereichsprüfung"));
}

void setField(MemTable& t, const char* field, const QVariant& v)
{
    t.fieldByName(QString::fromUtf8(field)).setValue(v);
}

// Runs at the end of a scope, also on an exception.
template <class Fn>
struct Finally {
    Fn fn;
    ~Finally() { fn(); }
};
template <class Fn>
Finally(Fn) -> Finally<Fn>;

} // namespace

components::TGlaserKlima ToGlaserKlima(const TFeuchteKlima& k)
{
    components::TGlaserKlima g;
    g.ThetaE = k.TauAussen;
    g.ThetaI = k.TauInnen;
    g.PhiE = k.TauFeuchteAussen;
    g.PhiI = k.TauFeuchteInnen;
    g.TTauperiode = k.TauStunden;
    g.PVerdunstung = k.VerdDruck1;
    g.PsVerdunstung = k.VerdDruck2;
    g.TVerdunstung = k.VerdStunden;
    return g;
}

components::TMonatsKlima ToMonatsKlima(const TFeuchteKlima& k)
{
    components::TMonatsKlima m;
    m.ThetaI = k.Ti;
    m.ThetaE = k.Ta;
    m.RelFi = k.RelFi;
    m.RelFa = k.RelFa;
    return m;
}

bool ClimateSectionOf(const util::TIniList& file, const QString& name, QStringList& lines)
{
    lines.clear();
    if (name.isEmpty() || !file.SectionExists(name))
        return false;
    file.ReadSectionValues(name, &lines);
    return true;
}

TProjectServices::TProjectServices(TProjectModel& model, IServicesHost& host) : m_model(model), m_host(host) {}

TPrjTables2& TProjectServices::tables(int v) const
{
    checkVariant(v);
    TPrjTables2* t = m_model.VariantTables(v);
    if (!t)
        throw EInternException(QStringLiteral("Variante %1 hat keine Tabellen").arg(v));
    return *t;
}

MemTable* TProjectServices::projekt() const
{
    MemTable* p = m_model.Tables().ProjektTabelle;
    return p && p->active() ? p : nullptr;
}

// ---- construction results -------------------------------------------------------------------

void TProjectServices::CalcBauteile(int v)
{
    TPrjTables2& s = tables(v);
    MemTable& comps = *s.CalcFlaechenTabelle;
    MemTable& cons = *s.CalcAufbauTabelle;
    m_model.BeginUpdate();
    const QVariant currentAufbau = cons.active() && !cons.isEmpty() ? cons.fieldByName(kID).value() : QVariant();
    // our views see every change at once: there is no attached-view refresh to switch off
    BSTListe.clear();
    {
        Finally end{[&] { m_model.EndUpdate(); }};
        std::vector<TBTDaten>& store = BTRechnung[std::size_t(v)].Daten;
        // the length follows the rows; entries kept are cleared by the calculation of their row
        store.resize(std::size_t(comps.active() ? comps.recordCount() : 0));
        if (comps.active()) {
            if (!comps.indexNames().contains(QStringLiteral("Bauteilname")))
                comps.addIndex(QStringLiteral("Bauteilname"), QStringLiteral("Bauteilname"));
            comps.setIndexName(QStringLiteral("Bauteilname"));
            std::vector<components::TConstructionRow> constructions = ReadConstructionRows(&cons);
            // each construction's layer text is read once, not once per component
            for (components::TConstructionRow& c : constructions)
                c.Layers = std::make_shared<const std::vector<components::TLayerData>>(components::ReadLayerMemo(c.BSTMemo));
            const std::vector<components::TTransparentRow> windows = ReadTransparentRows(s.CalcFensterTabelle);
            const std::vector<components::TOpaqueRow> deducted = ReadOpaqueRows(s.FlaechenLookup);
            const components::TGlaserKlima glaser = ToGlaserKlima(FeuchteKlima);
            const components::TMonatsKlima monat = ToMonatsKlima(FeuchteKlima);
            const QStringList parameters = m_host.ParameterList();
            const components::TPhysicsContext ctx{m_host.Materials(), nullptr};
            const int fAnetto = comps.fieldIndex(QStringLiteral("Anetto"));
            const int fTyp = comps.fieldIndex(QStringLiteral("Bauteiltyp"));
            std::size_t i = 0;
            for (comps.first(); !comps.eof() && i < store.size(); comps.next(), ++i) {
                const components::TComponentRow row = ComponentRowFrom(comps);
                const QStringList memo = MemoLines(comps, QStringLiteral("FMemo"));
                bool feuchte = false, feuchte13788 = false;
                for (const components::TConstructionRow& c : constructions)
                    if (c.ID == row.AufbauID) {
                        feuchte = c.Feuchte;
                        feuchte13788 = c.Feuchte13788;
                        break;
                    }
                TBTDaten& d = store[i];
                try {
                    components::UpdateComponentTable(ctx, row, constructions, &windows, &deducted, d, glaser, monat,
                                                     &memo, feuchte, feuchte13788, false, {}, &parameters, &BSTListe);
                } catch (const std::exception&) {
                    // the record keeps what the calculation filled in
                }
                d.ID = row.ID;
                comps.edit();
                if (fAnetto >= 0)
                    comps.field(fAnetto).setAsFloat(double(d.Flaeche));
                if (cons.active() && cons.locate(kID, QVariant(row.AufbauID))) {
                    if (fTyp >= 0)
                        comps.field(fTyp).setValue(cons.fieldByName(QStringLiteral("Bauteiltyp")).value());
                    cons.edit();
                    cons.fieldByName(QStringLiteral("UWert")).setAsFloat(double(d.UWert));
                    cons.post();
                }
                comps.post();
            }
        }
        std::sort(BSTListe.begin(), BSTListe.end());
        BSTListe.erase(std::unique(BSTListe.begin(), BSTListe.end()), BSTListe.end());
        s.changeLog(*s.FensterTabelle).checkPoint();
        s.changeLog(*s.FlaechenTabelle).checkPoint();
        if (currentAufbau.isValid() && cons.active())
            cons.locate(kID, currentAufbau);
    }
}

bool TProjectServices::CalcBauteil(int v, int componentId, bool takeTyp)
{
    TPrjTables2& s = tables(v);
    MemTable& comps = *s.CalcFlaechenTabelle;
    MemTable& cons = *s.CalcAufbauTabelle;
    if (!comps.active() || !comps.locate(kID, QVariant(componentId)))
        return false;
    std::vector<components::TConstructionRow> constructions;
    const components::TComponentRow row = ComponentRowFrom(comps);
    if (cons.active() && cons.locate(kID, QVariant(row.AufbauID)))
        constructions.push_back(ConstructionRowFrom(cons));
    const std::vector<components::TTransparentRow> windows = ReadTransparentRows(s.CalcFensterTabelle);
    const std::vector<components::TOpaqueRow> deducted = ReadOpaqueRows(s.FlaechenLookup);
    const QStringList memo = MemoLines(comps, QStringLiteral("FMemo"));
    const QStringList parameters = m_host.ParameterList();
    const components::TPhysicsContext ctx{m_host.Materials(), nullptr};
    const bool feuchte = !constructions.empty() && constructions.front().Feuchte;
    const bool feuchte13788 = !constructions.empty() && constructions.front().Feuchte13788;
    std::vector<TBTDaten>& store = BTRechnung[std::size_t(v)].Daten;
    std::size_t i = 0;
    while (i < store.size() && store[i].ID != componentId)
        ++i;
    if (i == store.size())
        store.emplace_back();
    TBTDaten& d = store[i];
    try {
        components::UpdateComponentTable(ctx, row, constructions, &windows, &deducted, d, ToGlaserKlima(FeuchteKlima),
                                         ToMonatsKlima(FeuchteKlima), &memo, feuchte, feuchte13788, false, {},
                                         &parameters);
    } catch (const std::exception&) {
        // the record keeps what the calculation filled in
    }
    d.ID = componentId;
    comps.locate(kID, QVariant(componentId));
    comps.edit();
    if (takeTyp && cons.active() && cons.locate(kID, QVariant(row.AufbauID)))
        setField(comps, "Bauteiltyp", cons.fieldByName(QStringLiteral("Bauteiltyp")).value());
    setField(comps, "Anetto", double(d.Flaeche));
    comps.post();
    return true;
}

void TProjectServices::CalcBauteile2(int v, int aufbauId)
{
    TPrjTables2& s = tables(v);
    m_model.BeginUpdate();
    Finally end{[&] { m_model.EndUpdate(); }};
    MemTable& cons = *s.CalcAufbauTabelle;
    if (!cons.active() || !cons.locate(kID, QVariant(aufbauId))) {
        m_host.Log().AddMessage(QStringLiteral("Interner Fehler: Aufbau in CalcBauteile2 nicht gefunden"), 1);
        return;
    }
    const QVariant typ = cons.fieldByName(QStringLiteral("Bauteiltyp")).value();
    MemTable& comps = *s.CalcFlaechenTabelle;
    if (!comps.active())
        return;
    for (comps.first(); !comps.eof(); comps.next())
        if (fieldInt(comps, "AufbauID") == aufbauId) {
            comps.edit();
            setField(comps, "Bauteiltyp", typ);
            comps.post();
        }
}

void TProjectServices::GetBTDaten(int v, int aufbauId, TBTDaten& out) const
{
    checkVariant(v);
    project::GetBTDaten(BTRechnung[std::size_t(v)], aufbauId, out);
}

void TProjectServices::GetBTRechnung(int v, int componentId, TBTDaten& out) const
{
    checkVariant(v);
    project::GetBTRechnung(BTRechnung[std::size_t(v)], componentId, out);
}

int TProjectServices::GetBTIndex(int v, int componentId)
{
    checkVariant(v);
    const std::vector<TBTDaten>& d = BTRechnung[std::size_t(v)].Daten;
    for (std::size_t i = 0; i < d.size(); ++i)
        if (d[i].ID == componentId)
            return int(i);
    CalcBauteile(v);
    throw EInternException(QStringLiteral("ID in GetBTIndex nicht gefunden!"));
}

void TProjectServices::DeleteBTRechnung(int v, int componentId)
{
    checkVariant(v);
    for (TBTDaten& d : BTRechnung[std::size_t(v)].Daten)
        if (d.ID == componentId) {
            d.ID = 0;
            return;
        }
    throw EInternException(QStringLiteral("ID in GetBTRechnung nicht gefunden!"));
}

// ---- windows -------------------------------------------------------------------------------------

void TProjectServices::CalcFenster(int v, int aufbauId)
{
    TPrjTables2& s = tables(v);
    MemTable& cons = *s.CalcFAufbauTabelle;
    MemTable& wins = *s.CalcFensterTabelle;
    if (!cons.active() || !cons.locate(kID, QVariant(aufbauId))) {
        m_host.Log().AddMessage(QStringLiteral("Interner Fehler: Aufbau in CalcFenster nicht gefunden"), 1);
        return;
    }
    if (!wins.active())
        return;
    TFensterUwCalc uw(wins, cons, &m_host.Log());
    const int fAufbau = wins.fieldIndex(QStringLiteral("AufbauID"));
    const int fUw = wins.fieldIndex(QStringLiteral("Uw"));
    if (fAufbau < 0 || fUw < 0)
        return;
    for (wins.first(); !wins.eof(); wins.next())
        if (wins.field(fAufbau).asLargeInt() == aufbauId) {
            wins.edit();
            wins.field(fUw).setAsFloat(double(uw()));
            wins.post();
        }
}

float TProjectServices::GetFensterUw(int v)
{
    TPrjTables2& s = tables(v);
    MemTable& wins = *s.CalcFensterTabelle;
    if (!wins.active() || wins.isEmpty())
        return 0.0f;
    const float own = float(fieldFloat(wins, QStringLiteral("Uw")));
    MemTable& cons = *s.CalcFAufbauTabelle;
    if (cons.active() && cons.locate(kID, QVariant(fieldInt(wins, "AufbauID"))) &&
        wins.fieldByName(QStringLiteral("UseStandardUw")).asBoolean())
        return float(fieldFloat(cons, QStringLiteral("Uw")));
    return own;
}

// ---- calculation rows ------------------------------------------------------------------------

void TProjectServices::CheckBauteilAufbau(int v, TCalcBauteil& b)
{
    TPrjTables2& s = tables(v);
    const TFlaechenRow row = FlaechenRowFrom(*s.CalcFlaechenTabelle);
    TVariantRows rows;
    if (s.CalcAufbauTabelle->active() && s.CalcAufbauTabelle->locate(kID, QVariant(row.AufbauID)))
        rows.Aufbauten.push_back(AufbauRowFrom(*s.CalcAufbauTabelle));
    rows.BuildIndexes();
    project::CheckBauteilAufbau(rows, row, b);
}

void TProjectServices::CheckFenster(int v, TCalcBauteil& b)
{
    TPrjTables2& s = tables(v);
    const TFensterRow row = FensterRowFrom(*s.CalcFensterTabelle);
    TVariantRows rows;
    if (s.CalcFAufbauTabelle->active() && s.CalcFAufbauTabelle->locate(kID, QVariant(row.AufbauID)))
        rows.FAufbauten.push_back(FAufbauRowFrom(*s.CalcFAufbauTabelle));
    if (s.CalcFlaechenTabelle->active() && s.CalcFlaechenTabelle->locate(kID, QVariant(row.BauteilNr)))
        rows.Flaechen.push_back(FlaechenRowFrom(*s.CalcFlaechenTabelle));
    rows.BuildIndexes();
    TCheckContext ctx;
    ctx.ProjectKind = m_model.ProjectKind;
    MemTable* p = projekt();
    ctx.CalcMode = p ? fieldInt(*p, "Modus") : 0;
    ctx.Umbau = Umbau;
    ctx.Log = &m_host.Log();
    project::CheckFenster(ctx, rows, row, b);
}

// ---- infiltration ----------------------------------------------------------------------------

void TProjectServices::CalcDIN1946Infiltration()
{
    if (MemTable* p = projekt())
        project::CalcDIN1946Infiltration(*p, DIN1946);
}

// ---- climate --------------------------------------------------------------------------------

bool TProjectServices::freeOrExperimental()
{
    MemTable* p = projekt();
    return (p && fieldInt(*p, "Modus") == 3) || m_host.ExperimentalMode();
}

void TProjectServices::KlimaComboBoxChange()
{
    MemTable* p = projekt();
    if (m_loadingFeuchte || !p || !KlimaComboBox || KlimaComboBox->Text().isEmpty())
        return;
    m_model.SetModified(true);
    const QString user = QString::fromUtf8(kUserKlima);
    QString name = KlimaComboBox->Text();
    QStringList lines;
    if (name != user) {
        if (!m_host.ClimateSection(name, lines)) {
            const QString ref = QString::fromUtf8(kReferenzKlima);
            KlimaComboBox->SetHandlerAttached(false);
            Finally attach{[&] { KlimaComboBox->SetHandlerAttached(true); }};
            TProjectModel::EnsureEditMode(*p);
            setField(*p, "Klima", ref);
            KlimaComboBox->SetItems(m_host.ClimateList());
            KlimaComboBox->SelectText(ref);
            name = KlimaComboBox->Text();
            if (!m_host.ClimateSection(name, lines)) {
                // a damaged or foreign climate file: say so instead of loading zeros
                m_host.Log().AddMessage(QStringLiteral("Der Klimadatensatz \"%1\" ist in der Klimadatei nicht "
                                                       "vorhanden; das bisherige Klima bleibt.")
                                            .arg(name),
                                        3);
                return;
            }
        }
    } else {
        const int f = p->fieldIndex(QStringLiteral("UserClimate"));
        QString text = f < 0 ? QString() : p->field(f).asString();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    TProjektKlima k;
    try {
        k = LoadKlima(name, lines);
    } catch (const EWarmbauException& e) {
        m_host.Log().AddMessage(QStringLiteral("Der Klimadatensatz \"%1\" ist fehlerhaft (%2); das bisherige Klima "
                                               "bleibt.")
                                    .arg(name, e.message()),
                                3);
        return;
    }
    if (name == user) {
        k.Ort = user;
        k.Region = QStringLiteral("0");
    }
    ProjektKlima = k;
    const QLocale german(QLocale::German, QLocale::Germany);
    const int lineCount = int(lines.size());
    for (int n = 1; n <= 33; ++n) {
        const int row = TKlimaGrid::TableRow(n);
        for (int m = 1; m <= 12; ++m)
            KlimaGrid.SetCell(TKlimaGrid::MonthColumn(m), row,
                              lineCount < n ? QString() : QString::number(k.Strahlung[std::size_t(n - 1)][std::size_t(m - 1)]));
        KlimaGrid.SetCell(TKlimaGrid::kSumColumn, row, QString::number(qint64(k.Jahressumme[std::size_t(n - 1)])));
    }
    for (int m = 1; m <= 12; ++m)
        KlimaGrid.SetCell(TKlimaGrid::MonthColumn(m), TKlimaGrid::kTempRow,
                          lineCount == 36 ? FormatF(double(k.Temperatur[std::size_t(m - 1)]), 1) : QString());
    KlimaGrid.SetCell(TKlimaGrid::kSumColumn, TKlimaGrid::kTempRow, FormatF(double(k.Jahresmittel), 1));
    if (freeOrExperimental()) {
        TProjectModel::EnsureEditMode(*p);
        setField(*p, "OldKlima", KlimaComboBox->ItemIndex());
        setField(*p, "Klima", KlimaComboBox->Text());
    }
    LoadKlimaFeuchte();
    if (freeOrExperimental())
        m_host.CalculateVariant(m_model.CurrentVariant(), 0);
}

void TProjectServices::btnSonnenDatenClick()
{
    const QString user = QString::fromUtf8(kUserKlima);
    const bool isUser = ProjektKlima.Ort == user;
    KlimaGrid.Editable = isUser;
    if (!m_host.ShowKlimaTabelle(QStringLiteral("Klima-Tabelle (") + ProjektKlima.Name + QLatin1Char(')'), KlimaGrid))
        return;
    if (!isUser)
        return;
    QStringList lines{QStringLiteral("REG=0"), QStringLiteral("ORT=") + user};
    for (int n = 1; n <= 33; ++n) {
        QStringList values;
        for (int m = 1; m <= 12; ++m) {
            double v = KlimaGrid.Number(TKlimaGrid::MonthColumn(m), TKlimaGrid::TableRow(n)).value_or(0.0);
            // a typed negative irradiance counts 0, one above 999 counts 999
            v = std::clamp(v, 0.0, 999.0);
            const int r = int(std::lround(v));
            values << QString::number(r).rightJustified(3, QLatin1Char('0'));
            ProjektKlima.Strahlung[std::size_t(n - 1)][std::size_t(m - 1)] = r;
        }
        lines << QStringLiteral("Z%1=").arg(n) + values.join(QLatin1Char(','));
    }
    QStringList temps;
    for (int m = 1; m <= 12; ++m) {
        double v = KlimaGrid.Number(TKlimaGrid::MonthColumn(m), TKlimaGrid::kTempRow).value_or(0.0);
        v = std::clamp(v, -99.0, 99.0);
        temps << TKlimaGrid::SignFormat(v);
        ProjektKlima.Temperatur[std::size_t(m - 1)] = float(v);
    }
    lines << QStringLiteral("Z34=") + temps.join(QLatin1Char(','));
    ProjektKlima.Ort = user;
    ProjektKlima.Region = QStringLiteral("0");
    if (MemTable* p = projekt()) {
        TProjectModel::EnsureEditMode(*p);
        setField(*p, "UserClimate", lines.join(QStringLiteral("\r\n")));
    }
    if (freeOrExperimental())
        m_host.CalculateVariant(m_model.CurrentVariant(), 0);
}

void TProjectServices::LoadKlimaFeuchte()
{
    m_loadingFeuchte = true;
    Finally done{[&] { m_loadingFeuchte = false; }};
    TFeuchteKlima& k = FeuchteKlima;
    k.TauAussen = -5.0f;
    k.TauInnen = 20.0f;
    k.TauFeuchteAussen = 80;
    k.TauFeuchteInnen = 50;
    k.TauStunden = 2160;
    k.VerdDruck1 = 1200.0f;
    k.VerdDruck2 = 1700.0f;
    k.VerdStunden = 2160;
    MemTable* p = projekt();
    const int useTa = p ? p->fieldIndex(QStringLiteral("UseTa")) : -1;
    const bool fromGrid = p && useTa >= 0 && p->field(useTa).asBoolean();
    for (int m = 1; m <= 12; ++m) {
        const std::size_t i = std::size_t(m - 1);
        const QString n = QString::number(m);
        k.Ti[i] = p ? float(fieldFloat(*p, QStringLiteral("Ti") + n)) : 0.0f;
        k.RelFi[i] = p ? float(fieldFloat(*p, QStringLiteral("RelFi") + n)) : 0.0f;
        k.RelFa[i] = p ? float(fieldFloat(*p, QStringLiteral("RelFa") + n)) : 0.0f;
        k.Ta[i] = fromGrid ? float(KlimaGrid.Number(TKlimaGrid::MonthColumn(m), TKlimaGrid::kTempRow).value_or(0.0))
                           : (p ? float(fieldFloat(*p, QStringLiteral("Ta") + n)) : 0.0f);
    }
}

float TProjectServices::GetStrahlungsangebot(int o, int m, double x) const
{
    return project::GetStrahlungsangebot(ProjektKlima, o, m, x);
}

} // namespace wb::project
