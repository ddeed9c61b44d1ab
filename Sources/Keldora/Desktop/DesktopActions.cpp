#include "Desktop/DesktopActions.h"

#include "ApplicationModel/AppModel.h"
#include "Desktop/AppIntents.h"
#include "Desktop/IntentFrame.h"
#include "UI/Alerts.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include <functional>

namespace Keldora::Desktop {
namespace {

struct DesktopAction {
    QString name;
    // The alert's title when the action fails.
    QString title;
    std::function<QCoro::Task<>(const DesktopHost &)> run;
};

// Shows an answer as a desktop notification, or in the program's window where no notification
// service answers.
void showAnswer(const DesktopHost &host, const QString &title, const QString &text)
{
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    notify << QStringLiteral("Keldora") << 0u << QStringLiteral("de.keldora.Keldora") << title << text << QStringList()
           << QVariantMap() << -1;
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(notify), &host.model);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                     [bringToFront = host.bringToFront, title, text](auto *call) {
                         call->deleteLater();
                         if (!call->isError())
                             return;
                         bringToFront();
                         UI::Alerts::show(title, text);
                     });
}

QCoro::Task<> shown(const DesktopHost &host, QCoro::Task<std::pair<QString, QString>> answer)
{
    const auto [title, dialog] = co_await std::move(answer);
    showAnswer(host, title, dialog);
}

QCoro::Task<std::pair<QString, QString>> nextAppointmentText(SessionContext &model)
{
    const auto answer = co_await nextAppointment(model);
    co_return std::pair(answer.card.title, answer.dialog);
}

QCoro::Task<std::pair<QString, QString>> openInvoicesText(SessionContext &model)
{
    const auto answer = co_await openInvoices(model);
    co_return std::pair(answer.card.title, answer.dialog);
}

const QList<DesktopAction> &actions()
{
    static const QList<DesktopAction> table{
        {QStringLiteral("next-appointment"), QStringLiteral("Nächster Termin"),
         [](const DesktopHost &host) { return shown(host, nextAppointmentText(host.model)); }},
        {QStringLiteral("open-invoices"), QStringLiteral("Offene Rechnungen"),
         [](const DesktopHost &host) { return shown(host, openInvoicesText(host.model)); }},
        {QStringLiteral("new-inquiry"), QStringLiteral("Neue Anfrage"),
         [](const DesktopHost &host) { return newInquiry(host.window()); }},
        {QStringLiteral("search"), QStringLiteral("Suchen"),
         [](const DesktopHost &host) { return searchInProgram(host.window(), QString()); }},
        {QStringLiteral("open-section"), QStringLiteral("Bereich öffnen"),
         [](const DesktopHost &host) { return openSection(host.window()); }},
    };
    return table;
}

QCoro::Task<> runShowingFailure(const DesktopHost &host, const DesktopAction &action)
{
    try {
        co_await action.run(host);
    } catch (...) {
        host.bringToFront();
        UI::Alerts::show(action.title, failureText(std::current_exception()));
    }
}

} // namespace

const QStringList &desktopActionNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const DesktopAction &action : actions())
            list.append(action.name);
        return list;
    }();
    return names;
}

bool runDesktopAction(const DesktopHost &host, const QString &name)
{
    const auto action = std::ranges::find(actions(), name, &DesktopAction::name);
    if (action == actions().end())
        return false;
    runShowingFailure(host, *action);
    return true;
}

} // namespace Keldora::Desktop
