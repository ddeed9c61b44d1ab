#include "PageSkeleton.h"

#include "UI/SkeletonBlock.h"

#include <QBoxLayout>

namespace Keldora::UI {

PageSkeleton::PageSkeleton(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Lädt …"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto *title = new SkeletonBlock(22, 8);
    title->setFixedWidth(220);
    column->addWidget(title, 0, Qt::AlignLeft);

    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    for (int tile = 0; tile < 4; ++tile)
        tiles->addWidget(new SkeletonBlock(64, 14), 1, Qt::AlignVCenter);
    column->addLayout(tiles);

    for (int row = 0; row < 6; ++row)
        column->addWidget(new SkeletonBlock(40, 10));
    column->addStretch(1);
}

} // namespace Keldora::UI
