/*
 * Builds the template library screen and keeps it in step with the server. User input (search
 * text, kind chip, layout switch) is first stored as state and then passed to showTemplates(),
 * which throws the visible list away and builds it again from that state. Data arrives through
 * load(), which starts the coroutine run(); run() stores the templates, shows them, and fetches
 * the contract starters afterwards. A generation counter ties these together: a run that resumes
 * after a newer one began drops its result. Loading begins with the first show event, not in the
 * constructor.
 */
#include "TemplateGallery.h"

#include "ApplicationModel/SessionContext.h"
#include "Screens/Templates/CardGrid.h"
#include "Screens/Templates/FieldRows.h"
#include "Screens/Templates/GalleryRules.h"
#include "Screens/Templates/TemplateCalls.h"
#include "Screens/Templates/TemplateCard.h"
#include "Screens/Templates/TemplateEditorSheet.h"
#include "Screens/Templates/TemplateImportSheet.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/ContentUnavailable.h"
#include "UI/LoadFailure.h"
#include "UI/Menu.h"
#include "UI/SmallViews.h"
#include "UI/StatusChip.h"

#include "KeldoraKit/FailureText.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora::Templates {

namespace {

// QSettings key of the chosen layout. buildHeader() and layoutMode() both fall back to "grid"
// while nothing is stored, and the two defaults must stay equal or the switch and the list would
// disagree.
const QString viewKey = QStringLiteral("templates.view");

QIcon symbolIcon(const QWidget &widget, const QString &name)
{
    return UI::AppSymbol::icon(name, 12, {QPalette::ButtonText, &widget});
}

// Both colours are filled in by one arg() call with two arguments, so %1 can stand twice and a
// replaced value is not scanned for place markers again. The text colour is derived from the brand
// colour, so the checked chip follows a change of brand.
QString chipStyle(const QColor &brand)
{
    return QStringLiteral("QPushButton{border:1px solid rgba(128,128,128,77);border-radius:12px;padding:4px 12px;"
                          "background:transparent}"
                          "QPushButton:checked{border:1px solid %1;background:%1;color:%2}")
        .arg(brand.name(), UI::Color::textOn(brand).name());
}

// One row of the list layout: the kind's tile, name and subject, and the kind chip.
QPushButton *listRow(const TemplateRaw &t, QWidget *parent)
{
    // The row is a real push button with a layout inside, which gives it keyboard focus and a
    // clicked() signal. Its own text stays empty, so the accessible name has to be set by hand.
    auto *row = new QPushButton(parent);
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    row->setAccessibleName(t.name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    const KindLook look = KindLook::of(t);
    auto *tile = new QLabel(row);
    tile->setFixedSize(34, 34);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(UI::AppSymbol::pixmap(look.symbol, 14, UI::Color::textOn(UI::Color::fromHex(look.tileColour)),
                                          row->devicePixelRatioF()));
    tile->setStyleSheet(QStringLiteral("background:%1;border-radius:8px").arg(look.tileColour));
    layout->addWidget(tile);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    QLabel *name = UI::plainLabel(t.name, row);
    QFont medium = name->font();
    medium.setWeight(QFont::Medium);
    name->setFont(medium);
    name->setToolTip(UI::plainToolTip(t.name));
    // An empty subject shows a dash so the row keeps its second line; the tooltip still gets the
    // real, empty subject.
    QLabel *subject = UI::captionLabel(t.subject.isEmpty() ? QStringLiteral("—") : t.subject, row);
    // Plain text keeps a subject that contains tags from being rendered as rich text.
    subject->setTextFormat(Qt::PlainText);
    subject->setToolTip(UI::plainToolTip(t.subject));
    texts->addWidget(name);
    texts->addWidget(subject);
    layout->addLayout(texts, 1);
    layout->addWidget(new UI::StatusChip(look.chip, UI::secondaryTint(*row), false, row));
    // The labels and the chip cover most of the button. Passing mouse events through them lets a
    // click anywhere in the row reach the button. This must run after the last child is added,
    // because findChildren() sees only those that exist by then.
    for (QWidget *child : row->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A push button computes its size hint from its own text and icon and ignores the layout
    // inside it, so without this the row would collapse. The height is the 34 pixel tile plus the
    // 12 pixel margins above and below: 34 + 12 + 12 = 58.
    row->setMinimumHeight(58);
    return row;
}

} // namespace

// The order matters: showTemplates() reads the chips and the content layout, so both must exist
// before the call at the end. That first call runs with an empty list and therefore shows the
// "Keine Vorlagen gefunden" page until a load brings something.
TemplateGallery::TemplateGallery(SessionContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(&model)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(buildHeader());
    layout->addWidget(buildChips());
    m_contentLayout = new QVBoxLayout;
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(14);
    layout->addLayout(m_contentLayout);
    layout->addStretch(1);
    // A change before the first show needs no load, since showEvent() will fetch the current state
    // anyway.
    model.onChangeOf({"templates"}, this, [this] {
        if (m_started)
            load();
    });
    showTemplates();
}

QWidget *TemplateGallery::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    m_search = new QLineEdit(header);
    m_search->setPlaceholderText(QStringLiteral("Vorlagen durchsuchen …"));
    m_search->setToolTip(QStringLiteral("Suche"));
    m_search->setAccessibleName(QStringLiteral("Suche"));
    m_search->addAction(symbolIcon(*header, QStringLiteral("magnifyingglass")), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(30);
    m_search->setMinimumWidth(200);
    // textChanged also fires for setText(), so typing, the clear button and calls from code all
    // end up in setQuery().
    connect(m_search, &QLineEdit::textChanged, this, &TemplateGallery::setQuery);
    row->addWidget(m_search, 1);

    m_layoutSwitch = new QButtonGroup(header);
    auto *switchRow = new QHBoxLayout;
    switchRow->setSpacing(0);
    const std::pair<const char *, const char *> modes[] = {{"square.grid.2x2", "Kachelansicht"},
                                                           {"list.bullet", "Listenansicht"}};
    // A stored value other than "grid" counts as the list here, just as in setLayoutMode() and
    // showTemplates().
    const bool grid = QSettings().value(viewKey, QStringLiteral("grid")).toString() == u"grid";
    for (int index = 0; index < 2; ++index) {
        auto *segment = new QToolButton(header);
        segment->setCheckable(true);
        segment->setIcon(symbolIcon(*header, QString::fromLatin1(modes[index].first)));
        segment->setAccessibleName(QString::fromUtf8(modes[index].second));
        segment->setToolTip(QStringLiteral("Kachel- / Listenansicht"));
        // Exactly one segment starts checked: with grid false, index 0 gives true == false, so
        // unchecked, and index 1 gives false == false, so checked.
        segment->setChecked((index == 0) == grid);
        m_layoutSwitch->addButton(segment, index);
        switchRow->addWidget(segment);
    }
    // idClicked comes only from a user's click, not from setChecked(), so setLayoutMode() can
    // check a segment without being called again.
    connect(m_layoutSwitch, &QButtonGroup::idClicked, this,
            [this](int id) { setLayoutMode(id == 0 ? QStringLiteral("grid") : QStringLiteral("list")); });
    row->addLayout(switchRow);

    m_import = new QPushButton(symbolIcon(*header, QStringLiteral("square.and.arrow.down")),
                               QStringLiteral("Importieren"), header);
    m_import->setToolTip(QStringLiteral("Vorlage aus Canva, Flodesk, Mailchimp oder eigenem HTML importieren"));
    connect(m_import, &QPushButton::clicked, this, [this] {
        if (m_model)
            openTemplateImport(*m_model, this);
    });
    row->addWidget(m_import);

    m_new = new QPushButton(UI::AppSymbol::icon(QStringLiteral("plus"), 12, UI::SymbolInk::onBrand(this)),
                            QStringLiteral("Neue Vorlage"), header);
    m_new->setToolTip(QStringLiteral("Neue E-Mail-Vorlage oder neuer Vertrag"));
    makeProminent(m_new);
    UI::buttonMenu(*m_new);
    // Needs m_new and its menu. No presets are loaded at this point, so the menu starts with the
    // two blank entries and run() rebuilds it once the starters are there.
    rebuildMenu();
    row->addWidget(m_new);
    return header;
}

QWidget *TemplateGallery::buildChips()
{
    auto *chips = new QWidget(this);
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_chips = new QButtonGroup(chips);
    for (const char *value : {"alle", "email", "vertrag"}) {
        auto *chip = new QPushButton(chips);
        chip->setCheckable(true);
        // The filter value travels as a property because the chip's text is only set in
        // showTemplates(), where it changes with the counts.
        chip->setProperty("filter", QString::fromLatin1(value));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(chipStyle(UI::Color::keldora(palette())));
        m_chips->addButton(chip);
        row->addWidget(chip);
    }
    row->addStretch(1);
    connect(m_chips, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton *chip) { setFilter(chip->property("filter").toString()); });
    return chips;
}

// Clears the menu before filling it, so a repeated call leaves no duplicates. The section title
// appears only when there is at least one starter. Each starter is copied into its entry's handler
// and does not depend on m_presets later.
void TemplateGallery::rebuildMenu()
{
    UI::Menu *menu = UI::buttonMenu(*m_new);
    menu->clear();
    menu->entry(QStringLiteral("E-Mail-Vorlage"), this, [this] { open(blankEmail()); });
    menu->entry(QStringLiteral("Vertrag (leer)"), this, [this] { open(blankContract()); });
    if (!m_presets || m_presets->starters.isEmpty())
        return;
    menu->addSection(QStringLiteral("Vertrag aus Vorlage"));
    for (const DocPreset &starter : m_presets->starters) {
        const QString title = starter.name.value_or(starter.key);
        menu->entry(UI::literalTitle(title), this, [this, starter] { open(contractFrom(starter)); });
    }
}

// A section is a separator action that carries text, so its title comes out with a dash in front,
// for example "— Vertrag aus Vorlage".
QStringList TemplateGallery::newMenuEntries() const
{
    QStringList entries;
    for (const QAction *action : m_new->menu()->actions())
        entries.append(action->isSeparator() ? QStringLiteral("— ") + action->text() : action->text());
    return entries;
}

void TemplateGallery::setWithdrawalView(QWidget *view)
{
    m_withdrawal = view;
    showTemplates();
}

void TemplateGallery::setFilter(const QString &filter)
{
    m_filter = filter;
    showTemplates();
}

void TemplateGallery::setQuery(const QString &query)
{
    m_query = query;
    // Keeps the field in step when the query is set from code. setText() enters this method a
    // second time through textChanged, but then the texts are equal and the recursion ends there.
    if (m_search->text() != query)
        m_search->setText(query);
    showTemplates();
}

// The setting is the only place the mode is kept, so there is no member to fall out of step with
// it.
QString TemplateGallery::layoutMode() const
{
    return QSettings().value(viewKey, QStringLiteral("grid")).toString();
}

void TemplateGallery::setLayoutMode(const QString &mode)
{
    QSettings().setValue(viewKey, mode);
    m_layoutSwitch->button(mode == u"grid" ? 0 : 1)->setChecked(true);
    showTemplates();
}

// Rebuilds everything below the header from m_templates, m_query, m_filter, m_failure and the
// layout setting. Call it after changing one of them. The chip counts come from all the loaded
// templates, so a search narrows the list but not the numbers.
void TemplateGallery::showTemplates()
{
    const KindCounts counts = kindCounts(m_templates);
    for (QAbstractButton *chip : m_chips->buttons()) {
        const QString value = chip->property("filter").toString();
        const auto [label, count] = value == u"alle" ? std::pair(QStringLiteral("Alle"), counts.all)
            : value == u"email"                      ? std::pair(QStringLiteral("E-Mails"), counts.email)
                                                     : std::pair(QStringLiteral("Verträge"), counts.contracts);
        chip->setText(QStringLiteral("%1  %2").arg(label).arg(count));
        chip->setToolTip(UI::plainToolTip(label + QStringLiteral(" anzeigen")));
        // In an exclusive group Qt ignores unchecking the checked button. The old chip goes off
        // only when the chip matching m_filter is checked, so the order of the loop does not
        // matter.
        chip->setChecked(value == m_filter);
    }

    // Takes the withdrawal view out of the layout without deleting it, so that it can be added
    // again below the new content. Left in place, it would end up above the list.
    if (m_withdrawal)
        m_contentLayout->removeWidget(m_withdrawal);
    // Deleting the widget also removes it from the layout. On the first call the pointer is null,
    // which delete accepts.
    delete m_content;
    const QList<TemplateRaw> shown = shownTemplates(m_templates, m_query, m_filter);
    // The failure goes first: run() sets it only while no load has succeeded, when the empty list
    // would wrongly read as "nothing found".
    if (m_failure) {
        auto *failure = new UI::LoadFailure(this);
        failure->setDescription(*m_failure);
        connect(failure, &UI::LoadFailure::actionTriggered, this, &TemplateGallery::load);
        m_content = failure;
    } else if (shown.isEmpty()) {
        m_content = new UI::ContentUnavailable(
            {.symbol = QStringLiteral("doc.text"),
             .title = QStringLiteral("Keine Vorlagen gefunden"),
             .description = QStringLiteral("Passe deine Suche an oder lege eine neue Vorlage an."),
             .action = {}},
            this);
        m_content->setContentsMargins(0, 40, 0, 40);
    } else if (layoutMode() == u"grid") {
        auto *grid = new CardGrid(210, 16, this);
        for (const TemplateRaw &t : shown) {
            auto *card = new TemplateCard(t, grid);
            // The template is captured by value because `shown` is gone when the click comes.
            connect(card, &TemplateCard::clicked, this, [this, t] { open(t); });
            grid->addCard(card);
        }
        m_content = grid;
    } else {
        m_content = listView(shown);
    }
    m_contentLayout->addWidget(m_content);
    if (m_withdrawal) {
        m_contentLayout->addWidget(m_withdrawal);
        m_withdrawal->setVisible(m_filter == u"vertrag");
    }
}

QWidget *TemplateGallery::listView(const QList<TemplateRaw> &shown)
{
    auto *list = new QFrame(this);
    list->setObjectName(QStringLiteral("templateList"));
    // The selector names this one frame, so the background and the rounded corners are not
    // inherited by the rows and labels inside it.
    list->setStyleSheet(QStringLiteral("QFrame#templateList{background:%1;border-radius:12px}")
                            .arg(palette().color(QPalette::AlternateBase).name()));
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (qsizetype index = 0; index < shown.size(); ++index) {
        if (index > 0)
            rows->addWidget(UI::divider(list));
        QPushButton *row = listRow(shown.at(index), list);
        connect(row, &QPushButton::clicked, this, [this, t = shown.at(index)] { open(t); });
        rows->addWidget(row);
    }
    return list;
}

void TemplateGallery::open(const TemplateRaw &t)
{
    // m_presets may still be empty when a template is opened early; the editor takes an optional
    // for that case.
    if (m_model)
        openTemplateEditor(*m_model, t, m_presets, this);
}

void TemplateGallery::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events repeat, for instance after switching screens, but only the first one loads.
    // Later loads come from the change handler or the retry button.
    if (!m_started) {
        m_started = true;
        load();
    }
}

