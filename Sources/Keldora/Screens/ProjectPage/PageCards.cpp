#include "PageCards.h"

#include "UI/SmallViews.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/PageParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Keldora {

QWidget *headerMeta(const QString &symbol, const QString &label, QWidget *value, QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *caption = new QWidget(block);
    auto *captionRow = new QHBoxLayout(caption);
    captionRow->setContentsMargins(0, 0, 0, 0);
    captionRow->setSpacing(4);
    auto *icon = new UI::AppSymbol(symbol, 9, caption);
    icon->setForegroundRole(QPalette::PlaceholderText);
    captionRow->addWidget(icon);
    auto *text = new QLabel(label.toUpper(), caption);
    text->setTextFormat(Qt::PlainText);
    QFont small = text->font();
    small.setPointSizeF(small.pointSizeF() * 0.75);
    small.setWeight(QFont::Medium);
    text->setFont(small);
    text->setForegroundRole(QPalette::PlaceholderText);
    captionRow->addWidget(text);
    captionRow->addStretch(1);
    column->addWidget(caption);
    value->setParent(block);
    value->setToolTip(UI::plainToolTip(label));
    QFont medium = value->font();
    medium.setWeight(QFont::Medium);
    value->setFont(medium);
    column->addWidget(value, 0, Qt::AlignLeft);
    return block;
}

Notice::Notice(const QString &symbol, QColor tint, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_tint(tint)
    , m_body(new QVBoxLayout)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(10);
    auto *icon = new UI::AppSymbol(symbol, 13, this);
    UI::PageParts::tint(icon, tint);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("noticeTitle"));
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    QFont bold = heading->font();
    bold.setWeight(QFont::DemiBold);
    heading->setFont(bold);
    column->addWidget(heading);
    m_body->setSpacing(4);
    column->addLayout(m_body);
    row->addLayout(column, 1);
}

void Notice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(shape, UI::Color::withAlpha(m_tint, 0.06));
    painter.setPen(QPen(UI::Color::withAlpha(m_tint, 0.30), 1));
    painter.drawPath(shape);
}

} // namespace Keldora
