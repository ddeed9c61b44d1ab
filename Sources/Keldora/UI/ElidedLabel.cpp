#include "UI/ElidedLabel.h"

#include "UI/Elision.h"
#include "UI/SmallViews.h"

#include <QEvent>

namespace Keldora::UI {

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString &text)
{
    m_fullText = text;
    m_line = Elision::singleLine(text);
    m_shown = QLabel::text();
    updateGeometry();
    elide();
}

int ElidedLabel::besideText() const
{
    const QMargins margins = contentsMargins();
    return margins.left() + margins.right() + 2 * margin();
}

QSize ElidedLabel::sizeHint() const
{
    if (wordWrap())
        return QLabel::sizeHint();
    return {besideText() + Elision::lineWidth(m_line, fontMetrics()), QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    if (wordWrap())
        return QLabel::minimumSizeHint();
    return {besideText() + Elision::narrowest(m_line, fontMetrics()), QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange) {
        updateGeometry();
        elide();
    }
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    // A text set through the label's base class is taken as the whole text, and a label set to wrap
    // or not meanwhile is fitted anew; otherwise the text shown was fitted when it or the size changed.
    if (QLabel::text() != m_shown)
        setFullText(QLabel::text());
    else if (wordWrap() != m_wrapped)
        elide();
    QLabel::paintEvent(event);
}

void ElidedLabel::elide()
{
    m_wrapped = wordWrap();
    m_shown = m_wrapped ? m_fullText : Elision::fitted(m_line, fontMetrics(), Elision::roomOf(*this, besideText()));
    if (m_shown != QLabel::text())
        QLabel::setText(m_shown);
    if (toolTip() == m_ownToolTip) {
        m_ownToolTip = isElided() ? plainToolTip(m_fullText) : QString();
        setToolTip(m_ownToolTip);
    }
}

} // namespace Keldora::UI
