/*
 * Turns the markdown of an answer into rich text for a label and builds the small widgets around
 * it: source chips, a copy button and an error box. Text passes from `markdownHtml` through
 * `runsHtml`, which escapes it before adding tags, into `AIMarkdownView`. A click on a link or
 * chip leaves through the `LinkHandler` its widget was built with. `followAnswerLink` resolves an
 * href with `linkTarget` and picks where it opens.
 */
#include "AIAnswerViews.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Assistant/AIKit.h"
#include "UI/FlowLayout.h"
#include "UI/SmallViews.h"

#include "KeldoraKit/Config.h"
#include "KeldoraKit/KeldoAI/KeldoAIMarkdown.h"

#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <QUrl>

namespace Keldora {

namespace {

using namespace KeldoraKit::KeldoAI;

// The tags nest in a fixed order, code innermost and the link outermost, so a run that is both
// strong and emphasised ends as italic inside bold.
QString runsHtml(const QString &text, const QColor &linkColor)
{
    QString html;
    for (const InlineRun &run : inlineRuns(text)) {
        // Escaping has to come before the tags are added; done later, it would turn them into
        // visible text.
        QString piece = run.text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
        if (run.code)
            piece = QStringLiteral("<code>%1</code>").arg(piece);
        if (run.emphasis)
            piece = QStringLiteral("<i>%1</i>").arg(piece);
        if (run.strong)
            piece = QStringLiteral("<b>%1</b>").arg(piece);
        // The address is escaped too, since a quotation mark in it would end the attribute. One
        // `arg` call fills all three values in a single pass, so a "%2" inside the answer's text
        // stays as it is.
        if (!run.link.isEmpty())
            piece = QStringLiteral("<a href=\"%1\" style=\"color: %2; text-decoration: underline;\">%3</a>")
                        .arg(run.link.toHtmlEscaped(), linkColor.name(), piece);
        html += piece;
    }
    return html;
}

} // namespace

void followAnswerLink(NavigationContext &model, const QString &href,
                      const std::function<void(const QUrl &)> &openExternal, const std::function<void()> &leave)
{
    // Resolved into a local value before `leave` runs; `href` is not read after this line.
    const AILink link = linkTarget(href);
    switch (link.kind) {
    case AILink::Kind::none: return;
    case AILink::Kind::external: openExternal(QUrl(link.address)); return;
    case AILink::Kind::project:
        leave();
        model.open(SidebarItem::projects, Route::project(link.id));
        return;
    case AILink::Kind::contact:
        leave();
        model.open(SidebarItem::contacts, Route::contact(link.id));
        return;
    // The address is appended to the configured server here, while an external one is used as it
    // stands.
    case AILink::Kind::servicePage:
        leave();
        openExternal(KeldoraKit::Config::appendingPath(KeldoraKit::Config::server(), link.address));
        return;
    }
}

QString markdownHtml(const QString &markdown, const QColor &linkColor)
{
    QString html;
    for (const MarkdownBlock &block : markdownBlocks(markdown)) {
        switch (block.kind) {
        // The lines are joined before the inline parse, which thus sees the paragraph as a whole;
        // list items are parsed one by one.
        case MarkdownBlock::Kind::paragraph:
            html += QStringLiteral("<p style=\"white-space: pre-wrap; margin: 0 0 8px 0;\">%1</p>")
                        .arg(runsHtml(block.lines.join(u'\n'), linkColor));
            break;
        // Reads the first line without a check, so a heading block must hold at least one.
        case MarkdownBlock::Kind::heading:
            html += QStringLiteral("<p style=\"margin: 4px 0 8px 0; font-weight: 600;\">%1</p>")
                        .arg(runsHtml(block.lines.first(), linkColor));
            break;
        case MarkdownBlock::Kind::bulletList:
        case MarkdownBlock::Kind::numberedList: {
            const QString tag =
                block.kind == MarkdownBlock::Kind::bulletList ? QStringLiteral("ul") : QStringLiteral("ol");
            QString items;
            for (const QString &item : block.lines)
                items += QStringLiteral("<li style=\"margin-bottom: 4px;\">%1</li>").arg(runsHtml(item, linkColor));
            html += QStringLiteral("<%1 style=\"margin: 0 0 8px 0; -qt-list-indent: 1;\">%2</%1>").arg(tag, items);
            break;
        }
        }
    }
    return html;
}

AIMarkdownView::AIMarkdownView(const QString &markdown, LinkHandler openLink, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    // QLabel emits `linkActivated` just while it does not open links itself.
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    setStyleSheet(QStringLiteral("font-size: 14px; color: %1;").arg(AIKit::palette(parent).foreground.name()));
    connect(this, &QLabel::linkActivated, this,
            [openLink = std::move(openLink)](const QString &href) { openLink(href); });
    setMarkdown(markdown);
}

void AIMarkdownView::setMarkdown(const QString &markdown)
{
    // The second condition matters for the first call: an empty text equals the initial
    // `m_markdown`, and returning there would skip the `setVisible` that hides the empty label.
    if (markdown == m_markdown && !text().isEmpty())
        return;
    m_markdown = markdown;
    setText(markdownHtml(markdown, AIKit::palette(this).primary));
    setVisible(!markdown.trimmed().isEmpty());
}

SourceChips::SourceChips(LinkHandler openLink, QWidget *parent)
    : QWidget(parent)
    , m_openLink(std::move(openLink))
{
    auto *layout = new UI::FlowLayout(6, this);
    layout->setContentsMargins(0, 4, 0, 0);
    hide();
}

void SourceChips::setSources(const QList<Source> &sources)
{
    if (sources == m_sources)
        return;
    m_sources = sources;
    // Deleted at once rather than with `deleteLater`, so that `chips()` finds just the new buttons
    // afterwards.
    qDeleteAll(chips());
    for (const Source &source : sources) {
        const QString symbol =
            source.kind == u"Kontakt" ? QStringLiteral("person.text.rectangle") : QStringLiteral("rectangle.split.3x1");
        QPushButton *chip = AIKit::chip(source.label, {.quiet = true}, this, symbol);
        chip->setToolTip(UI::plainToolTip(source.label));
        // Elided to 200 pixels first and made literal second, so the width is measured on the text
        // as shown and a doubled "&" cannot be cut in half. The tooltip keeps the full label.
        chip->setText(UI::literalTitle(chip->fontMetrics().elidedText(source.label, Qt::ElideRight, 200)));
        // A source without a usable link keeps its chip, but gets no click handler and no pointing
        // hand.
        if (linkTarget(source.href).kind == AILink::Kind::none)
            chip->setCursor(Qt::ArrowCursor);
        else
            connect(chip, &QPushButton::clicked, this, [this, href = source.href] { m_openLink(href); });
        layout()->addWidget(chip);
    }
    setVisible(!sources.isEmpty());
}

QList<QPushButton *> SourceChips::chips() const
{
    return findChildren<QPushButton *>(Qt::FindDirectChildrenOnly);
}

CopyButton::CopyButton(QWidget *parent)
    : QPushButton(QStringLiteral("Kopieren"), parent)
{
    AIKit::styleButton(this, AIKit::Variant::outline, AIKit::Size::sm);
    setToolTip(QStringLiteral("In die Zwischenablage kopieren"));
    connect(this, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(m_text);
        QPushButton::setText(QStringLiteral("Kopiert"));
        // With the button as context, the timer's callback is dropped if the button is destroyed
        // within the 1.5 s.
        QTimer::singleShot(1500, this, [this] { QPushButton::setText(QStringLiteral("Kopieren")); });
    });
}

QLabel *errorNote(const QString &message, QWidget *parent)
{
    const AIKit::Palette &kai = AIKit::palette(parent);
    auto *note = new QLabel(message, parent);
    note->setObjectName(QStringLiteral("errorNote"));
    // Plain text keeps markup in a message from being interpreted.
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-size: 14px; padding: 8px 12px; border-radius: 10px;"
                       " background: rgba(%2, %3, %4, 0.05); border: 1px solid rgba(%2, %3, %4, 0.3); }")
            .arg(kai.destructive.name())
            .arg(kai.destructive.red())
            .arg(kai.destructive.green())
            .arg(kai.destructive.blue()));
    return note;
}

} // namespace Keldora
