// The tab "Termine": a new appointment on the project's date, the project's appointments to edit or
// delete.
#include "ApplicationModel/NavigationContext.h"
#include "Screens/Calendar/AppointmentDraft.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "Screens/ProjectPage/ProjectTabViews.h"
#include "Screens/ProjectPage/ProjectTexts.h"
#include "UI/PageParts.h"
#include "UI/Card.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Appointments/AppointmentsDelete.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using namespace UI::PageParts;
using Appointment = Components::Schemas::Appointment;

// One row with two actions: a click on the text edits, the button beside it deletes. The
// appointment is copied into the handlers because they run long after the caller's reference may
// be gone, while `actions` and `page` are references that must outlive the row.
QWidget *appointmentRow(ProjectPageActions &actions, const ProjectPage &page, const Appointment &appointment,
                        QWidget *parent)
{
    QWidget *row = borderedRow(parent);
    row->setObjectName(QStringLiteral("appointmentRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 10, 10, 10);
    auto *open = new QPushButton(row);
    open->setFlat(true);
    open->setToolTip(QStringLiteral("Termin bearbeiten"));
    open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *lines = new QVBoxLayout(open);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    lines->addWidget(medium(appointment.title, open));
    lines->addWidget(secondary(ProjectTexts::appointmentLine(appointment), open));
    // The labels lie on top of the button and would otherwise receive the mouse themselves; now a
    // click on the text reaches the button. The loop finds only labels that exist already, so it
    // has to follow both `addWidget` calls.
    for (QLabel *label : open->findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A push button works out its size from its own text and icon, here none, and not from a
    // layout inside it. Without this minimum the two lines would be cut off.
    open->setMinimumHeight(lines->sizeHint().height());
    QObject::connect(open, &QPushButton::clicked, row, [&actions, &page, appointment] {
        actions.openSheet(ProjectSheet::appointmentSheet(AppointmentDraft::fromAppointment(appointment)), page);
    });
    layout->addWidget(open, 1);
    QPushButton *remove = button(QStringLiteral("Löschen"), QString(), QString(), row);
    remove->setFlat(true);
    QObject::connect(
        remove, &QPushButton::clicked, row, [&actions, remove, id = appointment.id, title = appointment.title] {
            // The question names the title so that the user sees which appointment is meant. The
            // row is not removed here: the rows follow the appointments of the page shown.
            actions.runConfirmed(remove, QStringLiteral("Termin „") + title + QStringLiteral("“ löschen?"),
                                 [&api = actions.model().api(), id]() -> QCoro::Task<> {
                                     // A coroutine lambda leaves its captures in the lambda
                                     // object. `api` and `id` are both read before `co_await`; a
                                     // capture used after it would need that object to be still
                                     // alive.
                                     auto deleting =
                                         api.appointmentsDelete(Operations::AppointmentsDelete::InputBody{{.id = id}});
                                     const auto output = co_await std::move(deleting);
                                     output.ok();
                                 });
        });
    layout->addWidget(remove);
    return row;
}

} // namespace

// Built once, then fed through its parts. The click handlers and the row builder keep `page` by
// reference, so the caller's object must outlive the card.
QWidget *appointmentsTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    auto *card = new UI::PartsView<ProjectPage, UI::Card>(QStringLiteral("Termine"), parent);
    auto *top = new QHBoxLayout;
    top->addStretch(1);
    QPushButton *create = button(QStringLiteral("Termin anlegen"), QStringLiteral("plus"), QString(), card, true);
    // Date and project id are read at the click, not when the button is built, so the draft starts
    // from what `page` holds at that moment.
    QObject::connect(create, &QPushButton::clicked, card, [&actions, &page] {
        actions.openSheet(
            ProjectSheet::appointmentSheet(AppointmentDraft::forProject(page.project.eventDate, page.project.id)),
            page);
    });
    top->addWidget(create);
    card->body()->addLayout(top);
    UI::ValueParts<ProjectPage> &parts = card->parts();
    card->body()->addWidget(
        parts.shownWhile([](const ProjectPage &shown) { return shown.project.appointments.isEmpty(); },
                         secondary(QStringLiteral("Keine Termine."), card)));
    // Rows are told apart by the appointment's id, while the builder gets the whole appointment
    // for its texts and for the copies its handlers keep.
    UI::RowColumn *rows = parts.rows([](const ProjectPage &shown) { return shown.project.appointments; },
                                     [](const Appointment &appointment) { return appointment.id; },
                                     [&actions, &page](const Appointment &appointment, QWidget *row) {
                                         return appointmentRow(actions, page, appointment, row);
                                     },
                                     card);
    // The rows sit in a column of their own inside the card; taking over the card's spacing makes
    // them look like direct entries of it.
    rows->setSpacing(card->body()->spacing());
    card->body()->addWidget(rows);
    // Hands the first page to the hint and the rows registered above, so it must stay behind them.
    card->showValue(page);
    return card;
}

} // namespace Keldora
