#include "project/simulation/SoWSWriter.h"

#include "components/physics/BtCalc.h"
#include "project/services/PhysicsRows.h"
#include "project/services/ProjectServices.h"
#include "project/simulation/SoWSFormat.h"
#include "shell/base/Exceptions.h"
#include "shell/base/SafeFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace wb::project {

using components::TBTDaten;
using shell::MemTable;
using namespace sows;

namespace {

const QString kID = QStringLiteral("ID");
const QString kCRLF = QStringLiteral("\r\n");

double num(MemTable& t, const QString& f)
{
    return t.fieldByName(f).asFloat();
}
int integer(MemTable& t, const QString& f)
{
    return t.fieldByName(f).asInteger();
}
bool flag(MemTable& t, const QString& f)
{
    return t.fieldByName(f).asBoolean();
}
QString text(MemTable& t, const QString& f)
{
    return t.fieldByName(f).asString();
}
QString slot(const char* f, int n)
{
    return QString::fromLatin1(f) + QString::number(n);
}

bool locate(MemTable* t, int id)
{
    return t && t->active() && t->locate(kID, QVariant(id));
}

QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

class Writer {
public:
    explicit Writer(const TSoWSContext& c) : ctx(c), raum(*c.Raum) { roomName = text(raum, QStringLiteral("Bauteilname")); }

    TSoWSFileList run()
    {
        checkRoom();
        for (int n = 1; n <= 4; ++n)
            writeWindow(n, integer(raum, slot("FID", n)));
        for (QString& line : assignments)
            line = QString::number(CountChar(line, QLatin1Char(';')) / 3) + QLatin1Char(';') + line;
        for (int s = 1; s <= 4; ++s)
            writeSurface(s, integer(raum, slot("BID", s)));
        writeSurface(5, integer(raum, QStringLiteral("CeilingID")));
        writeSurface(6, integer(raum, QStringLiteral("FloorID")));
        writeSurface(7, integer(raum, QStringLiteral("IW1ID")));
        writeSurface(8, integer(raum, QStringLiteral("IW2ID")));
        return files();
    }

private:
    [[noreturn]] void refuseRoom(const QString& rest) const
    {
        throw EGUIException(QStringLiteral("Raum ") + quoted(roomName) + rest);
    }

    void checkRoom() const
    {
        const double height = num(raum, QStringLiteral("Height"));
        const double brutto = num(raum, QStringLiteral("ABrutto"));
        const double netto = num(raum, QStringLiteral("Flaeche"));
        const double vnet = num(raum, QStringLiteral("VNet"));
        if (height < 1.5)
            refuseRoom(QStringLiteral(": Die Geschosshöhe muss sinnvoll eingegeben werden."));
        if (brutto < 1 || !(netto < brutto))
            refuseRoom(QStringLiteral(": Die Bruttofläche muss sinnvoll eingegeben werden."));
        if (netto < 1)
            refuseRoom(QStringLiteral(": Die Nettofläche muss sinnvoll eingegeben werden."));
        if (vnet < 1.5 * netto)
            refuseRoom(QStringLiteral(": Das Nettovolumen (Nettofläche * lichte Raumhöhe) muss sinnvoll eingegeben werden."));
    }

    // the construction of a component (positions both tables); false when the component is missing
    bool componentConstruction(int componentId, TBTDaten& d, QString* name = nullptr, int* ausrichtung = nullptr,
                               double* neigung = nullptr)
    {
        if (!locate(ctx.Flaechen, componentId))
            return false;
        MemTable& c = *ctx.Flaechen;
        const QString compName = text(c, QStringLiteral("Bauteilname"));
        if (name)
            *name = compName;
        if (ausrichtung)
            *ausrichtung = integer(c, QStringLiteral("Ausrichtung"));
        if (neigung)
            *neigung = num(c, QStringLiteral("Neigung"));
        if (!locate(ctx.Aufbau, integer(c, QStringLiteral("AufbauID"))))
            throw EGUIException(QStringLiteral("Bauteil ") + quoted(compName)
                                + QStringLiteral(": Es wurde kein gültiger Bauteilaufbau zugeordnet!"));
        d.Clear();
        ctx.CalcConstruction(*ctx.Aufbau, d);
        return true;
    }

    static double shareOf(const TBTDaten& d, int a)
    {
        if (d.FallHigh <= 0)
            return 1.0;
        const double sum = d.Anteil[0] + d.Anteil[1] + d.Anteil[2] + d.Anteil[3];
        return sum > 0 ? d.Anteil[std::size_t(a)] / sum : 0.0;
    }

