#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace Keldora {

class SessionContext;

// The workspace's inbound WhatsApp link for a self-hosted WAHA server: shown, copied with "Kopiert"
// for 1.6 seconds, and replaced by a new secret link on the server.
class WebhookRow : public QWidget {
    Q_OBJECT

public:
    WebhookRow(SessionContext &model, const std::optional<QString> &link, QWidget *parent = nullptr);

    QLabel *linkText() const { return m_link; }
    QPushButton *copyButton() const { return m_copy; }
    QToolButton *renewButton() const { return m_renew; }

    void regenerate();

private:
    SessionContext &m_model;
    QLabel *m_link;
    QPushButton *m_copy;
    QToolButton *m_renew;
};

} // namespace Keldora
