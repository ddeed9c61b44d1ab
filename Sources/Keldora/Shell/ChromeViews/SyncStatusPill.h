#pragma once

#include "Shell/ChromeViews/SyncPillContent.h"

#include <QVariantAnimation>
#include <QWidget>

namespace Keldora {

// The capsule at the top centre of the content area that tells about the connection and queued
// changes: offline, sending, synchronised again, or failed. Hidden while online. It heads `host`'s
// box layout, centred, 8 points below its top edge: the host's content moves down to make room while
// it shows, so it hides nothing that can be pressed; a sheet that grew to make room is as tall as
// before once it has gone. Arriving and leaving, it slides from the top edge while fading, the
// content following it, or only fades when the desktop's animations are off.
class SyncStatusPill : public QWidget {
    Q_OBJECT

public:
    SyncStatusPill(KeldoraKit::ConnectivityStatus &status, QWidget *host);

    // What the pill shows now, or none while it is gone or leaving.
    const std::optional<SyncPillContent> &content() const { return m_content; }
    // While `sheet` lives, the pill hides and leaves the telling to the sheet's own pill, which lies
    // over it, so that it shows once.
    void giveWayTo(QWidget &sheet);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();
    void place();
    void animatePresence(double to);
    void giveBackRoom();

    KeldoraKit::ConnectivityStatus &m_status;
    std::optional<SyncPillContent> m_content;
    // What is drawn: the content, or the last one while the pill leaves.
    SyncPillContent m_drawn;
    // 0 gone, 1 fully there.
    double m_presence = 0;
    QVariantAnimation m_presenceAnimation;
    // How many open sheets it gives way to.
    int m_givingWay = 0;
    // The host's height as the pill came in.
    std::optional<int> m_hostHeightBefore;
};

} // namespace Keldora
