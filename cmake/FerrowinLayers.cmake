# One static library per layer, each seeing only its own headers and those of the layers below it.
#
# Every source includes project headers by their path under src/ ("engine/Scene.hpp"). Instead of
# putting all of src/ on the include path, each layer gets an include root of its own under the
# build tree, holding links to its own headers only; a layer sees another layer's headers only by
# linking that layer's target. An include that reaches upward (the engine including a platform or
# game header) then fails to compile: "No such file or directory".
#
#   ferrowin_layer(<target> DIRS <folder under src>... [DEPENDS <targets>...] [LIBS <libraries>...])
#
# DIRS lists folders whose files (not subfolders) make up the layer, under FERROWIN_ROOT/src.
#
# A platform build (FERROWIN_PLATFORM, e.g. "web") takes a folder's <folder>/<platform>/X.cpp in
# place of its X.cpp, and leaves out the sources named in FERROWIN_PLATFORM_DROPS (file names).
function(ferrowin_layer target)
  cmake_parse_arguments(L "" "" "DIRS;DEPENDS;LIBS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  file(REMOVE_RECURSE ${root})
  set(sources)
  foreach(dir IN LISTS L_DIRS)
    file(GLOB headers CONFIGURE_DEPENDS ${FERROWIN_ROOT}/src/${dir}/*.hpp)
    file(GLOB cpps CONFIGURE_DEPENDS ${FERROWIN_ROOT}/src/${dir}/*.cpp)
    if(FERROWIN_PLATFORM)
      file(GLOB variants CONFIGURE_DEPENDS ${FERROWIN_ROOT}/src/${dir}/${FERROWIN_PLATFORM}/*.cpp)
      foreach(variant IN LISTS variants)
        get_filename_component(name ${variant} NAME)
        list(FILTER cpps EXCLUDE REGEX "/${name}$")
      endforeach()
      foreach(name IN LISTS FERROWIN_PLATFORM_DROPS)
        list(FILTER cpps EXCLUDE REGEX "/${name}$")
      endforeach()
      list(APPEND cpps ${variants})
    endif()
    list(APPEND sources ${cpps})
    file(MAKE_DIRECTORY ${root}/${dir})
    foreach(header IN LISTS headers)
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${dir}/${name} SYMBOLIC)
    endforeach()
  endforeach()
  list(FILTER sources EXCLUDE REGEX ".*/src/app/(web/)?main\\.cpp$")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${L_DEPENDS} ${L_LIBS})
endfunction()

# A check that layer <target> cannot include <header>: compiling a one-line source against the
# layer's include path must fail with "No such file". Registered as a test.
function(ferrowin_layer_probe target header)
  string(MAKE_C_IDENTIFIER "${target}_${header}" id)
  set(probe ${CMAKE_BINARY_DIR}/layer_probes/${id}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  add_library(probe_${id} OBJECT EXCLUDE_FROM_ALL ${probe})
  target_link_libraries(probe_${id} PRIVATE ${target})
  add_test(NAME "LayerRule.${target}_cannot_include_${header}"
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target probe_${id})
  set_tests_properties("LayerRule.${target}_cannot_include_${header}" PROPERTIES
                       PASS_REGULAR_EXPRESSION "${header}: No such file or directory"
                       RESOURCE_LOCK build_tree LABELS layers)
endfunction()
