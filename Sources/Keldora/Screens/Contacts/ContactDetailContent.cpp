#include "ContactDetailContent.h"

#include "Application/AppModel.h"
#include "Sheets/EditSheets/ContactPage.h"
#include "Screens/Contacts/ContactProfilePanel.h"
#include "Screens/Contacts/ContactTabs.h"
#include "Screens/Contacts/ContactTexts.h"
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

ContactDetailContent::ContactDetailContent(AppModel &model, const ContactPage &page, ContactPageState &state,
                                           const QString &tab, QWidget *parent)
    : QWidget(parent)
    , m_tabs(new UI::TabRow(this))
{
    const SheetRequest sheet = [this](ContactSheet which) { Q_EMIT sheetRequested(which); };
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    // Another tab is another thing shown: it opens at its top.
    UI::setShownThing(*scroll, tab);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(scroll);
    inner->setMaximumWidth(1200);
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(24);

    auto *left = new QWidget(inner);
    left->setFixedWidth(290);
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(12);
    leftColumn->addWidget(contactProfilePanel(
        model, page, [sheet] { sheet(ContactSheet::mail); }, left));
    auto *counts = new QHBoxLayout;
    counts->setSpacing(8);
    counts->addWidget(UI::miniCount(page.projects.size(), QStringLiteral("Projekte"), left));
    counts->addWidget(UI::miniCount(page.appointments.size(), QStringLiteral("Termine"), left));
    counts->addWidget(UI::miniCount(page.invoices.size(), QStringLiteral("Belege"), left));
    leftColumn->addLayout(counts);
    leftColumn->addStretch(1);
    row->addWidget(left, 0, Qt::AlignTop);

    auto *right = new QWidget(inner);
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->setSpacing(16);
    const Tab tabs[] = {{"aktivitaet", "Aktivität", std::nullopt},
                        {"kommunikation", "Kommunikation", std::nullopt},
                        {"termine", "Termine", page.appointments.size()},
                        {"zahlungen", "Zahlungen", page.invoices.size()},
                        {"projekte", "Projekte", page.projects.size()},
                        {"notizen", "Notizen", page.contact.notes.size()},
                        {"bearbeiten", "Bearbeiten", std::nullopt}};
    const QString shown = ContactTexts::tabShown(tab);
    for (const Tab &entry : tabs) {
        QString title = QString::fromUtf8(entry.title);
        if (entry.count)
            title += QStringLiteral(" (%1)").arg(*entry.count);
        const int index = m_tabs->addTab(title);
        m_tabs->setTabData(index, QString::fromLatin1(entry.key));
        if (shown == QLatin1String(entry.key))
            m_tabs->setCurrentIndex(index);
    }
    m_tabs->setToolTip(QStringLiteral("Bereich wählen"));
    connect(m_tabs, &UI::TabRow::currentChanged, this,
            [this](int index) { Q_EMIT tabChosen(m_tabs->tabData(index).toString()); });
    rightColumn->addWidget(m_tabs);
    rightColumn->addWidget(contactTab(tab, model, page, state, sheet, right));
    rightColumn->addStretch(1);
    row->addWidget(right, 1);

    auto *centre = new QWidget(scroll);
    auto *centred = new QHBoxLayout(centre);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(inner);
    scroll->setWidget(centre);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

} // namespace Keldora
