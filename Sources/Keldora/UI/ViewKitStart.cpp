// The view kit's start-up function: every program with the view kit, the tests' included, keeps the
// wheel's rule, shows the kit's menu of a field and edits a cell's date in the kit's fields from the
// moment its application object is made.
#include "UI/FieldMenu.h"
#include "UI/ItemEditors.h"
#include "UI/WheelRule.h"

#include <QCoreApplication>

namespace {

void startTheViewKit()
{
    Keldora::UI::installWheelRule();
    Keldora::UI::installFieldMenus();
    Keldora::UI::installItemEditors();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startTheViewKit)
