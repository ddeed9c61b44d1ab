#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Keldora {

// A started two-factor set-up: the key as text and the QR code of the authenticator entry.
struct TwoFactorSetup {
    QString secret;
    QString otpauthUri;
    QString qrDataUrl;
};

// What the security pane keeps across its reloads: a started set-up, backup codes just issued and
// the typed code.
struct TwoFactorState {
    std::optional<TwoFactorSetup> setup;
    std::optional<QStringList> backupCodes;
    QString code;
};

} // namespace Keldora
