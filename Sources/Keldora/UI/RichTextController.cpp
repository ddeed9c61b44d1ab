#include "UI/RichTextController.h"

#include "UI/HTMLText.h"
#include "UI/PlainText.h"
#include "UI/SheetHost.h"
#include "UI/WaitingDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace Keldora::UI {

namespace {

// The formatting of the character at `position`; at a paragraph's end, that of its line break.
QTextCharFormat formatAt(const QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().contains(position))
            return it.fragment().charFormat();
    }
    return block.charFormat();
}

bool hasTrait(const QTextCharFormat &format, FontTrait trait)
{
    if (trait == FontTrait::italic)
        return format.fontItalic();
    return HTMLText::isBold(format);
}

void setTrait(QTextCharFormat &format, FontTrait trait, bool on)
{
    if (trait == FontTrait::italic) {
        if (on)
            format.setFontItalic(true);
        else
            format.clearProperty(QTextFormat::FontItalic);
    } else {
        if (on)
            format.setFontWeight(QFont::Bold);
        else
            format.clearProperty(QTextFormat::FontWeight);
    }
}

struct FormatRange {
    int start;
    int end;
    QTextCharFormat format;
};

// The runs of equal formatting between two positions, cut at both ends.
QList<FormatRange> formatRanges(const QTextDocument &document, int start, int end)
{
    QList<FormatRange> ranges;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int first = std::max(start, fragment.position());
            const int last = std::min(end, fragment.position() + fragment.length());
            if (first < last)
                ranges.append({first, last, fragment.charFormat()});
        }
    }
    return ranges;
}

} // namespace

RichTextController::RichTextController(LinkPrompt prompt)
    : m_prompt(std::move(prompt))
{
}

void RichTextController::toggle(FontTrait trait)
{
    QTextEdit *const view = m_textView;
    if (!view)
        return;
    QTextDocument &document = *view->document();
    const QTextCursor selection = view->textCursor();
    if (!selection.hasSelection()) {
        QTextCharFormat format = view->currentCharFormat();
        setTrait(format, trait, !hasTrait(format, trait));
        view->setCurrentCharFormat(format);
        return;
    }
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    const bool remove = hasTrait(formatAt(document, start), trait);
    QTextCursor editor(&document);
    editor.beginEditBlock();
    for (FormatRange range : formatRanges(document, start, end)) {
        setTrait(range.format, trait, !remove);
        editor.setPosition(range.start);
        editor.setPosition(range.end, QTextCursor::KeepAnchor);
        editor.setCharFormat(range.format);
    }
    editor.endEditBlock();
}

void RichTextController::addLink()
{
    const QPointer<QTextEdit> view = m_textView;
    if (!view || !view->textCursor().hasSelection() || !m_prompt)
        return;
    const std::optional<QString> entry = m_prompt(view);
    // The view, and with it this controller's field, may have gone with a reload while the dialog was open.
    if (!entry || !view)
        return;
    const QString address = trimmedSpacesAndTabs(*entry);
    const QUrl url(address, QUrl::StrictMode);
    if (address.isEmpty() || !url.isValid())
        return;
    QTextCursor selection = view->textCursor();
    if (selection.hasSelection())
        selection.mergeCharFormat(HTMLText::linkFormat(url.toString(QUrl::FullyEncoded)));
}

void RichTextController::toggleList()
{
    QTextEdit *const view = m_textView;
    if (!view || view->isReadOnly())
        return;
    QTextDocument &document = *view->document();
    const QTextCursor selection = view->textCursor();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    const QTextBlock last = document.findBlock(end > start ? end - 1 : end);
    QList<QTextBlock> blocks;
    for (QTextBlock block = document.findBlock(start); block.isValid(); block = block.next()) {
        blocks.append(block);
        if (block == last)
            break;
    }
    bool allItems = true;
    for (const QTextBlock &block : blocks)
        allItems = allItems && (block.text().isEmpty() || block.text().startsWith(HTMLText::itemPrefix));

    const int prefixLength = int(HTMLText::itemPrefix.size());
    QTextCursor editor(&document);
    editor.beginEditBlock();
    for (const QTextBlock &block : blocks) {
        const QString text = block.text();
        if (text.isEmpty())
            continue;
        editor.setPosition(block.position());
        if (allItems) {
            editor.setPosition(block.position() + prefixLength, QTextCursor::KeepAnchor);
            editor.removeSelectedText();
        } else if (!text.startsWith(HTMLText::itemPrefix)) {
            QTextCharFormat format = formatAt(document, block.position());
            for (const auto property : {QTextFormat::IsAnchor, QTextFormat::AnchorHref, QTextFormat::TextUnderlineStyle,
                                        QTextFormat::FontUnderline, QTextFormat::ForegroundBrush})
                format.clearProperty(property);
            editor.insertText(HTMLText::itemPrefix, format);
        }
    }
    editor.endEditBlock();
}

std::optional<QString> RichTextController::askForLink(QWidget *parent)
{
    QDialog dialog(dialogParent(parent));
    dialog.setWindowTitle(QStringLiteral("Link einfügen"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *message = new QLabel(QStringLiteral("Link einfügen"), &dialog);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    auto *field = new QLineEdit(&dialog);
    field->setPlaceholderText(QStringLiteral("https://…"));
    field->setFixedSize(300, 24);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *insert = buttons->addButton(QStringLiteral("Einfügen"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    insert->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(message);
    layout->addWidget(field);
    layout->addWidget(buttons);
    if (execOutsideAnyClaim(dialog) != QDialog::Accepted)
        return std::nullopt;
    return field->text();
}

} // namespace Keldora::UI
