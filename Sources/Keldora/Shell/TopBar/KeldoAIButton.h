#pragma once

#include "Shell/TopBar/KAIButtonFace.h"
#include "Shell/TopBar/KAIButtonMotion.h"
#include "Shell/TopBar/KAIRingFrames.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

namespace Keldora {

class AppModel;

// The animated button that opens the assistant panel (Ctrl+J). Its face turns and pulses at 20 frames
// a second, repainting only its capsule, while it is on screen in the active window; it
// stands still in a window in the background, minimised or covered, and when the desktop's animations
// are off. Hovering fades in a
// glow, pressing shrinks it a little.
class KeldoAIButton : public QAbstractButton {
    Q_OBJECT

public:
    // Each frame costs the window a repaint and its copy to the screen, the window's main cost at rest;
    // 20 a second keep the turn smooth at two thirds of that cost.
    static constexpr int framesPerSecond = 20;
    static constexpr int frameIntervalMs = 1000 / framesPerSecond;

    explicit KeldoAIButton(AppModel &model, QWidget *parent = nullptr);

    // The face as drawn now.
    const KAIButtonFace &face() const { return m_face; }
    bool isAnimating() const { return m_frames.isActive(); }

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Hears its window's exposure and minimising, which reach only the window.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();
    bool windowOnScreen() const;
    // Repaints what the frame changed: the capsule alone unless the glow or the press reaches beyond.
    void updateFace();
    // Runs or stops the frames as the button's situation asks.
    void followWindow();
    void showFrame();
    static void animate(QVariantAnimation &animation, double from, double to);

    KAIButtonFace m_face;
    KAIRingFrames m_ring;
    QTimer m_frames;
    QPointer<QWidget> m_watchedWindow;
    KAIButtonMotion m_motion = KAIButtonMotion::hidden;
    QVariantAnimation m_glow;
    QVariantAnimation m_press;
    double m_scale = 1;
};

} // namespace Keldora
