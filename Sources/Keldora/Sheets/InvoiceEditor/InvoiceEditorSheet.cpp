#include "InvoiceEditorSheet.h"

#include "ApplicationModel/NavigationContext.h"
#include "Sheets/InvoiceEditor/InvoiceEditorLoad.h"
#include "Sheets/InvoiceEditor/InvoiceItemsSection.h"
#include "Sheets/InvoiceEditor/InvoicePlanSections.h"
#include "Sheets/InvoiceEditor/InvoiceTaxSection.h"
#include "Sheets/InvoiceEditor/InvoiceTermsSections.h"
#include "Sheets/SaveThenOpen.h"
#include "UI/Format.h"
#include "UI/KeptNotice.h"
#include "UI/LoadFailure.h"
#include "UI/SmallViews.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Invoices/InvoicesSave.h"
#include "KeldoraAPI/Runtime/Codable.h"
#include "KeldoraAPI/Schemas/InvoiceDetail.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/Models.h"
#include "KeldoraKit/PlanRecode.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Keldora {

namespace {

enum Page { loadingPage, failurePage, formPage };

struct SavedId {
    qint64 id{};
    enum class CodingKeys { id };
    friend constexpr auto rawValues(CodingKeys) { return std::array<std::string_view, 1>{"id"}; }
    static constexpr auto codingFields() { return std::tuple{&SavedId::id}; }
    static constexpr auto codingExtraKeys = KeldoraAPI::ExtraKeys::ignore;
};

// Sends the body: through the typed call, or, when it carries "paymentPlan": null, through the raw
// call that keeps the null. Answers the id of a document that was new.
QCoro::Task<std::optional<qint64>> sendDocument(QPointer<NavigationContext> model, KeldoraAPI::JSONValue body,
                                                bool planAsNull, bool isNew)
{
    qint64 id = 0;
    if (planAsNull) {
        const auto auth = model->auth();
        auto saving = auth->rpc<SavedId>(QStringLiteral("invoices.save"), std::move(body), model->apiBase());
        id = (co_await std::move(saving)).id;
    } else {
        using Payload = Operations::InvoicesSave::InputBody::JsonPayload;
        const std::optional<Payload> payload = KeldoraKit::PaymentPlanMath::recode<Payload>(body);
        if (!payload)
            throw KeldoraKit::APIError(400, QStringLiteral("input"), QStringLiteral("Ungültige Eingabe."));
        auto saving = model->api().invoicesSave(Operations::InvoicesSave::InputBody{*payload});
        const auto output = co_await std::move(saving);
        id = output.ok().body.json().result.id;
    }
    co_return isNew ? std::optional(id) : std::nullopt;
}

QGroupBox *textSection(const QString &title, const QString &placeholder, QPlainTextEdit *field, QWidget *parent)
{
    auto *section = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(section);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    layout->addWidget(field);
    return section;
}

} // namespace

InvoiceEditorSheet::InvoiceEditorSheet(NavigationContext &model, InvoiceEditorRequest request, QWidget *parent)
    : SheetForm(QString(), QStringLiteral("Sichern"), 760, parent)
    , m_model(&model)
    , m_draft(std::move(request))
    , m_pages(new QStackedWidget(this))
    , m_failure(new UI::LoadFailure(this))
    , m_total(new QLabel(this))
{
    m_draft.tax = model.tax();
    auto *progress = new QProgressBar(m_pages);
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumWidth(120);
    auto *loading = new QWidget(m_pages);
    auto *loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(progress, 0, Qt::AlignCenter);
    m_pages->addWidget(loading);
    m_pages->addWidget(m_failure);
    m_pages->addWidget(buildForm());
    form()->setContentsMargins(0, 8, 0, 0);
    form()->addRow(m_pages);

    QFont headline = m_total->font();
    headline.setBold(true);
    m_total->setFont(headline);
    addFooterWidget(m_total);

    const int available = parent && parent->window() ? parent->window()->height() - 40 : 780;
    resize(760, std::clamp(available, 480, 780));
    connect(m_failure, &UI::LoadFailure::actionTriggered, this, [this] { load(); });
    connect(&model, &NavigationContext::taxChanged, this, [this] {
        if (!m_model)
            return;
        m_draft.tax = m_model->tax();
        showDraft();
    });
    setSaveAction([this] {
        return saveThenOpen(
            m_model,
            [model = m_model, body = m_draft.body(), planAsNull = m_draft.sendsPlanAsNull(),
             isNew = !m_draft.invoiceId](Client &) { return sendDocument(model, body, planAsNull, isNew); },
            SidebarItem::invoices, &Route::invoice);
    });
    showDraft();
    load();
}

