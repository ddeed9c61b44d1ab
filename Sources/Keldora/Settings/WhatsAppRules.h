#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace Keldora {

// The hosted WhatsApp connection as the server reports it: "WORKING", "SCAN_QR_CODE", "STARTING",
// "FAILED", "UNAVAILABLE" (not offered), or "UNKNOWN" when connecting failed with no state at hand.
struct WhatsAppState {
    QString status;
    std::optional<QString> qr;
    std::optional<QString> error;

    friend bool operator==(const WhatsAppState &, const WhatsAppState &) = default;
};

// Which view of the connection shows.
enum class ConnectionView { idle, preparing, scan, connected };
ConnectionView connectionView(const std::optional<WhatsAppState> &state, bool pending);

// Whether the state is one the section follows by asking again every 4 seconds.
bool isPolled(const std::optional<WhatsAppState> &state);

// The QR code of a pairing: the image of a data address or of Base64 image data, else a code drawn
// from the text itself (error correction M, each module 10 pixels); none when nothing comes of it.
std::optional<QImage> qrImage(const QString &payload);

// The line after a history import: the counts, "nothing new", or the failure.
struct ImportOutcome {
    bool ok = false;
    QString text;
};
ImportOutcome importOutcome(bool ok, std::optional<double> imported, std::optional<double> chats,
                            const std::optional<QString> &error);

} // namespace Keldora
