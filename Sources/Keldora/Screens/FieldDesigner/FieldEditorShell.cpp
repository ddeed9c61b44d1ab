#include "Screens/FieldDesigner/FieldEditorShell.h"

#include "UI/SegmentedPicker.h"
#include "UI/SmallViews.h"
#include "Screens/FieldDesigner/FieldCanvas.h"
#include "Screens/FieldDesigner/FieldDesignerModel.h"
#include "Screens/FieldDesigner/FormFieldModel.h"
#include "UI/AppSymbol.h"
#include "UI/KeyText.h"
#include "UI/Motion.h"
#include "UI/PageParts.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora::FieldDesigner {

namespace {

using namespace UI::PageParts;

constexpr int panelWidth = 320;
constexpr int settingsWidth = 440;
constexpr int settingsMinimumWidth = 320;
constexpr int canvasMinimumWidth = 350;
constexpr int slideMilliseconds = 350;

QScrollArea *scrolling(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

// A kind's tile: its symbol above its label, on a rounded, outlined panel.
QPushButton *makeKindTile(const QString &kind, QWidget *parent)
{
    const QString title = kindTitle(kind);
    auto *tile = new QPushButton(parent);
    tile->setObjectName(QStringLiteral("kindTile_") + kind);
    tile->setToolTip(title + QStringLiteral(" hinzufügen"));
    tile->setAccessibleName(title + QStringLiteral(" hinzufügen"));
    tile->setMinimumHeight(64);
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tile->setCursor(Qt::PointingHandCursor);
    auto *layout = new QVBoxLayout(tile);
    layout->setContentsMargins(6, 8, 6, 8);
    layout->setSpacing(6);
    auto *symbol = new UI::AppSymbol(typeSymbol(kind).value_or(QStringLiteral("square")), 14, tile);
    symbol->setForegroundRole(QPalette::PlaceholderText);
    symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    QLabel *label = caption(title, tile);
    QFont font = label->font();
    font.setWeight(QFont::Medium);
    label->setFont(font);
    tint(label, tile->palette().color(QPalette::WindowText));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The marks over a capital (the dots of "Ü") may reach above the font's ascent, where the label's
    // top would cut them off: every tile keeps that much room above its first line, so that all titles
    // stand on one line across the palette.
    const QFontMetrics metrics(font);
    const int marks = -metrics.tightBoundingRect(QStringLiteral("ÄÖÜÅ")).top() - metrics.ascent();
    label->setContentsMargins(0, std::max(0, marks), 0, 0);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label);
    tile->setMinimumHeight(std::max(64, layout->sizeHint().height()));
    return tile;
}

QLabel *groupTitle(const QString &title, QWidget *parent)
{
    QLabel *label = caption(title.toUpper(), parent);
    QFont font = label->font();
    font.setPointSizeF(8.5);
    font.setWeight(QFont::Medium);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    label->setFont(font);
    return label;
}

// The hint of "Eigenschaften" while no field is selected.
QWidget *noSelectionHint(QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QWidget *hint = column(parent, layout, 8);
    hint->setObjectName(QStringLiteral("noSelectionHint"));
    layout->setContentsMargins(0, 60, 0, 60);
    auto *symbol = new UI::AppSymbol(QStringLiteral("slider.horizontal.3"), 20, hint);
    symbol->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    QLabel *text = secondary(QStringLiteral("Wähle ein Feld auf dem Canvas, um es zu bearbeiten."), hint);
    text->setAlignment(Qt::AlignHCenter);
    layout->addWidget(text);
    layout->addStretch(1);
    return hint;
}

} // namespace

