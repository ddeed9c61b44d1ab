#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// What the import asks of the zip library. The reading lives in a library of its own (keldora-zip),
// which the program opens the first time it reads a spreadsheet (ZipModule): starting the program
// loads neither the zip library nor the cryptography it brings. Only these plain interfaces cross
// between the two; the import's limits and its texts stay in the program (XlsxArchive).
namespace KeldoraKit::ZipReading {

// An entry of an archive's directory as the directory declares it.
struct EntryFacts {
    QString name;
    qint64 size = 0;
    qint64 packedSize = 0;
};

// An archive read in memory.
class Archive {
public:
    virtual ~Archive() = default;
    // The number of entries its directory declares; negative when it cannot be told.
    virtual qint64 entryCount() const = 0;
    // Entry `index` of the directory; none when its name or either of its sizes is not declared.
    virtual std::optional<EntryFacts> entry(qint64 index) const = 0;
    // Entry `index` unpacked up to `limit` bytes, less where it ends sooner; none when it cannot be
    // unpacked.
    virtual std::optional<QByteArray> unpack(qint64 index, qint64 limit) const = 0;
};

class Reader {
public:
    virtual ~Reader() = default;
    // The archive `data` holds, which it keeps; none for bytes that are no ZIP archive.
    virtual std::unique_ptr<Archive> open(const QByteArray &data) const = 0;
};

// The library's one exported function, extern "C": the reader, which lives as long as the process.
inline constexpr char entryPoint[] = "keldoraZipReading";
using Entry = const Reader *(*)();

} // namespace KeldoraKit::ZipReading
