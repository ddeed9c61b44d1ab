// From process start to the first paint of the signed-in main window, with a session stored in the
// keyring, against the local stand-in server, beside a bare Qt Widgets window (BareWindow) started
// the same way: the counters give the bare window's time and the program's as a multiple of it.
// Afterwards it prints the median of each step of the program's start (its "keldora.startup" trace).
// Needs a Secret Service: run it through scripts/with-keyring (or bench/startup, which does).
#include "Support/Await.h"
#include "Support/StandInServer.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/Config.h"
#include "KeldoraKit/TokenStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QString admin = QStringLiteral("jonas@studio-lichtblick.de");

// The program's preferences and data in a folder of their own, pointed at `server`.
class ProgramHome {
public:
    explicit ProgramHome(const QUrl &server)
    {
        QSettings preferences(m_home.filePath(QStringLiteral("config/Keldora/Keldora.conf")), QSettings::IniFormat);
        preferences.setValue(QStringLiteral("serverURL"), server.toString());
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("keldora.root.debug=true\nkeldora.startup.debug=true"));
        return environment;
    }

private:
    QTemporaryDir m_home;
};

// Signs in as the demo admin and leaves the refresh token in the keyring, where the program finds it.
void storeSession(const QUrl &apiBase, QNetworkAccessManager &network)
{
    const auto auth = std::make_shared<KeldoraKit::AuthClient>(
        apiBase, std::make_shared<KeldoraKit::KeychainTokenStore>(KeldoraKit::Config::applicationId, apiBase),
        KeldoraKit::DeviceInfo::current(), KeldoraKit::networkSend(&network));
    KeldoraTest::await(auth->login(admin, KeldoraTest::StandInServer::demoPassword));
}

// The times of a start's steps, collected over the runs.
std::map<QString, std::vector<double>> &traceSteps()
{
    static std::map<QString, std::vector<double>> steps;
    return steps;
}

void collectTrace(const QByteArray &output)
{
    static const QRegularExpression step(QStringLiteral("^keldora\\.startup: (.+) at (-?[0-9.]+) ms$"));
    for (const QByteArray &line : output.split('\n')) {
        if (const auto found = step.match(QString::fromUtf8(line).trimmed()); found.hasMatch())
            traceSteps()[found.captured(1)].push_back(found.captured(2).toDouble());
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void printTrace()
{
    std::vector<std::pair<double, QString>> rows;
    for (const auto &[step, times] : traceSteps())
        rows.emplace_back(median(times), QStringLiteral("%1 (%2 runs)").arg(step).arg(times.size()));
    std::sort(rows.begin(), rows.end());
    std::printf("\nThe program's start, median ms after its libraries were loaded:\n");
    for (const auto &[time, step] : rows)
        std::printf("%8.1f  %s\n", time, qPrintable(step));
}

// Starts `path` and waits for `shownLine` in its output; afterwards reads on until every one of
// `laterLines` came (or for at most two seconds) and ends the process. The seconds to `shownLine`, or none.
std::optional<double> timeStart(const QString &path, const QProcessEnvironment &environment, const QByteArray &shownLine,
                                const QByteArrayList &laterLines, QByteArray &output)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    program.start(path, {});
    while (!output.contains(shownLine)) {
        if (!program.waitForReadyRead(30'000)) {
            program.kill();
            program.waitForFinished();
            return std::nullopt;
        }
        output += program.readAll();
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    QElapsedTimer after;
    after.start();
    const auto allCame = [&] {
        return std::all_of(laterLines.begin(), laterLines.end(), [&](const QByteArray &line) { return output.contains(line); });
    };
    while (!allCame() && after.elapsed() < 2000 && program.waitForReadyRead(200))
        output += program.readAll();
    program.kill();
    program.waitForFinished();
    return seconds;
}

void Startup(benchmark::State &state)
{
    KeldoraTest::StandInServer server;
    const ProgramHome home(server.server());
    QNetworkAccessManager network;
    std::vector<double> bareSeconds;

    for (auto _ : state) {
        QByteArray bareOutput;
        const auto bare = timeStart(QStringLiteral(BARE_WINDOW_PATH), home.environment(), "bare window shown", {},
                                    bareOutput);
        storeSession(server.apiBase(), network);
        QByteArray output;
        const auto program = timeStart(QStringLiteral(KELDORA_PATH), home.environment(), "main view shown",
                                       {"metadata answered", "roles answered", "tax settings answered"}, output);
        if (!bare || !program) {
            state.SkipWithError(("no window: " + bareOutput.toStdString() + output.toStdString()).c_str());
            return;
        }
        collectTrace(output);
        state.SetIterationTime(*program);
        state.counters["bare_ms"] = *bare * 1000;
        state.counters["ratio_to_bare"] = *program / *bare;
    }
}

BENCHMARK(Startup)->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printTrace();
    return 0;
}
