#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"
#include "Screens/FieldDesigner/DesignerRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace Keldora {

// The forms hub's reply of "forms.page": its forms, questionnaires and latest submissions, and the
// designer's options. Forms and questionnaires keep their records as they came, for the designers.
struct FormsPage {
    struct Form {
        KeldoraAPI::JSONObject record;
        QString name;
        QString slug;
        bool active = true;
        bool createsInquiry = true;
        qsizetype fieldCount = 0;
    };
    struct Questionnaire {
        KeldoraAPI::JSONObject record;
        QString name;
        qsizetype fieldCount = 0;
    };
    struct Submission {
        qint64 id = 0;
        std::optional<QDateTime> createdAt; // none when the server's text does not read as an instant
        KeldoraAPI::JSONObject data;
        std::optional<QString> formName;
        std::optional<qint64> projectId;
        QString projectTitle;

        // "Label: value" of the first three answers, joined with " · "; the day a date field's answer
        // names as the program writes a date ("6.6.2026").
        QString preview() const;
    };
    using Links = FieldDesigner::FormDesignerOptions::Links;

    QList<Form> forms;
    QList<Questionnaire> questionnaires;
    QList<Submission> recentSubmissions;
    Links links;

    // Throws KeldoraAPI::DecodingError for a reply without forms, questionnaires or the designer's
    // options (read as the designer reads them); unreadable submissions only empty their list.
    static FormsPage read(const QByteArray &reply);
};

// A form's public page: the links' address with "/f", the prefix and the slug as escaped path
// segments; only an http or https address with a host.
std::optional<QUrl> formPublicAddress(const FormsPage::Links &links, const QString &slug);
// "/f/atelier/anfrage · 5 Felder · legt Anfragen an".
QString formSubtitle(const FormsPage::Links &links, const FormsPage::Form &form);

} // namespace Keldora
