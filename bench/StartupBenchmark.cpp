// From process start to the signed-in main window, with a session stored in the keyring, against
// the local stand-in server. Needs a Secret Service: run it through scripts/with-keyring (or
// bench/startup, which does).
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

#include <memory>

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
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("keldora.root.debug=true"));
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

void Startup(benchmark::State &state)
{
    KeldoraTest::StandInServer server;
    const ProgramHome home(server.server());
    QNetworkAccessManager network;

    for (auto _ : state) {
        storeSession(server.apiBase(), network);
        QProcess program;
        program.setProcessEnvironment(home.environment());
        program.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        program.start(QStringLiteral(KELDORA_PATH), {});
        QByteArray output;
        while (!output.contains("main view shown")) {
            if (!program.waitForReadyRead(30'000)) {
                state.SkipWithError(("no main window: " + output.toStdString()).c_str());
                return;
            }
            output += program.readAll();
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        program.kill();
        program.waitForFinished();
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
    return 0;
}
