#pragma once

#include "UI/Card.h"

#include <QPointer>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace Keldora::UI {
class ScreenContext;
}

namespace Keldora::Templates {

// "Online-Widerruf für Verträge": whether contract and booking pages offer the withdrawal, and the
// policy shown there, saved with "templates.saveWithdrawal". Values typed here stay until saved;
// a newer stored setting is taken only while nothing is edited.
class WithdrawalSection : public UI::Card {
    Q_OBJECT

public:
    WithdrawalSection(UI::ScreenContext &model, bool enabled, const QString &policy, QWidget *parent = nullptr);

    // The stored setting from a newer load.
    void showStored(bool enabled, const QString &policy);
    void save();

    QCheckBox *toggle() const { return m_enabled; }
    QPlainTextEdit *policyField() const { return m_policy; }

private:
    QPointer<UI::ScreenContext> m_model;
    QCheckBox *m_enabled;
    QPlainTextEdit *m_policy;
    QPushButton *m_save;
    bool m_edited = false;
};

} // namespace Keldora::Templates
