# The browser build: the game as a WebAssembly page (emcmake cmake --preset web).
# The same sources as the desktop build, but the browser platform instead of SDL2,
# WebGL 2 instead of libepoxy, and content plus font packed beside the page.

set(KROVELA_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Folder the page is written to")
set(KROVELA_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH "The interface font")

# Header-only libraries from the host's packages, each seen through a folder of its
# own: the rest of the host's include folder is not for this compiler.
set(host_include "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${host_include}")
foreach(pair "glm;libglm-dev" "nlohmann;nlohmann-json3-dev" "stb;libstb-dev")
  list(GET pair 0 lib)
  list(GET pair 1 package)
  if(NOT EXISTS "/usr/include/${lib}")
    message(FATAL_ERROR "/usr/include/${lib} is missing: install ${package} (scripts/install-deps)")
  endif()
  file(CREATE_LINK "/usr/include/${lib}" "${host_include}/${lib}" SYMBOLIC)
endforeach()
if(NOT EXISTS "${KROVELA_FONT}")
  message(FATAL_ERROR "${KROVELA_FONT} is missing: install fonts-dejavu-core (scripts/install-deps)")
endif()

# Symmetric transfer between tasks needs tail calls; failures travel as exceptions.
set(web_flags -mtail-call -fwasm-exceptions)
add_compile_options(${web_flags})
# Its libc++ has the coroutines only as the TS (see src/engine/Coroutine.h); clang
# warns at every coroutine that the TS goes away in a later version.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(${web_flags})

add_library(krovela_warnings INTERFACE)
target_compile_options(krovela_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)

function(krovela_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

krovela_sources(ENGINE_SOURCES src/engine)
add_library(krovela_engine STATIC ${ENGINE_SOURCES})
target_include_directories(krovela_engine PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_include_directories(krovela_engine SYSTEM PUBLIC "${host_include}")
target_link_libraries(krovela_engine PRIVATE krovela_warnings)
target_compile_definitions(krovela_engine PUBLIC GLM_ENABLE_EXPERIMENTAL)

krovela_sources(GAME_SOURCES src/core src/game src/battle src/field src/units src/squad src/map src/ui src/analytics src/content)
add_library(krovela_game STATIC ${GAME_SOURCES})
target_link_libraries(krovela_game PUBLIC krovela_engine PRIVATE krovela_warnings)

# The page reads its content from the packed data.
krovela_sources(SCENE_SOURCES src/scenes)
add_library(krovela_scenes STATIC ${SCENE_SOURCES})
target_link_libraries(krovela_scenes PUBLIC krovela_game PRIVATE krovela_warnings)
target_compile_definitions(krovela_scenes PUBLIC KROVELA_CONTENT_DIR="/content")

# The renderer, less the desktop's SDL2 window.
krovela_sources(RENDER_SOURCES src/render)
list(FILTER RENDER_SOURCES EXCLUDE REGEX "/render/(Sdl[^/]*|Windowed)\\.cpp$")
add_library(krovela_render STATIC ${RENDER_SOURCES})
# Someone else's code: its warnings are not ours to fix.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/render/web/StbLibraries.cpp PROPERTIES COMPILE_OPTIONS -w)
target_link_libraries(krovela_render PUBLIC krovela_engine PRIVATE krovela_warnings)

krovela_sources(PAGE_SOURCES src/app/web)
add_executable(krovela ${PAGE_SOURCES})
target_link_libraries(krovela PRIVATE krovela_scenes krovela_render krovela_warnings)
set_target_properties(krovela PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${KROVELA_PAGE_DIR}")
target_link_options(krovela PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main
  -sEXPORTED_RUNTIME_METHODS=ccall
  -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${KROVELA_FONT}@/fonts/DejaVuSans-Bold.ttf")
# A change of content or of the page's own files relinks the page.
file(GLOB content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET krovela APPEND PROPERTY LINK_DEPENDS ${content_files})

add_custom_command(TARGET krovela POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html "${KROVELA_PAGE_DIR}/index.html"
  VERBATIM)
