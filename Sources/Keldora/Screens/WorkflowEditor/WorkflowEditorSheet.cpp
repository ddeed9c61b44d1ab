#include "Screens/WorkflowEditor/WorkflowEditorSheet.h"

#include "Screens/WorkflowEditor/ActionPanel.h"
#include "Screens/WorkflowEditor/FlowCanvas.h"
#include "Screens/WorkflowEditor/TriggerPanel.h"
#include "Screens/WorkflowEditor/WorkflowCatalog.h"
#include "Screens/WorkflowEditor/WorkflowEditorModel.h"
#include "Sheets/SheetForm.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/FlowLayout.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

// The palette button's picture: a small plus before the kind's symbol.
QIcon paletteIcon(const QString &symbol, const QColor &color, QSize &size)
{
    const qreal plusSide = UI::AppSymbol::frameSide(7);
    const qreal symbolSide = UI::AppSymbol::frameSide(10);
    size = QSize(int(plusSide + 3 + symbolSide), int(symbolSide));
    QPixmap picture(size * 2);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    UI::AppSymbol::paint(painter, QStringLiteral("plus"), 7, QRectF(0, (symbolSide - plusSide) / 2, plusSide, plusSide),
                         color);
    UI::AppSymbol::paint(painter, symbol, 10, QRectF(plusSide + 3, 0, symbolSide, symbolSide), color);
    painter.end();
    return QIcon(picture);
}

QWidget *stepPalette(WorkflowEditorModel &editor, QWidget *parent)
{
    auto *palette = new QWidget(parent);
    auto *flow = new UI::FlowLayout(6, palette);
    flow->setContentsMargins(0, 0, 0, 0);
    const QColor color = parent->palette().color(QPalette::ButtonText);
    for (const auto &action : WorkflowCatalog::actions()) {
        auto *button = new QToolButton(palette);
        QSize size;
        button->setIcon(paletteIcon(action.symbol, color, size));
        button->setIconSize(size);
        button->setToolTip(action.label);
        button->setAccessibleName(QStringLiteral("Schritt hinzufügen: ") + action.label);
        button->setObjectName(QStringLiteral("add-") + action.key);
        QObject::connect(button, &QToolButton::clicked, palette, [&editor, key = action.key] { editor.addStep(key); });
        flow->addWidget(button);
    }
    return palette;
}

} // namespace

