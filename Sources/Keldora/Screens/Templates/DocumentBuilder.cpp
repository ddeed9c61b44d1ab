/*
 * Edits the block list m_blocks in three columns and shows the server's rendering of it. Buttons,
 * drags and form input change the list and end in changed(), which restarts a timer while the
 * builder is active; the timeout calls render(), which sends the blocks to the server and passes
 * the answer to the preview. Clicks in the outline and the preview both go through select(). The
 * selection is held as a block id, not as an index, so it still fits after blocks have moved.
 */
#include "DocumentBuilder.h"

#include "ApplicationModel/SessionContext.h"
#include "Screens/Templates/BlockFields.h"
#include "Screens/Templates/BlockListEdits.h"
#include "Screens/Templates/DocBlockCatalog.h"
#include "Screens/Templates/DocPreview.h"
#include "Screens/Templates/FieldRows.h"
#include "Screens/Templates/TemplateCalls.h"
#include "Screens/Templates/TemplateText.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/SmallViews.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora::Templates {

namespace {

// The button shows no text, so the words serve both as tooltip and as the name a screen reader
// speaks.
QToolButton *symbolButton(const QString &symbol, const QString &words, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(UI::AppSymbol::icon(symbol, 12, {QPalette::ButtonText, parent}));
    button->setToolTip(words);
    button->setAccessibleName(words);
    button->setAutoRaise(true);
    return button;
}

// The area takes ownership of the content and stretches it to its own width, so the content's
// layout follows the column instead of keeping its size hint.
QScrollArea *scrolling(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

// The outline's second line: the block's text, or its label, as plain text on one line.
QString outlinePreview(const Block &block)
{
    // The presence of "text" decides, not its content: a block with an empty "text" gives an empty
    // preview even if it has a "label", and showOutline then writes the type's label alone.
    const QString text = block.contains(QStringLiteral("text")) ? member(block, "text") : member(block, "label");
    return plainText(text).simplified();
}

} // namespace

DocumentBuilder::DocumentBuilder(SessionContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(&model)
    , m_debounce(new QTimer(this))
{
    // Each start() sets the 300 ms back to the beginning, so a run of quick changes leads to one
    // request after the last of them. The generation rises when the timer fires, not with each
    // change.
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(300);
    connect(m_debounce, &QTimer::timeout, this, [this] { render(++m_generation); });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget *left = buildLeft();
    left->setFixedWidth(250);
    layout->addWidget(left);
    layout->addWidget(UI::divider(this));
    layout->addWidget(buildMiddle(), 1);
    layout->addWidget(UI::divider(this));
    m_inspector = new QScrollArea(this);
    m_inspector->setWidgetResizable(true);
    m_inspector->setFrameShape(QFrame::NoFrame);
    m_inspector->setFixedWidth(330);
    m_inspector->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_inspector);
    // Turns the dividers between the columns upright. Only direct children are visited, so the
    // horizontal lines inside the left and middle columns stay as they are; the inspector's scroll
    // area is a QFrame too, but its shape is NoFrame and it is passed over.
    for (QFrame *line : findChildren<QFrame *>(Qt::FindDirectChildrenOnly)) {
        if (line->frameShape() == QFrame::HLine)
            line->setFrameShape(QFrame::VLine);
    }
    // These fill widgets made above: showPalette needs the layout from buildLeft, and showOutline
    // needs the list from buildLeft and the counter from buildMiddle. No rendering is requested
    // yet; that waits for setActive(true).
    showPalette();
    showOutline();
    showInspector();
}

QWidget *DocumentBuilder::buildLeft()
{
    auto *left = new QWidget(this);
    auto *column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *tabs = new QWidget(left);
    tabs->setToolTip(QStringLiteral("Bausteine hinzufügen oder den Aufbau des Dokuments ansehen"));
    auto *tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins(10, 10, 10, 10);
    tabRow->setSpacing(0);
    m_leftTabs = new QButtonGroup(tabs);
    for (const char *title : {"Bausteine", "Aufbau"}) {
        auto *tab = new QPushButton(QString::fromUtf8(title), tabs);
        tab->setCheckable(true);
        // The group's size before the insertion becomes the id: "Bausteine" gets 0 and "Aufbau" 1.
        // The ids are used directly as page indexes of m_left, so the pages below must be added in
        // the same order.
        m_leftTabs->addButton(tab, int(m_leftTabs->buttons().size()));
        tabRow->addWidget(tab);
    }
    m_leftTabs->button(0)->setChecked(true);
    column->addWidget(tabs);
    column->addWidget(UI::divider(left));

    m_left = new QStackedWidget(left);
    auto *palette = new QWidget;
    m_paletteLayout = new QVBoxLayout(palette);
    m_paletteLayout->setContentsMargins(10, 10, 10, 10);
    m_paletteLayout->setSpacing(12);
    m_left->addWidget(scrolling(palette, m_left));

    auto *outline = new QWidget;
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setContentsMargins(10, 10, 10, 10);
    m_outlineEmpty =
        UI::captionLabel(QStringLiteral("Noch keine Blöcke — füge links unter „Bausteine“ welche hinzu."), outline);
    m_outlineEmpty->setWordWrap(true);
    outlineLayout->addWidget(m_outlineEmpty);
    m_outline = new QListWidget(outline);
    m_outline->setFrameShape(QFrame::NoFrame);
    m_outline->setDragDropMode(QAbstractItemView::InternalMove);
    m_outline->setDefaultDropAction(Qt::MoveAction);
    m_outline->setToolTip(QStringLiteral("Klicken zum Bearbeiten, ziehen zum Sortieren"));
    m_outline->setWordWrap(true);
    outlineLayout->addWidget(m_outline, 1);
    connect(m_outline, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { select(item->data(Qt::UserRole).toString()); });
    // Qt reports the destination as the gap before the move, counted with the dragged row still in
    // place. Dragging row 0 behind row 2 reports 3, and the row ends at 2, hence the minus one
    // when moving down; dragging row 3 before row 1 reports 1, which is already right.
    connect(m_outline->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int source, int, const QModelIndex &, int destination) {
                // The list's own row has moved already; the blocks follow, and the outline is drawn again.
                const qsizetype target = destination > source ? destination - 1 : destination;
                // Queued because showOutline clears the list, which must not happen while its
                // model is still reporting the move. If the blocks refuse the drop, the outline is
                // redrawn from m_blocks, which puts the row back.
                QMetaObject::invokeMethod(
                    this,
                    [this, source, target] {
                        if (!dropRow(BlockListEdits::dragPayload(source), target))
                            showOutline();
                    },
                    Qt::QueuedConnection);
            });
    m_left->addWidget(outline);
    column->addWidget(m_left, 1);
    connect(m_leftTabs, &QButtonGroup::idClicked, m_left, &QStackedWidget::setCurrentIndex);
    return left;
}

