/*
 * Wraps a rendering into a complete page, hands it to the web view and keeps the selected block
 * outlined there. A page whose text differs from m_loaded is loaded, and its marking waits in
 * m_pending until the view reports the page ready; with the same text only the marking script
 * runs, and only if the selection differs from m_shown.
 */
#include "DocPreview.h"

#include "UI/WebModule.h"
#include "UI/WebViews.h"

namespace Keldora::Templates {

DocPreview::DocPreview(QWidget *parent)
    : QWidget(parent)
{
    if (UI::WebViews::Factory *views = UI::webModule()) {
        m_content = views->docPreview({[this](const QString &id) { emit blockClicked(id); },
                                       [this] {
                                           highlight(m_pending);
                                           emit pageReady();
                                       }},
                                      this);
    }
    UI::showWebContent(*this, m_content ? m_content->widget() : nullptr);
}

void DocPreview::showDocument(const QString &html, const QString &styles, const std::optional<QString> &selected)
{
    const QString assembled = assemble(html, styles);
    if (assembled != m_loaded) {
        m_loaded = assembled;
        m_pending = selected;
        ++m_loadCount;
        if (m_content)
            m_content->load(assembled);
        return;
    }
    if (m_shown != selected)
        highlight(selected);
}

QString DocPreview::assemble(const QString &html, const QString &styles)
{
    // The parts are joined with "+", so a percent sign in the styles or the html is never taken
    // for a placeholder. The builder's own rules follow the document's styles and therefore win at
    // equal specificity.
    return QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n<style>")
        + styles
        + QStringLiteral("\nbody{margin:0} [data-bid]{position:relative;cursor:pointer;outline-offset:2px}\n"
                         "[data-bid]:hover{outline:1px dashed rgba(168,126,71,.5)}\n"
                         "[data-bid].kv-sel{outline:2px solid #a87e47}\n"
                         ".db-anim{animation:none!important;opacity:1!important;transform:none!important}\n"
                         "</style></head><body>")
        + html + QStringLiteral("\n</body></html>");
}

QString DocPreview::cleanId(const std::optional<QString> &id)
{
    // highlightScript puts the result between quotes in a selector inside a script string, which a
    // quote or bracket would end early: a"]b becomes ab.
    QString clean;
    for (const QChar c : id.value_or(QString())) {
        if (c.isLetterOrNumber() || c == u'_' || c == u'-')
            clean += c;
    }
    return clean;
}

QString DocPreview::highlightScript(const std::optional<QString> &id)
{
    return QStringLiteral("document.querySelectorAll('.kv-sel').forEach(e=>e.classList.remove('kv-sel'));"
                          "var s=document.querySelector('[data-bid=\"%1\"]');"
                          "if(s){s.classList.add('kv-sel');s.scrollIntoView({block:'nearest',behavior:'smooth'});}")
        .arg(cleanId(id));
}

void DocPreview::highlight(const std::optional<QString> &id)
{
    // Recorded even without a view, so showDocument can still compare selections.
    m_shown = id;
    if (m_content)
        m_content->run(highlightScript(id));
}

} // namespace Keldora::Templates
