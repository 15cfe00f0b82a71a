#include "project/model/ProjectModel.h"

#include "project/model/RecordHelpers.h"
#include "shell/base/Exceptions.h"
#include "shell/data/DatabaseError.h"
#include "shell/dataext/DataSource.h"
#include "shell/dataext/TableCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace wb::project {

using namespace wb::shell;

namespace {

const QString kSection = QString::fromLatin1(kSectionVarianten);
const QString kMaster = QString::fromLatin1(kStammdaten);
const QString kID = QStringLiteral("ID");
const QString kNr = QStringLiteral("Nr");

// Tables copied into a new variant, in this order.
const int kCopyOrder[] = {tagFlaechen, tagAufbau, tagFenster, tagFAufbau, tagEnergie,
                          tagWbruecken, tagRaum, tagRoom, tagBeleuchtung, tagZonen};

// Variant row fields copied always, and only from a variant (not from the master data).
const char* const kVariantAlways[] = {"DENAHID", "DENAETR", "Dichtheit", "UseEp", "DENAerhLW", "DENAAnlagenKurz",
                                      "Ep", "Anc", "WBKfW", "DKategorie", "n50", "Ewind", "Fwind"};
// The table's fields are "Investition Technik", "Zuschuss einmalig", ... (with blanks).
const char* const kVariantFromVariant[] = {
    "Investition", "Investition Technik", "Wartungsanteil", "Zuschuss einmalig", "Zuschuss jaehrlich",
    "Zuschuss Laufzeit", "VReferenz", "InvestTechnikMemoUsed", "InvestBauMemoUsed", "Beschreibung",
    "InvestTechnikMemo", "InvestBauMemo", "KBesch1", "KBesch2", "KBesch3", "KBesch4", "KBesch5", "KBesch6",
    "KBesch7", "KBesch8"};
const char* const kVariantPV[] = {
    "PVSystem", "PVResults", "PVValidSimulation", "PVGain1", "PVGain2", "PVGain3", "PVGain4", "PVGain5",
    "PVGain6", "PVGain7", "PVGain8", "PVGain9", "PVGain10", "PVGain11", "PVGain12", "PVLocation",
    "PVModuleCount1", "PVOrientation1", "PVIncline1", "PVModuleID1", "PVInverterID1", "PVStringLoss1",
    "PVRearVentilation1", "PVModuleTracking1", "PVSoilingFactor1", "PVDegradation1"};
const char* const kVariantInvestments[] = {"Investition", "Investition Technik", "Zuschuss einmalig",
                                           "Zuschuss jaehrlich", "Zuschuss Laufzeit", "Wartungsanteil",
                                           "SanBWInvest"};

struct CombineKind {
    int tag;
    const char16_t* plural;
    const char* nameField;
};
const CombineKind kCombineKinds[] = {
    {tagZonen, u"Zonen", "Bezeichnung"},
    {tagFlaechen, u"Bauteilen", "Bauteilname"},
    {tagFenster, u"Fenstern", "Bauteilname"},
    {tagWbruecken, u"Wärmebrücken", "Bezeichnung"},
    {tagRaum, u"Räumen (sommerlicher WS)", "Bauteilname"},
    {tagBeleuchtung, u"Beleuchtungsbereichen", "Bezeichnung"},
    {tagAufbau, u"Bauteilaufbau", "Bauteilname"},
    {tagRoom, u"Raum", "Bauteilname"},
    {tagFAufbau, u"Fensteraufbau", "Bauteilname"},
};

// The source cursor of a combination kind in a variant set.
MemTable* combineCursor(const TPrjTables2& set, int tag)
{
    return tag == tagZonen ? set.ZonenLookup2 : set.calcView(tag);
}

void useIndex(MemTable& t, const QString& name, const QString& fields)
{
    if (!t.indexNames().contains(name))
        t.addIndex(name, fields);
    if (t.indexName() != name)
        t.setIndexName(name);
}

void sortOn(MemTable& t, const QString& field, bool descending)
{
    const QString name = QStringLiteral("Sort_%1_%2").arg(field).arg(descending ? 2 : 1);
    if (!t.indexNames().contains(name)) {
        IndexOptions o;
        o.descending = descending;
        t.addIndex(name, field, o);
    }
    t.setIndexName(name);
}

// Same value for the carrying rule: exact, null only equal to null.
bool sameValue(const QVariant& a, const QVariant& b)
{
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn;
    return a == b;
}

} // namespace

