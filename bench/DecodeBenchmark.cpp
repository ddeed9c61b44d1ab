// A contacts.list reply of 10,000 items: decoded through the generated types, beside parsing the same
// bytes with QJsonDocument alone. Budget: the typed decode costs at most 1.5 times the bare parse.
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Runtime/Codable.h"

#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

QByteArray contactsPage(int count)
{
    QByteArray json = R"({"result":{"items":[)";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            json += ',';
        json += QStringLiteral(R"({"id":%1,"name":"Kontakt %1","partnerName":"Partner %1","email":"kontakt%1@example.org",)"
                               R"("phone":"+49 30 %1","tags":["Hochzeit","2025"],"source":"Webformular",)"
                               R"("createdAt":"2024-05-01T10:00:00.123Z","projectCount":%2})")
                    .arg(i)
                    .arg(i % 4)
                    .toUtf8();
    }
    json += R"(],"nextCursor":"c-10000"},"redirect":null})";
    return json;
}

const QByteArray &reply()
{
    static const QByteArray bytes = contactsPage(10'000);
    return bytes;
}

void typedDecode(benchmark::State &state)
{
    using Envelope = Operations::ContactsList::OutputOk::Body::JsonPayload;
    for (auto _ : state) {
        Envelope envelope = KeldoraAPI::decodeJson<Envelope>(reply());
        benchmark::DoNotOptimize(envelope);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * reply().size());
}

void bareParse(benchmark::State &state)
{
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(reply());
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * reply().size());
}

} // namespace

BENCHMARK(bareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(typedDecode)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
