#include "ReplyEncoding.h"

#include <httplib.h>

#include <QByteArray>
#include <QList>

namespace KeldoraServer {

void leaveOutBrotli(const httplib::Request &request)
{
    const std::string accepted = request.get_header_value("Accept-Encoding");
    if (accepted.find("br") == std::string::npos)
        return;
    QList<QByteArray> kept;
    for (const QByteArray &coding : QByteArray::fromStdString(accepted).split(',')) {
        if (!coding.contains("br"))
            kept.append(coding.trimmed());
    }
    // The library hands its handlers the request it owns as const; its headers are not const.
    auto &headers = const_cast<httplib::Headers &>(request.headers);
    headers.erase("Accept-Encoding");
    if (!kept.isEmpty())
        headers.emplace("Accept-Encoding", kept.join(", ").toStdString());
}

} // namespace KeldoraServer
