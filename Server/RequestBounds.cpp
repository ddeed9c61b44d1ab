#include "RequestBounds.h"

#include "ApiFailure.h"

#include "KeldoraAPI/Runtime/DecodingError.h"
#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QSet>

#include <cmath>

namespace KeldoraServer::RequestBounds {

namespace {

using KeldoraAPI::JSONValue;

// Keys whose texts are names, titles, addresses and labels: one line each.
bool isShort(const QString &key)
{
    static const QSet<QString> keys{
        QStringLiteral("name"),        QStringLiteral("title"),       QStringLiteral("subject"),
        QStringLiteral("label"),       QStringLiteral("firstName"),   QStringLiteral("lastName"),
        QStringLiteral("partnerName"), QStringLiteral("companyName"), QStringLiteral("studioName"),
        QStringLiteral("signerName"),  QStringLiteral("ownerName"),   QStringLiteral("contactName"),
        QStringLiteral("fromName"),    QStringLiteral("email"),       QStringLiteral("ownerEmail"),
        QStringLiteral("cc"),          QStringLiteral("bcc"),         QStringLiteral("phone"),
        QStringLiteral("location"),    QStringLiteral("source"),      QStringLiteral("category"),
        QStringLiteral("tags"),        QStringLiteral("slug"),        QStringLiteral("key"),
        QStringLiteral("unit"),        QStringLiteral("to"),          QStringLiteral("toEmail"),
    };
    return keys.contains(key);
}

// Keys whose texts are free prose: bodies, notes, descriptions.
bool isProse(const QString &key)
{
    static const QSet<QString> keys{
        QStringLiteral("body"),    QStringLiteral("text"),        QStringLiteral("note"),
        QStringLiteral("notes"),   QStringLiteral("description"), QStringLiteral("message"),
        QStringLiteral("content"), QStringLiteral("reason"),      QStringLiteral("inquiryText"),
    };
    return keys.contains(key);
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
        const qsizetype limit = isShort(key) ? shortText : isProse(key) ? longText : -1;
        if (limit >= 0 && text->size() > limit)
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
