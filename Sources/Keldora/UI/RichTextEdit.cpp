#include "UI/RichTextEdit.h"

#include "UI/Desktop.h"
#include "UI/HTMLText.h"

#include "KeldoraKit/WebAddress.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>

namespace Keldora::UI {

RichTextEdit::RichTextEdit(QWidget *parent)
    : QTextEdit(parent)
    , m_openLink(&UI::Desktop::open)
{
    setAcceptRichText(true);
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextEdit::endLinkAtCaret);
}

bool RichTextEdit::opensExternally(const QUrl &url)
{
    return KeldoraKit::isBrowserLink(url);
}

bool RichTextEdit::openLink(const QString &href) const
{
    const QUrl url(href);
    if (!opensExternally(url) || !m_openLink)
        return false;
    m_openLink(KeldoraKit::desktopLink(url));
    return true;
}

void RichTextEdit::keyPressEvent(QKeyEvent *event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && event->modifiers() == Qt::ShiftModifier && !isReadOnly()) {
        QTextCursor cursor = textCursor();
        cursor.insertBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::ControlModifier)) {
        const QString href = anchorAt(event->position().toPoint());
        if (!href.isEmpty())
            openLink(href);
    }
    QTextEdit::mouseReleaseEvent(event);
}

QMimeData *RichTextEdit::createMimeDataFromSelection() const
{
    QTextDocument selection;
    QTextCursor(&selection).insertFragment(textCursor().selection());
    auto data = std::make_unique<QMimeData>();
    data->setHtml(HTMLText::html(selection));
    data->setText(selection.toPlainText());
    // The clipboard or the drag takes ownership.
    return data.release();
}

bool RichTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasHtml() || source->hasText();
}

void RichTextEdit::insertFromMimeData(const QMimeData *source)
{
    QTextCursor cursor = textCursor();
    const auto pasted = source->hasHtml() ? HTMLText::attributed(source->html()) : nullptr;
    if (pasted && !pasted->isEmpty())
        cursor.insertFragment(QTextDocumentFragment(pasted.get()));
    else if (source->hasText())
        cursor.insertText(source->text());
    setTextCursor(cursor);
    ensureCursorVisible();
}

// At the end of a link, what is typed next is plain text again.
void RichTextEdit::endLinkAtCaret()
{
    const QTextCursor cursor = textCursor();
    QTextCharFormat format = currentCharFormat();
    if (cursor.hasSelection() || format.anchorHref().isEmpty())
        return;
    QTextCursor after(cursor);
    if (!after.atBlockEnd() && after.movePosition(QTextCursor::NextCharacter)
        && after.charFormat().anchorHref() == format.anchorHref())
        return;
    for (const auto property : {QTextFormat::IsAnchor, QTextFormat::AnchorHref, QTextFormat::TextUnderlineStyle,
                                QTextFormat::FontUnderline, QTextFormat::ForegroundBrush})
        format.clearProperty(property);
    setCurrentCharFormat(format);
}

} // namespace Keldora::UI
