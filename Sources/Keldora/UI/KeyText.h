#pragma once

#include <QString>

class QKeySequence;

namespace Keldora::UI {

// A key sequence as this desktop writes it in German: "Strg+Umschalt+R", "Strg+Rücktaste", "Entf".
QString keyText(const QKeySequence &keys);

// `text` with its key sequence in brackets, as a tool tip shows it: "Senden (Strg+Eingabe)".
QString withKeys(const QString &text, const QKeySequence &keys);

} // namespace Keldora::UI
