#pragma once

#include <QList>
#include <QString>

namespace Components::Schemas {
struct QuestionnaireResponse;
}

namespace KeldoraAPI {
class JSONValue;
}

namespace Keldora {

// How the questionnaires tab shows a questionnaire sent to the project's customer.
namespace QuestionnaireTexts {

bool isAnswered(const Components::Schemas::QuestionnaireResponse &response);
// The public page where the customer fills it in: the project's public address, "/q/" and the token.
QString link(const QString &publicUrl, const QString &token);
// "beantwortet 5.3.2025, 09:05", "gesendet … · noch nicht geöffnet" or "3× geöffnet, noch nicht
// beantwortet".
QString statusLine(const Components::Schemas::QuestionnaireResponse &response);

// One stored answer as text: "—" for none, empty text or null, "Ja"/"Nein", a list's elements
// joined by ", ", a number without needless decimals.
QString answer(const KeldoraAPI::JSONValue *value);

struct AnswerLine {
    QString fieldId;
    QString label;
    QString answer;
};
// The answered fields in the questionnaire's order; layout fields (headings, paragraphs, dividers,
// images, page breaks, sections) and fields without an entry are left out.
QList<AnswerLine> answers(const Components::Schemas::QuestionnaireResponse &response);

} // namespace QuestionnaireTexts

} // namespace Keldora
