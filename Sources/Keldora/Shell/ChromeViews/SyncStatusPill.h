#pragma once

#include "Shell/ChromeViews/SyncPillContent.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace Keldora {

// The capsule that tells about the connection and queued changes: offline, sending, synchronised
// again, or failed. Hidden while online. It lies in room kept for it, so that nothing moves under the
// pointer when it comes or goes and it hides nothing that can be pressed: at the top of a sheet with a
// headline, it takes the headline's place while it shows (the headline's row is as tall as the
// capsule and keeps its height while the headline gives way); at the top of another host, it heads
// `host`'s box layout, centred, 8 points below its top edge, and keeps its room while hidden; at the
// foot, it floats centred in the strip at the bottom of `host` that its layout leaves free (the
// window's column keeps it for the support button). Arriving and leaving, it fades.
class SyncStatusPill : public QWidget {
    Q_OBJECT

public:
    enum class Place { top, foot };

    SyncStatusPill(KeldoraKit::ConnectivityStatus &status, QWidget *host, Place where = Place::top);

    // What the pill shows now, or none while it is gone or leaving.
    const std::optional<SyncPillContent> &content() const { return m_content; }
    // While `sheet` lives, the pill hides and leaves the telling to the sheet's own pill, which lies
    // over it, so that it shows once.
    void giveWayTo(QWidget &sheet);

    QSize sizeHint() const override;
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void place();
    void animatePresence(double to);

    KeldoraKit::ConnectivityStatus &m_status;
    std::optional<SyncPillContent> m_content;
    // What is drawn: the content, or the last one while the pill leaves.
    SyncPillContent m_drawn;
    // 0 gone, 1 fully there.
    double m_presence = 0;
    QVariantAnimation m_presenceAnimation;
    // How many open sheets it gives way to.
    int m_givingWay = 0;
    Place m_place;
    // The headline of the sheet whose place it takes, if it has one.
    QPointer<QWidget> m_headline;
};

} // namespace Keldora
