/*
 * Holds the application's state and runs the session behind it: restoring or signing in, loading
 * metadata, roles and tax settings, replaying queued writes and signing out. Most setters emit
 * their signal just when the value changed, so views can follow the model without loops.
 * Coroutines and delayed callbacks can outlive the model, so they hold a `QPointer` and test it
 * before touching members. `m_session` tells late replies of an ended session from current ones.
 * The start goes from the constructor through a zero timer to `restore`; after a reconnect
 * `syncOffline` replays the queue and then reloads.
 */
#include "AppModel.h"

#include "ApplicationModel/RecordProbes.h"
#include "ApplicationModel/SpotlightIndex.h"
#include "UI/Perform.h"
#include "UI/RemoteIconCache.h"

#include "KeldoraKit/APIClientFactory.h"
#include "KeldoraKit/Config.h"
#include "KeldoraKit/ConnectivityStatus.h"
#include "KeldoraKit/News/News.h"
#include "KeldoraKit/OfflineStore.h"
#include "KeldoraKit/ReconnectProbe.h"
#include "KeldoraKit/StartupTrace.h"
#include "KeldoraKit/WriteEffects.h"
#include "KeldoraKit/WriteKeys.h"

#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/Errors.h"
#include "KeldoraAPI/Operations/News.h"
#include "KeldoraAPI/Operations/Settings.h"
#include "KeldoraAPI/Runtime/RuntimeErrors.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSettings>
#include <QTextBoundaryFinder>
#include <QTimer>

