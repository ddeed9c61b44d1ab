// The import's CSV reader: the bytes as UTF-8 text and as Windows-1252 text (the two a file is read
// as), each split into rows at the delimiter its first line shows, with quotes holding delimiters and
// line breaks.
#include "FuzzInput.h"

#include "KeldoraKit/ImportTable/ImportTable.h"
#include "KeldoraKit/ImportTable/Windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace KeldoraKit;
    (void)ImportTable::parseCSV(KeldoraFuzz::text(data, size));
    if (const auto text = decodeWindows1252(KeldoraFuzz::bytes(data, size)))
        (void)ImportTable::parseCSV(*text);
    return 0;
}
