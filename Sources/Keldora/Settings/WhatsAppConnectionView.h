#pragma once

#include <QWidget>

class QVBoxLayout;

namespace Keldora {

class WhatsAppSession;

// The section "Verbindung" of the hosted connection: connect, the QR code to scan, the connected
// number with disconnect and history import; drawn afresh whenever the session changes.
class WhatsAppConnectionView : public QWidget {
    Q_OBJECT

public:
    WhatsAppConnectionView(WhatsAppSession &session, QWidget *parent = nullptr);

private:
    void render();
    void idle(QVBoxLayout *rows);
    void preparing(QVBoxLayout *rows);
    void scan(QVBoxLayout *rows);
    void connected(QVBoxLayout *rows);

    WhatsAppSession &m_session;
    QVBoxLayout *m_layout;
    QWidget *m_rows = nullptr;
};

} // namespace Keldora
