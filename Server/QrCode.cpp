#include "QrCode.h"

#include <qrencode.h>

#include <memory>

namespace KeldoraServer {

std::optional<QrCode> qrCodeOf(const QByteArray &utf8)
{
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!code)
        return std::nullopt;
    constexpr int quiet = 4;
    QrCode modules{.side = code->width + 2 * quiet};
    modules.dark.fill(0, qsizetype(modules.side) * modules.side);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x)
            modules.dark[(y + quiet) * modules.side + x + quiet] = char(code->data[y * code->width + x] & 1);
    }
    return modules;
}

} // namespace KeldoraServer
