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

# wizard_unity(TARGET): compiles the target's sources in unity batches when WIZARD_UNITY is on.
function(wizard_unity target)
  if(WIZARD_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${WIZARD_UNITY_BATCH})
    # In a batch every source is an included file, so GCC takes a test fixture kept in a
    # file's anonymous namespace for one declared in a header and warns about the test classes
    # derived from it; in a source of its own that is the ordinary way to keep a fixture local.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
