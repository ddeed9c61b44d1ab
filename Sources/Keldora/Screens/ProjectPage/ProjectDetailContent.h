#pragma once

#include <QWidget>

class QToolButton;

namespace Keldora {

namespace UI {
class TabRow;
}

class ProjectPageActions;
struct ProjectPage;

// The loaded page of a project: the title bar with the toolbar (E-Mail, Termin, Aufgabe, Keldo AI,
// Aktionen, Informationen), and beside the optional inspector the scrolling page: header, notices, the
// tab bar and the chosen tab's content.
class ProjectDetailContent : public QWidget {
    Q_OBJECT

public:
    ProjectDetailContent(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent = nullptr);

    UI::TabRow *tabBar() const { return m_tabs; }
    QWidget *tabContent() const { return m_tabContent; }
    QWidget *inspector() const { return m_inspector; }
    QToolButton *inspectorButton() const { return m_inspectorButton; }
    void showInspector(bool shown);

Q_SIGNALS:
    void tabChosen(const QString &key);
    void inspectorToggled(bool shown);

private:
    QWidget *toolbar(ProjectPageActions &actions, const ProjectPage &page);
    QWidget *pageColumn(ProjectPageActions &actions, const ProjectPage &page);

    UI::TabRow *m_tabs = nullptr;
    QWidget *m_tabContent = nullptr;
    QWidget *m_inspector = nullptr;
    QToolButton *m_inspectorButton = nullptr;
};

} // namespace Keldora
