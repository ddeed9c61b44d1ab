#include "ReconnectProbe.h"

#include "KeldoraKit/ConnectivityStatus.h"

#include <QPointer>

namespace KeldoraKit {

namespace {

QCoro::Task<bool> answers(HttpSend send, QUrl address)
{
    auto sending = send(HttpRequest{.url = std::move(address), .method = "GET", .headers = {}, .body = {}});
    try {
        co_await std::move(sending);
        co_return true;
    } catch (...) {
        co_return false;
    }
}

} // namespace

ReconnectProbe::ReconnectProbe(ConnectivityStatus &status, Ask ask, QObject *parent)
    : QObject(parent)
    , m_status(status)
    , m_ask(std::move(ask))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ReconnectProbe::ask);
    connect(&status, &ConnectivityStatus::stateChanged, this, &ReconnectProbe::follow);
    follow();
}

ReconnectProbe::Ask ReconnectProbe::serverAnswers(HttpSend send, QUrl apiBase)
{
    QUrl address = std::move(apiBase);
    QString path = address.path();
    if (!path.endsWith(u'/'))
        path += u'/';
    address.setPath(path + QStringLiteral("app-version"));
    return [send = std::move(send), address] { return answers(send, address); };
}

void ReconnectProbe::follow()
{
    if (!m_status.isOffline()) {
        m_timer.stop();
        return;
    }
    if (m_timer.isActive() || m_asking)
        return;
    m_step = 0;
    scheduleNext();
}

void ReconnectProbe::scheduleNext()
{
    m_timer.start(backOff.at(std::min(m_step, backOff.size() - 1)));
    ++m_step;
}

void ReconnectProbe::askNow()
{
    if (!m_status.isOffline())
        return;
    m_timer.stop();
    m_step = 0;
    ask();
}

QCoro::Task<> ReconnectProbe::ask()
{
    if (m_asking)
        co_return;
    const QPointer<ReconnectProbe> self(this);
    m_asking = true;
    auto asking = m_ask();
    const bool answered = co_await std::move(asking);
    if (!self)
        co_return;
    m_asking = false;
    if (!m_status.isOffline())
        co_return;
    if (answered)
        m_status.reportOnline();
    else if (!m_timer.isActive())
        scheduleNext();
}

} // namespace KeldoraKit
