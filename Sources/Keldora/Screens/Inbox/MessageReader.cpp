#include "MessageReader.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Inbox/AttachmentFile.h"
#include "Screens/Inbox/SenderAvatarView.h"
#include "UI/Alerts.h"
#include "UI/AppSymbol.h"
#include "UI/Desktop.h"
#include "UI/ElidedLabel.h"
#include "UI/KeyText.h"
#include "UI/SmallViews.h"
#include "UI/ValueParts.h"
#include "UI/Format.h"
#include "UI/Loadable.h"
#include "UI/MailView.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Messages/MessagesCreateContact.h"
#include "KeldoraAPI/Operations/Messages/MessagesGet.h"
#include "KeldoraAPI/Operations/Messages/MessagesSetRead.h"
#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/Config.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/Models.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using Result = Operations::MessagesGet::OutputOk::Body::JsonPayload::ResultPayload;

ReaderMessage readerMessageOf(const Result &r)
{
    ReaderMessage m{.id = r.id,
                    .incoming = r.direction == Result::DirectionPayload::eingehend,
                    .channel = r.channel,
                    .subject = r.subject,
                    .fromEmail = r.fromEmail,
                    .fromName = r.fromName,
                    .fromPhone = r.fromPhone,
                    .toEmail = r.toEmail,
                    .read = r.read,
                    .sentAt = r.sentAt,
                    .createdAt = r.createdAt,
                    .openCount = r.openCount,
                    .clickCount = r.clickCount,
                    .body = r.body,
                    .bodyHtml = r.bodyHtml};
    for (const auto &attachment : r.attachments)
        m.attachments.append({attachment.id, attachment.name});
    if (r.contact)
        m.contactName = r.contact->name;
    if (r.project)
        m.project = ReaderMessage::Project{r.project->id, r.project->title};
    return m;
}

// The message; one the server no longer has tells the source of removed records through the client.
QCoro::Task<ReaderMessage> loadMessage(Client &api, qint64 id)
{
    Operations::MessagesGet::Input input;
    input.body.payload = {.id = id};
    auto getting = api.messagesGet(std::move(input));
    const auto output = co_await std::move(getting);
    co_return readerMessageOf(output.ok().body.json().result);
}

QLabel *secondaryLabel(QLabel *label, qreal scale)
{
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QPushButton *readerButton(const QString &text, const QString &symbol, const QString &tip, QWidget *parent)
{
    auto *button = new QPushButton(UI::AppSymbol::icon(symbol, 12, {QPalette::Text, parent}), text, parent);
    button->setToolTip(tip);
    return button;
}

} // namespace

MessageReader::MessageReader(NavigationContext &model, qint64 id, Forward forward, UI::MailView &mailView,
                             QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_id(id)
    , m_forwardTo(std::move(forward))
    , m_mailView(&mailView)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(12, 8, 12, 0);
    m_inquiry = readerButton(QStringLiteral("Als Anfrage"), QStringLiteral("person.badge.plus"),
                             QStringLiteral("Als Anfrage übernehmen (Kontakt + Projekt)"), this);
    m_reply = readerButton(QStringLiteral("Antworten"), QStringLiteral("arrowshape.turn.up.left"),
                           QStringLiteral("Antworten"), this);
    m_forward = readerButton(QStringLiteral("Weiterleiten"), QStringLiteral("arrowshape.turn.up.right"),
                             QStringLiteral("Weiterleiten"), this);
    m_reply->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    m_forward->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    m_reply->setToolTip(UI::withKeys(m_reply->toolTip(), m_reply->shortcut()));
    m_forward->setToolTip(UI::withKeys(m_forward->toolTip(), m_forward->shortcut()));
    toolbar->addStretch();
    toolbar->addWidget(m_inquiry);
    toolbar->addWidget(m_reply);
    toolbar->addWidget(m_forward);
    layout->addLayout(toolbar);
    for (QPushButton *button : {m_inquiry, m_reply, m_forward})
        button->hide();

    connect(m_inquiry, &QPushButton::clicked, this, [this] {
        UI::perform(m_model, m_inquiry, [&api = m_model.api(), id = m_id]() -> QCoro::Task<> {
            Operations::MessagesCreateContact::Input input;
            input.body.payload = {.id = id, .makeInquiry = true};
            auto creating = api.messagesCreateContact(std::move(input));
            const auto output = co_await std::move(creating);
            output.ok();
        });
    });
    connect(m_reply, &QPushButton::clicked, this, [this] {
        if (message() && message()->incoming)
            Q_EMIT composeRequested(ComposeRequest::reply(m_id));
    });
    connect(m_forward, &QPushButton::clicked, this, [this] {
        if (message() && m_forwardTo)
            m_forwardTo(message()->subject);
    });

    m_loadable = new UI::Loadable<ReaderMessage>(
        model, [id](Client &api) { return loadMessage(api, id); }, [this](QWidget *parent) { return content(parent); },
        QStringLiteral("Nachricht"), this);
    // A read mark of its own changes nothing it shows.
    m_loadable->loadAgainOnChangeOf({"messages", "contacts", "projects"});
    layout->addWidget(m_loadable, 1);
    m_shown = std::make_unique<UI::ShownRecord>(
        model, *this, UI::RecordRef{QStringLiteral("messages"), id}, [this] { Q_EMIT gone(m_id); },
        UI::ShownRecord::Follow::byItsReads);
}

