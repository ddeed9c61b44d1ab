#include "DatevText.h"

#include "Export/ExportCells.h"

#include <QHash>

namespace KeldoraServer {

namespace {

bool inCodePage(char32_t c)
{
    // What Windows-1252 holds beyond Latin-1, in its bytes 0x80 to 0x9F.
    static const QString beyondLatin1 = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    return c <= 0xFFFF && beyondLatin1.contains(QChar(char16_t(c)));
}

// Letters that no decomposition leads back to a letter of the code page.
QString baseLetter(char32_t c)
{
    static const QHash<char32_t, QString> letters{
        {U'Ł', QStringLiteral("L")}, {U'ł', QStringLiteral("l")}, {U'Đ', QStringLiteral("D")},
        {U'đ', QStringLiteral("d")}, {U'Ħ', QStringLiteral("H")}, {U'ħ', QStringLiteral("h")},
        {U'ı', QStringLiteral("i")}, {U'Ŧ', QStringLiteral("T")}, {U'ŧ', QStringLiteral("t")},
        {U'Ŋ', QStringLiteral("N")}, {U'ŋ', QStringLiteral("n")}, {U'ĸ', QStringLiteral("k")},
        {U'Ə', QStringLiteral("E")}, {U'ə', QStringLiteral("e")},
    };
    if (const auto found = letters.constFind(c); found != letters.cend())
        return *found;
    QString kept;
    for (const char32_t part : QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD).toUcs4()) {
        if (inCodePage(part))
            kept += QString::fromUcs4(&part, 1);
    }
    return kept;
}

} // namespace

QString datevText(const QString &text)
{
    QString written;
    for (const char32_t c : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        if (inCodePage(c)) {
            written += QString::fromUcs4(&c, 1);
            continue;
        }
        const QString base = baseLetter(c);
        if (!base.isEmpty())
            written += base;
        else if (QChar::category(c) != QChar::Mark_NonSpacing)
            written += u'?';
    }
    return written;
}

QString datevFieldText(const QString &text)
{
    QString plain = spreadsheetText(text);
    for (QChar &c : plain) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return datevText(plain);
}

QString datevField(const QString &text, qsizetype length)
{
    return datevFieldText(text).left(length);
}

} // namespace KeldoraServer
