#pragma once

#include "ApplicationModel/KeyedReload.h"

namespace Keldora {

// The number of unread inbox messages for the sidebar's badge: "messages.list" of the inbox's
// unread messages, at most 100. Any failure counts as 0; nothing is shown or reported.
class UnreadCount : public KeyedReload {
    Q_OBJECT

public:
    static constexpr int limit = 100;

    explicit UnreadCount(UI::ScreenContext &context, QObject *parent = nullptr);

    int count() const { return m_count; }

Q_SIGNALS:
    void changed();

protected:
    QCoro::Task<> run(std::function<bool()> isLatest) override;

private:
    int m_count = 0;
};

} // namespace Keldora
