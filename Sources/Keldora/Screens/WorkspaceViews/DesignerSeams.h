#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <optional>

class QDialog;
class QWidget;

namespace Keldora {

class AppModel;

// Where the forms hub opens the form designer and the questionnaire builder: the designers' own
// entry points stand behind these two functions. `record` is the form or questionnaire as
// "forms.page" listed it, none for a new one; `options` are the designer's options of the same page
// ("categoryOptions", "customFieldOptions", "links").
QDialog *openFormDesignerFromHub(AppModel &model, const std::optional<KeldoraAPI::JSONObject> &record,
                                 const KeldoraAPI::JSONObject &options, QWidget *parent);
QDialog *openQuestionnaireBuilderFromHub(AppModel &model, const std::optional<KeldoraAPI::JSONObject> &record, QWidget *parent);

} // namespace Keldora
