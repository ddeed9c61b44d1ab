#include "ProjectDetailView.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/ProjectPage/ProjectDetailContent.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "UI/Loadable.h"

#include "KeldoraAPI/Client.h"

#include <QVBoxLayout>

namespace Keldora {

namespace {

QCoro::Task<ProjectPage> loadProject(Client &api, qint64 id)
{
    auto reading = api.projectsGet(Operations::ProjectsGet::InputBody{{.id = id}});
    const auto output = co_await std::move(reading);
    co_return ProjectPage{output.ok().body.json().result};
}

} // namespace

ProjectDetailView::ProjectDetailView(NavigationContext &model, qint64 id, QWidget *parent)
    : QWidget(parent)
    , m_id(id)
    , m_actions(new ProjectPageActions(model, this))
{
    auto *loader = new UI::Loadable<ProjectPage>(
        model, [id](Client &api) { return loadProject(api, id); },
        [this](QWidget *host) {
            auto *content = new ProjectDetailContent(*m_actions, host);
            connect(content, &ProjectDetailContent::pageShown, this,
                    [this, content] { setWindowTitle(content->page().project.title); });
            connect(content, &ProjectDetailContent::tabChosen, this, &ProjectDetailView::setTab);
            connect(content, &ProjectDetailContent::inspectorToggled, this, &ProjectDetailView::setInspectorShown);
            m_content = content;
            return content;
        },
        QStringLiteral("ProjectPage"), this);
    // The page shows the project with everything that belongs to it.
    loader->loadAgainOnChangeOf({"projects", "contacts", "tasks", "taskTemplates", "notes", "messages", "drafts",
                                 "invoices", "documents", "appointments", "workflows", "questionnaires", "packages",
                                 "customFields", "stages", "team"});
    m_loader = loader;
    // A note or a task queued for the project shows on its page while it waits for the server.
    connect(&model, &UI::ScreenContext::queuedWritesChanged, loader, [loader] { loader->rebuild(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(loader);
    m_shown = UI::followOnPage(model, *this, *layout, {QStringLiteral("projects"), id});
}

void ProjectDetailView::setTab(const QString &key)
{
    if (key == m_actions->state().tab)
        return;
    m_actions->state().tab = key;
    rebuild();
    m_loader->loadAgain();
}

void ProjectDetailView::setInspectorShown(bool shown)
{
    m_actions->state().showInspector = shown;
    if (m_content)
        m_content->showInspector(shown);
}

void ProjectDetailView::rebuild()
{
    static_cast<UI::Loadable<ProjectPage> *>(m_loader)->rebuild();
}

} // namespace Keldora
