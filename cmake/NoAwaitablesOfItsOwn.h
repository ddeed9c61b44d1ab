// Opened first by every unit of a layer's library but the API runtime's (cmake/ViewGates.cmake; a layer that
// may use the runtime opens cmake/NoAwaitablesBesideTheRuntimes.h, which opens this one): after the headers
// that make something awaitable, the names an awaitable is made of are refused to the compiler,
// however a source spells them (a macro that pastes them too), so that no layer writes an awaitable of its
// own and every wait goes through a waiting point of the runtime's, which carries the context of the code
// that waits across the suspension.
#pragma once

#include <coroutine>
#if __has_include(<QCoroTask>)
#include <QCoroTask>
#endif

#pragma GCC poison await_ready await_suspend await_resume
