#include "MinimumVersion.h"

#include "KeldoraKit/Config.h"
#include "KeldoraKit/StartupTrace.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QUrlQuery>

#include <algorithm>
#include <charconv>
#include <string>

namespace Keldora {

namespace {

// A piece of a version text as a number: an optional sign, then ASCII digits only, within 64 bits;
// anything else is 0.
qint64 pieceValue(const QString &piece)
{
    QStringView digits = piece;
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        digits = digits.mid(1);
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    const std::string text = (negative ? QStringLiteral("-") : QString()).append(digits).toStdString();
    qint64 value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

QList<qint64> pieces(const QString &version)
{
    QList<qint64> values;
    for (const QString &piece : version.split(u'.', Qt::SkipEmptyParts))
        values.append(pieceValue(piece));
    return values;
}

// The server's answer {"minimum": text or null, ...}: the minimum it names (maybe none), or nothing
// when the body is not such an object.
std::optional<std::optional<QString>> readAnswer(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue minimum = document.object().value(QStringLiteral("minimum"));
    if (minimum.isUndefined() || minimum.isNull())
        return std::optional<QString>();
    if (!minimum.isString())
        return std::nullopt;
    return std::optional<QString>(minimum.toString());
}

KeldoraKit::HttpRequest question()
{
    QUrl url = KeldoraKit::Config::appendingPath(KeldoraKit::Config::server(), QStringLiteral("api/v1/app-version"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("platform"), QStringLiteral("mac"));
    url.setQuery(query);
    return KeldoraKit::HttpRequest{.url = url, .method = "GET"};
}

} // namespace

int compareVersions(const QString &a, const QString &b)
{
    const QList<qint64> left = pieces(a);
    const QList<qint64> right = pieces(b);
    const qsizetype count = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 x = left.value(i, 0);
        const qint64 y = right.value(i, 0);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool isUpdateRequired(const QString &current, const std::optional<QString> &minimum)
{
    if (!minimum || current.isEmpty() || current == u"__VERSION__")
        return false;
    return compareVersions(current, *minimum) == -1;
}

MinimumVersion::MinimumVersion(QNetworkAccessManager *network, QObject *parent)
    : QObject(parent)
    , m_send(KeldoraKit::networkSend(network))
{
}

QString MinimumVersion::current()
{
    return QCoreApplication::applicationVersion();
}

void MinimumVersion::setMinimum(std::optional<QString> minimum)
{
    if (m_minimum == minimum)
        return;
    m_minimum = std::move(minimum);
    Q_EMIT changed();
}

QCoro::Task<> MinimumVersion::check()
{
    const QPointer<MinimumVersion> self(this);
    const KeldoraKit::HttpSend send = m_send;
    std::optional<KeldoraKit::HttpReply> reply;
    try {
        auto asking = send(question());
        reply = co_await std::move(asking);
        KeldoraKit::StartupTrace::mark("version check answered");
    } catch (...) {
        co_return; // no answer: the gate stays as it was
    }
    if (!self || reply->status != 200)
        co_return;
    if (auto answer = readAnswer(reply->body))
        self->setMinimum(std::move(*answer));
}

} // namespace Keldora
