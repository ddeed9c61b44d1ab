#include "BannerText.h"

#include "UI/PlainText.h"

#include "KeldoraAPI/Schemas/Banner.h"

#include <QRegularExpression>

namespace Keldora {

QString bannerText(const QString &html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QString text = html;
    text.replace(tag, QStringLiteral(" "));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    text.replace(whiteSpace, QStringLiteral(" "));
    return UI::trimmedSpacesAndTabs(text);
}

BannerKind bannerKind(QStringView variant)
{
    return variant == u"warning" ? BannerKind::warning : BannerKind::info;
}

bool bannerDismissable(const Components::Schemas::Banner &banner)
{
    return banner.dismissable.value_or(true);
}

} // namespace Keldora
