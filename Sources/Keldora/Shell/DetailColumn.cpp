#include "DetailColumn.h"

#include "ApplicationModel/AppModel.h"
#include "Shell/Destinations.h"
#include "UI/PageEnter.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace Keldora {

namespace {

void discard(QStackedWidget &stack, QWidget *page)
{
    stack.removeWidget(page);
    page->deleteLater();
}

} // namespace

DetailColumn::DetailColumn(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_stack(new QStackedWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    rebuildRoot();
    syncPath();
    connect(&model, &AppModel::sectionChanged, this, &DetailColumn::rebuildRoot);
    connect(&model, &AppModel::pathChanged, this, &DetailColumn::syncPath);
}

QWidget *DetailColumn::currentScreen() const
{
    return m_pages.isEmpty() ? m_rootScreen : m_pages.last().screen;
}

void DetailColumn::rebuildRoot()
{
    for (const Page &page : std::as_const(m_pages))
        discard(*m_stack, page.screen);
    m_pages.clear();
    if (m_root)
        discard(*m_stack, m_root);

    m_root = new QWidget(m_stack);
    auto *layout = new QVBoxLayout(m_root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_rootInset = new QVBoxLayout;
    m_rootInset->setSpacing(0);
    layout->addLayout(m_rootInset);
    m_rootScreen = sectionScreen(m_model.section().value_or(SidebarItem::dashboard), m_model, m_root);
    layout->addWidget(m_rootScreen, 1);
    UI::pageEnter(m_rootScreen);
    m_stack->addWidget(m_root);
    m_stack->setCurrentWidget(m_root);
    syncPath();
}

void DetailColumn::syncPath()
{
    const QList<Route> &path = m_model.path();
    qsizetype kept = 0;
    while (kept < m_pages.size() && kept < path.size() && m_pages.at(kept).route == path.at(kept))
        ++kept;
    while (m_pages.size() > kept)
        discard(*m_stack, m_pages.takeLast().screen);
    for (qsizetype index = kept; index < path.size(); ++index) {
        QWidget *screen = detailScreen(path.at(index), m_model, m_stack);
        UI::pageEnter(screen);
        m_stack->addWidget(screen);
        m_pages.append({path.at(index), screen});
    }
    m_stack->setCurrentWidget(currentScreen() == m_rootScreen ? m_root : currentScreen());
}

} // namespace Keldora
