#pragma once

#include "Screens/FieldDesigner/DesignerRecords.h"
#include "Screens/FieldDesigner/FieldDesignerModel.h"

#include <QColor>

// The two designers' models: a web form saved through "forms.save", a questionnaire through
// "questionnaires.save".
namespace Keldora::FieldDesigner {

class FormDesignerModel : public FieldDesignerModel {
    Q_OBJECT

public:
    FormDesignerModel(SessionContext &model, FormDraft form, FormDesignerOptions options, QObject *parent = nullptr);

    const FormDraft &form() const { return m_form; }
    const FormDesignerOptions &options() const { return m_options; }
    const QList<FormFieldModel> &fields() const override { return m_form.fields; }
    // Changes a setting of the form.
    void editForm(const std::function<void(FormDraft &)> &edit);
    // The form's accent colour, or the brand colour without one.
    QColor accent() const;

protected:
    QList<FormFieldModel> &fieldList() override { return m_form.fields; }
    QString saveOperation() const override { return QStringLiteral("forms.save"); }
    KeldoraAPI::JSONValue saveBody() const override { return m_form.saveBody(); }
    void adoptId(qint64 id) override { m_form.id = id; }
    // The address the server made of the slug, and the inbound address it issued, for the codes.
    QCoro::Task<> adoptStored(QPointer<SessionContext> model) override;

private:
    FormDraft m_form;
    FormDesignerOptions m_options;
};

class QuestionnaireBuilderModel : public FieldDesignerModel {
    Q_OBJECT

public:
    QuestionnaireBuilderModel(SessionContext &model, QuestionnaireDraft questionnaire, QObject *parent = nullptr);

    const QuestionnaireDraft &questionnaire() const { return m_questionnaire; }
    const QList<FormFieldModel> &fields() const override { return m_questionnaire.fields; }
    void editQuestionnaire(const std::function<void(QuestionnaireDraft &)> &edit);

protected:
    QList<FormFieldModel> &fieldList() override { return m_questionnaire.fields; }
    QString saveOperation() const override { return QStringLiteral("questionnaires.save"); }
    KeldoraAPI::JSONValue saveBody() const override { return m_questionnaire.encode(); }
    void adoptId(qint64 id) override { m_questionnaire.id = id; }

private:
    QuestionnaireDraft m_questionnaire;
};

} // namespace Keldora::FieldDesigner
