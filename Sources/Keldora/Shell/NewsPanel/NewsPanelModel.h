#pragma once

#include "KeldoraAPI/Schemas/NewsItem.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <exception>
#include <optional>
#include <variant>

namespace Keldora {

class AppModel;

// What the news panel shows and how it loads: the feed for this client's platform, then the
// server is told that the user has seen the news and the app-wide unread mark goes. A server
// without news gets its own phase; any other failure shows its message and is reported.
class NewsPanelModel : public QObject {
    Q_OBJECT

public:
    using Item = Components::Schemas::NewsItem;

    struct Loading {
        friend bool operator==(const Loading &, const Loading &) = default;
    };
    struct Loaded {
        QList<Item> items;
        // The last visit the server knew of before this one.
        std::optional<QString> seenAt;
        friend bool operator==(const Loaded &, const Loaded &) = default;
    };
    struct Failed {
        QString message;
        friend bool operator==(const Failed &, const Failed &) = default;
    };
    struct Unsupported {
        friend bool operator==(const Unsupported &, const Unsupported &) = default;
    };
    using Phase = std::variant<Loading, Loaded, Failed, Unsupported>;

    explicit NewsPanelModel(AppModel &model, QObject *parent = nullptr);

    const Phase &phase() const { return m_phase; }

    // One load. It ends with the panel: once the panel has gone, nothing of the reply is used.
    QCoro::Task<> load();
    // Loads again on the user's request. This load finishes its server calls and clears the unread
    // mark even when the panel closes meanwhile.
    void retry();

    // The phase after a failed feed call: `Unsupported` for a server without news, else `Failed`
    // with the server's message or the failure's description.
    static Phase failurePhase(std::exception_ptr error);
    // Whether an item shows the badge "Neu" in the loaded feed.
    static bool isNew(const Item &item, const Loaded &feed);
    // An item's own roadmap page: only for roadmap items, and only an http or https address.
    static std::optional<QUrl> roadmapLink(const Item &item);

Q_SIGNALS:
    void phaseChanged();

private:
    static QCoro::Task<> run(QPointer<NewsPanelModel> panel, QPointer<AppModel> model, bool outlivesPanel);
    void setPhase(Phase phase);

    QPointer<AppModel> m_model;
    Phase m_phase = Loading{};
};

} // namespace Keldora
