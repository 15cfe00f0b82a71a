/*
 * Synchronises a variant's record with other variants by ID. VarSyncClick either resets it from
 * variant 0, the master data, or transfers it into the ticked variants. The copies run with the
 * table's events unhooked, so whatever has to follow a change is called explicitly afterwards:
 * refresh, recalculation, then the undo entry. A return of false means that no record was changed.
 */
#include "window18599/model/VarSync.h"

#include "shell/dataext/TableCopy.h"

#include <QScopeGuard>

namespace wb::window18599 {

using namespace wb::project;
using wb::shell::CopyMode;

namespace {

// The text ends in a space because the record's name is appended directly to form the undo text.
// Rows marked true, tags 7 and 9, are accepted only for ProjectKind 2.
const TSyncRow kRows[] = {
    {1, "Zone ", "Bezeichnung", false},         {2, "Bauteil ", "Bauteilname", false},
    {3, "Fenster ", "Bauteilname", false},      {4, "Technik ", "Bezeichnung", false},
    {5, "Wärmebrücke ", "Bezeichnung", false},  {6, "Raum ", "Bauteilname", false},
    {7, "Beleuchtungsbereich ", "Bezeichnung", true}, {8, "Bauteilaufbau ", "Bauteilname", false},
    {9, "Raum ", "Bauteilname", true},          {10, "Fensteraufbau ", "Bauteilname", false},
};

// Runs body with the target's table events unhooked; hooked again also after an error.
template <class F>
void unhooked(TTableRules18599& rules, MemTable& t, F body)
{
    rules.SetTableEvents(t, false);
    // Created after the unhooking and run on leaving the scope, so an exception from body can't
    // leave the table without its events.
    const auto again = qScopeGuard([&] { rules.SetTableEvents(t, true); });
    body();
}

// An absent or null field reads as 0. For Funktion that is below 3, so such a row is treated like
// a circuit or unit and is neither synchronised nor deleted singly.
int intOf(MemTable& t, const char* field)
{
    const shell::Field f = t.findField(QString::fromUtf8(field));
    return f.isValid() && !f.isNull() ? f.asInteger() : 0;
}

} // namespace

// Points into the static list, so the result stays valid; an unknown tag gives nullptr.
const TSyncRow* syncRow(int tag)
{
    for (const TSyncRow& r : kRows)
        if (r.tag == tag)
            return &r;
    return nullptr;
}

bool VarSyncClick(TProjectModel& m, TTableRules18599& rules, IRulesWindow& w, int tag, const TVarSyncAnswer& a,
                  const TVarSyncContext& c)
{
    const TSyncRow* row = syncRow(tag);
    if (!a.Ok || !row || (row->nonResidentialOnly && m.ProjectKind != 2))
        return false;
    const int cur = m.CurrentVariant();
    TPrjTables2* set = m.VariantTables(cur);
    TPrjTables2* master = m.VariantTables(0);
    MemTable* target = set ? set->mainTable(tag) : nullptr;
    // An empty table has no current record to read a name or ID from.
    if (!target || !master || target->isEmpty())
        return false;
    m.SetModified(true);
    // Read before the copy, which may overwrite the name or delete the record; the undo entry is
    // to show the name as it was.
    const QString text = QString::fromUtf8(row->text) + target->fieldByName(QString::fromUtf8(row->nameField)).asString();
    const QString id = QStringLiteral("ID");
    const auto afterCopy = [&] {
        if (c.ooChange)
            c.ooChange();
        w.TabelleAfterScroll(*target);
    };

    if (a.Reset) {
        MemTable& source = *master->mainTable(tag);
        // This branch replaces the variant's whole table, not one record, so parents and children
        // arrive together and the parent checks below aren't needed.
        if (tag == tagEnergie && c.eixTechnik) {
            if (w.Ask(QStringLiteral("Es werden ALLE Änderungen in der Anlagentechnik\r\ngegenüber den Stammdaten "
                                     "rückgängig gemacht!"),
                      QStringLiteral("Bestätigung"))) {
                m.BeginUpdate();
                // Ends the bulk update when this block is left, thus after the tree and the view
                // have been refreshed, and also on an exception.
                const auto resume = qScopeGuard([&] { m.EndUpdate(); });
                unhooked(rules, *target, [&] {
                    target->emptyTable();
                    for (source.first(); !source.eof(); source.next())
                        shell::copyRecord(source, *target, CopyMode::AppendRecord);
                });
                if (w.VisibleTab() == QLatin1String("Technik"))
                    w.BuildETree();
                afterCopy();
            }
        } else {
            const int recordId = target->fieldByName(id).asInteger();
            if (source.locate(id, recordId)) {
                if (tag == tagEnergie) {
                    // Funktion 1 and 2 are the parents of other rows; only components from 3
                    // upwards can be reset singly.
                    if (intOf(source, "Funktion") < 3) {
                        w.Message(QStringLiteral("Kreise und Erzeugungseinheiten können nicht synchronisiert werden."),
                                  QStringLiteral("Fehler"));
                        return false;
                    }
                    const int parent = intOf(source, "SBNr");
                    bool found = false;
                    // The search for the parent moves the target's cursor away from the record to
                    // be overwritten, so its position is kept.
                    const int keep = target->recNo();
                    // The copy brings the master's SBNr with it. If no circuit or unit with that
                    // ID were left in the variant, the component would hang below nothing.
                    for (target->first(); !target->eof() && !found; target->next())
                        found = target->fieldByName(id).asInteger() == parent
                                && (intOf(*target, "Funktion") == 1 || intOf(*target, "Funktion") == 2);
                    target->setRecNo(keep);
                    if (!found) {
                        w.Message(QStringLiteral("Der zugehörige Kreis/Erzeugungseinheit für die Anlagenkomponente ist "
                                                 "in der Variante nicht mehr vorhanden."),
                                  QStringLiteral("Fehler"));
                        return false;
                    }
                    // EditCurrent writes into the record under the cursor, so it must be the right
                    // one again before the copy.
                    target->locate(id, recordId);
                }
                unhooked(rules, *target, [&] { shell::copyRecord(source, *target, CopyMode::EditCurrent); });
                afterCopy();
                if (tag == tagRoom)
                    w.BuildRoomComponents(recordId, cur);
            } else if (w.Ask(QStringLiteral("Der Eintrag ist in den Stammdaten nicht vorhanden. Soll der Eintrag in der "
                                            "Variante gelöscht werden?"),
                             QStringLiteral("Bestätigung"))) {
                // Deleting a circuit or unit would leave its components without a parent.
                if (tag == tagEnergie && intOf(*target, "Funktion") < 3) {
                    w.Message(QStringLiteral("Kreise und Erzeugungseinheiten können nicht gelöscht werden."),
                              QStringLiteral("Fehler"));
                } else {
                    unhooked(rules, *target, [&] { target->deleteRecord(); });
                    if (tag == tagEnergie && w.VisibleTab() == QLatin1String("Technik"))
                        w.BuildETree();
                    // A room's components are stored apart from it and have to go with it.
                    if (tag == tagRoom)
                        rules.DeleteRaumBauteile(recordId, cur);
                }
            }
        }
    } else {
        // Transfer the shown record into the ticked variants.
        const int recordId = target->fieldByName(id).asInteger();
        for (const QString& name : m.VariantNames) {
            const int v = m.VNrOf(name);
            // Skips names without a variant number and the current variant. Ticked is indexed by
            // variant number, not by position in VariantNames.
            if (v < 0 || v == cur || !a.Ticked[std::size_t(v)])
                continue;
            TPrjTables2* other = m.VariantTables(v);
            MemTable* dest = other ? other->mainTable(tag) : nullptr;
            if (!dest)
                continue;
            unhooked(rules, *dest, [&] {
                // The locate runs before copyRecord starts and puts the cursor on the match. A
                // variant that holds ID 12 gets that record overwritten; one without it gets a new
                // record.
                shell::copyRecord(*target, *dest,
                                  dest->locate(id, recordId) ? CopyMode::EditCurrent : CopyMode::AppendRecord);
            });
        }
    }
    if (tag == tagFlaechen) {
        // Runs before CalculateVariant, so that the variant is calculated with updated components.
        // Both hooks may be unset.
        if (m.hooks.CalcBauteile)
            m.hooks.CalcBauteile(cur);
        if (m.ProjectKind == 2 && w.VisibleTab() == QLatin1String("Beleuchtung"))
            w.BuildETreeB();
    }
    if (m.hooks.CalculateVariant)
        m.hooks.CalculateVariant(cur, 0);
    w.CreateUndoStream(QStringLiteral("Rückgängig Synchronisieren: ") + text);
    return true;
}

} // namespace wb::window18599
