#include "Screens/FieldDesigner/FieldListEdits.h"

namespace Keldora::FieldDesigner {

namespace {

const QString payloadPrefix = QStringLiteral("field:");

} // namespace

QList<QList<FormFieldModel>> rowsOf(const QList<FormFieldModel> &fields)
{
    QList<QList<FormFieldModel>> rows;
    std::optional<FormFieldModel> pending;
    for (const FormFieldModel &field : fields) {
        if (field.isHalfWidth()) {
            if (pending) {
                rows.append({*pending, field});
                pending.reset();
            } else {
                pending = field;
            }
            continue;
        }
        if (pending) {
            rows.append({*pending});
            pending.reset();
        }
        rows.append({field});
    }
    if (pending)
        rows.append({*pending});
    return rows;
}

void insertAfter(QList<FormFieldModel> &fields, FormFieldModel field, const std::optional<QString> &afterId)
{
    const std::optional<qsizetype> at = indexOf(fields, afterId);
    if (at)
        fields.insert(*at + 1, std::move(field));
    else
        fields.append(std::move(field));
}

void removeField(QList<FormFieldModel> &fields, const QString &id)
{
    fields.removeIf([&id](const FormFieldModel &field) { return field.id == id; });
}

QString dragPayload(const QString &fieldId)
{
    return payloadPrefix + fieldId;
}

bool dropField(QList<FormFieldModel> &fields, const QString &payload, const QString &targetId)
{
    if (!payload.startsWith(payloadPrefix))
        return false;
    const std::optional<qsizetype> from = indexOf(fields, payload.mid(payloadPrefix.size()));
    const std::optional<qsizetype> to = indexOf(fields, targetId);
    if (!from || !to || *from == *to)
        return false;
    fields.move(*from, *to);
    return true;
}

std::optional<qsizetype> indexOf(const QList<FormFieldModel> &fields, const std::optional<QString> &id)
{
    if (!id)
        return std::nullopt;
    for (qsizetype index = 0; index < fields.size(); ++index) {
        if (fields[index].id == *id)
            return index;
    }
    return std::nullopt;
}

} // namespace Keldora::FieldDesigner
