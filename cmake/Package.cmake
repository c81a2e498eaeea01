# The Debian package: `make deb` (cpack -G DEB in the build folder) makes ferrowin_<version>_<arch>.deb
# holding what cmake/Install.cmake installs, under /usr. Its Depends are the packages of the
# libraries the binary links, as dpkg-shlibdeps finds them (with their least versions), and those
# of tools/debian-runtime-packages.txt, which no library lookup finds (the fonts; never -dev packages).

set(FERROWIN_RUNTIME_PACKAGES_FILE ${CMAKE_SOURCE_DIR}/tools/debian-runtime-packages.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FERROWIN_RUNTIME_PACKAGES_FILE})
file(STRINGS ${FERROWIN_RUNTIME_PACKAGES_FILE} runtime_lines)
set(runtime_packages)
foreach(line IN LISTS runtime_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line)
    if(line MATCHES "-dev$")
      message(FATAL_ERROR "${FERROWIN_RUNTIME_PACKAGES_FILE}: \"${line}\" is a build package, not a runtime one")
    endif()
    list(APPEND runtime_packages "${line}")
  endif()
endforeach()
list(JOIN runtime_packages ", " FERROWIN_DEB_DEPENDS)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ferrowin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${FERROWIN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics puzzle game: pull the pins, steer water and lava")
# CPack puts the summary first and indents these lines as the control file wants.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Ferrowin is a 2D physics puzzle game of chambers closed by pins. Drag a pin out\n"
    "of its slot and whatever it held back falls: water and lava that flow like\n"
    "liquids, boulders, fruit and a hungry dinosaur. Save the heroine and the ducks,\n"
    "or get the fruit, and win each level with up to three stars.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${FERROWIN_DEB_DEPENDS}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ferrowin;/")
include(CPack)
