# Localisation and the SDK stand-ins: their settings file shipped with the assets, and the
# links their modules need beyond the top-level list. Included at the end of that list.

# A module is an interface library while its folder has no source yet.
function(tg_sdk_link name)
  if(NOT TARGET ${name})
    return()
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# Localised strings live in a data table.
tg_sdk_link(framework_i18n tables)
# The ad manager reports its requests to the analytics reporter.
tg_sdk_link(sdk_ad sdk_report)

# The account settings of the SDK stand-ins travel with the assets: <build>/assets/settings/.
set(TG_SDK_SETTINGS_SRC ${CMAKE_SOURCE_DIR}/content/settings/sdk.json)
set(TG_SDK_SETTINGS_OUT ${CMAKE_BINARY_DIR}/assets/settings/sdk.json)
add_custom_command(
  OUTPUT ${TG_SDK_SETTINGS_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TG_SDK_SETTINGS_SRC} ${TG_SDK_SETTINGS_OUT}
  DEPENDS ${TG_SDK_SETTINGS_SRC}
  COMMENT "Copying the SDK settings"
  VERBATIM)
add_custom_target(sdk_settings ALL DEPENDS ${TG_SDK_SETTINGS_OUT})
add_dependencies(tankgame sdk_settings)

# The SDK tests also drive the program's own option parser and script runner.
if(TARGET test_sdk)
  target_link_libraries(test_sdk PRIVATE app_runner)
endif()
