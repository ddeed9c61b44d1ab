#pragma once

#include "KeldoraKit/KeldoAI/KeldoAIStreamState.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QCoroTask>
#include <QObject>

#include <optional>

namespace Keldora {

class SessionContext;

// One panel's request to the assistant as it streams in: `run` sends a body and follows its events
// into the state, `stop` keeps what arrived, `reset` clears it. A run that was stopped, reset or
// superseded by a newer one changes nothing any more, and its transfer is cancelled.
class AIStream : public QObject {
    Q_OBJECT

public:
    explicit AIStream(SessionContext &model, QObject *parent = nullptr);
    ~AIStream() override;

    const KeldoraKit::KeldoAI::StreamState &state() const { return m_state; }

    // The finished, non-blank answer; none when the run failed, was stopped or was superseded.
    QCoro::Task<std::optional<KeldoraKit::KeldoAI::Reply>> run(KeldoraAPI::JSONValue body);
    void stop();
    void reset();

Q_SIGNALS:
    void changed();

private:
    // The object whose end cancels the running transfer.
    QObject *freshTransferOwner();

    SessionContext &m_model;
    KeldoraKit::KeldoAI::StreamState m_state;
    QObject *m_transfer = nullptr;
};

} // namespace Keldora
