#pragma once

#include "Sheets/SheetForm.h"

#include <QPointer>

class Client;
class QLineEdit;
class QPlainTextEdit;

namespace Operations::ProjectsLogInbound {
struct InputBody;
}

namespace Keldora {

namespace UI {
class ScreenContext;
}

// A customer's reply received elsewhere, logged as an incoming message of a project.
struct InboundReply {
    qint64 projectId{};
    QString subject;
    QString text;

    // A text besides white space and line breaks; the subject plays no part.
    bool canSave() const { return !text.trimmed().isEmpty(); }
    // Subject and text as typed; an empty subject is left out.
    Operations::ProjectsLogInbound::InputBody body() const;
};

QCoro::Task<> logInbound(Client &api, InboundReply reply);

// "Kundenantwort protokollieren".
class LogInboundSheet : public SheetForm {
    Q_OBJECT

public:
    LogInboundSheet(UI::ScreenContext &context, qint64 projectId, QWidget *parent = nullptr);

    qint64 projectId() const { return m_reply.projectId; }
    QLineEdit *subjectField() const { return m_subject; }
    QPlainTextEdit *textField() const { return m_text; }

private:
    void readFields();

    QPointer<UI::ScreenContext> m_context;
    InboundReply m_reply;
    QLineEdit *m_subject;
    QPlainTextEdit *m_text;
};

QDialog *openLogInboundSheet(UI::ScreenContext &context, qint64 projectId, QWidget *parent);

} // namespace Keldora
