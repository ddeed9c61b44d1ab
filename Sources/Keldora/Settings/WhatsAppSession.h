#pragma once

#include "Settings/WhatsAppRules.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace Components::Schemas {
struct Settings;
}

namespace Keldora {

class SessionContext;

// What the WhatsApp pane holds over reloads of the settings: the self-hosted form as typed and its
// save, and the hosted connection with its state, its polling while a code waits or the connection
// starts, the history import and disconnecting.
class WhatsAppSession : public QObject {
    Q_OBJECT

public:
    using Gateway = Components::Schemas::Settings;

    explicit WhatsAppSession(SessionContext &model, QObject *parent = nullptr);

    // The state of the hosted connection, none on any failure.
    static QCoro::Task<std::optional<WhatsAppState>> fetchState(QPointer<SessionContext> model);

    // The form takes the settings: the first time its fields, later only a changed server switch.
    void settingsLoaded(bool enabled, const std::optional<QString> &url, const std::optional<QString> &session);
    // Whether the hosted connection is offered: it shows, with the server's state when the
    // integration is switched on, and the self-hosted setup folds away.
    QCoro::Task<> checkPlatform(bool savedEnabled);

    // Saves the self-hosted form. A stored key and an empty key field ask first; the key field is
    // emptied once the server accepted the save.
    void save(bool hasStoredKey, const std::optional<QString> &outboundWebhookUrl);
    void connectNumber();
    void disconnectNumber();
    void importHistory();

    // Whether the write runner holds the save, connecting or disconnecting, or the import now.
    bool isSaving() const;
    bool isPending() const;
    bool isImporting() const;

    // The self-hosted form.
    bool enabled = false;
    QString url;
    QString key;
    QString session = QStringLiteral("default");
    bool saved = false;
    std::optional<QString> error;
    bool setupOpen = true;

    // The hosted connection.
    std::optional<bool> platformWaha;
    std::optional<WhatsAppState> state;
    std::optional<ImportOutcome> imported;

    // How long the saved notice shows.
    std::chrono::milliseconds savedNotice{1800};
    QTimer &pollTimer() { return m_poll; }

Q_SIGNALS:
    void changed();

private:
    void setState(std::optional<WhatsAppState> next);
    QCoro::Task<> poll();

    QPointer<SessionContext> m_model;
    bool m_loaded = false;
    bool m_lastEnabled = false;
    QTimer m_poll;
};

} // namespace Keldora
