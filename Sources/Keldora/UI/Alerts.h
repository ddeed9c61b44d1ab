#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace Keldora::UI {

// Modal alerts behind one seam: the application shows message boxes, tests install a recorder.
class Alerts {
public:
    using Show = std::function<void(const QString &title, const QString &text)>;

    // Shows an alert with one button and waits until the user has closed it.
    static void show(const QString &title, const QString &text);
    // Replaces how alerts are shown; an empty function restores the message boxes.
    static void install(Show show);

    // The message box `show` runs: the title is its heading (and window title), the text below it;
    // without a title the text is the heading.
    static std::unique_ptr<QMessageBox> messageBox(const QString &title, const QString &text, QWidget *parent);
};

} // namespace Keldora::UI
