#include "Screens/WorkspaceViews/LibrarySeam.h"

#include "UI/PendingNotice.h"

namespace Keldora {

QWidget *templateLibraryForHub(AppModel &, bool, const QString &, QWidget *parent)
{
    return UI::pendingScreen(QStringLiteral("doc.text"), QStringLiteral("Vorlagen"), parent);
}

} // namespace Keldora
