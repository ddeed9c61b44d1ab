#pragma once

#include <QString>

#include <optional>

namespace KeldoraServer {

// The readable text of mail HTML: tags dropped, line breaks kept, entities decoded.
QString plainTextOfHtml(const QString &html);
// Plain text as mail HTML: escaped, in a block that keeps its line breaks.
QString htmlOfText(const QString &text);

// A mail's stored text and HTML from what a request carries: the new text (plain, HTML or both) and
// the quoted message that follows it.
struct MailContent {
    QString body;
    std::optional<QString> bodyHtml;
};
MailContent mailContent(const std::optional<QString> &body, const std::optional<QString> &bodyHtml,
                        const std::optional<QString> &quotedHtml = std::nullopt);

// "Re: " or "WG: " in front of a subject, unless it already begins with the prefix in any letter case.
QString prefixedSubject(const QString &prefix, const QString &subject);

// Whether the text is one plausible e-mail address (something, "@", a domain with a point).
bool isMailAddress(const QString &text);

} // namespace KeldoraServer
