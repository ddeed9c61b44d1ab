#include "BrowserSignIn.h"

#include "KeldoraKit/Models.h"

#include <QCoroSignal>
#include <QDesktopServices>
#include <QPointer>

namespace Keldora {

BrowserSignIn::BrowserSignIn(Opener open, QObject *parent)
    : QObject(parent)
    , m_open(open ? std::move(open) : Opener(&QDesktopServices::openUrl))
{
}

QCoro::Task<QUrl> BrowserSignIn::authenticate(QUrl start)
{
    const QPointer<BrowserSignIn> self(this);
    const quint64 attempt = ++m_attempt;
    if (m_waiting)
        Q_EMIT settled(); // the earlier sign-in gives way to this one
    m_waiting = true;
    m_callback.reset();
    if (!m_open(start)) {
        m_waiting = false;
        throw KeldoraKit::APIError(0, QStringLiteral("browser"),
                                   QStringLiteral("Der Browser konnte nicht geöffnet werden."));
    }
    co_await qCoro(this, &BrowserSignIn::settled);
    if (!self || attempt != m_attempt || !m_callback)
        throw KeldoraKit::APIError(400, QStringLiteral("cancelled"), QStringLiteral("Die Anmeldung wurde abgebrochen."));
    co_return QUrl(*m_callback);
}

bool BrowserSignIn::deliver(const QUrl &callback)
{
    if (!m_waiting)
        return false;
    m_waiting = false;
    m_callback = callback;
    Q_EMIT settled();
    return true;
}

} // namespace Keldora
