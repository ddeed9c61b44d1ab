#pragma once

#include "KeldoraAPI/Schemas/NewsItem.h"

#include <QWidget>

namespace Keldora {

// One news item: the meta line (date, "Neu", version badges or the platform line), the title, the
// body and, for a roadmap item with a web address, the link "In der Roadmap ansehen". The date and
// every badge show whole: the badges stand beside the date where the line holds them all, else on the
// line below it, and wrap onto further lines where even that is too short.
class NewsRow : public QWidget {
    Q_OBJECT

public:
    NewsRow(const Components::Schemas::NewsItem &item, bool isNew, QWidget *parent = nullptr);
};

} // namespace Keldora
