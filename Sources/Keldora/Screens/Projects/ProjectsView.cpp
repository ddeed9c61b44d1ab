/*
 * Switches one screen between three presentations of the projects and remembers the choice in the
 * settings. The board and the timeline sit inside a loader, in a holder that keeps the last
 * projects it was given. Changing between those two replaces the view in the holder and needs no
 * new load. Going to or from the list takes the whole content down and builds it again. The
 * current mode must be set before either path runs, because the function that makes the view reads
 * it.
 */
#include "ProjectsView.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Projects/OpenProject.h"
#include "Screens/Projects/PipelineBoardModel.h"
#include "Screens/Projects/PipelineBoardView.h"
#include "Screens/Projects/ProjectListView.h"
#include "Screens/Projects/ProjectLoading.h"
#include "Screens/Projects/ProjectsTimelineView.h"
#include "Sheets/ImportWizard/ImportWizardSheet.h"
#include "UI/AppSymbol.h"
#include "UI/KeyText.h"
#include "UI/Loadable.h"
#include "UI/Menu.h"
#include "UI/PartSwap.h"
#include "UI/ScreenTitle.h"

#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

// The pipeline or the timeline, as the screen's mode says: built once and handed the projects each
// time they are loaded; a change between the two puts the other in its place with the projects held.
class ProjectsAlongStages final : public QWidget, public UI::ValueView<QList<ProjectRow>> {
public:
    using View = UI::ValueView<QList<ProjectRow>>;
    using Make = std::function<std::pair<QWidget *, View *>(QWidget *parent)>;

    // The make function returns the same object twice, as a widget for the layout and as the
    // receiver of projects. It runs inside this constructor, so whatever it reads must be ready
    // before the holder is created.
    ProjectsAlongStages(Make make, QWidget *parent)
        : QWidget(parent)
        , m_make(std::move(make))
        , m_layout(new QVBoxLayout(this))
    {
        m_layout->setContentsMargins(0, 0, 0, 0);
        std::tie(m_shown, m_view) = m_make(this);
        m_layout->addWidget(m_shown);
    }

    // The list is kept as well as passed on, so that a later change of view can show it without a
    // load.
    void showValue(const QList<ProjectRow> &projects) override
    {
        m_projects = projects;
        m_view->showValue(projects);
    }

    // The new view is made while the old one is still in place, then takes its position. The
    // receiver pointer must follow before the projects are handed over, since it would otherwise
    // still point to the replaced view.
    void remake()
    {
        auto [shown, view] = m_make(this);
        UI::swapPart(*m_layout, m_shown, shown);
        m_view = view;
        m_view->showValue(m_projects);
    }

private:
    Make m_make;
    QVBoxLayout *m_layout;
    QWidget *m_shown = nullptr;
    View *m_view = nullptr;
    QList<ProjectRow> m_projects;
};

// The buttons are created in this order and looked up by the enum's number, so both orders must
// agree: the list is 2 and finds the third button.
constexpr ProjectsView::Mode modes[] = {ProjectsView::Mode::pipeline, ProjectsView::Mode::timeline,
                                        ProjectsView::Mode::list};

QString modeTitle(ProjectsView::Mode mode)
{
    switch (mode) {
    case ProjectsView::Mode::pipeline: return QStringLiteral("Pipeline");
    case ProjectsView::Mode::timeline: return QStringLiteral("Timeline");
    case ProjectsView::Mode::list: return QStringLiteral("Liste");
    }
    return {};
}

QIcon symbolIcon(const QString &name, const QWidget &widget)
{
    return UI::AppSymbol::icon(name, 13, {QPalette::ButtonText, &widget});
}

} // namespace

// Must stay the inverse of rawValue for the three modes. Note that the list is stored as "liste",
// so the text "list" would give the board.
ProjectsView::Mode ProjectsView::mode(const QString &stored)
{
    if (stored == u"liste")
        return Mode::list;
    if (stored == u"timeline")
        return Mode::timeline;
    return Mode::pipeline;
}

QString ProjectsView::storedMode()
{
    return QSettings().value(modeKey.toString(), QStringLiteral("pipeline")).toString();
}

QString ProjectsView::rawValue(Mode mode)
{
    switch (mode) {
    case Mode::pipeline: return QStringLiteral("pipeline");
    case Mode::timeline: return QStringLiteral("timeline");
    case Mode::list: return QStringLiteral("liste");
    }
    return {};
}

