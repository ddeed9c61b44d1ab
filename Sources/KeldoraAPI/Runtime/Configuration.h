#pragma once

#include "DateTranscoder.h"
#include "JsonWriter.h"

namespace KeldoraAPI {

// How a client writes request bodies and reads replies.
struct Configuration {
    const DateTranscoder *dates = &LenientISO8601::shared();
    // Sorted keys make equal inputs byte-identical from one run to the next.
    JsonWriteOptions writing{.sortedKeys = true, .prettyPrinted = true, .escapeSlashes = true};
};

} // namespace KeldoraAPI
