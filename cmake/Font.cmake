# The interface font, cut at build time to the characters the game can show
# (scripts/subset-font): the desktop draws with this file and the page packs it.
# Any change of the string tables, the content or the code's texts cuts it anew.
set(KROVELA_FONT_SOURCE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
    "The font the interface's is cut from")
if(NOT EXISTS "${KROVELA_FONT_SOURCE}")
  message(FATAL_ERROR "${KROVELA_FONT_SOURCE} is missing: install fonts-dejavu-core (scripts/install-deps)")
endif()
set(KROVELA_FONT_FILE "${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf")
file(GLOB_RECURSE font_texts CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/content/*.json ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
add_custom_command(OUTPUT "${KROVELA_FONT_FILE}"
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/subset-font "${KROVELA_FONT_SOURCE}" "${KROVELA_FONT_FILE}" "${CMAKE_SOURCE_DIR}"
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/subset-font "${KROVELA_FONT_SOURCE}" ${font_texts}
  COMMENT "Cutting the interface font to the game's characters"
  VERBATIM)
add_custom_target(krovela_font ALL DEPENDS "${KROVELA_FONT_FILE}")
