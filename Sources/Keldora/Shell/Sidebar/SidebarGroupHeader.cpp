#include "SidebarGroupHeader.h"

#include "Shell/Sidebar/SidebarInk.h"

#include <QPainter>

#include <cmath>

namespace Keldora {

SidebarGroupHeader::SidebarGroupHeader(QString title, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setProgress(1);
}

void SidebarGroupHeader::setProgress(qreal progress)
{
    m_progress = progress;
    setFixedHeight(int(std::round(18 * progress)));
    setAccessibleName(progress < 0.5 ? QString() : m_title);
    update();
}

void SidebarGroupHeader::paintEvent(QPaintEvent *)
{
    if (m_progress <= 0)
        return;
    QPainter painter(this);
    painter.setOpacity(m_progress);
    QFont letters = SidebarInk::font(font(), 11, QFont::Medium);
    letters.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    painter.setFont(letters);
    painter.setPen(SidebarInk::tertiary(palette()));
    painter.drawText(QRectF(rect()).adjusted(12, 0, -12, -4), Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                     m_title.toUpper());
}

} // namespace Keldora
