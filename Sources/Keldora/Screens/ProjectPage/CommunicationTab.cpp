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
#include "UI/BesideOrBelow.h"
#include "UI/FlowLayout.h"
#include "UI/Card.h"
#include "UI/Format.h"
#include "UI/PartSwap.h"
#include "UI/RebuiltRow.h"
#include "UI/RowsById.h"
#include "UI/ValueParts.h"
#include "UI/ViewPlace.h"

#include "KeldoraKit/Mail/MailHTML.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using namespace UI::PageParts;
using Message = Components::Schemas::MessageWithAttachments;

// Turns a message of the API into the flat form the history shows, which is also the form its rows
// are handed.
HistoryMessage::Message historyEntry(const Message &message)
{
    // A message without a sending time shows when it was created. An HTML body is taken whenever
    // there is one, even an empty one; only without it is the plain text turned into HTML, so the
    // view has a single format to deal with.
    HistoryMessage::Message entry{
        .id = message.id,
        .incoming = message.direction == Message::DirectionPayload::eingehend,
        .whatsapp = message.channel == QLatin1String("whatsapp"),
        .subject = message.subject,
        .when = message.sentAt.value_or(message.createdAt),
        .status = KeldoraAPI::rawValue(message.status),
        .html = message.bodyHtml ? *message.bodyHtml : KeldoraKit::MailHTML::fromText(message.body),
        .openCount = message.openCount,
    };
    // Inline attachments are left out of the list: of three attachments with one inline, two are
    // listed.
    for (const auto &attachment : message.attachments) {
        if (!attachment.isInline)
            entry.attachments.append({attachment.id, attachment.name});
    }
    return entry;
}

// Nothing in the bar depends on what the page contains, so it is built once and is not one of the
// rebuilt parts. Both handlers read `page` at the click, which therefore has to outlive the bar.
QWidget *actionBar(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    auto *bar = new UI::Card(QString(), parent);
    // The buttons beside the heading, below it on a narrow page, and one below the other where even
    // that is too narrow for both.
    auto *row = new UI::BesideOrBelow;
    auto *title = new QHBoxLayout;
    auto *heading = new QLabel(QStringLiteral("E-Mail senden"), bar);
    QFont bold = heading->font();
    bold.setWeight(QFont::DemiBold);
    heading->setFont(bold);
    title->addWidget(new UI::AppSymbol(QStringLiteral("envelope"), 13, bar));
    title->addWidget(heading);
    title->addStretch(1);
    // The heading takes the spare width, which moves the buttons to the far edge while both stand
    // side by side.
    row->addLayout(title, 1);
    auto *buttons = new UI::FlowLayout(6);
    QPushButton *log = button(
        QStringLiteral("Kundenantwort protokollieren"), QStringLiteral("tray.and.arrow.down"),
        QStringLiteral("Eine Antwort, die z. B. per Telefon oder außerhalb des CRM kam, im Verlauf festhalten"), bar);
    QObject::connect(log, &QPushButton::clicked, bar,
                     [&actions, &page] { actions.openSheet(ProjectSheet::of(ProjectSheet::Kind::logInbound), page); });
    buttons->addWidget(log);
    QPushButton *write =
        button(QStringLiteral("E-Mail schreiben"), QStringLiteral("square.and.pencil"), QString(), bar, true);
    QObject::connect(write, &QPushButton::clicked, bar, [&actions, &page] { actions.compose(page); });
    buttons->addWidget(write);
    row->addLayout(buttons);
    bar->body()->addLayout(row);
    return bar;
}

