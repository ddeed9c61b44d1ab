#pragma once

#include "Screens/Projects/ProjectRow.h"
#include "UI/ValueView.h"

#include <QWidget>

#include <QPointer>

#include <memory>
#include <utility>

class QAbstractButton;
class QHBoxLayout;
class QToolButton;

namespace Keldora {

class NavigationContext;
class PipelineBoardModel;
class PipelineBoardView;
class ProjectListView;
class ProjectsTimelineView;

namespace UI {
template <class T>
class Loadable;
}

// The projects section: "Projekte" with the switch between the pipeline board, the timeline and the
// list (kept in "projects.mode"), the menu "Mehr" and "Neues Projekt" (⌘N). The board and the
// timeline share one load of every project, shown from the cache first; the list loads its own
// pages. The board keeps its working copy over a reload that brings the same projects in the same
// stages and starts afresh from the server's data otherwise.
class ProjectsView : public QWidget {
    Q_OBJECT

public:
    enum class Mode { pipeline, timeline, list };
    static constexpr QStringView modeKey = u"projects.mode";

    explicit ProjectsView(NavigationContext &model, QWidget *parent = nullptr);
    ~ProjectsView() override;

    // "liste" the list, "timeline" the timeline, any other text the board.
    static Mode mode(const QString &stored);
    static QString rawValue(Mode mode);
    // The text kept under `modeKey`, "pipeline" when none is.
    static QString storedMode();

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QAbstractButton *modeButton(Mode mode) const;
    QToolButton *moreButton() const { return m_more; }

    // What the section shows now; null where another view is shown or nothing is loaded yet.
    ProjectListView *list() const;
    PipelineBoardView *board() const;
    ProjectsTimelineView *timeline() const;
    UI::Loadable<QList<ProjectRow>> *loader() const { return m_loader; }

Q_SIGNALS:
    void sheetOpened(QWidget *sheet);

private:
    void showMode();
    // The pipeline's or the timeline's view, as the mode says: a widget that takes the projects loaded.
    std::pair<QWidget *, UI::ValueView<QList<ProjectRow>> *> alongStages(QWidget *parent);

    NavigationContext &m_model;
    Mode m_mode;
    QHBoxLayout *m_bar;
    QList<QAbstractButton *> m_modeButtons;
    QToolButton *m_more;
    QWidget *m_body;
    QWidget *m_shown = nullptr;
    UI::Loadable<QList<ProjectRow>> *m_loader = nullptr;
    std::shared_ptr<PipelineBoardModel> m_board;
    QPointer<PipelineBoardView> m_boardView;
    QPointer<ProjectsTimelineView> m_timelineView;
    // The loaded content of the pipeline and the timeline, which puts either in its place.
    QPointer<QWidget> m_alongStages;
    QWidget *m_listBar;
    QHBoxLayout *m_listControls;
};

} // namespace Keldora
