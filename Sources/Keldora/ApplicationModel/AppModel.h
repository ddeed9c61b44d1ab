#pragma once

#include "ApplicationModel/NavigationContext.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/NetworkWatcher.h"
#include "KeldoraKit/ReconnectReloads.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QObject>

#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace KeldoraKit {
class ConnectivityStatus;
class OfflineStore;
class ReconnectProbe;
} // namespace KeldoraKit

namespace Keldora {

class SpotlightIndex;

// Runs `run` once `pause` has passed, from the event loop.
void runAfterPause(std::chrono::milliseconds pause, std::function<void()> run);

namespace UI {
class RemoteIconCache;
}

// The root model of the program: the session status the root view switches on, the navigation of
// the main window, the overlay flags, the role flags and the user's name, the workspace metadata,
// the tax settings, the session client and the API client. It announces what each write through the
// session changed (`changedBy`), and a change of everything after a sign-in, a switch of workspace and
// a return of the server. One per process, on the main thread. Every setter announces a change only
// when the value really changes; `meta` announces every write.
class AppModel : public NavigationContext {
    Q_OBJECT

public:
    // What the model is built over; the process passes the shared instances.
    struct Services {
        std::shared_ptr<KeldoraKit::AuthClient> auth;
        QNetworkAccessManager *network;
        QUrl apiBase;
        KeldoraKit::OfflineStore *store;
        KeldoraKit::ConnectivityStatus *connectivity;
        SpotlightIndex *spotlight;
        std::unique_ptr<KeldoraKit::NetworkPathMonitor> networkMonitor;
        std::function<QDateTime()> now = &QDateTime::currentDateTimeUtc;
        // How the reload after a reconnect waits out its pause (`KeldoraKit::ReconnectReloads`).
        std::function<void(std::chrono::milliseconds, std::function<void()>)> afterPause = &runAfterPause;
    };

    static constexpr int newsWatchSeconds = 1800;
    static constexpr int newsRecheckSeconds = 60;
    static constexpr qsizetype reportedMessageLength = 3900;
    // The settings pane shown last, kept across starts.
    static constexpr auto settingsPaneKey = "settings.pane";

    // Wires the hooks and starts restoring the session.
    explicit AppModel(Services services, QObject *parent = nullptr);
    ~AppModel() override;

    Status status() const override { return m_status; }
    quint64 session() const override { return m_session; }
    // Why the program signed the user out, when it did so of itself (the server ended the session),
    // in German; none after the user's own sign-out and once someone signed in again.
    const std::optional<QString> &signedOutBecause() const { return m_signedOutBecause; }
    std::optional<SidebarItem> section() const override { return m_section; }
    const QList<Route> &path() const override { return m_path; }
    std::optional<qint64> openMessageId() const override { return m_openMessageId; }
    const std::optional<KeldoraKit::Meta> &meta() const override { return m_meta; }
    bool isSuperAdmin() const override { return m_isSuperAdmin; }
    bool canManageTeam() const override { return m_settingsRights.managesStudio; }
    SettingsRights settingsRights() const override { return m_settingsRights; }
    const QString &userName() const override { return m_userName; }
    const KeldoraKit::TaxSettings &tax() const override { return m_tax; }
    bool newsUnread() const { return m_newsUnread; }
    std::optional<SettingsPane> settingsPane() const override { return m_settingsPane; }
    bool settingsPaneYields() const override { return m_settingsPaneYields; }
    std::optional<NewItem> newItem() const override { return m_newItem; }
    const QString &searchQuery() const { return m_searchQuery; }
    bool isShown(Overlay overlay) const override { return m_overlays.contains(overlay); }

    void setStatus(Status status);
    void setSection(std::optional<SidebarItem> section) override;
    void setPath(QList<Route> path) override;
    void setOpenMessageId(std::optional<qint64> id) override;
    void setMeta(std::optional<KeldoraKit::Meta> meta);
    void setNewsUnread(bool unread);
    void setSettingsPane(std::optional<SettingsPane> pane) override;
    void askForSettingsPane(SettingsPane pane) override;
    void setNewItem(std::optional<NewItem> item) override;
    void setSearchQuery(QString query);
    void setShown(Overlay overlay, bool shown) override;

