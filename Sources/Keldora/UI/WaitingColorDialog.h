#pragma once

#include <QColor>

#include <optional>

class QString;
class QWidget;

namespace Keldora::UI {

// The colour dialog, made over `opener`'s window and waiting for its answer through
// `execOutsideAnyClaim`, starting at `initial`: the colour chosen, none when it was cancelled (also
// when the session ended meanwhile). The caller checks with a `QPointer` that what asked is still
// there before it uses the answer.
std::optional<QColor> chosenColor(QWidget *opener, const QColor &initial, const QString &title);

} // namespace Keldora::UI
