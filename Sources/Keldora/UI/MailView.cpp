#include "UI/MailView.h"

#include "UI/Color.h"
#include "UI/Desktop.h"
#include "UI/WebModule.h"

#include <QEvent>

#include <utility>

namespace Keldora::UI {

MailView::MailView(WebViews::DocumentBuilder buildDocument, QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (WebViews::Factory *views = webModule()) {
        m_content = views->mailView(std::move(buildDocument), dark(),
                                    {[this] { Q_EMIT firstScreenShown(); }, [this] { Q_EMIT mailShown(); }}, this);
        m_content->setLinkOpener(&Desktop::open);
    }
    showWebContent(*this, m_content ? m_content->widget() : nullptr);
}

void MailView::setMailHtml(QString html)
{
    setMail({std::move(html)}, m_allowRemoteImages);
}

void MailView::setAllowRemoteImages(bool allow)
{
    setMail(m_body, allow);
}

void MailView::setMail(MailBody body, bool allowRemoteImages)
{
    m_body = std::move(body);
    m_allowRemoteImages = allowRemoteImages;
    if (m_content)
        m_content->setMail(m_body, m_allowRemoteImages);
}

void MailView::setLinkOpener(WebViews::LinkOpener opener)
{
    if (m_content)
        m_content->setLinkOpener(std::move(opener));
}

int MailView::loadCount() const
{
    return m_content ? m_content->loadCount() : 0;
}

void MailView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_content)
        m_content->setDark(dark());
}

bool MailView::dark() const
{
    return Color::appearanceOf(palette()) == Color::Appearance::dark;
}

} // namespace Keldora::UI
