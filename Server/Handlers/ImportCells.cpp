#include "ImportCells.h"

#include <QRegularExpression>

namespace KeldoraServer {

std::optional<QString> ImportRow::value(const QString &target) const
{
    const qint64 column = m_mapping.value(target, -1);
    if (column < 0 || column >= m_cells.size())
        return std::nullopt;
    const QString cell = m_cells.at(column).trimmed();
    return cell.isEmpty() ? std::nullopt : std::optional(cell);
}

namespace {

// The amount's digits and separators: without currency and blanks, "2.900,-" as whole euros.
QString amountDigits(const QString &text)
{
    static const QRegularExpression currency(QStringLiteral("(?i)eur|€|\\s"));
    QString digits = text;
    digits.remove(currency);
    if (digits.endsWith(QStringLiteral(",-")) || digits.endsWith(QStringLiteral(",–")))
        digits.chop(2);
    return digits;
}

} // namespace

bool hasMoreThanCents(const QString &text)
{
    const QString digits = amountDigits(text);
    const qsizetype last = std::max(digits.lastIndexOf(u'.'), digits.lastIndexOf(u','));
    if (last < 0 || digits.size() - last - 1 <= 2)
        return false;
    // The last separator is a decimal one when it is a lone comma or follows a separator of the other kind.
    const QChar separator = digits.at(last);
    const QChar other = separator == u',' ? u'.' : u',';
    const bool loneComma = separator == u',' && digits.count(u',') == 1;
    return loneComma || digits.left(last).contains(other);
}

std::optional<qint64> parsedCents(const QString &text)
{
    static const QRegularExpression amount(QStringLiteral("^\\d[\\d.,]*$"));
    const QString digits = amountDigits(text);
    if (!amount.match(digits).hasMatch() || hasMoreThanCents(text))
        return std::nullopt;
    // The separator that stands last with one or two digits after it is the decimal one; every
    // other point or comma groups thousands.
    const qsizetype last = std::max(digits.lastIndexOf(u'.'), digits.lastIndexOf(u','));
    const bool hasDecimals = last >= 0 && digits.size() - last - 1 <= 2 && digits.size() - last - 1 >= 1;
    QString whole = hasDecimals ? digits.left(last) : digits;
    QString fraction = hasDecimals ? digits.mid(last + 1) : QString();
    whole.remove(u'.').remove(u',');
    if (whole.isEmpty() || whole.size() > 12)
        return std::nullopt;
    return whole.toLongLong() * 100 + fraction.leftJustified(2, u'0').toLongLong();
}

QList<QString> parsedList(const QString &text)
{
    QList<QString> entries;
    for (const QString &entry : text.split(u',')) {
        if (!entry.trimmed().isEmpty())
            entries.append(entry.trimmed());
    }
    return entries;
}

std::optional<bool> parsedYesNo(const QString &text)
{
    const QString word = text.trimmed().toLower();
    for (const char *yes : {"ja", "yes", "x", "1", "true", "wahr"}) {
        if (word == QLatin1String(yes))
            return true;
    }
    for (const char *no : {"nein", "no", "0", "false", "falsch"}) {
        if (word == QLatin1String(no))
            return false;
    }
    return std::nullopt;
}

} // namespace KeldoraServer
