#pragma once

#include "UI/RichTextController.h"

#include <QString>
#include <QWidget>

class QToolButton;

namespace Keldora::UI {

class RichTextEdit;

// A field for a short formatted text that is stored as HTML (HTMLText): a formatting bar with
// bold, italic, link and bulleted list above the text view. The caller owns the HTML: it hands it
// in with setHtml and hears every edit through htmlChanged. The field's own edits are not read
// back, so the caret and the undo history stay while the user types.
class RichTextField : public QWidget {
    Q_OBJECT

public:
    explicit RichTextField(QWidget *parent = nullptr);

    // The HTML the text was last read from or last written to.
    const QString &html() const { return m_lastHTML; }
    // Reads `html` into the text view, unless it is what the field holds already. Raises no
    // htmlChanged.
    void setHtml(const QString &html);
    // Puts `text` where the caret stands (at the end until the user places it), in place of a
    // selection, as if typed there; raises htmlChanged.
    void insertAtCursor(const QString &text);

    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);
    // The least height of the text area.
    void setMinHeight(int height);

    RichTextController &controller() { return m_controller; }
    RichTextEdit *textEdit() const { return m_edit; }

signals:
    // After every edit in the text view, with the whole text's HTML.
    void htmlChanged(const QString &html);

protected:
    void changeEvent(QEvent *event) override;
    // Ctrl+B and Ctrl+I in the text view, as the bold and italic buttons name them.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *addButton(const QString &symbol, const QString &help);
    void updateIcons();
    void writeBack();

    RichTextController m_controller;
    RichTextEdit *m_edit = nullptr;
    QList<QToolButton *> m_buttons;
    QString m_lastHTML;
    bool m_reading = false;
    // Whether the user has moved the caret since the field was made.
    bool m_caretPlaced = false;
};

} // namespace Keldora::UI
