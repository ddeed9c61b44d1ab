#pragma once

namespace KeldoraKit::StartupTrace {

// Notes a step of the program's start with the milliseconds since the libraries were loaded, under
// the logging category "keldora.startup" (off unless QT_LOGGING_RULES="keldora.startup.debug=true").
// The first line says when the process started (as a negative time: the dynamic loading before it,
// to the kernel's clock tick).
// Only the first time of each step is noted: a later refresh is no start.
void mark(const char *step);

} // namespace KeldoraKit::StartupTrace
