#include "MailDocument.h"

#include <QRegularExpression>

namespace Keldora::UI::MailDocument {

QString fromText(const QString &text)
{
    return QStringLiteral("<div style=\"white-space: pre-wrap\">%1</div>").arg(text.toHtmlEscaped());
}

QString page(const QString &html, bool dark, bool, const QString &accent)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>body{font-family:sans-serif;"
                          "color-scheme:%1}a{color:%2}</style></head><body>%3</body></html>")
        .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"), accent, html);
}

bool hasRemoteImages(const QString &html)
{
    static const QRegularExpression remote(QStringLiteral(R"(<img\b[^>]*\bsrc\s*=\s*["']?\s*https?:)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return remote.match(html).hasMatch();
}

} // namespace Keldora::UI::MailDocument
