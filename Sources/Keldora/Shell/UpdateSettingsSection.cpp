#include "UpdateSettingsSection.h"

#include "ApplicationModel/AppUpdater.h"

#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace Keldora {

UpdateSettingsSection::UpdateSettingsSection(AppUpdater &updater, QWidget *parent)
    : QGroupBox(QStringLiteral("App-Updates"), parent)
{
    auto *form = new QFormLayout(this);
    auto *version = new QLabel(updater.versionLabel(), this);
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QStringLiteral("Version"), version);

    const QPointer<AppUpdater> target(&updater);
    if (updater.controller()) {
        m_checkButton = new QPushButton(QStringLiteral("Jetzt nach Updates suchen …"), this);
        m_checkButton->setEnabled(updater.canCheck());
        connect(&updater, &AppUpdater::canCheckChanged, m_checkButton,
                [button = m_checkButton, target] { button->setEnabled(target->canCheck()); });
        connect(m_checkButton, &QPushButton::clicked, this, [target] {
            if (target)
                target->checkForUpdates();
        });
        form->addRow(m_checkButton);
    } else {
        m_footer = new QLabel(QStringLiteral("Updates sind nur in der installierten App verfügbar."), this);
        m_footer->setWordWrap(true);
        m_footer->setForegroundRole(QPalette::PlaceholderText);
        form->addRow(m_footer);
    }
}

} // namespace Keldora
