#pragma once

namespace Keldora {

namespace SettingsWindows {
class Factory;
}

// The settings window's library (keldora-settings, see Settings/SettingsWindows.h), opened by the first
// call and kept open for the life of the process: beside the installed program, else, for a program that
// runs in the build tree, where this build made it. None when it is missing or cannot be opened; the
// reason goes to the log.
SettingsWindows::Factory *settingsModule();

} // namespace Keldora
