#include "KeldoAIText.h"

#include "ApplicationModel/SessionContext.h"

#include "KeldoraKit/Config.h"
#include "KeldoraKit/KeldoAI/KeldoAIStream.h"

namespace Keldora {

QCoro::Task<QString> keldoAIText(SessionContext &model, KeldoraAPI::JSONValue body)
{
    return KeldoraKit::KeldoAI::text(model.network(), model.auth(), KeldoraKit::Config::server(), std::move(body));
}

} // namespace Keldora
