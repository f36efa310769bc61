# Templates: the JSON sources under content/prefabs/ become the built assets folder's
# Prefabs/, where "Assets/Prefabs/..." addresses find them (content/prefabs/Home/
# PageHome.prefab.json answers "Assets/Prefabs/Home/PageHome.prefab"). Included at the
# end of the top-level list.

# The copy is replaced as a whole, so a template removed from the sources is gone from
# the assets too.
file(GLOB_RECURSE TG_PREFAB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/prefabs/*)
set(TG_PREFAB_OUT ${CMAKE_BINARY_DIR}/assets/Prefabs)
set(TG_PREFAB_STAMP ${CMAKE_BINARY_DIR}/prefabs.stamp)
add_custom_command(
  OUTPUT ${TG_PREFAB_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TG_PREFAB_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/content/prefabs ${TG_PREFAB_OUT}
  COMMAND ${CMAKE_COMMAND} -E touch ${TG_PREFAB_STAMP}
  DEPENDS ${TG_PREFAB_SOURCES}
  COMMENT "Copying templates"
  VERBATIM)
add_custom_target(prefabs_data ALL DEPENDS ${TG_PREFAB_STAMP})
add_dependencies(tankgame prefabs_data)

# The UI framework's screenshot scenario drives the headless runner in-process.
if(TARGET test_framework_ui)
  target_link_libraries(test_framework_ui PRIVATE app_runner)
endif()
