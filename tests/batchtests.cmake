# The Windows test programs under Wine: each program (or filtered run of one)
# runs once, as the CTest test NAME.run, and every GoogleTest test in it is a
# CTest test of its own that reads its result from that run's report. Under
# qemu-i386 a process start costs about a second, which one process a test
# paid for each test again (docs/wine.md). Names, labels and pass/fail stay
# those of one process a test.
#
# At configure time: quandil_batch_tests(). At test time CTest includes the
# generated file, which lists the program's tests (again only once the program
# is newer than the list) through quandil_batch_tests_write().

set(QuandilBatchScript ${CMAKE_CURRENT_LIST_FILE})

# target, run name, filter or "", suffix or "", split (one run a suite: ON or
# OFF), properties of the run
function(quandil_batch_tests Target Name Filter Suffix Split)
  set(Base ${CMAKE_CURRENT_BINARY_DIR}/${Name})
  string(CONCAT Include
    "include([==[${QuandilBatchScript}]==])\n"
    "if(NOT EXISTS [==[$<TARGET_FILE:${Target}>]==])\n"
    "  add_test(${Name}_NOT_BUILT ${Name}_NOT_BUILT)\n"
    "  return()\n"
    "endif()\n"
    "if(NOT EXISTS [==[${Base}_batch.cmake]==] OR\n"
    "   NOT [==[${Base}_batch.cmake]==] IS_NEWER_THAN [==[$<TARGET_FILE:${Target}>]==] OR\n"
    "   NOT [==[${Base}_batch.cmake]==] IS_NEWER_THAN [==[${QuandilBatchScript}]==] OR\n"
    "   NOT [==[${Base}_batch.cmake]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
    "  quandil_batch_tests_write([==[${CMAKE_CROSSCOMPILING_EMULATOR}]==] [==[$<TARGET_FILE:${Target}>]==]\n"
    "    [==[${Name}]==] [==[${Filter}]==] [==[${Suffix}]==] ${Split}\n"
    "    [==[${CMAKE_CURRENT_BINARY_DIR}]==] [==[${Base}_batch.cmake]==] [==[${ARGN}]==])\n"
    "endif()\n"
    "include([==[${Base}_batch.cmake]==])\n")
  file(GENERATE OUTPUT ${Base}_batchinclude.cmake CONTENT "${Include}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${Base}_batchinclude.cmake)
endfunction()

function(quandil_batch_quote Out)
  set(Text "")
  foreach(Arg IN LISTS ARGN)
    string(APPEND Text " [==[${Arg}]==]")
  endforeach()
  set(${Out} "${Text}" PARENT_SCOPE)
endfunction()

# Test time: lists the program's tests and writes the CTest file.
function(quandil_batch_tests_write WineRun Program Name Filter Suffix Split Folder Output Properties)
  set(Filtered "")
  if(NOT Filter STREQUAL "")
    set(Filtered "--gtest_filter=${Filter}")
  endif()
  execute_process(COMMAND ${WineRun} ${Program} --gtest_list_tests ${Filtered}
    WORKING_DIRECTORY ${Folder} TIMEOUT 60 OUTPUT_VARIABLE Listing RESULT_VARIABLE Result)
  if(NOT Result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${Program} failed (${Result}):\n${Listing}")
  endif()
  # The listing: "Suite." lines, then "  Test" lines; a parameter's value
  # follows "#" on either.
  string(REPLACE ";" "\\;" Listing "${Listing}")
  string(REPLACE "\n" ";" Lines "${Listing}")
  set(Suite "")
  set(Suites "")
  foreach(Line IN LISTS Lines)
    string(REGEX REPLACE "( *#.*|\r)$" "" Line "${Line}")
    if(Line MATCHES "^([^ ].*)\\.$")
      set(Suite ${CMAKE_MATCH_1})
      string(MAKE_C_IDENTIFIER "${Suite}" Key)
      list(APPEND Suites ${Key})
      set(SuiteOf_${Key} ${Suite})
    elseif(Line MATCHES "^  +(.+)$" AND NOT Suite STREQUAL "")
      list(APPEND TestsOf_${Key} ${Suite}.${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(Runs "")
  if(Split)
    foreach(Key IN LISTS Suites)
      list(APPEND Runs ${Key})
      set(RunName_${Key} ${Name}.${SuiteOf_${Key}})
      list(JOIN TestsOf_${Key} ":" Exact)
      set(RunFilter_${Key} --gtest_filter=${Exact})
      set(RunTests_${Key} ${TestsOf_${Key}})
    endforeach()
  else()
    set(Runs All)
    set(RunName_All ${Name})
    set(RunFilter_All ${Filtered})
    foreach(Key IN LISTS Suites)
      list(APPEND RunTests_All ${TestsOf_${Key}})
    endforeach()
  endif()
  if(NOT Suites)
    message(FATAL_ERROR "${Program} lists no test:\n${Listing}")
  endif()

  # The properties come in pairs; each test takes its run's labels.
  set(Labels "")
  list(FIND Properties LABELS At)
  if(At GREATER -1)
    math(EXPR At "${At} + 1")
    list(GET Properties ${At} Label)
    set(Labels LABELS ${Label})
  endif()
  quandil_batch_quote(RunProperties ${Properties})
  quandil_batch_quote(CheckProperties ${Labels})
  set(Script "")
  foreach(Run IN LISTS Runs)
    set(Run_ ${RunName_${Run}})
    set(Report ${Folder}/runs/${Run_}.xml)
    list(LENGTH RunTests_${Run} Count)
    # A test's own waits end within 10 s; CTest's limit is for a run that hangs.
    math(EXPR Limit "120 + 30 * ${Count}")
    quandil_batch_quote(Command ${WineRun} --report ${Report} ${Program} ${RunFilter_${Run}})
    string(APPEND Script "add_test([==[${Run_}.run]==]${Command})\n"
      "set_tests_properties([==[${Run_}.run]==] PROPERTIES FIXTURES_SETUP [==[${Run_}]==]"
      " WORKING_DIRECTORY [==[${Folder}]==] TIMEOUT ${Limit}${RunProperties})\n")
    foreach(Test IN LISTS RunTests_${Run})
      quandil_batch_quote(Check ${WineRun} --result ${Report} ${Program} ${Test})
      string(APPEND Script "add_test([==[${Test}${Suffix}]==]${Check})\n"
        "set_tests_properties([==[${Test}${Suffix}]==] PROPERTIES FIXTURES_REQUIRED [==[${Run_}]==]"
        " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]${CheckProperties})\n")
    endforeach()
  endforeach()
  file(WRITE ${Output} "${Script}")
endfunction()
