/*
 * Moves a project between its in-memory model and a pak of named streams, in both directions, for
 * project files, undo snapshots and single variants saved as a new project. Project-wide data has
 * fixed stream names such as PRJ or VAR, while variant tables use a prefix plus the variant
 * number, so the variant list in INI must be read before they can be found. Loading checks the
 * stored version first, then reads the shared tables, then fills one table set per variant,
 * converting older content on the way. Settings outside the model travel in a file state object
 * that loading fills and saving writes back. Undo snapshots share the table reading but run no
 * version conversions.
 */
#include "window18599/file/ProjectFile18599.h"

#include "project/persist/ProjectFile.h"
#include "project/persist/UndoStack.h"
#include "project/services/ProjectServices.h"
#include "shell/base/Exceptions.h"
#include "shell/data/DatabaseError.h"
#include "shell/dataext/TableCopy.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace wb::window18599 {

using namespace wb::project;
using wb::shell::MemTable;
using wb::shell::TPakStreams;

namespace {

// Lower bound of the range laid over the zone table. IDs 2 and 3, which the zone conversion in
// step 13 parks and puts back, lie below it and are hidden while the range is active.
constexpr int kFirstZone = 4;
constexpr int kLastZone = 10000000;

QString L(const char* s) { return QString::fromUtf8(s); }

// A missing field gives an empty string, so callers need not check whether the table has it.
QString text(MemTable& t, const char* field)
{
    const shell::Field f = t.findField(L(field));
    return f.isValid() ? f.asString() : QString();
}

// Returns 0 for a missing or null field. headerOf takes 0 to mean that no date is stored.
double date(MemTable& t, const char* field)
{
    const shell::Field f = t.findField(L(field));
    return f.isValid() && !f.isNull() ? toDelphiDate(f.asDateTime()) : 0;
}

bool has(MemTable& t, const char* field) { return t.findField(L(field)).isValid(); }

// Runs body on every row, each in edit mode and posted when body returns true. The rows are
// visited by their keys, since an edit may move a row in the table's order.
template <class F>
void eachRow(MemTable& t, F body, const QString& key = QStringLiteral("ID"))
{
    // The keys are collected in full before the first edit, so the walk does not depend on the
    // cursor. Rows are found again by key value alone, so the key field has to be unique; the
    // variant table is walked with "Nr" instead of "ID".
    QVariantList keys;
    for (t.first(); !t.eof(); t.next())
        keys << t.fieldByName(key).value();
    for (const QVariant& k : keys) {
        // A row whose key has gone by now, for instance through an earlier call of body, is
        // skipped.
        if (!t.locate(key, k))
            continue;
        t.edit();
        if (body(t))
            t.post();
        else
            t.cancel();
    }
    t.first();
}

void emitLog(const TLoadUi18599& ui, const QString& text, int level)
{
    if (ui.log)
        ui.log(text, level);
}

QByteArray tableBytes(MemTable& t) { return shell::saveTableStream(t, projectStreamFormat()); }

// The stream of one per-variant table read through its calculation twin; the zones are appended to
// the boundary zones the table set's initialisation wrote.
void readVariantTable(const TPakStreams& pak, TPrjTables2& s, MemTable& main, const QString& name)
{
    // Where a table has no calculation twin, the stream is read into the main table itself.
    MemTable* view = s.calcView(main.tag());
    if (main.tag() != tagZonen) {
        project::loadTableStream(pak, view ? *view : main, main, name, &s.changeLog(main));
        return;
    }
    // Zones do not take the general path above because the boundary rows must stay in the table.
    // With an empty stream nothing is appended and just those rows remain.
    const QByteArray bytes = pak.GetStream(name);
    if (!bytes.isEmpty()) {
        try {
            shell::loadTableStream(view ? *view : main, bytes, projectStreamFormat());
        } catch (const shell::EDatabaseError& e) {
            // The low-level loader is given bytes without a name, so the stream name is added here
            // to make the message useful, for example Stream "Z3".
            throw shell::EDatabaseError(QStringLiteral("Stream \"%1\": %2").arg(name, e.message()));
        }
    }
    s.changeLog(main).checkPoint();
    main.first();
}

// The range works on the active index, so the ID index is chosen first if none is set. An index
// already in use is kept, and the bounds then apply to its field.
void setZoneRange(MemTable& z, int from)
{
    if (z.indexName().isEmpty())
        z.setIndexName(QStringLiteral("ID"));
    z.setRange({from}, {kLastZone});
}

// Renumbers the zone IDs in fields: from -> to.
void recodeZoneRefs(MemTable& t, std::initializer_list<const char*> fields)
{
    // Maps 2, 3 and 4 to 12, 13 and 14 and leaves other values and nulls alone: 3 becomes 13,
    // while 1 and 5 stay. The results lie outside 2 to 4, so a second run changes nothing. The
    // zone rows themselves get the same +10 in step 13, and both must agree or components would
    // point to the wrong zone.
    eachRow(t, [&](MemTable& r) {
        bool changed = false;
        for (const char* f : fields) {
            shell::Field fld = r.findField(L(f));
            if (!fld.isValid() || fld.isNull())
                continue;
            const int z = fld.asInteger();
            if (z >= 2 && z <= 4) {
                fld.setAsInteger(z + 10);
                changed = true;
            }
        }
        return changed;
    });
}

void recodeOrientation(MemTable& t)
{
    if (!has(t, "Ausrichtung"))
        return;
    eachRow(t, [](MemTable& r) {
        shell::Field f = r.fieldByName(QStringLiteral("Ausrichtung"));
        // Null is passed on as -1, so KernelAusrichtung decides what an unset orientation becomes.
        // The body returns true for each row, so all rows are posted, changed or not.
        f.setAsInteger(KernelAusrichtung(f.isNull() ? -1 : f.asInteger()));
        return true;
    });
}

// Sets the ID of the zone with ID from (all IDs visible) to `to`.
void moveZone(MemTable& z, int from, int to)
{
    // Does nothing if no row has the ID. An active range would hide low IDs from locate, so
    // callers cancel it first.
    if (z.locate(QStringLiteral("ID"), from)) {
        z.edit();
        z.fieldByName(QStringLiteral("ID")).setAsInteger(to);
        z.post();
    }
}

void pvConversion(TProjectModel& m, TPrjTables2& s, int n)
{
    MemTable& var = *m.Tables().VariantenTabelle;
    // Leaves the energy table alone unless the variant has a row, the row has the flag field and
    // the flag is set. The locate also puts the variant table on row n, from which the lambda v
    // reads below.
    if (!var.locate(QStringLiteral("Nr"), n) || !has(var, "PVValidSimulation")
        || !var.fieldByName(QStringLiteral("PVValidSimulation")).asBoolean())
        return;
    MemTable& e = *s.EnergieTabelle;
    const auto v = [&](const char* f) { return has(var, f) ? var.fieldByName(L(f)).value() : QVariant(); };
    // Two linked records are appended: the first describes the electricity source, the second the
    // PV system, whose SBNr holds the ID of the first. That is why the first ID is kept in a
    // variable and its row is posted before the second is built.
    const int first = m.GetNextID();
    e.append();
    e.fieldByName(QStringLiteral("ID")).setAsInteger(first);
    e.fieldByName(QStringLiteral("Typ")).setAsInteger(5);
    e.fieldByName(QStringLiteral("Funktion")).setAsInteger(2);
    e.fieldByName(QStringLiteral("SubTyp")).setAsInteger(1);
    e.fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("regenerativer Strom"));
    e.post();
    const int second = m.GetNextID();
    e.append();
    e.fieldByName(QStringLiteral("ID")).setAsInteger(second);
    e.fieldByName(QStringLiteral("Typ")).setAsInteger(5);
    e.fieldByName(QStringLiteral("Funktion")).setAsInteger(6);
    e.fieldByName(QStringLiteral("SubTyp")).setAsInteger(1);
    e.fieldByName(QStringLiteral("SBNr")).setAsInteger(first);
    e.fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("PV-Anlage"));
    // The old field counts from one and I1 from zero, so a stored 1 becomes 0 and a 3 becomes 2.
    // The other values are taken over unshifted.
    e.fieldByName(QStringLiteral("I1")).setAsInteger(v("PVRearVentilation1").toInt() - 1);
    e.fieldByName(QStringLiteral("I2")).setAsInteger(v("PVModuleTracking1").toInt());
    e.fieldByName(QStringLiteral("I3")).setAsInteger(v("PVModuleCount1").toInt());
    e.fieldByName(QStringLiteral("I4")).setAsInteger(v("PVOrientation1").toInt());
    e.fieldByName(QStringLiteral("I5")).setAsInteger(v("PVIncline1").toInt());
    e.fieldByName(QStringLiteral("W1")).setAsFloat(v("PVSoilingFactor1").toDouble());
    e.post();
}

