#pragma once

#include <QObject>
#include <QPointer>
#include <QSplitter>

class QVariantAnimation;
class QWidget;

namespace Keldora {

// Owns the width of the sidebar column. The column has two forms: a strip exactly 84 wide, and an
// expanded form the user may drag between 240 and 320. The resizer pins the column's width instead
// of letting the splitter collapse it, moves between the forms over 0.2 s along the CSS ease curve,
// remembers the user's expanded width ("sidebar.expandedWidth") and puts the limits of the form back
// whenever something else changes them.
//
// The "item" is the splitter's first widget: its minimum and maximum width are the column's limits.
class SidebarResizer : public QObject {
    Q_OBJECT

public:
    // What `sync` makes of a measured width.
    enum class SyncAction { keep, remember, correct };

    explicit SidebarResizer(QObject *parent = nullptr);

    // Finds the first splitter at or above `from`, applies `collapsed` at once and starts guarding
    // the column's limits. Without a splitter the resizer stays detached and does nothing.
    void attach(QWidget &from, bool collapsed);
    // Moves the column to 84 or to the remembered expanded width, animated unless the desktop asks
    // for still content or the distance is below 1, and sets the limits of the new form.
    void set(bool collapsed, bool animated);
    // After every change of the sidebar's width: remembers a valid expanded width the user drags to,
    // corrects any other one (in a following step, without animation): only a drag stores a width, and
    // nothing else (the content beside it, a resize of the window) narrows or widens the column.
    void sync();

    QSplitter *splitView() const { return m_splitView; }
    bool isAnimating() const { return m_link != nullptr; }

    // The CSS ease curve, control points (0.25, 0.1) and (0.25, 1).
    static qreal cssEase(qreal t);
    // The width the expanded form takes for a stored width: 288 without a positive one, else the
    // stored width within 240 to 320.
    static qreal expandedWidth(qreal stored);
    static SyncAction syncAction(bool collapsed, qreal measured);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enforceLimits();
    void lock();
    void pin(qreal width);
    void step(qreal elapsedShare);
    void stopAnimation();

    // Runs `change` with `m_enforcing` set, restoring the previous value afterwards.
    template <class Change>
    void enforcing(Change change);

    QPointer<QSplitter> m_splitView;
    QPointer<QWidget> m_item;
    QVariantAnimation *m_link = nullptr;
    qreal m_from = 0;
    qreal m_to = 0;
    bool m_targetCollapsed = false;
    bool m_enforcing = false;
    bool m_dragging = false; // the splitter's handle is held
    int m_rememberedWidth = -1; // the expanded width last written to the settings
};

} // namespace Keldora
