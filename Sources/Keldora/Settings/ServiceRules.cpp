/*
 * Checks and cleans typed text and server answers without touching any widget or state.
 * `requireWholeNumber` builds on `withoutBlanksAtEnds` and `wholeNumber`; invalid input gives an
 * empty optional, except there, where it throws an error fit for showing.
 */
#include "ServiceRules.h"

#include "KeldoraKit/Models.h"

#include <QUrl>

namespace Keldora {

std::optional<qint64> wholeNumber(QStringView text)
{
    const qsizetype digitsFrom = !text.isEmpty() && (text.front() == u'+' || text.front() == u'-') ? 1 : 0;
    // Catches empty text (0 == 0) and a sign alone (1 == 1).
    if (text.size() == digitsFrom)
        return std::nullopt;
    // Checked by hand so that blanks and digits of other scripts are refused before the
    // conversion.
    for (const QChar c : text.mid(digitsFrom)) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    // Still fails on overflow: 9223372036854775808 is one too many and gives none.
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

qint64 requireWholeNumber(const QString &text, const QString &field, qint64 fallback)
{
    // " 42 " gives 42, blanks alone give `fallback`, and "4,5" throws with the field's name.
    const QString typed = withoutBlanksAtEnds(text);
    if (typed.isEmpty())
        return fallback;
    if (const std::optional<qint64> value = wholeNumber(typed))
        return *value;
    throw KeldoraKit::APIError(0, QStringLiteral("invalid_number"),
                               QStringLiteral("„%1“ ist keine ganze Zahl (%2).").arg(typed, field));
}

QString withoutBlanksAtEnds(const QString &text)
{
    // Takes in the no-break space, but not line breaks.
    const auto blank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

std::optional<QString> blankToNone(const QString &text)
{
    QString trimmed = withoutBlanksAtEnds(text);
    return trimmed.isEmpty() ? std::nullopt : std::optional(std::move(trimmed));
}

QString resultHeading(std::optional<bool> ok, const QString &success)
{
    // An unset `ok` is not equal to false and so gets the `success` heading.
    return ok == false ? QStringLiteral("Nicht erfolgreich") : success;
}

std::optional<QUrl> openableAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return std::nullopt;
    return url;
}

} // namespace Keldora
