# The game's font travels with the built assets (<build>/assets/fonts/), so that the game
# never reads a system font folder and a phone package carries it like any other asset.
# WenQuanYi Micro Hei (Chinese and Latin glyphs) comes from the Debian package
# fonts-wqy-microhei (scripts/packages.txt); the package itself says where it put the file.
# It is Apache-2.0 (or GPL-3+ with the font exception), which allows shipping it, and its
# licence notice is copied beside it. Another platform's build names the files itself:
# -DTG_FONT_FILE=... -DTG_FONT_NOTICE=...
set(TG_FONT_PACKAGE fonts-wqy-microhei)
if(NOT TG_FONT_FILE OR NOT TG_FONT_NOTICE)
  execute_process(COMMAND dpkg-query -L ${TG_FONT_PACKAGE}
                  OUTPUT_VARIABLE tg_font_files RESULT_VARIABLE tg_font_result ERROR_QUIET)
  if(NOT tg_font_result EQUAL 0)
    message(FATAL_ERROR "The game's font package ${TG_FONT_PACKAGE} is not installed (scripts/setup installs it)")
  endif()
  string(REPLACE "\n" ";" tg_font_files "${tg_font_files}")
  foreach(f ${tg_font_files})
    if(f MATCHES "/wqy-microhei\\.ttc$" AND NOT TG_FONT_FILE)
      set(TG_FONT_FILE ${f})
    elseif(f MATCHES "/${TG_FONT_PACKAGE}/copyright$" AND NOT TG_FONT_NOTICE)
      set(TG_FONT_NOTICE ${f})
    endif()
  endforeach()
endif()
if(NOT EXISTS "${TG_FONT_FILE}" OR NOT EXISTS "${TG_FONT_NOTICE}")
  message(FATAL_ERROR "The game's font (${TG_FONT_FILE}) or its notice (${TG_FONT_NOTICE}) is missing: "
                      "reinstall ${TG_FONT_PACKAGE}")
endif()
set(TG_FONT_OUT ${CMAKE_BINARY_DIR}/assets/fonts/wqy-microhei.ttc)
set(TG_FONT_NOTICE_OUT ${CMAKE_BINARY_DIR}/assets/fonts/wqy-microhei.copyright)
add_custom_command(
  OUTPUT ${TG_FONT_OUT} ${TG_FONT_NOTICE_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TG_FONT_FILE} ${TG_FONT_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TG_FONT_NOTICE} ${TG_FONT_NOTICE_OUT}
  DEPENDS ${TG_FONT_FILE} ${TG_FONT_NOTICE}
  COMMENT "Copying the game's font into the assets"
  VERBATIM)
add_custom_target(game_font ALL DEPENDS ${TG_FONT_OUT} ${TG_FONT_NOTICE_OUT})
add_dependencies(tankgame game_font)
