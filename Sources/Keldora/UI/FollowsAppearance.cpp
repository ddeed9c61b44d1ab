#include "FollowsAppearance.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace Keldora::UI {

namespace {

class AppearanceFollower final : public QObject {
public:
    AppearanceFollower(QWidget &widget, std::function<void(QWidget &)> apply)
        : QObject(&widget)
        , m_widget(widget)
        , m_apply(std::move(apply))
    {
        widget.installEventFilter(this);
        m_apply(m_widget);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The palette is resolved anew before the widget hears of the change; what `apply` sets
        // then changes it once more, to colours that give `apply` nothing left to change.
        if (watched == &m_widget && event->type() == QEvent::PaletteChange && !m_applying) {
            m_applying = true;
            m_apply(m_widget);
            m_applying = false;
        }
        return false;
    }

private:
    QWidget &m_widget;
    std::function<void(QWidget &)> m_apply;
    bool m_applying = false;
};

} // namespace

void followAppearance(QWidget &widget, std::function<void(QWidget &)> apply)
{
    new AppearanceFollower(widget, std::move(apply));
}

void placeholderFromPalette(QWidget &field)
{
    followAppearance(field, [](QWidget &shown) {
        QPalette colors = shown.palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            colors.setColor(group, QPalette::PlaceholderText,
                            QApplication::palette(&shown).color(group, QPalette::PlaceholderText));
        shown.setPalette(colors);
    });
}

} // namespace Keldora::UI
