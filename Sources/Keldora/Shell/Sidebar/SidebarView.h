#pragma once

#include <QWidget>

class QAbstractButton;
class QBoxLayout;
class QToolButton;

namespace Keldora {

class AccountMenu;
class AppModel;
class BrandButton;
class SectionList;
class SidebarResizer;
class UnreadCount;

// The sidebar column of the main window: the brand with the collapse button, the section rows in
// their groups, and at the foot the expand button and the account menu. It collapses to a strip of
// icons 84 wide and expands to the user's width (240 to 320); while its width changes, every element
// morphs between the two forms. The user's choice is kept in "sidebar.collapsed". The inbox row
// shows the number of unread messages, loaded again at every reload.
class SidebarView : public QWidget {
    Q_OBJECT

public:
    explicit SidebarView(AppModel &model, QWidget *parent = nullptr);

    SectionList *sections() const { return m_sections; }
    AccountMenu *accountMenu() const { return m_account; }
    QAbstractButton *brandButton() const;
    QToolButton *collapseButton() const { return m_collapse; }
    QToolButton *expandButton() const { return m_expand; }
    // The empty part of the scroll area below the rows; a click there collapses or expands.
    QWidget *emptyArea() const { return m_emptyArea; }
    SidebarResizer &resizer() const { return *m_resizer; }

    bool isCollapsed() const { return m_collapsed; }
    qreal progress() const { return m_progress; }
    // Flips the narrow form and moves the column there, animated.
    void toggleCollapsed();

    QSize sizeHint() const override;

Q_SIGNALS:
    // A settings pane was chosen (`AppModel::settingsPane`); the settings window should open.
    void settingsRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeHeader(AppModel &model);
    QWidget *makeBottom(AppModel &model);
    void applyWidth(qreal width);

    SidebarResizer *m_resizer;
    UnreadCount *m_unread;
    SectionList *m_sections;
    BrandButton *m_brand = nullptr;
    QToolButton *m_collapse = nullptr;
    QToolButton *m_expand = nullptr;
    AccountMenu *m_account = nullptr;
    QWidget *m_emptyArea = nullptr;
    QBoxLayout *m_headerLayout = nullptr;
    QBoxLayout *m_bottomLayout = nullptr;
    bool m_collapsed;
    bool m_attached = false;
    qreal m_progress = 1;
};

} // namespace Keldora
