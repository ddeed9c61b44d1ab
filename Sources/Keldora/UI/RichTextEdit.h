#pragma once

#include <QTextEdit>
#include <QUrl>

#include <functional>

namespace Keldora::UI {

// The editable text view of the rich text field. On top of the plain text edit it keeps every
// edit within what the stored HTML can hold: pasted and dropped HTML is read with HTMLText (so
// lists become "• " items and no colours, sizes, images or tables come in), copied text carries
// the stored HTML, Shift+Return starts a new paragraph rather than a line break inside one, and
// typing at the end of a link does not extend it. Ctrl+click opens a link, for the addresses
// `opensExternally` allows only.
class RichTextEdit : public QTextEdit {
    Q_OBJECT

public:
    using LinkOpener = std::function<void(const QUrl &)>;

    explicit RichTextEdit(QWidget *parent = nullptr);

    // Replaces what opens a clicked link (by default the desktop's handler).
    void setLinkOpener(LinkOpener opener) { m_openLink = std::move(opener); }

    // Whether an address from a text may be handed to the desktop: http and https with a host,
    // and mailto with a recipient. Everything else (javascript:, file:, data:, relative ...) not.
    static bool opensExternally(const QUrl &url);

    // Opens `href` when it may be opened; answers whether it was handed on.
    bool openLink(const QString &href) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void endLinkAtCaret();

    LinkOpener m_openLink;
};

} // namespace Keldora::UI