QWidget *DocumentBuilder::buildMiddle()
{
    auto *middle = new QWidget(this);
    auto *column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(middle);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 8, 8);
    auto *devices = new QButtonGroup(bar);
    const std::tuple<const char *, const char *, const char *> choices[] = {
        {"desktop", "Desktop", "desktopcomputer"}, {"tablet", "Tablet", "ipad"}, {"mobile", "Mobil", "iphone"}};
    for (const auto &[value, label, symbol] : choices) {
        auto *device = new QToolButton(bar);
        device->setCheckable(true);
        device->setText(QString::fromUtf8(label));
        device->setIcon(UI::AppSymbol::icon(QString::fromLatin1(symbol), 12, {QPalette::ButtonText, this}));
        device->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        device->setToolTip(QStringLiteral("Vorschau für Desktop, Tablet oder Mobil"));
        device->setChecked(m_device == QLatin1String(value));
        connect(device, &QToolButton::clicked, this, [this, value = QString::fromLatin1(value)] { setDevice(value); });
        devices->addButton(device);
        row->addWidget(device);
    }
    row->addStretch(1);
    m_count = UI::captionLabel(QString(), bar);
    row->addWidget(m_count);
    column->addWidget(bar);
    column->addWidget(UI::divider(middle));

    auto *area = new QWidget(middle);
    // Without this a plain child widget would not paint the Window colour set in its palette
    // below.
    area->setAutoFillBackground(true);
    QPalette shade = area->palette();
    shade.setColor(QPalette::Window, UI::Color::withAlpha(palette().color(QPalette::PlaceholderText), 0.08));
    area->setPalette(shade);
    auto *areaLayout = new QHBoxLayout(area);
    m_page = new QWidget(area);
    auto *pageLayout = new QVBoxLayout(m_page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_preview = new DocPreview(m_page);
    pageLayout->addWidget(m_preview);
    areaLayout->addWidget(m_page);
    column->addWidget(area, 1);
    connect(m_preview, &DocPreview::blockClicked, this, [this](const QString &id) { select(id); });
    // Must come after m_page has been put into the area's layout, because setDevice changes the
    // margins of the layout of m_page's parent.
    setDevice(m_device);
    return middle;
}

