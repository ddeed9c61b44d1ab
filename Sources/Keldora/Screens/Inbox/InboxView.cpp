#include "InboxView.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Compose/Composer.h"
#include "Screens/Inbox/MailboxView.h"
#include "Screens/Inbox/WhatsAppView.h"
#include "UI/AppSymbol.h"
#include "UI/KeyText.h"
#include "UI/ScreenTitle.h"

#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

InboxView::InboxView(NavigationContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(16, 12, 16, 8);
    bar->addWidget(UI::screenTitle(QStringLiteral("Postfach"), this));
    bar->addStretch();
    auto *segments = new QWidget(this);
    segments->setToolTip(QStringLiteral("Postfach wählen"));
    segments->setAccessibleName(QStringLiteral("Postfach"));
    auto *segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    m_switcher = new QButtonGroup(this);
    m_switcher->setExclusive(true);
    for (const Mailbox box : allMailboxes()) {
        auto *segment = new QPushButton(title(box), segments);
        segment->setCheckable(true);
        segment->setChecked(box == m_box);
        m_switcher->addButton(segment, static_cast<int>(box));
        segmentRow->addWidget(segment);
    }
    bar->addWidget(segments);
    bar->addStretch();
    m_newMail = new QPushButton(UI::AppSymbol::icon(QStringLiteral("square.and.pencil"), 12, {QPalette::Text, this}),
                                QStringLiteral("Neue E-Mail"), this);
    m_newMail->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m_newMail->setToolTip(UI::withKeys(QStringLiteral("Neue E-Mail"), m_newMail->shortcut()));
    bar->addWidget(m_newMail);
    layout->addLayout(bar);

    m_content = new QWidget(this);
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content, 1);

    connect(m_switcher, &QButtonGroup::idClicked, this, [this](int id) { setBox(static_cast<Mailbox>(id)); });
    connect(m_newMail, &QPushButton::clicked, this, [this] { compose(ComposeRequest::newMail()); });
    showContent();
}

QDialog *InboxView::composer() const
{
    return m_composer;
}

MailboxView *InboxView::mailboxView() const
{
    return m_mailboxView;
}

WhatsAppView *InboxView::whatsAppView() const
{
    return m_whatsApp;
}

void InboxView::setBox(Mailbox box)
{
    if (QAbstractButton *segment = m_switcher->button(static_cast<int>(box)))
        segment->setChecked(true);
    if (box == m_box)
        return;
    m_box = box;
    showContent();
}

void InboxView::showContent()
{
    if (m_box == Mailbox::whatsapp) {
        if (m_mailboxView)
            m_mailboxView->deleteLater();
        m_mailboxView = nullptr;
        if (m_whatsApp)
            m_whatsApp->deleteLater();
        m_whatsApp = new WhatsAppView(m_model, m_content);
        m_content->layout()->addWidget(m_whatsApp);
        return;
    }
    if (m_whatsApp)
        m_whatsApp->deleteLater();
    m_whatsApp = nullptr;
    if (m_mailboxView) {
        m_mailboxView->setBox(m_box);
        return;
    }
    m_mailboxView = new MailboxView(m_model, m_box, m_content);
    connect(m_mailboxView, &MailboxView::composeRequested, this, &InboxView::compose);
    m_content->layout()->addWidget(m_mailboxView);
}

void InboxView::compose(const ComposeRequest &request)
{
    if (m_composer && m_compose && m_compose->identity() == request.identity()) {
        m_composer->raise();
        return;
    }
    if (m_composer) {
        // Replaced, not dismissed: its closing must not clear the new request.
        m_composer->disconnect(this);
        m_composer->close();
    }
    m_compose = request;
    m_composer = openComposer(m_model, request, this);
    connect(m_composer, &QDialog::finished, this, [this] { m_compose.reset(); });
}

} // namespace Keldora
