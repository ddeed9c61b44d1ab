/*
 * Wraps the blocking questions so that an answer counts only while the session number noted at
 * construction is still the model's current one.
 */
#include "PaneQuestions.h"

#include "ApplicationModel/SessionContext.h"
#include "UI/Alerts.h"

namespace Keldora {

PaneQuestions::PaneQuestions(const SessionContext &model)
    : m_model(model)
    , m_session(model.session())
{
}

// The question is an argument, so it has been answered before the session is compared. A late
// answer becomes Answer(): false or no text.
template <class Answer>
Answer PaneQuestions::counted(Answer answer) const
{
    return inSession() ? std::move(answer) : Answer();
}

bool PaneQuestions::confirmDestructive(const QString &message, const QString &informative, const QString &button) const
{
    return counted(UI::Alerts::confirmDestructive(message, informative, button));
}

std::optional<QString> PaneQuestions::ask(const UI::Prompts::Question &question) const
{
    return counted(UI::Prompts::ask(question));
}

std::optional<QString> PaneQuestions::text(const QString &title, const QString &message, const QString &initial) const
{
    return counted(UI::Prompts::text(title, message, initial));
}

bool PaneQuestions::inSession() const
{
    return m_model.session() == m_session;
}

} // namespace Keldora