void DocumentBuilder::setDevice(const QString &device)
{
    m_device = device;
    // Desktop lifts the width limit and has no margin; tablet is capped at 768, and every other
    // value is treated as mobile with 390. Only the widget's size changes, so the page is neither
    // rendered nor loaded again.
    const int width = device == u"desktop" ? QWIDGETSIZE_MAX : device == u"tablet" ? 768 : 390;
    m_page->setMaximumWidth(width);
    m_page->parentWidget()->layout()->setContentsMargins(device == u"desktop" ? QMargins() : QMargins(16, 16, 16, 16));
}

// Takes over the host's list without emitting blocksChanged, so the host does not get its own list
// back as a change. The selected id is kept; if no block in the new list has it, the inspector
// shows its hint.
void DocumentBuilder::setBlocks(const Blocks &blocks)
{
    m_blocks = blocks;
    showOutline();
    showInspector();
    changed(false);
}

void DocumentBuilder::setPresets(const std::optional<DocPresets> &presets)
{
    m_presets = presets;
    showPalette();
}

void DocumentBuilder::setVars(const QList<TemplateVarGroup> &vars)
{
    m_vars = vars;
    showInspector();
}

// Only the step from inactive to active requests a rendering, so repeated calls with true do not
// put off one that is already waiting. Changes made while inactive start no timer; this first
// rendering picks them up.
void DocumentBuilder::setActive(bool active)
{
    const bool starting = active && !m_active;
    m_active = active;
    if (starting)
        m_debounce->start();
}

std::optional<qsizetype> DocumentBuilder::selectedIndex() const
{
    // Looked up anew on each call, since inserting, moving and deleting shift the indexes. Empty
    // when nothing is selected, and the actions below then do nothing.
    return BlockListEdits::indexOf(m_blocks, m_selected);
}

// Changes no block, so it neither emits blocksChanged nor starts the timer. The preview gets the
// rendering it already has, and DocPreview then only moves its marking.
void DocumentBuilder::select(const std::optional<QString> &id)
{
    m_selected = id;
    redrawLater();
    showPreview();
}

void DocumentBuilder::insert(Block block)
{
    // The edit changes m_blocks in place and returns the new selection, so the next insertion
    // starts from there and the inspector opens for it.
    m_selected = BlockListEdits::insert(m_blocks, m_selected, std::move(block));
    changed(true);
}

void DocumentBuilder::addPreset(const DocPreset &preset)
{
    m_selected = BlockListEdits::appendPreset(m_blocks, preset.blocks);
    changed(true);
}

void DocumentBuilder::moveSelected(int delta)
{
    // A move that the list edit turns down counts as no change: no signal, no redraw and no
    // request.
    if (const auto index = selectedIndex(); index && BlockListEdits::move(m_blocks, *index, delta))
        changed(true);
}

void DocumentBuilder::duplicateSelected()
{
    if (const auto index = selectedIndex()) {
        m_selected = BlockListEdits::duplicate(m_blocks, *index);
        changed(true);
    }
}

void DocumentBuilder::deleteSelected()
{
    if (const auto index = selectedIndex()) {
        m_blocks.removeAt(*index);
        // The deleted block's id must not stay selected. After this the inspector falls back to
        // its hint and the preview loses its outline.
        m_selected.reset();
        changed(true);
    }
}

bool DocumentBuilder::dropRow(const QString &payload, qsizetype target)
{
    if (!BlockListEdits::drop(m_blocks, payload, target))
        return false;
    changed(true);
    return true;
}

// The common end of every change to m_blocks, to be called after the list is up to date. With true
// it also queues a redraw and tells the host. False is for callers that have redrawn already:
// setBlocks, and the inspector's form, which emits the signal itself and would lose its input
// focus if it were rebuilt while someone types.
void DocumentBuilder::changed(bool rebuildInspector)
{
    m_count->setText(QStringLiteral("%1 Blöcke").arg(m_blocks.size()));
    if (rebuildInspector) {
        redrawLater();
        emit blocksChanged(m_blocks);
    }
    if (m_active)
        m_debounce->start();
}

void DocumentBuilder::redrawLater()
{
    // The outline and the inspector are often what asked for the change: they are replaced once
    // their own event has ended.
    if (m_redrawPending)
        return;
    // Several requests before control returns to the event loop share one redraw, which reads the
    // blocks and the selection as they are then, not as they were at the first request.
    m_redrawPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before drawing, so a request made during the redraw is queued again instead
            // of being lost.
            m_redrawPending = false;
            showOutline();
            showInspector();
        },
        Qt::QueuedConnection);
}

