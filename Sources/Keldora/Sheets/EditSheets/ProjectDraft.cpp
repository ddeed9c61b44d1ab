#include "ProjectDraft.h"

#include "UI/PlainText.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects/ProjectsCreate.h"
#include "KeldoraAPI/Operations/Projects/ProjectsUpdate.h"
#include "KeldoraKit/CalendarMath.h"

namespace Keldora {

namespace {

std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

QString ProjectDraft::trimmedTitle() const
{
    return UI::trimmedSpacesAndTabs(title);
}

bool ProjectDraft::canSave() const
{
    return contact.has_value() && !trimmedTitle().isEmpty();
}

Operations::ProjectsCreate::InputBody ProjectDraft::createBody() const
{
    return {{.contactId = contact ? contact->id : 0,
             .title = trimmedTitle(),
             .category = category,
             .eventDate = hasDate ? std::optional(KeldoraKit::CalendarMath::instantText(eventDate)) : std::nullopt,
             .location = unlessEmpty(location),
             .packageId = packageId,
             .inquiryText = unlessEmpty(inquiryText)}};
}

Operations::ProjectsUpdate::InputBody ProjectDraft::updateBody() const
{
    return {{.id = projectId.value_or(0),
             .title = trimmedTitle(),
             .category = category,
             .eventDate = hasDate ? std::optional(KeldoraKit::CalendarMath::instantText(eventDate)) : std::nullopt,
             .location = unlessEmpty(location),
             .contactId = contact ? std::optional(contact->id) : std::nullopt}};
}

QCoro::Task<std::optional<qint64>> saveProject(Client &api, ProjectDraft draft)
{
    if (!draft.contact)
        co_return std::nullopt;
    if (draft.projectId) {
        Operations::ProjectsUpdate::Input input;
        input.body = draft.updateBody();
        auto updating = api.projectsUpdate(std::move(input));
        const auto output = co_await std::move(updating);
        output.ok();
        co_return std::nullopt;
    }
    Operations::ProjectsCreate::Input input;
    input.body = draft.createBody();
    auto creating = api.projectsCreate(std::move(input));
    const auto output = co_await std::move(creating);
    co_return output.ok().body.json().result.id;
}

} // namespace Keldora
