/*
 * Builds the composer's model and sheet for a request and supplies the model's two ways out, the
 * attachment upload and the assistant.
 */
#include "Composer.h"

#include "ApplicationModel/SessionContext.h"
#include "Screens/Assistant/KeldoAIText.h"
#include "Screens/Compose/ComposeModel.h"
#include "Screens/Compose/ComposeSheet.h"
#include "UI/SheetHost.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/Config.h"

namespace Keldora {

QDialog *openComposer(SessionContext &model, const ComposeRequest &request, QWidget *parent)
{
    // The upload keeps its own copy of what auth() returned, but the assistant callback refers to
    // the session, which must outlive the composer.
    auto *compose = new ComposeModel(
        model, request,
        [auth = model.auth()](QString filePath) {
            return auth->upload(QStringLiteral("/api/anlagen"), std::move(filePath), KeldoraKit::Config::server());
        },
        [&model](KeldoraAPI::JSONValue body) { return keldoAIText(model, std::move(body)); });
    return UI::presentSheet(new ComposeSheet(compose, parent));
}

} // namespace Keldora
