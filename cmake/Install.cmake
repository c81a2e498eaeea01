# Installing the game on a desktop: `make install` (PREFIX, DESTDIR) and the Debian package.
#
#   bin/ferrowin                                      the game
#   share/ferrowin/                                   its data (found from the binary as ../share/ferrowin)
#   share/applications/<app id>.desktop               the menu entry
#   share/metainfo/<app id>.metainfo.xml              AppStream metadata for software centres
#   share/icons/hicolor/<N>x<N>/apps/<app id>.png     the icon, drawn at build time by the game
#   share/man/man6/ferrowin.6.gz                      the manual page
#
# Every rule belongs to the component "ferrowin", so that a test may install the component into a
# folder of its own (writing install_manifest_ferrowin.txt) while `make install` keeps
# install_manifest.txt for `make uninstall`.

include(GNUInstallDirs)

set(FERROWIN_APP_ID "example.ferrowin.Ferrowin" CACHE STRING
    "The desktop application id: the desktop entry's, icon's and AppStream component's name")
set(FERROWIN_ICON_SIZES 16 24 32 48 64 128 256 512)
set(FERROWIN_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)

# The icons, drawn by the game itself (no display needed) at every usual size of the theme.
set(FERROWIN_ICON_FILES)
foreach(size IN LISTS FERROWIN_ICON_SIZES)
  set(icon ${FERROWIN_PACKAGING_DIR}/icons/hicolor/${size}x${size}/apps/${FERROWIN_APP_ID}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FERROWIN_PACKAGING_DIR}/icons/hicolor/${size}x${size}/apps
    # A sanitizer build's leak report at exit must not fail the build.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:ferrowin> --write-icon ${size} ${icon}
    DEPENDS ferrowin
    COMMENT "Drawing the ${size} px icon"
    VERBATIM)
  list(APPEND FERROWIN_ICON_FILES ${icon})
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/packaging/ferrowin.desktop.in
               ${FERROWIN_PACKAGING_DIR}/${FERROWIN_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/ferrowin.metainfo.xml.in
               ${FERROWIN_PACKAGING_DIR}/${FERROWIN_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/ferrowin.6 ${FERROWIN_PACKAGING_DIR}/ferrowin.6 @ONLY)

find_program(FERROWIN_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${FERROWIN_PACKAGING_DIR}/ferrowin.6.gz
  COMMAND ${FERROWIN_GZIP} -9 -n -f -k ${FERROWIN_PACKAGING_DIR}/ferrowin.6
  DEPENDS ${FERROWIN_PACKAGING_DIR}/ferrowin.6
  COMMENT "Compressing the manual page"
  VERBATIM)

add_custom_target(ferrowin_desktop_files ALL DEPENDS ${FERROWIN_ICON_FILES} ${FERROWIN_PACKAGING_DIR}/ferrowin.6.gz)

install(TARGETS ferrowin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ferrowin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ferrowin COMPONENT ferrowin)
install(FILES ${FERROWIN_PACKAGING_DIR}/${FERROWIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT ferrowin)
install(FILES ${FERROWIN_PACKAGING_DIR}/${FERROWIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT ferrowin)
install(DIRECTORY ${FERROWIN_PACKAGING_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT ferrowin)
install(FILES ${FERROWIN_PACKAGING_DIR}/ferrowin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT ferrowin)

# `cmake --build build --target uninstall` (and `make uninstall`): removes what install_manifest.txt lists.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt -P ${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Removing the installed files"
  VERBATIM)

# The install and package tests install this build into folders of their own.
if(TARGET ferrowin_tests)
  list(JOIN FERROWIN_ICON_SIZES "," icon_sizes)
  target_compile_definitions(ferrowin_tests PRIVATE
    FERROWIN_BUILD_DIR="${CMAKE_BINARY_DIR}"
    FERROWIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    FERROWIN_CMAKE="${CMAKE_COMMAND}"
    FERROWIN_CPACK="${CMAKE_CPACK_COMMAND}"
    FERROWIN_APP_ID="${FERROWIN_APP_ID}"
    FERROWIN_ICON_SIZES=${icon_sizes})
  if(FERROWIN_SANITIZE)
    target_compile_definitions(ferrowin_tests PRIVATE FERROWIN_SANITIZED=1)
  endif()
  add_dependencies(ferrowin_tests ferrowin_desktop_files)
endif()
