#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;

namespace Keldora {

class AppUpdater;

// The section "App-Updates" of the account settings: the row "Version" with the updater's label;
// with a controller the button "Jetzt nach Updates suchen …" (disabled while no check can start),
// without one the footer "Updates sind nur in der installierten App verfügbar.".
class UpdateSettingsSection : public QGroupBox {
    Q_OBJECT

public:
    explicit UpdateSettingsSection(AppUpdater &updater, QWidget *parent = nullptr);

    // Present only with a controller.
    const QPushButton *checkButton() const { return m_checkButton; }
    // Present only without a controller.
    const QLabel *footer() const { return m_footer; }

private:
    QPushButton *m_checkButton = nullptr;
    QLabel *m_footer = nullptr;
};

} // namespace Keldora
