#pragma once

#include "Desktop/DesktopHost.h"

#include <QDBusArgument>
#include <QDBusContext>
#include <QObject>
#include <QVariantMap>

// The desktop's searches over the program's search index: GNOME Shell's search provider and KRunner's
// runner interface. Both answer from the local index alone; activating a result opens the record in
// the program.
namespace Keldora::Desktop {

// How many results a search lists.
inline constexpr int searchResultLimit = 20;

class GnomeSearchProvider : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")

public:
    static inline const QString path = QStringLiteral("/de/keldora/Keldora/SearchProvider");
    explicit GnomeSearchProvider(const DesktopHost &host, QObject *parent = nullptr);

public Q_SLOTS:
    QStringList GetInitialResultSet(const QStringList &terms);
    QStringList GetSubsearchResultSet(const QStringList &previousResults, const QStringList &terms);
    QList<QVariantMap> GetResultMetas(const QStringList &ids);
    void ActivateResult(const QString &id, const QStringList &terms, uint timestamp);
    void LaunchSearch(const QStringList &terms, uint timestamp);

private:
    const DesktopHost &m_host;
};

struct KRunnerMatch {
    QString id;
    QString text;
    QString icon;
    int type = 0;
    double relevance = 0;
    QVariantMap properties;
};

struct KRunnerAction {
    QString id;
    QString text;
    QString icon;
};

class KRunnerProvider : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.krunner1")

public:
    static inline const QString path = QStringLiteral("/de/keldora/Keldora/KRunner");
    explicit KRunnerProvider(const DesktopHost &host, QObject *parent = nullptr);

public Q_SLOTS:
    QList<KRunnerAction> Actions();
    QList<KRunnerMatch> Match(const QString &query);
    void Run(const QString &matchId, const QString &actionId);

private:
    const DesktopHost &m_host;
};

QDBusArgument &operator<<(QDBusArgument &argument, const KRunnerMatch &match);
const QDBusArgument &operator>>(const QDBusArgument &argument, KRunnerMatch &match);
QDBusArgument &operator<<(QDBusArgument &argument, const KRunnerAction &action);
const QDBusArgument &operator>>(const QDBusArgument &argument, KRunnerAction &action);

// Registers the types these interfaces send; before the objects are registered.
void registerSearchTypes();

} // namespace Keldora::Desktop

Q_DECLARE_METATYPE(Keldora::Desktop::KRunnerMatch)
Q_DECLARE_METATYPE(Keldora::Desktop::KRunnerAction)