TProjectModel::TProjectModel(const QString& fileName, const QString& tempDir, bool startCadImport, QObject* parent)
    : QObject(parent)
{
    SetFileName(fileName);
    ProjectTempDir = tempDir;
    SetModified(false);
    CalculationRunning = false;
    StartCadImport = startCadImport;
    m_tables = std::make_unique<TPrjTables>();
    ProjectIni.WriteValue(kSection, kMaster, QStringLiteral("0/") + kMaster);
    ReadVariantList();
    CurrentVariantName = kMaster;
}

TProjectModel::~TProjectModel()
{
    for (auto& set : m_variants) {
        if (!set)
            continue;
        for (MemTable* t : set->mainTables())
            enableAllControls(*t);
        set.reset();
    }
    if (m_tables)
        enableAllControls(*m_tables->VariantenTabelle);
}

TPrjTables2* TProjectModel::VariantTables(int n) const
{
    checkVariant(n);
    return m_variants[std::size_t(n)].get();
}

void TProjectModel::checkVariant(int n) const
{
    if (n < 0 || n >= kVariantCount)
        throw EInternException(QStringLiteral("Interner Fehler! Variantennummer %1 außerhalb 0..29").arg(n));
}

void TProjectModel::SetFileName(const QString& fileName)
{
    FileName = fileName;
    if (fileName.isEmpty()) {
        ProjectName.clear();
        ProjectPath.clear();
        return;
    }
    const QFileInfo fi(fileName);
    const QString suffix = fi.suffix();
    ProjectName = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    const int slash = fileName.lastIndexOf(u'/');
    ProjectPath = slash < 0 ? QString() : fileName.left(slash + 1);
}

void TProjectModel::NewProject()
{
    m_tables->OpenTables();
    MemTable& p = *m_tables->ProjektTabelle;
    if (p.isEmpty()) {
        p.append();
        p.post();
    }
    MemTable& v = *m_tables->VariantenTabelle;
    if (!v.locate(kNr, 0)) {
        v.append();
        v.fieldByName(kNr).setAsInteger(0);
        v.post();
    }
    InitVariantTables(0);
}

// ------------------------------------------------------------------ editing frame

void TProjectModel::SetModified(bool value)
{
    m_modified = value;
    if (hooks.ModifiedChanged)
        hooks.ModifiedChanged(value);
    emit modifiedChanged(value);
}

void TProjectModel::EnsureEditMode(MemTable& table)
{
    if (table.state() != DataSetState::Edit && table.state() != DataSetState::Insert)
        table.edit();
}

void TProjectModel::BeginUpdate()
{
    if (hooks.WaitCursor)
        hooks.WaitCursor(true);
    ++m_updateLevel;
    for (const QString& name : VariantNames) {
        const int nr = VNrOf(name);
        if (nr < 0 || nr >= kVariantCount || !m_variants[std::size_t(nr)])
            continue;
        for (MemTable* t : m_variants[std::size_t(nr)]->mainTables())
            disableControls(*t);
    }
    disableControls(*m_tables->VariantenTabelle);
}

void TProjectModel::EndUpdate()
{
    for (const QString& name : VariantNames) {
        const int nr = VNrOf(name);
        if (nr < 0 || nr >= kVariantCount || !m_variants[std::size_t(nr)])
            continue;
        for (MemTable* t : m_variants[std::size_t(nr)]->mainTables())
            enableAllControls(*t);
    }
    enableAllControls(*m_tables->VariantenTabelle);
    if (hooks.WaitCursor && m_updateLevel > 0)
        for (int i = 0; i < m_updateLevel; ++i)
            hooks.WaitCursor(false);
    m_updateLevel = 0;
}

void TProjectModel::RefreshVariantTables()
{
    TPrjTables2* set = m_variants[std::size_t(m_currentVariant)].get();
    if (!set)
        return;
    // Every cursor follows its store at once; what is left is to tell the bound controls.
    if (hooks.RefreshTable)
        for (MemTable* t : set->all())
            hooks.RefreshTable(*t);
}

void TProjectModel::PostAllTables()
{
    std::vector<MemTable*> tables{m_tables->ProjektTabelle, m_tables->VariantenTabelle};
    if (TPrjTables2* set = m_variants[std::size_t(m_currentVariant)].get())
        for (MemTable* t : set->mainTables())
            tables.push_back(t);
    for (MemTable* t : tables) {
        if (t->state() != DataSetState::Edit && t->state() != DataSetState::Insert)
            continue;
        try {
            t->post();
        } catch (const EDatabaseError& e) {
            if (hooks.ShowError)
                hooks.ShowError(e.message());
            abortOperation();
        }
    }
}

void TProjectModel::CancelAllTables()
{
    std::vector<MemTable*> tables{m_tables->ProjektTabelle, m_tables->VariantenTabelle};
    if (TPrjTables2* set = m_variants[std::size_t(m_currentVariant)].get())
        for (MemTable* t : set->mainTables())
            tables.push_back(t);
    for (MemTable* t : tables) {
        try {
            if (t->editing())
                t->cancel();
        } catch (...) {
        }
    }
}

