/*
 * Keeps the list of sections and the model's section in step in both directions. Choosing a row
 * writes its section to the model, a section change moves the current row, and a role change
 * rebuilds the rows. `fill` and `select` block the list's signals while they work, so following
 * the model does not come back to it as a choice.
 */
#include "SidebarView.h"

#include "App/AppModel.h"
#include "UI/AppSymbol.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Keldora {

namespace {

constexpr int sectionRole = Qt::UserRole;

} // namespace

SidebarView::SidebarView(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_rows(new QListWidget(this))
{
    m_rows->setFrameShape(QFrame::NoFrame);
    m_rows->setIconSize(QSize(18, 18));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_rows);
    setMinimumWidth(200);

    fill();
    connect(m_rows, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        // No current row means no choice; the model's section then stays as it is.
        if (item)
            m_model.setSection(SidebarItem(item->data(sectionRole).toInt()));
    });
    connect(&model, &AppModel::sectionChanged, this, &SidebarView::select);
    connect(&model, &AppModel::rolesChanged, this, &SidebarView::fill);
}

void SidebarView::fill()
{
    const QSignalBlocker quiet(m_rows);
    m_rows->clear();
    const QColor ink = palette().color(QPalette::WindowText);
    for (const SidebarItem item : allSidebarItems) {
        // `rolesChanged` runs `fill` again, so this row appears or goes when the roles arrive
        // later.
        if (item == SidebarItem::admin && !m_model.isSuperAdmin())
            continue;
        auto *row = new QListWidgetItem(UI::AppSymbol::icon(symbol(item), 14, ink), title(item), m_rows);
        row->setData(sectionRole, int(item));
        row->setSizeHint(QSize(0, 32));
    }
    // The rebuilt list has lost its current row; it is found again from the model.
    select();
}

void SidebarView::select()
{
    const QSignalBlocker quiet(m_rows);
    const std::optional<SidebarItem> section = m_model.section();
    for (int index = 0; index < m_rows->count(); ++index) {
        QListWidgetItem *row = m_rows->item(index);
        if (section && row->data(sectionRole).toInt() == int(*section)) {
            m_rows->setCurrentItem(row);
            return;
        }
    }
    // Reached without a section, or when the section has no row, such as `admin` for anyone but a
    // super admin.
    m_rows->setCurrentItem(nullptr);
}

} // namespace Keldora
