# Data tables: the decoding library, the table compiler run by the build, its tests and
# its benchmark. Included at the end of the top-level list.

tg_module(tables src/tables DEPS engine_core)

# The compiler's library (sources, encoding, consistency check, dump); the tests use it too.
file(GLOB TG_CFGTOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/cfg/lib/*.cpp)
add_library(tables_tool STATIC ${TG_CFGTOOL_SOURCES})
target_include_directories(tables_tool PUBLIC ${CMAKE_SOURCE_DIR}/tools ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(tables_tool PUBLIC tables nlohmann_json::nlohmann_json)

file(GLOB TG_CFGTOOL_MAIN CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/cfg/*.cpp)
add_executable(tankgame-cfg ${TG_CFGTOOL_MAIN})
target_link_libraries(tankgame-cfg PRIVATE tables_tool)

# The built assets always hold the current tables: any change of a source rebuilds all
# sixteen data files (and a source that breaks a rule fails the build).
set(TG_CFG_NAMES tbweaponattr tbitemattr tbwave tbmonster tbach tbbook tbglobal tbi18nstr
                 tbitem tblevel tbpickup tbpowerup tbrelic tbtank tbunlock tbweapon)
set(TG_CFG_OUT ${CMAKE_BINARY_DIR}/assets/cfg)
set(TG_CFG_FILES)
foreach(name ${TG_CFG_NAMES})
  list(APPEND TG_CFG_FILES ${TG_CFG_OUT}/${name}.bytes)
endforeach()
file(GLOB TG_CFG_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/tables/*.json)
add_custom_command(
  OUTPUT ${TG_CFG_FILES}
  COMMAND tankgame-cfg build ${CMAKE_SOURCE_DIR}/content/tables ${TG_CFG_OUT}
  DEPENDS tankgame-cfg ${TG_CFG_SOURCES}
  COMMENT "Compiling data tables"
  VERBATIM)
add_custom_target(tables_data ALL DEPENDS ${TG_CFG_FILES})
add_dependencies(tankgame tables_data)

if(TANKGAME_TESTS)
  # The probe replaces the global allocator: compiled with other sources, its operators
  # would be inlined into them.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/tables/AllocationProbe.cpp
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  tg_tests(test_tables tests/tables DEPS tables tables_tool engine)
  if(TARGET test_tables)
    target_compile_definitions(test_tables PRIVATE TANKGAME_CFG_TOOL="$<TARGET_FILE:tankgame-cfg>")
    tg_link_after(test_tables $<TARGET_FILE:tankgame-cfg>)
  endif()
endif()

if(TANKGAME_BENCH)
  tg_bench(bench_tables bench/tables DEPS tables tables_tool)
  if(TARGET bench_tables)
    target_compile_definitions(bench_tables PRIVATE TANKGAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endif()
endif()
