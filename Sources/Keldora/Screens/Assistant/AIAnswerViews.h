#pragma once

#include "KeldoraKit/KeldoAI/KeldoAIEvent.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>

class QUrl;

// What accompanies an answer of the assistant: the answer as light markdown, its sources as chips,
// a copy button and the boxed error note. Every link goes to the panel's link handler.
namespace Keldora {

using LinkHandler = std::function<void(const QString &href)>;

class NavigationContext;

// Follows a link of an answer by the one rule of the assistant: an outside address (http, https)
// opens through `openExternal`; a project or a contact opens in the main window and a page of the
// service through `openExternal`, each after `leave` (the panel or sheet closes); anything else
// does nothing.
void followAnswerLink(NavigationContext &model, const QString &href,
                      const std::function<void(const QUrl &)> &openExternal, const std::function<void()> &leave);

// The answer's markdown as rich text for a label: paragraphs, lists, headings, emphasis, code, and
// only the links that `linkTarget` accepts.
QString markdownHtml(const QString &markdown, const QColor &linkColor);

// The answer text, selectable, with its links handed to `openLink`.
class AIMarkdownView : public QLabel {
    Q_OBJECT

public:
    AIMarkdownView(const QString &markdown, LinkHandler openLink, QWidget *parent = nullptr);
    void setMarkdown(const QString &markdown);
    const QString &markdown() const { return m_markdown; }

private:
    QString m_markdown;
};

// One quiet chip per source; a click opens the source's link. Nothing at all without sources.
class SourceChips : public QWidget {
    Q_OBJECT

public:
    SourceChips(LinkHandler openLink, QWidget *parent = nullptr);
    void setSources(const QList<KeldoraKit::KeldoAI::Source> &sources);
    QList<QPushButton *> chips() const;

private:
    LinkHandler m_openLink;
    QList<KeldoraKit::KeldoAI::Source> m_sources;
};

// "Kopieren": puts the text on the clipboard and reads "Kopiert" for 1.5 s.
class CopyButton : public QPushButton {
    Q_OBJECT

public:
    explicit CopyButton(QWidget *parent = nullptr);
    void setCopiedText(QString text) { m_text = std::move(text); }

private:
    QString m_text;
};

// The message of a failed request in a red box.
QLabel *errorNote(const QString &message, QWidget *parent);

} // namespace Keldora
