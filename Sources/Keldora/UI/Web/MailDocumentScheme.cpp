#include "UI/Web/MailDocumentScheme.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace Keldora::UI::MailDocumentScheme {

namespace {

// The web engine takes its schemes before the application object exists.
void registerScheme()
{
    QWebEngineUrlScheme scheme(name());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerScheme)

QByteArray name()
{
    return QByteArrayLiteral("keldora-mail");
}

bool isMailDocument(const QUrl &url)
{
    return url.scheme().compare(QString::fromLatin1(name()), Qt::CaseInsensitive) == 0;
}

QUrl Handler::publish(const QString &document)
{
    m_document = document.toUtf8();
    m_address = QUrl(QString::fromLatin1(name()) + QStringLiteral(":document/%1").arg(++m_serial));
    return m_address;
}

void Handler::requestStarted(QWebEngineUrlRequestJob *job)
{
    if (job->requestUrl() != m_address || job->requestMethod() != QByteArrayLiteral("GET")) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // The job owns the buffer and reads it on the engine's thread until it ends.
    auto *body = new QBuffer(job);
    body->setData(m_document);
    job->reply(QByteArrayLiteral("text/html;charset=utf-8"), body);
}

} // namespace Keldora::UI::MailDocumentScheme