// VAR: rows whose "Nr" is outside 0..29 or repeated go (with a warning), the missing numbers are
// appended up to 30 rows.
void normaliseVariantRows(MemTable& var, const TLoadUi18599& ui)
{
    // The first row with a given number wins; later ones with the same number go. A null number
    // counts as -1 and is dropped too. With the numbers 0, 1, 1, 35 the rows at positions 3 and 4
    // are dropped and 2 to 29 are appended.
    QSet<int> seen;
    QList<int> drop; // 1-based positions
    for (var.first(); !var.eof(); var.next()) {
        const shell::Field f = var.fieldByName(QStringLiteral("Nr"));
        const int nr = f.isNull() ? -1 : f.asInteger();
        if (nr < 0 || nr >= kVariantCount || seen.contains(nr))
            drop << var.recNo();
        else
            seen.insert(nr);
    }
    // Deleting runs from the last position to the first, since a deletion shifts the rows behind
    // it. Going forwards, the second stored position would already point to a different row.
    for (auto it = drop.crbegin(); it != drop.crend(); ++it) {
        var.setRecNo(*it);
        var.deleteRecord();
    }
    const int dropped = int(drop.size());
    if (dropped > 0)
        emitLog(ui, QStringLiteral("Varianten-Tabelle: %1 Datensätze mit ungültiger oder doppelter Nr übergangen.")
                        .arg(dropped), 2);
    for (int nr = 0; nr < kVariantCount; ++nr)
        if (!seen.contains(nr)) {
            var.append();
            var.fieldByName(QStringLiteral("Nr")).setAsInteger(nr);
            var.post();
        }
    var.first();
}

void loadPictures18599(const TPakStreams& pak, TPictures& pictures, const TLoadUi18599& ui, int& read)
{
    // Stands in for pictures that are absent or unreadable, so all slots hold an image afterwards.
    // If the blank picture file cannot be loaded either, a small white image is built in memory.
    QImage blank(ui.blankPicture.isEmpty() ? defaultPicturePath() : ui.blankPicture);
    if (blank.isNull()) {
        blank = QImage(16, 16, QImage::Format_RGB32);
        blank.fill(Qt::white);
    }
    read = 0;
    for (int i = 0; i < kPictureCount; ++i) {
        const QByteArray bytes = pak.GetStream(pictureStreamName(i));
        QImage img;
        if (!bytes.isEmpty()) {
            // Damaged data gives a warning, while an empty stream gets the blank image silently.
            // The counter read goes up for decoded pictures and not for blanks.
            img = QImage::fromData(bytes, "JPEG");
            if (img.isNull())
                emitLog(ui, QStringLiteral("Bild %1 der Projektdatei ist kein JPEG-Bild.").arg(i), 2);
        }
        if (img.isNull())
            img = blank;
        else
            ++read;
        pictures[std::size_t(i)] = img;
    }
}

void readBer(const TPakStreams& pak, TPrjTables& t)
{
    // The new-record handler is switched off so that it cannot act on rows that come from the
    // stream. The scope guard puts it back even if loading throws; otherwise records added later
    // would miss it.
    shell::DataSetEvent onNew = t.BerichtTabelle->events().onNewRecord;
    t.BerichtTabelle->events().onNewRecord = nullptr;
    const auto back = qScopeGuard([&] { t.BerichtTabelle->events().onNewRecord = onNew; });
    project::loadTableStream(pak, *t.CalcBerichtTabelle, *t.BerichtTabelle, QStringLiteral("BER"));
}

