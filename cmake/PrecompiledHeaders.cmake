# Precompiled headers: the Qt, QCoro and standard headers that nearly every unit of a library includes
# are parsed once per library instead of once per unit, which halves a typical screen unit's compile.
# Libraries with the same headers and flags reuse one library's (REUSE_FROM) instead of compiling their own.
#
#   keldora_precompile(<target> [COROUTINES] [WIDGETS])

set(KELDORA_PRECOMPILED_CORE
  <algorithm> <functional> <memory> <optional> <utility> <variant>
  <QByteArray> <QDateTime> <QHash> <QList> <QObject> <QPointer> <QString> <QStringList> <QUrl>)
set(KELDORA_PRECOMPILED_COROUTINES <QCoroTask>)
set(KELDORA_PRECOMPILED_WIDGETS <QPainter> <QWidget>)

function(keldora_precompile target)
  cmake_parse_arguments(ARG "COROUTINES;WIDGETS" "" "" ${ARGN})
  set(headers ${KELDORA_PRECOMPILED_CORE})
  if(ARG_COROUTINES)
    list(APPEND headers ${KELDORA_PRECOMPILED_COROUTINES})
  endif()
  if(ARG_WIDGETS)
    list(APPEND headers ${KELDORA_PRECOMPILED_WIDGETS})
  endif()
  # Last, a layer's refusal of awaitables of its own (cmake/ViewGates.cmake), after the headers it lets pass.
  target_precompile_headers(${target} PRIVATE ${headers} "$<TARGET_PROPERTY:KELDORA_NO_AWAITABLES>")
endfunction()
