#pragma once

#include "KeldoraAPI/Schemas/Settings.h"

#include "Sheets/SheetForm.h"

#include <QMap>
#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace Keldora {

class SessionContext;

using IntegrationProvider = Components::Schemas::Settings::IntegrationsPayload::ProvidersPayloadPayload;

// "Integrationen": the server's providers by category; "oauth" providers follow later, every other
// opens the integration sheet.
class IntegrationsPane : public QWidget {
    Q_OBJECT

public:
    explicit IntegrationsPane(SessionContext &model, QWidget *parent = nullptr);

    QWidget *loader() const { return m_loader; }

private:
    QWidget *m_loader;
};

// A provider's connection: the switch "Aktiv" and a masked field per key. Stored values are never
// shown; a field left empty (or blank) keeps its stored value.
class IntegrationSheet : public SheetForm {
    Q_OBJECT

public:
    IntegrationSheet(SessionContext &model, IntegrationProvider provider, QWidget *parent = nullptr);

    QCheckBox *enabledToggle() const { return m_enabled; }
    QLineEdit *field(const QString &key) const { return m_fields.value(key); }

    // The fields sent: those whose text holds more than spaces and tabs, as typed.
    static QMap<QString, QString> sentFields(const QMap<QString, QString> &typed);

private:
    QCheckBox *m_enabled;
    QMap<QString, QLineEdit *> m_fields;
};

QDialog *openIntegrationSheet(SessionContext &model, const IntegrationProvider &provider, QWidget *parent);

} // namespace Keldora
