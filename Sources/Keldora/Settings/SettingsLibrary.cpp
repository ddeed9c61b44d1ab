#include "Settings/SettingsWindow.h"
#include "Settings/SettingsWindows.h"

#include <type_traits>

namespace Keldora {
namespace {

class SettingsWindowFactory final : public SettingsWindows::Factory {
public:
    QWidget *window(NavigationContext &model, QWidget *parent) override { return new SettingsWindow(model, parent); }
};

} // namespace
} // namespace Keldora

extern "C" Q_DECL_EXPORT Keldora::SettingsWindows::Factory *keldoraSettings()
{
    static Keldora::SettingsWindowFactory factory;
    return &factory;
}
static_assert(std::is_same_v<decltype(&keldoraSettings), Keldora::SettingsWindows::Entry>);
