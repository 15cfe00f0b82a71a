#include "project/persist/VariantAsProject.h"

#include "project/model/ProjectModel.h"
#include "shell/base/Exceptions.h"
#include "shell/data/CsvStream.h"
#include "shell/dataext/TableCopy.h"
#include "shell/util/IniList.h"

namespace wb::project {

using namespace wb::shell;

namespace {

QByteArray streamOf(MemTable& t) { return saveTableStream(t, projectStreamFormat()); }

} // namespace

void makeVariantProject(TProjectModel& m, int variant, TPakStreams& pak, const std::vector<TVariantStream>& kinds)
{
    TPrjTables2* set = m.VariantTables(variant);
    if (!set)
        throw EInternException(QStringLiteral("Interner Fehler! Die Tabellen der Variante %1 fehlen.").arg(variant));
    // the variant list of the master data alone
    wb::util::TIniList ini;
    ini.WriteValue(QString::fromLatin1(kSectionVarianten), QString::fromLatin1(kStammdaten), QStringLiteral("0/Stammdaten"));
    pak.RemoveStream(QStringLiteral("INI"));
    pak.AddStream(QStringLiteral("INI"), ini.Text());
    // no report composition
    if (MemTable* ber = m.Tables().CalcBerichtTabelle) {
        auto empty = MemTable::create(ber->name());
        empty->open();
        pak.RemoveStream(QStringLiteral("BER"));
        pak.AddStream(QStringLiteral("BER"), streamOf(*empty));
    }
    // the project record without registration and lock
    {
        MemTable& p = *m.Tables().ProjektTabelle;
        auto copy = MemTable::create(p.name());
        copy->open();
        copyRecords(p, *copy);
        for (copy->first(); !copy->eof(); copy->next()) {
            copy->edit();
            copy->fieldByName(QStringLiteral("RegNr")).clear();
            copy->fieldByName(QStringLiteral("EAWLocked")).setAsBoolean(false);
            copy->post();
        }
        pak.RemoveStream(QStringLiteral("PRJ"));
        pak.AddStream(QStringLiteral("PRJ"), streamOf(*copy));
    }
    // the variant's record as the master data's, 29 empty ones after it
    {
        MemTable& v = *m.Tables().VariantenTabelle;
        auto copy = MemTable::create(v.name());
        copy->open();
        if (!v.locate(QStringLiteral("Nr"), variant))
            throw EInternException(QStringLiteral("Interner Fehler! Die Variante %1 hat keinen Datensatz.").arg(variant));
        copyRecords(v, *copy);
        for (copy->first(); !copy->eof();)
            if (copy->fieldByName(QStringLiteral("Nr")).asInteger() != variant)
                copy->deleteRecord();
            else
                copy->next();
        copy->first();
        copy->edit();
        copy->fieldByName(QStringLiteral("Nr")).setAsInteger(0);
        for (const char* f : {"Investition", "Investition Technik", "Zuschuss einmalig", "Zuschuss jaehrlich",
                              "Zuschuss Laufzeit", "Wartungsanteil"})
            if (Field x = copy->findField(QString::fromLatin1(f)); x.isValid())
                x.clear();
        for (const char* f : {"ZiKfW85", "ZiEinzel"})
            if (Field x = copy->findField(QString::fromLatin1(f)); x.isValid())
                x.setAsBoolean(false);
        copy->post();
        for (int nr = 1; nr < kVariantCount; ++nr) {
            copy->append();
            copy->fieldByName(QStringLiteral("Nr")).setAsInteger(nr);
            copy->post();
        }
        pak.RemoveStream(QStringLiteral("VAR"));
        pak.AddStream(QStringLiteral("VAR"), streamOf(*copy));
    }
    // the tables of all variants out, the variant's in under the master data's names
    for (const TVariantStream& s : kinds)
        for (int nr = 0; nr < kVariantCount; ++nr)
            pak.RemoveStream(QString::fromLatin1(s.prefix) + QString::number(nr));
    for (const TVariantStream& s : kinds) {
        MemTable* view = set->calcView(s.tag);
        if (!view)
            view = set->mainTable(s.tag);
        if (view && view->active())
            pak.AddStream(QString::fromLatin1(s.prefix) + u'0', streamOf(*view));
    }
}

} // namespace wb::project
