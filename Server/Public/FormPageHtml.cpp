#include "Public/FormPageHtml.h"

#include "Handlers/FieldRules.h"
#include "Handlers/SafeHtml.h"
#include "HtmlPage.h"
#include "Public/BrandInk.h"

#include <QRegularExpression>

namespace KeldoraServer::FormPageHtml {

namespace {

using Components::Schemas::FormField;
using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

QString setting(const FormField &field, const char *key)
{
    const JSONValue value = field.additionalProperties.value(QLatin1String(key));
    return value.asString() ? *value.asString() : QString();
}

bool flag(const FormField &field, const char *key)
{
    const JSONValue value = field.additionalProperties.value(QLatin1String(key));
    return value.asBool() && *value.asBool();
}

QStringList options(const FormField &field)
{
    QStringList list;
    const JSONValue value = field.additionalProperties.value(QStringLiteral("options"));
    if (const auto *array = value.asArray()) {
        for (const JSONValue &option : *array) {
            if (option.asString())
                list.append(*option.asString());
        }
    }
    return list;
}

QString inputName(const FormField &field)
{
    return (QStringLiteral("f:") + field.id).toHtmlEscaped();
}

QString answerText(const JSONValue &answer)
{
    return answer.asString() ? *answer.asString() : QString();
}

bool chosen(const JSONValue &answer, const QString &option)
{
    if (const auto *list = answer.asArray())
        return list->contains(JSONValue::string(option));
    return answerText(answer) == option;
}

QString imageAddress(const QString &src)
{
    // The designer stores uploaded pictures as JPEG data addresses; the page's policy admits them.
    static const QRegularExpression allowed(
        QStringLiteral("^(https?://|/[^/]|data:image/(png|jpeg|gif|webp);base64,[A-Za-z0-9+/=]+$)"),
        QRegularExpression::CaseInsensitiveOption);
    return allowed.match(src).hasMatch() ? src : QString();
}

QString input(const FormField &field, const JSONValue &answer)
{
    const QString name = inputName(field);
    const QString required = field.required ? QStringLiteral(" required") : QString();
    const QString placeholder = setting(field, "placeholder").toHtmlEscaped();
    const QString type = field._type;
    if (type == u"textarea") {
        return QStringLiteral("<textarea name=\"%1\" rows=\"5\" placeholder=\"%2\"%3>%4</textarea>")
            .arg(name, placeholder, required, answerText(answer).toHtmlEscaped());
    }
    if (type == u"select") {
        QString list = QStringLiteral("<option value=\"\">Bitte wählen …</option>");
        for (const QString &option : options(field)) {
            list += QStringLiteral("<option%1>%2</option>")
                        .arg(chosen(answer, option) ? QStringLiteral(" selected") : QString(), option.toHtmlEscaped());
        }
        return QStringLiteral("<select name=\"%1\"%2>%3</select>").arg(name, required, list);
    }
    if (type == u"radio" || (type == u"checkbox" && !options(field).isEmpty())) {
        QString list;
        for (const QString &option : options(field)) {
            list += QStringLiteral("<label class=\"choice\"><input type=\"%1\" name=\"%2\" value=\"%3\"%4> %3</label>")
                        .arg(type, name, option.toHtmlEscaped(),
                             chosen(answer, option) ? QStringLiteral(" checked") : QString());
        }
        return list;
    }
    if (type == u"checkbox") {
        const bool checked = answer.asBool() && *answer.asBool();
        return QStringLiteral(
                   "<label class=\"choice\"><input type=\"checkbox\" name=\"%1\" value=\"ja\"%2%3> %4</label>")
            .arg(name, checked ? QStringLiteral(" checked") : QString(), required, field.label.toHtmlEscaped());
    }
    const QString inputType =
        type == u"email" || type == u"tel" || type == u"number" || type == u"date" ? type : QStringLiteral("text");
    return QStringLiteral("<input type=\"%1\" name=\"%2\" value=\"%3\" placeholder=\"%4\"%5>")
        .arg(inputType, name, answerText(answer).toHtmlEscaped(), placeholder, required);
}

QString fieldElement(const FormField &field, const JSONValue &answer)
{
    const QString type = field._type;
    if (type == u"heading")
        return QStringLiteral("<h2>%1</h2>").arg(field.label.toHtmlEscaped());
    if (type == u"paragraph")
        return QStringLiteral("<div class=\"text\">%1</div>")
            .arg(flag(field, "asHtml") ? safeHtml(field.label, SiteLinks::Kept)
                                       : field.label.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
    if (type == u"html")
        return QStringLiteral("<div class=\"text\">%1</div>").arg(safeHtml(field.label, SiteLinks::Kept));
    if (type == u"divider")
        return QStringLiteral("<hr>");
    if (type == u"image") {
        const QString src = imageAddress(setting(field, "src"));
        return src.isEmpty()
            ? QString()
            : QStringLiteral("<img src=\"%1\" alt=\"%2\">").arg(src.toHtmlEscaped(), field.label.toHtmlEscaped());
    }
    const QString help = setting(field, "helpText");
    const QString label = type == u"checkbox" && options(field).isEmpty()
        ? QString()
        : QStringLiteral("<span class=\"label\">%1%2</span>")
              .arg(field.label.toHtmlEscaped(), field.required ? QStringLiteral(" *") : QString());
    return QStringLiteral("<div class=\"field\">%1%2%3</div>")
        .arg(label, input(field, answer),
             help.isEmpty() ? QString() : QStringLiteral("<small>%1</small>").arg(help.toHtmlEscaped()));
}

// A field with show-if rules stands in a group that the page's script shows and hides; hidden, its
// inputs are disabled, so that the browser neither asks for them nor sends them.
QString fieldHtml(const FormField &field, const JSONValue &answer, const JSONObject &shown)
{
    const QString element = fieldElement(field, answer);
    const QString rules = rulesAttribute(field);
    if (rules.isEmpty())
        return element;
    const bool visible = isShown(field, shown);
    return QStringLiteral("<fieldset class=\"rule\" data-show-if=\"%1\"%2>%3</fieldset>")
        .arg(rules.toHtmlEscaped(), visible ? QString() : QStringLiteral(" hidden disabled"), element);
}

// The brand's fill of the page's buttons, and the text that reads on it.
std::pair<QString, QString> accent(const QString &colour)
{
    const BrandInk::Rgb fill = BrandInk::parse(colour).value_or(BrandInk::Rgb{0xA8, 0x7E, 0x47});
    return {BrandInk::hex(fill), BrandInk::hex(BrandInk::textOn(fill))};
}

QByteArray page(const QString &title, const QString &accentColor, const QString &content, const QString &theme = {})
{
    const auto [fill, text] = accent(accentColor);
    const QString styles =
        QStringLiteral(
            "h1{font-weight:600}.field{margin:0 0 1.1em}.label{display:block;font-weight:600;margin-bottom:.3em}"
            "input[type=text],input[type=email],input[type=tel],input[type=number],input[type=date],select,textarea"
            "{width:100%;box-sizing:border-box;padding:.55em;border:1px solid #ccc;border-radius:8px;font:inherit}"
            ".choice{display:block;margin:.2em 0}small{color:#7a7068}img{max-width:100%;border-radius:8px}"
            "button{background:%1;color:%2;border:none;border-radius:999px;padding:.7em "
            "1.6em;font:inherit;cursor:pointer}"
            ".error{background:#fdecea;border-radius:8px;padding:.6em 1em}.note{color:#7a7068;font-size:.85em}"
            "fieldset.rule{border:0;margin:0;padding:0;min-width:0}")
            .arg(fill, text);
    return htmlPage({.title = title, .body = content, .styles = styles + theme, .titleAsHeading = false});
}

} // namespace

JSONObject answersOf(const QList<FormField> &fields, const QMultiMap<QString, QString> &posted)
{
    JSONObject answers;
    for (const FormField &field : fields) {
        const QString name = QStringLiteral("f:") + field.id;
        if (!posted.contains(name))
            continue;
        const QStringList values = posted.values(name);
        if (field._type == u"checkbox" && options(field).isEmpty()) {
            answers.insert(field.id, JSONValue::boolean(true));
        } else if (field._type == u"checkbox") {
            QList<JSONValue> list;
            for (auto it = values.crbegin(); it != values.crend(); ++it) // QMultiMap keeps the latest first
                list.append(JSONValue::string(*it));
            answers.insert(field.id, JSONValue::array(list));
        } else {
            answers.insert(field.id, JSONValue::string(values.first().trimmed()));
        }
    }
    return answers;
}

QByteArray formPage(const FormPage &form, const QList<FormField> &fields, const JSONObject &answers)
{
    QString content = QStringLiteral("<h1>%1</h1>").arg(form.title.toHtmlEscaped());
    if (!form.description.isEmpty())
        content += QStringLiteral("<p>%1</p>").arg(form.description.toHtmlEscaped());
    if (!form.error.isEmpty())
        content += QStringLiteral("<p class=\"error\" role=\"alert\">%1</p>").arg(form.error.toHtmlEscaped());
    QString inputs;
    const JSONObject shown = shownAnswers(fields, answers);
    for (const FormField &field : fields)
        inputs += fieldHtml(field, answers.value(field.id), shown);
    content += QStringLiteral("<form method=\"post\">%1%2<p><button type=\"submit\">%3</button></p></form>")
                   .arg(inputs, form.consentsHtml, form.submitLabel.toHtmlEscaped());
    content += QStringLiteral("<script src=\"%1\" defer></script>").arg(QLatin1String(fieldRulesPath));
    return page(form.title, form.accentColor, content, form.themeStyles);
}

QByteArray messagePage(const QString &title, const QString &message)
{
    return page(title, QString(),
                QStringLiteral("<h1>%1</h1><p>%2</p>").arg(title.toHtmlEscaped(), message.toHtmlEscaped()));
}

QString consents(const QString &privacyHtml, bool tracking, const QString &trackingText)
{
    QString html =
        QStringLiteral("<p><label class=\"choice\"><input type=\"checkbox\" name=\"_privacy\" value=\"ja\" required> "
                       "%1</label></p>")
            .arg(privacyHtml.isEmpty() ? QStringLiteral("Ich habe die Datenschutzerklärung gelesen und stimme der "
                                                        "Verarbeitung meiner Angaben zu.")
                                       : safeHtml(privacyHtml, SiteLinks::Kept));
    if (tracking) {
        html +=
            QStringLiteral(
                "<p><label class=\"choice\"><input type=\"checkbox\" name=\"_tracking\" value=\"ja\"> %1</label></p>")
                .arg(trackingText.isEmpty() ? QStringLiteral("Ich bin einverstanden, dass Öffnungen und Klicks in "
                                                             "E-Mails an mich erfasst werden (freiwillig).")
                                            : safeHtml(trackingText, SiteLinks::Kept));
    }
    return html;
}

} // namespace KeldoraServer::FormPageHtml
