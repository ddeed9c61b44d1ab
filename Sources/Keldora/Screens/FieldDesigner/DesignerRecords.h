#pragma once

#include "Screens/FieldDesigner/FormFieldModel.h"

#include <QByteArray>

// The records the two designers edit and save, and what the server tells the form designer about
// the workspace.
namespace Keldora::FieldDesigner {

// A web form with its settings. Read leniently: a member that is missing or of another type takes
// its default; only a value that is no object gives none.
struct FormDraft {
    std::optional<qint64> id;
    QString name;
    QString slug;
    QString description;
    QString submitLabel = QStringLiteral("Absenden");
    QString submitIcon = QStringLiteral("send");
    QString successMessage;
    QList<FormFieldModel> fields;
    bool createsInquiry = true;
    std::optional<QString> category;
    bool active = true;
    QString redirectUrl;
    QString webhookUrl;
    QString notifyEmail;
    std::optional<QString> accentColor;
    bool inheritStyles = false;
    bool trackingConsent = false;
    QString trackingConsentText;
    QString privacyConsentHtml;
    std::optional<QString> inboundWebhookUrl;

    // What "Formular" starts with.
    static FormDraft fresh();
    static std::optional<FormDraft> decode(const KeldoraAPI::JSONValue &json);
    KeldoraAPI::JSONValue encode() const;
    // The body of "forms.save": the form without the inbound address, which the server issues.
    KeldoraAPI::JSONValue saveBody() const;
};

// A questionnaire: its name, a description and its questions. Read leniently like a form.
struct QuestionnaireDraft {
    std::optional<qint64> id;
    QString name;
    QString description;
    QList<FormFieldModel> fields;

    static std::optional<QuestionnaireDraft> decode(const KeldoraAPI::JSONValue &json);
    KeldoraAPI::JSONValue encode() const;
};

// The workspace's categories, custom fields and public addresses. Strict: every member is required.
struct FormDesignerOptions {
    struct Category {
        QString key;
        QString label;
    };
    struct Custom {
        QString entity; // "contact" or "project"
        QString key;
        QString label;
    };
    struct Links {
        QString appUrl;
        QString formPathPrefix;
        std::optional<QString> workspace;
    };
    QList<Category> categoryOptions;
    QList<Custom> customFieldOptions;
    Links links;

    static std::optional<FormDesignerOptions> decode(const KeldoraAPI::JSONValue &json);
};

// The part of "forms.page" the designers open records from. Throws a DecodingError when the reply
// has no such result.
struct DesignerPage {
    QList<FormDraft> forms;
    QList<QuestionnaireDraft> questionnaires;
    FormDesignerOptions options;

    static DesignerPage read(const QByteArray &reply);
};

// The id in a save's reply {"result": {"id": ...}}; none when the reply does not carry one.
std::optional<qint64> savedId(const QByteArray &reply);

} // namespace Keldora::FieldDesigner
