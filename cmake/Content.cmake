# Sprites and sounds: the two content compilers, run by the build over content/sprites and
# content/sounds into <build>/assets, the consistency check over what they made, the
# contact sheet, and their tests. Included at the end of the top-level list.

file(GLOB TG_SPRITES_LIB CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/sprites/lib/*.cpp)
add_library(sprites_tool STATIC ${TG_SPRITES_LIB})
target_include_directories(sprites_tool PUBLIC ${CMAKE_SOURCE_DIR}/tools/sprites ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(sprites_tool PUBLIC engine_assets nlohmann_json::nlohmann_json PkgConfig::SDL)
add_executable(tankgame-sprites ${CMAKE_SOURCE_DIR}/tools/sprites/main.cpp)
target_link_libraries(tankgame-sprites PRIVATE sprites_tool)

file(GLOB TG_SOUNDS_LIB CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/sounds/lib/*.cpp)
add_library(sounds_tool STATIC ${TG_SOUNDS_LIB})
target_include_directories(sounds_tool PUBLIC ${CMAKE_SOURCE_DIR}/tools/sounds)
add_executable(tankgame-sounds ${CMAKE_SOURCE_DIR}/tools/sounds/main.cpp)
target_link_libraries(tankgame-sounds PRIVATE sounds_tool)

# Any change of a source remakes that compiler's whole output (a few seconds); a source
# with a fault fails the build with its file, line and reason.
set(TG_ASSETS ${CMAKE_BINARY_DIR}/assets)
file(GLOB_RECURSE TG_SPRITE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/sprites/*.sprites
     ${CMAKE_SOURCE_DIR}/content/sprites/palette.txt)
file(GLOB_RECURSE TG_SOUND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/sounds/*.sound)
file(GLOB_RECURSE TG_TEMPLATE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/prefabs/*)
file(GLOB TG_TABLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/tables/*.json)

add_custom_command(
  OUTPUT ${TG_ASSETS}/.sprites-stamp
  COMMAND tankgame-sprites build ${CMAKE_SOURCE_DIR}/content/sprites ${TG_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E touch ${TG_ASSETS}/.sprites-stamp
  DEPENDS tankgame-sprites ${TG_SPRITE_SOURCES}
  COMMENT "Compiling sprites"
  VERBATIM)
add_custom_command(
  OUTPUT ${TG_ASSETS}/.sounds-stamp
  COMMAND tankgame-sounds build ${CMAKE_SOURCE_DIR}/content/sounds ${TG_ASSETS}/Audios
  COMMAND ${CMAKE_COMMAND} -E touch ${TG_ASSETS}/.sounds-stamp
  DEPENDS tankgame-sounds ${TG_SOUND_SOURCES}
  COMMENT "Synthesising sounds"
  VERBATIM)
# Every address the tables and templates name must be served by the assets just made.
add_custom_command(
  OUTPUT ${TG_ASSETS}/.content-check-stamp
  COMMAND tankgame-sprites check ${TG_ASSETS} ${CMAKE_SOURCE_DIR}/content/tables ${CMAKE_SOURCE_DIR}/content/prefabs
  COMMAND ${CMAKE_COMMAND} -E touch ${TG_ASSETS}/.content-check-stamp
  DEPENDS ${TG_ASSETS}/.sprites-stamp ${TG_ASSETS}/.sounds-stamp ${TG_TABLE_SOURCES} ${TG_TEMPLATE_SOURCES}
  COMMENT "Checking that every named asset exists"
  VERBATIM)
add_custom_target(content_assets ALL DEPENDS ${TG_ASSETS}/.content-check-stamp)
add_dependencies(tankgame content_assets)

# Not part of the default build: `cmake --build <dir> --target content_sheet`.
add_custom_target(content_sheet
  COMMAND tankgame-sprites sheet ${TG_ASSETS} ${CMAKE_BINARY_DIR}/contact-sheet.png
  DEPENDS content_assets game_font
  COMMENT "Writing the contact sheet"
  VERBATIM)

if(TANKGAME_TESTS)
  tg_tests(test_tools tests/tools DEPS sprites_tool sounds_tool engine)
  if(TARGET test_tools)
    target_compile_definitions(test_tools PRIVATE TANKGAME_ASSETS_DIR="${TG_ASSETS}"
                                                  TANKGAME_SPRITES_TOOL="$<TARGET_FILE:tankgame-sprites>")
    tg_link_after(test_tools ${TG_ASSETS}/.content-check-stamp $<TARGET_FILE:tankgame-sprites>)
  endif()
endif()
