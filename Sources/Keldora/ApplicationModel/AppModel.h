#pragma once

#include "ApplicationModel/Navigation.h"
#include "UI/ScreenContext.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/ConnectivityStatus.h"
#include "KeldoraKit/Meta.h"
#include "KeldoraKit/NetworkWatcher.h"
#include "KeldoraKit/OfflineStore.h"
#include "KeldoraKit/TaxSettings.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QObject>

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace KeldoraKit {
class ReconnectProbe;
}

namespace Keldora {

class SpotlightIndex;

namespace UI {
class RemoteIconCache;
}

// The root model of the program: the session status the root view switches on, the navigation of
// the main window, the overlay flags, the role flags and the user's name, the workspace metadata,
// the tax settings, the session client and the API client. It announces what each write through the
// session changed (`changedBy`), and a change of everything after a sign-in, a switch of workspace and
// a return of the server. One per process, on the main thread. Every setter announces a change only
// when the value really changes; `meta` announces every write.
class AppModel : public UI::ScreenContext {
    Q_OBJECT

public:
    enum class Status { loading, signedOut, signedIn, offline };
    Q_ENUM(Status)
    // The overlays and sheets of the main window that the model opens and closes. `settings` asks for
    // the settings window: the main window opens it (or brings it to the front) and takes the
    // request back at once.
    enum class Overlay { search, ai, shortcuts, news, support, spotlight, settings };
    Q_ENUM(Overlay)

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
    };

    static constexpr int newsWatchSeconds = 1800;
    static constexpr int newsRecheckSeconds = 60;
    static constexpr qsizetype reportedMessageLength = 3900;
    // The settings pane shown last, kept across starts.
    static constexpr auto settingsPaneKey = "settings.pane";

    // Wires the hooks and starts restoring the session.
    explicit AppModel(Services services, QObject *parent = nullptr);
    ~AppModel() override;

    Status status() const { return m_status; }
    // The number of the session: it changes when the session ends (signed out, also by the server) and
    // when another account is switched to. What one session asked for or was asked stays out of the next.
    quint64 session() const { return m_session; }
    // Why the program signed the user out, when it did so of itself (the server ended the session),
    // in German; none after the user's own sign-out and once someone signed in again.
    const std::optional<QString> &signedOutBecause() const { return m_signedOutBecause; }
    std::optional<SidebarItem> section() const { return m_section; }
    const QList<Route> &path() const { return m_path; }
    std::optional<qint64> openMessageId() const { return m_openMessageId; }
    const std::optional<KeldoraKit::Meta> &meta() const { return m_meta; }
    bool isSuperAdmin() const { return m_isSuperAdmin; }
    bool canManageTeam() const { return m_canManageTeam; }
    const QString &userName() const { return m_userName; }
    const KeldoraKit::TaxSettings &tax() const { return m_tax; }
    bool newsUnread() const { return m_newsUnread; }
    // The settings window's pane: the one shown last (at first the account pane).
    std::optional<SettingsPane> settingsPane() const { return m_settingsPane; }
    // Whether that pane gives way to the user's first where she may not see it: the one kept from an
    // earlier start (perhaps another user's) or one an opener asked for, not one a screen chose.
    bool settingsPaneYields() const { return m_settingsPaneYields; }
    std::optional<NewItem> newItem() const { return m_newItem; }
    const QString &searchQuery() const { return m_searchQuery; }
    bool isShown(Overlay overlay) const { return m_overlays.contains(overlay); }

    void setStatus(Status status);
    // A different section (or none) empties the path; the same section keeps it.
    void setSection(std::optional<SidebarItem> section);
    void setPath(QList<Route> path);
    void setOpenMessageId(std::optional<qint64> id);
    void setMeta(std::optional<KeldoraKit::Meta> meta);
    void setNewsUnread(bool unread);
    void setSettingsPane(std::optional<SettingsPane> pane);
    // An opener's pane (the sidebar's, the account menu's): shown where the user sees it, else her first.
    void askForSettingsPane(SettingsPane pane);
    void setNewItem(std::optional<NewItem> item);
    void setSearchQuery(QString query);
    void setShown(Overlay overlay, bool shown);

    const std::shared_ptr<KeldoraKit::AuthClient> &auth() const { return m_auth; }
    // The server's address followed by "api/v1": the base of the session client's raw calls.
    const QUrl &apiBase() const { return m_apiBase; }
    // The process's network access, for what the generated client does not carry (the assistant's stream).
    QNetworkAccessManager *network() const { return m_network; }
    // The images the server serves by path (integration symbols), kept for the whole program.
    UI::RemoteIconCache &serverIcons();
    // Whether the server can be reached and how many writes wait for it.
    const KeldoraKit::ConnectivityStatus &connectivity() const { return *m_connectivity; }
    Client &api() override { return *m_api; }
    // The same operations, answered from the offline cache alone: the quick first pass of a screen.
    Client &cachedApi() override { return *m_cachedApi; }
    QList<UI::QueuedWrite> queuedWrites() const override;

    // Navigates the main window to a detail screen of the section that owns it.
    void open(SidebarItem section, Route route);
    // Shows a detail screen over the current one: the route goes onto the path, unless it is the
    // one shown already (a list's double click and its activation open a record once).
    void push(Route route);
    // Empties the path where it holds `route`, the page of a record just deleted from it; a page that
    // another call opened in its place meanwhile stays.
    void closeRecordPage(Route route);
    // Takes the page of `route` off the top of the path where it still shows there, so that the page
    // below it shows again.
    void popRecordPage(Route route);

    // The session's life.
    QCoro::Task<> restore();
    void signedIn();
    QCoro::Task<> loadMeta();
    QCoro::Task<> loadTax();
    // Takes the tax settings of a "settings.get" reply that a screen read (a reply that does not read
    // changes nothing): the screen's one read after a change serves them too.
    void takeTax(const QByteArray &settingsReply);
    QCoro::Task<> signOut();
    QCoro::Task<> accountSwitched();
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
    void statusChanged();
    void sectionChanged();
    void pathChanged();
    void openMessageIdChanged();
    void metaChanged();
    void rolesChanged();
    void userNameChanged();
    void taxChanged();
    void newsUnreadChanged();
    void settingsPaneChanged();
    void newItemChanged();
    void searchQueryChanged();
    void overlayChanged(Keldora::AppModel::Overlay overlay);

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
    void setRoles(bool superAdmin, bool manageTeam, QString userName);
    // The parts of `loadMeta`: the workspace metadata (kept in the offline store), and the user's role.
    QCoro::Task<> loadMetadata();
    QCoro::Task<> loadRoles();
    void setTax(const KeldoraKit::TaxSettings &tax);
    // Binds the offline data to the signed-in account before anything of it is read or replayed.
    void bindOfflineData();
    QCoro::Task<> restoreSession();
    void watchNetwork();
    QCoro::Task<> replayQueue();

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
    std::optional<QDateTime> m_newsCheckedAt;

    Status m_status = Status::loading;
    std::optional<QString> m_signedOutBecause;
    quint64 m_session = 0;
    std::optional<SidebarItem> m_section = SidebarItem::dashboard;
    QList<Route> m_path;
    std::optional<qint64> m_openMessageId;
    std::optional<KeldoraKit::Meta> m_meta;
    bool m_isSuperAdmin = false;
    bool m_canManageTeam = false;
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
