#pragma once

#include "Screens/Templates/TemplateRecords.h"

// What the template gallery shows of the loaded templates, and the blanks of its "Neue Vorlage".
namespace Keldora::Templates {

struct KindCounts {
    qsizetype all = 0;
    qsizetype email = 0;
    qsizetype contracts = 0;
};

// The templates in their stored order that pass the kind filter ("alle", "email", "vertrag") and
// contain the lower-cased query in name, subject and body joined by single spaces.
QList<TemplateRaw> shownTemplates(const QList<TemplateRaw> &templates, const QString &query, const QString &filter);
KindCounts kindCounts(const QList<TemplateRaw> &templates);

TemplateRaw blankEmail();
TemplateRaw blankContract();
TemplateRaw contractFrom(const DocPreset &starter);

} // namespace Keldora::Templates
