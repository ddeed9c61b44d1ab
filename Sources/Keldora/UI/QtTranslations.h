#pragma once

class QCoreApplication;

namespace Keldora::UI {

// Loads Qt's own German texts (standard buttons, file dialogs, a text field's context menu) from the
// system's Qt translations and installs them in `application`. Returns false when they are missing;
// Qt then draws its English texts.
bool installGermanQtTranslations(QCoreApplication &application);

} // namespace Keldora::UI
