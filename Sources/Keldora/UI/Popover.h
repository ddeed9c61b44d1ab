#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class QPainter;

namespace Keldora::UI {

// Paints a floating panel into `rect`: the window colour (at `fillOpacity`) with a 1-point outline in
// the separator colour, its corners rounded by `radius` (at most a capsule).
void paintFloatingPanel(QPainter &painter, const QRectF &rect, qreal radius, const QPalette &palette,
                        qreal fillOpacity = 1);
// The same over the whole of `panel`, in its palette.
void paintFloatingPanel(QWidget &panel, qreal radius);

// A floating panel beside its anchor that closes on a click outside it or on Escape: a popup window
// of a fixed size, drawn as a rounded panel with a separator-coloured outline, kept inside the
// anchor's window. It belongs to the anchor and owns `content`; `closed` tells when it has gone out of
// sight, however that happened.
class Popover : public QWidget {
    Q_OBJECT

public:
    enum class Side { above, below };

    static constexpr int gap = 8;
    static constexpr int margin = 8;

    Popover(QWidget &anchor, Side side, QSize size, QWidget *content);

    QWidget *content() const { return m_content; }
    // Shows the panel in its place beside the anchor.
    void open();

    // Where a panel of `size` goes: on `side` of the anchor, centred on it, kept inside `bounds`.
    static QPoint placement(const QRect &anchor, Side side, const QSize &size, const QRect &bounds);

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget &m_anchor;
    const Side m_side;
    QWidget *m_content;
};

} // namespace Keldora::UI
