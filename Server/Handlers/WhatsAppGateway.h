#pragma once

#include <QString>

#include <optional>

namespace KeldoraServer {

class Database;

// The workspace's WhatsApp session on the simulated gateway: "STOPPED", "SCAN_QR_CODE" while it waits
// for the phone to confirm its pairing code, "WORKING" once paired.
struct WhatsAppSession {
    QString status;
    std::optional<QString> pairingCode;
};
WhatsAppSession whatsAppSession(Database &db, qint64 tenantId);
void setWhatsAppSession(Database &db, qint64 tenantId, const WhatsAppSession &session);

// The demo's stand-in for the phone that scans the pairing code: pairs the session that waits for
// this code, and switches the workspace's WhatsApp on. False when no session waits for it.
bool confirmWhatsAppPairing(Database &db, const QString &pairingCode);

} // namespace KeldoraServer
