# The browser page: the renderer on WebGL 2 with the browser's platform instead of
# SDL2, and content plus font packed beside it. Written to KROVELA_PAGE_DIR:
# index.html, krovela.js, krovela.wasm and krovela.data.

set(KROVELA_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Folder the page is written to")
include(cmake/Font.cmake)

# The renderer on WebGL 2, with the font and screenshot libraries compiled in.
krovela_sources(RENDER_SOURCES src/render)
add_library(krovela_render STATIC ${RENDER_SOURCES})
krovela_layer(krovela_render render)
target_link_libraries(krovela_render PUBLIC krovela_engine PRIVATE krovela_warnings)
# GL is the browser's WebGL 2, through emscripten's OpenGL ES 3.0 headers.
target_compile_definitions(krovela_render PUBLIC KROVELA_GL_HEADER="GLES3/gl3.h")
# The font as the packed data holds it.
target_compile_definitions(krovela_render PUBLIC KROVELA_FONT_FILE="/fonts/DejaVuSans-Bold.ttf")
# Someone else's code: its warnings are not ours to fix.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/render/StbLibraries.cpp PROPERTIES COMPILE_OPTIONS -w)

# What runs once rather than every frame (reading content and string tables,
# saves, preferences and analytics, the font and image libraries) is compiled
# for size: the page downloads all of it before its first frame, and the
# frame's own code keeps -O3. Only files whose bulk is their own code go here:
# a file that also builds the engine's and the standard library's shared
# templates could leave its size-compiled copies of them to the frame.
set(KROVELA_WEB_SIZE_CODE
  src/content/ContentLoader.cpp src/content/ContentFile.cpp src/content/ContentError.cpp
  src/content/ContentReport.cpp src/content/StringTables.cpp src/analytics
  src/app/GameStart.cpp src/app/WindowOptions.cpp
  src/engine/BoundedJson.cpp src/engine/JsonStore.cpp src/engine/JsonStoreFile.cpp
  src/engine/Preferences.cpp src/engine/AtomicFile.cpp src/engine/SaveFile.cpp
  src/engine/DataFolder.cpp src/engine/LayoutProbe.cpp src/render/StbLibraries.cpp)
set(size_sources)
foreach(entry IN LISTS KROVELA_WEB_SIZE_CODE)
  if(entry MATCHES "\\.cpp$")
    list(APPEND size_sources ${CMAKE_SOURCE_DIR}/${entry})
  else()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${entry}/*.cpp)
    list(APPEND size_sources ${found})
  endif()
endforeach()
set_property(SOURCE ${size_sources} APPEND PROPERTY COMPILE_OPTIONS -Oz)

# Platform layer: the browser's window, input, sound, haptics and storage.
krovela_sources(PLATFORM_SOURCES src/platform/web)
add_library(krovela_platform STATIC ${PLATFORM_SOURCES})
krovela_layer(krovela_platform platform/web)
target_link_libraries(krovela_platform PUBLIC krovela_render PRIVATE krovela_warnings)

# App layer: the start and the frame driver shared with the desktop, and the
# page's entry. The browser tests' hooks come in only with KROVELA_TESTS.
# The command line's commands are the desktop's alone.
set(APP_SOURCES FrameClock GameStart WindowedRun WindowOptions)
list(TRANSFORM APP_SOURCES REPLACE "(.+)" "${CMAKE_SOURCE_DIR}/src/app/\\1.cpp")
add_library(krovela_app STATIC ${APP_SOURCES})
krovela_layer(krovela_app app)
target_link_libraries(krovela_app PUBLIC krovela_scenes krovela_render krovela_platform PRIVATE krovela_warnings)

set(PAGE_SOURCES ${CMAKE_SOURCE_DIR}/src/app/web/WebMain.cpp)
set(PAGE_EXPORTS _main)
if(KROVELA_TESTS)
  list(APPEND PAGE_SOURCES ${CMAKE_SOURCE_DIR}/src/app/web/PageTestHooks.cpp)
  # What the browser tests call on the page.
  list(APPEND PAGE_EXPORTS _KrovelaBotTarget _KrovelaCellClicks _KrovelaAudio _KrovelaLayout
    _KrovelaFirstCellClickMs _KrovelaLayoutFaults)
endif()
list(JOIN PAGE_EXPORTS "," page_exports)
add_executable(krovela ${PAGE_SOURCES})
target_link_libraries(krovela PRIVATE krovela_app krovela_warnings)
if(KROVELA_TESTS)
  target_compile_definitions(krovela PRIVATE KROVELA_DEV_TOOLS=1)
endif()
set_target_properties(krovela PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${KROVELA_PAGE_DIR}")
target_link_options(krovela PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=${page_exports} -sEXPORTED_RUNTIME_METHODS=ccall
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/StoredRecords.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/StoredFolder.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${KROVELA_FONT_FILE}@/fonts/DejaVuSans-Bold.ttf")
# A change of content relinks the page, which packs it anew.
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET krovela APPEND PROPERTY LINK_DEPENDS ${content_files} "${KROVELA_FONT_FILE}"
  ${CMAKE_SOURCE_DIR}/src/platform/web/StoredRecords.js ${CMAKE_SOURCE_DIR}/src/platform/web/StoredFolder.js)
add_dependencies(krovela krovela_font)

# The icons, drawn at build time from the game's own pictures by a program of
# this build run under node (one file: this node cannot fetch a .wasm beside it).
add_executable(make_icons ${CMAKE_SOURCE_DIR}/src/app/web/MakeIcons.cpp)
target_link_libraries(make_icons PRIVATE krovela_look krovela_render krovela_warnings)
target_link_options(make_icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sSINGLE_FILE=1)
set_target_properties(make_icons PROPERTIES SUFFIX ".js")
add_dependencies(krovela make_icons)

# The page's files, and the service worker that keeps them under their hash:
# what the game needs to start with no connection. The manifest's icons are
# not among them: the browser fetches those itself when it installs the page.
set(KROVELA_PAGE_FILES index.html manifest.webmanifest krovela.js krovela.wasm krovela.data favicon.png)
list(JOIN KROVELA_PAGE_FILES "," page_files)
add_custom_command(TARGET krovela POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html "${KROVELA_PAGE_DIR}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
          "${KROVELA_PAGE_DIR}/manifest.webmanifest"
  COMMAND node $<TARGET_FILE:make_icons> "${KROVELA_PAGE_DIR}"
  COMMAND ${CMAKE_COMMAND} -D "PAGE_DIR=${KROVELA_PAGE_DIR}" -D "TEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js.in"
          "-DFILES=${page_files}" -P ${CMAKE_SOURCE_DIR}/cmake/ServiceWorker.cmake
  VERBATIM)
set_property(TARGET krovela APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html
  ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/web/sw.js.in)
