#include "Card.h"

#include "UI/AppSymbol.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora::UI {

Card::Card(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
    , m_title(new QLabel(title, this))
    , m_body(new QVBoxLayout)
{
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(10);
    m_title->setTextFormat(Qt::PlainText);
    QFont headline = m_title->font();
    headline.setWeight(QFont::DemiBold);
    m_title->setFont(headline);
    m_title->setVisible(!title.isEmpty());
    m_column->addWidget(m_title);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(10);
    m_column->addLayout(m_body);
}

void Card::setOutline(std::optional<QColor> color)
{
    m_outline = color;
    update();
}

void Card::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(frame, 16, 16);
    painter.fillPath(shape, palette().color(QPalette::AlternateBase));
    if (m_outline) {
        painter.setPen(QPen(*m_outline, 1));
        painter.drawPath(shape);
    }
}

DisclosureCard::DisclosureCard(const QString &title, bool open, QWidget *parent)
    : Card(QString(), parent)
    , m_open(open)
    , m_header(new QToolButton(this))
    , m_content(new QWidget(this))
{
    m_header->setText(literalTitle(title));
    m_header->setAutoRaise(true);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setLayoutDirection(Qt::RightToLeft); // the chevron at the right end
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont headline = m_header->font();
    headline.setWeight(QFont::DemiBold);
    m_header->setFont(headline);
    column()->insertWidget(0, m_header);
    auto *inner = new QVBoxLayout(m_content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(10);
    body()->addWidget(m_content);
    connect(m_header, &QToolButton::clicked, this, [this] { setOpen(!m_open); });
    m_open = !open;
    setOpen(open);
}

void DisclosureCard::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    m_content->setVisible(open);
    m_header->setIcon(AppSymbol::icon(open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"), 11,
                                      {QPalette::PlaceholderText, this}));
    m_header->setToolTip(open ? QStringLiteral("Zuklappen") : QStringLiteral("Aufklappen"));
    Q_EMIT toggled(open);
}

} // namespace Keldora::UI
