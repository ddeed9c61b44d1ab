#pragma once

namespace KeldoraKit {

namespace ZipReading {
class Reader;
}

// The zip reading's library (keldora-zip, see ZipReading.h), opened by the first call and kept open
// for the life of the process: beside the installed program, else, for a program that runs in the
// build tree, where this build made it. None when it is missing or cannot be opened; the reason goes
// to the log.
const ZipReading::Reader *zipModule();

} // namespace KeldoraKit
