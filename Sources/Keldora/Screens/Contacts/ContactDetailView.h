#pragma once

#include "Screens/Contacts/ContactPageState.h"
#include "Screens/Contacts/ContactTabs.h"
#include "UI/ShownRecord.h"

#include <QWidget>

#include <memory>

class QAction;
class QDialog;

namespace Keldora {

class NavigationContext;
struct ContactPage;

namespace UI {
class ElidedLabel;
class LoadableBase;
} // namespace UI

// A contact's page: loaded with contacts.get (the cached copy first, again at every reload), with
// the actions menu ("Bearbeiten …" to "Kontakt löschen …") and "Im Browser öffnen" above it. A
// contact that went is said to be gone at once, its page withdrawn.
class ContactDetailView : public QWidget {
    Q_OBJECT

public:
    ContactDetailView(NavigationContext &model, qint64 id, QWidget *parent = nullptr);

    UI::LoadableBase *loader() const { return m_loader; }
    // The tab shown, kept over reloads.
    const QString &tab() const { return m_state.tab; }
    void setTab(const QString &key);

Q_SIGNALS:
    void sheetOpened(QWidget *sheet);

private:
    // What the page shows beside its content: the contact's name and the actions for it.
    void showPage(const ContactPage &page);
    // The sheet an action of the page asks for: the contact, project, note and custom fields sheets
    // (those need the loaded contact), a notice for those a later version brings.
    void openSheet(ContactSheet sheet);
    QDialog *sheetView(ContactSheet sheet);
    void confirmDeletion(QAction *entry, const ContactPage &page);

    UI::ElidedLabel *m_title = nullptr;
    QAction *m_remove = nullptr;
    QWidget *m_actions = nullptr;
    QWidget *m_browser = nullptr;
    NavigationContext &m_model;
    qint64 m_id;
    UI::LoadableBase *m_loader = nullptr;
    std::shared_ptr<const ContactPage> m_page; // as last loaded
    ContactPageState m_state;
    std::unique_ptr<UI::ShownRecord> m_shown;
};

} // namespace Keldora
