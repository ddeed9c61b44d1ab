#pragma once

class QString;
class QWidget;

namespace Keldora {

class AppModel;

// Where the templates hub shows the template library: the library's own widget stands behind this
// function. `withdrawalEnabled` and `withdrawalPolicy` are the page's setting of the online contract
// withdrawal, which the library shows while it filters contracts.
QWidget *templateLibraryForHub(AppModel &model, bool withdrawalEnabled, const QString &withdrawalPolicy, QWidget *parent);

} // namespace Keldora
