#include "Screens/WorkspaceViews/DesignerSeams.h"

#include "Sheets/SheetForm.h"
#include "UI/PendingNotice.h"

namespace Keldora {

QDialog *openFormDesignerFromHub(AppModel &, const std::optional<KeldoraAPI::JSONObject> &, const KeldoraAPI::JSONObject &, QWidget *parent)
{
    return presentSheet(UI::pendingSheet(QStringLiteral("tablecells"), QStringLiteral("Formular-Designer"), parent));
}

QDialog *openQuestionnaireBuilderFromHub(AppModel &, const std::optional<KeldoraAPI::JSONObject> &, QWidget *parent)
{
    return presentSheet(UI::pendingSheet(QStringLiteral("list.clipboard"), QStringLiteral("Fragebogen-Designer"), parent));
}

} // namespace Keldora
