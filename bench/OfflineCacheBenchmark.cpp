// A cached read of a 1 MB reply answered by the offline middleware, beside reading the cache file
// alone. Budget: the middleware's answer costs at most 1.2 times the bare read. The ratios are
// printed after the run.
#include "KeldoraAPI/Runtime/NetworkTransport.h"
#include "KeldoraAPI/Runtime/RuntimeErrors.h"
#include "KeldoraKit/OfflineMiddleware.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>
#include <string>

using KeldoraAPI::HTTPBody;
using KeldoraAPI::HTTPExchange;
using KeldoraAPI::HTTPRequest;
using KeldoraKit::OfflineMiddleware;

namespace {

constexpr qsizetype replySize = 1 << 20;
const QString operationID = QStringLiteral("contacts_list");
const QByteArray request = R"({"limit":100,"q":"Anna"})";

QByteArray contactsReply()
{
    QByteArray json = R"({"result":{"items":[)";
    for (int i = 0; json.size() < replySize - 200; ++i) {
        if (i > 0)
            json += ',';
        json += QStringLiteral(R"({"id":%1,"name":"Kontakt %1","email":"kontakt%1@example.org","tags":["Hochzeit"],)"
                               R"("createdAt":"2024-05-01T10:00:00.123Z","projectCount":%2})")
                    .arg(i)
                    .arg(i % 4)
                    .toUtf8();
    }
    json += R"(]},"redirect":null})";
    return json;
}

// The store and the two middlewares, over a cache that holds the reply.
struct Setup {
    QTemporaryDir dir;
    KeldoraKit::ConnectivityStatus status;
    KeldoraKit::OfflineStore store{dir.path() + QStringLiteral("/offline"), &status};
    OfflineMiddleware cacheOnly{store, status, OfflineMiddleware::Mode::cacheOnly};
    OfflineMiddleware network{store, status, OfflineMiddleware::Mode::network};
    QString cacheFile;

    Setup()
    {
        store.store(operationID, request, contactsReply());
        cacheFile = store.cacheFile(operationID, request);
    }
};

Setup &setup()
{
    static Setup instance;
    return instance;
}

// The middleware answers from the cache without suspending, so the task is done when it returns.
HTTPExchange runNow(QCoro::Task<HTTPExchange> task)
{
    std::optional<HTTPExchange> result;
    auto take = [](QCoro::Task<HTTPExchange> inner, std::optional<HTTPExchange> &out) -> QCoro::Task<> {
        out.emplace(co_await std::move(inner));
    };
    const QCoro::Task<> taking = take(std::move(task), result);
    if (!result)
        std::abort();
    return std::move(*result);
}

QCoro::Task<HTTPExchange> unreachable()
{
    const auto cause = std::make_exception_ptr(
        KeldoraAPI::TransportError(QNetworkReply::ConnectionRefusedError, QStringLiteral("Connection refused")));
    throw KeldoraAPI::ClientError({operationID}, QStringLiteral("Transport threw an error."), cause);
    co_return HTTPExchange{};
}

HTTPExchange intercept(OfflineMiddleware &middleware)
{
    const HTTPRequest httpRequest{"POST", QStringLiteral("/rpc/contacts.list"), {}};
    return runNow(middleware.intercept(httpRequest, HTTPBody(request), QUrl(QStringLiteral("http://127.0.0.1/api/v1")),
                                       operationID, [](HTTPRequest, std::optional<HTTPBody>, QUrl) { return unreachable(); }));
}

void readCacheFile(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(setup().cacheFile);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("no cache file");
        QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * replySize);
}

void middlewareCacheOnly(benchmark::State &state)
{
    for (auto _ : state) {
        HTTPExchange exchange = intercept(setup().cacheOnly);
        benchmark::DoNotOptimize(exchange);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * replySize);
}

void middlewareAfterNetworkFailure(benchmark::State &state)
{
    for (auto _ : state) {
        HTTPExchange exchange = intercept(setup().network);
        benchmark::DoNotOptimize(exchange);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * replySize);
}

// Prints as usual and keeps each repetition's time per iteration for the ratios, which compare
// medians: the runs are interleaved, so a busy moment of the machine does not fall on one side.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration)
                m_times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        const double file = median("readCacheFile");
        if (file <= 0)
            return;
        for (const char *name : {"middlewareCacheOnly", "middlewareAfterNetworkFailure"}) {
            if (const double time = median(name); time > 0)
                std::printf("ratio %s / readCacheFile (medians): %.3f (budget 1.2)\n", name, time / file);
        }
    }

private:
    double median(const std::string &name) const
    {
        if (const auto reported = m_medians.find(name); reported != m_medians.end())
            return reported->second;
        const auto it = m_times.find(name);
        if (it == m_times.end() || it->second.empty())
            return 0;
        std::vector<double> times = it->second;
        std::sort(times.begin(), times.end());
        const size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, double> m_medians;
};

} // namespace

BENCHMARK(readCacheFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(middlewareCacheOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(middlewareAfterNetworkFailure)->Unit(benchmark::kMicrosecond);

int main(int argc, char *argv[])
{
    const QCoreApplication app(argc, argv);
    // Repeated and interleaved unless the command line says otherwise (later flags win).
    std::vector<char *> args{argv[0], const_cast<char *>("--benchmark_repetitions=9"),
                             const_cast<char *>("--benchmark_enable_random_interleaving=true")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
