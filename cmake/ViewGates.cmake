# The view kit's gates as the compiler and the linker see them (docs/architecture.md, "Gates"): every menu
# and every date or time field is the kit's, and every wait of a coroutine goes through the API runtime.
#
# - QCoro's waits: a layer's library under Sources/ finds, among its layer's stand-ins, one that fails to
#   compile for each header of QCoro's but the task's, under each name QCoro's include folders give it
#   (<QCoroTimer>, <qcorotimer.h>, <QCoro/QCoroTimer>, <qcoro6/qcoro/qcorotimer.h>, ...). The build's check
#   of what a library's compiles opened (scripts/check-built-layer) refuses any of them, whatever its
#   spelling. The task's own wait, `waitFor`, is the text check's (below), as `QCoro::waitFor` and after
#   `using namespace QCoro` alike.
# - Menus and date and time fields: every layer's library but the view kit's is linked with the
#   constructors of Qt's menus and date and time fields, its menus' static `exec`, `addMenu`, every
#   `createStandardContextMenu`, the `triggered` of an action, a menu and a group of actions, the `addAction`
#   that connects a receiver and Qt's item editor factory wrapped (--wrap): a library that makes one fails its link with an undefined
#   reference to "__wrap_" and the function's name, however the source spells it (`new`, `make_unique`, an
#   object, a base).
# - Awaitables of a layer's own: every unit of a layer's library but the API runtime's opens
#   cmake/NoAwaitablesOfItsOwn.h first (in its precompiled header, else forced in), which refuses the
#   names an awaitable is made of to the compiler, after the headers whose awaitables are the runtime's and
#   QCoro's task's.
# - Nested event loops: every layer's library is linked with the constructors of Qt's `QEventLoop` wrapped,
#   so that a library that makes one fails its link however it was spelt: a `QEventLoop` of its own, or
#   QCoro's `waitFor`, which makes one inside its header, under any name (a macro that pastes it too). A
#   window's end (a session that goes) would delete what such a loop's caller still holds.
# - Within the kit, scripts/check-view-gates reads the sources for what the linker cannot tell apart (a menu
#   made outside Menu.cpp, an action connected by hand); a step of the build (KeldoraViewGateCheck) that
#   every layer's library waits for, run again only when a source or the check changed.
#
#   keldora_view_gates(<target> <layer folder>)        from keldora_layer
#   keldora_view_gates_link(<target> <layer folder>)   for the library that takes an object library's objects

set(KELDORA_VIEW_GATES_CHECK "${PROJECT_SOURCE_DIR}/scripts/check-view-gates")
set(KELDORA_NO_AWAITABLES "${CMAKE_CURRENT_LIST_DIR}/NoAwaitablesOfItsOwn.h")
set(KELDORA_NO_AWAITABLES_BESIDE_THE_RUNTIMES "${CMAKE_CURRENT_LIST_DIR}/NoAwaitablesBesideTheRuntimes.h")
set(KELDORA_QCORO_RULE "waits on QCoro's awaitables, which carry no context: wait through KeldoraAPI::SignalOrDeletion, pauseOn or resultOf")