FieldEditorShell::FieldEditorShell(FieldDesignerModel &model, ShellSetup setup, QWidget *parent)
    : QWidget(parent)
    , m_model(&model)
    , m_buildInspector(std::move(setup.inspector))
{
    setObjectName(QStringLiteral("fieldEditorShell"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header(setup.title));
    layout->addWidget(UI::divider(this));
    m_errorBanner = new QLabel(this);
    m_errorBanner->setObjectName(QStringLiteral("designerError"));
    m_errorBanner->setTextFormat(Qt::PlainText);
    m_errorBanner->setWordWrap(true);
    m_errorBanner->setContentsMargins(14, 6, 14, 6);
    m_errorBanner->setAutoFillBackground(true);
    QPalette banner = m_errorBanner->palette();
    banner.setColor(QPalette::Window, QColor(220, 38, 38, 20));
    banner.setColor(QPalette::WindowText, QColor(0xc6, 0x28, 0x28));
    m_errorBanner->setPalette(banner);
    layout->addWidget(m_errorBanner);

    auto *main = new QHBoxLayout;
    main->setSpacing(0);
    m_canvas = new FieldCanvas(model, setup.emptyHint, this);
    m_canvas->setMinimumWidth(canvasMinimumWidth);
    main->addWidget(m_canvas, 1);
    main->addWidget(UI::divider(this));
    QWidget *panel = sidePanel(setup.addGroups);
    main->addWidget(panel);
    if (setup.settings) {
        m_settingsPane = settingsColumn(setup.settings);
        main->addWidget(m_settingsPane);
        m_settingsPane->hide();
    } else {
        m_settingsToggle->hide();
    }
    layout->addLayout(main, 1);

    connect(&model, &FieldDesignerModel::selectionChanged, this, [this] {
        showTab(m_model->selectedId() ? 1 : 0);
        rebuildInspector();
    });
    connect(&model, &FieldDesignerModel::inspectorStale, this, &FieldEditorShell::rebuildInspector,
            Qt::QueuedConnection);
    connect(&model, &FieldDesignerModel::saveStateChanged, this, &FieldEditorShell::showSaveState);
    auto *saveKey = new QShortcut(QKeySequence::Save, this);
    saveKey->setContext(Qt::WindowShortcut);
    connect(saveKey, &QShortcut::activated, m_save, &QPushButton::click);
    showTab(0);
    rebuildInspector();
    showSaveState();
}

QWidget *FieldEditorShell::header(QWidget *title)
{
    auto *bar = new QWidget(this);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(8);
    if (title) {
        title->setParent(bar);
        title->setMaximumWidth(360);
        layout->addWidget(title, 1);
    }
    layout->addStretch(1);
    m_settingsToggle = button(QStringLiteral("Einstellungen"), QStringLiteral("slider.horizontal.3"),
                              QStringLiteral("Einstellungen einblenden"), bar);
    m_settingsToggle->setObjectName(QStringLiteral("settingsToggle"));
    connect(m_settingsToggle, &QPushButton::clicked, this,
            [this] { setSettingsOpen(m_settingsPane && !m_settingsPane->isVisibleTo(this)); });
    layout->addWidget(m_settingsToggle);
    m_savedMark = new QLabel(QStringLiteral("Gespeichert ✓"), bar);
    m_savedMark->setObjectName(QStringLiteral("savedMark"));
    QFont small = m_savedMark->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_savedMark->setFont(small);
    tint(m_savedMark, QColor(0x1f, 0x8a, 0x3b));
    layout->addWidget(m_savedMark);
    m_save = button(QStringLiteral("Speichern"), QString(),
                    UI::withKeys(QStringLiteral("Speichern"), QKeySequence::Save), bar, true);
    m_save->setObjectName(QStringLiteral("saveDesign"));
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (m_model)
            m_model->save();
    });
    layout->addWidget(m_save);
    QToolButton *close = symbolButton(QStringLiteral("xmark"), QStringLiteral("Schließen (esc)"), bar);
    close->setObjectName(QStringLiteral("closeDesign"));
    close->setAccessibleName(QStringLiteral("Schließen"));
    connect(close, &QToolButton::clicked, this, &FieldEditorShell::closeRequested);
    layout->addWidget(close);
    return bar;
}

QWidget *FieldEditorShell::sidePanel(const QList<std::pair<QString, QStringList>> &groups)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("sidePanel"));
    panel->setFixedWidth(panelWidth);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *tabsRow = new QHBoxLayout;
    tabsRow->setContentsMargins(10, 10, 10, 10);
    m_tabs = new UI::SegmentedPicker(
        {QStringLiteral("Felder"), QStringLiteral("Eigenschaften")}, QStringLiteral("Seitenleiste"),
        QStringLiteral("Felder hinzufügen oder Eigenschaften des gewählten Felds bearbeiten"), panel);
    connect(m_tabs, &UI::SegmentedPicker::chosen, this, &FieldEditorShell::showTab);
    tabsRow->addWidget(m_tabs, 0, Qt::AlignHCenter);
    layout->addLayout(tabsRow);
    layout->addWidget(UI::divider(panel));
    m_panelStack = new QStackedWidget(panel);
    m_panelStack->addWidget(scrolling(palette(groups, nullptr), m_panelStack));
    m_inspectorScroll = scrolling(new QWidget, m_panelStack);
    m_panelStack->addWidget(m_inspectorScroll);
    layout->addWidget(m_panelStack, 1);
    return panel;
}

