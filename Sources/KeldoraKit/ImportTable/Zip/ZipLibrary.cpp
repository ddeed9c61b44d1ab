// The zip reading's library (keldora-zip): the program opens it the first time it reads a spreadsheet.
#include "KeldoraKit/ImportTable/ZipReading.h"

#include <QtGlobal>

#include <zip.h>

#include <algorithm>
#include <limits>
#include <type_traits>

namespace KeldoraKit::ZipReading {

namespace {

struct ArchiveClose {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct FileClose {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

class ZipArchive final : public Archive {
public:
    ZipArchive(QByteArray data, zip_t *archive)
        : m_data(std::move(data))
        , m_archive(archive)
    {
    }

    qint64 entryCount() const override { return zip_get_num_entries(m_archive.get(), 0); }

    std::optional<EntryFacts> entry(qint64 index) const override
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_archive.get(), zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)
            || !(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE))
            return std::nullopt;
        const auto clamped = [](zip_uint64_t size) {
            return qint64(std::min<zip_uint64_t>(size, std::numeric_limits<qint64>::max()));
        };
        return EntryFacts{QString::fromUtf8(stat.name), clamped(stat.size), clamped(stat.comp_size)};
    }

    std::optional<QByteArray> unpack(qint64 index, qint64 limit) const override
    {
        const std::unique_ptr<zip_file_t, FileClose> file(zip_fopen_index(m_archive.get(), zip_uint64_t(index), 0));
        if (!file)
            return std::nullopt;
        QByteArray content(limit, Qt::Uninitialized);
        qint64 filled = 0;
        while (filled < content.size()) {
            const zip_int64_t read =
                zip_fread(file.get(), content.data() + filled, zip_uint64_t(content.size() - filled));
            if (read < 0)
                return std::nullopt;
            if (read == 0)
                break;
            filled += read;
        }
        content.truncate(filled);
        return content;
    }

private:
    // The archive reads from the bytes, which must outlive it.
    QByteArray m_data;
    std::unique_ptr<zip_t, ArchiveClose> m_archive;
};

class ZipReader final : public Reader {
public:
    std::unique_ptr<Archive> open(const QByteArray &data) const override
    {
        QByteArray held = data;
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t *source = zip_source_buffer_create(held.constData(), zip_uint64_t(held.size()), 0, &error);
        zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
        zip_error_fini(&error);
        if (!archive) {
            if (source)
                zip_source_free(source);
            return nullptr;
        }
        return std::make_unique<ZipArchive>(std::move(held), archive);
    }
};

} // namespace

} // namespace KeldoraKit::ZipReading

extern "C" Q_DECL_EXPORT const KeldoraKit::ZipReading::Reader *keldoraZipReading()
{
    static const KeldoraKit::ZipReading::ZipReader reader;
    return &reader;
}
static_assert(std::is_same_v<decltype(&keldoraZipReading), KeldoraKit::ZipReading::Entry>);
