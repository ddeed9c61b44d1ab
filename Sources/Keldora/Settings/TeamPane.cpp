/*
 * Shows the studio's members as rows with a menu each, and a button that invites another. A load
 * joins the team list with the signed-in account's id into one record, from which the rows are
 * made. Menu entries and the button lead to static functions that take the model and a member
 * instead of the pane, so they hold no pointer to it. They send their call and leave the shown
 * record alone; the loader fetches a new one when "team" changes.
 */
#include "TeamPane.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/AccountRules.h"
#include "Settings/PaneQuestions.h"
#include "Settings/SettingsActions.h"
#include "Settings/SettingsForm.h"
#include "UI/Alerts.h"
#include "UI/Loadable.h"
#include "UI/Menu.h"
#include "UI/Perform.h"
#include "UI/SmallViews.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/Team.h"

#include "KeldoraAPI/Runtime/CodingBasics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

struct TeamRecord {
    QList<TeamMember> members;
    qint64 selfId{};
};

namespace {

// A member's row shows the member and whether the member is the one signed in.
struct ShownMember {
    TeamMember member;
    qint64 selfId{};
    friend bool operator==(const ShownMember &, const ShownMember &) = default;
};

// Puts the signed-in user's id beside each member, because the row builder gets one item and not
// the record. With selfId 7 and members 3 and 7 the items are {3, 7} and {7, 7}; the order of the
// list stays.
QList<ShownMember> shownMembers(const TeamRecord &record)
{
    QList<ShownMember> shown;
    for (const TeamMember &member : record.members)
        shown.append({member, record.selfId});
    return shown;
}

QCoro::Task<TeamRecord> loadTeam(Client &api)
{
    // Both calls are made before the first reply is awaited, so the second request doesn't depend
    // on the first reply. A record is returned when both replies have been read, so rows don't
    // appear without the id that marks the user's own.
    auto team = api.teamList(Operations::TeamList::Input::Body{});
    auto me = api.accountMe(Operations::AccountMe::Input::Body{});
    const auto teamOutput = co_await std::move(team);
    const auto meOutput = co_await std::move(me);
    TeamRecord record{{}, meOutput.ok().body.json().result.user.id};
    for (const auto &member : teamOutput.ok().body.json().result)
        record.members.append({member.id, member.name, member.email, member.role, member.status, member.mfaEnabled});
    co_return record;
}

// Builds one row: title and subtitle at the left, the menu button at the right edge behind the
// stretch. Members without actions get the same row without the button.
QWidget *memberRow(SessionContext &model, const TeamMember &member, qint64 selfId, QWidget *parent)
{
    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(parent, line);
    QLabel *subtitle = nullptr;
    line->addWidget(twoLines(memberTitle(member, selfId), memberSubtitle(member), row, nullptr, &subtitle));
    if (member.mfaEnabled)
        subtitle->setToolTip(QStringLiteral("MFA aktiv"));
    line->addStretch(1);
    if (!hasMemberActions(member, selfId))
        return row;
    UI::Menu *menu = nullptr;
    QToolButton *actions = actionsButton(QStringLiteral("Rolle ändern, Einladung erneut senden oder entfernen"),
                                         QStringLiteral("Aktionen für ") + displayName(member), menu, row);
    // Entries are told apart by their visible text: an empty one is a separator, the two texts
    // below have their own action, and whatever else memberMenu returns changes the role. An entry
    // added or reworded there needs its branch here, or it ends up as a role change.
    for (const QString &entry : memberMenu(member)) {
        if (entry.isEmpty()) {
            menu->addSeparator();
        } else if (entry == u"Entfernen") {
            // The member is captured by value, as the reference passed in needn't live until the
            // entry is chosen. The model is captured by reference and has to outlive the row.
            menu->entry(entry, row, [&model, member] { TeamPane::remove(model, member); });
        } else if (entry == u"Einladung erneut senden") {
            menu->entry(entry, row, [&model, member] { TeamPane::resendInvite(model, member); });
        } else {
            menu->entry(entry, row, [&model, member] { TeamPane::changeRole(model, member); });
        }
    }
    line->addWidget(actions);
    return row;
}

} // namespace

