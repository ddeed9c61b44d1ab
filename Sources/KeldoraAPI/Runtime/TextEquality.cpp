#include "TextEquality.h"

namespace KeldoraAPI {

namespace {
// Every character below U+0300 is stable under normalisation to NFC.
bool isTriviallyCanonical(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x0300)
            return false;
    }
    return true;
}
} // namespace

QString canonicalText(const QString &text)
{
    return isTriviallyCanonical(text) ? text : text.normalized(QString::NormalizationForm_C);
}

bool textsEqual(const QString &a, const QString &b)
{
    if (a.isSharedWith(b) || a == b)
        return true;
    if (isTriviallyCanonical(a) && isTriviallyCanonical(b))
        return false;
    return canonicalText(a) == canonicalText(b);
}

} // namespace KeldoraAPI
