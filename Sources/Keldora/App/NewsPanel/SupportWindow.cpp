/*
 * Shows the chat's page in a web view, or a notice in its place when the chat has no page to give.
 */
#include "SupportWindow.h"

#include "App/NewsPanel/SupportChat.h"
#include "UI/Web/SupportChatPage.h"
#include "UI/ContentUnavailable.h"

#include <QVBoxLayout>
#include <QWebEngineView>

namespace Keldora {

SupportWindow::SupportWindow(SupportChat &chat, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (SupportChatPage *page = chat.page()) {
        m_view = new QWebEngineView(this);
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        // The chat keeps owning the page; the view just displays it, so the page outlives this
        // window. Reopening attaches the same page to a new view, and the conversation goes on.
        m_view->setPage(page);
        layout->addWidget(m_view);
        return;
    }
    layout->addWidget(new UI::ContentUnavailable({QStringLiteral("bubble.left.and.bubble.right.fill"),
                                                  QStringLiteral("Support-Chat nicht verfügbar"),
                                                  QStringLiteral("Der Support-Chat ist in dieser Version nicht verfügbar."),
                                                  QString()},
                                                 this));
}

} // namespace Keldora
