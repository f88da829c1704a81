# wizard_test_groups(TARGET [GROUP_SIZE n] [COST c] [PROPERTIES name value ...])
#
# Registers a GoogleTest program's cases with ctest in groups: each test suite becomes one ctest
# test that runs its cases in one process (--gtest_filter; a suite of one case keeps that case's
# name), and a suite of more than GROUP_SIZE
# cases (default 12) is split into parts of at most that many, named "Suite.part2of3". Starting a
# sanitized Qt test program costs far more than most of its cases, so one process per case spent
# most of the suite's time on starting processes.
#
# The cases are listed when ctest starts (as gtest_discover_tests does with DISCOVERY_MODE
# PRE_TEST), so that a new case needs no new configure run. A group whose cases all skip is
# reported as skipped. COST orders the groups of slow programs first (ctest starts the costliest
# tests first); a group's cost is COST times its number of cases.
function(wizard_test_groups target)
  cmake_parse_arguments(arg "" "GROUP_SIZE;COST" "PROPERTIES" ${ARGN})
  if(NOT arg_GROUP_SIZE)
    set(arg_GROUP_SIZE 12)
  endif()
  if(NOT arg_COST)
    set(arg_COST 1)
  endif()
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_groups")
  set(properties)
  foreach(p IN LISTS arg_PROPERTIES)
    string(APPEND properties "[==[${p}]==] ")
  endforeach()
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"set(exe [==[$<TARGET_FILE:${target}>]==])
set(groups [==[${base}_tests.cmake]==])
if(EXISTS \"\${exe}\")
  if(NOT EXISTS \"\${groups}\" OR NOT \"\${groups}\" IS_NEWER_THAN \"\${exe}\"
     OR NOT \"\${groups}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    include([==[${CMAKE_SOURCE_DIR}/cmake/TestGroupsList.cmake]==])
    wizard_write_test_groups(\"\${exe}\" \"\${groups}\" [==[${CMAKE_CURRENT_BINARY_DIR}]==]
      ${arg_GROUP_SIZE} ${arg_COST} ${properties})
  endif()
  include(\"\${groups}\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