void DocumentBuilder::showPalette()
{
    // takeAt gives null once the layout is empty, which ends the loop. It only detaches the item,
    // so the widget and the item are deleted by hand; the closing stretch has no widget, and
    // deleting null does nothing.
    while (QLayoutItem *item = m_paletteLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *tiles = new QWidget;
    auto *grid = new QGridLayout(tiles);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    const QList<DocBlockCatalog::Entry> &entries = DocBlockCatalog::palette();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const DocBlockCatalog::Entry &entry = entries.at(index);
        auto *tile = new QToolButton(tiles);
        tile->setText(entry.label);
        tile->setIcon(UI::AppSymbol::icon(entry.symbol, 13, {QPalette::PlaceholderText, this}));
        tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tile->setToolTip(entry.label + QStringLiteral(" einfügen"));
        tile->setAccessibleName(entry.label);
        tile->setMinimumHeight(58);
        tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QFont small = tile->font();
        small.setPointSizeF(small.pointSizeF() * 0.8);
        small.setWeight(QFont::Medium);
        tile->setFont(small);
        connect(tile, &QToolButton::clicked, this, [this, type = entry.type] { insert(DocBlockCatalog::make(type)); });
        // Two tiles per row: index 5 goes to row 2, column 1.
        grid->addWidget(tile, int(index / 2), int(index % 2));
    }
    m_paletteLayout->addWidget(tiles);
    if (m_presets && !m_presets->sectionPresets.isEmpty()) {
        QLabel *heading = groupCaption(QStringLiteral("ABSCHNITTE"), nullptr);
        heading->setContentsMargins(0, 6, 0, 0);
        m_paletteLayout->addWidget(heading);
        for (const DocPreset &preset : m_presets->sectionPresets) {
            const QString title = preset.label.value_or(preset.key);
            auto *row = new QPushButton(
                UI::AppSymbol::icon(QStringLiteral("rectangle.stack.badge.plus"), 12, {QPalette::ButtonText, this}),
                UI::literalTitle(title));
            row->setToolTip(UI::plainToolTip(QStringLiteral("Abschnitt „%1“ anhängen").arg(title)));
            row->setStyleSheet(QStringLiteral("text-align:left;padding:8px"));
            // The preset is captured by value, so the button does not depend on the list inside
            // m_presets, which setPresets replaces.
            connect(row, &QPushButton::clicked, this, [this, preset] { addPreset(preset); });
            m_paletteLayout->addWidget(row);
        }
    }
    m_paletteLayout->addStretch(1);
}

void DocumentBuilder::showOutline()
{
    // Silences the list's own signals while it is emptied and refilled, since these are not
    // actions of the user.
    const QSignalBlocker quiet(m_outline);
    m_outline->clear();
    // One icon per symbol and tint, however many blocks share it.
    QHash<QString, QIcon> icons;
    const auto iconOf = [this, &icons](const QString &symbol, bool selected) {
        // The suffix keeps the two tints of a symbol apart: the selected block's icon is in the
        // brand colour, the others are in the placeholder grey.
        const QString key = symbol + (selected ? u'+' : u'-');
        auto found = icons.find(key);
        if (found == icons.end()) {
            const QColor tint = selected ? UI::Color::keldora(palette()) : palette().color(QPalette::PlaceholderText);
            found = icons.insert(key, UI::AppSymbol::icon(symbol, 12, tint));
        }
        return *found;
    };
    for (const Block &block : m_blocks) {
        const QString type = member(block, "type");
        const QString preview = outlinePreview(block);
        auto *item = new QListWidgetItem(iconOf(DocBlockCatalog::symbol(type), blockId(block) == m_selected),
                                         preview.isEmpty() ? DocBlockCatalog::label(type)
                                                           : DocBlockCatalog::label(type) + u'\n' + preview);
        // The id travels with the row, so a click can select the block without relying on row
        // numbers.
        item->setData(Qt::UserRole, blockId(block));
        item->setToolTip(QStringLiteral("Klicken zum Bearbeiten, ziehen zum Sortieren"));
        m_outline->addItem(item);
        // With nothing selected the optional is empty and equals no id. The item has to be in the
        // list before it can be marked, so this follows addItem.
        if (blockId(block) == m_selected)
            item->setSelected(true);
    }
    m_outlineEmpty->setVisible(m_blocks.isEmpty());
    m_count->setText(QStringLiteral("%1 Blöcke").arg(m_blocks.size()));
}

