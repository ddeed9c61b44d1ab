#pragma once

#include <QString>

#include <optional>

namespace Keldora {

// A mailbox's title in the list: its name, else its sender, else its user, else "Postfach". Only an
// absent value falls through; an empty one is the title.
QString mailboxTitle(const std::optional<QString> &label, const std::optional<QString> &smtpFrom,
                     const std::optional<QString> &smtpUser);
// The line under it when no fetch failed: "Nur Versand", or "Versand + Abruf" with the relative time
// of the last fetch.
QString mailboxStatus(bool imapEnabled, const QString &lastSync);

// The signature editor opens on the HTML source when the signature holds a table, row or cell tag
// (in any letter case), else on the visual editor.
bool signatureOpensAsSource(const QString &html);
// Whether the signature's preview has something to show: text besides white space and line breaks.
bool signatureHasContent(const QString &html);

} // namespace Keldora
