#include "NotificationBellModel.h"

#include "ApplicationModel/AppModel.h"
#include "Shell/TopBar/DockBadge.h"
#include "UI/Perform.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Notifications.h"

#include <QPointer>

namespace Keldora {

NotificationBellModel::NotificationBellModel(AppModel &model, DockBadge &badge, std::chrono::milliseconds interval,
                                             QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_badge(badge)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(interval);
    connect(&m_pause, &QTimer::timeout, this, &NotificationBellModel::restart);
    // The feed tells of incoming messages, of inquiries, by their contacts, and of plan invoices that
    // could not be numbered.
    model.onChangeOf({"notifications", "messages", "readMarks", "projects", "contacts", "invoices"}, this, [this] {
        if (m_running)
            restart();
    });
    connect(&model, &AppModel::statusChanged, this, [this] {
        if (m_model.status() != AppModel::Status::signedIn)
            m_badge.show(std::nullopt);
    });
}

void NotificationBellModel::start()
{
    if (m_running)
        return;
    m_running = true;
    restart();
}

void NotificationBellModel::stop()
{
    m_running = false;
    ++m_generation;
    m_pause.stop();
}

void NotificationBellModel::restart()
{
    m_pause.stop();
    load(++m_generation);
}

QCoro::Task<> NotificationBellModel::load(quint64 generation)
{
    const QPointer<NotificationBellModel> self(this);
    auto asking = m_model.api().notificationsFeed(Operations::NotificationsFeed::Input::Body{{.numbering = true}});
    std::optional<NotificationRules::Feed> loaded;
    try {
        const auto output = co_await std::move(asking);
        loaded = output.ok().body.json().result;
    } catch (...) {
        // Quiet: the bell keeps what it showed and tries again in its next turn.
    }
    if (!self || generation != m_generation)
        co_return;
    if (loaded && m_model.status() == AppModel::Status::signedIn) {
        m_feed = std::move(loaded);
        m_badge.show(NotificationRules::badgeCount(m_feed->unreadTotal));
        Q_EMIT feedChanged();
    }
    m_pause.start();
}

void NotificationBellModel::markAllRead()
{
    UI::perform(m_model, QStringLiteral("notifications.readAll"), [&api = m_model.api()]() -> QCoro::Task<> {
        auto marking = api.notificationsReadAll(Operations::NotificationsReadAll::Input::Body{});
        const auto output = co_await std::move(marking);
        output.ok();
    });
}

void NotificationBellModel::open(const NotificationRules::Item &item)
{
    switch (item.kind) {
    case NotificationRules::Item::KindPayload::inquiry:
        m_model.open(SidebarItem::projects, Route::project(item.id));
        break;
    case NotificationRules::Item::KindPayload::numbering:
        m_model.open(SidebarItem::invoices, Route::invoice(item.id));
        break;
    case NotificationRules::Item::KindPayload::message: m_model.setSection(SidebarItem::inbox); break;
    }
}

} // namespace Keldora