void readVariantSection(TProjectModel& m, const QByteArray& ini)
{
    // Order matters: the entries are brought to the form number/name before ReadVariantList builds
    // the model's list from them. The check afterwards guarantees at least one variant, on which
    // the division for the progress share in the loader relies.
    m.ProjectIni.SetText(ini);
    normaliseVariantEntries(m.ProjectIni);
    m.ReadVariantList();
    if (m.VariantNames.isEmpty() || m.VariantNames.size() > kVariantCount)
        throw EWarmbauException(QStringLiteral("Die Variantenliste der Projektdatei ist ungültig."));
    // The number selects both the table set and the stream names, so two entries with the same
    // number would share one set and overwrite each other. A negative number stands for an entry
    // without a usable one.
    QSet<int> numbers;
    for (const QString& entry : m.VariantEntries) {
        const int n = variantNumberOf(m.ProjectIni.LineValue(entry));
        if (n < 0 || numbers.contains(n))
            throw EWarmbauException(QStringLiteral("Die Variantenliste der Projektdatei ist ungültig."));
        numbers.insert(n);
    }
}

QByteArray eawBytes(TPrjTables& t, const TFileState18599& state)
{
    // An archive that could not be read at load time is written back byte for byte, so saving does
    // not lose it. Once the archive has been edited, the table's content takes its place.
    if (!state.EawUnread.isEmpty() && !state.EawEdited)
        return state.EawUnread;
    return t.EAWArchivTabelle && t.EAWArchivTabelle->active() ? tableBytes(*t.EAWArchivTabelle) : QByteArray();
}

TVerRecord headerOf(TProjectModel& m, int kind, const QDateTime& now, int osMajor, int osMinor)
{
    MemTable& p = *m.Tables().ProjektTabelle;
    TVerRecord v;
    // The ID is cut to 40 and the name to 80 characters before they go into the header record. The
    // change date from the project table has priority, and now fills in just when that date is
    // missing.
    v.ProjektID = text(p, "ID").left(40);
    v.Projektname = text(p, "Projektbezeichnung").left(80);
    v.ErsDatum = date(p, "Ers_Datum");
    v.AendDatum = date(p, "Aend_Datum");
    if (v.AendDatum == 0 && now.isValid())
        v.AendDatum = toDelphiDate(now);
    v.Version = kFileVersion;
    v.Kind = kind;
    v.WinMajor = osMajor;
    v.WinMinor = osMinor;
    return v;
}

} // namespace

// ------------------------------------------------------------------ records

TConfig18599 TConfig18599::fromBytes(const QByteArray& bytes)
{
    TConfig18599 c;
    // The copy is limited by the shorter of stream and record: a short or empty stream leaves the
    // remaining bytes as the new object has them, and surplus bytes are ignored.
    std::memcpy(c.m_b.data(), bytes.constData(), std::size_t(std::min<qsizetype>(bytes.size(), kConfigSize18599)));
    return c;
}

qint32 TConfig18599::int32(int o) const
{
    // Bytes are stored lowest first, whatever the machine's own order. The bytes 10 27 00 00 (hex)
    // are gathered from the top down to 0x2710, which is 10000. The offset o must leave room for
    // four bytes.
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | m_b[std::size_t(o + i)];
    return qint32(v);
}

void TConfig18599::setInt32(int o, qint32 value)
{
    // Mirror of int32. The value goes through an unsigned type so that the shifts are well defined
    // for negative numbers too.
    const quint32 v = quint32(value);
    for (int i = 0; i < 4; ++i)
        m_b[std::size_t(o + i)] = quint8(v >> (8 * i));
}

std::pair<int, int> osVersionOf(const QString& release)
{
    // Takes the first two numbers at the start of the text: "10.0.19045" gives 10 and 0,
    // "5.15.0-91-generic" gives 5 and 15, and text without such a start gives 0 and 0. At most six
    // digits per number are matched, so toInt cannot overflow.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,6})\\.(\\d{1,6})"));
    const QRegularExpressionMatch mt = re.match(release.trimmed());
    if (!mt.hasMatch())
        return {0, 0};
    return {mt.captured(1).toInt(), mt.captured(2).toInt()};
}

QStringList layoutStreams18599(int kind)
{
    QStringList l = {QStringLiteral("ZONETREE"),   QStringLiteral("FLAECHENGRID"), QStringLiteral("AUFBAUGRID"),
                     QStringLiteral("FENSTERGRID"), QStringLiteral("FAUFBAUGRID"), QStringLiteral("WBGRID"),
                     QStringLiteral("RAUMGRID")};
    // The saver and the loader both use this list, so a name added here is written and read
    // without further changes.
    if (kind == 2)
        l << QStringLiteral("ROOMGRID") << QStringLiteral("BELEUCHTUNGGRID");
    return l;
}

std::vector<TVariantStream> variantStreams18599(int kind)
{
    return kind == 2 ? allVariantStreams() : residentialVariantStreams();
}

bool normaliseVariantEntries(wb::util::TIniList& ini)
{
    // The section is copied into a list first, because entries are rewritten during the loop. An
    // entry Dach=3 becomes Dach=3/Dach. Values that already contain a slash stay as they are, so
    // repeated calls do no harm and return false.
    QStringList lines;
    ini.ReadSectionValues(L(kSectionVarianten), &lines);
    bool changed = false;
    for (const QString& line : lines) {
        const QString key = ini.LineKey(line);
        const QString value = ini.LineValue(line);
        if (!value.contains(u'/')) {
            ini.WriteString(L(kSectionVarianten), key, value + u'/' + key);
            changed = true;
        }
    }
    return changed;
}

double vacancyShare(const QList<double>& percents)
{
    if (percents.isEmpty())
        return 0;
    // Turns percentages into a share between 0 and 0.5. A single value is used unrounded, so 12.4
    // gives 0.124. Several values are rounded one by one before averaging: 10.4 and 20.6 become 10
    // and 21, their mean is 15.5 and the result 0.155. A value of 80 is capped at 0.5, and an
    // empty list gives 0.
    double v = percents.first();
    if (percents.size() > 1) {
        double sum = 0;
        for (double p : percents)
            sum += std::round(p);
        v = sum / double(percents.size());
    }
    return std::clamp(v / 100.0, 0.0, 0.5);
}

