#pragma once

#include <QWidget>

namespace Keldora {

class SessionContext;
struct TeamMember;

namespace UI {
class LoadableBase;
}

// "Team": the studio's members with their role, open invitations and two-factor state; inviting,
// switching a member between admin and member, sending an invitation again and removing a member.
class TeamPane : public QWidget {
    Q_OBJECT

public:
    explicit TeamPane(SessionContext &model, QWidget *parent = nullptr);

    UI::LoadableBase *loader() const { return m_loader; }

    // The actions of a member's menu; the pane's menu entries call them.
    static void changeRole(SessionContext &model, const TeamMember &member);
    static void resendInvite(SessionContext &model, const TeamMember &member);
    static void remove(SessionContext &model, const TeamMember &member);
    static void invite(SessionContext &model);

private:
    UI::LoadableBase *m_loader;
};

} // namespace Keldora
