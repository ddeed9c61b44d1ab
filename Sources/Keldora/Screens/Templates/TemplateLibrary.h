#pragma once

class QWidget;

namespace Keldora {
class SessionContext;
}

namespace Keldora::Templates {

// The template library as the templates hub shows it: the gallery, with the withdrawal section
// below the contracts, built from the setting the gallery's load reads.
QWidget *templateLibrary(SessionContext &model, QWidget *parent);

} // namespace Keldora::Templates
