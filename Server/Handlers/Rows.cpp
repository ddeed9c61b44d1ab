#include "Rows.h"

namespace KeldoraServer {

QList<Components::Schemas::FieldDefinition> fieldDefinitions(Database &db, qint64 tenantId, const char *entity)
{
    using Components::Schemas::FieldDefinition;
    QList<FieldDefinition> definitions;
    auto rows = db.prepare("SELECT id, key, label, type, options FROM field_definitions "
                           "WHERE tenant_id = ? AND entity = ? ORDER BY id");
    rows.bind(1, tenantId).bind(2, entity);
    while (rows.step()) {
        FieldDefinition definition{.id = rows.integer(0), .key = rows.text(1), .label = rows.text(2)};
        definition._type = KeldoraAPI::fromRawValue<FieldDefinition::_TypePayload>(rows.text(3))
                               .value_or(FieldDefinition::_TypePayload::text);
        if (const auto options = rows.optionalText(4))
            definition.options = storedJson<QList<QString>>(*options);
        definitions.append(definition);
    }
    return definitions;
}

} // namespace KeldoraServer