int TProjectModel::GetNextID()
{
    MemTable& p = *m_tables->ProjektTabelle;
    Field counter = p.fieldByName(QStringLiteral("IDCounter"));
    const int result = counter.asInteger();
    EnsureEditMode(p);
    counter.setAsInteger(qint64(result) + 1);
    SetModified(true);
    p.post();
    return result;
}

int TProjectModel::CarryChange(MemTable& table, int variant, const QList<int>& selectedIds)
{
    checkVariant(variant);
    TPrjTables2* own = m_variants[std::size_t(variant)].get();
    if (!own)
        return 0;
    const int tag = table.tag();
    MemTable* ownMain = own->mainTable(tag);
    TDeltaHandler* handler = ownMain ? own->deltaHandler(*ownMain) : nullptr;
    if (!handler)
        return 0;
    const int id = table.fieldByName(kID).asInteger();
    DeltaRecordID = id;
    // A run that finds no change of this row must not leave an earlier row's changes behind.
    DeltaList.clear();
    handler->resolve();

    std::vector<const TDeltaEntry*> changed;
    for (const TDeltaEntry& e : DeltaList)
        if (!e.FieldName.isEmpty())
            changed.push_back(&e);
    if (changed.empty())
        return 0;

    int written = 0;
    // Writes the entries into the row with rowId of a variant's table; conditional: only where
    // the field still holds the former value.
    auto writeInto = [&](TPrjTables2& set, int rowId, bool conditional) {
        MemTable* main = set.mainTable(tag);
        MemTable* cursor = set.calcView(tag);
        if (!main || !cursor || main->readOnly())
            return;
        if (!cursor->locate(kID, rowId))
            return;
        std::vector<std::pair<int, const QVariant*>> writes;
        for (const TDeltaEntry* e : changed) {
            const int mf = main->fieldIndex(e->FieldName);
            const int cf = cursor->fieldIndex(e->FieldName);
            if (mf < 0 || cf < 0 || main->fieldDef(mf).readOnly || cursor->fieldDef(cf).readOnly)
                continue;
            if (conditional && !sameValue(cursor->value(cf), e->OldValue))
                continue;
            writes.push_back({cf, &e->NewValue});
        }
        if (writes.empty())
            return;
        ChangeLog& log = set.changeLog(*main);
        const bool wasLogging = log.enabled();
        // The carried value is no change of that variant's own.
        if (&set != own)
            log.setEnabled(false);
        try {
            cursor->edit();
            for (const auto& [f, v] : writes)
                cursor->setValue(f, *v);
            cursor->post();
        } catch (...) {
            if (cursor->state() == DataSetState::Edit)
                cursor->cancel();
            log.setEnabled(wasLogging);
            throw;
        }
        log.setEnabled(wasLogging);
        ++written;
    };

    for (const QString& name : VariantNames) {
        const int nr = VNrOf(name);
        if (nr == variant || nr < 0 || nr >= kVariantCount || !m_variants[std::size_t(nr)])
            continue;
        writeInto(*m_variants[std::size_t(nr)], id, true);
    }
    for (int other : selectedIds)
        if (other != id)
            writeInto(*own, other, false);
    if (!selectedIds.isEmpty()) {
        // The rows written here are this variant's own changes; they were carried already.
        TDeltaList keep = std::move(DeltaList);
        DeltaRecordID = -1;
        handler->resolve();
        DeltaList = std::move(keep);
        DeltaRecordID = id;
    }
    return written;
}

void TProjectModel::ResolveDelta(MemTable& table, int variant)
{
    checkVariant(variant);
    DeltaList.clear();
    TPrjTables2* own = m_variants[std::size_t(variant)].get();
    MemTable* ownMain = own ? own->mainTable(table.tag()) : nullptr;
    TDeltaHandler* handler = ownMain ? own->deltaHandler(*ownMain) : nullptr;
    const shell::Field idField = table.findField(kID);
    if (!handler || !idField.isValid())
        return;
    DeltaRecordID = idField.asInteger();
    handler->resolve();
}

