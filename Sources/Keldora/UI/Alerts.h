#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QPushButton;
class QWidget;

namespace Keldora::UI {

// Modal alerts behind one seam: the application shows message boxes, tests install a recorder.
class Alerts {
public:
    using Show = std::function<void(const QString &title, const QString &text)>;
    // Asks before something is destroyed; true only for the confirming button.
    using Confirm = std::function<bool(const QString &message, const QString &informative, const QString &button)>;

    // Shows an alert with one button and waits until the user has closed it.
    static void show(const QString &title, const QString &text);
    // A refusal or a failure: `text` under the title that every refusal has, "Nicht möglich".
    static void refuse(const QString &text);
    // Replaces how alerts are shown; an empty function restores the message boxes.
    static void install(Show show);
    // How many alerts were shown so far, so that an action can tell whether it ended in one.
    static int shownCount();

    // A warning with the message, the informative text (empty for none), the destructive `button`
    // first and "Abbrechen" second, the default; true only when `button` was chosen. Also for what
    // cannot be taken back once done, such as a mail sent with a gap.
    static bool confirmDestructive(const QString &message, const QString &informative, const QString &button);
    // A question with the message, the informative text (empty for none), `button` first as the
    // default and "Abbrechen" second; true only when `button` was chosen. Answered through the same
    // seam as `confirmDestructive`.
    static bool confirm(const QString &message, const QString &informative, const QString &button);
    // Asks "Änderungen verwerfen?" before a sheet closes over what the user typed or chose and did not
    // save yet; `informative` says what would be lost. True only for "Verwerfen".
    static bool confirmDiscard(const QString &informative);
    // Replaces how either question is asked; an empty function restores the message box.
    static void installConfirm(Confirm confirm);

    // The message box `show` runs: the title is its heading (and window title), the text below it;
    // without a title the text is the heading. Both are plain text: they carry names and messages
    // from the server.
    static std::unique_ptr<QMessageBox> messageBox(const QString &title, const QString &text, QWidget *parent);

    // The message box of a question: the message as its heading (and window title), the
    // informative text below it, both plain text; `button` first and "Abbrechen" second. Return
    // presses `button`, unless it destroys: then Return cancels.
    struct Question {
        std::unique_ptr<QMessageBox> box;
        QPushButton *confirm;
    };
    static Question questionBox(const QString &message, const QString &informative, const QString &button,
                                bool destroys, QWidget *parent);
};

} // namespace Keldora::UI
