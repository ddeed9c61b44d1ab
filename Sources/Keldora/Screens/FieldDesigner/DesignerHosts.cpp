#include "Screens/FieldDesigner/DesignerHosts.h"

#include "ApplicationModel/SessionContext.h"
#include "UI/Color.h"

#include "KeldoraKit/AuthClient.h"

namespace Keldora::FieldDesigner {

FormDesignerModel::FormDesignerModel(SessionContext &model, FormDraft form, FormDesignerOptions options,
                                     QObject *parent)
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

QCoro::Task<> FormDesignerModel::adoptStored(QPointer<SessionContext> model)
{
    const QPointer<FormDesignerModel> self(this);
    const std::optional<qint64> id = m_form.id;
    if (!model || !id)
        co_return;
    QByteArray reply;
    try {
        const auto auth = model->auth();
        auto loading = auth->rpcRaw(QStringLiteral("forms.page"), KeldoraAPI::JSONValue::object(), model->apiBase());
        reply = co_await std::move(loading);
    } catch (...) {
        co_return; // the codes keep the typed address until the next save
    }
    if (!self)
        co_return;
    try {
        for (const FormDraft &stored : DesignerPage::read(reply).forms) {
            if (stored.id == id) {
                m_form.slug = stored.slug;
                m_form.inboundWebhookUrl = stored.inboundWebhookUrl;
            }
        }
    } catch (...) {
        if (model)
            model->report(std::current_exception(), QStringLiteral("Formulare"));
    }
}

QColor FormDesignerModel::accent() const
{
    if (m_form.accentColor && !m_form.accentColor->isEmpty())
        return UI::Color::fromHex(*m_form.accentColor);
    return UI::Color::keldora(UI::Color::Appearance::light);
}

QuestionnaireBuilderModel::QuestionnaireBuilderModel(SessionContext &model, QuestionnaireDraft questionnaire,
                                                     QObject *parent)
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
