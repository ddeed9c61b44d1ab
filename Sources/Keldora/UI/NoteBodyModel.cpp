#include "UI/NoteBodyModel.h"

#include "UI/Perform.h"

#include "KeldoraAPI/APIProtocol.h"
#include "KeldoraAPI/Operations/Notes.h"
#include "KeldoraKit/FailureText.h"

#include <QPointer>

namespace Keldora::UI {

namespace {

Trigger noteSaveTrigger(qint64 id)
{
    return Trigger(QStringLiteral("notes.update:%1").arg(id));
}

Operations::NotesUpdate::Input::Body updateBody(qint64 id, const QString &text)
{
    return Operations::NotesUpdate::Input::Body{{.id = id, .body = text}};
}

} // namespace

NoteBodyModel::NoteBodyModel(APIProtocol &api, qint64 id, QString body, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_id(id)
    , m_body(std::move(body))
{
}

void NoteBodyModel::setBody(QString body)
{
    m_body = std::move(body);
}

bool NoteBodyModel::isBusy() const
{
    return noteSaveTrigger(m_id).runsNow();
}

bool NoteBodyModel::canSave() const
{
    return m_draft && !isBusy() && !m_draft->trimmed().isEmpty();
}

QString NoteBodyModel::saveTitle() const
{
    return isBusy() ? QStringLiteral("Speichert …") : QStringLiteral("Speichern");
}

void NoteBodyModel::edit()
{
    m_draft = m_body;
    m_error.reset();
    emit changed();
}

void NoteBodyModel::setDraft(QString text)
{
    if (!m_draft || *m_draft == text)
        return;
    m_draft = std::move(text);
    emit changed();
}

void NoteBodyModel::cancel()
{
    m_draft.reset();
    m_error.reset();
    emit changed();
}

QCoro::Task<> NoteBodyModel::save(QString text)
{
    if (text.trimmed().isEmpty() || noteSaveTrigger(m_id).running())
        co_return;
    std::optional<RunningWrite> claim(std::in_place, noteSaveTrigger(m_id));
    emit changed();
    const QPointer<NoteBodyModel> self(this);
    std::optional<QString> failure;
    try {
        const auto output = co_await m_api.notesUpdate(updateBody(m_id, text));
        // Anything but the success output is a failure.
        static_cast<void>(output.ok());
    } catch (...) {
        failure = KeldoraKit::errorMessage(std::current_exception());
    }
    claim.reset();
    if (self) {
        if (failure) {
            m_error = std::move(failure);
        } else {
            m_draft.reset();
            m_error.reset();
        }
        emit changed();
    }
}

} // namespace Keldora::UI
