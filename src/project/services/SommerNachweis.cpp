#include "project/services/SommerNachweis.h"

#include "project/services/ProjectServices.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

namespace wb::project {

namespace {

[[noreturn]] void rangeError()
{
    throw EGUIException(QStringLiteral("Fehler bei Bereichsprüfung"));
}

QString roomText(const QString& name, const char* rest)
{
    return QStringLiteral("sommerlicher WS Raum \"") + name + QStringLiteral("\"") + QString::fromUtf8(rest);
}

// [residential, other][region A..C][night ventilation][light, medium, heavy]
constexpr float kS1[2][3][3][3] = {
    {{{0.071f, 0.080f, 0.087f}, {0.098f, 0.114f, 0.125f}, {0.128f, 0.160f, 0.181f}},
     {{0.056f, 0.067f, 0.074f}, {0.088f, 0.103f, 0.113f}, {0.117f, 0.152f, 0.171f}},
     {{0.041f, 0.054f, 0.061f}, {0.078f, 0.092f, 0.101f}, {0.105f, 0.143f, 0.160f}}},
    {{{0.013f, 0.020f, 0.025f}, {0.071f, 0.089f, 0.101f}, {0.090f, 0.135f, 0.170f}},
     {{0.007f, 0.013f, 0.018f}, {0.060f, 0.081f, 0.092f}, {0.082f, 0.124f, 0.158f}},
     {{0.000f, 0.006f, 0.011f}, {0.048f, 0.072f, 0.083f}, {0.074f, 0.113f, 0.145f}}},
};

} // namespace

float SommerS1(int kind, int region, int nLuft2, int bauteiltyp)
{
    if (region < 1 || region > 3 || nLuft2 < 0 || nLuft2 > 2 || bauteiltyp < 1 || bauteiltyp > 3)
        rangeError();
    return kS1[kind == 2 ? 1 : 0][region - 1][nLuft2][bauteiltyp - 1];
}

void SommerFensterSummen(const std::vector<TSommerFensterZeile>& fenster, TSommerNachweisErgebnis& r)
{
    for (const TSommerFensterZeile& w : fenster) {
        if (w.Ausrichtung < 0 || w.Ausrichtung > 9)
            rangeError();
        r.Fenster.push_back(w);
        r.Aw += w.Aw;
        if (w.g <= 0.4001f)
            r.Awsv += w.Aw;
        r.SumAwgFc += w.Aw * w.g * w.Fc;
        const bool vertical = w.Neigung > 60.0f;
        if (w.Ausrichtung == 1) {
            if (vertical)
                r.Aw15 += w.Aw;
            else
                r.Awneig += w.Aw;
        } else if (vertical) {
            r.Aw10 += w.Aw;
        } else {
            r.Awneig += w.Aw;
        }
        if (vertical && (w.Ausrichtung == 1 || w.Ausrichtung == 2 || w.Ausrichtung == 8))
            r.Awnord += w.Aw;
    }
    const float areas[3] = {r.Aw10, r.Aw15, r.Awneig};
    const float limits[3] = {0.10f, 0.15f, 0.07f};
    for (int i = 0; i < 3; ++i) {
        r.Anteil[std::size_t(i)] = r.AG > 0 ? areas[i] / r.AG : 0.0f;
        r.NachweisNoetig[std::size_t(i)] = !(areas[i] / r.AG <= limits[i]);
    }
}

TSommerNachweisErgebnis BerechneSommerNachweis(const TSommerRaumEingabe& in, int kind)
{
    TSommerNachweisErgebnis r;
    r.Raum = in.Name;
    r.AG = in.Flaeche;
    if (in.Flaeche < 0.001f)
        throw EGUIException(roomText(in.Name, ": Es wurde keine Grundfläche eingetragen."));
    if (in.Klimaregion > 3)
        rangeError();
    SommerFensterSummen(in.Fenster, r);
    if (r.Aw < 0.001f)
        throw EGUIException(roomText(in.Name, ": Es wurden keine Fenster eingetragen."));
    r.Svorh = r.AG > 0 ? r.SumAwgFc / r.AG : 0.0f;
    r.fneig = r.Aw > 0 ? r.Awneig / r.Aw : 0.0f;
    r.fnord = r.Aw > 0 ? r.Awnord / r.Aw : 0.0f;
    r.fWG = r.Aw / r.AG;
    float szul = 0;
    if (in.Klimaregion > 0) {
        r.HasS1 = true;
        r.S1 = SommerS1(kind, in.Klimaregion, in.NLuft2, in.Bauteiltyp);
        szul += r.S1;
    }
    r.S2 = kind == 2 ? 0.03f - 0.115f * r.fWG : 0.06f - 0.231f * r.fWG;
    szul += r.S2;
    r.S3 = 0.03f * r.Awsv / r.Aw;
    szul += r.S3;
    r.S4 = -0.035f * r.fneig;
    szul += r.S4;
    r.S5 = 0.1f * r.fnord;
    szul += r.S5;
    if (in.PassiveCooling) {
        if (in.Bauteiltyp == 1)
            r.S6 = 0.02f;
        else if (in.Bauteiltyp == 2)
            r.S6 = 0.04f;
        else if (in.Bauteiltyp == 3)
            r.S6 = 0.06f;
    }
    szul += r.S6;
    r.Szul = szul;
    r.Erfuellt = !(r.Svorh > r.Szul);
    return r;
}

std::vector<TSommerFensterZeile> SommerFensterZeilen(wb::shell::MemTable& raum, wb::shell::MemTable& flaechen,
                                                    wb::shell::MemTable& fAufbau, wb::shell::MemTable& fenster, int kind)
{
    auto num = [&raum](const QString& name, double fallback) {
        wb::shell::Field f = raum.findField(name);
        return !f.isValid() || f.isNull() ? fallback : f.asFloat();
    };
    const QString room = raum.fieldByName(QStringLiteral("Bauteilname")).asString();
    std::vector<TSommerFensterZeile> lines;
    for (int n = 1; n <= 4; ++n) {
        const QString k = QString::number(n);
        const int fid = int(num(QStringLiteral("FID") + k, 0));
        if (fid <= 0)
            continue;
        const QVariant w = fenster.lookup(QStringLiteral("ID"), {fid}, QStringLiteral("Bauteilname;BauteilNr;AufbauID"));
        if (!w.isValid())
            continue;
        const QVariantList wv = w.toList();
        TSommerFensterZeile z;
        z.Nr = n;
        z.FID = fid;
        z.Name = wv.value(0).toString();
        z.Aw = float(num(QStringLiteral("Aw") + k, 0));
        z.Fc = float(num(QStringLiteral("Fc") + k, 1));
        z.FcTyp = int(num(QStringLiteral("FcTyp") + k, 1));
        const QVariant c = flaechen.lookup(QStringLiteral("ID"), {wv.value(1).toInt()}, QStringLiteral("Neigung;Ausrichtung"));
        if (c.isValid()) {
            const QVariantList cv = c.toList();
            z.Neigung = cv.value(0).toFloat();
            const int a = cv.value(1).toInt();
            z.Ausrichtung = kind == 1 ? a : ConvertAusrichtung(a);
        }
        const QVariant g = fAufbau.lookup(QStringLiteral("ID"), {wv.value(2).toInt()}, QStringLiteral("ID;g"));
        if (!g.isValid() || wv.value(2).isNull())
            throw EGUIException(roomText(room, ": Fenster ") + z.Name + QStringLiteral(" ist kein Aufbau zugeordnet!"));
        z.g = g.toList().value(1).toFloat();
        lines.push_back(z);
    }
    return lines;
}

TSommerNachweisErgebnis SommerNachweisRaum(wb::shell::MemTable& raum, wb::shell::MemTable& flaechen,
                                           wb::shell::MemTable& fAufbau, wb::shell::MemTable& fenster, int kind,
                                           int klimaregion)
{
    auto num = [&raum](const QString& name, double fallback) {
        wb::shell::Field f = raum.findField(name);
        return !f.isValid() || f.isNull() ? fallback : f.asFloat();
    };
    TSommerRaumEingabe in;
    in.Name = raum.fieldByName(QStringLiteral("Bauteilname")).asString();
    in.Flaeche = float(num(QStringLiteral("Flaeche"), 0));
    in.Bauteiltyp = int(num(QStringLiteral("Bauteiltyp"), 2));
    in.NLuft2 = int(num(QStringLiteral("NLuft2"), 0));
    in.PassiveCooling = num(QStringLiteral("bPassiveCooling"), 0) != 0;
    in.Klimaregion = klimaregion;
    if (in.Flaeche < 0.001f)
        throw EGUIException(roomText(in.Name, ": Es wurde keine Grundfläche eingetragen."));
    in.Fenster = SommerFensterZeilen(raum, flaechen, fAufbau, fenster, kind);
    return BerechneSommerNachweis(in, kind);
}

} // namespace wb::project
