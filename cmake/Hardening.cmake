# The optimised builds (the game players get and the package) are hardened as Debian hardens its
# own packages: position-independent executables, full RELRO with immediate binding, checked
# buffer functions and stack protection. Not in sanitizer builds, whose runtimes do their own
# checking and intercept the checked functions, nor at -O0, where _FORTIFY_SOURCE does nothing
# but warn. The fuzz build (tests/fuzz) sets its own options and does not include this file.
include(CheckPIESupported)
if(NOT FERROWIN_SANITIZE)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  set(FERROWIN_HARDENED_CONFIG "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  add_compile_options("$<${FERROWIN_HARDENED_CONFIG}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2;-fstack-protector-strong;-fstack-clash-protection>")
  add_link_options("$<${FERROWIN_HARDENED_CONFIG}:-Wl,-z,relro,-z,now>")
endif()