    void writeWindow(int n, int id)
    {
        if (id <= 0 || !locate(ctx.Fenster, id))
            return;
        MemTable& w = *ctx.Fenster;
        const QString windowName = text(w, QStringLiteral("Bauteilname"));
        const int bauteilNr = integer(w, QStringLiteral("BauteilNr"));
        const double rahmen = num(w, QStringLiteral("Rahmenanteil"));
        if (!locate(ctx.FAufbau, integer(w, QStringLiteral("AufbauID"))))
            throw EGUIException(QStringLiteral("Fenster ") + quoted(windowName)
                                + QStringLiteral(": Es wurde kein gültiger Fensteraufbau zugeordnet!"));
        MemTable& fa = *ctx.FAufbau;
        QString type = QStringLiteral("0");
        double b = 1.0;
        const double fc = num(raum, slot("Fc", n));
        if (fc < 1) {
            type = QStringLiteral("1");
            b = fc;
        }
        int wall = 0;
        for (int k = 1; k <= 4; ++k)
            if (integer(raum, slot("BID", k)) == bauteilNr)
                wall = k;
        if (wall == 0)
            refuseRoom(QStringLiteral(": Jedes Fenster muss einem eingetragenen Bauteil zugeordnet werden."));
        const QString consName = text(fa, QStringLiteral("Bauteilname"));
        const double ug = num(fa, QStringLiteral("Ug"));
        const double uf = num(fa, QStringLiteral("Uf"));
        if (ug < 0.2)
            throw EGUIException(QStringLiteral("Fensteraufbau ") + quoted(consName)
                                + QStringLiteral(": Der Wert Ug für den Fensteraufbau muss angegeben werden."));
        if (uf < 0.2)
            throw EGUIException(QStringLiteral("Fenster ") + quoted(consName)
                                + QStringLiteral(": Der Wert Uf für den Fensteraufbau muss angegeben werden."));
        windows << QString::asprintf("%s;%.2f;%.2f;%.2f;%.2f;%.2f;0;%s;0;0;0;", qUtf8Printable(SoWSName(windowName)), ug,
                                     uf, num(fa, QStringLiteral("G")), 0.7, b, qUtf8Printable(type));
        const int w0 = int(windows.size()) - 1;

        TBTDaten d;
        if (!componentConstruction(bauteilNr, d))
            d.Clear();
        const int c = std::max<int>(0, d.FallHigh);
        const double aw = num(raum, slot("Aw", n));
        for (int a = 0; a <= c; ++a) {
            const double share = shareOf(d, a);
            const QString key = c > 0 ? QString::number(bauteilNr) + QLatin1Char('_') + QString::number(a)
                                      : QString::number(bauteilNr);
            const QString entry = QString::asprintf("%d;%.1f;%.0f;", w0 + 1, aw * share, rahmen);
            const qsizetype at = keys.indexOf(key);
            if (at >= 0) {
                assignments[at] += entry;
            } else {
                keys << key;
                assignments << entry;
            }
        }
        Q_UNUSED(wall);
    }