TeamPane::TeamPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_loader = new UI::Loadable<TeamRecord>(
        model, &loadTeam,
        [&model](QWidget *host) {
            auto *form = new UI::PartsView<TeamRecord, SettingsForm>(host);
            QVBoxLayout *rows = form->addSection();
            // Rows are identified by the member's id, so a changed name or role still belongs to
            // the same row.
            UI::RowColumn *members = form->parts().rows(
                &shownMembers, [](const ShownMember &shown) { return shown.member.id; },
                [&model](const ShownMember &shown, QWidget *row) {
                    return memberRow(model, shown.member, shown.selfId, row);
                },
                form);
            // The column of members is a single item of the section, so it takes over the
            // section's spacing for the gaps between its own rows.
            members->setSpacing(rows->spacing());
            rows->addWidget(members);
            QVBoxLayout *inviting = form->addSection();
            auto *inviteButton = new QPushButton(QStringLiteral("Mitglied einladen …"), form);
            QObject::connect(inviteButton, &QPushButton::clicked, form, [&model] { invite(model); });
            inviting->addWidget(inviteButton, 0, Qt::AlignLeft);
            return form;
        },
        QStringLiteral("TeamRecord"), this);
    m_loader->loadAgainOnChangeOf({"team"});
    layout->addWidget(m_loader);
}

void TeamPane::changeRole(SessionContext &model, const TeamMember &member)
{
    using Role = Operations::TeamChangeRole::InputBody::JsonPayload::RolePayload;
    // The target follows from the role in the loaded record, not from a fresh read of the member.
    const Role role = KeldoraAPI::fromRawValue<Role>(roleChangeTarget(member.role)).value_or(Role::admin);
    // Changing the role, inviting again and removing use the same key for one member, such as
    // "member:12" for id 12, while different members have different keys.
    performCall(model, QStringLiteral("member:%1").arg(member.id), [userId = member.id, role](Client &api) {
        Operations::TeamChangeRole::Input input;
        input.body.payload.userId = userId;
        input.body.payload.role = role;
        return api.teamChangeRole(std::move(input));
    });
}

void TeamPane::resendInvite(SessionContext &model, const TeamMember &member)
{
    performCall(model, QStringLiteral("member:%1").arg(member.id), [userId = member.id](Client &api) {
        Operations::TeamResendInvite::Input input;
        input.body.payload.userId = userId;
        return api.teamResendInvite(std::move(input));
    });
}

void TeamPane::remove(SessionContext &model, const TeamMember &member)
{
    // The question names the member by display name, but the call carries the id alone.
    confirmThenPerform(model, QStringLiteral("member:%1").arg(member.id),
                       displayName(member) + QStringLiteral(" entfernen?"), QStringLiteral("Entfernen"),
                       [userId = member.id](Client &api) {
                           Operations::TeamRemove::Input input;
                           input.body.payload.userId = userId;
                           return api.teamRemove(std::move(input));
                       });
}

// Asks two questions in turn. Without an e-mail nothing is sent; without a name the invitation
// goes on with an empty one, as the name is optional.
void TeamPane::invite(SessionContext &model)
{
    const PaneQuestions questions(model);
    const std::optional<QString> email = questions.ask({QStringLiteral("E-Mail der neuen Person"), {}, {}, false});
    if (!email)
        return;
    const QString name = questions.ask({QStringLiteral("Name (optional)"), {}, {}, false}).value_or(QString());
    // The session may have ended while the questions were open, so this is checked before the
    // answers are sent through the model.
    if (!questions.inSession())
        return;
    performCall(model, QStringLiteral("team.invite"), [email = *email, name](Client &api) {
        Operations::TeamInvite::Input input;
        input.body.payload.email = email;
        input.body.payload.name = name;
        // New people are invited as "mitglied"; an admin is made afterwards with the role change
        // in the member's menu.
        input.body.payload.role = Operations::TeamInvite::InputBody::JsonPayload::RolePayload::mitglied;
        return api.teamInvite(std::move(input));
    });
}

} // namespace Keldora
