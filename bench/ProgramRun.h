#pragma once

// What the benchmarks that start the program itself share: its preferences and data in a folder of
// their own, pointed at a stand-in server, and a session stored in the keyring that it finds there.
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUrl>

class QNetworkAccessManager;
class QProcess;

class ProgramHome {
public:
    explicit ProgramHome(const QUrl &server);

    // The caller's environment with these folders, the offscreen platform (unless the caller names
    // another), the start-up trace and the assistant button's motion logged.
    QProcessEnvironment environment() const;

private:
    QTemporaryDir m_home;
};

// Signs in as the demo admin and leaves the refresh token in the keyring, where the program finds it.
void storeSession(const QUrl &apiBase, QNetworkAccessManager &network);

// Reads the program's output into `output` until it holds `line`; false when the program ends or
// stays silent for 30 s first.
bool waitForLine(QProcess &program, QByteArray &output, const QByteArray &line);
