#include "ContactTabs.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Contacts/ContactMessageRow.h"
#include "Sheets/EditSheets/ContactPage.h"
#include "Screens/Contacts/ContactTexts.h"
#include "UI/ActivityTimelineView.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/ElidedLabel.h"
#include "UI/Format.h"
#include "UI/InvoiceLine.h"
#include "UI/NoteBody.h"
#include "UI/NoteBodyModel.h"
#include "Screens/Contacts/ContactPageState.h"
#include "UI/NoteColumn.h"
#include "UI/Perform.h"
#include "UI/ValueParts.h"
#include "UI/RowsById.h"
#include "UI/SmallViews.h"
#include "UI/StatusChip.h"
#include "UI/ViewPlace.h"
#include "UI/WorkflowRunRow.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Notes/NotesDelete.h"
#include "KeldoraKit/CalendarMath.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

QList<UI::InvoiceLine> invoiceLines(const ContactPage &page)
{
    using Type = Components::Schemas::InvoiceSummary::_TypePayload;
    QList<UI::InvoiceLine> lines;
    lines.reserve(page.invoices.size());
    for (const auto &invoice : page.invoices) {
        lines.append({.id = invoice.id,
                      .title = ContactTexts::documentTitle(invoice._type == Type::angebot, invoice.number),
                      .date = UI::Format::calendarDate(invoice.issueDate),
                      .gross = invoice.grossCents,
                      .status = QString::fromLatin1(rawValues(invoice.status)[size_t(invoice.status)])});
    }
    return lines;
}