namespace {

// The rows of a legacy consumption stream sorted by "Von".
std::unique_ptr<MemTable> consumptionRows(const QByteArray& stream, bool electricity)
{
    using wb::shell::FieldType;
    // The table is built with a fixed set of columns for heat or electricity, because these old
    // streams have no counterpart among the project's tables.
    wb::shell::Schema schema;
    const std::vector<std::pair<const char*, FieldType>> fields =
        electricity ? std::vector<std::pair<const char*, FieldType>>{{"Von", FieldType::Date},
                                                                     {"VerbrauchS", FieldType::Float},
                                                                     {"VLeerstand", FieldType::Float}}
                    : std::vector<std::pair<const char*, FieldType>>{{"Von", FieldType::Date},
                                                                     {"VEtr", FieldType::Int32},
                                                                     {"VerbrauchH", FieldType::Float},
                                                                     {"VerbrauchWW", FieldType::Float},
                                                                     {"VLeerstand", FieldType::Float}};
    for (const auto& [name, type] : fields) {
        shell::FieldDef d;
        d.name = L(name);
        d.type = type;
        schema.addField(d);
    }
    auto t = std::make_unique<MemTable>(schema);
    t->open();
    shell::loadTableStream(*t, stream, projectStreamFormat());
    // With this index active, first() lands on the earliest period. The callers take the start
    // date from that row.
    t->addIndex(QStringLiteral("Von"), QStringLiteral("Von"));
    t->setIndexName(QStringLiteral("Von"));
    t->first();
    return t;
}

void setIf(MemTable& p, const char* field, const QVariant& v)
{
    // Fields that the table lacks are passed over, so the same code can run on tables with
    // differing columns.
    if (has(p, field))
        p.fieldByName(L(field)).setValue(v);
}

} // namespace

void takeLegacyConsumption(MemTable& p, const QByteArray& heat, const QByteArray* electricity)
{
    // Clamping comes before the conversion, because turning a double outside the range of int into
    // an int is undefined behaviour.
    const auto whole = [](double v) { return int(std::clamp(std::round(v), -2.0e9, 2.0e9)); };
    // Folds the rows of the old stream into single fields of the project record: amounts are
    // summed, and start date and VEtr come from the earliest row. An empty stream, or one without
    // rows, leaves the record untouched.
    if (!heat.isEmpty()) {
        auto t = consumptionRows(heat, false);
        const int n = t->recordCount();
        if (n > 0) {
            QList<double> leer;
            double h = 0, w = 0;
            for (t->first(); !t->eof(); t->next()) {
                h += t->fieldByName(QStringLiteral("VerbrauchH")).asFloat();
                w += t->fieldByName(QStringLiteral("VerbrauchWW")).asFloat();
                leer << t->fieldByName(QStringLiteral("VLeerstand")).asFloat();
            }
            t->first();
            TProjectModel::EnsureEditMode(p);
            setIf(p, "VETR1", t->fieldByName(QStringLiteral("VEtr")).asInteger());
            setIf(p, "VStart1", t->fieldByName(QStringLiteral("Von")).value());
            // Each row counts as twelve months, so three rows give a duration of 36. With one row
            // the duration field keeps its value.
            if (n > 1)
                setIf(p, "VModus4Dauer", 12 * n);
            setIf(p, "VGes1", whole(h));
            setIf(p, "VTW1", whole(w));
            setIf(p, "VLeerH1", vacancyShare(leer));
            setIf(p, "VLeerTW1", vacancyShare(leer));
            p.post();
        }
    }
    // The pointer is null for projects that have no electricity stream; the loader passes one for
    // kind 2 alone. The steps match those for heat, with separate target fields.
    if (electricity && !electricity->isEmpty()) {
        auto t = consumptionRows(*electricity, true);
        const int n = t->recordCount();
        if (n > 0) {
            QList<double> leer;
            double s = 0;
            for (t->first(); !t->eof(); t->next()) {
                s += t->fieldByName(QStringLiteral("VerbrauchS")).asFloat();
                leer << t->fieldByName(QStringLiteral("VLeerstand")).asFloat();
            }
            t->first();
            TProjectModel::EnsureEditMode(p);
            setIf(p, "VStartStrom", t->fieldByName(QStringLiteral("Von")).value());
            if (n > 1)
                setIf(p, "VModus4StromDauer", 12 * n);
            setIf(p, "VStrom", whole(s));
            setIf(p, "VLeerStrom", vacancyShare(leer));
            p.post();
        }
    }
}

// ------------------------------------------------------------------ saving

void storeProjectStreams18599(TProjectModel& m, TPakStreams& pak, TFileState18599& state, const TStoreContext& c)
{
    // Pending edits are posted first, since the streams are made from the tables and would lack
    // them. Updates stay suspended until the guard ends them, also when an exception leaves the
    // function.
    m.PostAllTables();
    m.BeginUpdate();
    const auto resume = qScopeGuard([&] { m.EndUpdate(); });
    // Must happen before CONFIG is added below, because the version number is part of those bytes.
    // A programVersion of 0 means the program's own number.
    state.Config.setInt32(TConfig18599::oProgrammVersion, c.programVersion ? c.programVersion : ownProgramVersionNumber());
    pak.ClearStreams();
    const std::pair<int, int> os = c.osMajor < 0 || c.osMinor < 0 ? osVersionOf(QSysInfo::kernelVersion())
                                                                  : std::pair{c.osMajor, c.osMinor};
    pak.AddStream(QStringLiteral("VER"), encodeVer(headerOf(m, c.kind, c.now, os.first, os.second)));
    pak.AddStream(QStringLiteral("SORT"), encodeSort(m.SortSettings));
    // A layout that was never stored is written as an empty stream, so the set of names in the
    // file is the same for a given kind.
    for (const QString& name : layoutStreams18599(c.kind))
        pak.AddStream(name, state.Layouts.value(name));
    pak.AddStream(QStringLiteral("INI"), m.ProjectIni.Text());
    TPrjTables& t = m.Tables();
    pak.AddStream(QStringLiteral("BER"), tableBytes(*t.CalcBerichtTabelle));
    pak.AddStream(QStringLiteral("CONFIG"), state.Config.bytes());
    pak.AddStream(QStringLiteral("PRJ"), tableBytes(*t.ProjektTabelle));
    pak.AddStream(QStringLiteral("PRJ2"), tableBytes(*t.ProjektTabelle2));
    pak.AddStream(QStringLiteral("EAW"), eawBytes(t, state));
    // Runs before BST is written, so that changes the callback makes to the material table reach
    // the stream. Backups leave out this step and the pictures below.
    if (!c.backup && c.collectMaterials)
        c.collectMaterials();
    pak.AddStream(QStringLiteral("BST"), t.ProjektBST->active() ? tableBytes(*t.ProjektBST) : QByteArray());
    pak.AddStream(QStringLiteral("VAR"), tableBytes(*t.VariantenTabelle));
    if (!c.backup && c.pictures)
        storePictures(pak, *c.pictures);
    const std::vector<TVariantStream> kinds = variantStreams18599(c.kind);
    for (const QString& name : m.VariantNames) {
        // Streams are named after the variant's number and not its place in the list. Entries
        // without a valid number or a table set are skipped.
        const int n = m.VNrOf(name);
        TPrjTables2* set = n >= 0 && n < kVariantCount ? m.VariantTables(n) : nullptr;
        if (!set)
            continue;
        for (const TVariantStream& s : kinds) {
            // Prefers the calculation twin, as readVariantTable does, so that writing and reading
            // go through the same view. A table that is not open gets no stream.
            MemTable* view = set->calcView(s.tag);
            if (!view)
                view = set->mainTable(s.tag);
            if (view && view->active())
                pak.AddStream(QString::fromLatin1(s.prefix) + QString::number(n), tableBytes(*view));
        }
    }
}

