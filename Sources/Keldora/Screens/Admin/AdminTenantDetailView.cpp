/*
 * Shows one workspace from two sources: the record handed over by the list fills the master data
 * card, and a loader fetches the users, sign-ins and log rows for the sections below it. content()
 * builds the page once; showTenant() later updates the card and each load updates the sections.
 * The actions send their calls through UI::perform(), or through a coroutine for the support
 * session. Since a prompt or a request can outlast the view, they work on copies taken beforehand.
 */
#include "AdminTenantDetailView.h"

#include "UI/ScreenContext.h"
#include "Screens/Admin/AdminCalls.h"
#include "Screens/Admin/AdminPage.h"
#include "Screens/Admin/AdminTexts.h"
#include "Screens/Admin/TenantList.h"
#include "UI/Alerts.h"
#include "UI/Card.h"
#include "UI/Desktop.h"
#include "UI/FlowLayout.h"
#include "UI/Format.h"
#include "UI/Loadable.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"
#include "UI/Prompts.h"
#include "UI/SmallViews.h"
#include "UI/StatusChip.h"

#include "KeldoraKit/FailureText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Keldora {

using Components::Schemas::AdminTenant;
using Components::Schemas::AdminUser;
using Components::Schemas::LoginEvent;
using Components::Schemas::LogRow;

namespace {

UI::Card *section(const QString &title, QWidget *parent)
{
    auto *card = new UI::Card(title, parent);
    // Plain text keeps a title that contains markup characters from being rendered as rich text.
    card->titleLabel()->setTextFormat(Qt::PlainText);
    return card;
}

// The first line of a log row: the label in its level's colour, the time on the right.
QWidget *logRow(const LogRow &row, QWidget *parent)
{
    auto *entry = new QWidget(parent);
    auto *lines = new QVBoxLayout(entry);
    lines->setContentsMargins(0, 2, 0, 2);
    lines->setSpacing(2);
    auto *head = new QHBoxLayout;
    QLabel *label = UI::PageParts::paragraph(row.label, entry);
    // A changed copy of the label's own palette: only the text colour differs, the other roles
    // stay as they were.
    QPalette tinted = label->palette();
    tinted.setColor(QPalette::WindowText, AdminTexts::levelColor(row.level, entry->palette()));
    label->setPalette(tinted);
    head->addWidget(label, 1);
    QLabel *time = UI::captionLabel(AdminTexts::relativeStamp(row.createdAt), entry);
    time->setToolTip(AdminTexts::stampTime(row.createdAt));
    head->addWidget(time);
    lines->addLayout(head);
    if (!row.detail.isEmpty()) {
        QLabel *detail = UI::captionLabel(row.detail, entry);
        detail->setWordWrap(true);
        // At most two lines of the detail are visible: a line spacing of 15 gives a limit of 32
        // pixels. The tooltip carries the full text.
        detail->setMaximumHeight(2 * detail->fontMetrics().lineSpacing() + 2);
        detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
        detail->setToolTip(UI::plainToolTip(row.detail));
        lines->addWidget(detail);
    }
    return entry;
}

// The last sign-ins, each with its outcome.
QWidget *loginsCard(const QList<LoginEvent> &events, QWidget *parent)
{
    UI::Card *card = section(QStringLiteral("Login-Historie"), parent);
    if (events.isEmpty())
        card->body()->addWidget(UI::PageParts::secondary(QStringLiteral("Keine Anmeldungen"), card));
    auto *form = new QFormLayout;
    // shownLogins() decides which events get a row, whereas the empty notice above depends on the
    // full list.
    for (const LoginEvent &event : TenantDetailTexts::shownLogins(events)) {
        auto *label = new QWidget(card);
        auto *row = new QHBoxLayout(label);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto *chip = new UI::StatusChip(event.success ? QStringLiteral("OK") : QStringLiteral("Fehlgeschlagen"),
                                        event.success ? AdminTexts::green() : AdminTexts::red(), false, label);
        chip->setToolTip(event.success ? QStringLiteral("Anmeldung erfolgreich")
                                       : QStringLiteral("Anmeldung fehlgeschlagen"));
        row->addWidget(chip);
        row->addWidget(UI::PageParts::paragraph(TenantDetailTexts::loginText(event), label), 1);
        QLabel *when = UI::PageParts::secondary(UI::Format::relative(event.createdAt), card);
        form->addRow(label, when);
    }
    card->body()->addLayout(form);
    return card;
}

// The workspace's own log rows.
QWidget *logCard(const QList<LogRow> &rows, QWidget *parent)
{
    UI::Card *card = section(QStringLiteral("Protokoll dieses Workspaces"), parent);
    if (rows.isEmpty())
        card->body()->addWidget(UI::PageParts::secondary(QStringLiteral("Keine Einträge"), card));
    for (const LogRow &row : rows)
        card->body()->addWidget(logRow(row, card));
    return card;
}

} // namespace

