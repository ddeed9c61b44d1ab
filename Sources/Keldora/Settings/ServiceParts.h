#pragma once

#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace Keldora {

class SessionContext;

namespace UI {
class RemoteIconCache;
}

// The modal alert that reports a server-side test: "Nicht erfolgreich" when `ok` is false, else
// `success`; the server's `error` below it.
void showResult(std::optional<bool> ok, const std::optional<QString> &error, const QString &success);

// A connected service's label: its icon (18 points high, at most 18 wide) when `icon` names one, then
// its name as plain text.
QWidget *providerLabel(UI::RemoteIconCache *icons, const QString &title, const std::optional<QString> &icon,
                       QWidget *parent, QLabel **titleLabel = nullptr);

// An address on one line, cut in the middle, selectable, the whole address as its tooltip.
QLabel *addressValue(const QString &address, QWidget *parent);

// An outside service connected in the browser: its label and "Verbinden", which opens its
// connection page through the hand-off, or "Trennen", which asks "<title> trennen?" and then runs
// `disconnect`.
struct ServiceConnection {
    QString title;
    std::optional<QString> icon;
    bool connected = false;
    QString connectPath;
};
QWidget *connectionRow(SessionContext &model, UI::RemoteIconCache *icons, const ServiceConnection &connection,
                       std::function<void()> disconnect, QWidget *parent);

// Opens a page of the web application in the browser, signed in: asks the server for a hand-off
// address of `path` and opens it when it is an http or https address. A failure shows its alert.
void openInBrowser(SessionContext &model, const QString &path);

} // namespace Keldora
