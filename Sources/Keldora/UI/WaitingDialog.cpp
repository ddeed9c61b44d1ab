#include "WaitingDialog.h"

#include "KeldoraAPI/Runtime/ResumeContext.h"

#include <QCoreApplication>
#include <QDialog>
#include <QList>
#include <QPointer>

#include <utility>
#include <vector>

namespace Keldora::UI {

namespace {

struct Waiting {
    // The dialogs in their loops, the innermost last: each loop is entered inside the one before.
    QList<QPointer<QDialog>> dialogs;
    // What runs once they all returned; while any is here, the dialogs are being ended.
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> after;
};

Waiting &waiting()
{
    static Waiting state;
    return state;
}

void runAfter()
{
    for (auto &[context, then] : std::exchange(waiting().after, {})) {
        if (context)
            then();
    }
}

} // namespace

int execOutsideAnyClaim(QDialog &dialog)
{
    Waiting &state = waiting();
    if (!state.after.empty())
        return QDialog::Rejected;
    state.dialogs.append(&dialog);
    int result = QDialog::Rejected;
    {
        const KeldoraAPI::ResumeContext::Scope outside(KeldoraAPI::ResumeContext::none);
        result = dialog.exec();
    }
    state.dialogs.removeLast();
    // Posted, so that it runs once the code that waited for this dialog has returned to the event loop.
    if (state.dialogs.isEmpty() && !state.after.empty())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &runAfter, Qt::QueuedConnection);
    return result;
}

void afterWaitingDialogs(QObject &context, std::function<void()> then)
{
    Waiting &state = waiting();
    if (state.dialogs.isEmpty()) {
        then();
        return;
    }
    state.after.emplace_back(&context, std::move(then));
    for (const QPointer<QDialog> &dialog : std::as_const(state.dialogs)) {
        if (dialog)
            dialog->reject();
    }
}

} // namespace Keldora::UI
