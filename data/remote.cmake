# data/remote.cmake: the remote-control service's default key map, beside the program.
set(remote_keymap_out ${ZANTI_BIN_DIR}/remote/default.keymap)
add_custom_command(OUTPUT ${remote_keymap_out}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/remote/default.keymap ${remote_keymap_out}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/remote/default.keymap
  COMMENT "Laying the default key map beside the program")
add_custom_target(remote_keymap ALL DEPENDS ${remote_keymap_out})
