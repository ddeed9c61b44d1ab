# A library that the program opens the first time it needs it (KeldoraKit/LateLibrary.h), made by
# add_library(<target> MODULE …): its one function stays its only export, it is installed beside the
# program's libraries, and the installed tree's check (DesktopEntryInstalls) finds it on the list
# KELDORA_LATE_LIBRARIES. The source `SOURCE` of the library `OPENER`, which opens it, knows where to look
# as <PATHS>_INSTALLED (from the program's folder) and <PATHS>_BUILT, beside KELDORA_BUILD_TREE; every
# program that links `OPENER` links after the library is built.
#
# `BRINGS` names, as their files begin ("libQt6Charts"), the libraries it is there to keep out of the
# start: the check of the start (LateLibraries in Tests/Keldora/UI) finds each of them among what this
# library maps and none among what the program maps, through whichever library (KELDORA_LATE_BRINGS).
include(GNUInstallDirs)

function(keldora_late_library target)
  cmake_parse_arguments(ARG "" "OPENER;SOURCE;PATHS" "BRINGS" ${ARGN})
  if(NOT ARG_BRINGS)
    message(FATAL_ERROR "keldora_late_library(${target}): name what it keeps out of the start after BRINGS")
  endif()
  list(JOIN ARG_BRINGS "," brings)
  set_property(GLOBAL APPEND PROPERTY KELDORA_LATE_BRINGS "$<TARGET_FILE:${target}>=${brings}")
  set_target_properties(${target} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  install(TARGETS ${target} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/keldora)
  file(RELATIVE_PATH installed "/${CMAKE_INSTALL_BINDIR}" "/${CMAKE_INSTALL_LIBDIR}/keldora/${target}.so")
  set_property(GLOBAL APPEND PROPERTY KELDORA_LATE_LIBRARIES "${installed}")
  set_source_files_properties(${ARG_SOURCE} TARGET_DIRECTORY ${ARG_OPENER} PROPERTIES COMPILE_DEFINITIONS
    "${ARG_PATHS}_INSTALLED=\"${installed}\";${ARG_PATHS}_BUILT=\"$<TARGET_FILE:${target}>\";KELDORA_BUILD_TREE=\"${PROJECT_BINARY_DIR}\"")
  set_property(TARGET ${ARG_OPENER} APPEND PROPERTY INTERFACE_LINK_DEPENDS $<TARGET_FILE:${target}>)
endfunction()