void DocumentBuilder::showInspector()
{
    auto *pane = new QWidget;
    auto *column = new QVBoxLayout(pane);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(12);
    const std::optional<qsizetype> index = selectedIndex();
    if (!index) {
        column->addSpacing(60);
        auto *symbol = new UI::AppSymbol(QStringLiteral("cursorarrow.click.2"), 28, pane);
        column->addWidget(symbol, 0, Qt::AlignHCenter);
        QLabel *hint =
            UI::captionLabel(QStringLiteral("Klicke einen Block in der Vorschau an, um ihn zu bearbeiten."), pane);
        hint->setAlignment(Qt::AlignCenter);
        hint->setWordWrap(true);
        column->addWidget(hint);
        column->addStretch(1);
        // setWidget deletes the pane shown before, with its form and buttons. This is why the
        // buttons' actions reach this method through redrawLater.
        m_inspector->setWidget(pane);
        return;
    }
    const Block &block = m_blocks.at(*index);
    const QString type = member(block, "type");
    auto *header = new QHBoxLayout;
    auto *icon = new UI::AppSymbol(DocBlockCatalog::symbol(type), 13, pane);
    header->addWidget(icon);
    auto *title = new QLabel(DocBlockCatalog::label(type), pane);
    QFont bold = title->font();
    bold.setWeight(QFont::DemiBold);
    title->setFont(bold);
    header->addWidget(title, 1);
    QToolButton *up = symbolButton(QStringLiteral("chevron.up"), QStringLiteral("Nach oben"), pane);
    // Up is off for the first block and down for the last: with three blocks, index 2 gives 2 + 1
    // < 3, which is false.
    up->setEnabled(*index > 0);
    connect(up, &QToolButton::clicked, this, [this] { moveSelected(-1); });
    QToolButton *down = symbolButton(QStringLiteral("chevron.down"), QStringLiteral("Nach unten"), pane);
    down->setEnabled(*index + 1 < m_blocks.size());
    connect(down, &QToolButton::clicked, this, [this] { moveSelected(+1); });
    QToolButton *copy = symbolButton(QStringLiteral("plus.square.on.square"), QStringLiteral("Duplizieren"), pane);
    connect(copy, &QToolButton::clicked, this, &DocumentBuilder::duplicateSelected);
    QToolButton *remove = symbolButton(QStringLiteral("trash"), QStringLiteral("Löschen"), pane);
    connect(remove, &QToolButton::clicked, this, &DocumentBuilder::deleteSelected);
    for (QToolButton *button : {up, down, copy, remove})
        header->addWidget(button);
    column->addLayout(header);
    const QString id = blockId(block);
    // The callback finds its block by id each time, because its index may have changed since the
    // form was built; if the block is gone, the input is dropped. It stores the block, tells the
    // host and redraws the outline at once, but leaves this form standing.
    column->addWidget(new BlockFields(
        block, m_vars,
        [this, id](const Block &changedBlock) {
            if (const auto at = BlockListEdits::indexOf(m_blocks, id)) {
                m_blocks[*at] = changedBlock;
                emit blocksChanged(m_blocks);
                showOutline();
                changed(false);
            }
        },
        true, pane));
    column->addStretch(1);
    m_inspector->setWidget(pane);
}

void DocumentBuilder::showPreview()
{
    // Combines the last rendering with the current selection, so an answer that arrives late still
    // marks the block selected by then.
    m_preview->showDocument(m_previewHtml, m_styles, m_selected);
}

QCoro::Task<> DocumentBuilder::render(quint64 generation)
{
    if (!m_model)
        co_return;
    // The coroutine can outlive the widget while it waits. This guard lies in the coroutine's own
    // frame and can be tested afterwards, when the members may be gone.
    const QPointer<DocumentBuilder> self(this);
    std::optional<RenderedBlocks> answer;
    try {
        answer = co_await renderBlocks(TemplateServer::of(*m_model), m_blocks, true);
    } catch (...) {
        answer.reset(); // the preview keeps the last rendering
    }
    // self is tested first, because m_generation belongs to the widget. If request 5 has started
    // while 4 is still waiting, the answer to 4 is dropped, even if it arrives last; a failed
    // request leaves html and styles untouched.
    if (!self || generation != m_generation || !answer)
        co_return;
    ++m_renderCount;
    m_previewHtml = answer->html;
    m_styles = answer->styles;
    showPreview();
    emit rendered();
}

} // namespace Keldora::Templates
