#include "UI/RichTextField.h"

#include "UI/AppSymbol.h"
#include "UI/HTMLText.h"
#include "UI/RichTextEdit.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora::UI {

namespace {

constexpr qreal formatBarSymbolSize = 13;

} // namespace

RichTextField::RichTextField(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("richTextFrame"));
    frame->setStyleSheet(QStringLiteral("#richTextFrame { background: palette(base); border: 1px solid palette(mid);"
                                        " border-radius: 8px; }"));
    outer->addWidget(frame);

    auto *stack = new QVBoxLayout(frame);
    stack->setContentsMargins(1, 1, 1, 1);
    stack->setSpacing(0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    bar->setSpacing(2);
    connect(addButton(QStringLiteral("bold"), QStringLiteral("Fett (Strg+B)")), &QToolButton::clicked, this,
            [this] { m_controller.toggle(FontTrait::bold); });
    connect(addButton(QStringLiteral("italic"), QStringLiteral("Kursiv (Strg+I)")), &QToolButton::clicked, this,
            [this] { m_controller.toggle(FontTrait::italic); });
    connect(addButton(QStringLiteral("link"), QStringLiteral("Link einfügen")), &QToolButton::clicked, this,
            [this] { m_controller.addLink(); });
    connect(addButton(QStringLiteral("list.bullet"), QStringLiteral("Aufzählung")), &QToolButton::clicked, this,
            [this] { m_controller.toggleList(); });
    for (QToolButton *button : std::as_const(m_buttons))
        bar->addWidget(button);
    bar->addStretch();
    stack->addLayout(bar);

    auto *divider = new QFrame(frame);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setStyleSheet(QStringLiteral("color: palette(mid);"));
    stack->addWidget(divider);

    m_edit = new RichTextEdit(frame);
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->viewport()->setAutoFillBackground(false);
    m_edit->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    m_edit->document()->setDocumentMargin(6);
    stack->addWidget(m_edit);

    m_controller.setTextView(m_edit);
    m_edit->installEventFilter(this);
    connect(m_edit, &QTextEdit::textChanged, this, &RichTextField::writeBack);
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, [this] { m_caretPlaced = m_caretPlaced || !m_reading; });
    updateIcons();
}

void RichTextField::setHtml(const QString &html)
{
    if (html == m_lastHTML)
        return;
    m_lastHTML = html;
    m_reading = true;
    HTMLText::read(html, *m_edit->document());
    m_reading = false;
}

QString RichTextField::placeholder() const
{
    return m_edit->placeholderText();
}

void RichTextField::setPlaceholder(const QString &placeholder)
{
    m_edit->setPlaceholderText(placeholder);
}

void RichTextField::setMinHeight(int height)
{
    m_edit->setMinimumHeight(height);
}

void RichTextField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        updateIcons();
    QWidget::changeEvent(event);
}

bool RichTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_B || key->key() == Qt::Key_I)) {
            m_controller.toggle(key->key() == Qt::Key_B ? FontTrait::bold : FontTrait::italic);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QToolButton *RichTextField::addButton(const QString &symbol, const QString &help)
{
    auto *button = new QToolButton(this);
    button->setObjectName(symbol);
    button->setProperty("symbol", symbol);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(24, 20);
    button->setToolTip(help);
    button->setAccessibleName(help);
    m_buttons.append(button);
    return button;
}

void RichTextField::updateIcons()
{
    const SymbolInk color(QPalette::ButtonText, this);
    for (QToolButton *button : std::as_const(m_buttons))
        button->setIcon(AppSymbol::icon(button->property("symbol").toString(), formatBarSymbolSize, color));
}

void RichTextField::insertAtCursor(const QString &text)
{
    QTextCursor cursor = m_edit->textCursor();
    if (!m_caretPlaced)
        cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    m_edit->setTextCursor(cursor);
    m_edit->setFocus();
}

void RichTextField::writeBack()
{
    if (m_reading)
        return;
    m_lastHTML = HTMLText::html(*m_edit->document());
    emit htmlChanged(m_lastHTML);
}

} // namespace Keldora::UI
