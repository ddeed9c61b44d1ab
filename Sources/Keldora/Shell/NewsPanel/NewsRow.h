#pragma once

#include "KeldoraAPI/Schemas/NewsItem.h"

#include <QList>
#include <QWidget>

class QLabel;

namespace Keldora {

// One news item: the meta line (date, "Neu", version badges or the platform line), the title, the
// body and, for a roadmap item with a web address, the link "In der Roadmap ansehen". The meta line
// stays one line: the date is always whole, and of what follows it shows only what fits whole; where
// something does not fit, the line's tool tip names it all.
class NewsRow : public QWidget {
    Q_OBJECT

public:
    NewsRow(const Components::Schemas::NewsItem &item, bool isNew, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitMeta();

    QWidget *m_meta;
    // What follows the date, in its order.
    QList<QLabel *> m_metaParts;
    // What follows the date, as the line's tool tip names it.
    QString m_metaToolTip;
};

} // namespace Keldora
