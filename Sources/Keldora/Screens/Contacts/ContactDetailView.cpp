/*
 * Frames the page of one contact: a bar with the title, the actions and the browser link, above a
 * loader that reads the contact and shows it in a ContactDetailContent. When the content has shown
 * a page, showPage takes a copy into m_page, and the sheets, the deletion and the link work from
 * that copy. The content's wishes come back the same way, a tab through setTab and a sheet through
 * openSheet. Until the first page arrives m_page is null, and whatever needs the contact's data
 * does nothing.
 */
#include "ContactDetailView.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Assistant/AIResultSheet.h"
#include "Screens/Compose/ComposeRequest.h"
#include "Screens/Compose/Composer.h"
#include "Screens/Contacts/ContactDetailContent.h"
#include "Screens/Contacts/ContactTexts.h"
#include "Sheets/EditSheets/ContactFormSheet.h"
#include "Sheets/EditSheets/ContactPage.h"
#include "Sheets/EditSheets/NoteSheet.h"
#include "Sheets/EditSheets/ProjectFormSheet.h"
#include "Sheets/InvoiceEditor/InvoiceEditorSheet.h"
#include "Sheets/MoreSheets/CustomFieldsSheet.h"
#include "Sheets/SheetForm.h"
#include "UI/Alerts.h"
#include "UI/AppSymbol.h"
#include "UI/Desktop.h"
#include "UI/ElidedLabel.h"
#include "UI/Loadable.h"
#include "UI/Menu.h"
#include "UI/Perform.h"
#include "UI/ScreenTitle.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsDelete.h"
#include "KeldoraKit/Config.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

// The id is taken by value, as the coroutine can resume after its caller has returned. The client
// is only referred to and has to live until the answer is there.
QCoro::Task<ContactPage> loadContact(Client &api, qint64 id)
{
    Operations::ContactsGet::Input input;
    input.body.payload = {.id = id};
    auto reading = api.contactsGet(std::move(input));
    const auto output = co_await std::move(reading);
    co_return ContactPage{output.ok().body.json().result};
}

// The contact's page in the service's web application: "kontakte/<id>" under the server address.
QUrl webPage(qint64 id)
{
    return KeldoraKit::Config::appendingPath(KeldoraKit::Config::server(), QStringLiteral("kontakte/%1").arg(id));
}

} // namespace

