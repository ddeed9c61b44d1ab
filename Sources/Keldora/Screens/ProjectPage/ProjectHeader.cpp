#include "ProjectHeader.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/ProjectPage/PageCards.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "Screens/ProjectPage/ProjectTexts.h"
#include "UI/AppSymbol.h"
#include "UI/BesideOrBelow.h"
#include "UI/Color.h"
#include "UI/Desktop.h"
#include "UI/ElidedLabel.h"
#include "UI/Menu.h"
#include "UI/PageParts.h"
#include "UI/RebuiltRow.h"
#include "UI/SmallViews.h"
#include "UI/StatusChip.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects/ProjectsSetStatus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

void setStatus(ProjectPageActions &actions, QWidget *menuButton, qint64 id, QString status,
               std::optional<QString> lostReason)
{
    actions.run(menuButton,
                [&api = actions.model().api(), id, status = std::move(status),
                 lostReason = std::move(lostReason)]() -> QCoro::Task<> {
                    auto setting = api.projectsSetStatus(Operations::ProjectsSetStatus::InputBody{
                        {.id = id, .status = status, .lostReason = lostReason}});
                    const auto output = co_await std::move(setting);
                    output.ok();
                });
}

// The stage menu's entries as they read: the stages with the project's marked, and the lost reasons.
QStringList stageEntries(const ProjectPage &page, const std::optional<KeldoraKit::Meta> &meta)
{
    QStringList entries{page.project.status};
    for (const auto &stage : page.options.stages)
        entries << stage.key << stage.label << stage.kind;
    for (const auto &reason : meta ? meta->lostReasons : QList<KeldoraKit::Meta::Option>())
        entries << reason.key << reason.label;
    return entries;
}

} // namespace

