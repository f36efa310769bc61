# The balance tool: plays the bot over every level and tank on all cores and writes the
# report (scripts/balance runs it and draws its plot). Not run by the build.

file(GLOB TG_BALANCE_LIB CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/balance/lib/*.cpp)
add_library(balance_tool STATIC ${TG_BALANCE_LIB})
target_include_directories(balance_tool PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(balance_tool PUBLIC nlohmann_json::nlohmann_json)
add_executable(tankgame-balance ${CMAKE_SOURCE_DIR}/tools/balance/main.cpp)
target_link_libraries(tankgame-balance PRIVATE balance_tool)

if(TANKGAME_TESTS)
  tg_tests(test_balance tests/tools/balance DEPS balance_tool engine)
endif()
