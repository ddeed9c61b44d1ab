#include "Screens/WorkspaceViews/AutomationsView.h"

#include "ApplicationModel/SessionContext.h"
#include "Screens/WorkflowEditor/WorkflowCatalog.h"
#include "Screens/WorkflowEditor/WorkflowEditorSheet.h"
#include "Screens/WorkspaceViews/AutomationsModel.h"
#include "Screens/WorkspaceViews/WorkflowCard.h"
#include "Screens/WorkspaceViews/WorkflowCardTexts.h"
#include "UI/KeyText.h"
#include "UI/Loadable.h"
#include "UI/Menu.h"
#include "UI/PageEnter.h"
#include "UI/PageParts.h"
#include "UI/ScreenTitle.h"
#include "UI/SmallViews.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/Workflows.h"
#include "KeldoraAPI/Runtime/Codable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

struct AutomationsPage {
    Operations::WorkflowsPage::OutputOk::Body::JsonPayload::ResultPayload page;
    QString role;
};

namespace {

QCoro::Task<AutomationsPage> loadAutomationsPage(Client &api)
{
    // Both at once; the page decides first.
    auto paging = api.workflowsPage(Operations::WorkflowsPage::Input{});
    auto asking = api.accountMe(Operations::AccountMe::Input{});
    const auto page = co_await std::move(paging);
    auto result = page.ok().body.json().result;
    const auto me = co_await std::move(asking);
    co_return AutomationsPage{std::move(result), me.ok().body.json().result.user.role};
}

WorkflowNames namesOf(const AutomationsPage &page)
{
    WorkflowNames names;
    for (const auto &option : page.page.templateOptions) {
        if (!names.templates.contains(option.key))
            names.templates.insert(option.key, option.name);
    }
    for (const auto &option : page.page.stageOptions) {
        if (!names.stages.contains(option.key))
            names.stages.insert(option.key, option.label);
    }
    for (const auto &option : page.page.bookingTypeOptions) {
        if (!names.bookingTypes.contains(option.slug))
            names.bookingTypes.insert(option.slug, option.name);
    }
    return names;
}

bool canEdit(const QString &role)
{
    return role == u"owner" || role == u"admin";
}

// What a card shows: its automation, and of the page whether it may be changed and the names it uses.
struct ShownWorkflow {
    Components::Schemas::Workflow workflow;
    bool editing = false;
    WorkflowNames names;
    friend bool operator==(const ShownWorkflow &, const ShownWorkflow &) = default;
};

QList<ShownWorkflow> shownWorkflows(const AutomationsPage &page)
{
    const bool editing = canEdit(page.role);
    const WorkflowNames names = namesOf(page);
    QList<ShownWorkflow> shown;
    for (const auto &workflow : page.page.workflows)
        shown.append({workflow, editing, names});
    return shown;
}

QWidget *openingOverlay(QWidget *parent)
{
    auto *overlay = new UI::PageParts::Panel(16, UI::PageParts::Panel::Style::filled, parent);
    overlay->setObjectName(QStringLiteral("openingOverlay"));
    auto *layout = new QVBoxLayout(overlay);
    layout->setContentsMargins(24, 24, 24, 24);
    auto *busy = new QProgressBar(overlay);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedWidth(120);
    busy->setAccessibleName(QStringLiteral("Editor wird geladen"));
    layout->addWidget(busy);
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->hide();
    return overlay;
}

} // namespace

