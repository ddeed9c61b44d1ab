#pragma once

#include <QByteArray>

#include <optional>

namespace KeldoraServer {

// The modules of a QR code, with the quiet zone of four light modules a reader needs around it.
struct QrCode {
    int side = 0; // modules across and down
    QByteArray dark; // side × side, row by row: 1 for a dark module, 0 for a light one
};

// The QR code of a text in UTF-8, in byte mode with error correction level M; none for a text too
// long for any QR code.
std::optional<QrCode> qrCodeOf(const QByteArray &utf8);

} // namespace KeldoraServer
