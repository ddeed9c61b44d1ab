#pragma once

#include "KeldoraAPI/Schemas/NewsItem.h"

#include <QWidget>

namespace Keldora {

// One news item: the meta line (date, "Neu", version badges or the platform line), the title, the
// body and, for a roadmap item with a web address, the link "In der Roadmap ansehen".
class NewsRow : public QWidget {
    Q_OBJECT

public:
    NewsRow(const Components::Schemas::NewsItem &item, bool isNew, QWidget *parent = nullptr);
};

} // namespace Keldora