int TProjectModel::CarryToRows(MemTable& table, int variant, const QList<int>& ids,
                               const std::function<void(MemTable&)>& beforePost)
{
    checkVariant(variant);
    TPrjTables2* own = m_variants[std::size_t(variant)].get();
    const int tag = table.tag();
    MemTable* main = own ? own->mainTable(tag) : nullptr;
    MemTable* twin = own ? own->calcView(tag) : nullptr;
    if (!main || !twin)
        return 0;
    const int self = table.findField(kID).isValid() ? table.fieldByName(kID).asInteger() : 0;
    int written = 0;
    for (int rowId : ids) {
        if (rowId == self || !twin->locate(kID, rowId))
            continue;
        try {
            twin->edit();
            for (const TDeltaEntry& e : DeltaList) {
                if (e.FieldName.isEmpty() || e.FieldName == kID)
                    continue;
                const int mf = main->fieldIndex(e.FieldName);
                const int cf = twin->fieldIndex(e.FieldName);
                if (mf < 0 || cf < 0 || main->fieldDef(mf).readOnly || twin->fieldDef(cf).readOnly ||
                    twin->fieldDef(cf).kind != FieldKind::Data)
                    continue;
                twin->setValue(cf, e.NewValue);
            }
            if (beforePost)
                beforePost(*twin);
            twin->post();
            ++written;
        } catch (...) {
            if (twin->state() == DataSetState::Edit)
                twin->cancel();
            throw;
        }
    }
    return written;
}

// ------------------------------------------------------------------ variant list

void TProjectModel::ReadVariantList()
{
    VariantNames.clear();
    VariantEntries.clear();
    ProjectIni.ReadSection(kSection, &VariantNames);
    ProjectIni.ReadSectionValues(kSection, &VariantEntries);
}

QString TProjectModel::numberText(const QString& value)
{
    const int slash = value.indexOf(u'/');
    return slash < 0 ? QString() : value.left(slash);
}

QString TProjectModel::valueOf(const QString& name) const
{
    const QString key = foldName(name);
    for (const QString& e : VariantEntries)
        if (foldName(ProjectIni.LineKey(e)) == key)
            return ProjectIni.LineValue(e);
    return QString();
}

QString TProjectModel::entryValue(int i) const
{
    // The lists are read together: the entry at a name's position is its own line.
    if (VariantEntries.size() == VariantNames.size())
        return ProjectIni.LineValue(VariantEntries.at(i));
    return valueOf(VariantNames.at(i));
}

int TProjectModel::variantLine(const QString& name, int nr) const
{
    const int header = ProjectIni.IndexOfSection(kSection);
    if (header < 0)
        return -1;
    const QString key = foldName(name);
    const QString number = QString::number(nr);
    for (int i = header + 1; i < ProjectIni.Lines.size(); ++i) {
        const QString& line = ProjectIni.Lines.at(i);
        if (line.trimmed().isEmpty() || line.startsWith(u'['))
            break;
        if (foldName(ProjectIni.LineKey(line)) == key && numberText(ProjectIni.LineValue(line)) == number)
            return i;
    }
    return -1;
}

int TProjectModel::VIndexOf(int nr) const
{
    const QString want = QString::number(nr);
    int found = -1;
    for (int i = 0; i < VariantNames.size(); ++i)
        if (numberText(entryValue(i)) == want)
            found = i;
    if (found < 0)
        throw EInternException(QStringLiteral("Interner Fehler! VIndexOf findet keinen Eintrag!"));
    return found;
}

std::optional<int> TProjectModel::FindVNr(const QString& name) const
{
    const QString key = foldName(name);
    for (const QString& e : VariantEntries) {
        if (foldName(ProjectIni.LineKey(e)) != key)
            continue;
        const QString value = ProjectIni.LineValue(e);
        bool ok = false;
        const int nr = value.contains(u'/') ? numberText(value).toInt(&ok) : 0;
        if (ok)
            return nr;
        break;
    }
    return std::nullopt;
}

int TProjectModel::VNrOf(const QString& name) const
{
    if (const std::optional<int> nr = FindVNr(name))
        return *nr;
    throw EInternException(QStringLiteral("Interner Fehler! VNrOf findet keinen Eintrag!"));
}

QString TProjectModel::VBezeichnungOf(int nr) const
{
    const QString value = entryValue(VIndexOf(nr));
    return value.mid(value.indexOf(u'/') + 1);
}

bool TProjectModel::VExists(int nr) const
{
    const QString want = QString::number(nr);
    for (int i = 0; i < VariantNames.size(); ++i)
        if (numberText(entryValue(i)) == want)
            return true;
    return false;
}

bool TProjectModel::VIsActive(const QString& name) const
{
    if (name == kMaster)
        return true;
    const QVariant v = m_tables->VariantenLookup->lookup(kNr, {VNrOf(name)}, QStringLiteral("Active"));
    return v.isValid() && v.toBool();
}

bool TProjectModel::VNrIsActive(int nr) const
{
    if (nr < 1)
        return true;
    if (!VExists(nr))
        return false;
    const QVariant v = m_tables->VariantenLookup->lookup(kNr, {nr}, QStringLiteral("Active"));
    return v.isValid() && v.toBool();
}

