#pragma once

class QWidget;

namespace Keldora {

class NavigationContext;

// The settings window lives in a library of its own (keldora-settings), which the program opens the
// first time the settings are asked for (Shell/SettingsModule): starting the program loads neither its
// panes nor the QR code library they bring. This is all the window's side of the program sees of it.
namespace SettingsWindows {

class Factory {
public:
    virtual ~Factory() = default;
    // The settings window, a top-level window of its own, open at the model's settings pane.
    virtual QWidget *window(NavigationContext &model, QWidget *parent) = 0;
};

// The library's one exported function, extern "C": the factory, which lives as long as the process.
inline constexpr char entryPoint[] = "keldoraSettings";
using Entry = Factory *(*)();

} // namespace SettingsWindows

} // namespace Keldora
