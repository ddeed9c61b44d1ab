/*
 * Builds the profile page from one AccountRecord, which loadAccount puts together out of two
 * server answers. The loader runs that coroutine and hands the record to a form that addContent
 * fills a single time; parts that depend on the account each pick their own values out of the
 * record. Buttons lead to the small functions at the top, which ask what they need and then send a
 * call through performCall. The pane does not write a changed value into its widgets itself: new
 * text arrives with the next record, after one of the watched topics has changed.
 */
#include "AccountPane.h"

#include "ApplicationModel/SessionContext.h"
#include "ApplicationModel/AppUpdater.h"
#include "ApplicationModel/SettingsPanes.h"
#include "Settings/PaneQuestions.h"
#include "Settings/SettingsActions.h"
#include "Settings/AccountRules.h"
#include "Settings/AccountSections.h"
#include "Settings/DeleteAccountSheet.h"
#include "Settings/SettingsForm.h"
#include "UI/ElidedLabel.h"
#include "UI/Loadable.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"
#include "UI/SmallViews.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/Dpa.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

QCoro::Task<AccountRecord> loadAccount(Client &api)
{
    // Both calls are created before the first co_await, so the agreement request is not held back
    // until the account answer has been read.
    auto me = api.accountMe(Operations::AccountMe::Input::Body{});
    auto dpa = api.dpaGet(Operations::DpaGet::Input::Body{});
    const auto meOutput = co_await std::move(me);
    const auto dpaOutput = co_await std::move(dpa);
    // These references point into the two outputs, which stay alive in the coroutine until it
    // returns. The record gets its own strings, so nothing in it refers to the answers afterwards.
    const auto &account = meOutput.ok().body.json().result;
    const auto &agreement = dpaOutput.ok().body.json().result;
    AccountRecord record{account.user.name, account.user.email, account.user.role, account.tenant.companyName, {}, {}};
    for (const auto &linked : account.linkedAccounts)
        record.linkedAccounts.append({linked.userId, linked.email, linked.workspace});
    // Without an acceptance in the answer the optional stays empty, and the privacy section reads
    // that as an agreement still open.
    if (agreement.acceptance)
        record.acceptance = Acceptance{agreement.acceptance->at, agreement.acceptance->name};
    co_return record;
}

void saveName(SessionContext &model, QString name)
{
    // The name is captured by value because the call may outlive this function and its parameter.
    // The signature of saveName has to match the function pointer that editableRow takes.
    performCall(model, QStringLiteral("account.name"), [name](Client &api) {
        Operations::AccountUpdateName::Input input;
        input.body.payload.name = name;
        return api.accountUpdateName(std::move(input));
    });
}

void saveStudioName(SessionContext &model, QString name)
{
    // Same shape as saveName, under a key of its own, so the two saves are told apart.
    performCall(model, QStringLiteral("workspace.name"), [name](Client &api) {
        Operations::AccountUpdateStudioName::Input input;
        input.body.payload.studioName = name;
        return api.accountUpdateStudioName(std::move(input));
    });
}

void changeEmail(SessionContext &model)
{
    const PaneQuestions questions(model);
    // Both answers are collected before anything is sent. Leaving either question without an
    // answer ends the function, so no request goes out with an address but no password.
    const std::optional<QString> email = questions.ask({QStringLiteral("Neue Login-E-Mail"), {}, {}, false});
    if (!email)
        return;
    const std::optional<QString> password = questions.ask({QStringLiteral("Aktuelles Passwort"), {}, {}, true});
    if (!password)
        return;
    // The optionals are unpacked into the capture here, after both checks, so the lambda holds
    // plain strings and does not depend on the locals.
    performCall(model, QStringLiteral("account.email"), [email = *email, password = *password](Client &api) {
        Operations::AccountUpdateEmail::Input input;
        input.body.payload.email = email;
        input.body.payload.password = password;
        return api.accountUpdateEmail(std::move(input));
    });
}

QCoro::Task<> signOut(QPointer<SessionContext> model)
{
    // The coroutine takes a QPointer and not a reference, so a session that is already gone makes
    // this a no-op.
    if (model)
        co_await model->signOut();
}

} // namespace

AccountPane::AccountPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The second argument loads the record, the third builds the view for it. The form is filled
    // through its parts, so a later record updates the existing form instead of needing a new one.
    m_loader = new UI::Loadable<AccountRecord>(
        model, &loadAccount,
        [this](QWidget *host) {
            auto *form = new UI::PartsView<AccountRecord, SettingsForm>(host);
            addContent(*form, form->parts());
            return form;
        },
        QStringLiteral("AccountRecord"), this);
    // These topics cover what the page shows: the user's own data, the linked accounts and the
    // agreement. A section fed from another source would need its topic added here.
    m_loader->loadAgainOnChangeOf({"account", "accounts", "dpa"});
    layout->addWidget(m_loader);
}

