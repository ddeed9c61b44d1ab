#pragma once

#include "Screens/FieldDesigner/FormFieldModel.h"

#include <QWidget>

namespace Keldora::FieldDesigner {

class FieldDesignerModel;

// "Logik: nur anzeigen, wenn …": the selected field's show-if rules, one block per rule with the
// tested field, the operator and the value (a picker of the tested field's options for a selection,
// a text field otherwise), the choice between all and any rule, "Regel hinzufügen". Every change
// stores the whole list and drops the older single rule. Shows nothing without `sources`.
class RuleEditor : public QWidget {
    Q_OBJECT

public:
    RuleEditor(FieldDesignerModel &model, QList<FormFieldModel> sources, QWidget *parent = nullptr);
};

} // namespace Keldora::FieldDesigner
