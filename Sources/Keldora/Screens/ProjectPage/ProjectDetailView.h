#pragma once

#include "Screens/ProjectPage/ProjectDetailContent.h"
#include "UI/ShownRecord.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Keldora {

class NavigationContext;
class ProjectPageActions;

namespace UI {
class LoadableBase;
}

// A project's page: loaded with projects.get (the cached copy first, again at every reload) into
// its content, built on the first page and handed each newer one. Until a page has loaded it shows
// the skeleton or the failure with its retry, nothing to edit. The tab, the inspector and what the
// cards remember stay over reloads. A project that went is said to be gone at once, its page withdrawn.
class ProjectDetailView : public QWidget {
    Q_OBJECT

public:
    ProjectDetailView(NavigationContext &model, qint64 id, QWidget *parent = nullptr);

    qint64 id() const { return m_id; }
    UI::LoadableBase *loader() const { return m_loader; }
    ProjectPageActions &actions() const { return *m_actions; }
    // The loaded page's content; null before the first page.
    ProjectDetailContent *content() const { return m_content; }

    void setTab(const QString &key);
    void setInspectorShown(bool shown);

private:
    void rebuild();

    qint64 m_id;
    ProjectPageActions *m_actions;
    UI::LoadableBase *m_loader = nullptr;
    QPointer<ProjectDetailContent> m_content;
    std::unique_ptr<UI::ShownRecord> m_shown;
};

} // namespace Keldora
