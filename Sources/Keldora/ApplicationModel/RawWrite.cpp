#include "RawWrite.h"

#include "ApplicationModel/AppModel.h"

#include "KeldoraKit/AuthClient.h"

namespace Keldora {

QCoro::Task<QByteArray> writeAndReload(QPointer<AppModel> model, QString operation, KeldoraAPI::JSONValue body)
{
    const auto auth = model->auth();
    const UI::ScreenContext::ChangeHold hold(*model);
    auto writing = auth->rpcRaw(std::move(operation), std::move(body), model->apiBase());
    co_return co_await std::move(writing);
}

} // namespace Keldora
