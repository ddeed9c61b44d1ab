#pragma once

#include "Screens/Contacts/ContactTabs.h"

#include <QWidget>

class QStackedLayout;

namespace Keldora {

namespace UI {
class TabRow;
}

class AppModel;
struct ContactPage;
struct ContactPageState;

// The loaded page of a contact: the profile column with its three counts on the left, the tab bar
// and the chosen tab's content on the right. Sheets it asks for are opened by the screen.
class ContactDetailContent : public QWidget {
    Q_OBJECT

public:
    // `tab`: the key of the tab to show.
    ContactDetailContent(AppModel &model, const ContactPage &page, ContactPageState &state, const QString &tab,
                         QWidget *parent = nullptr);

    UI::TabRow *tabBar() const { return m_tabs; }

private:
    UI::TabRow *m_tabs;

Q_SIGNALS:
    void tabChosen(const QString &key);
    // A sheet the screen opens.
    void sheetRequested(Keldora::ContactSheet sheet);
};

} // namespace Keldora
