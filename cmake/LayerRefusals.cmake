# The layers of docs/architecture.md as the compiler and the linker see them (docs/layers.txt).
#
# Compiling: the libraries share the include folders Sources/Keldora and Sources, so a library could name
# any header there; each library's own sources instead find, before those folders, a stand-in that fails
# to compile for every header of a layer that its own may not use, by either name ("Shell/MainView.h",
# <Keldora/UI/Format.h>), and for every Qt module it may not use (<QtWidgets/QWidget> as <QWidget>: each
# header of a Qt module includes its module's global header first). scripts/check-layers writes every
# library's stand-ins in one run at the end of the configure, reading the tree once; the headers a library
# may use keep their paths, and with them what the compiler cache knows.
#
# What was opened: a stand-in refuses only what the compiler finds through the include folders, not a path
# relative to the including file, a name made by a macro, or what an included .inc file names. So the link
# of each layer's library ends with scripts/check-built-layer, which holds every file the library's compiles
# opened, as the compiler's dependency output recorded it (Ninja's log), against the table, however the
# include was spelt: a breach fails the link, in an incremental build and a fresh one alike, and costs a
# few hundredths of a second per library linked. scripts/check-layers also reads the includes of the whole
# tree as a step of the build (target KeldoraLayerCheck) for a header that no source of its layer opens;
# it runs again only when a source, the table or the check changed.
#
# Linking: every shared library is linked with --no-undefined. A layer's library links, privately, the
# libraries of every layer its line of the table lists whole (keldora_check_layer_links); what it links
# goes no further to another layer's library, only to programs and tests. So a call into another layer's
# library that its own layer's line does not list fails its link, also where a library it links does link
# that one. Qt's libraries pass on through links as before: the check after the link refuses a function
# that the library takes from a Qt module its line does not list.
# A library of a layer whose line lists single headers of another links that layer's library, and its
# check after the link refuses any function it takes from there that the headers' own sources (compiled
# alone) do not define.
#
#   keldora_layer(<target> <layer folder of docs/layers.txt>)
#   keldora_check_layer_links()   once, after every layer's library is defined

set(KELDORA_LAYER_TABLE "${PROJECT_SOURCE_DIR}/docs/layers.txt")
set(KELDORA_LAYER_CHECK "${PROJECT_SOURCE_DIR}/scripts/check-layers")
set(KELDORA_BUILT_LAYER_CHECK "${PROJECT_SOURCE_DIR}/scripts/check-built-layer")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${KELDORA_LAYER_TABLE}" "${KELDORA_LAYER_CHECK}")
# The one folder that holds every Qt module's headers, a folder "Qt<Module>" each.
get_target_property(keldora_qt_core_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
list(FILTER keldora_qt_core_dirs INCLUDE REGEX "/QtCore$")
list(GET keldora_qt_core_dirs 0 keldora_qt_core_dir)
get_filename_component(KELDORA_QT_HEADERS "${keldora_qt_core_dir}" DIRECTORY)

# A shared library names every library whose functions it calls: a symbol that none of them defines fails
# its link instead of the program's start. Clang's sanitizers (scripts/fuzz) keep their runtime in the
# program, not in a library.
if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (KELDORA_FUZZ OR CMAKE_CXX_FLAGS MATCHES "-fsanitize")))
  add_link_options("$<$<IN_LIST:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY;MODULE_LIBRARY>:LINKER:--no-undefined>")
endif()
# What each layer's library may link, and the single headers it may use of other layers, read once from the
# table: the layer, a tab, then "linkable|partly|granted", each a list of its items separated by ",".
execute_process(COMMAND "${Python3_EXECUTABLE}" "${KELDORA_LAYER_CHECK}" --qt-headers "${KELDORA_QT_HEADERS}" --uses
                        "${PROJECT_SOURCE_DIR}"
                RESULT_VARIABLE status OUTPUT_VARIABLE keldora_layer_uses)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake/LayerRefusals.cmake: scripts/check-layers could not read ${KELDORA_LAYER_TABLE}")
endif()
string(REGEX MATCHALL "[^\n]+" keldora_layer_uses "${keldora_layer_uses}")
foreach(line IN LISTS keldora_layer_uses)
  string(REGEX REPLACE "\t.*" "" layer "${line}")
  string(REGEX REPLACE "^[^\t]*\t" "" uses "${line}")
  set_property(GLOBAL PROPERTY "KELDORA_LAYER_USES ${layer}" "${uses}")
