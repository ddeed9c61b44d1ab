#include "UnreadCount.h"

#include "UI/ScreenContext.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Messages.h"

namespace Keldora {

UnreadCount::UnreadCount(UI::ScreenContext &context, QObject *parent)
    : KeyedReload(context, {"messages", "readMarks"}, parent)
{
}

QCoro::Task<> UnreadCount::run(std::function<bool()> isLatest)
{
    using Body = Operations::MessagesList::Input::Body;
    int count = 0;
    try {
        const Body body{{.box = Body::JsonPayload::BoxPayload::inbox, .unread = true, .limit = limit}};
        auto asking = context().api().messagesList(body);
        const auto output = co_await std::move(asking);
        count = int(output.ok().body.json().result.items.size());
    } catch (...) {
        count = 0;
    }
    if (!isLatest() || count == m_count)
        co_return;
    m_count = count;
    Q_EMIT changed();
}

} // namespace Keldora
