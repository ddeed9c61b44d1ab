#pragma once

#include "UI/MailBody.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Keldora {

// One message as the reader shows it, with the texts the reader derives from it.
struct ReaderMessage {
    struct Attachment {
        qint64 id = 0;
        QString name;
        friend bool operator==(const Attachment &, const Attachment &) = default;
    };
    struct Project {
        qint64 id = 0;
        QString title;
        friend bool operator==(const Project &, const Project &) = default;
    };

    qint64 id = 0;
    bool incoming = false;
    QString channel;
    QString subject;
    std::optional<QString> fromEmail;
    std::optional<QString> fromName;
    std::optional<QString> fromPhone;
    std::optional<QString> toEmail;
    bool read = false;
    std::optional<QDateTime> sentAt;
    QDateTime createdAt;
    qint64 openCount = 0;
    qint64 clickCount = 0;
    QString body;
    std::optional<QString> bodyHtml;
    QList<Attachment> attachments;
    std::optional<QString> contactName;
    std::optional<Project> project;

    bool isWhatsApp() const { return channel == u"whatsapp"; }
    // The subject, "(kein Betreff)" when it is empty.
    QString displaySubject() const;
    // Incoming: the sender's name, address, phone, the contact's name, else "Unbekannt"; outgoing:
    // the contact's name, else the address, else nothing.
    QString displayName() const;
    // The name line: "An " before an outgoing message's name.
    QString nameLine() const;
    // The address in angle brackets beside the name, when it adds something.
    std::optional<QString> bracketAddress() const;
    QDateTime shownDate() const { return sentAt.value_or(createdAt); }
    // "Geöffnet: 2× · Klicks: 0×", none while both are 0.
    std::optional<QString> countsLine() const;
    // The HTML body, else the plain text, which the mail view makes HTML.
    UI::MailBody mailBody() const;
    // External images are blocked and the mail has some (a mail without HTML never has).
    bool offersRemoteImages(bool allowed) const;
    // Only an incoming mail of an unknown sender with an address becomes an inquiry.
    bool offersInquiry() const { return incoming && !contactName && fromEmail; }
    friend bool operator==(const ReaderMessage &, const ReaderMessage &) = default;
};

} // namespace Keldora
