#pragma once

#include <QtGlobal>

#include <optional>

class QDialog;
class QWidget;

// The entry points of the form designer and the questionnaire builder: the forms hub opens a new or a
// stored form or questionnaire, the project page prepares a new questionnaire. Each opens a window-
// modal designer over `parent` that loads what it needs ("forms.page") itself, is deleted once
// closed, and makes every screen reload after each save.
namespace Keldora {

class SessionContext;

// A stored record by its id, or a new one without.
struct DesignerRequest {
    std::optional<qint64> id;
};

QDialog *openFormDesigner(SessionContext &model, DesignerRequest request, QWidget *parent);
QDialog *openQuestionnaireBuilder(SessionContext &model, DesignerRequest request, QWidget *parent);

} // namespace Keldora
