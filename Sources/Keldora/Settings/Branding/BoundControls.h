#pragma once

#include "Settings/Branding/JSONPath.h"
#include "UI/ColorWell.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace Keldora {

// Controls bound to one value of the branding object: each shows the value (or its fallback) when
// made and writes every change of the user through the path at once.
namespace BoundControls {

using Keys = JSONPath::Keys;
// Stored keys with their labels, in display order.
using Options = QList<QPair<QString, QString>>;

QLineEdit *textField(const JSONPath &json, const Keys &keys, const QString &fallback, QWidget *parent);
// A text field that shows only a stored string (anything else shows empty) and writes strings.
QLineEdit *stringField(const JSONPath &json, const Keys &keys, QWidget *parent);
// The same with several lines, `lines` high.
QPlainTextEdit *textArea(const JSONPath &json, const Keys &keys, int lines, QWidget *parent);
QCheckBox *toggle(const JSONPath &json, const Keys &keys, bool fallback, const QString &label, QWidget *parent);
// A picker over `options`; a stored key that is not among them selects nothing.
QComboBox *picker(const JSONPath &json, const Keys &keys, const QString &fallback, const Options &options,
                  QWidget *parent);

} // namespace BoundControls

// Buttons side by side of which one is chosen; the chosen key is told.
class Segmented : public QWidget {
    Q_OBJECT

public:
    Segmented(const BoundControls::Options &options, const QString &chosen, QWidget *parent = nullptr);

    QString chosen() const;
    void choose(const QString &key);

Q_SIGNALS:
    void chosenChanged(const QString &key);

private:
    BoundControls::Options m_options;
    QButtonGroup *m_group;
};

namespace BoundControls {

// A colour well over a colour text of the object, written as lower-case hex.
UI::ColorWell *colorWell(const JSONPath &json, const Keys &keys, const QString &fallbackHex, QWidget *parent);
// Segmented buttons over `options`.
Segmented *segmented(const JSONPath &json, const Keys &keys, const QString &fallback, const Options &options,
                     QWidget *parent);

} // namespace BoundControls

} // namespace Keldora
