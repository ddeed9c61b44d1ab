#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// The small parts the template forms are built from.
namespace Keldora::Templates {

// A small heading in capitals over a group of controls ("LAYOUT", "ABSCHNITTE").
QLabel *groupCaption(const QString &text, QWidget *parent);
// Draws a button filled with the brand colour, as the main action of its place.
void makeProminent(QPushButton *button);
// A borderless trash button "Entfernen".
QToolButton *removeButton(QWidget *parent);

} // namespace Keldora::Templates
