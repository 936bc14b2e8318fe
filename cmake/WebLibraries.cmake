# The browser build's libraries and flags, in place of the desktop's packages.
# Its compiler is emscripten's; what it takes from the host are header-only
# libraries, each seen through a folder of its own: the rest of the host's
# include folder is not for this compiler.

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
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${host_include}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${host_include}")

# Symmetric transfer between tasks needs tail calls; failures travel as exceptions.
# Only those tail calls, though: clang 14 also turns ordinary calls in tail position
# into tail calls when an argument is passed by value through the caller's stack,
# and the callee then reads a copy that is no longer there (a colour passed on to
# a mesh builder came out with its green channel overwritten).
add_compile_options(-mtail-call -fno-optimize-sibling-calls -fwasm-exceptions)
add_link_options(-mtail-call -fwasm-exceptions)
# Optimised as one program at link time: a smaller download, and calls across
# files inlined where they pay. Debian's emscripten ships the system libraries
# built for this too, so the link needs neither a network nor a build of them.
add_compile_options(-flto)
add_link_options(-flto)
# Its libc++ has the coroutines only as the TS (see src/engine/Coroutine.h); clang
# warns at every coroutine that the TS goes away in a later version.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The page reads its content from its packed data.
set(KROVELA_CONTENT_DIR "/content")