endforeach()
# Every library's stand-ins are written at the end of the configure, in one run of the check over the tree
# (keldora_layer lists them); the view kit's gates copy theirs in after it.
cmake_language(DEFER CALL keldora_write_layer_refusals)
include("${CMAKE_CURRENT_LIST_DIR}/ViewGates.cmake")

file(GLOB_RECURSE keldora_layer_sources CONFIGURE_DEPENDS
     "${PROJECT_SOURCE_DIR}/Sources/*.h" "${PROJECT_SOURCE_DIR}/Sources/*.cpp"
     "${PROJECT_SOURCE_DIR}/Server/*.h" "${PROJECT_SOURCE_DIR}/Server/*.cpp")
set(keldora_layer_stamp "${PROJECT_BINARY_DIR}/layer-check.stamp")
add_custom_command(OUTPUT "${keldora_layer_stamp}"
                   COMMAND "${Python3_EXECUTABLE}" "${KELDORA_LAYER_CHECK}" --qt-headers "${KELDORA_QT_HEADERS}"
                           "${PROJECT_SOURCE_DIR}"
                   COMMAND "${CMAKE_COMMAND}" -E touch "${keldora_layer_stamp}"
                   DEPENDS "${KELDORA_LAYER_TABLE}" "${KELDORA_LAYER_CHECK}" ${keldora_layer_sources}
                   COMMENT "Checking the includes of every layer against docs/layers.txt" VERBATIM)
add_custom_target(KeldoraLayerCheck DEPENDS "${keldora_layer_stamp}")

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
  get_property(uses GLOBAL PROPERTY "KELDORA_LAYER_USES ${layer}")
  if(NOT uses MATCHES "^([^|]*)\\|([^|]*)\\|([^|]*)$")
    message(FATAL_ERROR "keldora_layer(${target}): scripts/check-layers named no uses of ${layer}")
  endif()
  string(REPLACE "," ";" linkable "${CMAKE_MATCH_1}")
  string(REPLACE "," ";" partly "${CMAKE_MATCH_2}")
  string(REPLACE "," ";" granted "${CMAKE_MATCH_3}")
  set(refusals "${PROJECT_BINARY_DIR}/layer-refusals/${target}")
  list(JOIN modules " " module_names)
  set_property(GLOBAL APPEND PROPERTY KELDORA_LAYER_REFUSALS "${refusals}\t${layer}\t${module_names}")
  target_include_directories(${target} BEFORE PRIVATE "${refusals}")
  add_dependencies(${target} KeldoraLayerCheck)
  set_target_properties(${target} PROPERTIES KELDORA_LAYER "${layer}" KELDORA_LAYER_LINKABLE "${linkable}"
                        KELDORA_LAYER_PARTLY "${partly}" KELDORA_LAYER_GRANTED "${granted}"
                        KELDORA_LAYER_QT_MODULES "${modules}")
  set_property(GLOBAL APPEND PROPERTY KELDORA_LAYER_TARGETS ${target})
  keldora_view_gates(${target} ${layer})
  # A step of a target's own is added in the target's folder, once the folder has defined it whole.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL keldora_check_built_layer [[${target}]])")
endfunction()

# The stand-ins of every library that keldora_layer listed, written by one run of scripts/check-layers.
function(keldora_write_layer_refusals)
  get_property(listed GLOBAL PROPERTY KELDORA_LAYER_REFUSALS)
  list(JOIN listed "\n" listing)
  set(listing_file "${PROJECT_BINARY_DIR}/layer-refusals.txt")
  file(WRITE "${listing_file}" "${listing}\n")
  execute_process(COMMAND "${Python3_EXECUTABLE}" "${KELDORA_LAYER_CHECK}" --qt-headers "${KELDORA_QT_HEADERS}"
                          --refusals "${listing_file}" "${PROJECT_SOURCE_DIR}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake/LayerRefusals.cmake: scripts/check-layers could not write the layers' stand-ins")
  endif()
endfunction()

