# Every header of a layer compiles on its own: the target HeadersAlone (not part of a plain build) compiles
# one unit per header that includes that header alone, with the flags of the header's layer and without
# a precompiled header, and without optimisation or debug information: a header that leans on what its
# includer happened to include before it fails there.
#
#   keldora_headers_alone(<layer target> <folder in the repository> [EXCEPT <subfolder>...])

add_custom_target(HeadersAlone)

function(keldora_headers_alone target folder)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/${folder}" "${PROJECT_SOURCE_DIR}/${folder}/*.h")
  set(units)
  foreach(header IN LISTS headers)
    set(excepted FALSE)
    foreach(except IN LISTS ARG_EXCEPT)
      if(header MATCHES "^${except}/")
        set(excepted TRUE)
      endif()
    endforeach()
    if(excepted)
      continue()
    endif()
    set(unit "${PROJECT_BINARY_DIR}/headers-alone/${folder}/${header}.cpp")
    file(CONFIGURE OUTPUT "${unit}" CONTENT "#include \"${PROJECT_SOURCE_DIR}/${folder}/${header}\"\n")
    list(APPEND units "${unit}")
  endforeach()
  set(check "HeadersAlone${target}")
  add_library(${check} OBJECT EXCLUDE_FROM_ALL ${units})
  set_target_properties(${check} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF DISABLE_PRECOMPILE_HEADERS ON)
  # The layer's own include folders and refused Qt modules, and what it links.
  target_include_directories(${check} PRIVATE "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  target_link_libraries(${check} PRIVATE ${target} keldora_warnings)
  target_compile_options(${check} PRIVATE -O0 -g0)
  add_dependencies(HeadersAlone ${check})
endfunction()
