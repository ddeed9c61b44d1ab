#include "ProjectActionsMenu.h"

#include "ApplicationModel/AppModel.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "Screens/ProjectPage/ProjectTexts.h"
#include "UI/Alerts.h"
#include "UI/Desktop.h"
#include "UI/Perform.h"
#include "UI/WindowMenu.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects/ProjectsDelete.h"

#include <QMenu>

namespace Keldora {

QMenu *projectActionsMenu(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    using Kind = ProjectSheet::Kind;
    auto *menu = new QMenu(parent);
    const auto sheet = [&actions, &page](ProjectSheet which) { return [&actions, &page, which] { actions.openSheet(which, page); }; };
    menu->addAction(QStringLiteral("Bearbeiten …"), menu, sheet(ProjectSheet::of(Kind::edit)));
    menu->addAction(QStringLiteral("Notiz hinzufügen …"), menu, sheet(ProjectSheet::of(Kind::note)));
    menu->addAction(QStringLiteral("Datei hochladen …"), menu, [&actions, &page] { actions.chooseAndUpload(page.project.id); });
    menu->addAction(QStringLiteral("Angebot / Rechnung erstellen …"), menu,
                    sheet(ProjectSheet::newReceipt(QStringLiteral("angebot"))));
    menu->addAction(QStringLiteral("Kundenantwort protokollieren …"), menu, sheet(ProjectSheet::of(Kind::logInbound)));
    QAction *merge = menu->addAction(QStringLiteral("Zusammenführen …"), menu, sheet(ProjectSheet::of(Kind::merge)));
    merge->setObjectName(QStringLiteral("mergeProject"));
    menu->addAction(QStringLiteral("Reiter anordnen …"), menu, sheet(ProjectSheet::of(Kind::tabOrder)));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Im Browser öffnen"), menu,
                    [&page] { UI::Desktop::open(ProjectTexts::webPage(page.project.id)); });
    menu->addSeparator();
    QAction *remove = menu->addAction(QStringLiteral("Projekt löschen …"));
    remove->setObjectName(QStringLiteral("deleteProject"));
    UI::runChosenLater(*remove, menu, [&model = actions.model(), remove, &page] {
        // The question waits in an event loop of its own: a reload meanwhile may hand the page a newer
        // value, a desktop call may close the page. The answer needs only what is copied here.
        const UI::Trigger trigger(remove);
        const qint64 id = page.project.id;
        if (!UI::Alerts::confirmDestructive(QStringLiteral("Projekt „") + page.project.title + QStringLiteral("“ löschen?"),
                                            QStringLiteral("Alle Nachrichten, Termine, Aufgaben und Dateien des "
                                                           "Projekts werden gelöscht."),
                                            QStringLiteral("Löschen")))
            return;
        UI::perform(model, trigger, [&model, id]() -> QCoro::Task<> {
            auto deleting = model.api().projectsDelete(Operations::ProjectsDelete::InputBody{{.id = id}});
            const auto output = co_await std::move(deleting);
            output.ok();
            model.closeRecordPage(Route::project(id));
        });
    });
    showProjectActionsFor(*menu, page);
    return menu;
}

void showProjectActionsFor(QMenu &menu, const ProjectPage &page)
{
    if (auto *merge = menu.findChild<QAction *>(QStringLiteral("mergeProject")))
        merge->setEnabled(!page.options.mergeCandidates.isEmpty());
}

} // namespace Keldora
