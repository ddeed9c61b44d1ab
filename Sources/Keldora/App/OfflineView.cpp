/*
 * Lays out a centred title, an explanation and a retry button, and passes a click on as
 * `retryRequested`; the view tries nothing itself.
 */
#include "OfflineView.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

OfflineView::OfflineView(QWidget *parent)
    : QWidget(parent)
{
    auto *title = new QLabel(QStringLiteral("Keine Verbindung"), this);
    QFont titleFont = title->font();
    // Scaled from the widget's own font, so the title keeps its proportion: 10 pt becomes 16 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    auto *description =
        new QLabel(QStringLiteral("keldora ist gerade nicht erreichbar. Bitte Internetverbindung prüfen."), this);
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    auto *retry = new QPushButton(QStringLiteral("Erneut versuchen"), this);
    retry->setDefault(true);
    connect(retry, &QPushButton::clicked, this, &OfflineView::retryRequested);

    auto *layout = new QVBoxLayout(this);
    // Together with the stretch at the end this holds the group in the vertical middle.
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(description);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    layout->addStretch();
}

} // namespace Keldora