namespace Keldora {

using namespace KeldoraKit;

namespace {

// The workspace metadata in `json`; nothing when there is none or it does not decode.
std::optional<Meta> decodedMeta(const std::optional<QByteArray> &json)
{
    if (!json)
        return std::nullopt;
    // Data that does not decode counts as no metadata; other exceptions pass through to the
    // caller.
    try {
        return Meta::fromJson(*json);
    } catch (const KeldoraAPI::DecodingError &) {
        return std::nullopt;
    }
}

// "/rpc/notes.create" is replayed as the operation "notes.create".
QString operationName(const QString &path)
{
    // Takes the last part that is not empty, so a trailing slash would do no harm.
    return path.section(u'/', -1, -1, QString::SectionSkipEmpty);
}

} // namespace

// Builds two clients over the same store and connectivity, one in network mode and one in
// cache-only mode, and installs the hooks through which the services report back. The initialisers
// of the clients and of `m_reconnectReloads` read other members, so those have to be declared
// ahead of them.
AppModel::AppModel(Services services, QObject *parent)
    : NavigationContext(parent)
    , m_auth(std::move(services.auth))
    , m_network(services.network)
    , m_apiBase(std::move(services.apiBase))
    , m_store(services.store)
    , m_connectivity(services.connectivity)
    , m_spotlight(services.spotlight)
    , m_api(std::make_unique<Client>(APIClientFactory::make(
          m_auth, m_apiBase, services.network, OfflineMiddleware::Mode::network, *m_store, *m_connectivity,
          [self = QPointer<AppModel>(this)](const QList<RecordRef> &gone) {
              if (self)
                  self->removedRecords().remove(gone);
          })))
    , m_cachedApi(std::make_unique<Client>(APIClientFactory::make(
          m_auth, m_apiBase, services.network, OfflineMiddleware::Mode::cacheOnly, *m_store, *m_connectivity)))
    , m_networkMonitor(std::move(services.networkMonitor))
    , m_now(std::move(services.now))
    , m_afterPause(std::move(services.afterPause))
    , m_reconnectReloads(m_now)
{
    // A pane remembered from an earlier run may give way, hence the flag; a definite choice
    // through `setSettingsPane` clears it.
    if (const auto stored = Keldora::settingsPane(QSettings().value(settingsPaneKey).toString())) {
        m_settingsPane = *stored;
        m_settingsPaneYields = true;
    }
    removedRecords().setProbe(&probeRecord, m_api.get());
    const QPointer<AppModel> self(this);
    m_auth->setOnSessionExpired([self](const QString &why) {
        // Handled in a later turn, so the auth client is out of its own call before the views
        // react. The reason is stored ahead of the status, so whoever follows `statusChanged`
        // already finds it.
        QTimer::singleShot(0, self, [self, why] {
            if (!self)
                return;
            self->m_signedOutBecause = why;
            self->setStatus(Status::signedOut);
        });
    });
    m_connectivity->setOnReconnected([self] {
        if (!self)
            return;
        // The server answered: a refresh waiting out a pause after tries without an answer goes at once.
        self->m_auth->serverAnswers();
        self->syncOffline();
    });
    m_auth->writeKeys()->setOnAccepted([self](const QString &operation) {
        if (self)
            self->recordChange(changedBy(operation));
    });
    connect(m_connectivity, &ConnectivityStatus::pendingChanged, this, &AppModel::queuedWritesChanged);
    UI::followNewActions(this, [keys = m_auth->writeKeys()] { keys->newAction(); });
    m_auth->writeKeys()->setOnSending(&UI::checkClaimed);
    m_probe = std::make_unique<ReconnectProbe>(*m_connectivity,
                                               ReconnectProbe::serverAnswers(networkSend(services.network), m_apiBase));
    // Starts with the event loop, which gives the maker of the model time to connect to its
    // signals.
    QTimer::singleShot(0, this, [this] { restore(); });
}

QList<UI::QueuedWrite> AppModel::queuedWrites() const
{
    QList<UI::QueuedWrite> writes;
    for (const OfflineStore::QueuedAction &action : m_store->queuedActions())
        writes.append({action.operationID, action.body});
    return writes;
}

void AppModel::watchNetwork()
{
    // A second call keeps the first watcher; an injected monitor has been moved into it by then.
    if (m_watcher)
        return;
    const auto onReconnect = [self = QPointer<AppModel>(this)] {
        // Deferred with the model as context: the work runs from the model's event loop and is
        // dropped if the model goes first.
        QTimer::singleShot(0, self, [self] {
            if (!self)
                return;
            // While the server counts as unreachable, its answer to the ask starts the sync.
            if (self->m_connectivity->isOffline())
                self->m_probe->askNow();
            else
                self->syncOffline();
        });
    };
    m_watcher = m_networkMonitor ? std::make_unique<NetworkWatcher>(std::move(m_networkMonitor), onReconnect)
                                 : std::make_unique<NetworkWatcher>(onReconnect);
}

// The services come from outside and can outlive the model, so the hooks set in the constructor
// are taken back. The probe has to go because it was given the bare pointer to `m_api`, which is
// destroyed with the model.
AppModel::~AppModel()
{
    removedRecords().setProbe({}, nullptr);
    m_auth->setOnSessionExpired({});
    m_connectivity->setOnReconnected({});
    m_auth->writeKeys()->setOnAccepted({});
    m_auth->writeKeys()->setOnSending({});
}

void AppModel::setStatus(Status status)
{
    // Leaving `signedIn` ends the session. The counter rises before the signal goes out, so
    // replies still on their way already count as old; going from `loading` to `signedIn` leaves
    // it alone.
    if (m_status == Status::signedIn && status != Status::signedIn)
        ++m_session;
    if (update(m_status, status))
        Q_EMIT statusChanged();
}

void AppModel::setSection(std::optional<SidebarItem> section)
{
    if (!update(m_section, section))
        return;
    Q_EMIT sectionChanged();
    // Pushed pages belong to the section that was left. The path is emptied after
    // `sectionChanged`, so a listener of that signal still sees the old path.
    setPath({});
}

void AppModel::setPath(QList<Route> path)
{
    if (update(m_path, std::move(path)))
        Q_EMIT pathChanged();
}

void AppModel::setOpenMessageId(std::optional<qint64> id)
{
    if (update(m_openMessageId, id))
        Q_EMIT openMessageIdChanged();
}

void AppModel::setMeta(std::optional<Meta> meta)
{
    m_meta = std::move(meta);
    // Sent without a comparison, so listeners must expect it for equal metadata too.
    Q_EMIT metaChanged();
}

void AppModel::setNewsUnread(bool unread)
{
    if (update(m_newsUnread, unread))
        Q_EMIT newsUnreadChanged();
}

void AppModel::setSettingsPane(std::optional<SettingsPane> pane)
{
    // Cleared even when the pane stays the same, while the signal and the saving need a real
    // change.
    m_settingsPaneYields = false;
    if (update(m_settingsPane, pane))
        showSettingsPane();
}

void AppModel::askForSettingsPane(SettingsPane pane)
{
    // Told also when the pane stays: it now gives way, and the window looks at it again.
    m_settingsPaneYields = true;
    m_settingsPane = pane;
    showSettingsPane();
}

void AppModel::showSettingsPane()
{
    // An empty choice is not saved; the last real pane stays remembered for the next start.
    if (m_settingsPane)
        QSettings().setValue(settingsPaneKey, rawValue(*m_settingsPane));
    Q_EMIT settingsPaneChanged();
}

void AppModel::setNewItem(std::optional<NewItem> item)
{
    if (update(m_newItem, item))
        Q_EMIT newItemChanged();
}

void AppModel::setSearchQuery(QString query)
{
    if (update(m_searchQuery, std::move(query)))
        Q_EMIT searchQueryChanged();
}

void AppModel::setShown(Overlay overlay, bool shown)
{
    if (isShown(overlay) == shown)
        return;
    if (shown)
        m_overlays.insert(overlay);
    else
        m_overlays.remove(overlay);
    Q_EMIT overlayChanged(overlay);
}

void AppModel::setRoles(bool superAdmin, SettingsRights rights, QString userName)
{
    // The plain `|` evaluates both sides; `||` would skip the rights whenever the admin flag
    // changed. Below, `this->` is needed to reach the signal, since the local flag hides its name.
    const bool rolesChanged = update(m_isSuperAdmin, superAdmin) | update(m_settingsRights, rights);
    if (rolesChanged)
        Q_EMIT this->rolesChanged();
    if (update(m_userName, std::move(userName)))
        Q_EMIT userNameChanged();
}

void AppModel::setTax(const TaxSettings &tax)
{
    if (update(m_tax, tax))
        Q_EMIT taxChanged();
}

void AppModel::push(Route route)
{
    // Pushing the page on top again does nothing: with the path A, B a push of B changes nothing,
    // while a push of A gives A, B, A.
    if (!m_path.isEmpty() && m_path.last() == route)
        return;
    QList<Route> path = m_path;
    path.append(route);
    setPath(std::move(path));
}

void AppModel::closeRecordPage(Route route)
{
    // Empties the whole path, including pages that lie below or above `route`.
    if (m_path.contains(route))
        setPath({});
}

void AppModel::popRecordPage(Route route)
{
    // Acts just when `route` is on top, so a page that finishes late cannot pop another one that
    // has been opened over it.
    if (m_path.isEmpty() || m_path.last() != route)
        return;
    QList<Route> path = m_path;
    path.removeLast();
    setPath(std::move(path));
}

UI::RemoteIconCache &AppModel::serverIcons()
{
    // Made on first use and owned by the model as its parent. The address is passed as a function
    // that reads `m_apiBase` when called.
    if (!m_serverIcons)
        m_serverIcons = new UI::RemoteIconCache(
            m_network, UI::RemoteIconCache::defaultFolder(), [this] { return m_apiBase; }, this);
    return *m_serverIcons;
}

void AppModel::open(SidebarItem section, Route route)
{
    // The path is replaced, not extended: in the section already shown, A, B becomes just `route`.
    // In another section `setSection` empties the path first, so the route has to be set after it.
    if (m_section == section) {
        setPath({route});
        return;
    }
    setSection(section);
    // The detail is pushed in a later turn, after the section's screen has taken over.
    QTimer::singleShot(0, this, [self = QPointer<AppModel>(this), route] {
        if (self)
            self->setPath({route});
    });
}

// Called ahead of `loadMeta` at restore and sign-in, so the store is told the account before the
// first reply is kept. Without a user the binding stays as it is.
void AppModel::bindOfflineData()
{
    if (const auto &user = m_auth->user())
        m_store->bindAccount(user->id, user->tenantId);
}

QCoro::Task<> AppModel::restore()
{
    const QPointer<AppModel> self(this);
    // The task gets a variable of its own before it is awaited, for the reason given in
    // `replayQueue`.
    auto restoring = restoreSession();
    co_await std::move(restoring);
    // The system's network monitor loads a plug-in, which would hold up the keyring's answers and
    // the first screen: it starts once the start is done.
    if (self)
        watchNetwork();
}

// Has three outcomes. True from the auth client means signed in and false means signed out. An
// exception gives no verdict; then a stored session starts the program signed in on its kept data,
// and without one the status becomes `offline`.
QCoro::Task<> AppModel::restoreSession()
{
    const QPointer<AppModel> self(this);
    setStatus(Status::loading);
    StartupTrace::mark("session restore started");
    std::optional<bool> restored;
    try {
        restored = co_await m_auth->restore();
    } catch (...) {
        restored.reset();
    }
    if (!self)
        co_return;
    if (restored) {
        if (!*restored) {
            setStatus(Status::signedOut);
            co_return;
        }
        // The first answers are on their way while the main view is built.
        bindOfflineData();
        // A QCoro task runs from the call on, not from the `co_await`, so the requests leave
        // before the status change makes the views react.
        auto loading = loadMeta();
        setStatus(Status::signedIn);
        co_await std::move(loading);
        if (!self)
            co_return;
        syncOffline();
        m_spotlight->refresh(false);
        co_return;
    }
    const bool stored = co_await m_auth->hasStoredSession();
    if (!self)
        co_return;
    if (!stored) {
        setStatus(Status::offline);
        co_return;
    }
    // The program starts offline, on the data it kept.
    m_connectivity->reportOfflineAtStart();
    // Set ahead of the status, so the first view already finds the kept metadata. `loadMeta` then
    // still tries the server, and a failure there leaves this copy in place.
    setMeta(decodedMeta(m_store->blob(QStringLiteral("meta"))));
    setStatus(Status::signedIn);
    co_await loadMeta();
}

void AppModel::signedIn()
{
    m_signedOutBecause.reset();
    bindOfflineData();
    // Not awaited: dropping the task does not stop it, and the dashboard need not wait for the
    // replies.
    loadMeta();
    setStatus(Status::signedIn);
    setSection(SidebarItem::dashboard);
    // Has to follow `setStatus`, because the check returns at once in any other status than
    // `signedIn`.
    refreshNewsStatus(true);
    m_spotlight->refresh(true);
}

QCoro::Task<> AppModel::loadMeta()
{
    // The three are asked for at once.
    auto metadata = loadMetadata();
    auto roles = loadRoles();
    auto tax = loadTax();
    // All three are already running, so the wait is that of the slowest: 200, 300 and 500 ms take
    // about 500 ms, not 1000.
    co_await std::move(metadata);
    co_await std::move(roles);
    co_await std::move(tax);
}

QCoro::Task<> AppModel::loadMetadata()
{
    const QPointer<AppModel> self(this);
    // Noted before the wait: if it is 3 here and an account switch makes it 4, the reply is
    // neither shown nor stored.
    const quint64 session = m_session;
    std::optional<QByteArray> reply;
    try {
        reply = co_await m_auth->getData(QStringLiteral("meta"), m_apiBase);
        StartupTrace::mark("metadata answered");
    } catch (...) {
        reply.reset();
    }
    // A reply to a session that ended belongs to its account, not to the one signed in now.
    if (!self || m_session != session)
        co_return;
    std::optional<Meta> fresh = decodedMeta(reply);
    // A usable reply is shown and its raw bytes are kept for the next offline start. Otherwise the
    // kept copy fills in, but just while there is no metadata yet, so a failed reload does not
    // replace what is on display.
    if (fresh) {
        setMeta(std::move(fresh));
        m_store->saveBlob(QStringLiteral("meta"), *reply);
    } else if (!m_meta) {
        if (auto kept = decodedMeta(m_store->blob(QStringLiteral("meta"))))
            setMeta(std::move(kept));
    }
}

QCoro::Task<> AppModel::loadRoles()
{
    const QPointer<AppModel> self(this);
    std::optional<Operations::AccountMe::OutputOk::Body::JsonPayload::ResultPayload::UserPayload> user;
    try {
        const auto output = co_await m_api->accountMe(Operations::AccountMe::Input::Body{});
        user = output.ok().body.json().result.user;
        StartupTrace::mark("roles answered");
    } catch (...) {
        user.reset();
    }
    if (!self)
        co_return;
    // Without an answer the user counts as having no rights and no name, rather than keeping the
    // earlier ones.
    setRoles(user && user->platformRole == u"super_admin",
             user ? Keldora::settingsRights(user->role, user->platformRole) : SettingsRights{},
             user ? user->name : QString());
}

namespace {

TaxSettings taxOf(const Components::Schemas::Settings &settings)
{
    const auto &tax = settings.branding.tax;
    return TaxSettings::normalized(KeldoraAPI::rawValue(tax.country), KeldoraAPI::rawValue(tax.status), tax.defaultRate,
                                   KeldoraAPI::rawValue(tax.pricingMode));
}

} // namespace

QCoro::Task<> AppModel::loadTax()
{
    const QPointer<AppModel> self(this);
    try {
        const auto output = co_await m_api->settingsGet(Operations::SettingsGet::Input::Body{});
        StartupTrace::mark("tax settings answered");
        if (!self)
            co_return;
        setTax(taxOf(output.ok().body.json().result));
    } catch (...) {
        // The tax settings stay as they were.
    }
}

// Reads the tax settings from a reply the caller already holds, which spares the request that
// `loadTax` makes.
void AppModel::takeTax(const QByteArray &settingsReply)
{
    using Payload = Operations::SettingsGet::OutputOk::Body::JsonPayload;
    try {
        setTax(taxOf(KeldoraAPI::decodeJson<Payload>(settingsReply).result));
    } catch (...) {
        // The tax settings stay as they were.
    }
}

QCoro::Task<> AppModel::signOut()
{
    const QPointer<AppModel> self(this);
    co_await m_auth->logout();
    if (!self)
        co_return;
    m_store->clear();
    m_spotlight->clear();
    setNewsUnread(false);
    // The next user never sees the last one's workspace, roles or name.
    setMeta(std::nullopt);
    setRoles(false, {}, QString());
    m_signedOutBecause.reset();
    // Comes last, so views that react to the sign-out find the model already emptied. The reason
    // is reset before it, because a sign-out by choice must not show why an earlier session
    // expired.
    setStatus(Status::signedOut);
}

QCoro::Task<> AppModel::accountSwitched()
{
    // Raised by hand, because the status can stay `signedIn` through the switch and `setStatus`
    // then leaves the counter alone. It has to happen before `signedIn` starts the new loads,
    // which note the counter.
    ++m_session;
    m_store->clear();
    setMeta(std::nullopt);
    setRoles(false, {}, QString());
    signedIn();
    reloadEverything();
    co_return;
}

void AppModel::report(std::exception_ptr error, const QString &context)
{
    // Reports are limited to a signed-in session, and errors that unwrap to an `APIError` are left
    // out.
    if (!error || APIError::unwrap(error) || m_status != Status::signedIn)
        return;
    QString message = KeldoraAPI::describeException(error);
    if (message.size() > reportedMessageLength) {
        // Cut at a character boundary as a reader sees characters, never inside one.
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, message);
        qsizetype count = 0;
        while (count < reportedMessageLength && characters.toNextBoundary() != -1)
            ++count;
        message.truncate(characters.position());
    }
    Operations::ErrorsReport::Input::Body body{
        {.message = message, .digest = QStringLiteral("macos"), .path = context}};
    // The reply and any failure are dropped; nothing reports about a report.
    static quint64 reports = 0;
    // The counter gives each report a trigger name of its own: errors.report:1, errors.report:2
    // and so on.
    UI::performAlong(UI::Trigger(QStringLiteral("errors.report:%1").arg(++reports)),
                     [api = m_api.get(), body = std::move(body)]() mutable -> QCoro::Task<> {
                         auto reporting = api->errorsReport(std::move(body));
                         co_await std::move(reporting);
                     });
}

