#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Keldora {

class SessionContext;

// The request to delete the own account or, for the owner, the whole workspace: what follows, the
// choice (owner only), an optional reason and the typed confirmation "LÖSCHEN". An accepted request
// closes the sheet, says so and signs out; a refusal keeps the sheet with its inputs.
class DeleteAccountSheet : public QDialog {
    Q_OBJECT

public:
    DeleteAccountSheet(SessionContext &model, bool isOwner, const QString &companyName, QWidget *parent = nullptr);

    QString scope() const;
    QLineEdit *confirmField() const { return m_confirm; }
    QPlainTextEdit *reasonField() const { return m_reason; }
    QPushButton *submitButton() const { return m_submit; }
    QButtonGroup *scopeChoice() const { return m_scopes; }
    QLabel *scopeFooter() const { return m_footer; }

    void submit();

private:
    QCoro::Task<> send();
    void showState();

    QPointer<SessionContext> m_model;
    bool m_isOwner;
    QButtonGroup *m_scopes = nullptr;
    QLabel *m_footer = nullptr;
    QPlainTextEdit *m_reason;
    QLineEdit *m_confirm;
    QPushButton *m_submit;
};

QDialog *openDeleteAccountSheet(SessionContext &model, bool isOwner, const QString &companyName, QWidget *parent);

} // namespace Keldora
