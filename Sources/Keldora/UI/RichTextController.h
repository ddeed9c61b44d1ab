#pragma once

#include <QPointer>
#include <QString>
#include <QTextEdit>

#include <functional>
#include <optional>

namespace Keldora::UI {

// The font traits the formatting bar switches, with the values the commands are known by.
enum class FontTrait { italic = 1, bold = 2 };

// Connects the formatting bar of the rich text field to its text view. Holds the view weakly:
// before the view is set, and after it has gone, every command does nothing.
class RichTextController {
public:
    // Asks for the address of a new link; none when the user cancelled. The default shows the
    // modal dialog "Link einfügen".
    using LinkPrompt = std::function<std::optional<QString>(QWidget *parent)>;

    explicit RichTextController(LinkPrompt prompt = askForLink);

    void setLinkPrompt(LinkPrompt prompt) { m_prompt = std::move(prompt); }

    QTextEdit *textView() const { return m_textView; }
    void setTextView(QTextEdit *textView) { m_textView = textView; }

    // Bold or italic. With a selection, the first selected character decides: when it has the
    // trait, the whole selection loses it, otherwise the whole selection gets it. With a caret,
    // only the font of what is typed next changes.
    void toggle(FontTrait trait);

    // Links the selection to an address the user enters; with no selection nothing happens and
    // nothing is asked. An empty entry or one that is no address changes nothing.
    void addLink();

    // Puts the item prefix "• " in front of every non-empty paragraph the selection touches, or,
    // when all of them have it already, takes it away. Empty paragraphs stay empty. Other
    // formatting of the paragraphs is kept.
    void toggleList();

    // The modal dialog: message "Link einfügen", an entry field, buttons "Einfügen" and "Abbrechen".
    static std::optional<QString> askForLink(QWidget *parent);

private:
    QPointer<QTextEdit> m_textView;
    LinkPrompt m_prompt;
};

} // namespace Keldora::UI
