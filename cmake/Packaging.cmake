# `cpack -G DEB` in the build folder (scripts/package) makes the Debian package: the program and
# kinetrix-db under /usr, the menu entry "자세평가 및 회원관리" with its icon, kinetrix-db's manual
# page, and share/kinetrix/installed, which tells the program to keep its settings and
# databases in the user's own folders instead of beside the executable.
include(GNUInstallDirs)

install(TARGETS kinetrix kinetrix-db RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/kinetrix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/kinetrix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
file(WRITE ${CMAKE_BINARY_DIR}/packaging/installed "The package installed this copy of Kinetrix.\n")
install(FILES ${CMAKE_BINARY_DIR}/packaging/installed DESTINATION ${CMAKE_INSTALL_DATADIR}/kinetrix)

# Debian keeps manual pages compressed, without a time stamp in the archive.
set(KINETRIX_MAN_GZ ${CMAKE_BINARY_DIR}/packaging/kinetrix-db.1.gz)
add_custom_command(OUTPUT ${KINETRIX_MAN_GZ}
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/kinetrix-db.1 > ${KINETRIX_MAN_GZ}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/kinetrix-db.1 VERBATIM)
add_custom_target(kinetrix_manpage ALL DEPENDS ${KINETRIX_MAN_GZ})
install(FILES ${KINETRIX_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kinetrix)
set(CPACK_PACKAGE_VENDOR "Kinetrix")
set(CPACK_PACKAGE_CONTACT "Kinetrix <support@kinetrix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "자세평가 및 회원관리 - posture evaluation and member management")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What is loaded at run time rather than linked: the Firebird driver of Qt SQL and the
# embedded engine, the Korean font, Qt's Korean texts and the video plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-ibase, firebird3.0-server-core, fonts-noto-cjk | fonts-nanum, qt6-translations-l10n, gstreamer1.0-plugins-good, gstreamer1.0-libav")
include(CPack)
