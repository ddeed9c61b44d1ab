#include "AdminDeletionRequestsView.h"

#include "ApplicationModel/SessionContext.h"
#include "Screens/Admin/AdminCalls.h"
#include "Screens/Admin/AdminPage.h"
#include "Screens/Admin/AdminTexts.h"
#include "UI/AppSymbol.h"
#include "UI/Card.h"
#include "UI/ElidedLabel.h"
#include "UI/Loadable.h"
#include "UI/Perform.h"
#include "UI/SmallViews.h"
#include "UI/StatusChip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Keldora {

namespace {

// The raw calls pass no offline cache, so the quick cache-only first pass has nothing to offer: it
// is skipped, and only the call to the server shows the list.
struct NoCachedRequests : std::exception {
    const char *what() const noexcept override { return "deletion requests are never cached"; }
};

} // namespace

AdminDeletionRequestsView::AdminDeletionRequestsView(SessionContext &model, OpenTenant openTenant, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_openTenant(std::move(openTenant))
    , m_loader(nullptr)
{
    auto *loader = new UI::Loadable<QList<DeletionRequest>>(
        model,
        [model = &m_model](Client &api) -> QCoro::Task<QList<DeletionRequest>> {
            if (&api == &model->cachedApi())
                throw NoCachedRequests();
            return AdminCalls::deletionRequests(model->auth(), model->apiBase());
        },
        [this](QWidget *host) { return content(host); }, QStringLiteral("AdminDeletionRequests"), this);
    loader->loadAgainOnChangeOf({"admin"});
    m_loader = loader;
    AdminPage::fill(this, loader);
}

UI::PartsView<QList<DeletionRequest>, QScrollArea> *AdminDeletionRequestsView::content(QWidget *host)
{
    auto *scroll = new UI::PartsView<QList<DeletionRequest>, QScrollArea>(host);
    QVBoxLayout *column = nullptr;
    AdminPage::scrolling(*scroll, 16, column);
    QWidget *page = column->parentWidget();
    column->setSpacing(8);
    UI::ValueParts<QList<DeletionRequest>> &parts = scroll->parts();
    m_section = new UI::Card(DeletionRequestTexts::header({}), page);
    parts.onValue([section = m_section](const QList<DeletionRequest> &requests) {
        section->titleLabel()->setText(DeletionRequestTexts::header(requests));
    });
    m_section->body()->addWidget(
        parts.shownWhile([](const QList<DeletionRequest> &requests) { return requests.isEmpty(); },
                         UI::captionLabel(QStringLiteral("Keine Anträge"), m_section)));
    UI::RowColumn *rows =
        parts.rows([](const QList<DeletionRequest> &requests) { return requests; },
                   [](const DeletionRequest &request) { return request.id; },
                   [this](const DeletionRequest &request, QWidget *parent) { return row(request, parent); }, m_section);
    rows->setSpacing(m_section->body()->spacing());
    m_section->body()->addWidget(rows);
    column->addWidget(m_section);
    QLabel *footer = UI::captionLabel(DeletionRequestTexts::footer(), page);
    footer->setWordWrap(true);
    column->addWidget(footer);
    column->addStretch(1);
    return scroll;
}

QWidget *AdminDeletionRequestsView::row(const DeletionRequest &request, QWidget *parent)
{
    auto *entry = new QWidget(parent);
    auto *layout = new QHBoxLayout(entry);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(10);

    auto *icon = new UI::AppSymbol(DeletionRequestTexts::symbol(request), 13, entry);
    icon->setFixedWidth(18);
    icon->setToolTip(request.isOpen() ? QStringLiteral("Offener Antrag") : QStringLiteral("Erledigt"));
    if (request.isOpen()) {
        QPalette tint = icon->palette();
        tint.setColor(QPalette::WindowText, AdminTexts::red());
        icon->setPalette(tint);
    } else {
        icon->setForegroundRole(QPalette::PlaceholderText);
    }
    layout->addWidget(icon, 0, Qt::AlignTop);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto *title = new UI::ElidedLabel(DeletionRequestTexts::title(request), entry);
    QFont medium = title->font();
    medium.setWeight(QFont::Medium);
    title->setFont(medium);
    lines->addWidget(title);
    lines->addWidget(UI::asCaption(new UI::ElidedLabel(DeletionRequestTexts::subtitle(request), entry)));
    if (const std::optional<QString> reason = DeletionRequestTexts::reasonLine(request)) {
        QLabel *because = UI::captionLabel(*reason, entry);
        because->setWordWrap(true);
        lines->addWidget(because);
    }
    layout->addLayout(lines, 1);

    auto *open = new QPushButton(QStringLiteral("Workspace öffnen"), entry);
    open->setToolTip(QStringLiteral("Workspace-Details anzeigen"));
    connect(open, &QPushButton::clicked, this, [this, tenantId = request.tenantId] { m_openTenant(tenantId); });
    layout->addWidget(open, 0, Qt::AlignTop);
    if (request.isOpen()) {
        auto *done = new QPushButton(QStringLiteral("Als erledigt markieren"), entry);
        connect(done, &QPushButton::clicked, this, [this, id = request.id, done] { complete(id, done); });
        layout->addWidget(done, 0, Qt::AlignTop);
    } else {
        layout->addWidget(new UI::StatusChip(QStringLiteral("erledigt"), AdminTexts::green(), false, entry), 0,
                          Qt::AlignTop);
    }
    return entry;
}

void AdminDeletionRequestsView::complete(qint64 id, QPushButton *button)
{
    UI::perform(m_model, button, [auth = m_model.auth(), base = m_model.apiBase(), id] {
        return AdminCalls::completeDeletionRequest(auth, base, id);
    });
}

UI::LoadableBase *AdminDeletionRequestsView::loader() const
{
    return m_loader;
}

UI::Card *AdminDeletionRequestsView::section() const
{
    return m_section;
}

} // namespace Keldora
