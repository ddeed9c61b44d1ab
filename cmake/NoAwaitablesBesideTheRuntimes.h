// cmake/NoAwaitablesOfItsOwn.h for a layer that may use the API runtime, after the runtime's own awaitables.
#pragma once

#if __has_include("KeldoraAPI/Runtime/SignalOrDeletion.h")
#include "KeldoraAPI/Runtime/SignalOrDeletion.h"
#endif
#include "NoAwaitablesOfItsOwn.h"
