# The SDK stand-ins' settings file, shipped with the assets. Included at the end of the
# top-level list.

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
