# Runs the import check as the build does, on FILE: with CAUSE it must fail
# and say CAUSE; without, it must pass. With LOCALE (ru_RU.UTF-8) the check
# runs with the host in that language, as a build on such a host does.
# Run as: cmake -DCHECK=... -DOBJDUMP=... -DFILE=... -DXPLIST=... [-DCAUSE=...] [-DLOCALE=...] -P checkimports_test.cmake
if(LOCALE)
  foreach(Variable LANG LC_ALL LANGUAGE)
    set(ENV{${Variable}} "${LOCALE}")
  endforeach()
  # Where objdump speaks English all the same, the run would show nothing.
  execute_process(COMMAND "${OBJDUMP}" -p "${FILE}" OUTPUT_VARIABLE Dump)
  if(Dump MATCHES "DLL Name:")
    message("objdump speaks no ${LOCALE} on this host (tools/setup makes the locale): skipped")
    return()
  endif()
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" "-DOBJDUMP=${OBJDUMP}" "-DFILE=${FILE}" "-DXPLIST=${XPLIST}" -P "${CHECK}"
  RESULT_VARIABLE Status OUTPUT_VARIABLE Said ERROR_VARIABLE Said)
# CMake may break a long message over lines.
string(REGEX REPLACE "[ \t\r\n]+" " " Said "${Said}")
if(NOT CAUSE)
  if(NOT Status EQUAL 0)
    message(FATAL_ERROR "The check refused ${FILE}: ${Said}")
  endif()
elseif(Status EQUAL 0)
  message(FATAL_ERROR "The check passed ${FILE}; it should have refused it for \"${CAUSE}\"")
else()
  string(FIND "${Said}" "${CAUSE}" At)
  if(At EQUAL -1)
    message(FATAL_ERROR "The check refused ${FILE} without saying \"${CAUSE}\": ${Said}")
  endif()
endif()
