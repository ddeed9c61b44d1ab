#pragma once

#include <QCoroTask>
#include <QString>

#include <exception>

namespace Keldora {

class SessionContext;

// What every desktop action shares: the wait for a signed-in model, the one failure that carries a
// German message to the caller, and the text a caller shows for any failure.
namespace Desktop {

inline const QString signInFirstText = QStringLiteral("Bitte melde dich zuerst in keldora an.");

// A failure of a desktop action with the German message the desktop shows for it.
class IntentFailure : public std::exception {
public:
    explicit IntentFailure(QString message)
        : m_message(std::move(message))
        , m_what(m_message.toUtf8())
    {
    }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// The model once it is signed in: while it is still loading, up to 50 pauses of 0.2 s; then any status
// but signed in fails with `signInFirstText`. The pause is a parameter so that tests need not wait.
QCoro::Task<SessionContext *> signedInModel(SessionContext &model,
                                            std::chrono::milliseconds pause = std::chrono::milliseconds(200));

// The German text for any failure of an action: its own message, an API error's message, or the
// kit's text of the failure's kind.
QString failureText(std::exception_ptr error);

} // namespace Desktop
} // namespace Keldora
