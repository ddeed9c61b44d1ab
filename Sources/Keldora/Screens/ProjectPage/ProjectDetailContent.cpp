#include "ProjectDetailContent.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/ProjectPage/ProjectActionsMenu.h"
#include "Screens/ProjectPage/ProjectHeader.h"
#include "Screens/ProjectPage/ProjectInspector.h"
#include "Screens/ProjectPage/ProjectNoticeViews.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "Screens/ProjectPage/ProjectTabViews.h"
#include "Screens/ProjectPage/ProjectTabs.h"
#include "UI/AppSymbol.h"
#include "UI/ElidedLabel.h"
#include "UI/Menu.h"
#include "UI/PageParts.h"
#include "UI/PartSwap.h"
#include "UI/RoomyTitles.h"
#include "UI/ScreenTitle.h"
#include "UI/SmallViews.h"
#include "UI/TabRow.h"
#include "UI/ViewPlace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

QString inspectorTip(bool shown)
{
    return shown ? QStringLiteral("Informationen ausblenden") : QStringLiteral("Informationen einblenden");
}

} // namespace

ProjectDetailContent::ProjectDetailContent(ProjectPageActions &actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(actions)
    , m_page(std::make_unique<ProjectPage>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar());

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    m_scroll = new QScrollArea(split);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *centre = new QWidget(m_scroll);
    auto *centred = new QHBoxLayout(centre);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addStretch(0);
    auto *column = new QWidget(centre);
    column->setMaximumWidth(1000);
    m_column = new QVBoxLayout(column);
    m_column->setContentsMargins(24, 24, 24, 24);
    m_column->setSpacing(20);
    m_header = new ProjectHeader(actions, *m_page, column);
    m_column->addWidget(m_header);
    auto *notices = projectNotices(actions.model(), column);
    m_notices = notices;
    m_column->addWidget(notices);
    m_tabs = tabRow({});
    m_column->addWidget(m_tabs);
    m_tabContent = UI::noPart(column);
    m_column->addWidget(m_tabContent);
    m_column->addStretch(1);
    centred->addWidget(column, 1);
    centred->addStretch(0);
    m_scroll->setWidget(centre);
    split->addWidget(m_scroll);
    m_inspector = new QScrollArea(split);
    m_inspector->setWidgetResizable(true);
    m_inspector->setFrameShape(QFrame::NoFrame);
    m_inspector->setMinimumWidth(220);
    m_inspector->setMaximumWidth(340);
    auto *inspector = projectInspector(actions, *m_page, m_inspector);
    m_inspectorContent = inspector;
    m_inspector->setWidget(inspector);
    split->addWidget(m_inspector);
    split->setStretchFactor(0, 1);
    split->setSizes({800, 260});
    layout->addWidget(split, 1);
    showInspector(actions.state().showInspector);
}

ProjectDetailContent::~ProjectDetailContent() = default;

void ProjectDetailContent::showValue(const ProjectPage &page)
{
    *m_page = page;
    const ProjectPage &shown = *m_page;
    const auto &project = shown.project;
    m_title->setFullText(project.title);
    m_subtitle->setFullText(project.contact.name);
    m_mail->setToolTip(
        UI::plainToolTip(QStringLiteral("E-Mail an ") + project.contact.name + QStringLiteral(" schreiben")));
    showProjectActionsFor(*m_actionsMenu, shown);

    QWidget *column = m_tabs->parentWidget();
    m_header->showValue(shown);
    m_notices->showValue(shown);
    showTabs();
    // Another tab is another thing shown: it opens at its top.
    const QString &tab = m_actions.state().tab;
    UI::setShownThing(*m_scroll, tab);
    auto *inPlace = dynamic_cast<UI::ValueView<ProjectPage> *>(m_tabContent);
    if (inPlace && tab == m_tabShown)
        inPlace->showValue(shown);
    else
        UI::swapPart(*m_column, m_tabContent, projectTab(tab, m_actions, shown, column));
    m_tabShown = tab;
    m_inspectorContent->showValue(shown);
    Q_EMIT pageShown();
}

