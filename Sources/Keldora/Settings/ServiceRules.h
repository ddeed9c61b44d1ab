#pragma once

#include <QString>

#include <optional>

class QUrl;

namespace Keldora {

// A whole number as typed: an optional "+" or "-" before the digits and nothing else (no blanks, no
// decimal point), within 64 bits; none for anything else.
std::optional<qint64> wholeNumber(QStringView text);
// The whole number typed into the field named `field`, blanks at either end left aside; `fallback`
// when nothing is typed. Anything else fails the save with "„<text>“ ist keine ganze Zahl (<field>)."
// (an APIError), so that the sheet stays open instead of sending a number the user never typed.
qint64 requireWholeNumber(const QString &text, const QString &field, qint64 fallback);
// The text without spaces and tabs at either end; line breaks stay.
QString withoutBlanksAtEnds(const QString &text);
// The same, none when nothing is left.
std::optional<QString> blankToNone(const QString &text);

// The heading of the alert that reports a server-side test: "Nicht erfolgreich" only for ok false.
QString resultHeading(std::optional<bool> ok, const QString &success);

// An address from the server's hand-off that may be opened: a valid http or https address.
std::optional<QUrl> openableAddress(const QString &text);

} // namespace Keldora
