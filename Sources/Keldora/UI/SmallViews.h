#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// Small stateless views that lists and pages share.
namespace Keldora::UI {

// A label of text from outside (the server, a mail, a customer's form): shown as it stands, never read
// as rich text.
QLabel *plainLabel(const QString &text, QWidget *parent);

// `text` from outside as a tool tip that shows it as it stands (a tool tip guesses rich text otherwise).
QString plainToolTip(const QString &text);

// A caption in the secondary colour, 85 % of the parent's text size, shown as plain text.
QLabel *captionLabel(const QString &text, QWidget *parent);
// `label` in the style of a caption.
QLabel *asCaption(QLabel *label);

// The grey text a list shows when it has nothing to show, centred, 24 points above and below.
QLabel *emptyHint(const QString &text, QWidget *parent);

// The tags as filled chips in the secondary colour that wrap onto further lines, 4 points apart.
// Without tags, nothing: the widget is hidden and takes no height.
QWidget *tagFlow(const QStringList &tags, QWidget *parent);

// A small tile with a number in plain digits (no grouping) and a caption under it.
QWidget *miniCount(qint64 value, const QString &label, QWidget *parent);

// A text from the data as a button's or a menu entry's title: its "&" shown, not taken as a mnemonic.
QString literalTitle(QString text);

// Sizes `box` for about 14 characters whatever its entries hold: a longer entry from outside ends in
// "…" in the box instead of widening what holds it, and shows whole in the list.
void fitEntriesFromOutside(QComboBox &box);

// A button drawn as a link: flat, in the accent colour, with the pointing hand.
QPushButton *linkButton(const QString &text, QWidget *parent);

// A thin horizontal line between parts of a pane.
QFrame *divider(QWidget *parent);

// Puts a new empty widget of `parent` in `rows` and answers its vertical layout (no margins,
// `spacing` apart). The widget it replaces is hidden at once and deleted later: the control whose
// signal led here may still be on the stack.
QVBoxLayout *freshRows(QWidget *&rows, QWidget *parent, int spacing);

} // namespace Keldora::UI
