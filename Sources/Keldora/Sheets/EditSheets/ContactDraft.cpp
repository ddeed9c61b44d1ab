/*
 * Carries a contact between the loaded page, the flat texts a form edits and the request bodies,
 * and sends the result. editing() fills a draft from a page. On the way back, createBody() and
 * updateBody() share contactPayload(), and the update adds the id and the special dates.
 * saveContact() picks the operation by whether contactId is set.
 */
#include "ContactDraft.h"

#include "Sheets/EditSheets/ContactPage.h"
#include "UI/PlainText.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsCreate.h"
#include "KeldoraAPI/Operations/Contacts/ContactsUpdate.h"

namespace Keldora {

namespace {

// A text of blanks and tabs alone becomes nullopt instead of an empty string, so "  " counts as no
// value while " Web " is sent as "Web".
std::optional<QString> unlessEmpty(const QString &text)
{
    const QString trimmed = UI::trimmedSpacesAndTabs(text);
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// The fields create and update share.
template <class Payload>
Payload contactPayload(const ContactDraft &draft)
{
    Payload payload;
    payload.name = draft.trimmedName();
    payload.partnerName = unlessEmpty(draft.partnerName);
    payload.email = unlessEmpty(draft.email);
    payload.phone = unlessEmpty(draft.phone);
    payload.address = unlessEmpty(draft.address);
    payload.source = unlessEmpty(draft.source);
    payload.tags = draft.tagList();
    return payload;
}

} // namespace

ContactDraft ContactDraft::editing(const ContactPage &page)
{
    const auto &contact = page.contact;
    ContactDraft draft;
    draft.contactId = contact.id;
    draft.name = contact.name;
    draft.partnerName = contact.partnerName.value_or(QString());
    draft.email = contact.email.value_or(QString());
    draft.phone = contact.phone.value_or(QString());
    draft.address = contact.address.value_or(QString());
    draft.source = contact.source.value_or(QString());
    // The separator has to fit tagList(), which splits at the comma and trims the blank again: the
    // tags "VIP" and "Berlin" become "VIP, Berlin" and come back as the same two.
    draft.tags = contact.tags.join(QStringLiteral(", "));
    for (const auto &date : contact.specialDates)
        draft.specialDates.append({date.label, date.date, date.yearly});
    return draft;
}

QString ContactDraft::trimmedName() const
{
    return UI::trimmedSpacesAndTabs(name);
}

// SkipEmptyParts drops only pieces with nothing in them, so the check after trimming is needed as
// well: "VIP, ,Berlin," splits into "VIP", " " and "Berlin", and the blank piece goes in the loop.
QList<QString> ContactDraft::tagList() const
{
    QList<QString> list;
    for (const QString &piece : tags.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString tag = UI::trimmedSpacesAndTabs(piece);
        if (!tag.isEmpty())
            list.append(tag);
    }
    return list;
}

Operations::ContactsCreate::InputBody ContactDraft::createBody() const
{
    return {contactPayload<Operations::ContactsCreate::InputBody::JsonPayload>(*this)};
}

Operations::ContactsUpdate::InputBody ContactDraft::updateBody() const
{
    using Payload = Operations::ContactsUpdate::InputBody::JsonPayload;
    Payload payload = contactPayload<Payload>(*this);
    // saveContact() calls this only with contactId set; the 0 is reached only when the body of a
    // new draft is built directly.
    payload.id = contactId.value_or(0);
    QList<Payload::SpecialDatesPayloadPayload> dates;
    for (const SpecialDate &date : specialDates)
        dates.append({date.label, date.date, date.yearly});
    // Assigned even when the list is empty. The form has no field for these dates, so what
    // editing() loaded must pass through here.
    payload.specialDates = std::move(dates);
    return {std::move(payload)};
}

// The draft is taken by value so that the coroutine owns it while it waits for the reply. The
// client is only a reference and must outlive the task.
QCoro::Task<std::optional<qint64>> saveContact(Client &api, ContactDraft draft)
{
    if (draft.contactId) {
        Operations::ContactsUpdate::Input input;
        input.body = draft.updateBody();
        auto updating = api.contactsUpdate(std::move(input));
        const auto output = co_await std::move(updating);
        output.ok();
        co_return std::nullopt;
    }
    Operations::ContactsCreate::Input input;
    input.body = draft.createBody();
    auto creating = api.contactsCreate(std::move(input));
    const auto output = co_await std::move(creating);
    co_return output.ok().body.json().result.id;
}

} // namespace Keldora