const std::optional<ReaderMessage> &MessageReader::message() const
{
    return m_loadable->value();
}

UI::MailView &MessageReader::mailView() const
{
    return *m_mailView;
}

void MessageReader::returnMailView()
{
    m_mailView = nullptr;
}

UI::PartsView<ReaderMessage> *MessageReader::content(QWidget *parent)
{
    auto *page = new UI::PartsView<ReaderMessage>(parent);
    UI::ValueParts<ReaderMessage> &parts = page->parts();
    parts.onValue([this](const ReaderMessage &m) {
        m_inquiry->setVisible(m.offersInquiry());
        // An outgoing mail has nobody to answer.
        m_reply->setVisible(m.incoming);
        m_forward->show();
    });
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The header shows the message but its read mark, which its showing sets.
    column->addWidget(parts.rebuilt(
        [this](ReaderMessage shown) {
            shown.read = false;
            return std::pair(shown, m_remoteImages);
        },
        [this](const std::pair<ReaderMessage, bool> &shown, QWidget *into) { return header(shown.first, into); },
        page));
    column->addWidget(UI::divider(page));
    parts.onValue([this, page, column](const ReaderMessage &m) {
        if (!m_mailView)
            return;
        const std::pair body(m.mailBody(), m_remoteImages);
        if (m_mailView->parentWidget() != page) {
            column->addWidget(m_mailView, 1);
            m_mailView->show();
        } else if (m_bodyShown == body) {
            return;
        }
        m_mailView->setMail(body.first, body.second);
        m_bodyShown = body;
    });
    parts.onValue([this](const ReaderMessage &m) {
        markRead(m);
        Q_EMIT contentBuilt();
    });
    return page;
}

