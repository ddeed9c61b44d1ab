/*
 * Searches contacts as the user types and holds the one picked. An edit goes through queryEdited()
 * and the pause timer to search(), whose reply setHits() turns into rows; a click on a row calls
 * setSelection(), and showSelection() swaps the search page for the chosen name. m_generation ties
 * a reply to the text it was asked for. m_followed watches the chosen contact, calls drop() when
 * it is gone and lets setHits() filter out contacts known to be gone.
 */
#include "ContactSearchField.h"

#include "UI/ElidedButton.h"
#include "UI/ElidedLabel.h"
#include "UI/HitRoom.h"
#include "UI/PlainText.h"
#include "UI/ScreenContext.h"
#include "UI/SmallViews.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace Keldora {

namespace {

// Restyles the button and returns the same one, so it can wrap a new button in an initializer.
// Auto-default is switched off because Enter in a dialog could otherwise press such a button while
// the user types.
QPushButton *asLink(QPushButton *button)
{
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setStyleSheet(QStringLiteral("QPushButton { color: palette(link); text-align: left; padding: 2px 0; }"));
    return button;
}

} // namespace

// m_followed is declared last, so the widgets its callback uses exist before it is built and it is
// destroyed before the other members. m_hitRows starts without a parent and gets one when it is
// added to the list's layout below.
ContactSearchField::ContactSearchField(UI::ScreenContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(&context)
    , m_query(new QLineEdit(this))
    , m_pause(new QTimer(this))
    , m_pages(new QStackedWidget(this))
    , m_searching(new QWidget(m_pages))
    , m_hitList(new QWidget(m_searching))
    , m_hitRows(new QVBoxLayout)
    , m_noMatch(UI::captionLabel(QString(), m_hitList))
    , m_chosen(new QWidget(m_pages))
    , m_chosenName(new UI::ElidedLabel(QString(), m_chosen))
    , m_change(asLink(new QPushButton(QStringLiteral("Ändern"), m_chosen)))
    , m_goneNote(UI::captionLabel(QString(), m_hitList))
    , m_followed(context, *this, QStringLiteral("contacts"), [this](qint64 gone) { drop(gone); })
{
    m_goneNote->setWordWrap(true);
    m_goneNote->hide();
    m_query->setPlaceholderText(QStringLiteral("Name, E-Mail oder Telefon"));
    m_query->setAccessibleName(QStringLiteral("Kontakt"));
    // Each edit restarts this one-shot timer, so only a pause in typing leads to a search: edits
    // at 0, 100 and 200 ms give a single search at about 450 ms.
    m_pause->setSingleShot(true);
    m_pause->setInterval(pauseMilliseconds);

    // The note that the chosen contact went, the hits and the text that no contact has come in a room
    // of their own below the field, kept while there are none and scrolled when they need more, so
    // that nothing around the field moves under the pointer as a reply comes.
    auto *hitList = new QVBoxLayout(m_hitList);
    hitList->setContentsMargins(0, 0, 0, 0);
    hitList->setSpacing(0);
    hitList->addWidget(m_goneNote);
    m_hitRows->setSpacing(0);
    hitList->addLayout(m_hitRows);
    m_noMatch->setWordWrap(true);
    m_noMatch->hide();
    hitList->addWidget(m_noMatch);
    hitList->addStretch(1);
    // Never shown: it is styled like a hit row only to measure the height of one, from which the
    // room for roomedHits rows is made.
    QPushButton sample;
    QScrollArea *hits = UI::hitRoom(*m_hitList, roomedHits, asLink(&sample)->sizeHint().height(), m_searching);

    auto *searching = new QVBoxLayout(m_searching);
    searching->setContentsMargins(0, 0, 0, 0);
    searching->setSpacing(2);
    searching->addWidget(m_query);
    searching->addWidget(hits);

    // The contact chosen takes the place of the field and its hits, as high as they are.
    auto *chosen = new QHBoxLayout(m_chosen);
    chosen->setContentsMargins(0, 0, 0, 0);
    chosen->setAlignment(Qt::AlignTop);
    chosen->addWidget(m_chosenName);
    m_change->setToolTip(QStringLiteral("Anderen Kontakt wählen"));
    chosen->addWidget(m_change);
    chosen->addStretch(1);
    m_pages->addWidget(m_searching);
    m_pages->addWidget(m_chosen);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    // textEdited comes only from the user's own editing, so a text set by code does not start a
    // search.
    connect(m_query, &QLineEdit::textEdited, this, &ContactSearchField::queryEdited);
    // Text and generation are read together when the pause ends, so the number passed on belongs
    // to exactly this text.
    connect(m_pause, &QTimer::timeout, this, [this] { search(m_query->text(), m_generation); });
    connect(m_change, &QPushButton::clicked, this, [this] {
        setSelection(std::nullopt);
        queryEdited(); // the field is shown anew and searches its text again
    });
    showSelection();
}

// An equal selection returns early, so listeners hear only of real changes. The note about a gone
// contact is hidden only when a contact is chosen, not when the choice is cleared, because drop()
// shows it just before clearing. The signal goes out last, when the followed id and the visible
// page already fit the new selection.
void ContactSearchField::setSelection(std::optional<ContactChoice> selection)
{
    if (selection == m_selection)
        return;
    m_selection = std::move(selection);
    if (m_selection)
        m_goneNote->hide();
    m_followed.follow(m_selection ? std::optional(m_selection->id) : std::nullopt);
    showSelection();
    Q_EMIT selectionChanged();
}

// The gone contact is taken out of the old hits before the search page is shown again, so it
// cannot be picked while the new search is pending. queryEdited() then searches the text again, or
// empties the hits if the text is too short.
void ContactSearchField::drop(qint64 gone)
{
    m_goneNote->setText(UI::goneChoiceText(QStringLiteral("contacts")));
    m_goneNote->show();
    QList<Hit> offered = m_hits;
    offered.removeIf([gone](const Hit &hit) { return hit.id == gone; });
    setHits(std::move(offered));
    setSelection(std::nullopt);
    queryEdited();
}

QList<QPushButton *> ContactSearchField::hitButtons() const
{
    QList<QPushButton *> buttons;
    for (int i = 0; i < m_hitRows->count(); ++i)
        if (auto *button = qobject_cast<QPushButton *>(m_hitRows->itemAt(i)->widget()))
            buttons.append(button);
    return buttons;
}

QString ContactSearchField::hitText(const Hit &hit)
{
    return hit.email ? hit.name + QStringLiteral(" · ") + *hit.email : hit.name;
}

// The timer is stopped before the length check, so that cutting "Me" down to "M" also cancels the
// search still waiting. With two characters or more the earlier hits stay in view until the new
// reply replaces them.
void ContactSearchField::queryEdited()
{
    ++m_generation; // an answer on its way for an earlier text counts for nothing
    m_pause->stop();
    if (UI::characterCount(m_query->text()) < 2) {
        setHits({});
        return;
    }
    m_pause->start();
}

// The widget may be destroyed while the request runs, so after the wait only the coroutine's own
// variables may be used until self has been checked. The query is a copy for the same reason.
QCoro::Task<> ContactSearchField::search(QString query, quint64 generation)
{
    const QPointer<ContactSearchField> self(this);
    if (!m_context)
        co_return;
    QList<Hit> found;
    bool answered = false;
    try {
        Operations::ContactsList::Input input;
        input.body.payload = {.q = query, .limit = hitLimit};
        auto listing = m_context->api().contactsList(std::move(input));
        const auto output = co_await std::move(listing);
        for (const auto &item : output.ok().body.json().result.items)
            found.append({item.id, item.name, item.email});
        answered = true;
    } catch (...) {
        found.clear(); // silent: the list is simply empty
    }
    // self must be tested first, since the generation is read through it. A search started as
    // generation 3 is ignored once another edit has made it 4, even if its reply comes last.
    if (!self || generation != self->m_generation)
        co_return;
    // A failed search passes no searched text, which keeps the "Kein Kontakt" note hidden: that
    // note may appear only when the server has answered.
    self->setHits(std::move(found), answered ? query : QString());
}

void ContactSearchField::setHits(QList<Hit> hits, const QString &searched)
{
    m_hits = std::move(hits);
    // A reply can still list a contact already known to be gone. Filtering comes before the
    // visibility check below, so the note also appears when the only hit was such a contact.
    m_hits.removeIf([this](const Hit &hit) { return m_followed.isGone(hit.id); });
    m_noMatch->setText(
        QStringLiteral("Kein Kontakt passt zu „%1“. Wähle einen vorhandenen Kontakt – neue Kontakte legst du "
                       "unter „Kontakte“ an.")
            .arg(searched));
    m_noMatch->setVisible(m_hits.isEmpty() && !searched.isEmpty());
    // takeAt() hands over the layout item, and deleting that does not delete its widget, so both
    // are deleted here.
    while (QLayoutItem *item = m_hitRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Hit &hit : std::as_const(m_hits)) {
        QPushButton *row = asLink(new UI::ElidedButton(hitText(hit), m_hitList));
        // The choice is captured by value and does not depend on m_hits, which later replies
        // replace. setSelection() itself leaves the rows alone, so it does not delete the button
        // whose click is being handled.
        connect(row, &QPushButton::clicked, this,
                [this, choice = ContactChoice{hit.id, hit.name}] { setSelection(choice); });
        m_hitRows->addWidget(row);
    }
}

void ContactSearchField::showSelection()
{
    m_pages->setCurrentWidget(m_selection ? m_chosen : m_searching);
    m_chosenName->setText(m_selection ? m_selection->name : QString());
}

} // namespace Keldora
