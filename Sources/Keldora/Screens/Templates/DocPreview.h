#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace Keldora::UI::WebViews {
class DocPreviewContent;
}

namespace Keldora::Templates {

// The document as the server renders it, shown by the web views' library in a view that runs none
// of the page's own script, goes nowhere after loading the page, reads no local file, loads remote
// pictures only over https and follows no link. A script of its own, in a world the page cannot
// reach, outlines the block under the pointer, marks the selected one and reports a click on a block
// ("data-bid"). Where the library cannot be opened, it says that the content cannot be shown.
class DocPreview : public QWidget {
    Q_OBJECT

public:
    explicit DocPreview(QWidget *parent = nullptr);

    // Loads the page when `html` or `styles` changed, else only moves the marking.
    void showDocument(const QString &html, const QString &styles, const std::optional<QString> &selected);

    // The complete page around a rendering.
    static QString assemble(const QString &html, const QString &styles);
    // The id with everything but letters, digits, "_" and "-" dropped.
    static QString cleanId(const std::optional<QString> &id);
    static QString highlightScript(const std::optional<QString> &id);

    const QString &loadedPage() const { return m_loaded; }
    int loadCount() const { return m_loadCount; }

signals:
    void blockClicked(const QString &id);
    // A page has finished loading and its selection was marked.
    void pageReady();

private:
    void highlight(const std::optional<QString> &id);

    // The library's view, a child of this one; none when the library cannot be opened.
    UI::WebViews::DocPreviewContent *m_content = nullptr;
    QString m_loaded;
    std::optional<QString> m_shown;
    std::optional<QString> m_pending;
    int m_loadCount = 0;
};

} // namespace Keldora::Templates
