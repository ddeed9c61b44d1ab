#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

// The bytes libFuzzer hands a target, in the forms the readers take.
namespace KeldoraFuzz {

inline QByteArrayView bytes(const uint8_t *data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The bytes read as UTF-8, as the program reads a reply's or a file's text.
inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(bytes(data, size));
}

// The first byte picks one of `choices` readers; the rest is that reader's input.
struct Choice {
    unsigned index;
    QByteArrayView rest;
};

inline Choice choose(const uint8_t *data, size_t size, unsigned choices)
{
    if (size == 0)
        return {0, {}};
    return {unsigned(data[0]) % choices, bytes(data + 1, size - 1)};
}

} // namespace KeldoraFuzz
