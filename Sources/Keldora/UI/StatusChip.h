#pragma once

#include "UI/ElidedLabel.h"

#include <QColor>

namespace Keldora::UI {

// A small label in a capsule for a status or a tag: the text in the tint; filled, a tinted capsule
// without a visible border; not filled, a clear capsule with a tinted border at 40 %. A text longer
// than its place ends in "…".
class StatusChip : public ElidedLabel {
    Q_OBJECT

public:
    StatusChip(const QString &text, QColor color, bool filled, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    bool filled() const { return m_filled; }
    // Outlines a filled chip as well, in its tint at `opacity`.
    void setBorderOpacity(qreal opacity);
    // The capsule's fill and border; a transparent colour for what is not drawn.
    QColor fillColor() const;
    QColor borderColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    bool m_filled;
    qreal m_borderOpacity = 0.4;
    bool m_outlined = false;
};

// The platform's secondary text colour, the tint of chips that carry no colour of their own.
QColor secondaryTint(const QWidget &widget);

} // namespace Keldora::UI
