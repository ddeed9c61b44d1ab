#include "BookingFields.h"

#include "Settings/ServiceRules.h"

#include <QUuid>

namespace Keldora {

using KeldoraAPI::JSONValue;

namespace {

QString shortId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toLower();
}

} // namespace

BookingField BookingField::read(KeldoraAPI::JSONObject object)
{
    BookingField field;
    field.m_object = std::move(object);
    if (field.text(QStringLiteral("id")).isEmpty())
        field.m_object.insert(QStringLiteral("id"), JSONValue::string(shortId()));
    const auto missing = [&field](const QString &key, JSONValue::Kind kind) {
        const auto found = field.m_object.constFind(key);
        return found == field.m_object.cend() || found->kind() != kind;
    };
    if (missing(QStringLiteral("type"), JSONValue::Kind::string))
        field.m_object.insert(QStringLiteral("type"), JSONValue::string(QStringLiteral("text")));
    if (missing(QStringLiteral("label"), JSONValue::Kind::string))
        field.m_object.insert(QStringLiteral("label"), JSONValue::string(QString()));
    if (missing(QStringLiteral("required"), JSONValue::Kind::boolean))
        field.m_object.insert(QStringLiteral("required"), JSONValue::boolean(false));
    return field;
}

BookingField BookingField::textField()
{
    return read({{QStringLiteral("id"), JSONValue::string(shortId())},
                 {QStringLiteral("type"), JSONValue::string(QStringLiteral("text"))},
                 {QStringLiteral("label"), JSONValue::string(QStringLiteral("Textfeld"))},
                 {QStringLiteral("required"), JSONValue::boolean(false)},
                 {QStringLiteral("width"), JSONValue::string(QStringLiteral("half"))}});
}

QString BookingField::text(const QString &key) const
{
    const auto found = m_object.constFind(key);
    if (found == m_object.cend())
        return {};
    const QString *value = found->asString();
    return value ? *value : QString();
}

QString BookingField::id() const
{
    return text(QStringLiteral("id"));
}

QString BookingField::type() const
{
    return text(QStringLiteral("type"));
}

void BookingField::setType(const QString &type)
{
    m_object.insert(QStringLiteral("type"), JSONValue::string(type));
}

QString BookingField::label() const
{
    return text(QStringLiteral("label"));
}

void BookingField::setLabel(const QString &label)
{
    m_object.insert(QStringLiteral("label"), JSONValue::string(label));
}

bool BookingField::required() const
{
    const auto found = m_object.constFind(QStringLiteral("required"));
    return found != m_object.cend() && found->asBool() && *found->asBool();
}

void BookingField::setRequired(bool required)
{
    m_object.insert(QStringLiteral("required"), JSONValue::boolean(required));
}

QString BookingField::optionsText() const
{
    QStringList lines;
    const auto found = m_object.constFind(QStringLiteral("options"));
    if (found != m_object.cend() && found->asArray()) {
        for (const JSONValue &option : *found->asArray()) {
            if (const QString *line = option.asString())
                lines.append(*line);
        }
    }
    return lines.join(u'\n');
}

void BookingField::setOptionsText(const QString &text)
{
    JSONValue::Array options;
    for (const QString &line : text.split(u'\n')) {
        if (const auto option = blankToNone(line))
            options.append(JSONValue::string(*option));
    }
    m_object.insert(QStringLiteral("options"), JSONValue::array(std::move(options)));
}

const QList<std::pair<QString, QString>> &BookingField::types()
{
    static const QList<std::pair<QString, QString>> table{
        {QStringLiteral("text"), QStringLiteral("Textfeld")},
        {QStringLiteral("email"), QStringLiteral("E-Mail")},
        {QStringLiteral("tel"), QStringLiteral("Telefon")},
        {QStringLiteral("number"), QStringLiteral("Zahl")},
        {QStringLiteral("textarea"), QStringLiteral("Mehrzeiliger Text")},
        {QStringLiteral("select"), QStringLiteral("Auswahl (Dropdown)")},
        {QStringLiteral("radio"), QStringLiteral("Einfachauswahl (Radio)")},
        {QStringLiteral("date"), QStringLiteral("Datum")},
        {QStringLiteral("checkbox"), QStringLiteral("Checkbox")},
    };
    return table;
}

void moveField(QList<BookingField> &fields, qsizetype index, int direction)
{
    const qsizetype other = index + direction;
    if (index < 0 || index >= fields.size() || other < 0 || other >= fields.size())
        return;
    fields.swapItemsAt(index, other);
}

} // namespace Keldora
