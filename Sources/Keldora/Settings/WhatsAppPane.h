#pragma once

#include <QWidget>

namespace Keldora {

class SessionContext;
class WhatsAppSession;

// "WhatsApp": the number linked by QR code through the hosted gateway when the server offers it, and
// the setup of a self-hosted WAHA server with the workspace's inbound webhook link.
class WhatsAppPane : public QWidget {
    Q_OBJECT

public:
    explicit WhatsAppPane(SessionContext &model, QWidget *parent = nullptr);

    QWidget *loader() const { return m_loader; }
    WhatsAppSession &session() const { return *m_session; }

private:
    WhatsAppSession *m_session;
    QWidget *m_loader;
    bool m_checked = false;
};

} // namespace Keldora