void storeUndoState18599(TProjectModel& m, TPakStreams& pak, const TFileState18599& state, int kind,
                         TTableStreamCache* cache)
{
    m.BeginUpdate();
    const auto resume = qScopeGuard([&] { m.EndUpdate(); });
    pak.ClearStreams();
    storeModelStreams(m, pak, variantStreams18599(kind), cache);
    // The configuration lives in the file state and not in the model, so it is added separately
    // for restoreUndoState18599 to pick up.
    pak.AddStream(QStringLiteral("CONFIG"), state.Config.bytes());
}

// ------------------------------------------------------------------ reading

TLoadResult18599 loadProjectStreams18599(TProjectModel& m, const TPakStreams& pak, TFileState18599& state, int kind,
                                         TPictures* pictures, const TLoadUi18599& ui, bool& reported)
{
    TLoadResult18599 r;
    const auto box = [&](const char* title, const QString& t) {
        if (ui.box)
            ui.box(L(title), t);
    };
    const auto advance = [&](double a) {
        if (ui.advance)
            ui.advance(a);
    };
    // 1: header and settings
    r.Ver = decodeVer(pak.GetStream(QStringLiteral("VER")));
    r.StoredVersion = r.Ver.Version;
    r.StoredKind = r.Ver.Kind;
    state.Config = TConfig18599::fromBytes(pak.GetStream(QStringLiteral("CONFIG")));
    r.VersionText = programVersionText(state.Config.ProgrammVersion());
    // 2: version checks
    reported = true;
    // While reported is true, an abort tells the caller that the user already knows the reason. It
    // goes back to false after the checks, so later exceptions are still shown. The model m is not
    // touched until the checks have passed.
    if (r.StoredVersion > kFileVersion) {
        box("Fehler", QStringLiteral("Die Datei ist von einer höheren Version (") + r.VersionText +
                          QStringLiteral(") des ZAM Warmbaus und kann nicht geöffnet werden."));
        shell::abortOperation();
    }
    if (r.StoredVersion < 1100) {
        box("Fehler", QStringLiteral("Die Datei ist von einer Version vor V11.0 und kann mit dieser Version nicht mehr "
                                     "geöffnet werden."));
        shell::abortOperation();
    }
    // Files from 1100 up to just below the current version open after a question. In debug mode,
    // or without a question callback, they open directly.
    if (r.StoredVersion < kFileVersion && !ui.debugMode) {
        const QString q = QStringLiteral("Diese Datei ist aus einer früheren Version (") + r.VersionText +
                          QStringLiteral(") des ZAM Warmbaus.\r\nSoll diese Datei geöffnet werden?");
        if (ui.askOpenOlder && !ui.askOpenOlder(q))
            shell::abortOperation();
    }
    if (state.Config.EnEVFassung() == 1) {
        box("Hinweis", QStringLiteral("Das Projekt wurde zuletzt mit der EnEV 2009 berechnet. Diese Berechnung steht "
                                      "nicht mehr zur Verfügung. Das Projekt wird auf die EnEV 2014 umgestellt."));
        state.Config.setByte(TConfig18599::oEnEVFassung, 2);
    }
    reported = false;
    state.Ver = r.Ver;

    // 3, 4: sort settings and layouts
    m.SortSettings = decodeSort(pak.GetStream(QStringLiteral("SORT")));
    if (ui.saveGridLayout)
        for (const QString& name : layoutStreams18599(kind)) {
            const QByteArray b = pak.GetStream(name);
            // An empty lighting layout does not replace the one already held in the state. The
            // other layouts are taken over even when empty.
            if (name != QLatin1String("BELEUCHTUNGGRID") || !b.isEmpty())
                state.Layouts.insert(name, b);
        }

    // 5: the variant list
    if (!pak.HasStream(QStringLiteral("INI")))
        throw EWarmbauException(QStringLiteral("Die Projektdatei enthält keine Variantenliste."));
    readVariantSection(m, pak.GetStream(QStringLiteral("INI")));
    // Progress share of one variant. The four advance calls in the loop add up to half of it: with
    // four variants the share is 0.25, and the first call reports 0.05.
    const double perVariant = 1.0 / double(m.VariantNames.size());

    // 6: report blocks, project records
    TPrjTables& t = m.Tables();
    t.OpenTables();
    readBer(pak, t);
    project::loadTableStream(pak, *t.ProjektTabelle, *t.ProjektTabelle, QStringLiteral("PRJ"));
    if (t.ProjektTabelle->isEmpty())
        throw EWarmbauException(QStringLiteral("Die Projektdatei enthält keine Projektdaten."));
    project::loadTableStream(pak, *t.ProjektTabelle2, *t.ProjektTabelle2, QStringLiteral("PRJ2"));
    MemTable& p = *t.ProjektTabelle;

    // 7: ventilation concept as bit
    if (r.StoredVersion < 1700 && has(p, "Lueftungskonzept")) {
        const int v = p.fieldByName(QStringLiteral("Lueftungskonzept")).asInteger();
        // Older files hold a running number, newer ones a bit: 3 becomes 4 and 4 becomes 8. The
        // numbers 1 and 2 equal their own bits and need no change. Above 31 the shift would reach
        // the sign bit or go beyond it, so the value becomes 0.
        if (v > 2) {
            p.edit();
            p.fieldByName(QStringLiteral("Lueftungskonzept")).setAsInteger(v > 31 ? 0 : 1 << (v - 1));
            p.post();
        }
    }

    // 8: archive (kept as read when unreadable), materials, variant records
    state.EawUnread.clear();
    // Both marks are reset before reading, so nothing from a previously loaded file is left in the
    // state. A failure in the archive alone does not stop loading; its raw bytes are kept for
    // eawBytes to write back.
    state.EawEdited = false;
    try {
        project::loadTableStream(pak, *t.EAWArchivTabelle, *t.EAWArchivTabelle, QStringLiteral("EAW"));
    } catch (const std::exception& e) {
        state.EawUnread = pak.GetStream(QStringLiteral("EAW"));
        emitLog(ui, QStringLiteral("Das Energieausweis-Archiv der Projektdatei ist nicht lesbar; es bleibt unverändert "
                                   "erhalten (%1).").arg(QString::fromUtf8(e.what())), 2);
    }
    project::loadTableStream(pak, *t.ProjektBST, *t.ProjektBST, QStringLiteral("BST"));
    project::loadTableStream(pak, *t.VariantenTabelle, *t.VariantenTabelle, QStringLiteral("VAR"));
    // From here on the table has one row for each number from 0 to 29, so a later locate by Nr
    // finds its variant.
    normaliseVariantRows(*t.VariantenTabelle, ui);

    // 9: consumption of files before 15.0
    if (r.StoredVersion < 1500) {
        const QByteArray strom = pak.GetStream(QStringLiteral("VERBRAUCHSTROM"));
        takeLegacyConsumption(p, pak.GetStream(QStringLiteral("VERBRAUCH")), kind == 2 ? &strom : nullptr);
    }

    // 10: pictures
    if (pictures)
        loadPictures18599(pak, *pictures, ui, r.PicturesRead);

    // 11: lists
    m.ReadVariantList();
    // True when a file saved as kind 1 is opened as kind 3. The wind values, zone and orientation
    // recoding and the cleared file name below depend on it.
    const bool fromKind1 = kind == 3 && r.StoredKind == 1;

    // 12: wind shielding of DIN V 4108 files
    if (fromKind1) {
        MemTable& var = *t.VariantenTabelle;
        // Fills in 0.07 and 15 where the field exists but is null. Values that were entered stay,
        // and a row without a change is cancelled instead of posted.
        eachRow(var, [](MemTable& v) {
            bool c = false;
            for (const auto& [f, value] : {std::pair{"Ewind", 0.07}, std::pair{"Fwind", 15.0}}) {
                shell::Field fld = v.findField(L(f));
                if (fld.isValid() && fld.isNull()) {
                    fld.setAsFloat(value);
                    c = true;
                }
            }
            return c;
        }, QStringLiteral("Nr"));
    }

    // 13: the variants
    if (ui.labels)
        ui.labels(QStringLiteral("Lade Varianten..."), QString());
    for (const QString& entry : m.VariantEntries) {
        const int n = variantNumberOf(m.ProjectIni.LineValue(entry));
        if (ui.labels)
            ui.labels(QStringLiteral("Lade Varianten..."), m.ProjectIni.LineKey(entry));
        // Must come before the loads: it sets up the table set they fill, including the boundary
        // zones that the zone stream is appended to.
        m.InitVariantTables(n);
        advance(0.2 * perVariant);
        TPrjTables2& s = *m.VariantTables(n);
        const QString nr = QString::number(n);
        const auto load = [&](MemTable& main, const char* prefix) { readVariantTable(pak, s, main, L(prefix) + nr); };
        // Such files use the zone IDs 2 to 4 for zones of their own. These IDs move up by ten in
        // the components, the windows and the zone table.
        const bool old1200 = fromKind1 && r.StoredVersion <= 1200;
        // components
        load(*s.FlaechenTabelle, "F");
        if (fromKind1) {
            if (old1200)
                recodeZoneRefs(*s.FlaechenTabelle, {"Zone innen", "Zone aussen"});
            recodeOrientation(*s.FlaechenTabelle);
            // The recoding is part of opening the file, so the check point is set again after it,
            // as it was after the load.
            s.changeLog(*s.FlaechenTabelle).checkPoint();
        }
        m.ApplySortOrder(n, *s.FlaechenTabelle);
        // windows
        load(*s.FensterTabelle, "T");
        if (fromKind1) {
            if (old1200)
                recodeZoneRefs(*s.FensterTabelle, {"Zone Von", "Zone Zu"});
            recodeOrientation(*s.FensterTabelle);
            s.changeLog(*s.FensterTabelle).checkPoint();
        }
        m.ApplySortOrder(n, *s.FensterTabelle);
        advance(0.1 * perVariant);
        // building services: a residential window reads them only from its own kind's files
        if (kind == 2 || r.StoredKind == 3)
            load(*s.EnergieTabelle, "E");
        if (r.StoredVersion < 1700) {
            // Has to follow the load of the energy table, because it appends records to it. It
            // also runs when that load was left out for a file of a different kind.
            pvConversion(m, s, n);
            s.changeLog(*s.EnergieTabelle).checkPoint();
        }
        // thermal bridges
        load(*s.WbrueckenTabelle, "W");
        m.ApplySortOrder(n, *s.WbrueckenTabelle);
        advance(0.1 * perVariant);
        // zones
        MemTable& z = *s.ZonenTabelle;
        if (old1200) {
            // The boundary zones 2 and 3 from the initialisation are parked at high IDs, so they
            // cannot be confused with zones 2 and 3 arriving from the file. The range is lifted
            // because it would hide them from moveZone.
            z.cancelRange();
            moveZone(z, 2, 1000002);
            moveZone(z, 3, 1000003);
            setZoneRange(z, kFirstZone);
        }
        load(z, "Z");
        if (old1200) {
            // Second half of the exchange: the file's zones go from 2, 3 and 4 to 12, 13 and 14,
            // which frees the low IDs, and then the parked boundary zones return to 2 and 3. In
            // the reverse order both kinds of zone would share an ID, and locate could pick the
            // wrong row.
            z.cancelRange();
            for (int id : {4, 3, 2})
                moveZone(z, id, id + 10);
            moveZone(z, 1000002, 2);
            moveZone(z, 1000003, 3);
            setZoneRange(z, kFirstZone);
            s.changeLog(z).checkPoint();
        }
        m.ApplySortOrder(n, z);
        // rooms of the summer heat protection
        load(*s.RaumTabelle, "R");
        if (r.StoredVersion < 1200 && has(*s.RaumTabelle, "NLuft")) {
            eachRow(*s.RaumTabelle, [](MemTable& rt) {
                // The old yes/no field becomes a numbered choice: yes sets NLuft2 to 1, and for no
                // the row is cancelled and keeps what it has.
                if (!rt.fieldByName(QStringLiteral("NLuft")).asBoolean())
                    return false;
                rt.fieldByName(QStringLiteral("NLuft2")).setAsInteger(1);
                return true;
            });
            s.changeLog(*s.RaumTabelle).checkPoint();
        }
        m.ApplySortOrder(n, *s.RaumTabelle);
        if (kind == 2) {
            load(*s.RoomTabelle, "RG");
            m.ApplySortOrder(n, *s.RoomTabelle);
        }
        // constructions: the old format through the material takeover
        if (r.StoredVersion >= kFileVersion) {
            load(*s.AufbauTabelle, "A");
        } else {
            // Older constructions first go into the shared import table, and the callback then
            // carries them row by row into the emptied construction table. Without a callback that
            // table stays empty. The import table is cleared afterwards so that the next variant
            // starts without these rows.
            MemTable& imp = *t.ImportFlaechenTabelle;
            project::loadTableStream(pak, imp, imp, L("A") + nr);
            s.AufbauTabelle->emptyTable();
            QStringList replacements;
            const bool locked = has(p, "EAWLocked") && p.fieldByName(QStringLiteral("EAWLocked")).asBoolean();
            if (ui.takeMaterials)
                for (imp.first(); !imp.eof(); imp.next())
                    ui.takeMaterials(imp, *s.AufbauTabelle, locked, replacements);
            imp.emptyTable();
            s.changeLog(*s.FlaechenTabelle).checkPoint();
            s.changeLog(*s.AufbauTabelle).checkPoint();
        }
        m.ApplySortOrder(n, *s.AufbauTabelle);
        // window constructions, lighting areas
        load(*s.FAufbauTabelle, "AF");
        m.ApplySortOrder(n, *s.FAufbauTabelle);
        if (kind == 2)
            load(*s.BeleuchtungTabelle, "B");
        advance(0.1 * perVariant);
    }
    // 14 to 16
    if (ui.compareMaterials)
        ui.compareMaterials();
    if (kind == 3 && has(p, "Modus") && p.fieldByName(QStringLiteral("Modus")).asInteger() == 2) {
        p.edit();
        p.fieldByName(QStringLiteral("Modus")).setAsInteger(1);
        p.post();
    }
    // The state now carries the kind the project was opened as, so the next save writes that one.
    // The kind found in the file remains available in the result as StoredKind.
    state.Ver.Kind = kind;
    m.ProjectKind = kind;
    // Read after the change from 2 to 1 above, so the caller gets the mode now in force. Without
    // the field it is 0.
    r.CalcModus = has(p, "Modus") ? p.fieldByName(QStringLiteral("Modus")).asInteger() : 0;
    // A DIN V 4108 file must not be overwritten as kind 3 without being asked for a name.
    if (fromKind1) {
        m.SetFileName(QString());
        r.NameCleared = true;
    }
    // Tells the caller to ask for a name on saving when the file came from an earlier version, so
    // the old file is not replaced unnoticed.
    r.AskSaveAs = r.StoredVersion < kFileVersion && !ui.debugMode;
    return r;
}

