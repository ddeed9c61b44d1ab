#include "Screens/WorkflowEditor/StepNumber.h"

#include <QList>

#include <unicode/uchar.h>

namespace Keldora {

std::optional<qint64> stepNumber(const QString &typed)
{
    QString kept;
    for (const char32_t codePoint : typed.toUcs4()) {
        if (u_getIntPropertyValue(UChar32(codePoint), UCHAR_NUMERIC_TYPE) != U_NT_NONE)
            kept.append(QString::fromUcs4(&codePoint, 1));
    }
    if (kept.isEmpty())
        return std::nullopt;
    for (const QChar character : std::as_const(kept)) {
        if (character < u'0' || character > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = kept.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace Keldora
