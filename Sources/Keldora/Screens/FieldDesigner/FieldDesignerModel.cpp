#include "Screens/FieldDesigner/FieldDesignerModel.h"

#include "ApplicationModel/SessionContext.h"
#include "Screens/FieldDesigner/DesignerRecords.h"
#include "Screens/FieldDesigner/FieldListEdits.h"
#include "UI/Perform.h"

#include "KeldoraAPI/Runtime/Pause.h"
#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/FailureText.h"

#include <chrono>

namespace Keldora::FieldDesigner {

namespace {

// A reply without the id of the saved record: counted as a failure, so that the next save cannot
// create the record a second time.
const QString noIdReply =
    QStringLiteral("Nicht möglich: Die Antwort des Servers nennt das gespeicherte Element nicht.");

} // namespace

FieldDesignerModel::FieldDesignerModel(SessionContext &model, QObject *parent)
    : QObject(parent)
    , m_model(&model)
    , m_saveName(UI::uniqueTriggerName(QStringLiteral("designer.save")))
{
}

const FormFieldModel *FieldDesignerModel::selectedField() const
{
    const std::optional<qsizetype> index = indexOf(fields(), m_selectedId);
    return index ? &fields()[*index] : nullptr;
}

void FieldDesignerModel::select(std::optional<QString> id)
{
    m_selectedId = std::move(id);
    Q_EMIT selectionChanged();
}

void FieldDesignerModel::add(const QString &kind)
{
    FormFieldModel field = FormFieldModel::create(kind);
    const QString id = field.id;
    insertAfter(fieldList(), std::move(field), m_selectedId);
    Q_EMIT fieldsChanged();
    select(id);
}

void FieldDesignerModel::remove(const QString &id)
{
    removeField(fieldList(), id);
    Q_EMIT fieldsChanged();
    select(std::nullopt);
}

bool FieldDesignerModel::drop(const QString &payload, const QString &targetId)
{
    if (!dropField(fieldList(), payload, targetId))
        return false;
    Q_EMIT fieldsChanged();
    return true;
}

void FieldDesignerModel::editSelected(const std::function<void(FormFieldModel &)> &edit, bool reshape)
{
    const std::optional<qsizetype> index = indexOf(fields(), m_selectedId);
    if (!index)
        return;
    edit(fieldList()[*index]);
    Q_EMIT fieldsChanged();
    if (reshape)
        Q_EMIT inspectorStale();
}

bool FieldDesignerModel::saving() const
{
    return UI::Trigger(m_saveName).runsNow();
}

void FieldDesignerModel::save()
{
    if (!m_model || UI::Trigger(m_saveName).running())
        return;
    run();
}

QCoro::Task<> FieldDesignerModel::run()
{
    const QPointer<FieldDesignerModel> self(this);
    const QPointer<SessionContext> model = m_model;
    std::optional<UI::RunningWrite> claim(std::in_place, UI::Trigger(m_saveName));
    m_error.reset();
    Q_EMIT saveStateChanged();
    std::optional<qint64> id;
    std::exception_ptr failure;
    try {
        const auto auth = model->auth();
        auto saving = auth->rpcRaw(saveOperation(), saveBody(), model->apiBase());
        const QByteArray reply = co_await std::move(saving);
        id = savedId(reply);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (!id) {
        m_error = failure ? KeldoraKit::errorMessage(failure) : noIdReply;
        claim.reset();
        Q_EMIT saveStateChanged();
        co_return;
    }
    adoptId(*id);
    auto adopting = adoptStored(model);
    co_await std::move(adopting);
    if (!self)
        co_return;
    Q_EMIT recordChanged();
    m_saved = true;
    Q_EMIT saveStateChanged();
    // The save holds its claim while its mark shows.
    auto marking = KeldoraAPI::pauseOn(this, std::chrono::milliseconds(savedMarkMilliseconds));
    co_await std::move(marking);
    claim.reset();
    if (!self)
        co_return;
    m_saved = false;
    Q_EMIT saveStateChanged();
}

QCoro::Task<> FieldDesignerModel::adoptStored(QPointer<SessionContext>)
{
    co_return;
}

} // namespace Keldora::FieldDesigner
