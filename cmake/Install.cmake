# Installation and the Debian package.
#
#   cmake --install build [--prefix /usr]     (DESTDIR honoured)
#   cpack --config build/CPackConfig.cmake    -> build/hvq-540l-setup-wizard_<version>_<arch>.deb
#
# The wizard finds its resources in the folder "resources" beside its executable (Resources),
# so both live together in lib/hvq-540l-setup-wizard; bin/nvr-setup-wizard is a link to the
# executable there. The menu entry and its icon go where desktops look for them.
set(WIZARD_INSTALL_DIR lib/hvq-540l-setup-wizard)

install(TARGETS nvr-setup-wizard RUNTIME DESTINATION ${WIZARD_INSTALL_DIR})
# Language files, pictures (1x and 2x), documents and the launcher bundle with its program.
install(DIRECTORY ${WIZARD_RESOURCES_DIR}/ DESTINATION ${WIZARD_INSTALL_DIR}/resources USE_SOURCE_PERMISSIONS)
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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hvq-540l-setup-wizard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "HVQ-540L")
set(CPACK_PACKAGE_CONTACT "HVQ-540L Setup Wizard <setup-wizard@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First setup of an HVQ-540L network video recorder")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Takes a new recorder through its first setup on the local network (password, time zone,
 disks, cameras, cloud portal) and leaves a desktop shortcut to its portal page.")
# The libraries it links (Debian 12 names), the fonts the pages are drawn with, and what opens
# documents and web pages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4), libqt6svg6 (>= 6.4), qt6-qpa-plugins, qt6-image-formats-plugins, libssl3, libcurl4, libplist3, libavahi-client3, libavahi-common3, fonts-dejavu-core, fonts-liberation2, fonts-noto-cjk, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "avahi-daemon, desktop-file-utils")
include(CPack)
