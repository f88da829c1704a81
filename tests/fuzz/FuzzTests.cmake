# The fuzz targets as ctest tests (label "fuzz"), in the fuzz build of scripts/fuzz.sh and in the
# test build (WIZARD_FUZZ with WIZARD_SANITIZE), so that one ctest run holds every test:
#   fuzz_replay_<name>  every seed and every saved reproducer, once
#   fuzz_run_<name>     fuzzing for WIZARD_FUZZ_SECONDS (20) from the seeds; a new crash fails
set(WIZARD_FUZZ_SECONDS 20 CACHE STRING "How long each fuzz target runs in the test suite")

function(wizard_fuzz_tests bindir)
  set(runner ${CMAKE_SOURCE_DIR}/tests/fuzz/run-target.sh)
  set(names ${fuzz_targets})
  list(TRANSFORM names REPLACE ":.*$" "") # the targets of tests/fuzz/CMakeLists.txt
  foreach(name IN LISTS names)
    set(binary ${bindir}/fuzz_${name})
    set(inputs ${CMAKE_SOURCE_DIR}/tests/fuzz/${name})
    add_test(NAME fuzz_replay_${name} COMMAND bash ${runner} replay ${binary} ${inputs})
    # At low priority: a run lasts its fixed time however much of a core it gets, while the
    # other tests wait on it no longer than they must.
    add_test(NAME fuzz_run_${name} COMMAND nice -n 15 bash ${runner} run ${binary} ${inputs} ${WIZARD_FUZZ_SECONDS})
    # The limits are a hang's: the replay stops its own run after five minutes and reports it,
    # and a run's fixed work around its fuzzing (start, seeds, the crashes it found) gets little
    # of a core at its low priority on a busy machine (about ten minutes with two other test
    # runs of the project beside it, where a quiet run takes under two).
    set_tests_properties(fuzz_replay_${name} PROPERTIES LABELS fuzz TIMEOUT 900)
    # Started first, so that they run alongside the rest of the suite rather than after it.
    set_tests_properties(fuzz_run_${name} PROPERTIES LABELS fuzz TIMEOUT 1800 COST 10000)
  endforeach()
endfunction()