void restoreUndoState18599(TProjectModel& m, const TPakStreams& pak, TFileState18599& state, int kind)
{
    // The variant list comes first here too, since it decides which table sets and stream names
    // are read below. The snapshot is taken to be in the current format, so there are no version
    // checks or conversions.
    readVariantSection(m, pak.GetStream(QStringLiteral("INI")));
    TPrjTables& t = m.Tables();
    t.OpenTables();
    readBer(pak, t);
    state.Config = TConfig18599::fromBytes(pak.GetStream(QStringLiteral("CONFIG")));
    project::loadTableStream(pak, *t.ProjektTabelle, *t.ProjektTabelle, QStringLiteral("PRJ"));
    project::loadTableStream(pak, *t.ProjektTabelle2, *t.ProjektTabelle2, QStringLiteral("PRJ2"));
    project::loadTableStream(pak, *t.VariantenTabelle, *t.VariantenTabelle, QStringLiteral("VAR"));
    m.ReadVariantList();
    static const char* const residential[] = {"F", "T", "E", "W", "Z", "A", "R", "AF"};
    static const char* const nonResidential[] = {"F", "T", "E", "W", "Z", "RG", "A", "B", "R", "AF"};
    const std::vector<const char*> order = kind == 2 ? std::vector<const char*>(std::begin(nonResidential), std::end(nonResidential))
                                                     : std::vector<const char*>(std::begin(residential), std::end(residential));
    for (const QString& entry : m.VariantEntries) {
        const int n = variantNumberOf(m.ProjectIni.LineValue(entry));
        m.InitVariantTables(n);
        TPrjTables2& s = *m.VariantTables(n);
        // The outer loop fixes the reading order and the inner one finds the table for the prefix.
        // Whole prefixes are compared, so "R" does not match "RG" and "A" does not match "AF".
        for (const char* prefix : order)
            for (const TVariantStream& v : allVariantStreams())
                if (std::strcmp(v.prefix, prefix) == 0)
                    readVariantTable(pak, s, *s.mainTable(v.tag), L(prefix) + QString::number(n));
    }
}

