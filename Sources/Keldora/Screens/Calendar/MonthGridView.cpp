#include "MonthGridView.h"

#include "Screens/Calendar/EventText.h"
#include "UI/Color.h"
#include "UI/Format.h"
#include "UI/SmallViews.h"

#include "KeldoraKit/CalendarMath.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QToolTip>

namespace Keldora {

namespace CalendarMath = KeldoraKit::CalendarMath;
using Components::Schemas::CalendarEvent;

namespace {

constexpr int inset = 4;
constexpr int numberSide = 22;

QFont captionFont(const QFont &base, qreal factor = 0.85)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * factor);
    return font;
}

bool sameMonth(const QDateTime &a, const QDateTime &b)
{
    const QDate first = a.toLocalTime().date();
    const QDate second = b.toLocalTime().date();
    return first.year() == second.year() && first.month() == second.month();
}

bool sameDay(const QDateTime &a, const QDateTime &b)
{
    return CalendarMath::dayKey(a) == CalendarMath::dayKey(b);
}

} // namespace

MonthGridView::MonthGridView(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setMinimumSize(420, 320);
}

void MonthGridView::setContent(const QDateTime &month, const QDateTime &selected, QList<QDateTime> days,
                               QHash<QString, QList<CalendarEvent>> byDay, QSet<qint64> conflicts)
{
    m_month = month;
    m_selected = selected;
    m_days = std::move(days);
    m_byDay = std::move(byDay);
    m_conflicts = std::move(conflicts);
    update();
}

int MonthGridView::headerHeight() const
{
    return QFontMetrics(captionFont(font())).height() + 12;
}

int MonthGridView::lineHeight() const
{
    return QFontMetrics(captionFont(font())).height() + 2;
}

QRect MonthGridView::cellRect(int index) const
{
    const int rowCount = std::max(rows(), 1);
    const double width = double(this->width()) / 7;
    const double height = double(this->height() - headerHeight() - 1) / rowCount;
    const int row = index / 7;
    const int column = index % 7;
    const int top = headerHeight() + 1;
    return QRect(QPoint(int(column * width), top + int(row * height)),
                 QPoint(int((column + 1) * width) - 1, top + int((row + 1) * height) - 1));
}

QRect MonthGridView::entryRect(int index, int entry) const
{
    const QRect cell = cellRect(index).adjusted(inset, inset, -inset, -inset);
    const int top = cell.top() + numberSide + 2 + entry * (lineHeight() + 2);
    return QRect(cell.left(), top, cell.width(), lineHeight());
}

std::optional<int> MonthGridView::cellAt(QPoint point) const
{
    for (int index = 0; index < m_days.size(); ++index) {
        if (cellRect(index).contains(point))
            return index;
    }
    return std::nullopt;
}

QList<CalendarEvent> MonthGridView::eventsOf(int index) const
{
    return m_byDay.value(CalendarMath::dayKey(m_days.at(index)));
}

QString MonthGridView::tooltipAt(QPoint point) const
{
    const auto index = cellAt(point);
    if (!index)
        return {};
    const QList<CalendarEvent> events = eventsOf(*index);
    for (int entry = 0; entry < std::min<qsizetype>(events.size(), entriesPerDay); ++entry) {
        if (entryRect(*index, entry).contains(point))
            return EventText::entryTooltip(events.at(entry), m_conflicts.contains(events.at(entry).id));
    }
    if (events.size() > entriesPerDay && entryRect(*index, entriesPerDay).contains(point)) {
        QStringList titles;
        for (qsizetype more = entriesPerDay; more < events.size(); ++more)
            titles.append(events.at(more).title);
        return titles.join(QLatin1Char('\n'));
    }
    return {};
}

void MonthGridView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont header = captionFont(font());
    header.setWeight(QFont::DemiBold);
    painter.setFont(header);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const double width = double(this->width()) / 7;
    for (int column = 0; column < 7; ++column) {
        const auto weekday = Qt::DayOfWeek((CalendarMath::firstDayOfWeek() - 1 + column) % 7 + 1);
        painter.drawText(QRectF(column * width, 0, width, headerHeight()), Qt::AlignCenter,
                         UI::Format::locale().dayName(weekday, QLocale::ShortFormat).left(2));
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, headerHeight(), this->width(), headerHeight());
    for (int index = 0; index < m_days.size(); ++index)
        paintCell(painter, index);
}

void MonthGridView::paintCell(QPainter &painter, int index) const
{
    const QRect cell = cellRect(index);
    const QDateTime &day = m_days.at(index);
    if (sameDay(day, m_selected))
        painter.fillRect(cell, UI::Color::withAlpha(palette().color(QPalette::Highlight), 0.12));
    const QColor separator = palette().color(QPalette::Mid);
    painter.setPen(QPen(separator, 0.5));
    painter.drawLine(QPointF(cell.right() + 0.5, cell.top()), QPointF(cell.right() + 0.5, cell.bottom() + 1));
    painter.drawLine(QPointF(cell.left(), cell.bottom() + 0.5), QPointF(cell.right() + 1, cell.bottom() + 0.5));

    const QRect content = cell.adjusted(inset, inset, -inset, -inset);
    const QRect number(content.right() - numberSide + 1, content.top(), numberSide, numberSide);
    QFont numberFont = font();
    const bool today = sameDay(day, QDateTime::currentDateTime());
    if (today) {
        const QColor brand = UI::Color::keldora(palette());
        painter.setBrush(brand);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(number);
        numberFont.setBold(true);
        painter.setPen(UI::Color::textOn(brand));
    } else {
        painter.setPen(sameMonth(day, m_month) ? palette().color(QPalette::WindowText)
                                               : palette().color(QPalette::PlaceholderText));
    }
    painter.setFont(numberFont);
    painter.drawText(number, Qt::AlignCenter, QString::number(day.toLocalTime().date().day()));

    const QList<CalendarEvent> events = eventsOf(index);
    const QFont caption = captionFont(font());
    const QFontMetrics metrics(caption);
    painter.setFont(caption);
    for (int entry = 0; entry < std::min<qsizetype>(events.size(), entriesPerDay); ++entry) {
        const CalendarEvent &event = events.at(entry);
        const QRect place = entryRect(index, entry);
        QPainterPath bar;
        bar.addRoundedRect(QRectF(place.left(), place.top(), 3, place.height()), 1, 1);
        painter.fillPath(bar, m_conflicts.contains(event.id) ? QColor(Qt::red) : EventText::color(event));
        const QString text = EventText::monthEntry(event, day);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect textPlace = place.adjusted(7, 0, 0, 0);
        painter.drawText(textPlace, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, textPlace.width()));
    }
    if (events.size() > entriesPerDay) {
        painter.setFont(captionFont(font(), 0.75));
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(entryRect(index, entriesPerDay), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("+%1 weitere").arg(events.size() - entriesPerDay));
    }
}

void MonthGridView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto index = cellAt(event->position().toPoint());
    if (!index)
        return;
    const QList<CalendarEvent> events = eventsOf(*index);
    for (int entry = 0; entry < std::min<qsizetype>(events.size(), entriesPerDay); ++entry) {
        if (entryRect(*index, entry).contains(event->position().toPoint())) {
            Q_EMIT open(events.at(entry));
            return;
        }
    }
    Q_EMIT daySelected(m_days.at(*index));
}

void MonthGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const auto index = cellAt(event->position().toPoint()))
        Q_EMIT dayActivated(m_days.at(*index));
}

bool MonthGridView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString text = tooltipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), UI::plainToolTip(text), this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace Keldora
