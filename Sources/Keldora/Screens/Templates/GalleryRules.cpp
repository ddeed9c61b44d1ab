#include "GalleryRules.h"

namespace Keldora::Templates {

QList<TemplateRaw> shownTemplates(const QList<TemplateRaw> &templates, const QString &query, const QString &filter)
{
    const QString q = query.toLower();
    QList<TemplateRaw> shown;
    for (const TemplateRaw &t : templates) {
        if (filter != u"alle" && galleryCategory(t) != filter)
            continue;
        if (!q.isEmpty() && !(t.name + u' ' + t.subject + u' ' + t.body).toLower().contains(q))
            continue;
        shown.append(t);
    }
    return shown;
}

KindCounts kindCounts(const QList<TemplateRaw> &templates)
{
    KindCounts counts;
    counts.all = templates.size();
    for (const TemplateRaw &t : templates)
        ++(looksLikeEmail(t) ? counts.email : counts.contracts);
    return counts;
}

TemplateRaw blankEmail()
{
    return TemplateRaw{};
}

TemplateRaw blankContract()
{
    TemplateRaw t;
    t.blocks = Blocks();
    t.kind = QStringLiteral("dokument");
    t.docType = QStringLiteral("vertrag");
    return t;
}

TemplateRaw contractFrom(const DocPreset &starter)
{
    TemplateRaw t = blankContract();
    t.name = starter.name.value_or(QString());
    t.blocks = starter.blocks;
    return t;
}

} // namespace Keldora::Templates
