#pragma once

#include "Screens/FieldDesigner/DesignerRecords.h"

// What the inspectors' controls write into a field, without any widget.
namespace Keldora::FieldDesigner {

// An optional text as a text field edits it: an emptied field stores none.
std::optional<QString> orEmpty(const QString &typed);

// The CRM mapping picker: the value it shows ("custom:" and the custom target, the standard key, or
// the empty text) and what choosing a value writes (never both targets).
QString mappingSelection(const FormFieldModel &field);
void chooseMapping(FormFieldModel &field, const QString &value);

// The options editor: "Option " and the count plus one is appended (a missing list starts with it);
// removing the last entry leaves an empty list.
void addOption(FormFieldModel &field);
void removeOption(FormFieldModel &field, qsizetype index);
void setOption(FormFieldModel &field, qsizetype index, const QString &text);
// The questionnaire's options, one per line: blank lines dropped, the others kept as typed.
QStringList optionsFromLines(const QString &text);

// The fields a show-if rule may test: the form's input fields other than `field`, in form order.
QList<FormFieldModel> ruleSources(const QList<FormFieldModel> &fields, const QString &fieldId);

// A change of the show-if rules: applied to the rules in force, stored as the list (none when empty),
// and the older single rule cleared.
enum class RulePart { fieldId, op, value };
void addRule(FormFieldModel &field);
void removeRule(FormFieldModel &field, qsizetype index);
void setRulePart(FormFieldModel &field, qsizetype index, RulePart part, const QString &text);

// The width toggle: "half" on, "full" off.
void setHalfWidth(FormFieldModel &field, bool half);

} // namespace Keldora::FieldDesigner
