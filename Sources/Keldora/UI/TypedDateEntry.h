#pragma once

class QDateTimeEdit;
class QString;

namespace Keldora::UI {

// Makes `field` read what the user types as one text, once they finish it, instead of section by
// section: the day (and, where the field shows a time, the clock time after it) as the kit's
// `typedDay` and `typedMoment` read them. A text that names nothing stays in the field with its
// German reason as the field's tool tip, and the field keeps its value. The field's `editingFinished`
// also tells when such a text is refused and when its refusal ends.
void readTypedText(QDateTimeEdit *field);

// That reason while the field holds such a text, else empty.
QString typedTextRefusal(const QDateTimeEdit &field);

} // namespace Keldora::UI
