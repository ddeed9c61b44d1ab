#include "ProjectFormSheet.h"

#include "ApplicationModel/NavigationContext.h"
#include "Sheets/SaveThenOpen.h"
#include "Sheets/EditSheets/ContactSearchField.h"
#include "Sheets/IdPicker.h"
#include "UI/DayPicker.h"
#include "UI/KeptRoom.h"
#include "UI/SmallViews.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Settings/SettingsGet.h"
#include "KeldoraKit/CalendarMath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace Keldora {

ProjectFormSheet::ProjectFormSheet(NavigationContext &model, ProjectDraft draft, QWidget *parent)
    : SheetForm(draft.projectId ? QStringLiteral("Projekt bearbeiten") : QStringLiteral("Neues Projekt"),
                draft.projectId ? QStringLiteral("Sichern") : QStringLiteral("Anlegen"), 480, parent)
    , m_model(&model)
    , m_draft(std::move(draft))
    , m_contact(new ContactSearchField(model, this))
    , m_title(new QLineEdit(m_draft.title, this))
    , m_category(new QComboBox(this))
    , m_hasDate(new QCheckBox(QStringLiteral("Datum"), this))
    , m_date(UI::momentPicker(m_draft.eventDate, this))
    , m_clock(*m_date, KeldoraKit::CalendarMath::Clock::studio, m_draft.eventDate,
              m_draft.hasDate ? std::optional(m_draft.eventDate) : std::nullopt)
    , m_location(new QLineEdit(m_draft.location, this))
{
    m_contact->setSelection(m_draft.contact);
    UI::fitEntriesFromOutside(*m_category);
    if (model.meta())
        for (const auto &category : model.meta()->categories)
            m_category->addItem(category.label, category.key);
    // The one rule for a new project's category: the default "sonstige" becomes "sonstiges" exactly
    // when the workspace lists that key and not "sonstige"; no other key is ever swapped.
    const QString spelledOut = QStringLiteral("sonstiges");
    if (!m_draft.projectId && m_draft.category == u"sonstige" && m_category->findData(m_draft.category) < 0
        && m_category->findData(spelledOut) >= 0)
        m_draft.category = spelledOut;
    // Any other key the workspace does not list stays as it is, shown by itself.
    if (m_category->findData(m_draft.category) < 0)
        m_category->addItem(m_draft.category, m_draft.category);
    m_category->setCurrentIndex(m_category->findData(m_draft.category));
    m_hasDate->setChecked(m_draft.hasDate);

    form()->addRow(QStringLiteral("Kontakt"), m_contact);
    form()->addRow(QStringLiteral("Titel"), m_title);
    form()->addRow(QStringLiteral("Kategorie"), m_category);
    form()->addRow(QString(), m_hasDate);
    form()->addRow(QStringLiteral("Termin"), m_date);
    m_dateRefusal = addRefusalRow();
    form()->addRow(QStringLiteral("Ort"), m_location);
    if (!m_draft.projectId) {
        m_package = IdPicker::make(QStringLiteral("Kein Paket"), {}, this);
        form()->addRow(QStringLiteral("Paket"), m_package);
        m_inquiry = multiLineField(3, 8, this);
        m_inquiry->setPlainText(m_draft.inquiryText);
        form()->addRow(QStringLiteral("Anfrage / Notiz"), m_inquiry);
        connect(m_package, &QComboBox::currentIndexChanged, this, &ProjectFormSheet::readFields);
        connect(m_inquiry, &QPlainTextEdit::textChanged, this, &ProjectFormSheet::readFields);
        loadPackages();
    }
    UI::showRowKeepingRoom(*form(), *m_date, m_draft.hasDate);

    connect(m_contact, &ContactSearchField::selectionChanged, this, &ProjectFormSheet::readFields);
    connect(m_title, &QLineEdit::textChanged, this, &ProjectFormSheet::readFields);
    connect(m_category, &QComboBox::currentIndexChanged, this, &ProjectFormSheet::readFields);
    connect(m_hasDate, &QCheckBox::toggled, this, [this](bool on) {
        UI::showRowKeepingRoom(*form(), *m_date, on);
        readFields();
    });
    connect(m_date, &QDateTimeEdit::dateTimeChanged, this, &ProjectFormSheet::readFields);
    connect(m_date, &QDateTimeEdit::editingFinished, this, &ProjectFormSheet::readFields);
    connect(m_location, &QLineEdit::textChanged, this, &ProjectFormSheet::readFields);
    setSaveAction([this] {
        return saveThenOpen(
            m_model, [draft = m_draft](Client &api) { return saveProject(api, draft); }, SidebarItem::projects,
            &Route::project);
    });
    readFields();
    if (m_draft.projectId)
        showsRecord(model, UI::RecordRef{QStringLiteral("projects"), *m_draft.projectId});
}

QCoro::Task<> ProjectFormSheet::loadPackages()
{
    const QPointer<ProjectFormSheet> self(this);
    QList<IdPicker::Entry> packages;
    try {
        auto reading = m_model->api().settingsGet(Operations::SettingsGet::Input{});
        const auto output = co_await std::move(reading);
        for (const auto &package : output.ok().body.json().result.packages)
            packages.append({package.id, package.name});
    } catch (...) {
        co_return; // silent: only "Kein Paket" is offered
    }
    if (!self || !self->m_package)
        co_return;
    for (const IdPicker::Entry &package : std::as_const(packages))
        self->m_package->addItem(package.text, package.id);
    IdPicker::choose(*self->m_package, self->m_draft.packageId);
}

void ProjectFormSheet::readFields()
{
    m_draft.contact = m_contact->selection();
    m_draft.title = m_title->text();
    m_draft.category = m_category->currentData().toString();
    m_draft.hasDate = m_hasDate->isChecked();
    const std::optional<QDateTime> picked = m_clock.picked();
    if (picked)
        m_draft.eventDate = *picked;
    m_draft.location = m_location->text();
    if (m_package)
        m_draft.packageId = IdPicker::chosen(*m_package);
    if (m_inquiry)
        m_draft.inquiryText = m_inquiry->toPlainText();
    showClock(picked);
    setCanSave(m_draft.canSave() && (picked || !m_draft.hasDate));
}

void ProjectFormSheet::showClock(const std::optional<QDateTime> &picked)
{
    showRefusal(m_dateRefusal, m_draft.hasDate ? m_clock.refusal() : QString());
    const bool sameClock = KeldoraKit::CalendarMath::studioClockIsLocal(picked.value_or(m_draft.eventDate));
    if (auto *label = qobject_cast<QLabel *>(UI::rowLabel(*form(), *m_date)))
        label->setText(sameClock ? QStringLiteral("Termin") : QStringLiteral("Termin (Studiozeit)"));
}

QDialog *openProjectSheet(NavigationContext &model, ProjectDraft draft, QWidget *parent)
{
    return presentSheet(new ProjectFormSheet(model, std::move(draft), parent));
}

} // namespace Keldora