QWidget *FieldEditorShell::palette(const QList<std::pair<QString, QStringList>> &groups, QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QWidget *content = column(parent, layout, 14);
    layout->setContentsMargins(12, 12, 12, 12);
    for (const auto &[title, kinds] : groups) {
        layout->addWidget(groupTitle(title, content));
        auto *grid = new QGridLayout;
        grid->setSpacing(8);
        for (qsizetype index = 0; index < kinds.size(); ++index) {
            QPushButton *tile = makeKindTile(kinds[index], content);
            connect(tile, &QPushButton::clicked, this, [this, kind = kinds[index]] {
                if (m_model)
                    m_model->add(kind);
            });
            m_tiles.append(tile);
            grid->addWidget(tile, int(index / 2), int(index % 2));
        }
        layout->addLayout(grid);
    }
    layout->addStretch(1);
    return content;
}

QWidget *FieldEditorShell::settingsColumn(QWidget *settings)
{
    auto *pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("settingsPane"));
    // As wide as it may be, narrower in a small window so that the canvas keeps its page.
    pane->setMinimumWidth(settingsMinimumWidth);
    pane->setMaximumWidth(settingsWidth);
    pane->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(UI::divider(pane));
    auto *inner = new QVBoxLayout;
    inner->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(12, 12, 12, 12);
    QLabel *title = medium(QStringLiteral("Einstellungen"), pane);
    QFont bold = title->font();
    bold.setWeight(QFont::DemiBold);
    title->setFont(bold);
    head->addWidget(symbolRow(QStringLiteral("gearshape"), 11, title, pane));
    head->addStretch(1);
    QToolButton *close = symbolButton(QStringLiteral("xmark"), QStringLiteral("Panel schließen"), pane);
    connect(close, &QToolButton::clicked, this, [this] { setSettingsOpen(false); });
    head->addWidget(close);
    inner->addLayout(head);
    inner->addWidget(UI::divider(pane));
    auto *holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(16, 16, 16, 16);
    holderLayout->setSpacing(14);
    settings->setParent(holder);
    holderLayout->addWidget(settings);
    holderLayout->addStretch(1);
    inner->addWidget(scrolling(holder, pane), 1);
    layout->addLayout(inner, 1);
    return pane;
}

void FieldEditorShell::setAccent(const QColor &accent)
{
    m_canvas->setAccent(accent);
}

int FieldEditorShell::panelTab() const
{
    return m_panelStack->currentIndex();
}

QPushButton *FieldEditorShell::kindTile(const QString &kind) const
{
    for (QPushButton *tile : m_tiles) {
        if (tile->objectName() == QStringLiteral("kindTile_") + kind)
            return tile;
    }
    return nullptr;
}

void FieldEditorShell::setSettingsOpen(bool open)
{
    if (!m_settingsPane)
        return;
    m_settingsToggle->setToolTip(open ? QStringLiteral("Einstellungen ausblenden")
                                      : QStringLiteral("Einstellungen einblenden"));
    if (m_slide)
        m_slide->stop();
    const auto settle = [pane = m_settingsPane, open] {
        pane->setMinimumWidth(settingsMinimumWidth);
        pane->setMaximumWidth(settingsWidth);
        pane->setVisible(open);
    };
    if (UI::Motion::reducesMotion() || !isVisible()) {
        settle();
        return;
    }
    // The pane slides in from the trailing edge and out to it.
    m_slide = new QPropertyAnimation(m_settingsPane, "maximumWidth", this);
    m_slide->setDuration(slideMilliseconds);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    m_slide->setStartValue(m_settingsPane->isVisible() ? m_settingsPane->width() : 0);
    m_slide->setEndValue(open ? settingsWidth : 0);
    m_settingsPane->setMinimumWidth(0);
    m_settingsPane->setMaximumWidth(m_slide->startValue().toInt());
    m_settingsPane->show();
    connect(m_slide, &QPropertyAnimation::finished, this, settle);
    m_slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void FieldEditorShell::showTab(int tab)
{
    m_tabs->setCurrent(tab);
    m_panelStack->setCurrentIndex(tab);
}

void FieldEditorShell::rebuildInspector()
{
    if (!m_model)
        return;
    QWidget *content = nullptr;
    m_inspector = nullptr;
    if (m_model->selectedField() && m_buildInspector) {
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(12, 12, 12, 12);
        m_inspector = m_buildInspector(holder);
        layout->addWidget(m_inspector);
        layout->addStretch(1);
        content = holder;
    } else {
        content = noSelectionHint(nullptr);
    }
    delete m_inspectorScroll->takeWidget();
    m_inspectorScroll->setWidget(content);
}

void FieldEditorShell::showSaveState()
{
    if (!m_model)
        return;
    m_savedMark->setVisible(m_model->saved());
    m_save->setEnabled(!m_model->saving());
    m_save->setText(m_model->saving() ? QStringLiteral("Speichern …") : QStringLiteral("Speichern"));
    const std::optional<QString> &error = m_model->error();
    m_errorBanner->setText(error.value_or(QString()));
    m_errorBanner->setVisible(error.has_value());
}

} // namespace Keldora::FieldDesigner
