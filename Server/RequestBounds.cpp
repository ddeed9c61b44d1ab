#include "RequestBounds.h"

#include "ApiFailure.h"

#include "KeldoraAPI/Runtime/DecodingError.h"
#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace KeldoraServer::RequestBounds {

namespace {

using KeldoraAPI::JSONValue;

// The one table of text bounds, by the key a text stands under: names, titles, labels, ids and
// choices are short; addresses (postal, mail or web) a little longer; every other text, prose and
// markup included, at most `longText`. A data address ("data:image/png;base64,...") is a file, bounded
// by the request's own size.
qsizetype boundOf(const QString &key)
{
    static const QHash<QString, qsizetype> bounds = [] {
        QHash<QString, qsizetype> table;
        for (const char *key : {"name",        "title",       "subject",      "label",        "firstName",   "lastName",
                                "partnerName", "companyName", "studioName",   "signerName",   "ownerName",   "contactName",
                                "fromName",    "senderName",  "email",        "ownerEmail",   "notifyEmail", "replyTo",
                                "cc",          "bcc",         "phone",        "location",     "source",      "category",
                                "tags",        "slug",        "key",          "unit",         "to",          "toEmail",
                                "id",          "options",     "code",         "color",        "accentColor", "primaryColor",
                                "role",        "status",      "kind",         "type",         "variant",     "trigger",
                                "action",      "channel",     "provider",     "platform",     "scope",       "docType",
                                "entity",      "box",         "audience",     "headerTitle",  "submitLabel", "submitIcon",
                                "username",    "smtpHost",    "imapHost",     "smtpFrom",     "smtpUser",    "imapUser",
                                "domain",      "beraterNr",   "mandantNr",    "customerVatId", "wahaSession", "stepId",
                                "lostReason",  "q",           "skr",          "pricingMode",  "discountKind"})
            table.insert(QString::fromLatin1(key), shortText);
        for (const char *key : {"address", "url", "calendarUrl", "meetingUrl", "outboundWebhookUrl", "redirectUrl",
                                "serverUrl", "webhookUrl", "wahaUrl", "path", "conferencing"})
            table.insert(QString::fromLatin1(key), addressText);
        return table;
    }();
    return bounds.value(key, longText);
}

// Keys whose texts may end up in a mail's head: one line, so that no request adds a header.
bool isHeaderText(const QString &key)
{
    static const QSet<QString> keys{
        QStringLiteral("subject"), QStringLiteral("email"),      QStringLiteral("ownerEmail"),
        QStringLiteral("to"),      QStringLiteral("toEmail"),    QStringLiteral("cc"),
        QStringLiteral("bcc"),     QStringLiteral("fromName"),   QStringLiteral("senderName"),
        QStringLiteral("name"),    QStringLiteral("partnerName"), QStringLiteral("replyTo"),
        QStringLiteral("smtpFrom"), QStringLiteral("smtpUser"),   QStringLiteral("imapUser"),
    };
    return keys.contains(key);
}

void checkValue(const JSONValue &value, const QString &key)
{
    if (const double *number = value.asNumber()) {
        if (!std::isfinite(*number))
            throw ApiFailure::validation(QStringLiteral("Das Feld „%1“ enthält keine gültige Zahl.").arg(key));
    } else if (const QString *text = value.asString()) {
        const qsizetype limit = boundOf(key);
        if (text->size() > limit && !text->startsWith(u"data:"))
            throw ApiFailure::validation(
                QStringLiteral("Der Text im Feld „%1“ ist zu lang (höchstens %2 Zeichen).").arg(key).arg(limit));
        if (isHeaderText(key) && (text->contains(u'\r') || text->contains(u'\n')))
            throw ApiFailure::validation(QStringLiteral("Das Feld „%1“ darf keinen Zeilenumbruch enthalten.").arg(key));
    } else if (const auto *array = value.asArray()) {
        for (const JSONValue &item : *array)
            checkValue(item, key);
    } else if (const auto *object = value.asObject()) {
        for (auto member = object->cbegin(); member != object->cend(); ++member)
            checkValue(member.value(), member.key());
    }
}

} // namespace

void check(QByteArrayView body)
{
    JSONValue value;
    try {
        value = JSONValue::fromJson(body);
    } catch (const KeldoraAPI::DecodingError &) {
        return;
    }
    checkValue(value, QString());
}

} // namespace KeldoraServer::RequestBounds
