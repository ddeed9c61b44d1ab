#pragma once

class QWidget;

namespace Keldora {
class AppModel;
}

namespace Keldora::Templates {

// The "Vorlagen" section until the templates hub hosts the gallery: the gallery in a scrolling area
// with the withdrawal section below the contracts, built from the setting the gallery's load reads.
QWidget *templatesSection(AppModel &model, QWidget *parent);

} // namespace Keldora::Templates