// The tab's column, taking each newer page in place: the history's messages are kept by id, so an
// open one stays open with its body, and each is a place the page's scroll position holds to when
// messages come in above it. The drafts and the first inquiry are built anew only when they differ.
class CommunicationColumn final : public QWidget, public UI::ValueView<ProjectPage> {
public:
    // Only builds the structure; the history stays without rows until `showValue` is called.
    // `page` is kept by reference in the handlers and in the drafts' builder, so it must outlive
    // the column.
    CommunicationColumn(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
        : QWidget(parent)
        , m_actions(actions)
        , m_layout(new QVBoxLayout(this))
    {
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(16);
        // Both kinds of draft are joined into one list, the ordinary ones first, so a change in
        // either rebuilds the card: two drafts and one questionnaire draft make three entries.
        m_layout->addWidget(m_parts.rebuilt(
            [](const ProjectPage &shown) { return shown.messages.drafts + shown.messages.questionnaireDrafts; },
            [&actions, &page](const QList<Message> &drafts, QWidget *parent) {
                QWidget *prepared =
                    draftsCard(actions, page, QStringLiteral("Vorbereitete Entwürfe (Automatik)"), drafts, parent);
                // `draftsCard` may give null, which is replaced by an empty part so that the
                // builder always returns a widget.
                return prepared ? prepared : UI::noPart(parent);
            },
            this));
        m_layout->addWidget(actionBar(actions, page, this));
        // The creation time belongs to the compared value because the card's title shows it; with
        // the text alone, a changed time would leave the old title standing.
        m_layout->addWidget(m_parts.rebuilt(
            [](const ProjectPage &shown) { return std::pair(shown.project.inquiryText, shown.project.createdAt); },
            [this](const auto &inquiry, QWidget *parent) { return inquiryCard(inquiry.first, inquiry.second, parent); },
            this));
        auto *history = new UI::Card(QStringLiteral("Verlauf"), this);
        m_empty = secondary(QStringLiteral("Noch keine Nachrichten."), history);
        history->body()->addWidget(m_empty);
        using Entry = HistoryMessage::Message;
        // Two layers: the outer one finds a message's row by its id, the inner one makes the
        // message widget inside that row from the entry. This is how a changed entry can get a new
        // widget without its row losing its place among the others.
        m_history = new UI::RowsById<Entry>([](const Entry &entry) { return entry.id; },
                                            [&actions](const Entry &entry, QWidget *parent) {
                                                return new UI::RebuiltRow<Entry>(
                                                    [&actions](const Entry &shown, QWidget *row) {
                                                        auto *message = new HistoryMessage(actions, shown, row);
                                                        // Set inside the inner builder, so that each newly
                                                        // made widget carries its anchor. The name rests on
                                                        // the id alone, "message:42" for id 42, and so stays
                                                        // the same when the widget is replaced.
                                                        UI::setPlaceAnchor(*message,
                                                                           QStringLiteral("message:%1").arg(shown.id));
                                                        return message;
                                                    },
                                                    entry, parent);
                                            },
                                            history);
        m_history->setSpacing(history->body()->spacing());
        history->body()->addWidget(m_history);
        m_layout->addWidget(history);
    }

    // Takes the first and each later page. The parts decide for themselves whether to rebuild; the
    // history is converted in full each time and handed to the rows as a list.
    void showValue(const ProjectPage &page) override
    {
        m_parts.showValue(page);
        const auto &history = page.messages.history;
        // The first message of the history counts as the newest. The check guards `first()`, which
        // must not be called on an empty list, and the state is set before the rows are handed
        // their entries below, so a row built there can already find it.
        if (!history.isEmpty())
            m_actions.state().messages.openNewestOnce(history.first().id);
        m_empty->setVisible(history.isEmpty());
        QList<HistoryMessage::Message> entries;
        entries.reserve(history.size());
        for (const Message &message : history)
            entries.append(historyEntry(message));
        m_history->showValue(entries);
    }

private:
    // A missing and an empty inquiry are treated alike: no card at all.
    QWidget *inquiryCard(const std::optional<QString> &text, const QDateTime &createdAt, QWidget *parent)
    {
        if (!text || text->isEmpty())
            return UI::noPart(parent);
        // The tab "Details" shows the same text under the name "inquiry"; the different name here
        // keeps the two folding cards apart.
        UI::DisclosureCard *inquiry = m_actions.foldingCard(
            QStringLiteral("communicationInquiry"),
            QStringLiteral("Ursprüngliche Anfrage · ") + UI::Format::dateTime(createdAt), false, parent);
        inquiry->content()->layout()->addWidget(caption(QStringLiteral("Aus dem Kontaktformular"), inquiry));
        inquiry->content()->layout()->addWidget(selectableText(*text, inquiry));
        return inquiry;
    }

    // Not owned; the handlers and `showValue` use it for as long as the column exists.
    ProjectPageActions &m_actions;
    QVBoxLayout *m_layout;
    UI::ValueParts<ProjectPage> m_parts;
    // This hint and the history's rows are children of the history card, which deletes them; the
    // pointers are kept only so that `showValue` can reach them.
    QWidget *m_empty;
    UI::RowsById<HistoryMessage::Message> *m_history;
};

} // namespace

QWidget *communicationTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    auto *tab = new CommunicationColumn(actions, page, parent);
    // The constructor leaves the history empty, so the first page has to be shown before the tab
    // is handed out.
    tab->showValue(page);
    return tab;
}

} // namespace Keldora
