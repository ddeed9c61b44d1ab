#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace Keldora::UI {

// The two small modal questions behind one seam: the application shows dialogs, tests install
// answers.
class Prompts {
public:
    using AskText = std::function<std::optional<QString>(const QString &title, const QString &message)>;
    using Confirm = std::function<bool(const QString &title, const QString &message, const QString &button)>;

    // One line of text with "OK" and "Abbrechen": the text without leading and trailing blanks and
    // tabs, none when cancelled or when nothing is left.
    static std::optional<QString> text(const QString &title, const QString &message = {});
    // A warning with a destructive first button titled `button` and "Abbrechen"; true for the first.
    static bool confirmDestructive(const QString &title, const QString &message, const QString &button);

    // Replace how the questions are asked; empty functions restore the dialogs.
    static void install(AskText askText, Confirm confirm);
};

} // namespace Keldora::UI
