#pragma once

#include "App/TopBar/KAIButtonFace.h"

#include <QAbstractButton>
#include <QTimer>
#include <QVariantAnimation>

namespace Keldora {

class AppModel;

// The animated button that opens the assistant panel (Ctrl+J). Its face turns and pulses at up to
// 30 frames a second, repainting only itself, while it is on screen in the active window; it stands
// still in a window in the background and when the desktop's animations are off. Hovering fades in
// a glow, pressing shrinks it a little.
class KeldoAIButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int frameIntervalMs = 1000 / 30;

    explicit KeldoAIButton(AppModel &model, QWidget *parent = nullptr);

    // The face as drawn now.
    const KAIButtonFace &face() const { return m_face; }
    bool isAnimating() const { return m_frames.isActive(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Runs the frames while the button is seen in the active window and animations are on.
    void followWindow();
    void nextFrame();
    static void animate(QVariantAnimation &animation, double from, double to);

    KAIButtonFace m_face;
    QTimer m_frames;
    QVariantAnimation m_glow;
    QVariantAnimation m_press;
    double m_scale = 1;
};

} // namespace Keldora
