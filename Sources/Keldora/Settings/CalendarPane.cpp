#include "CalendarPane.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/CaldavSection.h"
#include "Settings/CalendarRules.h"
#include "Settings/ServiceParts.h"
#include "Settings/PaneQuestions.h"
#include "Settings/SettingsActions.h"
#include "Settings/SettingsForm.h"
#include "Settings/SettingsLoadable.h"
#include "UI/Clipboard.h"
#include "UI/Desktop.h"
#include "UI/Format.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"
#include "UI/ValueParts.h"
#include "UI/Color.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Calendar.h"
#include "KeldoraAPI/Operations/CalendarFeeds.h"
#include "KeldoraAPI/Schemas/Settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using Calendar = Components::Schemas::Settings::CalendarPayload;
using Feed = Calendar::FeedsPayloadPayload;

// The subscription's link and its buttons; nothing without a link.
QWidget *subscription(const std::optional<QString> &icsUrl, QWidget *parent)
{
    QVBoxLayout *rows = nullptr;
    QWidget *form = UI::PageParts::column(parent, rows, 8);
    if (!icsUrl)
        return form;
    const QString link = *icsUrl;
    QLabel *value = addressValue(link, form);
    rows->addWidget(labelledRow(QStringLiteral("Abo-Link"), value, form));
    QHBoxLayout *line = nullptr;
    QWidget *buttons = lineOf(form, line);
    auto *copy = new QPushButton(QStringLiteral("Link kopieren"), buttons);
    copy->setToolTip(QStringLiteral("Abo-Link in die Zwischenablage kopieren"));
    QObject::connect(copy, &QPushButton::clicked, copy, [link] { UI::copyText(link); });
    line->addWidget(copy);
    if (const auto webcal = webcalAddress(link)) {
        auto *subscribe = new QPushButton(QStringLiteral("In Kalender abonnieren"), buttons);
        QObject::connect(subscribe, &QPushButton::clicked, subscribe, [link, url = *webcal] {
            UI::Desktop::openOrOffer(
                url,
                {.message = QStringLiteral("Der Kalender kann nicht abonniert werden"),
                 .informative = QStringLiteral("Auf diesem Rechner ist kein Kalenderprogramm "
                                               "eingerichtet, das den Abo-Link öffnet. Du kannst den "
                                               "Link kopieren und in deinem Kalender als Abo hinzufügen."),
                 .button = QStringLiteral("Link kopieren"),
                 .act = [link] { UI::copyText(link); }});
        });
        line->addWidget(subscribe);
    }
    line->addStretch(1);
    rows->addWidget(buttons);
    return form;
}

using Provider = Operations::CalendarDisconnect::InputBody::JsonPayload::ProviderPayload;

QWidget *calendarRow(SessionContext &model, UI::RemoteIconCache *icons, const ServiceConnection &connection,
                     Provider provider, QWidget *parent)
{
    return connectionRow(
        model, icons, connection,
        disconnectProvider<Operations::CalendarDisconnect::Input>(
            model, provider, [](Client &api, auto input) { return api.calendarDisconnect(std::move(input)); }),
        parent);
}

template <class Input>
Input forFeed(qint64 id)
{
    Input input;
    input.body.payload.id = id;
    return input;
}

QWidget *feedRow(SessionContext &model, const Feed &feed, QWidget *parent)
{
    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(parent, line);
    auto *toggle = new QCheckBox(row);
    toggle->setChecked(feed.enabled);
    toggle->setToolTip(feed.enabled ? QStringLiteral("Abo deaktivieren") : QStringLiteral("Abo aktivieren"));
    QObject::connect(toggle, &QCheckBox::clicked, row, [&model, toggle, feed] {
        toggle->setChecked(feed.enabled);
        performAccepted(model, toggle, [id = feed.id](Client &api) {
            return api.calendarFeedsToggle(forFeed<Operations::CalendarFeedsToggle::Input>(id));
        });
    });
    line->addWidget(toggle);
    QString status = feed.url;
    if (feed.syncError)
        status = *feed.syncError;
    else if (feed.lastSyncAt)
        status = QStringLiteral("abgeglichen ") + UI::Format::relative(feed.lastSyncAt);
    QLabel *caption = nullptr;
    line->addWidget(twoLines(feed.name, status, row, nullptr, &caption), 1);
    caption->setToolTip(UI::plainToolTip(feed.syncError.value_or(feed.url)));
    if (feed.syncError)
        UI::PageParts::tint(caption, UI::Color::errorTint());
    QToolButton *sync = UI::PageParts::symbolButton(QStringLiteral("arrow.triangle.2.circlepath"),
                                                    QStringLiteral("Jetzt abgleichen"), row);
    QObject::connect(sync, &QToolButton::clicked, row, [&model, sync, id = feed.id] {
        performAccepted(model, sync, [id](Client &api) {
            return api.calendarFeedsSyncNow(forFeed<Operations::CalendarFeedsSyncNow::Input>(id));
        });
    });
    line->addWidget(sync);
    QToolButton *remove = UI::PageParts::symbolButton(QStringLiteral("trash"), QStringLiteral("Abo entfernen"), row);
    QObject::connect(remove, &QToolButton::clicked, row, [&model, remove, feed] {
        confirmThenPerformAccepted(model, remove, QStringLiteral("Abo „") + feed.name + QStringLiteral("“ entfernen?"),
                                   QStringLiteral("Entfernen"), [id = feed.id](Client &api) {
                                       return api.calendarFeedsDelete(
                                           forFeed<Operations::CalendarFeedsDelete::Input>(id));
                                   });
    });
    line->addWidget(remove);
    return row;
}

