/*
 * Shows the WhatsApp conversations as a list beside a chat and sends the answer typed there. The
 * loadable fetches the conversations and hands each value to two handlers, one bringing the list
 * up to date and one the chat, so both draw from the same value and from the selection kept in the
 * view. Anything that changes the selection, the draft or the sending state first updates its
 * member and then asks the loadable to rebuild. Sending runs as a coroutine that may outlive the
 * view, so it holds copies and a guarded pointer and looks at the view again before it touches the
 * draft.
 */
#include "WhatsAppView.h"

#include "UI/ScreenContext.h"
#include "Screens/Inbox/ChatView.h"
#include "UI/Color.h"
#include "UI/ContentUnavailable.h"
#include "UI/Loadable.h"
#include "UI/Perform.h"
#include "UI/SelectedItemWidgets.h"
#include "UI/SmallViews.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Messages/MessagesSendWhatsApp.h"
#include "KeldoraAPI/Operations/Messages/MessagesWhatsappConversations.h"
#include "KeldoraKit/OkResult.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace Keldora {

namespace {

using ConversationsResult = Operations::MessagesWhatsappConversations::OutputOk::Body::JsonPayload::ResultPayload;

// `api` is held by reference across the wait, so the client must live until the task has finished.
QCoro::Task<WhatsAppView::Conversations> loadConversations(Client &api)
{
    auto loading = api.messagesWhatsappConversations(Operations::MessagesWhatsappConversations::Input{});
    const auto output = co_await std::move(loading);
    const ConversationsResult &result = output.ok().body.json().result;
    WhatsAppView::Conversations conversations{.enabled = result.enabled};
    for (const auto &c : result.conversations) {
        // The values are matched to Conversation's fields by position, so reordering those fields
        // changes what lands where. The messages start empty and are filled by the loop below.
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
    // The label is made empty first because its own font decides where the text is cut. Line
    // breaks are folded into spaces to keep the preview on one line of at most 220 pixels; the
    // tooltip carries the full text.
    last->setText(last->fontMetrics().elidedText(c.last.simplified(), Qt::ElideRight, 220));
    last->setToolTip(UI::plainToolTip(c.last));
    texts->addWidget(name);
    texts->addWidget(last);
    line->addLayout(texts, 1);
    if (c.unread > 0) {
        auto *count = new QLabel(QString::number(c.unread), row);
        count->setObjectName(QStringLiteral("unread"));
        count->setToolTip(QStringLiteral("%1 ungelesen").arg(c.unread));
        const QColor green(52, 199, 89);
        count->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; "
                                            "padding: 2px 6px; font-weight: bold; }")
                                 .arg(UI::Color::textOn(green).name(), green.name()));
        line->addWidget(count);
    }
    return row;
}

using ConversationRow = UI::RebuiltRow<WhatsAppView::Conversation>;

// The item of the conversation `key` at `row` or below; none where it is not listed there.
QListWidgetItem *itemFrom(QListWidget &list, int row, const QString &key)
{
    // Rows above `row` are already settled by the caller, so the search leaves them alone.
    for (int at = row; at < list.count(); ++at) {
        if (list.item(at)->data(Qt::UserRole).toString() == key)
            return list.item(at);
    }
    return nullptr;
}

