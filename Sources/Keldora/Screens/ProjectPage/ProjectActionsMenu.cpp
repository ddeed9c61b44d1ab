#include "ProjectActionsMenu.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "Screens/ProjectPage/ProjectTexts.h"
#include "UI/Alerts.h"
#include "UI/Desktop.h"
#include "UI/Menu.h"
#include "UI/Perform.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects/ProjectsDelete.h"

namespace Keldora {

UI::Menu *projectActionsMenu(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    using Kind = ProjectSheet::Kind;
    auto *menu = new UI::Menu(parent);
    const auto sheet = [&actions, &page](ProjectSheet which) {
        return [&actions, &page, which] { actions.openSheet(which, page); };
    };
    menu->entry(QStringLiteral("Bearbeiten …"), menu, sheet(ProjectSheet::of(Kind::edit)));
    menu->entry(QStringLiteral("Notiz hinzufügen …"), menu, sheet(ProjectSheet::of(Kind::note)));
    menu->entry(QStringLiteral("Datei hochladen …"), menu,
                [&actions, &page] { actions.chooseAndUpload(page.project.id); });
    menu->entry(QStringLiteral("Angebot / Rechnung erstellen …"), menu,
                sheet(ProjectSheet::newReceipt(QStringLiteral("angebot"))));
    menu->entry(QStringLiteral("Kundenantwort protokollieren …"), menu, sheet(ProjectSheet::of(Kind::logInbound)));
    QAction *merge = menu->entry(QStringLiteral("Zusammenführen …"), menu, sheet(ProjectSheet::of(Kind::merge)));
    merge->setObjectName(QStringLiteral("mergeProject"));
    menu->entry(QStringLiteral("Reiter anordnen …"), menu, sheet(ProjectSheet::of(Kind::tabOrder)));
    menu->addSeparator();
    menu->entry(QStringLiteral("Im Browser öffnen"), menu, [&page] {
        UI::Desktop::openLinkOf(ProjectTexts::webPage(page.project.id),
                                UI::Desktop::linkTo(page.project.title, QStringLiteral("Projekt")));
    });
    menu->addSeparator();
    QAction *remove =
        menu->entry(QStringLiteral("Projekt löschen …"), menu, [&model = actions.model(), &page](QAction *remove) {
            // The question waits in an event loop of its own: a reload meanwhile may hand the page a newer
            // value, a desktop call may close the page. The answer needs only what is copied here.
            const UI::Trigger trigger(remove);
            const qint64 id = page.project.id;
            if (!UI::Alerts::confirmDestructive(QStringLiteral("Projekt „") + page.project.title
                                                    + QStringLiteral("“ löschen?"),
                                                ProjectTexts::deletionNotice(page), QStringLiteral("Löschen")))
                return;
            UI::perform(model, trigger, [&model, id]() -> QCoro::Task<> {
                auto deleting = model.api().projectsDelete(Operations::ProjectsDelete::InputBody{{.id = id}});
                const auto output = co_await std::move(deleting);
                output.ok();
                model.closeRecordPage(Route::project(id));
            });
        });
    remove->setObjectName(QStringLiteral("deleteProject"));
    showProjectActionsFor(*menu, page);
    return menu;
}

void showProjectActionsFor(UI::Menu &menu, const ProjectPage &page)
{
    if (auto *merge = menu.findChild<QAction *>(QStringLiteral("mergeProject")))
        merge->setEnabled(!page.options.mergeCandidates.isEmpty());
}

} // namespace Keldora
