#include "PipelineBoardView.h"

#include "Screens/Projects/BoardCardDelegate.h"
#include "Screens/Projects/BoardColumnModel.h"
#include "Screens/Projects/BoardColumnView.h"
#include "Screens/Projects/PipelineBoardModel.h"
#include "Screens/Projects/ProjectLooks.h"
#include "Screens/Projects/ProjectPainting.h"
#include "Screens/Projects/OverviewTexts.h"
#include "UI/Color.h"
#include "UI/ElidedLabel.h"
#include "UI/PageParts.h"
#include "UI/RebuiltRow.h"
#include "UI/RowsById.h"
#include "UI/SmallViews.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Keldora {

namespace {

constexpr int columnWidth = 260;

QLabel *tinted(QLabel *label, const QFont &font, const QColor &color)
{
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    UI::PageParts::tint(label, color);
    return label;
}

// The column's head: the stage's dot, label and count in its colour on a tinted capsule.
QWidget *columnHeader(const KeldoraKit::Meta::Stage &stage, const QColor &color, QLabel *&count, QWidget *parent)
{
    const ProjectPainting::Fonts fonts(parent->font());
    auto *header = new QWidget(parent);
    header->setObjectName(QStringLiteral("columnHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#columnHeader { background: %1; border-radius: 12px; }")
                              .arg(UI::Color::withAlpha(color, 0.08).name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(6);
    auto *dot = new QLabel(header);
    dot->setFixedSize(8, 8);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(color.name()));
    row->addWidget(dot);
    row->addWidget(tinted(new UI::ElidedLabel(stage.label, header), fonts.semibold, color), 1);
    count = tinted(new QLabel(header), fonts.captionMedium, color);
    count->setObjectName(QStringLiteral("columnCount"));
    row->addWidget(count);
    return header;
}

} // namespace

PipelineBoardView::PipelineBoardView(std::shared_ptr<PipelineBoardModel> board, MetaSource meta,
                                     std::function<void(qint64)> open, QWidget *parent)
    : QWidget(parent)
    , m_board(std::move(board))
    , m_meta(std::move(meta))
    , m_open(std::move(open))
{
    const ProjectPainting::Fonts fonts(font());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(8);
    layout->addWidget(
        UI::captionLabel(QStringLiteral("Karten zwischen den Phasen ziehen — Doppelklick öffnet das Projekt."), this));

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *row = new QWidget(scroll);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 8);
    m_columns = new UI::RowsById<KeldoraKit::Meta::Stage>(
        [this](const KeldoraKit::Meta::Stage &stage) { return stageNumber(stage.key); },
        [this](const KeldoraKit::Meta::Stage &stage, QWidget *host) {
            return new UI::RebuiltRow<KeldoraKit::Meta::Stage>(
                [this](const KeldoraKit::Meta::Stage &shown, QWidget *parent) { return column(shown, parent); }, stage,
                host);
        },
        row);
    m_columns->setSideways();
    m_columns->setSpacing(12);
    rowLayout->addWidget(m_columns);
    rowLayout->addStretch(1);
    scroll->setWidget(row);
    layout->addWidget(scroll, 1);

    m_outside = tinted(new QLabel(this), fonts.body, ProjectPainting::secondaryText(palette()));
    layout->addWidget(m_outside);

    connect(m_board.get(), &PipelineBoardModel::itemsChanged, this, &PipelineBoardView::updateCounts);
    followStages();
}

void PipelineBoardView::showValue(const QList<ProjectRow> &projects)
{
    QString identity = OverviewTexts::boardIdentity(projects);
    if (identity == m_identity)
        return;
    m_identity = std::move(identity);
    m_board->setItems(projects);
}

void PipelineBoardView::followStages()
{
    m_stages = ProjectLooks::visibleStages(m_meta());
    m_columns->showValue(m_stages);
    m_columnViews.clear();
    for (QWidget *shown : m_columns->rows()) {
        if (auto *view = shown->findChild<BoardColumnView *>())
            m_columnViews.append(view);
    }
    updateCounts();
}

qint64 PipelineBoardView::stageNumber(const QString &key)
{
    if (const auto found = m_stageNumbers.constFind(key); found != m_stageNumbers.cend())
        return *found;
    return *m_stageNumbers.insert(key, m_stageNumbers.size() + 1);
}

QWidget *PipelineBoardView::column(const KeldoraKit::Meta::Stage &stage, QWidget *parent)
{
    const QColor color = UI::Color::fromHex(stage.color);
    auto *column = new QWidget(parent);
    column->setFixedWidth(columnWidth);
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    QLabel *count = nullptr;
    stack->addWidget(columnHeader(stage, color, count, column));
    auto *cards = new BoardColumnModel(*m_board, stage.key, column);
    auto *delegate = new BoardCardDelegate(m_meta, color, column);
    stack->addWidget(new BoardColumnView(*m_board, *cards, *delegate, m_open, column), 1);
    return column;
}

void PipelineBoardView::updateCounts()
{
    for (const KeldoraKit::Meta::Stage &stage : std::as_const(m_stages)) {
        QWidget *shown = m_columns->row(stageNumber(stage.key));
        auto *label = shown ? shown->findChild<QLabel *>(QStringLiteral("columnCount")) : nullptr;
        if (!label)
            continue;
        const qsizetype count = m_board->column(stage.key).size();
        label->setText(QString::number(count));
        label->setToolTip(OverviewTexts::columnCountTooltip(count));
    }
    const auto outside = OverviewTexts::outsideColumnsText(ProjectLooks::outsideColumns(m_board->items(), m_stages));
    m_outside->setText(outside.value_or(QString()));
    m_outside->setVisible(outside.has_value());
}

} // namespace Keldora
