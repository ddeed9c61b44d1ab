#pragma once

#include <QByteArray>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

// The address scheme through which the mail view hands its page the document to show. Unlike a
// data: address it has no size limit, so that a mail of several megabytes shows. The scheme is
// registered with the web engine when the program starts.
namespace Keldora::UI::MailDocumentScheme {

// "keldora-mail"
QByteArray name();
bool isMailDocument(const QUrl &url);

// Serves one view's current document, under an address that changes with every document, and
// nothing else.
class Handler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT

public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // Keeps the document and returns the address under which it is served.
    QUrl publish(const QString &document);
    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QByteArray m_document;
    QUrl m_address;
    quint64 m_serial = 0;
};

} // namespace Keldora::UI::MailDocumentScheme
