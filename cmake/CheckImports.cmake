# Fails when FILE imports a DLL that does not come with Windows, so the
# programs run on a bare lab PC without anything installed beside them.
# Run as: cmake -DOBJDUMP=... -DFILE=... -P CheckImports.cmake
cmake_policy(SET CMP0057 NEW)  # IN_LIST
set(WindowsDlls ADVAPI32.DLL COMCTL32.DLL COMDLG32.DLL GDI32.DLL KERNEL32.DLL MSVCRT.DLL SHELL32.DLL USER32.DLL
  VERSION.DLL)

execute_process(COMMAND "${OBJDUMP}" -p "${FILE}" OUTPUT_VARIABLE Dump RESULT_VARIABLE Status)
if(NOT Status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${FILE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" Lines "${Dump}")
if(NOT Lines)
  message(FATAL_ERROR "${FILE}: no imports found; is it a Windows program?")
endif()
foreach(Line IN LISTS Lines)
  string(REPLACE "DLL Name: " "" Dll "${Line}")
  string(STRIP "${Dll}" Dll)
  string(TOUPPER "${Dll}" Dll)
  if(NOT Dll IN_LIST WindowsDlls)
    message(FATAL_ERROR "${FILE} imports ${Dll}, which Windows does not bring along")
  endif()
endforeach()
