#include "UpdateFeedChecker.h"

#include "ApplicationModel/MinimumVersion.h"

#include "KeldoraKit/WebAddress.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <optional>

namespace Keldora {

namespace {

struct Release {
    QString version;
    QUrl url;
};

// The feed's body as a release; none when it is not the documented object or names no usable
// version and web address.
std::optional<Release> readFeed(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QString version = object.value(QStringLiteral("version")).toString();
    const std::optional<QUrl> url = KeldoraKit::webAddress(object.value(QStringLiteral("url")).toString());
    if (version.trimmed().isEmpty() || !url)
        return std::nullopt;
    return Release{version, *url};
}

} // namespace

UpdateFeedChecker::UpdateFeedChecker(QNetworkAccessManager *network, QUrl feed, Opener open, QObject *parent)
    : QObject(parent)
    , m_send(KeldoraKit::networkSend(network))
    , m_feed(std::move(feed))
    , m_open(std::move(open))
{
}

void UpdateFeedChecker::setChecking(bool checking)
{
    if (m_checking == checking)
        return;
    m_checking = checking;
    Q_EMIT checkingChanged();
}

QCoro::Task<UpdateFeedChecker::Outcome> UpdateFeedChecker::checkForUpdates()
{
    if (m_checking)
        co_return Outcome::busy;
    setChecking(true);
    const QPointer<UpdateFeedChecker> self(this);
    const KeldoraKit::HttpSend send = m_send;
    std::optional<KeldoraKit::HttpReply> reply;
    try {
        auto fetching = send(KeldoraKit::HttpRequest{.url = m_feed, .method = "GET"});
        reply = co_await std::move(fetching);
    } catch (...) {
        reply.reset();
    }
    if (!self)
        co_return Outcome::failed;
    const std::optional<Release> release = reply && reply->status == 200 ? readFeed(reply->body) : std::nullopt;
    Outcome outcome = Outcome::failed;
    if (release)
        outcome = compareVersions(QCoreApplication::applicationVersion(), release->version) < 0
            ? (self->m_open && self->m_open(release->url) ? Outcome::opened : Outcome::failed)
            : Outcome::upToDate;
    self->setChecking(false);
    Q_EMIT self->checked(outcome);
    co_return Outcome(outcome);
}

} // namespace Keldora
