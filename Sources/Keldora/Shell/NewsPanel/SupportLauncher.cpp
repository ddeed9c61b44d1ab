#include "SupportLauncher.h"

#include "Shell/NewsPanel/NewsPanel.h"
#include "Shell/NewsPanel/SupportChat.h"
#include "Shell/NewsPanel/SupportWindow.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLayout>
#include <QPainter>

namespace Keldora {

SupportLauncher::SupportLauncher(AppModel &model, QWidget &host)
    : QAbstractButton(&host)
    , m_model(model)
    , m_host(host)
{
    setAccessibleName(QStringLiteral("Support"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(side, side);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 46)); // black at 18 %
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 3);
    setGraphicsEffect(shadow);

    connect(this, &QAbstractButton::clicked, &m_model,
            [this] { m_model.setShown(AppModel::Overlay::support, !m_model.isShown(AppModel::Overlay::support)); });
    connect(&m_model, &AppModel::overlayChanged, this, &SupportLauncher::showOverlay);
    m_host.installEventFilter(this);
    if (QLayout *content = m_host.layout()) {
        QMargins margins = content->contentsMargins();
        margins.setBottom(side + 2 * inset);
        content->setContentsMargins(margins);
    }
    placeInCorner();
    syncSupport();
    syncNews();
}

QString SupportLauncher::symbol() const
{
    return m_model.isShown(AppModel::Overlay::support) ? QStringLiteral("xmark")
                                                       : QStringLiteral("bubble.left.and.bubble.right.fill");
}

bool SupportLauncher::eventFilter(QObject *watched, QEvent *event)
{
    // Stays in the corner as the host resizes, and above what the host adds later.
    if (watched == &m_host && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        placeInCorner();
    return QAbstractButton::eventFilter(watched, event);
}

bool SupportLauncher::hitButton(const QPoint &pos) const
{
    const QPointF offset = QPointF(pos) - QRectF(rect()).center();
    return offset.x() * offset.x() + offset.y() * offset.y() <= (side / 2.0) * (side / 2.0);
}

void SupportLauncher::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor brand = UI::Color::keldora(palette());
    painter.setBrush(brand);
    painter.drawEllipse(QRectF(rect()));
    const qreal frame = UI::AppSymbol::frameSide(17);
    const QRectF glyph(QPointF(0, 0), QSizeF(frame, frame));
    UI::AppSymbol::paint(painter, symbol(), 17, glyph.translated(QRectF(rect()).center() - glyph.center()),
                         UI::Color::textOn(brand));
}

void SupportLauncher::placeInCorner()
{
    move(m_host.width() - inset - side, m_host.height() - inset - side);
    raise();
}

void SupportLauncher::showOverlay(AppModel::Overlay overlay)
{
    if (overlay == AppModel::Overlay::support)
        syncSupport();
    else if (overlay == AppModel::Overlay::news)
        syncNews();
}

void SupportLauncher::syncSupport()
{
    const bool shown = m_model.isShown(AppModel::Overlay::support);
    setToolTip(shown ? QStringLiteral("Support schließen")
                     : QStringLiteral("Support – Frage stellen oder Chat starten"));
    update();
    if (!shown) {
        if (m_support)
            m_support->hide();
        return;
    }
    if (!m_support) {
        m_support = new UI::Popover(*this, UI::Popover::Side::above, SupportWindow::popoverSize,
                                    new SupportWindow(SupportChat::of(m_model)));
        connect(m_support, &UI::Popover::closed, &m_model,
                [this] { m_model.setShown(AppModel::Overlay::support, false); });
    }
    m_support->open();
}

void SupportLauncher::syncNews()
{
    if (!m_model.isShown(AppModel::Overlay::news)) {
        // Every opening gets a fresh panel that loads anew.
        if (UI::Popover *closing = m_news) {
            m_news = nullptr;
            closing->hide();
            closing->deleteLater();
        }
        return;
    }
    if (m_news)
        return;
    m_news = new UI::Popover(*this, UI::Popover::Side::above, NewsPanel::popoverSize, new NewsPanel(m_model));
    connect(m_news, &UI::Popover::closed, &m_model, [this] { m_model.setShown(AppModel::Overlay::news, false); });
    m_news->open();
}

} // namespace Keldora
