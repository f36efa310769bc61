# Helpers that keep the top-level list one line per subsystem.

# tg_sources(OUT DIR...): every .cpp directly under each folder, in the order given.
function(tg_sources out)
  set(found "")
  foreach(d ${ARGN})
    file(GLOB part CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND found ${part})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# tg_module(NAME DIR DEPS ...): a static library of every .cpp under DIR (not recursive),
# or an interface library when the folder holds headers only. Sources include from src/.
# Extra folders of the same library (parts that call each other) follow DIRS.
function(tg_module name dir)
  cmake_parse_arguments(M "" "" "DEPS;DIRS" ${ARGN})
  tg_sources(sources ${dir} ${M_DIRS})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# tg_tests(NAME DIR [LONG] DEPS ...): one GoogleTest executable per test folder, mirrored on
# src/. LONG tests (whole fights) are started first, so that on few cores none of them is
# left running alone at the end.
function(tg_tests name dir)
  cmake_parse_arguments(M "LONG" "" "DEPS;DIRS" ${ARGN})
  tg_sources(sources ${dir} ${M_DIRS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${M_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE TANKGAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             TANKGAME_BINARY="$<TARGET_FILE:tankgame>")
  # The tests need the program and its built assets when they run, not when they compile:
  # only their link waits for the game, so test sources compile alongside it.
  tg_link_after(${name} $<TARGET_FILE:tankgame>)
  tg_test_headers(${name})
  # SDL's silent drivers are chosen by TestMain itself (the test's environment wins).
  set(cost 0)
  if(M_LONG)
    set(cost 1000)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES COST ${cost})
endfunction()

# tg_link_after(TARGET FILE...): TARGET is linked only once every FILE is up to date (a
# program or a stamp another target makes); its sources need not wait for them.
function(tg_link_after name)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${ARGN})
endfunction()

# Every test source reads the test framework and the JSON library; with TANKGAME_PCH they
# are parsed once for all test executables (the first one's precompiled header serves all).
function(tg_test_headers name)
  if(NOT TANKGAME_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY TG_TEST_PCH_OWNER)
  if(owner)
    target_precompile_headers(${name} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>
                              <filesystem> <functional> <map> <memory> <string> <vector>)
    set_property(GLOBAL PROPERTY TG_TEST_PCH_OWNER ${name})
  endif()
endfunction()

function(tg_bench name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${M_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
