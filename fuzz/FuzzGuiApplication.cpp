#include "FuzzGuiApplication.h"

#include <QGuiApplication>

#include <memory>

namespace KeldoraFuzz {

void startGuiApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "keldora-fuzz";
    static char *argv[] = {name, nullptr};
    static const auto application = std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace KeldoraFuzz
