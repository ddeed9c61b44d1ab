#include "HeldReply.h"

namespace KeldoraAPI {

HeldReply::HeldReply(QNetworkReply *reply)
    : m_reply(reply)
{
}

HeldReply::~HeldReply()
{
    if (!m_reply)
        return;
    m_reply->disconnect();
    m_reply->abort();
    m_reply->deleteLater();
}

} // namespace KeldoraAPI
