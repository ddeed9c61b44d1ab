#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace Keldora::UI {

// Blocks every request of the mail web view's page that MailNavigation::allowsRequest refuses, so
// that the remote-content rule holds whatever the document itself declares.
class MailRequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT

public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    bool allowsRemoteImages() const { return m_allowRemoteImages; }
    void setAllowRemoteImages(bool allow) { m_allowRemoteImages = allow; }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    bool m_allowRemoteImages = false;
};

} // namespace Keldora::UI