QWidget *InvoiceEditorSheet::buildForm()
{
    auto *scroll = new QScrollArea(m_pages);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 4, 20, 12);
    layout->setSpacing(12);

    m_intro = multiLineField(2, 5, content);
    m_notes = multiLineField(2, 5, content);
    m_items = new InvoiceItemsSection(m_draft, content);
    m_tax = new InvoiceTaxSection(m_draft, content);
    m_plan = new InvoicePlanSection(m_draft, content);
    m_rates = new InvoiceRatesSection(m_draft, content);
    m_terms = new InvoiceTermsSection(m_draft, content);
    m_sum = new InvoiceSumSection(m_draft, content);
    m_sections = {m_items, m_tax, m_plan, m_rates, m_terms, m_sum};

    layout->addWidget(headerGroup(content));
    layout->addWidget(
        textSection(QStringLiteral("Einleitung"), QStringLiteral("Text über den Positionen"), m_intro, content));
    for (InvoiceEditorSection *section : m_sections)
        layout->addWidget(section);
    layout->addWidget(
        textSection(QStringLiteral("Schlusstext"), QStringLiteral("Zahlungsbedingungen, Hinweise"), m_notes, content));
    layout->addStretch(1);
    scroll->setWidget(content);

    for (InvoiceEditorSection *section : m_sections)
        connect(section, &InvoiceEditorSection::edited, this, &InvoiceEditorSheet::showDraft);
    connect(m_intro, &QPlainTextEdit::textChanged, this, [this] {
        m_draft.intro = m_intro->toPlainText();
        showDraft();
    });
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        m_draft.notes = m_notes->toPlainText();
        showDraft();
    });
    return scroll;
}

QWidget *InvoiceEditorSheet::headerGroup(QWidget *parent)
{
    auto *group = new QGroupBox(parent);
    auto *rows = new QFormLayout(group);
    rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_kind = segmentedControl({QStringLiteral("Angebot"), QStringLiteral("Rechnung")}, group);
    auto *kindRow = new QHBoxLayout;
    kindRow->setSpacing(0);
    for (QAbstractButton *segment : m_kind->buttons())
        kindRow->addWidget(segment);
    kindRow->addStretch(1);
    rows->addRow(QStringLiteral("Art"), kindRow);
    m_customer = new QComboBox(group);
    m_customer->setAccessibleName(QStringLiteral("Kunde"));
    rows->addRow(QStringLiteral("Kunde"), m_customer);
    m_project = new QComboBox(group);
    m_project->setAccessibleName(QStringLiteral("Projekt"));
    rows->addRow(QStringLiteral("Projekt"), m_project);
    // The note that a choice went comes in room kept for it, so that the positions below stay put.
    m_choiceGone = new UI::KeptNotice(
        group, {UI::goneChoiceText(QStringLiteral("contacts")), UI::goneChoiceText(QStringLiteral("projects"))});
    UI::asCaption(m_choiceGone);
    m_choiceGone->addTo(*rows);
    m_customerFollowed.emplace(*m_model, *m_customer, QStringLiteral("contacts"),
                               [this](qint64 id) { dropChoice(QStringLiteral("contacts"), id); });
    m_projectFollowed.emplace(*m_model, *m_project, QStringLiteral("projects"),
                              [this](qint64 id) { dropChoice(QStringLiteral("projects"), id); });

    connect(m_kind, &QButtonGroup::idClicked, this, [this](int id) {
        m_draft.type = id == 1 ? QStringLiteral("rechnung") : QStringLiteral("angebot");
        showDraft();
    });
    connect(m_customer, &QComboBox::activated, this, [this](int index) {
        const QVariant id = m_customer->itemData(index);
        m_draft.chooseContact(id.isValid() ? std::optional(id.toLongLong()) : std::nullopt);
        showDraft();
    });
    connect(m_project, &QComboBox::activated, this, [this](int index) {
        const QVariant id = m_project->itemData(index);
        m_draft.projectId = id.isValid() ? std::optional(id.toLongLong()) : std::nullopt;
        showDraft();
    });
    return group;
}

