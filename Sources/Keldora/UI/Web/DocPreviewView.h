#pragma once

#include "UI/WebViews.h"

#include <QWebEngineView>

#include <memory>

class QWebEngineProfile;

namespace Keldora::UI {

class DocPreviewPage;
class MailRequestFilter;

// The web view of the document preview: a page that runs none of its own script, goes nowhere
// after loading, reads no local file, loads remote pictures only over https and follows no link. A
// script of the program's own, in a world the page cannot reach, outlines the block under the
// pointer and reports a click on a block ("data-bid").
class DocPreviewView : public QWebEngineView, public WebViews::DocPreviewContent {
    Q_OBJECT

public:
    DocPreviewView(Events events, QWidget *parent = nullptr);
    ~DocPreviewView() override;
    DocPreviewView(const DocPreviewView &) = delete;
    DocPreviewView &operator=(const DocPreviewView &) = delete;

    QWidget *widget() override { return this; }
    void load(const QString &page) override;
    void run(const QString &script) override;

private:
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<MailRequestFilter> m_filter;
    std::unique_ptr<DocPreviewPage> m_page;
};

} // namespace Keldora::UI
