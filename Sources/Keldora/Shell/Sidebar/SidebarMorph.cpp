#include "SidebarMorph.h"

#include <algorithm>
#include <cmath>

namespace Keldora::SidebarMorph {

qreal progress(qreal width)
{
    const qreal value = (width - collapsedWidth) / (smallestExpandedWidth - collapsedWidth);
    if (!std::isfinite(value) || value < 0)
        return 0;
    return std::min(value, qreal(1));
}

qreal sidePadding(qreal progress)
{
    return 8 + 4 * progress;
}

qreal rowWidth(qreal width)
{
    return std::max(qreal(0), width - 2 * sidePadding(progress(width)));
}

qreal rowLeadingPadding(qreal rowWidth, qreal progress)
{
    const qreal centred = std::max(qreal(0), rowWidth / 2 - 9);
    return centred + progress * (12 - centred);
}

qreal avatarLeadingPadding(qreal rowWidth, qreal progress)
{
    return std::max(qreal(0), rowWidth / 2 - 17) * (1 - progress);
}

QString toolTip(const QString &title, qreal progress)
{
    return progress < 0.5 ? title : QString();
}

bool collapseButtonTakesClicks(qreal progress)
{
    return progress > 0.5;
}

bool expandButtonTakesClicks(qreal progress)
{
    return progress < 0.5;
}

QString badgeText(int badge)
{
    if (badge < 1)
        return {};
    return badge >= 100 ? QStringLiteral("99+") : QString::number(badge);
}

QString accessibleRowName(const QString &title, int badge)
{
    return badge >= 1 ? title + QStringLiteral(", ") + QString::number(badge) + QStringLiteral(" ungelesen") : title;
}

} // namespace Keldora::SidebarMorph