QCoro::Task<> AppModel::refreshNewsStatus(bool force)
{
    if (m_status != Status::signedIn)
        co_return;
    const QDateTime now = m_now();
    if (!force && m_newsCheckedAt && m_newsCheckedAt->msecsTo(now) < newsRecheckSeconds * 1000)
        co_return;
    // Noted before the request, so a second unforced call during the wait is held back, and a
    // failed check also counts towards the pause.
    m_newsCheckedAt = now;
    const QPointer<AppModel> self(this);
    using Platform = Operations::NewsStatus::Input::Body::JsonPayload::PlatformPayload;
    Operations::NewsStatus::Input::Body body{{.platform = News::platformValue<Platform>()}};
    auto asking = m_api->newsStatus(std::move(body));
    try {
        const auto output = co_await std::move(asking);
        if (!self)
            co_return;
        const auto &status = output.ok().body.json().result;
        // Either sign is enough: the server's own flag or the comparison of the newest entry with
        // the time last seen.
        setNewsUnread(status.unread || News::isUnread(status.latestAt, status.seenAt));
    } catch (...) {
        // The marker stays as it was.
    }
}

void AppModel::watchNewsStatus(QObject *owner)
{
    // The timer is a child of `owner` and its connection has the model as context, so the checks
    // end with whichever goes first. While nobody is signed in, a tick returns at once.
    auto *timer = new QTimer(owner);
    timer->setInterval(newsWatchSeconds * 1000);
    connect(timer, &QTimer::timeout, this, [this] { refreshNewsStatus(true); });
    timer->start();
    if (m_status == Status::signedIn) {
        refreshNewsStatus(true);
        return;
    }
    // A view built while the session is still being restored asks once it is.
    const auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = connect(this, &AppModel::statusChanged, owner, [this, waiting] {
        if (m_status != Status::signedIn)
            return;
        // Cut at the first `signedIn`, so later sign-ins do not ask again from here. The
        // connection is shared with the lambda because it is known only after the lambda has been
        // made.
        disconnect(*waiting);
        refreshNewsStatus(true);
    });
}