// ------------------------------------------------------------------ navigation

const std::vector<TUndoPlace18599>& undoPlaces18599()
{
    // Built once and kept for the life of the program, so the pointers that undoTarget18599 hands
    // out stay valid. The first word of an entry must equal the kind word in the undo description;
    // a 0 as second value marks places without a table.
    static const std::vector<TUndoPlace18599> places = {
        {"Bauteil", tagFlaechen, "Bauteile", "BTTabFlaechen", false},
        {"Fenster", tagFenster, "Fenster", "", false},
        {"Technik", tagEnergie, "Technik", "", false},
        {"Zone", tagZonen, "Zonen", "", false},
        {"Wärmebrücke", tagWbruecken, "Wärmebrücken", "", false},
        {"sommerlicher Wärmeschutz", tagRaum, "sommerlicher WS", "", false},
        {"Bauteilaufbau", tagAufbau, "Bauteile", "BTTabAufbau", false},
        {"Fensteraufbau", tagFAufbau, "Fenster", "FTabAufbau", false},
        {"Raum", tagRoom, "Räume", "", true},
        {"Beleuchtungsbereich", tagBeleuchtung, "Beleuchtung", "", true},
        {"Projektdaten", 0, "Projekt", "", false},
        {"Einstellungen", 0, "Einstellungen", "", false},
        {"Grundlagen", 0, "Grundlagen", "", false},
        {"Verbrauchswerte", 0, "Grundlagen", "", false},
        {"Bericht", 0, "Bericht", "", false},
    };
    return places;
}