void TProjectModel::RequireVariants() const
{
    if (!HasVariants())
        throw EGUIException(QStringLiteral("Es sind noch keine Varianten vorhanden."));
}

void TProjectModel::CheckVariantName(const QString& name, int exceptNr) const
{
    if (name.trimmed().isEmpty())
        throw EGUIException(QStringLiteral("Bitte einen Namen für die Variante angeben."));
    const int line = ProjectIni.IndexOfKey(kSection, name);
    if (line < 0)
        return;
    if (exceptNr >= 0) {
        const QString value = ProjectIni.LineValue(ProjectIni.Lines.at(line));
        if (numberText(value) == QString::number(exceptNr))
            return;
    }
    throw EGUIException(QStringLiteral("Diese Variante existiert schon!"));
}

int TProjectModel::AddVariantEntry(const QString& name, const QString& reportName)
{
    CheckVariantName(name);
    int nr = -1;
    for (int n = 1; n < kVariantCount; ++n)
        if (!VExists(n)) {
            nr = n;
            break;
        }
    if (nr < 0)
        throw EGUIException(QStringLiteral("Es können max. 29 Varianten definiert werden!"));
    ProjectIni.WriteValue(kSection, name, QString::number(nr) + u'/' + reportName);
    ReadVariantList();
    SetModified(true);
    return nr;
}

void TProjectModel::SwitchVariant(int n)
{
    if (n == m_currentVariant)
        return;
    checkVariant(n);
    if (TPrjTables2* old = m_variants[std::size_t(m_currentVariant)].get())
        for (MemTable* t : {old->AufbauTabelle, old->FlaechenTabelle, old->FAufbauTabelle, old->FensterTabelle,
                            old->ZonenTabelle, old->WbrueckenTabelle, old->EnergieTabelle, old->BeleuchtungTabelle,
                            old->RoomTabelle})
            t->setReadOnly(false);
    m_currentVariant = n;
    ReadVariantList();
    CurrentVariantName = VariantNames[VIndexOf(n)];
    if (hooks.UpdateVariantCombo)
        hooks.UpdateVariantCombo();
    if (hooks.ActivateVariant)
        hooks.ActivateVariant(n);
}

void TProjectModel::MoveVariant(int from, int to)
{
    if (from < 1 || from >= VariantNames.size() || to < 1 || to >= VariantNames.size() || from == to)
        return;
    VariantNames.move(from, to);
    VariantEntries.move(from, to);
}

void TProjectModel::ApplyVariantOrder()
{
    QStringList values;
    for (int i = 0; i < VariantNames.size(); ++i)
        values.append(entryValue(i));
    ProjectIni.EraseSection(kSection);
    // Line by line: writing by key would fold a name that a stored list repeats into one line.
    int at = ProjectIni.AddSection(kSection);
    for (int i = 0; i < VariantNames.size(); ++i)
        ProjectIni.Lines.insert(++at, VariantNames[i] + ProjectIni.Separator + values[i]);
    ReadVariantList();
    // A new order is a change of the project that must reach the file.
    SetModified(true);
    if (hooks.UpdateVariantCombo)
        hooks.UpdateVariantCombo();
}

bool TProjectModel::RenameVariant(const QString& newName, const QString& newReportName)
{
    if (m_currentVariant == 0)
        throw EGUIException(QStringLiteral("Die Stammdaten können nicht umbenannt werden."));
    const QString oldName = VariantNames[VIndexOf(m_currentVariant)];
    const QString oldReport = VBezeichnungOf(m_currentVariant);
    if (newName == oldName && newReportName == oldReport)
        return false;
    CheckVariantName(newName, m_currentVariant);
    SetModified(true);
    // Only this variant's line changes, not every line that happens to read the same.
    const int line = variantLine(oldName, m_currentVariant);
    if (line < 0)
        throw EInternException(QStringLiteral("Interner Fehler! VNrOf findet keinen Eintrag!"));
    ProjectIni.Lines[line] =
        newName + ProjectIni.Separator + QString::number(m_currentVariant) + u'/' + newReportName;
    ReadVariantList();
    CurrentVariantName = newName;
    if (hooks.UpdateVariantCombo)
        hooks.UpdateVariantCombo();
    return true;
}

void TProjectModel::SetVariantActive(int nr, bool active)
{
    MemTable& v = *m_tables->VariantenLookup;
    if (!v.locate(kNr, nr))
        return;
    v.edit();
    v.fieldByName(QStringLiteral("Active")).setAsBoolean(active);
    v.post();
}

