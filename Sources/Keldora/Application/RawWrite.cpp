/*
 * Sends a raw write and raises the model's refresh token after it.
 */
#include "RawWrite.h"

#include "Application/AppModel.h"

#include "KeldoraKit/AuthClient.h"

namespace Keldora {

QCoro::Task<QByteArray> writeAndReload(QPointer<AppModel> model, QString operation, KeldoraAPI::JSONValue body)
{
    const auto auth = model->auth();
    auto writing = auth->rpcRaw(std::move(operation), std::move(body), model->apiBase());
    QByteArray reply = co_await std::move(writing);
    // The model may have gone during the wait. A write that throws leaves above, without raising
    // the token.
    if (model)
        model->bumpRefreshToken();
    co_return reply;
}

} // namespace Keldora
