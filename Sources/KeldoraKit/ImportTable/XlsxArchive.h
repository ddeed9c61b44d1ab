#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace KeldoraKit {

namespace ZipReading {
class Reader;
}

// The ZIP package of a spreadsheet, read in memory within the import's limits: more than 10,000
// entries, more than 100 MB unpacked in all, or an entry packed more than 100 to 1 is refused as a
// whole before anything is unpacked. Throws ImportFailure for such a package and
// XLSXReader::Failure for bytes that are no ZIP archive.
class XlsxArchive {
public:
    // `reader`: the zip library's (ZipModule), none where it cannot be opened, which refuses every
    // package with a reason.
    XlsxArchive(const QByteArray &data, const ZipReading::Reader *reader);
    ~XlsxArchive();
    XlsxArchive(const XlsxArchive &) = delete;
    XlsxArchive &operator=(const XlsxArchive &) = delete;

    const QList<QString> &entries() const { return m_names; }
    // The unpacked content of an entry; none when it is missing or cannot be unpacked whole.
    std::optional<QByteArray> entry(const QString &name) const;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QList<QString> m_names;
    QList<qint64> m_sizes;
};

} // namespace KeldoraKit
