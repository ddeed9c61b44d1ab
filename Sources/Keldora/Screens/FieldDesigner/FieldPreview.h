#pragma once

#include "Screens/FieldDesigner/FormFieldModel.h"

#include <QWidget>

namespace Keldora::FieldDesigner {

// One field drawn as the visitor will see it, inert: its label, an empty input of its kind, its help
// text, or the content of a layout element. Rules are never evaluated here.
class FieldPreview : public QWidget {
    Q_OBJECT

public:
    explicit FieldPreview(const FormFieldModel &field, QWidget *parent = nullptr);

    // The plain text a paragraph or HTML element shows: its label's characters, or "Text" and
    // "<HTML-Code>" for an empty one.
    static QString contentText(const FormFieldModel &field);
};

} // namespace Keldora::FieldDesigner
