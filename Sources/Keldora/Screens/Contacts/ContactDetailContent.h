#pragma once

#include "Screens/Contacts/ContactTabs.h"

#include <QWidget>

class QStackedLayout;
class QTabBar;

namespace Keldora {

class AppModel;
struct ContactPage;

// The loaded page of a contact: the profile column with its three counts on the left, the tab bar
// and the chosen tab's content on the right. Sheets it asks for are opened by the screen.
class ContactDetailContent : public QWidget {
    Q_OBJECT

public:
    // `tab`: the key of the tab to show.
    ContactDetailContent(AppModel &model, const ContactPage &page, const QString &tab, QWidget *parent = nullptr);

    QTabBar *tabBar() const { return m_tabs; }

private:
    QTabBar *m_tabs;

Q_SIGNALS:
    void tabChosen(const QString &key);
    // A sheet the screen opens.
    void sheetRequested(Keldora::ContactSheet sheet);
};

} // namespace Keldora
