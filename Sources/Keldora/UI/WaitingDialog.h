#pragma once

#include <functional>

class QDialog;
class QObject;

namespace Keldora::UI {

// The one place where a dialog waits for its answer in an event loop of its own: a prompt, an alert or
// a question, a colour, file or link dialog (`scripts/check-view-gates` fails on a dialog's `exec` or
// one of Qt's static dialogs elsewhere). A window's end never pulls such a dialog, or the code that
// waits for it, from under that loop: what would end a window while a dialog waits (the session's
// end) asks for it through `afterWaitingDialogs`.

// Runs `dialog` modally and gives its result. What its loop of events starts runs outside the claim of
// any write that asked, so that a write sent meanwhile by other code never counts as the claim's. While
// the waiting dialogs are being ended (below), a dialog asked for is not shown: it answers as cancelled.
int execOutsideAnyClaim(QDialog &dialog);

// Runs `then` once no dialog waits: at once where none does; else each waiting dialog is ended as
// cancelled, and `then` runs from the event loop once the last of their loops has returned and the code
// that waited has gone on, so that what `then` deletes (the signed-in view with its sheets) is never
// deleted under that code. Nothing runs when `context` went meanwhile.
void afterWaitingDialogs(QObject &context, std::function<void()> then);

} // namespace Keldora::UI
