# The attack tools run by scripts/attack-*: a writer of the settings store killed at random
# moments, text laid out in damaged copies of the font, and (with clang) the table
# decoder's fuzz target. Built only on request (-DTANKGAME_ATTACKS=ON); they are not part
# of the test suite.

add_executable(attack_store_kill ${CMAKE_SOURCE_DIR}/tools/attack/StoreKill.cpp)
target_link_libraries(attack_store_kill PRIVATE engine_platform)

add_executable(attack_font_damage ${CMAKE_SOURCE_DIR}/tools/attack/FontDamage.cpp)
target_link_libraries(attack_font_damage PRIVATE engine_render)
# Its default font is the game's, copied into the built assets beside it.
if(TARGET game_font)
  add_dependencies(attack_font_damage game_font)
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_executable(fuzz_tables ${CMAKE_SOURCE_DIR}/tools/attack/FuzzTables.cpp)
  target_compile_options(fuzz_tables PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_tables PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_tables PRIVATE tables)
  # Coverage guidance needs the decoder itself instrumented, not only the target.
  target_compile_options(tables PRIVATE -fsanitize=fuzzer-no-link)
  add_dependencies(fuzz_tables tables_data)
endif()