void TProjectModel::DeleteVariantInvestments()
{
    if (m_currentVariant < 1)
        return;
    MemTable& v = *m_tables->VariantenTabelle;
    if (v.locate(kNr, m_currentVariant)) {
        EnsureEditMode(v);
        for (const char* f : kVariantInvestments)
            v.fieldByName(QString::fromUtf8(f)).setAsInteger(0);
        v.post();
    }
    TPrjTables2* set = m_variants[std::size_t(m_currentVariant)].get();
    if (set) {
        for (MemTable* t : {set->CalcFlaechenTabelle, set->CalcFensterTabelle, set->CalcEnergieTabelle,
                            set->CalcWBrueckenTabelle}) {
            useIndex(*t, kID, kID);
            for (t->first(); !t->eof(); t->next()) {
                t->edit();
                t->fieldByName(QStringLiteral("Investition")).clear();
                t->fieldByName(QStringLiteral("InvestMemo")).clear();
                t->fieldByName(QStringLiteral("InvestMemoUsed")).setAsBoolean(false);
                t->post();
            }
        }
    }
    RefreshVariantTables();
    SetModified(true);
    if (hooks.CalculateVariant)
        hooks.CalculateVariant(m_currentVariant, 0);
}

void TProjectModel::InitVariantTables(int n)
{
    if (hooks.InitVariantTables) {
        hooks.InitVariantTables(n);
        return;
    }
    InitVariantTablesBase(n);
}

void TProjectModel::InitVariantTablesBase(int n)
{
    checkVariant(n);
    auto& slot = m_variants[std::size_t(n)];
    if (!slot)
        slot = std::make_unique<TPrjTables2>(ProjectKind);
    else
        slot->Reopen();
    TPrjTables2& s = *slot;
    for (MemTable* t : s.mainTables())
        s.setDeltaHandler(*t, std::make_unique<TDeltaHandler>(t, &s.changeLog(*t), DeltaList, DeltaRecordID));
    for (MemTable* t : {s.FlaechenLookup, s.AufbauLookupTabelle, s.FAufbauLookupTabelle, s.FensterLookup,
                        s.EnergieLookup, s.ZonenLookup1, s.ZonenLookup2, s.ZonenLookup3, s.BeleuchtungLookup,
                        s.RoomLookup, s.CalcFlaechenTabelle, s.CalcAufbauTabelle, s.CalcFAufbauTabelle,
                        s.CalcFensterTabelle, s.CalcWBrueckenTabelle, s.CalcRaumTabelle, s.CalcZonenTabelle,
                        s.CalcRoomTabelle, s.CalcBeleuchtungTabelle, s.ZonenTabelle})
        useIndex(*t, kID, kID);
    for (MemTable* t : {s.EnergieTabelle, s.CalcEnergieTabelle})
        useIndex(*t, QStringLiteral("Idx1"), QStringLiteral("Typ;Funktion;SubTyp;ID"));
    if (hooks.SetTableEvents)
        for (MemTable* t : s.mainTables())
            hooks.SetTableEvents(*t, false);
}

// ------------------------------------------------------------------ variant records

int TProjectModel::locateVariantRow(int nr) const
{
    return m_tables->VariantenTabelle->locate(kNr, nr) ? 1 : 0;
}

void TProjectModel::NewVariantRecord(int source, int target)
{
    checkVariant(source);
    checkVariant(target);
    InitVariantTables(target);
    TPrjTables2* src = m_variants[std::size_t(source)].get();
    if (!src)
        throw EInternException(QStringLiteral("Interner Fehler! Die Tabellen der Variante %1 fehlen.").arg(source));
    TPrjTables2& dst = *m_variants[std::size_t(target)];
    for (int tag : kCopyOrder) {
        MemTable* from = src->mainTable(tag);
        MemTable* to = dst.mainTable(tag);
        if (hooks.SetTableEvents)
            hooks.SetTableEvents(*from, false);
        // The zones come with the pseudo-zones the kind added to the new set: copied once.
        if (tag == tagZonen)
            to->emptyTable();
        copyRecords(tag == tagZonen ? *src->ZonenLookup2 : *from, *to);
        dst.changeLog(*to).checkPoint();
    }

    MemTable& v = *m_tables->VariantenTabelle;
    if (!locateVariantRow(source))
        throw EInternException(QStringLiteral("Interner Fehler! Die Variante %1 hat keinen Datensatz.").arg(source));
    QList<QPair<QString, QVariant>> values;
    {
        bool ok = false;
        const int mode = v.fieldByName(QStringLiteral("WBMode")).asString().trimmed().toInt(&ok);
        values.append({QStringLiteral("WBMode"), QString::number(ok ? mode : 1)});
    }
    for (const char* f : kVariantAlways)
        values.append({QString::fromUtf8(f), v.fieldByName(QString::fromUtf8(f)).value()});
    if (source >= 1)
        for (const char* f : kVariantFromVariant)
            values.append({QString::fromUtf8(f), v.fieldByName(QString::fromUtf8(f)).value()});
    if (locateVariantRow(target)) {
        v.edit();
    } else {
        v.append();
        v.fieldByName(kNr).setAsInteger(target);
    }
    for (const auto& [name, value] : values)
        v.fieldByName(name).setValue(value);
    v.fieldByName(QStringLiteral("Active")).setAsBoolean(true);
    v.post();
    CopyVariantRecord(source, target);
}

