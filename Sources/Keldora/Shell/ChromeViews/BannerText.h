#pragma once

#include <QString>
#include <QStringView>

namespace Components::Schemas {
struct Banner;
}

namespace Keldora {

// The shown text of a platform banner's HTML: tags become spaces, "&nbsp;" a space, "&amp;" "&"
// (after "&nbsp;", so "&amp;nbsp;" shows as "&nbsp;"), runs of white space one space, trimmed of
// spaces and tabs. No other character reference is decoded; a "<" without a later ">" stays.
QString bannerText(const QString &html);

// How a banner looks: only the exact variant "warning" warns, every other one informs.
enum class BannerKind { info, warning };
BannerKind bannerKind(QStringView variant);
// Whether the user may hide the banner: as the reply says, and yes where it does not say. A banner the
// operators keep up until they end it offers no close button.
bool bannerDismissable(const Components::Schemas::Banner &banner);

} // namespace Keldora
