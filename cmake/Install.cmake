# Installing the game on a desktop: `make install` (PREFIX, DESTDIR) and the Debian package.
#
#   games/ferrowin                                    the game (Debian's place for games)
#   share/ferrowin/                                   its data (found from the binary as ../share/ferrowin),
#                                                     without the levels' solution scripts and losing lines
#   share/applications/<app id>.desktop               the menu entry
#   share/metainfo/<app id>.metainfo.xml              AppStream metadata for software centres
#   share/icons/hicolor/<N>x<N>/apps/<app id>.png     the icon, drawn at build time by the game
#   share/man/man6/ferrowin.6.gz                      the manual page
#   share/doc/ferrowin/copyright, changelog.gz        the licence and the release history (Debian's forms)
#
# Every rule belongs to the component "ferrowin", so that a test may install the component into a
# folder of its own (writing install_manifest_ferrowin.txt) while `make install` keeps
# install_manifest.txt for `make uninstall`.

include(GNUInstallDirs)

# Installing (and packaging, which installs first) does not build: `make install` and `make deb`
# build before, and the package tests run on a built tree, side by side with other tests that
# build in it; two builds of one tree at once trip over each other.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(FERROWIN_APP_ID "example.ferrowin.ferrowin" CACHE STRING
    "The desktop application id: the desktop entry's, icon's and AppStream component's name")
# AppStream ids are lower case; a build folder configured with an older id is brought along.
string(TOLOWER "${FERROWIN_APP_ID}" lowered_app_id)
if(NOT lowered_app_id STREQUAL FERROWIN_APP_ID)
  message(STATUS "FERROWIN_APP_ID ${FERROWIN_APP_ID} is written in lower case: ${lowered_app_id}")
  set_property(CACHE FERROWIN_APP_ID PROPERTY VALUE "${lowered_app_id}")
  set(FERROWIN_APP_ID "${lowered_app_id}")
endif()
set(FERROWIN_SCREENSHOTS_URL "https://ferrowin.example/docs/screenshots" CACHE STRING
    "The web folder where the repository's docs/screenshots are published (AppStream screenshots)")
set(FERROWIN_MAINTAINER "The Ferrowin team <team@ferrowin.example>" CACHE STRING
    "Who answers for the package: the Debian package's Maintainer and the changelog's signature")
# The date of this version's release: the AppStream release entry and the Debian changelog.
set(FERROWIN_RELEASE_DATE "2026-12-23")
execute_process(COMMAND date -u -R -d "${FERROWIN_RELEASE_DATE}"
                OUTPUT_VARIABLE FERROWIN_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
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
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${FERROWIN_PACKAGING_DIR}/changelog @ONLY)

# Compressed as Debian wants them: best compression, no name or time stamp in the header.
find_program(FERROWIN_GZIP gzip REQUIRED)
set(FERROWIN_GZIPPED_FILES)
foreach(file ferrowin.6 changelog)
  add_custom_command(
    OUTPUT ${FERROWIN_PACKAGING_DIR}/${file}.gz
    COMMAND ${FERROWIN_GZIP} -9 -n -f -k ${FERROWIN_PACKAGING_DIR}/${file}
    DEPENDS ${FERROWIN_PACKAGING_DIR}/${file}
    COMMENT "Compressing ${file}"
    VERBATIM)
  list(APPEND FERROWIN_GZIPPED_FILES ${FERROWIN_PACKAGING_DIR}/${file}.gz)
endforeach()

add_custom_target(ferrowin_desktop_files ALL DEPENDS ${FERROWIN_ICON_FILES} ${FERROWIN_GZIPPED_FILES})

set(FERROWIN_INSTALL_GAMESDIR games)
install(TARGETS ferrowin RUNTIME DESTINATION ${FERROWIN_INSTALL_GAMESDIR} COMPONENT ferrowin)
# The solution scripts and losing lines are the answers to every puzzle: they stay in the source
# tree, where `ferrowin --check-levels --levels data/levels` replays them.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ferrowin COMPONENT ferrowin
        PATTERN "*.solution.json" EXCLUDE PATTERN "*.lose*.json" EXCLUDE PATTERN "*.solve.json" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${FERROWIN_PACKAGING_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT ferrowin)
install(FILES ${FERROWIN_PACKAGING_DIR}/${FERROWIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT ferrowin)
install(FILES ${FERROWIN_PACKAGING_DIR}/${FERROWIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT ferrowin)
# The icons one by one: a build folder may still hold icons drawn under an earlier app id.
foreach(size IN LISTS FERROWIN_ICON_SIZES)
  install(FILES ${FERROWIN_PACKAGING_DIR}/icons/hicolor/${size}x${size}/apps/${FERROWIN_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT ferrowin)
endforeach()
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
    FERROWIN_INSTALL_GAMESDIR="${FERROWIN_INSTALL_GAMESDIR}"
    FERROWIN_ICON_SIZES=${icon_sizes})
  if(FERROWIN_SANITIZE)
    target_compile_definitions(ferrowin_tests PRIVATE FERROWIN_SANITIZED=1)
  else()
    target_compile_definitions(ferrowin_tests PRIVATE $<${FERROWIN_HARDENED_CONFIG}:FERROWIN_HARDENED=1>)
  endif()
  add_dependencies(ferrowin_tests ferrowin_desktop_files)
endif()
