#pragma once

class QWidget;

namespace Keldora::FieldDesigner {

class FormDesignerModel;
class QuestionnaireBuilderModel;

// The web form's inspector of the selected field: its kind's label, then the rows of its kind
// (captions, help, placeholder, options, arrangement, CRM mapping, show-if rules, required, half
// width; the content of a heading, paragraph, HTML element or image; the alignment).
QWidget *formFieldInspector(FormDesignerModel &model, QWidget *parent);
// The questionnaire's smaller inspector: the label, help text, options one per line, a prefill from
// the contact, required and half width; images and paragraphs as in the form.
QWidget *questionInspector(QuestionnaireBuilderModel &model, QWidget *parent);

} // namespace Keldora::FieldDesigner
