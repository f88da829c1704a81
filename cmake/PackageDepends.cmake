# Read by cpack (CPACK_PROJECT_CONFIG_FILE): the package's Depends line, with the libraries the two
# programs link as dpkg-shlibdeps names them. CPack's own dpkg-shlibdeps step first runs `file` on
# every file of the package, through a CMake process each (about a hundred and fifty of them, most
# of the packaging time); the only programs in the package are these two.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_WIZARD_PROGRAMS)
  set(work "${CPACK_PACKAGE_DIRECTORY}/shlibdeps")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}/debian")
  file(TOUCH "${work}/debian/control")
  execute_process(COMMAND dpkg-shlibdeps -O ${CPACK_WIZARD_PROGRAMS} WORKING_DIRECTORY "${work}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE "${work}")
  if(NOT rc EQUAL 0 OR NOT out MATCHES "shlibs:Depends=([^\n]*)")
    message(FATAL_ERROR "dpkg-shlibdeps failed (${rc}): ${out} ${err}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${CMAKE_MATCH_1}")
endif()
