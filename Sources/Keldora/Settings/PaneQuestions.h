#pragma once

#include "UI/Prompts.h"

#include <QString>

#include <optional>

namespace Keldora {

class SessionContext;

// The questions a settings pane asks before one action, bound to the session they are asked in. The
// settings window deletes its pane when another pane is chosen or the session ends, also while a
// question of the pane waits: what the answer acts on is copied before asking, and the answer runs
// through the model, never through the pane. An answer given after that session ended is none, so
// that nothing goes to the session that followed and nothing is said.
class PaneQuestions {
public:
    explicit PaneQuestions(const SessionContext &model);

    // `UI::Alerts::confirmDestructive`; false also once the session ended.
    bool confirmDestructive(const QString &message, const QString &informative, const QString &button) const;
    // `UI::Prompts::ask` and `UI::Prompts::text`; none also once the session ended.
    std::optional<QString> ask(const UI::Prompts::Question &question) const;
    std::optional<QString> text(const QString &title, const QString &message = {}, const QString &initial = {}) const;

    // Whether the session the questions were asked in still runs, so that their answers count.
    bool inSession() const;

private:
    template <class Answer>
    Answer counted(Answer answer) const;

    const SessionContext &m_model;
    const quint64 m_session;
};

} // namespace Keldora
