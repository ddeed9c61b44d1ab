#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace KeldoraKit {

// Text in Windows-1252: bytes below 0x80 and from 0xA0 on are the same code points; 0x80 to 0x9F
// come from the code page's own table. None when the bytes hold one of the five values the code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D).
std::optional<QString> decodeWindows1252(QByteArrayView bytes);

} // namespace KeldoraKit
