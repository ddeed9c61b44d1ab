#pragma once

#include "Shell/Spotlight/SpotlightMotion.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace Keldora {

class AppModel;
class PanelMotionEffect;
class SpotlightSearch;

// The command palette's host over the whole main window. While the model shows the palette it dims
// the window and holds a fresh panel 96 points below its top edge; the panel grows in from 96 % and
// fades (only fades with reduced motion). A click on the dimmed backdrop closes the palette. Hidden,
// it draws nothing and takes no clicks.
class SpotlightLayer : public QWidget {
    Q_OBJECT

public:
    static constexpr int panelTop = 96;

    // Lays itself over `host` and follows its size.
    SpotlightLayer(AppModel &model, QWidget &host);

    // The panel of the palette on screen (or still fading out), null while hidden.
    SpotlightSearch *panel() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void follow();
    void open();
    void close();
    void discardPanel();
    void place();
    void showProgress(qreal progress);

    AppModel &m_model;
    QPointer<SpotlightSearch> m_panel;
    QPointer<PanelMotionEffect> m_effect;
    QVariantAnimation m_motion;
    qreal m_progress = 0;
    SpotlightMotion::Closing m_closing = SpotlightMotion::Closing::outside;
};

} // namespace Keldora