WorkflowEditorSheet::WorkflowEditorSheet(SessionContext &model, WorkflowDraft draft, WorkflowOptions options,
                                         QWidget *parent)
    : QDialog(parent)
    , m_editor(new WorkflowEditorModel(model, std::move(draft), std::move(options), this))
    , m_canvas(new FlowCanvas(*m_editor))
    , m_panel(new QWidget)
    , m_error(new QLabel)
    , m_save(new QPushButton)
{
    const bool stored = m_editor->draft().workflowId.has_value();
    setWindowTitle(stored ? QStringLiteral("Workflow bearbeiten") : QStringLiteral("Neuer Workflow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QWidget(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(24, 14, 24, 14);
    headerRow->setSpacing(10);
    auto *bolt = new UI::AppSymbol(QStringLiteral("bolt.fill"), 14, header);
    UI::PageParts::tint(bolt, UI::Color::keldora(palette()));
    headerRow->addWidget(bolt);
    auto *title = new QLabel(windowTitle(), header);
    QFont headline = title->font();
    headline.setBold(true);
    headline.setPointSizeF(headline.pointSizeF() * 1.15);
    title->setFont(headline);
    headerRow->addWidget(title);
    headerRow->addStretch(1);
    layout->addWidget(header);
    layout->addWidget(UI::divider(this));

    auto *body = new QWidget(this);
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(24, 24, 24, 24);
    bodyColumn->setSpacing(14);
    auto *nameGroup = new QVBoxLayout;
    nameGroup->setSpacing(6);
    nameGroup->addWidget(UI::PageParts::medium(QStringLiteral("Name des Workflows"), body));
    auto *name = new QLineEdit(m_editor->draft().name, body);
    name->setObjectName(QStringLiteral("workflowName"));
    name->setPlaceholderText(QStringLiteral("z. B. Nach der Buchung"));
    connect(name, &QLineEdit::textEdited, m_editor, &WorkflowEditorModel::setName);
    nameGroup->addWidget(name);
    bodyColumn->addLayout(nameGroup);

    auto *flowRow = new QHBoxLayout;
    flowRow->setSpacing(16);
    auto *canvasScroll = new QScrollArea(body);
    canvasScroll->setWidgetResizable(true);
    canvasScroll->setFrameShape(QFrame::NoFrame);
    canvasScroll->setMinimumWidth(FlowCanvas::nodeWidth + FlowCanvas::indent + 2 * FlowCanvas::padding);
    canvasScroll->setWidget(m_canvas);
    flowRow->addWidget(canvasScroll, 1);
    auto *panelScroll = new QScrollArea(body);
    panelScroll->setWidgetResizable(true);
    panelScroll->setFixedWidth(320);
    panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panelScroll->setFrameShape(QFrame::NoFrame);
    auto *panelFrame = new UI::PageParts::Panel(12, UI::PageParts::Panel::Style::filled);
    auto *panelColumn = new QVBoxLayout(panelFrame);
    panelColumn->setContentsMargins(16, 16, 16, 16);
    panelColumn->setSpacing(14);
    m_panel->setParent(panelFrame);
    (new QVBoxLayout(m_panel))->setContentsMargins(0, 0, 0, 0);
    panelColumn->addWidget(m_panel);
    panelColumn->addWidget(UI::divider(panelFrame));
    QLabel *addHeading = UI::PageParts::caption(QStringLiteral("Schritt hinzufügen"), panelFrame);
    QFont medium = addHeading->font();
    medium.setWeight(QFont::Medium);
    addHeading->setFont(medium);
    panelColumn->addWidget(addHeading);
    panelColumn->addWidget(stepPalette(*m_editor, panelFrame));
    panelColumn->addStretch(1);
    panelScroll->setWidget(panelFrame);
    flowRow->addWidget(panelScroll);
    bodyColumn->addLayout(flowRow, 1);

    m_error->setParent(body);
    m_error->setObjectName(QStringLiteral("saveError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    UI::PageParts::tint(m_error, UI::Color::errorTint());
    m_error->hide();
    bodyColumn->addWidget(m_error);
    layout->addWidget(body, 1);
    layout->addWidget(UI::divider(this));

    auto *footer = new QWidget(this);
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(24, 14, 24, 14);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), footer);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject); // Escape rejects as well
    footerRow->addWidget(cancel);
    footerRow->addStretch(1);
    m_save->setParent(footer);
    m_save->setDefault(true);
    const QString saveText = stored ? QStringLiteral("Änderungen speichern") : QStringLiteral("Workflow erstellen");
    m_save->setText(saveText);
    m_save->setToolTip(saveText + QStringLiteral(" (↩)"));
    connect(m_save, &QPushButton::clicked, m_editor, &WorkflowEditorModel::save);
    footerRow->addWidget(m_save);
    layout->addWidget(footer);

    connect(m_editor, &WorkflowEditorModel::panelChanged, this, &WorkflowEditorSheet::buildPanel);
    connect(m_editor, &WorkflowEditorModel::savingChanged, this, &WorkflowEditorSheet::showSaving);
    connect(m_editor, &WorkflowEditorModel::saved, this, &QDialog::accept);
    buildPanel();

    // As large as the flow wants, within the screen it opens on.
    const QRect screen =
        (parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    setMinimumSize(std::min(900, screen.width()), std::min(620, screen.height()));
    resize(std::min(1280, screen.width()), std::min(860, screen.height()));
}

void WorkflowEditorSheet::buildPanel()
{
    QVBoxLayout *rows = UI::freshRows(m_panelRows, m_panel, 14);
    m_panel->layout()->addWidget(m_panelRows);
    if (const auto step = m_editor->selectedStep()) {
        rows->addWidget(actionPanel(*m_editor, *step, m_panelRows));
    } else {
        rows->addWidget(triggerPanel(*m_editor, m_panelRows));
        QLabel *note = UI::PageParts::caption(
            QStringLiteral("Klicke auf einen Schritt im Flow, um ihn zu konfigurieren. Schritte lassen "
                           "sich per Drag & Drop neu anordnen."),
            m_panelRows);
        note->setWordWrap(true);
        rows->addWidget(note);
    }
}

void WorkflowEditorSheet::showSaving()
{
    const bool saving = m_editor->saving();
    m_save->setEnabled(!saving);
    const bool stored = m_editor->draft().workflowId.has_value();
    const QString text = stored ? QStringLiteral("Änderungen speichern") : QStringLiteral("Workflow erstellen");
    m_save->setText(saving ? QStringLiteral("… ") + text : text);
    m_error->setText(m_editor->error().value_or(QString()));
    m_error->setVisible(m_editor->error().has_value());
}

WorkflowEditorSheet *openWorkflowEditor(SessionContext &model, WorkflowDraft draft, WorkflowOptions options,
                                        QWidget *parent)
{
    auto *sheet = new WorkflowEditorSheet(model, std::move(draft), std::move(options), parent);
    presentSheet(sheet);
    return sheet;
}

} // namespace Keldora
