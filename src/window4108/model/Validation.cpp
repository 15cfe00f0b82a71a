#include "window4108/model/Validation.h"

#include "calc4108/core/CalcTypes.h"
#include "calc4108/plant/PlantTypes.h"
#include "shell/data/MemTable.h"
#include "shell/util/IniList.h"

#include <QDir>
#include <QFileInfo>

namespace wb::window4108 {

TValidationPair validationPair(const wb::calc4108::TVariantCalcData& d, const wb::calc4108::TCalcVariant& v,
                               const wb::calc4108::plant::PlantResult& p)
{
    TValidationPair r;
    TValidationValues& g = r.Gebaeude;
    g.Ve = float(d.VeTotal);
    g.V = float(d.VTotal);
    g.An = float(d.AN);
    g.AHuelle = float(d.AEnvelope);
    g.Aw = float(d.AAW); // exterior walls
    g.Af = float(d.AWindows); // windows and further transparent areas are one total here
    g.Ht = float(d.HTTotal);
    g.Qi = float(d.QiUsedYear);
    g.Qs = float(d.QsUsedYear);
    g.Qt = float(d.QtYear);
    g.Qv = float(d.QvYear);
    g.Qh = float(d.Qh);
    g.Qtw = float(d.qtwSumme * d.AN);
    g.Qe = float(d.QE);
    g.Qp = float(d.Qp);
    g.Qh_e = float(p.QHE);
    g.Qh_he = float(p.QHHE);
    g.Qtw_e = float(p.QTWE);
    g.Qtw_he = float(p.QTWHE);
    g.Qc = float(p.QKuehlung);
    g.Qh_outg = float(p.QHBedarf);
    g.Qtw_outg = float(p.QTWBedarf);
    g.Qv_aux = float(p.QLHE);
    g.Berechnet = true;

    TValidationValues& f = r.Referenz;
    f.Ve = g.Ve;
    f.V = g.V;
    f.An = g.An;
    f.AHuelle = g.AHuelle;
    f.Aw = g.Aw;
    f.Af = g.Af;
    f.Ht = float(d.HTRefJan);
    f.Qi = float(v.QiUsedRefYear);
    f.Qs = float(v.QsUsedRefYear);
    f.Qt = float(v.QtRefYear);
    f.Qv = float(v.QvRefYear);
    f.Qh = float(v.QhRef);
    f.Qtw = float(v.QtwRef * d.AN);
    f.Qe = float(v.QERef);
    f.Qp = float(p.QpRef * p.Reduktionsfaktor);
    f.Qh_e = float(p.QHEref);
    f.Berechnet = true;
    return r;
}

bool saveValidierung(wb::shell::MemTable& t, const QString& version, const QString& id, const QDate& date,
                     const TValidationPair& rows, const TValidationHooks& hooks)
{
    if (!t.active())
        t.open();
    const QString key = QStringLiteral("Version;ProjektID;IsRef");
    if (t.locate(key, QVariantList{version, id, true})) {
        if (!hooks.Ask || !hooks.Ask(QStringLiteral("Es liegt schon ein Eintrag für Projekt ") + id +
                                     QStringLiteral(" vor. Sollen die Daten überschrieben werden?")))
            return false;
        t.deleteRecord();
        if (t.locate(key, QVariantList{version, id, false}))
            t.deleteRecord();
    }
    for (const bool isRef : {false, true}) {
        if (hooks.Message)
            hooks.Message((isRef ? QString::fromUtf8("Validierung Referenzgebäude ") : QString::fromUtf8("Validierung Gebäude ")) +
                          id + QStringLiteral(" eingetragen."));
        const TValidationValues& w = isRef ? rows.Referenz : rows.Gebaeude;
        t.append();
        const auto set = [&t](const char* field, const QVariant& value) {
            t.fieldByName(QString::fromLatin1(field)).setValue(value);
        };
        set("Version", version);
        set("ProjektID", id);
        set("Typ", 1);
        set("Datum", date);
        set("IsRef", isRef);
        const std::pair<const char*, float> values[] = {
            {"Ve", w.Ve},           {"V", w.V},               {"An", w.An},           {"AHuelle", w.AHuelle},
            {"Aw", w.Aw},           {"Af", w.Af},             {"Ht", w.Ht},           {"Qi", w.Qi},
            {"Qs", w.Qs},           {"Qt", w.Qt},             {"Qv", w.Qv},           {"Qh", w.Qh},
            {"Qtw", w.Qtw},         {"Qe", w.Qe},             {"Qp", w.Qp},           {"Qh_e", w.Qh_e},
            {"Qh_he", w.Qh_he},     {"Qtw_e", w.Qtw_e},       {"Qtw_he", w.Qtw_he},   {"Qc", w.Qc},
            {"Qc_e", w.Qc_e},       {"Qc_he", w.Qc_he},       {"Qh_outg", w.Qh_outg}, {"Qtw_outg", w.Qtw_outg},
            {"Qc_outg", w.Qc_outg}, {"Ql", w.Ql},             {"Ql_e", w.Ql_e},       {"Qh_ac", w.Qh_ac},
            {"Qh_ac_aux", w.Qh_ac_aux}, {"Qc_ac", w.Qc_ac},   {"Qc_ac_aux", w.Qc_ac_aux}, {"Qv_aux", w.Qv_aux}};
        for (const auto& [field, value] : values)
            set(field, double(value));
        t.post();
    }
    return true;
}

QString validationInput(const QString& dataDir, const QString& programDir, const QString& fileName)
{
    for (const QString& dir : {dataDir, programDir}) {
        if (dir.isEmpty())
            continue;
        const QString path = QDir(dir).filePath(QStringLiteral("Validierung/") + fileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString validationOutput(const QString& dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("Validierung/validation.csv"));
}

QStringList validationProjects(const QByteArray& iniBytes)
{
    wb::util::TIniList ini;
    ini.SetText(iniBytes);
    QStringList lines, out;
    ini.ReadSectionValues(QStringLiteral("WG4108"), &lines);
    for (const QString& l : lines) {
        const int eq = int(l.indexOf(u'='));
        const QString v = (eq >= 0 ? l.mid(eq + 1) : l).trimmed();
        if (!v.isEmpty())
            out << v;
    }
    return out;
}

} // namespace wb::window4108
