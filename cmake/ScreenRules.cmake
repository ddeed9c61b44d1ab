# A screen's rules build without a server: a test program that holds an entry of a screen's rules (one that
# names a screen's library and is no end-to-end test) never links the stand-in, whichever of its entries
# names it, and a screen's entry that names the stand-in is an end-to-end test (labelled e2e). Refused as the
# build is configured, in whatever order the program's entries come. The stand-in is the server's library or
# the test support that starts it or signs in to it.
function(keldora_keep_screen_rules_apart program entry)
  cmake_parse_arguments(ARG "" "" "LABELS;LIBRARIES" ${ARGN})
  set(screens ${ARG_LIBRARIES})
  list(FILTER screens INCLUDE REGEX "^KeldoraScreen[A-Za-z]+$")
  set(stand_in ${ARG_LIBRARIES})
  list(FILTER stand_in INCLUDE REGEX "^Keldora(Server|StandInSupport|SignedInSupport)$")
  if(screens AND stand_in AND NOT "e2e" IN_LIST ARG_LABELS)
    message(FATAL_ERROR "${entry}: an entry of a screen that names the stand-in (${stand_in}) is labelled e2e")
  endif()
  if(stand_in)
    set_property(TARGET ${program} PROPERTY KELDORA_STAND_IN_ENTRY ${entry})
  elseif(screens AND NOT "e2e" IN_LIST ARG_LABELS)
    set_property(TARGET ${program} PROPERTY KELDORA_SCREEN_RULES_ENTRY ${entry})
  endif()
  get_target_property(rules ${program} KELDORA_SCREEN_RULES_ENTRY)
  get_target_property(talks ${program} KELDORA_STAND_IN_ENTRY)
  if(rules AND talks)
    message(FATAL_ERROR "${program}: the screen's rules of ${rules} would build the stand-in that ${talks} names; "
                        "a screen's rules and its tests against the stand-in are programs of their own")
  endif()
endfunction()
