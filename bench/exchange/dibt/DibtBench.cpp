// Control file with 20 plant entries written and checked against the schema; one registration
// round trip (number request and hand-over) against a loopback server.
#include "exchange/dibt/ControlFile.h"
#include "exchange/dibt/DibtFixtures.h"
#include "exchange/dibt/LoopbackServer.h"
#include "exchange/dibt/Registration.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace wb::exchange;

namespace {

// 8 heat generators, 6 hot-water generators, 3 chillers, 3 air-handling systems, 10 zones
TDibtControlData twentyEntries()
{
    TDibtControlData d = wbtest::officeData();
    d.Heizungen.clear();
    d.Trinkwarmwasser.clear();
    d.Kaelte.clear();
    d.RLT.clear();
    d.Zonen.clear();
    for (int i = 0; i < 8; ++i)
        d.Heizungen.push_back({1 + 3 * i, 20.0 + i, 2000 + i, 1, 2, 1.1, 4, 1.1, 0.125});
    for (int i = 0; i < 6; ++i)
        d.Trinkwarmwasser.push_back({1 + 4 * i, 2010 + i, 1, 10, 1.8});
    for (int i = 0; i < 3; ++i)
        d.Kaelte.push_back({1 + i, 1, 2, 6, 50.0 + i, 2015, 1, 10, 1.8});
    for (int i = 0; i < 3; ++i) {
        wb::project::TEAWRLT r;
        r.Zuluft = r.Abluft = 1;
        r.WRG = i * 30;
        r.Wasserbefeuchter = quint8(i % 2);
        r.EnergietraegerBefeuchtung = 10;
        d.RLT.push_back(r);
    }
    for (int i = 0; i < 10; ++i)
        d.Zonen.push_back({10 + i, QStringLiteral("Zone %1").arg(i), 100.0 + i, 100, 100, 0});
    return d;
}

void BM_ControlFileWrittenAndValidated(benchmark::State& state)
{
    const TDibtControlData d = twentyEntries();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("EAW.xml"));
    for (auto _ : state)
        if (!WriteDIBtControlFile(d, QStringLiteral("BE-2026-000000042"), false, file, true))
            state.SkipWithError("invalid");
}
BENCHMARK(BM_ControlFileWrittenAndValidated)->Unit(benchmark::kMillisecond);

void BM_RegistrationRoundTrip(benchmark::State& state)
{
    wbtest::LoopbackServer server;
    TRegistrationSettings s;
    s.Endpoint = server.url();
    s.Login = QStringLiteral("muster");
    TRegistrationClient client(s);
    const QByteArray xml = DibtControlXml(twentyEntries(), QStringLiteral("BE-2026-000000042"), false);
    TNumberRequest req;
    req.Ausstellungsdatum = QDate(2026, 12, 31);
    for (auto _ : state) {
        server.replies = {{200, wbtest::numberReply("BE-2026-000000042")}, {200, wbtest::acceptedReply()}};
        const TRegistrationAnswer a = client.RequestNumber(req, QStringLiteral("geheim"));
        const TRegistrationAnswer b = client.HandOver(a.Number, xml, QStringLiteral("geheim"));
        if (a.Kind != TAnswerKind::Number || b.Kind != TAnswerKind::Accepted)
            state.SkipWithError("round trip failed");
    }
}
BENCHMARK(BM_RegistrationRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace
