#pragma once

#include <QWidget>

class QVariantAnimation;

namespace Keldora::UI {

// A tinted rounded block standing where content will be, with a soft band sweeping across it while
// it is on screen. With reduced motion it is a plain tinted block.
class SkeletonBlock : public QWidget {
    Q_OBJECT

public:
    SkeletonBlock(int height, qreal cornerRadius, QWidget *parent = nullptr);

    // Where the band stands, from -1 (left of the block) to 1 (right of it).
    qreal phase() const { return m_phase; }
    bool isShimmering() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_cornerRadius;
    qreal m_phase = -1;
    QVariantAnimation *m_shimmer;
};

} // namespace Keldora::UI
