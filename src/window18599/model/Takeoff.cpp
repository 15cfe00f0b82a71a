// The take-off tables of formula-backed values: opening one for a control, and the question
// when a value that came from a table is typed over.
#include "window18599/model/WindowState.h"

#include "project/services/WindowValues.h"
#include "project/takeoff/TakeoffMemo.h"

#include <QLocale>
#include <cmath>

namespace wb::window18599 {

using namespace wb::project;
using wb::shell::Field;
using wb::shell::FieldEvent;

namespace {

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// A number as the control shows it (decimal comma or point); 0 when it is none.
float shownNumber(const QString& text)
{
    QString t = text.trimmed();
    t.remove(u'.');
    bool ok = false;
    float v = QLocale(QLocale::German).toFloat(t, &ok);
    if (!ok)
        v = text.trimmed().toFloat(&ok);
    return ok ? v : 0.0f;
}

} // namespace

// Looked up by name: the current variant's table, or the project's variant table.
static MemTable* tableOf(TProjectModel& m, const char* name)
{
    const QString n = u8(name);
    if (n == u"VariantenTabelle")
        return m.Tables().VariantenTabelle;
    TPrjTables2* set = m.VariantTables(m.CurrentVariant());
    return set ? set->table(n) : nullptr;
}

// The control text is read before the sheet opens, because a restored outcome writes that number
// back into the value field. False means nothing was opened: the tag has no entry, or its table is
// missing or inactive. True comes back even when the sheet was cancelled.
bool TWindowState18599::SpreadEditClick(int tag, const QString& controlText, TViewState& s, QString* focus)
{
    const TTakeoffEntry* e = takeoffEntry(kind(), tag);
    if (!e)
        return false;
    MemTable* t = tableOf(m_model, e->Table);
    if (!t || !t->active())
        return false;
    QString caption = u8(e->Caption);
    // An empty NameField leaves the caption as it stands. Otherwise the name comes from the
    // current row of the entry's own table, or of ZonenTabelle when ZoneName is set.
    if (*e->NameField) {
        MemTable* named = t;
        if (e->ZoneName)
            if (TPrjTables2* set = m_model.VariantTables(m_model.CurrentVariant()))
                named = set->ZonenTabelle;
        caption += named->fieldByName(u8(e->NameField)).asString();
    }
    float remembered = shownNumber(controlText);
    // For these two tags the control's number counts as a percentage of the row's Flaeche and is
    // turned into an area first: a Flaeche of 2.5 with 30 shown gives 0.75.
    if (tag == 8 || tag == 12)
        remembered = float(t->fieldByName(QStringLiteral("Flaeche")).asFloat()) * remembered / 100.0f;
    TSpreadEditSession session(*t, u8(e->Memo), u8(e->Value), u8(e->Flag));
    QStringList lines = session.MemoLines();
    // Without a RunSheet hook ok stays false, and Finish still ends the session with the lines
    // unchanged.
    bool ok = false;
    if (Takeoff.RunSheet)
        ok = Takeoff.RunSheet(e->SheetKind, caption, session.NumberField(), lines);
    const TSpreadEditSession::Outcome out = session.Finish(ok, lines);
    const QString label = u8(e->Label);
    switch (out) {
    case TSpreadEditSession::Cleared: s.Blue[label] = false; break;
    case TSpreadEditSession::Used: s.Blue[label] = true; break;
    case TSpreadEditSession::Restored:
        t->fieldByName(u8(e->Value)).setAsFloat(double(remembered));
        if (t->fieldByName(u8(e->Flag)).asBoolean())
            s.Blue[label] = true;
        break;
    }
    if (focus)
        *focus = u8(e->Control);
    return true;
}

void TWindowState18599::SpreadFlaecheChange(Field field, TViewState& s)
{
    if (!field.isValid())
        return;
    const int bit = 1 << kind();
    MemTable& t = field.table();
    const TSpreadField* match = nullptr;
    for (const TSpreadField& f : spreadFields()) {
        if (!(f.Kinds & bit))
            continue;
        if (f.UwDialogOnly && !(Takeoff.UwDialogOpen && Takeoff.UwDialogOpen()))
            continue;
        // Table and field index must both agree, since the same index can also belong to a field
        // of another table.
        if (tableOf(m_model, f.Table) == &t && t.fieldIndex(u8(f.Field)) == field.index()) {
            match = &f;
            break;
        }
    }
    if (!match)
        return;
    Field flag = t.fieldByName(u8(match->Flag));
    if (flag.asBoolean()) {
        // The flag goes down before the question and before the sheet is evaluated, so a change
        // event raised by the sheet's own write finds it down and does not ask a second time. It
        // goes up again only after a No.
        flag.setAsBoolean(false);
        // Without an Ask hook the answer counts as Yes: the memo is emptied and the typed value
        // stays.
        const bool yes = !Takeoff.Ask || Takeoff.Ask(QStringLiteral("Es sind Daten in die Tabelle eingetragen.\r\n"
                                                                    "Soll die Tabelle wirklich gelöscht werden?"),
                                                     QStringLiteral("Bestätigung"));
        if (yes) {
            t.fieldByName(u8(match->Memo)).clear();
            s.Blue[u8(match->Label)] = false;
        } else {
            // After a No the sheet is evaluated again. For the two shares its target is the
            // matching area field, not the percentage that was typed.
            const QString written = u8(match->Field) == u"Rahmenanteil"   ? QStringLiteral("RAFlaeche")
                                    : u8(match->Field) == u"Paneelanteil" ? QStringLiteral("PAFlaeche")
                                                                          : u8(match->Field);
            if (Takeoff.EvaluateSheet)
                Takeoff.EvaluateSheet(match->SheetKind, t.fieldByName(written),
                                      SplitMemoLines(t.fieldByName(u8(match->Memo)).asString()));
            flag.setAsBoolean(true);
        }
        if (Takeoff.UwDialogOpen && Takeoff.UwDialogOpen() && Takeoff.ShowUwDialog)
            Takeoff.ShowUwDialog();
    }
    TPrjTables2* set = m_model.VariantTables(m_model.CurrentVariant());
    if (!set || &t != set->FensterTabelle || u8(match->Field) == u"Investition")
        return;
    // the window stays consistent: panel share, frame share, Uw
    auto write = [&](const char* name, float computed, const char* handler) {
        // Differences up to 0.0001 are left alone. The handler is taken off during the write, so
        // that setting the field cannot run it from inside this method; afterwards the hook's
        // handler goes in, or the former one if there is no hook.
        Field f = t.fieldByName(u8(name));
        if (std::fabs(computed - float(f.asFloat())) <= 0.0001f)
            return;
        FieldEvent before = std::exchange(f.onChange(), FieldEvent());
        f.setAsFloat(double(computed));
        f.onChange() = Takeoff.HandlerOf ? Takeoff.HandlerOf(u8(handler)) : std::move(before);
    };
    // Both shares come before Uw, so CalcFensterUw gets the row with them already brought up to
    // date.
    write("Paneelanteil", GetPaneelanteil(&t), "SpreadFlaecheChange");
    write("Rahmenanteil", GetRahmenanteil(&t), "SpreadFlaecheChange");
    write("Uw", CalcFensterUw(&t, set->CalcFAufbauTabelle, nullptr), "UwChange");
}

} // namespace wb::window18599
