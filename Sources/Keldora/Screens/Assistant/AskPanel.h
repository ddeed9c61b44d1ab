#pragma once

#include <QHash>
#include <QUuid>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace Keldora {

class AIMarkdownView;
class AISession;
class AIStream;

// The tab "Fragen": a conversation about the workspace. Questions sit on the right; answers show as
// markdown with their proposed actions, sources and "Kopieren"; the answer under way streams in
// below them. Each question carries all earlier turns as history.
class AskPanel : public QWidget {
    Q_OBJECT

public:
    explicit AskPanel(AISession &session, QWidget *parent = nullptr);
    ~AskPanel() override;

    // Sends a question: ignored when blank or while an answer is under way (the field keeps its text).
    void ask(const QString &question);

    AIStream &stream() const { return *m_stream; }
    QPlainTextEdit *input() const { return m_input; }
    QPushButton *sendButton() const { return m_send; }
    QPushButton *stopButton() const { return m_stop; }
    QPushButton *newConversationButton() const { return m_newConversation; }
    QList<QPushButton *> suggestions() const { return m_suggestions; }
    // The view of one turn of the session's conversation.
    QWidget *turnView(const QUuid &id) const { return m_turnViews.value(id); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *emptyState();
    void syncTurns();
    void refresh();
    void scrollToBottom();

    AISession &m_session;
    AIStream *m_stream;
    QScrollArea *m_scroll;
    bool m_followsBottom = true;
    QVBoxLayout *m_turnsColumn;
    QWidget *m_empty;
    QList<QPushButton *> m_suggestions;
    QHash<QUuid, QWidget *> m_turnViews;
    QWidget *m_live;
    QWidget *m_liveThinking;
    AIMarkdownView *m_liveText;
    QWidget *m_livePulse;
    QLabel *m_liveError;
    QPushButton *m_newConversation;
    QPlainTextEdit *m_input;
    QPushButton *m_send;
    QPushButton *m_stop;
};

} // namespace Keldora
