#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QList>
#include <QWidget>

#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace Keldora {

class AIResultBox;
class AISession;
class AIStream;

// The tab "Schreiben": a reply to a customer (to the picked record's last message or to a pasted
// one), a new e-mail from key points, or a text rewritten in one of the rewrite modes. The draft
// streams into a result box as plain text.
class AIWritePanel : public QWidget {
    Q_OBJECT

public:
    enum class Mode { reply, compose, rewrite };

    explicit AIWritePanel(AISession &session, QWidget *parent = nullptr);
    ~AIWritePanel() override;

    void setMode(Mode mode);
    void setRewriteMode(const QString &key);

    AIStream &stream() const { return *m_stream; }
    QPlainTextEdit *pastedField() const { return m_pasted; }
    QPlainTextEdit *hintsField() const { return m_hints; }
    QPlainTextEdit *instructionsField() const { return m_instructions; }
    QPlainTextEdit *rewriteField() const { return m_text; }
    QPushButton *replyButton() const { return m_replyButton; }
    QPushButton *composeButton() const { return m_composeButton; }
    QPushButton *rewriteButton() const { return m_rewriteButton; }
    QList<QPushButton *> modeChips() const { return m_modeChips; }
    QList<QPushButton *> rewriteChips() const { return m_rewriteChips; }
    AIResultBox *resultBox() const { return m_result; }

private:
    QWidget *replyForm();
    QWidget *composeForm();
    QWidget *rewriteForm();
    void start(KeldoraAPI::JSONValue body);
    void refresh();

    AISession &m_session;
    AIStream *m_stream;
    std::optional<KeldoraAPI::JSONValue> m_last;
    Mode m_mode = Mode::reply;
    QString m_rewriteMode;
    QList<QPushButton *> m_modeChips;
    QList<QPushButton *> m_rewriteChips;
    QWidget *m_forms[3];
    QPlainTextEdit *m_pasted;
    QPlainTextEdit *m_hints;
    QPlainTextEdit *m_instructions;
    QPlainTextEdit *m_text;
    QPushButton *m_replyButton;
    QPushButton *m_composeButton;
    QPushButton *m_rewriteButton;
    AIResultBox *m_result;
};

} // namespace Keldora
