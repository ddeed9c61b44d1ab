#pragma once

#include "Screens/Compose/ComposeRequest.h"

class QDialog;
class QWidget;

namespace Keldora {

class SessionContext;

// Opens the composer for a request as a window-modal sheet over `parent` and returns it; it closes
// itself after a successful send or when the user cancels, and deletes itself when closed. The
// entry point for every screen that writes mail: the inbox, a contact's page, a project's page.
QDialog *openComposer(SessionContext &model, const ComposeRequest &request, QWidget *parent);

} // namespace Keldora
