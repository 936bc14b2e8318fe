# Build probes for the layers: for each layer, a file that includes a header of
# every layer it does not stand on must fail to build (that header is not there
# for it), and a file that includes one header of each layer it does stand on
# must build. tests/layers runs them all (ctest: layers.includes).

# A layer: its target, a header of it, and the layers it stands on (itself included).
set(KROVELA_LAYER_TABLE
  "krovela_engine|engine/World.h|krovela_engine"
  "krovela_platform|platform/sdl/SdlPlatform.h|krovela_engine,krovela_render,krovela_platform"
  "krovela_render|render/FrameRenderer.h|krovela_engine,krovela_render"
  "krovela_look|look/ModelLibrary.h|krovela_engine,krovela_look"
  "krovela_game|game/GameManager.h|krovela_engine,krovela_game"
  "krovela_scenes|scenes/GameScenes.h|krovela_engine,krovela_game,krovela_look,krovela_scenes"
  "krovela_app|app/CommandLine.h|krovela_engine,krovela_platform,krovela_render,krovela_game,krovela_look,krovela_scenes,krovela_app")

set(probe_dir "${CMAKE_BINARY_DIR}/layer-probes")
set(must_fail)
set(must_build)
foreach(row IN LISTS KROVELA_LAYER_TABLE)
  string(REPLACE "|" ";" fields "${row}")
  string(REPLACE "," ";" fields "${fields}")
  list(GET fields 0 layer)
  list(SUBLIST fields 2 -1 below)
  set(seen "")
  foreach(other_row IN LISTS KROVELA_LAYER_TABLE)
    string(REPLACE "|" ";" other "${other_row}")
    list(GET other 0 other_layer)
    list(GET other 1 header)
    list(FIND below "${other_layer}" stands_on)
    if(stands_on EQUAL -1)
      set(probe "probe_${layer}_sees_${other_layer}")
      file(WRITE "${probe_dir}/${probe}.cpp" "#include \"${header}\"\n")
      add_library(${probe} OBJECT EXCLUDE_FROM_ALL "${probe_dir}/${probe}.cpp")
      target_link_libraries(${probe} PRIVATE ${layer})
      list(APPEND must_fail "${probe}=${header}")
    else()
      string(APPEND seen "#include \"${header}\"\n")
    endif()
  endforeach()
  set(probe "probe_${layer}_sees_below")
  file(WRITE "${probe_dir}/${probe}.cpp" "${seen}")
  add_library(${probe} OBJECT EXCLUDE_FROM_ALL "${probe_dir}/${probe}.cpp")
  target_link_libraries(${probe} PRIVATE ${layer})
  list(APPEND must_build "${probe}")
endforeach()

string(REPLACE ";" "," must_fail "${must_fail}")
string(REPLACE ";" "," must_build "${must_build}")
add_test(NAME layers.includes
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} "-DMUST_FAIL=${must_fail}" "-DMUST_BUILD=${must_build}"
          -P ${CMAKE_SOURCE_DIR}/tests/layers/RunProbes.cmake)