// Makes `list` show `conversations` in their order, an item per conversation kept by its key: a row
// is built anew only when its conversation changed or it moved, and a selected conversation stays
// selected wherever it comes to stand.
void showConversations(QListWidget &list, const QList<WhatsAppView::Conversation> &conversations,
                       const std::optional<QString> &selection)
{
    // After each pass the rows up to and including `row` are final. With A, B, C listed and C, A
    // arriving, C is taken from row 2 and put at row 0, A is then already at row 1, and B is left
    // over at the end for the last loop.
    for (int row = 0; row < conversations.size(); ++row) {
        const WhatsAppView::Conversation &c = conversations.at(row);
        QListWidgetItem *item = itemFrom(list, row, c.key);
        if (item && list.row(item) != row) {
            // A row taken out loses its widget.
            list.insertItem(row, list.takeItem(list.row(item)));
        } else if (!item) {
            item = new QListWidgetItem;
            item->setData(Qt::UserRole, c.key);
            list.insertItem(row, item);
        }
        // A new item and one that has just moved have no widget, so both get a fresh one; an item
        // that stayed put hands the value to the row it has. The cast relies on no other kind of
        // widget being set on this list.
        if (auto *shown = static_cast<ConversationRow *>(list.itemWidget(item))) {
            shown->showValue(c);
        } else {
            auto *fresh = new ConversationRow(&conversationRow, c, &list);
            list.setItemWidget(item, fresh);
        }
        // The list takes a row's height from the item and not from the widget, so the hint is
        // renewed after each change of the widget.
        item->setSizeHint(list.itemWidget(item)->sizeHint());
        // Taking the current item out makes the list choose another as current, so it is set again
        // after a move. This does not emit itemClicked and so does not come back through select().
        if (selection == c.key && list.currentItem() != item)
            list.setCurrentItem(item);
    }
    // Whatever stands behind the last conversation is no longer listed. takeItem gives up
    // ownership, hence the delete.
    while (list.count() > conversations.size())
        delete list.takeItem(list.count() - 1);
}

} // namespace

