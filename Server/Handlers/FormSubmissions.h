#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"
#include "KeldoraAPI/Schemas/FormField.h"

#include <QList>
#include <QString>

#include <optional>

namespace KeldoraServer {

class Database;

// What the public page of an active web form shows.
struct PublicForm {
    qint64 id = 0;
    qint64 tenantId = 0;
    QString name;
    QString description;
    QString submitLabel;
    QString successMessage;
    QString redirectUrl;
    QString accentColor;
    bool trackingConsent = false;
    QString trackingConsentText;
    QString privacyConsentHtml;
    QList<Components::Schemas::FormField> fields;
};

// The active form with this slug in the workspace with this slug; nothing for any other.
std::optional<PublicForm> publicForm(Database &db, const QString &workspaceSlug, const QString &formSlug);
// The active form whose inbound webhook address carries this token.
std::optional<PublicForm> formOfInboundToken(Database &db, const QString &token);

// One submission: the answers keyed by field id, and the visitor's consents.
struct Submission {
    KeldoraAPI::JSONObject answers;
    bool privacyAccepted = false;
    bool trackingAccepted = false;
};

// Stores a submission; a form that creates inquiries makes (or finds, by e-mail address) the contact,
// opens the inquiry project, writes mapped answers into them and starts the "new inquiry" automations.
// The form's webhook and notice address get their copies in the outbox. Throws a validation refusal
// with a German message for a missing answer, or one that does not fit the custom field it fills.
void submitForm(Database &db, const PublicForm &form, const Submission &submission);

} // namespace KeldoraServer
