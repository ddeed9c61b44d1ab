#include "DecimalText.h"

#include <QString>

namespace KeldoraKit {

std::optional<qint64> signedDecimal(QStringView text)
{
    const bool signedText = text.startsWith(u'+') || text.startsWith(u'-');
    const QStringView digits = text.mid(signedText ? 1 : 0);
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 read = (text.startsWith(u'-') ? text : digits).toLongLong(&ok);
    return ok ? std::optional(read) : std::nullopt;
}

} // namespace KeldoraKit