WhatsAppView::WhatsAppView(UI::ScreenContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_loadable = new UI::Loadable<Conversations>(
        model, [](Client &api) { return loadConversations(api); }, [this](QWidget *parent) { return content(parent); },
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

// Clicking the conversation that is already selected must not reach the lines below, which would
// throw away the answer being written. Selection and draft are set before the rebuild because the
// handlers that follow it read both.
void WhatsAppView::select(const QString &key)
{
    if (m_selection == key)
        return;
    m_selection = key;
    m_draft.clear();
    m_loadable->rebuild();
}

// Sets up two parts of which one shows at a time, chosen by `enabled`: the hint that WhatsApp is
// not connected, or the splitter with list and chat. The members for the list and the chat's place
// are filled before the handlers that use them are registered.
UI::PartsView<WhatsAppView::Conversations> *WhatsAppView::content(QWidget *parent)
{
    auto *content = new UI::PartsView<Conversations>(parent);
    UI::ValueParts<Conversations> &parts = content->parts();
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(parts.shownWhile(
        [](const Conversations &result) { return !result.enabled; },
        new UI::ContentUnavailable({QStringLiteral("message"),
                                    QStringLiteral("WhatsApp ist nicht verbunden"),
                                    QStringLiteral("In den Einstellungen unter „WhatsApp“ einrichten."),
                                    {}},
                                   content)));
    auto *split = new QSplitter(Qt::Horizontal, content);
    layout->addWidget(parts.shownWhile([](const Conversations &result) { return result.enabled; }, split));
    m_list = new QListWidget(split);
    m_list->setMinimumWidth(240);
    m_list->setMaximumWidth(420);
    UI::itemWidgetsFollowSelection(*m_list);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { select(item->data(Qt::UserRole).toString()); });
    parts.onValue(
        [this](const Conversations &result) { showConversations(*m_list, result.conversations, m_selection); });
    split->addWidget(m_list);
    auto *pane = new QWidget(split);
    pane->setMinimumWidth(380);
    m_chatPlace = new QVBoxLayout(pane);
    m_chatPlace->setContentsMargins(0, 0, 0, 0);
    m_chatPane = UI::noPart(pane);
    m_chatPlace->addWidget(m_chatPane);
    parts.onValue([this](const Conversations &result) { showChat(result); });
    split->addWidget(pane);
    split->setStretchFactor(1, 1);
    split->setSizes({300, 700});
    return content;
}

void WhatsAppView::showChat(const Conversations &result)
{
    // Without a selection the comparison is false for every key, so nothing is found and the
    // placeholder is shown.
    const auto shown = std::find_if(result.conversations.cbegin(), result.conversations.cend(),
                                    [this](const Conversation &c) { return m_selection == c.key; });
    // A selected conversation can be absent from a newer value. Only the chat goes then: selection
    // and draft stay, and if the conversation returns, its new chat starts with the draft.
    if (shown == result.conversations.cend()) {
        m_chat = nullptr;
        m_chatKey.reset();
        // The placeholder already stands there, so a reload without a selection swaps nothing.
        if (qobject_cast<UI::ContentUnavailable *>(m_chatPane))
            return;
        UI::swapPart(*m_chatPlace, m_chatPane,
                     static_cast<QWidget *>(new UI::ContentUnavailable(
                         {QStringLiteral("message"), QStringLiteral("Keine Unterhaltung ausgewählt"), {}, {}},
                         m_chatPlace->parentWidget())));
        return;
    }
    // The same conversation keeps its chat widget and only receives the newer value, so a reload
    // does not replace the field someone is typing in.
    if (m_chat && m_chatKey == shown->key) {
        m_chat->showConversation(*shown, sending());
        return;
    }
    m_chat = new ChatView(*shown, m_draft, sending(), m_chatPlace->parentWidget());
    m_chatKey = shown->key;
    // The view keeps its own copy of the text, as the chat widget can be replaced while the draft
    // has to last.
    connect(m_chat, &ChatView::draftChanged, this, [this](const QString &text) { m_draft = text; });
    // The key is copied into the handler because `shown` points into a value that the next reload
    // may replace.
    connect(m_chat, &ChatView::sendRequested, this, [this, key = shown->key] { send(key); });
    UI::swapPart(*m_chatPlace, m_chatPane, static_cast<QWidget *>(m_chat));
}

namespace {

// A conversation's sending: a second message within the double-click interval is part of it, one
// to another conversation is not.
UI::Trigger whatsAppSendTrigger(const QString &conversation)
{
    return UI::Trigger(QStringLiteral("whatsapp.send:") + conversation);
}

} // namespace

// Follows the selection: while a message to one conversation is under way, selecting another asks
// about that one's trigger instead. Without a selection it is false.
bool WhatsAppView::sending() const
{
    return m_selection && whatsAppSendTrigger(*m_selection).runsNow();
}

void WhatsAppView::send(const QString &key)
{
    // Needs a loaded value; the chat that requests the sending is built from one.
    const auto &conversations = m_loadable->value()->conversations;
    const auto conversation = std::find_if(conversations.cbegin(), conversations.cend(),
                                           [&key](const Conversation &c) { return c.key == key; });
    const std::optional<QString> text = outgoingText(m_draft);
    // Sends nothing, without a message, when the conversation is gone, has no contact or the text
    // is only white space. The server is addressed by contact id, so the key alone is not enough.
    if (conversation == conversations.cend() || !conversation->contactId || !text)
        return;
    const QPointer<WhatsAppView> self(this);
    const auto showState = [self] {
        if (self)
            self->m_loadable->rebuild();
    };
    // `text` is the trimmed message that is sent, `typed` the draft exactly as it stood. For
    // "Hallo " the server gets "Hallo", while the later comparison has to be made with "Hallo ",
    // or the field would not be cleared.
    const bool runs = UI::perform(
        m_model, whatsAppSendTrigger(key),
        [&api = m_model.api(), self, contactId = *conversation->contactId, text = *text, key,
         typed = m_draft]() -> QCoro::Task<> {
            Operations::MessagesSendWhatsApp::Input input;
            input.body.payload = {.contactId = contactId, .text = text};
            auto sending = api.messagesSendWhatsApp(std::move(input));
            const auto output = co_await std::move(sending);
            const auto &result = output.ok().body.json().result;
            // An answer can arrive properly and still refuse the message, so its own flag is
            // checked before the draft is touched.
            KeldoraKit::requireOk(result.ok, result.error);
            // What the server took leaves the field; a refusal keeps it for another try.
            if (self && self->m_selection == key && self->m_draft == typed) {
                // Reached only if the view still exists, the same conversation is selected and the
                // text was not edited meanwhile; otherwise the clearing would wipe newer words.
                self->m_draft.clear();
                if (self->m_chat)
                    self->m_chat->field()->clear();
            }
        },
        showState);
    // Rebuilds at once so that the chat learns it is sending; if nothing was started, there is no
    // new state to show.
    if (runs)
        showState();
}

} // namespace Keldora