    const std::shared_ptr<KeldoraKit::AuthClient> &auth() const override { return m_auth; }
    const QUrl &apiBase() const override { return m_apiBase; }
    QNetworkAccessManager *network() const override { return m_network; }
    UI::RemoteIconCache &serverIcons() override;
    // Whether the server can be reached and how many writes wait for it.
    const KeldoraKit::ConnectivityStatus &connectivity() const { return *m_connectivity; }
    KeldoraKit::ConnectivityStatus *connectivityStatus() override { return m_connectivity; }
    Client &api() override { return *m_api; }
    // The same operations, answered from the offline cache alone: the quick first pass of a screen.
    Client &cachedApi() override { return *m_cachedApi; }
    QList<UI::QueuedWrite> queuedWrites() const override;

    void open(SidebarItem section, Route route) override;
    void push(Route route) override;
    void closeRecordPage(Route route) override;
    void popRecordPage(Route route) override;

    // The session's life.
    QCoro::Task<> restore();
    void signedIn();
    QCoro::Task<> loadMeta() override;
    QCoro::Task<> loadTax() override;
    void takeTax(const QByteArray &settingsReply) override;
    QCoro::Task<> signOut() override;
    QCoro::Task<> accountSwitched() override;
    void syncOffline();

    // Sends an unexpected error to the server while a user is signed in; failures of the API and
    // of the connection are no such errors. `context` names where it arose ("Aktion").
    void report(std::exception_ptr error, const QString &context) override;
    // Asks whether the product news hold something unread; unless forced, at most once a minute.
    QCoro::Task<> refreshNewsStatus(bool force);
    // Asks now (while the session is still being restored, once it is) and then every 30 minutes for as
    // long as `owner` lives (the main window's view).
    void watchNewsStatus(QObject *owner);

Q_SIGNALS:
    void newsUnreadChanged();
    void searchQueryChanged();

private:
    // Stores `value` and tells whether it differs from what was there.
    template <class T>
    static bool update(T &field, T value)
    {
        if (field == value)
            return false;
        field = std::move(value);
        return true;
    }
    // Keeps the settings pane for the next start and tells of it.
    void showSettingsPane();
    void setRoles(bool superAdmin, SettingsRights rights, QString userName);
    // The parts of `loadMeta`: the workspace metadata (kept in the offline store), and the user's role.
    QCoro::Task<> loadMetadata();
    QCoro::Task<> loadRoles();
    void setTax(const KeldoraKit::TaxSettings &tax);
    // Binds the offline data to the signed-in account before anything of it is read or replayed.
    void bindOfflineData();
    QCoro::Task<> restoreSession();
    void watchNetwork();
    QCoro::Task<> replayQueue();
    // The reload of every view after the server came back, at once or after its pause; one at a time.
    void reloadAfterReconnect();

    std::shared_ptr<KeldoraKit::AuthClient> m_auth;
    QNetworkAccessManager *m_network;
    QUrl m_apiBase;
    KeldoraKit::OfflineStore *m_store;
    KeldoraKit::ConnectivityStatus *m_connectivity;
    SpotlightIndex *m_spotlight;
    UI::RemoteIconCache *m_serverIcons = nullptr;
    std::unique_ptr<Client> m_api;
    std::unique_ptr<Client> m_cachedApi;
    // Given to the watcher, which starts when the first restore has ended (`watchNetwork`).
    std::unique_ptr<KeldoraKit::NetworkPathMonitor> m_networkMonitor;
    std::unique_ptr<KeldoraKit::NetworkWatcher> m_watcher;
    // Notices the server's return while the program is offline.
    std::unique_ptr<KeldoraKit::ReconnectProbe> m_probe;
    std::function<QDateTime()> m_now;
    std::function<void(std::chrono::milliseconds, std::function<void()>)> m_afterPause;
    KeldoraKit::ReconnectReloads m_reconnectReloads;
    bool m_reloadWaits = false;
    std::optional<QDateTime> m_newsCheckedAt;

    Status m_status = Status::loading;
    std::optional<QString> m_signedOutBecause;
    quint64 m_session = 0;
    std::optional<SidebarItem> m_section = SidebarItem::dashboard;
    QList<Route> m_path;
    std::optional<qint64> m_openMessageId;
    std::optional<KeldoraKit::Meta> m_meta;
    bool m_isSuperAdmin = false;
    SettingsRights m_settingsRights;
    QString m_userName;
    KeldoraKit::TaxSettings m_tax = KeldoraKit::TaxSettings::standard();
    bool m_newsUnread = false;
    std::optional<SettingsPane> m_settingsPane = SettingsPane::account;
    bool m_settingsPaneYields = false;
    std::optional<NewItem> m_newItem;
    QString m_searchQuery;
    QSet<Overlay> m_overlays;
};

} // namespace Keldora
