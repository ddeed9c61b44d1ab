#pragma once

#include <QWidget>

namespace Keldora {

class AppModel;
struct TeamMember;

namespace UI {
class LoadableBase;
}

// "Team": the studio's members with their role, open invitations and two-factor state; inviting,
// switching a member between admin and member, sending an invitation again and removing a member.
class TeamPane : public QWidget {
    Q_OBJECT

public:
    explicit TeamPane(AppModel &model, QWidget *parent = nullptr);

    UI::LoadableBase *loader() const { return m_loader; }

    // The actions of a member's menu; the pane's menu entries call them.
    static void changeRole(AppModel &model, const TeamMember &member);
    static void resendInvite(AppModel &model, const TeamMember &member);
    static void remove(AppModel &model, const TeamMember &member);
    static void invite(AppModel &model);

private:
    UI::LoadableBase *m_loader;
};

} // namespace Keldora
