#include "ThemeStyles.h"

#include "Handlers/ProjectCatalogue.h"
#include "Public/BrandInk.h"

#include <QRegularExpression>
#include <QStringList>

namespace KeldoraServer {

namespace {

using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

// A member of a theme object when it is a text.
QString textOf(const JSONObject &object, const QString &key)
{
    const JSONValue value = object.value(key);
    const QString *text = value.asString();
    return text ? *text : QString();
}

QString colour(const JSONObject &object, const QString &key)
{
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{3}([0-9A-Fa-f]{3})?$"));
    const QString text = textOf(object, key);
    return hex.match(text).hasMatch() ? text : QString();
}

// A font name as a quoted family; only letters, digits, blanks, dots and hyphens.
QString font(const JSONObject &object, const QString &key)
{
    static const QRegularExpression name(QStringLiteral("^[\\p{L}\\p{N} .\\-]{1,60}$"));
    const QString text = textOf(object, key);
    return name.match(text).hasMatch() ? QStringLiteral("\"%1\",sans-serif").arg(text) : QString();
}

QString size(const JSONObject &object)
{
    const QString text = textOf(object, QStringLiteral("size"));
    return text == u"small" ? QStringLiteral(".9em") : text == u"large" ? QStringLiteral("1.15em") : QString();
}

QString radius(const JSONObject &object)
{
    const JSONValue value = object.value(QStringLiteral("cornerRadius"));
    const double *number = value.asNumber();
    return number ? QStringLiteral("%1px").arg(qint64(std::clamp(*number, 0.0, 40.0))) : QString();
}

// "selector{property:value;…}" of the properties that have a value.
QString rule(const QString &selector, const QList<std::pair<const char *, QString>> &properties)
{
    QStringList set;
    for (const auto &[property, value] : properties) {
        if (!value.isEmpty())
            set.append(QString::fromLatin1(property) + u':' + value);
    }
    return set.isEmpty() ? QString() : selector + u'{' + set.join(u';') + u'}';
}

// The theme's button text where it reads on the button's fill, else the text that does.
QString buttonText(const QString &fill, const QString &text)
{
    const std::optional<BrandInk::Rgb> filled = BrandInk::parse(fill);
    if (!filled)
        return text;
    const std::optional<BrandInk::Rgb> written = BrandInk::parse(text);
    return written && BrandInk::contrast(*written, *filled) >= BrandInk::readable
        ? text
        : BrandInk::hex(BrandInk::textOn(*filled));
}

JSONObject member(const JSONObject &object, const QString &key)
{
    const JSONValue value = object.value(key);
    const JSONObject *child = value.asObject();
    return child ? *child : JSONObject();
}

} // namespace

QString themeStyles(Database &db, qint64 tenantId)
{
    const auto settings = workspaceSettings(db, tenantId);
    if (!settings)
        return {};
    const JSONObject theme = member(settings->branding.additionalProperties, QStringLiteral("theme"));
    const JSONObject button = member(theme, QStringLiteral("button"));
    const JSONObject questions = member(theme, QStringLiteral("questions"));
    const JSONValue bold = button.value(QStringLiteral("bold"));
    const JSONValue italic = button.value(QStringLiteral("italic"));
    QStringList rules{
        rule(QStringLiteral("body"),
             {{"background", colour(theme, QStringLiteral("background"))},
              {"color", colour(theme, QStringLiteral("text"))},
              {"font-family", font(theme, QStringLiteral("bodyFont"))}}),
        rule(QStringLiteral("h1,h2,h3"), {{"font-family", font(theme, QStringLiteral("headingFont"))}}),
        rule(QStringLiteral("a"), {{"color", colour(theme, QStringLiteral("highlight"))}}),
        rule(QStringLiteral("button"),
             {{"background", colour(theme, QStringLiteral("highlight"))},
              {"color",
               buttonText(colour(theme, QStringLiteral("highlight")), colour(button, QStringLiteral("textColor")))},
              {"font-family", font(button, QStringLiteral("font"))},
              {"font-weight",
               bold.asBool() ? (*bold.asBool() ? QStringLiteral("700") : QStringLiteral("400")) : QString()},
              {"font-style", italic.asBool() && *italic.asBool() ? QStringLiteral("italic") : QString()},
              {"font-size", size(button)},
              {"border-radius", radius(button)}}),
        rule(QStringLiteral(".field,.label"),
             {{"color", colour(questions, QStringLiteral("textColor"))},
              {"font-family", font(questions, QStringLiteral("font"))},
              {"font-size", size(questions)}}),
        rule(QStringLiteral("input,select,textarea"),
             {{"background", colour(questions, QStringLiteral("inputFill"))},
              {"border-color", colour(questions, QStringLiteral("inputBorder"))},
              {"border-radius", radius(questions)}}),
        rule(QStringLiteral(".error"), {{"color", colour(questions, QStringLiteral("warning"))}}),
    };
    rules.removeAll(QString());
    return rules.join(QString());
}

} // namespace KeldoraServer
