#include "BannerRules.h"

#include "KeldoraAPI/Operations/Admin/AdminSaveBanner.h"

#include <QRegularExpression>

namespace Keldora {

QString BannerDraft::title() const
{
    return id ? QStringLiteral("Hinweis") : QStringLiteral("Neuer Hinweis");
}

Operations::AdminSaveBanner::InputBody BannerDraft::body() const
{
    return {.payload = {.id = id, .html = html, .variant = variant, .audience = QStringLiteral("all")}};
}

namespace BannerRules {

namespace {

QString labelOf(const QList<Option> &options, const QString &value)
{
    for (const Option &option : options) {
        if (option.value == value)
            return option.label;
    }
    return value;
}

} // namespace

const QList<Option> &variants()
{
    static const QList<Option> options{{QStringLiteral("info"), QStringLiteral("Info (blau)")},
                                       {QStringLiteral("warning"), QStringLiteral("Warnung (gelb)")},
                                       {QStringLiteral("success"), QStringLiteral("Erfolg (grün)")}};
    return options;
}

QString variantLabel(const QString &variant)
{
    return labelOf(variants(), variant);
}

QString audienceLabel(const QString &audience)
{
    static const QList<Option> audiences{{QStringLiteral("all"), QStringLiteral("Alle Workspaces")}};
    return labelOf(audiences, audience);
}

QString preview(const QString &html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    return QString(html).replace(tag, QStringLiteral(" "));
}

QString caption(const QString &audience, const QString &variant)
{
    return audienceLabel(audience) + QStringLiteral(" · ") + variantLabel(variant);
}

QString switchTooltip(bool active)
{
    return active ? QStringLiteral("Deaktivieren") : QStringLiteral("Aktivieren");
}

} // namespace BannerRules

} // namespace Keldora
