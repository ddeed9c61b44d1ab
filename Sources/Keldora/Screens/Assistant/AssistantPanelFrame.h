#pragma once

class QLabel;
class QString;
class QVBoxLayout;
class QWidget;

namespace Keldora {

// The scrolling column of a form tab (20 left and right, 16 top and bottom, spacing 16) filling `panel`.
QVBoxLayout *scrollingColumn(QWidget *panel);
// A wrapping text in the assistant's muted colour.
QLabel *mutedText(const QString &text, QWidget *parent, int pointSize = 14);

} // namespace Keldora
