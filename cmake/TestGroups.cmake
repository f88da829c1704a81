# wizard_test_groups(TARGET [GROUP_SIZE n] [COST c] [PROPERTIES name value ...])
#
# Registers a GoogleTest program's cases with ctest in groups of up to GROUP_SIZE cases (default
# 24), each run by one process (--gtest_filter). Starting a sanitized Qt test program and its
# first case cost far more than most cases, so one process per case spent most of the suite's
# time on starting processes. A group holds whole test suites in the program's order and is named after them
# ("SuiteA+SuiteB"); a suite of more than GROUP_SIZE cases is split into parts of its own
# ("Suite.part2of3"); a suite of one case keeps that case's name. GoogleTest's output names every
# case that ran and every failure.
#
# A program with a CROSSCOMPILING_EMULATOR (the lab programs: tests/lab/lab.sh) is listed and run
# through it, a fresh lab for each group.
#
# The cases are listed when ctest starts (as gtest_discover_tests does with DISCOVERY_MODE
# PRE_TEST), so that a new case needs no new configure run. A group whose cases all skip is
# reported as skipped (QtTestMain.cpp). COST orders the groups of slow programs first (ctest
# starts the costliest tests first); a group's cost is COST times its number of cases.
function(wizard_test_groups target)
  cmake_parse_arguments(arg "" "GROUP_SIZE;COST" "PROPERTIES" ${ARGN})
  if(NOT arg_GROUP_SIZE)
    set(arg_GROUP_SIZE 24)
  endif()
  if(NOT arg_COST)
    set(arg_COST 1)
  endif()
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_groups")
  set(properties)
  foreach(p IN LISTS arg_PROPERTIES)
    string(APPEND properties "[==[${p}]==] ")
  endforeach()
  get_target_property(emulator ${target} CROSSCOMPILING_EMULATOR)
  if(NOT emulator)
    set(emulator "")
  endif()
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"set(exe [==[$<TARGET_FILE:${target}>]==])
set(groups [==[${base}_tests.cmake]==])
if(EXISTS \"\${exe}\")
  if(NOT EXISTS \"\${groups}\" OR NOT \"\${groups}\" IS_NEWER_THAN \"\${exe}\"
     OR NOT \"\${groups}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\"
     OR NOT \"\${groups}\" IS_NEWER_THAN [==[${CMAKE_SOURCE_DIR}/cmake/TestGroupsList.cmake]==])
    include([==[${CMAKE_SOURCE_DIR}/cmake/TestGroupsList.cmake]==])
    wizard_write_test_groups(\"\${exe}\" [==[${emulator}]==] \"\${groups}\"
      [==[${CMAKE_CURRENT_BINARY_DIR}]==] ${arg_GROUP_SIZE} ${arg_COST} ${properties})
  endif()
  include(\"\${groups}\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