ContactDetailView::ContactDetailView(NavigationContext &model, qint64 id, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_id(id)
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    auto *title = new UI::ElidedLabel(QStringLiteral("Kontakt"), bar);
    UI::asScreenTitle(title);
    row->addWidget(title);
    row->addStretch(1);
    const UI::SymbolInk buttonText(QPalette::ButtonText, this);
    auto *actions = new QToolButton(bar);
    actions->setText(QStringLiteral("Aktionen"));
    actions->setToolTip(QStringLiteral("Aktionen"));
    actions->setIcon(UI::AppSymbol::icon(QStringLiteral("ellipsis.circle"), 13, buttonText));
    actions->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    actions->setPopupMode(QToolButton::InstantPopup);
    actions->setAutoRaise(true);
    auto *menu = new UI::Menu(actions);
    menu->entry(QStringLiteral("Bearbeiten …"), this, [this] { openSheet(ContactSheet::edit); });
    menu->entry(QStringLiteral("Projekt anlegen …"), this, [this] { openSheet(ContactSheet::newProject); });
    menu->entry(QStringLiteral("Beleg erstellen …"), this, [this] { openSheet(ContactSheet::receipt); });
    menu->entry(QStringLiteral("Notiz hinzufügen …"), this, [this] { openSheet(ContactSheet::note); });
    menu->entry(QStringLiteral("Mit Keldo AI zusammenfassen"), this, [this] { openSheet(ContactSheet::summary); });
    menu->addSeparator();
    // The question waits after the menu has handled the choice: a reload meanwhile may delete the menu.
    QAction *remove = menu->entry(QStringLiteral("Kontakt löschen …"), this, [this](QAction *chosen) {
        // The entry is hidden until a page was shown, but the pointer is checked all the same,
        // since it is dereferenced for the question.
        if (m_page)
            confirmDeletion(chosen, *m_page);
    });
    actions->setMenu(menu);
    row->addWidget(actions);
    auto *browser = new QToolButton(bar);
    browser->setText(QStringLiteral("Im Browser öffnen"));
    browser->setToolTip(QStringLiteral("Im Browser öffnen"));
    browser->setIcon(UI::AppSymbol::icon(QStringLiteral("safari"), 13, buttonText));
    browser->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    browser->setAutoRaise(true);
    // The id is captured by value, so the link works without a page; a loaded one adds the
    // contact's name.
    connect(browser, &QToolButton::clicked, this, [this, id] {
        if (m_page)
            UI::Desktop::openLinkOf(webPage(id), UI::Desktop::linkTo(m_page->contact.name, QStringLiteral("Kontakt")));
        else
            UI::Desktop::open(webPage(id));
    });
    row->addWidget(browser);
    // The actions belong to a contact that loaded; a page that failed offers none.
    actions->hide();
    browser->hide();

    // showPage uses the title and both buttons, so they are stored before there is a loader that
    // can lead to it.
    m_title = title;
    m_remove = remove;
    m_actions = actions;
    m_browser = browser;
    // Reads the contact with the first function and builds its view with the second. The content
    // refers to m_state, which belongs to this page, so the chosen tab outlives any single content
    // widget.
    auto *loader = new UI::Loadable<ContactPage>(
        model, [id](Client &api) { return loadContact(api, id); },
        [this](QWidget *host) {
            auto *content = new ContactDetailContent(m_model, m_state, host);
            // pageShown carries no page, so the handler fetches it from the loader. It fires only
            // after the content was handed one, which is why the value is dereferenced unchecked.
            connect(content, &ContactDetailContent::pageShown, this,
                    [this] { showPage(*static_cast<UI::Loadable<ContactPage> *>(m_loader)->value()); });
            connect(content, &ContactDetailContent::tabChosen, this, &ContactDetailView::setTab);
            connect(content, &ContactDetailContent::sheetRequested, this, &ContactDetailView::openSheet);
            return content;
        },
        QStringLiteral("ContactPage"), this);
    // The page shows the contact with their projects and what belongs to them.
    loader->loadAgainOnChangeOf({"contacts", "projects", "notes", "tasks", "messages", "drafts", "invoices",
                                 "documents", "appointments", "workflows", "customFields"});
    // Has to be set before the first page is shown, because the pageShown handler reaches the
    // loader through this member.
    m_loader = loader;
    // A note queued for the contact shows on its page while it waits for the server.
    connect(&model, &UI::ScreenContext::queuedWritesChanged, loader, [loader] { loader->rebuild(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(loader, 1);
    m_shown = UI::followOnPage(model, *this, *layout, {QStringLiteral("contacts"), id});
}

// Runs after each page shown, reloads included, so a changed name reaches the bar and the window
// title.
void ContactDetailView::showPage(const ContactPage &page)
{
    m_actions->show();
    m_browser->show();
    // A copy of its own, independent of the loader's value. A newer page replaces the pointer and
    // is not written into the old object, so whoever shares the older page keeps it unchanged.
    m_page = std::make_shared<const ContactPage>(page);
    m_title->setText(page.contact.name);
    setWindowTitle(page.contact.name);
}

void ContactDetailView::setTab(const QString &key)
{
    // Choosing the tab already shown rebuilds nothing.
    if (key == m_state.tab)
        return;
    // Written before the rebuild, because the content reads the key from the state when it is
    // handed the page.
    m_state.tab = key;
    // The cast has to name the very type the constructor created, as static_cast does not check
    // it.
    static_cast<UI::Loadable<ContactPage> *>(m_loader)->rebuild();
}

void ContactDetailView::openSheet(ContactSheet sheet)
{
    // No dialog means the sheet needs a page that has not loaded; nothing is announced then.
    if (QDialog *opened = sheetView(sheet))
        Q_EMIT sheetOpened(opened);
}

// A note and a receipt need only the id and open without a page. The other sheets take the name or
// more from m_page and give null while there is none.
QDialog *ContactDetailView::sheetView(ContactSheet sheet)
{
    switch (sheet) {
    case ContactSheet::note: return openNoteSheet(m_model, std::nullopt, m_id, this);
    case ContactSheet::edit: return m_page ? openContactSheet(m_model, ContactDraft::editing(*m_page), this) : nullptr;
    case ContactSheet::newProject: {
        if (!m_page)
            return nullptr;
        // The new project starts with this contact chosen, by id and by the name last shown.
        ProjectDraft draft;
        draft.contact = ContactChoice{m_id, m_page->contact.name};
        return openProjectSheet(m_model, std::move(draft), this);
    }
    case ContactSheet::customFields: {
        if (!m_page)
            return nullptr;
        // A contact without stored values still gets the form: the fields come from the page's
        // definitions, the values from an empty map.
        const auto &stored = m_page->contact.customFields;
        return openCustomFieldsSheet(
            m_model,
            CustomFieldsDraft::make(CustomFieldsDraft::Target::contact, m_id, customFields(m_page->fieldDefinitions),
                                    stored ? stored->additionalProperties : QMap<QString, KeldoraAPI::JSONValue>()),
            this);
    }
    case ContactSheet::mail:
        return m_page ? openComposer(m_model, ComposeRequest::toContact(m_id, m_page->contact.name), this) : nullptr;
    case ContactSheet::receipt:
        return openInvoiceEditor(
            m_model, InvoiceEditorRequest::newDocument(QStringLiteral("angebot"), std::nullopt, m_id), this);
    case ContactSheet::summary:
        return m_page
            ? presentSheet(new AIResultSheet(m_model, QStringLiteral("Zusammenfassung: ") + m_page->contact.name,
                                             summaryRequest(QStringLiteral("contact"), m_id), this))
            : nullptr;
    }
    // Each case above returns, so this is reached only by a value that none of them names.
    return nullptr;
}

// `page` refers into m_page, which a reload can replace while the question is open. The name and
// the notice are therefore turned into texts before the question appears, and `page` is not
// touched afterwards.
void ContactDetailView::confirmDeletion(QAction *entry, const ContactPage &page)
{
    // A desktop call may close this page while the question waits: after asking, only copies are used.
    NavigationContext &model = m_model;
    const qint64 id = m_id;
    // Made before asking, while the menu entry surely still exists.
    const UI::Trigger trigger(entry);
    // Declining ends here, before any request is made.
    if (!UI::Alerts::confirmDestructive(page.contact.name + QStringLiteral(" löschen?"),
                                        ContactTexts::deletionNotice(page), QStringLiteral("Löschen")))
        return;
    // Captures the model and the id but not `this`, since the page may be gone by the time the
    // deletion runs.
    UI::perform(model, trigger, [&model, id]() -> QCoro::Task<> {
        Operations::ContactsDelete::Input input;
        input.body.payload = {.id = id};
        auto deleting = model.api().contactsDelete(std::move(input));
        const auto output = co_await std::move(deleting);
        output.ok();
        // Comes after the answer was awaited and passed through ok(); closed any earlier, the page
        // would vanish before it is known whether the contact was deleted.
        model.closeRecordPage(Route::contact(id));
    });
}

} // namespace Keldora
