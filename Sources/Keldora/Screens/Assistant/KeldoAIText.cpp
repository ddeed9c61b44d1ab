#include "KeldoAIText.h"

#include "ApplicationModel/AppModel.h"

#include "KeldoraKit/Config.h"
#include "KeldoraKit/KeldoAI/KeldoAIStream.h"

namespace Keldora {

QCoro::Task<QString> keldoAIText(AppModel &model, KeldoraAPI::JSONValue body)
{
    return KeldoraKit::KeldoAI::text(model.network(), model.auth(), KeldoraKit::Config::server(), std::move(body));
}

} // namespace Keldora
