#pragma once

#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace Keldora::UI::OpenerProcess {

// The desktop's opener for one address: the program and its arguments.
struct Command {
    QString program;
    QStringList arguments;
};

// The command that opens `url` on this desktop: "xdg-open", else "gio open", as found on the search
// path; none where the desktop has neither, or for an address without a scheme.
std::optional<Command> command(const QUrl &url);

// Runs the opener of `url` and returns at once; `answered` learns whether it opened the address: the
// opener started and ended with status 0. Nothing of the opener's output reaches the program's
// output, since it names the address, which may carry a token.
void run(const QUrl &url, std::function<void(bool opened)> answered);

} // namespace Keldora::UI::OpenerProcess
