# Renders one sound recipe: cmake -DSOX=... -DRECIPE=NAME.recipe -DOUT=NAME.wav -P render_sound.cmake
# A recipe holds the SoX effects that make the sound from silence, starting with "synth", one
# token per word; lines starting with "#" are comments. SoX runs directly, with no shell between,
# at the output's rate from the start (no resampling to overshoot the set peak) and in its
# repeatable mode, which seeds the noise and the dither: every build renders the same bytes.
file(STRINGS ${RECIPE} lines)
set(tokens)
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*#")
    continue()
  endif()
  string(REGEX MATCHALL "[^ \t\r\n]+" words "${line}")
  list(APPEND tokens ${words})
endforeach()
foreach(token IN LISTS tokens)
  # SoX takes "|program" as a command to run and "-" as standard input: neither is a sound.
  if(token MATCHES "^[|]" OR token STREQUAL "-")
    message(FATAL_ERROR "${RECIPE}: the token '${token}' is not allowed")
  endif()
endforeach()
list(LENGTH tokens count)
if(count EQUAL 0)
  message(FATAL_ERROR "${RECIPE}: empty recipe")
endif()
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${SOX} -R -q -r 44100 -n -b 16 -c 1 ${OUT} ${tokens} RESULT_VARIABLE rc
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "${RECIPE}: sox failed: ${err}")
endif()
