#pragma once

#include "ResumeContext.h"

#include <QObject>
#include <QPointer>

#include <coroutine>
#include <memory>
#include <utility>

namespace KeldoraAPI {

// `co_await SignalOrDeletion(object, &Object::signal)` resumes when the signal comes or when the object is
// deleted before it, and yields whether the object is still there. Either way the waiting coroutine
// resumes once, where awaiting the signal alone would leave it suspended for good, with all that waits
// on it, once the object is gone (a reply whose manager went away, a timer of an owner that went). It
// resumes in the context it suspended in (`ResumeContext`).
template <class Object, class Signal>
class SignalOrDeletion {
public:
    // `already`: the awaited moment has passed, nothing to wait for.
    SignalOrDeletion(const QPointer<Object> &object, Signal signal, bool already = false)
        : m_object(&object)
        , m_signal(signal)
        , m_already(already)
    {
    }

    bool await_ready() const { return m_already || m_object->isNull(); }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        // Whichever comes first resumes; the other finds the flag set. Both connections end with the object.
        const auto resumed = std::make_shared<bool>(false);
        const auto resume = [resumed, waiting, context = ResumeContext::suspending()] {
            if (!std::exchange(*resumed, true)) {
                const ResumeContext::Scope within(context);
                waiting.resume();
            }
        };
        QObject::connect(m_object->data(), m_signal, resume);
        QObject::connect(m_object->data(), &QObject::destroyed, resume);
    }

    bool await_resume() const { return !m_object->isNull(); }

private:
    // Plain members only: GCC 12 may destroy the temporaries of a co_await expression twice.
    const QPointer<Object> *m_object;
    Signal m_signal;
    bool m_already;
};

} // namespace KeldoraAPI
