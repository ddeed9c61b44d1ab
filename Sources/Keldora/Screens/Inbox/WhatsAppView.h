#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QListWidget;
class QVBoxLayout;

namespace Keldora {

namespace UI {
class ScreenContext;
}
class ChatView;
namespace UI {
template <class T>
class Loadable;
template <class T, class Base>
class PartsView;
} // namespace UI

// The studio's WhatsApp conversations beside the chat of the selected one. Without a connection it
// says where to set one up. The selection and the answer being written survive every reload; the
// answer is cleared only once the server has taken it, and choosing another conversation discards it.
class WhatsAppView : public QWidget {
    Q_OBJECT

public:
    struct Message {
        qint64 id = 0;
        bool outgoing = false;
        QString body;
        friend bool operator==(const Message &, const Message &) = default;
    };
    struct Conversation {
        QString key;
        std::optional<qint64> contactId;
        QString name;
        qint64 unread = 0;
        QString last;
        QList<Message> messages;
        friend bool operator==(const Conversation &, const Conversation &) = default;
    };
    struct Conversations {
        bool enabled = false;
        QList<Conversation> conversations;
    };

    WhatsAppView(UI::ScreenContext &model, QWidget *parent = nullptr);

    const std::optional<QString> &selection() const { return m_selection; }
    void select(const QString &key);
    const QString &draft() const { return m_draft; }
    // Whether a message to the selected conversation is being sent.
    bool sending() const;
    ChatView *chat() const { return m_chat; }
    QListWidget *list() const { return m_list; }
    const std::optional<Conversations> &value() const;

    // The text as it is sent: without white space and line breaks at its ends; none when nothing
    // is left.
    static std::optional<QString> outgoingText(const QString &text);

private:
    // The list and the chat, built once and handed each value.
    UI::PartsView<Conversations, QWidget> *content(QWidget *parent);
    // The chat of the selected conversation, which takes a newer value of it in place.
    void showChat(const Conversations &result);
    void send(const QString &key);

    UI::ScreenContext &m_model;
    UI::Loadable<Conversations> *m_loadable;
    std::optional<QString> m_selection;
    QString m_draft;
    QListWidget *m_list = nullptr;
    QVBoxLayout *m_chatPlace = nullptr;
    QWidget *m_chatPane = nullptr;
    ChatView *m_chat = nullptr;
    // The conversation the chat shows.
    std::optional<QString> m_chatKey;
};

} // namespace Keldora
