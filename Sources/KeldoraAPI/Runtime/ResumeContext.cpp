#include "ResumeContext.h"

namespace KeldoraAPI {

namespace {

// The context current now, and the one of the stretch it runs in.
struct Contexts {
    quint64 current = 0;
    quint64 stretch = 0;
};

Contexts &contexts()
{
    static Contexts held;
    return held;
}

} // namespace

quint64 ResumeContext::current()
{
    return contexts().current;
}

quint64 ResumeContext::unused()
{
    static quint64 given = none;
    return ++given;
}

void ResumeContext::enter(quint64 context)
{
    contexts().current = context;
}

void ResumeContext::leave(quint64 context)
{
    if (contexts().current == context)
        contexts().current = contexts().stretch;
}

quint64 ResumeContext::suspending()
{
    const quint64 taken = contexts().current;
    contexts().current = contexts().stretch;
    return taken;
}

ResumeContext::Scope::Scope(quint64 context)
    : m_current(contexts().current)
    , m_stretch(contexts().stretch)
{
    contexts() = {context, context};
}

ResumeContext::Scope::~Scope()
{
    contexts() = {m_current, m_stretch};
}

} // namespace KeldoraAPI
