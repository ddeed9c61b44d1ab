#pragma once

#include "KeldoraAPI/Schemas/NewsItem.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace Keldora {

// One news item: the meta line (date, "Neu", version badges or the platform line), the title, the
// body and, for a roadmap item with a web address, the link "In der Roadmap ansehen". The meta line
// stays one line and the date is always whole; where what follows it does not fit whole, the wider
// parts are cut to a common width, their first words ending in "…" before the last (a badge's
// version stays whole, and so does its first word: "iPhone… 9.8.7", never "iP… 9.8.7"; a part of one
// word and its version, such as "Web 12.5.3", is never cut), so that every one of them still shows;
// only where even that is too narrow do the last ones give way. While anything is cut or left out, the
// line's tool tip names it all.
class NewsRow : public QWidget {
    Q_OBJECT

public:
    NewsRow(const Components::Schemas::NewsItem &item, bool isNew, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitMeta();
    // The widest that each of parts `widths` wide may be for them all to fit in `room`: none where they
    // fit whole, else the width that the wider ones are cut to while the narrower stay whole.
    static std::optional<int> commonWidest(QList<int> widths, int room);

    // A part of the meta line after the date, with its whole text and the widths it may take.
    struct MetaPart {
        QLabel *label;
        QString text;
        int whole; // with its whole text
        int frame; // around its text
    };

    QWidget *m_meta;
    // What follows the date, in its order.
    QList<MetaPart> m_metaParts;
    // What follows the date, as the line's tool tip names it.
    QString m_metaToolTip;
};

} // namespace Keldora
