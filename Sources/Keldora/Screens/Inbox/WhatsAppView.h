#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QListWidget;

namespace Keldora {

class AppModel;
class ChatView;
namespace UI {
template <class T>
class Loadable;
}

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
    };
    struct Conversation {
        QString key;
        std::optional<qint64> contactId;
        QString name;
        qint64 unread = 0;
        QString last;
        QList<Message> messages;
    };
    struct Conversations {
        bool enabled = false;
        QList<Conversation> conversations;
    };

    WhatsAppView(AppModel &model, QWidget *parent = nullptr);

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
    QWidget *content(const Conversations &result, QWidget *parent);
    void send(const Conversation &conversation);

    AppModel &m_model;
    UI::Loadable<Conversations> *m_loadable;
    std::optional<QString> m_selection;
    QString m_draft;
    QListWidget *m_list = nullptr;
    ChatView *m_chat = nullptr;
};

} // namespace Keldora
