#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class Client;

namespace Operations::ContactsCreate {
struct InputBody;
}
namespace Operations::ContactsUpdate {
struct InputBody;
}

namespace Keldora {

struct ContactPage;

// The editable master data of a contact as the contact sheet holds it: flat texts, the tags as one
// comma-separated text. A new draft for every opening.
struct ContactDraft {
    struct SpecialDate {
        QString label;
        QString date;
        bool yearly = false;
    };

    QUuid id = QUuid::createUuid();
    std::optional<qint64> contactId;
    QString name;
    QString partnerName;
    QString email;
    QString phone;
    QString address;
    QString source;
    QString tags;
    // Not edited here; an update sends them back unchanged.
    QList<SpecialDate> specialDates;

    // The loaded contact of a contact's page.
    static ContactDraft editing(const ContactPage &page);

    // The name without blanks (of every kind) and tabs at both ends: it must not be empty.
    QString trimmedName() const;
    bool canSave() const { return !trimmedName().isEmpty(); }
    // The pieces between commas, trimmed, empty ones left out; duplicates stay.
    QList<QString> tagList() const;

    Operations::ContactsCreate::InputBody createBody() const;
    Operations::ContactsUpdate::InputBody updateBody() const;
};

// Creates the contact (its new id) or updates it (none).
QCoro::Task<std::optional<qint64>> saveContact(Client &api, ContactDraft draft);

} // namespace Keldora