QWidget *ProjectDetailContent::toolbar()
{
    const ProjectPage &page = *m_page;
    ProjectPageActions &actions = m_actions;
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    m_title = new UI::ElidedLabel(QString(), bar);
    UI::asScreenTitle(m_title);
    names->addWidget(m_title);
    m_subtitle = new UI::ElidedLabel(QString(), bar);
    m_subtitle->setForegroundRole(QPalette::PlaceholderText);
    names->addWidget(m_subtitle);
    row->addLayout(names);
    row->addStretch(1);

    m_mail = UI::PageParts::toolbarButton(QStringLiteral("E-Mail"), QStringLiteral("envelope"), QString(), bar);
    connect(m_mail, &QToolButton::clicked, this, [&actions, &page] { actions.compose(page); });
    row->addWidget(m_mail);
    QToolButton *appointment = UI::PageParts::toolbarButton(
        QStringLiteral("Termin"), QStringLiteral("calendar.badge.plus"), QStringLiteral("Termin anlegen"), bar);
    connect(appointment, &QToolButton::clicked, this, [&actions, &page] {
        actions.openSheet(
            ProjectSheet::appointmentSheet(AppointmentDraft::forProject(page.project.eventDate, page.project.id)),
            page);
    });
    row->addWidget(appointment);
    QToolButton *task = UI::PageParts::toolbarButton(QStringLiteral("Aufgabe"), QStringLiteral("checklist"),
                                                     QStringLiteral("Aufgabe anlegen"), bar);
    connect(task, &QToolButton::clicked, this,
            [&actions, &page] { actions.openSheet(ProjectSheet::of(ProjectSheet::Kind::task), page); });
    row->addWidget(task);

    QToolButton *ai = UI::PageParts::toolbarButton(QStringLiteral("Keldo AI"), QStringLiteral("sparkles"),
                                                   QStringLiteral("Keldo AI – KI-Assistent"), bar);
    ai->setPopupMode(QToolButton::InstantPopup);
    auto *aiMenu = new UI::Menu(ai);
    aiMenu->entry(QStringLiteral("Projekt zusammenfassen"), this, [&actions, &page] {
        actions.openSheet(ProjectSheet::assistant(QStringLiteral("summarize"),
                                                  QStringLiteral("Zusammenfassung: ") + page.project.title),
                          page);
    });
    aiMenu->entry(QStringLiteral("Nächste Schritte vorschlagen"), this, [&actions, &page] {
        actions.openSheet(ProjectSheet::assistant(QStringLiteral("next_steps"),
                                                  QStringLiteral("Nächste Schritte: ") + page.project.title),
                          page);
    });
    ai->setMenu(aiMenu);
    row->addWidget(ai);

    QToolButton *more = UI::PageParts::toolbarButton(QStringLiteral("Aktionen"), QStringLiteral("ellipsis.circle"),
                                                     QStringLiteral("Aktionen"), bar);
    more->setObjectName(QStringLiteral("actionsMenu"));
    more->setPopupMode(QToolButton::InstantPopup);
    m_actionsMenu = projectActionsMenu(actions, page, more);
    more->setMenu(m_actionsMenu);
    row->addWidget(more);

    m_inspectorButton = UI::PageParts::toolbarButton(QStringLiteral("Informationen"),
                                                     QStringLiteral("sidebar.trailing"), QString(), bar);
    connect(m_inspectorButton, &QToolButton::clicked, this,
            [this] { Q_EMIT inspectorToggled(!m_inspector->isVisibleTo(this)); });
    row->addWidget(m_inspectorButton);
    UI::showTitlesWhileRoomy(*bar, {m_mail, appointment, task, ai, more, m_inspectorButton});
    return bar;
}

void ProjectDetailContent::showTabs()
{
    const ProjectPage &page = *m_page;
    const QStringList keys = ProjectTabs::order(page.tabOrder);
    if (keys != m_tabKeys) {
        UI::swapPart(*m_column, m_tabs, tabRow(keys));
        m_tabKeys = keys;
    }
    const QString &shown = m_actions.state().tab;
    // The bar stays while its tabs do: a click on it meanwhile reaches the tab clicked.
    const QSignalBlocker quiet(m_tabs);
    const ProjectTabs::Waiting waiting = ProjectTabs::waiting(m_actions.model(), page);
    for (int index = 0; index < m_tabs->count(); ++index) {
        const QString key = m_tabs->tabData(index).toString();
        m_tabs->setTabText(index, ProjectTabs::title(key, page, waiting));
        if (key == shown)
            m_tabs->setCurrentIndex(index);
    }
}

UI::TabRow *ProjectDetailContent::tabRow(const QStringList &keys)
{
    auto *tabs = new UI::TabRow(m_header->parentWidget());
    tabs->setToolTip(QStringLiteral("Bereich wählen"));
    tabs->setAccessibleName(QStringLiteral("Bereich"));
    for (const QString &key : keys)
        tabs->setTabData(tabs->addTab(ProjectTabs::label(key)), key);
    connect(tabs, &UI::TabRow::currentChanged, this, [this, tabs](int index) {
        if (index >= 0)
            Q_EMIT tabChosen(tabs->tabData(index).toString());
    });
    // A bar always marks one of its tabs; when the tab shown is not among them (a saved order without
    // it), a click on the marked one must still choose it.
    connect(tabs, &UI::TabRow::tabBarClicked, this, [this, tabs](int index) {
        const QString key = tabs->tabData(index).toString();
        if (index == tabs->currentIndex() && key != m_actions.state().tab)
            Q_EMIT tabChosen(key);
    });
    return tabs;
}

QWidget *ProjectDetailContent::inspector() const
{
    return m_inspector;
}

void ProjectDetailContent::showInspector(bool shown)
{
    m_inspector->setVisible(shown);
    m_inspectorButton->setToolTip(inspectorTip(shown));
}

} // namespace Keldora
