#include "SyncStatusPill.h"

#include "UI/AppSymbol.h"
#include "UI/Motion.h"
#include "UI/Popover.h"
#include "UI/SheetHost.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

namespace Keldora {

namespace {

constexpr int horizontalPadding = 14;
constexpr int verticalPadding = 7;
constexpr int topInset = 8;
constexpr int pillSpacing = 5;

QFont calloutFont(QFont font)
{
    font.setWeight(QFont::Medium);
    return font;
}

QColor tintColor(SyncPillContent::Tint tint, const QPalette &palette)
{
    switch (tint) {
    case SyncPillContent::Tint::green: return QColor(52, 199, 89);
    case SyncPillContent::Tint::red: return QColor(255, 59, 48);
    case SyncPillContent::Tint::secondary: break;
    }
    return palette.color(QPalette::PlaceholderText);
}

qreal pillSymbolSize(const QFont &font)
{
    return QFontInfo(font).pixelSize();
}

} // namespace

SyncStatusPill::SyncStatusPill(KeldoraKit::ConnectivityStatus &status, QWidget *host, Place where)
    : QWidget(host)
    , m_status(status)
    , m_place(where)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(calloutFont(font()));
    m_headline = m_place == Place::top ? UI::sheetHeadline(*host) : nullptr;
    if (m_headline) {
        QSizePolicy policy = m_headline->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        m_headline->setSizePolicy(policy);
        m_headline->installEventFilter(this);
        host->installEventFilter(this);
    } else if (m_place == Place::foot) {
        host->installEventFilter(this);
    } else if (auto *column = qobject_cast<QBoxLayout *>(host->layout())) {
        QSizePolicy policy = sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        setSizePolicy(policy);
        column->insertWidget(0, this, 0, Qt::AlignHCenter);
    }
    connect(&status, &KeldoraKit::ConnectivityStatus::stateChanged, this, &SyncStatusPill::follow);
    connect(&status, &KeldoraKit::ConnectivityStatus::pendingChanged, this, &SyncStatusPill::follow);
    connect(&m_presenceAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_presence = value.toDouble();
        update();
    });
    connect(&m_presenceAnimation, &QVariantAnimation::finished, this, [this] {
        if (!m_content)
            hide();
    });

    m_content = syncPillContent(status.state(), status.pending());
    m_drawn = m_content.value_or(SyncPillContent{});
    m_presence = m_content ? 1 : 0;
    setAccessibleName(m_drawn.text);
    place();
    setVisible(m_content.has_value());
}

void SyncStatusPill::follow()
{
    std::optional<SyncPillContent> next = syncPillContent(m_status.state(), m_status.pending());
    if (next == m_content)
        return;
    const bool arriving = next && !m_content;
    const bool leaving = !next && m_content;
    m_content = std::move(next);
    if (m_content)
        m_drawn = *m_content;
    setAccessibleName(m_drawn.text);
    place();
    update();
    if (arriving) {
        setVisible(m_givingWay == 0);
        animatePresence(1);
    } else if (leaving) {
        animatePresence(0);
    }
}

void SyncStatusPill::giveWayTo(QWidget &sheet)
{
    ++m_givingWay;
    hide();
    connect(&sheet, &QObject::destroyed, this, [this] {
        if (--m_givingWay == 0)
            setVisible(m_content.has_value());
    });
}

void SyncStatusPill::animatePresence(double to)
{
    const bool still = UI::Motion::reducesMotion();
    m_presenceAnimation.stop();
    m_presenceAnimation.setDuration(still ? 150 : 350);
    // Without animations a short ease-in-out; else a critically damped spring's settling.
    m_presenceAnimation.setEasingCurve(still ? QEasingCurve::InOutQuad : QEasingCurve::OutCubic);
    m_presenceAnimation.setStartValue(m_presence);
    m_presenceAnimation.setEndValue(to);
    m_presenceAnimation.start();
}

QSize SyncStatusPill::sizeHint() const
{
    const QFontMetrics metrics(font());
    const qreal side = UI::AppSymbol::frameSide(pillSymbolSize(font()));
    const int width = metrics.horizontalAdvance(m_drawn.text) + qCeil(side) + pillSpacing + 2 * horizontalPadding;
    const int height = std::max(metrics.height(), qCeil(side)) + 2 * verticalPadding;
    return {width, height};
}

void SyncStatusPill::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (m_headline)
        m_headline->setVisible(!visible);
}

void SyncStatusPill::place()
{
    const QSize size = sizeHint();
    if (m_place == Place::top) {
        // The room it keeps: the inset and the capsule.
        setFixedSize(size.width(), topInset + size.height());
        if (m_headline) {
            // The capsule on the headline's row, which is as tall as it.
            m_headline->setMinimumHeight(size.height());
            const QRect row(m_headline->mapTo(parentWidget(), QPoint()), m_headline->size());
            move((parentWidget()->width() - size.width()) / 2,
                 row.top() + (row.height() - size.height()) / 2 - topInset);
            raise();
        }
        return;
    }
    setFixedSize(size);
    // Centred in the strip at the host's foot; where the host keeps none, at its bottom edge.
    const QWidget *host = parentWidget();
    const int strip = host->layout() ? host->layout()->contentsMargins().bottom() : 0;
    const int bottom =
        strip >= size.height() ? host->height() - (strip - size.height()) / 2 : host->height() - topInset;
    move((host->width() - size.width()) / 2, bottom - size.height());
    raise();
}

bool SyncStatusPill::eventFilter(QObject *watched, QEvent *event)
{
    // Stays in its place at the foot as the host resizes, and above what the host adds later; on the
    // headline's row as that moves.
    if ((watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        || (watched == m_headline && (event->type() == QEvent::Move || event->type() == QEvent::Resize)))
        place();
    return QWidget::eventFilter(watched, event);
}

void SyncStatusPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_presence);
    // The capsule at the bottom of the room.
    const QSize size = sizeHint();
    const QRectF bounds(0, height() - size.height(), size.width(), size.height());
    UI::paintFloatingPanel(painter, bounds, bounds.height() / 2, palette(), 0.94);
    const QColor tint = tintColor(m_drawn.tint, palette());
    const qreal symbolSide = pillSymbolSize(font());
    const qreal side = UI::AppSymbol::frameSide(symbolSide);
    const QRectF symbol(horizontalPadding, bounds.top() + (bounds.height() - side) / 2, side, side);
    UI::AppSymbol::paint(painter, m_drawn.symbol, symbolSide, symbol, tint);
    painter.setPen(tint);
    painter.drawText(QRectF(symbol.right() + pillSpacing, bounds.top(), bounds.width() - symbol.right() - pillSpacing,
                            bounds.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_drawn.text);
}

} // namespace Keldora
