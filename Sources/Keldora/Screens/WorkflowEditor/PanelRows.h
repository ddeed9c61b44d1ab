#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The rows the flow editor's side panel is built from.
namespace Keldora::PanelRows {

// An entry of a picker: its text and the value it stores.
using Entry = std::pair<QString, QString>;

// A drop-down over `entries` showing the one whose value is `current` (none when no entry has it);
// choosing an entry hands its value to `chosen`.
QComboBox *picker(const QList<Entry> &entries, const QString &current, std::function<void(const QString &)> chosen,
                  QWidget *parent);
// A one-line field; every change is handed on at once.
QLineEdit *textField(const QString &text, const QString &placeholder, std::function<void(const QString &)> edited,
                     QWidget *parent);
// A field of three to six lines for longer texts.
QPlainTextEdit *textArea(const QString &text, const QString &placeholder, std::function<void(const QString &)> edited,
                         QWidget *parent);
// Two widgets side by side, sharing the width.
QWidget *pair(QWidget *first, QWidget *second, QWidget *parent);

} // namespace Keldora::PanelRows
