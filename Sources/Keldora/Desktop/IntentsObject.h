#pragma once

#include "Desktop/DesktopHost.h"

#include <QDBusContext>
#include <QObject>
#include <QVariantMap>

namespace Keldora::Desktop {

// The program's actions on the session bus: answers about the next appointment and the open invoices,
// the actions that drive the main window, and the record queries (kind "project", "contact",
// "appointment", "task" or "invoice").
class IntentsObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "de.keldora.Keldora.Intents")

public:
    static inline const QString path = QStringLiteral("/de/keldora/Keldora/Intents");

    explicit IntentsObject(const DesktopHost &host, QObject *parent = nullptr);

public Q_SLOTS:
    QVariantMap NextAppointment();
    QVariantMap OpenInvoices();
    void NewInquiry();
    void OpenSection(const QString &section);
    void SearchInProgram(const QString &term);
    void OpenProject(qlonglong id);
    void OpenContact(qlonglong id);
    void OpenInvoice(qlonglong id);
    void OpenAppointment(const QString &id);
    void OpenTask(qlonglong id);
    QList<QVariantMap> Entities(const QString &kind, const QStringList &ids);
    QList<QVariantMap> EntitiesMatching(const QString &kind, const QString &text);
    QList<QVariantMap> SuggestedEntities(const QString &kind);

private:
    const DesktopHost &m_host;
};

} // namespace Keldora::Desktop
