/*
 * Switches a bar's buttons between icons with titles and icons alone as the bar's width changes.
 * showTitlesWhileRoomy gives the bar a TitleFitter, which the bar owns as its child. From then on
 * each resize of the bar runs fit, which measures the layout anew.
 */
#include "RoomyTitles.h"

#include "UI/SmallViews.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QToolButton>

namespace Keldora::UI {

namespace {

class TitleFitter : public QObject {
public:
    TitleFitter(QWidget &bar, const QList<QToolButton *> &buttons)
        : QObject(&bar)
        , m_bar(bar)
    {
        for (QToolButton *button : buttons) {
            if (button->toolTip().isEmpty())
                button->setToolTip(plainToolTip(button->text()));
            m_buttons.append(button);
        }
        bar.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_bar && event->type() == QEvent::Resize)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void setStyle(Qt::ToolButtonStyle style)
    {
        for (const QPointer<QToolButton> &button : std::as_const(m_buttons)) {
            // A button may be deleted before the bar; its pointer is then null and is passed over.
            if (button)
                button->setToolButtonStyle(style);
        }
    }

    void fit()
    {
        QLayout *layout = m_bar.layout();
        if (!layout)
            return;
        // Measured with titles on each time, as the width with icons alone would not tell whether
        // titles fit: if they need 400, a bar of 399 shows icons, one of 400 titles.
        setStyle(Qt::ToolButtonTextBesideIcon);
        layout->invalidate();
        if (layout->sizeHint().width() > m_bar.width())
            setStyle(Qt::ToolButtonIconOnly);
    }

    QWidget &m_bar;
    QList<QPointer<QToolButton>> m_buttons;
};

} // namespace

void showTitlesWhileRoomy(QWidget &bar, const QList<QToolButton *> &buttons)
{
    QSizePolicy policy = bar.sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    bar.setSizePolicy(policy);
    new TitleFitter(bar, buttons);
}

} // namespace Keldora::UI
