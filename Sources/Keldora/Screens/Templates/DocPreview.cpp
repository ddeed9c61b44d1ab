#include "DocPreview.h"

#include "UI/Web/MailRequestFilter.h"
#include "UI/Web/MailWebView.h"
#include "UI/Web/MailWebPage.h"

#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace Keldora::Templates {

namespace {

const QString selectPrefix = QStringLiteral("keldora-select:");

// Runs in the application's own world: the page's scripts cannot see or call it, and it is the only
// way a click reaches the builder. A click never follows a link.
const QString clickScript = QStringLiteral(
    "document.addEventListener('click',function(e){var el=e.target.closest('[data-bid]');"
    "if(e.target.closest('a')||el){e.preventDefault();}"
    "if(el){console.log('%1'+el.getAttribute('data-bid'));}},true);")
                                .arg(selectPrefix);

} // namespace

// The preview's page: the mail page's rules (only its own documents load, links go nowhere here),
// and the click script's reports taken from the console of the application's world.
class DocPreviewPage : public UI::MailWebPage {
public:
    DocPreviewPage(QWebEngineProfile *profile, std::function<void(const QString &)> onSelect)
        : UI::MailWebPage(profile)
        , m_onSelect(std::move(onSelect))
    {
        setLinkOpener([](const QUrl &) {});
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int, const QString &) override
    {
        if (message.startsWith(selectPrefix))
            m_onSelect(message.mid(selectPrefix.size()));
    }

private:
    std::function<void(const QString &)> m_onSelect;
};

DocPreview::DocPreview(QWidget *parent)
    : QWebEngineView(parent)
    , m_profile(std::make_unique<QWebEngineProfile>())
    , m_filter(std::make_unique<UI::MailRequestFilter>())
    , m_page(std::make_unique<DocPreviewPage>(m_profile.get(), [this](const QString &id) { emit blockClicked(id); }))
{
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    UI::lockDownWebSettings(m_profile->settings());
    UI::lockDownWebSettings(m_page->settings());
    m_filter->setAllowRemoteImages(true);
    m_page->setUrlRequestInterceptor(m_filter.get());

    QWebEngineScript script;
    script.setName(QStringLiteral("keldora-select"));
    script.setSourceCode(clickScript);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setRunsOnSubFrames(false);
    m_page->scripts().insert(script);

    setPage(m_page.get());
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_page.get(), &QWebEnginePage::loadFinished, this, [this] {
        highlight(m_pending);
        emit pageReady();
    });
}

DocPreview::~DocPreview()
{
    m_page.reset();
}

void DocPreview::showDocument(const QString &html, const QString &styles, const std::optional<QString> &selected)
{
    const QString assembled = assemble(html, styles);
    if (assembled != m_loaded) {
        m_loaded = assembled;
        m_pending = selected;
        ++m_loadCount;
        m_page->loadDocument(assembled);
        return;
    }
    if (m_shown != selected)
        highlight(selected);
}

QString DocPreview::assemble(const QString &html, const QString &styles)
{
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
    m_shown = id;
    m_page->runJavaScript(highlightScript(id), QWebEngineScript::ApplicationWorld);
}

} // namespace Keldora::Templates
