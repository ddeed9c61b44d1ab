#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Keldora {

class SessionContext;
class SettingsForm;

// "Eigene Domain": the customer portal's own domain, set, changed or removed (an empty text), with
// the provisioning state the server reports and, while it waits for DNS, the automatic set-up. The
// field keeps what the user typed across reloads.
class DomainPane : public QWidget {
    Q_OBJECT

public:
    explicit DomainPane(SessionContext &model, QWidget *parent = nullptr);

    QWidget *loader() const { return m_loader; }
    // The controls of the content built last.
    QLineEdit *domainField() const;
    QPushButton *saveButton() const;
    QLabel *statusLabel() const;
    QLabel *dnsLabel() const;
    QPushButton *provisionButton() const;
    // The raw status last loaded ("none", "pending", "active", "unconfigured"), none after a failure.
    const std::optional<QString> &status() const { return m_status; }

    // The text the footer names as the CNAME target.
    static QString cnameHost();
    // The status row's text for a raw status; "…" for none.
    static QString statusLabel(const std::optional<QString> &status);

private:
    // The content, built once; the field takes each stored domain while nothing is typed.
    void addContent(SettingsForm &form);
    QCoro::Task<> loadStatus(quint64 generation);
    void showStatus();

    SessionContext &m_model;
    QString m_workspace;
    std::optional<QString> m_domain;
    std::optional<QString> m_status;
    std::optional<bool> m_dnsOk;
    quint64 m_generation = 0;
    QWidget *m_loader;
    QPointer<QLineEdit> m_field;
    QPointer<QPushButton> m_save;
    QPointer<QLabel> m_statusLabel;
    QPointer<QWidget> m_dnsRow;
    QPointer<QLabel> m_dnsLabel;
    QPointer<QPushButton> m_provision;
};

} // namespace Keldora