// The mode is read from the settings before any widget exists, and the content is built by the
// last call, once the body and the list's control row are there to receive it.
ProjectsView::ProjectsView(NavigationContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_mode(mode(storedMode()))
{
    setWindowTitle(QStringLiteral("Projekte"));
    auto *bar = new QWidget(this);
    m_bar = new QHBoxLayout(bar);
    m_bar->setContentsMargins(12, 8, 12, 8);
    m_bar->addWidget(UI::screenTitle(QStringLiteral("Projekte"), bar));
    m_bar->addSpacing(16);

    auto *picker = new QWidget(bar);
    picker->setAccessibleName(QStringLiteral("Ansicht"));
    picker->setToolTip(QStringLiteral("Darstellung wechseln"));
    auto *segments = new QHBoxLayout(picker);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    auto *group = new QButtonGroup(this);
    // Each button captures its own mode by value. The text is compared with the raw stored text
    // and not with the mode, which has already fallen back to the board for unknown text.
    for (const Mode each : modes) {
        auto *button = new QToolButton(picker);
        button->setText(modeTitle(each));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setToolTip(QStringLiteral("Darstellung wechseln"));
        // A stored text that names no view shows the board with no segment chosen.
        button->setChecked(rawValue(each) == storedMode());
        group->addButton(button);
        connect(button, &QToolButton::clicked, this, [this, each] { setMode(each); });
        segments->addWidget(button);
        m_modeButtons.append(button);
    }
    // The switch stays beside the title in every view; the list's own controls take a row below.
    m_bar->addWidget(picker);
    m_bar->addStretch(1);
    // This row is filled by the list view, which gets its layout in showMode. The stretch added
    // here comes first and pushes controls appended after it to the right.
    m_listBar = new QWidget(this);
    m_listControls = new QHBoxLayout(m_listBar);
    m_listControls->setContentsMargins(12, 0, 12, 8);
    m_listControls->addStretch(1);

    m_more = new QToolButton(bar);
    m_more->setText(QStringLiteral("Mehr"));
    m_more->setToolTip(QStringLiteral("Mehr"));
    m_more->setIcon(symbolIcon(QStringLiteral("ellipsis.circle"), *this));
    m_more->setPopupMode(QToolButton::InstantPopup);
    m_more->setAutoRaise(true);
    auto *menu = new UI::Menu(m_more);
    // The pane is chosen first, so it is already set when the settings overlay is told to show.
    menu->entry(QStringLiteral("Pipeline anpassen …"), this, [this] {
        m_model.setSettingsPane(SettingsPane::pipeline);
        m_model.setShown(NavigationContext::Overlay::settings, true);
    });
    menu->entry(symbolIcon(QStringLiteral("square.and.arrow.down"), *this), QStringLiteral("Projekte importieren …"),
                this, [this] { Q_EMIT sheetOpened(openImportWizard(m_model, QStringLiteral("project"), this)); });
    m_more->setMenu(menu);
    m_bar->addWidget(m_more);

    auto *create = new QToolButton(bar);
    create->setText(QStringLiteral("Neues Projekt"));
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    create->setToolTip(UI::withKeys(QStringLiteral("Neues Projekt"), shortcut->key()));
    create->setIcon(symbolIcon(QStringLiteral("plus"), *this));
    create->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    create->setAutoRaise(true);
    // Button and shortcut share one action. It sets the new item on the navigation model and opens
    // nothing itself.
    const auto openCreateSheet = [this] { m_model.setNewItem(NewItem::project); };
    connect(create, &QToolButton::clicked, this, openCreateSheet);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, openCreateSheet);
    m_bar->addWidget(create);

    m_body = new QWidget(this);
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_listBar);
    layout->addWidget(m_body, 1);
    showMode();
}

ProjectsView::~ProjectsView() = default;

// The mode's number is the index, so this is valid only after the constructor has added the
// buttons.
QAbstractButton *ProjectsView::modeButton(Mode mode) const
{
    return m_modeButtons.at(int(mode));
}

