#include "Desktop/SearchProviderObjects.h"

#include "ApplicationModel/AppModel.h"
#include "Desktop/AppIntents.h"
#include "Desktop/DBusReply.h"
#include "Desktop/RecordOpening.h"

#include <QDBusMetaType>

namespace Keldora::Desktop {
namespace {

// KRunner's match type of a result that fully matches what was typed.
constexpr int exactMatch = 100;

// The index's entries for `terms`, and none while nobody is signed in: a file left from a session that
// ended without signing out shows nothing before the next sign-in has refreshed or emptied it.
QList<SearchEntry> found(const DesktopHost &host, const QStringList &terms)
{
    if (host.model.status() != SessionContext::Status::signedIn)
        return {};
    return host.index.search(terms, searchResultLimit);
}

QCoro::Task<QVariant> opened(WindowTarget window, QString id)
{
    co_await openRecord(window, std::move(id));
    co_return QVariant();
}

} // namespace

GnomeSearchProvider::GnomeSearchProvider(const DesktopHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

QStringList GnomeSearchProvider::GetInitialResultSet(const QStringList &terms)
{
    QStringList ids;
    for (const SearchEntry &entry : found(m_host, terms))
        ids.append(entry.id);
    return ids;
}

QStringList GnomeSearchProvider::GetSubsearchResultSet(const QStringList &previousResults, const QStringList &terms)
{
    QStringList ids;
    for (const QString &id : GetInitialResultSet(terms)) {
        if (previousResults.contains(id))
            ids.append(id);
    }
    return ids;
}

QList<QVariantMap> GnomeSearchProvider::GetResultMetas(const QStringList &ids)
{
    QList<QVariantMap> metas;
    if (m_host.model.status() != SessionContext::Status::signedIn)
        return metas;
    for (const SearchEntry &entry : m_host.index.entries(ids)) {
        metas.append({{QStringLiteral("id"), entry.id},
                      {QStringLiteral("name"), entry.title},
                      {QStringLiteral("description"), entry.subtitle},
                      {QStringLiteral("gicon"), entry.symbol}});
    }
    return metas;
}

void GnomeSearchProvider::ActivateResult(const QString &id, const QStringList &, uint)
{
    replyLater(*this, m_host.model, [this, id] { return opened(m_host.window(), id); });
}

void GnomeSearchProvider::LaunchSearch(const QStringList &terms, uint)
{
    replyLater(*this, m_host.model, [this, terms]() -> QCoro::Task<QVariant> {
        co_await searchInProgram(m_host.window(), terms.join(u' '));
        co_return QVariant();
    });
}

KRunnerProvider::KRunnerProvider(const DesktopHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

QList<KRunnerAction> KRunnerProvider::Actions()
{
    return {};
}

QList<KRunnerMatch> KRunnerProvider::Match(const QString &query)
{
    QList<KRunnerMatch> matches;
    const QList<SearchEntry> entries = found(m_host, query.split(u' ', Qt::SkipEmptyParts));
    for (qsizetype rank = 0; rank < entries.size(); ++rank) {
        const SearchEntry &entry = entries.at(rank);
        matches.append({entry.id,
                        entry.title,
                        entry.symbol,
                        exactMatch,
                        1.0 - double(rank) / searchResultLimit,
                        {{QStringLiteral("subtext"), entry.subtitle}}});
    }
    return matches;
}

void KRunnerProvider::Run(const QString &matchId, const QString &)
{
    replyLater(*this, m_host.model, [this, matchId] { return opened(m_host.window(), matchId); });
}

QDBusArgument &operator<<(QDBusArgument &argument, const KRunnerMatch &match)
{
    argument.beginStructure();
    argument << match.id << match.text << match.icon << match.type << match.relevance << match.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, KRunnerMatch &match)
{
    argument.beginStructure();
    argument >> match.id >> match.text >> match.icon >> match.type >> match.relevance >> match.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const KRunnerAction &action)
{
    argument.beginStructure();
    argument << action.id << action.text << action.icon;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, KRunnerAction &action)
{
    argument.beginStructure();
    argument >> action.id >> action.text >> action.icon;
    argument.endStructure();
    return argument;
}

void registerSearchTypes()
{
    qDBusRegisterMetaType<KRunnerMatch>();
    qDBusRegisterMetaType<QList<KRunnerMatch>>();
    qDBusRegisterMetaType<KRunnerAction>();
    qDBusRegisterMetaType<QList<KRunnerAction>>();
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

} // namespace Keldora::Desktop
