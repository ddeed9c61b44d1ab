// The date readers: the wire form of instants in replies, the serial dates of spreadsheet cells and the
// days of an imported table's cells. Any text reads as a date or as none; a date read writes as text that
// reads back as the same instant, a table's day as an ISO day that reads back as the same day.
#include "FuzzInput.h"

#include "KeldoraAPI/Runtime/DateTranscoder.h"
#include "KeldoraKit/ImportTable/TableDay.h"
#include "KeldoraKit/ImportTable/XLSXReader.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto &dates = KeldoraAPI::LenientISO8601::shared();
    const auto date = dates.decode(std::string_view(reinterpret_cast<const char *>(data), size));
    if (date && date->isValid()) {
        const QByteArray written = dates.encode(*date).toUtf8();
        const auto again = dates.decode(std::string_view(written.constData(), size_t(written.size())));
        if (!again || *again != *date)
            std::abort();
    }
    const QString text = KeldoraFuzz::text(data, size);
    (void)KeldoraKit::XLSXReader::formatSerialDate(text);
    if (const auto day = KeldoraKit::tableDay(text); day && KeldoraKit::tableDay(day->toString(Qt::ISODate)) != day)
        std::abort();
    return 0;
}
