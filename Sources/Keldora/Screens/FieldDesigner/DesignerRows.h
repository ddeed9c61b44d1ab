#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// The section titles, codes and text fields of the designers' property panels.
namespace Keldora::FieldDesigner {

// A section's title in semibold.
QLabel *sectionTitle(const QString &text, QWidget *parent);
// Sets the widget's font to the monospaced family at `scale` times its size (codes, colour values).
void monospaced(QWidget *widget, qreal scale = 1.0);
// A one-line text field showing `text`, with `placeholder`.
QLineEdit *textField(const QString &text, const QString &placeholder, QWidget *parent);

} // namespace Keldora::FieldDesigner
