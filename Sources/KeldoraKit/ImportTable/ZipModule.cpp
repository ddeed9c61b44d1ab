#include "ZipModule.h"

#include "KeldoraKit/LateLibrary.h"
#include "ZipReading.h"

namespace KeldoraKit {

const ZipReading::Reader *zipModule()
{
    static const ZipReading::Reader *const reader = LateLibrary::opened<ZipReading::Entry>(
        LateLibrary::paths(LateLibrary::programFolder(), QStringLiteral(KELDORA_ZIP_MODULE_INSTALLED),
                           QStringLiteral(KELDORA_BUILD_TREE), QStringLiteral(KELDORA_ZIP_MODULE_BUILT)),
        ZipReading::entryPoint, "The zip reading's library");
    return reader;
}

} // namespace KeldoraKit
