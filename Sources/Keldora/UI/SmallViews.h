#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

// Small stateless views that lists and pages share.
namespace Keldora::UI {

// A caption in the secondary colour, 85 % of the parent's text size, shown as plain text.
QLabel *captionLabel(const QString &text, QWidget *parent);

// The grey text a list shows when it has nothing to show, centred, 24 points above and below.
QLabel *emptyHint(const QString &text, QWidget *parent);

// The tags as filled chips in the secondary colour that wrap onto further lines, 4 points apart.
// Without tags, nothing: the widget is hidden and takes no height.
QWidget *tagFlow(const QStringList &tags, QWidget *parent);

// A small tile with a number in plain digits (no grouping) and a caption under it.
QWidget *miniCount(qint64 value, const QString &label, QWidget *parent);

} // namespace Keldora::UI
