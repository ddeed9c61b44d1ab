# Included by the install step: the installed program's path as the command of a desktop entry or of
# a bus service, in double quotes, so that a folder whose name holds a space stays one word. Within
# the quotes a quote, a backquote, a dollar sign and a backslash are escaped with a backslash; a
# desktop entry writes that backslash twice, as its strings escape a backslash.
function(keldora_installed_command path kind out)
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${path}")
  if(kind STREQUAL "DESKTOP")
    string(REPLACE "\\" "\\\\" quoted "${quoted}")
  endif()
  set(${out} "\"${quoted}\"" PARENT_SCOPE)
endfunction()
