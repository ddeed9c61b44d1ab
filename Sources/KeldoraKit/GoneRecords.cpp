#include "GoneRecords.h"

#include "OkResult.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>
#include <utility>

namespace KeldoraKit {

namespace {

// "projects_get" and "projects.get" both as the tag and the verb.
std::pair<QString, QString> tagAndVerb(const QString &operation)
{
    const qsizetype dot = operation.indexOf(u'.');
    const qsizetype split = dot > 0 ? dot : operation.indexOf(u'_');
    if (split <= 0)
        return {};
    return {operation.left(split), operation.mid(split + 1)};
}

std::optional<qint64> idOf(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    const auto id = static_cast<qint64>(number);
    return id > 0 && static_cast<double>(id) == number ? std::optional(id) : std::nullopt;
}

// The operations whose "id" names a part of a record of their tag, not one: a questionnaire's answers.
bool idNamesAPart(const QString &kind, const QString &verb)
{
    return kind == QLatin1String("questionnaires") && verb == QLatin1String("deleteResponse");
}

// Whether a member other than "id" and "ids" names a record.
bool namesAnotherRecord(const QJsonObject &body)
{
    for (auto member = body.constBegin(); member != body.constEnd(); ++member) {
        const QString &name = member.key();
        if (name == QLatin1String("id") || name == QLatin1String("ids") || member->isNull())
            continue;
        if (name.endsWith(QLatin1String("Id")) || name.endsWith(QLatin1String("Ids")))
            return true;
    }
    return false;
}

// The record a 404 reply names as missing ({"error": {"record": {"kind", "id"}}}), if it names one.
std::optional<RecordRef> recordNamedMissing(const QByteArray &reply)
{
    const QJsonObject record = QJsonDocument::fromJson(reply)
                                   .object()
                                   .value(QLatin1String("error"))
                                   .toObject()
                                   .value(QLatin1String("record"))
                                   .toObject();
    const QString kind = record.value(QLatin1String("kind")).toString();
    const std::optional<qint64> id = idOf(record.value(QLatin1String("id")));
    if (kind.isEmpty() || !id)
        return std::nullopt;
    return RecordRef{kind, *id};
}

} // namespace

size_t qHash(const RecordRef &record, size_t seed)
{
    return qHashMulti(seed, record.kind, record.id);
}

QList<RecordRef> goneBy(const QString &operation, const QByteArray &request, int status, const QByteArray &reply)
{
    if (status == 404) {
        if (const std::optional<RecordRef> named = recordNamedMissing(reply))
            return {*named};
    }
    const auto [kind, verb] = tagAndVerb(operation);
    if (kind.isEmpty() || idNamesAPart(kind, verb))
        return {};
    const QJsonObject body = QJsonDocument::fromJson(request).object();
    QList<RecordRef> gone;
    if (status == 404) {
        if (const std::optional<qint64> id = idOf(body.value(QLatin1String("id"))); id && !namesAnotherRecord(body))
            gone.append({kind, *id});
        return gone;
    }
    if (verb != QLatin1String("delete") || status < 200 || status > 299 || isNotOkReply(reply))
        return gone;
    if (const std::optional<qint64> id = idOf(body.value(QLatin1String("id"))))
        gone.append({kind, *id});
    for (const QJsonValue &each : body.value(QLatin1String("ids")).toArray()) {
        if (const std::optional<qint64> id = idOf(each))
            gone.append({kind, *id});
    }
    return gone;
}

} // namespace KeldoraKit