void AccountPane::addContent(SettingsForm &form, UI::ValueParts<AccountRecord> &parts)
{
    QVBoxLayout *profile = form.addSection(QStringLiteral("Profil"));
    // The first lambda selects the value the part depends on, the second builds the widget for it.
    // Selecting the name alone keeps the row independent of the other fields of the record.
    profile->addWidget(labelledRow(QStringLiteral("Name"),
                                   parts.rebuilt([](const AccountRecord &record) { return record.name; },
                                                 [this](const QString &name, QWidget *parent) {
                                                     return editableRow(m_model, name, &saveName, parent);
                                                 },
                                                 &form),
                                   &form));

    QWidget *email =
        parts.rebuilt([](const AccountRecord &record) { return record.email; },
                      [this](const QString &address, QWidget *parent) {
                          // lineOf sets this pointer to the layout of the line it returns, so it
                          // must run before the first addWidget.
                          QHBoxLayout *emailLine = nullptr;
                          QWidget *line = lineOf(parent, emailLine);
                          emailLine->addWidget(UI::plainLabel(address, line));
                          QPushButton *changeButton = UI::PageParts::linkButton(
                              QStringLiteral("Ändern …"), QStringLiteral("Login-E-Mail ändern (Passwort nötig)"), line);
                          // The button is replaced along with its line, and the connection ends
                          // with it. The slot reads m_model at the click, not a value from the
                          // time of building.
                          connect(changeButton, &QPushButton::clicked, this, [this] { changeEmail(m_model); });
                          emailLine->addWidget(changeButton);
                          return line;
                      },
                      &form);
    profile->addWidget(labelledRow(QStringLiteral("E-Mail"), email, &form));

    // The role decides between an editable row and plain text, so it is selected together with the
    // name. With the name alone, a changed role would leave the wrong kind of row standing.
    QWidget *studio = parts.rebuilt(
        [](const AccountRecord &record) { return std::pair(isManagerRole(record.role), record.companyName); },
        [this](const std::pair<bool, QString> &shown, QWidget *parent) -> QWidget * {
            const auto &[manager, companyName] = shown;
            // The two branches give different widget types, which is why the lambda spells out its
            // return type QWidget *.
            return manager ? editableRow(m_model, companyName, &saveStudioName, parent)
                           : new UI::ElidedLabel(companyName, parent);
        },
        &form);
    profile->addWidget(labelledRow(QStringLiteral("Studio"), studio, &form));

    addLinkedAccounts(form, parts, m_model);
    addPrivacy(form, parts, m_model);

    // No installer of its own on Linux: the package manager or the download page updates the program.
    QVBoxLayout *updates = form.addSection(QStringLiteral("App-Updates"));
    // The version belongs to the program and not to the record, so it is read once here and needs
    // no rebuilt part. An empty version is shown as a dash.
    const QString version = QCoreApplication::applicationVersion();
    updates->addWidget(labelledRow(QStringLiteral("Version"),
                                   UI::plainLabel(version.isEmpty() ? QStringLiteral("–") : version, &form), &form));
    QLabel *hint = UI::PageParts::secondary(AppUpdater::installHint(), &form);
    // Lets the user mark the hint and copy it.
    hint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    updates->addWidget(hint);

    QVBoxLayout *last = form.addSection();
    QHBoxLayout *buttons = nullptr;
    QWidget *buttonLine = lineOf(&form, buttons);
    auto *signOutButton = new QPushButton(QStringLiteral("Abmelden"), buttonLine);
    // Passing the address turns the session into the QPointer that signOut takes.
    connect(signOutButton, &QPushButton::clicked, this, [this] { signOut(&m_model); });
    markDestructive(signOutButton);
    buttons->addWidget(signOutButton);
    // The sheet needs to know whether the user is the owner and what the studio is called, so the
    // button is rebuilt from these two. The test is for "owner" exactly, unlike the studio row,
    // which asks isManagerRole.
    buttons->addWidget(parts.rebuilt(
        [](const AccountRecord &record) { return std::pair(record.role == u"owner", record.companyName); },
        [this](const std::pair<bool, QString> &shown, QWidget *parent) {
            auto *deleteButton = new QPushButton(QStringLiteral("Konto löschen …"), parent);
            deleteButton->setToolTip(QStringLiteral("Löschantrag stellen – der Zugang wird sofort gesperrt"));
            // The pair is captured by value, since the reference handed to this lambda does not
            // last until the click.
            connect(deleteButton, &QPushButton::clicked, this,
                    [this, shown] { openDeleteAccountSheet(m_model, shown.first, shown.second, this); });
            markDestructive(deleteButton);
            return deleteButton;
        },
        buttonLine));
    // The stretch takes the remaining width, so both buttons stay together at the left.
    buttons->addStretch(1);
    last->addWidget(buttonLine);
}

} // namespace Keldora
