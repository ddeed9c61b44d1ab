#pragma once

#include "Caller.h"

#include <QByteArray>
#include <QString>

namespace KeldoraServer {

class Database;

// The data-processing agreement between the service and a studio, in the version the service offers.
namespace DataProcessingAgreement {

inline const QString version = QStringLiteral("2024-06");

// The agreement for the caller's workspace as a PDF file: the parties, its terms, and who accepted
// it when (or that nobody has yet).
QByteArray pdf(Database &db, const Caller &caller);

} // namespace DataProcessingAgreement

} // namespace KeldoraServer
