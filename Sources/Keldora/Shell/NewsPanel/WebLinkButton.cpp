#include "WebLinkButton.h"

#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/Desktop.h"
#include "UI/SmallViews.h"

#include "KeldoraKit/WebAddress.h"

#include <QEvent>

namespace Keldora {

bool openWebLink(const QUrl &url)
{
    return KeldoraKit::isWebAddress(url) && UI::Desktop::start(url);
}

bool openTextLink(const QUrl &url)
{
    return KeldoraKit::isLinkAddress(url) && UI::Desktop::start(KeldoraKit::desktopLink(url));
}

WebLinkButton::WebLinkButton(const QString &text, QUrl url, QWidget *parent)
    : QToolButton(parent)
    , m_url(std::move(url))
{
    setText(UI::literalTitle(text));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    paintInBrandColour();
    connect(this, &QToolButton::clicked, this, [this] { openWebLink(m_url); });
}

void WebLinkButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        paintInBrandColour();
}

void WebLinkButton::paintInBrandColour()
{
    const QColor brand = UI::Color::keldora(palette());
    if (palette().color(QPalette::ButtonText) != brand) {
        QPalette tinted = palette();
        tinted.setColor(QPalette::ButtonText, brand);
        setPalette(tinted);
    }
    setIcon(UI::AppSymbol::icon(QStringLiteral("arrow.up.right.square"), font().pointSizeF(), brand));
}

} // namespace Keldora