AdminTenantDetailView::AdminTenantDetailView(UI::ScreenContext &model, AdminTenant tenant, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_tenant(std::move(tenant))
    , m_loader(nullptr)
{
    // Read from m_tenant, since the parameter has been moved from. The request captures this
    // number and not the view, and the number stays right because showTenant() is only given
    // records of the same workspace.
    const qint64 id = m_tenant.id;
    auto *loader = new UI::Loadable<TenantDetailData>(
        model, [id](Client &api) { return AdminCalls::tenantDetail(api, id); },
        [this](QWidget *host) { return content(host); }, QStringLiteral("AdminTenantDetail"), this);
    loader->loadAgainOnChangeOf({"admin"});
    m_loader = loader;
    AdminPage::fill(this, loader);
}

QList<QPushButton *> AdminTenantDetailView::resetButtons() const
{
    // The buttons are looked up on each call, as the users card is built anew when the users
    // change. Without a card the list is empty. Each button in that card counts, so another kind
    // of button added there would turn up here too.
    QList<QPushButton *> buttons;
    if (m_users) {
        for (QPushButton *button : m_users->findChildren<QPushButton *>())
            buttons.append(button);
    }
    return buttons;
}

UI::PartsView<TenantDetailData, QScrollArea> *AdminTenantDetailView::content(QWidget *host)
{
    auto *scroll = new UI::PartsView<TenantDetailData, QScrollArea>(host);
    QVBoxLayout *column = nullptr;
    AdminPage::scrolling(*scroll, 12, column);
    QWidget *page = column->parentWidget();
    column->setSpacing(12);
    m_master = masterData(page);
    // The card takes its values from m_tenant and not from the loaded data, so it has to be filled
    // here by hand. This also covers a record that showTenant() stored before the page existed.
    m_master->showValue(m_tenant);
    column->addWidget(m_master);
    UI::ValueParts<TenantDetailData> &parts = scroll->parts();
    // Each section names the piece of the loaded data it depends on. A load that brings the same
    // users but new log rows thus leaves the users card and its buttons standing and replaces the
    // log card.
    column->addWidget(parts.rebuilt([](const TenantDetailData &data) { return data.users; },
                                    [this](const QList<AdminUser> &all, QWidget *parent) { return users(all, parent); },
                                    page));
    column->addWidget(parts.rebuilt([](const TenantDetailData &data) { return data.logins; }, &loginsCard, page));
    column->addWidget(parts.rebuilt(&TenantDetailTexts::workspaceLog, &logCard, page));
    column->addWidget(deletion(page));
    column->addStretch(1);
    return scroll;
}

void AdminTenantDetailView::showTenant(const AdminTenant &tenant)
{
    // Stored even while there is no card yet: content() reads it when the page is built, and the
    // actions take the id, name and status from it.
    m_tenant = tenant;
    if (m_master)
        m_master->showValue(m_tenant);
}

UI::PartsView<AdminTenant, UI::Card> *AdminTenantDetailView::masterData(QWidget *parent)
{
    auto *card = new UI::PartsView<AdminTenant, UI::Card>(m_tenant.companyName, parent);
    card->titleLabel()->setTextFormat(Qt::PlainText);
    // A long name wraps between its words.
    card->titleLabel()->setWordWrap(true);
    UI::ValueParts<AdminTenant> &parts = card->parts();
    parts.onValue([title = card->titleLabel()](const AdminTenant &tenant) { title->setText(tenant.companyName); });
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    // Each fact is set in place; a row whose fact is absent hides.
    const auto fact = [&](const QString &label, std::function<std::optional<QString>(const AdminTenant &tenant)> text) {
        QLabel *value = UI::PageParts::paragraph(QString(), card);
        form->addRow(label, value);
        // This callback runs again for each new record, long after masterData() has returned, so
        // it holds the form, the label and the text function by value. When the function yields no
        // value, the text is emptied and the whole row, caption included, is hidden; a later
        // record with a value brings the row back.
        parts.onValue([form, value, text = std::move(text)](const AdminTenant &tenant) {
            const std::optional<QString> shown = text(tenant);
            value->setText(shown.value_or(QString()));
            form->setRowVisible(value, shown.has_value());
        });
        return value;
    };
    fact(QStringLiteral("Kürzel"), [](const AdminTenant &tenant) { return tenant.slug; });
    fact(QStringLiteral("E-Mail"), [](const AdminTenant &tenant) { return tenant.email; });
    fact(QStringLiteral("Domain"), [](const AdminTenant &tenant) { return tenant.customDomain; });
    QLabel *lastActive = fact(QStringLiteral("Zuletzt aktiv"),
                              [](const AdminTenant &tenant) { return TenantList::lastActiveText(tenant); });
    // A second callback on the same label: the fact above sets the text, this one the tooltip, and
    // both follow each new record.
    parts.onValue(
        [lastActive](const AdminTenant &tenant) { lastActive->setToolTip(TenantList::lastActiveTooltip(tenant)); });
    fact(QStringLiteral("Seit"), [](const AdminTenant &tenant) { return AdminTexts::stampDay(tenant.createdAt); });

    m_status = new QComboBox(card);
    m_status->setAccessibleName(QStringLiteral("Konto-Status"));
    for (const AdminTexts::StatusOption &option : AdminTexts::statusOptions())
        m_status->addItem(option.label, option.value);
    // A status that is not among the options is not found, which gives index -1 and leaves the
    // picker without a choice.
    parts.onValue(
        [status = m_status](const AdminTenant &tenant) { status->setCurrentIndex(status->findData(tenant.status)); });
    // activated comes only from the user's own choice, not from setCurrentIndex(). With
    // currentIndexChanged, showing a record or restoring the stored status would itself send a
    // status change to the server.
    connect(m_status, &QComboBox::activated, this,
            [this](int index) { changeStatus(m_status->itemData(index).toString()); });
    form->addRow(QStringLiteral("Konto-Status"), m_status);
    card->body()->addLayout(form);

    // The buttons wrap onto a second line in a narrow pane.
    auto *buttons = new UI::FlowLayout(8);
    auto *rename = new QPushButton(QStringLiteral("Umbenennen …"), card);
    connect(rename, &QPushButton::clicked, this, &AdminTenantDetailView::rename);
    buttons->addWidget(rename);
    auto *support = new QPushButton(QStringLiteral("Als Kunde anmelden …"), card);
    support->setToolTip(
        QStringLiteral("Im Browser als Kunde anmelden: eine Support-Sitzung mit Hinweisleiste auf der Kundenseite"));
    // Nobody awaits the returned task, so openSupportSession() has to report a failed request
    // itself.
    connect(support, &QPushButton::clicked, this, [this] { openSupportSession(); });
    buttons->addWidget(support);
    card->body()->addLayout(buttons);
    return card;
}

QWidget *AdminTenantDetailView::users(const QList<AdminUser> &all, QWidget *parent)
{
    UI::Card *card = section(TenantDetailTexts::usersHeader(all.size()), parent);
    // Remembered for resetButtons(), and set again each time the section is rebuilt.
    m_users = card;
    for (const AdminUser &user : all) {
        auto *row = new QHBoxLayout;
        auto *lines = new QVBoxLayout;
        lines->setSpacing(1);
        lines->addWidget(UI::PageParts::paragraph(TenantDetailTexts::userTitle(user), card));
        QLabel *second = UI::captionLabel(TenantDetailTexts::userSubtitle(user), card);
        second->setWordWrap(true);
        second->setToolTip(user.mfaEnabled ? QStringLiteral("MFA aktiv") : QString());
        lines->addWidget(second);
        row->addLayout(lines, 1);
        auto *reset = new QPushButton(QStringLiteral("Reset-Mail"), card);
        reset->setToolTip(QStringLiteral("E-Mail zum Zurücksetzen des Passworts senden"));
        // The id is copied because the user record belongs to the list passed in, which the button
        // outlives.
        connect(reset, &QPushButton::clicked, this, [this, id = user.id, reset] { sendPasswordReset(id, reset); });
        row->addWidget(reset);
        card->body()->addLayout(row);
    }
    return card;
}

// Stands outside the rebuilt sections: the button needs nothing from the loaded data, as remove()
// reads m_tenant when it is clicked.
QWidget *AdminTenantDetailView::deletion(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *remove = new QPushButton(QStringLiteral("Workspace endgültig löschen …"), row);
    QPalette destructive = remove->palette();
    destructive.setColor(QPalette::ButtonText, AdminTexts::red());
    remove->setPalette(destructive);
    connect(remove, &QPushButton::clicked, this, &AdminTenantDetailView::remove);
    layout->addWidget(remove);
    layout->addStretch(1);
    return row;
}

void AdminTenantDetailView::changeStatus(const QString &status)
{
    // The picker can be gone by the time the server answers, so the callback holds a guarded
    // pointer and tests it. The request captures the API client, the id and the new status, and
    // the callback the old status, so neither reaches back into the view.
    const QPointer<QComboBox> picker = m_status;
    UI::perform(
        m_model, picker.data(),
        [api = &m_model.api(), id = m_tenant.id, status] { return AdminCalls::setTenantStatus(*api, id, status); },
        [picker, stored = m_tenant.status] {
            // Until the reload brings the new record, the picker shows the stored status, also
            // after a refusal.
            if (picker)
                picker->setCurrentIndex(picker->findData(stored));
        });
}

void AdminTenantDetailView::rename()
{
    // A reload while a prompt waits replaces this view: after asking, only copies are used.
    UI::ScreenContext &model = m_model;
    const Components::Schemas::AdminTenant tenant = m_tenant;
    const std::optional<QString> name = UI::Prompts::text(QStringLiteral("Name"), QString(), tenant.companyName);
    if (!name)
        return;
    // Dismissing this second prompt does not cancel the renaming, it only keeps the current value.
    // With "Nord" entered first and this prompt dismissed, the call sends "Nord" with the old
    // slug. Dismissing the first prompt ends everything above.
    const QString slug = UI::Prompts::text(QStringLiteral("Kürzel"), QString(), tenant.slug).value_or(tenant.slug);
    // The action goes by a name here, not by a widget as in changeStatus(), since no widget of
    // this view is sure to exist after the prompts. Workspace 7 gives "admin.tenant:7", the same
    // name remove() uses for it.
    UI::perform(model, QStringLiteral("admin.tenant:%1").arg(tenant.id),
                [api = &model.api(), id = tenant.id, name = *name, slug] {
                    return AdminCalls::renameTenant(*api, id, name, slug);
                });
}

void AdminTenantDetailView::sendPasswordReset(qint64 userId, QPushButton *button)
{
    // No prompt comes before this call, so the members and the button can be used directly; the
    // request itself holds only the API client and the user's id.
    UI::perform(m_model, button,
                [api = &m_model.api(), userId] { return AdminCalls::sendPasswordReset(*api, userId); });
}

void AdminTenantDetailView::remove()
{
    // Taken before the questions for the same reason as in rename(). The first question still
    // reads m_tenant, which is fine as nothing has waited yet; after it only these two are used. A
    // refusal at either question returns before anything is sent.
    UI::ScreenContext &model = m_model;
    const qint64 id = m_tenant.id;
    if (!UI::Alerts::confirmDestructive(TenantDetailTexts::deleteQuestion(m_tenant),
                                        QStringLiteral("Alle Daten dieses Workspaces werden unwiderruflich entfernt."),
                                        QStringLiteral("Löschen")))
        return;
    if (!UI::Alerts::confirmDestructive(QStringLiteral("Wirklich löschen?"), QString(), QStringLiteral("Löschen")))
        return;
    UI::perform(model, QStringLiteral("admin.tenant:%1").arg(id),
                [api = &model.api(), id] { return AdminCalls::deleteTenant(*api, id); });
}

QCoro::Task<> AdminTenantDetailView::openSupportSession()
{
    // After the co_await below this view may no longer exist, so what is needed then lives in the
    // coroutine's own frame: the guarded model, the path and the address. Members are read only
    // before the wait.
    const QPointer<UI::ScreenContext> model(&m_model);
    const QString path = TenantDetailTexts::supportPath(m_tenant.id);
    QUrl address;
    try {
        auto asking = AdminCalls::handoffAddress(m_model.api(), path);
        address = co_await std::move(asking);
    } catch (...) {
        // The failure is shown only while the model still exists; once it is gone the coroutine
        // just ends.
        if (model)
            UI::Alerts::refuse(KeldoraKit::errorMessage(std::current_exception()));
        co_return;
    }
    // Only a complete address goes to the browser. One such as "/start", without scheme and host,
    // counts as relative and opens nothing.
    if (address.isValid() && !address.isRelative())
        UI::Desktop::open(address);
}

UI::LoadableBase *AdminTenantDetailView::loader() const
{
    return m_loader;
}

QComboBox *AdminTenantDetailView::statusPicker() const
{
    return m_status;
}

} // namespace Keldora
