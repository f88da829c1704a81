# cmake -DFROM=<resources folder> -DTO=<resources folder> -P CopyResources.cmake
# Copies a laid-out resources folder (see resources/CMakeLists.txt) but for the launcher program.
if(NOT IS_DIRECTORY "${FROM}/lang" OR NOT IS_DIRECTORY "${FROM}/docs")
  message(FATAL_ERROR "${FROM} is not a laid-out resources folder (build that build first)")
endif()
file(COPY "${FROM}/" DESTINATION "${TO}" PATTERN "MacOS" EXCLUDE)
