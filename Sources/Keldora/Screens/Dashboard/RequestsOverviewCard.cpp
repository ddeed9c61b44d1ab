#include "RequestsOverviewCard.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Dashboard/DashboardCards.h"
#include "UI/Color.h"
#include "UI/ElidedLabel.h"
#include "UI/Format.h"
#include "UI/SmallViews.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

constexpr qsizetype listedRequests = 8;

QLabel *badge(bool booked, const QString &kind, QWidget *parent)
{
    const DashboardTexts::Badge look = DashboardTexts::requestBadge(booked, kind);
    auto *label = new QLabel(look.text, parent);
    label->setToolTip(look.tooltip);
    const QColor fill = UI::Color::withAlpha(look.color, 0.14);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(%2, %3, %4, %5); border-radius: 8px; "
                                        "padding: 2px 8px; }")
                             .arg(look.color.name())
                             .arg(fill.red())
                             .arg(fill.green())
                             .arg(fill.blue())
                             .arg(fill.alphaF()));
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    return label;
}

// One inquiry: title, contact and day, the badge; a click opens its project.
class RequestRow : public QWidget {
public:
    RequestRow(NavigationContext &model, const DashboardTexts::OverviewRequest &request, QWidget *parent)
        : QWidget(parent)
        , m_model(model)
        , m_id(request.id)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 10, 10, 10);
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        auto *title = new UI::ElidedLabel(request.title, this);
        QFont medium = title->font();
        medium.setWeight(QFont::Medium);
        title->setFont(medium);
        column->addWidget(title);
        column->addWidget(
            UI::asCaption(new UI::ElidedLabel(request.contactName.value_or(QString()) + QStringLiteral(" · ")
                                                  + UI::Format::fields(request.createdAt, u"ddMMM"),
                                              this)));
        row->addLayout(column, 1);
        row->addWidget(badge(request.booked, request.kind, this));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_model.open(SidebarItem::projects, Route::project(m_id));
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.setPen(QPen(palette().color(QPalette::Mid), 1));
        painter.drawPath(outline);
    }

private:
    NavigationContext &m_model;
    qint64 m_id;
};

} // namespace

RequestsOverviewCard::RequestsOverviewCard(NavigationContext &model, QList<DashboardTexts::OverviewRequest> requests,
                                           QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_requests(std::move(requests))
    , m_periods(new QButtonGroup(this))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(12);
    auto *header = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Anfragen-Übersicht"), this);
    QFont headline = title->font();
    headline.setWeight(QFont::DemiBold);
    title->setFont(headline);
    header->addWidget(title);
    header->addStretch(1);
    auto *segments = new QWidget(this);
    segments->setToolTip(QStringLiteral("Zeitraum"));
    auto *segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    for (const DashboardTexts::OverviewPeriod &choice : DashboardTexts::overviewPeriods()) {
        auto *button = new QPushButton(choice.label, segments);
        button->setCheckable(true);
        button->setChecked(choice.days == m_period);
        m_periods->addButton(button, choice.days);
        segmentRow->addWidget(button);
    }
    m_periods->setExclusive(true);
    connect(m_periods, &QButtonGroup::idClicked, this, &RequestsOverviewCard::setPeriod);
    header->addWidget(segments);
    m_column->addLayout(header);
    rebuild();
}

void RequestsOverviewCard::setPeriod(int days)
{
    if (days == m_period)
        return;
    m_period = days;
    if (QAbstractButton *button = m_periods->button(days))
        button->setChecked(true);
    rebuild();
    Q_EMIT periodChanged(days);
}

void RequestsOverviewCard::rebuild()
{
    m_figures = DashboardTexts::overviewFigures(m_requests, m_period, QDateTime::currentDateTimeUtc());
    delete m_content;
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *tiles = new QGridLayout;
    tiles->setSpacing(10);
    struct Tile {
        QString label, value, symbol, tooltip;
    };
    const QList<Tile> figures{
        {QStringLiteral("Anfragen"), QString::number(m_figures.inquiries), QStringLiteral("tray"),
         QStringLiteral("Neue Anfragen im gewählten Zeitraum")},
        {QStringLiteral("Buchungen"), QString::number(m_figures.bookings), QStringLiteral("calendar.badge.checkmark"),
         QStringLiteral("Davon inzwischen gebucht")},
        {QStringLiteral("Conversion"), QString::number(m_figures.conversion) + QStringLiteral(" %"),
         QStringLiteral("chart.line.uptrend.xyaxis"),
         QStringLiteral("Anteil der Anfragen im Zeitraum, die gebucht wurden")},
        {QStringLiteral("Umsatz (gebucht)"), UI::Format::price(m_figures.revenueCents), QStringLiteral("eurosign"),
         QStringLiteral("Summe der Projektpreise der gebuchten Anfragen im Zeitraum")}};
    for (int i = 0; i < figures.size(); ++i) {
        QWidget *tile =
            DashboardCards::miniStat(figures.at(i).label, figures.at(i).value, figures.at(i).symbol, m_content);
        tile->setToolTip(figures.at(i).tooltip);
        tiles->addWidget(tile, 0, i);
        tiles->setColumnStretch(i, 1);
    }
    column->addLayout(tiles);
    if (m_figures.newest.isEmpty()) {
        QLabel *empty = UI::emptyHint(QStringLiteral("Keine Anfragen in diesem Zeitraum."), m_content);
        empty->setContentsMargins(0, 8, 0, 8);
        column->addWidget(empty);
    }
    for (const auto &request : m_figures.newest.mid(0, listedRequests))
        column->addWidget(new RequestRow(m_model, request, m_content));
    if (m_figures.newest.size() > listedRequests) {
        QPushButton *all =
            UI::linkButton(QStringLiteral("alle %1 Anfragen ansehen").arg(m_figures.inquiries), m_content);
        connect(all, &QPushButton::clicked, this, [this] { m_model.setSection(SidebarItem::projects); });
        column->addWidget(all, 0, Qt::AlignHCenter);
    }
    m_column->addWidget(m_content);
}

void RequestsOverviewCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    painter.fillPath(shape, palette().color(QPalette::AlternateBase));
}

} // namespace Keldora
