#include "UI/ColorWell.h"

#include "UI/Color.h"
#include "UI/SheetHost.h"
#include "UI/WaitingColorDialog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>

namespace Keldora::UI {

ColorWell::ColorWell(const QColor &color, const QString &tip, QWidget *parent)
    : QWidget(parent)
    , m_button(new QToolButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    m_button->setToolTip(tip);
    m_button->setAccessibleName(tip);
    m_button->setIconSize(QSize(36, 18));
    setColor(color);
    connect(m_button, &QToolButton::clicked, this, [this] {
        // A reload may replace the well while the dialog is open: its choice then goes nowhere.
        const QPointer<ColorWell> self(this);
        const std::optional<QColor> chosen = chosenColor(this, m_color, QStringLiteral("Farbe wählen"));
        if (self && chosen)
            pick(*chosen);
    });
}

void ColorWell::pick(const QColor &color)
{
    setColor(color);
    Q_EMIT picked(color);
}

void ColorWell::setColor(const QColor &color)
{
    m_color = color;
    QPixmap swatch(36, 18);
    swatch.fill(color);
    QPainter painter(&swatch);
    painter.setPen(QColor(0, 0, 0, 60));
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    m_button->setIcon(swatch);
    m_button->setText(Color::hex(color));
}

} // namespace Keldora::UI
