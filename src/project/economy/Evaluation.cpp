// The evaluation of a variant after its balance: the steps around the pricing and consumption
// rows (recommendations, typical-consumption factor, comparison values, correction factor
// consumption/demand, electricity rows) and their order.
#include "project/economy/TProjectEconomy.h"

#include "shell/base/Exceptions.h"

#include <QLocale>
#include <cmath>

namespace wb::project {

using shell::MemTable;

namespace {

double num(MemTable& t, const QString& field)
{
    const int f = t.fieldIndex(field);
    return f < 0 ? 0.0 : t.field(f).asFloat();
}

bool on(MemTable& t, const QString& field)
{
    const int f = t.fieldIndex(field);
    return f >= 0 && t.field(f).asBoolean();
}

QString text(MemTable& t, const QString& field)
{
    const int f = t.fieldIndex(field);
    return f < 0 ? QString() : t.field(f).asString();
}

QString threeDecimals(double v)
{
    QLocale german(QLocale::German, QLocale::Germany);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    return german.toString(v, 'f', 3);
}

void checkRange(int v)
{
    if (v < 0 || v >= 30)
        throw EWarmbauException(QStringLiteral("Fehler bei Bereichsprüfung"));
}

const QString kTypMessage = QStringLiteral("Für das Gebäude muss noch ein passender Gebäudetyp ausgewählt werden.");

} // namespace

void TProjectEconomy::CalcEmpfehlungen(int v)
{
    checkRange(v);
    MemTable& p = projekt();
    if (int(num(p, QStringLiteral("Modus"))) != 4)
        return;
    bool any = false;
    for (int n = 1; n <= 3 && !any; ++n)
        any = !text(p, QStringLiteral("ModBau%1").arg(n)).trimmed().isEmpty() &&
              !text(p, QStringLiteral("ModBesch%1").arg(n)).trimmed().isEmpty();
    for (const char* tip : {"VTipp1", "VTipp2", "VTippA", "VTippB", "VTippC", "VTippD", "VTippE"})
        any = any || !text(p, QString::fromLatin1(tip)).isEmpty();
    if (any)
        VarErgebnis[std::size_t(v)].Empfehlungen = true; // never cleared here
}

void TProjectEconomy::CalcTypFaktor(int v)
{
    checkRange(v);
    TVarErgebnis& e = VarErgebnis[std::size_t(v)];
    const double qh = e.QEHeizung, qw = e.QEWarmwasser;
    const double f = e.AN > 0.01f ? 1.3 / (1 + (qh / e.AN) / 500) - 0.2 : 1.0;
    e.TypFaktor = qh > 0.001 ? float((qh * f + qw) / (qh + qw)) : 1.0f;
}

void TProjectEconomy::CalcVergleichswerte(int v)
{
    checkRange(v);
    MemTable& p = projekt();
    TVarErgebnis& e = VarErgebnis[std::size_t(v)];
    // a catalogue without any building type leaves no type to choose: no comparison values,
    // the calculation goes on
    if (m_nwgTyp && m_nwgTyp->active() && m_nwgTyp->isEmpty())
        return;
    const int share[3] = {int(num(p, QStringLiteral("GTypAnteil1"))), int(num(p, QStringLiteral("GTypAnteil2"))),
                          int(num(p, QStringLiteral("GTypAnteil3")))};
    if (share[0] + share[1] + share[2] != 100)
        throw EGUIException(QStringLiteral("Die Summer der Anteile an den Hauptnutzungen ergibt nicht 100%."));
    // the type's two comparison values; false when it is not found
    auto values = [&](const QString& type, double& heat, double& power) {
        bool ok = false;
        const int id = type.trimmed().toInt(&ok);
        if (!ok)
            throw EGUIException(kTypMessage);
        if (!m_nwgTyp || !m_nwgTyp->active())
            return false;
        const QVariant r = m_nwgTyp->lookup(QStringLiteral("ID"), {id}, QStringLiteral("EVKH2;EVKS2"));
        const QVariantList l = r.toList();
        if (!r.isValid() || l.size() != 2)
            return false;
        heat = l[0].toDouble();
        power = l[1].toDouble();
        return true;
    };
    try {
        double heat = 0, power = 0;
        if (!values(text(p, QStringLiteral("Gebaeudetyp")), heat, power))
            throw EGUIException(kTypMessage);
        e.VergleichWaerme = float(share[0] * heat / 100);
        e.VergleichStrom = float(share[0] * power / 100);
        for (int n = 2; n <= 3; ++n) {
            const QString type = text(p, QStringLiteral("Gebaeudetyp%1").arg(n));
            if (type.isEmpty() || !values(type, heat, power))
                continue;
            e.VergleichWaerme += float(share[n - 1] * heat / 100);
            e.VergleichStrom += float(share[n - 1] * power / 100);
        }
    } catch (const std::exception&) {
        throw EGUIException(kTypMessage);
    }
}

void TProjectEconomy::CalcKorrekturfaktor(int v)
{
    checkRange(v);
    MemTable& p = projekt();
    TVarOeko& o = VarOeko[std::size_t(v)];
    TVarErgebnis& e = VarErgebnis[std::size_t(v)];
    const TVarErgebnis& master = VarErgebnis[0];
    const bool isfp = on(p, QStringLiteral("UseISFP"));
    const bool rows = VerbrauchsDaten.Zeilen > 0;
    if (rows) {
        if (v == 0 && (on(p, QStringLiteral("UseEVFaktor")) || isfp) && e.QEHeizung > 0 && e.VerbrauchGesamt > 0) {
            const TVarOeko& mo = VarOeko[0];
            const bool kind1 = m_model.ProjectKind == 1;
            const bool withWater = e.VerbrauchWarmwasserRoh > 0;
            double demand = 0;
            if (kind1)
                demand = double(master.QEHeizung) + (withWater ? double(master.QEWarmwasser) : 0.0);
            else
                for (int c = 1; c < kCarriers; ++c)
                    demand += double(mo.MengeHeizung[std::size_t(c)]) +
                              (withWater ? double(mo.MengeWarmwasser[std::size_t(c)]) : 0.0);
            const double consumption = on(p, QStringLiteral("UseKlimaEVFaktor")) || isfp ? double(e.VerbrauchGesamt)
                                                                                         : double(e.VerbrauchGesamtRoh);
            const double f = double(master.AN) * consumption / demand;
            // no demand to compare with: the factor stays as reset
            if (demand > 0 && std::isfinite(f))
                EVFaktor = float(f);
            if (master.Qp > 0.01f && Message) {
                Message(QStringLiteral("Bei der Berechnung der Wirtschaftlichkeit und der Emissionen wird ein "
                                       "Korrekturfaktor Verbrauch/Bedarf = %1 angesetzt.")
                            .arg(threeDecimals(EVFaktor)),
                        1);
                if (EVFaktor < 0.5f || EVFaktor > 2.0f)
                    Message(QStringLiteral("Der Angesetzte Korrekturfaktor Verbrauch/Bedarf liegt außerhalb sinnvoller "
                                           "Grenzen und sollte überprüft werden!"),
                            2);
            }
        }
    } else if (isfp) {
        EVFaktor = master.TypFaktor;
        if (v == 0 && Message)
            Message(QStringLiteral("Es wurden keine Verbrauchswerte eingegeben, daher wird der \"typische Verbrauch\" "
                                   "nach dem Verfahren iSFP/IWU berechnet. Der Korrekturfaktor für den Istzustand "
                                   "beträgt %1.")
                        .arg(threeDecimals(EVFaktor)),
                    2);
    }
    float k = EVFaktor;
    if (isfp && v != 0) {
        k = e.TypFaktor;
        QString name;
        try {
            const int index = m_model.VIndexOf(v);
            if (index >= 0 && index < m_model.VariantNames.size())
                name = m_model.VariantNames.at(index);
        } catch (const std::exception&) {
            // a variant without entry has no name
        }
        if (Message)
            Message(QStringLiteral("Der Korrekturfaktor Verbrauch/Bedarf für die Variante \"") + name +
                        QStringLiteral("\" beträgt %1.").arg(threeDecimals(k)),
                    1);
    }
    o.Energiekosten = (o.Energiekosten - o.Grundkosten) * k + o.Grundkosten;
    o.EnergiekostenBasis = (o.EnergiekostenBasis - o.Grundkosten) * k + o.Grundkosten;
    o.CO2 *= k;
    o.SO2 *= k;
    o.NOx *= k;
    const int ref = o.RefVariante;
    const float refCost = ref >= 0 && ref < int(VarOeko.size()) ? VarOeko[std::size_t(ref)].Energiekosten : 0.0f;
    o.Kosteneinsparung = refCost - o.Energiekosten;
    o.KostenProKWh = std::fabs(o.Endenergieeinsparung) > 0.1f ? o.Kapitalkosten / o.Endenergieeinsparung : o.Kapitalkosten;
    o.Amortisation = std::fabs(o.Kosteneinsparung) > 0.1f ? float(o.NDBau) * o.Kapitalkosten / o.Kosteneinsparung : 0.0f;
    for (int c = 1; c < kCarriers; ++c) {
        const std::size_t i = std::size_t(c);
        o.ArbeitsKosten[i] *= k;
        o.Kosten[i] = o.ArbeitsKosten[i] + o.GrundKosten[i];
    }
}

void TProjectEconomy::CalcStromZeilen(int v)
{
    checkRange(v);
    MemTable& p = projekt();
    TVarOeko& o = VarOeko[std::size_t(v)];
    TVarErgebnis& e = VarErgebnis[std::size_t(v)];
    TStromVerbrauchsDaten& d = StromVerbrauchsDaten;
    const int startField = p.fieldIndex(QStringLiteral("VStartStrom"));
    const QDate entered = startField < 0 ? QDate() : p.field(startField).asDate();
    const QString period = entered.toString(QStringLiteral("MM.yyyy"));
    d.Verbrauch[1] = float(num(p, QStringLiteral("VStrom")));
    if (d.Verbrauch[1] < 0.1f)
        throw EGUIException(QStringLiteral("Für die angegebene Verbrauchsperiode ab ") + period +
                            QStringLiteral(" wurde kein Stromverbrauch eingegeben."));
    const int m = int(num(p, QStringLiteral("VModus4StromDauer")));
    if (m <= 0)
        throw EGUIException(QStringLiteral("Die Dauer der Stromverbrauchsabrechnung (VModus4StromDauer) muss mindestens "
                                           "einen Monat betragen."));
    const QDate start = entered.isValid() ? QDate(entered.year(), entered.month(), 1) : QDate();
    const QDate end = start.addMonths(m).addDays(-1);
    d.Start[1] = QDateTime(start, QTime(0, 0), Qt::UTC);
    d.Von[1] = start.toString(QStringLiteral("dd.MM.yyyy"));
    d.Ende[1] = QDateTime(end, QTime(0, 0), Qt::UTC);
    d.Bis[1] = end.toString(QStringLiteral("dd.MM.yyyy"));
    const double annual = 12.0 / m;
    // use flags of the electricity mix
    const bool heating = on(p, QStringLiteral("VStromH")), water = on(p, QStringLiteral("VStromWW")),
               cooling = on(p, QStringLiteral("VStromK"));
    if (heating || water || cooling)
        o.Nutzung[0][10] = true;
    o.Nutzung[1][10] = o.Nutzung[1][10] || heating;
    o.Nutzung[3][10] = o.Nutzung[3][10] || water;
    o.Nutzung[5][10] = o.Nutzung[5][10] || cooling;
    // vacancy
    d.Leerstand[1] = float(num(p, QStringLiteral("VLeerStrom")));
    d.SummeLeerstand += d.Leerstand[1];
    if (d.Leerstand[1] > 0.3001f)
        throw EGUIException(QStringLiteral("Für die angegebene Verbrauchsperiode ab ") + period +
                            QStringLiteral(" wurde ein zu hoher Leerstandsfaktor ermittelt. (Mehr als 30% Leerstand sind "
                                           "nicht zulässig.)"));
    if (d.Leerstand[1] > 0.001f && d.Leerstand[1] < 0.0501f) {
        d.Leerstand[1] = 0;
        if (Message)
            Message(QStringLiteral("Für die angegebene Verbrauchsperiode ab ") + period +
                        QStringLiteral(" wurde der Leerstand vernachlässigt (< 5%)."),
                    1);
    }
    // an area of zero would give infinite specific values
    if (e.AN < 0.0001f)
        throw EGUIException(QStringLiteral("Die Nettogrundfläche ist Null, es kann kein flächenbezogener Verbrauch "
                                           "berechnet werden."));
    const float fp = ETRfp[10];
    d.ZuschlagLeerstand += d.Verbrauch[1] * d.Leerstand[1];
    d.Spez[1] = float(d.Verbrauch[1] / e.AN * annual);
    d.Prim[1] = d.Spez[1] * fp;
    e.VerbrauchStrom += d.Spez[1];
    float prim = d.Prim[1];
    if (d.ZuschlagLeerstand > 0.01f) {
        d.Von[2] = d.Von[1];
        d.Bis[2] = d.Bis[1];
        d.Start[2] = d.Start[1];
        d.Ende[2] = d.Ende[1];
        d.Verbrauch[2] = d.ZuschlagLeerstand;
        d.Spez[2] = float(d.Verbrauch[2] / e.AN * annual);
        d.Prim[2] = d.Spez[2] * fp;
        d.Leerstand[2] = -1;
        e.VerbrauchStrom += d.Spez[2];
        prim += d.Prim[2];
    }
    e.PrimGesamt += prim;
}

void TProjectEconomy::CalcVerbrauchswerte(int v)
{
    checkRange(v);
    MemTable& p = projekt();
    TVarErgebnis& e = VarErgebnis[std::size_t(v)];
    CalcEmpfehlungen(v);   // 1
    CalcInvestition(v);    // 2
    CalcEnergiepreise(v);  // 3
    CalcEnergiekosten(v);  // 4
    CalcTypFaktor(v);      // 5
    CalcOekoErgebnis(v);   // 6
    // 7. the consumption sums
    e.VerbrauchGesamt = e.VerbrauchHeizung = e.VerbrauchWarmwasser = 0;
    e.PrimGesamt = e.PrimHeizung = e.PrimWarmwasser = 0;
    e.VerbrauchGesamtRoh = e.VerbrauchHeizungRoh = e.VerbrauchWarmwasserRoh = 0;
    e.VerbrauchStrom = e.VergleichWaerme = e.VergleichStrom = 0;
    if (v == 0)
        EVFaktor = 1.0f;
    const bool nonResidential = m_model.ProjectKind == 2;
    if (nonResidential)
        CalcVergleichswerte(v); // 8
    const bool wanted = Verbrauchsausweis || on(p, QStringLiteral("UseEVFaktor")) || on(p, QStringLiteral("UseISFP")) ||
                        num(p, QStringLiteral("VGes1")) > 0.01 || num(p, QStringLiteral("VGes2")) > 0.01;
    if (!wanted)
        return;
    if (CalcVerbrauchsZeilen(v)) // 9
        CalcKorrekturfaktor(v);  // 10
    if (nonResidential)
        CalcStromZeilen(v); // 11
}

} // namespace wb::project
