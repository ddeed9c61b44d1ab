#include "ProjectDetailContent.h"

#include "Application/AppModel.h"
#include "Screens/ProjectPage/ProjectActionsMenu.h"
#include "Screens/ProjectPage/ProjectHeader.h"
#include "Screens/ProjectPage/ProjectInspector.h"
#include "Screens/ProjectPage/ProjectNoticeViews.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "Screens/ProjectPage/ProjectTabViews.h"
#include "Screens/ProjectPage/ProjectTabs.h"
#include "UI/RoomyTitles.h"
#include "UI/TabRow.h"
#include "UI/AppSymbol.h"
#include "UI/PageParts.h"
#include "UI/ScreenTitle.h"
#include "UI/ViewPlace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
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

ProjectDetailContent::ProjectDetailContent(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar(actions, page));

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    auto *scroll = new QScrollArea(split);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *centre = new QWidget(scroll);
    auto *centred = new QHBoxLayout(centre);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addStretch(0);
    centred->addWidget(pageColumn(actions, page), 1);
    centred->addStretch(0);
    scroll->setWidget(centre);
    // Another tab is another thing shown: it opens at its top.
    UI::setShownThing(*scroll, actions.state().tab);
    split->addWidget(scroll);
    auto *inspectorScroll = new QScrollArea(split);
    inspectorScroll->setWidgetResizable(true);
    inspectorScroll->setFrameShape(QFrame::NoFrame);
    inspectorScroll->setMinimumWidth(220);
    inspectorScroll->setMaximumWidth(340);
    inspectorScroll->setWidget(projectInspector(actions, page, inspectorScroll));
    m_inspector = inspectorScroll;
    split->addWidget(inspectorScroll);
    split->setStretchFactor(0, 1);
    split->setSizes({800, 260});
    layout->addWidget(split, 1);
    showInspector(actions.state().showInspector);
}

QWidget *ProjectDetailContent::toolbar(ProjectPageActions &actions, const ProjectPage &page)
{
    const auto &project = page.project;
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(UI::screenTitle(project.title, bar));
    auto *subtitle = new QLabel(project.contact.name, bar);
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setForegroundRole(QPalette::PlaceholderText);
    names->addWidget(subtitle);
    row->addLayout(names);
    row->addStretch(1);

    QToolButton *mail = UI::PageParts::toolbarButton(QStringLiteral("E-Mail"), QStringLiteral("envelope"),
                                   QStringLiteral("E-Mail an ") + project.contact.name + QStringLiteral(" schreiben"), bar);
    connect(mail, &QToolButton::clicked, this, [&actions, &page] { actions.compose(page); });
    row->addWidget(mail);
    QToolButton *appointment =
        UI::PageParts::toolbarButton(QStringLiteral("Termin"), QStringLiteral("calendar.badge.plus"), QStringLiteral("Termin anlegen"), bar);
    connect(appointment, &QToolButton::clicked, this, [&actions, &page] {
        actions.openSheet(ProjectSheet::appointmentSheet(AppointmentDraft::forProject(page.project.eventDate, page.project.id)),
                          page);
    });
    row->addWidget(appointment);
    QToolButton *task = UI::PageParts::toolbarButton(QStringLiteral("Aufgabe"), QStringLiteral("checklist"), QStringLiteral("Aufgabe anlegen"), bar);
    connect(task, &QToolButton::clicked, this,
            [&actions, &page] { actions.openSheet(ProjectSheet::of(ProjectSheet::Kind::task), page); });
    row->addWidget(task);

    QToolButton *ai = UI::PageParts::toolbarButton(QStringLiteral("Keldo AI"), QStringLiteral("sparkles"), QStringLiteral("Keldo AI – KI-Assistent"), bar);
    ai->setPopupMode(QToolButton::InstantPopup);
    auto *aiMenu = new QMenu(ai);
    aiMenu->addAction(QStringLiteral("Projekt zusammenfassen"), this, [&actions, &page] {
        actions.openSheet(ProjectSheet::assistant(QStringLiteral("summarize"), QStringLiteral("Zusammenfassung: ") + page.project.title),
                          page);
    });
    aiMenu->addAction(QStringLiteral("Nächste Schritte vorschlagen"), this, [&actions, &page] {
        actions.openSheet(ProjectSheet::assistant(QStringLiteral("next_steps"), QStringLiteral("Nächste Schritte: ") + page.project.title),
                          page);
    });
    ai->setMenu(aiMenu);
    row->addWidget(ai);

    QToolButton *more = UI::PageParts::toolbarButton(QStringLiteral("Aktionen"), QStringLiteral("ellipsis.circle"), QStringLiteral("Aktionen"), bar);
    more->setObjectName(QStringLiteral("actionsMenu"));
    more->setPopupMode(QToolButton::InstantPopup);
    more->setMenu(projectActionsMenu(actions, page, more));
    row->addWidget(more);

    m_inspectorButton = UI::PageParts::toolbarButton(QStringLiteral("Informationen"), QStringLiteral("sidebar.trailing"), QString(), bar);
    connect(m_inspectorButton, &QToolButton::clicked, this, [this] { Q_EMIT inspectorToggled(!m_inspector->isVisibleTo(this)); });
    row->addWidget(m_inspectorButton);
    UI::showTitlesWhileRoomy(*bar, {mail, appointment, task, ai, more, m_inspectorButton});
    return bar;
}

QWidget *ProjectDetailContent::pageColumn(ProjectPageActions &actions, const ProjectPage &page)
{
    auto *column = new QWidget(this);
    column->setMaximumWidth(1000);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(20);
    layout->addWidget(projectHeader(actions, page, column));
    if (QWidget *notices = projectNotices(actions.model(), page, column))
        layout->addWidget(notices);

    const QString &shown = actions.state().tab;
    m_tabs = new UI::TabRow(column);
    m_tabs->setToolTip(QStringLiteral("Bereich wählen"));
    m_tabs->setAccessibleName(QStringLiteral("Bereich"));
    for (const QString &key : ProjectTabs::order(page.tabOrder)) {
        const int index = m_tabs->addTab(ProjectTabs::title(key, page));
        m_tabs->setTabData(index, key);
        if (key == shown)
            m_tabs->setCurrentIndex(index);
    }
    connect(m_tabs, &UI::TabRow::currentChanged, this, [this](int index) {
        if (index >= 0)
            Q_EMIT tabChosen(m_tabs->tabData(index).toString());
    });
    // A bar always marks one of its tabs; when the tab shown is not among them (a saved order without
    // it), a click on the marked one must still choose it.
    if (!ProjectTabs::order(page.tabOrder).contains(shown))
        connect(m_tabs, &UI::TabRow::tabBarClicked, this, [this](int index) {
            if (index == m_tabs->currentIndex())
                Q_EMIT tabChosen(m_tabs->tabData(index).toString());
        });
    layout->addWidget(m_tabs);
    m_tabContent = projectTab(shown, actions, page, column);
    layout->addWidget(m_tabContent);
    layout->addStretch(1);
    return column;
}

void ProjectDetailContent::showInspector(bool shown)
{
    m_inspector->setVisible(shown);
    m_inspectorButton->setToolTip(inspectorTip(shown));
}

} // namespace Keldora
