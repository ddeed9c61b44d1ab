#pragma once

#include <QString>

namespace KeldoraServer {

// The data-processing agreement between the service and a studio, in the version the service offers.
namespace DataProcessingAgreement {

inline const QString version = QStringLiteral("2024-06");

} // namespace DataProcessingAgreement

} // namespace KeldoraServer
