#pragma once

#include "KeldoraKit/KeldoAI/KeldoAIEvent.h"
#include "KeldoraKit/Models.h"

#include <QList>
#include <QString>

#include <optional>

namespace KeldoraKit::KeldoAI {

// The finished answer of one run: its text trimmed, and the sources last announced.
struct Reply {
    QString text;
    QList<Source> sources;
    friend bool operator==(const Reply &, const Reply &) = default;
};

// What one panel shows of its request to the assistant. Every run has a number; `begin` starts a new
// one, and `stop` and `reset` end the current one, so that events, ends and failures of any other
// run (stopped, reset or superseded by a newer one) change nothing.
class StreamState {
public:
    enum class Status { idle, loading, streaming, done, error };
    using Run = quint64;

    Status status() const { return m_status; }
    // The answer as received so far, untrimmed, with any block of actions.
    const QString &text() const { return m_text; }
    const QList<Source> &sources() const { return m_sources; }
    const std::optional<APIError> &failure() const { return m_failure; }
    std::optional<QString> error() const { return m_failure ? std::optional(m_failure->message()) : std::nullopt; }
    bool busy() const { return m_status == Status::loading || m_status == Status::streaming; }

    // Clears the fields and starts loading; the run before it is over.
    Run begin();
    // Each returns whether the state changed.
    bool apply(Run run, const Event &event);
    // The stream ended normally: an error event it carried, or a blank answer, fails the run as
    // APIError {0, "ai", message}; otherwise the run is done with its reply.
    std::optional<Reply> finish(Run run);
    bool fail(Run run, const APIError &failure);
    // Keeps what arrived; a run in progress counts as done.
    void stop();
    void reset();

private:
    bool current(Run run) const { return run == m_run && busy(); }

    Run m_run = 0;
    Status m_status = Status::idle;
    QString m_text;
    QList<Source> m_sources;
    std::optional<APIError> m_failure;
    std::optional<QString> m_streamError;
};

} // namespace KeldoraKit::KeldoAI
