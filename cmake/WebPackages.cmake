# The libraries of the browser build under the names the desktop build finds them by: static
# WebAssembly builds made from the Debian sources by tools/web/build-libs.sh into FERROWIN_WEB_LIBS.
# libcurl, libnotify and threads have no browser build: fetch, in-game notices and the main thread
# stand in for them (the web/ variants of the platform sources), so their targets are empty.
if(NOT FERROWIN_WEB_LIBS OR NOT EXISTS ${FERROWIN_WEB_LIBS}/.complete)
  message(FATAL_ERROR "FERROWIN_WEB_LIBS must name the libraries built by tools/web/build-libs.sh (make web does)")
endif()

function(ferrowin_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(archive IN LISTS ARGN)
    list(APPEND archives ${FERROWIN_WEB_LIBS}/lib/${archive})
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${FERROWIN_WEB_LIBS}/include;${FERROWIN_WEB_LIBS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

ferrowin_web_library(box2d::box2d libbox2d.a)
ferrowin_web_library(SDL2::SDL2 libSDL2.a)
ferrowin_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libfreetype.a)
ferrowin_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a)
ferrowin_web_library(SQLite::SQLite3 libsqlite3.a)
ferrowin_web_library(PkgConfig::SODIUM libsodium.a)
ferrowin_web_library(nlohmann_json::nlohmann_json)
ferrowin_web_library(CURL::libcurl)
ferrowin_web_library(PkgConfig::LIBNOTIFY)
ferrowin_web_library(Threads::Threads)
