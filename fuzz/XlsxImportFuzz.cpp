// The import's spreadsheet reader: a whole ".xlsx" package, and each XML part it reads on its own
// (shared strings, styles, a worksheet), since a package made of random bytes rarely unpacks.
#include "FuzzInput.h"

#include "KeldoraKit/ImportTable/ImportFailure.h"
#include "KeldoraKit/ImportTable/XLSXReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace KeldoraKit;
    const auto [index, rest] = KeldoraFuzz::choose(data, size, 4);
    const QByteArray part = rest.toByteArray();
    try {
        switch (index) {
        case 0: (void)XLSXReader::read(part); break;
        case 1: (void)XLSXReader::sharedStrings(part); break;
        case 2: (void)XLSXReader::dateStyles(part); break;
        default: (void)XLSXReader::sheetRows(part, {QStringLiteral("A"), QStringLiteral("B")}, {1}); break;
        }
    } catch (const ImportFailure &) {
    } catch (const XLSXReader::Failure &) {
    }
    return 0;
}
