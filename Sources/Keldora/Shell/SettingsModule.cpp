#include "Shell/SettingsModule.h"

#include "Settings/SettingsWindows.h"

#include "KeldoraKit/LateLibrary.h"

namespace Keldora {

SettingsWindows::Factory *settingsModule()
{
    using namespace KeldoraKit;
    static SettingsWindows::Factory *const factory = LateLibrary::opened<SettingsWindows::Entry>(
        LateLibrary::paths(LateLibrary::programFolder(), QStringLiteral(KELDORA_SETTINGS_MODULE_INSTALLED),
                           QStringLiteral(KELDORA_BUILD_TREE), QStringLiteral(KELDORA_SETTINGS_MODULE_BUILT)),
        SettingsWindows::entryPoint, "The settings window's library");
    return factory;
}

} // namespace Keldora
