# Fails when FILE could not start on a bare lab PC: when it imports a DLL that
# does not come with Windows, or, with XPLIST, a function that Windows XP SP3
# lacks (XP's loader refuses the whole program, "entry point not found") or
# asks for a subsystem version above XP's 5.1.
# Run as: cmake -DOBJDUMP=... -DFILE=... [-DXPLIST=...] -P CheckImports.cmake
cmake_policy(SET CMP0057 NEW)  # IN_LIST
set(WindowsDlls ADVAPI32.DLL COMCTL32.DLL COMDLG32.DLL GDI32.DLL KERNEL32.DLL MSVCRT.DLL SHELL32.DLL USER32.DLL
  VERSION.DLL)

# objdump speaks the host's language ("Имя DLL:", "Nom DLL:"); the lines read below are its English ones.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${OBJDUMP}" -p "${FILE}"
  OUTPUT_VARIABLE Dump RESULT_VARIABLE Status)
if(NOT Status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${FILE}")
endif()

# The list: "DLL FUNCTION", a "#" starts a comment.
set(XpExports "")
if(XPLIST)
  file(STRINGS "${XPLIST}" ListLines)
  foreach(Line IN LISTS ListLines)
    string(REGEX REPLACE "#.*" "" Line "${Line}")
    string(REGEX MATCH "^[ \t]*([^ \t]+)[ \t]+([^ \t]+)" Entry "${Line}")
    if(Entry)
      string(TOUPPER "${CMAKE_MATCH_1}" Dll)
      list(APPEND XpExports "${Dll}!${CMAKE_MATCH_2}")
    endif()
  endforeach()
endif()

# objdump lists each DLL's imports under its name, one "vma hint name" line each.
# (Brackets would keep CMake from splitting the lines.)
string(REGEX REPLACE "[][]" "|" DumpLines "${Dump}")
string(REGEX REPLACE "\r?\n" ";" DumpLines "${DumpLines}")
set(Dll "")
set(Missing "")
foreach(Line IN LISTS DumpLines)
  if(Line MATCHES "DLL Name: (.+)$")
    string(STRIP "${CMAKE_MATCH_1}" Dll)
    string(TOUPPER "${Dll}" Dll)
    if(NOT Dll IN_LIST WindowsDlls)
      message(FATAL_ERROR "${FILE} imports ${Dll}, which Windows does not bring along")
    endif()
  elseif(NOT XPLIST OR NOT Dll)
  elseif(Line MATCHES "^\t[0-9a-fA-F]+\t +[0-9]+ +([A-Za-z_][A-Za-z0-9_@?$]*)$")
    if(NOT "${Dll}!${CMAKE_MATCH_1}" IN_LIST XpExports)
      list(APPEND Missing "${Dll} ${CMAKE_MATCH_1}")
    endif()
  elseif(Line MATCHES "<none>")
    list(APPEND Missing "${Dll} (by ordinal)")
  endif()
endforeach()
if(NOT Dll)
  message(FATAL_ERROR "${FILE}: no imports found; is it a Windows program?")
endif()
if(Missing)
  list(JOIN Missing "\n  " Names)
  message(FATAL_ERROR "${FILE} imports what Windows XP SP3 may lack (not on ${XPLIST}):\n  ${Names}")
endif()
if(NOT XPLIST)
  return()
endif()

foreach(Part Major Minor)
  string(REGEX MATCH "${Part}SubsystemVersion[ \t]+([0-9]+)" Found "${Dump}")
  set(${Part} "${CMAKE_MATCH_1}")
endforeach()
if(Major GREATER 5 OR (Major EQUAL 5 AND Minor GREATER 1))
  message(FATAL_ERROR "${FILE} asks for subsystem version ${Major}.${Minor}; Windows XP starts 5.1 and older")
endif()
