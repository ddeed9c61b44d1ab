#pragma once

#include "Settings/TwoFactorSection.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace Keldora {

class SessionContext;
class SettingsForm;
struct SecurityRecord;
enum class TwoFactorForm;

namespace UI {
class LoadableBase;
template <class T>
class ValueParts;
} // namespace UI

// "Sicherheit": the password change, two-factor sign-in (set-up with the QR code, backup codes,
// switching it off) and the signed-in devices, each of which but this one can be signed out.
class SecurityPane : public QWidget {
    Q_OBJECT

public:
    explicit SecurityPane(SessionContext &model, QWidget *parent = nullptr);

    UI::LoadableBase *loader() const { return m_loader; }
    const TwoFactorState &twoFactor() const { return m_twoFactor; }

private:
    // The content, built once: each part is handed every newer record.
    void addContent(SettingsForm &form, UI::ValueParts<SecurityRecord> &parts);
    void addTwoFactor(SettingsForm &form, UI::ValueParts<SecurityRecord> &parts);
    // The rows of the two-factor section in the form `shown`.
    QWidget *twoFactorPart(TwoFactorForm shown, QWidget *parent);
    void addBackupCodes(QVBoxLayout *rows, QWidget *parent);
    void addSetup(QVBoxLayout *rows, QWidget *parent);
    void changePassword();
    // "Einrichten …", "Aktivieren" and "Neue Backup-Codes erzeugen": `trigger` is disabled until
    // the call has ended.
    QCoro::Task<> startSetup(QWidget *trigger);
    QCoro::Task<> activate(QWidget *trigger);
    QCoro::Task<> regenerateCodes(QWidget *trigger);
    // Whether the account's second factor is on, as the server says now; false when it cannot say.
    QCoro::Task<bool> factorIsOn();
    void disable();

    SessionContext &m_model;
    UI::LoadableBase *m_loader;
    std::function<void()> m_rebuild;
    TwoFactorState m_twoFactor;
};

} // namespace Keldora
