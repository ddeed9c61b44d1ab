#pragma once

#include "Screens/Contacts/ContactTabs.h"
#include "UI/ValueView.h"

#include <QWidget>

class QBoxLayout;
class QScrollArea;

namespace Keldora {

namespace UI {
class TabRow;
}

class NavigationContext;
struct ContactPage;
struct ContactPageState;

// The loaded page of a contact: the profile column with its three counts on the left, the tab bar
// and the tab of `state`'s key on the right. Built once and handed each newer page: the profile and
// the tab bar are built anew, a tab that takes pages in place is handed the page while it stays the
// one shown. Sheets it asks for are opened by the screen.
class ContactDetailContent : public QWidget, public UI::ValueView<ContactPage> {
    Q_OBJECT

public:
    ContactDetailContent(NavigationContext &model, ContactPageState &state, QWidget *parent = nullptr);

    void showValue(const ContactPage &page) override;
    UI::TabRow *tabBar() const { return m_tabs; }
    QWidget *tabContent() const { return m_tab; }

Q_SIGNALS:
    // After each page it was handed.
    void pageShown();
    void tabChosen(const QString &key);
    // A sheet the screen opens.
    void sheetRequested(Keldora::ContactSheet sheet);

private:
    QWidget *profileColumn(QWidget *parent);
    UI::TabRow *tabRow(QWidget *parent);
    void showTabs(const ContactPage &page);

    NavigationContext &m_model;
    ContactPageState &m_state;
    SheetRequest m_sheet;
    QScrollArea *m_scroll;
    QBoxLayout *m_rightColumn;
    UI::ValueView<ContactPage> *m_profile;
    UI::TabRow *m_tabs;
    QWidget *m_tab;
    QString m_tabShown;
};

} // namespace Keldora
