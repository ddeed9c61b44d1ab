#include "KeyedReload.h"

#include "UI/ScreenContext.h"

#include <QPointer>

namespace Keldora {

KeyedReload::KeyedReload(UI::ScreenContext &context, KeldoraKit::ChangeSet shownKinds, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_shownKinds(std::move(shownKinds))
{
}

void KeyedReload::start()
{
    if (std::exchange(m_started, true))
        return;
    m_context.onChangeOf(m_shownKinds, this, [this] { reload(); });
    reload();
}

void KeyedReload::reload()
{
    if (m_inFlight)
        superseded();
    runLatest(++m_generation);
}

QCoro::Task<> KeyedReload::runLatest(quint64 generation)
{
    const QPointer<KeyedReload> self(this);
    m_inFlight = true;
    auto running = run([self, generation] { return self && self->m_generation == generation; });
    co_await std::move(running);
    if (self && self->m_generation == generation)
        self->m_inFlight = false;
}

} // namespace Keldora