# Fails unless each layer's library links directly only libraries of the layers that the table lets
# its layer use; links each privately with the libraries of the layers its line lists whole, and passes
# those of another layer on to programs and tests alone.
function(keldora_check_layer_links)
  get_property(targets GLOBAL PROPERTY KELDORA_LAYER_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(layer ${target} KELDORA_LAYER)
    get_target_property(linkable ${target} KELDORA_LAYER_LINKABLE)
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(NOT link IN_LIST targets)
        continue()
      endif()
      get_target_property(used ${link} KELDORA_LAYER)
      if(NOT used IN_LIST linkable)
        message(FATAL_ERROR "${target} (${layer}) links ${link} (${used}), which ${layer} may not use; see docs/layers.txt")
      endif()
    endforeach()
  endforeach()
  foreach(target IN LISTS targets)
    get_target_property(layer ${target} KELDORA_LAYER)
    get_target_property(linkable ${target} KELDORA_LAYER_LINKABLE)
    get_target_property(partly ${target} KELDORA_LAYER_PARTLY)
    get_target_property(type ${target} TYPE)
    foreach(other IN LISTS targets)
      get_target_property(used ${other} KELDORA_LAYER)
      get_target_property(other_type ${other} TYPE)
      if(used IN_LIST linkable AND NOT used IN_LIST partly AND NOT used STREQUAL layer
         AND other_type STREQUAL "SHARED_LIBRARY" AND NOT type STREQUAL "OBJECT_LIBRARY")
        target_link_libraries(${target} PRIVATE ${other})
      endif()
    endforeach()
    # What a layer's library links reaches the libraries and programs that link it only when they are
    # not a layer's: a test of a screen links what the screen links, another layer's library links what
    # its own line lists.
    get_target_property(passed ${target} INTERFACE_LINK_LIBRARIES)
    if(passed)
      set(kept)
      foreach(link IN LISTS passed)
        if(link IN_LIST targets)
          list(APPEND kept "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:KELDORA_LAYER>>>:${link}>")
        else()
          list(APPEND kept "${link}")
        endif()
      endforeach()
      set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES "${kept}")
    endif()
  endforeach()
endfunction()

# The end of a layer's library's link: scripts/check-built-layer over what its compiles opened and, for a
# library linking one of a layer it may use single headers of, what it calls there. The sources of those
# headers are compiled alone, so that their objects tell the functions they define.
function(keldora_check_built_layer target)
  get_target_property(layer ${target} KELDORA_LAYER)
  get_target_property(type ${target} TYPE)
  get_target_property(modules ${target} KELDORA_LAYER_QT_MODULES)
  get_target_property(qcoro ${target} KELDORA_LAYER_QCORO)
  get_target_property(checked_by ${target} KELDORA_LAYER_CHECKED_BY)
  set(command "${Python3_EXECUTABLE}" "${KELDORA_BUILT_LAYER_CHECK}" --repository "${PROJECT_SOURCE_DIR}"
              --layer "${layer}" --qt-headers "${KELDORA_QT_HEADERS}" --build "${PROJECT_BINARY_DIR}"
              --qt-modules ${modules} --objects "$<TARGET_OBJECTS:${target}>")
  if(qcoro)
    list(APPEND command --qcoro ${qcoro})
  endif()
  if(type MATCHES "SHARED_LIBRARY|MODULE_LIBRARY")
    list(APPEND command --library "$<TARGET_FILE:${target}>")
    get_target_property(partly ${target} KELDORA_LAYER_PARTLY)
    get_target_property(granted ${target} KELDORA_LAYER_GRANTED)
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(NOT TARGET ${link})
        continue()
      endif()
      get_target_property(used ${link} KELDORA_LAYER)
      get_target_property(link_type ${link} TYPE)
      if(used IN_LIST partly AND link_type STREQUAL "SHARED_LIBRARY")
        list(APPEND command --granted "$<TARGET_FILE:${link}>" "$<TARGET_OBJECTS:${link}>")
        foreach(header IN LISTS granted)
          string(REGEX REPLACE "\\.h$" ".cpp" source "${PROJECT_SOURCE_DIR}/${header}")
          if(header MATCHES "^${used}/" AND EXISTS "${source}")
            set_source_files_properties("${source}" TARGET_DIRECTORY ${link} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
          endif()
        endforeach()
      endif()
    endforeach()
  endif()
  if(type STREQUAL "OBJECT_LIBRARY")
    if(NOT checked_by)
      message(FATAL_ERROR "keldora_layer(${target}): an object library's objects are checked at the link of the "
                          "library that takes them: set its property KELDORA_LAYER_CHECKED_BY")
    endif()
    set(target ${checked_by})
    keldora_view_gates_link(${target} ${layer})
  endif()
  # A new table or check links again, so that the check holds the objects already built against them too.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${KELDORA_LAYER_TABLE}" "${KELDORA_BUILT_LAYER_CHECK}")
  add_custom_command(TARGET ${target} POST_BUILD COMMAND ${command}
                     COMMENT "Checking what ${target} opened and links against docs/layers.txt" VERBATIM COMMAND_EXPAND_LISTS)
endfunction()
