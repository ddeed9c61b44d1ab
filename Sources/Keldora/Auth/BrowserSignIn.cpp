#include "BrowserSignIn.h"

#include "UI/Desktop.h"

#include "KeldoraAPI/Runtime/SignalOrDeletion.h"
#include "KeldoraKit/Models.h"

#include <QPointer>
#include <QTimer>

namespace Keldora {

BrowserSignIn::BrowserSignIn(Opener open, std::chrono::milliseconds waitLimit, QObject *parent)
    : QObject(parent)
    , m_open(open ? std::move(open) : Opener(&UI::Desktop::start))
    , m_waitLimit(waitLimit)
    , m_expiry(new QTimer(this))
{
    m_expiry->setSingleShot(true);
    connect(m_expiry, &QTimer::timeout, this, [this] { end(Ending::expired); });
}

void BrowserSignIn::end(Ending ending)
{
    m_expiry->stop();
    m_ending = ending;
    if (m_waiting) {
        m_waiting = false;
        Q_EMIT waitingChanged();
    }
    Q_EMIT settled();
}

QCoro::Task<QUrl> BrowserSignIn::authenticate(QUrl start)
{
    const QPointer<BrowserSignIn> self(this);
    if (m_waiting)
        end(Ending::replaced); // the earlier sign-in gives way to this one
    const quint64 attempt = ++m_attempt;
    m_callback.reset();
    if (!m_open(start))
        throw KeldoraKit::APIError(0, QStringLiteral("browser"),
                                   QStringLiteral("Der Browser konnte nicht geöffnet werden."));
    m_waiting = true;
    Q_EMIT waitingChanged();
    m_expiry->start(m_waitLimit);
    co_await KeldoraAPI::SignalOrDeletion(self, &BrowserSignIn::settled);
    if (self && attempt == m_attempt && m_ending == Ending::callback && m_callback)
        co_return QUrl(*m_callback);
    if (self && attempt == m_attempt && m_ending == Ending::expired)
        throw KeldoraKit::APIError(
            408, QStringLiteral("expired"),
            QStringLiteral("Der Browser hat nicht rechtzeitig geantwortet. Bitte erneut versuchen."));
    throw KeldoraKit::APIError(400, QStringLiteral("cancelled"), QStringLiteral("Die Anmeldung wurde abgebrochen."));
}

bool BrowserSignIn::deliver(const QUrl &callback)
{
    if (!m_waiting)
        return false;
    m_callback = callback;
    end(Ending::callback);
    return true;
}

void BrowserSignIn::cancel()
{
    if (m_waiting)
        end(Ending::cancelled);
}

} // namespace Keldora
