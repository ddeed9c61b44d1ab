#include "NotificationPopover.h"

#include "UI/AppSymbol.h"
#include "UI/ContentUnavailable.h"
#include "UI/Format.h"
#include "UI/SmallViews.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Keldora {

namespace {

// What the list's frame and scroll bar take of the popover's width.
constexpr int listInset = 16;

QLabel *secondaryLabel(const QString &text, qreal scale, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    return label;
}

// One entry: the kind's symbol, the title over the second line, and the time on the right.
QWidget *entryRow(const NotificationRules::Item &item, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 6, 10, 6);

    auto *symbol = new UI::AppSymbol(NotificationRules::itemSymbol(item), 14, row);
    symbol->setInk(item.read ? UI::SymbolInk(QPalette::PlaceholderText) : UI::SymbolInk::brand());
    layout->addWidget(symbol, 0, Qt::AlignTop);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto *title = new QLabel(item.title, row);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = title->font();
    titleFont.setWeight(item.read ? QFont::Normal : QFont::DemiBold);
    title->setFont(titleFont);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title->setToolTip(UI::plainToolTip(item.title));
    lines->addWidget(title);
    layout->addLayout(lines, 1);

    const std::optional<QDateTime> at = UI::Format::instant(item.at);
    auto *time = secondaryLabel(UI::Format::relative(at), 0.75, row);
    time->setObjectName(QStringLiteral("time"));
    time->setToolTip(UI::Format::dateTime(at));
    layout->addWidget(time, 0, Qt::AlignTop);

    // One line, cut with "…" at the width that the fixed popover leaves beside the symbol and time.
    const QString second = NotificationRules::secondLine(item);
    auto *subtitle = secondaryLabel(second, 0.85, row);
    subtitle->setObjectName(QStringLiteral("subtitle"));
    subtitle->setToolTip(UI::plainToolTip(item.subtitle.value_or(QString())));
    const int room = NotificationPopover::fixedSize.width() - listInset - layout->contentsMargins().left()
        - layout->contentsMargins().right() - symbol->sizeHint().width() - time->sizeHint().width()
        - 2 * layout->spacing();
    subtitle->setText(subtitle->fontMetrics().elidedText(second, Qt::ElideRight, room));
    lines->addWidget(subtitle);
    return row;
}

} // namespace

NotificationPopover::NotificationPopover(QWidget *parent)
    : QWidget(parent)
    , m_markAllRead(new QPushButton(QStringLiteral("Alle gelesen"), this))
    , m_list(new QListWidget(this))
    , m_empty(new UI::ContentUnavailable({QStringLiteral("bell.slash"), QStringLiteral("Keine Mitteilungen"), {}, {}},
                                         this))
    , m_stack(new QStackedWidget(this))
{
    auto *title = new QLabel(QStringLiteral("Mitteilungen"), this);
    QFont headline = title->font();
    headline.setWeight(QFont::DemiBold);
    headline.setPointSizeF(headline.pointSizeF() * 1.1);
    title->setFont(headline);
    m_markAllRead->setFlat(true);
    m_markAllRead->setToolTip(QStringLiteral("Alle Mitteilungen als gelesen markieren"));
    m_markAllRead->setEnabled(false);
    connect(m_markAllRead, &QPushButton::clicked, this, &NotificationPopover::markAllReadClicked);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(12, 12, 12, 12);
    header->addWidget(title);
    header->addStretch();
    header->addWidget(m_markAllRead);

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *clicked) {
        const qsizetype index = m_list->row(clicked);
        if (index < 0 || index >= m_items.size())
            return;
        // A copy: what the choice sets off may hand this view a new feed.
        const NotificationRules::Item item = m_items.at(index);
        Q_EMIT itemChosen(item);
    });
    m_empty->descriptionLabel()->hide();
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_empty);
    m_stack->setCurrentWidget(m_empty);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(divider);
    layout->addWidget(m_stack, 1);
}

void NotificationPopover::setFeed(const std::optional<NotificationRules::Feed> &feed)
{
    m_items = feed ? QList<NotificationRules::Item>(feed->items) : QList<NotificationRules::Item>();
    m_markAllRead->setEnabled(NotificationRules::canMarkAllRead(feed));
    m_list->clear();
    for (const NotificationRules::Item &item : std::as_const(m_items)) {
        auto *entry = new QListWidgetItem(m_list);
        entry->setData(Qt::UserRole, item.key);
        QWidget *row = entryRow(item, m_list);
        entry->setSizeHint(row->sizeHint());
        m_list->setItemWidget(entry, row);
    }
    m_stack->setCurrentIndex(m_stack->indexOf(m_items.isEmpty() ? static_cast<QWidget *>(m_empty) : m_list));
}

bool NotificationPopover::showsEmptyState() const
{
    return m_stack->currentWidget() == m_empty;
}

} // namespace Keldora
