#include "AIStream.h"

#include "ApplicationModel/SessionContext.h"

#include "KeldoraKit/Config.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/KeldoAI/KeldoAIStream.h"

#include <QPointer>

namespace Keldora {

using KeldoraKit::KeldoAI::Event;
using KeldoraKit::KeldoAI::Reply;

AIStream::AIStream(SessionContext &model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
}

AIStream::~AIStream() = default;

QObject *AIStream::freshTransferOwner()
{
    delete m_transfer;
    m_transfer = new QObject(this);
    return m_transfer;
}

QCoro::Task<std::optional<Reply>> AIStream::run(KeldoraAPI::JSONValue body)
{
    const auto run = m_state.begin();
    QObject *owner = freshTransferOwner();
    Q_EMIT changed();
    const QPointer<AIStream> self(this);
    std::optional<KeldoraKit::APIError> failure;
    try {
        auto streaming = KeldoraKit::KeldoAI::stream(m_model.network(), m_model.auth(), KeldoraKit::Config::server(),
                                                     std::move(body), owner, [self, run](const Event &event) {
                                                         if (!self)
                                                             return false;
                                                         if (self->m_state.apply(run, event))
                                                             Q_EMIT self->changed();
                                                         return true;
                                                     });
        co_await std::move(streaming);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        failure = KeldoraKit::APIError::unwrap(error).value_or(
            KeldoraKit::APIError(0, QStringLiteral("ai"), KeldoraKit::errorMessage(error)));
    }
    if (!self)
        co_return std::nullopt;
    std::optional<Reply> reply;
    if (failure)
        m_state.fail(run, *failure);
    else
        reply = m_state.finish(run);
    Q_EMIT changed();
    co_return reply;
}

void AIStream::stop()
{
    delete std::exchange(m_transfer, nullptr);
    m_state.stop();
    Q_EMIT changed();
}

void AIStream::reset()
{
    delete std::exchange(m_transfer, nullptr);
    m_state.reset();
    Q_EMIT changed();
}

} // namespace Keldora
