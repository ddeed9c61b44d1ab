#include "BookingTypeDraft.h"

#include "Settings/ServiceRules.h"
#include "UI/Color.h"

#include "KeldoraAPI/Runtime/CodingBasics.h"
#include "KeldoraAPI/Schemas/BookingType.h"

namespace Keldora {

namespace {

std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

BookingTypeDraft BookingTypeDraft::from(const Components::Schemas::BookingType &type)
{
    BookingTypeDraft draft;
    draft.id = type.id;
    draft.name = type.name;
    draft.slug = type.slug;
    draft.description = type.description.value_or(QString());
    draft.duration = QString::number(type.durationMin);
    draft.before = QString::number(type.bufferBeforeMin);
    draft.after = QString::number(type.bufferAfterMin);
    draft.location = type.location.value_or(QString());
    draft.meetingUrl = type.meetingUrl.value_or(QString());
    draft.conferencing = type.conferencing;
    draft.color = UI::Color::fromHex(type.color);
    draft.createsProject = type.createsProject;
    for (const auto &field : type.fields)
        draft.fields.append(BookingField::read(field.additionalProperties));
    return draft;
}

bool BookingTypeDraft::canSave() const
{
    return !withoutBlanksAtEnds(name).isEmpty();
}

BookingTypeDraft::Body BookingTypeDraft::body() const
{
    Body body;
    body.id = id;
    body.name = name;
    body.slug = slug;
    body.description = unlessEmpty(description);
    body.durationMin = std::max<qint64>(requireWholeNumber(duration, QStringLiteral("Dauer in Minuten"), 60), 5);
    body.bufferBeforeMin = std::max<qint64>(requireWholeNumber(before, QStringLiteral("Puffer davor"), 0), 0);
    body.bufferAfterMin = std::max<qint64>(requireWholeNumber(after, QStringLiteral("Puffer danach"), 0), 0);
    body.location = unlessEmpty(location);
    body.conferencing = KeldoraAPI::fromRawValue<Body::ConferencingPayload>(conferencing);
    body.meetingUrl = unlessEmpty(meetingUrl);
    body.color = UI::Color::hex(color);
    body.createsProject = createsProject;
    QList<Body::FieldsPayloadPayload> sent;
    for (const BookingField &field : fields)
        sent.append({field.object()});
    body.fields = std::move(sent);
    return body;
}

} // namespace Keldora
