#include "ContactDetailContent.h"

#include "ApplicationModel/AppModel.h"
#include "Sheets/EditSheets/ContactPage.h"
#include "Screens/Contacts/ContactPageState.h"
#include "Screens/Contacts/ContactProfilePanel.h"
#include "Screens/Contacts/ContactTabs.h"
#include "Screens/Contacts/ContactTexts.h"
#include "UI/PartSwap.h"
#include "UI/TabRow.h"
#include "UI/SmallViews.h"
#include "UI/ViewPlace.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Keldora {

namespace {

struct Tab {
    const char *key;
    const char *title;
    std::optional<qsizetype> count;
};

} // namespace

ContactDetailContent::ContactDetailContent(AppModel &model, ContactPageState &state, QWidget *parent)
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
    m_row = new QHBoxLayout(inner);
    m_row->setContentsMargins(24, 24, 24, 24);
    m_row->setSpacing(24);
    m_profile = new QWidget(inner);
    m_row->addWidget(m_profile, 0, Qt::AlignTop);

    auto *right = new QWidget(inner);
    m_rightColumn = new QVBoxLayout(right);
    m_rightColumn->setContentsMargins(0, 0, 0, 0);
    m_rightColumn->setSpacing(16);
    m_tabs = new UI::TabRow(right);
    m_rightColumn->addWidget(m_tabs);
    m_tab = new QWidget(right);
    m_rightColumn->addWidget(m_tab);
    m_rightColumn->addStretch(1);
    m_row->addWidget(right, 1);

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
    UI::swapPart(*m_row, m_profile, profileColumn(page));
    UI::swapPart(*m_rightColumn, m_tabs, tabRow(page));
    // Another tab is another thing shown: it opens at its top.
    UI::setShownThing(*m_scroll, m_state.tab);
    const QString shown = ContactTexts::tabShown(m_state.tab);
    auto *inPlace = dynamic_cast<UI::ValueView<ContactPage> *>(m_tab);
    if (inPlace && shown == m_tabShown)
        inPlace->showValue(page);
    else
        UI::swapPart(*m_rightColumn, m_tab, contactTab(shown, m_model, page, m_state, m_sheet, m_tab->parentWidget()));
    m_tabShown = shown;
    Q_EMIT pageShown();
}

QWidget *ContactDetailContent::profileColumn(const ContactPage &page)
{
    auto *left = new QWidget(m_profile->parentWidget());
    left->setFixedWidth(290);
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(12);
    leftColumn->addWidget(contactProfilePanel(
        m_model, page, [sheet = m_sheet] { sheet(ContactSheet::mail); }, left));
    auto *counts = new QHBoxLayout;
    counts->setSpacing(8);
    counts->addWidget(UI::miniCount(page.projects.size(), QStringLiteral("Projekte"), left));
    counts->addWidget(UI::miniCount(page.appointments.size(), QStringLiteral("Termine"), left));
    counts->addWidget(UI::miniCount(page.invoices.size(), QStringLiteral("Belege"), left));
    leftColumn->addLayout(counts);
    leftColumn->addStretch(1);
    return left;
}

UI::TabRow *ContactDetailContent::tabRow(const ContactPage &page)
{
    auto *tabs = new UI::TabRow(m_tabs->parentWidget());
    const Tab entries[] = {{"aktivitaet", "Aktivität", std::nullopt},
                           {"kommunikation", "Kommunikation", std::nullopt},
                           {"termine", "Termine", page.appointments.size()},
                           {"zahlungen", "Zahlungen", page.invoices.size()},
                           {"projekte", "Projekte", page.projects.size()},
                           {"notizen", "Notizen", page.contact.notes.size()},
                           {"bearbeiten", "Bearbeiten", std::nullopt}};
    const QString shown = ContactTexts::tabShown(m_state.tab);
    for (const Tab &entry : entries) {
        QString title = QString::fromUtf8(entry.title);
        if (entry.count)
            title += QStringLiteral(" (%1)").arg(*entry.count);
        const int index = tabs->addTab(title);
        tabs->setTabData(index, QString::fromLatin1(entry.key));
        if (shown == QLatin1String(entry.key))
            tabs->setCurrentIndex(index);
    }
    tabs->setToolTip(QStringLiteral("Bereich wählen"));
    connect(tabs, &UI::TabRow::currentChanged, this,
            [this, tabs](int index) { Q_EMIT tabChosen(tabs->tabData(index).toString()); });
    return tabs;
}

} // namespace Keldora