    void writeSurface(int s, int id)
    {
        if (id <= 0)
            return;
        TBTDaten d;
        QString name;
        int ausrichtung = 0;
        double neigung = 0;
        if (s <= 4) {
            if (!componentConstruction(id, d, &name, &ausrichtung, &neigung))
                return;
            if (ctx.ProjectKind == 2 || ctx.ProjectKind == 3)
                ausrichtung = ConvertAusrichtung(ausrichtung);
        } else {
            if (!locate(ctx.Aufbau, id))
                return;
            d.Clear();
            ctx.CalcConstruction(*ctx.Aufbau, d);
            name = text(*ctx.Aufbau, QStringLiteral("Bauteilname"));
        }
        MemTable& cons = *ctx.Aufbau;
        const QString consName = SoWSName(text(cons, QStringLiteral("Bauteilname")));
        const int wallKind = SimulationWallKind(integer(cons, QStringLiteral("Bauteiltyp")));
        const bool ignoreThin = flag(raum, QStringLiteral("bIgnoreThinLayers"));
        const int c = std::max<int>(0, d.FallHigh);
        for (int a = 0; a <= c; ++a) {
            QString buildUp = consName;
            const QString surfaceName = c > 0 ? name + QStringLiteral(" (Bereich ") + QString::number(a + 1) + QLatin1Char(')')
                                              : name;
            const double share = shareOf(d, a);
            int assignment = 0;
            if (s <= 4) {
                const QString key = c > 0 ? QString::number(id) + QLatin1Char('_') + QString::number(a) : QString::number(id);
                assignment = int(keys.indexOf(key)) + 1;
            }
            int written = 0;
            const int layers = std::min<int>(d.Schichtanzahl[std::size_t(a)], components::kMaxLayers);
            for (int j = 1; j <= layers; ++j) {
                const double dickeMm = double(d.SDicke[std::size_t(a)][std::size_t(j)]) * 1000.0;
                if (ignoreThin && dickeMm <= 2.001)
                    continue;
                const QString matName = d.SName[std::size_t(a)][std::size_t(j)];
                const double lambda = d.SLambda[std::size_t(a)][std::size_t(j)];
                if (lambda < 0.0001)
                    throw EGUIException(QStringLiteral("Simulation sommerlicher WS: Der Baustoff ") + quoted(matName)
                                        + QStringLiteral(" hat keine eingetragene Wärmeleitfähigkeit. Die Simulation kann "
                                                         "damit nicht durchgeführt werden."));
                double rho = d.SRho[std::size_t(a)][std::size_t(j)];
                if (rho < 10)
                    rho = 10;
                double my = d.SMyMin[std::size_t(a)][std::size_t(j)];
                if (d.SSdverwenden[std::size_t(a)][std::size_t(j)] && dickeMm > 0)
                    my = d.SSd[std::size_t(a)][std::size_t(j)] / (dickeMm / 1000.0);
                const QString matLine = QString::asprintf(
                    "%s;%.3f;%.0f;%.0f;%.1f;%d;50;50;0,96;0,5;1;0;0;0;", qUtf8Printable(SoWSName(matName)), lambda,
                    1000.0 * double(d.SC[std::size_t(a)][std::size_t(j)]), rho, my,
                    d.SKapillar[std::size_t(a)][std::size_t(j)] ? 1 : 0);
                qsizetype m = materials.indexOf(matLine);
                if (m < 0) {
                    materials << matLine;
                    m = materials.size() - 1;
                }
                if (++written > 9)
                    refuseRoom(QStringLiteral(": Es können nur Bauteilaufbauten bis 9 Schichten verwendet werden."));
                buildUp += QLatin1Char(';') + QString::number(m + 1) + QLatin1Char(';') + QString::asprintf("%.1f", dickeMm);
            }
            for (int k = written; k < 9; ++k)
                buildUp += QStringLiteral(";0;0");
            buildUp += QStringLiteral(";0;0;0;0;0;");
            qsizetype b = buildUps.indexOf(buildUp);
            if (b < 0) {
                buildUps << buildUp;
                b = buildUps.size() - 1;
            }
            double area = 0;
            if (s <= 4)
                area = num(raum, slot("A", s));
            else if (s <= 6)
                area = num(raum, QStringLiteral("Flaeche"));
            else if (s == 7)
                area = num(raum, QStringLiteral("IW1A"));
            else
                area = num(raum, QStringLiteral("IW2A"));
            area *= share;
            int shade = 0;
            if (s <= 4 && flag(raum, slot("UseShadows", s))) {
                shade = 1;
                shading << QString::asprintf("0;%d;%d;%d;%d;%d;0;0;0;0;0;0;0;0;0;0;0;", integer(raum, slot("AziStart", s)),
                                             integer(raum, slot("AziEnd", s)), integer(raum, slot("HoriStart", s)),
                                             integer(raum, slot("HoriEnd", s)), flag(raum, slot("OrShadows", s)) ? 1 : 0);
            } else {
                shading << QStringLiteral("0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;");
            }
            surfaces << QString::asprintf("%s;%d;-%d;0;0;%s;0;%d;%.2f;0;0;%.0f;%.1f;%.1f;0;0;0;0;0;0;0;0;0;0;",
                                          qUtf8Printable(SoWSName(surfaceName)), int(b) + 1, assignment,
                                          qUtf8Printable(QString::number(wallKind)), shade, area, neigung,
                                          double(SimulationAzimuth(ausrichtung)), 0.1);
        }
    }

    static QByteArray listFile(const QString& header, const QStringList& lines, bool emptyAfterHeader = true)
    {
        QString t = header + kCRLF;
        if (emptyAfterHeader)
            t += kCRLF;
        for (const QString& l : lines)
            t += l + kCRLF;
        t += kCRLF;
        return t.toUtf8();
    }

