// The JSON reader: any bytes either read as a value or fail with DecodingError, and what was read
// writes out as JSON that reads back as the same value.
#include "FuzzInput.h"

#include "KeldoraAPI/Runtime/DecodingError.h"
#include "KeldoraAPI/Runtime/JSONValue.h"
#include "KeldoraAPI/Runtime/RuntimeErrors.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KeldoraAPI::JSONValue value;
    try {
        value = KeldoraAPI::JSONValue::fromJson(KeldoraFuzz::bytes(data, size));
    } catch (const KeldoraAPI::DecodingError &) {
        return 0;
    }
    if (KeldoraAPI::JSONValue::fromJson(value.toJson()) != value)
        std::abort();
    return 0;
}
