#pragma once

#include <QString>

#include <exception>

namespace KeldoraKit {

// The text to show a user for any failure: an API error's own message, else a German text of the
// failure's kind. Technical detail never reaches the user; it goes to the error report alone.
QString errorMessage(std::exception_ptr error);

// The German text of a failure that carries no message of the server's: by its kind (a reply that
// cannot be read, an unexpected reply, a request that cannot be written, ...), also inside the
// client's error wrapper.
QString failureKindText(std::exception_ptr error);

} // namespace KeldoraKit