    TSoWSFileList files() const
    {
        TSoWSFileList out;
        const bool nwg = ctx.ProjectKind == 2;
        const bool nluft = flag(raum, QStringLiteral("NLuft"));
        const double tag = num(raum, QStringLiteral("Tagluftwechsel"));
        const double nacht = num(raum, QStringLiteral("Nachtluftwechsel"));
        int night = integer(raum, QStringLiteral("NLuft2"));
        if (nacht > 0.05)
            night = 1;
        QString sws1 = HeaderSws1() + kCRLF + kCRLF + QStringLiteral("1;") + QString::number(ctx.Klimaregion)
                       + QLatin1Char(';') + (nwg ? QStringLiteral("2") : QStringLiteral("1")) + QStringLiteral(";25;26;27;1200;500;")
                       + QString::asprintf("%.1f;0;%d;%d;0;%.1f;%.1f;", num(raum, QStringLiteral("Height")) * num(raum, QStringLiteral("ABrutto")),
                                           night + 1, nluft ? 2 : 1, num(raum, QStringLiteral("VNet")),
                                           num(raum, QStringLiteral("Flaeche")))
                       + kCRLF;
        out.emplace_back(QString::fromLatin1(kSws1), sws1.toUtf8());
        out.emplace_back(QString::fromLatin1(kGeo),
                         listFile(HeaderGeo(), QStringList{QStringLiteral("X;Y;Z;0.0;0.0;0.0;")} + surfaces, false));
        out.emplace_back(QString::fromLatin1(kGeof), listFile(HeaderGeof(), assignments));
        out.emplace_back(QString::fromLatin1(kSchichta), listFile(HeaderSchichta(), buildUps));
        out.emplace_back(QString::fromLatin1(kMaterial), listFile(HeaderMaterial(), materials));
        out.emplace_back(QString::fromLatin1(kFenster), listFile(HeaderFenster(), windows));
        out.emplace_back(QString::fromLatin1(kAbscha), listFile(HeaderAbscha(), shading));
        if (flag(raum, QStringLiteral("bPassiveCooling")))
            out.emplace_back(QString::fromLatin1(kKhlzam),
                             (QString::asprintf("1;%.3f;", num(raum, QStringLiteral("Kuehlleistung"))) + kCRLF).toUtf8());
        if ((tag > 0.01 && nluft) || nacht > 0.01) {
            const double day = nluft ? tag : 3.0;
            const double n1 = nacht > 0.01 ? nacht : 2.0;
            const double n2 = nacht > 0.01 ? nacht : 5.0;
            const QString line = nwg ? QString::asprintf("144;4.0;0.24;7.0;18.0;%.2f;%.2f;%.2f;", day, n1, n2)
                                     : QString::asprintf("100;0.5;0.5;0.0;24.0;%.2f;%.2f;%.2f;", day, n1, n2);
            out.emplace_back(QString::fromLatin1(kSwsPar), (HeaderSwsPar() + kCRLF + kCRLF + line + kCRLF).toUtf8());
        }
        if (ctx.DebugMode) {
            QByteArray dbg;
            for (const auto& [n, bytes] : out)
                dbg += n.toUtf8() + ":\r\n" + bytes + QByteArray(30, '_') + "\r\n";
            out.emplace_back(QString::fromLatin1(kDebug), dbg);
        }
        return out;
    }

    const TSoWSContext& ctx;
    MemTable& raum;
    QString roomName;
    QStringList materials, surfaces, assignments, buildUps, windows, keys, shading;
};

} // namespace

TSoWSConstructionCalc SoWSPhysicsCalc(const components::IMaterialSource* materials)
{
    return [materials](MemTable& construction, TBTDaten& d) {
        components::TConstructionRow row = ConstructionRowFrom(construction);
        // the simulation needs the layers also where the U-value was typed in
        row.UMemoUsed = true;
        components::TPhysicsContext pc;
        pc.Materials = materials;
        const components::TCalcStatus st =
            components::CalcComponent(pc, row, d, components::TGlaserKlima{}, components::TMonatsKlima{}, false, false, false);
        if (!st.Ok() && st.Error != components::TCalcError::Drawing)
            throw EGUIException(st.Message);
    };
}

TSoWSFileList BuildSoWSFiles(const TSoWSContext& ctx)
{
    if (!ctx.Raum || !ctx.CalcConstruction)
        throw EInternException(QStringLiteral("PrepareSoWSSimulation ohne Raum"));
    return Writer(ctx).run();
}

void PrepareSoWSSimulation(const TSoWSContext& ctx, const QString& folder)
{
    const TSoWSFileList files = BuildSoWSFiles(ctx);
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        throw EGUIException(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(folder));
    QDirIterator it(dir.absolutePath(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile::setPermissions(f, QFile::permissions(f) | QFileDevice::WriteUser);
        QFile::remove(f);
    }
    // written whole or not at all (a full disk included): the program never reads half a file
    for (const auto& [name, bytes] : files) {
        QString error;
        if (!wb::writeFileSafely(dir.filePath(name), bytes, &error))
            throw EGUIException(error);
    }
}

} // namespace wb::project
