#pragma once

#include "KeldoraKit/HttpSend.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class QNetworkAccessManager;

namespace Keldora {

// Compares two version texts: -1 when `a` is older than `b`, 0 when they count as equal, 1 when `a`
// is newer. The texts are split at "."; empty pieces are dropped; each piece is read as a signed
// 64-bit decimal number (an optional "+" or "-", then digits only), anything else counting as 0; a
// position one side lacks counts as 0. So 1.2 equals 1.2.0, 1.9 is older than 1.10 and 2.0-beta
// equals 2.0.
int compareVersions(const QString &a, const QString &b);

// The gate test: whether a program at `current` must be updated before it may run against a
// server that names `minimum`. Never for an unknown minimum, an empty version or the unfilled
// placeholder "__VERSION__".
bool isUpdateRequired(const QString &current, const std::optional<QString> &minimum);

// The minimum program version that the server names, and whether this program is below it. One
// per process, on the main thread. The root view calls `check()` when it is first shown and each
// time the application becomes active again, and while `updateRequired()` shows nothing but the
// update-required screen. The gate starts open; a failed question never changes it.
class MinimumVersion : public QObject {
    Q_OBJECT

public:
    explicit MinimumVersion(QNetworkAccessManager *network, QObject *parent = nullptr);

    // The minimum of the server's last successful answer; none before the first one.
    const std::optional<QString> &minimum() const { return m_minimum; }
    // The program's own version (the application version), read afresh every time.
    static QString current();
    bool updateRequired() const { return isUpdateRequired(current(), m_minimum); }

    // Asks the server once (a plain GET of "api/v1/app-version?platform=mac" under the server
    // address, without token) and takes the "minimum" of an answer with status 200 and a JSON object
    // body; anything else leaves everything as it is. Throws nothing. Overlapping questions are not
    // merged: the last answer to arrive decides.
    QCoro::Task<> check();

    // Announces only a real change.
    void setMinimum(std::optional<QString> minimum);

Q_SIGNALS:
    void changed();

private:
    KeldoraKit::HttpSend m_send;
    std::optional<QString> m_minimum;
};

} // namespace Keldora