void TProjectModel::CopyVariantRecord(int source, int target)
{
    MemTable& v = *m_tables->VariantenTabelle;
    if (!locateVariantRow(source))
        throw EInternException(QStringLiteral("Interner Fehler! Die Variante %1 hat keinen Datensatz.").arg(source));
    QList<QPair<QString, QVariant>> values;
    for (const char* f : kVariantPV)
        values.append({QString::fromUtf8(f), v.fieldByName(QString::fromUtf8(f)).value()});
    if (!locateVariantRow(target))
        throw EInternException(QStringLiteral("Interner Fehler! Die Variante %1 hat keinen Datensatz.").arg(target));
    v.edit();
    for (const auto& [name, value] : values)
        v.fieldByName(name).setValue(value);
    v.post();
}

void TProjectModel::CheckVariantCombination(int source, MemTable& T)
{
    checkVariant(source);
    const int k = T.tag();
    const CombineKind* kind = nullptr;
    for (const CombineKind& c : kCombineKinds)
        if (c.tag == k)
            kind = &c;
    if (!kind)
        throw EInternException(QStringLiteral("Interner Fehler! Keine Kombination für Tabellenart %1").arg(k));
    TPrjTables2* srcSet = m_variants[std::size_t(source)].get();
    TPrjTables2* masterSet = m_variants[0].get();
    if (!srcSet || !masterSet)
        throw EInternException(QStringLiteral("Interner Fehler! Die Tabellen der Variante %1 fehlen.").arg(source));
    MemTable& S = *combineCursor(*srcSet, k);
    MemTable& M = *combineCursor(*masterSet, k);
    const QString N = VariantNames[VIndexOf(source)];
    const QString plural = QString::fromUtf16(kind->plural);
    const QString prefix = QStringLiteral("Variante \"") + N + QStringLiteral("\":\r\n");
    const bool constructions = k == tagAufbau || k == tagFAufbau;

    if (k != tagZonen)
        for (MemTable* t : {&S, &M, &T})
            useIndex(*t, kID, kID);

    // Controls come back in every case; the events stay unhooked when the merge fails.
    struct Suspend {
        MemTable& t;
        explicit Suspend(MemTable& table) : t(table) { disableControls(t); }
        ~Suspend() { enableControls(t); }
    } suspend(T);
    if (hooks.SetTableEvents)
        hooks.SetTableEvents(T, false);
    S.first();
    M.first();
    T.first();

    if (!constructions && T.recordCount() != S.recordCount())
        throw EGUIException(prefix + QStringLiteral("Die Anzahl bei den ") + plural +
                            QStringLiteral(" in den Varianten stimmt nicht überein."));

    for (S.first(); !S.eof(); S.next()) {
        const QVariant id = S.fieldByName(kID).value();
        if (T.locate(kID, id) && M.locate(kID, id)) {
            if (SameRecord(&S, &M))
                continue;
            if (!SameRecord(&T, &M))
                throw EGUIException(
                    prefix + QStringLiteral("Es sind in den angegebenen Varianten mehrmals gleiche Einträge bei den "
                                            "%1 geändert worden.\r\n(%2)\r\nBitte nur Varianten ohne sich "
                                            "überkreuzende Änderungen auswählen.")
                                 .arg(plural, M.fieldByName(QString::fromUtf8(kind->nameField)).asString()));
            CopyRecord(&S, &T, 'E');
        } else if (!constructions) {
            throw EGUIException(prefix + QStringLiteral("Die Einträge bei den ") + plural +
                                QStringLiteral(" in den Varianten stimmt nicht überein."));
        } else {
            CopyRecord(&S, &T, 'A');
        }
    }
    if (hooks.SetTableEvents)
        hooks.SetTableEvents(T, true);

    if (k != tagZonen && k != tagBeleuchtung) {
        const TSortSetting sort = SortSettings[std::size_t(m_currentVariant)][std::size_t(k)];
        if (!sort.SortField.isEmpty()) {
            SortSettings[std::size_t(source)][std::size_t(k)] = sort;
            for (MemTable* t : {&S, &M, &T}) {
                try {
                    if (t->fieldIndex(sort.SortField) >= 0)
                        sortOn(*t, sort.SortField, sort.SortDirection == 2);
                } catch (...) {
                }
            }
        }
    }
}

