#pragma once

#include "Screens/FieldDesigner/FormFieldModel.h"

// What the canvas and the palette do to a list of fields, without any widget.
namespace Keldora::FieldDesigner {

// The canvas's rows: two neighbouring half-width fields share a row (pairs formed from the front),
// every other field stands alone.
QList<QList<FormFieldModel>> rowsOf(const QList<FormFieldModel> &fields);

// Inserts `field` right after the first field with the id `afterId`, or at the end when no field has it.
void insertAfter(QList<FormFieldModel> &fields, FormFieldModel field, const std::optional<QString> &afterId);
// Removes every field with the id.
void removeField(QList<FormFieldModel> &fields, const QString &id);

// The drag payload of a field: "field:" and its id.
QString dragPayload(const QString &fieldId);
// Moves the field a payload names onto the place of `targetId` (after it when moving down, before it
// when moving up); false, with the list unchanged, for a payload of another kind, an unknown id, or a
// field dropped on itself.
bool dropField(QList<FormFieldModel> &fields, const QString &payload, const QString &targetId);

// The position of the first field with the id; none without an id or such a field.
std::optional<qsizetype> indexOf(const QList<FormFieldModel> &fields, const std::optional<QString> &id);

} // namespace Keldora::FieldDesigner
