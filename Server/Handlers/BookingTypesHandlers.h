#pragma once

namespace KeldoraServer {

class RpcRegistry;

// bookingTypes.save, bookingTypes.delete, bookingTypes.saveAvailability and availability.save: the
// studio's booking types and weekly availability, kept in its settings document.
void addBookingTypesHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
