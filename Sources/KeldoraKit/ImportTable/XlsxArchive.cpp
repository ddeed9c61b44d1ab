#include "XlsxArchive.h"

#include "ImportFailure.h"
#include "ImportLimits.h"
#include "XLSXReader.h"
#include "ZipReading.h"

#include "KeldoraKit/LateLibrary.h"

namespace KeldoraKit {

namespace {

QString refusedPackage()
{
    return QStringLiteral(
        "Die Excel-Datei ist entpackt zu groß oder ungewöhnlich stark gepackt und wird nicht gelesen.");
}

} // namespace

struct XlsxArchive::Handle {
    std::unique_ptr<ZipReading::Archive> archive;
};

XlsxArchive::XlsxArchive(const QByteArray &data, const ZipReading::Reader *reader)
    : m_handle(std::make_unique<Handle>())
{
    if (!reader)
        throw ImportFailure(LateLibrary::missingReason(QStringLiteral("Excel-Dateien können nicht gelesen werden")));
    m_handle->archive = reader->open(data);
    if (!m_handle->archive)
        throw XLSXReader::Failure();

    const qint64 count = m_handle->archive->entryCount();
    if (count < 0)
        throw XLSXReader::Failure();
    if (count > ImportLimits::archiveEntries)
        throw ImportFailure(QStringLiteral("Die Excel-Datei enthält zu viele Teile und wird nicht gelesen."));
    qint64 unpacked = 0;
    for (qint64 index = 0; index < count; ++index) {
        const std::optional<ZipReading::EntryFacts> facts = m_handle->archive->entry(index);
        if (!facts)
            throw XLSXReader::Failure();
        const qint64 size = std::min(facts->size, ImportLimits::unpackedBytes + 1);
        const qint64 packed = std::min(facts->packedSize, ImportLimits::unpackedBytes);
        unpacked += size;
        if (unpacked > ImportLimits::unpackedBytes
            || size > std::max<qint64>(packed, 1) * ImportLimits::compressionRatio)
            throw ImportFailure(refusedPackage());
        m_names.append(facts->name);
        m_sizes.append(size);
    }
}

XlsxArchive::~XlsxArchive() = default;

std::optional<QByteArray> XlsxArchive::entry(const QString &name) const
{
    const qsizetype index = m_names.indexOf(name);
    if (index < 0)
        return std::nullopt;
    // The entry is read up to its declared size and one byte more: an entry that unpacks to more
    // than its directory said is refused, so the limits above hold for what is really unpacked.
    const qint64 declared = m_sizes[index];
    std::optional<QByteArray> content = m_handle->archive->unpack(index, declared + 1);
    if (content && content->size() > declared)
        throw ImportFailure(refusedPackage());
    return content;
}

} // namespace KeldoraKit
