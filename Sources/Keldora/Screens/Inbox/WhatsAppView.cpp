#include "WhatsAppView.h"

#include "ApplicationModel/AppModel.h"
#include "Screens/Inbox/ChatView.h"
#include "UI/ContentUnavailable.h"
#include "UI/Loadable.h"
#include "UI/Perform.h"
#include "UI/SmallViews.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Messages/MessagesSendWhatsApp.h"
#include "KeldoraAPI/Operations/Messages/MessagesWhatsappConversations.h"
#include "KeldoraKit/OkResult.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using Result = Operations::MessagesWhatsappConversations::OutputOk::Body::JsonPayload::ResultPayload;

QCoro::Task<WhatsAppView::Conversations> loadConversations(Client &api)
{
    auto loading = api.messagesWhatsappConversations(Operations::MessagesWhatsappConversations::Input{});
    const auto output = co_await std::move(loading);
    const Result &result = output.ok().body.json().result;
    WhatsAppView::Conversations conversations{.enabled = result.enabled};
    for (const auto &c : result.conversations) {
        WhatsAppView::Conversation conversation{c.key, c.contactId, c.name, c.unread, c.last, {}};
        for (const auto &m : c.messages)
            conversation.messages.append(
                {m.id, m.direction == std::decay_t<decltype(m)>::DirectionPayload::ausgehend, m.body});
        conversations.conversations.append(std::move(conversation));
    }
    co_return conversations;
}

QWidget *conversationRow(const WhatsAppView::Conversation &c, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(8, 6, 8, 6);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *name = UI::plainLabel(c.name, row);
    QFont font = name->font();
    font.setWeight(c.unread > 0 ? QFont::DemiBold : QFont::Normal);
    name->setFont(font);
    auto *last = UI::captionLabel(QString(), row);
    last->setText(last->fontMetrics().elidedText(c.last.simplified(), Qt::ElideRight, 220));
    last->setToolTip(UI::plainToolTip(c.last));
    texts->addWidget(name);
    texts->addWidget(last);
    line->addLayout(texts, 1);
    if (c.unread > 0) {
        auto *count = new QLabel(QString::number(c.unread), row);
        count->setObjectName(QStringLiteral("unread"));
        count->setToolTip(QStringLiteral("%1 ungelesen").arg(c.unread));
        count->setStyleSheet(QStringLiteral("QLabel { color: white; background: rgb(52,199,89); border-radius: 8px; "
                                            "padding: 2px 6px; font-weight: bold; }"));
        line->addWidget(count);
    }
    return row;
}

} // namespace

WhatsAppView::WhatsAppView(AppModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_loadable = new UI::Loadable<Conversations>(
        model, [](Client &api) { return loadConversations(api); },
        [this](const Conversations &result, QWidget *parent) { return content(result, parent); },
        QStringLiteral("WhatsApp"), this);
    m_loadable->loadAgainOnChangeOf({"messages", "whatsapp", "contacts", "projects"});
    layout->addWidget(m_loadable);
}

const std::optional<WhatsAppView::Conversations> &WhatsAppView::value() const
{
    return m_loadable->value();
}

std::optional<QString> WhatsAppView::outgoingText(const QString &text)
{
    QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(std::move(trimmed));
}

void WhatsAppView::select(const QString &key)
{
    if (m_selection == key)
        return;
    m_selection = key;
    m_draft.clear();
    m_loadable->rebuild();
}

QWidget *WhatsAppView::content(const Conversations &result, QWidget *parent)
{
    m_list = nullptr;
    m_chat = nullptr;
    if (!result.enabled)
        return new UI::ContentUnavailable({QStringLiteral("message"), QStringLiteral("WhatsApp ist nicht verbunden"),
                                           QStringLiteral("In den Einstellungen unter „WhatsApp“ einrichten."), {}},
                                          parent);
    auto *split = new QSplitter(Qt::Horizontal, parent);
    m_list = new QListWidget(split);
    m_list->setMinimumWidth(240);
    m_list->setMaximumWidth(420);
    const Conversation *shown = nullptr;
    for (const Conversation &c : result.conversations) {
        auto *item = new QListWidgetItem(m_list);
        item->setData(Qt::UserRole, c.key);
        QWidget *row = conversationRow(c, m_list);
        item->setSizeHint(row->sizeHint());
        m_list->setItemWidget(item, row);
        if (!shown && m_selection == c.key) {
            shown = &c;
            item->setSelected(true);
            m_list->setCurrentItem(item);
        }
    }
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { select(item->data(Qt::UserRole).toString()); });
    split->addWidget(m_list);
    if (shown) {
        m_chat = new ChatView(*shown, m_draft, sending(), split);
        connect(m_chat, &ChatView::draftChanged, this, [this](const QString &text) { m_draft = text; });
        connect(m_chat, &ChatView::sendRequested, this, [this, conversation = *shown] { send(conversation); });
        split->addWidget(m_chat);
    } else {
        split->addWidget(new UI::ContentUnavailable(
            {QStringLiteral("message"), QStringLiteral("Keine Unterhaltung ausgewählt"), {}, {}}, split));
    }
    split->widget(1)->setMinimumWidth(380);
    split->setStretchFactor(1, 1);
    split->setSizes({300, 700});
    return split;
}

namespace {

// A conversation's sending: a second message within the double-click interval is part of it, one
// to another conversation is not.
UI::Trigger whatsAppSendTrigger(const QString &conversation)
{
    return UI::Trigger(QStringLiteral("whatsapp.send:") + conversation);
}

} // namespace

bool WhatsAppView::sending() const
{
    return m_selection && whatsAppSendTrigger(*m_selection).runsNow();
}

void WhatsAppView::send(const Conversation &conversation)
{
    const std::optional<QString> text = outgoingText(m_draft);
    if (!conversation.contactId || !text)
        return;
    const QPointer<WhatsAppView> self(this);
    const auto showState = [self] {
        if (self)
            self->m_loadable->rebuild();
    };
    const bool runs = UI::perform(
        m_model, whatsAppSendTrigger(conversation.key),
        [&api = m_model.api(), self, contactId = *conversation.contactId, text = *text, key = conversation.key,
         typed = m_draft]() -> QCoro::Task<> {
            Operations::MessagesSendWhatsApp::Input input;
            input.body.payload = {.contactId = contactId, .text = text};
            auto sending = api.messagesSendWhatsApp(std::move(input));
            const auto output = co_await std::move(sending);
            const auto &result = output.ok().body.json().result;
            KeldoraKit::requireOk(result.ok, result.error);
            // What the server took leaves the field; a refusal keeps it for another try.
            if (self && self->m_selection == key && self->m_draft == typed)
                self->m_draft.clear();
        },
        showState);
    if (runs)
        showState();
}

} // namespace Keldora
