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

// What the security pane keeps across its reloads: a started set-up, backup codes just issued, the
// typed code, and whether the factor went on while the backup codes of its confirmation never arrived
// (its reply was lost), so that the pane offers new ones.
struct TwoFactorState {
    std::optional<TwoFactorSetup> setup;
    std::optional<QStringList> backupCodes;
    QString code;
    bool codesLost = false;
};

} // namespace Keldora
