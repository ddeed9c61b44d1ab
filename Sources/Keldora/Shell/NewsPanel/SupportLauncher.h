#pragma once

#include "ApplicationModel/AppModel.h"
#include "UI/Popover.h"

#include <QAbstractButton>
#include <QPointer>

namespace Keldora {

// The round support button in the bottom-trailing corner of its host (10 points from the edges), in
// a strip the host's content leaves free for it, so that it covers no row, button or scroll bar:
// it toggles the support overlay and anchors two popovers, the support chat (400 × 620) while the
// model's overlay `support` is shown and the news panel (400 × 600) while `news` is. Closing a
// popover (a click outside, Escape) hands its flag back to the model.
class SupportLauncher : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int side = 48;
    static constexpr int inset = 10;

    // Places itself over `host`, which owns it.
    SupportLauncher(AppModel &model, QWidget &host);

    // The popovers while they show; the support popover is kept once made.
    UI::Popover *supportPopover() const { return m_support; }
    UI::Popover *newsPopover() const { return m_news; }

    QSize sizeHint() const override { return {side, side}; }
    // The symbol the face shows: "xmark" while the chat shows, else the chat bubbles.
    QString symbol() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeInCorner();
    void showOverlay(AppModel::Overlay overlay);
    void syncSupport();
    void syncNews();

    AppModel &m_model;
    QWidget &m_host;
    QPointer<UI::Popover> m_support;
    QPointer<UI::Popover> m_news;
};

} // namespace Keldora