namespace {

using Contact = ContactPage::ContactPayload;

QLabel *medium(const QString &text, QWidget *parent)
{
    auto *label = new UI::ElidedLabel(text, parent);
    QFont font = label->font();
    font.setWeight(QFont::Medium);
    label->setFont(font);
    return label;
}

// A row with a button at its right edge.
QWidget *actionRow(const QString &text, std::function<void()> action, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    auto *button =
        new QPushButton(UI::AppSymbol::icon(QStringLiteral("plus"), 12, {QPalette::ButtonText, row}), text, row);
    QObject::connect(button, &QPushButton::clicked, row, std::move(action));
    layout->addWidget(button);
    return row;
}

QFrame *bordered(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

QWidget *activityTab(const ContactPage &page, QWidget *parent)
{
    auto *card = new UI::PartsView<ContactPage, QGroupBox>(QStringLiteral("Aktivitätenverlauf"), parent);
    auto *layout = new QVBoxLayout(card);
    auto *timeline = new UI::ActivityTimelineView({}, card);
    layout->addWidget(timeline);
    // A contact's timeline leads nowhere.
    card->parts().onValue(
        [timeline](const ContactPage &shown) { timeline->setEvents(UI::ActivityItem::unlinked(shown.activity)); });
    card->showValue(page);
    return card;
}

ContactMessage shownMessage(const Contact::MessagesPayloadPayload &message)
{
    using Direction = Contact::MessagesPayloadPayload::DirectionPayload;
    return {.id = message.id,
            .incoming = message.direction == Direction::eingehend,
            .status = QString::fromLatin1(rawValues(message.status)[size_t(message.status)]),
            .subject = message.subject,
            .sentAt = message.sentAt.value_or(message.createdAt),
            .openCount = message.openCount};
}

// The correspondence, taking each newer page in place: its rows are kept by message id, so an open
// message with its fetched body stays open through a reload.
class CommunicationTab final : public QWidget, public UI::ValueView<ContactPage> {
public:
    CommunicationTab(NavigationContext &model, ContactPageState &state, const SheetRequest &sheet, QWidget *parent)
        : QWidget(parent)
    {
        QVBoxLayout *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        auto *row = new QHBoxLayout;
        m_write =
            new QPushButton(UI::AppSymbol::icon(QStringLiteral("square.and.pencil"), 12, {QPalette::ButtonText, this}),
                            QStringLiteral("E-Mail schreiben"), this);
        QObject::connect(m_write, &QPushButton::clicked, this, [sheet] { sheet(ContactSheet::mail); });
        row->addWidget(m_write);
        row->addStretch(1);
        layout->addLayout(row);
        m_empty = UI::emptyHint(QStringLiteral("Noch keine Kommunikation."), this);
        layout->addWidget(m_empty);
        m_rows = new UI::RowsById<ContactMessage>(
            [](const ContactMessage &message) { return message.id; },
            [&model, &kept = state.messages](const ContactMessage &message, QWidget *parent) {
                auto *shown = new ContactMessageRow(model, kept, message, parent);
                UI::setPlaceAnchor(*shown, QStringLiteral("message:%1").arg(message.id));
                return shown;
            },
            this);
        m_rows->setSpacing(10);
        layout->addWidget(m_rows);
    }

    void showValue(const ContactPage &page) override
    {
        const bool hasAddress = page.contact.email.has_value();
        m_write->setEnabled(hasAddress);
        m_write->setToolTip(hasAddress ? QStringLiteral("E-Mail schreiben")
                                       : QStringLiteral("Für diesen Kontakt ist keine E-Mail-Adresse hinterlegt"));
        m_empty->setVisible(page.contact.messages.isEmpty());
        QList<ContactMessage> messages;
        messages.reserve(page.contact.messages.size());
        for (const auto &message : page.contact.messages)
            messages.append(shownMessage(message));
        m_rows->showValue(messages);
    }

private:
    QPushButton *m_write;
    QWidget *m_empty;
    UI::RowsById<ContactMessage> *m_rows;
};

QWidget *communicationTab(NavigationContext &model, const ContactPage &page, ContactPageState &state,
                          const SheetRequest &sheet, QWidget *parent)
{
    auto *tab = new CommunicationTab(model, state, sheet, parent);
    tab->showValue(page);
    return tab;
}

QWidget *appointmentRow(NavigationContext &model, const Components::Schemas::Appointment &appointment, QWidget *parent)
{
    QFrame *row = bordered(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(12);
    auto *symbol = new UI::AppSymbol(QStringLiteral("calendar"), 14, row);
    QPalette tinted = symbol->palette();
    tinted.setColor(QPalette::WindowText, UI::Color::keldora(row->palette()));
    symbol->setPalette(tinted);
    layout->addWidget(symbol);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(medium(appointment.title, row));
    QString when = appointment.allDay
        ? UI::Format::date(KeldoraKit::CalendarMath::startOfCalendarDate(appointment.startsAt))
        : UI::Format::dateTime(appointment.startsAt);
    if (appointment.location)
        when += QStringLiteral(" · ") + *appointment.location;
    texts->addWidget(UI::captionLabel(when, row));
    layout->addLayout(texts, 1);
    if (appointment.projectId) {
        auto *project = new QPushButton(QStringLiteral("Projekt"), row);
        project->setFlat(true);
        project->setToolTip(QStringLiteral("Projekt öffnen"));
        QObject::connect(project, &QPushButton::clicked, row, [&model, id = *appointment.projectId] {
            model.open(SidebarItem::projects, Route::project(id));
        });
        layout->addWidget(project);
    }
    return row;
}

QWidget *appointmentsTab(NavigationContext &model, const ContactPage &page, QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    auto *content = UI::partsColumn<ContactPage>(parent, layout, 8);
    UI::ValueParts<ContactPage> &parts = content->parts();
    layout->addWidget(parts.shownWhile([](const ContactPage &shown) { return shown.appointments.isEmpty(); },
                                       UI::emptyHint(QStringLiteral("Keine Termine."), content)));
    UI::RowColumn *rows = parts.rows([](const ContactPage &shown) { return shown.appointments; },
                                     [](const Components::Schemas::Appointment &appointment) { return appointment.id; },
                                     [&model](const Components::Schemas::Appointment &appointment, QWidget *parent) {
                                         return appointmentRow(model, appointment, parent);
                                     },
                                     content);
    rows->setSpacing(layout->spacing());
    layout->addWidget(rows);
    content->showValue(page);
    return content;
}

QWidget *paymentsTab(NavigationContext &model, const ContactPage &page, const SheetRequest &sheet, QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    auto *content = UI::partsColumn<ContactPage>(parent, layout, 8);
    UI::ValueParts<ContactPage> &parts = content->parts();
    layout->addWidget(actionRow(
        QStringLiteral("Beleg erstellen"), [sheet] { sheet(ContactSheet::receipt); }, content));
    layout->addWidget(parts.shownWhile([](const ContactPage &shown) { return shown.invoices.isEmpty(); },
                                       UI::emptyHint(QStringLiteral("Keine Angebote oder Rechnungen."), content)));
    UI::RowColumn *rows = parts.rows(
        &invoiceLines, [](const UI::InvoiceLine &line) { return line.id; },
        [&model](const UI::InvoiceLine &line, QWidget *parent) {
            auto *row = new UI::InvoiceLineRow(line, parent);
            QObject::connect(row, &UI::InvoiceLineRow::activated, row,
                             [&model](qint64 id) { model.open(SidebarItem::invoices, Route::invoice(id)); });
            return row;
        },
        content);
    rows->setSpacing(layout->spacing());
    layout->addWidget(rows);
    content->showValue(page);
    return content;
}

QWidget *projectRow(NavigationContext &model, const ContactPage::ProjectsPayloadPayload &entry, QWidget *parent)
{
    const auto &project = entry.project;
    auto *row = new QPushButton(parent);
    row->setFlat(true);
    row->setMinimumHeight(56);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 10, 10, 10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    titleRow->addWidget(medium(project.title, row));
    if (entry.involved) {
        auto *involved = new UI::StatusChip(QStringLiteral("Beteiligt"), UI::secondaryTint(*row), false, row);
        involved->setToolTip(
            QStringLiteral("Beteiligte Kunden – der Kontakt ist an diesem Projekt beteiligt, aber nicht Hauptkontakt"));
        titleRow->addWidget(involved);
    }
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    texts->addWidget(UI::captionLabel(
        project.eventDate ? UI::Format::eventDate(project.eventDate) : QStringLiteral("Datum offen"), row));
    layout->addLayout(texts, 1);
    const std::optional<KeldoraKit::Meta> &meta = model.meta();
    if (meta) {
        for (const auto &category : meta->categories) {
            if (category.key == project.category) {
                auto *chip = new UI::StatusChip(category.label, UI::Color::fromHex(category.color), true, row);
                chip->setToolTip(UI::plainToolTip(QStringLiteral("Kategorie: ") + category.label));
                layout->addWidget(chip);
                break;
            }
        }
    }
    const auto stage = meta ? meta->stage(project.status) : std::nullopt;
    auto *stageChip =
        new UI::StatusChip(stage ? stage->label : project.status,
                           UI::Color::fromHex(stage ? stage->color : QStringLiteral("#999999")), true, row);
    stageChip->setToolTip(UI::plainToolTip(QStringLiteral("Phase: ") + stageChip->fullText()));
    layout->addWidget(stageChip);
    QObject::connect(row, &QPushButton::clicked, row,
                     [&model, id = project.id] { model.open(SidebarItem::projects, Route::project(id)); });
    return row;
}

QWidget *projectsTab(NavigationContext &model, const ContactPage &page, const SheetRequest &sheet, QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    auto *content = UI::partsColumn<ContactPage>(parent, layout, 8);
    UI::ValueParts<ContactPage> &parts = content->parts();
    layout->addWidget(actionRow(
        QStringLiteral("Projekt anlegen"), [sheet] { sheet(ContactSheet::newProject); }, content));
    layout->addWidget(parts.shownWhile([](const ContactPage &shown) { return shown.projects.isEmpty(); },
                                       UI::emptyHint(QStringLiteral("Noch keine Projekte."), content)));
    UI::RowColumn *rows = parts.rows([](const ContactPage &shown) { return shown.projects; },
                                     [](const ContactPage::ProjectsPayloadPayload &entry) { return entry.project.id; },
                                     [&model](const ContactPage::ProjectsPayloadPayload &entry, QWidget *parent) {
                                         return projectRow(model, entry, parent);
                                     },
                                     content);
    rows->setSpacing(layout->spacing());
    layout->addWidget(rows);
    layout->addWidget(
        parts.rebuilt([](const ContactPage &shown) { return shown.workflowRuns; },
                      [&model, spacing = layout->spacing()](const auto &workflowRuns, QWidget *parent) -> QWidget * {
                          if (workflowRuns.isEmpty())
                              return UI::noPart(parent);
                          auto *runs = new QWidget(parent);
                          auto *column = new QVBoxLayout(runs);
                          column->setContentsMargins(0, 0, 0, 0);
                          column->setSpacing(spacing);
                          QLabel *heading = medium(QStringLiteral("Automatisierungen"), runs);
                          heading->setContentsMargins(0, 8, 0, 0);
                          column->addWidget(heading);
                          for (const auto &run : workflowRuns)
                              column->addWidget(UI::workflowRunRow(model, run, runs));
                          return runs;
                      },
                      content));
    content->showValue(page);
    return content;
}

QWidget *noteRow(NavigationContext &model, const Components::Schemas::Note &note, UI::NoteBodyModel &body,
                 QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new UI::NoteBody(body, row));
    texts->addWidget(UI::captionLabel(UI::Format::relative(note.createdAt), row));
    layout->addLayout(texts, 1);
    auto *remove = new QToolButton(row);
    remove->setAutoRaise(true);
    remove->setIcon(UI::AppSymbol::icon(QStringLiteral("trash"), 12, {QPalette::PlaceholderText, row}));
    remove->setToolTip(QStringLiteral("Notiz löschen"));
    remove->setAccessibleName(QStringLiteral("Notiz löschen"));
    QObject::connect(remove, &QToolButton::clicked, row, [&model, remove, id = note.id] {
        UI::perform(model, remove, [&api = model.api(), id]() -> QCoro::Task<> {
            Operations::NotesDelete::Input input;
            input.body.payload = {.id = id};
            auto deleting = api.notesDelete(std::move(input));
            const auto output = co_await std::move(deleting);
            output.ok();
        });
    });
    layout->addWidget(remove, 0, Qt::AlignTop);
    // A note deleted elsewhere has nothing left to delete.
    const auto showRemove = [remove, &body] { remove->setVisible(!body.isGone()); };
    showRemove();
    QObject::connect(&body, &UI::NoteBodyModel::changed, remove, showRemove);
    return row;
}

// The notes, taking each newer page in place (see UI::NoteColumn), with "Notiz hinzufügen …" below.
QWidget *notesTab(NavigationContext &model, const ContactPage &page, ContactPageState &state, const SheetRequest &sheet,
                  QWidget *parent)
{
    auto *card = new UI::PartsView<ContactPage, QGroupBox>(QStringLiteral("Notizen"), parent);
    auto *layout = new QVBoxLayout(card);
    auto *notes = new UI::NoteColumn(
        model, state.notes, UI::captionLabel(QStringLiteral("Noch keine Notizen."), card),
        [&model](const Components::Schemas::Note &note, UI::NoteBodyModel &body, QWidget *parent) {
            return noteRow(model, note, body, parent);
        },
        card);
    card->parts().onValue(
        [notes](const ContactPage &shown) { notes->showNotes({.contactId = shown.contact.id}, shown.contact.notes); });
    layout->addWidget(notes);
    auto *add = new QPushButton(QStringLiteral("Notiz hinzufügen …"), card);
    QObject::connect(add, &QPushButton::clicked, card, [sheet] { sheet(ContactSheet::note); });
    layout->addWidget(add, 0, Qt::AlignLeft);
    card->showValue(page);
    return card;
}

// The contact's data, built once: each fact is set in place, so that text selected in one stays so.
QWidget *contactData(UI::ValueParts<ContactPage> &parts, const SheetRequest &sheet, QWidget *parent)
{
    auto *data = new QGroupBox(QStringLiteral("Kontaktdaten"), parent);
    auto *form = new QFormLayout(data);
    auto *name = new UI::ElidedLabel(QString(), data);
    form->addRow(QStringLiteral("Name"), name);
    const auto fact = [form, data](const QString &title) {
        QLabel *value = UI::plainLabel(QString(), data);
        form->addRow(title, value);
        return value;
    };
    QLabel *partner = fact(QStringLiteral("Partner:in"));
    QLabel *email = fact(QStringLiteral("E-Mail"));
    QLabel *phone = fact(QStringLiteral("Telefon"));
    QLabel *address = fact(QStringLiteral("Adresse"));
    QLabel *source = fact(QStringLiteral("Herkunft"));
    QLabel *tags = fact(QStringLiteral("Tags"));
    parts.onValue([=](const ContactPage &shown) {
        const Contact &contact = shown.contact;
        const auto orDash = [](const std::optional<QString> &value) { return value.value_or(QStringLiteral("—")); };
        name->setFullText(contact.name);
        form->setRowVisible(partner, contact.partnerName.has_value());
        partner->setText(contact.partnerName.value_or(QString()));
        email->setText(orDash(contact.email));
        phone->setText(orDash(contact.phone));
        address->setText(orDash(contact.address));
        source->setText(orDash(contact.source));
        tags->setText(contact.tags.isEmpty() ? QStringLiteral("—") : contact.tags.join(QStringLiteral(", ")));
    });
    auto *edit = new QPushButton(QStringLiteral("Bearbeiten …"), data);
    edit->setDefault(true);
    QObject::connect(edit, &QPushButton::clicked, data, [sheet] { sheet(ContactSheet::edit); });
    form->addRow(edit);
    return data;
}

QWidget *customFieldsCard(const ContactPage &page, const SheetRequest &sheet, QWidget *parent)
{
    if (page.fieldDefinitions.isEmpty())
        return UI::noPart(parent);
    const Contact &contact = page.contact;
    auto *fields = new QGroupBox(QStringLiteral("Eigene Felder"), parent);
    auto *values = new QFormLayout(fields);
    for (const auto &definition : page.fieldDefinitions) {
        const KeldoraAPI::JSONValue *value = nullptr;
        if (contact.customFields) {
            const auto found = contact.customFields->additionalProperties.constFind(definition.key);
            if (found != contact.customFields->additionalProperties.constEnd())
                value = &*found;
        }
        values->addRow(UI::plainLabel(definition.label, fields),
                       UI::plainLabel(ContactTexts::customValue(value), fields));
    }
    auto *editFields = new QPushButton(QStringLiteral("Bearbeiten …"), fields);
    editFields->setAccessibleName(QStringLiteral("Eigene Felder bearbeiten"));
    QObject::connect(editFields, &QPushButton::clicked, fields, [sheet] { sheet(ContactSheet::customFields); });
    values->addRow(editFields);
    return fields;
}

QWidget *editTab(const ContactPage &page, const SheetRequest &sheet, QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    auto *content = UI::partsColumn<ContactPage>(parent, layout, 16);
    UI::ValueParts<ContactPage> &parts = content->parts();
    layout->addWidget(contactData(parts, sheet, content));
    layout->addWidget(parts.rebuilt(
        [](const ContactPage &shown) {
            ContactPage fields;
            fields.fieldDefinitions = shown.fieldDefinitions;
            fields.contact.customFields = shown.contact.customFields;
            return fields;
        },
        [sheet](const ContactPage &fields, QWidget *parent) { return customFieldsCard(fields, sheet, parent); },
        content));
    content->showValue(page);
    return content;
}

} // namespace

QWidget *contactTab(const QString &key, NavigationContext &model, const ContactPage &page, ContactPageState &state,
                    const SheetRequest &sheet, QWidget *parent)
{
    const QString shown = ContactTexts::tabShown(key);
    if (shown == QLatin1String("kommunikation"))
        return communicationTab(model, page, state, sheet, parent);
    if (shown == QLatin1String("termine"))
        return appointmentsTab(model, page, parent);
    if (shown == QLatin1String("zahlungen"))
        return paymentsTab(model, page, sheet, parent);
    if (shown == QLatin1String("projekte"))
        return projectsTab(model, page, sheet, parent);
    if (shown == QLatin1String("notizen"))
        return notesTab(model, page, state, sheet, parent);
    if (shown == QLatin1String("bearbeiten"))
        return editTab(page, sheet, parent);
    return activityTab(page, parent);
}

} // namespace Keldora
