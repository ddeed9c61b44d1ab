#include "HtmlSanitiser.h"

#include <QRegularExpression>
#include <QStringList>

namespace KeldoraServer {

namespace {

const QStringList droppedWithContent{QStringLiteral("script"), QStringLiteral("iframe"), QStringLiteral("frame"),
                                     QStringLiteral("frameset"), QStringLiteral("object"), QStringLiteral("embed"),
                                     QStringLiteral("applet"), QStringLiteral("template"), QStringLiteral("noscript"),
                                     QStringLiteral("svg"), QStringLiteral("math")};
const QStringList droppedTags{QStringLiteral("base"), QStringLiteral("link"), QStringLiteral("meta"), QStringLiteral("form"),
                              QStringLiteral("input"), QStringLiteral("button"), QStringLiteral("textarea"),
                              QStringLiteral("select")};
const QStringList addressAttributes{QStringLiteral("href"), QStringLiteral("src"), QStringLiteral("action"),
                                    QStringLiteral("formaction"), QStringLiteral("poster"), QStringLiteral("background"),
                                    QStringLiteral("cite"), QStringLiteral("data"), QStringLiteral("xlink:href")};

// What a browser reads of an attribute's address: character references and entities of the
// characters that hide a scheme decoded, white space and control characters dropped.
QString readableAddress(QString value)
{
    static const QRegularExpression numeric(QStringLiteral("&#(x[0-9a-fA-F]+|[0-9]+);?"));
    QString decoded;
    qsizetype last = 0;
    for (auto it = numeric.globalMatch(value); it.hasNext();) {
        const auto match = it.next();
        decoded += value.mid(last, match.capturedStart() - last);
        const QString digits = match.captured(1);
        bool ok = false;
        const uint code = digits.startsWith(u'x') ? digits.mid(1).toUInt(&ok, 16) : digits.toUInt(&ok, 10);
        decoded += ok && code > 0 && code < 0x110000 ? QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1)
                                                     : QString();
        last = match.capturedEnd();
    }
    decoded += value.mid(last);
    decoded.replace(QStringLiteral("&colon;"), QStringLiteral(":"), Qt::CaseInsensitive);
    decoded.replace(QStringLiteral("&tab;"), QString(), Qt::CaseInsensitive);
    decoded.replace(QStringLiteral("&newline;"), QString(), Qt::CaseInsensitive);
    decoded.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
    QString plain;
    for (const QChar c : decoded) {
        if (c.unicode() > 0x20 && c.unicode() != 0x7f)
            plain += c;
    }
    return plain;
}

bool allowedStyle(const QString &style)
{
    static const QRegularExpression risky(QStringLiteral("expression|javascript|vbscript|url\\s*\\(|@import|behavior|-moz-binding"),
                                          QRegularExpression::CaseInsensitiveOption);
    return !risky.match(readableAddress(style)).hasMatch();
}

QString attributes(const QString &tag, const QString &source)
{
    static const QRegularExpression attribute(
        QStringLiteral("([^\\s\"'>/=]+)(?:\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'=<>`]+)))?"));
    QString kept;
    for (auto it = attribute.globalMatch(source); it.hasNext();) {
        const auto match = it.next();
        const QString name = match.captured(1).toLower();
        QString value = match.captured(2) + match.captured(3) + match.captured(4);
        if (name.startsWith(u"on") || name == u"srcdoc" || name == u"srcset" || name == u"formaction" || name == u"is")
            continue;
        if (name == u"style" && !allowedStyle(value))
            continue;
        if (addressAttributes.contains(name)) {
            const QString address = (tag == u"img" && name == u"src") ? pictureAddress(readableAddress(value))
                                                                      : linkAddress(readableAddress(value));
            if (address.isEmpty())
                continue;
            value = address;
        }
        kept += QStringLiteral(" %1=\"%2\"").arg(name, value.toHtmlEscaped());
    }
    return kept;
}

} // namespace

QString linkAddress(const QString &address)
{
    static const QRegularExpression allowed(QStringLiteral("^(https?://[^/\\\\]|mailto:|tel:)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = address.trimmed();
    return allowed.match(trimmed).hasMatch() ? trimmed : QString();
}

QString pictureAddress(const QString &address)
{
    static const QRegularExpression embedded(QStringLiteral("^data:image/(png|jpeg|gif|webp);base64,[A-Za-z0-9+/=\\s]*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = address.trimmed();
    if (trimmed.startsWith(u'/') && !trimmed.startsWith(QStringLiteral("//")) && !trimmed.contains(u'\\'))
        return trimmed;
    if (embedded.match(trimmed).hasMatch())
        return trimmed;
    return linkAddress(trimmed).startsWith(QStringLiteral("http"), Qt::CaseInsensitive) ? trimmed : QString();
}

QString sanitisedHtml(const QString &html)
{
    static const QRegularExpression token(QStringLiteral("<!--[\\s\\S]*?(?:-->|$)|<(/?)([A-Za-z][A-Za-z0-9:-]*)((?:\"[^\"]*\"|'[^']*'|[^'\">])*)>"));
    QString result;
    QString skipping; // the element whose content is being dropped
    qsizetype last = 0;
    const auto text = [&result, &skipping](const QString &piece) {
        if (skipping.isEmpty())
            result += QString(piece).replace(u'<', QStringLiteral("&lt;"));
    };
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        text(html.mid(last, match.capturedStart() - last));
        last = match.capturedEnd();
        const QString name = match.captured(2).toLower();
        if (name.isEmpty())
            continue; // a comment
        const bool closing = !match.captured(1).isEmpty();
        if (!skipping.isEmpty()) {
            if (closing && name == skipping)
                skipping.clear();
            continue;
        }
        if (droppedWithContent.contains(name)) {
            if (!closing && !match.captured(3).trimmed().endsWith(u'/'))
                skipping = name;
            continue;
        }
        if (droppedTags.contains(name))
            continue;
        result += closing ? QStringLiteral("</%1>").arg(name)
                          : QStringLiteral("<%1%2>").arg(name, attributes(name, match.captured(3)));
    }
    text(html.mid(last));
    return result;
}

} // namespace KeldoraServer