AutomationsView::AutomationsView(SessionContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_automations(new AutomationsModel(model, this))
    , m_loader(nullptr)
    , m_new(nullptr)
    , m_overlay(nullptr)
{
    setWindowTitle(QStringLiteral("Automatisierungen"));
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(UI::screenTitle(QStringLiteral("Automatisierungen"), bar));
    row->addStretch(1);
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    shortcut->setContext(Qt::WindowShortcut);
    m_new = UI::PageParts::toolbarButton(
        QStringLiteral("Neuer Workflow"), QStringLiteral("plus"),
        QStringLiteral("Neuer Workflow (%1) – leer oder aus einer Vorlage").arg(UI::keyText(shortcut->key())), bar);
    m_new->setObjectName(QStringLiteral("newWorkflow"));
    m_new->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new UI::Menu(m_new);
    menu->setToolTipsVisible(true);
    menu->entry(QStringLiteral("Leerer Workflow"), m_automations, [this] { m_automations->openBlank(); });
    menu->addSection(QStringLiteral("Vorlagen"));
    for (int index = 0; index < WorkflowCatalog::presets().size(); ++index) {
        const auto &preset = WorkflowCatalog::presets().at(index);
        QAction *entry = menu->entry(UI::literalTitle(preset.label), m_automations,
                                     [this, index] { m_automations->openPreset(index); });
        entry->setToolTip(preset.description);
    }
    m_new->setMenu(menu);
    m_new->hide(); // until the page shows who may create
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (m_new->isVisible())
            m_new->showMenu();
    });
    row->addWidget(m_new);

    m_loader = new UI::Loadable<AutomationsPage>(
        model, &loadAutomationsPage, [this](QWidget *host) { return content(host); }, QStringLiteral("WorkflowsPage"),
        this);
    m_loader->loadAgainOnChangeOf(
        {"workflows", "templates", "taskTemplates", "stages", "customFields", "bookingTypes"});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_loader, 1);

    m_overlay = openingOverlay(this);
    connect(m_automations, &AutomationsModel::openingChanged, this, [this] {
        m_overlay->setVisible(m_automations->opening());
        m_overlay->adjustSize();
        m_overlay->move((width() - m_overlay->width()) / 2, (height() - m_overlay->height()) / 2);
        m_overlay->raise();
    });
    connect(m_automations, &AutomationsModel::editorRequested, this,
            [this](const WorkflowDraft &draft, const WorkflowOptions &options) {
                Q_EMIT editorOpened(openWorkflowEditor(m_model, draft, options, this));
            });
}

UI::PartsView<AutomationsPage, QScrollArea> *AutomationsView::content(QWidget *host)
{
    auto *scroll = new UI::PartsView<AutomationsPage, QScrollArea>(host);
    UI::ValueParts<AutomationsPage> &parts = scroll->parts();
    parts.onValue([this](const AutomationsPage &page) {
        m_new->setVisible(canEdit(page.role));
        // The editor's data comes with the page: one read of what a change touched.
        const KeldoraAPI::JSONValue result = KeldoraAPI::JSONValue::fromJson(KeldoraAPI::encodeJson(page.page));
        if (const KeldoraAPI::JSONObject *fields = result.asObject())
            m_automations->take(*fields);
    });
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *canvas = new QWidget(scroll);
    auto *centre = new QHBoxLayout(canvas);
    centre->setContentsMargins(24, 24, 24, 24);
    auto *column = new QWidget(canvas);
    column->setMaximumWidth(1000);
    auto *rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    centre->addWidget(column, 1, Qt::AlignTop | Qt::AlignHCenter);

    QLabel *count = UI::PageParts::medium(QString(), column);
    count->setObjectName(QStringLiteral("workflowCount"));
    count->setForegroundRole(QPalette::PlaceholderText);
    parts.onValue([count](const AutomationsPage &page) {
        count->setText(QStringLiteral("Deine Workflows · %1 gesamt, %2 aktiv")
                           .arg(page.page.workflows.size())
                           .arg(page.page.activeCount));
    });
    rows->addWidget(count);
    rows->addWidget(parts.shownWhile(
        [](const AutomationsPage &page) { return page.page.workflows.isEmpty(); },
        UI::emptyHint(QStringLiteral("Noch keine Automatisierungen — im Flow-Builder anlegen."), column)));
    UI::RowColumn *cards = parts.rows(
        &shownWorkflows, [](const ShownWorkflow &shown) { return shown.workflow.id; },
        [this](const ShownWorkflow &shown, QWidget *parent) {
            return workflowCard(
                m_model, shown.workflow, shown.editing, shown.names,
                [this, id = shown.workflow.id] { m_automations->openExisting(id); }, parent);
        },
        column);
    cards->setSpacing(12);
    // A card enters once, when it comes.
    parts.onValue([cards](const AutomationsPage &) {
        const QList<QWidget *> shown = cards->rows();
        for (int index = 0; index < shown.size(); ++index)
            UI::pageEnter(shown.at(index), index);
    });
    rows->addWidget(cards);
    rows->addSpacing(4);
    QLabel *footnote = UI::captionLabel(
        QStringLiteral("Zusätzlich immer aktiv (ohne Workflow): Erstantwort-Entwürfe mit Verfügbarkeitsprüfung "
                       "und Terminkonflikt-Warnungen. Die automatischen Follow-ups steuerst du über den "
                       "Workflow „Automatische Follow-ups“."),
        column);
    footnote->setWordWrap(true);
    rows->addWidget(footnote);
    rows->addStretch(1);
    scroll->setWidget(canvas);
    return scroll;
}

} // namespace Keldora
