#include "BookingRules.h"

#include "KeldoraAPI/Schemas/Availability.h"

namespace Keldora {

namespace {

QString attribute(const QString &text)
{
    return text.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;"));
}

} // namespace

QString bookingTypeDetail(qint64 durationMin, bool ownTimes)
{
    return QString::number(durationMin) + QStringLiteral(" Min.") + (ownTimes ? QStringLiteral(" · eigene Zeiten") : QString());
}

QString availabilitySummary(const Components::Schemas::Availability &availability)
{
    return QStringLiteral("Vorlauf %1 Std. · buchbar %2 Tage im Voraus · Raster %3 Min.")
        .arg(availability.leadHours)
        .arg(availability.daysAhead)
        .arg(availability.slotStepMin);
}

QString BookingSnippets::link(const QString &typeSlug) const
{
    return bookingUrl + u'/' + typeSlug;
}

QString BookingSnippets::iframe(const QString &typeSlug, const QString &name) const
{
    return QStringLiteral("<iframe src=\"") + attribute(publicBase) + QStringLiteral("/embed/t/") + attribute(workspaceSlug) + u'/'
        + attribute(typeSlug)
        + QStringLiteral("\" allowtransparency=\"true\" style=\"width:100%;border:0;background:transparent;min-height:620px\" title=\"")
        + attribute(name) + QStringLiteral("\"></iframe>");
}

QString BookingSnippets::script(const QString &typeSlug) const
{
    return QStringLiteral("<div data-quillmarsh-booking=\"") + attribute(typeSlug) + QStringLiteral("\" data-quillmarsh-workspace=\"")
        + attribute(workspaceSlug) + QStringLiteral("\"></div>\n<script src=\"") + attribute(publicBase)
        + QStringLiteral("/embed.js\" async></script>");
}

} // namespace Keldora
