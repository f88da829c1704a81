# wizard_folder_library(NAME "folder;folder..." deps... [EXCEPT file...])
# A static library of every .cpp, .h and .ui below the given folders, but for the files named
# after EXCEPT (paths relative to the source root, for a smaller library of the same folder).
function(wizard_folder_library name folders)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCEPT")
  set(sources)
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
      ${CMAKE_SOURCE_DIR}/${folder}/*.h
      ${CMAKE_SOURCE_DIR}/${folder}/*.ui)
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS arg_EXCEPT)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}_empty.cpp)
    file(WRITE ${stub} "// nothing in this library yet\n")
    list(APPEND sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  set(uidirs)
  foreach(folder IN LISTS folders)
    list(APPEND uidirs ${CMAKE_SOURCE_DIR}/${folder})
  endforeach()
  set_target_properties(${name} PROPERTIES AUTOUIC_SEARCH_PATHS "${uidirs}")
  target_link_libraries(${name} PUBLIC ${arg_UNPARSED_ARGUMENTS})
  wizard_unity(${name})
endfunction()

# wizard_unity(TARGET): compiles a target's sources in unity batches when WIZARD_UNITY is on: the
# wizard's libraries, whose sources the run build compiles each on its own (so a source that
# compiles only inside its batch fails there), and the test programs, which only the test build
# compiles, in the same batches for everyone.
function(wizard_unity target)
  if(WIZARD_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
endfunction()

# wizard_quick_moc(): every target of the project that runs moc runs it without header folders.
# AUTOMOC hands moc every folder the compiler searches, and moc then reads the Qt headers (and
# the C++ library behind them) that each of our headers includes: nearly all of the build's moc
# time (about 45 of 47 CPU-seconds for the wizard), for nothing it needs. Our classes'
# declarations use no macro of those headers that moc must expand, so the code it writes is the
# same; it only leaves out the extra #include lines some Qt headers ask moc to add
# (Q_MOC_INCLUDE) for the types of their own classes' properties, which our classes don't use.
# WIZARD_MOC_CHECK (CI's run build) checks exactly that: each header goes through the full moc
# too, and the build fails when the two outputs differ in more than those #include <...> lines.
# Call it once, after every target is defined.
function(wizard_quick_moc)
  set(moc ${CMAKE_BINARY_DIR}/moc-quick)
  get_target_property(real_moc Qt6::moc LOCATION)
  set(check "")
  if(WIZARD_MOC_CHECK)
    set(check [==[
# The check: a full run writes beside the output; only #include <...> lines may differ.
out="" prev="" full=()
for a in "$@"; do
  if [[ "$prev" == -o ]]; then out="$a"; full+=("$a.full"); else full+=("$a"); fi
  prev="$a"
done
if [ -n "$out" ]; then
  "@real_moc@" "${args[@]}" || exit
  "@real_moc@" "${full[@]}" || exit
  if ! cmp -s <(grep -v '^#include <' "$out") <(grep -v '^#include <' "$out.full"); then
    echo "moc-quick: without header folders moc writes other code for ${*: -1}:" >&2
    diff "$out" "$out.full" >&2
    rm -f "$out" "$out.full" "$out.full.d"
    exit 1
  fi
  rm -f "$out.full" "$out.full.d"
  exit 0
fi
]==])
  endif()
  set(script [==[#!/bin/bash
# moc without header folders (written by wizard_quick_moc, cmake/Wizard.cmake).
args=()
for a in "$@"; do
  [[ "$a" == -I* ]] || args+=("$a")
done
@check@exec "@real_moc@" "${args[@]}"
]==])
  string(CONFIGURE "${check}" check @ONLY)
  # Rewritten only when it changes: a newer wrapper makes every target run moc again.
  file(CONFIGURE OUTPUT ${moc} CONTENT "${script}" @ONLY)
  file(CHMOD ${moc} FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
  set(folders ${CMAKE_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(automoc ${target} AUTOMOC)
      if(automoc)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${moc})
      endif()
    endforeach()
  endwhile()
endfunction()

# wizard_uninstrumented_folder(): the targets of the calling folder compile without the
# sanitizers' instrumentation (in about half the time) but still link their run-time, for the
# code that only drives the wizard's libraries: the tests, the simulator, the manuals' page
# pictures. The wizard's libraries they link stay instrumented.
macro(wizard_uninstrumented_folder)
  if(WIZARD_SANITIZE)
    get_directory_property(wizard_folder_options COMPILE_OPTIONS)
    list(FILTER wizard_folder_options EXCLUDE REGEX "^-f(no-)?sanitize")
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "${wizard_folder_options}")
  endif()
endmacro()
