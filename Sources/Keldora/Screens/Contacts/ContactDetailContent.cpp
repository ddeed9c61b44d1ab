/*
 * Lays out a loaded contact page and refreshes it in place. The constructor builds the frame once,
 * with an empty widget where the tab goes; each showValue then hands the page to the profile,
 * retitles the tab bar and updates or replaces the tab. A click on the bar changes nothing here:
 * it leaves as tabChosen, and the new tab appears with the next showValue, after the owner has
 * written its key into the shared state.
 */
#include "ContactDetailContent.h"

#include "ApplicationModel/NavigationContext.h"
#include "Sheets/EditSheets/ContactPage.h"
#include "Screens/Contacts/ContactPageState.h"
#include "Screens/Contacts/ContactProfilePanel.h"
#include "Screens/Contacts/ContactTabs.h"
#include "Screens/Contacts/ContactTexts.h"
#include "UI/PartSwap.h"
#include "UI/QueuedNotes.h"
#include "UI/SmallViews.h"
#include "UI/TabRow.h"
#include "UI/ValueParts.h"
#include "UI/ViewPlace.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <array>
#include <optional>

namespace Keldora {

namespace {

// The key identifies a tab in the state and in tabChosen; the title is UTF-8 and only for display.
struct Tab {
    const char *key;
    const char *title;
};

// The order is that of the bar, and the counts in showTabs are matched to it by index.
constexpr Tab tabs[] = {{"aktivitaet", "Aktivität"}, {"kommunikation", "Kommunikation"}, {"termine", "Termine"},
                        {"zahlungen", "Zahlungen"},  {"projekte", "Projekte"},           {"notizen", "Notizen"},
                        {"bearbeiten", "Bearbeiten"}};

} // namespace

ContactDetailContent::ContactDetailContent(NavigationContext &model, ContactPageState &state, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_state(state)
    , m_sheet([this](ContactSheet which) { Q_EMIT sheetRequested(which); })
    , m_scroll(new QScrollArea(this))
{
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(m_scroll);
    inner->setMaximumWidth(1200);
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(24);
    row->addWidget(profileColumn(inner), 0, Qt::AlignTop);

    auto *right = new QWidget(inner);
    m_rightColumn = new QVBoxLayout(right);
    m_rightColumn->setContentsMargins(0, 0, 0, 0);
    m_rightColumn->setSpacing(16);
    m_tabs = tabRow(right);
    m_rightColumn->addWidget(m_tabs);
    // A plain widget that takes no pages, so the first showValue replaces it with a real tab.
    m_tab = new QWidget(right);
    m_rightColumn->addWidget(m_tab);
    m_rightColumn->addStretch(1);
    row->addWidget(right, 1);

    // The scroll area stretches this wrapper rather than `inner`, whose width is capped. In a
    // viewport 1600 wide, `inner` takes 1200 and sits in the middle with 200 free on each side.
    auto *centre = new QWidget(m_scroll);
    auto *centred = new QHBoxLayout(centre);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(inner);
    m_scroll->setWidget(centre);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
}

void ContactDetailContent::showValue(const ContactPage &page)
{
    m_profile->showValue(page);
    showTabs(page);
    // Another tab is another thing shown: it opens at its top.
    UI::setShownThing(*m_scroll, m_state.tab);
    const QString shown = ContactTexts::tabShown(m_state.tab);
    auto *inPlace = dynamic_cast<UI::ValueView<ContactPage> *>(m_tab);
    // Updating in place needs both a tab that takes pages and an unchanged key. A tab that takes
    // none is built anew for each page, even if the key is the same.
    if (inPlace && shown == m_tabShown)
        inPlace->showValue(page);
    else
        UI::swapPart(*m_rightColumn, m_tab, contactTab(shown, m_model, page, m_state, m_sheet, m_tab->parentWidget()));
    m_tabShown = shown;
    // Comes last, so a listener finds the profile, the bar and the tab already showing this page.
    Q_EMIT pageShown();
}

QWidget *ContactDetailContent::profileColumn(QWidget *parent)
{
    QVBoxLayout *column = nullptr;
    auto *profile = UI::partsColumn<ContactPage>(parent, column, 12);
    profile->setObjectName(QStringLiteral("profileColumn"));
    profile->setFixedWidth(290);
    UI::ValueParts<ContactPage> &parts = profile->parts();
    column->addWidget(contactProfilePanel(
        m_model, parts, [sheet = m_sheet] { sheet(ContactSheet::mail); }, profile));
    // The builder receives just the three numbers picked from the page; its indexes 0, 1 and 2
    // rely on the order projects, appointments, invoices.
    column->addWidget(parts.rebuilt(
        [](const ContactPage &shown) {
            return std::array{shown.projects.size(), shown.appointments.size(), shown.invoices.size()};
        },
        [](const std::array<qsizetype, 3> &shown, QWidget *parent) {
            auto *counts = new QWidget(parent);
            auto *row = new QHBoxLayout(counts);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(8);
            row->addWidget(UI::miniCount(shown[0], QStringLiteral("Projekte"), counts));
            row->addWidget(UI::miniCount(shown[1], QStringLiteral("Termine"), counts));
            row->addWidget(UI::miniCount(shown[2], QStringLiteral("Belege"), counts));
            return counts;
        },
        profile));
    column->addStretch(1);
    // The same widget, kept as the view that showValue hands each page to.
    m_profile = profile;
    return profile;
}

UI::TabRow *ContactDetailContent::tabRow(QWidget *parent)
{
    auto *row = new UI::TabRow(parent);
    // The key travels as the tab's data, so a choice does not depend on the title, which changes
    // with the count.
    for (const Tab &entry : tabs)
        row->setTabData(row->addTab(QString::fromUtf8(entry.title)), QString::fromLatin1(entry.key));
    row->setToolTip(QStringLiteral("Bereich wählen"));
    // Connected once the tabs are in, so nothing the row emits while it is filled comes out as a
    // choice.
    connect(row, &UI::TabRow::currentChanged, this,
            [this, row](int index) { Q_EMIT tabChosen(row->tabData(index).toString()); });
    return row;
}

void ContactDetailContent::showTabs(const ContactPage &page)
{
    // The notes waiting for the server count as the tab shows them.
    const qsizetype notes =
        page.contact.notes.size() + UI::queuedNoteTexts(m_model, QStringLiteral("contactId"), page.contact.id).size();
    // One entry for each tab, in the order of `tabs`; nullopt leaves the bare title. Four stored
    // notes and one queued give "Notizen (5)", no invoices give "Zahlungen (0)".
    const std::optional<qsizetype> counts[] = {std::nullopt,         std::nullopt,         page.appointments.size(),
                                               page.invoices.size(), page.projects.size(), notes,
                                               std::nullopt};
    // Catches a tab added without a count, but not two entries in the wrong order.
    static_assert(std::size(counts) == std::size(tabs));
    const QString shown = ContactTexts::tabShown(m_state.tab);
    // The bar stays while its tabs do: a click on it meanwhile reaches the tab clicked.
    const QSignalBlocker quiet(m_tabs);
    for (int index = 0; index < m_tabs->count(); ++index) {
        QString title = QString::fromUtf8(tabs[index].title);
        if (counts[index])
            title += QStringLiteral(" (%1)").arg(*counts[index]);
        m_tabs->setTabText(index, title);
        // Without the blocker above, selecting the tab here could come back as tabChosen, as if
        // the user had clicked.
        if (shown == QLatin1String(tabs[index].key))
            m_tabs->setCurrentIndex(index);
    }
}

} // namespace Keldora
