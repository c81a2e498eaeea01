# The game's libraries, one per layer (docs/architecture.md), and the packages they use. Included
# by the main build and by the fuzz build (tests/fuzz), which builds the same layers with other
# compiler options. FERROWIN_ROOT is the source tree (the main build's own folder by default).
if(NOT DEFINED FERROWIN_ROOT)
  set(FERROWIN_ROOT ${CMAKE_SOURCE_DIR})
endif()

# The browser build (web/) brings its own WebAssembly builds of the libraries, and keeps its data
# where its page loads them (FERROWIN_DATA_DIR).
if(NOT DEFINED FERROWIN_DATA_DIR)
  set(FERROWIN_DATA_DIR ${FERROWIN_ROOT}/data)
endif()
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebPackages.cmake)
else()
  find_package(PkgConfig REQUIRED)
  find_package(box2d REQUIRED)
  find_package(SDL2 REQUIRED)
  find_package(SQLite3 REQUIRED)
  find_package(CURL REQUIRED)
  find_package(nlohmann_json REQUIRED)
  find_package(Threads REQUIRED)
  pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
  pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
  pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
  pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/FerrowinLayers.cmake)

# The layers, from the bottom up; each may use only what lies below it (docs/architecture.md).
#   core       the game's shared names: layer numbers, analytics events
#   engine     object model, frame loop, time, routines, input, physics on Box2D, animation
#   audio      mixer, synthesized cues, sound device             (engine)
#   render     drawing, sprites, window, capture, effect runtime (engine)
#   ui         the UI toolkit                                    (render)
#   platform   stored data, settings, device services            (core, engine)
#   game       the game's subsystems and its art                 (platform, ui, audio)
#   scenes     how each scene is built                           (game)
#   app        command line, window or headless loop             (scenes)
ferrowin_layer(ferrowin_core DIRS core LIBS nlohmann_json::nlohmann_json)
ferrowin_layer(ferrowin_engine DIRS engine engine/physics engine/animation
               LIBS box2d::box2d nlohmann_json::nlohmann_json)
ferrowin_layer(ferrowin_audio DIRS audio DEPENDS ferrowin_engine LIBS SDL2::SDL2 Threads::Threads)
ferrowin_layer(ferrowin_render DIRS render DEPENDS ferrowin_engine
               LIBS SDL2::SDL2 PkgConfig::SDL2_TTF PkgConfig::SDL2_IMAGE)
ferrowin_layer(ferrowin_ui DIRS ui DEPENDS ferrowin_render)
ferrowin_layer(ferrowin_platform DIRS platform DEPENDS ferrowin_core ferrowin_engine
               LIBS SQLite::SQLite3 PkgConfig::SODIUM PkgConfig::LIBNOTIFY CURL::libcurl Threads::Threads)
ferrowin_layer(ferrowin_game DIRS art level pins liquids characters economy shell services
               DEPENDS ferrowin_platform ferrowin_ui ferrowin_audio)
ferrowin_layer(ferrowin_scenes DIRS scenes DEPENDS ferrowin_game)
ferrowin_layer(ferrowin_app DIRS app DEPENDS ferrowin_scenes)
target_compile_definitions(ferrowin_engine PUBLIC FERROWIN_VERSION="${PROJECT_VERSION}")
target_compile_definitions(ferrowin_platform PRIVATE FERROWIN_SOURCE_DATA_DIR="${FERROWIN_DATA_DIR}")
