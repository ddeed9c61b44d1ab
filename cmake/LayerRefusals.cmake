# The layers of docs/architecture.md as the compiler sees them. The libraries share the include folders
# Sources/Keldora and Sources, so a library could name any header there; each library's own sources
# instead find, before those folders, a stand-in that fails to compile for every header of a layer that
# its own may not use (docs/layers.txt), by either name ("Shell/MainView.h", <Keldora/UI/Format.h>), and
# for every Qt module it may not use (<QtWidgets/QWidget> as <QWidget>: each header of a Qt module
# includes its module's global header first). scripts/check-layers writes the stand-ins as it reads the
# table; the headers a library may use keep their paths, and with them what the compiler cache knows.
#
#   keldora_layer(<target> <layer folder of docs/layers.txt>)

set(KELDORA_LAYER_TABLE "${PROJECT_SOURCE_DIR}/docs/layers.txt")
set(KELDORA_LAYER_CHECK "${PROJECT_SOURCE_DIR}/scripts/check-layers")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${KELDORA_LAYER_TABLE}" "${KELDORA_LAYER_CHECK}")
# The one folder that holds every Qt module's headers, a folder "Qt<Module>" each.
get_target_property(keldora_qt_core_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
list(FILTER keldora_qt_core_dirs INCLUDE REGEX "/QtCore$")
list(GET keldora_qt_core_dirs 0 keldora_qt_core_dir)
get_filename_component(KELDORA_QT_HEADERS "${keldora_qt_core_dir}" DIRECTORY)

# The Qt modules `module` builds on, itself included, as names without "Qt6::" ("Widgets Gui Core").
function(keldora_qt_closure module out)
  set(found ${module})
  set(pending ${module})
  while(pending)
    list(POP_FRONT pending current)
    if(NOT TARGET Qt6::${current})
      continue()
    endif()
    get_target_property(links Qt6::${current} INTERFACE_LINK_LIBRARIES)
    string(REGEX MATCHALL "Qt6::[A-Za-z0-9]+" uses "${links}")
    foreach(use IN LISTS uses)
      string(REPLACE "Qt6::" "" use "${use}")
      if(NOT use IN_LIST found)
        list(APPEND found ${use})
        list(APPEND pending ${use})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(keldora_layer target layer)
  file(STRINGS "${KELDORA_LAYER_TABLE}" lines REGEX "^${layer}:")
  if(NOT lines)
    message(FATAL_ERROR "keldora_layer(${target}): ${layer} is no layer of docs/layers.txt")
  endif()
  # The headers of the Qt modules that the listed ones build on are included by theirs.
  string(REGEX MATCHALL "Qt6::[A-Za-z0-9]+" listed "${lines}")
  set(modules)
  foreach(module IN LISTS listed)
    string(REPLACE "Qt6::" "" module "${module}")
    keldora_qt_closure(${module} closure)
    list(APPEND modules ${closure})
  endforeach()
  list(REMOVE_DUPLICATES modules)
  set(refusals "${PROJECT_BINARY_DIR}/layer-refusals/${target}")
  execute_process(COMMAND "${Python3_EXECUTABLE}" "${KELDORA_LAYER_CHECK}" --qt-headers "${KELDORA_QT_HEADERS}"
                          --refusals "${refusals}" --layer "${layer}" --qt-modules ${modules} "${PROJECT_SOURCE_DIR}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "keldora_layer(${target}): scripts/check-layers could not write the refusals of ${layer}")
  endif()
  target_include_directories(${target} BEFORE PRIVATE "${refusals}")
endfunction()
