// The tab "Fragebögen": send a questionnaire (it becomes a mail draft), the drafts not sent yet, and
// one card per questionnaire sent with its state, its link and the answers.
#include "ApplicationModel/NavigationContext.h"
#include "Screens/FieldDesigner/FieldDesigner.h"
#include "Screens/ProjectPage/DraftRows.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectTabViews.h"
#include "Screens/ProjectPage/ProjectTabs.h"
#include "Screens/ProjectPage/QuestionnaireTexts.h"
#include "UI/FlowLayout.h"
#include "UI/Card.h"
#include "UI/Color.h"
#include "UI/Desktop.h"
#include "UI/Menu.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"
#include "UI/StatusChip.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Questionnaires/QuestionnairesDeleteResponse.h"
#include "KeldoraAPI/Operations/Questionnaires/QuestionnairesPrepareDraft.h"
#include "KeldoraKit/WebAddress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using namespace UI::PageParts;
using Response = Components::Schemas::QuestionnaireResponse;

QWidget *sendCard(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    auto *card = new UI::Card(QStringLiteral("Fragebogen an Kunden senden"), parent);
    // The controls and the hint wrap into further rows where the page is narrow.
    auto *row = new UI::FlowLayout(6);
    auto *choose = new QToolButton(card);
    choose->setObjectName(QStringLiteral("chooseQuestionnaire"));
    choose->setText(QStringLiteral("Fragebogen auswählen …"));
    choose->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new UI::Menu(choose);
    for (const auto &questionnaire : page.options.questionnaires) {
        menu->entry(UI::literalTitle(questionnaire.name), choose,
                    [&actions, choose, projectId = page.project.id, id = questionnaire.id] {
                        actions.run(choose, [&api = actions.model().api(), projectId, id]() -> QCoro::Task<> {
                            auto preparing =
                                api.questionnairesPrepareDraft(Operations::QuestionnairesPrepareDraft::InputBody{
                                    {.projectId = projectId, .questionnaireId = id}});
                            const auto output = co_await std::move(preparing);
                            output.ok();
                        });
                    });
    }
    choose->setMenu(menu);
    const bool none = page.options.questionnaires.isEmpty();
    choose->setEnabled(!none);
    choose->setToolTip(none ? QStringLiteral("Noch keine Fragebögen")
                            : QStringLiteral("Fragebogen wählen – es entsteht ein Mail-Entwurf"));
    row->addWidget(choose);
    QPushButton *create = button(QStringLiteral("Neuer Fragebogen …"), QStringLiteral("plus"),
                                 QStringLiteral("Einen Fragebogen gestalten – danach steht er hier zur Auswahl"), card);
    create->setObjectName(QStringLiteral("newQuestionnaire"));
    QObject::connect(create, &QPushButton::clicked, card, [&actions, card] {
        openQuestionnaireBuilder(actions.model(), DesignerRequest{}, card->window());
    });
    row->addWidget(create);
    QLabel *hint = caption(QStringLiteral("Es entsteht ein Mail-Entwurf zum Prüfen und Senden."), card);
    hint->setWordWrap(false);
    row->addWidget(hint);
    card->body()->addLayout(row);
    return card;
}

