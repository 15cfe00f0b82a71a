#include "window4108/model/ResidentialFile.h"

#include "project/services/ProjectServices.h"
#include "shell/base/Exceptions.h"
#include "shell/data/DatabaseError.h"
#include "shell/dataext/ChangeLog.h"
#include "window4108/model/ResidentialTables.h"

#include <algorithm>
#include <cmath>
#include <QScopeGuard>

namespace wb::window4108 {

using namespace wb::project;
using wb::shell::MemTable;
using wb::shell::TPakStreams;

const QStringList& layoutStreamNames()
{
    static const QStringList names = {QStringLiteral("ZONETREE"),   QStringLiteral("FLAECHENGRID"),
                                      QStringLiteral("AUFBAUGRID"), QStringLiteral("FENSTERGRID"),
                                      QStringLiteral("FAUFBAUGRID"), QStringLiteral("WBGRID"),
                                      QStringLiteral("RAUMGRID")};
    return names;
}

namespace {

QString text(MemTable& t, const char* field)
{
    const shell::Field f = t.findField(QString::fromUtf8(field));
    return f.isValid() ? f.asString() : QString();
}

double date(MemTable& t, const char* field)
{
    const shell::Field f = t.findField(QString::fromUtf8(field));
    return f.isValid() && !f.isNull() ? toDelphiDate(f.asDateTime()) : 0;
}

void setInt(MemTable& t, const QString& field, int value)
{
    t.fieldByName(field).setAsInteger(value);
}

// Old zone numbers of files before 14.00: 3 -> 5, 2 -> 4 in the given fields of every row.
void renumberZones(MemTable& t, std::initializer_list<const char*> fields)
{
    if (!t.active())
        return;
    t.first();
    while (!t.eof()) {
        bool edited = false;
        for (const char* name : fields) {
            shell::Field f = t.findField(QString::fromLatin1(name));
            if (!f.isValid() || f.isNull())
                continue;
            const int z = f.asInteger();
            if (z == 2 || z == 3) {
                if (!edited) {
                    t.edit();
                    edited = true;
                }
                f.setAsInteger(z == 3 ? 5 : 4);
            }
        }
        if (edited)
            t.post();
        t.next();
    }
    t.first();
}

void checkPoint(TPrjTables2& set, MemTable& main)
{
    set.changeLog(main).checkPoint();
}

} // namespace

void storeKindStreams(TProjectModel& m, TPakStreams& pak, TResidentialState& state, const TPictures* pictures,
                      bool undo, const QDateTime& now)
{
    state.Config.setInt32(TConfigBlock::oProgramVersion, ownProgramVersionNumber());
    pak.AddStream(QStringLiteral("CONFIG"), state.Config.bytes());
    if (undo)
        return;
    MemTable& p = *m.Tables().ProjektTabelle;
    TVerRecord ver;
    ver.ProjektID = text(p, "ID").left(40);
    ver.Projektname = text(p, "Projektbezeichnung").left(80);
    ver.ErsDatum = date(p, "Ers_Datum");
    ver.AendDatum = date(p, "Aend_Datum");
    if (ver.AendDatum == 0)
        ver.AendDatum = toDelphiDate(now);
    ver.Version = kFileVersion;
    ver.Kind = 1;
    ver.WinMinor = 0;
    ver.WinMajor = 0;
    pak.AddStream(QStringLiteral("VER"), encodeVer(ver));
    pak.AddStream(QStringLiteral("SORT"), encodeSort(m.SortSettings));
    for (const QString& name : layoutStreamNames())
        pak.AddStream(name, state.Layouts.value(name));
    const shell::CsvStreamFormat fmt = projectStreamFormat();
    TPrjTables& t = m.Tables();
    for (const auto& [name, table] : {std::pair{"EAW", t.EAWArchivTabelle}, std::pair{"BST", t.ProjektBST}})
        if (table && table->active())
            pak.AddStream(QString::fromLatin1(name), shell::saveTableStream(*table, fmt));
    if (pictures)
        storePictures(pak, *pictures);
}

void takeOldConsumption(MemTable& p, const QByteArray& stream)
{
    using wb::shell::FieldDef;
    using wb::shell::FieldType;
    wb::shell::Schema schema;
    for (const auto& [name, type] : {std::pair{"Von", FieldType::Date}, std::pair{"VEtr", FieldType::Int32},
                                     std::pair{"VerbrauchH", FieldType::Float}, std::pair{"VerbrauchWW", FieldType::Float},
                                     std::pair{"VLeerstand", FieldType::Float}}) {
        FieldDef d;
        d.name = QString::fromLatin1(name);
        d.type = type;
        schema.addField(d);
    }
    MemTable t(schema);
    t.open();
    shell::loadTableStream(t, stream, projectStreamFormat());
    const int n = t.recordCount();
    if (n == 0)
        return;
    t.addIndex(QStringLiteral("Von"), QStringLiteral("Von"));
    t.setIndexName(QStringLiteral("Von"));
    t.first();
    const auto share = [](double percent) { return std::clamp(percent / 100.0, 0.0, 0.5); };
    TProjectModel::EnsureEditMode(p);
    p.fieldByName(QStringLiteral("VETR1")).setAsInteger(t.fieldByName(QStringLiteral("VEtr")).asInteger());
    p.fieldByName(QStringLiteral("VStart1")).setValue(t.fieldByName(QStringLiteral("Von")).value());
    double heating = 0, water = 0, vacancy = 0;
    for (t.first(); !t.eof(); t.next()) {
        heating += t.fieldByName(QStringLiteral("VerbrauchH")).asFloat();
        water += t.fieldByName(QStringLiteral("VerbrauchWW")).asFloat();
        vacancy += std::round(t.fieldByName(QStringLiteral("VLeerstand")).asFloat());
    }
    if (n > 1)
        p.fieldByName(QStringLiteral("VModus4Dauer")).setAsInteger(n * 12);
    const auto whole = [](double v) { return int(std::clamp(std::round(v), -2.0e9, 2.0e9)); };
    p.fieldByName(QStringLiteral("VGes1")).setAsInteger(whole(heating));
    p.fieldByName(QStringLiteral("VTW1")).setAsInteger(whole(water));
    t.first();
    const double leer = n > 1 ? share(vacancy / n) : share(t.fieldByName(QStringLiteral("VLeerstand")).asFloat());
    p.fieldByName(QStringLiteral("VLeerH1")).setAsFloat(leer);
    p.fieldByName(QStringLiteral("VLeerTW1")).setAsFloat(leer);
    p.post();
}

bool repairVariantEntries(wb::util::TIniList& ini)
{
    QStringList names, lines;
    ini.ReadSection(QString::fromLatin1(kSectionVarianten), &names);
    ini.ReadSectionValues(QString::fromLatin1(kSectionVarianten), &lines);
    bool changed = false;
    for (const QString& line : lines) {
        const QString name = ini.LineKey(line);
        const QString value = ini.LineValue(line);
        if (!value.contains(u'/')) {
            ini.WriteString(QString::fromLatin1(kSectionVarianten), name, value + u'/' + name);
            changed = true;
        }
    }
    return changed;
}

void restoreBoundaryZones(TProjectModel& m)
{
    for (const QString& entry : m.VariantEntries) {
        const int n = variantNumberOf(m.ProjectIni.LineValue(entry));
        if (TPrjTables2* s = n >= 0 ? m.VariantTables(n) : nullptr)
            addBoundaryZones(*s);
    }
}

TLoadResult loadResidentialStreams(TProjectModel& m, const TPakStreams& pak, TResidentialState& state,
                                   TPictures* pictures, const TLoadUi& ui, bool& reported)
{
    TLoadResult r;
    const auto box = [&](const char* title, const QString& t) {
        if (ui.box)
            ui.box(QString::fromUtf8(title), t);
    };
    const auto advance = [&](double a) {
        if (ui.advance)
            ui.advance(a);
    };
    // 2: the records
    r.Ver = decodeVer(pak.GetStream(QStringLiteral("VER")));
    r.StoredVersion = r.Ver.Version;
    r.StoredKind = r.Ver.Kind;
    state.Config = TConfigBlock::fromBytes(pak.GetStream(QStringLiteral("CONFIG")));
    const QString versionText = programVersionText(state.Config.int32(TConfigBlock::oProgramVersion));
    // 3: the version checks (one message each)
    reported = true;
    if (r.StoredVersion > kFileVersion) {
        box("Fehler", QStringLiteral("Die Datei ist von einer höheren Version (") + versionText +
                          QStringLiteral(") des ZAM Warmbaus und kann nicht geöffnet werden."));
        shell::abortOperation();
    }
    if (r.StoredVersion < 1100) {
        box("Fehler", QStringLiteral("Die Datei ist von einer Version vor V11.0 und kann mit dieser Version nicht mehr "
                                     "geöffnet werden."));
        shell::abortOperation();
    }
    if (r.StoredVersion < kFileVersion && !ui.debugMode) {
        const QString q = QStringLiteral("Diese Datei ist aus einer früheren Version (") + versionText +
                          QStringLiteral(") des ZAM Warmbaus.\r\nSoll diese Datei geöffnet werden?");
        if (ui.askOpenOlder && !ui.askOpenOlder(q))
            shell::abortOperation();
    }
    if (state.Config.byte(TConfigBlock::oRegulation) == 1) {
        box("Hinweis", QStringLiteral("Das Projekt wurde zuletzt mit der EnEV 2009 berechnet. Diese Berechnung steht "
                                      "nicht mehr zur Verfügung. Das Projekt wird auf die EnEV 2014 umgestellt."));
        state.Config.setByte(TConfigBlock::oRegulation, 2);
    }
    reported = false;

    // 4: sort settings and layouts
    m.SortSettings = decodeSort(pak.GetStream(QStringLiteral("SORT")));
    state.Layouts.clear();
    for (const QString& name : layoutStreamNames())
        state.Layouts.insert(name, pak.GetStream(name));

    // 5: the variant list
    if (!pak.HasStream(QStringLiteral("INI")))
        throw EWarmbauException(QStringLiteral("Die Projektdatei enthält keine Variantenliste."));
    m.ProjectIni.SetText(pak.GetStream(QStringLiteral("INI")));
    repairVariantEntries(m.ProjectIni);
    m.ReadVariantList();
    if (m.VariantNames.isEmpty() || m.VariantNames.size() > kVariantCount)
        throw EWarmbauException(QStringLiteral("Die Variantenliste der Projektdatei ist ungültig."));
    for (const QString& entry : m.VariantEntries)
        if (variantNumberOf(m.ProjectIni.LineValue(entry)) < 0)
            throw EWarmbauException(QStringLiteral("Die Variantenliste der Projektdatei ist ungültig."));
    const double perVariant = 1.0 / double(m.VariantNames.size());
    advance(0.2 * perVariant);

    // 6: report rows, project records
    TPrjTables& t = m.Tables();
    t.OpenTables();
    {
        shell::DataSetEvent onNew = t.BerichtTabelle->events().onNewRecord;
        t.BerichtTabelle->events().onNewRecord = nullptr;
        const auto back = qScopeGuard([&t, onNew] { t.BerichtTabelle->events().onNewRecord = onNew; });
        project::loadTableStream(pak, *t.CalcBerichtTabelle, *t.BerichtTabelle, QStringLiteral("BER"));
    }
    project::loadTableStream(pak, *t.ProjektTabelle, *t.ProjektTabelle, QStringLiteral("PRJ"));
    if (t.ProjektTabelle->isEmpty())
        throw EWarmbauException(QStringLiteral("Die Projektdatei enthält keine Projektdaten."));
    project::loadTableStream(pak, *t.ProjektTabelle2, *t.ProjektTabelle2, QStringLiteral("PRJ2"));
    MemTable& p = *t.ProjektTabelle;

    // 7: ventilation concept of files before 17.00
    if (r.StoredVersion < 1700) {
        const shell::Field f = p.findField(QStringLiteral("Lueftungskonzept"));
        if (f.isValid() && f.asInteger() > 2) {
            const int v = f.asInteger();
            p.edit();
            p.fieldByName(QStringLiteral("Lueftungskonzept")).setAsInteger(v > 31 ? 0 : int(std::lround(std::pow(2.0, v - 1))));
            p.post();
        }
    }

    // 8: archive (a failure is ignored), materials, variant records filled up to 30
    try {
        project::loadTableStream(pak, *t.EAWArchivTabelle, *t.EAWArchivTabelle, QStringLiteral("EAW"));
    } catch (const std::exception&) {
        t.EAWArchivTabelle->emptyTable();
    }
    project::loadTableStream(pak, *t.ProjektBST, *t.ProjektBST, QStringLiteral("BST"));
    project::loadTableStream(pak, *t.VariantenTabelle, *t.VariantenTabelle, QStringLiteral("VAR"));
    MemTable& var = *t.VariantenTabelle;
    while (var.recordCount() < kVariantCount) {
        const int nr = var.recordCount();
        var.append();
        setInt(var, QStringLiteral("Nr"), nr);
        var.post();
    }
    var.first();

    // 9: consumption of files before 15.00
    if (r.StoredVersion < 1500 && pak.HasStream(QStringLiteral("VERBRAUCH"))) {
        if (ui.takeConsumption)
            ui.takeConsumption(pak.GetStream(QStringLiteral("VERBRAUCH")));
        else
            takeOldConsumption(p, pak.GetStream(QStringLiteral("VERBRAUCH")));
    }

    // 10: pictures
    if (pictures)
        loadPictures(pak, *pictures);

    // 11, 12: the variants
    m.ReadVariantList();
    if (ui.labels)
        ui.labels(QStringLiteral("Lade Varianten..."), QString());
    advance(0.2 * perVariant);
    const bool kind3 = r.StoredKind == 3;
    const bool before14 = r.StoredVersion < 1400;
    for (const QString& entry : m.VariantEntries) {
        const int n = variantNumberOf(m.ProjectIni.LineValue(entry));
        if (ui.labels)
            ui.labels(QStringLiteral("Lade Varianten..."), m.ProjectIni.LineKey(entry));
        advance(0.2 * perVariant);
        m.InitVariantTables(n);
        advance(0.2 * perVariant);
        TPrjTables2& s = *m.VariantTables(n);
        const QString nr = QString::number(n);
        const auto load = [&](MemTable& main, const char* prefix) {
            MemTable* view = s.calcView(main.tag());
            project::loadTableStream(pak, view ? *view : main, main, QString::fromLatin1(prefix) + nr, &s.changeLog(main));
        };
        // components
        load(*s.FlaechenTabelle, "F");
        if (kind3) {
            MemTable& f = *s.FlaechenTabelle;
            for (f.first(); !f.eof(); f.next()) {
                f.edit();
                f.fieldByName(QStringLiteral("Ausrichtung"))
                    .setAsInteger(ConvertAusrichtung(f.fieldByName(QStringLiteral("Ausrichtung")).asInteger()));
                f.post();
            }
        }
        if (before14)
            renumberZones(*s.FlaechenTabelle, {"Zone innen", "Zone aussen"});
        checkPoint(s, *s.FlaechenTabelle);
        m.ApplySortOrder(n, *s.FlaechenTabelle);
        // windows
        load(*s.FensterTabelle, "T");
        if (before14)
            renumberZones(*s.FensterTabelle, {"Zone Von", "Zone Zu"});
        checkPoint(s, *s.FensterTabelle);
        m.ApplySortOrder(n, *s.FensterTabelle);
        advance(0.1 * perVariant);
        // plant: residential files only
        if (!kind3)
            load(*s.EnergieTabelle, "E");
        // thermal bridges
        load(*s.WbrueckenTabelle, "W");
        if (before14)
            renumberZones(*s.WbrueckenTabelle, {"Zone"});
        checkPoint(s, *s.WbrueckenTabelle);
        m.ApplySortOrder(n, *s.WbrueckenTabelle);
        advance(0.1 * perVariant);
        // zones: the stream holds the real zones; the boundary zones come again afterwards
        setZoneRanges(s, true);
        load(*s.ZonenTabelle, "Z");
        if (before14) {
            MemTable& z = *s.ZonenTabelle;
            for (const auto& [from, to] : {std::pair{3, 5}, std::pair{2, 4}})
                if (z.locate(QStringLiteral("ID"), QVariant(from))) {
                    z.edit();
                    setInt(z, QStringLiteral("ID"), to);
                    z.post();
                }
            renumberZones(z, {"WiGaZone"});
        }
        addBoundaryZones(s);
        m.ApplySortOrder(n, *s.ZonenTabelle);
        advance(0.1 * perVariant);
        // rooms
        load(*s.RaumTabelle, "R");
        if (r.StoredVersion < 1200) {
            MemTable& rt = *s.RaumTabelle;
            const shell::Field nl = rt.findField(QStringLiteral("NLuft"));
            if (nl.isValid())
                for (rt.first(); !rt.eof(); rt.next())
                    if (rt.fieldByName(QStringLiteral("NLuft")).asBoolean()) {
                        rt.edit();
                        rt.fieldByName(QStringLiteral("NLuft2")).setAsInteger(1);
                        rt.post();
                    }
            checkPoint(s, rt);
        }
        m.ApplySortOrder(n, *s.RaumTabelle);
        // constructions: older files convert the 16-column rows
        if (r.StoredVersion > 1799) {
            load(*s.AufbauTabelle, "A");
        } else {
            MemTable& imp = *t.ImportFlaechenTabelle;
            project::loadTableStream(pak, imp, imp, QStringLiteral("A") + nr);
            s.AufbauTabelle->emptyTable();
            QStringList replacements;
            const bool locked = p.findField(QStringLiteral("EAWLocked")).isValid()
                                && p.fieldByName(QStringLiteral("EAWLocked")).asBoolean();
            if (ui.takeMaterials)
                for (imp.first(); !imp.eof(); imp.next())
                    ui.takeMaterials(imp, *s.AufbauTabelle, locked, replacements);
            imp.emptyTable();
            checkPoint(s, *s.AufbauTabelle);
        }
        m.ApplySortOrder(n, *s.AufbauTabelle);
        // window constructions
        load(*s.FAufbauTabelle, "AF");
        m.ApplySortOrder(n, *s.FAufbauTabelle);
        advance(0.1 * perVariant);
    }
    // 13 (the model's part): the kind becomes 1
    m.ProjectKind = 1;
    r.AskSaveAs = r.StoredVersion < kFileVersion && !ui.debugMode;
    return r;
}

const std::vector<TUndoPlace>& undoPlaces()
{
    static const std::vector<TUndoPlace> places = {
        {"Bauteil", tagFlaechen, "TPBauteile", "BTTabFlaechen"},
        {"Fenster", tagFenster, "TPFenster", ""},
        {"Technik", tagEnergie, "TPTechnik", ""},
        {"Zone", tagZonen, "TPZonen", ""},
        {"Wärmebrücke", tagWbruecken, "TPWB", ""},
        {"sommerlicher Wärmeschutz", tagRaum, "TPSoWS", ""},
        {"Bauteilaufbau", tagAufbau, "TPBauteile", "BTTabAufbau"},
        {"Fensteraufbau", tagFAufbau, "TPFenster", "FTabAufbau"},
        {"Projektdaten", 0, "TPProjekt", ""},
        {"Einstellungen", 0, "TPEinstellungen", ""},
        {"Grundlagen", 0, "TPGrundlagen", ""},
        {"Verbrauchswerte", 0, "TPGrundlagen", ""},
        {"Bericht", 0, "TPBericht", ""},
    };
    return places;
}

const TUndoPlace* undoPlaceOf(const QString& kind)
{
    for (const TUndoPlace& p : undoPlaces())
        if (kind == QString::fromUtf8(p.kind))
            return &p;
    return nullptr;
}

} // namespace wb::window4108
