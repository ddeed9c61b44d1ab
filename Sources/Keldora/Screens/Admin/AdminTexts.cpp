#include "AdminTexts.h"

#include "UI/Format.h"

#include <QPalette>

namespace Keldora::AdminTexts {

const QList<StatusOption> &statusOptions()
{
    static const QList<StatusOption> options{{QStringLiteral("aktiv"), QStringLiteral("Aktiv")},
                                             {QStringLiteral("gesperrt"), QStringLiteral("Gesperrt")},
                                             {QStringLiteral("gekuendigt"), QStringLiteral("Gekündigt")}};
    return options;
}

QString statusLabel(const QString &status)
{
    for (const StatusOption &option : statusOptions()) {
        if (option.value == status)
            return option.label;
    }
    return status;
}

std::optional<QDateTime> stamp(const QString &text)
{
    return UI::Format::instant(text);
}

QString relativeStamp(const QString &text, const QDateTime &now)
{
    return UI::Format::relative(stamp(text), now);
}

QString stampTime(const QString &text)
{
    return UI::Format::dateTime(stamp(text));
}

QString stampDay(const QString &text)
{
    const std::optional<QDateTime> instant = stamp(text);
    return instant ? UI::Format::date(instant) : text.left(10);
}

QColor green()
{
    return {0x30, 0xA4, 0x6C};
}

QColor red()
{
    return {0xE5, 0x48, 0x4D};
}

QColor orange()
{
    return {0xFF, 0x95, 0x00};
}

QColor levelColor(const QString &level, const QPalette &palette)
{
    if (level == u"error")
        return red();
    if (level == u"warn")
        return orange();
    return palette.color(QPalette::Text);
}

} // namespace Keldora::AdminTexts
