# Installation and the Debian package.
#
#   cmake --install build [--prefix /usr]     (DESTDIR honoured)
#   cpack --preset run                        -> build/hvq-540l-setup-wizard_<version>_<arch>.deb
#                                                (scripts/package.sh, which lintian checks)
#
# The wizard finds its resources in the folder "resources" beside its executable (Resources),
# so both live together in lib/hvq-540l-setup-wizard; bin/nvr-setup-wizard is a link to the
# executable there. The menu entry and its icon go where desktops look for them.
set(WIZARD_INSTALL_DIR lib/hvq-540l-setup-wizard)

install(TARGETS nvr-setup-wizard RUNTIME DESTINATION ${WIZARD_INSTALL_DIR})
# Language files, pictures (1x and 2x), documents and the launcher bundle; the launcher program
# itself is installed as a target, so that "cmake --install --strip" (the package) strips it.
# The rest are data files, installed with the modes Debian expects whatever the checkout's umask.
install(DIRECTORY ${WIZARD_RESOURCES_DIR}/ DESTINATION ${WIZARD_INSTALL_DIR}/resources
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  REGEX "/HVQ480L\\.app/Contents/MacOS/HVQ480L$" EXCLUDE)
install(TARGETS HVQ480L RUNTIME DESTINATION ${WIZARD_INSTALL_DIR}/resources/HVQ480L.app/Contents/MacOS)
install(CODE "
  set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/nvr-setup-wizard\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(REMOVE \"\${link}\")
  file(CREATE_LINK ../${WIZARD_INSTALL_DIR}/nvr-setup-wizard \"\${link}\" SYMBOLIC)
  message(STATUS \"Installing: \${link}\")
")
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/hvq-540l-setup-wizard.desktop DESTINATION share/applications)
install(FILES ${WIZARD_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps RENAME hvq-540l-setup-wizard.svg)
install(FILES ${WIZARD_ICON_PNG} DESTINATION share/icons/hicolor/256x256/apps RENAME hvq-540l-setup-wizard.png)

# What Debian asks of a package beside the programs: the manual page, the changelog and the
# machine-readable copyright file (packaging/), compressed as Debian compresses them.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(packed)
foreach(pair IN ITEMS "nvr-setup-wizard.1|nvr-setup-wizard.1.gz" "changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${to}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${GZIP_PROGRAM} -9nc ${packaging}/${from} > ${CMAKE_BINARY_DIR}/packaging/${to}
    DEPENDS ${packaging}/${from} VERBATIM)
  list(APPEND packed ${CMAKE_BINARY_DIR}/packaging/${to})
endforeach()
add_custom_target(wizard_packaging ALL DEPENDS ${packed})
install(FILES ${CMAKE_BINARY_DIR}/packaging/nvr-setup-wizard.1.gz DESTINATION share/man/man1)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${packaging}/copyright
  DESTINATION share/doc/hvq-540l-setup-wizard)
install(FILES ${packaging}/lintian-overrides DESTINATION share/lintian/overrides RENAME hvq-540l-setup-wizard)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hvq-540l-setup-wizard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "HVQ-540L")
set(CPACK_PACKAGE_CONTACT "HVQ-540L Setup Wizard Project <setup-wizard@hvq-540l.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first setup of an HVQ-540L network video recorder")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# The long description below the summary (CPack indents its lines).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Takes a new recorder through its first setup on the local network
(password, time zone, disks, cameras, cloud portal) and leaves a desktop
shortcut to its portal page.")
# The libraries the programs link are found by dpkg-shlibdeps (PackageDepends.cmake, when cpack
# runs); the Qt plugins they load (xcb, the image formats, the TLS backend) come with those
# libraries. Listed here is what they need at run time that no linked library names: the fonts
# the pages are drawn with (the Chinese, Japanese and Korean faces too) and xdg-utils, which
# opens documents and web pages. A library loaded with dlopen is invisible to dpkg-shlibdeps and
# belongs in this list as well.
set(CPACK_WIZARD_PROGRAMS ${CMAKE_BINARY_DIR}/bin/nvr-setup-wizard
  ${WIZARD_RESOURCES_DIR}/HVQ480L.app/Contents/MacOS/HVQ480L)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/PackageDepends.cmake)
set(WIZARD_PACKAGE_RUNTIME_DEPENDS fonts-dejavu-core fonts-liberation2 fonts-noto-cjk xdg-utils)
list(JOIN WIZARD_PACKAGE_RUNTIME_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# Avahi's daemon answers the mDNS searches; gio marks the desktop entry trusted on GNOME.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "avahi-daemon, libglib2.0-bin")
include(CPack)
