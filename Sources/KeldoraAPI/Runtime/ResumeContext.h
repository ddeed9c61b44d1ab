#pragma once

#include <QtGlobal>

namespace KeldoraAPI {

// What the code running now acts for (a user's action, by a number its owner gives; 0 for none),
// carried by a coroutine across its suspensions: a waiting point takes the current context as its
// coroutine suspends and makes it current again while the coroutine resumes. The code that goes on
// after a suspension, the caller of what suspended, is back in the context of the stretch it runs
// in: the one the innermost resumption (`Scope`) made current, none at the event loop. A context is
// entered where its action starts (`enter`) and holds for the rest of that stretch. Main thread only.
class ResumeContext {
public:
    static constexpr quint64 none = 0;

    static quint64 current();
    // A context no code has run in yet, for an owner of code of its own (a write's claim, a view's
    // reads).
    static quint64 unused();

    // Makes `context` current for the rest of the stretch running now.
    static void enter(quint64 context);
    // The action of `context` ended: the stretch goes on in its own context, unless another one was
    // entered since.
    static void leave(quint64 context);
    // For a waiting point whose coroutine suspends now: the context to resume it in. The stretch goes
    // on in its own context.
    static quint64 suspending();

    // While it lives, the code runs in `context`, a resumption's stretch; the context before is given
    // back when it ends. A loop of events run within some code (a modal dialog's) runs in `none`: what
    // the events start is no part of the code that opened the dialog.
    class Scope {
    public:
        explicit Scope(quint64 context);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        quint64 m_current;
        quint64 m_stretch;
    };
};

} // namespace KeldoraAPI
