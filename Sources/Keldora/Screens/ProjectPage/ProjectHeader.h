#pragma once

#include "UI/PageParts.h"
#include "UI/ValueView.h"

class QVBoxLayout;

namespace Keldora {

namespace UI {
class ElidedLabel;
}

class ProjectPageActions;
class StageMenu;
struct ProjectPage;
// What the header's second row shows.
struct ProjectHeaderFacts;

// The card at the top of a project's page: the title with the customer as a link, the stage menu and
// "Bearbeiten", then category, date, place (a map link) and amount. Built once and handed each newer
// page: the stage menu stays (open, with its entries, while they are the same), the texts change in
// place, and a part whose texts differ is built anew in its place. Its controls act on `shown`, the
// page shown last.
class ProjectHeader final : public UI::PageParts::Panel, public UI::ValueView<ProjectPage> {
    Q_OBJECT

public:
    ProjectHeader(ProjectPageActions &actions, const ProjectPage &shown, QWidget *parent = nullptr);

    void showValue(const ProjectPage &page) override;

private:
    ProjectPageActions &m_actions;
    UI::ElidedLabel *m_title;
    UI::ValueView<QString> *m_customer;
    StageMenu *m_stage;
    UI::ValueView<ProjectHeaderFacts> *m_facts;
};

} // namespace Keldora
