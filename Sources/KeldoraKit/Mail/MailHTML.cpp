#include "MailHTML.h"

#include <QLocale>
#include <QRegularExpression>

namespace KeldoraKit::MailHTML {

QString escape(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'&', QStringLiteral("&amp;"));
    escaped.replace(u'<', QStringLiteral("&lt;"));
    escaped.replace(u'>', QStringLiteral("&gt;"));
    return escaped;
}

QString fromText(const QString &text)
{
    return QStringLiteral("<div style=\"white-space: pre-wrap\">") + escape(text) + QStringLiteral("</div>");
}

QString quote(const std::optional<QString> &bodyHtml, const QString &body, const QString &from, const QDateTime &at)
{
    const QString when = QLocale(QLocale::German, QLocale::Germany)
                             .toString(at.toLocalTime(), QStringLiteral("d. MMM yyyy, HH:mm"));
    return QStringLiteral("<p>Am ") + when + QStringLiteral(" schrieb ") + escape(from) +
           QStringLiteral(":</p><blockquote>") + (bodyHtml ? *bodyHtml : fromText(body)) + QStringLiteral("</blockquote>");
}

QString document(const QString &html, bool dark, bool allowRemoteImages, const QString &accent)
{
    return QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\">\n"
                          "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src ") +
           (allowRemoteImages ? QStringLiteral("https: data: cid:") : QStringLiteral("data: cid:")) +
           QStringLiteral("; style-src 'unsafe-inline'; font-src data:\">\n<style>\n  :root { color-scheme: ") +
           (dark ? QStringLiteral("dark") : QStringLiteral("light")) +
           QStringLiteral("; }\n"
                          "  body { margin: 0; padding: 20px 24px; font: 14px/1.5 -apple-system, system-ui, sans-serif; "
                          "word-wrap: break-word; }\n"
                          "  img, table { max-width: 100% !important; height: auto !important; }\n"
                          "  a { color: ") +
           accent +
           QStringLiteral("; }\n"
                          "  blockquote { margin: 8px 0; padding-left: 12px; border-left: 3px solid #ccc; color: #888; }\n"
                          "</style></head><body>") +
           html + QStringLiteral("</body></html>");
}

bool hasRemoteImages(const QString &html)
{
    static const QRegularExpression remoteImage(QStringLiteral("<img[^>]+src=[\"']?https?:"),
                                                QRegularExpression::CaseInsensitiveOption);
    return remoteImage.match(html).hasMatch();
}

} // namespace KeldoraKit::MailHTML
