#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace Keldora::UI {

// The question for one line of text behind a seam: the application shows a dialog, tests install
// answers. (A destructive confirmation is `Alerts::confirmDestructive`.)
class Prompts {
public:
    using AskText = std::function<std::optional<QString>(const QString &title, const QString &message)>;

    // One line of text with "OK" and "Abbrechen", the field holding `initial` at first: the text
    // without leading and trailing blanks and tabs, none when cancelled or when nothing is left.
    // An installed answer stands for the field's final text.
    static std::optional<QString> text(const QString &title, const QString &message = {}, const QString &initial = {});

    // Replaces how the question is asked; an empty function restores the dialog.
    static void install(AskText askText);
};

} // namespace Keldora::UI