TUndoTarget undoTarget18599(const QString& description, int kind)
{
    TUndoTarget t;
    const TUndoDescription d = TUndoDescription::parse(description);
    QString word = d.kind;
    // Descriptions with a colon are left to the parser. For the others the word before the
    // quotation mark counts: Fenster "Nord" geändert;12 gives Fenster. The quote must not be the
    // first character, or no word would be left.
    if (!description.contains(u':')) {
        // Record descriptions of the table events: kind word, blank, "name", geändert/gelöscht;ID.
        const int quote = description.indexOf(u'"');
        if (quote > 0 && (description.contains(QStringLiteral(" geändert;"))
                          || description.contains(QStringLiteral(" gelöscht;"))))
            word = description.left(quote).trimmed();
        // Two kinds are worded differently in record descriptions than in the table of places and
        // are translated, so Raum/Raumgruppe is looked up as Raum.
        if (word == QLatin1String("sommerlicher WS Raum"))
            word = QStringLiteral("sommerlicher Wärmeschutz");
        else if (word == QLatin1String("Raum/Raumgruppe"))
            word = QStringLiteral("Raum");
    }
    // Places marked for non-residential projects match for kind 2 alone. If nothing matches, the
    // target is returned as it was constructed, without a place or record set here.
    for (const TUndoPlace18599& p : undoPlaces18599())
        if (word == QString::fromUtf8(p.kind) && (!p.nonResidentialOnly || kind == 2)) {
            t.place = &p;
            t.recordId = d.recordId;
        }
    return t;
}

// ------------------------------------------------------------------ save a variant as a project

void saveVariantAs18599(TProjectModel& m, TFileState18599& state, int kind, const TPictures* pictures,
                        const QString& fileName, const QStringList& openFiles, const QDateTime& now)
{
    // Paths are compared in canonical form, so another spelling of the same file is recognised
    // too. The check comes before anything is posted or changed.
    const QString target = canonicalProjectPath(fileName);
    for (const QString& f : openFiles)
        if (canonicalProjectPath(f) == target)
            throw EGUIException(QStringLiteral("Das Projekt ist bereits geöffnet."));
    m.PostAllTables();
    TPrjTables& t = m.Tables();
    const int cur = m.CurrentVariant();
    TPrjTables2* set = m.VariantTables(cur);
    if (!set)
        throw EInternException(QStringLiteral("Interner Fehler!\r\n(VarSaveAs)"));
    TPakStreams pak;
    pak.setCompressed(true);
    state.Config.setInt32(TConfig18599::oProgrammVersion, ownProgramVersionNumber());
    const std::pair<int, int> os = osVersionOf(QSysInfo::kernelVersion());
    pak.AddStream(QStringLiteral("VER"), encodeVer(headerOf(m, kind, now, os.first, os.second)));
    pak.AddStream(QStringLiteral("SORT"), encodeSort(m.SortSettings));
    {
        wb::util::TIniList ini;
        // The new project has a single variant, number 0, whatever number the current one has
        // here. The VAR row and the stream names below are adapted to that.
        ini.WriteString(L(kSectionVarianten), L(kStammdaten), QStringLiteral("0/Stammdaten"));
        pak.AddStream(QStringLiteral("INI"), ini.Text());
    }
    pak.AddStream(QStringLiteral("BER"), QByteArray());
    pak.AddStream(QStringLiteral("CONFIG"), state.Config.bytes());
    {
        // The record is changed in a copy, so the open project keeps its registration number and
        // lock. The new project starts with an empty RegNr and unlocked.
        auto prj = shell::copyStructure(*t.ProjektTabelle);
        prj->open();
        shell::copyRecord(*t.ProjektTabelle, *prj, shell::CopyMode::AppendRecord);
        prj->edit();
        setIf(*prj, "RegNr", QVariant());
        setIf(*prj, "EAWLocked", false);
        prj->post();
        pak.AddStream(QStringLiteral("PRJ"), tableBytes(*prj));
    }
    pak.AddStream(QStringLiteral("PRJ2"), tableBytes(*t.ProjektTabelle2));
    {
        auto var = shell::copyStructure(*t.VariantenTabelle);
        var->open();
        MemTable& src = *t.VariantenTabelle;
        // If the current variant has no row, an empty one is appended, so the edit below always
        // has a record to work on.
        if (src.locate(QStringLiteral("Nr"), cur))
            shell::copyRecord(src, *var, shell::CopyMode::AppendRecord);
        else
            var->append(), var->post();
        var->first();
        var->edit();
        // The copied row takes number 0 to fit the new variant list, and the cost and subsidy
        // fields start again from zero.
        var->fieldByName(QStringLiteral("Nr")).setAsInteger(0);
        for (const char* f : {"Investition", "Investition Technik", "Zuschuss einmalig", "Zuschuss Jaehrlich",
                              "Zuschuss Laufzeit", "Wartungsanteil"})
            setIf(*var, f, 0);
        if (kind == 3)
            for (const char* f : {"ZiKfW85", "ZiEinzel"})
                setIf(*var, f, false);
        var->post();
        // Adds the numbers 1 to 29, so the table has the full 30 rows that normaliseVariantRows
        // would otherwise fill up on loading.
        for (int nr = 1; nr < kVariantCount; ++nr) {
            var->append();
            var->fieldByName(QStringLiteral("Nr")).setAsInteger(nr);
            var->post();
        }
        pak.AddStream(QStringLiteral("VAR"), tableBytes(*var));
    }
    if (pictures)
        storePictures(pak, *pictures);
    for (const TVariantStream& s : variantStreams18599(kind)) {
        MemTable* view = set->calcView(s.tag);
        if (!view)
            view = set->mainTable(s.tag);
        // The suffix is always 0, so data of variant 3, for example, ends up in F0 instead of F3.
        if (view && view->active())
            pak.AddStream(QString::fromLatin1(s.prefix) + u'0', tableBytes(*view));
    }
    // The file is written last, when the pak is complete. An exception while the streams are being
    // built therefore leaves an existing target file as it was.
    saveProjectFile(pak, fileName);
}

} // namespace wb::window18599