// The stage menu: the current stage's label (or the raw status) tinted in its colour; one entry per
// stage option, the project's with a check mark; a lost stage as a submenu of the lost reasons. Its
// entries are made anew only when they read otherwise, so that an open menu stays open.
class StageMenu final : public QToolButton, public UI::ValueView<ProjectPage> {
public:
    StageMenu(ProjectPageActions &actions, QWidget *parent)
        : QToolButton(parent)
        , m_actions(actions)
        , m_menu(new UI::Menu(this))
    {
        setObjectName(QStringLiteral("stageMenu"));
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        setPopupMode(QToolButton::InstantPopup);
        setToolTip(QStringLiteral("Phase ändern"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setMenu(m_menu);
    }

    void showValue(const ProjectPage &page) override
    {
        const QColor tint = UI::Color::fromHex(ProjectTexts::stageColor(page));
        // A long stage name ends in "…"; the menu names every stage whole.
        setText(UI::literalTitle(fontMetrics().elidedText(ProjectTexts::stageText(page), Qt::ElideRight, 160)));
        setIcon(UI::AppSymbol::icon(QStringLiteral("circle.fill"), 9, {QPalette::ButtonText, this}));
        UI::PageParts::tint(this, tint, QPalette::ButtonText);
        const std::optional<KeldoraKit::Meta> &meta = m_actions.model().meta();
        QStringList entries = stageEntries(page, meta);
        if (entries == m_entries)
            return;
        m_entries = std::move(entries);
        m_menu->clear();
        ProjectPageActions &actions = m_actions;
        const qint64 id = page.project.id;
        for (const auto &stage : page.options.stages) {
            if (stage.kind == QLatin1String("verloren")) {
                UI::Menu *reasons = m_menu->subMenu(UI::literalTitle(stage.label));
                for (const auto &reason : meta ? meta->lostReasons : QList<KeldoraKit::Meta::Option>()) {
                    reasons->entry(UI::literalTitle(reason.label), this,
                                   [&actions, this, id, key = stage.key, reason = reason.key] {
                                       setStatus(actions, this, id, key, reason);
                                   });
                }
                continue;
            }
            QAction *entry = m_menu->entry(UI::literalTitle(stage.label), this, [&actions, this, id, key = stage.key] {
                setStatus(actions, this, id, key, std::nullopt);
            });
            if (stage.key == page.project.status)
                entry->setIcon(UI::AppSymbol::icon(QStringLiteral("checkmark"), 11, {QPalette::Text, this}));
        }
    }

private:
    ProjectPageActions &m_actions;
    UI::Menu *m_menu;
    QStringList m_entries;
};

// The category, the date, the place and the amount, as the header's second row shows them.
struct ProjectHeaderFacts {
    QString category;
    QString categoryColor;
    QString date;
    std::optional<QString> location;
    QString price;

    friend bool operator==(const ProjectHeaderFacts &, const ProjectHeaderFacts &) = default;
};

namespace {

ProjectHeaderFacts headerFacts(const ProjectPage &page, const std::optional<KeldoraKit::Meta> &meta)
{
    const auto &project = page.project;
    return {.category = ProjectTexts::categoryText(page),
            .categoryColor = ProjectTexts::categoryColor(page, meta ? &*meta : nullptr),
            .date = ProjectTexts::dateOrDash(project.eventDate),
            .location = project.location,
            .price = ProjectTexts::priceOrDash(project.priceCents)};
}

QWidget *factsRow(const ProjectHeaderFacts &shown, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *facts = new QHBoxLayout(row);
    facts->setContentsMargins(0, 0, 0, 0);
    facts->setSpacing(24);
    auto *chip = new UI::StatusChip(shown.category, UI::Color::fromHex(shown.categoryColor), true, row);
    facts->addWidget(headerMeta(QStringLiteral("tag"), QStringLiteral("Kategorie"), chip, row), 1);
    chip->setToolTip(UI::plainToolTip(QStringLiteral("Kategorie: ") + shown.category));
    facts->addWidget(headerMeta(QStringLiteral("calendar"), QStringLiteral("Datum"), new QLabel(shown.date, row), row),
                     1);
    QWidget *place = nullptr;
    if (const std::optional<QUrl> map = ProjectTexts::locationLink(shown.location)) {
        QPushButton *link = UI::PageParts::linkButton(*shown.location, QStringLiteral("In Karten öffnen"), row);
        QObject::connect(link, &QPushButton::clicked, row, [url = *map] { UI::Desktop::open(url); });
        place = link;
    } else {
        place = new QLabel(QStringLiteral("—"), row);
    }
    place->setObjectName(QStringLiteral("location"));
    QWidget *placeBlock = headerMeta(QStringLiteral("mappin.and.ellipse"), QStringLiteral("Ort"), place, row);
    place->setToolTip(place->inherits("QPushButton") ? QStringLiteral("In Karten öffnen") : QStringLiteral("Ort"));
    facts->addWidget(placeBlock, 1);
    facts->addWidget(
        headerMeta(QStringLiteral("eurosign"), QStringLiteral("Umsatz"), new QLabel(shown.price, row), row), 1);
    return row;
}

} // namespace

ProjectHeader::ProjectHeader(ProjectPageActions &actions, const ProjectPage &shown, QWidget *parent)
    : UI::PageParts::Panel(18, UI::PageParts::Panel::Style::filled, parent)
    , m_actions(actions)
{
    setObjectName(QStringLiteral("projectHeader"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(18);

    // The stage menu and "Bearbeiten" beside the title, below it on a narrow page.
    auto *first = new UI::BesideOrBelow;
    auto *names = new QVBoxLayout;
    names->setSpacing(4);
    m_title = new UI::ElidedLabel(QString(), this);
    m_title->setObjectName(QStringLiteral("projectTitle"));
    // Beside the inspector the name takes a second line rather than ending in "…".
    m_title->setWordWrap(true);
    QFont big = m_title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setWeight(QFont::DemiBold);
    m_title->setFont(big);
    names->addWidget(m_title);
    auto *customer = new UI::RebuiltRow<QString>(
        [&model = actions.model(), &shown](const QString &name, QWidget *parent) {
            QPushButton *link = UI::PageParts::elidedLinkButton(name, parent);
            QPalette quiet = link->palette();
            quiet.setColor(QPalette::ButtonText, quiet.color(QPalette::PlaceholderText));
            link->setPalette(quiet);
            QObject::connect(link, &QPushButton::clicked, parent, [&model, &shown] {
                model.open(SidebarItem::contacts, Route::contact(shown.project.contact.id));
            });
            return link;
        },
        this);
    m_customer = customer;
    names->addWidget(customer);
    first->addLayout(names, 1);
    auto *controls = new QHBoxLayout;
    m_stage = new StageMenu(actions, this);
    controls->addWidget(m_stage, 0, Qt::AlignTop);
    auto *edit = new QPushButton(UI::AppSymbol::icon(QStringLiteral("pencil"), 13, {QPalette::ButtonText, this}),
                                 QStringLiteral("Bearbeiten"), this);
    edit->setToolTip(QStringLiteral("Projekt bearbeiten"));
    edit->setAccessibleName(QStringLiteral("Projekt bearbeiten"));
    QObject::connect(edit, &QPushButton::clicked, this,
                     [&actions, &shown] { actions.openSheet(ProjectSheet::of(ProjectSheet::Kind::edit), shown); });
    controls->addWidget(edit, 0, Qt::AlignTop);
    first->addLayout(controls);
    first->setAlignment(controls, Qt::AlignLeft | Qt::AlignTop);
    column->addLayout(first);

    auto *facts = new UI::RebuiltRow<ProjectHeaderFacts>(factsRow, this);
    m_facts = facts;
    column->addWidget(facts);
}

void ProjectHeader::showValue(const ProjectPage &page)
{
    m_title->setFullText(page.project.title);
    m_customer->showValue(page.project.contact.name);
    m_stage->showValue(page);
    m_facts->showValue(headerFacts(page, m_actions.model().meta()));
}

} // namespace Keldora