QCoro::Task<> InvoiceEditorSheet::load()
{
    const QPointer<InvoiceEditorSheet> self(this);
    const QPointer<NavigationContext> model = m_model;
    if (!model)
        co_return;
    m_draft.loaded = false;
    m_draft.loadFailure.reset();
    showDraft();

    std::optional<EditorChoices> choices;
    try {
        choices = co_await loadEditorChoices(model->api());
    } catch (...) {
    }
    if (!self || !model)
        co_return;
    if (choices) {
        m_draft.catalog = std::move(choices->catalog);
        m_draft.contacts = std::move(choices->contacts);
    }
    co_await model->loadTax();
    if (!self || !model)
        co_return;
    m_draft.tax = model->tax();

    if (m_draft.request.kind == InvoiceEditorRequest::Kind::edit) {
        std::optional<Components::Schemas::InvoiceDetail> document;
        std::exception_ptr failure;
        try {
            document = co_await loadEditorDocument(model->api(), m_draft.request.documentId);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (document)
            adoptDocument(m_draft, *document);
        else
            m_draft.loadFailure = KeldoraKit::errorMessage(failure);
    } else {
        std::optional<KeldoraKit::PaymentPlan> defaultPlan = co_await loadDefaultPlan(model->api());
        if (!self)
            co_return;
        startNewDocument(m_draft, std::move(defaultPlan));
    }
    m_draft.loaded = true;
    showDraft();
}

void InvoiceEditorSheet::showCustomers()
{
    const bool shown = m_draft.showsCustomerPickers();
    auto *rows = qobject_cast<QFormLayout *>(m_customer->parentWidget()->layout());
    rows->setRowVisible(m_customer, shown);
    const EditorContact *contact = m_draft.chosenContact();
    // The project's row keeps its room while the customer has none to offer, so that choosing a customer
    // moves none of the fields below.
    rows->setRowVisible(m_project, shown);
    m_project->setEnabled(contact && !contact->projects.isEmpty());
    // Chosen also where the opener fixed them and the pickers are hidden: the document is for them.
    m_customerFollowed->follow(m_draft.contactId);
    m_projectFollowed->follow(m_draft.projectId);
    if (!shown)
        return;
    {
        const QSignalBlocker blocker(m_customer);
        m_customer->clear();
        m_customer->addItem(QStringLiteral("Bitte wählen"));
        for (const EditorContact &entry : m_draft.contacts) {
            if (!m_customerFollowed->isGone(entry.id))
                m_customer->addItem(entry.name, entry.id);
        }
        m_customer->setCurrentIndex(m_draft.contactId ? std::max(0, m_customer->findData(*m_draft.contactId)) : 0);
    }
    const QSignalBlocker blocker(m_project);
    m_project->clear();
    m_project->addItem(QStringLiteral("Ohne Projekt"));
    if (contact)
        for (const EditorProject &project : contact->projects) {
            if (!m_projectFollowed->isGone(project.id))
                m_project->addItem(project.title, project.id);
        }
    m_project->setCurrentIndex(m_draft.projectId ? std::max(0, m_project->findData(*m_draft.projectId)) : 0);
}

void InvoiceEditorSheet::dropChoice(const QString &kind, qint64 id)
{
    if (kind == u"contacts") {
        m_draft.contacts.removeIf([id](const EditorContact &contact) { return contact.id == id; });
        if (m_draft.contactId == id)
            m_draft.chooseContact(std::nullopt);
    } else {
        for (EditorContact &contact : m_draft.contacts)
            contact.projects.removeIf([id](const EditorProject &project) { return project.id == id; });
        if (m_draft.projectId == id)
            m_draft.projectId.reset();
    }
    m_choiceGone->say(UI::goneChoiceText(kind));
    showDraft();
}

void InvoiceEditorSheet::showDraft()
{
    const QString title = m_draft.title();
    setTitle(title);
    m_pages->setCurrentIndex(m_draft.loadFailure ? failurePage : m_draft.loaded ? formPage : loadingPage);
    if (m_draft.loadFailure)
        m_failure->setDescription(*m_draft.loadFailure);
    m_total->setText(QStringLiteral("Gesamt: ") + UI::Format::price(m_draft.totals().grossCents));
    setCanSave(m_draft.canSave(QDate::currentDate()));
    if (!m_draft.loaded)
        return;

    chooseSegment(m_kind, m_draft.isInvoice() ? 1 : 0);
    const bool locked = m_draft.invoiceId.has_value();
    for (QAbstractButton *segment : m_kind->buttons()) {
        segment->setEnabled(!locked);
        segment->setToolTip(
            locked ? QStringLiteral("Die Belegart kann nachträglich nicht geändert werden — bitte neu erstellen.")
                   : QStringLiteral("Belegart"));
    }
    showCustomers();
    for (auto [field, text] : {std::pair{m_intro, m_draft.intro}, {m_notes, m_draft.notes}})
        if (field->toPlainText() != text) {
            const QSignalBlocker blocker(field);
            field->setPlainText(text);
        }
    m_plan->setVisible(m_draft.isOffer());
    m_rates->setVisible(m_draft.isInvoice());
    for (InvoiceEditorSection *section : m_sections)
        section->showDraft();
}

QDialog *openInvoiceEditor(NavigationContext &model, InvoiceEditorRequest request, QWidget *parent)
{
    return presentSheet(new InvoiceEditorSheet(model, std::move(request), parent));
}

} // namespace Keldora
