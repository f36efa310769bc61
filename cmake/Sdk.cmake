# The settings files, shipped with the assets. Included at the end of the
# top-level list.

# The account settings of the SDK stand-ins, and the credits' outside links, travel with
# the assets: <build>/assets/settings/.
set(TG_SDK_SETTINGS_OUTS "")
foreach(name sdk.json links.json)
  set(src ${CMAKE_SOURCE_DIR}/content/settings/${name})
  set(out ${CMAKE_BINARY_DIR}/assets/settings/${name})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
    DEPENDS ${src}
    COMMENT "Copying the settings file ${name}"
    VERBATIM)
  list(APPEND TG_SDK_SETTINGS_OUTS ${out})
endforeach()
add_custom_target(sdk_settings ALL DEPENDS ${TG_SDK_SETTINGS_OUTS})
add_dependencies(tankgame sdk_settings)
