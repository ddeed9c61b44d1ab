#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace Keldora {

// A floating panel that opens above its anchor and closes on a click outside it or on Escape: a
// popup window of a fixed size, drawn as a rounded panel with a separator-coloured outline. It
// belongs to the anchor; `closed` tells when it has gone out of sight, however that happened.
class Popover : public QWidget {
    Q_OBJECT

public:
    static constexpr int gap = 8;
    static constexpr int margin = 8;

    Popover(QWidget &anchor, QSize size, QWidget *content);

    QWidget *content() const { return m_content; }
    // Shows the panel in its place above the anchor.
    void open();

    // Where a panel of `size` goes: above the anchor, centred on it, kept inside `bounds`.
    static QPoint placement(const QRect &anchor, const QSize &size, const QRect &bounds);

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget &m_anchor;
    QWidget *m_content;
};

} // namespace Keldora
