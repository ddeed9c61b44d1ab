// The tab "Kommunikation": the drafts the automations prepared, the bar to log a customer's reply or
// write a mail, the first inquiry and the history of mails and WhatsApp messages.
#include "Screens/ProjectPage/DraftRows.h"
#include "Screens/ProjectPage/HistoryMessage.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "Screens/ProjectPage/ProjectTabViews.h"
#include "UI/PageParts.h"
#include "UI/AppSymbol.h"
#include "UI/Card.h"
#include "UI/Format.h"

#include "KeldoraKit/Mail/MailHTML.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using namespace UI::PageParts;
using Message = Components::Schemas::MessageWithAttachments;

HistoryMessage::Message historyEntry(const Message &message, qsizetype position)
{
    HistoryMessage::Message entry{
        .id = message.id,
        .incoming = message.direction == Message::DirectionPayload::eingehend,
        .whatsapp = message.channel == QLatin1String("whatsapp"),
        .subject = message.subject,
        .when = message.sentAt.value_or(message.createdAt),
        .status = KeldoraAPI::rawValue(message.status),
        .html = message.bodyHtml ? *message.bodyHtml : KeldoraKit::MailHTML::fromText(message.body),
        .openCount = message.openCount,
        .initiallyOpen = position == 0,
    };
    for (const auto &attachment : message.attachments) {
        if (!attachment.isInline)
            entry.attachments.append({attachment.id, attachment.name});
    }
    return entry;
}

QWidget *actionBar(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    auto *bar = new UI::Card(QString(), parent);
    auto *row = new QHBoxLayout;
    auto *heading = new QLabel(QStringLiteral("E-Mail senden"), bar);
    QFont bold = heading->font();
    bold.setWeight(QFont::DemiBold);
    heading->setFont(bold);
    row->addWidget(new UI::AppSymbol(QStringLiteral("envelope"), 13, bar));
    row->addWidget(heading);
    row->addStretch(1);
    QPushButton *log = button(QStringLiteral("Kundenantwort protokollieren"), QStringLiteral("tray.and.arrow.down"),
                              QStringLiteral("Eine Antwort, die z. B. per Telefon oder außerhalb des CRM kam, im Verlauf festhalten"),
                              bar);
    QObject::connect(log, &QPushButton::clicked, bar,
                     [&actions, &page] { actions.openSheet(ProjectSheet::of(ProjectSheet::Kind::logInbound), page); });
    row->addWidget(log);
    QPushButton *write = button(QStringLiteral("E-Mail schreiben"), QStringLiteral("square.and.pencil"), QString(), bar, true);
    QObject::connect(write, &QPushButton::clicked, bar, [&actions, &page] { actions.compose(page); });
    row->addWidget(write);
    bar->body()->addLayout(row);
    return bar;
}

} // namespace

QWidget *communicationTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    const auto &project = page.project;
    QVBoxLayout *layout = nullptr;
    QWidget *content = column(parent, layout, 16);
    QList<Message> drafts = page.messages.drafts;
    drafts.append(page.messages.questionnaireDrafts);
    if (QWidget *prepared = draftsCard(actions, page, QStringLiteral("Vorbereitete Entwürfe (Automatik)"), drafts, content))
        layout->addWidget(prepared);
    layout->addWidget(actionBar(actions, page, content));
    if (project.inquiryText && !project.inquiryText->isEmpty()) {
        UI::DisclosureCard *inquiry = actions.foldingCard(QStringLiteral("communicationInquiry"),
            QStringLiteral("Ursprüngliche Anfrage · aus dem Kontaktformular, ") + UI::Format::dateTime(project.createdAt),
            false, content);
        inquiry->content()->layout()->addWidget(selectableText(*project.inquiryText, inquiry));
        layout->addWidget(inquiry);
    }
    auto *history = new UI::Card(QStringLiteral("Verlauf"), content);
    if (page.messages.history.isEmpty())
        history->body()->addWidget(secondary(QStringLiteral("Noch keine Nachrichten."), history));
    for (qsizetype i = 0; i < page.messages.history.size(); ++i)
        history->body()->addWidget(new HistoryMessage(actions, historyEntry(page.messages.history[i], i), history));
    layout->addWidget(history);
    return content;
}

} // namespace Keldora
