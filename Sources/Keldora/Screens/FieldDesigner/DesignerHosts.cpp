#include "Screens/FieldDesigner/DesignerHosts.h"

#include "UI/Color.h"

namespace Keldora::FieldDesigner {

FormDesignerModel::FormDesignerModel(AppModel &model, FormDraft form, FormDesignerOptions options, QObject *parent)
    : FieldDesignerModel(model, parent)
    , m_form(std::move(form))
    , m_options(std::move(options))
{
}

void FormDesignerModel::editForm(const std::function<void(FormDraft &)> &edit)
{
    edit(m_form);
    Q_EMIT recordChanged();
}

QColor FormDesignerModel::accent() const
{
    if (m_form.accentColor && !m_form.accentColor->isEmpty())
        return UI::Color::fromHex(*m_form.accentColor);
    return UI::Color::keldora(UI::Color::Appearance::light);
}

QuestionnaireBuilderModel::QuestionnaireBuilderModel(AppModel &model, QuestionnaireDraft questionnaire, QObject *parent)
    : FieldDesignerModel(model, parent)
    , m_questionnaire(std::move(questionnaire))
{
}

void QuestionnaireBuilderModel::editQuestionnaire(const std::function<void(QuestionnaireDraft &)> &edit)
{
    edit(m_questionnaire);
    Q_EMIT recordChanged();
}

} // namespace Keldora::FieldDesigner
