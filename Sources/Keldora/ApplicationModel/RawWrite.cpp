#include "RawWrite.h"

#include "ApplicationModel/SessionContext.h"

#include "KeldoraKit/AuthClient.h"

namespace Keldora {

QCoro::Task<QByteArray> writeAndReload(QPointer<SessionContext> model, QString operation, KeldoraAPI::JSONValue body)
{
    const auto auth = model->auth();
    const UI::ScreenContext::ChangeHold hold(*model);
    auto writing = auth->rpcRaw(std::move(operation), std::move(body), model->apiBase());
    co_return co_await std::move(writing);
}

} // namespace Keldora