void subscribe(SessionContext &model)
{
    const PaneQuestions questions(model);
    const auto name = questions.text(QStringLiteral("Name"), {}, QStringLiteral("Privat"));
    if (!name)
        return;
    const auto url = questions.text(QStringLiteral("ICS-Link"));
    if (!url)
        return;
    performAccepted(model, QStringLiteral("calendarFeeds.create"), [name = *name, url = *url](Client &api) {
        Operations::CalendarFeedsAdd::Input input;
        input.body.payload = {name, url};
        return api.calendarFeedsAdd(std::move(input));
    });
}

} // namespace

CalendarPane::CalendarPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
    , m_caldav(std::make_shared<CaldavForm>())
{
    UI::RemoteIconCache *icons = &model.serverIcons();
    m_loader = fillWithSettings(
        *this, model, [this, &model, icons](SettingsForm &form, UI::ValueParts<Components::Schemas::Settings> &parts) {
            form.addSection(QStringLiteral("Kalender-Abo"),
                            QStringLiteral("Zeigt alle keldora-Termine in Apple Kalender, Google oder Outlook."))
                ->addWidget(parts.rebuilt(
                    [](const Components::Schemas::Settings &settings) { return settings.calendar.icsUrl; },
                    &subscription, &form));

            QVBoxLayout *connections = form.addSection(QStringLiteral("Google & Microsoft"));
            connections->addWidget(parts.rebuilt(
                [](const Components::Schemas::Settings &settings) { return settings.calendar.googleConnected; },
                [&model, icons](bool connected, QWidget *parent) {
                    return calendarRow(model, icons,
                                       {QStringLiteral("Google Kalender"),
                                        QStringLiteral("/icons/integrations/google.png"), connected,
                                        QStringLiteral("/api/google-cal/auth")},
                                       Provider::googleCal, parent);
                },
                &form));
            connections->addWidget(parts.rebuilt(
                [](const Components::Schemas::Settings &settings) { return settings.calendar.outlookConnected; },
                [&model, icons](bool connected, QWidget *parent) {
                    return calendarRow(model, icons,
                                       {QStringLiteral("Outlook / Microsoft 365"), std::nullopt, connected,
                                        QStringLiteral("/api/outlook-cal/auth")},
                                       Provider::outlookCal, parent);
                },
                &form));

            QVBoxLayout *feeds = form.addSection(QStringLiteral("Externe Kalender (ICS)"));
            UI::RowColumn *feedRows =
                parts.rows([](const Components::Schemas::Settings &settings) { return settings.calendar.feeds; },
                           [](const Feed &feed) { return feed.id; },
                           [&model](const Feed &feed, QWidget *row) { return feedRow(model, feed, row); }, &form);
            feedRows->setSpacing(feeds->spacing());
            feeds->addWidget(feedRows);
            auto *add = new QPushButton(QStringLiteral("Kalender abonnieren …"), &form);
            connect(add, &QPushButton::clicked, &form, [&model] { subscribe(model); });
            feeds->addWidget(add, 0, Qt::AlignLeft);

            QVBoxLayout *caldav =
                form.addSection(QStringLiteral("CalDAV (iCloud, Nextcloud …)"), caldavFooter(std::nullopt));
            QLabel *footer = form.lastFooter();
            parts.onValue([this, footer](const Components::Schemas::Settings &settings) {
                m_caldav->fill(settings.calendar.caldav);
                footer->setText(caldavFooter(settings.calendar.caldav));
            });
            // The section keeps what is typed in the form; it is built anew only for an account that came,
            // went or got its password.
            caldav->addWidget(parts.rebuilt(
                [](const Components::Schemas::Settings &settings) {
                    const auto &account = settings.calendar.caldav;
                    return std::pair(account.has_value(), account && account->hasPassword);
                },
                [this, &model](const std::pair<bool, bool> &account, QWidget *parent) {
                    return new CaldavSection(model, m_caldav, account.first, account.second, parent);
                },
                &form));
        });
}

CalendarPane::~CalendarPane() = default;

} // namespace Keldora