// Buttons and setting are updated before the check for an unchanged mode. With an unknown stored
// text the board is shown but no segment is checked; a click on "Pipeline" then checks it and
// stores "pipeline", although the view needs no change.
void ProjectsView::setMode(Mode mode)
{
    for (const Mode each : modes)
        modeButton(each)->setChecked(each == mode);
    QSettings().setValue(modeKey.toString(), rawValue(mode));
    if (mode == m_mode)
        return;
    // The load can stay only between board and timeline, and only if a loader exists. Pipeline to
    // timeline keeps it; timeline to list does not.
    const bool keepsLoad = mode != Mode::list && m_mode != Mode::list && m_loader;
    m_mode = mode;
    if (keepsLoad) {
        // Board and timeline share the projects loaded: the board leaves its working copy behind, and
        // the view shown goes.
        m_board.reset();
        m_boardView = nullptr;
        m_timelineView = nullptr;
        // The holder is null while the loader has not made its content yet. Nothing is remade
        // then, and the content made later follows the new mode. The static cast holds because
        // showMode is the one place that sets this pointer, and it stores a holder; the class has
        // no Q_OBJECT, so qobject_cast is not available.
        if (auto *along = static_cast<ProjectsAlongStages *>(m_alongStages.data()))
            along->remake();
        return;
    }
    showMode();
}

void ProjectsView::showMode()
{
    // The old content is deleted at once, not later. In the board and timeline modes the loader
    // pointer names this same widget, and being a plain pointer it has to be cleared by hand just
    // below.
    if (m_shown) {
        m_body->layout()->removeWidget(m_shown);
        delete m_shown;
        m_shown = nullptr;
    }
    m_loader = nullptr;
    m_board.reset();
    m_boardView = nullptr;
    m_timelineView = nullptr;
    m_listBar->setVisible(m_mode == Mode::list);
    if (m_mode == Mode::list) {
        m_shown = new ProjectListView(m_model, *m_listControls, m_body);
    } else {
        // The first function fetches the projects, reading the removed records through a reference
        // to the model's own data, so the model must outlive the loader. The second makes the
        // holder. It captures the screen itself, so the mode is read when the content is made and
        // not when the loader is created.
        m_loader = new UI::Loadable<QList<ProjectRow>>(
            m_model, [&removed = m_model.removedRecords()](Client &api) { return loadAllProjects(api, removed); },
            [this](QWidget *host) {
                auto *along = new ProjectsAlongStages([this](QWidget *parent) { return alongStages(parent); }, host);
                m_alongStages = along;
                return along;
            },
            QStringLiteral("Projects"), m_body);
        // A change to contacts, tasks, categories or stages also loads the projects again, since
        // their rows carry contact names, task counts, categories and stages.
        m_loader->loadAgainOnChangeOf({"projects", "contacts", "tasks", "categories", "stages"});
        m_shown = m_loader;
    }
    m_body->layout()->addWidget(m_shown);
}

// The two pointers returned refer to one object but may differ in address, because the view
// inherits from both types. That is why both are passed on instead of casting one to the other
// later.
std::pair<QWidget *, UI::ValueView<QList<ProjectRow>> *> ProjectsView::alongStages(QWidget *parent)
{
    if (m_mode == Mode::timeline) {
        auto *timeline = new ProjectsTimelineView(m_model, parent);
        m_timelineView = timeline;
        return {timeline, timeline};
    }
    // The board starts with no projects; the holder hands them over through showValue.
    m_board = std::make_shared<PipelineBoardModel>(m_model, QList<ProjectRow>());
    auto *board = new PipelineBoardView(
        m_board, [this]() -> const std::optional<KeldoraKit::Meta> & { return m_model.meta(); },
        [&model = m_model](qint64 id) { openProject(model, id); }, parent);
    // The board is the receiver of this connection, so it ends when the board is destroyed. The
    // timeline makes its own connection to the same signal.
    connect(&m_model, &NavigationContext::metaChanged, board, &PipelineBoardView::followStages);
    m_boardView = board;
    return {board, board};
}

// The shown widget is either the list or the loader, and the cast gives null for the loader.
ProjectListView *ProjectsView::list() const
{
    return qobject_cast<ProjectListView *>(m_shown);
}

// Null in another mode, and also in pipeline mode until the loader has made its content.
PipelineBoardView *ProjectsView::board() const
{
    return m_mode == Mode::pipeline ? m_boardView.data() : nullptr;
}

ProjectsTimelineView *ProjectsView::timeline() const
{
    return m_mode == Mode::timeline ? m_timelineView.data() : nullptr;
}

} // namespace Keldora
