#include "UpdateRequiredView.h"

#include "App/AppUpdater.h"
#include "UI/AppSymbol.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

UpdateRequiredView::UpdateRequiredView(const QString &current, const QString &minimum, AppUpdater &updater,
                                       QWidget *parent)
    : QWidget(parent)
    , m_button(new QPushButton(QStringLiteral("Jetzt aktualisieren"), this))
{
    auto *symbol = new UI::AppSymbol(QStringLiteral("arrow.down.app"), 36, this);
    symbol->setForegroundRole(QPalette::PlaceholderText);

    auto *title = new QLabel(QStringLiteral("Update erforderlich"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto *text = new QLabel(description(current, minimum), this);
    text->setObjectName(QStringLiteral("description"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setForegroundRole(QPalette::PlaceholderText);
    text->setMaximumWidth(420);

    m_button->setDefault(true);
    m_button->setEnabled(updater.controller() != nullptr);
    connect(m_button, &QPushButton::clicked, this, [target = QPointer<AppUpdater>(&updater)] {
        if (target)
            target->checkForUpdates();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    layout->addStretch();
}

QString UpdateRequiredView::description(const QString &current, const QString &minimum)
{
    return QStringLiteral("Diese Version von Keldora (") + current
        + QStringLiteral(") wird nicht mehr unterstützt. Bitte aktualisiere auf Version ") + minimum
        + QStringLiteral(" oder neuer.");
}

} // namespace Keldora
