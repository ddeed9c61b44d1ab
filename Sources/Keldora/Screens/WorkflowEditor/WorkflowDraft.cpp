#include "Screens/WorkflowEditor/WorkflowDraft.h"

#include "KeldoraKit/JSONMembers.h"
#include "KeldoraKit/JSONReadings.h"

#include <cmath>

namespace Keldora {

using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

namespace {

using KeldoraKit::Json::member;
using KeldoraKit::Json::text;

// An optional text: absent or null is none; any other kind spoils the record.
bool optionalText(const JSONObject &object, const char *key, std::optional<QString> &into)
{
    const JSONValue *value = member(object, key);
    if (!value || value->isNull())
        return true;
    if (!value->asString())
        return false;
    into = *value->asString();
    return true;
}

template <class T, class ReadOne>
std::optional<QList<T>> list(const JSONObject &object, const char *key, ReadOne readOne)
{
    const JSONValue *value = member(object, key);
    const JSONValue::Array *array = value ? value->asArray() : nullptr;
    if (!array)
        return std::nullopt;
    QList<T> rows;
    for (const JSONValue &element : *array) {
        const JSONObject *fields = element.asObject();
        std::optional<T> row = fields ? readOne(*fields) : std::nullopt;
        if (!row)
            return std::nullopt;
        rows.append(std::move(*row));
    }
    return rows;
}

std::optional<WorkflowOptions::Opt> readOpt(const JSONObject &fields)
{
    WorkflowOptions::Opt opt;
    const auto key = text(fields, "key");
    if (!key || !optionalText(fields, "name", opt.name) || !optionalText(fields, "label", opt.label))
        return std::nullopt;
    opt.key = *key;
    return opt;
}

std::optional<WorkflowOptions::Booking> readBooking(const JSONObject &fields)
{
    const auto slug = text(fields, "slug");
    const auto name = text(fields, "name");
    if (!slug || !name)
        return std::nullopt;
    return WorkflowOptions::Booking{*slug, *name};
}

const WorkflowOptions::Opt *firstWithKey(const QList<WorkflowOptions::Opt> &options, const QString &key)
{
    for (const auto &option : options) {
        if (option.key == key)
            return &option;
    }
    return nullptr;
}

QString labelOf(const QList<WorkflowOptions::Opt> &options, const QString &key)
{
    const WorkflowOptions::Opt *option = firstWithKey(options, key);
    return option && option->label ? *option->label : key;
}

} // namespace

WorkflowDraft WorkflowDraft::make(std::optional<qint64> workflowId, QString name, QString trigger, JSONObject config,
                                  QList<JSONObject> actions)
{
    return {QUuid::createUuid(), workflowId,        std::move(name),
            std::move(trigger),  std::move(config), std::move(actions)};
}

WorkflowDraft WorkflowDraft::blank()
{
    return make(std::nullopt, QString(), QStringLiteral("status_geaendert"), {}, {});
}

std::optional<WorkflowDraft> WorkflowDraft::fromListed(const JSONValue &listed)
{
    const JSONObject *fields = listed.asObject();
    if (!fields)
        return std::nullopt;
    const JSONValue *id = member(*fields, "id");
    const double *number = id ? id->asNumber() : nullptr;
    const auto name = text(*fields, "name");
    const auto trigger = text(*fields, "trigger");
    const JSONValue *config = member(*fields, "triggerConfig");
    const auto steps = list<JSONObject>(*fields, "actions", [](const JSONObject &step) { return std::optional(step); });
    if (!number || std::trunc(*number) != *number || !KeldoraKit::intValue(*id) || !name || !trigger || !config
        || !config->asObject() || !steps)
        return std::nullopt;
    return make(KeldoraKit::intValue(*id), *name, *trigger, *config->asObject(), *steps);
}

JSONValue WorkflowDraft::saveBody() const
{
    JSONValue::Array steps;
    for (const JSONObject &step : actions)
        steps.append(JSONValue::object(step));
    JSONObject body{{QStringLiteral("name"), JSONValue::string(name)},
                    {QStringLiteral("trigger"), JSONValue::string(trigger)},
                    {QStringLiteral("triggerConfig"), JSONValue::object(config)},
                    {QStringLiteral("actions"), JSONValue::array(std::move(steps))}};
    if (workflowId)
        body.insert(QStringLiteral("id"), JSONValue::number(double(*workflowId)));
    return JSONValue::object(std::move(body));
}

std::optional<WorkflowOptions> WorkflowOptions::read(const JSONObject &result)
{
    auto templates = list<Opt>(result, "templateOptions", readOpt);
    auto stages = list<Opt>(result, "stageOptions", readOpt);
    auto fields = list<Opt>(result, "fieldOptions", readOpt);
    auto bookings = list<Booking>(result, "bookingTypeOptions", readBooking);
    if (!templates || !stages || !fields || !bookings)
        return std::nullopt;
    return WorkflowOptions{*std::move(templates), *std::move(stages), *std::move(fields), *std::move(bookings)};
}

QString WorkflowOptions::stageName(const QString &key) const
{
    return labelOf(stageOptions, key);
}

QString WorkflowOptions::fieldName(const QString &key) const
{
    return labelOf(fieldOptions, key);
}

QString WorkflowOptions::templateName(const QString &key) const
{
    const Opt *option = firstWithKey(templateOptions, key);
    return option && option->name ? *option->name : QStringLiteral("Vorlage wählen …");
}

QString WorkflowOptions::bookingTypeName(const QString &slug) const
{
    for (const Booking &booking : bookingTypeOptions) {
        if (booking.slug == slug)
            return booking.name;
    }
    return slug;
}

WorkflowEditorData WorkflowEditorData::read(const QByteArray &reply)
{
    WorkflowEditorData data;
    JSONValue parsed;
    try {
        parsed = JSONValue::fromJson(reply);
    } catch (...) {
        return data;
    }
    const JSONObject *envelope = parsed.asObject();
    const JSONValue *result = envelope ? member(*envelope, "result") : nullptr;
    const JSONObject *fields = result ? result->asObject() : nullptr;
    return fields ? fromResult(*fields) : data;
}

WorkflowEditorData WorkflowEditorData::fromResult(const JSONObject &result)
{
    const JSONObject *fields = &result;
    WorkflowEditorData data;
    data.options = WorkflowOptions::read(*fields);
    const auto listed = list<WorkflowDraft>(*fields, "workflows", [](const JSONObject &workflow) {
        return WorkflowDraft::fromListed(JSONValue::object(workflow));
    });
    if (listed) {
        QMap<qint64, WorkflowDraft> drafts;
        for (const WorkflowDraft &draft : *listed)
            drafts.insert(*draft.workflowId, draft); // a repeated id: the later listing wins
        data.drafts = std::move(drafts);
    }
    return data;
}

} // namespace Keldora
