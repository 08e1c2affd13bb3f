# cmake -DOBJDUMP=... -DLIBRARY=... -DATOMIC=ON|OFF [-DPREFIX=_] -P check_counter_kind.cmake
# The tyre counter of a library is changed by a locked read-modify-write exactly in the builds that
# ask for the atomic counter: the machine code of its increase and decrease says which it is.
foreach(function tnc_atomic_counter_increase tnc_atomic_counter_decrease)
  execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn --disassemble=${PREFIX}${function} ${LIBRARY}
                  OUTPUT_VARIABLE code RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT code MATCHES "<${PREFIX}${function}>:")
    message(FATAL_ERROR "${LIBRARY}: no machine code found for ${function}")
  endif()
  # Only the function's own instructions: up to the next blank line.
  string(REGEX MATCH "<${PREFIX}${function}>:\n[^\n]+(\n[^\n]+)*" body "${code}")
  if(body MATCHES "\tlock ")
    set(locked ON)
  else()
    set(locked OFF)
  endif()
  if(ATOMIC AND NOT locked)
    message(FATAL_ERROR "${LIBRARY}: ${function} is not atomic:\n${body}")
  elseif(NOT ATOMIC AND locked)
    message(FATAL_ERROR "${LIBRARY}: ${function} is atomic where a plain counter was asked for:\n${body}")
  endif()
endforeach()
if(ATOMIC)
  message(STATUS "${LIBRARY}: the tyre counter is atomic")
else()
  message(STATUS "${LIBRARY}: the tyre counter is plain")
endif()
