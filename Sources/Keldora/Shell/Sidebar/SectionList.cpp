#include "SectionList.h"

#include "ApplicationModel/AppModel.h"
#include "Shell/Sidebar/NavRow.h"
#include "Shell/Sidebar/SidebarEntries.h"
#include "Shell/Sidebar/SidebarGroupHeader.h"
#include "Shell/Sidebar/SidebarInk.h"
#include "Shell/Sidebar/SidebarMorph.h"
#include "UI/Color.h"
#include "UI/Motion.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace Keldora {

namespace {

// The section change springs with a response of 0.28 s and hardly overshoots.
constexpr int slideMilliseconds = 280;

QRectF interpolated(const QRectF &from, const QRectF &to, qreal share)
{
    const auto mix = [share](qreal a, qreal b) { return a + (b - a) * share; };
    return {mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
            mix(from.height(), to.height())};
}

} // namespace

SectionList::SectionList(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setSpacing(18);
    fill();
    connect(&model, &AppModel::rolesChanged, this, &SectionList::fill);
    connect(&model, &AppModel::sectionChanged, this, &SectionList::select);
}

NavRow *SectionList::addRow(QVBoxLayout &group, const QString &title, const QString &symbol)
{
    auto *row = new NavRow(title, symbol, group.parentWidget());
    row->setMorph(m_progress, m_rowWidth);
    group.addWidget(row);
    return row;
}

void SectionList::fill()
{
    qDeleteAll(m_groups);
    m_groups.clear();
    m_headers.clear();
    m_rows.clear();
    m_settingsRows.clear();
    for (const SidebarGroup &entries : sidebarGroups(m_model.canManageTeam(), m_model.isSuperAdmin())) {
        auto *group = new QWidget(this);
        auto *rows = new QVBoxLayout(group);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(2);
        if (!entries.title.isEmpty()) {
            auto *header = new SidebarGroupHeader(entries.title, group);
            header->setProgress(m_progress);
            rows->addWidget(header);
            m_headers.append(header);
        }
        for (const SidebarEntry &entry : entries.entries) {
            if (const auto *item = std::get_if<SidebarItem>(&entry)) {
                NavRow *row = addRow(*rows, title(*item), symbol(*item));
                const SidebarItem section = *item;
                connect(row, &NavRow::clicked, this, [this, section] { m_model.setSection(section); });
                m_rows.insert(section, row);
            } else {
                const auto &settings = std::get<SettingsRow>(entry);
                NavRow *row = addRow(*rows, settings.title, settings.symbol);
                connect(row, &NavRow::clicked, this, [this, pane = settings.pane] {
                    m_model.askForSettingsPane(pane);
                    Q_EMIT settingsRequested();
                });
                m_settingsRows.insert(settings.pane, row);
            }
        }
        m_layout->addWidget(group);
        m_groups.append(group);
    }
    setUnread(m_unread);
    markActive();
    update();
}

void SectionList::markActive()
{
    for (auto entry = m_rows.cbegin(); entry != m_rows.cend(); ++entry)
        entry.value()->setActive(m_model.section() == entry.key());
}

void SectionList::select()
{
    const QRectF shown = pillRect();
    markActive();
    delete std::exchange(m_slide, nullptr);
    if (!shown.isEmpty() && !activeRowRect().isEmpty() && !UI::Motion::reducesMotion()) {
        m_slideFrom = shown;
        m_slide = new QVariantAnimation(this);
        m_slide->setDuration(slideMilliseconds);
        m_slide->setEasingCurve(QEasingCurve::OutCubic);
        m_slide->setStartValue(0.0);
        m_slide->setEndValue(1.0);
        connect(m_slide, &QVariantAnimation::valueChanged, this, [this] { update(); });
        connect(m_slide, &QVariantAnimation::finished, this, [this] {
            std::exchange(m_slide, nullptr)->deleteLater();
            update();
        });
        m_slide->start();
    }
    update();
}

void SectionList::setMorph(qreal progress, qreal rowWidth)
{
    m_progress = progress;
    m_rowWidth = rowWidth;
    const int side = qRound(SidebarMorph::sidePadding(progress));
    m_layout->setContentsMargins(side, 8, side, 8);
    for (SidebarGroupHeader *header : std::as_const(m_headers))
        header->setProgress(progress);
    for (NavRow *row : findChildren<NavRow *>())
        row->setMorph(progress, rowWidth);
}

void SectionList::setUnread(int unread)
{
    m_unread = unread;
    if (NavRow *inbox = row(SidebarItem::inbox))
        inbox->setBadge(unread);
}

QRectF SectionList::activeRowRect() const
{
    const std::optional<SidebarItem> section = m_model.section();
    const NavRow *active = section ? row(*section) : nullptr;
    if (!active)
        return {};
    return QRectF(active->mapTo(this, QPoint(0, 0)), active->size());
}

QRectF SectionList::pillRect() const
{
    const QRectF target = activeRowRect();
    if (!m_slide || target.isEmpty())
        return target;
    return interpolated(m_slideFrom, target, m_slide->currentValue().toDouble());
}

void SectionList::paintEvent(QPaintEvent *)
{
    const QRectF pill = pillRect();
    if (pill.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shadow;
    shadow.addRoundedRect(pill.translated(0, 1), 9, 9);
    painter.fillPath(shadow, UI::Color::withAlpha(Qt::black, 0.08));
    QPainterPath shape;
    shape.addRoundedRect(pill, 9, 9);
    painter.fillPath(shape, palette().color(QPalette::Base));
    painter.setPen(QPen(UI::Color::withAlpha(Qt::black, 0.05), 1));
    painter.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), 8.5, 8.5);
}

void SectionList::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // a click between the rows does nothing
}

} // namespace Keldora