void TProjectModel::DeleteVariantData(int n)
{
    checkVariant(n);
    const int at = VIndexOf(n);
    const QString name = VariantNames[at];
    // The line of this variant only, also where a stored list repeats a name.
    const int line = variantLine(name, n);
    if (line >= 0) {
        ProjectIni.Lines.removeAt(line);
        if (ProjectIni.KeyCount(kSection) == 0)
            ProjectIni.EraseSection(kSection);
    }
    VariantNames.removeAt(at);
    VariantEntries.removeAt(at);
    if (hooks.VariantRemoved)
        hooks.VariantRemoved(n);
    if (auto& set = m_variants[std::size_t(n)]) {
        for (MemTable* t : set->mainTables()) {
            enableAllControls(*t);
            t->close();
        }
        set.reset();
    }
    MemTable& r = *m_tables->CalcBerichtTabelle;
    if (r.active()) {
        for (const char* field : {"Variante", "VarFilter"}) {
            const QString f = QString::fromUtf8(field);
            r.first();
            while (!r.eof()) {
                if (!r.fieldByName(f).isNull() && r.fieldByName(f).asInteger() == n) {
                    r.deleteRecord();
                    r.first();
                } else {
                    r.next();
                }
            }
        }
    }
    if (hooks.RefreshTable)
        hooks.RefreshTable(*m_tables->BerichtTabelle);
}

// ------------------------------------------------------------------ other services

void TProjectModel::CalculateAllVariants()
{
    if (VariantNames.size() <= 1)
        return;
    EventsBlocked = false;
    AllVariantsRunning = true;
    struct Reset {
        TProjectModel& m;
        ~Reset()
        {
            m.EventsBlocked = true;
            m.AllVariantsRunning = false;
        }
    } reset{*this};
    const QStringList names = VariantNames;
    for (const QString& name : names) {
        int nr = 0;
        try {
            nr = VNrOf(name);
        } catch (...) {
            continue;
        }
        try {
            if (hooks.CalcBauteile)
                hooks.CalcBauteile(nr);
        } catch (...) {
        }
        try {
            if (hooks.CalculateVariant)
                hooks.CalculateVariant(nr, 0);
        } catch (...) {
        }
    }
}

void TProjectModel::ApplySortOrder(int variant, MemTable& table) const
{
    checkVariant(variant);
    const int tag = table.tag();
    if (tag < 1 || tag > kSortTags)
        throw EInternException(QStringLiteral("Interner Fehler! Tabellenart %1 außerhalb 1..11").arg(tag));
    const TSortSetting& s = SortSettings[std::size_t(variant)][std::size_t(tag)];
    if (s.SortField.isEmpty() || table.fieldIndex(s.SortField) < 0)
        return;
    sortOn(table, s.SortField, s.SortDirection == 2);
}

void TProjectModel::SetColumnSort(int tag, const QString& fieldName, bool sortedAscending)
{
    if (tag < 1 || tag > kSortTags)
        throw EInternException(QStringLiteral("Interner Fehler! Tabellenart %1 außerhalb 1..11").arg(tag));
    TSortSetting& s = SortSettings[std::size_t(m_currentVariant)][std::size_t(tag)];
    s.SortField = fieldName.left(40);
    s.SortDirection = sortedAscending ? 2 : 1;
    SetModified(true);
}

void TProjectModel::AddUniqueToList(QString& text, const QString& item)
{
    if (text.contains(item))
        return;
    text = text.isEmpty() ? item : text + QStringLiteral(", ") + item;
}

void TProjectModel::ClearProjectTemp() const
{
    if (ProjectTempDir.isEmpty() || !QFileInfo(ProjectTempDir).isDir())
        return;
    QDirIterator it(ProjectTempDir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile file(f);
        if (!file.remove()) {
            file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
            file.remove();
        }
    }
}

QString TProjectModel::CreateProjectTempDir(const QString& processTempDir)
{
    QString root = processTempDir;
    if (root.isEmpty())
        return {};
    if (!root.endsWith(u'/'))
        root += u'/';
    QDir().mkpath(root);
    QTemporaryDir dir(root + QStringLiteral("Projekt-XXXXXX"));
    if (!dir.isValid())
        return {};
    dir.setAutoRemove(false);
    return dir.path() + u'/';
}

} // namespace wb::project
