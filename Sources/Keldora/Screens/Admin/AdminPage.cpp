/*
 * Gives the console's pages their two basic layouts: a resizable scroll area that hands its inner
 * column back to the caller, and a single child stretched over a view without margins.
 */
#include "AdminPage.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace Keldora::AdminPage {

void scrolling(QScrollArea &scroll, int margin, QVBoxLayout *&column)
{
    scroll.setWidgetResizable(true);
    scroll.setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget(&scroll);
    column = new QVBoxLayout(page);
    column->setContentsMargins(margin, margin, margin, margin);
    scroll.setWidget(page);
}

void fill(QWidget *view, QWidget *child)
{
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

} // namespace Keldora::AdminPage
