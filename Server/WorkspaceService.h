#pragma once

#include "Caller.h"
#include "Database.h"
#include "ServerOptions.h"

#include <QByteArray>

namespace KeldoraServer {

// The plain resources beside the RPC API: workspace metadata, the minimum client version and
// files.
class WorkspaceService {
public:
    struct Download {
        QString name;
        QByteArray content;
    };

    WorkspaceService(Database &database, const ServerOptions &options);

    QByteArray meta(const Caller &caller);
    QByteArray appVersion() const;

    // Stores an uploaded file, for a project when `projectId` is given; answers {id, name, sizeBytes}.
    QByteArray storeFile(const Caller &caller, std::optional<qint64> projectId, const QString &name,
                         const QByteArray &content);
    Download file(const Caller &caller, qint64 id);

private:
    Database &m_db;
    const ServerOptions &m_options;
};

} // namespace KeldoraServer