void TemplateGallery::load()
{
    // Raising the number before the start makes runs still waiting for an answer outdated. The
    // discarded task is fine: a QCoro task starts at once and goes on without its handle.
    run(++m_generation);
}

QCoro::Task<> TemplateGallery::run(quint64 generation)
{
    if (!m_model)
        co_return;
    // The widget can be destroyed while the coroutine waits, so `self` is checked after each wait
    // before a member is touched. The server is taken from the model up front, and the model is
    // not needed again after that.
    const QPointer<TemplateGallery> self(this);
    const TemplateServer server = TemplateServer::of(*m_model);
    std::optional<TemplatePage> page;
    std::exception_ptr failure;
    try {
        page = co_await loadTemplates(server);
    } catch (...) {
        failure = std::current_exception(); // the list keeps what it had
    }
    // Example: a change arrives while run 1 waits, so run 2 starts and m_generation is 2. When run
    // 1 resumes, 1 != 2 and it ends without touching the list or emitting loaded().
    if (!self || generation != m_generation)
        co_return;
    if (page) {
        m_templates = page->templates;
        m_failure.reset();
        // Once a load has succeeded, a failed one changes nothing on screen: the old templates
        // stay and no error is shown.
        if (page->withdrawal)
            emit withdrawalLoaded(page->withdrawal->enabled, page->withdrawal->policyText);
    } else if (!m_hasLoaded) {
        m_failure = KeldoraKit::errorMessage(failure);
    }
    m_hasLoaded = m_hasLoaded || page.has_value();
    // The templates appear before the presets are requested, so slow starters do not hold up the
    // list.
    showTemplates();
    // The presets are fetched until one attempt succeeds and then kept for the life of the widget.
    if (!m_presets) {
        std::optional<DocPresets> presets;
        try {
            presets = co_await loadPresets(server);
        } catch (...) {
            presets.reset(); // asked again by the next load
        }
        // A newer run finds m_presets still empty and asks for itself, so this answer can be
        // dropped.
        if (!self || generation != m_generation)
            co_return;
        if (presets) {
            m_presets = std::move(presets);
            rebuildMenu();
        }
    }
    // Also emitted when the templates or the presets failed; only an outdated run, a destroyed
    // widget or a missing model skips it.
    emit loaded();
}

} // namespace Keldora::Templates
