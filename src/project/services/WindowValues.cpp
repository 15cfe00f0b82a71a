#include "project/services/WindowValues.h"

#include "project/services/RowReader.h"

#include <cmath>
#include <memory>

namespace wb::project {

using shell::MemTable;
using namespace rowreader;

namespace {

// Window values are single-precision.
float num(MemTable& t, const char* field)
{
    return float(fieldFloat(t, field));
}

float finite(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

bool hasRow(MemTable* t)
{
    // a row being inserted into an empty table is the current row too
    return t && t->active() &&
           (t->state() == wb::shell::DataSetState::Insert || t->state() == wb::shell::DataSetState::Edit || !t->isEmpty());
}

// The fields of the Uw, found once per pair of tables (a missing field reads 0).
struct UwFields {
    int memo, uw, a, ra, pa, lg, lp, name; // geometry
    int ug, up, uf, psig, psip, du;        // material
    UwFields(MemTable& geometry, MemTable& material)
    {
        const auto g = [&](const char* f) { return geometry.fieldIndex(QString::fromUtf8(f)); };
        const auto m = [&](const char* f) { return material.fieldIndex(QString::fromUtf8(f)); };
        memo = g("UwMemoUsed"), uw = g("Uw"), a = g("Flaeche"), ra = g("Rahmenanteil"), pa = g("Paneelanteil");
        lg = g("lg"), lp = g("lp"), name = g("Bauteilname");
        ug = m("Ug"), up = m("Up"), uf = m("Uf"), psig = m("Psig"), psip = m("Psip"), du = m("dU");
    }
};

float at(MemTable& t, int f)
{
    return f < 0 ? 0.0f : float(t.field(f).asFloat());
}

// The Uw of the given geometry and material values; 0 with the warning for bad shares.
float uwOf(MemTable& geometry, MemTable& material, const UwFields& f, const QString& prefix, ICalcLog* log)
{
    if (f.memo < 0 || !geometry.field(f.memo).asBoolean())
        return finite(at(geometry, f.uw));
    const float a = at(geometry, f.a);
    const float ra = at(geometry, f.ra);
    const float pa = at(geometry, f.pa);
    if (pa + ra > 100.0f || !(a >= 0.000001f)) {
        if (log)
            log->AddMessage(prefix + (f.name < 0 ? QString() : geometry.field(f.name).asString()) +
                                QStringLiteral(": Rahmen- und Paneelanteil ergeben zusammen mehr wie 100%."),
                            2);
        return 0.0f;
    }
    const float ap = pa * a / 100.0f;
    const float af = ra * a / 100.0f;
    const float ag = a - ap - af;
    const float sum = at(material, f.ug) * ag + at(material, f.up) * ap + at(material, f.uf) * af +
                      at(material, f.psig) * at(geometry, f.lg) + at(material, f.psip) * at(geometry, f.lp);
    const float uw = sum / a + at(material, f.du);
    return RoundUw(finite(uw));
}

} // namespace

float RoundUw(float uw)
{
    if (!std::isfinite(uw))
        return 0.0f;
    // the product in double, as the wider intermediate keeps it; nearbyint rounds halves to even
    const double scale = uw >= 1.0f ? 10.0 : 100.0;
    return finite(float(std::nearbyint(double(uw) * scale) / scale));
}

float CalcUw(MemTable* r, ICalcLog* log)
{
    if (!hasRow(r))
        return 0.0f;
    try {
        return uwOf(*r, *r, UwFields(*r, *r), QStringLiteral("Fensteraufbau "), log);
    } catch (const std::exception&) {
        return 0.0f;
    }
}

struct TFensterUwCalc::Fields : UwFields {
    int aufbau, id;
    // the construction row the last search found, while the cursor stays on it
    int locatedId = 0;
    quint64 located = 0;
    Fields(MemTable& w, MemTable& t)
        : UwFields(w, t), aufbau(w.fieldIndex(QStringLiteral("AufbauID"))), id(t.fieldIndex(QStringLiteral("ID")))
    {
    }
    bool stillOn(MemTable& t, int wanted)
    {
        // a pending edit goes through the search, which posts it
        return located != 0 && id >= 0 && locatedId == wanted && t.state() == shell::DataSetState::Browse &&
               t.bookmark() == located &&
               t.field(id).asLargeInt() == wanted;
    }
};

TFensterUwCalc::TFensterUwCalc(MemTable& windows, MemTable& constructions, ICalcLog* log)
    : m_windows(windows), m_constructions(constructions), m_log(log),
      m_fields(std::make_unique<Fields>(windows, constructions))
{
}

TFensterUwCalc::~TFensterUwCalc() = default;

float TFensterUwCalc::operator()()
{
    MemTable& w = m_windows;
    MemTable& t = m_constructions;
    if (!hasRow(&w) || !t.active())
        return 0.0f;
    try {
        const int id = m_fields->aufbau < 0 ? 0 : int(w.field(m_fields->aufbau).asLargeInt());
        // windows of one construction follow each other: their construction is searched once
        if (!m_fields->stillOn(t, id) && !t.locate(QStringLiteral("ID"), QVariant(id))) {
            m_fields->located = 0;
            if (m_log)
                m_log->AddMessage(QStringLiteral("Fenster ") + fieldText(w, "Bauteilname") +
                                      QStringLiteral(": Es wurde kein gültiger Aufbau zugeordnet."),
                                  2);
            return 0.0f;
        }
        m_fields->locatedId = id;
        m_fields->located = t.bookmark();
        return uwOf(w, t, *m_fields, QStringLiteral("Fenster "), m_log);
    } catch (const std::exception&) {
        return 0.0f;
    }
}

float CalcFensterUw(MemTable* w, MemTable* t, ICalcLog* log)
{
    if (!w || !t)
        return 0.0f;
    return TFensterUwCalc(*w, *t, log)();
}

static float shareOf(MemTable* w, const char* memoUsed, const char* areaField, const char* shareField)
{
    if (!hasRow(w))
        return 0.0f;
    try {
        if (!fieldBool(*w, memoUsed))
            return finite(num(*w, shareField));
        const float a = num(*w, "Flaeche");
        if (!(a > 0.0f))
            return 0.0f;
        const float share = finite(num(*w, areaField) / a * 100.0f);
        return share > 100.0f ? 100.0f : (share < 0.0f ? 0.0f : share);
    } catch (const std::exception&) {
        return 0.0f;
    }
}

float GetRahmenanteil(MemTable* w)
{
    return shareOf(w, "RAMemoUsed", "RAFlaeche", "Rahmenanteil");
}

float GetPaneelanteil(MemTable* w)
{
    return shareOf(w, "PAMemoUsed", "PAFlaeche", "Paneelanteil");
}

float CalcGtot(MemTable* r)
{
    if (!hasRow(r))
        return 0.0f;
    try {
        if (!fieldBool(*r, "gMemoUsed"))
            return finite(num(*r, "gtot"));
        const double tau0 = num(*r, "taueB"), rho0 = num(*r, "rhoeB");
        double tau = tau0, rho = rho0;
        if (fieldInt(*r, "OpeningShading") == 1) {
            tau = 0.65 * tau0 + 0.15 * rho0;
            rho = rho0 * (0.7 * tau0 + 0.75);
        }
        const double alpha = 1.0 - tau - rho;
        const double g = num(*r, "G"), ug = num(*r, "Ug");
        if (ug == 0)
            return 0.0f;
        double gtot = 0;
        switch (fieldInt(*r, "PosShading")) {
        case 0: {
            const double gs = 1.0 / (1.0 / ug + 1.0 / 5 + 1.0 / 10);
            gtot = tau * g + alpha * gs / 10 + tau * (1 - g) * gs / 5;
            break;
        }
        case 1: {
            const double gs = 1.0 / (1.0 / ug + 1.0 / 30);
            gtot = g * (1 - g * rho - alpha * gs / 30);
            break;
        }
        case 2: {
            const double gs = 1.0 / (1.0 / ug + 1.0 / 3);
            gtot = tau * g + g * (alpha + (1 - g) * rho) * gs / 3;
            break;
        }
        default:
            return 0.0f;
        }
        return finite(float(gtot));
    } catch (const std::exception&) {
        return 0.0f;
    }
}

void GetFensterDaten(MemTable* w, MemTable* t, TFensterDaten& d)
{
    if (!hasRow(w) || !t || !t->active())
        return;
    if (!t->locate(QStringLiteral("ID"), QVariant(fieldInt(*w, "AufbauID"))))
        return;
    d.Bauteilname = fieldText(*w, "Bauteilname").left(80);
    d.ID = fieldInt(*w, "ID");
    d.Flaeche = num(*w, "Flaeche");
    d.Rahmenanteil = num(*w, "Rahmenanteil");
    d.Paneelanteil = num(*w, "Paneelanteil");
    d.lg = num(*w, "lg");
    d.lp = num(*w, "lp");
    d.Ausrichtung = quint16(fieldInt(*w, "Ausrichtung"));
    d.Neigung = num(*w, "Neigung");
    d.Z = num(*w, "Z");
    d.ZSo = num(*w, "zSo");
    d.Fv = num(*w, "Fv");
    d.ZoneVon = fieldInt(*w, "Zone Von");
    d.ZoneZu = fieldInt(*w, "Zone Zu");
    d.Ug = num(*t, "Ug");
    d.Uf = num(*t, "Uf");
    d.Up = num(*t, "Up");
    d.dU = num(*t, "dU");
    d.Psig = num(*t, "Psig");
    d.Psip = num(*t, "Psip");
    d.G = num(*t, "G");
    d.gtot = num(*t, "gtot");
    d.tD65 = num(*t, "tD65");
    d.Uw = fieldBool(*w, "UseStandardUw") ? num(*t, "Uw") : num(*w, "Uw");
}

void GetFensterAufbauDaten(MemTable* r, TFensterDaten& d)
{
    if (!hasRow(r))
        return;
    d.Bauteilname = fieldText(*r, "Bauteilname").left(80);
    d.ID = fieldInt(*r, "ID");
    d.Flaeche = num(*r, "Flaeche");
    d.Ug = num(*r, "Ug");
    d.Uw = num(*r, "Uw");
    d.Uf = num(*r, "Uf");
    d.Up = num(*r, "Up");
    d.dU = num(*r, "dU");
    d.Psig = num(*r, "Psig");
    d.Psip = num(*r, "Psip");
    d.lg = num(*r, "lg");
    d.lp = num(*r, "lp");
    d.G = num(*r, "G");
    d.Rahmenanteil = num(*r, "Rahmenanteil");
    d.Paneelanteil = num(*r, "Paneelanteil");
    d.gtot = num(*r, "gtot");
    d.tD65 = num(*r, "tD65");
    d.Ausrichtung = 0;
    d.Neigung = 90;
    d.Z = d.ZSo = d.Fv = 0;
    d.ZoneVon = d.ZoneZu = 0;
}

} // namespace wb::project