void AppModel::syncOffline()
{
    replayQueue();
}

QCoro::Task<> AppModel::replayQueue()
{
    const QPointer<AppModel> self(this);
    // Copied out of the model, because the sender can still be called after the model has gone.
    const auto auth = m_auth;
    const QUrl base = m_apiBase;
    OfflineStore::Sender send = [auth, base](QString path, QByteArray body, QByteArray idempotencyKey) {
        return auth->rpcRawData(operationName(path), std::move(body), base, std::move(idempotencyKey));
    };
    // Started in a statement of its own: GCC 12 destroys a temporary made inside a co_await
    // expression twice, which here would release the session client once too often.
    auto flushing = m_store->flush(std::move(send));
    const bool sent = co_await std::move(flushing);
    // Stops when the flush returned false and the server still counts as unreachable. False while
    // online goes on to the reload, since the data on screen may be old even with an empty queue.
    if (!self || (!sent && m_connectivity->isOffline()))
        co_return;
    reloadAfterReconnect();
}

void AppModel::reloadAfterReconnect()
{
    // One waiting reload covers all reconnects until it runs: with a pause of 20 s, a second
    // reconnect after 5 s returns here, and a single reload follows at 20 s.
    if (m_reloadWaits)
        return;
    const std::chrono::seconds pause = m_reconnectReloads.pauseBeforeReload();
    if (pause.count() == 0) {
        m_reconnectReloads.reloaded();
        reloadEverything();
        return;
    }
    m_reloadWaits = true;
    m_afterPause(pause, [self = QPointer<AppModel>(this)] {
        if (!self)
            return;
        // Cleared before the reload, so a reconnect from then on can plan the next one.
        self->m_reloadWaits = false;
        self->m_reconnectReloads.reloaded();
        self->reloadEverything();
    });
}

void runAfterPause(std::chrono::milliseconds pause, std::function<void()> run)
{
    // The application object is the context, so nothing runs once it is gone. Whatever else `run`
    // uses it has to check itself, as the lambda in `reloadAfterReconnect` does.
    QTimer::singleShot(pause, QCoreApplication::instance(), std::move(run));
}

} // namespace Keldora