# The stand-ins of QCoro's headers, written once and copied into each layer's folder of stand-ins.
set(KELDORA_VIEW_REFUSALS "${PROJECT_BINARY_DIR}/view-refusals")
set(KELDORA_QCORO_FOLDERS)
if(TARGET QCoro6::Core)
  get_target_property(KELDORA_QCORO_FOLDERS QCoro6::Core INTERFACE_INCLUDE_DIRECTORIES)
  file(REMOVE_RECURSE "${KELDORA_VIEW_REFUSALS}")
  list(FILTER KELDORA_QCORO_FOLDERS INCLUDE REGEX "qcoro")
  list(GET KELDORA_QCORO_FOLDERS 0 keldora_qcoro_root)
  # The folder above QCoro's own names its headers "qcoro6/...", as <qcoro6/qcoro/qcorotimer.h> does.
  get_filename_component(keldora_qcoro_system "${keldora_qcoro_root}" DIRECTORY)
  file(GLOB_RECURSE keldora_qcoro_headers "${keldora_qcoro_root}/*")
  set(names)
  set(folders)
  foreach(header IN LISTS keldora_qcoro_headers)
    get_filename_component(file "${header}" NAME)
    # Only QCoro's own names: a stand-in named "config.h" would answer other libraries' includes too.
    if(NOT file MATCHES "^(qcoro|QCoro|Task$|task\\.h$)")
      continue()
    endif()
    foreach(folder IN LISTS KELDORA_QCORO_FOLDERS keldora_qcoro_system)
      file(RELATIVE_PATH name "${folder}" "${header}")
      if(NOT name MATCHES "^\\.\\.")
        list(APPEND names "${name}=${file}")
        get_filename_component(inside "${name}" DIRECTORY)
        list(APPEND folders "${inside}")
      endif()
    endforeach()
  endforeach()
  foreach(entry IN LISTS names)
    string(REGEX REPLACE "=.*" "" name "${entry}")
    string(REGEX REPLACE ".*=" "" file "${entry}")
    # <QCoro>, the whole of QCoro, shares its name with the folder <QCoro/...>: the check of what was
    # opened refuses it.
    if(name IN_LIST folders)
      continue()
    endif()
    if(NOT file MATCHES "^(qcorotask\\.h|QCoroTask|Task|task\\.h)$")
      file(WRITE "${KELDORA_VIEW_REFUSALS}/${name}" "#error \"${name} ${KELDORA_QCORO_RULE}\"\n")
    endif()
  endforeach()
endif()

# The link options that wrap each function of `module`'s library whose symbol matches `pattern`, in `out`.
function(keldora_wraps_of module pattern out)
  set(wraps)
  if(TARGET Qt6::${module})
    get_target_property(library Qt6::${module} LOCATION)
    execute_process(COMMAND "${CMAKE_NM}" -D --defined-only "${library}" OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "cmake/ViewGates.cmake: ${CMAKE_NM} cannot read ${library}")
    endif()
    string(REGEX MATCHALL "${pattern}[A-Za-z0-9_]*" wrapped "${symbols}")
    list(REMOVE_DUPLICATES wrapped)
    list(TRANSFORM wrapped PREPEND "LINKER:--wrap=" OUTPUT_VARIABLE wraps)
  endif()
  set(${out} ${wraps} PARENT_SCOPE)
endfunction()

# The functions of Qt's menus and date and time fields that only the kit calls: besides the menus' and fields'
# constructors, the signals an entry is connected by (an action's `triggered`, a menu's or a group's, also
# through the templates of `addAction(text, receiver, functor)`, which take the action's signal), the
# `addAction` overloads that connect a receiver's slot, and Qt's editors of an item (a date field among them).
set(keldora_view_kit_functions "_ZN(5QMenuC[12]E|5QMenu4execERK5QList|5QMenu7addMenuE|8QMenuBar7addMenuE|13QDateTimeEditC[12]E|9QDateEditC[12]E|9QTimeEditC[12]E|[0-9]+[A-Za-z]+25createStandardContextMenuE|7QAction9triggeredE|5QMenu9triggeredE|12QActionGroup9triggeredE|(7QWidget|5QMenu)9addActionE[A-Za-z0-9_]*PK7QObject|K?18QItemEditorFactory)")
keldora_wraps_of(Widgets "${keldora_view_kit_functions}" keldora_widgets_wraps)
keldora_wraps_of(Gui "${keldora_view_kit_functions}" keldora_gui_wraps)
set(KELDORA_VIEW_KIT_WRAPS ${keldora_widgets_wraps} ${keldora_gui_wraps})
list(REMOVE_DUPLICATES KELDORA_VIEW_KIT_WRAPS)
# The constructors of Qt's nested event loop, which no layer calls.
keldora_wraps_of(Core "_ZN10QEventLoopC[12]E" KELDORA_LOOP_WRAPS)

