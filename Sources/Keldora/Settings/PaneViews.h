#pragma once

#include "ApplicationModel/Navigation.h"

class QWidget;

namespace Keldora {

class SessionContext;

// The view of a settings pane, built afresh with its state at its defaults. A pane that a later
// version brings shows the view kit's notice until then.
QWidget *paneView(SettingsPane pane, SessionContext &model, QWidget *parent);

} // namespace Keldora