QWidget *responseCard(ProjectPageActions &actions, const QString &publicUrl, const Response &response, QWidget *parent)
{
    const bool answered = QuestionnaireTexts::isAnswered(response);
    const QString link = QuestionnaireTexts::link(publicUrl, response.token);
    auto *card = new UI::Card(QString(), parent);
    card->setObjectName(QStringLiteral("questionnaireResponse"));
    card->body()->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->addWidget(medium(response.title, card), 1);
    auto *chip =
        new UI::StatusChip(answered ? QStringLiteral("beantwortet") : QStringLiteral("gesendet"),
                           answered ? UI::Color::keldora(card->palette()) : UI::secondaryTint(*card), answered, card);
    chip->setToolTip(QStringLiteral("Status"));
    header->addWidget(chip);
    if (KeldoraKit::webAddress(link)) {
        QPushButton *view = button(QStringLiteral("Ansehen"), QStringLiteral("arrow.up.right.square"),
                                   QStringLiteral("Im Browser ansehen"), card);
        QObject::connect(view, &QPushButton::clicked, card, [link, title = response.title] {
            ProjectPageActions::openAddress(link, UI::Desktop::linkTo(title, QStringLiteral("Fragebogen")));
        });
        header->addWidget(view);
    }
    QPushButton *remove = button(QStringLiteral("Löschen"), QString(), QString(), card);
    remove->setFlat(true);
    QObject::connect(remove, &QPushButton::clicked, card, [&actions, remove, id = response.id, title = response.title] {
        actions.runConfirmed(remove, QStringLiteral("Fragebogen „") + title + QStringLiteral("“ löschen?"),
                             [&api = actions.model().api(), id]() -> QCoro::Task<> {
                                 auto deleting = api.questionnairesDeleteResponse(
                                     Operations::QuestionnairesDeleteResponse::InputBody{{.id = id}});
                                 const auto output = co_await std::move(deleting);
                                 output.ok();
                             });
    });
    header->addWidget(remove);
    card->body()->addLayout(header);
    card->body()->addWidget(caption(QuestionnaireTexts::statusLine(response), card));
    if (!answered) {
        auto *linkRow = new QHBoxLayout;
        QLabel *address = selectableText(link, card);
        address->setWordWrap(false);
        address->setToolTip(UI::plainToolTip(link));
        QFont mono = address->font();
        mono.setFamily(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        mono.setPointSizeF(mono.pointSizeF() * 0.85);
        address->setFont(mono);
        linkRow->addWidget(address, 1);
        QPushButton *copy = button(QStringLiteral("Kopieren"), QString(), QStringLiteral("Link kopieren"), card);
        QObject::connect(copy, &QPushButton::clicked, card, [link] { ProjectPageActions::copy(link); });
        linkRow->addWidget(copy);
        card->body()->addLayout(linkRow);
    }
    const QList<QuestionnaireTexts::AnswerLine> answers = QuestionnaireTexts::answers(response);
    if (!answers.isEmpty()) {
        auto *box = new UI::Card(QString(), card);
        box->body()->setSpacing(4);
        for (const QuestionnaireTexts::AnswerLine &line : answers) {
            QLabel *text = selectableText(QString(), box);
            text->setTextFormat(Qt::RichText);
            text->setText(QStringLiteral("<span style=\"color: %1\">%2: </span>%3")
                              .arg(box->palette().color(QPalette::PlaceholderText).name(), line.label.toHtmlEscaped(),
                                   line.answer.toHtmlEscaped()));
            box->body()->addWidget(text);
        }
        card->body()->addWidget(box);
    }
    return card;
}

} // namespace

QWidget *questionnairesTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    auto *content = UI::partsColumn<ProjectPage>(parent, layout, 16);
    UI::ValueParts<ProjectPage> &parts = content->parts();
    layout->addWidget(parts.rebuilt(
        [](const ProjectPage &shown) { return shown.options.questionnaires; },
        [&actions, &page](const auto &, QWidget *card) { return sendCard(actions, page, card); }, content));
    layout->addWidget(parts.rebuilt([](const ProjectPage &shown) { return shown.messages.questionnaireDrafts; },
                                    [&actions, &page](const auto &drafts, QWidget *card) {
                                        QWidget *prepared =
                                            draftsCard(actions, page, QStringLiteral("Entwurf — noch nicht gesendet"),
                                                       drafts, card);
                                        return prepared ? prepared : UI::noPart(card);
                                    },
                                    content));
    // A response's card shows its link under the page's public address.
    using Shown = std::pair<Response, QString>;
    UI::RowColumn *cards = parts.rows(
        [](const ProjectPage &shown) {
            QList<Shown> sent;
            for (const Response &response : shown.project.questionnaireResponses) {
                if (response.status != QLatin1String("entwurf"))
                    sent.append({response, shown.publicUrl});
            }
            return sent;
        },
        [](const Shown &shown) { return shown.first.id; },
        [&actions](const Shown &shown, QWidget *card) {
            return responseCard(actions, shown.second, shown.first, card);
        },
        content);
    cards->setSpacing(16);
    layout->addWidget(cards);
    layout->addWidget(
        parts.shownWhile([](const ProjectPage &shown) { return ProjectTabs::sentQuestionnaires(shown) == 0; },
                         secondary(QStringLiteral("Noch keine Fragebögen versendet."), content)));
    content->showValue(page);
    return content;
}

} // namespace Keldora