file(GLOB_RECURSE keldora_view_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Sources/*.h" "${PROJECT_SOURCE_DIR}/Sources/*.cpp")
set(keldora_view_stamp "${PROJECT_BINARY_DIR}/view-gate-check.stamp")
add_custom_command(OUTPUT "${keldora_view_stamp}"
                   COMMAND "${Python3_EXECUTABLE}" "${KELDORA_VIEW_GATES_CHECK}" "${PROJECT_SOURCE_DIR}"
                   COMMAND "${CMAKE_COMMAND}" -E touch "${keldora_view_stamp}"
                   DEPENDS "${KELDORA_VIEW_GATES_CHECK}" ${keldora_view_sources}
                   COMMENT "Checking that every menu and date field is the view kit's" VERBATIM)
add_custom_target(KeldoraViewGateCheck DEPENDS "${keldora_view_stamp}")

# After the layers' own stand-ins are written (cmake/LayerRefusals.cmake defers that first).
function(keldora_copy_view_refusals)
  get_property(folders GLOBAL PROPERTY KELDORA_VIEW_REFUSAL_FOLDERS)
  foreach(folder IN LISTS folders)
    file(COPY "${KELDORA_VIEW_REFUSALS}/" DESTINATION "${folder}")
  endforeach()
endfunction()
cmake_language(DEFER CALL keldora_copy_view_refusals)

function(keldora_view_gates target layer)
  if(NOT layer MATCHES "^Sources/|^KeldoraAPI$")
    return()
  endif()
  add_dependencies(${target} KeldoraViewGateCheck)
  keldora_no_awaitables(${target} ${layer})
  if(KELDORA_QCORO_FOLDERS)
    # Into the folder of the layer's own stand-ins, once they are written: the compile lines stay as they
    # were, and with them what the compiler cache knows.
    set_property(GLOBAL APPEND PROPERTY KELDORA_VIEW_REFUSAL_FOLDERS "${PROJECT_BINARY_DIR}/layer-refusals/${target}")
    set_property(TARGET ${target} PROPERTY KELDORA_LAYER_QCORO ${KELDORA_QCORO_FOLDERS})
  endif()
  keldora_view_gates_link(${target} ${layer})
endfunction()

# The units of `target` open cmake/NoAwaitablesOfItsOwn.h first: its precompiled header takes it
# (keldora_precompile reads KELDORA_NO_AWAITABLES), a library without one has it forced into each unit.
function(keldora_no_awaitables target layer)
  if(layer STREQUAL "Sources/KeldoraAPI/Runtime")
    return()
  endif()
  # The header is the same for every library whose precompiled header another reuses, so that the flags
  # stay the same.
  set(header "${KELDORA_NO_AWAITABLES}")
  file(STRINGS "${KELDORA_LAYER_TABLE}" line REGEX "^${layer}:")
  if(line MATCHES " Sources/KeldoraAPI/Runtime( |$)")
    set(header "${KELDORA_NO_AWAITABLES_BESIDE_THE_RUNTIMES}")
  endif()
  set_property(TARGET ${target} PROPERTY KELDORA_NO_AWAITABLES "${header}")
  set(precompiled "$<OR:$<BOOL:$<TARGET_PROPERTY:PRECOMPILE_HEADERS>>,$<BOOL:$<TARGET_PROPERTY:PRECOMPILE_HEADERS_REUSE_FROM>>>")
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    set(precompiled 0)
  endif()
  target_compile_options(${target} PRIVATE "$<$<NOT:${precompiled}>:-include${header}>")
endfunction()

# The link of `target`, a library of `layer` or the one that takes its objects, refuses Qt's nested event
# loop, and Qt's menus and date and time fields unless the layer is the view kit's.
function(keldora_view_gates_link target layer)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "SHARED_LIBRARY|MODULE_LIBRARY")
    return()
  endif()
  target_link_options(${target} PRIVATE ${KELDORA_LOOP_WRAPS})
  if(layer MATCHES "^Sources/" AND NOT layer STREQUAL "Sources/Keldora/UI")
    target_link_options(${target} PRIVATE ${KELDORA_VIEW_KIT_WRAPS})
  endif()
endfunction()
