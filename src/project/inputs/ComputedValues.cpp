#include "project/inputs/ComputedValues.h"

#include "project/inputs/Scope.h"
#include "project/services/WindowValues.h"
#include "shell/base/SafeFile.h"

#include <QDir>
#include <QFile>

namespace wb::project {

using shell::DataSetState;
using shell::Field;
using shell::FieldEvent;
using shell::MemTable;
using shell::ScopedDetach;

namespace {

FieldEvent& slot(MemTable& t, const char* field)
{
    return t.fieldByName(QString::fromUtf8(field)).onChange();
}

bool flag(MemTable& t, const char* field)
{
    return t.fieldByName(QString::fromUtf8(field)).asBoolean();
}

void set(MemTable& t, const char* field, const QVariant& v)
{
    t.fieldByName(QString::fromUtf8(field)).setValue(v);
}

void clear(MemTable& t, std::initializer_list<const char*> fields)
{
    for (const char* f : fields)
        t.fieldByName(QString::fromUtf8(f)).clear();
}

void editUnlessEditing(MemTable& t)
{
    if (t.state() != DataSetState::Edit && t.state() != DataSetState::Insert)
        t.edit();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void RecalcWindowUw(MemTable& window, MemTable& constructions)
{
    editUnlessEditing(window);
    set(window, "UwMemoUsed", true);
    const float u = CalcFensterUw(&window, &constructions, nullptr);
    ScopedDetach<FieldEvent> off(slot(window, "Uw"));
    if (u <= 0.1f) {
        set(window, "UwMemoUsed", false);
        window.fieldByName(QStringLiteral("Uw")).setAsFloat(0);
    } else {
        set(window, "UwMemoUsed", true);
        window.fieldByName(QStringLiteral("Uw")).setAsFloat(double(u));
    }
}

void RecalcStandardUw(MemTable& c)
{
    editUnlessEditing(c);
    set(c, "UwMemoUsed", true);
    const float u = CalcUw(&c, nullptr);
    ScopedDetach<FieldEvent> off(slot(c, "Uw"));
    if (u <= 0.1f) {
        set(c, "UwMemoUsed", false);
        c.fieldByName(QStringLiteral("Uw")).setAsFloat(0);
    } else {
        set(c, "UwMemoUsed", true);
        c.fieldByName(QStringLiteral("Uw")).setAsFloat(double(u));
    }
}

bool ApplyStandardWindow(MemTable& c, const QString& areaText)
{
    double frame = 0, lg = 0;
    const QString t = areaText.trimmed();
    if (t == QLatin1String("1,82")) {
        frame = 35;
        lg = 4.38;
    } else if (t == QLatin1String("3,23")) {
        frame = 27.4;
        lg = 6.28;
    } else {
        return false;
    }
    editUnlessEditing(c);
    c.fieldByName(QStringLiteral("Rahmenanteil")).setAsFloat(frame);
    c.fieldByName(QStringLiteral("lg")).setAsFloat(lg);
    return true;
}

TComputedValues::TComputedValues(IInputsHost& host, TComputedHooks hooks) : m_host(host), m_hooks(std::move(hooks)) {}

TPrjTables2& TComputedValues::tables()
{
    TProjectModel& m = m_host.Model();
    TPrjTables2* t = m.VariantTables(m.CurrentVariant());
    if (!t)
        throw EInternException(QStringLiteral("Interner Fehler! Variante ohne Tabellen."));
    return *t;
}

void TComputedValues::UwChange(Field sender)
{
    MemTable& w = sender.table();
    if (!flag(w, "UwMemoUsed"))
        return;
    if (m_host.Ask(QString::fromUtf8(kAskUw), true)) {
        ScopedDetach<FieldEvent> a(slot(w, "lp")), b(slot(w, "lg")), c(slot(w, "Paneelanteil"));
        editUnlessEditing(w);
        set(w, "UwMemoUsed", false);
        clear(w, {"lp", "lg", "Paneelanteil", "PAFlaeche", "lpMemo", "lgMemo", "PAMemo"});
        set(w, "lpMemoUsed", false);
        set(w, "lgMemoUsed", false);
        set(w, "PAMemoUsed", false);
        m_host.ooChange();
    } else {
        ScopedDetach<FieldEvent> off(sender.onChange());
        RecalcWindowUw(w, *tables().FAufbauTabelle);
    }
}

void TComputedValues::StandardUwChange(Field sender)
{
    MemTable& c = sender.table();
    if (!flag(c, "UwMemoUsed"))
        return;
    if (m_host.Ask(QString::fromUtf8(kAskUw), true)) {
        editUnlessEditing(c);
        set(c, "UwMemoUsed", false);
        clear(c, {"Flaeche", "lp", "lg", "Paneelanteil"});
        m_host.ooChange();
    } else {
        ScopedDetach<FieldEvent> off(sender.onChange());
        RecalcStandardUw(c);
    }
}

void TComputedValues::PsiChange(Field sender)
{
    MemTable& wb = sender.table();
    ScopedDetach<FieldEvent> off(sender.onChange());
    const QVariant psi2 = wb.fieldByName(QStringLiteral("Psi2")).value();
    if (!flag(wb, "WBDataUsed"))
        return;
    if (m_host.Ask(QString::fromUtf8(kAskPsi), true)) {
        editUnlessEditing(wb);
        set(wb, "WBDataUsed", false);
        m_host.ooChange();
    } else {
        editUnlessEditing(wb);
        set(wb, "WBDataUsed", true);
        set(wb, "WBVFaktor", psi2);
    }
}

void TComputedValues::FensterAufbauIDChange(Field sender)
{
    MemTable& w = sender.table();
    ScopedDetach<FieldEvent> off(slot(w, "Uw"));
    editUnlessEditing(w);
    const float u = CalcFensterUw(&w, tables().CalcFAufbauTabelle, nullptr);
    w.fieldByName(QStringLiteral("Uw")).setAsFloat(double(u));
}

void TComputedValues::UWertChange(Field sender)
{
    MemTable& c = sender.table();
    if (!flag(c, "UMemoUsed"))
        return;
    if (m_host.Ask(QString::fromUtf8(kAskUWert), true)) {
        editUnlessEditing(c);
        set(c, "UMemoUsed", false);
        m_host.ooChange();
        return;
    }
    // the edited construction itself is computed, whichever component row is current
    double u = 0, k = 0;
    if (!m_hooks.ConstructionCalc || !m_hooks.ConstructionCalc(c, u, k))
        u = 0;
    ScopedDetach<FieldEvent> off(sender.onChange());
    editUnlessEditing(c);
    c.fieldByName(QStringLiteral("UWert")).setAsFloat(u);
    set(c, "UMemoUsed", true);
    c.post();
}

void TComputedValues::GtotChange(Field sender)
{
    MemTable& c = sender.table();
    if (!flag(c, "gMemoUsed"))
        return;
    if (m_host.Ask(QString::fromUtf8(kAskGtot), true)) {
        editUnlessEditing(c);
        set(c, "gMemoUsed", false);
        clear(c, {"rhov", "rhovs", "rhoeB", "rhoeBs", "rhovB", "rhovBs", "taueB", "tauvB"});
        m_host.ooChange();
    } else if (m_hooks.GtotClose) {
        ScopedDetach<FieldEvent> off(sender.onChange());
        m_hooks.GtotClose(c);
    }
}

void TComputedValues::GeoLBChange(Field sender)
{
    MemTable& p = sender.table();
    if (!flag(p, "GeoMemoUsed"))
        return;
    if (m_host.Ask(QString::fromUtf8(kAskGeo), true)) {
        editUnlessEditing(p);
        set(p, "GeoMemoUsed", false);
        m_host.ooChange();
        return;
    }
    if (!GeoAvailable())
        return;
    QString memo = p.fieldByName(QStringLiteral("GeoMemo")).asString();
    memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList parts = memo.split(QLatin1Char('\n'));
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    double L = 0, B = 0;
    if (!(m_hooks.CalcGeoProject ? m_hooks.CalcGeoProject(p, parts, L, B) : m_hooks.CalcGeo(parts, L, B)))
        return;
    ScopedDetach<FieldEvent> a(slot(p, "LK")), b(slot(p, "Bk"));
    TProjectModel::EnsureEditMode(p);
    p.fieldByName(QStringLiteral("LK")).setAsFloat(L);
    p.fieldByName(QStringLiteral("Bk")).setAsFloat(B);
    set(p, "GeoMemoUsed", true);
    p.post();
    m_host.ooChange();
}

void TComputedValues::Attach(TPrjTables2& t)
{
    auto bind = [this](MemTable* table, const char* field, void (TComputedValues::*h)(Field)) {
        if (table)
            slot(*table, field) = [this, h](Field f) { (this->*h)(f); };
    };
    bind(t.FensterTabelle, "Uw", &TComputedValues::UwChange);
    bind(t.FensterTabelle, "AufbauID", &TComputedValues::FensterAufbauIDChange);
    bind(t.FAufbauTabelle, "Uw", &TComputedValues::StandardUwChange);
    bind(t.WbrueckenTabelle, "WBVFaktor", &TComputedValues::PsiChange);
    bind(t.AufbauTabelle, "UWert", &TComputedValues::UWertChange);
    if (m_hooks.GtotClose)
        bind(t.FAufbauTabelle, "gtot", &TComputedValues::GtotChange);
}

void TComputedValues::AttachProject(MemTable& p)
{
    if (!GeoAvailable())
        return;
    for (const char* f : {"LK", "Bk"})
        slot(p, f) = [this](Field fld) { GeoLBChange(fld); };
}

void TComputedValues::cxDBButtonUwPropertiesButtonClick()
{
    if (m_host.Locked())
        return;
    TPrjTables2& t = tables();
    MemTable& w = *t.FensterTabelle;
    if (!(w.fieldByName(QStringLiteral("Flaeche")).asFloat() > 0 &&
          w.fieldByName(QStringLiteral("Rahmenanteil")).asFloat() > 0)) {
        m_host.ShowError(QString::fromUtf8(kNeedAreaAndFrame));
        return;
    }
    ScopedDetach<FieldEvent> a(slot(w, "Uw")), b(slot(w, "Rahmenanteil"));
    editUnlessEditing(w);
    RecalcWindowUw(w, *t.FAufbauTabelle);
    if (m_hooks.ShowWindowUw)
        m_hooks.ShowWindowUw(w, *t.FAufbauTabelle);
}

void TComputedValues::cxDBButtonEditStandardUwPropertiesButtonClick()
{
    if (m_host.Locked())
        return;
    MemTable& c = *tables().FAufbauTabelle;
    ScopedDetach<FieldEvent> off(slot(c, "Uw"));
    editUnlessEditing(c);
    RecalcStandardUw(c);
    if (m_hooks.ShowStandardUw)
        m_hooks.ShowStandardUw(c);
}

void TComputedValues::cxdbeditPsiPropertiesButtonClick(const QString& folder)
{
    if (m_host.Locked() || !m_hooks.Planner)
        return;
    std::unique_ptr<IThermalBridgePlanner> planner;
    {
        m_host.WaitCursor(true);
        Finally cursor{[&] { m_host.WaitCursor(false); }};
        planner = m_hooks.Planner(folder);
    }
    if (!planner || !planner->Started()) {
        m_host.ShowError(QString::fromUtf8(kPlannerMissing));
        return;
    }
    MemTable& wb = *tables().WbrueckenTabelle;
    const QDir dir(folder);
    const QString wbc = dir.filePath(QStringLiteral("wb.wbc"));
    const QString png = dir.filePath(QStringLiteral("wb.png"));
    const QByteArray data = wb.fieldByName(QStringLiteral("WBData")).asBytes();
    if (data.isEmpty()) {
        QFile::remove(wbc);
    } else {
        wb::SafeSaveFile f(wbc);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commitChecked()) {
            m_host.ShowError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(wbc));
            return;
        }
    }
    const int r = planner->Exec(folder);
    if (r == 1) {
        ScopedDetach<FieldEvent> off(slot(wb, "WBVFaktor"));
        editUnlessEditing(wb);
        wb.fieldByName(QStringLiteral("WBData")).setAsBytes(readFile(wbc));
        wb.fieldByName(QStringLiteral("WBVFaktor")).setAsFloat(planner->Psi());
        wb.fieldByName(QStringLiteral("Psi2")).setAsFloat(planner->Psi());
        set(wb, "Typ1", planner->TypeText());
        set(wb, "Beschreibung", planner->Description());
        set(wb, "WBDataUsed", true);
        m_host.ooChange();
        if (QFile::exists(png)) {
            wb.fieldByName(QStringLiteral("Bild")).setAsBytes(readFile(png));
            QFile::remove(png);
        }
    } else if (r == 3) {
        editUnlessEditing(wb);
        wb.fieldByName(QStringLiteral("WBData")).clear();
        set(wb, "WBDataUsed", false);
        m_host.ooChange();
    }
}

void TComputedValues::btnBeschreibungClick()
{
    if (m_hooks.ShowDescription)
        m_hooks.ShowDescription(*tables().FAufbauTabelle);
}

bool TComputedValues::btnWBKopieDatenbankClick(MemTable& target)
{
    if (!m_host.Ask(QString::fromUtf8(kAskWBCopy), false))
        return false;
    MemTable& wb = *tables().WbrueckenTabelle;
    if (wb.editing())
        wb.post();
    const QString typ1 = wb.fieldByName(QStringLiteral("Typ1")).asString();
    if (typ1.trimmed().isEmpty()) {
        m_host.ShowError(QString::fromUtf8(kWBNeedsDescription));
        return false;
    }
    target.append();
    target.fieldByName(QStringLiteral("Psi22")).setValue(wb.fieldByName(QStringLiteral("WBVFaktor")).value());
    for (const char* f : {"Beschreibung", "Bild", "WBData", "WBDataUsed"})
        set(target, f, wb.fieldByName(QString::fromUtf8(f)).value());
    set(target, "Bezeichnung", typ1);
    set(target, "Bezeichnung2", wb.fieldByName(QStringLiteral("Typ2")).value());
    target.post();
    return true;
}

} // namespace wb::project
