#include "project/model/CarryTraits.h"

#include "project/model/ProjectModel.h"
#include "project/model/RecordHelpers.h"

#include <algorithm>

namespace wb::project {

using namespace wb::shell;

namespace {

const QString kID = QStringLiteral("ID");

bool sameValue(const QVariant& a, const QVariant& b)
{
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn;
    return a == b;
}

// Switches a change log off for a scope (the carried values are no change of that variant's own).
class LogOff {
public:
    explicit LogOff(ChangeLog& log) : m_log(log), m_was(log.enabled()) { log.setEnabled(false); }
    ~LogOff() { m_log.setEnabled(m_was); }
    LogOff(const LogOff&) = delete;
    LogOff& operator=(const LogOff&) = delete;

private:
    ChangeLog& m_log;
    bool m_was;
};

void cancelEdit(MemTable& t)
{
    if (t.editing())
        t.cancel();
}

} // namespace

int TProjectModel::CarryChange(MemTable& posted, int variant, const TCarryRequest& r)
{
    if (r.Choice == CarryNone)
        return 0;
    const TCarryTraits plain;
    const TCarryTraits& traits = r.Traits ? *r.Traits : plain;
    const bool ticked = r.Choice == CarryTickedWhole || r.Choice == CarryTickedUnchanged;
    const bool unchangedOnly = !traits.AlwaysWhole && (r.Choice == CarryAllUnchanged || r.Choice == CarryTickedUnchanged);
    const int tag = posted.tag();
    const QVariant id = posted.fieldByName(kID).value();
    const auto report = [&](const QString& text) {
        if (r.Report && !text.isEmpty())
            r.Report(text);
    };

    int written = 0;
    for (int pos = 0; pos < VariantNames.size(); ++pos) {
        const int nr = VNrOf(VariantNames[pos]);
        if (nr == variant || nr < 0 || nr >= kVariantCount)
            continue;
        if (ticked && (pos >= int(r.Ticked.size()) || !r.Ticked[std::size_t(pos)]))
            continue;
        TPrjTables2* set = VariantTables(nr);
        MemTable* t = set ? set->mainTable(tag) : nullptr;
        if (!t || !t->active() || t->readOnly())
            continue;
        LogOff off(set->changeLog(*t));
        try {
            if (t->locate(kID, id)) {
                if (!unchangedOnly) {
                    std::vector<int> keep;
                    for (const QString& k : QStringList{traits.KeepField} + traits.KeepFields)
                        if (const int f = k.isEmpty() ? -1 : t->fieldIndex(k); f >= 0)
                            keep.push_back(f);
                    if (keep.empty()) {
                        CopyRecord(&posted, t, 'E');
                    } else {
                        // the copy's own links go back before its post
                        QList<QPair<int, QVariant>> values;
                        for (int i = 0; i < posted.fieldCount(); ++i) {
                            const int f = t->fieldIndex(posted.fieldDef(i).name);
                            if (f < 0 || std::find(keep.begin(), keep.end(), f) != keep.end() ||
                                t->fieldDef(f).kind != FieldKind::Data)
                                continue;
                            values.append({f, posted.value(i)});
                        }
                        t->edit();
                        for (const auto& [f, v] : values)
                            t->setValue(f, v);
                        t->post();
                    }
                } else {
                    t->edit();
                    for (const TDeltaEntry& e : DeltaList) {
                        if (e.FieldName.isEmpty())
                            continue;
                        const int f = t->fieldIndex(e.FieldName);
                        if (f < 0 || t->fieldDef(f).readOnly || t->fieldDef(f).kind != FieldKind::Data)
                            continue;
                        if (sameValue(t->value(f), e.OldValue))
                            t->setValue(f, e.NewValue);
                    }
                    if (traits.Rederive)
                        traits.Rederive(*set, *t);
                    t->post();
                }
                ++written;
                continue;
            }
            if (traits.MayAppend && !traits.MayAppend(posted)) {
                if (traits.NotAppendedText)
                    report(traits.NotAppendedText(posted, VariantNames[pos]));
                continue;
            }
            if (!traits.ParentField.isEmpty() && (!traits.NeedsParent || traits.NeedsParent(posted))) {
                const QVariant parent = posted.fieldByName(traits.ParentField).value();
                bool found = false;
                if (t->locate(kID, parent))
                    found = !traits.IsParent || traits.IsParent(*t);
                if (!found) {
                    if (traits.ParentMissingText)
                        report(traits.ParentMissingText(posted, VariantNames[pos]));
                    continue;
                }
                const QVariant parentId = t->fieldByName(kID).value();
                QList<QPair<QString, QVariant>> fromParent;
                for (const QString& f : traits.FromParentFields)
                    if (t->findField(f).isValid())
                        fromParent.append({f, t->fieldByName(f).value()});
                CopyRecord(&posted, t, 'A');
                if (t->locate(kID, id)) {
                    t->edit();
                    t->fieldByName(traits.ParentField).setValue(parentId);
                    for (const auto& [f, v] : fromParent)
                        t->fieldByName(f).setValue(v);
                    t->post();
                }
            } else {
                CopyRecord(&posted, t, 'A');
            }
            ++written;
        } catch (...) {
            cancelEdit(*t);
            throw;
        }
    }
    return written;
}

} // namespace wb::project