QWidget *MessageReader::header(const ReaderMessage &m, QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *rows = new QVBoxLayout(header);
    rows->setContentsMargins(20, 20, 20, 20);
    rows->setSpacing(8);

    auto *subject = UI::plainLabel(m.displaySubject(), header);
    subject->setObjectName(QStringLiteral("subject"));
    QFont title = subject->font();
    title.setPointSizeF(title.pointSizeF() * 1.45);
    title.setWeight(QFont::Medium);
    subject->setFont(title);
    subject->setWordWrap(true);
    subject->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rows->addWidget(subject);

    auto *person = new QHBoxLayout;
    person->setSpacing(10);
    person->addWidget(new SenderAvatarView(m.displayName(), 40, header));
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(5);
    if (m.isWhatsApp())
        nameLine->addWidget(SenderAvatarView::whatsAppBadge(m_model.serverIcons(), header));
    auto *name = new UI::ElidedLabel(m.nameLine(), header);
    name->setObjectName(QStringLiteral("name"));
    QFont medium = name->font();
    medium.setWeight(QFont::Medium);
    name->setFont(medium);
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    nameLine->addWidget(name);
    if (const auto address = m.bracketAddress()) {
        QLabel *bracket = secondaryLabel(new UI::ElidedLabel(u'<' + *address + u'>', header), 1.0);
        bracket->setObjectName(QStringLiteral("address"));
        bracket->setTextInteractionFlags(Qt::TextSelectableByMouse);
        nameLine->addWidget(bracket);
    }
    nameLine->addStretch();
    lines->addLayout(nameLine);
    auto *meta = new QHBoxLayout;
    meta->setSpacing(4);
    meta->addWidget(UI::captionLabel(UI::Format::fields(m.shownDate(), u"EEEEdMMMMyjmm"), header));
    if (m.project) {
        meta->addWidget(UI::captionLabel(QStringLiteral("·"), header));
        QPushButton *project = UI::PageParts::elidedLinkButton(m.project->title, header);
        connect(project, &QPushButton::clicked, this,
                [this, id = m.project->id] { m_model.open(SidebarItem::projects, Route::project(id)); });
        meta->addWidget(project);
    }
    meta->addStretch();
    lines->addLayout(meta);
    person->addLayout(lines, 1);
    rows->addLayout(person);

    if (const auto counts = m.countsLine()) {
        auto *label = UI::captionLabel(*counts, header);
        label->setObjectName(QStringLiteral("counts"));
        label->setToolTip(QStringLiteral("Wie oft die E-Mail geöffnet und Links darin angeklickt wurden"));
        rows->addWidget(label);
    }
    if (!m.attachments.isEmpty()) {
        auto *strip = new QHBoxLayout;
        for (const ReaderMessage::Attachment &attachment : m.attachments) {
            auto *button = new QPushButton(UI::AppSymbol::icon(QStringLiteral("paperclip"), 10, {QPalette::Text, this}),
                                           UI::literalTitle(attachment.name), header);
            button->setObjectName(QStringLiteral("attachment"));
            button->setToolTip(QStringLiteral("Herunterladen"));
            connect(button, &QPushButton::clicked, this, [this, attachment] { save(attachment.id, attachment.name); });
            strip->addWidget(button);
        }
        strip->addStretch();
        rows->addLayout(strip);
    }
    if (m.offersRemoteImages(m_remoteImages)) {
        auto *bar = new QHBoxLayout;
        bar->addWidget(new UI::AppSymbol(QStringLiteral("eye.slash"), 11, header));
        bar->addWidget(secondaryLabel(
            UI::plainLabel(QStringLiteral("Externe Bilder wurden zum Schutz vor Tracking blockiert."), header), 0.95));
        auto *load = UI::linkButton(QStringLiteral("Laden"), header);
        load->setObjectName(QStringLiteral("loadImages"));
        load->setToolTip(QStringLiteral("Externe Bilder dieser E-Mail laden"));
        connect(load, &QPushButton::clicked, this, &MessageReader::allowRemoteImages);
        bar->addWidget(load);
        bar->addStretch();
        rows->addLayout(bar);
    }
    return header;
}

void MessageReader::allowRemoteImages()
{
    if (m_remoteImages)
        return;
    m_remoteImages = true;
    m_loadable->rebuild();
}

void MessageReader::markRead(const ReaderMessage &m)
{
    if (m_markedRead || !m.incoming || m.read)
        return;
    m_markedRead = true;
    // Best effort: a failure leaves the message unread and is not shown.
    UI::performAlong(UI::Trigger(QStringLiteral("messages.setRead:%1").arg(m.id)),
                     [&api = m_model.api(), id = m.id, self = QPointer<MessageReader>(this)]() -> QCoro::Task<> {
                         Operations::MessagesSetRead::Input input;
                         input.body.payload = {.id = id, .read = true};
                         auto setting = api.messagesSetRead(std::move(input));
                         const auto output = co_await std::move(setting);
                         output.ok();
                         if (self)
                             Q_EMIT self->markedRead(id);
                     });
}

void MessageReader::save(qint64 attachmentId, const QString &name)
{
    [](std::shared_ptr<KeldoraKit::AuthClient> auth, qint64 attachmentId, QString name) -> QCoro::Task<> {
        QString written;
        try {
            auto downloading =
                auth->download(QStringLiteral("/api/anlagen/%1").arg(attachmentId), KeldoraKit::Config::server());
            const QByteArray bytes = co_await std::move(downloading);
            written = AttachmentFile::save(AttachmentFile::downloadFolder(), name, bytes);
        } catch (...) {
            UI::Alerts::refuse(KeldoraKit::errorMessage(std::current_exception()));
            co_return;
        }
        UI::Desktop::showSaved(written);
    }(m_model.auth(), attachmentId, name);
}

} // namespace Keldora
