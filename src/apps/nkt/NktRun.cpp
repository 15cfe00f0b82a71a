#include "apps/nkt/NktRun.h"
#include "shell/base/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

namespace wb::nkt {

using namespace wb::project::sows;

std::array<std::optional<TMonthlyClimate>, 3> LoadClimates(const QString& folder, QString& error)
{
    std::array<std::optional<TMonthlyClimate>, 3> out;
    for (int r = 1; r <= 3; ++r) {
        QFile f(QDir(folder).filePath(ClimateFileName(r)));
        if (!f.exists())
            continue;
        if (f.size() > 1024 * 1024 || !f.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("Die Klimadatei \"%1\" kann nicht gelesen werden.").arg(ClimateFileName(r));
            return {};
        }
        TMonthlyClimate c;
        QString e;
        if (!ParseMonthlyClimate(f.readAll(), c, e)) {
            error = ClimateFileName(r) + QStringLiteral(": ") + e;
            return {};
        }
        out[std::size_t(r - 1)] = c;
    }
    return out;
}

bool SimulateRoom(const TSoWSInput& input, const std::array<std::optional<TMonthlyClimate>, 3>& climates,
                  TNktResults& out, QString& error)
{
    TSoWSInput in = input;
    if (!in.HasVentilation && in.Room.Gebaeudeart == 2)
        in.Ventilation = {144, 4.0, 0.24, 7.0, 18.0, 3.0, 2.0, 5.0};
    const int region = in.Room.Klimazone;
    if (!climates[std::size_t(region - 1)]) {
        error = QStringLiteral("Für die Sommerklimaregion %1 liegen keine Klimadaten vor (%2).")
                    .arg(QChar(u'A' + region - 1))
                    .arg(ClimateFileName(region));
        return false;
    }
    out = TNktResults{};
    out.Region = region;
    for (int r = 0; r < 3; ++r) {
        if (!climates[std::size_t(r)])
            continue;
        const TRoomModel room = BuildRoomModel(in, *climates[std::size_t(r)]);
        if (r == region - 1) {
            out.Net = room.Net;
            out.Htr_op = room.Htr_op;
        }
        out.Regions[std::size_t(r)] =
            SimulateRegion(in, room, HourlyTemperature(*climates[std::size_t(r)]), in.Room.Grenztemperatur[std::size_t(r)]);
    }
    const TRegionResult& rr = out.Regions[std::size_t(region - 1)];
    out.Existing = rr.DegreeHoursUse;
    out.Maximum = in.Room.Gebaeudeart == 2 ? in.Room.MaxNichtWohn : in.Room.MaxWohn;
    return true;
}

QByteArray ResultText(const TSoWSInput& in, const TNktResults& r, const QString& date)
{
    const TRegionResult& rr = r.Regions[std::size_t(r.Region - 1)];
    QStringList l;
    l << QStringLiteral("Simulation sommerlicher Wärmeschutz (Stundenverfahren DIN EN ISO 13790, 5R1C)");
    l << QStringLiteral("Datum\t") + date;
    l << QStringLiteral("Sommerklimaregion\t") + QChar(u'A' + r.Region - 1);
    l << QStringLiteral("Gebäudeart\t") + (in.Room.Gebaeudeart == 2 ? QStringLiteral("Nichtwohngebäude") : QStringLiteral("Wohngebäude"));
    l << QStringLiteral("Grenztemperatur (°C)\t") + QString::asprintf("%.1f", in.Room.Grenztemperatur[std::size_t(r.Region - 1)]);
    l << QStringLiteral("Nettogrundfläche (m²)\t") + QString::asprintf("%.2f", in.Room.NettoFlaeche);
    l << QStringLiteral("Nettovolumen (m³)\t") + QString::asprintf("%.2f", in.Room.NettoVolumen);
    l << QStringLiteral("wirksame Wärmekapazität (kJ/K)\t") + QString::asprintf("%.1f", r.Net.Cm / 1000.0);
    l << QStringLiteral("Transmission opak (W/K)\t") + QString::asprintf("%.3f", r.Htr_op);
    l << QStringLiteral("Transmission Fenster (W/K)\t") + QString::asprintf("%.3f", r.Net.Htr_w);
    l << QStringLiteral("max. operative Raumtemperatur (°C)\t") + QString::asprintf("%.2f", rr.MaxTemperature);
    l << QStringLiteral("Stunden über der Grenztemperatur (h)\t") + QString::number(rr.HoursAbove);
    l << QStringLiteral("vorhandene Übertemperaturgradstunden (Kh/a)\t") + QString::asprintf("%.1f", r.Existing);
    l << QStringLiteral("max. zulässige Übertemperaturgradstunden (Kh/a)\t") + QString::asprintf("%.1f", r.Maximum);
    return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QByteArray Grafik1(const TNktResults& r)
{
    const TRegionResult& rr = r.Regions[std::size_t(r.Region - 1)];
    QByteArray out = "Tag;max. Raumtemperatur\r\n";
    for (int d = 0; d < 365; ++d)
        out += QString::asprintf("%d;%.2f\r\n", d + 1, rr.DailyMax[std::size_t(d)]).toLatin1();
    return out;
}

QByteArray Grafik2(const TNktResults& r)
{
    QByteArray out = "Tag;A Nutzung;A ausserhalb;B Nutzung;B ausserhalb;C Nutzung;C ausserhalb\r\n";
    for (int d = 0; d < 365; ++d) {
        out += QByteArray::number(d + 1);
        for (const TRegionResult& rr : r.Regions)
            out += QString::asprintf(";%.1f;%.1f", rr.DailyUse[std::size_t(d)], rr.DailyOther[std::size_t(d)]).toLatin1();
        out += "\r\n";
    }
    return out;
}

namespace {

void say(const QString& s)
{
    std::fputs(qUtf8Printable(s + QLatin1Char('\n')), stderr);
}

bool writeAtomic(const QString& path, const QByteArray& bytes)
{
    wb::SafeSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commitChecked();
}

} // namespace

int RunNkt(const QStringList& args, const QString& climateFolder)
{
    if (args.size() < 2 || args.size() > 3 || (args.size() == 3 && args[2] != QLatin1String("-v"))) {
        say(QStringLiteral("Aufruf: nkt ttmmjj Ordner [-v]"));
        return 2;
    }
    static const QRegularExpression date(QStringLiteral("^\\d{6}$"));
    if (!date.match(args[0]).hasMatch()) {
        say(QStringLiteral("Das Datum \"%1\" hat nicht die Form ttmmjj.").arg(args[0].left(20)));
        return 2;
    }
    const QString folder = args[1];
    if (!QDir(folder).exists()) {
        say(QStringLiteral("Der Ordner \"%1\" fehlt.").arg(folder));
        return 2;
    }
    const bool verbose = args.size() == 3;
    QDir dir(folder);
    for (const char* n : {kResult, kGrafik1, kGrafik2})
        QFile::remove(dir.filePath(QString::fromLatin1(n)));
    TSoWSInput in;
    QString error;
    if (!ReadSoWSInput(folder, in, error)) {
        say(error);
        return 3;
    }
    const auto climates = LoadClimates(climateFolder, error);
    if (!error.isEmpty()) {
        say(error);
        return 4;
    }
    TNktResults r;
    if (!SimulateRoom(in, climates, r, error)) {
        say(error);
        return 4;
    }
    // the result file last: its presence means a complete run
    if (!writeAtomic(dir.filePath(QString::fromLatin1(kGrafik1)), Grafik1(r))
        || !writeAtomic(dir.filePath(QString::fromLatin1(kGrafik2)), Grafik2(r))
        || !writeAtomic(dir.filePath(QString::fromLatin1(kResult)), ResultText(in, r, args[0]))) {
        say(QStringLiteral("Die Ergebnisse können nicht in \"%1\" geschrieben werden.").arg(folder));
        return 5;
    }
    if (verbose)
        std::printf("%s\n", qUtf8Printable(QString::asprintf("%.1f / %.1f Kh/a", r.Existing, r.Maximum)));
    return 0;
}

} // namespace wb::nkt
