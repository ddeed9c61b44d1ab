#include "CustomFieldsDraft.h"

#include "Sheets/GermanNumber.h"
#include "UI/PlainText.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsSaveCustomFields.h"
#include "KeldoraAPI/Operations/Projects/ProjectsSaveCustomFields.h"

#include <QLocale>

#include <cmath>

namespace Keldora {

using KeldoraAPI::JSONValue;

QString customValueText(const JSONValue &value)
{
    if (const QString *text = value.asString())
        return *text;
    if (const double *number = value.asNumber()) {
        // Whole numbers without exponent or decimals ("1000000", never "1e+06").
        if (std::isfinite(*number) && std::trunc(*number) == *number && std::abs(*number) < 9.0e15)
            return QString::number(qint64(*number));
        return QString::number(*number, 'f', QLocale::FloatingPointShortest);
    }
    if (const bool *flag = value.asBool())
        return *flag ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

CustomFieldsDraft CustomFieldsDraft::make(Target target, qint64 recordId, QList<Field> fields,
                                          const QMap<QString, JSONValue> &current)
{
    CustomFieldsDraft draft{.target = target, .recordId = recordId, .fields = std::move(fields)};
    for (const Field &field : std::as_const(draft.fields)) {
        const auto value = current.constFind(field.key);
        if (field.kind == Kind::checkbox) {
            const bool *flag = value != current.cend() ? value->asBool() : nullptr;
            draft.flags.insert(field.key, flag && *flag);
        } else if (value != current.cend() && !value->isNull()) {
            draft.values.insert(field.key, customValueText(*value));
        }
    }
    return draft;
}

QMap<QString, JSONValue> CustomFieldsDraft::sentValues() const
{
    QMap<QString, JSONValue> sent;
    for (const Field &field : fields) {
        if (field.kind == Kind::checkbox) {
            sent.insert(field.key, JSONValue::boolean(flags.value(field.key)));
            continue;
        }
        const QString text = UI::trimmedSpacesAndTabs(values.value(field.key));
        if (text.isEmpty())
            sent.insert(field.key, JSONValue::null());
        else if (field.kind == Kind::number)
            sent.insert(field.key, JSONValue::number(GermanNumber::require(text, field.label)));
        else
            sent.insert(field.key, JSONValue::string(text));
    }
    return sent;
}

QCoro::Task<> saveCustomFields(Client &api, CustomFieldsDraft draft)
{
    if (draft.target == CustomFieldsDraft::Target::project) {
        Operations::ProjectsSaveCustomFields::Input input;
        input.body.payload = {.id = draft.recordId, .values = {draft.sentValues()}};
        auto saving = api.projectsSaveCustomFields(std::move(input));
        const auto output = co_await std::move(saving);
        output.ok();
        co_return;
    }
    Operations::ContactsSaveCustomFields::Input input;
    input.body.payload = {.id = draft.recordId, .values = {draft.sentValues()}};
    auto saving = api.contactsSaveCustomFields(std::move(input));
    const auto output = co_await std::move(saving);
    output.ok();
}

} // namespace Keldora
